// Paging, search debounce, refusals and stale answers of the own-contacts,
// master-contacts and saved-list controllers, against the stand-in.

#include "contacts_fixture.h"

#include "controller/contact_list_controller.h"
#include "controller/master_contacts_controller.h"
#include "controller/my_contacts_controller.h"

#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// The search pause is over and nothing loads: a second request would have
// been sent and answered by now.
template <class Controller> bool searchSettled(Controller* c)
{
    // The timer is looked up by object name, so a controller with no child of that name yields
    // null and the function answers false instead of crashing. The template keyword is needed
    // because the type of c depends on the template parameter.
    auto* debounce = c->template findChild<QTimer*>(QStringLiteral("searchDebounce"));
    bool loading = false;
    // Chosen at compile time: a controller with a contacts.state member is read there, any other
    // must have isLoading itself. The branch not taken is not instantiated, so a controller needs
    // just one of the two shapes.
    if constexpr (requires { c->contacts.state; })
        loading = c->contacts.state.isLoading.peek();
    else
        loading = c->isLoading.peek();
    return debounce && !debounce->isActive() && !loading;
}

// The same for a controller whose rows are a record list.
template <class Controller, class List> bool listSearchSettled(Controller* c, const List& list)
{
    // The list comes in as an argument because its member name differs between controllers: list
    // in one, lists in another.
    auto* debounce = c->template findChild<QTimer*>(QStringLiteral("searchDebounce"));
    return debounce && !debounce->isActive() && !list.state.isLoading.peek();
}

} // namespace

// Gives the tests raw pointers to controllers held by the service locator. The pointers are valid
// only while the controller stays registered, which the closing test relies on.
class ContactPagingTest : public ContactsTest {
protected:
    MyContactsController* my() { return core::find<MyContactsController>(); }
    ContactListController* lists() { return core::find<ContactListController>(); }
    MasterContactsController* master()
    {
        // Registered on first use, so tests that never call master() do not trigger its initial
        // load, and later calls in the same test get the same controller.
        if (!core::isRegistered<MasterContactsController>()) {
            core::ServiceLocator::instance().put(std::make_unique<MasterContactsController>());
            // Its first page loads as it starts; let that settle first.
            auto* m = core::find<MasterContactsController>();
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // this method must return a pointer.
            EXPECT_TRUE(spinUntil([m] { return !m->contacts.state.isLoading.peek(); }));
        }
        return core::find<MasterContactsController>();
    }
};

TEST_F(ContactPagingTest, myContactsPageFromOneAndHasMoreOnlyOnAFullPage)
{
    auto* c = my();
    ASSERT_TRUE(c);
    await(c->fetchMyContacts());
    // Comparing the raw string fixes the order of the keys and their encoding as well as their
    // values.
    EXPECT_EQ(
        lastRawQuery("/contacts/"), QStringLiteral("page=1&page_size=20&ordering=-createdAt&all=false&is_master=true"));
    ASSERT_EQ(c->list.state.rows.peek().size(), 20);
    const qint64 total = c->list.state.total.peek();
    ASSERT_GT(total, 40);
    EXPECT_TRUE(c->list.state.hasMore.peek());
    EXPECT_FALSE(c->list.state.isLoading.peek());
    EXPECT_EQ(c->list.state.page.peek(), 1);

    await(c->fetchMyContacts(true));
    EXPECT_EQ(c->list.state.page.peek(), 2);
    EXPECT_EQ(c->list.state.rows.peek().size(), 40);
    // A set collapses duplicates, so a row delivered on both pages would leave fewer than 40 ids.
    QSet<qint64> ids;
    for (const ContactData& row : c->list.state.rows.peek())
        ids.insert(row.id);
    EXPECT_EQ(ids.size(), 40) << "pages do not overlap";

    // The desktop page jump: the last page is short, so there is no more.
    const int lastPage = int((total + 19) / 20);
    // The division rounds up: a total of 45 gives (45 + 19) / 20 = 3. A page jump replaces the
    // rows instead of appending, so 45 - 20 * 2 = 5 rows remain.
    await(c->list.loadPage(lastPage, 20));
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue(QStringLiteral("page")), QString::number(lastPage));
    EXPECT_EQ(c->list.state.rows.peek().size(), total - 20 * (lastPage - 1));
    // Compared with the row count rather than with false, since a total of 60 makes page three
    // exactly full and "has more" is then true.
    EXPECT_EQ(c->list.state.hasMore.peek(), c->list.state.rows.peek().size() == 20);

    // A full page sets "has more" even when it is the last one.
    c->list.state.pageSize = int(total);
    // With the page size equal to the total, one page holds every contact and is also full. This
    // shows that the flag comes from the number of rows received and not from the total.
    await(c->fetchMyContacts());
    EXPECT_EQ(c->list.state.rows.peek().size(), total);
    EXPECT_TRUE(c->list.state.hasMore.peek());
}

