// The analysis controller against the stand-in: the full load, the runs,
// the e-mail log pages, the send-window save and the four actions.

#include "workflow_fixture.h"

#include "core/navigator.h"
#include "utils/off_thread.h"

#include <QVariantMap>

using testing_support::await;
using testing_support::spinUntil;

// Two workflows are loaded in turn. The first shows a load in which every part is held, the second
// a load that keeps its analytics and runs although its definition is not held. Both the id and
// the status are read back from the controller.
TEST_F(WorkflowTest, aFullLoadHoldsTheAnalyticsDefinitionAndRunsOfTheWorkflow)
{
    auto* c = loaded(QStringLiteral("101"));
    ASSERT_EQ(c->analytics.peek().size(), 1);
    EXPECT_EQ(c->currentWorkflowId(), QStringLiteral("101"));
    EXPECT_EQ(c->workflowStatus.peek(), QStringLiteral("active"));
    // ASSERT, not EXPECT: the lines below reach through the definition with an arrow, and on an
    // empty one that would be undefined behaviour instead of a failed check.
    ASSERT_TRUE(c->workflowDetail.peek());
    EXPECT_EQ(c->workflowDetail.peek()->name, QStringLiteral("New lead nurture"));
    EXPECT_EQ(c->workflowDetail.peek()->viewport.zoom, 0.0); // a viewport with only x
    // Twelve runs answered; one is unreadable and one is no object.
    EXPECT_EQ(c->leadRuns.peek().size(), 11);
    EXPECT_FALSE(c->isLoading.peek());

    // A definition whose send-window flag is text is not held; the rest is.
    c = loaded(QStringLiteral("102"));
    EXPECT_EQ(c->currentWorkflowId(), QStringLiteral("102"));
    EXPECT_FALSE(c->workflowDetail.peek());
    EXPECT_TRUE(c->isPaused());
    // It ran forty times: its five newest runs are there, as its figures say.
    EXPECT_EQ(c->leadRuns.peek().size(), 5);
}

TEST_F(WorkflowTest, oneFailingLoadLeavesTheOthersAndTheActionsDoNothing)
{
    // The failure is spent on the next analytics request. The definition and the runs of the same
    // load go through, so one refusal must not cost the other two.
    server().failNext("/workflows/101/analytics/", 500);
    auto* c = loaded(QStringLiteral("101"));
    EXPECT_TRUE(c->analytics.peek().isEmpty());
    EXPECT_TRUE(c->workflowDetail.peek());
    EXPECT_EQ(c->leadRuns.peek().size(), 11);
    // The current id goes with the analytics, not with the definition: it is empty here although
    // the definition of 101 is held. The actions below start from this state.
    EXPECT_TRUE(c->currentWorkflowId().isEmpty());

    // Each call is awaited to its end before the server's counts are read, so a zero below means
    // nothing was sent and not that a request is still on its way.
    await(c->pauseWorkflow());
    await(c->activateWorkflow());
    await(c->duplicateWorkflow());
    await(c->deleteWorkflow());
    await(c->saveEmailSettings(true, QStringLiteral("08:00"), {}, {}, 1, 2));
    // Passes the empty current id on, so this call shows that the log fetch stops at an empty id
    // without asking the server.
    await(c->fetchEmailLogs(c->currentWorkflowId(), 1, 50));
    EXPECT_EQ(server().callCount("/workflows/101/pause/"), 0);
    EXPECT_EQ(server().callCount("/workflows/101/duplicate/"), 0);
    EXPECT_EQ(server().callCount("/workflow/email-logs/"), 0);
    // The method has to be named here: the load itself sent a GET to this same path, so a plain
    // count of calls could not show that no save was sent.
    EXPECT_EQ(server().lastRequest("/workflows/101/", "PATCH"), std::nullopt);
    EXPECT_EQ(server().lastRequest("/workflows/101/", "DELETE"), std::nullopt);
    EXPECT_TRUE(toasts->messages().isEmpty());

    // The definition and the runs fail on their own too.
    server().failNext("/workflows/101/", 500);
    server().failNext("/workflows/101/runs/", 502);
    c = loaded(QStringLiteral("101"));
    EXPECT_EQ(c->analytics.peek().size(), 1);
    EXPECT_FALSE(c->workflowDetail.peek());
    EXPECT_TRUE(c->leadRuns.peek().isEmpty());
}

