// The team members controller against the stand-in: the list query, paging,
// chips, stale answers, bulk actions, member bodies and the server's refusals.

#include "teams_fixture.h"

#include "../support/grown_rows.h"
#include "../support/pool_watch.h"
#include "controller/auth_controller.h"
#include "models/paged_read.h"

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// The list's query is form-encoded: "+" stands for a blank.
QList<QPair<QString, QString>> pairsOf(QString rawQuery)
{
    // QUrlQuery leaves "+" alone, so the blanks are restored before parsing. A real plus travels
    // as %2B, is untouched here and still decodes to "+".
    rawQuery.replace(u'+', QStringLiteral("%20"));
    QList<QPair<QString, QString>> out;
    // queryItems keeps the order and any repeated key, so comparing two of these lists checks the
    // order of the parameters as well as their values.
    for (const auto& [k, v] : QUrlQuery(rawQuery).queryItems(QUrl::FullyDecoded))
        out.append({ k, v });
    return out;
}

using Pairs = QList<QPair<QString, QString>>;
// The filters test appends its own pairs to this head and compares the whole list, so a parameter
// added, dropped or moved by the controller fails there.
const Pairs kListHead { { "user_group_exclude", "Partner" }, { "from_source", "teams" }, { "ordering", "-createdAt" },
    { "all", "false" }, { "page_size", "20" }, { "page", "1" } };

