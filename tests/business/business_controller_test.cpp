// The business controller against the stand-in: the filter query in its
// encoding, filters kept across load-more and refresh, create, edit and
// delete in the list, a partial bulk delete, the profile, the saved lists
// and the role refusal.

#include "business_fixture.h"

#include "../support/test_support.h"

#include "service/api_path.h"
#include "service/endpoint.h"

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Compares the raw query string, because a parsed one would hide both the encoding and the order
// of the keys. Every case sets all the fields, the blank ones too, so nothing is left over from
// the case before it.
TEST_F(BusinessTest, theFilterQueryGoesOutComponentEncodedInItsOrder)
{
    struct Case {
        const char* what;
        QString name, person, email;
        QStringList countries;
        QString state, city, status, search;
        QString query;
        QStringList chips; // key:label
    };
    // Paging and ordering close the query in each case, after the filters and the search.
    const QString tail = QStringLiteral("page=1&page_size=20&ordering=-createdAt");
    // In the last case " A&B Co " loses its outer blanks and becomes A%26B%20Co, since a bare &
    // would end the value, and the plus in the address becomes %2B, since many servers read a bare
    // one as a blank. Two countries share one key, joined by %2C, but get a chip each. The search
    // is sent yet has no chip.
    const QList<Case> cases {
        { "nothing", "", "", "", {}, "", "", "", "", tail, {} },
        { "a name with the countries", "Nova", "", "", { "India", "Nepal" }, "", "", "", "",
            "business_name=Nova&country=India%2CNepal&" + tail,
            { "business_name:Nova", "country:India", "country:Nepal" } },
        { "an ampersand and a blank, every key, the search last", " A&B Co ", "Asha", "a+b@x.example", {},
            "Maharashtra", "Mumbai", "Active", "nova",
            "business_name=A%26B%20Co&name=Asha&email=a%2Bb%40x.example&state=Maharashtra&city=Mumbai&status=Active"
            "&search=nova&"
                + tail,
            { "business_name:A&B Co", "name:Asha", "email:a+b@x.example", "state:Maharashtra", "city:Mumbai",
                "status:Active" } },
    };
    BusinessController* c = business();
    // The controller's first load must be over, or its request could be mistaken for the one the
    // first case sends.
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->businessNameFilterController.setText(k.name);
        c->nameFilterController.setText(k.person);
        c->emailFilterController.setText(k.email);
        c->selectedFilterCountries.assign(k.countries);
        c->selectedFilterState = k.state;
        c->selectedFilterCity = k.city;
        c->selectedFilterStatus = k.status;
        c->list.state.searchText = k.search;
        await(c->applyFilter());
        // applyFilter has been awaited, so the newest request on this path belongs to the current
        // case.
        EXPECT_EQ(lastRawQuery("/business/"), k.query);
        QStringList chips;
        for (const AppliedFilter& chip : c->appliedFilters.peek())
            chips << chip.key + u':' + chip.label;
        EXPECT_EQ(chips, k.chips);
        EXPECT_TRUE(c->list.state.error.peek().isEmpty()) << c->list.state.error.peek().toStdString();
    }
    waitForAnswers();
}

