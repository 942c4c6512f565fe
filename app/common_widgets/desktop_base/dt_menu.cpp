/*
 * Lays out, paints and places a pop-up menu whose rows are all drawn by one list widget inside a
 * scroll area. open() builds the menu, which builds the list; the list fixes its height from the
 * items, and open() sizes the layer from that height and the widest row. Mouse and keys move one
 * shared hover index in the list, and a left release or Enter hands a row index to pick(), which
 * emits the value and closes the layer. The items do not change after construction, so the row
 * tops computed there stay valid.
 */
#include "common_widgets/desktop_base/dt_menu.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The top side gets only half of this, 4 px, because the shadow falls downwards. The constructor's
// margins, panelRect() and the placement in open() rely on the same split, so change them
// together.
constexpr int kShadowMargin = 8;
constexpr int kMenuIconGap = 10;
} // namespace

// The painted list of items; one widget however many items there are.
class DtMenuList : public QWidget {
public:
    explicit DtMenuList(DtMenu* menu)
        : QWidget(menu)
        , m_menu(menu)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        if (menu->m_look.handCursor)
            setCursor(Qt::PointingHandCursor);
        // The panel behind paints the white, so its rounded corners show.
        int y = menu->m_look.padY;
        // A row's top is padY plus the heights before it: with padY 6 and rows of 34, 9 (a
        // divider) and 34 the tops are 6, 40 and 49, and the list is 89 px high.
        for (const DtMenuItem& item : menu->m_items) {
            m_tops << y;
            y += heightOf(item);
        }
        setFixedHeight(y + menu->m_look.padY);
    }

    QRect rectOf(int i) const { return { 0, m_tops.at(i), width(), heightOf(m_menu->m_items.at(i)) }; }

    // Gives -1 for a divider and for the padding above and below the rows, so callers treat both
    // as no row.
    int itemAt(const QPoint& pos) const
    {
        for (int i = 0; i < m_tops.size(); ++i)
            if (rectOf(i).contains(pos))
                return m_menu->m_items.at(i).kind == DtMenuItem::Kind::Divider ? -1 : i;
        return -1;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < m_tops.size(); ++i) {
            const QRect r = rectOf(i);
            if (!r.intersects(event->rect()))
                continue;
            paintItem(p, r, m_menu->m_items.at(i), i == m_hover, m_menu->m_look);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override { setHover(itemAt(event->position().toPoint())); }
    void leaveEvent(QEvent*) override { setHover(-1); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The row under the pointer at release counts, wherever in the list the press began.
        const int i = itemAt(event->position().toPoint());
        if (i >= 0)
            m_menu->pick(i);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int n = int(m_menu->m_items.size());
        // Moves the hover to the next pickable row and wraps round: with 3 rows, Down on row 2
        // gives (2 + 1 + 3) % 3 = 0 and Up on row 0 gives 2. At most n tries are made, so a list
        // of dividers alone ends without a move, and an empty list never reaches the modulo.
        auto step = [&](int dir) {
            int i = m_hover;
            for (int k = 0; k < n; ++k) {
                i = (i + dir + n) % n;
                if (m_menu->m_items.at(i).kind != DtMenuItem::Kind::Divider) {
                    setHover(i);
                    return;
                }
            }
        };
        switch (event->key()) {
        case Qt::Key_Down:
            step(1);
            break;
        case Qt::Key_Up:
            step(-1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_hover >= 0)
                m_menu->pick(m_hover);
            break;
        default:
            QWidget::keyPressEvent(event);
        }
    }

private:
    int heightOf(const DtMenuItem& item) const
    {
        return item.kind == DtMenuItem::Kind::Divider ? m_menu->m_look.dividerHeight : item.height;
    }

    void setHover(int i)
    {
        if (i == m_hover)
            return;
        if (m_hover >= 0)
            update(rectOf(m_hover));
        m_hover = i;
        if (m_hover >= 0) {
            update(rectOf(m_hover));
            // After setWidget() the list's parent is the viewport and the scroll area is its
            // grandparent. Half the row height as margin around the row's centre brings the whole
            // row into view, not just its middle.
            if (auto* area = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
                area->ensureVisible(0, rectOf(i).center().y(), 0, rectOf(i).height() / 2);
        }
    }

    static void paintItem(QPainter& p, const QRect& r, const DtMenuItem& item, bool hover, const DtMenuLook& look)
    {
        using Kind = DtMenuItem::Kind;
        if (item.kind == Kind::Divider) {
            p.fillRect(QRect(r.left(), r.center().y(), r.width(), 1), dt::c(tokens::kBorderGrey));
            return;
        }
        if (item.kind == Kind::AddEntry) {
            const QFont f = dt::font(12, 600);
            const int textW = QFontMetrics(f).horizontalAdvance(item.text);
            // Circle 20, gap 8, then the text; the pill adds 10 px at either end. These make up
            // the 48 that naturalWidth() adds for this kind.
            const int contentW = 20 + 8 + textW;
            QRect pill(0, 0, contentW + 20, 20 + 12);
            pill.moveCenter(r.center());
            dt::paintBox(p, pill, 8, dt::withAlpha(tokens::kBrandBlue, hover ? 0.14 : 0.08), Qt::transparent);
            const QRect circle(pill.left() + 10, pill.center().y() - 10, 20, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(dt::withAlpha(tokens::kBrandBlue, 0.15));
            p.drawEllipse(circle);
            icons::paint(p, QRectF(circle).adjusted(3, 3, -3, -3), QStringLiteral("add"), dt::c(tokens::kBrandBlue));
            p.setFont(f);
            p.setPen(dt::c(tokens::kBrandBlue));
            p.drawText(QRect(circle.right() + 9, pill.top(), textW + 2, pill.height()), Qt::AlignVCenter, item.text);
            return;
        }
        if (hover || item.highlighted)
            p.fillRect(r, hover ? look.hover : dt::withAlpha(tokens::kBrandBlue, 0.06));
        int x = r.left() + look.padX;
        if (!item.icon.isEmpty()) {
            icons::paint(p, QRectF(x, r.top() + (r.height() - item.iconSize) / 2.0, item.iconSize, item.iconSize),
                item.icon, item.textColor);
            x += item.iconSize + kMenuIconGap;
        }
        if (item.dot) {
            p.setPen(Qt::NoPen);
            p.setBrush(*item.dot);
            // QRect::center() rounds down: in a row covering 0 to 33 it gives 16, and the added 1
            // makes 17, the true middle, so an 8 px dot spans 13 to 21.
            p.drawEllipse(QRectF(x, r.center().y() + 1 - item.dotSize / 2.0, item.dotSize, item.dotSize));
            x += item.dotSize + 8;
        }
        const int checkRoom = item.checked ? 14 + 8 : 0;
        // A font without a pixel size (a default QFont reports -1) falls back to 13 px.
        // naturalWidth() makes the same choice, or the measured width would not match the drawn
        // text.
        const QFont f = item.font.pixelSize() > 0 ? item.font : dt::font(13);
        p.setFont(f);
        p.setPen(item.textColor);
        // r.right() is the last pixel column: the room ends one past it.
        const QRect textRect(x, r.top(), r.left() + r.width() - look.padX - checkRoom - x, r.height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            shown_text::elided(QFontMetrics(f), item.text, Qt::ElideRight, textRect.width()));
        if (item.checked)
            icons::paint(p, QRectF(r.right() - look.padX - 14, r.center().y() - 7, 14, 14), QStringLiteral("check"),
                dt::c(tokens::kBrandBlue));
    }

    DtMenu* m_menu;
    QList<int> m_tops;
    int m_hover = -1;
};

// The list reads m_items and m_look in its own constructor, so both must be set before it is
// built. The layout margins keep the rows off the shadow and, when there is one, the 1 px border.
DtMenu::DtMenu(QList<DtMenuItem> items, DtMenuLook look, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_look(std::move(look))
{
    setObjectName(QStringLiteral("dtMenu"));
    setAttribute(Qt::WA_TranslucentBackground);
    const int in = inset();
    auto* layout
        = box::column(this, { kShadowMargin + in, kShadowMargin / 2 + in, kShadowMargin + in, kShadowMargin + in });
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    dt::styleScrollBars(area);
    auto* list = new DtMenuList(this);
    area->setWidget(list);
    list->setAutoFillBackground(false); // setWidget turned it on
    m_list = list;
    layout->addWidget(area);
}

QRect DtMenu::itemRect(int i) const
{
    return static_cast<DtMenuList*>(m_list)->rectOf(i);
}

// Sums the pieces paintItem() lays side by side and keeps the widest row. Rounding up stops a
// fractional text width from being elided: 100.3 px of plain text with padX 12 needs 24 + 101 =
// 125.
int DtMenu::naturalWidth() const
{
    int w = 0;
    for (const DtMenuItem& item : m_items) {
        const QFont f = item.font.pixelSize() > 0 ? item.font : dt::font(13);
        int iw = 2 * m_look.padX + int(std::ceil(QFontMetricsF(f).horizontalAdvance(item.text)));
        if (!item.icon.isEmpty())
            iw += item.iconSize + kMenuIconGap;
        if (item.dot)
            iw += item.dotSize + 8;
        if (item.checked)
            iw += 22;
        if (item.kind == DtMenuItem::Kind::AddEntry)
            iw += 48;
        w = std::max(w, iw);
    }
    return w;
}

int DtMenu::contentHeight() const
{
    // Already right before any layout runs, since the list fixed its height when built; open()
    // relies on that.
    return m_list->height();
}

QRect DtMenu::panelRect() const
{
    return rect().adjusted(kShadowMargin, kShadowMargin / 2, -kShadowMargin, -kShadowMargin);
}

QRect DtMenu::panelGeometry() const
{
    return panelRect().translated(pos());
}

void DtMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect panel = panelRect();
    const double radius = m_look.radius;
    // A soft elevation-4 shadow, drawn as a few widening translucent outlines.
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn from the widest and faintest (i = 8, alpha 2) to the narrowest (i = 1, alpha 11), so
    // the layers add up towards the panel. The widest reaches 4 px sideways, 1 px up and about 6
    // px down, which stays inside the margins.
    for (int i = kShadowMargin; i >= 1; --i) {
        QColor sc(0, 0, 0, int(22.0 / (i + 1)));
        p.setPen(Qt::NoPen);
        p.setBrush(sc);
        p.drawRoundedRect(
            QRectF(panel).adjusted(-i / 2.0, -i / 4.0 + 1, i / 2.0, i / 1.5 + 1), radius + i / 2.0, radius + i / 2.0);
    }
    dt::paintBox(p, panel, radius, Qt::white, m_look.bordered ? dt::c(tokens::kMenuBorder) : QColor(Qt::transparent));
}

void DtMenu::pick(int i)
{
    if (m_done || i < 0 || i >= m_items.size() || m_items.at(i).kind == DtMenuItem::Kind::Divider)
        return;
    // Set before the signal, so a pick made again from a slot emits nothing.
    m_done = true;
    // The value is copied and the menu watched because a slot on picked may delete the menu;
    // close() must not run on it then.
    const QVariant value = m_items.at(i).value;
    QPointer<DtMenu> self(this);
    Q_EMIT picked(value);
    if (self)
        close();
}

void DtMenu::close()
{
    if (m_layer)
        m_layer->close();
}

DtMenu* DtMenu::open(QWidget* anchor, QList<DtMenuItem> items, DtMenuOptions options)
{
    return open(anchor, anchor->rect(), std::move(items), std::move(options));
}

DtMenu* DtMenu::open(QWidget* anchor, const QRect& anchorRect, QList<DtMenuItem> items, DtMenuOptions options)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host || !anchor)
        return nullptr;
    auto* menu = new DtMenu(std::move(items), std::move(options.look));
    const QRect anchorInHost(host->mapFromGlobal(anchor->mapToGlobal(anchorRect.topLeft())), anchorRect.size());
    // The inner max keeps clamp's upper bound from falling below its lower one, which is
    // undefined: minWidth 300 with maxWidth 280 gives 300. With matchAnchorWidth neither limit
    // applies.
    const int width = options.matchAnchorWidth
        ? anchorRect.width()
        : std::clamp(menu->naturalWidth(), options.minWidth, std::max(options.minWidth, options.maxWidth));
    const int contentH = std::min(menu->contentHeight(), options.maxHeight);
    const int top = anchorInHost.top() + options.offsetY.value_or(anchorRect.height() + 4);
    const int left = anchorInHost.left() + options.offsetX;
    const int in = menu->inset();
    const bool flipAbove = options.flipAbove;

    OverlayOptions o;
    o.barrierOpacity = 0;
    o.dismissOnBarrier = true;
    o.dismissOnEscape = true;
    // Captures copies only, so it stays valid if the host calls it after open() has returned; the
    // anchor's position is the one at opening.
    o.placement = [anchorInHost, width, contentH, top, left, in, flipAbove](const QRect& area, QWidget*) {
        // width and contentH cover the row area alone; shadow and border are added here, so 200 by
        // 100 with a border becomes 218 by 114.
        const int fullW = width + 2 * (kShadowMargin + in);
        const int fullH = contentH + kShadowMargin / 2 + kShadowMargin + 2 * in;
        int y = top - kShadowMargin / 2 - in;
        // Example: area 0 to 599, anchor top 500 and 36 high, rows 200 high, bordered. fullH is
        // 214 and y is 535, which overflows, while 500 - 214 = 286 fits above. y becomes 294,
        // which puts the panel's bottom edge on the anchor's top at 500, with only the shadow
        // margin over the anchor.
        if (flipAbove && y + fullH > area.bottom() && anchorInHost.top() - fullH >= area.top())
            y = anchorInHost.top() - fullH + kShadowMargin;
        // Kept inside the window, the shadow included.
        y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - fullH));
        int x = left - kShadowMargin - in;
        // When the menu is wider than the area, the max makes both bounds equal and pins it to the
        // left edge; y is pinned to the top in the same way.
        x = std::clamp(x, area.left(), std::max(area.left(), area.right() - fullW));
        return QRect(x, y, fullW, fullH);
    };
    menu->m_layer = host->push(menu, std::move(o));
    QPointer<DtMenu> guard(menu);
    // closed() hangs on the layer's signal rather than on close(), so a click outside or Escape
    // emits it too. After a pick it follows picked().
    QObject::connect(menu->m_layer, &OverlayLayer::aboutToClose, menu, [guard] {
        if (guard)
            Q_EMIT guard->closed();
    });
    // Gives the list the keyboard at once, so the arrow keys work without a click first.
    menu->m_list->setFocus();
    return menu;
}

// The anchor must not be null, since its height is read before open() can check it.
DtMenu* dtOpenExportMenu(QWidget* anchor)
{
    DtMenuItem pageWise;
    pageWise.text = QStringLiteral("Export Page Wise");
    pageWise.value = 0;
    pageWise.height = 40;
    DtMenuItem all;
    all.text = QStringLiteral("Export All Data");
    all.value = 1;
    all.height = 40;
    DtMenuOptions o;
    o.offsetY = anchor->height() + 6;
    return DtMenu::open(anchor, { pageWise, all }, o);
}