TEST_F(WorkflowTest, aForeignOrUnknownWorkflowLoadsNothing)
{
    // Two numeric ids and one that is no number have to end alike: no analytics and no definition.
    // The id is streamed into each check because the loop hides which one failed.
    for (const char* id : { "201", "999", "abc" }) {
        auto* c = loaded(QString::fromLatin1(id));
        EXPECT_TRUE(c->analytics.peek().isEmpty()) << id;
        EXPECT_FALSE(c->workflowDetail.peek()) << id;
    }
    // An empty id sends nothing.
    const int before = server().callCount("/workflows//");
    // An empty id put into the path would give two slashes in a row. The count of that path is
    // compared before and after, so it need not start at zero.
    loaded(QString());
    EXPECT_EQ(server().callCount("/workflows//"), before);
}

TEST_F(WorkflowTest, anOlderLoadIsDroppedWhenAnotherWorkflowOpened)
{
    auto* c = controller();
    // All three delays have to be set before the first load starts, since each is spent on the
    // next request to its path. They make the answers for 101 come after those for 103.
    server().delayNext("/workflows/101/analytics/", 800);
    server().delayNext("/workflows/101/", 800);
    server().delayNext("/workflows/101/runs/", 800);
    // Started but not awaited, so that the load of 103 overtakes it. The task is kept and awaited
    // later, by a move, because a coroutine task cannot be copied.
    auto first = c->refreshData(QStringLiteral("101"));
    await(c->refreshData(QStringLiteral("103")));
    await(std::move(first));
    // Gives the late answers time to arrive. Without it the checks could pass simply because
    // nothing of 101 had come in yet.
    testing_support::waitForAnswers();
    EXPECT_EQ(c->currentWorkflowId(), QStringLiteral("103"));
    ASSERT_TRUE(c->workflowDetail.peek());
    EXPECT_EQ(c->workflowDetail.peek()->name, QStringLiteral("Webinar follow-up"));
    // 103 has no runs and 101 has eleven, so an empty list shows that the late runs were not
    // written over the newer load.
    EXPECT_TRUE(c->leadRuns.peek().isEmpty());
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(WorkflowTest, routeArgumentsLoadOnlyWithAnIdAndFromChatOnlyForTrue)
{
    auto* c = controller();
    struct Case {
        QVariant arguments;
        bool loads;
        bool fromChat;
    };
    // The number 101 and the text "101" both count as an id, but the text "true" does not count as
    // true for fromChat. A map without an id, a bare text and an invalid variant load nothing and
    // leave fromChat false.
    const Case cases[] = {
        { QVariantMap { { QStringLiteral("workflowId"), 101 }, { QStringLiteral("fromChat"), QStringLiteral("true") } },
            true, false },
        { QVariantMap { { QStringLiteral("workflowId"), QStringLiteral("101") }, { QStringLiteral("fromChat"), true } },
            true, true },
        { QVariantMap { { QStringLiteral("fromChat"), true } }, false, false },
        { QVariant(QStringLiteral("101")), false, false },
        { QVariant(), false, false },
    };
    for (const Case& k : cases) {
        // The controller is shared by all the cases, so the flag is put back first; otherwise the
        // true of the second case would still stand in the third, which expects false.
        c->fromChat = false;
        const int before = server().callCount("/workflows/101/analytics/");
        c->loadFromArguments(k.arguments);
        // For a case that loads nothing this wait is over at once. The wait for answers after it
        // gives a request sent by mistake time to be counted.
        ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek(); }));
        testing_support::waitForAnswers();
        EXPECT_EQ(server().callCount("/workflows/101/analytics/") > before, k.loads);
        EXPECT_EQ(c->fromChat, k.fromChat);
    }
}

