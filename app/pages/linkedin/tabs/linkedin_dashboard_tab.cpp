/*
 * Builds the dashboard's scrolling page from one stats answer, top to bottom: filters, headline
 * figures, funnel, score and trend cards, then the hot leads. The figures are drawn once from the
 * stats passed to the constructor and do not follow the controller afterwards. What stays live is
 * the range picker's text and the band that reports a failed reload, both subscribed to the
 * controller. A picked range goes out through the picker's callback and comes back as a change of
 * the controller's selected range. Counts below zero mean "could not be read" throughout and are
 * kept out of the drawn shapes.
 */
#include "pages/linkedin/tabs/linkedin_dashboard_tab.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop/dt_stat_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "core/lifetime.h"
#include "core/list_state.h"
#include "pages/linkedin/helper/linkedin_agent_filter.h"
#include "pages/shared/performance/linkedin_chart_cards.h"
#include "pages/linkedin/helper/linkedin_hot_lead_rows.h"
#include "pages/linkedin/helper/linkedin_range_choice.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "pages/linkedin/linkedin_hot_leads_screen_desktop.h"
#include "pages/shell/contact_page_links.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace linkedin_funnel {

// The order here is the left-to-right order of the funnel: funnelCard takes both its label columns
// and the band's counts from this list, so a stage moved here moves in both. Enrolled is the base
// the funnel starts from and has no rate, which the card shows as a dash.
QList<Stage> stages(const ConversionModel& c)
{
    return { { QStringLiteral("Enrolled"), c.totalLeads, std::nullopt },
        { QStringLiteral("Commented"), c.commented, c.commentedRate },
        { QStringLiteral("Invited"), c.invited, c.invitedRate },
        { QStringLiteral("Accepted"), c.connected, c.connectedRate },
        { QStringLiteral("Follow-ups"), c.messaged, c.messagedRate },
        { QStringLiteral("Responded"), c.replied, c.repliedRate }, { QStringLiteral("Qualified"), 0, 0.0 },
        { QStringLiteral("Meeting"), c.meetingBooked, c.meetingBookedRate } };
}

// Traces the top edge from left to right, then the bottom edge back, mirrored about the middle.
// The half-height runs from 8% of the height for a zero count to 45% for the largest. With counts
// 100 and 50 at height 90, the halves are 40.5 and 7.2 + 0.5 * 33.3 = 23.85, so the top edge goes
// from y 4.5 to y 21.15. Counts must not be negative; paintEvent checks that first.
QPainterPath path(const QList<qint64>& counts, const QSizeF& size)
{
    QPainterPath p;
    const qsizetype n = counts.size();
    if (n == 0)
        return p;
    const double w = size.width();
    const double h = size.height();
    // Starting at 1 keeps the division below defined when every count is zero; the band is then an
    // even strip of 16% of the height.
    double m = 1;
    for (qint64 c : counts)
        m = std::max(m, double(c));
    const double centre = h / 2;
    const double a = 0.08 * h;
    const double b = 0.45 * h;
    // A single count has no neighbour to step to, so the step is 0 and the outline collapses to a
    // vertical line with no area.
    const double step = n > 1 ? w / double(n - 1) : 0;
    QList<QPointF> top;
    QList<QPointF> bottom;
    for (qsizetype i = 0; i < n; ++i) {
        const double half = a + (double(counts[i]) / m) * (b - a);
        top << QPointF(double(i) * step, centre - half);
        bottom << QPointF(double(i) * step, centre + half);
    }
    p.moveTo(top[0]);
    // Both control points sit at the height of their own end, so each curve leaves and enters a
    // stage level and the joins have no kink. With a step of 100, the controls between x 0 and x
    // 100 are at 40 and 60.
    for (qsizetype i = 1; i < n; ++i)
        p.cubicTo(
            QPointF(top[i - 1].x() + 0.4 * step, top[i - 1].y()), QPointF(top[i].x() - 0.4 * step, top[i].y()), top[i]);
    p.lineTo(bottom[n - 1]);
    // Runs backwards so the outline stays one continuous loop, with the control offsets' signs
    // swapped to match. The index is signed, which lets the loop end after 0.
    for (qsizetype i = n - 2; i >= 0; --i)
        p.cubicTo(QPointF(bottom[i + 1].x() - 0.4 * step, bottom[i + 1].y()),
            QPointF(bottom[i].x() + 0.4 * step, bottom[i].y()), bottom[i]);
    p.closeSubpath();
    return p;
}

} // namespace linkedin_funnel

