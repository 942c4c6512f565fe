#include "home_fixture.h"

#include "common_widgets/scroll_end/scroll_end.h"

#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace testing_support;

namespace {

struct QueryCase {
    const char* name;
    // Read as Latin-1, like query; only search is decoded as UTF-8, so text outside Latin-1
    // belongs in that field alone.
    const char* view;
    const char* search;
    int page; // All Contacts only: the page asked for with loadMore
    int pageSize; // All Contacts only
    // Compared as one whole string, so the order of the parameters and their percent-encoding
    // count as much as the values.
    const char* query;
};

// An empty search leaves the parameter out altogether. In "Chen & co" the & has to travel as %26:
// sent bare, it would end the search value and start a new parameter. Manual and Device share the
// endpoint and differ only in the source condition at the end.
const QueryCase kQueries[] = {
    { "all contacts, first page", "All Contacts", "", 1, 20, "page=1&page_size=20&ordering=-createdAt&all=false" },
    { "all contacts, searched", "All Contacts", "Chen & co", 1, 20,
        "page=1&page_size=20&search=Chen%20%26%20co&ordering=-createdAt&all=false" },
    { "all contacts, third page of 50", "All Contacts", "", 3, 50,
        "page=3&page_size=50&ordering=-createdAt&all=false" },
    { "manual", "Manual", "ana", 1, 20,
        "page=1&page_size=20&search=ana&ordering=-createdAt&all=false&source_not_in=Mobile" },
    { "device", "Device", "", 1, 20, "page=1&page_size=20&ordering=-createdAt&all=false&source=Mobile" },
};

} // namespace

namespace {

// The n-th contact loaded in both views: which contacts the first pages
// hold is the seed's business, not the test's.
qint64 inBoth(const HomeController& c, int n = 0)
{
    // Only membership is taken from the Manual list; the walk below follows the order of the All
    // list.
    QList<qint64> manual;
    for (const ContactData& row : c.manual.state.rows.peek())
        manual.append(row.id);
    // The counter moves only for rows found in both lists, because && stops before seen++ for the
    // others. With All holding 9, 4, 7 and Manual holding 7, 9, n = 1 passes 9, skips 4 and
    // returns 7.
    int seen = 0;
    for (const ContactData& row : c.all.state.rows.peek())
        if (manual.contains(row.id) && seen++ == n)
            return row.id;
    // 0 means there is no such contact, so callers must check for it before using the id.
    return 0;
}

// Gives 0 when the list holds n rows or fewer, so a short page fails the caller's assertion
// instead of reading past the end. n must not be negative.
qint64 loadedAt(const HomeController& c, int n)
{
    const auto rows = c.all.state.rows.peek();
    return n < rows.size() ? rows.at(n).id : 0;
}

} // namespace

TEST_F(HomeTest, eachViewAsksForItsExactQuery)
{
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(c.name);
        HomeController controller;
        // The load below is called directly, without waiting out the pause after typing, so the
        // text must already be in place for the searched cases to match.
        controller.onSearchChanged(QString::fromUtf8(c.search));
        const QString view = QString::fromLatin1(c.view);
        if (view == QLatin1String("Manual")) {
            EXPECT_TRUE(await(controller.getManualContacts()));
        } else if (view == QLatin1String("Device")) {
            EXPECT_TRUE(await(controller.getDeviceContacts()));
        } else {
            // Page and size come straight from the case, so the third page of 50 is reached
            // without loading the first two. Success is read from the error text, which must stay
            // empty.
            await(controller.all.loadPage(c.page, c.pageSize));
            EXPECT_TRUE(controller.all.state.error.peek().isEmpty());
        }
        EXPECT_EQ(lastRawQuery("/contacts/"), QString::fromLatin1(c.query));
    }
}

