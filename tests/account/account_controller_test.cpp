#include "account_fixture.h"

#include "../support/grown_rows.h"
#include "../support/pool_watch.h"
#include "models/paged_read.h"
#include "service/account_service.h"

#include "controller/auth_controller.h"
#include "models/account/account_model.h"
#include "core/navigator.h"
#include "utils/shared_pref.h"

using testing_support::await;
using testing_support::spinUntil;
using testing_support::ToastCapture;

namespace {

// The seeded user's password: signing in with it answers 200 until a test changes the password or
// deletes the account.
constexpr char kSeedPassword[] = "kestrum-dev";
const QString kPriya = QStringLiteral("priya.raman@harborpine.example");

// A boost::json object is walked in the order its keys were inserted, so comparing this list
// checks the order of the keys as well as which ones are there.
QStringList keysOf(const boost::json::object& o)
{
    QStringList keys;
    for (const auto& kv : o)
        keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return keys;
}

} // namespace

// The account's answer of the collection, grown to thousands of rows
// (the first is the account), is read on the reading pool: it was parsed
// on the window's thread at start.
TEST_F(AccountTest, aLongAccountAnswerIsReadOffTheWindowsThread)
{
    // The untouched answer is read first, as the measure for the grown one: the added rows must
    // not change which row is taken as the account.
    const Result<AccountModel> plain = await(AccountService().fetchAccountDetails());
    ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
    std::size_t bytes = 0;
    // The rewriter runs later, when the request arrives, and writes the grown size through the
    // reference to bytes. That variable must therefore outlive the request, which holds because
    // the answer is awaited in this same scope.
    server().rewriteNext("/business/", [&bytes](const std::string& body) {
        return testing_support::grownRows(
            body, testing_support::GrownRows { .count = 6000, .firstId = 90000, .keepOwn = true, .bytes = &bytes });
    });
    // The watch is made before the request starts, so that reading work handed to the pool cannot
    // come and go unseen.
    testing_support::PoolWatch watch;
    const Result<AccountModel> grown
        = testing_support::awaitWatchingPool(AccountService().fetchAccountDetails(), &watch);
    // Guards the premise: an answer under the threshold would say nothing about large ones, so the
    // test stops here rather than blame the pool.
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    ASSERT_TRUE(grown.ok()) << grown.error.toStdString();
    EXPECT_EQ(grown.value->businessName, plain.value->businessName);
    EXPECT_EQ(grown.value->email, plain.value->email);
    EXPECT_TRUE(watch.pooled);
}

// The bodies of the two drawers: the server's keys in its order, the phone
// with its calling code, and the company's contact person kept by a basic
// details update (the user's own name travels under its own keys).
TEST_F(AccountTest, updateBodiesKeepTheirKeysInOrderAndTheCompanysContactPerson)
{
    // One typed form and the body expected from it. A dial of nullopt means that no calling code
    // was chosen, in which case the phone is sent without a prefix.
    struct Case {
        const char* name;
        bool isCompany;
        std::optional<QString> dial;
        QString phone;
        QString contactPerson;
        QString wantContact;
        QString wantContactPerson;
    };
    // In the first row the dial 91 and the phone " 98765 " give "+9198765": the blanks are trimmed
    // and the code goes in front with a plus. In the third row the phone already starts with a
    // plus, so the dial 44 is ignored. In the last row an empty phone stays empty and does not
    // become "+44".
    const Case cases[] = {
        { "basic keeps the contact person", false, QStringLiteral("91"), QStringLiteral(" 98765 "),
            QStringLiteral("Front Desk"), QStringLiteral("+9198765"), QStringLiteral("Front Desk") },
        { "basic without one composes the name", false, std::nullopt, QStringLiteral("98765"), QString(),
            QStringLiteral("98765"), QStringLiteral("Priya Raman") },
        { "a phone with + is sent as it is", true, QStringLiteral("44"), QStringLiteral("+1 555"),
            QStringLiteral("Front Desk"), QStringLiteral("+1 555"), QStringLiteral("Front Desk") },
        { "an empty phone stays empty", true, QStringLiteral("44"), QString(), QString(), QString(),
            QStringLiteral("Priya Raman") },
    };
    // One controller serves all the rows, so the loop sets again every field that a row or an
    // expectation depends on; otherwise a value from the row before would leak into the next.
    AccountController* a = account();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blanks around the first name must be gone in the composed contact person, which is
        // "Priya Raman" when the contact person field is empty.
        a->firstNameCtrl()->setText(QStringLiteral(" Priya "));
        a->lastNameCtrl()->setText(QStringLiteral("Raman"));
        a->phoneCtrl()->setText(c.phone);
        a->contactPersonCtrl()->setText(c.contactPerson);
        a->companyNameCtrl()->setText(QStringLiteral(" Harbor Pine "));
        a->countryCtrl()->setText(QStringLiteral("Typed Land"));
        a->dialCode = c.dial;
        // With no country chosen from the list, the text typed into the country field is what gets
        // sent.
        a->selectedCountry = std::nullopt;
        const auto body = a->buildAccountBody(c.isCompany);
        // The user's two name keys come last and only for the basic details; a company update
        // leaves them out altogether.
        QStringList want { "businessName", "city", "state", "country", "email", "contact", "contactPerson", "website" };
        if (!c.isCompany)
            want << "first_name"
                 << "last_name";
        EXPECT_EQ(keysOf(body), want);
        EXPECT_EQ(json::toQString(body.at("contact").as_string()), c.wantContact);
        EXPECT_EQ(json::toQString(body.at("contactPerson").as_string()), c.wantContactPerson);
        EXPECT_EQ(json::toQString(body.at("businessName").as_string()), QStringLiteral("Harbor Pine"));
        EXPECT_EQ(json::toQString(body.at("country").as_string()), QStringLiteral("Typed Land"));
    }
    // A chosen country wins over the typed one, which still says "Typed Land" from the loop, and
    // it is trimmed as well.
    a->selectedCountry = QStringLiteral(" India ");
    EXPECT_EQ(json::toQString(a->buildAccountBody(true).at("country").as_string()), QStringLiteral("India"));
}

