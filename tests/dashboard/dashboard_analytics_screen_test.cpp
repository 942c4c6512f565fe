// The analytics page in the shell, opened from the dashboard's "Daily
// Analytics" and driven with clicks and keys: the period chips (the custom
// range through both pickers), the leaderboard's search (typed keys wait
// 400 ms after the last one, Enter sends at once), its ranking key and
// paging, the page at both window sizes, and a partner's refusal.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/time_zone.h"

#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "controller/dashboard/dashboard_analytics_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "pages/dashboard/dashboard_analytics_leaderboard.h"
#include "pages/dashboard/dashboard_analytics_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"

#include <QAbstractButton>
#include "common_widgets/date_picker/dt_calendar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrlQuery>

using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

// This path is a prefix of the leaderboard's. The tests expect exactly one summary call after an
// opening that loads both, so the server's counts have to be kept by whole path.
constexpr const char* kAnalyticsSummary = "/dashboard-analytics/";
constexpr const char* kAnalyticsBoard = "/dashboard-analytics/entity-analytics/";

// Gives the query of the latest request to `path`. If there was none, the query is empty and a
// comparison on it fails instead of dereferencing nothing.
QUrlQuery analyticsQuery(const char* path)
{
    const auto seen = ServiceTest::server().lastRequest(path);
    return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
}

// The summary and the leaderboard load separately, so both flags must be down. A null controller
// counts as not settled.
bool analyticsSettled(const DashboardAnalyticsController* c)
{
    return c && !c->isAnalyticsLoading.peek() && !c->leaderboard.state.isLoading.peek();
}

} // namespace

