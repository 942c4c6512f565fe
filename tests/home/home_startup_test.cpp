/*
 * Checks what the home loads besides the contact lists: the signed-in user's profile, the options
 * behind the pickers, and the moment each is asked for. Profile results land in state shared
 * across the program (Session, the stored preferences and the access controller), so tests that
 * must see a value arrive, or stay away, clear the Session first. Picker fetches take a page
 * number and a search text, and a page past the end comes back empty. Faults are armed just before
 * the request they should hit, and the following ask then shows whether the controller recovers.
 */
#include "home_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/contact_filter_controller.h"
#include "controller/contact_filter_options.h"
#include "controller/country_controller.h"

#include <boost/json.hpp>

using namespace testing_support;

namespace {

// Keeps the order of the list, so comparing the result checks the sequence as well as the labels.
QStringList labelsOf(const QList<DropdownOptionModel>& options)
{
    QStringList labels;
    for (const DropdownOptionModel& o : options)
        labels.append(o.label);
    return labels;
}

} // namespace

TEST_F(HomeTest, theProfileLoadFillsTheSessionAndSetsTheRole)
{
    // Registered before the profile load, which has to find it to set the role. The locator owns
    // the object; the pointer here only reads it.
    auto* access = core::ServiceLocator::instance().putPermanent(std::make_unique<AccessController>());
    // Starts from a different role, so masterAdmin at the end can only come from the loaded
    // profile.
    access->currentRole = UserRole::partner;
    HomeController controller;
    await(controller.getUserSelfDetail());

    EXPECT_EQ(Session::userId, 1);
    EXPECT_EQ(Session::userEmail, QStringLiteral("priya.raman@harborpine.example"));
    EXPECT_EQ(Session::firstName, QStringLiteral("Priya"));
    EXPECT_EQ(Session::userName, QStringLiteral("Priya Raman"));
    EXPECT_EQ(Session::businessId, QStringLiteral("1"));
    // The user id is kept in three places, the Session, the preferences and the key-value box, and
    // all must agree. The business id is text in the first two, unlike the numeric user id.
    EXPECT_EQ(SharedPref::readInt(QString::fromLatin1(prefkeys::userIdKey)), 1);
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userBusinessIdKey)), QStringLiteral("1"));
    EXPECT_EQ(KeyValueBox::read(QString::fromLatin1(boxkeys::userIdKey)).toLongLong(), 1);
    EXPECT_FALSE(SharedPref::readString(QString::fromLatin1(prefkeys::userGroupKey)).isEmpty());
    EXPECT_EQ(access->currentRole.peek(), UserRole::masterAdmin);
}

// A name or an address sent as a number is none: the header never shows
// "12345" as the user's name, nor "1" as the avatar's initial.
TEST_F(HomeTest, aProfileNameOrAddressOfAnotherKindReadsAsMissing)
{
    // Without this, names left by an earlier load could be mistaken for ones read from this
    // answer.
    Session::clear();
    const QString storedName = SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey));
    // Edits the server's genuine answer instead of inventing one: only these six keys become
    // numbers, so the id and the other fields still parse. Both full_name and name are replaced,
    // so neither can fill in for the other.
    server().rewriteNext("/user/self_detail/", [](const std::string& body) {
        boost::json::value answer = boost::json::parse(body);
        for (const char* key : { "full_name", "name", "first_name", "last_name", "email", "business_name" })
            answer.as_object()[key] = 12345;
        return boost::json::serialize(answer);
    });
    HomeController controller;
    await(controller.getUserSelfDetail());
    EXPECT_EQ(Session::userId, 1); // the rest of the profile is read
    for (const QString* text :
        { &Session::userName, &Session::firstName, &Session::lastName, &Session::userEmail, &Session::businessName })
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    // The name kept from the sign-in is not overwritten with the number.
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), storedName);
}

