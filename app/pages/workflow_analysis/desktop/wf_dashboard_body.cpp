/*
 * Builds the dashboard from the controller's first analytics model and paints its heat map of the
 * day. A change of the analytics, the loading flag or the error leads to rebuild(), which compares
 * what it would show with what it last showed and then puts up the skeleton, the failure, the
 * empty text or the full page. The panels append themselves to the page's column, so the order of
 * the calls is their order down the page. The heat map settles its counts and scale once, in its
 * constructor, and works out its geometry anew from its width.
 */
#include "pages/workflow_analysis/desktop/wf_dashboard_body.h"

#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/desktop/workflow_analysis_skeletons.h"
#include "pages/workflow_analysis/widgets/common_workflow_run_trend_chart.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"
#include "utils/markup_text.h"
#include "utils/plain_text.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTileGap = 12;

// The tiles' row: every tile as wide as the row allows, in wrapping lines.
class StatRow : public QWidget {
public:
    explicit StatRow(QWidget* parent)
        : QWidget(parent)
    {
        m_flow = new FlowLayout(this, kTileGap);
    }
    void add(QWidget* tile)
    {
        m_tiles << tile;
        m_flow->addWidget(tile);
    }

protected:
    // The tiles' widths follow the row's own width, so each resize sets them anew and the flow
    // layout wraps them by the new widths.
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        const int w = WfDashboardBody::tileWidth(width());
        for (QWidget* t : m_tiles)
            t->setFixedWidth(w);
    }

private:
    FlowLayout* m_flow;
    QList<QWidget*> m_tiles;
};

QWidget* statTile(const WfDashboardBody::Tile& t, QWidget* parent)
{
    DtPaintedCard* tile = wf_ui::stripCard(parent, tokens::kWhite, tokens::kPanelBorder, t.accent, 8);
    tile->setObjectName(QStringLiteral("wfStatTile"));
    // A width to start with until the row's first resize: (1100 - 72) / 7 gives 146.
    tile->setFixedWidth(WfDashboardBody::tileWidth(1100));
    auto* c = box::column(tile, QMargins(16, 12, 12, 12), 4);
    c->addWidget(wf_ui::text(t.caption, 12, 600, tokens::kTextBody, tile));
    QLabel* v = wf_ui::text(t.value, 20, 700, tokens::kTextOnSurface, tile);
    v->setObjectName(QStringLiteral("wfStatValue"));
    // The value's own width is left out of the layout, so a long figure does not press for more
    // room than the tile has.
    v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c->addWidget(v);
    QLabel* note = wf_ui::text(t.note, 11, 400, tokens::kSecondaryGrey, tile);
    note->setObjectName(QStringLiteral("wfStatNote"));
    c->addWidget(note);
    return tile;
}

// A white bordered card with a bold capital title, a trailing element and the body 14 below.
QVBoxLayout* panelCard(QWidget* parent, const QString& title, QWidget* trailing, const char* name)
{
    DtPaintedCard* card = wf_ui::card(parent, 10);
    card->setObjectName(QLatin1String(name));
    auto* c = box::column(card, QMargins(18, 16, 18, 16), 14);
    auto* head = new QHBoxLayout;
    QLabel* t = wf_ui::text(title, 12, 700, tokens::kTextOnSurface, card);
    t->setObjectName(QStringLiteral("wfPanelTitle"));
    head->addWidget(t, 1);
    if (trailing) {
        // The caller may hand over an element without a parent; from here the card owns it.
        trailing->setParent(card);
        head->addWidget(trailing);
    }
    c->addLayout(head);
    // The parent must already have a layout: the card is appended to it here, so callers do not
    // add it again.
    parent->layout()->addWidget(card);
    // The layout is returned for the body's widgets; the card itself is reached through its
    // parentWidget().
    return c;
}