TEST_F(ContactPagingTest, twoKeystrokesInsideTheDebounceSendOneRequest)
{
    auto* c = my();
    server().resetCounts();
    c->onSearchChanged(QStringLiteral("Wil"));
    c->onSearchChanged(QStringLiteral("Willa"));
    // The call count is part of the condition because nothing is loading before the debounce
    // fires, so the loading flag alone would end the wait too early.
    ASSERT_TRUE(spinUntil([&] { return calls("/contacts/") == 1 && !c->list.state.isLoading.peek(); }));
    // Waits until the timer is idle as well, so that a second request caused by the first
    // keystroke would show up in the count checked next.
    ASSERT_TRUE(spinUntil([&] { return listSearchSettled(c, c->list); }));
    EXPECT_EQ(calls("/contacts/"), 1);
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue(QStringLiteral("search")), QStringLiteral("Willa"));
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    for (const ContactData& row : c->list.state.rows.peek())
        EXPECT_TRUE(
            (row.name + row.lastName + row.email + row.title).contains(QStringLiteral("willa"), Qt::CaseInsensitive));

    // The saved lists debounce the same way.
    server().resetCounts();
    lists()->onSearchChanged(QStringLiteral("Ev"));
    lists()->onSearchChanged(QStringLiteral("Event"));
    ASSERT_TRUE(spinUntil([&] { return calls("/lists/") == 1 && !lists()->lists.state.isLoading.peek(); }));
    ASSERT_TRUE(spinUntil([&] { return listSearchSettled(lists(), lists()->lists); }));
    EXPECT_EQ(calls("/lists/"), 1);
    EXPECT_EQ(lastRawQuery("/lists/"), QStringLiteral("page=1&page_size=20&search=Event&ordering=-created_on"));
}

TEST_F(ContactPagingTest, aSecondLoadOfTheSameKindIsRefusedWhileOneRuns)
{
    auto* c = my();
    server().resetCounts();
    // Holding the answer back keeps the first load running while the second is attempted.
    server().delayNext("/contacts/", 300);
    // A QCoro task runs at once up to its first suspension, so the load is under way before
    // anything awaits it and the flags can be checked right after.
    auto first = c->fetchMyContacts();
    EXPECT_TRUE(c->isFetching());
    EXPECT_TRUE(c->list.state.isLoading.peek());
    await(c->fetchMyContacts()); // refused: returns at once
    // Still loading: the refused call neither waited for the first load nor cleared its flag.
    EXPECT_TRUE(c->list.state.isLoading.peek());
    // The task is move-only, so it has to be handed over to await.
    await(std::move(first));
    EXPECT_EQ(calls("/contacts/"), 1);
    EXPECT_FALSE(c->isFetching());
    EXPECT_EQ(c->list.state.rows.peek().size(), 20);

    // Next pages too.
    server().resetCounts();
    server().delayNext("/contacts/", 300);
    // Had the second call been accepted, two requests would have been counted. One page is added:
    // from page 1 with 20 rows to page 2 with 40.
    auto more = c->fetchMyContacts(true);
    await(c->fetchMyContacts(true));
    await(std::move(more));
    EXPECT_EQ(calls("/contacts/"), 1);
    EXPECT_EQ(c->list.state.page.peek(), 2);
    EXPECT_EQ(c->list.state.rows.peek().size(), 40);
}

