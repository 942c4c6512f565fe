/*
 * Checks how email leads become 24 hourly counts and how the graph sums up, labels and draws them.
 * buildFromLeads turns leads into an opens list and a sent list, one point an hour; the graph
 * derives its best hour, total, bars and tooltip from the two. Mind the order: buildFromLeads
 * returns opens first, while the graph's constructor takes sent first. Tests that measure pixels
 * or positions first wait for the entry animation to get far enough.
 */
#include "display_fixture.h"

#include "pages/email/common_hourly_open_bar_graph.h"
#include "utils/design_tokens.h"

#include <QDateTime>
#include <QImage>

using testing_support::flushEvents;

namespace {

// Has no zone suffix, so the text is read as local time and the hour stays the one asked for in
// whatever zone the test runs: localAt(9, 5) gives 2025-03-04T09:05:00.
QString localAt(int hour, int minute)
{
    return QDateTime(QDate(2025, 3, 4), QTime(hour, minute)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Fills a whole day with zero points labelled 0 to 23, then sets the listed hours, so hours({ { 9,
// 4 } }) is 23 zeros and a 4 at index 9. An hour has to be within 0 to 23, because it is used as
// the index; of two entries for one hour the later wins.
QList<BarDataPoint> hours(std::initializer_list<std::pair<int, int>> values)
{
    QList<BarDataPoint> out;
    for (int h = 0; h < 24; ++h)
        out.append({ QString::number(h), 0 });
    for (const auto& [h, v] : values)
        out[h].value = v;
    return out;
}

} // namespace

class HourlyGraphTest : public DisplayWindowTest { };

TEST_F(HourlyGraphTest, hourTexts)
{
    struct Case {
        int hour;
        const char* label;
        const char* range;
    };
    // The rows sit where the texts turn: hours 0 and 12 both read as 12, and the ranges from 11
    // and 23 end in the other half of the day. Only the end of a range carries minutes.
    const Case cases[] = {
        { 0, "12a", "12 AM - 1:00 AM" },
        { 1, "1a", "1 AM - 2:00 AM" },
        { 9, "9a", "9 AM - 10:00 AM" },
        { 11, "11a", "11 AM - 12:00 PM" },
        { 12, "12p", "12 PM - 1:00 PM" },
        { 13, "1p", "1 PM - 2:00 PM" },
        { 23, "11p", "11 PM - 12:00 AM" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommonHourlyOpenBarGraph::xLabel(c.hour), QString::fromLatin1(c.label)) << c.hour;
        EXPECT_EQ(CommonHourlyOpenBarGraph::hourRange(c.hour), QString::fromLatin1(c.range)) << c.hour;
    }
}

TEST_F(HourlyGraphTest, leadsCountOnlyWithAReadableSendTime)
{
    const QList<EmailLeadTiming> leads {
        { true, localAt(9, 5) },
        { false, localAt(9, 40) },
        { true, localAt(14, 0) },
        { true, std::nullopt }, // opened but never sent: neither
        { false, QString() }, // empty
        { true, QStringLiteral("soon") }, // unreadable
        { false, localAt(23, 30) },
    };
    // Three of the seven leads have no usable time and drop out of both lists, whatever their open
    // flag says, which leaves four sends and two opens.
    const auto [opens, sent] = CommonHourlyOpenBarGraph::buildFromLeads(leads);
    ASSERT_EQ(opens.size(), 24);
    ASSERT_EQ(sent.size(), 24);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(opens[h].label, QString::number(h));
        EXPECT_EQ(sent[h].label, QString::number(h));
    }
    EXPECT_EQ(sent[9].value, 2);
    EXPECT_EQ(opens[9].value, 1);
    EXPECT_EQ(sent[14].value, 1);
    EXPECT_EQ(opens[14].value, 1);
    EXPECT_EQ(sent[23].value, 1);
    // Summing the whole day catches a dropped lead that was counted in some other hour, such as 0.
    int totalSent = 0;
    int totalOpens = 0;
    for (int h = 0; h < 24; ++h) {
        totalSent += sent[h].value;
        totalOpens += opens[h].value;
    }
    EXPECT_EQ(totalSent, 4);
    EXPECT_EQ(totalOpens, 2);

    // A moment in UTC counts in the local hour it was.
    const QDateTime utc(QDate(2025, 3, 4), QTime(8, 15), Qt::UTC);
    // The expected hour comes from Qt's own conversion, so the check holds in any zone: two hours
    // east of UTC, 08:15Z belongs to hour 10.
    const auto [o2, s2]
        = CommonHourlyOpenBarGraph::buildFromLeads({ { true, utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")) } });
    EXPECT_EQ(s2[utc.toLocalTime().time().hour()].value, 1);
}

TEST_F(HourlyGraphTest, emptyDataShowsADashAndNoBars)
{
    const auto [opens, sent] = CommonHourlyOpenBarGraph::buildFromLeads({});
    for (const auto& p : opens)
        EXPECT_EQ(p.value, 0);
    auto* graph = place(new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
                            QStringLiteral("Shows which hours of the day get the most email opens")),
        QSize(600, 320));
    EXPECT_EQ(graph->bestOpen(), std::nullopt);
    EXPECT_EQ(graph->bestTimeText(), QStringLiteral("—"));
    EXPECT_EQ(graph->totalOpens(), 0);
    EXPECT_EQ(graph->sentBarValues(), QList<int>(24, 0));
}

TEST_F(HourlyGraphTest, bestHourSummaryBarsAndTooltip)
{
    // Two hours tie on opens: the earlier one is the best time.
    const auto sent = hours({ { 9, 10 }, { 14, 8 }, { 23, 3 }, { 5, 1 } });
    const auto opens = hours({ { 9, 4 }, { 14, 4 }, { 23, 2 }, { 5, 3 } });
    auto* graph = place(new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
                            QStringLiteral("Shows which hours of the day get the most email opens")),
        QSize(600, 320));
    EXPECT_EQ(graph->bestOpen()->label, QStringLiteral("9"));
    EXPECT_EQ(graph->bestTimeText(), QStringLiteral("9 AM - 10:00 AM"));
    EXPECT_EQ(graph->totalOpens(), 13);
    // The grey part is sends less opens: 10 - 4 = 6 at hour 9, 3 - 2 = 1 at hour 23, and 1 - 3
    // held at 0 at hour 5.
    const QList<int> grey = graph->sentBarValues();
    EXPECT_EQ(grey[9], 6);
    EXPECT_EQ(grey[5], 0); // more opens than sends never draws below zero
    EXPECT_EQ(grey[23], 1);

    graph->showTooltip(23, QPoint(300, 200));
    EXPECT_TRUE(graph->tooltip()->isVisible());
    EXPECT_EQ(graph->tooltipLines(),
        (QStringList { QStringLiteral("11 PM - 12:00 AM"), QStringLiteral("Opens 2"), QStringLiteral("Sent 3") }));
    EXPECT_TRUE(graph->rect().contains(graph->tooltip()->geometry()));
    // Index 24 lies just past the last hour and has to hide the tooltip that hour 23 left open; -1
    // leaves it without lines.
    graph->showTooltip(24, QPoint(10, 10));
    EXPECT_FALSE(graph->tooltip()->isVisible());
    graph->showTooltip(-1, QPoint(10, 10));
    EXPECT_TRUE(graph->tooltipLines().isEmpty());

    // A single late send makes 11 PM the best time.
    const auto [o, s] = CommonHourlyOpenBarGraph::buildFromLeads({ { true, localAt(23, 30) } });
    auto* late = place(new CommonHourlyOpenBarGraph(s, o, QString(), QString()), QSize(600, 320));
    EXPECT_EQ(late->bestTimeText(), QStringLiteral("11 PM - 12:00 AM"));
}

// The summary strip is one line: "Best Time:" and the best hour on the same
// line, the hour right after the label, at the widths the graph is shown.
TEST_F(HourlyGraphTest, theBestTimeReadsOnOneLineAfterItsLabel)
{
    const auto sent = hours({ { 6, 8 }, { 9, 4 } });
    const auto opens = hours({ { 6, 5 }, { 9, 1 } });
    for (const int width : { 360, 640, 900 }) {
        SCOPED_TRACE(width);
        auto* graph = place(new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
                                QStringLiteral("Shows which hours of the day get the most email opens")),
            QSize(width, 330));
        ASSERT_TRUE(testing_support::waitUntilStill(graph));
        // The parts are found by object name, so renaming one in the graph makes the assertion
        // below stop the test before a null pointer is used.
        auto* label = graph->findChild<QWidget*>(QStringLiteral("bestTimeLabel"));
        auto* best = graph->findChild<QWidget*>(QStringLiteral("bestTime"));
        auto* total = graph->findChild<QWidget*>(QStringLiteral("totalOpens"));
        ASSERT_TRUE(label && best && total);
        EXPECT_EQ(graph->bestTimeText(), QStringLiteral("6 AM - 7:00 AM"));
        // The three may have different parents, so their corners are mapped into the graph before
        // they are compared.
        const QRect l(label->mapTo(graph, QPoint()), label->size());
        const QRect b(best->mapTo(graph, QPoint()), best->size());
        const QRect t(total->mapTo(graph, QPoint()), total->size());
        EXPECT_LE(std::abs(l.center().y() - b.center().y()), 1);
        EXPECT_LE(std::abs(l.center().y() - t.center().y()), 1);
        EXPECT_EQ(l.height(), b.height());
        // QRect::right() is the last column inside the rectangle: a label at x 10, 60 px wide, has
        // right() 69, and the hour should begin at 70.
        EXPECT_LE(std::abs(b.left() - (l.right() + 1)), 1);
        // The strip is as tall as its line and its padding.
        EXPECT_LE(best->parentWidget()->height(), b.height() + 12);
        testing_support::saveScreenshot(graph, QStringLiteral("display_hourly_graph_best_%1").arg(width));
    }
}

TEST_F(HourlyGraphTest, screenshotOfTheGraphWithItsTooltip)
{
    const auto sent = hours({ { 6, 3 }, { 7, 6 }, { 8, 12 }, { 9, 18 }, { 10, 15 }, { 11, 11 }, { 12, 8 }, { 13, 10 },
        { 14, 14 }, { 15, 13 }, { 16, 9 }, { 17, 7 }, { 18, 5 }, { 19, 4 }, { 20, 3 }, { 21, 2 } });
    const auto opens = hours({ { 6, 1 }, { 7, 2 }, { 8, 5 }, { 9, 11 }, { 10, 9 }, { 11, 6 }, { 12, 3 }, { 13, 4 },
        { 14, 7 }, { 15, 6 }, { 16, 4 }, { 17, 2 }, { 18, 2 }, { 19, 1 }, { 20, 1 }, { 21, 1 } });
    auto* graph = place(new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
                            QStringLiteral("Shows which hours of the day get the most email opens")),
        QSize(640, 330));
    // Past the entry animation.
    ASSERT_TRUE(testing_support::waitUntilStill(graph));
    graph->showTooltip(9, QPoint(300, 120));
    testing_support::saveScreenshot(graph, QStringLiteral("display_hourly_graph"));
}

// Each hour is one stack as tall as its sends: the grey unopened part at the
// bottom, the blue opens on top. Two sends and one open stand twice as tall
// as one send opened, half grey, half blue.
TEST_F(HourlyGraphTest, eachHourStacksItsOpensOverTheUnopenedRestAtTheHeightOfItsSends)
{
    // A send in every hour marks where the plot starts and ends.
    QList<BarDataPoint> sent = hours({});
    QList<BarDataPoint> opens = hours({});
    for (int h = 0; h < 24; ++h)
        sent[h].value = 1;
    sent[11].value = 2;
    opens[11].value = 1;
    opens[6].value = 1;
    sent[16].value = 4;
    opens[16].value = 1;
    auto* graph = place(new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
                            QStringLiteral("Shows which hours of the day get the most email opens")),
        QSize(720, 330));
    const QColor blue = tokens::color(tokens::kBrandBlue);
    const QColor grey = tokens::color(tokens::kDividerLight);
    // Allows each channel to be up to 11 off, so slight blending still counts as the token's
    // colour.
    const auto near = [](QRgb px, const QColor& c) {
        return std::abs(qRed(px) - c.red()) < 12 && std::abs(qGreen(px) - c.green()) < 12
            && std::abs(qBlue(px) - c.blue()) < 12;
    };
    // The lambdas below read these four by reference. The wait further down fills them from one
    // grab of the chart, so stack() means nothing before it has run.
    QImage shown;
    int bottom = -1; // the bars' lowest row
    int left = -1; // the plot's first and last columns
    int right = -1;
    const auto coloured = [&](int x, int y) { return near(shown.pixel(x, y), grey) || near(shown.pixel(x, y), blue); };
    // From the bottom up, the runs of one colour in hour `h`'s column (the
    // antialiased seam between two parts is no run).
    const auto stack = [&](int h) {
        // The middle of the hour's slot, an even 24th of the plot: with left 48 and right 527 a
        // slot is 20 px, and hour 6 is read at 48 + 130 = 178.
        const int x = left + int((h + 0.5) * (right - left + 1) / 24.0);
        QList<std::pair<char, int>> runs;
        // Up to two uncoloured rows in a row are skipped as a seam; the third ends the scan, which
        // is how the top of the stack is found.
        for (int y = bottom, seam = 0; y >= 0 && seam <= 2; --y) {
            if (!coloured(x, y)) {
                ++seam;
                continue;
            }
            seam = 0;
            const char c = near(shown.pixel(x, y), blue) ? 'b' : 'g';
            if (runs.isEmpty() || runs.last().first != c)
                runs.append({ c, 0 });
            ++runs.last().second;
        }
        return runs;
    };
    // The stacks grow in together, in proportion: far enough into the entry
    // animation that a pixel is a small part of one send.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        shown = graph->chartView()->grab().toImage();
        bottom = left = right = -1;
        for (int y = shown.height() - 1; y >= 0 && bottom < 0; --y)
            for (int x = 0; x < shown.width() && bottom < 0; ++x)
                bottom = coloured(x, y) ? y : -1;
        if (bottom < 0)
            return false;
        // Every hour has a send, so the lowest coloured row crosses all 24 bars and its outer
        // pixels are the ends of the plot.
        for (int x = 0; x < shown.width(); ++x)
            if (coloured(x, bottom)) {
                left = left < 0 ? x : left;
                right = x;
            }
        // Hour 6 is one whole send. At 20 px or more, the 2 px tolerance below is at most a tenth
        // of it.
        const auto unit = stack(6);
        return !unit.isEmpty() && unit[0].second >= 20;
    }));
    testing_support::saveScreenshot(graph, QStringLiteral("display_hourly_graph_stacks"));
    const auto unit = stack(6); // one send, opened
    ASSERT_EQ(unit.size(), 1);
    EXPECT_EQ(unit[0].first, 'b');
    // The measure for the other stacks: if it is 20 px, hour 11 should be 20 grey and 20 blue, and
    // hour 16 should be 60 grey, for three unopened sends, and 20 blue.
    const int one = unit[0].second;
    const auto ofTwo = stack(11);
    ASSERT_EQ(ofTwo.size(), 2);
    EXPECT_EQ(ofTwo[0].first, 'g');
    EXPECT_EQ(ofTwo[1].first, 'b');
    EXPECT_NEAR(ofTwo[0].second, one, 2);
    EXPECT_NEAR(ofTwo[1].second, one, 2);
    const auto ofFour = stack(16);
    ASSERT_EQ(ofFour.size(), 2);
    EXPECT_EQ(ofFour[0].first, 'g');
    EXPECT_NEAR(ofFour[0].second, 3 * one, 3);
    EXPECT_NEAR(ofFour[1].second, one, 2);
    const auto unopened = stack(0);
    ASSERT_EQ(unopened.size(), 1);
    EXPECT_EQ(unopened[0].first, 'g');
    EXPECT_NEAR(unopened[0].second, one, 2);
}