TEST_F(BusinessTest, loadMoreAndRefreshKeepTheAppliedFilters)
{
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    // A reference to the live state and not a copy, so every later peek sees what the last call
    // left behind.
    const core::ListState<Business>& s = c->list.state;
    ASSERT_EQ(s.rows.peek().size(), 20);
    // The business's own record and the 117 client accounts it keeps.
    EXPECT_EQ(s.total.peek(), 118);
    EXPECT_TRUE(s.hasMore.peek());
    // Newest first.
    for (qsizetype i = 1; i < s.rows.peek().size(); ++i)
        EXPECT_GE(s.rows.peek()[i - 1].createdOn, s.rows.peek()[i].createdOn);

    c->selectedFilterStatus = QStringLiteral("Active");
    await(c->applyFilter());
    // Kept to compare with after the refresh. It has to be above 40, so that a second page of 20
    // is full, and below 118, so that the filter is seen to leave something out.
    const qint64 active = s.total.peek();
    ASSERT_GT(active, 40);
    EXPECT_LT(active, 118);
    await(c->fetchBusiness(true));
    // Loading more adds to the rows already held: 20 and 20 make 40.
    EXPECT_EQ(s.rows.peek().size(), 40);
    EXPECT_EQ(lastQuery("/business/").queryItemValue(QStringLiteral("status")), QStringLiteral("Active"));
    await(c->refreshBusiness());
    EXPECT_EQ(lastQuery("/business/").queryItemValue(QStringLiteral("status")), QStringLiteral("Active"));
    for (const Business& b : s.rows.peek())
        EXPECT_TRUE(b.isActive) << b.id;
    // The refresh has to come back with the same filtered total, not with the 118 of the whole
    // list.
    EXPECT_EQ(s.total.peek(), active);
    // A search typed later goes together with the filter.
    c->onSearchChanged(QStringLiteral("group"));
    // The search is not awaited, so the test first waits until a request carries it and then until
    // the controller has settled. Checking only the second could pass before the search was sent
    // at all.
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/business/").hasQueryItem(QStringLiteral("search")); }));
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    EXPECT_EQ(lastQuery("/business/").queryItemValue(QStringLiteral("status")), QStringLiteral("Active"));
    // "group" was typed in small letters and finds names with "Group", so the match ignores case,
    // while the status filter still holds for each row.
    for (const Business& b : s.rows.peek())
        EXPECT_TRUE(b.isActive && b.businessName.contains(u"Group")) << b.businessName.toStdString();

    // Clearing drops both and shows every record again.
    await(c->clearDealFilterAndReload());
    EXPECT_EQ(s.total.peek(), 118);
    EXPECT_TRUE(c->appliedFilters.peek().isEmpty());
    EXPECT_FALSE(c->hasAnyFilterSelected());
    waitForAnswers();
    // The cleared filters are absent from the query, not sent as empty keys.
    EXPECT_EQ(lastRawQuery("/business/"), QStringLiteral("page=1&page_size=20&ordering=-createdAt"));
}

// Follows one record through its life, and the steps build on each other: the refused create needs
// the first one's e-mail to be taken, and the edit and the delete use the id that the create
// returned.
TEST_F(BusinessTest, createEditAndDeleteShowInTheList)
{
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    c->resetBusinessForm();
    c->businessNameController.setText(QStringLiteral("Quarry Clinics"));
    c->contactPersonController.setText(QStringLiteral("Mina Rao"));
    c->emailController.setText(QStringLiteral("mina.rao@quarry.example"));
    // No id means create. The new record is then expected at the head of the list.
    ASSERT_TRUE(await(c->saveBusiness(std::nullopt, QStringLiteral("secret12"))));
    const Business created = c->businesses.peek().first();
    EXPECT_EQ(created.businessName, QStringLiteral("Quarry Clinics"));
    EXPECT_EQ(created.user.email, QStringLiteral("mina.rao@quarry.example"));
    EXPECT_TRUE(created.isActive);

    // A taken e-mail is refused and nothing is added.
    const qsizetype held = c->businesses.peek().size();
    // The form still holds the same values, so the second save sends an e-mail that is now in use.
    EXPECT_FALSE(await(c->saveBusiness(std::nullopt, QStringLiteral("secret12"))));
    EXPECT_FALSE(c->errorMessage.peek().isEmpty());
    EXPECT_EQ(c->businesses.peek().size(), held);

    // An edit without a typed password keeps the login: no password is sent.
    c->prefillFromBusiness(created);
    c->cityController.setText(QStringLiteral("Pune"));
    // The id makes this an update, sent as a PUT to the record's own path. The empty password is
    // left out of the body.
    ASSERT_TRUE(await(c->saveBusiness(created.id, QString())));
    EXPECT_FALSE(
        lastBody(QStringLiteral("/business/%1/").arg(created.id).toUtf8().constData(), "PUT").contains("password"));
    EXPECT_EQ(c->businesses.peek().first().city, QStringLiteral("Pune"));
    // The stand-in refuses a blank password outright.
    json::Object blank = c->buildBusinessBody({});
    // The blank is put in by hand and sent through updateBusiness, since saveBusiness was just
    // shown to leave an empty password out.
    blank["password"] = "";
    EXPECT_FALSE(await(c->updateBusiness(created.id, blank)));

    c->toggleBusinessSelection(created.id);
    const BulkOutcome gone = await(c->deleteRows(c->list.state.selectedIds.peek()));
    // The outcome lists the ids that were deleted. With nothing left chosen, selection mode ends
    // too.
    EXPECT_EQ(gone.done, QList<qint64> { created.id });
    EXPECT_FALSE(c->list.state.find(created.id));
    EXPECT_FALSE(c->list.state.selectionMode.peek());
}

