// The desktop lead profile and its edit drawers against the stand-in.

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "controller/leads_controller.h"
#include "controller/lead_profile_writes.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "pages/leads/add_lead_screen_desktop.h"
#include "pages/leads/lead_page_links.h"
#include "pages/leads/profile/lead_edit_drawers.h"
#include "pages/leads/profile/lead_profile_screen_desktop.h"
#include "pages/shell/desktop_top_bar.h"
#include "common_widgets/elided_label/elided_label.h"

#include "lead_profile_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using testing_support::flushEvents;
using testing_support::spinUntil;

// The round trip of one section: open the profile, edit a field in the section's drawer, save,
// then check the toast, the closed drawer, the request body and finally the text the profile
// shows.
TEST_F(LeadProfileTest, theProfileShowsTheLeadAndASectionSavedInItsDrawerShowsAfterTheReload)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    ASSERT_GT(id, 0);
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(leads()->leadDetails.peek().has_value());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_1280x800"));
    // The window is resized while the page is open, and the wait lets the new layout settle, so
    // that the second picture does not catch a half-moved page.
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_1200x700"));

    QWidget* edit = page->sectionEditButton(QStringLiteral("Technologies"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return drawer() != nullptr; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_drawer"));
    replaceText("technologies", QStringLiteral("Kafka, Postgres"));
    // Stands before the save, so that a toast shown as soon as the answer arrives is not missed.
    testing_support::ToastCapture toasts;
    clickSave();
    ASSERT_TRUE(
        spinUntil([&] { return toasts.messages().contains(QStringLiteral("Technologies updated successfully")); }));
    ASSERT_TRUE(spinUntil([&] { return drawer() == nullptr; })) << "a saved drawer closes";
    // Read once the drawer has closed, when the save has certainly been sent.
    const json::Object body = lastPut(id);
    const json::Reader r(body);
    EXPECT_EQ(r.string("technologies"), QStringLiteral("Kafka, Postgres"));
    // The drawer edited one field, yet these four keys must travel with it. The composeBody test
    // further down pins the same rule without a window.
    for (const char* key : { "name", "last_name", "email", "mobile_phone" })
        EXPECT_TRUE(body.contains(key)) << key;
    // The shown text comes from the reload that follows the save, which ends some time after the
    // drawer closes, hence a wait and not a plain comparison.
    ASSERT_TRUE(spinUntil([&] { return page->shownValue(QStringLiteral("Technologies")) == u"Kafka, Postgres"; }));
}

TEST_F(LeadProfileTest, aRefusedSaveKeepsTheDrawerAndSaysWhy)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    LeadProfileScreenDesktop* page = openProfile(id);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->sectionEditButton(QStringLiteral("Retail Information")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return drawer() != nullptr; }));
    replaceText("number_of_retail_locations", QStringLiteral("12"));
    // Armed after the profile has opened: the profile loads from this same path, so an earlier
    // failure would hit that load and not the save.
    server().failNext("/records/" + std::to_string(id) + "/", 400);
    testing_support::ToastCapture toasts;
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    // The toast must carry the text the server gave in its answer, not a general "failed" message.
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("Bad request.")) << "the answer's detail";
    EXPECT_NE(drawer(), nullptr) << "the drawer stays open with the input";
}

TEST_F(LeadProfileTest, thePersonalDrawerSendsEmptiedFieldsAndLeavesAStoredPhoneAndAnEmptyCountryAlone)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    // Puts the lead in a known state first: a phone without a dial code, an empty country and a
    // seniority that the drawer can empty.
    json::Object seed;
    seed["mobile_phone"] = "9876543210";
    seed["country"] = "";
    seed["seniority"] = "Senior";
    // waitFor runs an event loop until the write has been answered, so the profile opened next
    // already loads the seeded values.
    const EndpointReply put = QCoro::waitFor(lead_profile_writes::updateLead(id, seed));
    ASSERT_TRUE(put.ok()) << put.error.toStdString();
    // The second argument asks for the profile with its Personal drawer open, so nothing is
    // clicked to get there.
    LeadProfileScreenDesktop* page = openProfile(id, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return drawer() != nullptr; })) << "a row's Edit opens the Personal drawer";
    replaceText("seniority", QString());
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return drawer() == nullptr; }));
    // The seed was a write to this same lead, with "Senior" and a country key in it. Finding
    // seniority empty and country absent below therefore shows that this body is the drawer's and
    // not the seed's.
    const json::Object body = lastPut(id);
    const json::Reader r(body);
    EXPECT_EQ(r.string("mobile_phone"), QStringLiteral("9876543210"))
        << "an untouched stored phone goes back as it was";
    // Presence is checked apart from the value, because QString() equals an empty string and the
    // comparison below says nothing about whether the key was sent.
    ASSERT_TRUE(body.contains("seniority"));
    EXPECT_EQ(r.string("seniority"), QString()) << "an emptied field is sent empty";
    EXPECT_FALSE(body.contains("country")) << "an empty country is not filled in for the user";
}