TEST_F(ContactPagingTest, anAnswerSupersededByANewQueryIsDropped)
{
    auto* c = my();
    server().resetCounts();
    // The delay applies to the next request alone, so the "Aisha" answer arrives after the one for
    // the later query.
    server().delayNext("/contacts/", 400);
    c->list.state.searchText = QStringLiteral("Aisha"); // the debounce is not waited for here
    auto stale = c->fetchMyContacts();
    // The changed search text is what lets the second fetch through while the first still runs;
    // with the same query it would be refused, as in the test above.
    c->list.state.searchText = QStringLiteral("zzzz-nobody");
    await(c->fetchMyContacts());
    EXPECT_TRUE(c->list.state.rows.peek().isEmpty());
    EXPECT_EQ(c->list.state.total.peek(), 0);
    // The late answer has to be waited for, otherwise the checks below would run before it had a
    // chance to overwrite the empty list.
    await(std::move(stale));
    EXPECT_TRUE(c->list.state.rows.peek().isEmpty()) << "the earlier answer arrived last and was dropped";
    EXPECT_EQ(c->list.state.total.peek(), 0);
    // On a slow run the search's debounce may have fired meanwhile and asked
    // once more for the latest query; that load ends too.
    EXPECT_TRUE(testing_support::spinUntil([&] { return !c->list.state.isLoading.peek(); }));
    EXPECT_TRUE(c->list.state.rows.peek().isEmpty());
}

TEST_F(ContactPagingTest, aFailedNextPageKeepsThePageNumberForARetry)
{
    auto* c = my();
    await(c->fetchMyContacts());
    // One request fails, so the retry further down gets a normal answer without any reset.
    server().failNext("/contacts/", 500);
    await(c->fetchMyContacts(true));
    EXPECT_EQ(c->list.state.error.peek(),
        QStringLiteral("Error loading my contacts: The server ran into a problem. Try again in a moment."));
    // The number moves on only when the page has arrived. Had it become 2 here, the retry would
    // ask for page 3 and skip 20 contacts.
    EXPECT_EQ(c->list.state.page.peek(), 1);
    EXPECT_EQ(c->list.state.rows.peek().size(), 20);
    EXPECT_FALSE(c->list.state.isLoadingMore.peek());
    await(c->fetchMyContacts(true));
    EXPECT_EQ(c->list.state.error.peek(), QString());
    EXPECT_EQ(c->list.state.page.peek(), 2);

    // A page that does not read fails the load, with the reason.
    server().malformNext("/contacts/");
    // This reloads page one while 40 rows from two pages are shown, so the count below proves that
    // the rows are not cleared before the answer has been read.
    await(c->fetchMyContacts());
    EXPECT_TRUE(c->list.state.error.peek().startsWith(QStringLiteral("Error loading my contacts: ")));
    EXPECT_EQ(c->list.state.rows.peek().size(), 40) << "a failed load keeps the rows it showed";
}

TEST_F(ContactPagingTest, filtersGoIntoTheRequestAfterTheOwnKeys)
{
    auto* c = my();
    c->filter.selectedCallStatuses.append(json::Object { { "value", "Connected" }, { "label", "Connected" } });
    c->filter.createdStartController.setText(QStringLiteral("2024-01-01"));
    // Runs after the selections are set and before the fetch, whose query is expected to carry
    // them.
    c->filter.calculateAppliedFilters();
    c->list.state.searchText = QStringLiteral("a b");
    await(c->fetchMyContacts());
    EXPECT_EQ(lastRawQuery("/contacts/"),
        QStringLiteral("page=1&page_size=20&search=a%20b&ordering=-createdAt&all=false&is_master=true"
                       "&call_status=Connected&created_on_after=2024-01-01"));
    ASSERT_FALSE(c->list.state.rows.peek().isEmpty());
    for (const ContactData& row : c->list.state.rows.peek()) {
        EXPECT_EQ(row.callStatus, QStringLiteral("Connected"));
        // Dates written year first sort as text in time order, and a longer value such as
        // 2024-01-01T08:00 sorts after its bare date, so a string comparison is enough.
        EXPECT_GE(row.createdOn, QStringLiteral("2024-01-01"));
    }
}

