// The invitation and unsubscribe controllers against the stand-in: the
// list addresses, paging and "has more", a failed page asked for again, a
// superseded search, the three send bodies, resend, a partial bulk delete,
// the export download and the unsubscribe list's role refusal.

#include "invites_fixture.h"

#include "service/invites_service.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::ToastCapture;
using testing_support::waitForAnswers;

namespace {

// The search text is percent-encoded: a space becomes %20, & becomes %26 and # becomes %23. Left
// as they are, "a&b #c" would end the search value at the & and cut the address off at the #. An
// empty search or status leaves its key out altogether, where "status=" would be a different
// request.
TEST_F(InvitesTest, listAddressesCarryTheSearchAndStatusOnlyWhenGiven)
{
    EXPECT_EQ(InvitesController::listUrl(2, "a b", "Pending"),
        url("/invitation/?ordering=-invited_date&page=2&page_size=20&search=a%20b&status=Pending"));
    EXPECT_EQ(InvitesController::listUrl(1, "", ""), url("/invitation/?ordering=-invited_date&page=1&page_size=20"));
    EXPECT_EQ(InvitesController::listUrl(1, "", "Opened"),
        url("/invitation/?ordering=-invited_date&page=1&page_size=20&status=Opened"));
    EXPECT_EQ(UnsubscribeListController::listUrl(3, "a&b #c"),
        url("/unsubscribe-list/?ordering=-unsubscribed_at&page=3&page_size=20&search=a%26b%20%23c"));
}

TEST_F(InvitesTest, pagesOfTwentyUntilTheServerHasNoMore)
{
    InvitesController* c = invites();
    const core::ListState<InviteRow>& s = c->allInvites.state;
    // No fetch is asked for here: the first page loads once the controller is obtained. Waiting
    // for rows as well as for a settled state avoids reading the list before that load has begun.
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    EXPECT_EQ(s.rows.peek().size(), 20);
    EXPECT_TRUE(s.hasMore.peek());
    const qint64 total = s.total.peek();
    EXPECT_GT(total, 100);
    // The cap ends the loop if "has more" stays set. Twenty further pages allow for 420 rows in
    // all; a longer list would stop short and fail the check below.
    int loads = 0;
    while (s.hasMore.peek() && loads < 20) {
        // True asks for the page after the last one held and appends its rows, while false, used
        // further down, starts the list again from its first page.
        await(c->fetchInvites(true));
        ++loads;
    }
    EXPECT_FALSE(s.hasMore.peek());
    // Equality with the server's total shows that the pages joined up: a page left out would make
    // the count too small, and rows added twice would make it too large.
    EXPECT_EQ(s.rows.peek().size(), total);
    // Newest first, as the server orders them.
    for (qsizetype i = 1; i < s.rows.peek().size(); ++i)
        EXPECT_GE(s.rows.peek()[i - 1].value("invited_date"), s.rows.peek()[i].value("invited_date"));
    // Every status arrives lower-cased.
    for (const InviteRow& r : s.rows.peek())
        EXPECT_EQ(r.value("status"), r.value("status").toLower());

    // The pending list asks with its status and holds only pending rows.
    await(c->fetchInvites(false, QStringLiteral("Pending")));
    // The request spells the status "Pending", while the rows hold "pending", so code that
    // compares a row's status must use the lower-case form.
    EXPECT_EQ(lastQuery("/invitation/").queryItemValue("status"), "Pending");
    ASSERT_FALSE(c->pendingInvites.state.rows.peek().isEmpty());
    for (const InviteRow& r : c->pendingInvites.state.rows.peek())
        EXPECT_EQ(r.value("status"), "pending");
    // Addresses are compared to show that the very same list object comes back. The lookup ignores
    // case and takes both "open" and "opened"; a status without a list of its own, such as
    // "expired", falls back to the all list.
    EXPECT_EQ(&c->listFor("open"), &c->openedInvites);
    EXPECT_EQ(&c->listFor("OPENED"), &c->openedInvites);
    EXPECT_EQ(&c->listFor("expired"), &c->allInvites);
}

TEST_F(InvitesTest, aFailedNextPageKeepsItsNumberAndIsAskedForAgain)
{
    InvitesController* c = invites();
    const core::ListState<InviteRow>& s = c->allInvites.state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    // Requests already under way must be answered before the failure is armed, or one of them
    // could use it up and the page fetch would succeed.
    ASSERT_TRUE(waitForAnswers());
    ToastCapture toasts;
    server().failNext("/invitation/", 500);
    await(c->fetchInvites(true));
    // The page number moves on only after a success. It stays at 1 when page 2 fails, so the next
    // call asks for page 2 again and the rows go from 20 to 40. Had it advanced, that call would
    // ask for page 3 and leave a gap of twenty rows.
    EXPECT_EQ(s.page.peek(), 1);
    EXPECT_EQ(s.rows.peek().size(), 20);
    // A failure is told twice, in the controller's message and in a toast. The message is cleared
    // by the next success, so an old error does not stay beside fresh rows.
    EXPECT_EQ(c->errorMessage.peek(), "The server ran into a problem. Try again in a moment.");
    EXPECT_TRUE(toasts.failures().contains("The server ran into a problem. Try again in a moment."));
    await(c->fetchInvites(true));
    EXPECT_EQ(lastQuery("/invitation/").queryItemValue("page"), "2");
    EXPECT_EQ(s.rows.peek().size(), 40);
    EXPECT_TRUE(c->errorMessage.peek().isEmpty());
}

TEST_F(InvitesTest, aSearchReloadsTheVisibleListOnceAfterTheLastChange)
{
    InvitesController* c = invites();
    ASSERT_TRUE(spinUntil([&] { return settled(c->allInvites.state); }));
    // The pending list is loaded before calls are counted, so that the one further request can be
    // put down to the search.
    await(c->fetchInvites(false, QStringLiteral("Pending")));
    ASSERT_TRUE(waitForAnswers());
    // This field decides which list a search reloads. Without it the request below would not be
    // expected to carry the pending status.
    c->currentStatus = QStringLiteral("Pending");
    const int before = calls("/invitation/");
    // The two changes follow each other with no event loop between them, as quick typing would.
    // The first must be dropped in favour of the second, so one request goes out and carries
    // "priya".
    c->onSearchChanged(QStringLiteral("x"));
    c->onSearchChanged(QStringLiteral("priya"));
    ASSERT_TRUE(spinUntil([&] { return calls("/invitation/") > before && settled(c->pendingInvites.state); }));
    // Waiting once more gives a surplus request time to show up in the count, which must be
    // exactly one higher than before.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(calls("/invitation/"), before + 1);
    const QUrlQuery q = lastQuery("/invitation/");
    EXPECT_EQ(q.queryItemValue("search"), "priya");
    EXPECT_EQ(q.queryItemValue("status"), "Pending");
    EXPECT_EQ(q.queryItemValue("page"), "1");

    // An older answer that comes late never replaces the newer one.
    server().delayNext("/invitation/", 600);
    // This text is meant to match no row, so if the late answer were taken the list would end up
    // empty. The text is set before the fetch starts, as the two requests must differ in their
    // search.
    c->pendingInvites.state.searchText = QStringLiteral("zzz-nothing");
    // The older fetch is started but not awaited, so it is still waiting for its delayed answer
    // when the newer one is sent. The task is kept in a variable for the rest of the test.
    QCoro::Task<> older = c->fetchInvites(false, QStringLiteral("Pending"));
    c->pendingInvites.state.searchText = QString();
    await(c->fetchInvites(false, QStringLiteral("Pending")));
    // The delayed answer has to arrive before the rows are checked. Without this wait the test
    // would pass simply because the older answer had not come yet.
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return settled(c->pendingInvites.state); }));
    EXPECT_FALSE(c->pendingInvites.state.rows.peek().isEmpty());
}

