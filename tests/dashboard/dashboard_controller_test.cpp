// The dashboard's five sections against the stand-in: each on its own, the
// date filter on every query, the team pages (latest wins), a refused task
// change and the end of the session.

#include "dashboard_fixture.h"

#include "../support/grown_rows.h"
#include "controller/auth_controller.h"
#include "../support/pool_watch.h"
#include "models/paged_read.h"

using testing_support::await;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

// Drives a registered dashboard controller through its five sections: stats, pipeline, sources,
// recent tasks and team. Registering, refreshing or changing the filter sends the requests, and
// the tests wait for the loading flags and the answers before they read the state. Failures,
// delays and rewritten bodies are armed on the server ahead of the request they should hit, and
// call counts are reset just before the step being measured. The later tests bring in the task
// controller and the session's end, which must keep the dashboard's own copies in step.
TEST_F(DashboardTest, registeringLoadsEverySectionOnceWithoutDates)
{
    server().resetCounts();
    DashboardController* c = registeredDashboard();
    for (const char* path : { kStats, kPipeline, kSources, kTeam }) {
        EXPECT_EQ(calls(path), 1) << path;
        EXPECT_FALSE(lastQuery(path).hasQueryItem(QStringLiteral("startDate"))) << path;
    }
    EXPECT_EQ(lastRawQuery(kTasks), QStringLiteral("ordering=-created_on&page=1&page_size=3"));
    ASSERT_TRUE(c->stats.peek());
    EXPECT_GT(c->stats.peek()->contacts.total, 0);
    EXPECT_GT(c->stats.peek()->deals.pipelineValue, 0);
    ASSERT_TRUE(c->pipeline.peek());
    EXPECT_EQ(c->pipeline.peek()->funnel.size(), 5);
    ASSERT_TRUE(c->sources.peek());
    EXPECT_FALSE(c->sources.peek()->sources.isEmpty());
    EXPECT_EQ(c->recentTasks.peek().size(), 3);
    EXPECT_EQ(c->team.state.rows.peek().size(), core::kPageSize);
    EXPECT_GT(c->team.state.total.peek(), 20);
    EXPECT_EQ(c->team.state.page.peek(), 1);
    EXPECT_TRUE(c->team.state.hasMore.peek());
    EXPECT_EQ(c->dateFilter.peek().label(), QStringLiteral("Default"));
}

// A recent-tasks answer of thousands of rows (a server that ignores the
// page size) is read on the reading pool, and the card keeps the newest
// it shows: a hundred thousand read on the window's thread held it for a
// fifth of a second at start.
TEST_F(DashboardTest, aLongSectionAnswerIsReadOffTheWindowsThreadAndKeepsWhatTheCardShows)
{
    DashboardController* c = registeredDashboard();
    ASSERT_EQ(c->recentTasks.peek().size(), 3);
    // Kept from the ordinary load, so the rows left after the long answer can be compared with it
    // by id and order.
    const QList<Task> newest = c->recentTasks.peek();
    // Filled in by the rewrite when the server answers, through the reference it captures, so it
    // holds the size only after the fetch has been awaited.
    std::size_t bytes = 0;
    server().rewriteNext(kTasks, [&bytes](const std::string& body) {
        return testing_support::grownRows(
            body, testing_support::GrownRows { .count = 6000, .firstId = 90000, .keepOwn = true, .bytes = &bytes });
    });
    testing_support::PoolWatch watch;
    testing_support::awaitWatchingPool(c->fetchRecentTasks(), &watch);
    // Guards the check after it: an answer below the threshold would say nothing about whether
    // long ones go to the pool.
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    EXPECT_TRUE(watch.pooled);
    EXPECT_TRUE(c->tasksError.peek().isEmpty()) << c->tasksError.peek().toStdString();
    ASSERT_EQ(c->recentTasks.peek().size(), DashboardController::kRecentTasks);
    for (int i = 0; i < DashboardController::kRecentTasks; ++i)
        EXPECT_EQ(c->recentTasks.peek().at(i).id, newest.at(i).id);
}