// Finds the page's parts by object name. Lookups give null or an empty string when nothing
// matches, so a pointer needs an assertion before it is used.
class DashboardAnalyticsScreenTest : public ShellNavTest {
protected:
    DashboardAnalyticsScreenDesktop* openAnalytics(const SeededUser& user = kMasterAdmin)
    {
        openShell(user);
        return openFromDashboard();
    }
    // "Daily Analytics", or for a role without the dashboard tab the page
    // opened as the dashboard would.
    DashboardAnalyticsScreenDesktop* openFromDashboard()
    {
        // A hidden button counts like a missing one and leads to the direct push.
        QWidget* button = window->findChild<QWidget*>(QStringLiteral("dailyAnalytics"));
        if (!button || !button->isVisible())
            openAsTheDashboardWould();
        else
            click(button);
        auto* page = window->findChild<DashboardAnalyticsScreenDesktop*>();
        EXPECT_TRUE(page);
        // The expectation above only records a failure, and gtest's ASSERT macros cannot be used
        // in a function that returns a value, so the null page is handled by hand.
        if (!page)
            return nullptr;
        // A page refused to the role has no controller, and waiting for one to settle would only
        // run into the timeout.
        if (page->controller()) {
            EXPECT_TRUE(spinUntil([page] { return analyticsSettled(page->controller()); }));
        }
        waitForAnswers();
        waitUntilStill(window.get());
        return page;
    }
    void openAsTheDashboardWould();
    QList<QAbstractButton*> chips(QWidget* page) const
    {
        return page->findChildren<QAbstractButton*>(QStringLiteral("analyticsPresetChip"));
    }
    QAbstractButton* chip(QWidget* page, const QString& label) const
    {
        for (QAbstractButton* b : chips(page))
            if (b->text() == label)
                return b;
        return nullptr;
    }
    // Should several chips be selected, the last one found is returned; with none selected the
    // result is empty.
    QString selectedChip(QWidget* page) const
    {
        QString out;
        for (QAbstractButton* b : chips(page))
            if (b->property("selected").toBool())
                out = b->text();
        return out;
    }
    QString text(QWidget* page, const char* name) const
    {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // Scrolls the page so that `w` is in view, then clicks it.
    void clickInView(QWidget* page, QWidget* w)
    {
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("analyticsScroll"));
        // A click outside the scroll area's visible part would not reach the widget, so it is
        // brought into view with a margin of 10 pixels, and events are flushed before its position
        // is used.
        scroll->ensureWidgetVisible(w, 10, 10);
        flushEvents();
        click(w);
    }
    bool waitSettled(DashboardAnalyticsScreenDesktop* page)
    {
        // The wait for the server is skipped if the controller did not settle in time. The wait
        // for a still window runs either way, so a screenshot taken next does not catch an
        // animation.
        const bool ok = spinUntil([page] { return analyticsSettled(page->controller()); }) && waitForAnswers();
        waitUntilStill(window.get());
        return ok;
    }
    DtCalendar* calendar() const
    {
        DtCalendar* found = nullptr;
        // The picker opens with a delay, so the lookup is repeated until the calendar is visible.
        // When time runs out, the result of the last lookup is returned, which can be null.
        spinUntil([&] {
            found = overlay->findChild<DtCalendar*>(QStringLiteral("datePickerCalendar"));
            return found && found->isVisible();
        });
        return found;
    }
    QString pickerHelp() const
    {
        auto* label = overlay->findChild<QLabel*>(QStringLiteral("datePickerHelp"));
        return label ? label->text() : QString();
    }
    void pressPicker(const char* name)
    {
        // More than one button can carry the name, for instance when a start picker is followed by
        // an end picker, so only a visible one is pressed.
        QPushButton* button = nullptr;
        for (QPushButton* b : overlay->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (b->isVisible())
                button = b;
        // A failure here leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(button);
        click(button);
        waitUntilStill(window.get());
    }
};

void DashboardAnalyticsScreenTest::openAsTheDashboardWould()
{
    // Builds the page by its class name and pushes it, without needing the dashboard's button.
    // `openFromDashboard()` looks the page up right after this returns, hence the flush.
    nav()->push(desktoppages::freshPage(QStringLiteral("DashboardAnalyticsScreenDesktop"), QString(),
                    QStringLiteral("Dashboard Analytics")),
        QStringLiteral("Dashboard Analytics"));
    flushEvents();
}

TEST_F(DashboardAnalyticsScreenTest, opensFromTheDashboardWithEveryFigureAndTheChartAtBothSizes)
{
    // Cleared before the shell opens, so the single summary call expected below also shows that
    // the dashboard does not ask for it on its own account.
    server().resetCounts();
    DashboardAnalyticsScreenDesktop* page = openAnalytics();
    ASSERT_TRUE(page);
    DashboardAnalyticsController* c = page->controller();
    ASSERT_TRUE(c);
    EXPECT_EQ(server().callCount(kAnalyticsSummary), 1);
    EXPECT_EQ(selectedChip(page), QStringLiteral("All"));
    ASSERT_TRUE(c->analytics.peek());
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("analyticsSummaryCard")).size(), 4);
    // 34 cards, counted through the whole page at once, including those scrolled out of view.
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("analyticsMetricCard")).size(), 9 + 8 + 9 + 3 + 5);
    QWidget* bars = page->findChild<QWidget*>(QStringLiteral("analyticsBounceBars"));
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->height(), 220);
    auto* table = page->findChild<DtTableView*>(QStringLiteral("analyticsLeaderboardTable"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 10);
    EXPECT_EQ(table->model()->index(0, AnalyticsLeaderboardModel::Rank).data().toInt(), 1);
    // Read from the controller, so the expected footer follows the seeded data instead of fixing a
    // number here. The sentence is split over two labels, which is why the first ends in a space.
    const qint64 count = c->leaderboard.state.total.peek();
    EXPECT_EQ(text(page, "analyticsShowing"), QStringLiteral("Showing top 10 results from Page 1 of "));
    EXPECT_EQ(text(page, "analyticsShowingCount"), QString::number(count));
    EXPECT_EQ(text(page, "analyticsPageText"), QStringLiteral("Page 1 of %1").arg(c->leaderboardTotalPages.peek()));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("analyticsPreviousPage"))->isEnabled());

    // The bars grow in, then carry their values.
    ASSERT_TRUE(spinUntil([bars] { return bars->property("grown").toBool(); }));
    flushEvents();
    EXPECT_TRUE(testing_support::cutAtTheSides(page).isEmpty())
        << testing_support::cutAtTheSides(page).join(u'\n').toStdString();
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_1280x800"));
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("analyticsScroll"));
    const auto scrollTo = [&](QWidget* w) {
        // Puts the widget 120 pixels below the top edge. One at y 900 scrolls to 780; one at y 50
        // asks for -70, which the scroll bar limits to its minimum of 0.
        scroll->verticalScrollBar()->setValue(w->mapTo(scroll->widget(), QPoint()).y() - 120);
        flushEvents();
    };
    scrollTo(bars);
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_chart_1280x800"));

    // A tap on the first bar (the e-mail bounces) tells its value.
    auto* chartView = qobject_cast<QAbstractScrollArea*>(bars);
    ASSERT_TRUE(chartView);
    // A scroll area takes mouse events through its viewport, so the click goes there and not to
    // `bars`. The point is in viewport coordinates and has to lie on the first bar, so it depends
    // on the chart's layout at this window size.
    QTest::mouseClick(chartView->viewport(), Qt::LeftButton, {}, QPoint(140, 30));
    // The tooltip is shared by the whole application, so its text is what ties it to the bar. It
    // is hidden afterwards to keep it out of the next screenshots.
    ASSERT_TRUE(spinUntil([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(),
        QStringLiteral("Email Bounce: %1").arg(c->analytics.peek()->bounceAndErrorRates.emailBounces));
    QToolTip::hideText();

    // The smaller size repeats the check for cut content, since a layout that fits 1280 pixels can
    // still overflow at 1200.
    window->resize(1200, 700);
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(page).isEmpty())
        << testing_support::cutAtTheSides(page).join(u'\n').toStdString();
    scrollTo(bars);
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_chart_1200x700"));
    scrollTo(page->findChild<QWidget*>(QStringLiteral("analyticsLeaderboard")));
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_leaderboard_1200x700"));

    // The back arrow closes the page, and its controller with it.
    nav()->pop();
    flushEvents();
    EXPECT_FALSE(window->findChild<DashboardAnalyticsScreenDesktop*>());
}

