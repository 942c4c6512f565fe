// What the Dashboard tab, the hot leads page and the chart cards work out
// for themselves: the funnel's outline, the last-reply texts, the hot leads'
// search, sort and paging, the value-axis step, the date order of a trend
// and the smoothing of its outline, the doughnut's source colours.

#include "pages/shared/performance/linkedin_chart_cards.h"
#include "common_widgets/desktop/dt_paging.h"
#include "pages/linkedin/helper/linkedin_hot_lead_rows.h"
#include "pages/linkedin/tabs/linkedin_dashboard_tab.h"
#include "utils/design_tokens.h"
#include "utils/natural_spline.h"
#include "../support/time_zone.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Starts from a default lead, so a test names just the fields it depends on. The id is assigned
// before the callback runs, and the callback is tested first because calling an empty
// std::function throws std::bad_function_call.
LinkedinLeadModel hotLead(qint64 id, std::function<void(LinkedinLeadModel&)> set = {})
{
    LinkedinLeadModel lead;
    lead.id = id;
    if (set)
        set(lead);
    return lead;
}

// Reduces leads to their ids in list order, so one comparison checks both which leads remain and
// how they are sorted.
QList<qint64> idsOf(const QList<LinkedinLeadModel>& leads)
{
    QList<qint64> ids;
    for (const auto& l : leads)
        ids << l.id;
    return ids;
}

} // namespace

TEST(LinkedinFunnelTest, theOutlineRunsFromTheLeftEdgeToTheRightWithBandsByCount)
{
    // Eight stages leave seven gaps, so a width of 700 puts neighbouring stages exactly 100 apart
    // and the third at x = 200.
    const QSizeF size(700, 90);
    const QPainterPath path = linkedin_funnel::path({ 100, 50, 0, 0, 0, 0, 0, 25 }, size);
    // The first stage fills 0.9 of the height, a zero count keeps 0.16.
    EXPECT_DOUBLE_EQ(path.elementAt(0).x, 0);
    // 100 is the largest count, so its band is 81 high, centred on 45: the top edge lies at 4.5
    // and the bottom edge at 85.5.
    EXPECT_DOUBLE_EQ(path.elementAt(0).y, 45 - 0.45 * 90);
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), 0, 1e-9);
    EXPECT_NEAR(bounds.right(), 700, 1e-9);
    EXPECT_NEAR(bounds.top(), 45 - 0.45 * 90, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 45 + 0.45 * 90, 1e-9);
    // At the third stage (a zero) the band is 0.16 of the height.
    const double x = 2 * 100.0;
    // The band is symmetric about the middle, so 0.16 of the height reaches 0.08 each way, up to y
    // = 37.8. The probes at 38.7 and 36.9 lie just inside and just outside that edge.
    EXPECT_TRUE(path.contains(QPointF(x, 45 - 0.07 * 90)));
    EXPECT_FALSE(path.contains(QPointF(x, 45 - 0.09 * 90)));
    // All zeros: one band of constant height.
    const QRectF flat = linkedin_funnel::path({ 0, 0, 0, 0, 0, 0, 0, 0 }, size).boundingRect();
    // No count is above zero to scale against, yet the band keeps its minimum height of 14.4.
    EXPECT_NEAR(flat.height(), 0.16 * 90, 1e-9);
    EXPECT_TRUE(linkedin_funnel::path({}, size).isEmpty());
}

TEST(LinkedinFunnelTest, theStagesAreTheServersRatesWithQualifiedAlwaysZero)
{
    ConversionModel c;
    c.totalLeads = 120;
    c.commented = 40;
    c.commentedRate = 33.3;
    c.meetingBooked = 4;
    c.meetingBookedRate = 3.25;
    const auto stages = linkedin_funnel::stages(c);
    // Stops the test here if the list is short, since the checks below index up to 7.
    ASSERT_EQ(stages.size(), 8);
    EXPECT_EQ(stages[0].label, QStringLiteral("Enrolled"));
    EXPECT_FALSE(stages[0].percentage);
    EXPECT_EQ(stages[1].count, 40);
    EXPECT_EQ(stages[6].label, QStringLiteral("Qualified"));
    EXPECT_EQ(stages[6].count, 0);
    EXPECT_EQ(stages[6].percentage, 0.0);
    // Four of 120 leads would work out at about 3.33, so 3.25 shows that the model's own rate is
    // passed through, neither recomputed nor rounded.
    EXPECT_EQ(stages[7].percentage, 3.25);
}