// The sidebar's active workflows: an entry opens by its id, so one without a
// usable id is left out and counted; a name that is no text is none (shown
// "Untitled"), never a number's text or a blank row.
TEST(SidebarPreferenceTest, anEntryWithoutAUsableIdIsLeftOutAndCounted)
{
    // One entry as the server might send it, with what should be read from it. The text in shown
    // is compared only when read holds a value, so the rows that are left out need none.
    struct Case {
        const char* what;
        const char* entry;
        std::optional<ActiveWorkflow> read; // none: left out and counted
        QString shown = {};
    };
    // The stored name and the shown name are separate: a blank name is kept as its two spaces and
    // only shown as "Untitled", while a null, a number or a list leaves no name at all. An id may
    // be text or a whole number, and 12 is read as "12".
    const Case cases[] = {
        { "id and name", R"({"id":"12","name":"Cold outreach"})",
            ActiveWorkflow { QStringLiteral("12"), QStringLiteral("Cold outreach") }, QStringLiteral("Cold outreach") },
        { "a whole-number id", R"({"id":12,"name":"Q3"})",
            ActiveWorkflow { QStringLiteral("12"), QStringLiteral("Q3") }, QStringLiteral("Q3") },
        { "a null name", R"({"id":"12","name":null})", ActiveWorkflow { QStringLiteral("12"), std::nullopt },
            QStringLiteral("Untitled") },
        { "a blank name", R"({"id":"12","name":"  "})", ActiveWorkflow { QStringLiteral("12"), QStringLiteral("  ") },
            QStringLiteral("Untitled") },
        { "a name that is a number", R"({"id":"12","name":12345})",
            ActiveWorkflow { QStringLiteral("12"), std::nullopt }, QStringLiteral("Untitled") },
        { "a name that is a list", R"({"id":"12","name":[1]})", ActiveWorkflow { QStringLiteral("12"), std::nullopt },
            QStringLiteral("Untitled") },
        { "a null id", R"({"id":null,"name":"Q3"})", std::nullopt },
        { "no id", R"({"name":"Q3"})", std::nullopt },
        { "a blank id", R"({"id":" ","name":"Q3"})", std::nullopt },
        { "an id that is a flag", R"({"id":true,"name":"Q3"})", std::nullopt },
        { "an id below 1", R"({"id":0,"name":"Q3"})", std::nullopt },
        { "every value null", R"({"id":null,"name":null})", std::nullopt },
        { "no object", R"(7)", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry under test is put behind a good one, so each row also shows that an unusable
        // entry costs neither its neighbour nor the whole list.
        const auto body = json::parseObject(QByteArray(R"({"filters":{"activeWorkflows":[{"id":"1","name":"First"},)")
            + QByteArray(c.entry) + QByteArray("]}}"));
        ASSERT_TRUE(body);
        // Starts at -1, a count the reader cannot give, so a reader that never wrote the count
        // would fail for the good rows too, where 0 is expected.
        qint64 unreadable = -1;
        const auto read = activeWorkflowsFromPreference(*body, &unreadable);
        ASSERT_TRUE(read);
        // Two entries when the tested one is usable, otherwise just "First"; the count of
        // unreadable ones moves the opposite way, 0 or 1.
        ASSERT_EQ(read->size(), c.read ? 2 : 1);
        EXPECT_EQ(read->front().name, QStringLiteral("First")) << "the entry beside it stays";
        EXPECT_EQ(unreadable, c.read ? 0 : 1);
        if (c.read) {
            EXPECT_EQ(read->back(), *c.read);
            EXPECT_EQ(read->back().shownName(), c.shown);
        }
    }
    // A preference of the wrong shape is none, not an empty list.
    for (const char* bad : { R"({"filters":[]})", R"({"filters":{"activeWorkflows":{"items":2}}})" })
        EXPECT_FALSE(activeWorkflowsFromPreference(*json::parseObject(QByteArray(bad)))) << bad;
}

// The checks behind the password page's checklist, one flag per rule, and allMet, which asks for
// more than the flags: with an empty old password the seven flags are true and it is still false.
TEST(PasswordChecksTest, followTheRulesAsTyped)
{
    struct Case {
        const char* oldPw;
        const char* newPw;
        const char* confirm;
        bool minLength, upper, lower, digit, special, differs, matches, all;
    };
    // Two empty fields do not count as matching, and an empty new password does not count as
    // differing from the old one. "Ábcdef1!" has no uppercase letter in the sense of A to Z. "
    // Abcde1! " is long enough only with its blanks: seven characters without them, nine with
    // them.
    const Case cases[] = {
        { "Old#Pass1", "Abcdef1!", "Abcdef1!", true, true, true, true, true, true, true, true },
        { "Old#Pass1", "Abcdefg1", "Abcdefg1", true, true, true, true, false, true, true, false },
        { "Old#Pass1", "Old#Pass1", "Old#Pass1", true, true, true, true, true, false, true, false },
        { "", "Abcdef1!", "Abcdef1!", true, true, true, true, true, true, true, false },
        { "x", "", "", false, false, false, false, false, false, false, false },
        { "x", "Ábcdef1!", "Ábcdef1!", true, false, true, true, true, true, true, false },
        { "x", "Abc1!", "Abc1!", false, true, true, true, true, true, true, false },
        { "x", "Abcdef1!", "Abcdef1", true, true, true, true, true, true, false, false },
        // A blank typed into a password is part of it.
        { "x", " Abcde1! ", " Abcde1! ", true, true, true, true, true, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newPw);
        // The texts are decoded as UTF-8 because one case holds "Á", which takes two bytes and
        // would otherwise become two characters and upset the length.
        const auto k
            = PasswordChecks::of(QString::fromUtf8(c.oldPw), QString::fromUtf8(c.newPw), QString::fromUtf8(c.confirm));
        EXPECT_EQ(k.minLength, c.minLength);
        EXPECT_EQ(k.hasUpper, c.upper);
        EXPECT_EQ(k.hasLower, c.lower);
        EXPECT_EQ(k.hasDigit, c.digit);
        EXPECT_EQ(k.hasSpecial, c.special);
        EXPECT_EQ(k.differsFromOld, c.differs);
        EXPECT_EQ(k.matchesConfirm, c.matches);
        EXPECT_EQ(k.allMet(), c.all);
    }
}

// Follows one account through a company update and then a basic details update, checking after the
// second that neither the contact person on the server nor the one in the form was lost.
TEST_F(AccountTest, loadFillsTheFieldsAndCompanyUpdateReachesTheServer)
{
    AccountController* a = loadedAccount();
    // The home's profile answer may ask for the account once more, when it
    // comes after the controller was made: the load is one call or two.
    const int loads = calls("/business/1/");
    EXPECT_GE(loads, 1);
    EXPECT_LE(loads, 2);
    EXPECT_EQ(a->firstNameCtrl()->text(), QStringLiteral("Priya"));
    EXPECT_EQ(a->emailCtrl()->text(), kPriya);
    EXPECT_EQ(a->account.peek()->fullName(), QStringLiteral("Priya Raman"));

    ToastCapture toasts;
    a->companyNameCtrl()->setText(QStringLiteral("Harbor Pine Holdings"));
    a->companyDomainCtrl()->setText(QStringLiteral("harborpine.example"));
    a->contactPersonCtrl()->setText(QStringLiteral("Front Desk"));
    // A password left half typed in the other form: the successful update empties it, which is
    // checked below.
    a->oldPasswordCtrl.setText(QStringLiteral("half typed"));
    // Two taps: one request.
    auto first = a->updateAccount(true);
    // Called while the first update is still under way, so it must end without sending anything.
    // With one load before, the count afterwards is 1 + 2 = 3; a second request would push it
    // higher.
    auto second = a->updateAccount(true);
    await(std::move(second));
    await(std::move(first));
    EXPECT_EQ(calls("/business/1/"), loads + 2); // the PUT and the reload
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Company updated successfully")));
    EXPECT_EQ(a->account.peek()->businessName, QStringLiteral("Harbor Pine Holdings"));
    EXPECT_EQ(a->account.peek()->website, QStringLiteral("harborpine.example"));
    EXPECT_TRUE(a->oldPasswordCtrl.text().isEmpty());

    // A basic details update renames the user and keeps the contact person.
    a->firstNameCtrl()->setText(QStringLiteral("Priyanka"));
    await(a->updateAccount(false));
    // Read straight from the server, not from the controller, so that it shows what was stored.
    // The stored key is contact_person, although the body sends it as contactPerson.
    const auto r = rawGet("/business/1/");
    ASSERT_TRUE(r && r->status == 200);
    const auto record = json::parseObject(QByteArray::fromStdString(r->body));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("contact_person").as_string(), "Front Desk");
    EXPECT_EQ(record->at("user").at("first_name").as_string(), "Priyanka");
    EXPECT_EQ(a->contactPersonCtrl()->text(), QStringLiteral("Front Desk"));
}

