#pragma once

// The phone-width invitation screens of the "/invites" route: three tabs
// ("All Invites", "Pending", "Completed") of the shared InvitesController
// as cards under a search and a count, with pull-to-refresh, the next page
// at the end, selection by a long press or the checklist with its bulk
// delete, a card's resend, copy and delete, and the send dialog behind the
// floating button.

#include "models/invites/invitation.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class InvitesController;
class QAbstractButton;
class TabController;

// One invitation row as a card.
class InviteListItem : public QWidget {
    Q_OBJECT
public:
    struct Options {
        InviteRow row;
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
        std::function<void()> onResend;
        std::function<void()> onMore;
    };
    explicit InviteListItem(Options options, QWidget* parent = nullptr);

    // "Url", the e-mail ("No email" without one) or "<code>-<phone>".
    static QString titleOf(const InviteRow& row);
    // "Joined <signup>" for a completed one, else "Invited <date>".
    static QString dateLineOf(const InviteRow& row);
    QAbstractButton* resendButton() const { return m_resend; }
    QAbstractButton* moreButton() const { return m_more; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options m_o;
    QAbstractButton* m_resend = nullptr;
    QAbstractButton* m_more = nullptr;
    bool m_longPressed = false;
    class QTimer* m_press = nullptr;
};

// The dialog that sends invitations by e-mail addresses or a WhatsApp
// number; it closes after every send.
class SendInviteDialog : public QWidget {
    Q_OBJECT
public:
    explicit SendInviteDialog(QWidget* parent = nullptr);
    ~SendInviteDialog() override;

    // Letters, digits or dots, "@", letters or digits, ".", letters; what
    // follows is not examined.
    static bool isValidEmail(const QString& text);
    static void show();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addEmail();
    void rebuildChips();
    void refresh();
    QCoro::Task<> send();

    struct Private;
    std::unique_ptr<Private> d;
};

class InvitesScreen : public QWidget {
    Q_OBJECT
public:
    explicit InvitesScreen(QWidget* parent = nullptr);
    ~InvitesScreen() override;

    TabController* tabController() const;
    QAbstractButton* selectButton() const;
    QAbstractButton* addButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
