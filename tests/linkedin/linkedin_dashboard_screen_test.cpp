// The Dashboard tab of the desktop LinkedIn page against the stand-in,
// driven by clicks: the figures and charts of the first answer, the agent
// and range choices (the custom picker confirmed and dismissed), a press on
// the trend, and "View all" to the hot leads page with its sort, paging and
// search, and back.

#include "linkedin_page_fixture.h"

#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_stat_card.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "pages/shared/performance/linkedin_chart_cards.h"
#include "pages/linkedin/helper/linkedin_hot_lead_rows.h"
#include "pages/linkedin/linkedin_hot_leads_screen_desktop.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"
#include "pages/linkedin/tabs/linkedin_dashboard_tab.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/app_clock.h"

#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <boost/json.hpp>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

namespace {

constexpr const char* kStatsPath = "/ai-sdr/dashboard/stats/";

class LinkedinDashboardScreenTest : public LinkedinPageTest {
protected:
    void SetUp() override
    {
        LinkedinPageTest::SetUp();
        nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
        ASSERT_TRUE(spinUntil([this] { return !controller->statsLoading.peek() && dashboard(); }));
        flushEvents();
    }
    void TearDown() override
    {
        LinkedinPageTest::TearDown();
        core::ServiceLocator::instance().remove<DesktopNavController>();
    }
    LinkedinDashboardTab* dashboard() const { return qobject_cast<LinkedinDashboardTab*>(home->currentTab()); }
    void settle()
    {
        ASSERT_TRUE(spinUntil(
            [this] { return !controller->statsLoading.peek() && testing_support::waitForAnswers() && dashboard(); }));
        flushEvents();
    }

    DesktopNavController* nav = nullptr;
};

} // namespace

TEST_F(LinkedinDashboardScreenTest, showsTheFiguresChartsAndEveryHotLead)
{
    const LinkedinStatsModel& stats = *controller->stats.peek();
    auto* total = find<DtStatCard>(QStringLiteral("dashboardStat:Total leads"));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->valueLabel()->text(), QString::number(stats.totalLeads));
    auto* replied = find<DtStatCard>(QStringLiteral("dashboardStat:Replied"));
    EXPECT_EQ(replied->subtitleLabel()->text(), QString::number(stats.conversion.repliedRate, 'f', 1) + u'%');
    const QList<QLabel*> counts = window->findChildren<QLabel*>(QStringLiteral("funnelCount"));
    ASSERT_EQ(counts.size(), 8);
    EXPECT_EQ(counts[6]->text(), QStringLiteral("0"));
    // Every hot lead has its row once the rows have come, a batch a turn.
    ASSERT_TRUE(spinUntil([&] { return window->findChildren<LinkedinHotLeadRow*>().size() == stats.hotLeads.size(); }));
    EXPECT_EQ(window->findChildren<QLabel*>(QStringLiteral("scoreLegendEntry")).size(), 4);
    // The charts come from the charts module, not the empty stand-in widget.
    auto* trend = find<LinkedinTrendChart>(QStringLiteral("linkedinTrendChart"));
    ASSERT_TRUE(trend);
    EXPECT_TRUE(trend->chartView()->inherits("QGraphicsView"));
    EXPECT_EQ(trend->categories().size(), stats.dailyLeadsTrend.size());
    // The oldest day first, by date: across the new year "01-01" comes last,
    // after the days of last year, which carry their year.
    QList<QDate> dates;
    for (const DailyLeadsTrendModel& day : stats.dailyLeadsTrend)
        dates << QDate::fromString(day.date.left(10), Qt::ISODate);
    std::sort(dates.begin(), dates.end());
    QStringList inOrder;
    for (const QDate& day : dates)
        inOrder << (day.year() == app_clock::today().year() ? day.toString(QStringLiteral("MM-dd"))
                                                            : day.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(trend->categories(), inOrder);
    // Two weeks of days under a card's width: at most seven are labelled,
    // evenly apart and ending on the last, so each label is drawn whole.
    const QStringList labels = trend->axisLabels();
    const qsizetype days = trend->categories().size();
    ASSERT_GT(days, 7);
    ASSERT_EQ(labels.size(), days);
    EXPECT_EQ(labels.last(), trend->categories().last());
    const qsizetype step = (days + 6) / 7;
    EXPECT_GE(step, 2);
    for (qsizetype i = 0; i < days; ++i)
        EXPECT_EQ(labels[i].isEmpty(), (days - 1 - i) % step != 0) << i;
    // A press on the plot shows the tooltip of the nearest point.
    QWidget* view = trend->chartView();
    click(view, QPoint(view->width() / 2, view->height() / 2));
    ASSERT_GE(trend->shownIndex(), 0);
    EXPECT_FALSE(trend->tooltipHeading().isEmpty());
    EXPECT_EQ(trend->tooltipRows().size(), 1);
    EXPECT_EQ(trend->tooltipRows().first().label, QStringLiteral("Leads"));
    shoot(QStringLiteral("linkedin_dashboard_tab"));
    window->resize(1200, 700);
    flushEvents();
    EXPECT_EQ(testing_support::cutAtTheSides(dashboard()->widget()), QStringList());
    // Each day's label lies whole inside the chart, the last ("12-30") too.
    auto* chart = qobject_cast<QGraphicsView*>(view);
    ASSERT_TRUE(chart);
    int drawn = 0;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().trimmed().isEmpty())
            continue;
        ++drawn;
        const QRect at = chart->mapFromScene(text->sceneBoundingRect()).boundingRect();
        EXPECT_TRUE(chart->viewport()->rect().contains(at)) << text->toPlainText().toStdString();
    }
    EXPECT_GE(drawn, 2);
}

