// The workflow list, use-template and chat controllers against the stand-in:
// paging to the end in both answer shapes, each row action and its refusal,
// a template created and opened, a chat created, a message answered, a
// failed send marked and sent again.

#include "workflows_fixture.h"

#include "controller/account_controller.h"

#include "core/navigator.h"

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

// Runs the workflow list, template and chat controllers without their screens and checks their
// state, the requests the server received and the toasts. A test gets its controller with the
// first data loaded, awaits one action at a time and reads the result straight after, because the
// action has ended by then. A failure or delay applies to a coming request on its path, so it is
// set just before the call it is meant for. The tests lean on the seed: 40 workflows in two pages
// of 20, and five chats.
TEST_F(WorkflowsTest, theListPagesToItsEndNewestFirst)
{
    auto* c = listController();
    ASSERT_EQ(c->workflows.peek().size(), 20);
    EXPECT_TRUE(c->hasMore.peek());
    // The sort order is part of the request, so the server does the ordering and the pages fit
    // together.
    EXPECT_EQ(lastRawQuery("/workflows/"), QStringLiteral("page=1&page_size=20&ordering=-created_on"));
    await(c->onLoadMore());
    EXPECT_EQ(c->workflows.peek().size(), 40);
    EXPECT_FALSE(c->hasMore.peek());
    // The count is taken before the extra call, so the check says that this call sent nothing,
    // however many requests came earlier.
    const int before = calls("/workflows/");
    await(c->onLoadMore());
    EXPECT_EQ(calls("/workflows/"), before) << "no request past the end";
    // Newest first, and every status of the seed is there.
    QSet<QString> statuses;
    for (const WorkflowListModel& r : c->workflows.peek())
        statuses << r.status;
    EXPECT_TRUE(statuses.contains(QStringLiteral("Active")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("archived")));
    EXPECT_TRUE(statuses.contains(QString()));
    // Rows with higher ids, such as 109 and 110, are in the list too, so first place comes from
    // the creation time and not from the id.
    EXPECT_EQ(c->workflows.peek().first().id, QStringLiteral("104"));
    // A count sent as text reads; one sent as a real is none, never a 0.
    EXPECT_EQ(row(c, QStringLiteral("109"))->nodeCount, 7);
    EXPECT_FALSE(row(c, QStringLiteral("110"))->nodeCount);
    EXPECT_TRUE(toasts->messages().isEmpty()) << "a load tells nothing";
}

TEST_F(WorkflowsTest, aBareArrayHasMoreOnlyWhenFull)
{
    // Set before the controller is made, since its first load is the request that has to get the
    // bare array.
    server().malformNext("/workflows/#bare-array");
    auto* c = listController();
    ASSERT_EQ(c->workflows.peek().size(), 20);
    // A bare array carries no total and no next link, so a full page is the only hint of more: 20
    // rows of the 20 asked for count as more to come.
    EXPECT_TRUE(c->hasMore.peek()) << "a full bare page";
    await(c->onLoadMore());
    EXPECT_EQ(c->workflows.peek().size(), 40);
    EXPECT_FALSE(c->hasMore.peek());
}