TEST(LinkedinHotLeadsTest, lastReplyTexts)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0), Qt::UTC);
    // Builds timestamps relative to the fixed now, which is also handed to lastReplyText, so the
    // results do not depend on the clock. A negative argument gives a time in the future.
    const auto ago = [&](qint64 seconds) { return std::optional(now.addSecs(-seconds).toString(Qt::ISODate)); };
    // A missing, empty or unparseable time gives the dash. Exactly 30 days is still told in days;
    // beyond that whole months count, so 45 days is 1 and 61 days is 2. Anything under an hour, or
    // in the future, reads as just now.
    const struct {
        std::optional<QString> at;
        const char* text;
    } cases[] = {
        { std::nullopt, "—" },
        { QString(), "—" },
        { QStringLiteral("yesterday"), "—" },
        { ago(45 * 86400), "about 1 month ago" },
        { ago(30 * 86400), "30 days ago" },
        { ago(61 * 86400), "about 2 month ago" },
        { ago(86400), "1 days ago" },
        { ago(5 * 3600), "5 hours ago" },
        { ago(20 * 60), "just now" },
        { ago(-3600), "just now" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkedin_hot_leads::lastReplyText(c.at, now), QString::fromUtf8(c.text))
            << c.at.value_or("none").toStdString();
}

TEST(LinkedinHotLeadsTest, searchSortAndPaging)
{
    // Each lead leaves some fields unset, so the sorts below also show where missing values go:
    // lead 3 has neither name nor score, and lead 2 alone has a reply time.
    const QList<LinkedinLeadModel> leads {
        hotLead(1,
            [](auto& l) {
                l.fullName = QStringLiteral("Zoe Quinn");
                l.hotLeadScore = 70;
                l.sdrStatus = QStringLiteral("replied");
                l.agentPaused = true;
            }),
        hotLead(2,
            [](auto& l) {
                l.fullName = QStringLiteral("adam Ross");
                l.hotLeadScore = 95;
                l.sdrStatus = QStringLiteral("connected");
                l.lastReplyAt = QStringLiteral("2026-03-01T10:00:00Z");
            }),
        hotLead(3,
            [](auto& l) {
                l.rawUnipileData.headline = QStringLiteral("Head of Procurement");
                l.hotLeadReason = QStringLiteral("Asked for a catalogue");
                l.sdrStatus = QStringLiteral("Connected");
            }),
    };
    using linkedin_hot_leads::applyFilters;
    // With no sort key the ascending flag does not give the list's own order 1, 2, 3; the result
    // matches score descending, with the unscored lead last.
    EXPECT_EQ(idsOf(applyFilters(leads, {}, {}, true)), (QList<qint64> { 2, 1, 3 }));
    // Lead 3 has no name, so these two searches can match just its headline and its hot lead
    // reason.
    EXPECT_EQ(idsOf(applyFilters(leads, QStringLiteral("procure"), {}, true)), (QList<qint64> { 3 }));
    EXPECT_EQ(idsOf(applyFilters(leads, QStringLiteral("CATALOGUE"), {}, true)), (QList<qint64> { 3 }));
    // The stage matches too, whatever its case.
    EXPECT_EQ(idsOf(applyFilters(leads, QStringLiteral("connected"), {}, true)), (QList<qint64> { 2, 3 }));
    EXPECT_TRUE(applyFilters(leads, QStringLiteral("nobody"), {}, true).isEmpty());
    // Names compare without regard to case: by character code "Zoe" would come before "adam". The
    // unnamed lead comes first.
    EXPECT_EQ(idsOf(applyFilters(leads, {}, QStringLiteral("name"), true)), (QList<qint64> { 3, 2, 1 }));
    EXPECT_EQ(idsOf(applyFilters(leads, {}, QStringLiteral("score"), true)), (QList<qint64> { 3, 1, 2 }));
    EXPECT_EQ(idsOf(applyFilters(leads, {}, QStringLiteral("score"), false)), (QList<qint64> { 2, 1, 3 }));
    // Status texts by character code: "Connected" before "connected".
    EXPECT_EQ(idsOf(applyFilters(leads, {}, QStringLiteral("status"), true)), (QList<qint64> { 3, 2, 1 }));
    // Leads 1 and 3 both lack a reply time and tie, so just the first place is checked.
    EXPECT_EQ(idsOf(applyFilters(leads, {}, QStringLiteral("lastReply"), false)).first(), 2);
    // Leads 2 and 3 tie as not paused, so just the last place is checked: the paused lead follows
    // them in ascending order.
    EXPECT_EQ(idsOf(applyFilters(leads, {}, QStringLiteral("agent"), true)).last(), 1);

    QList<LinkedinLeadModel> many;
    for (int i = 0; i < 45; ++i)
        many << hotLead(i + 1);
    // Pages count from 1: page 3 of 20 starts at the 41st lead and holds the remaining five. A
    // page past the end is empty, not moved back to the last one.
    EXPECT_EQ(linkedin_hot_leads::pageOf(many, 3, 20).size(), 5);
    EXPECT_EQ(linkedin_hot_leads::pageOf(many, 3, 20).first().id, 41);
    EXPECT_TRUE(linkedin_hot_leads::pageOf(many, 4, 20).isEmpty());
    // The new page is the one holding the row that was first on the old page. Page 5 of 20 starts
    // at row index 80, which at 50 a page falls on page 2; page 2 of 50 starts at index 50, which
    // at 20 a page falls on page 3.
    const struct {
        int page, size, next, expected;
    } resizes[] = { { 3, 20, 50, 1 }, { 4, 20, 100, 1 }, { 2, 50, 20, 3 }, { 1, 20, 500, 1 }, { 5, 20, 50, 2 } };
    for (const auto& r : resizes)
        EXPECT_EQ(dt_paging::pageAfterSizeChange(r.page, r.size, r.next, 500), r.expected)
            << r.page << " " << r.size << " " << r.next;
}