TEST_F(ContactPagingTest, theCallStatusFilterSendsTheOptionValueAndFindsItsRecords)
{
    auto* c = my();
    // The option as the stand-in lists it: its value differs from the label the records show.
    c->filter.selectedCallStatuses.append(json::Object { { "value", "connected" }, { "label", "Connected" } });
    c->filter.calculateAppliedFilters();
    await(c->fetchMyContacts());
    EXPECT_TRUE(lastRawQuery("/contacts/").endsWith(QStringLiteral("&call_status=connected")))
        << lastRawQuery("/contacts/").toStdString();
    EXPECT_EQ(c->list.state.error.peek(), QString());
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_FALSE(c->list.state.rows.peek().isEmpty()) << "the filter found no record";
    EXPECT_GT(c->list.state.total.peek(), 0);
    for (const ContactData& row : c->list.state.rows.peek())
        EXPECT_EQ(row.callStatus, QStringLiteral("Connected"));
}

TEST_F(ContactPagingTest, bulkDeleteRemovesWhatTheServerRemoved)
{
    auto* c = my();
    await(c->fetchMyContacts());
    const qint64 before = c->list.state.total.peek();
    // The ids are copied before the delete, because the rows they come from are gone afterwards.
    const qint64 a = c->list.state.rows.peek().at(0).id;
    const qint64 b = c->list.state.rows.peek().at(1).id;
    c->toggleContactSelection(a);
    c->toggleContactSelection(b);
    c->toggleContactSelection(29); // business 2's: the server keeps it
    EXPECT_FALSE(await(c->deleteRows(c->list.state.selectedIds.peek())).allDone());
    // The ids go out in one request, in the order in which they were selected.
    EXPECT_EQ(lastBody("/contacts/bulk_delete/"), (json::Object { { "id__in", json::Array { a, b, 29 } } }));
    EXPECT_EQ(c->list.state.total.peek(), before - 2);
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("2 deleted, 1 failed"));
    // Deleted ids leave the selection and the one the server kept stays, so the same action can be
    // repeated for it.
    EXPECT_EQ(c->list.state.selectedIds.peek(), QList<qint64> { 29 });
    for (const ContactData& row : c->list.state.rows.peek())
        EXPECT_TRUE(row.id != a && row.id != b);

    // Three accepted ids lower the total by three, loaded or not.
    await(c->fetchMyContacts());
    const qint64 total = c->list.state.total.peek();
    // Id 29 is still selected from the partial delete; left in, it would fail again and allDone
    // would be false.
    c->clearSelection();
    for (int i = 0; i < 3; ++i)
        c->toggleContactSelection(c->list.state.rows.peek().at(i).id);
    EXPECT_TRUE(await(c->deleteRows(c->list.state.selectedIds.peek())).allDone());
    EXPECT_EQ(c->list.state.total.peek(), total - 3);
    EXPECT_TRUE(c->list.state.selectedIds.peek().isEmpty());

    server().failNext("/contacts/bulk_delete/", 500);
    c->toggleContactSelection(c->list.state.rows.peek().at(0).id);
    EXPECT_FALSE(await(c->deleteRows(c->list.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("Failed to delete contacts"));
    EXPECT_EQ(c->list.state.selectedIds.peek().size(), 1);
    // The temporary controller lives until the end of the full expression, so it outlasts the
    // awaited delete.
    EXPECT_FALSE(await(MyContactsController().deleteRows({})).anyDone()) << "nothing selected";
}

TEST_F(ContactPagingTest, closingWhileALoadRunsTouchesNothing)
{
    auto* c = my();
    // A QPointer turns null when its object is destroyed, which makes the destruction observable
    // without touching the dead controller.
    QPointer<MyContactsController> guard(c);
    server().delayNext("/contacts/", 300);
    // Shared and captured by value, so the flag outlives the test body if the callback runs late.
    auto resumed = std::make_shared<bool>(false);
    // The context is the application and not the controller, so the callback still runs after the
    // controller has been removed.
    QCoro::connect(c->fetchMyContacts(), qApp, [resumed] { *resumed = true; });
    core::ServiceLocator::instance().remove<MyContactsController>();
    testing_support::flushEvents();
    EXPECT_TRUE(guard.isNull());
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/") == 1; }));
    // The answer arrives with no controller to take it, and the load ends.
    ASSERT_TRUE(spinUntil([resumed] { return *resumed; }));
}

TEST_F(ContactPagingTest, masterContactsPagingSearchAndFooter)
{
    auto* m = master();
    await(m->fetchMasterContacts());
    EXPECT_EQ(lastRawQuery("/mastercontacts/"), QStringLiteral("page=1&page_size=20"));
    EXPECT_EQ(m->contacts.state.rows.peek().size(), 20);
    EXPECT_GT(m->contacts.state.total.peek(), 300);
    EXPECT_TRUE(m->contacts.state.hasMore.peek());
    EXPECT_EQ(m->refreshController.headerStatus(), RefreshStatus::idle);

    server().resetCounts();
    m->onSearchChanged(QStringLiteral("F"));
    m->onSearchChanged(QStringLiteral("Fi"));
    m->onSearchChanged(QStringLiteral("Fin"));
    m->onSearchChanged(QStringLiteral("Finl"));
    // The ampersand must be sent as %26; unescaped it would end the search value and start a new
    // key.
    m->onSearchChanged(QStringLiteral("A & B"));
    ASSERT_TRUE(spinUntil([&] { return calls("/mastercontacts/") == 1 && !m->contacts.state.isLoading.peek(); }));
    ASSERT_TRUE(spinUntil([&] { return searchSettled(m); }));
    EXPECT_EQ(calls("/mastercontacts/"), 1);
    EXPECT_EQ(lastRawQuery("/mastercontacts/"), QStringLiteral("page=1&page_size=20&search=A%20%26%20B"));

    m->contacts.state.searchText = QStringLiteral("Helsinki");
    await(m->fetchMasterContacts());
    ASSERT_FALSE(m->contacts.state.hasMore.peek()) << m->contacts.state.rows.peek().size();
    server().resetCounts();
    // With no more pages the call ends without a request and the footer reports it.
    await(m->fetchMasterContacts(true));
    EXPECT_EQ(calls("/mastercontacts/"), 0);
    EXPECT_EQ(m->refreshController.footerStatus(), LoadStatus::noMore);

    server().failNext("/mastercontacts/", 503);
    await(m->refreshMasterContacts());
    EXPECT_EQ(m->errorMessage.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    server().malformNext("/mastercontacts/");
    await(m->refreshMasterContacts());
    EXPECT_TRUE(m->contacts.state.rows.peek().isEmpty());
    EXPECT_FALSE(m->errorMessage.peek().isEmpty());
    EXPECT_NE(m->errorMessage.peek(), QStringLiteral("Server error"));
}

TEST_F(ContactPagingTest, masterContactsFiltersAndRefusalForPartners)
{
    auto* m = master();
    m->filter.selectedCountries.append(QStringLiteral("Sweden"));
    await(m->applyMasterContactsFilters());
    EXPECT_EQ(lastRawQuery("/mastercontacts/"), QStringLiteral("page=1&page_size=20&country__in=Sweden"));
    ASSERT_FALSE(m->contacts.state.rows.peek().isEmpty());
    for (const ContactData& row : m->contacts.state.rows.peek())
        EXPECT_EQ(row.country, QStringLiteral("Sweden"));
    EXPECT_EQ(m->filter.appliedFilters.peek().size(), 1);
    await(m->clearMasterContactsFilter());
    EXPECT_EQ(lastRawQuery("/mastercontacts/"), QStringLiteral("page=1&page_size=20"));

    signInAs(4);
    // A copy of the rows from before the refusal, to compare with what is left after it.
    const QList<ContactData> shown = m->contacts.state.rows.peek();
    await(m->refreshMasterContacts());
    EXPECT_EQ(m->errorMessage.peek(),
        QStringLiteral("Your role does not allow this. Ask an admin of your business for access."));
    // A refusal is a failure, not an empty pool: the list says why and
    // keeps what it showed.
    EXPECT_EQ(m->contacts.state.error.peek(),
        QStringLiteral("Your role does not allow this. Ask an admin of your business for access."));
    EXPECT_EQ(m->contacts.state.rows.peek().size(), shown.size());
}

TEST_F(ContactPagingTest, savedListsPageAndDeleteReportingWhatFailed)
{
    auto* l = lists();
    await(l->fetchContactLists());
    EXPECT_EQ(lastRawQuery("/lists/"), QStringLiteral("page=1&page_size=20&ordering=-created_on"));
    ASSERT_EQ(l->lists.state.rows.peek().size(), 20);
    EXPECT_TRUE(l->lists.state.hasMore.peek());
    const qint64 total = l->lists.state.total.peek();
    await(l->fetchContactLists(true));
    EXPECT_EQ(l->lists.state.rows.peek().size(), total);
    EXPECT_FALSE(l->lists.state.hasMore.peek()) << "a page of fewer than 20 clears it";

    const qint64 first = l->lists.state.rows.peek().at(0).id;
    const qint64 second = l->lists.state.rows.peek().at(1).id;
    const qint64 third = l->lists.state.rows.peek().at(2).id;
    l->toggleListSelection(first);
    l->toggleListSelection(second);
    l->toggleListSelection(third);
    // Lists are deleted through their own paths, unlike the bulk request for contacts, so a
    // failure can be aimed at the second one alone.
    const std::string secondPath = "/lists/" + std::to_string(second) + "/";
    server().failNext(secondPath, 500);
    // Created before the delete so that it is listening when the message is shown.
    testing_support::ToastCapture toasts;
    EXPECT_TRUE(await(l->deleteRows(l->lists.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(l->lists.state.total.peek(), total - 2);
    EXPECT_EQ(l->lists.state.selectedIds.peek(), QList<qint64> { second }) << "the refused list stays selected";
    QList<qint64> shown;
    for (const ContactList& row : l->lists.state.rows.peek())
        shown << row.id;
    EXPECT_FALSE(shown.contains(first));
    EXPECT_TRUE(shown.contains(second)) << "the server kept it, so the view keeps it";
    EXPECT_FALSE(shown.contains(third));
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("2 deleted, 1 failed") });
    EXPECT_EQ(l->lastDeleteOutcome().failed, QList<qint64> { second });
    // Asks the server directly, independent of the controller's view. The prepared failure was
    // used up by the delete, so this request gets a real answer.
    EXPECT_EQ(rawGet(secondPath)->status, 200);
    EXPECT_EQ(rawGet("/lists/" + std::to_string(first) + "/")->status, 404);

    // The second list is the only one still selected, so failing its path makes the whole delete
    // fail.
    server().failNext(secondPath, 500);
    const qsizetype before = l->lists.state.rows.peek().size();
    EXPECT_FALSE(await(l->deleteRows(l->lists.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(l->lists.state.selectedIds.peek(), QList<qint64> { second });
    EXPECT_EQ(l->lists.state.rows.peek().size(), before) << "every delete failed: the view is unchanged";
}
