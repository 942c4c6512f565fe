// The phone-width team performance list at 360 × 724 on its route: the
// member cards, the name search with its empty state, and load-more.

#include "dashboard_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "controller/team_performance_controller.h"
#include "core/navigator.h"
#include "pages/team_performance/compact/team_performance_screen.h"
#include "pages/team_performance/team_performance_screen_desktop.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

class TeamPerformanceCompactTest : public testing_support::PhoneWindowTest<DashboardTest> {
protected:
    // Everything typed is selected and deleted, as a user does.
    static void clearSearch(InlineSearchBar* search)
    {
        testing_support::click(search->input());
        QTest::keyClick(search->input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search->input(), Qt::Key_Backspace);
    }
    QList<QWidget*> tiles() const
    {
        QList<QWidget*> out;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("teamPerformanceTile")))
            if (w->isVisible())
                out << w;
        return out;
    }
};

TEST_F(TeamPerformanceCompactTest, listsTheTeamSearchesByNameAndLoadsMore)
{
    registeredDashboard();
    core::Navigator::instance().to(QStringLiteral("/team-performance"));
    TeamPerformanceScreen* screen = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (screen = qobject_cast<TeamPerformanceScreen*>(core::Navigator::instance().currentPage())); }));
    auto* c = core::find<TeamPerformanceController>();
    ASSERT_TRUE(c);
    ASSERT_TRUE(spinUntil([&] { return tiles().size() == core::kPageSize; }));
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(screen).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("team_performance_compact_360x724"));

    // Search by part of a name; an e-mail finds nothing.
    auto* search = screen->findChild<InlineSearchBar*>(QStringLiteral("teamPerformanceSearch"));
    ASSERT_TRUE(search);
    testing_support::click(search->input());
    const QString first = c->dashboard()->team.state.rows.peek().first().name.section(u' ', 0, 0);
    testing_support::typeIntoFocus(first);
    ASSERT_TRUE(spinUntil([&] { return c->dashboard()->team.state.searchText.peek() == first; }));
    waitUntilStill(window.get());
    EXPECT_FALSE(tiles().isEmpty());
    EXPECT_LT(tiles().size(), core::kPageSize);
    clearSearch(search);
    testing_support::typeIntoFocus(QStringLiteral("@harborpine"));
    ASSERT_TRUE(spinUntil([&] { return tiles().isEmpty(); }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("team_performance_compact_no_results"));
    clearSearch(search);
    ASSERT_TRUE(spinUntil([&] { return tiles().size() == core::kPageSize; }));

    // Load-more: the next page joins the list.
    EXPECT_TRUE(testing_support::await(c->onLoading()));
    ASSERT_TRUE(spinUntil([&] { return tiles().size() == 2 * core::kPageSize; }));
}