TEST(LinkedinChartCardsTest, theValueAxisStepFollowsTheLargestValue)
{
    // The upper bound of a band belongs to it: 50 still steps by 10 while 51 steps by 25, and 200
    // by 50 while 201 steps by 100. Above the fixed bands the step is a fifth of the value rounded
    // up, so 12001 / 5 = 2400.2 gives 2401. Zero still gets a usable step.
    const struct {
        double m;
        qint64 step;
    } cases[] = { { 0, 10 }, { 50, 10 }, { 51, 25 }, { 100, 25 }, { 200, 50 }, { 201, 100 }, { 1000, 200 },
        { 2000, 500 }, { 5000, 1000 }, { 10000, 2000 }, { 12001, 2401 } };
    for (const auto& c : cases)
        EXPECT_EQ(linkedin_charts::niceInterval(c.m), c.step) << c.m;
}

TEST(LinkedinChartCardsTest, aTrendIsChartedInDateOrderWithUndatedEntriesFirst)
{
    // Mixes plain dates, a full timestamp, an unreadable date and a missing one, out of order, so
    // that sorting has to handle them together.
    const QList<QVariantMap> data {
        { { QStringLiteral("date"), QStringLiteral("2026-03-05") }, { QStringLiteral("count"), 4 } },
        { { QStringLiteral("date"), QStringLiteral("2026-03-01T09:30:00Z") }, { QStringLiteral("count"), 2 } },
        { { QStringLiteral("date"), QStringLiteral("someday") }, { QStringLiteral("count"), 9 } },
        { { QStringLiteral("count"), 1 } },
        { { QStringLiteral("date"), QStringLiteral("2025-03-05") }, { QStringLiteral("count"), 3.9 } },
    };
    const QList<QVariantMap> sorted = linkedin_charts::sortedByDate(data);
    QStringList dates;
    for (const QVariantMap& e : sorted)
        dates << e.value(QStringLiteral("date")).toString();
    // The two entries without a usable date keep their given order, "someday" before the missing
    // one, so the sort must be stable.
    EXPECT_EQ(dates,
        (QStringList { QStringLiteral("someday"), QString(), QStringLiteral("2025-03-05"),
            QStringLiteral("2026-03-01T09:30:00Z"), QStringLiteral("2026-03-05") }));
    // The caller's list keeps its order.
    EXPECT_EQ(data.first().value(QStringLiteral("date")).toString(), QStringLiteral("2026-03-05"));
}

