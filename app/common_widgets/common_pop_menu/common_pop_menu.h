#pragma once

// The three-dot action button of a card: a tap opens a small pop-up menu of
// actions under it (a layer of the overlay host); choosing an entry closes
// the menu and runs the entry's action. A tap outside runs nothing.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

struct CommonPopMenuItem {
    QString label;
    QString icon; // Material icon name
    std::optional<QColor> color; // 0xFF2A2A2A when absent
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
    QWidget* menu() const;
    // Where the menu goes for a button at `buttonRect` (window coordinates)
    // in a window of `area`, with the menu `size`, kept inside the window.
    static QRect menuGeometry(const QRect& buttonRect, const QSize& size, const QRect& area);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<CommonPopMenuItem> m_items;
    QPointer<QWidget> m_menu;
};
