// The partners controller against the stand-in: the list query in its
// encoding, paging, filters with search, superseded pages, the form body,
// create and edit in the list, bulk delete, the profile and its leads.

#include "partners_fixture.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// The opening of a first-page list query, compared as raw text. Key order counts, and because it
// ends in page=1 before the ordering key it can match a first page but not a further one.
const QString kHead = QStringLiteral("user_group=Partner&all=false&page_size=20&page=1&ordering=-createdAt");

// A first page and a next page have a flag each, so a wait on one alone could end while the other
// kind of fetch is still running.
bool settled(PartnersController* c)
{
    return !c->partners.state.isLoading.peek() && !c->partners.state.isLoadingMore.peek();
}

TEST_F(PartnersTest, theFilterQueryGoesOutFormEncodedWithTheSearchTyped)
{
    struct Case {
        const char* what;
        QString name, business, email, status, type, countries, search;
        QString tail; // after the head
        QStringList chips; // key:label
    };
    // What is sent and what is shown differ on purpose. " Mei " is sent trimmed as name=Mei while
    // its chip keeps the blanks, and three blanks trim to nothing, so the key is dropped but the
    // chip stays. Two countries travel in one key, joined by %2C, yet give two chips.
    const QList<Case> cases {
        { "nothing", "", "", "", "", "", "", "", "", {} },
        { "a search alone", "", "", "", "", "", "", "Ana Osei", "&search=Ana+Osei", {} },
        { "a name of blanks gives a chip but no key", "   ", "", "", "", "", "", "", "", { "name:   " } },
        { "every filter, the search last", " Mei ", "Blue Harbor", "a+b@x.example", "3", "Solution",
            "Canada,United States", "mei",
            "&name=Mei&business_name=Blue+Harbor&email=a%2Bb%40x.example&status_count=3&type=Solution"
            "&country=Canada%2CUnited+States&search=mei",
            { "name: Mei ", "business_name:Blue Harbor", "email:a+b@x.example", "status_count:3", "type:Solution",
                "country:Canada", "country:United States" } },
    };
    PartnersController* c = partners();
    // The controller's opening load has to end first, or its request could mix with those of the
    // cases below.
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    // One controller serves all the cases, so each case writes all seven inputs, empty ones
    // included. A skipped input would carry the previous case's value into the next query.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c->nameFilterController.setText(k.name);
        c->businessNameFilterController.setText(k.business);
        c->emailFilterController.setText(k.email);
        c->statusCountFilterController.setText(k.status);
        c->typeFilterController.setText(k.type);
        c->selectedFilterCountries = k.countries;
        // The search is written straight into the list state instead of going through
        // onSearchChanged, so no delayed request of its own is started and the apply below carries
        // the text.
        c->list.state.searchText = k.search;
        await(c->applyPartnerFilters());
        EXPECT_EQ(lastRawQuery("/partners/"), kHead + k.tail);
        QStringList chips;
        for (const AppliedFilter& chip : c->appliedFilters.peek())
            chips << chip.key + u':' + chip.label;
        EXPECT_EQ(chips, k.chips);
        // True even for the first case, where nothing is filled in: the flag records that filters
        // were applied, not that they narrow the list.
        EXPECT_TRUE(c->isFilterApplied.peek());
        EXPECT_FALSE(c->hasFilterChanges.peek());
        EXPECT_TRUE(c->partners.state.error.peek().isEmpty()) << c->partners.state.error.peek().toStdString();
    }
}