TEST_F(BusinessTest, aCreateAnsweredWithoutARecordCountsAsCreatedAndReloadsTheList)
{
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    c->resetBusinessForm();
    c->businessNameController.setText(QStringLiteral("Lumen Labs"));
    c->contactPersonController.setText(QStringLiteral("Ola Berg"));
    c->emailController.setText(QStringLiteral("ola.berg@lumen.example"));
    // Accepted, but the answer holds no record: the list asks the server
    // again rather than the user trying (and storing) it twice.
    server().failNext("/business/", 201);
    // Counted before the save, so that exactly two further calls can be expected: the POST and the
    // GET that reloads the list.
    const int before = server().callCount("/business/");
    ASSERT_TRUE(await(c->saveBusiness(std::nullopt, QStringLiteral("secret12"))));
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/business/") == before + 2 && settled(c); }));
    // The GET has to be the later of the two, as a reload sent before the create could not show
    // the new record.
    EXPECT_EQ(server().lastRequest("/business/")->method, "GET");
    // The reload puts a full first page in place.
    EXPECT_EQ(c->businesses.peek().size(), 20);
    waitForAnswers();
}

TEST_F(BusinessTest, aPartialBulkDeleteSaysHowManyWentAndKeepsTheRefusedOneChosen)
{
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    const QList<Business> rows = c->businesses.peek();
    // Past the three businesses that signed up, which are not deleted here.
    const QList<qint64> ids { rows[3].id, rows[4].id, rows[5].id };
    for (qint64 id : ids)
        c->toggleBusinessSelection(id);
    server().failNext(QStringLiteral("/business/%1/").arg(ids[1]).toStdString(), 500);
    const BulkOutcome outcome = await(c->deleteRows(c->list.state.selectedIds.peek()));
    // The ids come back in the order they were chosen, without the refused one.
    EXPECT_EQ(outcome.done, (QList<qint64> { ids[0], ids[2] }));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("2 deleted, 1 failed"));
    // What stays chosen is just what failed, so pressing delete again would retry that record
    // alone.
    EXPECT_EQ(c->list.state.selectedIds.peek(), QList<qint64> { ids[1] });
    EXPECT_TRUE(c->list.state.selectionMode.peek());
    EXPECT_TRUE(c->list.state.find(ids[1]));
    EXPECT_FALSE(c->list.state.find(ids[0]));
}

TEST_F(BusinessTest, aProfileShowsOnlyTheRecordOfTheIdAskedFor)
{
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    const QList<Business> rows = c->businesses.peek();
    // The id is passed as text here and as a number further down. Both have to lead to the same
    // record.
    c->initBusinessProfile(QVariantMap { { QStringLiteral("id"), QString::number(rows[0].id) } });
    ASSERT_TRUE(spinUntil([&] { return c->businessDetails.peek() && !c->isProfileLoading.peek(); }));
    EXPECT_EQ(c->businessDetails.peek()->id, rows[0].id);
    const int calls = server().callCount(QStringLiteral("/business/%1/").arg(rows[0].id).toStdString());
    c->initBusinessProfile(QVariantMap { { QStringLiteral("id"), rows[0].id } });
    // The record is already held, so asking for the same id again sends nothing.
    EXPECT_EQ(server().callCount(QStringLiteral("/business/%1/").arg(rows[0].id).toStdString()), calls);
    // Another id: the first record is gone at once.
    server().delayNext(QStringLiteral("/business/%1/").arg(rows[1].id).toStdString(), 200);
    c->initBusinessProfile(QVariantMap { { QStringLiteral("id"), rows[1].id } });
    // The answer was delayed by 200 so that this moment can be seen: the old record must be gone
    // before the new one arrives, or one business would show under the id of another.
    EXPECT_FALSE(c->businessDetails.peek());
    ASSERT_TRUE(spinUntil([&] { return c->businessDetails.peek().has_value(); }));
    EXPECT_EQ(c->businessDetails.peek()->id, rows[1].id);
    c->initBusinessProfile(QVariantMap { { QStringLiteral("id"), 999999 } });
    ASSERT_TRUE(spinUntil([&] { return !c->profileError.peek().isEmpty(); }));
    EXPECT_FALSE(c->businessDetails.peek());
}