// The tab opens without its hot leads' rows, which lie under its first
// screen, and has every one of them, in the answer's order and ten pixels
// apart, a few turns of the event loop later.
TEST_F(LinkedinDashboardScreenTest, theHotLeadRowsComeAFewTurnsAfterTheTabOpens)
{
    const LinkedinStatsModel& stats = *controller->stats.peek();
    ASSERT_GT(stats.hotLeads.size(), LazyColumn::kBatch);
    // A tab of its own in the window, in the place of the page.
    home->hide();
    auto* tab = new LinkedinDashboardTab(controller, stats, window.get());
    auto* rows = tab->findChild<LazyColumn*>(QStringLiteral("hotLeadsRows"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->count(), stats.hotLeads.size());
    EXPECT_EQ(rows->builtCount(), 0);
    window->layout()->addWidget(tab);
    tab->show();
    EXPECT_EQ(rows->builtCount(), 0) << "built before the tab's first turn";
    ASSERT_TRUE(spinUntil([&] { return rows->builtCount() == rows->count(); }));
    flushEvents();
    const QList<LinkedinHotLeadRow*> built = rows->findChildren<LinkedinHotLeadRow*>();
    ASSERT_EQ(built.size(), stats.hotLeads.size());
    for (qsizetype i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i]->lead().id, stats.hotLeads[i].id) << i;
        if (i > 0)
            EXPECT_EQ(built[i]->y() - built[i - 1]->geometry().bottom() - 1, 10) << i;
    }
}

// Rows of the statistics that could not be read are left out and told over
// the figures, as the lists tell theirs; the rows beside them stay.
TEST_F(LinkedinDashboardScreenTest, unreadableStatisticsRowsAreToldOverTheFigures)
{
    QString error;
    const auto stats = LinkedinStatsModel::fromJson(
        *json::parseObject(QByteArray(
            R"({"total_leads":3,"funnel":[{"stage":false},{"stage":"invited","count":2}],"hot_leads":[7,{"id":9}],)"
            R"("agents":[{"agent_name":12345}]})")),
        &error);
    ASSERT_TRUE(stats) << error.toStdString();
    EXPECT_EQ(stats->unreadable, 3);
    home->hide();
    auto* tab = new LinkedinDashboardTab(controller, *stats, window.get());
    window->layout()->addWidget(tab);
    tab->show();
    flushEvents();
    auto* notice = tab->findChild<QLabel*>(QStringLiteral("linkedinStatsUnreadable"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("3 records could not be read"));
    shoot(QStringLiteral("linkedin_dashboard_tab_unreadable_rows"));
}

TEST_F(LinkedinDashboardScreenTest, theAgentAndRangeChoicesReloadAndADismissedPickerChangesNothing)
{
    const LinkedinAccountModel first = controller->agents.peek().first();
    pick(dashboard()->agentSelector(), first.agentName);
    settle();
    EXPECT_EQ(lastRawQuery(kStatsPath), QStringLiteral("agent=%1").arg(first.id));
    pick(dashboard()->rangeDropdown(), QStringLiteral("Last Week"));
    settle();
    EXPECT_EQ(dashboard()->rangeDropdown()->current(), QStringLiteral("Last Week"));
    const QUrlQuery week = lastQuery(kStatsPath);
    EXPECT_EQ(week.queryItemValue(QStringLiteral("date_to")), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(week.queryItemValue(QStringLiteral("date_from")), QDate::currentDate().addDays(-7).toString(Qt::ISODate));

    const int asked = calls(kStatsPath);
    pick(dashboard()->rangeDropdown(), QStringLiteral("Custom Range"));
    QWidget* picker = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (picker = find(QStringLiteral("dateRangePicker"))) != nullptr; }));
    click(picker->findChild<QWidget*>(QStringLiteral("pickerCancel")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("dateRangePicker")); }));
    EXPECT_EQ(calls(kStatsPath), asked);
    EXPECT_EQ(dashboard()->rangeDropdown()->current(), QStringLiteral("Last Week"));

    pick(dashboard()->rangeDropdown(), QStringLiteral("Custom Range"));
    ASSERT_TRUE(spinUntil([&] { return (picker = find(QStringLiteral("dateRangePicker"))) != nullptr; }));
    shoot(QStringLiteral("linkedin_dashboard_range_picker"));
    click(picker->findChild<QWidget*>(QStringLiteral("pickerOk")));
    settle();
    EXPECT_EQ(dashboard()->rangeDropdown()->current(), QStringLiteral("Custom Range"));
    EXPECT_TRUE(lastQuery(kStatsPath).hasQueryItem(QStringLiteral("date_from")));
    EXPECT_TRUE(lastQuery(kStatsPath).hasQueryItem(QStringLiteral("date_to")));

    pick(dashboard()->agentSelector(), QStringLiteral("All Agents"));
    settle();
    EXPECT_FALSE(lastQuery(kStatsPath).hasQueryItem(QStringLiteral("agent")));
}