TEST_F(DashboardAnalyticsScreenTest, thePeriodChipsAndTheCustomRangeAskForTheirDates)
{
    DashboardAnalyticsScreenDesktop* page = openAnalytics();
    ASSERT_TRUE(page);
    DashboardAnalyticsController* c = page->controller();
    // Midday, so that no midnight passes while the test runs; a week back
    // from it is in the year before.
    const testing_support::ScopedNow now(QDateTime(QDate(2027, 1, 3), QTime(12, 0)));
    // The clock is fixed after the page has opened, so the chips pass only if they work out their
    // dates when clicked.
    const QString today = QStringLiteral("2027-01-03");
    // A week back from 3 January is 27 December, which crosses the year. Month and Year both start
    // on 1 January, so Week stands between them: a request left over from Month could not pass for
    // the one Year should send.
    const struct {
        const char* chip;
        const char* start;
    } cases[] = {
        { "Day", "2027-01-03" },
        { "Month", "2027-01-01" },
        { "Week", "2026-12-27" },
        { "Year", "2027-01-01" },
    };
    for (const auto& k : cases) {
        // Taken anew for each chip, so that one click is held to exactly one summary request.
        const int before = server().callCount(kAnalyticsSummary);
        click(chip(page, QString::fromLatin1(k.chip)));
        ASSERT_TRUE(waitSettled(page)) << k.chip;
        EXPECT_EQ(server().callCount(kAnalyticsSummary), before + 1) << k.chip;
        EXPECT_EQ(selectedChip(page), QString::fromLatin1(k.chip));
        EXPECT_EQ(
            analyticsQuery(kAnalyticsSummary).queryItemValue(QStringLiteral("startDate")), QString::fromLatin1(k.start))
            << k.chip;
        EXPECT_EQ(analyticsQuery(kAnalyticsSummary).queryItemValue(QStringLiteral("endDate")), today) << k.chip;
        // The leaderboard must follow the same period as the summary.
        EXPECT_EQ(
            analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("startDate")), QString::fromLatin1(k.start))
            << k.chip;
    }
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_year"));

    // "Custom": a start, then cancelling the end changes nothing.
    const int before = server().callCount(kAnalyticsSummary);
    click(chip(page, QStringLiteral("Custom")));
    DtCalendar* start = calendar();
    ASSERT_TRUE(start);
    // Both steps use the same calendar object name, so the help text is what shows which date is
    // being asked for.
    EXPECT_EQ(pickerHelp(), QStringLiteral("Select Start Date"));
    EXPECT_EQ(start->minimumDate(), QDate(2015, 1, 1));
    // The latest date is today by the fixed clock, not by the machine's.
    EXPECT_EQ(start->maximumDate(), QDate(2027, 1, 3));
    const QDate from(2026, 12, 14);
    start->setSelectedDate(from);
    pressPicker("pickerOk");
    DtCalendar* end = calendar();
    ASSERT_TRUE(end);
    EXPECT_EQ(pickerHelp(), QStringLiteral("Select End Date"));
    // The end cannot lie before the chosen start.
    EXPECT_EQ(end->minimumDate(), from);
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_end_picker"));
    pressPicker("pickerCancel");
    // Gives a request sent by mistake time to arrive before the count is compared.
    waitForAnswers();
    EXPECT_EQ(server().callCount(kAnalyticsSummary), before);
    // The start date already picked is dropped as well: the preset in force before "Custom"
    // remains.
    EXPECT_EQ(c->preset.peek(), DaDatePreset::year);
    EXPECT_EQ(selectedChip(page), QStringLiteral("Year"));

    // Both dates picked: the range goes with both loads.
    click(chip(page, QStringLiteral("Custom")));
    ASSERT_TRUE(calendar());
    calendar()->setSelectedDate(from);
    pressPicker("pickerOk");
    ASSERT_TRUE(calendar());
    // 14 December plus five days is 19 December, inside the end picker's range of 14 December to 3
    // January.
    calendar()->setSelectedDate(from.addDays(5));
    pressPicker("pickerOk");
    ASSERT_TRUE(waitSettled(page));
    EXPECT_EQ(selectedChip(page), QStringLiteral("Custom"));
    // The start is checked on the summary and the end on the leaderboard, so both loads are seen
    // to carry the custom range.
    EXPECT_EQ(analyticsQuery(kAnalyticsSummary).queryItemValue(QStringLiteral("startDate")),
        from.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("endDate")),
        from.addDays(5).toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(DashboardAnalyticsScreenTest, theSearchWaitsForTheLastKeyEnterSendsAtOnceAndTheSortAndPagesFollow)
{
    DashboardAnalyticsScreenDesktop* page = openAnalytics();
    ASSERT_TRUE(page);
    DashboardAnalyticsController* c = page->controller();
    auto* table = page->findChild<DtTableView*>(QStringLiteral("analyticsLeaderboardTable"));
    ASSERT_TRUE(table);

    // Paging: the next arrow, then the previous one.
    QWidget* next = page->findChild<QWidget*>(QStringLiteral("analyticsNextPage"));
    QWidget* previous = page->findChild<QWidget*>(QStringLiteral("analyticsPreviousPage"));
    clickInView(page, next);
    ASSERT_TRUE(waitSettled(page));
    EXPECT_EQ(analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(text(page, "analyticsShowing"), QStringLiteral("Showing top 10 results from Page 2 of "));
    // Ranks run on across pages: with ten rows a page, the second begins at 10 + 1 = 11.
    EXPECT_EQ(table->model()->index(0, AnalyticsLeaderboardModel::Rank).data().toInt(), 11);
    EXPECT_TRUE(previous->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_page2"));
    clickInView(page, previous);
    ASSERT_TRUE(waitSettled(page));
    EXPECT_EQ(c->leaderboard.state.page.peek(), 1);
    // Moves to page 2 again so that the search below starts from there; its request for page 1
    // then shows that a new word resets the page.
    clickInView(page, next);
    ASSERT_TRUE(waitSettled(page));

    // Five letters typed quickly send one request, for page 1 with the word.
    auto* search = page->findChild<DtSearchBar*>(QStringLiteral("analyticsSearch"));
    ASSERT_TRUE(search);
    clickInView(page, search->lineEdit());
    const int before = server().callCount(kAnalyticsBoard);
    // The keys are sent one after another with no delay, so they fall within one wait.
    QTest::keyClicks(search->lineEdit(), QStringLiteral("Harbo"));
    EXPECT_EQ(server().callCount(kAnalyticsBoard), before); // nothing before the wait ends
    ASSERT_TRUE(spinUntil([&] { return server().callCount(kAnalyticsBoard) > before; }));
    ASSERT_TRUE(waitSettled(page));
    // Compared after the load has settled, so a request per letter would show up here.
    EXPECT_EQ(server().callCount(kAnalyticsBoard), before + 1);
    EXPECT_EQ(analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("search")), QStringLiteral("Harbo"));
    EXPECT_EQ(analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));

    // Enter sends the trimmed text at once, and the wait that was pending is dropped.
    QTest::keyClicks(search->lineEdit(), QStringLiteral("r  "));
    // The box now holds "Harbor" and two spaces, and the wait started by these keys is still
    // running when Enter is pressed.
    const int typed = server().callCount(kAnalyticsBoard);
    QTest::keyClick(search->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return server().callCount(kAnalyticsBoard) == typed + 1; }));
    EXPECT_EQ(analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("search")), QStringLiteral("Harbor"));
    ASSERT_TRUE(waitSettled(page));
    // The timer is recognised by its interval, so this covers every timer under the page that uses
    // the search delay. One still active would send the same word a second time.
    for (QTimer* timer : page->findChildren<QTimer*>())
        if (timer->interval() == DashboardAnalyticsScreenDesktop::kSearchDebounceMs)
            EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(server().callCount(kAnalyticsBoard), typed + 1);

    // A word nobody's name holds: "No data found" over a footer of 0.
    search->lineEdit()->selectAll();
    // Typing replaces the selected text, so the search is for this word alone.
    QTest::keyClicks(search->lineEdit(), QStringLiteral("zzqx"));
    QTest::keyClick(search->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitSettled(page));
    auto* none = page->findChild<QLabel*>(QStringLiteral("analyticsNoData"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(text(page, "analyticsShowingCount"), QStringLiteral("0"));
    // No results means 0 pages while the current page stays at 1, so neither arrow has anywhere to
    // go.
    EXPECT_EQ(text(page, "analyticsPageText"), QStringLiteral("Page 1 of 0"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_no_data"));
    search->lineEdit()->selectAll();
    // Deletes the selected word; Enter then searches with an empty box, which brings the full list
    // back before the ranking is changed.
    QTest::keyClick(search->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(search->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitSettled(page));

    // The ranking key through its list.
    auto* sort = page->findChild<FilterDropdown*>(QStringLiteral("analyticsSort"));
    ASSERT_TRUE(sort);
    EXPECT_EQ(sort->box()->text(), QStringLiteral("Total Activity"));
    clickInView(page, sort->box());
    DtMenu* menu = nullptr;
    // The menu is a child of the overlay, not of the page, and may appear a little after the
    // click.
    ASSERT_TRUE(spinUntil([&] { return (menu = overlay->findChild<DtMenu*>()) != nullptr; }));
    waitUntilStill(window.get());
    // Items count from 0, so this picks the third one. The rectangle is in the coordinates of the
    // menu's list, which is therefore the widget to click.
    click(menu->list(), menu->itemRect(2).center());
    ASSERT_TRUE(waitSettled(page));
    EXPECT_EQ(
        analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("sort_by")), QStringLiteral("contacts_created"));
    EXPECT_EQ(analyticsQuery(kAnalyticsBoard).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(sort->box()->text(), QStringLiteral("Contacts Created"));
}

TEST_F(DashboardAnalyticsScreenTest, aPartnerGetsNoAnalyticsAndNothingIsAsked)
{
    // Cleared before the shell opens, so the zeros below hold for the whole session: the page
    // refuses by itself and not because the server said no.
    server().resetCounts();
    DashboardAnalyticsScreenDesktop* page = openAnalytics(kPartner);
    ASSERT_TRUE(page);
    // Without a controller `waitSettled()` could not succeed, so this test relies on the waiting
    // done while opening.
    EXPECT_FALSE(page->controller());
    EXPECT_EQ(server().callCount(kAnalyticsSummary), 0);
    EXPECT_EQ(server().callCount(kAnalyticsBoard), 0);
    EXPECT_EQ(text(page, "analyticsRefused"), QStringLiteral("Analytics are not available for your role."));
    EXPECT_TRUE(chips(page).isEmpty());
}

// A refused page keeps the rows shown under the failure and its Refresh,
// never "No data found"; a failed summary shows its text and the chips fetch again.
TEST_F(DashboardAnalyticsScreenTest, failuresKeepWhatIsShownAndOfferAnotherTry)
{
    DashboardAnalyticsScreenDesktop* page = openAnalytics();
    ASSERT_TRUE(page);
    DashboardAnalyticsController* c = page->controller();
    auto* table = page->findChild<DtTableView*>(QStringLiteral("analyticsLeaderboardTable"));
    // Kept to show later that the failed load left the first page's rows in place.
    const QString firstCreator = table->model()->index(0, AnalyticsLeaderboardModel::Creator).data().toString();
    // Set after the page has opened, because the opening load would otherwise use up the failure.
    // It applies to one request, so the Refresh further down succeeds.
    server().failNext(kAnalyticsBoard, 500);
    clickInView(page, page->findChild<QWidget*>(QStringLiteral("analyticsNextPage")));
    ASSERT_TRUE(waitSettled(page));
    QWidget* band = page->findChild<QWidget*>(QStringLiteral("workspaceErrorBand"));
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->model()->index(0, AnalyticsLeaderboardModel::Creator).data().toString(), firstCreator);
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("analyticsNoData"))->isVisible());
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_board_failed"));
    clickInView(page, band->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(waitSettled(page));
    EXPECT_FALSE(band->isVisible());
    // Rank 11 shows that Refresh asked again for page 2, the one that failed, and not for the page
    // still on display.
    EXPECT_EQ(table->model()->index(0, AnalyticsLeaderboardModel::Rank).data().toInt(), 11);

    server().failNext(kAnalyticsSummary, 500);
    click(chip(page, QStringLiteral("Month")));
    ASSERT_TRUE(waitSettled(page));
    EXPECT_EQ(text(page, "analyticsFailure"), QStringLiteral("Failed to load analytics. Please try again."));
    // The figures of the earlier successful load must not stand beside the failure text, as they
    // belong to another period.
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("analyticsSummaryCard")))
        EXPECT_FALSE(card->isVisible());
    // The chip is already selected, and clicking it must load again all the same: this is the way
    // to retry a failed summary.
    click(chip(page, QStringLiteral("Month")));
    ASSERT_TRUE(waitSettled(page));
    EXPECT_TRUE(c->analytics.peek());
    for (QLabel* failure : page->findChildren<QLabel*>(QStringLiteral("analyticsFailure")))
        EXPECT_FALSE(failure->isVisible());
}

