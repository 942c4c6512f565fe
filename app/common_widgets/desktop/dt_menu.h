#pragma once

// A pop-up menu of the desktop kit, shown as a layer of the window's overlay
// host (never a window of its own): a white panel with a light grey border
// and a soft shadow, anchored to a widget, listing its items and scrolling
// when they do not fit. A pick emits `picked` with the item's value and
// closes the menu; a click outside or Escape closes it without a pick.

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include <optional>

class OverlayLayer;

struct DtMenuItem {
    enum class Kind {
        Option, // text, optional colour dot and check mark
        Divider, // a 1 px line, not pickable
        AddEntry // the centred "Add" entry of option menus
    };
    Kind kind = Kind::Option;
    QString text;
    QVariant value;
    std::optional<QColor> dot;
    int dotSize = 8;
    int height = 34;
    QFont font;
    QColor textColor = QColor::fromRgba(0xFF1B1B1B);
    bool checked = false; // a blue check mark at the end
    bool highlighted = false; // drawn as the current value
};

struct DtMenuOptions {
    int minWidth = 112;
    int maxWidth = 280;
    int maxHeight = 320;
    // The menu's top, from the anchor's top; below the anchor when unset.
    std::optional<int> offsetY;
    // As wide as the anchor (dropdown fields).
    bool matchAnchorWidth = false;
};

class DtMenu : public QWidget {
    Q_OBJECT
public:
    // Opens under `anchorRect` (in `anchor`'s coordinates); nullptr when the
    // window has no overlay host.
    static DtMenu* open(QWidget* anchor, const QRect& anchorRect, QList<DtMenuItem> items, DtMenuOptions options = {});
    static DtMenu* open(QWidget* anchor, QList<DtMenuItem> items, DtMenuOptions options = {});

    const QList<DtMenuItem>& items() const { return m_items; }
    // Where item i is drawn, in the coordinates of `list()` (for tests and
    // keyboard handling).
    QRect itemRect(int i) const;
    QWidget* list() const { return m_list; }
    OverlayLayer* layer() const { return m_layer; }

    // Picks item i as a click does (dividers are ignored).
    void pick(int i);
    void close();

Q_SIGNALS:
    void picked(const QVariant& value);
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DtMenu(QList<DtMenuItem> items, QWidget* parent = nullptr);
    int naturalWidth() const;
    int contentHeight() const;

    QList<DtMenuItem> m_items;
    QWidget* m_list = nullptr;
    OverlayLayer* m_layer = nullptr;
    bool m_done = false;
    friend class DtMenuList;
};