TEST_F(LinkedinDashboardScreenTest, aFailedReloadKeepsTheFiguresAndSaysWhichRangeTheyAreOf)
{
    pick(dashboard()->rangeDropdown(), QStringLiteral("Today"));
    settle();
    LinkedinDashboardTab* before = dashboard();
    EXPECT_FALSE(find(QStringLiteral("linkedinDashboardStale"))->isVisible());
    server().failNext(kStatsPath, 500);
    pick(dashboard()->rangeDropdown(), QStringLiteral("Yesterday"));
    settle();
    // The figures stay (the same tab), the picker shows the choice, the band tells the failure.
    EXPECT_EQ(dashboard(), before);
    EXPECT_EQ(dashboard()->rangeDropdown()->current(), QStringLiteral("Yesterday"));
    auto* band = find(QStringLiteral("linkedinDashboardStale"));
    ASSERT_TRUE(band && band->isVisible());
    const QString told = band->findChild<QLabel*>(QStringLiteral("workspaceErrorText"))->text();
    EXPECT_TRUE(told.contains(QStringLiteral("Yesterday"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Shown: Today"))) << told.toStdString();
    shoot(QStringLiteral("linkedin_dashboard_stale_figures"));

    // Its Refresh asks again; an answer replaces the figures and the band goes.
    const int asked = calls(kStatsPath);
    click(band->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    settle();
    EXPECT_EQ(calls(kStatsPath), asked + 1);
    EXPECT_FALSE(find(QStringLiteral("linkedinDashboardStale"))->isVisible());
}

// Under an answer of null and huge figures no figure reads as a zero or as
// a number of 309 digits: each shows "—", and the page keeps to the window.
TEST_F(LinkedinDashboardScreenTest, nullAndHugeFiguresShowAsADashNeverAsZeroOrAWidePage)
{
    server().rewriteNext(kStatsPath, [](const std::string& body) {
        boost::json::value v = boost::json::parse(body);
        boost::json::object& o = v.as_object();
        o["total_leads"] = nullptr;
        boost::json::object& k = o["conversion"].as_object();
        k["connected"] = 1e308;
        k["connected_rate"] = 1e308;
        k["replied"] = nullptr;
        k["total_leads"] = nullptr;
        k["replied_rate"] = nullptr;
        o["score_distribution"] = boost::json::object { { "buckets", nullptr }, { "average", nullptr } };
        // The days are written out: just after midnight the seed may hold no
        // lead of today, and an empty trend has no day to read as unreadable.
        boost::json::array days;
        for (int back = 0; back < 3; ++back)
            days.push_back(
                boost::json::object { { "date", app_clock::today().addDays(-back).toString(Qt::ISODate).toStdString() },
                    { "count", 1e308 } });
        o["daily_leads_trend"] = std::move(days);
        return boost::json::serialize(v);
    });
    pick(dashboard()->rangeDropdown(), QStringLiteral("Today"));
    settle();
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(find<DtStatCard>(QStringLiteral("dashboardStat:Total leads"))->valueLabel()->text(), dash);
    auto* connected = find<DtStatCard>(QStringLiteral("dashboardStat:Connected"));
    EXPECT_EQ(connected->valueLabel()->text(), dash);
    EXPECT_EQ(connected->subtitleLabel()->text(), dash);
    auto* replied = find<DtStatCard>(QStringLiteral("dashboardStat:Replied"));
    EXPECT_EQ(replied->valueLabel()->text(), dash);
    EXPECT_EQ(replied->subtitleLabel()->text(), dash);
    const QList<QLabel*> counts = window->findChildren<QLabel*>(QStringLiteral("funnelCount"));
    ASSERT_EQ(counts.size(), 8);
    EXPECT_EQ(counts[0]->text(), dash);
    for (QLabel* entry : window->findChildren<QLabel*>(QStringLiteral("scoreLegendEntry")))
        EXPECT_TRUE(entry->text().endsWith(dash)) << entry->text().toStdString();
    // Bands of no count have no slice: the ring is drawn in none of their colours.
    auto* score = find<QWidget>(QStringLiteral("scoreCard"));
    ASSERT_TRUE(score);
    auto* ring = score->findChild<LinkedinDoughnut*>();
    ASSERT_TRUE(ring);
    const QImage drawn = ring->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const tokens::Colour band :
        { tokens::kDisabledText, tokens::kAccentAmber, tokens::kScoreHighOrange, tokens::kDangerRed }) {
        const QRgb colour = dt::c(band).rgb();
        int pixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                pixels += drawn.pixel(x, y) == colour ? 1 : 0;
        EXPECT_EQ(pixels, 0) << std::hex << colour;
    }
    // Stages whose counts read "—" are no shape: the funnel's band is not
    // drawn, neither from their made-up zeros nor as a sliver.
    auto* band = window->findChild<LinkedinFunnelBand*>();
    ASSERT_TRUE(band);
    const QImage shape = band->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int painted = 0; // pixels of the band's blues, over the card's white
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            painted += qBlue(shape.pixel(x, y)) - qRed(shape.pixel(x, y)) > 40 ? 1 : 0;
    EXPECT_EQ(painted, 0);
    // Days of no count draw no line along a made-up zero: the trend card
    // says they could not be read.
    auto* trend = find<QWidget>(QStringLiteral("trendCard"));
    ASSERT_TRUE(trend);
    EXPECT_FALSE(trend->findChild<LinkedinTrendChart*>());
    auto* unread = trend->findChild<QLabel*>(QStringLiteral("trendUnreadable"));
    ASSERT_TRUE(unread);
    EXPECT_TRUE(unread->text().endsWith(QStringLiteral("could not be read"))) << unread->text().toStdString();
    window->resize(1200, 700);
    flushEvents();
    EXPECT_EQ(testing_support::cutAtTheSides(dashboard()->widget()), QStringList());
    shoot(QStringLiteral("linkedin_dashboard_null_figures"));
}

TEST_F(LinkedinDashboardScreenTest, viewAllOpensTheHotLeadsPageWithItsSortPagingAndSearch)
{
    click(dashboard()->viewAllButton());
    ASSERT_FALSE(nav->stackPages().isEmpty());
    auto* page = qobject_cast<LinkedinHotLeadsScreenDesktop*>(nav->stackPages().last());
    ASSERT_TRUE(page);
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Hot Leads"));
    // In the shell's place, as the page stack shows it.
    home->hide();
    window->layout()->addWidget(page);
    page->show();
    flushEvents();
    const qsizetype all = controller->stats.peek()->hotLeads.size();
    ASSERT_GT(all, 20);
    EXPECT_EQ(page->footer()->total(), all);
    EXPECT_EQ(page->shownLeads().size(), 20);
    // Score order at first.
    for (int i = 1; i < page->shownLeads().size(); ++i)
        EXPECT_GE(page->shownLeads()[i - 1].hotLeadScore.value_or(0), page->shownLeads()[i].hotLeadScore.value_or(0));
    shoot(QStringLiteral("linkedin_hot_leads_page"), page);

    click(page->findChild<QWidget*>(QStringLiteral("hotLeadsHead:name")));
    ASSERT_TRUE(spinUntil([&] { return page->sortKey() == u"name"; }));
    EXPECT_TRUE(page->ascending());
    flushEvents();
    click(page->findChild<QWidget*>(QStringLiteral("hotLeadsHead:name")));
    ASSERT_TRUE(spinUntil([&] { return !page->ascending(); }));

    DtFooterPagination* pages = page->footer()->pagination();
    const int second = pages->indexOf(DtFooterPagination::Kind::Page, 2);
    ASSERT_GE(second, 0);
    click(pages, pages->entryRect(second).center());
    EXPECT_EQ(page->page(), 2);
    EXPECT_EQ(page->shownLeads().size(), all - 20);

    // Typing a search returns to the first page.
    QLineEdit* search = page->searchEdit();
    click(search);
    const QString name = controller->stats.peek()->hotLeads.first().fullName.value_or(QString());
    QTest::keyClicks(search, name.left(5));
    EXPECT_EQ(page->page(), 1);
    EXPECT_LT(page->footer()->total(), all);
    for (const LinkedinLeadModel& lead : page->shownLeads())
        EXPECT_TRUE(lead.fullName.value_or(QString()).contains(name.left(5), Qt::CaseInsensitive)
            || lead.rawUnipileData.headline.value_or(QString()).contains(name.left(5), Qt::CaseInsensitive)
            || lead.company.value_or(QString()).contains(name.left(5), Qt::CaseInsensitive));
    // New statistics: the search as typed still holds for their hot leads.
    const qsizetype matching = page->footer()->total();
    testing_support::await(controller->fetchStats(controller->buildFilters()));
    flushEvents();
    EXPECT_EQ(search->text(), name.left(5));
    EXPECT_EQ(page->footer()->total(), matching) << "the new answer is searched by the text typed";
    ASSERT_FALSE(page->shownLeads().isEmpty());
    EXPECT_LE(page->shownLeads().size(), matching);
    QTest::keyClicks(search, QStringLiteral("zzzz"));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("hotLeadsNoMatch")));
    EXPECT_EQ(page->footer()->total(), 0);
    nav->pop();
    flushEvents();
    EXPECT_TRUE(nav->stackPages().isEmpty());
}

// A first load that fails is told with its Refresh, never as "No data
// available"; the Refresh loads the figures once the server answers.
TEST_F(LinkedinTest, aFailedFirstLoadIsToldWithARefreshThatBringsTheFigures)
{
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    QWidget window;
    window.resize(1200, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* c = core::put<LinkedinDashboardController>();
    core::ServiceLocator::instance().alias<LinkedinMainController, LinkedinDashboardController>();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->statsLoading.peek(); }));
    auto* page = new LinkedinStatScreenDesktop(c, &window);
    layout->addWidget(page);
    new OverlayHost(&window);
    window.show();
    flushEvents();
    auto* failed = window.findChild<QWidget*>(QStringLiteral("linkedinDashboardFailed"));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->isVisible());
    for (auto* l : window.findChildren<QLabel*>())
        EXPECT_NE(l->text(), QStringLiteral("No data available"));
    saveScreenshot(&window, QStringLiteral("linkedin_dashboard_unreachable_1200x700"));

    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
    click(failed->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([page] { return qobject_cast<LinkedinDashboardTab*>(page->currentTab()) != nullptr; }));
    EXPECT_TRUE(c->stats.peek().has_value());
}

// The hot leads page over a first load that failed says why with its
// Refresh, never "No hot leads yet"; the Refresh brings the leads.
TEST_F(LinkedinTest, theHotLeadsPageOverAFailedLoadIsToldWithARefreshThatBringsTheLeads)
{
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    QWidget window;
    window.resize(1200, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* c = core::put<LinkedinDashboardController>();
    core::ServiceLocator::instance().alias<LinkedinMainController, LinkedinDashboardController>();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->statsLoading.peek(); }));
    auto* page = new LinkedinHotLeadsScreenDesktop(&window);
    layout->addWidget(page);
    window.show();
    flushEvents();
    QWidget* refresh = page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh"));
    ASSERT_TRUE(refresh);
    EXPECT_TRUE(refresh->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("hotLeadsEmpty")));
    saveScreenshot(&window, QStringLiteral("linkedin_hot_leads_unreachable_1200x700"));

    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
    click(refresh);
    ASSERT_TRUE(
        spinUntil([page] { return page->findChild<QWidget*>(QStringLiteral("hotLeadsTableCard")) != nullptr; }));
    EXPECT_FALSE(page->shownLeads().isEmpty());
    EXPECT_EQ(page->footer()->total(), c->stats.peek()->hotLeads.size());
}