TEST(LinkedinChartCardsTest, theSmoothedOutlinePassesThroughEveryPoint)
{
    const QList<QPointF> knots { { 0, 2 }, { 1, 8 }, { 2, 3 }, { 3, 3 }, { 4, 10 } };
    const QList<QPointF> curve = naturalSpline(knots, 10);
    // Five knots make four segments of ten samples each, plus the closing point. Knot i therefore
    // sits at index i * 10, which the loop below relies on.
    ASSERT_EQ(curve.size(), 4 * 10 + 1);
    for (int i = 0; i < knots.size(); ++i) {
        EXPECT_NEAR(curve[i * 10].x(), knots[i].x(), 1e-9);
        EXPECT_NEAR(curve[i * 10].y(), knots[i].y(), 1e-9);
    }
    // Smooth at a knot: the slopes on either side agree.
    const QList<QPointF> fine = naturalSpline(knots, 200);
    // Index 400 is the third knot, at 200 samples a segment. These are slopes between neighbouring
    // samples, so they differ slightly even on a smooth curve, by about 0.05 for a natural cubic
    // spline through these knots. Straight lines between the knots would give -5 and 0 and fail.
    const double left = (fine[400].y() - fine[399].y()) / (fine[400].x() - fine[399].x());
    const double right = (fine[401].y() - fine[400].y()) / (fine[401].x() - fine[400].x());
    EXPECT_NEAR(left, right, 0.2);
    // Natural ends: a straight line stays straight.
    for (const QPointF& p : naturalSpline({ { 0, 0 }, { 1, 1 }, { 2, 2 } }, 4))
        EXPECT_NEAR(p.y(), p.x(), 1e-9);
    // Two knots come back as just two points, with no samples added between them.
    EXPECT_EQ(naturalSpline({ { 0, 1 }, { 1, 5 } }).size(), 2);
}

TEST(LinkedinChartCardsTest, sourcesTakeTheirColourWhateverTheirCase)
{
    const auto& configs = LinkedinCircularGraphCommonWidget::defaultConfigs();
    const auto hot = LinkedinCircularGraphCommonWidget::configFor(QStringLiteral("HOT"), configs);
    // The label is the configured spelling, not the text that was looked up.
    EXPECT_EQ(hot.label, QStringLiteral("Hot"));
    EXPECT_EQ(hot.color.rgba(), tokens::kDangerRed.argb);
    const auto high = LinkedinCircularGraphCommonWidget::configFor(QStringLiteral("high"), configs);
    EXPECT_EQ(high.color.rgba(), tokens::kScoreHighOrange.argb);
    // A source without a configuration keeps its own text as the label and takes the grey colour.
    const auto other = LinkedinCircularGraphCommonWidget::configFor(QStringLiteral("Facebook"), configs);
    EXPECT_EQ(other.label, QStringLiteral("Facebook"));
    EXPECT_EQ(other.color.rgba(), tokens::kSecondaryGrey.argb);
}

