#pragma once

// The phone-width Brain on its route "/brain": six tabs (Onboard,
// Identity, Knowledge, ICP, Conversation, Lead Plan) under the app bar and
// a round save button floating over every tab. Selecting the ICP tab
// reloads the ICPs, Conversation the stage prompts, Lead Plan the first
// page of plans. The ICP tab lists the user's ICPs as cards (a tap opens
// "/icp-detail"); the onboarding tab starts the chat with Orrin.

#include "core/lifetime.h"
#include "pages/brain/brain_onboard_card_texts.h"
#include "models/brain/user_icp_model.h"
#include "utils/design_tokens.h"

#include <QWidget>

class BrainController;
class QPushButton;
class QStackedWidget;
class TabController;

class BrainScreen : public QWidget {
    Q_OBJECT
public:
    explicit BrainScreen(BrainController* controller, QWidget* parent = nullptr);

    TabController* tabs() const { return m_tabs; }
    QPushButton* saveButton() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void onTabChanged(int index);
    void placeSave();

    BrainController* m_c;
    TabController* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QPushButton* m_save = nullptr;
    core::Lifetime m_lifetime { this };
};

// A small rounded chip: icon and label in `ink` on `fill`.
class IcpStatChip : public QWidget {
    Q_OBJECT
public:
    IcpStatChip(
        const QString& icon, const QString& label, tokens::Colour ink, tokens::Colour fill, QWidget* parent = nullptr);
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    QColor m_fill;
};

// One ICP: name and star, description (three lines), the revenue,
// headcount and default chips; a tap elsewhere opens the ICP's screen.
class IcpCard : public QWidget {
    Q_OBJECT
public:
    IcpCard(const UserIcpModel& icp, BrainController* controller, QWidget* parent = nullptr);

    // "$10M – $50M", from 1000 "$2B"; whole numbers, rounded.
    static QString fmtRevenue(const QList<double>& range);
    // "50 – 200", from 1000 "1k".
    static QString fmtHeadcount(const QList<qint64>& range);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    UserIcpModel m_icp;
};