QWidget* trendPanel(const WorkflowAnalyticsModel& a, QWidget* parent)
{
    QVBoxLayout* c = panelCard(parent, QStringLiteral("RUN TREND \u2014 LAST 30 DAYS"), nullptr, "wfTrendPanel");
    QWidget* card = c->parentWidget();
    if (a.dailyRuns.isEmpty()) {
        auto* none = wf_ui::text(QStringLiteral("No trend data yet"), 13, 400, tokens::kSecondaryGrey, card);
        none->setObjectName(QStringLiteral("wfTrendEmpty"));
        none->setAlignment(Qt::AlignCenter);
        // The same 220 as the chart below is given, so the panel does not shrink for want of data.
        none->setFixedHeight(220);
        c->addWidget(none);
        return card;
    }
    QList<QVariantMap> rows;
    for (const DailyRun& d : a.dailyRuns)
        rows << workflow_rules::trendRow(d);
    CommonWorkflowRunTrendChart::Look look;
    look.lineWidth = 1.6;
    look.valueStep = 0;
    look.colonRows = true;
    auto* chart = new CommonWorkflowRunTrendChart(QString(), QString(), rows,
        { { QStringLiteral("count"), QStringLiteral("Completed"), tokens::color(tokens::kActiveGreen) },
            { QStringLiteral("failed"), QStringLiteral("Failed"), tokens::color(tokens::kErrorRed) },
            { QStringLiteral("skipped"), QStringLiteral("Skipped"), tokens::color(tokens::kSeriesGreyLight) } },
        220, card, look);
    chart->setObjectName(QStringLiteral("wfTrendChart"));
    c->addWidget(chart);
    return card;
}

QWidget* failingNodes(const QList<FailedNode>& nodes, QWidget* parent)
{
    QVBoxLayout* c
        = panelCard(parent, QStringLiteral("FAILING NODES (%1)").arg(nodes.size()), nullptr, "wfFailingNodes");
    QWidget* card = c->parentWidget();
    // Replaces the 14 that panelCard() set, so the rows stand closer together.
    c->setSpacing(10);
    if (nodes.isEmpty()) {
        c->addWidget(wf_ui::text(
            QStringLiteral("No failing nodes \u2014 looking good!"), 13, 400, tokens::kSecondaryGrey, card));
        return card;
    }
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    for (const FailedNode& f : nodes) {
        DtPaintedCard* row = wf_ui::stripCard(card, tokens::kFailingRowFill, tokens::kNoStrip, tokens::kErrorRed, 6);
        row->setObjectName(QStringLiteral("wfFailingNodeRow"));
        auto* r = box::column(row, QMargins(14, 10, 12, 10), 8);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(new MaterialIcon(QStringLiteral("mail_outline"), 16, tokens::color(tokens::kErrorRed), row));
        QLabel* name = wf_ui::text(
            f.label.isEmpty() ? QStringLiteral("Unknown node") : f.label, 13, 600, tokens::kTextOnSurface, row);
        name->setObjectName(QStringLiteral("wfFailingNodeName"));
        line->addWidget(name);
        if (!f.nodeType.isEmpty())
            line->addWidget(wf_ui::tag(
                QStringLiteral("\u2326 ") + f.nodeType, tokens::kSelectedRow, tokens::kChipBlueText, 3, 11, row));
        line->addStretch(1);
        line->addWidget(
            wf_ui::text(QString::number(f.failCount) + QStringLiteral(" failures"), 12, 600, tokens::kErrorRed, row));
        r->addLayout(line);
        if (!f.lastError.isEmpty()) {
            DtCardLook look;
            QColor ground = tokens::color(tokens::kChipRedFill);
            // The ground is 60% opaque, so the row's own fill shows through it.
            ground.setAlphaF(0.6);
            look.fill = ground;
            look.radius = 4;
            // A mail server's error may carry tags: its words are shown.
            auto* err = new DtPaintedLabel(markup_text::plain(f.lastError), look, QMargins(8, 8, 8, 8), row);
            err->setObjectName(QStringLiteral("wfFailingNodeError"));
            // The label would otherwise guess the format from the text and could render markup
            // still left in the error.
            err->setTextFormat(Qt::PlainText);
            err->setTextInteractionFlags(Qt::TextSelectableByMouse);
            err->setWordWrap(true);
            err->setFont(mono);
            QPalette pal = err->palette();
            pal.setColor(QPalette::WindowText, tokens::color(tokens::kChipRedText));
            err->setPalette(pal);
            r->addWidget(err);
        }
        c->addWidget(row);
    }
    return card;
}

} // namespace