TEST_F(LeadProfileTest, closingTheProfileWhileItLoadsLeavesNothingBehind)
{
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    // Holds back the answer to the profile's load, which leaves time to see the Loading state and
    // to close the page before the data comes.
    server().delayNext("/records/" + std::to_string(id) + "/", 400);
    lead_links::openLeadProfile(id, QStringLiteral("Lead"));
    flushEvents();
    auto* page = qobject_cast<LeadProfileScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shown(), LeadProfileScreenDesktop::Shown::Loading);
    // A QPointer turns null when its object is destroyed, so it can be asked about the page after
    // pop() without touching freed memory.
    QPointer<LeadProfileScreenDesktop> guard(page);
    nav()->pop();
    ASSERT_TRUE(spinUntil([&] { return guard.isNull(); }));
    // Lets the held-back answer arrive with the page gone. It must neither crash nor set the
    // current lead, which the next line checks.
    testing_support::waitForAnswers();
    EXPECT_EQ(leads()->currentLeadId.peek(), std::nullopt);
}

TEST_F(LeadProfileTest, theAddLeadPageChecksItsFieldsAndCreatesTheLeadWithTheShownDialCode)
{
    openShell(kAdmin);
    firstLeadId();
    auto* addButton = window->findChild<QAbstractButton*>(QStringLiteral("addLeadButton"));
    ASSERT_NE(addButton, nullptr);
    // Pressed while not shown, as this test always has.
    click(addButton, {}, testing_support::Hidden::Allowed);
    flushEvents();
    // last() on an empty QList is undefined, so the stack is checked before it is read.
    ASSERT_FALSE(nav()->stackPages().isEmpty());
    auto* page = qobject_cast<AddLeadScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Create New Lead"));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());

    // Taken after the page's own requests are answered. The count covers the whole path, so a
    // request still under way could otherwise be mistaken for a create.
    const int creates = server().callCount("/records/");
    click(page->saveButton());
    flushEvents();
    QStringList errors;
    // error() is an optional that is empty for a field without a complaint, so the list ends up
    // with the texts of the refused fields and nothing else.
    for (DrawerTextField* f : page->findChildren<DrawerTextField*>())
        if (f->error())
            errors << *f->error();
    EXPECT_TRUE(errors.contains(QStringLiteral("First name is required")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Last name is required")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Company name is required")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Email is required")));
    EXPECT_EQ(server().callCount("/records/"), creates) << "nothing is sent";

    // Finds a field by its place among the page's text fields: 0 first name, 1 last name, 3
    // company, 4 email. A field added before one of these shifts the numbers, and the typed text
    // then lands in the wrong box.
    const auto type = [&](int index, const QString& text) {
        DrawerTextField* f = page->findChildren<DrawerTextField*>().at(index);
        f->editor()->setFocus();
        QTest::keyClicks(f->editor(), text);
    };
    type(0, QStringLiteral("Nora"));
    type(1, QStringLiteral("Quinn"));
    type(3, QStringLiteral("Quinn Labs"));
    type(4, QStringLiteral("nora@quinnlabs.example"));
    auto* phone = page->findChild<PhoneNumberField*>(QStringLiteral("leadPhoneField"));
    ASSERT_NE(phone, nullptr);
    // Read from the widget instead of being written into the test, so the check holds whichever
    // country the field starts with.
    const QString shownDial = phone->dialCode();
    ASSERT_TRUE(shownDial.startsWith(u'+'));
    QLineEdit* number = phone->findChild<QLineEdit*>();
    ASSERT_NE(number, nullptr);
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("9876543210"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_lead_page"));
    testing_support::ToastCapture toasts;
    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Lead created successfully")); }));
    // Asks for the POST by name, because a list reload after the create goes to the same path as a
    // GET and would be the latest request there.
    const auto seen = server().lastRequest("/records/", "POST");
    ASSERT_TRUE(seen.has_value());
    // A body that does not parse becomes an empty object, and the checks below then fail with a
    // readable difference instead of a crash.
    const json::Object body = json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object());
    const json::Reader r(body);
    EXPECT_EQ(r.string("name"), QStringLiteral("Nora"));
    EXPECT_EQ(r.string("company"), QStringLiteral("Quinn Labs"));
    // The dial code and the typed digits are joined without a separator: with "+1" shown, the body
    // holds "+19876543210".
    EXPECT_EQ(r.string("corporate_phone"), shownDial + QStringLiteral("9876543210"));
    // The page must leave the stack after a create. Either an empty stack or another kind of page
    // on top counts, and the empty case is tested first so that last() is not called on it.
    ASSERT_TRUE(spinUntil([&] {
        return nav()->stackPages().isEmpty() || !qobject_cast<AddLeadScreenDesktop*>(nav()->stackPages().last());
    }));
}

TEST(AddLeadPageRules, emailAndPickerNames)
{
    EXPECT_EQ(AddLeadScreenDesktop::validateEmail(QStringLiteral("  ")), QStringLiteral("Email is required"));
    EXPECT_EQ(AddLeadScreenDesktop::validateEmail(QStringLiteral("a@b.c")), QStringLiteral("Enter a valid email"));
    EXPECT_EQ(AddLeadScreenDesktop::validateEmail(QStringLiteral(" a@b.co ")), std::nullopt);
    // Five names go in and three come out: " beta " is trimmed and then merges with "beta", the
    // empty name is dropped, and the rest is sorted.
    EXPECT_EQ(AddLeadScreenDesktop::pickerNames({ QStringLiteral(" beta "), QStringLiteral("Alpha"), QString(),
                  QStringLiteral("beta"), QStringLiteral("alpha2") }),
        (QStringList { QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("beta") }));
}

// Pins which keys a drawer's save carries, and in which order, for three sections over the same
// lead.
TEST(LeadDrawerBodies, composeBodyKeepsIdentityKeysAndEmptiedFields)
{
    LeadDetails lead;
    lead.id = 5;
    lead.name = QStringLiteral("Ada");
    lead.email = QStringLiteral("ada@example.com");
    lead.company = QStringLiteral(" Acme ");
    struct Case {
        lead_drawers::Section section;
        QList<lead_drawers::BodyField> fields;
        QStringList keys; // in order
        QStringList values;
    };
    using S = lead_drawers::Section;
    // A field holds its key, the text it started with and its text now. Department goes from empty
    // to empty and is left out, while seniority goes from "Senior" to empty and is sent empty. The
    // identity keys go in changed or not, taken from the lead when the section lacks them. The
    // lead's company is added at the end, trimmed from " Acme " to "Acme", unless the section has
    // its own, as with "Beta".
    const Case cases[] = {
        { S::Technologies, { { "technologies", QString(), QStringLiteral("Go") } },
            { "name", "last_name", "email", "mobile_phone", "technologies", "company" },
            { "Ada", "", "ada@example.com", "", "Go", "Acme" } },
        { S::Personal,
            { { "name", QStringLiteral("Ada"), QStringLiteral("Ada") }, { "last_name", QString(), QString() },
                { "email", QString(), QStringLiteral("a@b.co") }, { "mobile_phone", QString(), QString() },
                { "seniority", QStringLiteral("Senior"), QString() }, { "department", QString(), QString() } },
            { "name", "last_name", "email", "mobile_phone", "seniority", "company" },
            { "Ada", "", "a@b.co", "", "", "Acme" } },
        { S::Professional, { { "company", QStringLiteral("Acme"), QStringLiteral("Beta") } },
            { "name", "last_name", "email", "mobile_phone", "company" }, { "Ada", "", "ada@example.com", "", "Beta" } },
    };
    for (const Case& c : cases) {
        const json::Object body = lead_drawers::composeBody(c.section, lead, c.fields);
        QStringList keys, values;
        for (const auto& item : body) {
            keys << QString::fromUtf8(item.key().data(), qsizetype(item.key().size()));
            values << json::displayText(item.value());
        }
        // The section's number is printed on failure, since the loop would otherwise not tell
        // which case broke.
        EXPECT_EQ(keys, c.keys) << int(c.section);
        EXPECT_EQ(values, c.values) << int(c.section);
    }
}

// An object with a text under "detail" gives that text. An object without one, or with null there,
// is shown whole as it came. An array or an HTML page gives the fallback, so markup does not reach
// the user.
TEST(LeadDrawerBodies, saveErrorTextReadsTheAnswer)
{
    const QString fallback = QStringLiteral("Failed to update lead");
    const struct {
        const char* body;
        QString expected;
    } cases[] = {
        { R"({"detail":"Not allowed"})", QStringLiteral("Not allowed") },
        { R"({"email":["Enter a valid email address."]})",
            QStringLiteral(R"({"email":["Enter a valid email address."]})") },
        { R"({"detail":null,"x":1})", QStringLiteral(R"({"detail":null,"x":1})") },
        { R"(["a","b"])", fallback },
        { "<html><body>Bad Request</body></html>", fallback },
        { "", fallback },
    };
    for (const auto& c : cases)
        EXPECT_EQ(lead_drawers::saveErrorText(QByteArray(c.body), fallback), c.expected) << c.body;
}

} // namespace