TEST_F(HomeTest, twoKeystrokesInsideTheDebounceSendOneRequest)
{
    HomeController* h = home();
    // Set before typing, because the open tab decides which list a search reloads.
    h->currentContactTab = QStringLiteral("All Contacts");
    server().resetCounts();
    h->onSearchChanged(QStringLiteral("Ch"));
    h->onSearchChanged(QStringLiteral("Chen"));
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/") == 1; }));
    // Once the pause is over and nothing loads, a second request would have been answered.
    auto* debounce = h->findChild<QTimer*>(QStringLiteral("searchDebounce"));
    ASSERT_NE(debounce, nullptr);
    // Both halves are needed: an idle timer shows that no further request is pending, and a
    // finished load shows that the answer has reached the rows checked below.
    const auto settled = [h, debounce] { return !debounce->isActive() && !h->all.state.isLoading.peek(); };
    ASSERT_TRUE(spinUntil(settled));
    EXPECT_EQ(calls("/contacts/"), 1);
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue(QStringLiteral("search")), QStringLiteral("Chen"));
    // Contact 7 is the only seeded match for "Chen", so any further row would mean that the search
    // was not applied.
    EXPECT_EQ(idsOf(h->all.state.rows.peek()), QList<qint64> { 7 });

    // The saved-lists view reloads nothing of the home's own.
    h->currentContactTab = QStringLiteral("Contact Lists");
    h->onSearchChanged(QStringLiteral("Nakamura"));
    // The timer starts on this tab too, so the count proves something only after the pause has run
    // out.
    ASSERT_TRUE(debounce->isActive());
    ASSERT_TRUE(spinUntil(settled));
    EXPECT_EQ(calls("/contacts/"), 1);
}

TEST_F(HomeTest, overlappingPageLoadsShowOnlyTheLatestPage)
{
    // A separate controller loads page three undisturbed, which gives the expected ids without
    // writing seed data into the test.
    HomeController reference;
    await(reference.all.loadPage(3, 5));
    const QList<qint64> pageThree = idsOf(reference.all.state.rows.peek());
    ASSERT_EQ(pageThree.size(), 5);

    HomeController controller;
    // The delay hits only the next request, so page two must be asked for first. Page three then
    // overtakes it and is answered while page two is still held back.
    server().delayNext("/contacts/", 600);
    auto slow = controller.all.loadPage(2, 5);
    await(controller.all.loadPage(3, 5));
    EXPECT_EQ(idsOf(controller.all.state.rows.peek()), pageThree);
    await(std::move(slow)); // superseded: its rows are dropped
    // Checked again after the late answer, the moment at which stale rows could replace the newer
    // page.
    EXPECT_EQ(idsOf(controller.all.state.rows.peek()), pageThree);
    EXPECT_EQ(controller.all.state.page.peek(), 3);
    EXPECT_FALSE(controller.all.state.isLoading.peek());
}

TEST_F(HomeTest, deletingTrimsTheViewsAndTotalsNeverGoBelowZero)
{
    HomeController controller;
    ASSERT_TRUE(await(controller.getContactData()));
    ASSERT_TRUE(await(controller.getManualContacts()));
    // Two rows are deleted from a total of 1, so plain subtraction would give -1; the list must
    // stop at 0.
    controller.all.state.total = 1; // a total behind the rows it counts
    const qint64 a = loadedAt(controller, 0);
    // Picks the first Manual row other than a; 0 means none was found, which the assertion below
    // catches.
    qint64 b = 0;
    for (const ContactData& row : controller.manual.state.rows.peek())
        if (row.id != a && !b)
            b = row.id;
    ASSERT_TRUE(a && b);
    controller.toggleContactSelection(a);
    // Three toggles choose, drop and choose again, so b ends up selected exactly once.
    controller.toggleContactSelection(b);
    controller.toggleContactSelection(b);
    controller.toggleContactSelection(b);
    const qint64 manualBefore = controller.manual.state.total.peek();

    EXPECT_TRUE(await(controller.deleteRows(controller.all.state.selectedIds.peek())).allDone());
    EXPECT_EQ(controller.all.state.total.peek(), 0);
    // Here the full two come off, since this total was not lowered beforehand.
    EXPECT_EQ(controller.manual.state.total.peek(), manualBefore - 2);
    EXPECT_FALSE(idsOf(controller.all.state.rows.peek()).contains(a));
    EXPECT_FALSE(idsOf(controller.manual.state.rows.peek()).contains(b));
    EXPECT_TRUE(controller.all.state.selectedIds.peek().isEmpty());
    EXPECT_TRUE(controller.errorMessage.peek().isEmpty());
}