TEST_F(InvitesTest, eachSendFormGoesOutAsItsExactBody)
{
    InvitesController* c = invites();
    ASSERT_TRUE(spinUntil([&] { return settled(c->allInvites.state); }));
    // One case pairs a body made by the controller's helpers with the text expected on the wire
    // and with whether the server accepts it.
    struct Case {
        const char* what;
        json::Object body;
        const char* sent;
        bool ok;
    };
    const QList<Case> cases {
        { "addresses", InvitesController::emailBody({ " ann@x.example", "bo@y.example" }),
            R"({"emails":["ann@x.example","bo@y.example"]})", true },
        { "a WhatsApp number", InvitesController::whatsappBody("98765 43210", "91"),
            R"({"phone":"9876543210","country_code":"+91"})", true },
        { "a saved contact list", InvitesController::listBody(1, "contact"), R"({"list_id":1,"list_type":"contact"})",
            true },
        { "a list of another business", InvitesController::listBody(999, "partner"),
            R"({"list_id":999,"list_type":"partner"})", false },
        { "a malformed address", InvitesController::emailBody({ "not-an-address" }), R"({"emails":["not-an-address"]})",
            false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // An accepted send reloads the list, so the answers of the previous case are let in before
        // the next send starts.
        ASSERT_TRUE(waitForAnswers());
        const bool ok = await(c->sendInvitations(k.body));
        EXPECT_EQ(ok, k.ok) << c->errorMessage.peek().toStdString();
        const auto seen = server().lastRequest("/invitation/", "POST");
        ASSERT_TRUE(seen);
        // The raw bytes are compared, so key order and the lack of spaces count here, unlike in a
        // comparison of parsed objects.
        EXPECT_EQ(QByteArray::fromStdString(seen->body), QByteArray(k.sent));
        // The flag must be cleared after a refusal as well as after a success, or a screen that
        // follows it would stay busy.
        EXPECT_FALSE(c->isSending.peek());
        if (!k.ok)
            EXPECT_TRUE(c->errorMessage.peek().startsWith("Failed to send invitations: 4"));
    }
    // A send reloads the all list: the new invitations lead it.
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return settled(c->allInvites.state); }));
    // The list is ordered newest first, so an invitation just sent stands in the front row, and
    // its status is pending.
    EXPECT_EQ(c->allInvites.state.rows.peek().front().value("status"), "pending");
}

