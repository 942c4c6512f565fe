/*
 * Draws a segmented control and turns clicks into selection changes. segments() computes the
 * geometry afresh from the current size, and painting, hit testing and segmentRect() share it, so
 * the area that reacts is the area drawn. No member stores the selection: isSelected() reads the
 * caller's observables, their changes repaint the control, and tap() writes them before it calls
 * onChanged. The observables are held as raw pointers, so they must stay alive while the control
 * uses them.
 */
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "utils/shown_text.h"

#include "common_widgets/base_extenstions/decorated_box.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const BoxShadow& segmentShadow()
{
    static const BoxShadow s { QColor(0, 0, 0, qRound(255 * 0.12)), QPointF(0, 1), 4 };
    return s;
}

} // namespace

TabSwitcher::TabSwitcher(QStringList tabs, TabSwitcherOptions options, QWidget* parent)
    : TabSwitcher(std::move(tabs), std::move(options), Look { ScreenUtil::r(8), ScreenUtil::r(6) }, parent)
{
}

TabSwitcher::TabSwitcher(QStringList tabs, TabSwitcherOptions options, Look look, QWidget* parent)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
    , m_o(std::move(options))
    , m_look(look)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // Maximum makes the size hint an upper limit: without expand the control may shrink but does
    // not grow past its labels' natural width.
    setSizePolicy(m_o.expand ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(int(std::round(m_o.height.value_or(ScreenUtil::h(48)))));
    if (m_o.selectedIndex)
        m_o.selectedIndex->changes(m_lifetime, [this](const int&) { update(); });
    if (m_o.selectedLabel)
        m_o.selectedLabel->changes(m_lifetime, [this](const QString&) { update(); });
}

bool TabSwitcher::isSelected(int position) const
{
    if (m_o.selectedIndex)
        return m_o.selectedIndex->peek() == position;
    // Compared by text, so two tabs with the same label would both show as selected.
    if (m_o.selectedLabel)
        return position >= 0 && position < m_tabs.size() && m_o.selectedLabel->peek() == m_tabs[position];
    return false;
}

QFont TabSwitcher::labelFont() const
{
    return AppTextStyle::text14StyleW500().withSize(m_o.fontSize.value_or(ScreenUtil::sp(14))).font();
}

double TabSwitcher::naturalWidth(int position) const
{
    // The padding on each side must match what paintEvent() takes off the text rectangle, or
    // labels would be elided at their natural width.
    return QFontMetricsF(labelFont()).horizontalAdvance(m_tabs[position]) + 2 * ScreenUtil::w(12);
}

QList<QRectF> TabSwitcher::segments() const
{
    const double pad = ScreenUtil::r(4);
    const QRectF inner = QRectF(rect()).adjusted(pad, pad, -pad, -pad);
    // A segment never exceeds the inside of the track: with a control 40 high and a pad of 4, a
    // wanted height of 40 becomes 32 and top is 4.
    const double tabHeight = std::min(m_o.tabHeight.value_or(ScreenUtil::h(40)), inner.height());
    const double top = inner.top() + (inner.height() - tabHeight) / 2;
    QList<QRectF> out;
    const auto n = m_tabs.size();
    if (n == 0)
        return out;
    QList<double> widths;
    if (m_o.expand) {
        for (qsizetype i = 0; i < n; ++i)
            widths << inner.width() / double(n);
    } else {
        // Natural widths of 80, 120 and 200 in an inner width of 300 are scaled by 0.75 to 60, 90
        // and 150; in a wider space they stay as they are.
        double total = 0;
        for (qsizetype i = 0; i < n; ++i) {
            widths << naturalWidth(int(i));
            total += widths.last();
        }
        // Segments shrink to fit when the space is short.
        if (total > inner.width() && total > 0)
            for (double& w : widths)
                w *= inner.width() / total;
    }
    double x = inner.left();
    for (double w : widths) {
        out << QRectF(x, top, w, tabHeight);
        x += w;
    }
    return out;
}

QRect TabSwitcher::segmentRect(int position) const
{
    // An unknown position gives a null rectangle. The aligned rectangle encloses the fractional
    // one, so neighbours may overlap by a pixel.
    const auto all = segments();
    return position >= 0 && position < all.size() ? all[position].toAlignedRect() : QRect();
}

QColor TabSwitcher::labelColor(int position) const
{
    if (!isSelected(position))
        return tokens::color(tokens::kTextBody);
    return tokens::color(m_o.accentSelected ? tokens::kBrandBlue : tokens::kTextOnSurface);
}

QSize TabSwitcher::sizeHint() const
{
    double w = 2 * ScreenUtil::r(4);
    for (int i = 0; i < m_tabs.size(); ++i)
        w += naturalWidth(i);
    return { int(std::ceil(w)), height() };
}

QSize TabSwitcher::minimumSizeHint() const
{
    // Eight pixels per tab let a layout squeeze the control far below its natural width; the
    // segments then shrink and the labels are elided.
    return { int(2 * ScreenUtil::r(4)) + int(m_tabs.size()) * 8, height() };
}

void TabSwitcher::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration track;
    track.color = tokens::color(tokens::kTrackGrey);
    track.borderColor = tokens::color(tokens::kBorderGrey);
    track.borderWidth = 1;
    track.radius = BorderRadius::circular(m_look.trackRadius);
    track.paint(p, QRectF(rect()));

    const auto rects = segments();
    const QFont font = labelFont();
    for (int i = 0; i < rects.size(); ++i) {
        if (isSelected(i)) {
            BoxDecoration pill;
            pill.color = tokens::color(tokens::kWhite);
            pill.radius = BorderRadius::circular(m_look.segmentRadius);
            pill.shadow = segmentShadow();
            pill.paint(p, rects[i]);
        }
        p.setFont(font);
        p.setPen(labelColor(i));
        const QRectF textRect = rects[i].adjusted(ScreenUtil::w(12), 0, -ScreenUtil::w(12), 0);
        // The lower limit of 1 keeps the width positive when a segment is narrower than its
        // padding.
        const QString shown
            = shown_text::elided(QFontMetricsF(font), m_tabs[i], Qt::ElideRight, std::max(1.0, textRect.width()));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
}

void TabSwitcher::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A release on the track's rim hits no segment and changes nothing; on an edge shared by two
    // segments the left one wins, as the loop stops at the first hit.
    const auto rects = segments();
    for (int i = 0; i < rects.size(); ++i) {
        if (rects[i].contains(event->position())) {
            tap(i);
            return;
        }
    }
}

void TabSwitcher::tap(int position)
{
    const QString label = m_tabs[position];
    if (m_o.selectedIndex)
        m_o.selectedIndex->set(position);
    if (m_o.selectedLabel)
        m_o.selectedLabel->set(label);
    update();
    // Also runs when the tapped tab was already selected, as nothing above compares the old
    // position with the new.
    if (m_o.onChanged)
        m_o.onChanged(position, label);
}