TEST_F(HomeTest, aDeleteTheServerDidNotCarryOutRemovesNothing)
{
    HomeController controller;
    ASSERT_TRUE(await(controller.getContactData()));
    const qint64 total = controller.all.state.total.peek();

    // Contact 40 belongs to another business: the server keeps it.
    const qint64 first = loadedAt(controller, 0);
    const qint64 second = loadedAt(controller, 1);
    ASSERT_TRUE(first && second);
    controller.toggleContactSelection(first);
    controller.toggleContactSelection(40);
    EXPECT_FALSE(await(controller.deleteRows(controller.all.state.selectedIds.peek())).allDone());
    // One request can succeed in part: the message counts both outcomes, and the total falls by
    // the one row really deleted, not by the two chosen.
    EXPECT_EQ(controller.errorMessage.peek(), QStringLiteral("1 deleted, 1 failed"));
    EXPECT_EQ(controller.all.state.total.peek(), total - 1);
    EXPECT_FALSE(idsOf(controller.all.state.rows.peek()).contains(first));

    server().failNext("/contacts/bulk_delete/", 500);
    // Contact 40 is still chosen from the partial delete, so this request covers two ids, and both
    // must survive the failure.
    controller.toggleContactSelection(second);
    EXPECT_FALSE(await(controller.deleteRows(controller.all.state.selectedIds.peek())).anyDone());
    EXPECT_FALSE(controller.errorMessage.peek().isEmpty());
    EXPECT_TRUE(idsOf(controller.all.state.rows.peek()).contains(second));
    // The rows the server did not delete stay chosen, as after a partial delete.
    EXPECT_TRUE(controller.all.state.selectedIds.peek().contains(second));
    EXPECT_TRUE(controller.all.state.selectedIds.peek().contains(40));
    // The flag has to fall on the failure path too, or the controller would go on reporting a
    // delete in progress.
    EXPECT_FALSE(controller.isDeleting.peek());
}

TEST_F(HomeTest, aRemarkIsSentTrimmedAndShownAsTyped)
{
    ToastCapture toasts;
    HomeController controller;
    ASSERT_TRUE(await(controller.getContactData()));
    ASSERT_TRUE(await(controller.getManualContacts()));
    // The contact must be in both lists, because the loop below looks it up in each of them.
    const qint64 id = inBoth(controller);
    ASSERT_NE(id, 0);
    // The blanks at both ends tell the two forms apart: the body must carry the trimmed text,
    // while the rows keep what was typed.
    ASSERT_TRUE(await(controller.updateRemark(id, QStringLiteral("  Call back Monday "))));
    EXPECT_EQ(json::Reader(lastBody("/contacts/update_remarks/")).string("remark"), QStringLiteral("Call back Monday"));
    for (const auto* list : { &controller.all.state.rows, &controller.manual.state.rows }) {
        // Held in a local so that begin, end and the iterator found all belong to the same list.
        const auto rows = list->peek();
        const auto it = std::find_if(rows.begin(), rows.end(), [id](const ContactData& c) { return c.id == id; });
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->remarks, QStringLiteral("  Call back Monday "));
    }
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Remark updated successfully")));

    server().failNext("/contacts/update_remarks/", 500);
    EXPECT_FALSE(await(controller.updateRemark(id, QStringLiteral("x"))));
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Failed to update remark")));
}

TEST_F(HomeTest, aCallRemarkChangeReachesEveryLoadedList)
{
    HomeController controller;
    ASSERT_TRUE(await(controller.getContactData()));
    ASSERT_TRUE(await(controller.getManualContacts()));
    const qint64 id = inBoth(controller);
    ASSERT_NE(id, 0);
    QString statusBefore;
    for (const ContactData& row : controller.all.state.rows.peek())
        if (row.id == id)
            statusBefore = row.callStatus;
    // With false as the last argument the request carries no call_status, and the rows must keep
    // the status noted above.
    ASSERT_TRUE(await(controller.updateContactStatus(id, QStringLiteral("Wants a demo next week"), false)));
    const json::Object sent = lastBody("/contacts/update_call_status/");
    EXPECT_FALSE(sent.contains("call_status"));
    for (const auto* list : { &controller.all.state.rows, &controller.manual.state.rows }) {
        const auto rows = list->peek();
        const auto it = std::find_if(rows.begin(), rows.end(), [id](const ContactData& c) { return c.id == id; });
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->callRemark, QStringLiteral("Wants a demo next week"));
        EXPECT_EQ(it->callStatus, statusBefore); // the status is left as it was
    }
}