TEST_F(PartnersTest, pagesOfTwentyWithSearchAndFiltersTogether)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    // A reference to the live state, so the checks below see each later fetch without taking it
    // again.
    const core::ListState<Partner>& s = c->partners.state;
    ASSERT_EQ(s.rows.peek().size(), 20);
    EXPECT_TRUE(s.hasMore.peek());
    const qint64 total = s.total.peek();
    // More than 60 rows at 20 a page means at least four pages, so the second page below is sure
    // to be full.
    EXPECT_GT(total, 60);
    // With true the next page is fetched and appended: 20 rows held plus 20 new ones make 40, and
    // the page number goes from 1 to 2.
    await(c->fetchPartners(true));
    EXPECT_EQ(s.rows.peek().size(), 40);
    EXPECT_EQ(s.page.peek(), 2);
    EXPECT_EQ(s.total.peek(), total);
    // Newest first.
    for (qsizetype i = 1; i < s.rows.peek().size(); ++i)
        EXPECT_GE(s.rows.peek()[i - 1].createdOn, s.rows.peek()[i].createdOn);

    // A country filter and a typed search narrow together.
    c->selectedFilterCountries = QStringLiteral("Canada");
    await(c->applyPartnerFilters());
    const QList<Partner> canadians = s.rows.peek();
    ASSERT_FALSE(canadians.isEmpty());
    for (const Partner& p : canadians)
        EXPECT_EQ(p.country, "Canada");
    // The first word of a listed Canadian's name. That partner matches both the country and the
    // search, so the narrowed list cannot rightly be empty.
    const QString someone = canadians.first().name.section(u' ', 0, 0);
    c->onSearchChanged(someone);
    // Waiting for settled alone would succeed at once, because the typed search has not been sent
    // yet. The last query must carry the text before the flags mean anything.
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/partners/").queryItemValue("search") == someone && settled(c); }));
    ASSERT_FALSE(s.rows.peek().isEmpty());
    for (const Partner& p : s.rows.peek()) {
        EXPECT_EQ(p.country, "Canada");
        EXPECT_TRUE(p.name.contains(someone, Qt::CaseInsensitive) || p.email.contains(someone, Qt::CaseInsensitive)
            || p.businessName.contains(someone, Qt::CaseInsensitive));
    }
    // Fewer than 20 rows shows that the result fits on one page, which the checks on hasMore and
    // on the unsent request rest on.
    EXPECT_LT(s.rows.peek().size(), 20);
    EXPECT_FALSE(s.hasMore.peek());
    // Further pages are not asked for.
    const int asked = calls("/partners/");
    // With hasMore false this call returns without a request, so the count taken just before must
    // not move.
    await(c->fetchPartners(true));
    EXPECT_EQ(calls("/partners/"), asked);
}

TEST_F(PartnersTest, theSearchWaitsOneSecondAndSendsOnce)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    const int before = calls("/partners/");
    // The three texts arrive with no pause between them, so each replaces the one still waiting.
    // Only "blu" is sent, and the count rises by one, not three.
    for (const char* text : { "b", "bl", "blu" })
        c->onSearchChanged(QString::fromLatin1(text));
    ASSERT_TRUE(spinUntil([&] { return calls("/partners/") > before && settled(c); }));
    EXPECT_TRUE(waitForAnswers());
    EXPECT_EQ(calls("/partners/"), before + 1);
    EXPECT_EQ(lastRawQuery("/partners/"), kHead + QStringLiteral("&search=blu"));
}

TEST_F(PartnersTest, aSupersededFirstPageLeavesNoRowsBehind)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    const core::ListState<Partner>& s = c->partners.state;

    // A next page that answers after a newer first page is not appended to it.
    server().delayNext("/partners/", 600);
    // Started on the controller's lifetime and not awaited, so that page 2 of the unfiltered list
    // is still under way when the filter changes.
    c->lifetime().start(c->fetchPartners(true));
    c->selectedFilterCountries = QStringLiteral("Mexico");
    // The task is held rather than awaited. A QCoro task runs to its first suspension as soon as
    // it is called, so the rows can be seen to be gone before any answer for Mexico is in.
    QCoro::Task<> mexico = c->applyPartnerFilters();
    // The rows of the older query left at once.
    EXPECT_TRUE(s.rows.peek().isEmpty());
    await(std::move(mexico));
    // The delayed page 2 may answer after Mexico's first page. Checking the rows without this wait
    // could pass before the stale answer had its chance to be appended.
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    ASSERT_FALSE(s.rows.peek().isEmpty());
    for (const Partner& p : s.rows.peek())
        EXPECT_EQ(p.country, "Mexico");

    // A slow first page is replaced by the one asked for after it.
    server().delayNext("/partners/", 600);
    c->selectedFilterCountries = QStringLiteral("India");
    // India is asked for first but answers about 600 ms late, after Brazil. If the last answer to
    // arrive won, the list would end up showing India, so the rows must follow the order of
    // asking.
    c->lifetime().start(c->applyPartnerFilters());
    c->selectedFilterCountries = QStringLiteral("Brazil");
    c->lifetime().start(c->applyPartnerFilters());
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    ASSERT_FALSE(s.rows.peek().isEmpty());
    for (const Partner& p : s.rows.peek())
        EXPECT_EQ(p.country, "Brazil");
}