// The list is made with a direct call to the endpoint, because its id is read from the reply. It
// is then filled through the business controller and read back through two others, which can know
// of it only from the server.
TEST_F(BusinessTest, savedListsTakeRecordsAndTheirDetailSearchesLocally)
{
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    EXPECT_FALSE(await(c->addBusinessToList(1))); // nothing chosen: nothing sent
    json::Object body;
    body["list_name"] = "Key accounts";
    body["source_model_name"] = "lead.BusinessRecord";
    const EndpointReply made
        = await(endpoint::create(ApiPath::createList(), std::move(body), QStringLiteral("Failed to create list")));
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    // The members are added and the detail is fetched by this id, so the reply is checked to be
    // good before it is read.
    const qint64 listId = json::Reader(*json::parseObject(made.body), json::Rule::Convert).integer("id");
    const QList<Business> rows = c->businesses.peek();
    c->toggleBusinessSelection(rows[0].id);
    c->toggleBusinessSelection(rows[1].id);
    ASSERT_TRUE(await(c->addBusinessToList(listId)));
    const json::Array lists = await(c->fetchBusinessLists(1, QString()));
    ASSERT_FALSE(lists.empty());

    BusinessListController lc;
    await(lc.fetchLists());
    ASSERT_FALSE(lc.lists.state.rows.peek().isEmpty());
    EXPECT_EQ(lc.lists.state.rows.peek().first().name, QStringLiteral("Key accounts"));

    BusinessListDetailController detail;
    await(detail.fetchListDetail(listId));
    ASSERT_TRUE(detail.listDetail.peek());
    ASSERT_EQ(detail.members.state.rows.peek().size(), 2);
    // The name is sent in capitals with blanks around it, so the search has to trim the text and
    // ignore case to find the one member.
    detail.onSearchChanged(QStringLiteral("  ") + rows[1].businessName.toUpper() + QStringLiteral(" "));
    ASSERT_TRUE(spinUntil([&] { return detail.members.state.rows.peek().size() <= 1; }));
    // A member points to its business through objectId, so that is what is compared with the
    // business's id.
    EXPECT_EQ(detail.members.state.rows.peek().first().objectId, rows[1].id);
    detail.clearSearch();
    // Both members are back straight after the call with no wait, so they come from what is
    // already held and not from a new request.
    EXPECT_EQ(detail.members.state.rows.peek().size(), 2);
}

TEST_F(BusinessTest, onlyAMasterAdministratorManagesBusinessRecords)
{
    signInAs(2); // an administrator of business 1
    EXPECT_FALSE(BusinessController::roleAllowed());
    httplib::Result own = rawGet("/business/");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    // Their own business's record only, for the pickers.
    const auto page = json::parseObject(QByteArray::fromStdString(own->body));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->at("results").get_array().size(), 1u);
    // Being allowed to read the own record does not extend to the export.
    EXPECT_EQ(rawGet("/business/export/?page=1&page_size=20")->status, 403);
    // Another business's record is answered as not found, unlike the 403 that a partner gets
    // below.
    EXPECT_EQ(rawGet("/business/2/")->status, 404);
    signInAs(4); // a partner
    // A partner is refused the list as well as a single record.
    EXPECT_EQ(rawGet("/business/")->status, 403);
    EXPECT_EQ(rawGet("/business/1/")->status, 403);
    // Used only after the partner has signed in, so its load is refused. It still has to settle,
    // with no rows and an error text, and not stay loading.
    BusinessController* c = business();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    EXPECT_TRUE(c->businesses.peek().isEmpty());
    EXPECT_FALSE(c->errorMessage.peek().isEmpty());
}

} // namespace
