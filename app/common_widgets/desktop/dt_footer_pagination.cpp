/*
 * Lays out a row of page controls and reports the page of the one clicked. rebuild puts the row
 * into m_entries in unscaled coordinates from x = 0, and painting and hit testing both map that
 * list through scale and origin. A click does not move the current page here: the callback gets
 * the page, and the row changes when setPages is called.
 */
#include "common_widgets/desktop/dt_footer_pagination.h"

#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double kHeight = 28;
constexpr double kButton = 28;
constexpr double kFooterPaginationIcon = 18;
constexpr double kInnerGap = 4;
constexpr double kEntryMargin = 2;
constexpr double kEntryPad = 4;
constexpr double kGapPad = 4;

QString iconOf(DtFooterPagination::Kind kind)
{
    switch (kind) {
    case DtFooterPagination::Kind::First:
        return QStringLiteral("first_page");
    case DtFooterPagination::Kind::Previous:
        return QStringLiteral("chevron_left");
    case DtFooterPagination::Kind::Next:
        return QStringLiteral("chevron_right");
    case DtFooterPagination::Kind::Last:
        return QStringLiteral("last_page");
    default:
        return {};
    }
}

// rebuild measures with these fonts and paintEvent draws with them, so the widths match; the
// current page is the bold one.
const QFont& pageFont(bool bold)
{
    static const QFont regular = dt::font(12, 400);
    static const QFont strong = dt::font(12, 700);
    return bold ? strong : regular;
}
} // namespace

DtFooterPagination::DtFooterPagination(std::function<void(int)> onPageChanged, QWidget* parent)
    : QWidget(parent)
    , m_onPageChanged(std::move(onPageChanged))
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kHeight) + 4);
    rebuild();
}

void DtFooterPagination::setPages(int currentPage, int pageCount)
{
    // Returning early also keeps the hover and press marks, which rebuild clears.
    if (currentPage == m_current && pageCount == m_count)
        return;
    m_current = currentPage;
    m_count = pageCount;
    rebuild();
}

void DtFooterPagination::rebuild()
{
    m_entries.clear();
    double x = 0;
    auto button = [&](Kind kind, int page, bool enabled) {
        m_entries.append({ kind, page, enabled, QRectF(x, 0, kButton, kHeight) });
        x += kButton;
    };
    button(Kind::First, 1, m_current >= 2);
    // On page 1 this entry holds page 0, but it is disabled and the release handler turns it away.
    button(Kind::Previous, m_current - 1, m_current >= 2);
    x += kInnerGap;
    const QFontMetricsF gapMetrics(pageFont(false));
    // An empty item stands for a gap between page numbers, drawn as an ellipsis.
    for (const std::optional<int>& page : dt_paging::pageList(m_count, m_current)) {
        if (!page) {
            const double w = gapMetrics.horizontalAdvance(QStringLiteral("…")) + 2 * kGapPad;
            m_entries.append({ Kind::Gap, 0, false, QRectF(x, 0, w, kHeight) });
            x += w;
            continue;
        }
        const QFontMetricsF fm(pageFont(*page == m_current));
        // A number 24 px wide needs 24 + 8 = 32, and a narrow one still gets 28. x then moves on
        // by 4 more, for the margins at both sides.
        const double w = std::max(28.0, fm.horizontalAdvance(QString::number(*page)) + 2 * kEntryPad);
        // The current page is enabled too, so a click on it reports the page already shown.
        m_entries.append({ Kind::Page, *page, true, QRectF(x + kEntryMargin, 0, w, kHeight) });
        x += w + 2 * kEntryMargin;
    }
    x += kInnerGap;
    button(Kind::Next, m_current + 1, m_current < m_count);
    button(Kind::Last, m_count, m_current < m_count);
    m_naturalWidth = x;
    // Both are indices into m_entries, which has just been refilled, so old values could name
    // another entry or lie past the end.
    m_hover = m_pressed = -1;
    updateGeometry();
    update();
}

double DtFooterPagination::scale() const
{
    // Avoids a division by zero, and a scale of 0 while the widget has no width.
    if (m_naturalWidth <= 0 || width() <= 0)
        return 1;
    // The row shrinks to fit but is not enlarged: 400 px of entries in 300 px give 0.75.
    return std::min(1.0, width() / m_naturalWidth);
}