// A refused first page says why with its Retry (never the empty state),
// the Retry brings the rows, and wheeling to the end of them asks the next
// page, whose rows join the list.
TEST_F(TeamPerformanceCompactTest, aRefusedLoadRetriesAndTheEndOfTheListLoadsTheNextPage)
{
    DashboardController* dash = registeredDashboard();
    server().failNext(kTeam, 500);
    QCoro::connect(dash->team.load(), dash, [] {});
    ASSERT_TRUE(spinUntil([&] { return !dash->team.state.error.peek().isEmpty(); }));
    core::Navigator::instance().to(QStringLiteral("/team-performance"));
    TeamPerformanceScreen* screen = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (screen = qobject_cast<TeamPerformanceScreen*>(core::Navigator::instance().currentPage())); }));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        retry = screen->findChild<QPushButton*>(QStringLiteral("compactListRetry"));
        return retry && retry->isVisible();
    }));
    for (QWidget* empty : screen->findChildren<QWidget*>(QStringLiteral("teamPerformanceEmpty")))
        EXPECT_FALSE(empty->isVisible());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("team_performance_compact_failed"));
    // The rows of the first good load stay under the failure, so the tiles
    // are there before the Retry's answer is: wait for that answer itself.
    const int asked = calls(kTeam);
    testing_support::click(retry);
    ASSERT_TRUE(spinUntil([&] { return calls(kTeam) > asked; }));
    ASSERT_TRUE(testing_support::waitUntilSettled(dash->team.state));
    ASSERT_TRUE(spinUntil([&] { return tiles().size() == core::kPageSize; }));
    EXPECT_FALSE(retry->isVisible());

    auto* smart = screen->findChild<AppSmartRefresh*>();
    ASSERT_TRUE(smart);
    server().resetCounts();
    // A pull at the very end loads once the wheel rests, as a hand on it does;
    // the page comes slowly.
    server().delayNext(kTeam, 900);
    // The wheel turns until the page is asked for (the first turns may only
    // bring the end into view), and no more: a turn while it comes would
    // pull the page after it too.
    ASSERT_TRUE(spinUntil([&] {
        testing_support::wheel(smart->child()->viewport(), 10);
        return spinUntil(
            [&] { return dash->team.state.isLoadingMore.peek() || calls(kTeam) > 0; }, std::chrono::milliseconds(600));
    }));
    ASSERT_TRUE(spinUntil([&] { return tiles().size() == 2 * core::kPageSize; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(lastQuery(kTeam).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(calls(kTeam), 1);
}

} // namespace

// The page's pure rules: visible rows, the page after a size change and
// the filter presets.
TEST(TeamPerformanceRules, pageAfterASizeChangeHoldsTheFirstRow)
{
    const struct {
        int oldSize, page, newSize;
        qint64 total;
        int expected;
    } cases[] = {
        { 20, 4, 100, 500, 1 },
        { 100, 2, 20, 500, 6 },
        { 20, 5, 50, 90, 2 },
        { 20, 3, 50, 500, 1 },
        { 20, 1, 500, 0, 1 },
    };
    for (const auto& k : cases)
        EXPECT_EQ(dt_paging::pageAfterSizeChange(k.page, k.oldSize, k.newSize, k.total), k.expected)
            << k.oldSize << " " << k.page << " " << k.newSize;
}

TEST(TeamPerformanceRules, presetsAndSorting)
{
    using team_performance::Preset;
    const QDate sunday(2025, 3, 16);
    const auto week = team_performance::presetFilter(Preset::ThisWeek, sunday, {}, {});
    ASSERT_TRUE(week);
    EXPECT_EQ(week->start(), QDate(2025, 3, 10));
    EXPECT_EQ(week->end(), sunday);
    const auto month = team_performance::presetFilter(Preset::ThisMonth, QDate(2024, 2, 10), {}, {});
    EXPECT_EQ(month->end(), QDate(2024, 2, 29));
    EXPECT_EQ(month->label(), QStringLiteral("This Month"));
    EXPECT_FALSE(team_performance::presetFilter(Preset::Custom, sunday, QDate(2025, 3, 1), {}));
    EXPECT_EQ(team_performance::presetFilter(Preset::Custom, sunday, QDate(2025, 3, 5), QDate(2025, 3, 20))->label(),
        QStringLiteral("05/03/2025 – 20/03/2025"));
    EXPECT_EQ(team_performance::presetOf(QString()), Preset::ThisMonth);

    QList<TeamMember> rows;
    rows << TeamMember { 1, QStringLiteral("Bea"), QStringLiteral("z@x"), 5, 10, 2, 20 }
         << TeamMember { 2, QStringLiteral("adam"), QStringLiteral("y@x"), 9, 3, 3, 100 }
         << TeamMember { 3, QStringLiteral("Cleo"), QStringLiteral("bea@x"), 1, 7, 0, 0 };
    auto ids = [](const QList<TeamMember>& list) {
        QList<qint64> out;
        for (const TeamMember& m : list)
            out << m.id;
        return out;
    };
    EXPECT_EQ(ids(team_performance::visibleRows(rows, {}, {}, true)), (QList<qint64> { 1, 2, 3 }));
    EXPECT_EQ(ids(team_performance::visibleRows(rows, {}, QStringLiteral("name"), true)), (QList<qint64> { 2, 1, 3 }));
    EXPECT_EQ(
        ids(team_performance::visibleRows(rows, {}, QStringLiteral("leads"), false)), (QList<qint64> { 2, 1, 3 }));
    // The deals total, not the won count.
    EXPECT_EQ(
        ids(team_performance::visibleRows(rows, {}, QStringLiteral("dealsTotal"), true)), (QList<qint64> { 2, 3, 1 }));
    // Name or e-mail, any case.
    EXPECT_EQ(ids(team_performance::visibleRows(rows, QStringLiteral("BEA"), {}, true)), (QList<qint64> { 1, 3 }));
}
