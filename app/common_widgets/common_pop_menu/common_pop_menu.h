#pragma once

// The three-dot action button of a card: a tap opens a small pop-up menu of
// actions under it (the kit's `DtMenu`, in the card's look); choosing an
// entry closes the menu and runs the entry's action. A tap outside runs
// nothing.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class DtMenu;

struct CommonPopMenuItem {
    QString label;
    QString icon; // Material icon name
    std::optional<QColor> color; // kTextStandard when absent
    std::function<void()> onTap;
    bool dividerBefore = false;
};

class CommonPopMenu : public QWidget {
    Q_OBJECT
public:
    explicit CommonPopMenu(QList<CommonPopMenuItem> items, QWidget* parent = nullptr);

    void setItems(QList<CommonPopMenuItem> items) { m_items = std::move(items); }
    // Opens the menu for this button (what a tap does).
    void showMenu();
    // The open menu, or nullptr.
    DtMenu* menu() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<CommonPopMenuItem> m_items;
    QPointer<DtMenu> m_menu;
};
