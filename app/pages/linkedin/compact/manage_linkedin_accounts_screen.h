#pragma once

// The compact list of the user's LinkedIn agents ("/manage-linkedin-accounts"):
// a search field, four counts that double as status filters, pull-to-refresh
// and one card per agent with its switch; a card opens the agent's detail.
// The search and the status filter live in the area's controller: the screen
// empties them when it closes, so the next screen on it starts unfiltered.

#include "models/linkedin/linkedin_agent_model.h"
#include "pages/linkedin/helper/linkedin_tap_card.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>

class LinkedinMainController;
class LinkedinSwitch;
class QLabel;

// One agent: avatar, name and handle, status badge and switch, the limits
// line. A tap outside the switch opens the agent's detail through the
// area's controller.
class LinkedinAgentCard : public LinkedinTapCard {
    Q_OBJECT
public:
    LinkedinAgentCard(LinkedinAccountModel agent, std::function<void(bool)> onToggle, QWidget* parent = nullptr);
    const LinkedinAccountModel& agent() const { return m_agent; }
    LinkedinSwitch* toggle() const { return m_toggle; }
    // "20 Invites/day  •  15 Messages/day".
    static QString limitsText(const LinkedinAccountModel& agent);

protected:
    void tapped() override;

private:
    LinkedinAccountModel m_agent;
    LinkedinSwitch* m_toggle = nullptr;
};

// A count above its label; the chips of the list's status filter.
class LinkedinStatChip : public QAbstractButton {
    Q_OBJECT
public:
    LinkedinStatChip(const QString& label, QWidget* parent = nullptr);
    void setCount(int count);
    int count() const { return m_count; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override { return { 72, 62 }; }
    QSize minimumSizeHint() const override { return { 40, 62 }; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_count = 0;
    bool m_selected = false;
};

class ManageLinkedinAccountsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ManageLinkedinAccountsScreen(LinkedinMainController* controller, QWidget* parent = nullptr);
    ~ManageLinkedinAccountsScreen() override;
    // "shimmer", "empty" or "list".
    QString bodyState() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace ManageLinkedinAccountsBinding {
void dependencies();
}