TEST_F(WorkflowsTest, aFailedNextPageKeepsTheRowsAndAsksForItAgain)
{
    auto* c = listController();
    server().failNext("/workflows/", 500);
    // The failed call ends normally and reports nothing, so only the rows and hasMore show what
    // happened. hasMore has to stay true, or the next call would send no request.
    await(c->onLoadMore());
    EXPECT_EQ(c->workflows.peek().size(), 20);
    EXPECT_TRUE(c->hasMore.peek());
    await(c->onLoadMore());
    // The page number moves on only after a success. Had the failed call counted, this one would
    // ask for page 3, and rows 21 to 40 would be missing.
    EXPECT_EQ(lastQuery("/workflows/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(c->workflows.peek().size(), 40);
    // A first page that fails keeps what is shown.
    server().failNext("/workflows/", 503);
    await(c->fetchWorkflows());
    // All 40 rows stay, not just the first 20: the old list is replaced when an answer has come,
    // not when the request starts.
    EXPECT_EQ(c->workflows.peek().size(), 40);
    EXPECT_TRUE(toasts->messages().isEmpty());
}

TEST_F(WorkflowsTest, pauseAndResumeFollowTheRowsStatus)
{
    auto* c = listController();
    await(c->onLoadMore());
    // A copy, not a reference: the controller changes the row in its list, while this one keeps
    // the status it had before the call.
    const WorkflowListModel active = *row(c, QStringLiteral("104"));
    ASSERT_EQ(active.status, QStringLiteral("active"));
    EXPECT_TRUE(await(c->pauseWorkflow(active)));
    EXPECT_EQ(calls("/workflows/104/pause/"), 1);
    EXPECT_EQ(row(c, QStringLiteral("104"))->status, QStringLiteral("paused"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow paused successfully"));

    // "Paused" in any case resumes.
    WorkflowListModel paused = *row(c, QStringLiteral("104"));
    // The row handed in decides the direction, and its status is compared without regard to case.
    // "Paused" therefore goes to activate; an exact comparison with "paused" would have sent a
    // second pause.
    paused.status = QStringLiteral("Paused");
    EXPECT_TRUE(await(c->pauseWorkflow(paused)));
    EXPECT_EQ(calls("/workflows/104/activate/"), 1);
    EXPECT_EQ(row(c, QStringLiteral("104"))->status, QStringLiteral("active"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow resumed successfully"));

    // A draft is paused, and a refusal keeps the row.
    const WorkflowListModel draft = *row(c, QStringLiteral("106"));
    // The failure is tied to the pause path of this row. The call can fail from it only if a draft
    // is really sent there.
    server().failNext("/workflows/106/pause/", 500);
    EXPECT_FALSE(await(c->pauseWorkflow(draft)));
    EXPECT_EQ(row(c, QStringLiteral("106"))->status, draft.status);
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // The busy mark has to be cleared on a failure as well as on a success, or the row would stay
    // marked as busy after the refusal.
    EXPECT_FALSE(c->isBusy(QStringLiteral("106")));
}

TEST_F(WorkflowsTest, aDuplicateIsListedFirstAndARefusalChangesNothing)
{
    auto* c = listController();
    // The fourth row is taken and not the first, so a copy put beside its source would not be
    // mistaken for one put at the top.
    const WorkflowListModel source = c->workflows.peek().at(3);
    EXPECT_TRUE(await(c->duplicateWorkflow(source)));
    ASSERT_EQ(c->workflows.peek().size(), 21);
    EXPECT_EQ(c->workflows.peek().first().name, source.name + QStringLiteral(" (copy)"));
    EXPECT_EQ(c->workflows.peek().first().status, QStringLiteral("draft"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow duplicated successfully"));

    const QList<WorkflowListModel> before = c->workflows.peek();
    // The path carries the id of the same source, so it is the second duplicate of a row that has
    // just been copied that fails.
    server().failNext(QString(QStringLiteral("/workflows/%1/duplicate/").arg(source.id)).toStdString(), 500);
    EXPECT_FALSE(await(c->duplicateWorkflow(source)));
    EXPECT_EQ(c->workflows.peek().size(), before.size());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("The server ran into a problem. Try again in a moment."));
}

TEST_F(WorkflowsTest, aDeleteRemovesTheRowAndARefusalKeepsIt)
{
    auto* c = listController();
    // The second page is loaded so that the rows used below are in the list. It also makes the
    // second of the two list requests counted further down.
    await(c->onLoadMore());
    const WorkflowListModel victim = *row(c, QStringLiteral("105"));
    EXPECT_TRUE(await(c->deleteWorkflow(victim)));
    EXPECT_FALSE(row(c, QStringLiteral("105")));
    EXPECT_EQ(c->workflows.peek().size(), 39);
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow deleted successfully"));
    EXPECT_EQ(calls("/workflows/"), 2) << "the list is not reloaded";

    // Workflow 102 is used by a campaign: the server refuses.
    const WorkflowListModel kept = *row(c, QStringLiteral("102"));
    // No failure is set here: the refusal comes from the server's own rule, and the row may leave
    // the list only after the server has agreed.
    EXPECT_FALSE(await(c->deleteWorkflow(kept)));
    EXPECT_TRUE(row(c, QStringLiteral("102")));
    EXPECT_EQ(c->workflows.peek().size(), 39);
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Something went wrong. Please try again."));
}

TEST_F(WorkflowsTest, aTemplateBecomesADraftAndOpens)
{
    // Registers the template controller, so it has to run before core::find looks for it.
    WorkflowTemplateBindings::dependencies();
    auto* c = core::find<WorkflowTemplateController>();
    QString opened;
    QString openedName;
    // Takes the place of the navigation, so that the test sees which workflow would open. It
    // writes to local variables by reference, so each useTemplate call is awaited while they still
    // exist.
    c->openWorkflow = [&](const QString& id, const QString& name) {
        opened = id;
        openedName = name;
    };
    const WorkflowTemplateModel t = WorkflowTemplateModel::sampleTemplates().at(6);
    await(c->useTemplate(t));
    EXPECT_FALSE(c->isCreating.peek());
    const json::Object sent = lastBody("/workflows/", "POST");
    // The size is asserted before the nodes are read, so an empty or missing body stops the test
    // here and not inside at().
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent.at("nodes").as_array().size(), 16u);
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_EQ(openedName, t.name);
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow created successfully"));
    // The new draft is the server's now.
    auto* list = listController();
    EXPECT_EQ(list->workflows.peek().first().id, opened);
    EXPECT_EQ(list->workflows.peek().first().status, QStringLiteral("draft"));

    // A refusal opens nothing.
    opened.clear();
    // Set after the list has been loaded, because listing and creating share this path and the
    // list's request could have used up the failure.
    server().failNext("/workflows/", 400);
    await(c->useTemplate(t));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to create workflow"));
    EXPECT_FALSE(c->isCreating.peek());
}

TEST_F(WorkflowsTest, aChatIsCreatedOpenedAndAnswered)
{
    auto* c = chatController();
    ASSERT_EQ(c->chats.peek().size(), 5) << "user 1's chats";
    EXPECT_EQ(c->filteredChats.peek().size(), 5);
    // The search ignores case: capitals find a title whatever its spelling. The filtered list is
    // kept apart, so the chats themselves stay complete.
    c->onSearchChanged(QStringLiteral("DEAL"));
    ASSERT_EQ(c->filteredChats.peek().size(), 1);
    // Blank text counts as no search, so all five chats return; taken as it stands, three spaces
    // would be looked for in the titles.
    c->onSearchChanged(QStringLiteral("   "));
    EXPECT_EQ(c->filteredChats.peek().size(), 5);

    await(c->createChat());
    EXPECT_EQ(lastBody("/workflow-chats/", "POST"), (json::Object { { "title", "New Chat" } }));
    ASSERT_EQ(c->chats.peek().size(), 6);
    // The new chat is put first in the list, and that is where its id is taken from.
    const QString id = c->chats.peek().first().id;
    await(c->getChatDetail(id));
    ASSERT_TRUE(c->selectedChat.peek());
    EXPECT_TRUE(c->selectedChat.peek()->messages.isEmpty());

    // Blank text sends nothing.
    c->messageController.setText(QStringLiteral("   "));
    await(c->sendMessage(id));
    EXPECT_EQ(calls(QStringLiteral("/workflow-chats/%1/send/").arg(id).toUtf8().constData()), 0);

    c->messageController.setText(QStringLiteral("  Send a welcome email to new contacts  "));
    // A QCoro task starts running when it is called and returns at its first suspension. What
    // sendMessage does before waiting for the server can therefore be checked right here, with no
    // event loop in between.
    QCoro::Task<> sending = c->sendMessage(id);
    // The message shows at once, the composer is empty and the AI is typing.
    ASSERT_EQ(c->selectedChat.peek()->messages.size(), 1);
    // The text is trimmed before it is shown, and the request checked further down carries the
    // same trimmed text.
    EXPECT_EQ(c->selectedChat.peek()->messages.first().content, QStringLiteral("Send a welcome email to new contacts"));
    EXPECT_TRUE(c->messageController.text().isEmpty());
    EXPECT_TRUE(c->isDetailLoading.peek());
    // The task is moved in because it has one owner, and it is finished before the test goes on,
    // so the reply is in the chat.
    await(std::move(sending));
    EXPECT_FALSE(c->isDetailLoading.peek());
    ASSERT_EQ(c->selectedChat.peek()->messages.size(), 2);
    const WorkflowChatMessageModel reply = c->selectedChat.peek()->messages.last();
    EXPECT_FALSE(reply.isUser());
    ASSERT_TRUE(reply.workflowName);
    ASSERT_TRUE(reply.workflowId);
    EXPECT_EQ(lastBody(QStringLiteral("/workflow-chats/%1/send/").arg(id).toUtf8().constData(), "POST"),
        (json::Object { { "message", "Send a welcome email to new contacts" } }));
    // isLoading is a flag apart from isDetailLoading and may still be set after the send. Waiting
    // for it lets a late failure show up in the toasts before they are checked.
    ASSERT_TRUE(spinUntil([&] { return !c->isLoading.peek(); }));
    EXPECT_TRUE(toasts->failures().isEmpty());

    // Deleting the open chat closes it before the list comes back.
    await(c->deleteChat(id));
    EXPECT_FALSE(c->selectedChat.peek());
    EXPECT_EQ(c->chats.peek().size(), 5);
}

TEST_F(WorkflowsTest, aWorkflowTheChatBuildsJoinsTheSidebarsActiveWorkflows)
{
    auto* account = core::put<AccountController>();
    // Compares only the start of the name, as the server may cut or extend it. A workflow without
    // a name counts as empty text and does not match the prefix.
    const auto named = [account](const QString& start) {
        for (const ActiveWorkflow& w : account->sidebarWorkflows.peek())
            if (w.name.value_or(QString()).startsWith(start))
                return true;
        return false;
    };
    // The sidebar's first load is finished before the chat begins, so an answer still under way
    // cannot be taken for the update looked for later.
    ASSERT_TRUE(spinUntil([account] { return !account->sidebarWorkflows.peek().isEmpty(); }));
    ASSERT_TRUE(waitForAnswers());
    auto* c = chatController();
    const QString id = c->chats.peek().first().id;
    await(c->getChatDetail(id));
    c->messageController.setText(QStringLiteral("Send a welcome email to new contacts"));
    await(c->sendMessage(id));
    ASSERT_TRUE(c->selectedChat.peek()->messages.last().workflowId);
    // The send has ended, but the sidebar gets its new entry from work that nobody here awaits, so
    // it is polled.
    EXPECT_TRUE(spinUntil([&] { return named(QStringLiteral("Chat: Send a welcome")); }));
    // Takes out the controller this test put in, so that later tests do not find it in the shared
    // locator.
    core::ServiceLocator::instance().remove<AccountController>();
}

TEST_F(WorkflowsTest, aFailedSendIsMarkedAndCanBeSentAgain)
{
    auto* c = chatController();
    QString offline;
    // Finds the chat by title. The server refuses sends to this one without a failure being set,
    // so the refusal would also meet a second try.
    for (const WorkflowChatModel& chat : c->chats.peek())
        if (chat.title == u"Offline builder")
            offline = chat.id;
    ASSERT_FALSE(offline.isEmpty());
    await(c->getChatDetail(offline));
    c->messageController.setText(QStringLiteral("Remind me of overdue tasks"));
    await(c->sendMessage(offline));
    ASSERT_EQ(c->selectedChat.peek()->messages.size(), 1);
    const WorkflowChatMessageModel failed = c->selectedChat.peek()->messages.first();
    EXPECT_TRUE(failed.notSent) << "a refused send never reads as sent";
    // The failure is told in two ways: errorMessage keeps the server's reason, and the toast says
    // in fixed words what became of the message.
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Message not sent. Please try again."));
    EXPECT_FALSE(c->isDetailLoading.peek());

    // A reload of the chat keeps the unsent message, marked.
    await(c->getChatDetail(offline));
    ASSERT_EQ(c->selectedChat.peek()->messages.size(), 1);
    EXPECT_TRUE(c->selectedChat.peek()->messages.first().notSent);

    // Sent again to a chat that takes it, the mark goes.
    const QString good = c->chats.peek().first().id;
    await(c->getChatDetail(good));
    // Fails one send only, so the same message can get through when it is sent again.
    server().failNext(QStringLiteral("/workflow-chats/%1/send/").arg(good).toStdString(), 500);
    c->messageController.setText(QStringLiteral("hello"));
    await(c->sendMessage(good));
    // The id belongs to the message kept on this side, and retrySend finds the message to send
    // again by it.
    const QString localId = c->selectedChat.peek()->messages.last().id;
    ASSERT_TRUE(c->selectedChat.peek()->messages.last().notSent);
    await(c->retrySend(localId));
    // Every message is checked, not only the last one, since a retry that added a copy would leave
    // the marked one further up.
    for (const WorkflowChatMessageModel& m : c->selectedChat.peek()->messages)
        EXPECT_FALSE(m.notSent) << m.content.toStdString();
    EXPECT_EQ(c->selectedChat.peek()->messages.last().role, QStringLiteral("assistant"));
}

TEST_F(WorkflowsTest, theChatAskedForLastWins)
{
    auto* c = chatController();
    const QString a = c->chats.peek().at(1).id;
    const QString b = c->chats.peek().at(2).id;
    // The answer for the first chat is held back for 400 ms, so the second chat, asked for later,
    // is answered earlier.
    server().delayNext(QStringLiteral("/workflow-chats/%1/").arg(a).toStdString(), 400);
    QCoro::Task<> slow = c->getChatDetail(a);
    await(c->getChatDetail(b));
    // The late answer has to be in before the check. Without this wait the test would pass even if
    // that answer replaced the chat on show.
    await(std::move(slow));
    ASSERT_TRUE(c->selectedChat.peek());
    EXPECT_EQ(c->selectedChat.peek()->id, b);
    // A refused list keeps the chats and records why.
    server().failNext("/workflow-chats/", 500);
    await(c->getChatList());
    EXPECT_EQ(c->chats.peek().size(), 5);
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
}
