#pragma once

// The top bar's user menu button: the user's initial in a blue disc, the
// display name and a chevron that turns up while the menu is open. A click
// opens the user menu hanging 8 px below the button, right edges aligned;
// a click outside the menu closes it.

#include "common_widgets/desktop_base/dt_hover_button.h"
#include "core/lifetime.h"

#include <QPointer>

#include <QCoroTask>

class RotatingChevron;
class ElidedLabel;
class QWidget;

class UserMenuButton : public DtHoverButton {
    Q_OBJECT
public:
    explicit UserMenuButton(QWidget* parent = nullptr);
    // Loads the fonts the button paints with (the initial, the name).
    static void prepareFonts();

    bool isMenuOpen() const { return m_open; }
    // The open menu card, or nullptr.
    QWidget* menu() const;
    ElidedLabel* nameLabel() const { return m_name; }
    RotatingChevron* chevron() const { return m_chevron; }

    // Completes when the menu has closed; does nothing while the button is
    // not laid out.
    QCoro::Task<> openMenu();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    QWidget* m_avatar;
    ElidedLabel* m_name;
    RotatingChevron* m_chevron;
    bool m_open = false;
    QPointer<QWidget> m_menu;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