QPointF DtFooterPagination::origin() const
{
    const double s = scale();
    // Right-aligned and centred vertically: a 200 px row in a 300 by 32 widget starts at (100, 2).
    return { width() - m_naturalWidth * s, (height() - kHeight * s) / 2 };
}

QRect DtFooterPagination::entryRect(int i) const
{
    const double s = scale();
    const QPointF o = origin();
    const QRectF r = m_entries.at(i).rect;
    // Rounds outwards, so shrunk neighbours may overlap by a pixel; entryAt then takes the first.
    return QRectF(o.x() + r.x() * s, o.y() + r.y() * s, r.width() * s, r.height() * s).toAlignedRect();
}

int DtFooterPagination::indexOf(Kind kind, int page) const
{
    // The page is compared only for Kind::Page; any other kind finds its first entry.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].kind == kind && (kind != Kind::Page || m_entries[i].page == page))
            return i;
    return -1;
}

int DtFooterPagination::entryAt(const QPoint& pos) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (entryRect(i).contains(pos))
            return i;
    return -1;
}

QSize DtFooterPagination::sizeHint() const
{
    // It asks for the whole of a width it is held to, and takes less.
    const int held = maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() : 0;
    // Rounded up, so that a widget given its hinted width is not scaled to just under 1.
    return { std::max(int(std::ceil(m_naturalWidth)), held), int(kHeight) + 4 };
}

QSize DtFooterPagination::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the widget, and the scale makes the row fit.
    return { 0, int(kHeight) + 4 };
}

void DtFooterPagination::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = scale();
    // The same mapping as in entryRect, so below this the entries are drawn in their unscaled
    // rectangles.
    p.translate(origin());
    p.scale(s, s);
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        switch (e.kind) {
        case Kind::Gap:
            p.setFont(pageFont(false));
            p.setPen(dt::c(tokens::kSecondaryGrey));
            p.drawText(e.rect, Qt::AlignCenter, QStringLiteral("…"));
            break;
        case Kind::Page: {
            const bool current = e.page == m_current;
            const QColor fill = current ? dt::c(tokens::kBrandBlue)
                                        : (i == m_hover ? dt::c(tokens::kQuietFill) : QColor(Qt::transparent));
            dt::paintBox(p, e.rect, 4, fill, dt::c(current ? tokens::kBrandBlue : tokens::kPageEntryBorder));
            p.setFont(pageFont(current));
            p.setPen(current ? QColor(Qt::white) : dt::c(tokens::kTextOnSurface));
            p.drawText(e.rect, Qt::AlignCenter | Qt::TextSingleLine, QString::number(e.page));
            break;
        }
        default: {
            if (e.enabled && (i == m_hover || i == m_pressed)) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, i == m_pressed ? 30 : 14));
                p.drawEllipse(e.rect.adjusted(1, 1, -1, -1));
            }
            const QRectF iconRect(e.rect.center().x() - kFooterPaginationIcon / 2,
                e.rect.center().y() - kFooterPaginationIcon / 2, kFooterPaginationIcon, kFooterPaginationIcon);
            icons::paint(
                p, iconRect, iconOf(e.kind), e.enabled ? dt::c(tokens::kTextOnSurface) : dt::c(tokens::kBorderGrey));
        }
        }
    }
}

void DtFooterPagination::mouseMoveEvent(QMouseEvent* event)
{
    int i = entryAt(event->position().toPoint());
    // Gaps and disabled buttons count as no entry, so they get neither the hand cursor nor a
    // highlight.
    if (i >= 0 && (m_entries[i].kind == Kind::Gap || !m_entries[i].enabled))
        i = -1;
    if (i != m_hover) {
        m_hover = i;
        setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void DtFooterPagination::mousePressEvent(QMouseEvent* event)
{
    // Gaps and disabled buttons are recorded as well; the release sorts them out.
    m_pressed = event->button() == Qt::LeftButton ? entryAt(event->position().toPoint()) : -1;
    update();
}

void DtFooterPagination::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the checks, so the pressed look goes away even when the release does nothing.
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    if (event->button() != Qt::LeftButton || pressed < 0 || entryAt(event->position().toPoint()) != pressed)
        return;
    // A copy, because the callback may call setPages, which refills m_entries.
    const Entry e = m_entries[pressed];
    if (e.kind == Kind::Gap || !e.enabled)
        return;
    if (m_onPageChanged)
        m_onPageChanged(e.page);
}

void DtFooterPagination::leaveEvent(QEvent*)
{
    // Only the hover is dropped; a press under way is settled by its release.
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
}