TEST_F(HomeTest, movingToLeadsTakesTheRowsOutOnlyAfterTheServerAgreed)
{
    HomeController controller;
    ASSERT_TRUE(await(controller.getContactData()));
    const qint64 total = controller.all.state.total.peek();
    const qint64 id = loadedAt(controller, 0);
    ASSERT_NE(id, 0);
    controller.toggleContactSelection(id);

    server().failNext("/contacts/move_to_leads/", 500);
    EXPECT_FALSE(await(controller.moveContactsToLeads()));
    EXPECT_TRUE(idsOf(controller.all.state.rows.peek()).contains(id));
    // The selection survives the refusal, which is what lets the second call, made without
    // arguments, move the same contact.
    EXPECT_EQ(controller.all.state.selectedIds.peek(), QList<qint64> { id });

    EXPECT_TRUE(await(controller.moveContactsToLeads()));
    EXPECT_FALSE(idsOf(controller.all.state.rows.peek()).contains(id));
    EXPECT_EQ(controller.all.state.total.peek(), total - 1);
    EXPECT_TRUE(controller.all.state.selectedIds.peek().isEmpty());
}

TEST_F(HomeTest, scrollingToTheEndLoadsTheNextPageOnce)
{
    HomeController controller;
    // Must be set before the first load: the test counts on 5 rows now and 10 after one more page.
    controller.all.state.pageSize = 5;
    ASSERT_TRUE(await(controller.getContactData()));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    scroll_end::onReached(
        &bar, &controller, [&controller] { QCoro::connect(controller.loadMoreContacts(), &controller, [] {}); });
    server().resetCounts();
    // Just short of the end distance: no page is asked for.
    bar.setValue(1000 - scroll_end::kEndDistance - 1);
    flushEvents();
    // Gives a wrongly sent request time to arrive, so that the zero below means none was made.
    EXPECT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/contacts/"), 0);
    bar.setValue(1000);
    // isLoadingMore is also false before the load starts, so the row count is what shows that the
    // second page has arrived.
    ASSERT_TRUE(spinUntil(
        [&] { return !controller.all.state.isLoadingMore.peek() && controller.all.state.rows.peek().size() == 10; }));
    EXPECT_EQ(calls("/contacts/"), 1);
    EXPECT_EQ(controller.all.state.page.peek(), 2);
}

TEST_F(HomeTest, aServerErrorPageNeverReachesTheToast)
{
    struct Case {
        const char* name;
        // The complete HTTP answer, status and content type included, sent by the peer as it
        // stands.
        QByteArray answer;
        QString toast;
    };
    // Both cases expect the same sentence: the body of a 5xx answer is not shown even when, as in
    // the second case, it is short and readable JSON.
    const Case cases[] = {
        { "an HTML traceback",
            testing_support::RawHttpPeer::answer(500, "text/html",
                "<html><body><h1>Traceback (most recent call last)</h1><pre>File \"views.py\", line 12, in list\n"
                "KeyError: 'aisha.bello@coastlinefreight.example'</pre></body></html>"),
            QStringLiteral("The server ran into a problem. Try again in a moment.") },
        { "a short detail",
            testing_support::RawHttpPeer::answer(503, "application/json", R"({"detail":"Down for maintenance."})"),
            QStringLiteral("The server ran into a problem. Try again in a moment.") },
    };
    testing_support::RawHttpPeer peer;
    // Redirected before any controller is built, so that every request of this test goes to the
    // peer.
    testing_support::useBaseUrl(peer.baseUrl());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.setAnswer(c.answer);
        // Created anew for each case, so a toast from one answer cannot be counted against the
        // next.
        testing_support::ToastCapture toasts;
        HomeController controller;
        EXPECT_FALSE(testing_support::await(controller.getManualContacts()));
        // The list says it in the words every page uses; no toast repeats it.
        EXPECT_TRUE(toasts.failures().isEmpty()) << toasts.failures().join(u'|').toStdString();
        // Only the ending is compared, which leaves room for words that name the list before the
        // shared sentence.
        EXPECT_TRUE(controller.manual.state.error.peek().endsWith(c.toast))
            << controller.manual.state.error.peek().toStdString();
    }
}