TEST_F(LeadProfileTest, longTextsEndInAnEllipsisWithinTheirCardAndTheTopBar)
{
    window->resize(1200, 700);
    openShell(kAdmin);
    const qint64 id = firstLeadId();
    ASSERT_GT(id, 0);
    // 250 characters without a blank, where a wrap cannot help (the server
    // keeps at most 255 in each of these texts).
    const QString longName = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff").repeated(8).left(250);
    // The long name is a word of 35 letters repeated 8 times, 280 in all, cut to 250. The job
    // title below is 8 characters of "Head of " plus 240 of the name, 248 together, so both stay
    // under the limit of 255.
    json::Object seed;
    seed["name"] = json::toJsonString(longName);
    seed["last_name"] = "";
    seed["email"] = "long.name@quill.example";
    seed["title"] = json::toJsonString(QStringLiteral("Head of ") + longName.left(240));
    seed["company"] = json::toJsonString(longName);
    ASSERT_TRUE(QCoro::waitFor(lead_profile_writes::updateLead(id, seed)).ok());
    // Opened as the Leads table opens it: the lead's name is the page's title.
    lead_links::openLeadProfile(id, longName, false);
    flushEvents();
    auto* page = qobject_cast<LeadProfileScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(page, nullptr);
    // Columns is the state with the lead's data laid out; the labels looked up below are measured
    // in it.
    ASSERT_TRUE(spinUntil([&] { return page->shown() == LeadProfileScreenDesktop::Shown::Columns; }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_profile_long_name_1200x700"));

    QWidget* card = page->findChild<QWidget*>(QStringLiteral("profileIdentityCard"));
    ASSERT_NE(card, nullptr);
    // Card and labels have different parents, so both are brought to global coordinates before one
    // is compared with the other.
    const QRect cardRect(card->mapToGlobal(QPoint(0, 0)), card->size());
    for (const char* name : { "leadName", "leadSubtitle" }) {
        auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        // These labels hold the shortened text itself, and the full text is left to the tooltip.
        // The tooltip is checked for the first 240 characters because the job title contains no
        // more of the name than that.
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << name << ": " << label->text().toStdString();
        EXPECT_TRUE(label->toolTip().contains(longName.left(240))) << name;
        EXPECT_TRUE(cardRect.contains(QRect(label->mapToGlobal(QPoint(0, 0)), label->size()))) << name;
    }

    auto* bar = window->findChild<DesktopTopBar*>();
    ASSERT_NE(bar, nullptr);
    auto* title = qobject_cast<ElidedLabel*>(bar->titleLabel());
    ASSERT_NE(title, nullptr);
    // Unlike the labels above, this one keeps the full text in text() and gives the shortened one
    // through shownText(), so both are checked.
    EXPECT_EQ(title->text(), longName);
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026)));
    QWidget* bell = bar->findChild<QWidget*>(QStringLiteral("notificationBell"));
    ASSERT_NE(bell, nullptr);
    EXPECT_LT(title->geometry().right(), bell->geometry().left()) << "the title stops before the bell";
}