TEST_F(WorkflowTest, emailLogsComeByPageAndKeepTheirPageSize)
{
    auto* c = loaded(QStringLiteral("101"));
    await(c->fetchEmailLogs(c->currentWorkflowId(), 3, 50));
    EXPECT_EQ(c->emailLogs.state.total.peek(), 430);
    ASSERT_EQ(c->emailLogs.state.rows.peek().size(), 50);
    const QUrlQuery q = lastQuery("/workflow/email-logs/");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), QStringLiteral("3"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page_size")), QStringLiteral("50"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("workflow_id")), QStringLiteral("101"));
    // With 430 rows and 50 to a page, eight pages cover 400 rows and the ninth holds the remaining
    // 30.
    await(c->fetchEmailLogs(c->currentWorkflowId(), 9, 50));
    EXPECT_EQ(c->emailLogs.state.rows.peek().size(), 30);

    // A refused page keeps the one shown.
    server().failNext("/workflow/email-logs/", 500);
    await(c->fetchEmailLogs(c->currentWorkflowId(), 1, 50));
    // Page 1 would have brought 50 rows, so 30 shows that page 9 is still held after the refusal.
    EXPECT_EQ(c->emailLogs.state.rows.peek().size(), 30);
    EXPECT_FALSE(c->emailLogs.state.isLoading.peek());

    // The page size is the user's choice and not part of a workflow: loading another one must
    // leave it alone.
    c->emailLogs.state.pageSize = 100;
    c = loaded(QStringLiteral("103"));
    EXPECT_EQ(c->emailLogs.state.pageSize.peek(), 100);
}

TEST_F(WorkflowTest, theSendWindowSaveSendsItsSixKeysOnly)
{
    auto* c = loaded(QStringLiteral("101"));
    // Mixed input on purpose: times and zone with stray spaces, a null text and a missing minimum.
    // The spaces are cut, the null text goes out as "" and the missing number as null, so the
    // server is told to clear them.
    await(c->saveEmailSettings(false, QStringLiteral(" 09:00 "), QString(), QStringLiteral("UTC "), std::nullopt, 7));
    const json::Object body = lastBody("/workflows/101/", "PATCH");
    // Comparing the whole serialized text also fixes the order of the keys and rules out a seventh
    // one, such as the nodes.
    EXPECT_EQ(json::serialize(body),
        QByteArray(
            R"({"send_window_active":false,"send_window_start":"09:00","send_window_end":"","send_window_timezone":"UTC","random_delay_min":null,"random_delay_max":7})"));
    EXPECT_EQ(toasts->messages(), QStringList { QStringLiteral("Email settings saved successfully") });
    ASSERT_TRUE(c->workflowDetail.peek());
    // The held definition shows the trimmed time after the save, not the text as it was typed.
    EXPECT_EQ(c->workflowDetail.peek()->sendWindowStart, QStringLiteral("09:00"));
    EXPECT_EQ(c->workflowDetail.peek()->randomDelayMax, 7);
    // The nodes the server holds are untouched.
    EXPECT_EQ(c->workflowDetail.peek()->nodes.size(), 12);

    // Refused: a time the server cannot read.
    await(c->saveEmailSettings(true, QStringLiteral("9 am"), {}, {}, {}, {}));
    EXPECT_EQ(toasts->failures().value(0), QStringLiteral("Failed to save email settings"));
    EXPECT_FALSE(c->isSavingEmailSettings.peek());
}