TEST(LinkedinChartCardsTest, theTrendCardsTooltipFollowsTheEarliestEntry)
{
    LinkedinDashboardLeadGraphCommonWidget empty(QStringLiteral("Trigger Activity"), {}, false);
    // The labels are found by object name, so renaming one in the widget breaks these lookups.
    // findChild returns null when nothing matches, hence the assertion before the text is read.
    auto* none = empty.findChild<QLabel*>(QStringLiteral("trendCardEmpty"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text(), QStringLiteral("No Data Available"));
    EXPECT_EQ(empty.height(), 200);
    EXPECT_FALSE(empty.findChild<QLabel*>(QStringLiteral("chartCardTitle")));

    // The later entry is listed first and the earlier one has no "skipped", so the checks below
    // depend on the card sorting by date and filling in a missing figure's row.
    const QList<QVariantMap> runs {
        { { QStringLiteral("date"), QStringLiteral("2026-03-05") }, { QStringLiteral("count"), 3.9 },
            { QStringLiteral("failed"), 1 }, { QStringLiteral("skipped"), 2.7 } },
        { { QStringLiteral("date"), QStringLiteral("2025-03-05") }, { QStringLiteral("count"), 7 },
            { QStringLiteral("failed"), 0 } },
    };
    {
        // Within 2026, the day of 2025 carries its year: the two 5 Marches
        // are two days, each point showing its own entry.
        const testing_support::ScopedNow in2026(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        LinkedinDashboardLeadGraphCommonWidget card(QStringLiteral("Runs"), runs, false);
        // The earliest entry has a "failed" key, and its presence decides, even though its value
        // is 0.
        EXPECT_TRUE(card.runStatistics());
        ASSERT_TRUE(card.chart());
        EXPECT_EQ(
            card.chart()->categories(), (QStringList { QStringLiteral("Mar 05, 2025"), QStringLiteral("Mar 05") }));
        // The tooltip describes the point last shown, so showPoint has to come before the heading
        // and rows are read. Index 0 counts in date order and is the 2025 entry, second in the
        // list passed in.
        card.chart()->showPoint(0, QPointF(10, 10));
        EXPECT_EQ(card.chart()->tooltipHeading(), QStringLiteral("05 Mar 2025"));
        const auto rows = card.chart()->tooltipRows();
        // The rows follow the card's kind, not the entry's keys: this entry has no "skipped", yet
        // its row is there.
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].label, QStringLiteral("Completed"));
        EXPECT_EQ(rows[0].value, 7);
        EXPECT_EQ(rows[2].label, QStringLiteral("Skipped"));
        card.chart()->showPoint(1, QPointF(10, 10));
        // The heading names the year even for the current one, unlike the axis label "Mar 05".
        EXPECT_EQ(card.chart()->tooltipHeading(), QStringLiteral("05 Mar 2026"));
    }

    // Only a later entry holds "failed": one row, "Fires" for triggers, figures truncated.
    const QList<QVariantMap> fires {
        { { QStringLiteral("date"), QStringLiteral("2026-03-01") }, { QStringLiteral("count"), 3.9 } },
        { { QStringLiteral("date"), QStringLiteral("2026-03-02") }, { QStringLiteral("count"), 1 },
            { QStringLiteral("failed"), 4 } },
    };
    LinkedinDashboardLeadGraphCommonWidget triggers(QStringLiteral("Trigger Activity"), fires, false);
    EXPECT_FALSE(triggers.runStatistics());
    triggers.chart()->showPoint(0, QPointF(10, 10));
    // The 1 March entry is the earliest and lacks "failed", so the 4 failures of the next day add
    // no row. Its count of 3.9 shows as 3, where rounding would give 4.
    ASSERT_EQ(triggers.chart()->tooltipRows().size(), 1);
    EXPECT_EQ(triggers.chart()->tooltipRows()[0].label, QStringLiteral("Fires"));
    EXPECT_EQ(triggers.chart()->tooltipRows()[0].value, 3);
}

TEST(LinkedinChartCardsTest, anEmptyDoughnutStillShowsItsTitleAndFigure)
{
    // The title and the centre figure are passed in separately from the data, so they can be shown
    // with no sources at all.
    LinkedinCircularGraphCommonWidget card(
        {}, QStringLiteral("42.0"), [](qint64 n) { return QString::number(n); },
        QStringLiteral("High Score Distribution"));
    EXPECT_EQ(
        card.findChild<QLabel*>(QStringLiteral("chartCardTitle"))->text(), QStringLiteral("High Score Distribution"));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("doughnutCaption"))->text(), QStringLiteral("Average Score"));
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("doughnutFigure"))->text(), QStringLiteral("42.0"));
    EXPECT_TRUE(card.findChildren<QLabel*>(QStringLiteral("doughnutLegendCount")).isEmpty());
    // The list holds one map, so one legend row is expected. Its count of 3 goes through the
    // callback, which makes it "3 leads", while the centre figure is the text given.
    LinkedinCircularGraphCommonWidget full(
        { { { QStringLiteral("source"), QStringLiteral("HOT") }, { QStringLiteral("count"), 3 } } },
        QStringLiteral("3"), [](qint64 n) { return QStringLiteral("%1 leads").arg(n); }, QStringLiteral("Leads"));
    const auto counts = full.findChildren<QLabel*>(QStringLiteral("doughnutLegendCount"));
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0]->text(), QStringLiteral("3 leads"));
}