QList<WfDashboardBody::Tile> WfDashboardBody::tiles(const TopStats& s, std::optional<qint64> nodeCount)
{
    using namespace workflow_rules;
    // A figure the answer did not give reads as none, never as a zero.
    const QString none = QStringLiteral("\u2014");
    // A missing count gives the dash, while a count of 0 is a real figure and is formatted as a
    // number.
    const auto count = [&none](const std::optional<qint64>& c) { return c ? groupedNumber(*c) : none; };
    // The notes fall back too: without a success rate the second tile reads "— rate", and the
    // failed share needs both the failed and the total count, else it is a dash.
    return {
        { QStringLiteral("Total Runs"), count(s.totalRuns), QStringLiteral("all time"), tokens::kAudienceInfluencer },
        { QStringLiteral("Completed"), count(s.completedRuns),
            (s.successRate ? percentOneDecimal(*s.successRate) : none) + QStringLiteral(" rate"),
            tokens::kActiveGreen },
        { QStringLiteral("Failed"), count(s.failedRuns),
            s.failedRuns && s.totalRuns ? failedShare(*s.failedRuns, *s.totalRuns) : none, tokens::kErrorRed },
        { QStringLiteral("Skipped"), count(s.skippedRuns), none, tokens::kAccentViolet },
        { QStringLiteral("Avg Duration"), s.avgDurationSec ? hoursMinutes(*s.avgDurationSec) : none,
            QStringLiteral("per run"), tokens::kAccentIndigo },
        { QStringLiteral("Invitations"), count(s.totalInvitations), QStringLiteral("sent"), tokens::kStatusPink },
        { QStringLiteral("Nodes"), nodeCount ? QString::number(*nodeCount) : none, QStringLiteral("in workflow"),
            tokens::kAccentAmber },
    };
}

int WfDashboardBody::tileWidth(int available)
{
    // Seven tiles have six gaps between them. At 1100 a tile gets 146; at 900 the share of 118 is
    // raised to 140, seven no longer fit and the row wraps; at 2000 the share of 275 is held at
    // 240.
    return std::clamp((available - 6 * kTileGap) / 7, 140, 240);
}

WfDashboardBody::WfDashboardBody(WorkflowAnalysisController* controller, QWidget* parent)
    : WfControllerBody(controller, QStringLiteral("wfDashboardBody"), -1, parent)
{
    // The results are dropped: the reads only name the values whose changes rebuild the body.
    // rebuild() itself reads them with peek().
    rebuildOnChanges(m_lifetime, [this] {
        m_c->analytics();
        m_c->isLoading();
        m_c->analyticsError();
    });
}