// Two refusals in a row: one that the server gives for the value itself, then a plain 500 for a
// valid one. Both must end in a single toast each and leave the controller ready for another try.
TEST_F(AccountTest, aRefusedUpdateToastsTheServersMessageAndKeepsTheTypedValues)
{
    AccountController* a = loadedAccount();
    ToastCapture toasts;
    a->emailCtrl()->setText(QStringLiteral("not an address"));
    await(a->updateAccount(true));
    // Must drop after a failure as well, since an update still marked as running would hold back
    // the next one, which the second half needs.
    EXPECT_FALSE(a->isUpdating.peek());
    ASSERT_EQ(toasts.failures().size(), 1);
    EXPECT_FALSE(toasts.failures().front().isEmpty());
    EXPECT_FALSE(toasts.failures().front().startsWith(QStringLiteral("Exception: ")));
    EXPECT_EQ(a->emailCtrl()->text(), QStringLiteral("not an address"));

    // The address is valid again here, so the second toast can come only from the armed 500.
    server().failNext("/business/1/", 500);
    a->emailCtrl()->setText(kPriya);
    await(a->updateAccount(true));
    EXPECT_EQ(toasts.failures().size(), 2);
}

// A saved account whose answer is of another shape (or no JSON) says so in
// the program's words; the reader's own ("user: expected an object") go to
// the log, and what was typed stays.
TEST_F(AccountTest, anUpdateAnsweredInAnotherShapeSaysSoAndLogsTheReadersWords)
{
    AccountController* a = loadedAccount();
    // The first answer is valid JSON of the wrong shape, the second no JSON at all. The user gets
    // the same sentence for both, and only the log tells them apart.
    const struct {
        const char* what;
        std::string body;
        const char* logged;
    } answers[] = {
        { "the user as a text", R"({"id": 1, "user": "Priyanka"})", "user: expected an object" },
        { "no JSON", "{]", "syntax error" },
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.what);
        // Toasts and log are captured anew in each round, so the exact one-toast comparison below
        // is not disturbed by the round before.
        ToastCapture toasts;
        testing_support::LogCapture log;
        // The next answer on this path is the one to the update itself. The body is copied into
        // the rewriter, which runs later, when the request comes in.
        server().rewriteNext("/business/1/", [body = answer.body](const std::string&) { return body; });
        a->contactPersonCtrl()->setText(QStringLiteral("Front Desk"));
        await(a->updateAccount(false));
        EXPECT_FALSE(a->isUpdating.peek());
        EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("The server's answer could not be read.") });
        EXPECT_TRUE(log.text().contains(QLatin1String(answer.logged))) << log.text().toStdString();
        EXPECT_EQ(a->contactPersonCtrl()->text(), QStringLiteral("Front Desk"));
    }
}

