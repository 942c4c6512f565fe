#pragma once

// The kit's one pop-up menu, shown as a layer of the window's overlay host
// (never a window of its own): a white panel with a soft shadow, anchored to
// a widget, listing its items and scrolling when they do not fit. The rows
// take the mouse and the keys (Up, Down, Enter). A pick emits `picked` with
// the item's value and closes the menu; a click outside or Escape closes it
// without a pick. It stays inside the window. Dropdowns, chips and the
// card's three-dot button (`CommonPopMenu`) all open this one.

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include <optional>
#include "utils/design_tokens.h"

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
    QColor textColor = QColor::fromRgba(tokens::kTextOnSurface);
    QString icon; // Material icon name, before the text in `textColor`
    int iconSize = 18;
    bool checked = false; // a blue check mark at the end
    bool highlighted = false; // drawn as the current value
};

// How the panel and its rows are drawn; the default is the desktop panel
// with a light grey border.
struct DtMenuLook {
    int radius = 6;
    bool bordered = true;
    int padX = 12; // the rows' inner space left and right
    int padY = 6; // above the first row and below the last
    int dividerHeight = 9; // the line is drawn across its middle
    QColor hover = QColor::fromRgba(tokens::kQuietFill);
    bool handCursor = false;
};

struct DtMenuOptions {
    int minWidth = 112;
    int maxWidth = 280;
    int maxHeight = 320;
    // The rows' top, from the anchor's top; below the anchor when unset.
    std::optional<int> offsetY;
    // The rows' left, from the anchor's left.
    int offsetX = 0;
    // Where the menu does not fit below its anchor it opens above it; when
    // false it is moved up just far enough.
    bool flipAbove = true;
    // As wide as the anchor (dropdown fields).
    bool matchAnchorWidth = false;
    DtMenuLook look;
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
    // The white panel, in the coordinates of the menu's parent (the layer).
    QRect panelGeometry() const;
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
    DtMenu(QList<DtMenuItem> items, DtMenuLook look, QWidget* parent = nullptr);
    QRect panelRect() const;
    int inset() const { return m_look.bordered ? 1 : 0; }
    int naturalWidth() const;
    int contentHeight() const;

    QList<DtMenuItem> m_items;
    DtMenuLook m_look;
    QWidget* m_list = nullptr;
    OverlayLayer* m_layer = nullptr;
    bool m_done = false;
    friend class DtMenuList;
};

// The export choices of a list page under its Export button: "Export Page
// Wise" (picked value 0) and "Export All Data" (1).
DtMenu* dtOpenExportMenu(QWidget* anchor);