// The lists of every business, of the role choices and of the permissions
// a role may hold, grown to thousands of rows, are read on the reading
// pool, and read whole: under a hundred thousand rows they held the window
// for a third of a second.
TEST_F(TeamsTest, longBusinessAndRoleListsAreReadOffTheWindowsThread)
{
    TeamsController* t = teams();
    struct Case {
        const char* name;
        std::string path;
        std::function<QCoro::Task<>()> load;
        std::function<qsizetype()> rows;
    };
    // Each load lambda starts one fetch and each rows lambda reads the list that fetch fills, so a
    // single loop can check three lists that live on two controllers.
    const Case cases[] = {
        { "businesses", "/business/", [t] { return t->fetchAllBusinessNames(); },
            [t] { return t->businessNames.peek().size(); } },
        { "roles", "/group/", [t] { return t->fetchRoles(); }, [t] { return t->roles.peek().size(); } },
        { "permissions", "/permission/", [this] { return roles()->fetchAllPermissions(); },
            [this] { return roles()->availablePermissions.peek().size(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t bytes = 0;
        // The rewrite applies to the next answer on this path and must be set before the load
        // starts. It writes through a reference to bytes, which therefore has to outlive the
        // await.
        server().rewriteNext(c.path, [&bytes](const std::string& body) {
            return testing_support::grownRows(
                body, testing_support::GrownRows { .count = 5000, .firstId = 500000, .bytes = &bytes });
        });
        // The watch is made before c.load() runs, because a QCoro task starts working as soon as
        // it is called, not when it is awaited.
        testing_support::PoolWatch watch;
        testing_support::awaitWatchingPool(c.load(), &watch);
        // An answer below the threshold would say nothing about the reading pool, so the size is
        // asserted before the pool is checked.
        ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
        EXPECT_TRUE(watch.pooled);
        EXPECT_EQ(c.rows(), 5000);
        EXPECT_TRUE(t->errorMessage.peek().isEmpty()) << t->errorMessage.peek().toStdString();
    }
}

// All cases run on one controller. Each round therefore writes every filter, blank ones included,
// or a value from the case before would leak into the next query.
TEST_F(TeamsTest, filtersGoOutInTheirOrderAndGiveTheirChips)
{
    struct Case {
        const char* what;
        QString name, email, business, phone, countries, search;
        QStringList businesses;
        Pairs query;
        // Labels hold the text as typed while the query holds it trimmed: "  Avery " is sent as
        // contact_person=Avery, yet its chip reads "name:  Avery ".
        QStringList chips; // key:label
    };
    // The name filter also fills "search" unless the toolbar has its own text: Quinn alone gives
    // search=Quinn and contact_person=Quinn, but beside Mei the search stays Mei. Countries go out
    // as one parameter and give a chip each, whereas the chosen businesses share one chip, which
    // also names the unknown business that sent no id.
    const QList<Case> cases {
        { "a padded name beside a toolbar search", "  Avery ", "", "", "", "", "Mei", {},
            { { "search", "Mei" }, { "contact_person", "Avery" } }, { "name:  Avery " } },
        { "the phone under status_count", "", "", "", "555", "", "", {}, { { "status_count", "555" } },
            { "phone:555" } },
        { "two countries as they stand", "", "", "", "", "Canada, India", "", {}, { { "country", "Canada, India" } },
            { "country:Canada", "country:India" } },
        { "a business by its id; an unknown name sends nothing", "", "", "Harbor", "", "", "",
            { "Harbor & Pine Trading Co.", "Nowhere Ltd" },
            { { "business_name", "Harbor" }, { "publisher__id__in", "1" } },
            { "businessName:Harbor", "business:Harbor & Pine Trading Co., Nowhere Ltd" } },
        { "every text filter", "Quinn", " quinn@ ", "", "", "", "", {},
            { { "search", "Quinn" }, { "contact_person", "Quinn" }, { "email", "quinn@" } },
            { "name:Quinn", "email: quinn@ " } },
    };
    TeamsController* c = teams();
    // Chosen businesses are names and the query needs ids, so the name-to-id map has to be loaded
    // before the first case. The assertion below stops the test if the expected name is missing.
    await(c->fetchAllBusinessNames());
    ASSERT_TRUE(c->businessNameToId.contains(QStringLiteral("Harbor & Pine Trading Co.")));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->filterNameController->setText(k.name);
        c->filterEmailController->setText(k.email);
        c->filterBusinessNameController->setText(k.business);
        c->filterPhoneController->setText(k.phone);
        c->filterCountries = k.countries;
        c->selectedFilterBusinesses.assign(k.businesses);
        c->list.state.searchText = k.search;
        await(c->applyTeamFilters());
        EXPECT_EQ(pairsOf(lastRawQuery("/partners/")), kListHead + k.query);
        QStringList chips;
        for (const AppliedFilter& chip : c->appliedFilters.peek())
            chips << chip.key + u':' + chip.label;
        EXPECT_EQ(chips, k.chips);
        EXPECT_TRUE(c->errorMessage.peek().isEmpty()) << c->errorMessage.peek().toStdString();
        EXPECT_FALSE(c->filtersDirty.peek());
    }
}

TEST_F(TeamsTest, removingOneCountryChipKeepsTheOtherAndReloads)
{
    TeamsController* c = teams();
    c->filterCountries = QStringLiteral("Canada, India");
    await(c->applyTeamFilters());
    const int before = calls("/partners/");
    // Removing a chip returns nothing to await. The reload is recognised by the call count rising
    // above the one taken before, together with the loading flag coming down.
    c->removeAppliedFilter(QStringLiteral("country"), QStringLiteral("Canada"));
    ASSERT_TRUE(spinUntil([&] { return calls("/partners/") > before && !c->teams.state.isLoading.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Taking "Canada" out of "Canada, India" leaves the blank that followed the comma. The blank
    // is kept in the filter and sent, and the rows checked below show that the server still
    // matches India.
    EXPECT_EQ(c->filterCountries.peek(), QStringLiteral(" India"));
    const Pairs sent = pairsOf(lastRawQuery("/partners/"));
    EXPECT_TRUE(sent.contains(QPair<QString, QString>(QStringLiteral("country"), QStringLiteral(" India"))));
    for (const Team& t : c->teams.state.rows.peek())
        EXPECT_EQ(t.country, QStringLiteral("India"));
    // Without this, an empty answer would pass the loop above with nothing checked.
    EXPECT_FALSE(c->teams.state.rows.peek().isEmpty());
}

TEST_F(TeamsTest, pagesOfTwentyUntilAShortOneAndTheTotalFromTotalData)
{
    TeamsController* c = teams();
    ASSERT_TRUE(await(c->refreshTeams()));
    EXPECT_EQ(c->teams.state.rows.peek().size(), 20);
    // The total is the server's count of all matches, not the rows loaded so far: 44 while 20 are
    // held.
    EXPECT_EQ(c->teams.state.total.peek(), 44);
    EXPECT_TRUE(c->teams.state.hasMore.peek());
    // Passing true appends the next page. The rows grow from 20 to 40 to 44, and the last page,
    // with 4 rows instead of 20, ends the paging.
    ASSERT_TRUE(await(c->fetchTeams(true)));
    ASSERT_TRUE(await(c->fetchTeams(true)));
    EXPECT_EQ(c->teams.state.rows.peek().size(), 44);
    EXPECT_FALSE(c->teams.state.hasMore.peek());
    // With nothing more to load, asking for another page answers false.
    EXPECT_FALSE(await(c->fetchTeams(true)));
    // Three shapes of row read as one kind of record.
    for (const Team& t : c->teams.state.rows.peek()) {
        EXPECT_FALSE(t.name.isEmpty()) << t.id;
        EXPECT_FALSE(t.email.isEmpty()) << t.id;
        EXPECT_EQ(t.email, t.email.trimmed());
    }
}

TEST_F(TeamsTest, aFailedNextPageKeepsItsNumberAndReportsFailure)
{
    TeamsController* c = teams();
    ASSERT_TRUE(await(c->refreshTeams()));
    server().failNext("/partners/", 500);
    EXPECT_FALSE(await(c->fetchTeams(true)));
    // The page number moves on only with a page that arrived. Had it advanced on the failure, the
    // retry below would ask for page 3 and twenty members would be skipped.
    EXPECT_EQ(c->teams.state.page.peek(), 1);
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // The flag has to come down on a failure too, not just when rows arrive.
    EXPECT_FALSE(c->teams.state.isLoadingMore.peek());
    ASSERT_TRUE(await(c->fetchTeams(true)));
    EXPECT_EQ(lastQuery("/partners/").queryItemValue("page"), QStringLiteral("2"));
    EXPECT_EQ(c->teams.state.rows.peek().size(), 40);
}

TEST_F(TeamsTest, aSearchDuringAFirstPageLoadIsSentAndWins)
{
    TeamsController* c = teams();
    server().delayNext("/partners/", 1500);
    bool firstDone = false;
    // The controller and the flag are passed as parameters, not captured. The closure is a
    // temporary that is gone once this statement ends, while the coroutine is still suspended;
    // parameters are copied into its frame and stay valid.
    auto first = [](TeamsController* c, bool* done) -> QCoro::Task<> {
        co_await c->fetchTeams();
        *done = true;
    }(c, &firstDone);
    // The first request must have reached the server before the search text changes, or the two
    // loads would not overlap.
    ASSERT_TRUE(spinUntil([] { return calls("/partners/") == 1; }));
    c->teams.state.searchText = QStringLiteral("Noor");
    ASSERT_TRUE(await(c->fetchTeams()));
    // The slow, unfiltered answer is waited for before anything is checked, so it has had its
    // chance to overwrite the newer rows.
    ASSERT_TRUE(spinUntil([&] { return firstDone; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_FALSE(c->teams.state.rows.peek().isEmpty());
    for (const Team& t : c->teams.state.rows.peek())
        EXPECT_TRUE(t.name.contains(QStringLiteral("Noor"))) << t.name.toStdString();
    // The stale answer must not leave its total behind either: it would count every member, not
    // just the matches for Noor.
    EXPECT_EQ(c->teams.state.total.peek(), c->teams.state.rows.peek().size());
}

TEST_F(TeamsTest, aBulkDeleteSaysWhatFailedAndLowersTheTotal)
{
    TeamsController* c = teams();
    ASSERT_TRUE(await(c->refreshTeams()));
    const qint64 total = c->teams.state.total.peek();
    const qint64 a = c->teams.state.rows.peek()[0].id;
    const qint64 b = c->teams.state.rows.peek()[1].id;
    c->teams.state.setSelectionMode(true);
    c->teams.state.toggle(a);
    c->teams.state.toggle(5); // business 2's member: not the bearer's
    c->teams.state.toggle(b);
    // The refused id sits between the two good ones, so this also shows that one failure does not
    // stop the deletes after it.
    EXPECT_TRUE(await(c->deleteRows(c->teams.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("2 deleted, 1 failed"));
    // The failed id stays selected and selection mode stays on, while the deleted ids leave the
    // selection.
    EXPECT_EQ(c->teams.state.selectedIds.peek(), QList<qint64>({ 5 }));
    EXPECT_TRUE(c->teams.state.selectionMode.peek());
    // The total drops by the deletes that succeeded, before any reload: 44 would become 42, not
    // 41. The refresh below checks that the server counts the same.
    EXPECT_EQ(c->teams.state.total.peek(), total - 2);
    ASSERT_TRUE(await(c->refreshTeams()));
    EXPECT_EQ(c->teams.state.total.peek(), total - 2);
    for (const Team& t : c->teams.state.rows.peek())
        EXPECT_TRUE(t.id != a && t.id != b);
}

TEST_F(TeamsTest, memberBodiesFromTheForm)
{
    TeamsController* c = teams();
    c->selectedDialCode = std::optional<QString>(QStringLiteral("44"));
    c->selectedCountry = std::optional<QString>(QStringLiteral("United Kingdom"));
    c->contactPersonController->setText(QStringLiteral(" Ines Varga "));
    c->emailController->setText(QStringLiteral(" ines.varga@harborpine.example "));
    c->passwordController->setText(QStringLiteral(" two words "));
    c->phoneController->setText(QStringLiteral("  20 7946 0000 "));
    ASSERT_TRUE(await(c->saveTeam())) << c->errorMessage.peek().toStdString();
    json::Object body = lastBody("/partners/", "POST");
    // The number is trimmed at its ends and then put behind "+" and the dial code; blanks inside
    // it stay, so "  20 7946 0000 " with 44 becomes "+4420 7946 0000".
    EXPECT_EQ(json::displayText(body.at("phone")), QStringLiteral("+4420 7946 0000"));
    EXPECT_EQ(json::displayText(body.at("password")), QStringLiteral(" two words "));
    // With no business chosen the key is still sent, as null. With no role chosen, group and role
    // are left out altogether.
    EXPECT_TRUE(body.at("business_record_id").is_null());
    EXPECT_FALSE(body.contains("group"));
    EXPECT_FALSE(body.contains("role"));
    EXPECT_EQ(json::displayText(body.at("contactPerson")), QStringLiteral("Ines Varga"));
    EXPECT_EQ(c->teams.state.rows.peek().first().email, QStringLiteral("ines.varga@harborpine.example"));
    // The password signs in exactly as typed.
    EXPECT_EQ(signInStatus(QStringLiteral("ines.varga@harborpine.example"), QStringLiteral(" two words ")), 200);
    // The trimmed password must be refused, otherwise the success above could come from a server
    // that ignores outer blanks.
    EXPECT_EQ(signInStatus(QStringLiteral("ines.varga@harborpine.example"), QStringLiteral("two words")), 400);

    // An update never sends the password; no number, no phone.
    const qint64 id = c->teams.state.rows.peek().first().id;
    // The dial code stays selected here, so the update also shows that a dial code without a
    // number sends no phone.
    c->phoneController->clear();
    c->selectedRole = std::optional<RoleModel>(RoleModel { 12, QStringLiteral("Support Agent"), {}, {} });
    ASSERT_TRUE(await(c->saveTeam(id))) << c->errorMessage.peek().toStdString();
    // The byte array behind constData() is a temporary that lives until the end of this statement,
    // so the pointer is valid for the call and must not be kept.
    body = lastBody((QStringLiteral("/partners/%1/").arg(id)).toUtf8().constData(), "PUT");
    EXPECT_FALSE(body.contains("password"));
    EXPECT_FALSE(body.contains("phone"));
    // A chosen role goes out twice, its name as group and its id as role.
    EXPECT_EQ(json::displayText(body.at("group")), QStringLiteral("Support Agent"));
    EXPECT_EQ(body.at("role").as_int64(), 12);
    EXPECT_EQ(c->teams.state.rows.peek().first().userType, QStringLiteral("Support Agent"));
    c->clearPassword();
    EXPECT_TRUE(c->passwordController->text().isEmpty());
}

TEST_F(TeamsTest, anEditKeepsTheMembersAgreementsAndANewMemberHasSignedThem)
{
    TeamsController* c = teams();
    ASSERT_TRUE(await(c->refreshTeams()));
    const qint64 id = c->teams.state.rows.peek().first().id;
    struct Case {
        bool nda, agreement;
    };
    // Every pair has at least one false. Two true flags are what a new member gets, so that pair
    // would pass even if the loaded values were ignored.
    for (const Case& k : { Case { false, false }, Case { false, true }, Case { true, false } }) {
        SCOPED_TRACE(std::to_string(k.nda) + std::to_string(k.agreement));
        TeamDetails d;
        d.user.firstName = QStringLiteral("Ana");
        d.user.email = QStringLiteral("ana.osei@harborpine.example");
        d.user.ndaSigned = k.nda;
        d.user.partnershipAgreement = k.agreement;
        // The prefill carries the loaded flags into the form, and the save has to send them back
        // unchanged.
        c->prefillFromTeamDetail(d);
        ASSERT_TRUE(await(c->saveTeam(id))) << c->errorMessage.peek().toStdString();
        const json::Object body = lastBody((QStringLiteral("/partners/%1/").arg(id)).toUtf8().constData(), "PUT");
        EXPECT_EQ(body.at("nda_signed").as_bool(), k.nda);
        EXPECT_EQ(body.at("partnership_agreement").as_bool(), k.agreement);
    }

    // The last case left partnership_agreement false, so clearing the form must bring both flags
    // back to true before a new member is saved.
    c->clearTeamForm();
    c->contactPersonController->setText(QStringLiteral("Noor Haddad"));
    c->emailController->setText(QStringLiteral("noor.haddad@harborpine.example"));
    c->passwordController->setText(QStringLiteral("secret-9"));
    ASSERT_TRUE(await(c->saveTeam())) << c->errorMessage.peek().toStdString();
    const json::Object created = lastBody("/partners/", "POST");
    EXPECT_TRUE(created.at("nda_signed").as_bool());
    EXPECT_TRUE(created.at("partnership_agreement").as_bool());
}

TEST_F(TeamsTest, thePrefillSplitsThePhoneAtItsCallingCode)
{
    struct Case {
        const char* contact;
        QString dial, local;
    };
    // Calling codes differ in length, so the split cannot be at a fixed place: "+3531234567" gives
    // 353 and 1234567, while "+14155550134" gives 1 and 4155550134.
    const QList<Case> cases {
        { "+4915112345678", "49", "15112345678" }, { "+14155550134", "1", "4155550134" },
        { "+3531234567", "353", "1234567" },
        { "4155550134", "7", "4155550134" }, // no "+": whole, and the dial code stays
    };
    TeamsController* c = teams();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.contact);
        // The dial code is set to 7 before each case, so a code left by the previous one cannot
        // pass for the result. The last case expects this 7 to survive.
        c->selectedDialCode = std::optional<QString>(QStringLiteral("7"));
        TeamDetails d;
        d.user.contact = QLatin1String(k.contact);
        d.user.firstName = QStringLiteral("Ana");
        d.user.lastName = QStringLiteral("Osei");
        c->prefillFromTeamDetail(d);
        EXPECT_EQ(c->selectedDialCode.peek(), std::optional<QString>(k.dial));
        EXPECT_EQ(c->phoneController->text(), k.local);
        EXPECT_EQ(c->contactPersonController->text(), QStringLiteral("Ana Osei"));
    }
}

TEST_F(TeamsTest, theMemberOpenedLastIsTheOneShown)
{
    TeamsController* c = teams();
    // Member 101 answers late, so its answer arrives after 102 has been asked for.
    server().delayNext("/partners/101/", 1200);
    c->initTeamProfile(QVariantMap { { QStringLiteral("id"), 101 } });
    ASSERT_TRUE(spinUntil([] { return calls("/partners/101/") == 1; }));
    // The id is a number in the first call and a string here; both forms have to be accepted.
    c->initTeamProfile(QVariantMap { { QStringLiteral("id"), QStringLiteral("102") } });
    ASSERT_TRUE(spinUntil([&] { return c->teamDetail.peek().has_value(); }));
    // The first detail to appear ends the wait above. Waiting for the late answer as well shows
    // that it does not replace member 102.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(c->teamDetail.peek()->id, 102);
    EXPECT_FALSE(c->isProfileLoading.peek());
    EXPECT_TRUE(c->teamDetail.peek()->group.has_value());
    // Arguments without an id clear the member shown.
    c->initTeamProfile(QVariant());
    EXPECT_FALSE(c->teamDetail.peek());
}

TEST_F(TeamsTest, aPartnerIsRefusedTheListAndStaysSignedIn)
{
    signInAs(4);
    TeamsController* c = teams();
    EXPECT_FALSE(await(c->refreshTeams()));
    EXPECT_EQ(c->errorMessage.peek(),
        QStringLiteral("Your role does not allow this. Ask an admin of your business for access."));
    EXPECT_TRUE(c->teams.state.rows.peek().isEmpty());
    // A 403 refuses the action and does not end the session, so the stored token must still be
    // there.
    EXPECT_FALSE(storedAccessToken().isEmpty());
    // The same list asked for without the controller shows that the refusal is the server's own
    // and not a check made in the client.
    const auto refused = rawGet("/partners/?user_group_exclude=Partner&from_source=teams");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
}

TEST_F(TeamsTest, aRoleWithoutDeleteDeletesNothingIsToldAndStaysSignedIn)
{
    const int user = createMember(QStringLiteral("rep@harborpine.example"), QStringLiteral("sales-rep-1"), 11);
    ASSERT_GT(user, 0);
    signInAs(user);
    TeamsController* c = teams();
    // This member may read the list, so the refusal below concerns the delete alone.
    ASSERT_TRUE(await(c->refreshTeams())) << c->errorMessage.peek().toStdString();
    const qint64 id = c->teams.state.rows.peek().last().id;
    c->teams.state.setSelectionMode(true);
    c->teams.state.toggle(id);
    EXPECT_FALSE(await(c->deleteRows(c->teams.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("You do not have permission to perform this action."));
    // Nothing was deleted, so the id stays selected and its row stays in place.
    EXPECT_EQ(c->teams.state.selectedIds.peek(), QList<qint64>({ id }));
    EXPECT_EQ(c->teams.state.rows.peek().last().id, id);
    EXPECT_FALSE(storedAccessToken().isEmpty());
    httplib::Client client("127.0.0.1", server().port());
    const auto refused = client.Delete(QStringLiteral("/partners/%1/").arg(id).toStdString(),
        httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    // An httplib result is empty when the request got no answer, so it is checked before its
    // status is read.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_NE(refused->body.find("permission"), std::string::npos);
}

TEST_F(TeamsTest, moveAndAssignReportTheServersReason)
{
    TeamsController* c = teams();
    ASSERT_TRUE(await(c->refreshTeams()));
    const qint64 a = c->teams.state.rows.peek()[0].id;
    c->teams.state.toggle(a);
    // The server does not know business 99. The selection outlives this failure and also the
    // successful assignment after it, unlike a successful move, which clears it.
    EXPECT_FALSE(await(c->bulkAssignToBusiness({ 99 })));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("One or more business records were not found."));
    EXPECT_TRUE(await(c->bulkAssignToBusiness({ 1 })));
    EXPECT_EQ(c->teams.state.selectedIds.peek(), QList<qint64>({ a }));
    c->teams.state.toggle(5);
    // One unknown member makes the whole move fail. Member 5 is then toggled off again, and the
    // same move succeeds for the one that remains.
    EXPECT_FALSE(await(c->moveToPartners()));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("One or more team members were not found."));
    c->teams.state.toggle(5);
    const qint64 total = c->teams.state.total.peek();
    EXPECT_TRUE(await(c->moveToPartners()));
    EXPECT_TRUE(c->teams.state.selectedIds.peek().isEmpty());
    // The moved member leaves the total at once, and the reload confirms that the row is gone from
    // the top of the list.
    EXPECT_EQ(c->teams.state.total.peek(), total - 1);
    ASSERT_TRUE(await(c->refreshTeams()));
    EXPECT_NE(c->teams.state.rows.peek()[0].id, a);
}

TEST_F(TeamsTest, countryOptionsComeInPagesOfTwenty)
{
    TeamsController* c = teams();
    const QStringList all = await(c->fetchCountryOptions(1, QString()));
    EXPECT_EQ(all.size(), 20);
    // The search ignores case: "LAND" has to find names that contain "land" in any casing.
    const QStringList some = await(c->fetchCountryOptions(1, QStringLiteral("LAND")));
    ASSERT_FALSE(some.isEmpty());
    for (const QString& n : some)
        EXPECT_TRUE(n.toLower().contains(QStringLiteral("land")));
    // A page past the end gives an empty list.
    EXPECT_TRUE(await(c->fetchCountryOptions(100, QString())).isEmpty());
}

} // namespace