TEST_F(PartnersTest, aFailedPageSaysSoAndAFailedNextPageKeepsItsNumber)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    // The failure hits the request for page 2. The page number stays at 1, so another try asks for
    // page 2 again instead of skipping to 3, and the 20 rows already held are kept.
    server().failNext("/partners/", 500);
    await(c->fetchPartners(true));
    EXPECT_EQ(c->partners.state.page.peek(), 1);
    EXPECT_EQ(c->partners.state.rows.peek().size(), 20);
    EXPECT_TRUE(
        c->errorMessage.peek().contains(QStringLiteral("The server ran into a problem. Try again in a moment.")));
    // An answer that cannot be read counts as a failure too. On a refresh it empties the list and
    // sets the state's error, unlike a failed next page, which leaves the rows alone.
    server().malformNext("/partners/");
    await(c->refreshPartners());
    EXPECT_TRUE(c->partners.state.rows.peek().isEmpty());
    EXPECT_FALSE(c->partners.state.error.peek().isEmpty());
}

// The body is compared as serialized text, so a key in the wrong place fails just as a missing or
// extra one does.
TEST_F(PartnersTest, theFormBodyKeepsItsKeysInOrder)
{
    PartnersController* c = partners();
    struct Case {
        const char* what;
        bool creating;
        QString password, phone;
        // An empty optional stands for nothing chosen: without a dial code the phone gets no
        // prefix, and without a type the key is left out.
        std::optional<QString> dial, type;
        const char* body;
    };
    // In the first case " 9876543210 " is trimmed and put behind "+91". A real password on a
    // create also brings a null business_record_id at the front. In the second, a password of
    // blanks counts as none, so both keys vanish, and "555" has no dial code to carry. In the
    // third, the empty phone drops its key although dial code 1 is set.
    const QList<Case> cases {
        { "a create with a password and no business", true, "secret123", " 9876543210 ", QStringLiteral("91"),
            std::nullopt,
            R"({"business_record_id":null,"contactPerson":"Ana Osei","email":"ana@x.example","password":"secret123","phone":"+919876543210","country":"India","nda_signed":true,"partnership_agreement":false,"group_name":"Partner"})" },
        { "a create without a password sends no business", true, "  ", "555", std::nullopt, QStringLiteral("Solution"),
            R"({"contactPerson":"Ana Osei","email":"ana@x.example","phone":"555","country":"India","type":"Solution","nda_signed":true,"partnership_agreement":false,"group_name":"Partner"})" },
        { "an update without a password", false, "", "", QStringLiteral("1"), std::nullopt,
            R"({"contactPerson":"Ana Osei","email":"ana@x.example","country":"India","nda_signed":true,"partnership_agreement":false,"group_name":"Partner"})" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clearing comes before the fields are filled, since it would wipe them afterwards. It
        // also resets what a case does not set, which is why partnership_agreement is false in
        // each body.
        c->clearPartnerForm();
        c->contactPersonController.setText(QStringLiteral(" Ana Osei "));
        c->emailController.setText(QStringLiteral("ana@x.example "));
        c->selectedDialCode = k.dial;
        c->phoneController.setText(k.phone);
        c->selectedCountry = QStringLiteral("India");
        c->selectedType = k.type;
        c->ndaSigned = true;
        EXPECT_EQ(QString::fromUtf8(json::serialize(c->buildPartnerBody(k.creating, k.password))),
            QString::fromLatin1(k.body));
    }
}

TEST_F(PartnersTest, thePhonePrefixRuleRemovesOnlyAPastedDialCode)
{
    struct Case {
        QString typed, dial, kept;
    };
    // A prefix is removed when the text starts with a plus, then the chosen code, and digits
    // remain after it. "+91 98765-43210" also loses its space and dash. "+91" alone stays because
    // nothing would be left, "+44..." stays because the code differs, and an empty code removes
    // nothing.
    const QList<Case> cases {
        { "+919876543210", "91", "9876543210" },
        { "+91 98765-43210", "91", "9876543210" },
        { "9191234567", "91", "9191234567" }, // digits that merely equal the code stay
        { "91", "91", "91" },
        { "+91", "91", "+91" },
        { "+449876543210", "91", "+449876543210" },
        { "+919876543210", "", "+919876543210" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        EXPECT_EQ(PartnersController::withoutPastedDialCode(k.typed, k.dial), k.kept);
    }
    PartnersController* c = partners();
    c->selectedDialCode = QStringLiteral("91");
    // With true as the second argument the text is handled as an edit, and the prefix rule runs
    // inside the field. Setting the dial code first matters, as the rule needs it to know what to
    // remove.
    c->phoneController.setText(QStringLiteral("+91 9876543210"), true);
    EXPECT_EQ(c->phoneController.text(), "9876543210");
    // This begins with the digits of the code but has no plus, so it is taken as part of the
    // number and left whole.
    c->phoneController.setText(QStringLiteral("919191"), true);
    EXPECT_EQ(c->phoneController.text(), "919191");
}

TEST_F(PartnersTest, anEditOfAStoredNumberWithoutPlusSendsItBackUnchanged)
{
    PartnersController* c = partners();
    PartnerDetails d;
    d.id = 9;
    d.user.name = QStringLiteral("Ana");
    d.user.email = QStringLiteral("ana@x.example");
    d.user.contact = QStringLiteral("415 555 0100");
    c->selectedDialCode = QStringLiteral("91");
    c->selectedCountry = QStringLiteral("India"); // detected
    // The record has no plus and no country. The field shows the bare digits while the stored
    // spelling is remembered for sending.
    c->prefillFromPartnerDetail(d);
    EXPECT_EQ(c->phoneController.text(), "4155550100");
    const json::Object body = c->buildPartnerBody(false, QString());
    // An untouched number goes back with its spaces and without the chosen code. Sending
    // "+914155550100" would turn it into a number in another country.
    EXPECT_EQ(json::toQString(body.at("phone").as_string()), "415 555 0100");
    // The record had no country: the detected one is not written into it.
    EXPECT_FALSE(body.contains("country"));
    // Edited, it goes out with the dial code.
    c->phoneController.setText(QStringLiteral("4155550111"), true);
    EXPECT_EQ(json::toQString(c->buildPartnerBody(false, QString()).at("phone").as_string()), "+914155550111");

    d.user.contact = QStringLiteral("+44 20 7123 4567");
    // A second prefill over the first must replace what it left behind: the code 91 gives way to
    // 44, split off the stored number, and the field holds the remaining digits.
    c->prefillFromPartnerDetail(d);
    EXPECT_EQ(c->selectedDialCode.peek(), QStringLiteral("44"));
    EXPECT_EQ(c->phoneController.text(), "2071234567");
}

// A whole number ("+") the partner rule cannot split is kept as stored,
// never sent under the default or a detected code.
TEST_F(PartnersTest, aWholeNumberThatCannotBeSplitIsKeptAsStored)
{
    PartnersController* c = partners();
    PartnerDetails d;
    d.id = 9;
    d.user.name = QStringLiteral("Ana");
    d.user.email = QStringLiteral("ana@x.example");
    d.user.contact = QStringLiteral("+353 1 234 567");
    c->selectedDialCode = QStringLiteral("91"); // the default country's
    c->prefillFromPartnerDetail(d);
    // No dial code is split off here, so the field keeps the plus and the spaces. Treating this as
    // a local number would send the 91 in front of another country's code.
    EXPECT_EQ(c->phoneController.text(), "+353 1 234 567");
    EXPECT_EQ(json::toQString(c->buildPartnerBody(false, QString()).at("phone").as_string()), "+353 1 234 567");
    // A dial code detected later is not put in front of a whole number.
    c->selectedDialCode = QStringLiteral("91");
    EXPECT_EQ(json::toQString(c->buildPartnerBody(false, QString()).at("phone").as_string()), "+353 1 234 567");
}

TEST_F(PartnersTest, aCreateAndAnEditShowInTheList)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    c->clearPartnerForm();
    c->contactPersonController.setText(QStringLiteral("Noor Haddad"));
    c->emailController.setText(QStringLiteral("noor@haddad.example"));
    c->selectedDialCode = QStringLiteral("1");
    c->phoneController.setText(QStringLiteral("4155550199"));
    c->selectedType = QStringLiteral("Technology");
    // No id means create, an id means update. The new partner is put first in the list already
    // held.
    ASSERT_TRUE(await(c->savePartner(std::nullopt, QStringLiteral("longenough1"))));
    const QList<Partner>& rows = c->partners.state.rows.peek();
    ASSERT_FALSE(rows.isEmpty());
    // A copy, not a reference: the saves below can change the list, and the id is still needed
    // after them.
    const Partner created = rows.first();
    EXPECT_EQ(created.name, "Noor Haddad");
    EXPECT_EQ(created.contact, "+14155550199");
    EXPECT_EQ(created.type, "Technology");
    QStringList sent;
    for (const auto& entry : lastBody("/partners/", "POST"))
        sent << json::toQString(entry.key());
    // The password brings business_record_id along, and type sits between country and nda_signed.
    // A country is sent although this test sets none.
    EXPECT_EQ(sent,
        QStringList({ "business_record_id", "contactPerson", "email", "password", "phone", "country", "type",
            "nda_signed", "partnership_agreement", "group_name" }));

    // A taken e-mail is refused and nothing is added.
    const qsizetype held = rows.size();
    // The form still holds the values of the create above, so saving again repeats the same e-mail
    // and the server refuses it.
    EXPECT_FALSE(await(c->savePartner(std::nullopt, QString())));
    // The server's own words for the field it refused.
    EXPECT_EQ(c->errorMessage.peek(), "user with this email already exists.");
    // The refusal is also kept per field, under the same key the e-mail has in the body.
    EXPECT_EQ(c->formFieldErrors.peek().value(QStringLiteral("email")), "user with this email already exists.");
    EXPECT_EQ(c->partners.state.rows.peek().size(), held);

    c->contactPersonController.setText(QStringLiteral("Noor H. Haddad"));
    // The id turns the save into a PUT on that partner's own path, and the edited row takes the
    // place of the old one at the top. The empty password must leave the key out of the body
    // altogether.
    ASSERT_TRUE(await(c->savePartner(created.id, QString())));
    EXPECT_EQ(c->partners.state.rows.peek().first().name, "Noor H. Haddad");
    const std::string path = "/partners/" + std::to_string(created.id) + "/";
    EXPECT_FALSE(lastBody(path.c_str(), "PUT").contains("password"));
}

TEST_F(PartnersTest, aPartnerCreatedUnderASearchIsListedOnlyWhereItMatches)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    const core::ListState<Partner>& s = c->partners.state;
    const qint64 everyone = s.total.peek();
    const QString someone = s.rows.peek().first().name.section(u' ', 0, 0);
    c->onSearchChanged(someone);
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/partners/").queryItemValue("search") == someone && settled(c); }));
    const qint64 matching = s.total.peek();
    // The search has to leave someone out, or the unchanged total checked below would say nothing
    // about matching.
    ASSERT_LT(matching, everyone);

    c->clearPartnerForm();
    c->contactPersonController.setText(QStringLiteral("Zed Quillon"));
    c->emailController.setText(QStringLiteral("zed@quillon.example"));
    c->selectedType = QStringLiteral("Technology");
    ASSERT_TRUE(await(c->savePartner(std::nullopt, QStringLiteral("longenough1"))));
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    for (const Partner& p : s.rows.peek())
        EXPECT_NE(p.name, QStringLiteral("Zed Quillon")) << "listed among rows it does not match";
    // The create succeeded on the server, but the new partner does not match the search, so
    // neither the rows nor the total may grow.
    EXPECT_EQ(s.total.peek(), matching);
    EXPECT_LE(s.rows.peek().size(), s.total.peek());

    // With nothing narrowing the list it comes first, and is counted.
    c->onSearchChanged(QString());
    // An empty search leaves the key out of the query, so its absence is what shows that the
    // unfiltered list was asked for.
    ASSERT_TRUE(spinUntil([&] { return !lastQuery("/partners/").hasQueryItem("search") && settled(c); }));
    // The extra one is Zed Quillon, hidden under the search but counted by the server all along.
    ASSERT_EQ(s.total.peek(), everyone + 1);
    c->clearPartnerForm();
    c->contactPersonController.setText(QStringLiteral("Ida Quillon"));
    c->emailController.setText(QStringLiteral("ida@quillon.example"));
    c->selectedType = QStringLiteral("Solution");
    ASSERT_TRUE(await(c->savePartner(std::nullopt, QStringLiteral("longenough1"))));
    EXPECT_EQ(s.rows.peek().first().name, QStringLiteral("Ida Quillon"));
    EXPECT_EQ(s.total.peek(), everyone + 2);
}

