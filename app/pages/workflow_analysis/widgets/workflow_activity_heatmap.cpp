/*
 * Turns a list of hourly run counts into a strip of tappable cells shaded against the busiest
 * hour. The constructor derives the count map and the maximum once, builds the cells from them and
 * leaves an empty tooltip slot for each; cells, slots and the selection all use the hour as their
 * index. A tap travels from the cell through its callback to onHourTap(), which hides the earlier
 * tooltip, makes the wanted one if needed and places it above the cell. The counts don't change
 * after construction, so a tooltip can be reused as it is.
 */
#include "pages/workflow_analysis/widgets/workflow_activity_heatmap.h"

#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One hour of the strip. It reports taps through a std::function instead of a signal, so it needs
// no Q_OBJECT and can stay local to this source file.
class HourCell : public QWidget {
public:
    HourCell(int hour, int level, std::function<void(int)> onTap, QWidget* parent)
        : QWidget(parent)
        , m_hour(hour)
        , m_level(level)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("heatCell%1").arg(hour));
        // The height is the 28 px square, a gap of 2 and 16 for the hour text; paintEvent() draws
        // with these same numbers, so change them together.
        setFixedSize(30, 46);
        setCursor(Qt::PointingHandCursor);
    }
    int level() const { return m_level; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The level is used directly as an index, so it must lie within the colour table;
        // heatLevel() yields 0 to 4.
        p.setBrush(tokens::color(tokens::kHeatLevels[m_level]));
        p.drawRoundedRect(QRectF(1, 0, 28, 28), 6, 6);
        QFont f = font();
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(tokens::color(tokens::kSecondaryGrey));
        p.drawText(QRectF(0, 30, 30, 16), Qt::AlignCenter, QStringLiteral("%1").arg(m_hour, 2, 10, QLatin1Char('0')));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acting on release inside the cell lets a user cancel by dragging off it before letting
        // go.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap(m_hour);
    }

private:
    int m_hour;
    int m_level;
    std::function<void(int)> m_onTap;
};

} // namespace

QMap<qint64, qint64> WorkflowActivityHeatmap::countsByHour(const QList<HourlyHeat>& hours)
{
    // Assigning instead of adding means that entries of 3 and then 5 runs for the same hour leave
    // 5, not 8.
    QMap<qint64, qint64> out;
    for (const HourlyHeat& h : hours)
        out[h.hour] = h.count;
    return out;
}

QString WorkflowActivityHeatmap::tooltipText(int hour, qint64 count)
{
    return HourFormatter::toFormattedHour(hour) + QStringLiteral(" \u2013 ") + QString::number(count)
        + QStringLiteral(" Runs");
}