TEST_F(InvitesTest, resendTellsItsOutcome)
{
    InvitesController* c = invites();
    const core::ListState<InviteRow>& s = c->allInvites.state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    // Minus one stands for "not found yet", and the "< 0" tests keep the first match of each
    // status. The assertions after the loop stop the test if the first page lacks either kind,
    // since the calls below need real ids.
    qint64 pending = -1, completed = -1;
    for (const InviteRow& r : s.rows.peek()) {
        if (r.value("status") == u"pending" && pending < 0)
            pending = r.id;
        if (r.value("status") == u"completed" && completed < 0)
            completed = r.id;
    }
    ASSERT_GT(pending, 0);
    ASSERT_GT(completed, 0);
    ToastCapture toasts;
    EXPECT_TRUE(await(c->resendInvite(pending)));
    // The id travels in the address alone, and the request's body is empty.
    EXPECT_EQ(server().lastRequest(QStringLiteral("/invitation/%1/resend/").arg(pending).toStdString())->body, "");
    EXPECT_FALSE(await(c->resendInvite(completed)));
    // An id that belongs to no invitation ends like a refused one: the call returns false and
    // shows the same toast.
    EXPECT_FALSE(await(c->resendInvite(-1)));
    // The exact list also checks the order and that a call shows one toast, not several.
    EXPECT_EQ(toasts.messages(),
        QStringList({ "Invite resent successfully", "Failed to resend invite", "Failed to resend invite" }));
}

TEST_F(InvitesTest, aPartialBulkDeleteRemovesOnlyWhatTheServerRemoved)
{
    InvitesController* c = invites();
    core::ListState<InviteRow>& s = c->allInvites.state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    const qint64 mine = s.rows.peek()[0].id;
    // The server does not let this user delete an invitation of another business, so pairing it
    // with a row of the user's own gives one success and one failure in a single request.
    const qint64 foreign = 124; // of business 2
    const qint64 total = s.total.peek();
    s.setSelection({ mine, foreign });
    const BulkOutcome outcome = await(c->deleteRows(c->allInvites.state.selectedIds.peek()));
    EXPECT_EQ(outcome.done, QList<qint64>({ mine }));
    EXPECT_EQ(outcome.failed, QList<qint64>({ foreign }));
    // Builds the expected body from the ids at hand: if mine were 7, it would read
    // {"ids":[7,124]}, in the order of the selection.
    const std::optional<json::Object> both = json::parseObject(
        QByteArray(R"({"ids":[)") + QByteArray::number(mine) + "," + QByteArray::number(foreign) + "]}");
    ASSERT_TRUE(both);
    EXPECT_EQ(lastBody("/invitation/bulk_delete/"), *both);
    // The deleted row leaves the list and the total drops by one without a reload being asked for
    // here. Lowering the total by the size of the selection would make it two too small, not one.
    EXPECT_FALSE(s.find(mine));
    EXPECT_EQ(s.total.peek(), total - 1);
    EXPECT_EQ(c->errorMessage.peek(), "1 deleted, 1 failed");
    // The refused id stays selected while the deleted one is dropped, so the selection holds what
    // is still left to deal with.
    EXPECT_EQ(s.selectedIds.peek(), QList<qint64>({ foreign }));
    EXPECT_FALSE(c->isDeleting.peek());

    // One id goes as a one-element list.
    const qint64 next = s.rows.peek()[0].id;
    s.setSelection({ next });
    // When all ids succeed nothing is left selected, in contrast to the partial case above.
    EXPECT_TRUE(await(c->deleteRows(c->allInvites.state.selectedIds.peek())).allDone());
    EXPECT_EQ(lastBody("/invitation/bulk_delete/"),
        json::parseObject(QByteArray(R"({"ids":[)") + QByteArray::number(next) + "]}").value());
    EXPECT_TRUE(s.selectedIds.peek().isEmpty());
}