void WfDashboardBody::rebuild()
{
    // The loading flag ends after the analytics came: the dashboard of the
    // same analytics is not built twice.
    const QList<WorkflowAnalyticsModel>& analytics = m_c->analytics.peek();
    // The loading flag and the error count only while there are no analytics. With analytics held,
    // a change of either gives an equal state and the page stays as it is, along with its scroll
    // position.
    const Shown shown { analytics, analytics.isEmpty() && m_c->isLoading.peek(),
        analytics.isEmpty() ? m_c->analyticsError.peek() : QString() };
    // m_shown starts without a value, so the first call always gets past this.
    if (m_shown == shown)
        return;
    m_shown = shown;
    wf_ui::clear(m_column);
    // Loading is asked before the error, so a retry shows the skeleton even while the last error
    // is still set.
    if (m_c->isLoading.peek() && m_c->analytics.peek().isEmpty()) {
        m_column->addWidget(new WorkflowAnalysisDashboardSkeleton(this), 1);
        return;
    }
    // A failed load says so with a way to retry, never as an empty dashboard.
    if (m_c->analytics.peek().isEmpty() && !m_c->analyticsError.peek().isEmpty()) {
        // The retry can be pressed long after this point, so it holds a guarded pointer and does
        // nothing once the controller is gone or no workflow is open.
        QPointer<WorkflowAnalysisController> c(m_c);
        const DtLoadFailure failure = DtLoadFailure::make(this, DtLoadFailure::Kind::Page, [c] {
            if (c && !c->openWorkflowId().isEmpty())
                c->lifetime().start(c->refreshData(c->openWorkflowId()));
        });
        failure.setText(m_c->analyticsError.peek());
        m_column->addWidget(failure.box, 1);
        return;
    }
    if (m_c->analytics.peek().isEmpty()) {
        QLabel* none
            = wf_ui::text(QStringLiteral("No analytics data available."), 14, 400, tokens::kSecondaryGrey, this);
        none->setObjectName(QStringLiteral("wfDashboardEmpty"));
        m_column->addWidget(none, 1, Qt::AlignCenter);
        return;
    }
    const WorkflowAnalyticsModel& a = m_c->analytics.peek().constFirst();
    auto* scroll = wf_ui::scrollArea(this);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("wfDashboardContent"));
    // The layout must exist before the panels are made, since panelCard() appends to it.
    auto* column = box::column(inner, QMargins(0, 0, 4, 16), 16);

    auto* stats = new StatRow(inner);
    stats->setObjectName(QStringLiteral("wfStatRow"));
    // The tiles go through add() rather than straight into the layout: the row resizes just those
    // it has listed.
    for (const Tile& t : tiles(a.topStats, a.nodeCount))
        stats->add(statTile(t, stats));
    column->addWidget(stats);

    trendPanel(a, inner);

    const QString peak = workflow_rules::peakLabel(a.hourlyHeatmap);
    // Made without a parent, as its card does not exist yet; panelCard() adopts it. With no peak
    // to tell, the title stands alone.
    QLabel* peakText = peak.isEmpty() ? nullptr : wf_ui::text(peak, 12, 400, tokens::kSecondaryGrey, nullptr);
    if (peakText)
        peakText->setObjectName(QStringLiteral("wfPeakLabel"));
    QVBoxLayout* activity = panelCard(inner, QStringLiteral("ACTIVITY BY HOUR"), peakText, "wfActivityPanel");
    auto* heatScroll = wf_ui::scrollArea(activity->parentWidget(), Qt::ScrollBarAsNeeded);
    heatScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The day's hours scroll sideways where the panel is narrower than 24 cells.
    heatScroll->setProperty("scrollsSideways", true);
    auto* heat = new WfDesktopHeatmap(a.hourlyHeatmap, heatScroll);
    heatScroll->setWidget(heat);
    heat->setAutoFillBackground(false);
    // The heat map is 72 high (58 down to the legend and 14 for it); the further 14 leave room for
    // the sideways scroll bar.
    heatScroll->setFixedHeight(heat->sizeHint().height() + 14);
    activity->addWidget(heatScroll);
    // Blank cells alone would read as quiet hours: say there are no figures.
    if (std::none_of(a.hourlyHeatmap.begin(), a.hourlyHeatmap.end(), [](const HourlyHeat& h) { return h.count > 0; })) {
        // An empty list of hours comes here as well as one whose counts are all zero.
        QLabel* none = wf_ui::text(
            QStringLiteral("No activity data yet"), 13, 400, tokens::kSecondaryGrey, activity->parentWidget());
        none->setObjectName(QStringLiteral("wfActivityEmpty"));
        activity->addWidget(none);
    }

    failingNodes(a.topFailedNodes, inner);
    // Takes up the spare height, so the panels stay at the top of a tall page.
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    m_column->addWidget(scroll, 1);
}

namespace {
// At full size the day takes 24 × 30 + 23 × 6 = 858 px, at its narrowest 24 × 18 + 23 × 2 = 478.
constexpr int kCell = 30;
constexpr int kCellGap = 6;
constexpr int kNarrowestCell = 18;
constexpr int kNarrowestGap = 2;
constexpr int kHourRow = 16;
// The cells, a space of 4, the hours' line and a space of 8: the legend starts at 58.
constexpr int kLegendTop = kCell + 4 + kHourRow + 8;

struct HeatGrid {
    int cell = kCell;
    int gap = kCellGap;
};

// Fits 24 cells and 23 gaps into the width, the gaps giving way first. At 800 the gap becomes 80 /
// 23 = 3 and the cells stay 30. At 600 the gap falls to its least, 2, and the cell becomes 554 /
// 24 = 23. Below 478 both stay at their least and the row is wider than asked.
HeatGrid heatGridFor(int width)
{
    HeatGrid g;
    if (24 * g.cell + 23 * g.gap > width)
        g.gap = std::max(kNarrowestGap, (width - 24 * g.cell) / 23);
    // Measured again with the new gap: the cells narrow only if the gaps alone did not make the
    // row fit.
    if (24 * g.cell + 23 * g.gap > width)
        g.cell = std::max(kNarrowestCell, (width - 23 * g.gap) / 24);
    return g;
}
} // namespace