TEST_F(PartnersTest, aPartialBulkDeleteKeepsTheRefusedPartnerChosen)
{
    PartnersController* c = partners();
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    // A partner with leads in progress, whose deletion the server refuses. The two in the other
    // list have none and can go.
    std::optional<qint64> busy;
    QList<qint64> free;
    // Looks through the loaded rows and fetches a further page until one busy and two free
    // partners are found, for eight rounds at most. Each round scans from the first row again,
    // hence the guards against taking a partner twice.
    for (int page = 0; page < 8 && (!busy || free.size() < 2); ++page) {
        for (const Partner& p : c->partners.state.rows.peek()) {
            // Missing counts, or a missing number in them, are read as no work in progress.
            const bool working = p.statusCounts && p.statusCounts->inProgress.value_or(0) > 0;
            if (working && !busy)
                busy = p.id;
            else if (!working && free.size() < 2 && !free.contains(p.id))
                free << p.id;
        }
        if (!busy || free.size() < 2)
            await(c->fetchPartners(true));
    }
    // Both checks stop the test, because the lines below read the optional and index the list.
    ASSERT_TRUE(busy);
    ASSERT_EQ(free.size(), 2);
    c->togglePartnerSelection(free[0]);
    // The partner to be refused is chosen between the other two, so the result shows that a
    // refusal does not keep the one after it from being deleted.
    c->togglePartnerSelection(*busy);
    c->togglePartnerSelection(free[1]);
    const BulkOutcome outcome = await(c->deleteRows(c->partners.state.selectedIds.peek()));
    EXPECT_EQ(outcome.done, QList<qint64>({ free[0], free[1] }));
    EXPECT_EQ(outcome.failed, QList<qint64>({ *busy }));
    EXPECT_EQ(c->errorMessage.peek(), "2 deleted, 1 failed");
    // The deleted ids leave the selection and the refused one stays in it. Selection mode stays on
    // with it.
    EXPECT_EQ(c->partners.state.selectedIds.peek(), QList<qint64>({ *busy }));
    EXPECT_TRUE(c->partners.state.selectionMode.peek());
    for (const Partner& p : c->partners.state.rows.peek())
        EXPECT_FALSE(free.contains(p.id));
}