// Goes through the stops in their order: a mismatch and an unmet rule are caught before any
// request, a wrong old password is refused by the server, and only the last try changes anything.
TEST_F(AccountTest, passwordChangeIsCheckedSentAsTypedAndRefusedWhenTheOldOneIsWrong)
{
    AccountController* a = loadedAccount();
    ToastCapture toasts;

    a->oldPasswordCtrl.setText(QString::fromLatin1(kSeedPassword));
    a->newPasswordCtrl.setText(QStringLiteral("Abcdef1!"));
    a->confirmPasswordCtrl.setText(QStringLiteral("Abcdef1?"));
    await(a->changePassword());
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Passwords Do Not Match")));
    // "Abcdefg1" matches its confirmation but has no special character, so this try gets past the
    // first check and stops at the rules.
    a->newPasswordCtrl.setText(QStringLiteral("Abcdefg1"));
    a->confirmPasswordCtrl.setText(QStringLiteral("Abcdefg1"));
    await(a->changePassword());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Password must meet all requirements")));
    EXPECT_EQ(calls("/reset_old_password/"), 0);

    a->oldPasswordCtrl.setText(QStringLiteral("wrong-one"));
    // Meets the rules, so the request goes out and the refusal is the server's. The blanks at both
    // ends are there to show that the password is not trimmed on its way.
    a->newPasswordCtrl.setText(QStringLiteral(" New#Pass1 "));
    a->confirmPasswordCtrl.setText(QStringLiteral(" New#Pass1 "));
    await(a->changePassword());
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Old password is incorrect.")));
    // The new password survives the refusal, so the next try corrects only the old one.
    EXPECT_EQ(a->newPasswordCtrl.text(), QStringLiteral(" New#Pass1 "));

    a->oldPasswordCtrl.setText(QString::fromLatin1(kSeedPassword));
    // Shown in plain text on purpose: a successful change must hide the field again as well as
    // empty it.
    a->obscureNewPassword = false;
    await(a->changePassword());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Your password has been updated successfully")));
    EXPECT_TRUE(a->newPasswordCtrl.text().isEmpty());
    EXPECT_TRUE(a->obscureNewPassword.peek());
    const auto sent = lastBody("/reset_old_password/");
    EXPECT_EQ(sent.at("new_password").as_string(), " New#Pass1 ");
    // Signing in is the proof that the server stored the password with its blanks and that the old
    // one stopped working.
    EXPECT_EQ(signInStatus(kPriya, QStringLiteral(" New#Pass1 ")), 200);
    EXPECT_EQ(signInStatus(kPriya, QString::fromLatin1(kSeedPassword)), 400);
}