// The counts and the maximum read m_hours, not the parameter, which has been moved from by then.
// This relies on m_hours being declared before them in the class.
WorkflowActivityHeatmap::WorkflowActivityHeatmap(QList<HourlyHeat> hours, QWidget* parent)
    : QWidget(parent)
    , m_hours(std::move(hours))
    , m_counts(countsByHour(m_hours))
    , m_max(workflow_rules::heatMaximum(m_hours))
{
    setObjectName(QStringLiteral("workflowActivityHeatmap"));
    const auto [card, column] = wf_ui::framedColumn(this, 12, QMargins(14, 14, 14, 14), 10);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // Beside the peak on a phone the titles give way first, ending in "…".
    titles->addWidget(new ElidedLabel(QStringLiteral("Activity By Hour"), 15, 700, tokens::kTextOnSurface, card));
    titles->addWidget(new ElidedLabel(QStringLiteral("Last 30 Days"), 12, 400, tokens::kSecondaryGrey, card));
    head->addLayout(titles, 1);
    // An empty list has no peak: the badge is left out and peakLabel() returns null.
    if (const auto peak = workflow_rules::heatPeak(m_hours)) {
        auto* badge = wf_ui::card(card, 8);
        badge->setObjectName(QStringLiteral("heatPeakBadge"));
        auto* b = box::column(badge, QMargins(8, 6, 8, 6), 0);
        b->addWidget(wf_ui::text(QStringLiteral("PEAK"), 10, 700, tokens::kSecondaryGrey, badge));
        m_peak = wf_ui::text(HourFormatter::toFormattedHour(int(peak->hour)) + QStringLiteral(" \u2022 ")
                + QString::number(peak->count) + QStringLiteral(" Runs"),
            12, 600, tokens::kTextOnSurface, badge);
        m_peak->setObjectName(QStringLiteral("heatPeak"));
        b->addWidget(m_peak);
        head->addWidget(badge, 0, Qt::AlignTop);
    }
    column->addLayout(head);

    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("heatStrip"));
    scroll->setProperty("scrollsSideways", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(62);
    auto* strip = new QWidget;
    auto* row = box::row(strip, QMargins(0, 4, 0, 4), 4);
    for (int h = 0; h < 24; ++h) {
        // An hour without an entry counts as zero and gets level 0, so the strip has a cell for
        // every hour whatever the data holds.
        const int level = workflow_rules::heatLevel(m_counts.value(h, 0), m_max);
        // Capturing this is fine for the lifetime of a cell, because the cells are destroyed along
        // with the heatmap that contains them.
        auto* cell = new HourCell(
            h, level, [this](int hour) { onHourTap(hour); }, strip);
        m_cells << cell;
        row->addWidget(cell);
    }
    row->addStretch(1);
    // The area isn't set to resize its widget, so the strip takes its size hint here and has to be
    // filled first. The cells alone need 24 × 30 + 23 × 4 = 812 px; a narrower card scrolls
    // sideways.
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false); // the scroll area turns it on
    column->addWidget(scroll);

    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    QLabel* less = wf_ui::text(QStringLiteral("Less"), 10, 500, tokens::kSecondaryGrey, card);
    legend->addWidget(less);
    // The legend walks the same colour table the cells index, so the two can't drift apart.
    for (const tokens::Colour& c : tokens::kHeatLevels) {
        auto* sq = new QLabel(card);
        sq->setFixedSize(12, 12);
        sq->setStyleSheet(QStringLiteral("background:%1;border-radius:3px;").arg(tokens::css(c)));
        legend->addWidget(sq);
    }
    legend->addWidget(wf_ui::text(QStringLiteral("More"), 10, 500, tokens::kSecondaryGrey, card));
    legend->addStretch(1);
    column->addLayout(legend);
    // The slots must exist before the first tap, because onHourTap() writes into the list by
    // index.
    for (int h = 0; h < 24; ++h)
        m_tooltips << nullptr;
}

int WorkflowActivityHeatmap::levelOf(int hour) const
{
    // The cast holds because the constructor puts only HourCell objects in the list. An hour
    // outside the list gives null and so -1.
    auto* c = static_cast<HourCell*>(m_cells.value(hour));
    return c ? c->level() : -1;
}

QLabel* WorkflowActivityHeatmap::shownTooltip() const
{
    return m_selected ? m_tooltips.value(*m_selected) : nullptr;
}

void WorkflowActivityHeatmap::onHourTap(int hour)
{
    // This method is public, so the range is checked before the hour is used as an index.
    if (hour < 0 || hour >= 24)
        return;
    // A second tap on the selected hour doesn't hide its tooltip; it is just placed and shown
    // again.
    if (m_selected && *m_selected != hour)
        if (QLabel* old = m_tooltips.value(*m_selected))
            old->hide();
    m_selected = hour;
    // A reference to the slot, so the label made below is stored for the next tap.
    QLabel*& tip = m_tooltips[hour];
    if (!tip) {
        // The label belongs to the window, not to the cell, because the scroll area would clip a
        // child to its small strip.
        tip = new QLabel(tooltipText(hour, m_counts.value(hour, 0)), window());
        tip->setObjectName(QStringLiteral("heatTooltip"));
        tip->setTextFormat(Qt::PlainText);
        tip->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:6px;padding:4px 8px;font-size:11px;")
                               .arg(tokens::css(tokens::kHeatTooltip), tokens::css(tokens::kWhite)));
        // No layout manages this label, so it must be sized here before its width and height are
        // used for placing it.
        tip->adjustSize();
        // Being owned by the window, the tooltip would otherwise stay behind when the heatmap is
        // destroyed, for example on a rebuild.
        connect(this, &QObject::destroyed, tip, &QObject::deleteLater);
    }
    QWidget* cell = m_cells.value(hour);
    const QPoint top = cell->mapTo(window(), QPoint(cell->width() / 2, 0));
    // Centred on the cell with a gap of 4, but not past the left or top edge: a cell centre at x =
    // 20 and a tooltip 80 wide give -20, which becomes 0.
    tip->move(std::max(0, top.x() - tip->width() / 2), std::max(0, top.y() - tip->height() - 4));
    tip->show();
    tip->raise();
}