TEST_F(PartnersTest, aProfileOpenedWhileAnotherLoadsShowsOnlyTheNewOne)
{
    PartnersController* c = partners();
    // Profile 7 answers about 700 ms late, after profile 8 has been asked for, so its answer must
    // be dropped when it comes.
    server().delayNext("/partners/7/", 700);
    c->initPartnerProfile(QVariantMap { { QStringLiteral("id"), 7 } });
    // The id is given here as text and above as a number; both forms are accepted and end up as
    // the same numeric id.
    c->initPartnerProfile(QVariantMap { { QStringLiteral("id"), QStringLiteral("8") } });
    EXPECT_FALSE(c->partnerDetails.peek());
    // Without waiting for the late answer as well, the test could end before profile 7 had a
    // chance to overwrite profile 8.
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isProfileLoading.peek(); }));
    ASSERT_TRUE(c->partnerDetails.peek());
    EXPECT_EQ(c->partnerDetails.peek()->id, 8);
    EXPECT_EQ(c->profilePartnerId.peek(), 8);

    // The same id again asks nothing; an id that is no number clears the profile.
    const int asked = calls("/partners/8/");
    // A number this time, where the profile was opened with the text "8". The ids are compared
    // after conversion, so this counts as the same profile.
    c->initPartnerProfile(QVariantMap { { QStringLiteral("id"), 8 } });
    EXPECT_EQ(calls("/partners/8/"), asked);
    c->initPartnerProfile(QVariantMap { { QStringLiteral("id"), QStringLiteral("eight") } });
    EXPECT_FALSE(c->partnerDetails.peek());
    EXPECT_FALSE(c->profilePartnerId.peek());
}