TEST_F(AccountTest, deletionNeedsTheRightPasswordThenEndsTheSessionLikeALogout)
{
    AccountController* a = loadedAccount();
    // A value that has nothing to do with the account: it must outlast the wrong password and go
    // with the session's end.
    SharedPref::saveString(QStringLiteral("someUserPreference"), QStringLiteral("kept until the teardown"));
    ToastCapture toasts;
    await(a->deleteAccount(QStringLiteral("not-my-password")));
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Incorrect password.")));
    // After the wrong password the session and the account must both be as before: the token is
    // still stored and signing in still works.
    EXPECT_FALSE(storedAccessToken().isEmpty());
    EXPECT_EQ(signInStatus(kPriya, QString::fromLatin1(kSeedPassword)), 200);

    await(a->deleteAccount(QString::fromLatin1(kSeedPassword)));
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Account deleted successfully")));
    // The move to the login page may come after the deletion's own task has ended, so it is waited
    // for before the emptied state is checked.
    EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
    EXPECT_TRUE(storedAccessToken().isEmpty());
    EXPECT_TRUE(SharedPref::readString(QStringLiteral("someUserPreference")).isEmpty());
    EXPECT_FALSE(a->account.peek().has_value());
    EXPECT_TRUE(a->firstNameCtrl()->text().isEmpty());
    EXPECT_NE(signInStatus(kPriya, QString::fromLatin1(kSeedPassword)), 200);
}