// One section failing or unreadable leaves the others, and keeps its own
// last figures.
TEST_F(DashboardTest, eachSectionLoadsOnItsOwn)
{
    // Both faults are armed before the registration, because that is what sends the first
    // requests.
    server().failNext(kStats, 500);
    server().malformNext(kSources);
    DashboardController* c = registeredDashboard();
    // With no earlier load there are no figures to keep, so these two stay empty while the other
    // three sections fill.
    EXPECT_FALSE(c->stats.peek());
    EXPECT_FALSE(c->sources.peek());
    EXPECT_TRUE(c->pipeline.peek());
    EXPECT_EQ(c->recentTasks.peek().size(), 3);
    EXPECT_FALSE(c->team.state.rows.peek().isEmpty());

    c->refreshDashboard();
    // The spin also asks for the two missing figures, so it can't end on idle flags before the
    // repeated loads have brought them.
    ASSERT_TRUE(spinUntil([c] { return allLoaded(c) && c->stats.peek() && c->sources.peek(); }));
    const auto funnel = c->pipeline.peek();
    // This time the section has figures when its load fails, and they must stay equal to the copy
    // taken above.
    server().failNext(kPipeline, 404);
    c->refreshDashboard();
    ASSERT_TRUE(spinUntil([c] { return allLoaded(c); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(c->pipeline.peek(), funnel);
    EXPECT_TRUE(toasts->messages().isEmpty());
}

TEST_F(DashboardTest, theFilterReachesEveryQueryAndNarrowsTheFigures)
{
    DashboardController* c = registeredDashboard();
    const qint64 allContacts = c->stats.peek()->contacts.total;
    server().resetCounts();
    c->clearDateFilter(); // nothing to clear
    ASSERT_TRUE(waitForAnswers());
    // Clearing a filter that isn't set must send nothing; the wait before this gives a stray
    // request time to be counted.
    EXPECT_EQ(calls(kStats), 0);

    // Read once, so the filter and the expected queries are built from the same day. Six days back
    // to today makes seven days, both ends included.
    const QDate today = QDate::currentDate();
    c->applyDateFilter(DashboardDateFilter(QStringLiteral("week"), today.addDays(-6), today, QStringLiteral("W")));
    ASSERT_TRUE(spinUntil([c] { return allLoaded(c); }));
    ASSERT_TRUE(waitForAnswers());
    // The sections build their queries for different paths, so the dates and the type are looked
    // for in all five.
    for (const char* path : { kStats, kPipeline, kSources, kTasks, kTeam }) {
        const QUrlQuery q = lastQuery(path);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("startDate")), DashboardDateFilter::isoDay(today.addDays(-6)))
            << path;
        EXPECT_EQ(q.queryItemValue(QStringLiteral("endDate")), DashboardDateFilter::isoDay(today)) << path;
        EXPECT_EQ(q.queryItemValue(QStringLiteral("type")), QStringLiteral("week")) << path;
    }
    EXPECT_LT(c->stats.peek()->contacts.total, allContacts);

    // An incomplete custom range sends no dates.
    c->applyDateFilter(DashboardDateFilter(QStringLiteral("custom"), today, {}, QStringLiteral("C")));
    ASSERT_TRUE(spinUntil([c] { return allLoaded(c); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(lastQuery(kStats).hasQueryItem(QStringLiteral("startDate")));
    // The total is back at the unfiltered figure, which shows that the week's dates didn't linger
    // when the range without an end replaced them.
    EXPECT_EQ(c->stats.peek()->contacts.total, allContacts);
}

TEST_F(DashboardTest, teamPagesLoadMoreUntilAShortPage)
{
    DashboardController* c = registeredDashboard();
    // A reference to the live state, so the checks below see the rows after each load without
    // fetching it again.
    const core::ListState<TeamMember>& s = c->team.state;
    const qint64 total = s.total.peek();
    ASSERT_GT(total, 40); // three pages
    await(c->team.loadMore());
    EXPECT_EQ(s.rows.peek().size(), 40);
    EXPECT_EQ(lastQuery(kTeam).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    await(c->team.loadMore());
    // The third page brings the rows up to the total, which ends the paging: hasMore falls, and
    // another loadMore sends no request and leaves the total alone.
    EXPECT_EQ(s.rows.peek().size(), total);
    EXPECT_FALSE(s.hasMore.peek());
    server().resetCounts();
    await(c->team.loadMore());
    EXPECT_EQ(calls(kTeam), 0);
    EXPECT_EQ(s.total.peek(), total);

    // A page of the rows held (the desktop page) loads no more than it needs.
    await(c->team.load());
    server().resetCounts();
    // After the reload 20 rows are held. One more page makes 40, which covers the 30 asked for, so
    // one request is enough.
    await(c->team.loadUntil(30));
    EXPECT_EQ(calls(kTeam), 1);
    EXPECT_EQ(s.rows.peek().size(), 40);
}

// A first page asked for drops the next page still on its way, and the
// newest date filter's answer is the one kept.
TEST_F(DashboardTest, aSupersededTeamAnswerIsDropped)
{
    DashboardController* c = registeredDashboard();
    const core::ListState<TeamMember>& s = c->team.state;
    await(c->team.loadMore());
    ASSERT_EQ(s.rows.peek().size(), 40);
    // Pages hold 20 rows, so index 20 is the first row of page 2. Its id tells later whether the
    // dropped page got in.
    const qint64 firstOfPage2 = s.rows.peek().at(20).id;

    // The delay hits the request for page 2, so its answer arrives after that of the first page.
    // If it were still taken, it would add its rows to the new list and bring this id back.
    server().delayNext(kTeam, 700);
    QCoro::connect(c->team.loadMore(), c, [] {});
    QCoro::connect(c->team.load(), c, [] {});
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(s.rows.peek().size(), core::kPageSize);
    for (const TeamMember& m : s.rows.peek())
        EXPECT_NE(m.id, firstOfPage2);
    EXPECT_EQ(s.page.peek(), 1);
    // The dropped load must also lower its own flag, or the list would seem to be loading more for
    // good.
    EXPECT_FALSE(s.isLoadingMore.peek());
    EXPECT_FALSE(s.isLoading.peek());

    const QDate today = QDate::currentDate();
    // Now the week's team request is the slow one, and the filter is cleared while it is on its
    // way. Its answer comes last but must not replace the unfiltered one.
    server().delayNext(kTeam, 700);
    c->applyDateFilter(DashboardDateFilter(QStringLiteral("week"), today.addDays(-6), today, QStringLiteral("W")));
    c->clearDateFilter();
    ASSERT_TRUE(spinUntil([c] { return allLoaded(c); }));
    ASSERT_TRUE(waitForAnswers());
    // Row counts alone might not tell the two answers apart, so the address that the shown rows
    // came from is checked.
    EXPECT_FALSE(c->team.answeredUrl().contains(QStringLiteral("startDate"))) << c->team.answeredUrl().toStdString();
    EXPECT_EQ(s.rows.peek().size(), core::kPageSize);
    EXPECT_FALSE(s.isLoading.peek());
}

TEST_F(DashboardTest, aRefusedTaskChangeIsPutBackInBothCopies)
{
    // Loaded first, so that the task is held twice: in the task list and on the dashboard's card.
    // A change made on the card has to reach both.
    TaskController* tasks = loadedController();
    DashboardController* c = registeredDashboard();
    const Task first = c->recentTasks.peek().first();
    ASSERT_TRUE(tasks->list.findTask(first.id));

    // Picks a status that differs from the present one; otherwise the change couldn't be seen.
    const QString other
        = first.status == QLatin1String("completed") ? QStringLiteral("to-do") : QStringLiteral("completed");
    EXPECT_TRUE(await(c->changeRecentTask(first.id, other, std::nullopt)));
    const std::string taskPath = "/tasks/" + std::to_string(first.id) + "/";
    // The body is compared as parsed JSON and must hold the status alone: the priority passed as
    // nullopt is not sent.
    EXPECT_EQ(lastBody(taskPath.c_str(), "PATCH"),
        json::parseObject(QByteArray("{\"status\":\"") + other.toUtf8() + "\"}").value());
    EXPECT_EQ(c->recentTasks.peek().first().status, other);
    EXPECT_EQ(tasks->list.findTask(first.id)->status, other);

    // The server refuses this priority, so both copies go back to the one held before. The status
    // accepted a moment ago stays, which shows that the undo covers the refused change and not the
    // whole task.
    EXPECT_FALSE(await(c->changeRecentTask(first.id, std::nullopt, QStringLiteral("no_such_priority"))));
    EXPECT_EQ(c->recentTasks.peek().first().priority, first.priority);
    EXPECT_EQ(tasks->list.findTask(first.id)->priority, first.priority);
    EXPECT_EQ(c->recentTasks.peek().first().status, other);
    EXPECT_EQ(toasts->failures().size(), 1);
}

TEST_F(DashboardTest, theEndOfTheSessionClearsFiguresAndFilter)
{
    // Registered before the dashboard controller, so it is already there when that one is created.
    // The locator takes ownership, and the plain pointer is used to emit the signal.
    auto* auth = core::ServiceLocator::instance().putPermanent(std::make_unique<AuthController>());
    DashboardController* c = registeredDashboard();
    const QDate today = QDate::currentDate();
    server().delayNext(kStats, 500);
    c->applyDateFilter(DashboardDateFilter(
        QStringLiteral("year"), QDate(today.year(), 1, 1), QDate(today.year(), 12, 31), QString::number(today.year())));
    // Sources have arrived under the new filter while the delayed stats are still out, so the
    // session ends with one section loaded and another pending.
    ASSERT_TRUE(spinUntil([c] { return !c->isSourcesLoading.peek(); }));
    Q_EMIT auth->sessionEnded();
    // The late stats answer must have come in before the checks, and the events it queued must
    // have run; otherwise empty stats would prove nothing.
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(c->stats.peek()); // the late answer is not kept either
    EXPECT_FALSE(c->sources.peek());
    EXPECT_TRUE(c->recentTasks.peek().isEmpty());
    EXPECT_TRUE(c->team.state.rows.peek().isEmpty());
    EXPECT_FALSE(c->dateFilter.peek().isActive());
    EXPECT_EQ(c->dateFilter.peek().label(), QStringLiteral("Default"));
}