TEST_F(HomeTest, aRefusedOrBrokenProfileStoresNothingAndIsAskedForAgainUntilItArrives)
{
    const std::string path = "/user/self_detail/";
    // Covers the two ways an answer can be useless: refused with an error status, or delivered
    // with a body that cannot be read.
    for (const bool malformed : { false, true }) {
        SCOPED_TRACE(malformed ? "malformed body" : "status 500");
        Session::clear();
        if (malformed)
            server().malformNext(path);
        else
            server().failNext(path, 500);
        // Calls add up across both rounds of the loop, so the checks compare with this starting
        // count and not with fixed numbers.
        const int before = server().callCount(path);
        HomeController controller;
        // Not awaited yet: the retry happens inside this same call, so awaiting it here would skip
        // past the state between the failed answer and the next try.
        auto load = controller.getUserSelfDetail();
        ASSERT_TRUE(testing_support::spinUntil([&] { return server().callCount(path) == before + 1; }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        // Read after the bad answer and before the retry, the only window in which a half-stored
        // profile would show.
        EXPECT_EQ(Session::userId, 0);
        EXPECT_TRUE(Session::userEmail.isEmpty());
        EXPECT_TRUE(Session::businessId.isEmpty());
        // The next try brings the profile.
        await(std::move(load));
        // Exactly two requests: the one that failed and the single retry that brought the profile.
        EXPECT_EQ(server().callCount(path), before + 2);
        EXPECT_EQ(Session::userId, 1);
        EXPECT_EQ(Session::businessId, QStringLiteral("1"));
    }
}

TEST_F(HomeTest, optionListsKeepOnlyVisibleItemsInTheirOrder)
{
    HomeController controller;
    await(controller.fetchCallStatusFromApi());
    await(controller.fetchCallRemarkFromApi());
    // Compared as whole lists, so an extra item, a missing one or a changed order fails the test.
    EXPECT_EQ(labelsOf(controller.callStatusList.peek()),
        (QStringList { "Not Called", "No Answer", "Connected", "Call Back", "Wrong Number" }));
    EXPECT_EQ(labelsOf(controller.callRemarkList.peek()),
        (QStringList { "Interested in quarterly contract", "Wants a demo next week", "Decision maker is on leave" }));

    // A failed reload keeps what was there.
    server().failNext("/contacts/call_status/", 500);
    await(controller.fetchCallStatusFromApi());
    server().malformNext("/contacts/call_remark/");
    await(controller.fetchCallRemarkFromApi());
    // One reload was refused and the other unreadable; in both cases the earlier options must
    // stay, or the pickers would go blank after a passing fault.
    EXPECT_EQ(controller.callStatusList.peek().size(), 5);
    EXPECT_EQ(controller.callRemarkList.peek().size(), 3);
}

TEST_F(HomeTest, theCallFieldPickersPageAndFilterTheOptions)
{
    HomeController controller;
    // An empty list is loaded first.
    const auto calls
        = await(controller.fetchCallStatusOptions(1, QStringLiteral("CALL"))).value.value_or(QList<json::Object>());
    // "CALL" finds "Not Called" and "Call Back" among the five statuses: the filter ignores case
    // and matches inside the label. A failed load would have become an empty list above and
    // stopped the test here.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(json::Reader(calls[0]).string("label"), QStringLiteral("Not Called"));
    EXPECT_EQ(json::Reader(calls[0]).string("value"), QStringLiteral("not_called"));
    EXPECT_EQ(json::Reader(calls[0]).string("color"), QStringLiteral("#9e9e9e"));
    EXPECT_EQ(json::Reader(calls[1]).string("label"), QStringLiteral("Call Back"));
    // Past the end, the result still holds a value, an empty list. A missing value is kept for
    // failures, so the two can be told apart.
    EXPECT_TRUE(await(controller.fetchCallStatusOptions(2, QString())).value->isEmpty());
    EXPECT_EQ(await(controller.fetchCallRemarkOptions(1, QString())).value->size(), 3);
}

// The filter pickers' options that come from the server say why they did not
// load, never "no options"; the next ask loads them.
TEST_F(HomeTest, aFailedOptionListGivesItsReasonAndTheNextAskLoadsIt)
{
    struct Case {
        const char* path;
        bool malformed;
        // The same call is made twice per case, first into the fault and then without it, so it
        // must not depend on being the first ask.
        std::function<Result<QList<json::Object>>(HomeController&, ContactFilterController&, QObject&)> ask;
        const char* reason;
    };
    const QList<Case> cases {
        { "/contacts/call_status/", false,
            [](HomeController& c, ContactFilterController&, QObject&) {
                return await(c.fetchCallStatusOptions(1, QString()));
            },
            "" },
        { "/contacts/call_remark/", true,
            [](HomeController& c, ContactFilterController&, QObject&) {
                return await(c.fetchCallRemarkOptions(1, QString()));
            },
            "Failed to load call remark" },
        { "/tags/autocomplete/", false,
            [](HomeController&, ContactFilterController& f, QObject& owner) {
                return await(contact_filter_options::fetchTagOptions(&f, &owner, 1, QString()));
            },
            "" },
        { "/tags/autocomplete/", true,
            [](HomeController&, ContactFilterController& f, QObject& owner) {
                return await(contact_filter_options::fetchTagOptions(&f, &owner, 1, QString()));
            },
            "Failed to load tags" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.malformed ? " malformed" : " refused"));
        // New controllers for each case: options already loaded by an earlier one could answer
        // without a request and hide the fault.
        HomeController controller;
        ContactFilterController filter;
        QObject owner;
        if (c.malformed)
            server().malformNext(c.path);
        else
            server().failNext(c.path, 500);
        const auto failed = c.ask(controller, filter, owner);
        EXPECT_FALSE(failed.value.has_value());
        EXPECT_FALSE(failed.error.isEmpty());
        EXPECT_TRUE(failed.error.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << failed.error.toStdString();
        // A "<" would mean that markup from an error page had leaked into the message.
        EXPECT_FALSE(failed.error.contains(QLatin1String("<")));
        // A failure must not be cached, or the next ask would be answered from the cache and never
        // reach the server.
        EXPECT_TRUE(filter.tagOptionsCache.isEmpty());
        const auto loaded = c.ask(controller, filter, owner);
        ASSERT_TRUE(loaded.value.has_value()) << loaded.error.toStdString();
        EXPECT_FALSE(loaded.value->isEmpty());
    }
}

TEST_F(HomeTest, sourceOptionsComeFromTheServerAndFallBackWhenNoneLoad)
{
    HomeController controller;
    const QStringList sources = await(controller.fetchSourceOptions(1, QString()));
    EXPECT_TRUE(sources.contains(QStringLiteral("LinkedIn")));
    EXPECT_TRUE(sources.contains(QStringLiteral("Referral")));
    const QStringList referred = await(controller.fetchSourceOptions(1, QStringLiteral("refer")));
    EXPECT_TRUE(referred.contains(QStringLiteral("Referral")));
    // The search must also exclude: each name returned has to contain the text, in any case.
    for (const QString& name : referred)
        EXPECT_TRUE(name.contains(QStringLiteral("refer"), Qt::CaseInsensitive)) << name.toStdString();
    // Page two is empty even for a letter as common as "e", which tells the picker to stop asking.
    EXPECT_TRUE(await(controller.fetchSourceOptions(2, QStringLiteral("e"))).isEmpty());

    // A second controller is needed because the first one has already loaded its sources.
    HomeController unlucky;
    server().failNext("/contacts/sources/", 500);
    // The built-in names come back whole: "web" matches only "Website", yet all four are offered,
    // so the search is not applied to the fallback.
    EXPECT_EQ(await(unlucky.fetchSourceOptions(1, QStringLiteral("web"))),
        (QStringList { "Linkedin", "Manual", "Bulk Upload", "Website" }));
    EXPECT_TRUE(await(unlucky.fetchSourceOptions(2, QString())).isEmpty());
}

TEST_F(HomeTest, countryOptionsArePagesOfTwentyNames)
{
    auto* countries = core::find<CountryController>();
    ASSERT_NE(countries, nullptr);
    HomeController controller;
    const QStringList all = await(controller.fetchCountryOptions(1, QString()));
    ASSERT_EQ(all.size(), 20);
    EXPECT_EQ(all, countries->countries.peek().mid(0, 20));
    // Page n starts at (n - 1) * 20, so page two begins at index 20.
    EXPECT_EQ(await(controller.fetchCountryOptions(2, QString())), countries->countries.peek().mid(20, 20));
    // Rounds up to whole pages: 45 names give 64 / 20 = 3, and 40 give 59 / 20 = 2. The page after
    // that is the first one past the end.
    const int pages = int((countries->countries.peek().size() + 19) / 20);
    EXPECT_TRUE(await(controller.fetchCountryOptions(pages + 1, QString())).isEmpty());
    // A lower-case piece from the middle of the name is enough to find it.
    EXPECT_TRUE(await(controller.fetchCountryOptions(1, QStringLiteral("arab emir"))).contains("United Arab Emirates"));
}

TEST_F(HomeTest, pickerPagesAskForTheRightPage)
{
    HomeController controller;
    // The returned options are ignored here and below; only the query sent is under test. Each
    // endpoint has its own parameter order, so the expected strings cannot be shared.
    await(controller.fetchCompanyOptions(2, QStringLiteral("Blue gate")));
    EXPECT_EQ(lastRawQuery("/companies/"),
        QStringLiteral("page=2&page_size=20&search=Blue%20gate&ordering=-createdAt&all=false"));
    await(controller.fetchPartners(3));
    EXPECT_EQ(lastRawQuery("/partners/"), QStringLiteral("user_group=Partner&all=false&page_size=20&page=3"));
    // The & inside the search has to arrive as %26, or the server would read "b" as a parameter of
    // its own.
    await(controller.fetchBusinessOptions(1, QStringLiteral("a&b")));
    EXPECT_EQ(lastRawQuery("/business/"), QStringLiteral("ordering=-createdAt&page=1&page_size=20&search=a%26b"));
}

TEST_F(HomeTest, industriesRecordTheirFailureAndNamesAreCleanedUp)
{
    HomeController controller;
    server().failNext("/records/", 500);
    await(controller.fetchIndustries());
    EXPECT_EQ(controller.industriesError.peek(), QStringLiteral("Failed to load industries"));
    EXPECT_FALSE(controller.isIndustriesLoading.peek());

    controller.industryNames.assign(
        { QStringLiteral(" Retail "), QStringLiteral("Retail"), QString(), QStringLiteral("banking") });
    // Names are trimmed, the empty one is dropped and the two forms of "Retail" become one.
    // Sorting ignores case: by character code, "Retail" (R is 82) would come before "banking" (b
    // is 98).
    EXPECT_EQ(controller.industryNameList(), (QStringList { "banking", "Retail" }));
    // Names are known: nothing is asked again.
    server().resetCounts();
    // Goes by the names at hand and not by the earlier failure, so the error recorded above does
    // not cause another request.
    await(controller.ensureIndustriesLoaded());
    EXPECT_EQ(calls("/records/"), 0);
}

TEST_F(HomeTest, theHomeStartsItsLoadsOnlyWithASession)
{
    // The home binding ran before the sign-in: nothing was asked.
    EXPECT_EQ(calls("/user/self_detail/"), 0);
    EXPECT_FALSE(home()->all.state.isLoading.peek());

    // Taken as a baseline because the counts are not reset here; later checks look only at the
    // increase.
    const int statusCalls = calls("/contacts/call_status/");
    const int remarkCalls = calls("/contacts/call_remark/");
    // Registering the controller is what starts its loads, so it goes through the locator instead
    // of being built on the stack. The extra key sets it apart from the home that the fixture
    // opened.
    HomeController* started
        = core::ServiceLocator::instance().put(std::make_unique<HomeController>(), { QStringLiteral("second") });
    ASSERT_TRUE(spinUntil([&] { return Session::userId == 1; }));
    // Lets any other request started along with the profile finish, so the unchanged counts below
    // are final.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/user/self_detail/"), 1);
    // The contact lists wait for the contacts tab to show, the call options
    // for the first screen that shows them.
    EXPECT_FALSE(started->all.state.wasAskedFor());
    EXPECT_FALSE(started->manual.state.wasAskedFor());
    EXPECT_EQ(calls("/contacts/call_status/"), statusCalls);
    EXPECT_EQ(calls("/contacts/call_remark/"), remarkCalls);
    started->loadCallOptionsOnce();
    // Waits for both lists, since the two loads can finish in either order.
    ASSERT_TRUE(spinUntil(
        [&] { return started->callStatusList.peek().size() == 5 && started->callRemarkList.peek().size() == 3; }));
    // A repeated call must send nothing, even though the lists are already filled; the wait after
    // it gives a stray request time to be counted.
    started->loadCallOptionsOnce();
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/contacts/call_status/"), statusCalls + 1) << "asked for once";
    EXPECT_EQ(calls("/contacts/call_remark/"), remarkCalls + 1);
}
