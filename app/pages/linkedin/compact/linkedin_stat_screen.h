#pragma once

// The compact LinkedIn home ("/linkedin-stat"): a spinner while the agents
// load, the invitation to connect without any, else the accounts card, the
// heading "Automation Tools" and the area's feature rows. The bar's settings
// button picks an active agent and opens its configuration.

#include "pages/linkedin/helper/linkedin_tap_card.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class AvatarStack;
class LinkedinMainController;

// The card of connected accounts: the title over "N  Connected", their
// pictures stacked (five at most) and a chevron; "Add Account" and "Manage
// Accounts" below. A tap elsewhere on the card manages.
class LinkedinAccountsCard : public LinkedinTapCard {
    Q_OBJECT
public:
    LinkedinAccountsCard(const QString& title, const QStringList& avatarUrls, std::function<void()> onAdd,
        std::function<void()> onManage, QWidget* parent = nullptr);
    AvatarStack* avatars() const { return m_avatars; }

protected:
    void tapped() override;
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void()> m_onManage;
    AvatarStack* m_avatars = nullptr;
};

class LinkedinStatScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinStatScreen(LinkedinMainController* controller, QWidget* parent = nullptr);
    ~LinkedinStatScreen() override;
    // "spinner", "notConnected" or "home".
    QString bodyState() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace LinkedinStatBinding {
void dependencies();
}