TEST_F(WorkflowTest, pauseActivateDuplicateAndDeleteOutcomes)
{
    auto* c = loaded(QStringLiteral("101"));
    await(c->pauseWorkflow());
    EXPECT_EQ(c->workflowStatus.peek(), QStringLiteral("paused"));
    // The request carries an empty object rather than no body.
    EXPECT_EQ(json::serialize(lastBody("/workflows/101/pause/", "POST")), QByteArray("{}"));
    await(c->activateWorkflow());
    EXPECT_EQ(c->workflowStatus.peek(), QStringLiteral("active"));
    // 201 is a success code in HTTP, yet pause does not accept it: the status stays active and the
    // failure text is shown.
    server().failNext("/workflows/101/pause/", 201);
    await(c->pauseWorkflow());
    EXPECT_EQ(c->workflowStatus.peek(), QStringLiteral("active"));
    // The extra brackets keep the commas of the list from being read as separate macro arguments.
    EXPECT_EQ(toasts->messages(),
        (QStringList { QStringLiteral("Workflow paused successfully"),
            QStringLiteral("Workflow activated successfully"), QStringLiteral("Failed to pause workflow") }));
    EXPECT_FALSE(c->isStatusUpdating.peek());

    // A duplicate opens the copy.
    await(c->duplicateWorkflow());
    // Kept as a copy, because the current id changes with the loads further down.
    const QString copy = c->currentWorkflowId();
    EXPECT_NE(copy, QStringLiteral("101"));
    ASSERT_TRUE(c->workflowDetail.peek());
    EXPECT_EQ(c->workflowDetail.peek()->id, copy);
    EXPECT_EQ(c->workflowDetail.peek()->name, QStringLiteral("New lead nurture (copy)"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow duplicated successfully"));
    EXPECT_FALSE(c->isDuplicating.peek());
    server().failNext(("/workflows/" + copy + "/duplicate/").toStdString(), 500);
    await(c->duplicateWorkflow());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("The server ran into a problem. Try again in a moment."));

    // Delete: refused by the server, then done (202 counts too) and the page goes back.
    int closed = 0;
    c->closeAfterDelete = [&closed] { ++closed; };
    c = loaded(QStringLiteral("102"));
    await(c->deleteWorkflow());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Failed to delete workflow"));
    EXPECT_EQ(closed, 0);
    c = loaded(copy);
    // Set after the load, not before: loading asks for the same path and would use up the 202
    // meant for the delete.
    server().failNext(("/workflows/" + copy + "/").toStdString(), 202);
    await(c->deleteWorkflow());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow deleted successfully"));
    EXPECT_EQ(closed, 1);
    await(c->deleteWorkflow());
    EXPECT_EQ(closed, 2);
    // The callback holds a reference to a local counter, so it is taken off before that counter
    // goes out of scope.
    c->closeAfterDelete = {};
}

TEST_F(WorkflowTest, partnersAreRefusedAndTheSidebarListsTheActiveWorkflows)
{
    signInAs(4);
    auto* c = loaded(QStringLiteral("101"));
    EXPECT_TRUE(c->analytics.peek().isEmpty());
    EXPECT_FALSE(c->workflowDetail.peek());

    signInAs(1);
    // Asks the server directly, without the controller. The token is read after the second
    // sign-in, so the request goes out as user 1.
    auto sidebar = httplib::Client(server().baseUrl())
                       .Get("/user_preference/?page=workflow_sidebar",
                           { { "Authorization", "Bearer " + accessToken.toStdString() } });
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(sidebar->status, 200);
    // The active ones only, in id order: 102 is paused.
    EXPECT_NE(sidebar->body.find(R"("activeWorkflows":[{"id":"101","name":"New lead nurture"},{"id":"104",)"),
        std::string::npos)
        << sidebar->body;
}

// Thousands of runs are read on the reading pool: the window's thread keeps
// turning while they are parsed, and every run readable is held.
TEST_F(WorkflowTest, thousandsOfRunsAreReadOffTheWindowsThread)
{
    constexpr int kRuns = 4000;
    auto* c = loaded(QStringLiteral("101"));
    ASSERT_EQ(c->leadRuns.peek().size(), 11);
    server().inflateNext("/workflows/101/runs/", kRuns);
    bool pooled = false;
    // Not awaited yet: the spin below has to look at the pool while the answer is being read.
    QCoro::Task<> load = c->fetchLeadRuns(QStringLiteral("101"));
    // The pool is busy for a moment only, so the flag stays set once a working thread was seen.
    // More than 11 runs tells the new list from the one already held.
    ASSERT_TRUE(spinUntil([&] {
        pooled = pooled || off_thread::pool()->activeThreadCount() > 0;
        return !c->isLeadRunsLoading.peek() && c->leadRuns.peek().size() > 11;
    }));
    await(std::move(load));
    EXPECT_TRUE(pooled);
    // The stand-in's runs repeated, its unreadable ones among them.
    EXPECT_GT(c->leadRuns.peek().size(), kRuns * 3 / 4);
}