// Until the answers come: "All" chosen, the placeholders in place of the
// figures, the spinner in place of the rows and a pager of page 1 of 1.
TEST_F(DashboardAnalyticsScreenTest, opensWithPlaceholdersUntilTheAnswersCome)
{
    // Opens only the shell, since `openAnalytics()` would wait for the very answers this test
    // wants to be early for. The delays must be set before the click that sends the requests.
    openShell(kMasterAdmin);
    server().delayNext(kAnalyticsSummary, 1500);
    server().delayNext(kAnalyticsBoard, 1500);
    click(window->findChild<QWidget*>(QStringLiteral("dailyAnalytics")));
    auto* page = window->findChild<DashboardAnalyticsScreenDesktop*>();
    ASSERT_TRUE(page);
    flushEvents();
    EXPECT_EQ(selectedChip(page), QStringLiteral("All"));
    // Held weakly because the placeholder may be deleted or merely hidden once the figures arrive;
    // the check after loading accepts both.
    QPointer<QWidget> shimmer = page->findChild<QWidget*>(QStringLiteral("analyticsShimmer"));
    ASSERT_TRUE(shimmer);
    EXPECT_TRUE(shimmer->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("analyticsLeaderboardTable"))->isVisible());
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("analyticsNoData"))->isVisible());
    // Before an answer the pager assumes one page, unlike the "Page 1 of 0" of a search that found
    // nothing.
    EXPECT_EQ(text(page, "analyticsPageText"), QStringLiteral("Page 1 of 1"));
    saveScreenshot(window.get(), QStringLiteral("dashboard_analytics_loading"));
    ASSERT_TRUE(waitSettled(page));
    EXPECT_TRUE(!shimmer || !shimmer->isVisible());
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("analyticsLeaderboardTable"))->isVisible());
}