WfDesktopHeatmap::WfDesktopHeatmap(const QList<HourlyHeat>& hours, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfDesktopHeatmap"));
    setMouseTracking(true);
    for (const HourlyHeat& h : hours)
        if (h.hour >= 0 && h.hour < 24)
            m_counts[h.hour] = h.count; // a later bucket of the same hour wins
    // Buckets of other hours still count for the scale.
    QList<HourlyHeat> latest;
    // One bucket for each hour goes into the scale, so of a repeated hour only the last count
    // matters: 50 and then 4 for hour 9 enters as 4.
    for (int i = 0; i < 24; ++i)
        latest << HourlyHeat { i, m_counts[i] };
    for (const HourlyHeat& h : hours)
        if (h.hour < 0 || h.hour >= 24)
            latest << h;
    m_max = workflow_rules::desktopHeatMaximum(latest);
}

QSize WfDesktopHeatmap::sizeHint() const
{
    // The full 858 px row; the cells and gaps shrink only when the widget is made narrower than
    // this.
    return { 24 * kCell + 23 * kCellGap, kLegendTop + 14 };
}

QSize WfDesktopHeatmap::minimumSizeHint() const
{
    return { 24 * kNarrowestCell + 23 * kNarrowestGap, kLegendTop + 14 };
}

int WfDesktopHeatmap::levelOf(int hour) const
{
    // An hour outside the day takes the nearest end's count, so the index stays within the array.
    return workflow_rules::desktopHeatLevel(m_counts[std::clamp(hour, 0, 23)], m_max);
}

QString WfDesktopHeatmap::tooltipOf(int hour) const
{
    // The hour indexes the counts directly and must be 0 to 23.
    return QStringLiteral("%1:00 \u2014 %2 runs").arg(hour, 2, 10, QLatin1Char('0')).arg(m_counts[hour]);
}

QRect WfDesktopHeatmap::cellRect(int hour) const
{
    // Painting and hovering both take their cells from here, so the tooltip matches the cell seen
    // at any width. Only the width of a cell shrinks; its height stays 30.
    const HeatGrid g = heatGridFor(width());
    return { hour * (g.cell + g.gap), 0, g.cell, kCell };
}

bool WfDesktopHeatmap::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        for (int h = 0; h < 24; ++h)
            if (cellRect(h).contains(help->pos())) {
                // Given the cell's rectangle, Qt hides the tip once the pointer leaves that cell,
                // so the next cell can show its own.
                QToolTip::showText(help->globalPos(), plainToolTip(tooltipOf(h)), this, cellRect(h));
                return true;
            }
        // The pointer is in a gap, under the cells or past them. An old tip is taken away, and the
        // ignored event may go on to the parent.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void WfDesktopHeatmap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    for (int h = 0; h < 24; ++h) {
        const QRect r = cellRect(h);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kHeatLevels[levelOf(h)]));
        p.drawRoundedRect(r, 4, 4);
        // The cell was filled without a pen, and text needs one. The last hour leaves this grey
        // set, and "less" below is drawn with it.
        p.setPen(tokens::color(tokens::kSecondaryGrey));
        // The text's box is 4 px wider than the cell on either side, so two digits still have room
        // under an 18 px cell.
        p.drawText(QRect(r.left() - 4, r.bottom() + 4, r.width() + 8, kHourRow), Qt::AlignCenter,
            QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    }
    const QFontMetrics fm(f);
    int x = 0;
    const QRect lessRect(x, kLegendTop, fm.horizontalAdvance(QStringLiteral("less")), 14);
    p.drawText(lessRect, Qt::AlignVCenter, QStringLiteral("less"));
    x = lessRect.right() + 6;
    // One swatch for each shade that levelOf() can give, from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kHeatLevels[i]));
        p.drawRoundedRect(QRect(x, kLegendTop, 14, 14), 3, 3);
        x += 14 + 4;
    }
    // The swatches took the pen away; without this "more" would not be drawn.
    p.setPen(tokens::color(tokens::kSecondaryGrey));
    p.drawText(QRect(x + 2, kLegendTop, 40, 14), Qt::AlignVCenter, QStringLiteral("more"));
}