LinkedinFunnelBand::LinkedinFunnelBand(QList<qint64> counts, QWidget* parent)
    : QWidget(parent)
    , m_counts(std::move(counts))
{
    setObjectName(QStringLiteral("linkedinFunnelBand"));
    setFixedHeight(90);
}

// Equal counts return early, so setting the same figures again costs no repaint.
void LinkedinFunnelBand::setCounts(QList<qint64> counts)
{
    if (counts == m_counts)
        return;
    m_counts = std::move(counts);
    update();
}

// Fills the outline with a left-to-right gradient, then rules a faint white line at each inner
// stage. funnelCard passes -1 for a count it cannot read, and one such value leaves the whole band
// blank.
void LinkedinFunnelBand::paintEvent(QPaintEvent*)
{
    // The band joins every stage: with one count that cannot be read it has
    // no shape, and a made-up zero would draw one.
    if (m_counts.isEmpty() || std::any_of(m_counts.cbegin(), m_counts.cend(), [](qint64 c) { return c < 0; }))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = this->size();
    QLinearGradient fill(QPointF(0, 0), QPointF(size.width(), 0));
    fill.setColorAt(0, dt::withAlpha(tokens::kInfoBlue, 0.85));
    fill.setColorAt(1, dt::withAlpha(tokens::kSeriesBlueLight, 0.7));
    p.fillPath(linkedin_funnel::path(m_counts, size), fill);
    const qsizetype n = m_counts.size();
    // The first and last stages lie on the widget's edges and get no rule, so with fewer than
    // three counts there is nothing left to draw.
    if (n < 3)
        return;
    double m = 1;
    for (qint64 c : m_counts)
        m = std::max(m, double(c));
    const double h = size.height();
    const double step = size.width() / double(n - 1);
    QColor rule(Qt::white);
    rule.setAlphaF(0.4);
    p.setPen(QPen(rule, 1));
    for (qsizetype i = 1; i + 1 < n; ++i) {
        // Repeats the half-height formula of linkedin_funnel::path, where 0.37 is 0.45 - 0.08, and
        // m is found the same way. A change to the proportions there must be made here too, or the
        // rules stop short of the band's edge or stick out of it.
        const double half = 0.08 * h + (double(m_counts[i]) / m) * (0.37 * h);
        p.drawLine(QPointF(double(i) * step, h / 2 - half), QPointF(double(i) * step, h / 2 + half));
    }
}

// The button's own text is the current choice. Picking an entry does not change that text here; it
// only calls the callback, and whoever owns the choice sets the text in return, as the tab does
// from the controller's selected range.
LinkedinDashboardDropdown::LinkedinDashboardDropdown(
    QString current, QStringList items, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QAbstractButton(parent)
    , m_items(std::move(items))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("linkedinRangeDropdown"));
    setText(current);
    setFixedSize(200, 46);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        QList<DtMenuItem> entries;
        for (const QString& item : m_items) {
            DtMenuItem e;
            e.text = item;
            e.value = item;
            // The tick is found by comparing text, so a current value that is not among the items
            // opens the menu with nothing ticked.
            e.checked = item == text();
            entries << e;
        }
        DtMenuOptions options;
        options.minWidth = width();
        options.offsetY = 38;
        DtMenu* menu = DtMenu::open(this, entries, options);
        if (!menu)
            return;
        QPointer<LinkedinDashboardDropdown> self(this);
        // With the button as context object, the connection ends when the button is destroyed,
        // even if the menu is still there. The callback is checked as well because calling an
        // empty std::function throws.
        connect(menu, &DtMenu::picked, this, [self](const QVariant& value) {
            if (self && self->m_onChanged)
                self->m_onChanged(value.toString());
        });
    });
}

void LinkedinDashboardDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), 8, Qt::white, dt::c(tokens::kBorderGrey));
    const QFont font = dt::font(13, 400);
    p.setFont(font);
    p.setPen(dt::c(tokens::kTextOnSurface));
    // The right inset keeps the text clear of the arrow: at width 200 the text ends at 168 and the
    // icon starts at 172. Longer text is elided to the 154 pixels between the insets.
    const QRect textRect = rect().adjusted(14, 0, -32, 0);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        shown_text::elided(QFontMetrics(font), text(), Qt::ElideRight, textRect.width()));
    icons::paint(p, QRectF(width() - 28, (height() - 18) / 2.0, 18, 18), QStringLiteral("keyboard_arrow_down"),
        dt::c(tokens::kSecondaryGrey));
}

// Plain pointers to widgets that belong to the page's widget tree; nothing here deletes them. The
// constructor fills them and the accessors at the end hand them out.
struct LinkedinDashboardTab::Private {
    QWidget* agents = nullptr;
    LinkedinDashboardDropdown* range = nullptr;
    QAbstractButton* viewAll = nullptr;
};

namespace {

// Plain text is forced because a QLabel can otherwise take text that looks like markup for rich
// text, and some of these strings are not fixed in the code.
QLabel* dashboardText(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* label = dt::label(text, px, weight, colour, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString dashboardPercent(double rate)
{
    return figure::percentText(rate);
}

// A card with its title; the caller fills the column under it.
DtPaintedCard* dashboardCard(const QString& title, const QString& name, QWidget* parent, QVBoxLayout** column)
{
    // Every card made here shares these margins and the 12 spacing. Callers that want another gap
    // under an item add the difference to that spacing.
    auto [card, c] = dtCardBox(linkedinCardLook(), parent, { 20, 16, 20, 16 }, 12);
    card->setObjectName(name);
    c->addWidget(dashboardText(title, 15, 600, tokens::kTextOnSurface, card));
    *column = c;
    return card;
}

// Puts a column of count, name and rate for each stage above the band that joins them. The columns
// share the width equally, while the band puts its first and last stages on its edges.
QWidget* funnelCard(const LinkedinStatsModel& stats, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    DtPaintedCard* card
        = dashboardCard(QStringLiteral("Pipeline funnel"), QStringLiteral("funnelCard"), parent, &column);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QList<qint64> counts;
    for (const linkedin_funnel::Stage& s : linkedin_funnel::stages(stats.conversion)) {
        // An unreadable count becomes -1, the mark that makes the band draw nothing. The label
        // below still gets the original value, so the other stages' figures remain visible.
        counts << (figure::isCount(double(s.count)) ? s.count : -1);

        auto* stage = new QVBoxLayout;
        stage->setSpacing(2);
        QLabel* count = dashboardText(figure::countText(s.count), 18, 700, tokens::kTextOnSurface, card);
        count->setObjectName(QStringLiteral("funnelCount"));
        stage->addWidget(count);
        QLabel* label = dashboardText(s.label, 12, 400, tokens::kSecondaryGrey, card);
        // Ignoring the label's width hint stops a long stage name from widening its column at the
        // cost of the others.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        stage->addWidget(label);
        // Only a missing rate gives the dash; a rate of 0 is a real figure and is shown as a
        // percentage.
        QLabel* percent = s.percentage
            ? dashboardText(dashboardPercent(*s.percentage), 11, 500, tokens::kInfoBlue, card)
            : dashboardText(QStringLiteral("—"), 11, 400, tokens::kSecondaryGrey, card);
        percent->setObjectName(QStringLiteral("funnelPercent"));
        stage->addWidget(percent);
        row->addLayout(stage, 1);
    }
    column->addLayout(row);
    // The layout still puts its own spacing between the items on either side of a spacer, so only
    // the difference is added: with a spacing of 12 this adds 0 and the gap is 12.
    column->addSpacing(12 - column->spacing());
    column->addWidget(new LinkedinFunnelBand(counts, card));
    return card;
}

// Shows the score bands as a ring with the average in its centre and a legend below. The ring may
// leave bands out, but the legend names all four.
QWidget* scoreCard(const LinkedinStatsModel& stats, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    DtPaintedCard* card
        = dashboardCard(QStringLiteral("Hot score distribution"), QStringLiteral("scoreCard"), parent, &column);
    const ScoreBucketsModel& b = stats.scoreDistribution.buckets;
    // One table drives both the slices and the legend, which keeps their colours and order the
    // same.
    const struct {
        qint64 count;
        tokens::Colour colour;
        const char* label;
    } bands[] = { { b.low, tokens::kDisabledText, "Low" }, { b.medium, tokens::kAccentAmber, "Medium" },
        { b.high, tokens::kScoreHighOrange, "High" }, { b.hot, tokens::kDangerRed, "Hot" } };
    QList<double> values;
    QList<QColor> colours;
    for (const auto& band : bands) {
        // A band the answer did not give has no slice (a made-up share);
        // an empty one still shows a slice, the legend telling its count.
        if (band.count < 0)
            continue;
        // A zero band is given a weight of 1 so it stays visible. Counts of 0, 3, 5 and 2 become
        // weights 1, 3, 5 and 2, so the empty band takes 1/11 of the ring. The shares are
        // therefore slightly off whenever a band is empty.
        values << (band.count == 0 ? 1.0 : double(band.count));
        colours << dt::c(band.colour);
    }
    // With no readable band, a single pale slice keeps the ring drawn instead of handing the chart
    // an empty list.
    if (values.isEmpty()) {
        values << 1.0;
        colours << dt::c(tokens::kDividerLight);
    }
    column->addWidget(new LinkedinDoughnut(values, colours, 0.68, 0, 180, QStringLiteral("Avg score"),
                          figure::orDash(std::isfinite(stats.scoreDistribution.average),
                              QString::number(stats.scoreDistribution.average, 'f', 1)),
                          11, 22, card),
        0, Qt::AlignHCenter);
    // Same reckoning as in funnelCard: a spacing of 12 gets 4 more, for a gap of 16.
    column->addSpacing(16 - column->spacing());
    auto* legend = new QWidget(card);
    legend->setObjectName(QStringLiteral("scoreLegend"));
    auto* flow = new FlowLayout(legend, 8);
    for (const auto& band : bands) {
        auto* item = new QWidget(legend);
        auto* row = box::row(item, QMargins(0, 0, 8, 0), 6);
        auto* dot = new DtPaintedCard({ dt::c(band.colour), Qt::transparent, 4, 0 }, item);
        dot->setFixedSize(8, 8);
        row->addWidget(dot);
        QLabel* text = dashboardText(
            QStringLiteral("%1: %2").arg(QString::fromLatin1(band.label), figure::countText(band.count)), 12, 400,
            tokens::kSecondaryGrey, item);
        text->setObjectName(QStringLiteral("scoreLegendEntry"));
        row->addWidget(text);
        flow->addWidget(item);
    }
    column->addWidget(legend);
    column->addStretch(1);
    return card;
}

// Has three outcomes: no days in the answer, days of which none can be read, and the chart. Each
// gives its body the same 220 height, so the card keeps its size whichever is shown.
QWidget* trendCard(const LinkedinStatsModel& stats, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    DtPaintedCard* card
        = dashboardCard(QStringLiteral("Leads added (14 days)"), QStringLiteral("trendCard"), parent, &column);
    if (stats.dailyLeadsTrend.isEmpty()) {
        auto* box = new QWidget(card);
        box->setFixedHeight(220);
        auto* centre = new QVBoxLayout(box);
        centre->addWidget(dashboardText(QStringLiteral("No data available"), 13, 400, tokens::kSecondaryGrey, box), 0,
            Qt::AlignCenter);
        column->addWidget(box);
        return card;
    }
    // A day whose count cannot be read is left out, never drawn as none;
    // with no day left the card says so.
    QList<QVariantMap> entries;
    // Counts of 4, -1 and 7 give two entries. A real zero passes the test and is plotted.
    for (const DailyLeadsTrendModel& day : stats.dailyLeadsTrend)
        if (day.count >= 0)
            entries << QVariantMap { { QStringLiteral("date"), day.date }, { QStringLiteral("count"), day.count } };
    if (entries.isEmpty()) {
        auto* box = new QWidget(card);
        box->setFixedHeight(220);
        auto* centre = new QVBoxLayout(box);
        // The message is given the number of days in the answer, which at this point is also the
        // number that could not be read.
        QLabel* unread = dashboardText(
            core::ListStateBase::unreadableText(stats.dailyLeadsTrend.size()), 13, 400, tokens::kSecondaryGrey, box);
        unread->setObjectName(QStringLiteral("trendUnreadable"));
        centre->addWidget(unread, 0, Qt::AlignCenter);
        column->addWidget(box);
        return card;
    }
    LinkedinTrendChart::Options o;
    o.labelFormat = QStringLiteral("MM-dd");
    o.line = dt::c(tokens::kInfoBlue);
    o.fillTop = dt::withAlpha(tokens::kInfoBlue, 0.25);
    o.fillBottom = dt::withAlpha(tokens::kInfoBlue, 0.03);
    o.labelFont = dt::font(10);
    // Reads back the "count" key stored in the entries above; the two names must stay the same or
    // the chart loses its figure.
    o.rows = [](const QVariantMap& e) {
        return QList<LinkedinTrendChart::Row> { { dt::c(tokens::kInfoBlue), QStringLiteral("Leads"),
            qint64(linkedin_charts::numberOf(e, QStringLiteral("count"))) } };
    };
    auto* chart = new LinkedinTrendChart(linkedin_charts::sortedByDate(entries), std::move(o), card);
    chart->setFixedHeight(220);
    column->addWidget(chart);
    return card;
}

} // namespace

// The controller may be null: the range then reads "All Time", the stale band stays hidden and
// nothing is subscribed. The stats are used while building and not kept by reference, so the
// caller need not keep them alive.
LinkedinDashboardTab::LinkedinDashboardTab(
    LinkedinDashboardController* controller, const LinkedinStatsModel& stats, QWidget* parent)
    : QScrollArea(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("linkedinDashboardTab"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    auto* column = box::column(content, QMargins(20, 20, 20, 20), 16);
    // The callbacks below can run after the controller is gone, so they hold this guarded pointer
    // instead of the raw one.
    QPointer<LinkedinDashboardController> c(controller);

    // Filters: the agent and the date range.
    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    LinkedinAgentSelectorDesktop* agents = linkedin_agent_filter::selector(controller, content);
    agents->setObjectName(QStringLiteral("dashboardAgentSelector"));
    d->agents = agents;
    filters->addWidget(agents);
    d->range = new LinkedinDashboardDropdown(
        controller ? controller->selectedRange.peek() : QStringLiteral("All Time"),
        LinkedinDashboardController::rangeLabels(), [c](const QString& label) { linkedin_range::choose(c, label); },
        content);
    filters->addWidget(d->range);
    filters->addStretch(1);
    column->addLayout(filters);

    // A reload that failed keeps these figures: the band says which range
    // they are of, with a Refresh, and the picker shows what was asked for.
    const QString shownRange = controller ? controller->selectedRange.peek() : QStringLiteral("All Time");
    // The filters are built when Refresh is pressed, not when the page is, so the retry asks for
    // whatever is selected at that moment.
    const DtLoadFailure stale = DtLoadFailure::make(content, DtLoadFailure::Kind::Band, [c] {
        if (c)
            QCoro::connect(c->fetchStats(c->buildFilters()), c.data(), [] {});
    });
    stale.box->setObjectName(QStringLiteral("linkedinDashboardStale"));
    stale.box->hide();
    column->addWidget(stale.box);
    if (controller) {
        LinkedinDashboardDropdown* range = d->range;
        // This is what updates the picker's text after a choice, and it also follows a range
        // changed elsewhere. The subscription is tied to the picker's lifetime, so it cannot touch
        // a deleted widget.
        controller->selectedRange.changes(core::lifetimeOf(range), [range](const QString& label) {
            range->setText(label);
            range->update();
        });
        QWidget* band = stale.box;
        // Reads the error and the loading flag together, because either can change first; both
        // subscriptions run it. The band hides while a retry is loading, even if the old error is
        // still set. The shown range is captured by value at build time, so it keeps naming the
        // range of these figures after another is picked.
        const auto tell = [c, band, stale, shownRange] {
            if (!c)
                return;
            const QString& error = c->errorText.peek();
            const bool failed = !error.isEmpty() && !c->statsLoading.peek();
            if (failed)
                stale.setText(QStringLiteral("The figures for %1 could not be loaded (%2). Shown: %3.")
                                  .arg(c->selectedRange.peek(), error, shownRange));
            band->setVisible(failed);
        };
        controller->errorText.changes(core::lifetimeOf(band), [tell](const QString&) { tell(); });
        controller->statsLoading.changes(core::lifetimeOf(band), [tell](bool) { tell(); });
        // Run once by hand so that an error already set when the page is built is shown without
        // waiting for a change.
        tell();
    }

    // Stages, days, hot leads and agents of the answer that could not be
    // read are left out of the cards and told here.
    if (QLabel* unread = dt::unreadableNotice(stats.unreadable, QStringLiteral("linkedinStatsUnreadable"), content))
        column->addWidget(unread);

    // The five figures.
    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    const ConversionModel& k = stats.conversion;
    // The total comes from the stats themselves and has no rate, hence the dash; the other four
    // take their count and rate from the conversion figures.
    const struct {
        const char* label;
        qint64 value;
        QString subtitle;
        tokens::Colour accent;
    } cards[] = {
        { "Total leads", stats.totalLeads, QStringLiteral("—"), tokens::kInfoBlue },
        { "Connected", k.connected, dashboardPercent(k.connectedRate), tokens::kPositiveGreen },
        { "Replied", k.replied, dashboardPercent(k.repliedRate), tokens::kAccentAmber },
        { "Meetings booked", k.meetingBooked, dashboardPercent(k.meetingBookedRate), tokens::kAccentViolet },
        { "CRM synced", k.crmSynced, dashboardPercent(k.crmSyncedRate), tokens::kInfoBlue },
    };
    for (const auto& card : cards) {
        auto* stat = new DtStatCard(
            QString::fromLatin1(card.label), figure::countText(card.value), card.subtitle, dt::c(card.accent), content);
        stat->setObjectName(QStringLiteral("dashboardStat:") + QString::fromLatin1(card.label));
        // With the width hint ignored and equal stretch, the five cards stay the same width
        // however long their figures are.
        stat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        figures->addWidget(stat, 1);
    }
    column->addLayout(figures);

    column->addWidget(funnelCard(stats, content));
    auto* charts = new QHBoxLayout;
    charts->setSpacing(16);
    QWidget* score = scoreCard(stats, content);
    // Both cards ignore their width hints so that the stretch factors alone decide the split: at
    // 1016 wide, less the 16 gap, they get 400 and 600. Top alignment lets each keep its own
    // height.
    score->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QWidget* trend = trendCard(stats, content);
    trend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    charts->addWidget(score, 4, Qt::AlignTop);
    charts->addWidget(trend, 6, Qt::AlignTop);
    column->addLayout(charts);

    // The hot leads, all of them.
    auto [table, tableColumn] = dtCardBox(linkedinCardLook(), content, { 1, 14, 1, 1 }, 10);
    table->setObjectName(QStringLiteral("hotLeadsCard"));
    auto* heading = box::row(nullptr, QMargins(19, 0, 19, 0));
    heading->addWidget(dashboardText(QStringLiteral("Hot leads"), 15, 600, tokens::kTextOnSurface, table));
    heading->addStretch(1);
    auto* viewAll = new QPushButton(QStringLiteral("View all"), table);
    viewAll->setObjectName(QStringLiteral("hotLeadsViewAll"));
    viewAll->setFlat(true);
    viewAll->setCursor(Qt::PointingHandCursor);
    viewAll->setFont(dt::font(12, 500));
    QPalette blue = viewAll->palette();
    blue.setColor(QPalette::ButtonText, dt::c(tokens::kBrandBlue));
    viewAll->setPalette(blue);
    connect(viewAll, &QAbstractButton::clicked, this,
        [] { contact_links::pushPage(new LinkedinHotLeadsScreenDesktop, QStringLiteral("Hot Leads")); });
    d->viewAll = viewAll;
    heading->addWidget(viewAll);
    tableColumn->addLayout(heading);
    tableColumn->addWidget(linkedin_hot_leads::makeHead({}, table));
    // Taken once, so rows built at different turns all measure their times from the same moment.
    const QDateTime now = app_clock::now();
    if (stats.hotLeads.isEmpty()) {
        QLabel* none = dashboardText(QStringLiteral("No hot leads yet"), 13, 400, tokens::kSecondaryGrey, table);
        none->setObjectName(QStringLiteral("hotLeadsEmpty"));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(80);
        tableColumn->addWidget(none);
    }
    if (!stats.hotLeads.isEmpty()) {
        // Every row, under the first screen: the page opens without them and
        // has them all a few turns on (the scroll bar is the whole page's).
        auto* rows = new LazyColumn(LazyColumn::Fill::All, table);
        rows->setObjectName(QStringLiteral("hotLeadsRows"));
        const int gap = tableColumn->spacing();
        // The rows are built after this constructor may have returned, so the leads and the time
        // are captured by value. The gap goes before each row but the first, repeating the card's
        // spacing inside the lazy column.
        rows->reset(int(stats.hotLeads.size()), [leads = stats.hotLeads, now, rows, gap](int i, QVBoxLayout* c) {
            if (i > 0)
                c->addSpacing(gap);
            c->addWidget(new LinkedinHotLeadRow(leads[i], tokens::kAvatarFill, tokens::kBorderGrey, now, rows));
        });
        tableColumn->addWidget(rows);
    }
    column->addWidget(table);
    // Takes up the spare height in a tall window, so the cards stay at the top instead of being
    // spread out.
    column->addStretch(1);
    // Set last, once the content has its layout, as QScrollArea requires; the scroll area owns the
    // content from here on.
    setWidget(content);
}

// Defined here, where Private is a complete type, because std::unique_ptr needs that to delete it.
LinkedinDashboardTab::~LinkedinDashboardTab() = default;

QWidget* LinkedinDashboardTab::agentSelector() const
{
    return d->agents;
}

LinkedinDashboardDropdown* LinkedinDashboardTab::rangeDropdown() const
{
    return d->range;
}

QAbstractButton* LinkedinDashboardTab::viewAllButton() const
{
    return d->viewAll;
}