// Closing the page drops a pending search and any answer on its way.
TEST_F(DashboardAnalyticsScreenTest, closingThePageDropsAPendingSearchAndLateAnswers)
{
    DashboardAnalyticsScreenDesktop* page = openAnalytics();
    ASSERT_TRUE(page);
    auto* search = page->findChild<DtSearchBar*>(QStringLiteral("analyticsSearch"));
    clickInView(page, search->lineEdit());
    const int before = server().callCount(kAnalyticsBoard);
    // Starts the search wait without letting it end, so no request has gone out yet.
    QTest::keyClicks(search->lineEdit(), QStringLiteral("Sasha"));
    // On a slow machine the wait can be over before the page closes: the
    // search is due, and has not run, when the page goes. Started again at
    // no interval, the wait is due at once, as it is there.
    QTimer* debounce = nullptr;
    for (QTimer* timer : page->findChildren<QTimer*>())
        if (timer->interval() == DashboardAnalyticsScreenDesktop::kSearchDebounceMs)
            debounce = timer;
    // If typing had not started the wait, the rest would pass without testing anything.
    ASSERT_TRUE(debounce && debounce->isActive());
    debounce->start(0);
    // Must come straight after the restart: with events handled in between, the due timer would
    // fire and send the search while the page is still open.
    nav()->pop();
    // A timer that outlived the page would fire here, and its request would raise the count
    // checked below.
    flushEvents();
    EXPECT_FALSE(window->findChild<DashboardAnalyticsScreenDesktop*>());
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(server().callCount(kAnalyticsBoard), before);

    // Again, closed while both loads are on their way.
    server().delayNext(kAnalyticsSummary, 800);
    // The 800 ms keep both answers on their way while the page is opened and closed again.
    server().delayNext(kAnalyticsBoard, 800);
    click(window->findChild<QWidget*>(QStringLiteral("dailyAnalytics")));
    ASSERT_TRUE(window->findChild<DashboardAnalyticsScreenDesktop*>());
    nav()->pop();
    flushEvents();
    // Lets the late answers arrive with the page gone, which is the moment a callback still bound
    // to it would do harm.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(window->findChild<DashboardAnalyticsScreenDesktop*>());
    // A new opening starts from the defaults.
    page = openFromDashboard();
    ASSERT_TRUE(page);
    EXPECT_EQ(selectedChip(page), QStringLiteral("All"));
    // The "Sasha" typed into the first page must not carry over into the new controller.
    EXPECT_TRUE(page->controller()->leaderboard.state.searchText.peek().isEmpty());
}
