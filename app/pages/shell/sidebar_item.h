#pragma once

// One entry of the desktop sidebar: a tinted icon and a one-line label in a
// rounded row. Selected entries are drawn in the accent blue over a 10 %
// blue band; destructive ones in red and never selected. A click runs the
// entry's action.

#include "common_widgets/desktop_base/dt_hover_button.h"

#include <QPixmap>

#include <functional>

class SidebarItem : public DtHoverButton {
    Q_OBJECT
public:
    struct Look {
        int height = 40;
        int leftInset = 8;
        int rightInset = 8;
        int padding = 12; // inside the band, before the icon
        int iconSize = 17;
        double fontSize = 13;
        bool selectedBand = true; // the blue band behind a selected entry
    };

    SidebarItem(
        QString icon, QString label, std::function<void()> onTap, bool destructive = false, QWidget* parent = nullptr);

    void setLook(const Look& look);
    // Loads the fonts an entry of `look` paints with.
    static void prepareFonts(const Look& look);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    bool isDestructive() const { return m_destructive; }
    QString label() const { return text(); }
    QString iconPath() const { return m_icon; }
    // A widget kept at the right end of the row (a chevron).
    void setTrailing(QWidget* trailing);

    QColor foreground() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QString m_icon;
    bool m_destructive;
    bool m_active = false;
    Look m_look;
    QWidget* m_trailing = nullptr;
};