TEST_F(InvitesTest, theExportIsTheServersWorkbookOrItsReason)
{
    // Calls the service directly, without a controller, and so checks the result type itself:
    // bytes on success, a readable reason on failure.
    const Result<QByteArray> book = await(InvitesService::downloadExport());
    ASSERT_TRUE(book.ok()) << book.error.toStdString();
    // A workbook of this kind is a ZIP archive, and those four bytes open a ZIP file. An error
    // page or JSON sent in its place would fail here.
    EXPECT_TRUE(book.value->startsWith("PK\x03\x04"));
    server().failNext("/invitation/export/", 500);
    EXPECT_EQ(await(InvitesService::downloadExport()).error, "The server ran into a problem. Try again in a moment.");
}

TEST_F(InvitesTest, theUnsubscribeListPagesForAMasterAdministratorOnly)
{
    UnsubscribeListController* c = unsubscribes();
    const core::ListState<UnsubscribeData>& s = c->unsubscribes.state;
    ASSERT_TRUE(spinUntil([&] { return settled(s) && !s.rows.peek().isEmpty(); }));
    EXPECT_EQ(s.rows.peek().size(), 20);
    EXPECT_GT(s.total.peek(), 60);
    // The raw query is compared to show that no search key is sent when there is no search text,
    // and to fix the order of the keys.
    EXPECT_EQ(lastRawQuery("/unsubscribe-list/"), "ordering=-unsubscribed_at&page=1&page_size=20");
    // Ten further pages allow for 220 rows; the cap keeps the loop finite if "has more" is not
    // cleared.
    int loads = 0;
    while (s.hasMore.peek() && loads < 10) {
        await(c->fetchUnsubscribeList(true));
        ++loads;
    }
    EXPECT_EQ(s.rows.peek().size(), s.total.peek());
    EXPECT_FALSE(s.hasMore.peek());
    // Newest first.
    for (qsizetype i = 1; i < s.rows.peek().size(); ++i)
        EXPECT_GE(*s.rows.peek()[i - 1].unsubscribedAt, *s.rows.peek()[i].unsubscribedAt);

    // The filter: e-mail and country by part, the reason by equality.
    c->reasonFilter = QStringLiteral("NOT INTERESTED");
    for (const UnsubscribeData& d : c->filteredUnsubscribes())
        EXPECT_EQ(d.reason->toLower(), "not interested");
    EXPECT_FALSE(c->filteredUnsubscribes().isEmpty());
    // Setting the field is enough to filter, but applying it is what records an entry among the
    // applied filters. That entry is removed by its key, "reason", not by its value.
    c->applyUnsubscribeFilter();
    ASSERT_EQ(c->appliedFilters.peek().size(), 1);
    c->removeAppliedFilter(QStringLiteral("reason"));
    EXPECT_TRUE(c->appliedFilters.peek().isEmpty());

    // An administrator who is not the master is refused by the server.
    core::ServiceLocator::instance().reset();
    signInAs(2);
    UnsubscribeListController* other = unsubscribes();
    ASSERT_TRUE(spinUntil([&] { return settled(other->unsubscribes.state) && calls("/unsubscribe-list/") > 0; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(other->unsubscribes.state.rows.peek().isEmpty());
    // A refusal must leave an error behind. An empty list alone would look the same as a business
    // where nobody has unsubscribed.
    EXPECT_FALSE(other->unsubscribes.state.error.peek().isEmpty());
    // Asks the server without the controller, so the 403 shows that the refusal is the server's
    // own and not a check made in the client.
    const auto raw = rawGet("/unsubscribe-list/?page=1");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->status, 403);
}

} // namespace