TEST_F(PartnersTest, assignedLeadsAndAnUnassignOfTheShownPartner)
{
    PartnersController* c = partners();
    c->initPartnerProfile(QVariantMap { { QStringLiteral("id"), 7 } });
    // The profile must be loaded first, because an unassign is accepted only for the partner being
    // shown.
    ASSERT_TRUE(spinUntil([&] { return c->partnerDetails.peek().has_value(); }));
    await(c->fetchAssignedLeads(7));
    EXPECT_TRUE(c->assignedLeads.state.error.peek().isEmpty()) << c->assignedLeads.state.error.peek().toStdString();
    ASSERT_FALSE(c->assignedLeads.state.rows.peek().isEmpty());
    // The leads query has its own key order and carries no page keys. The partner's id goes in as
    // the filter value.
    EXPECT_EQ(lastRawQuery("/records/"), "ordering=-createdAt&all=false&partner_id__in=7");
    const qint64 count = c->assignedLeads.state.total.peek();
    const qint64 lead = c->assignedLeads.state.rows.peek().first().id;
    // Another partner than the one shown: nothing is sent.
    EXPECT_FALSE(await(c->unassignLeadFromPartner(lead, 8)));
    EXPECT_EQ(calls("/records/unassign_partners_from_lead/"), 0);
    ASSERT_TRUE(await(c->unassignLeadFromPartner(lead, 7)));
    const json::Object body = lastBody("/records/unassign_partners_from_lead/", "DELETE");
    // The DELETE carries a body, and comparing its text fixes the key order too. The lead's id is
    // filled in as a bare number, not a string.
    EXPECT_EQ(QString::fromUtf8(json::serialize(body)), QStringLiteral(R"({"lead_id":%1,"partner_id":7})").arg(lead));
    // The row and the count have to drop together, so that the list does not claim a lead it no
    // longer shows.
    EXPECT_EQ(c->assignedLeads.state.rows.peek().size(), c->assignedLeads.state.total.peek());
    EXPECT_LE(c->assignedLeads.state.total.peek(), count - 1);
    // Sent again, the server no longer has it assigned.
    EXPECT_FALSE(await(c->unassignLeadFromPartner(lead, 7)));
}

TEST_F(PartnersTest, aPartnerReadsNoPartnersOrBusinessRecords)
{
    // User 4 signs in as partner 7.
    signInAs(4);
    // The request is made directly, without the controller, so this tests the server's answer to
    // this user and not what the controller would hold back.
    const auto list = rawGet("/partners/?user_group=Partner&page=1");
    ASSERT_TRUE(list);
    // The answer has to be a refusal. An empty list with status 200 would not do.
    EXPECT_EQ(list->status, 403);
    const auto business = rawGet("/business/?page=1");
    ASSERT_TRUE(business);
    EXPECT_EQ(business->status, 403);
}

} // namespace
