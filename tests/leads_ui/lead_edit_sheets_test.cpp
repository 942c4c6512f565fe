// The compact lead section sheets and the add/edit lead form at 360 x 724
// against the stand-in, driven with clicks and typing.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/lead_profile_writes.h"
#include "controller/leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/leads/compact/add_lead_screen.h"
#include "pages/leads/compact/lead_edit_sheets.h"

#include "../support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

using testing_support::flushEvents;
using testing_support::spinUntil;

using SheetOpener = QWidget* (*)(const LeadDetails&, std::function<void()>);

// Fixture for the section sheets and, through AddLeadScreenTest, for the full form. A test
// normally writes a known record with seed, reads it back with details, opens a sheet from that
// record, drives it with real key and mouse events, and then inspects the last PUT body. The lead
// controller, the toast capture and the saved counter are the state these steps share.
class LeadEditSheetsTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    void SetUp() override
    {
        PhoneWindowTest::SetUp();
        leads = core::findOrPut<LeadsController>();
        // The list, as the leads tab loads it when it first shows.
        if (!leads->all.state.wasAskedFor())
            testing_support::await(leads->fetchLeads());
        // The wait also covers a load that something else has already started, which the branch
        // above does not await. Rows must be present because firstLeadId takes the first one
        // without checking.
        ASSERT_TRUE(
            spinUntil([&] { return !leads->all.state.rows.peek().isEmpty() && !leads->all.state.isLoading.peek(); }));
        testing_support::waitForAnswers();
        // Capturing starts only once the loading is over, so tests that read the first failure or
        // count failures start from their own actions.
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    // The routes the suite has; a page under the screens to go back to.
    QList<core::RouteDefinition> phoneRoutes() const override { return {}; }
    QString routeUnder() const override { return QStringLiteral("/academy"); }
    void TearDown() override
    {
        // The capture goes before the base class tears down, the reverse of the order in SetUp.
        toasts.reset();
        PhoneWindowTest::TearDown();
    }

    // Needs a non-empty list, which SetUp asserts. A test that removes rows has to take the id
    // first.
    qint64 firstLeadId() const { return leads->all.state.rows.peek().first().id; }

    // The record as the detail shows it.
    LeadDetails details(qint64 id)
    {
        testing_support::await(leads->fetchLeadById(id));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. On failure the caller gets a default LeadDetails and the test is
        // already marked as failed.
        EXPECT_TRUE(leads->leadDetails.peek().has_value());
        return leads->leadDetails.peek().value_or(LeadDetails());
    }

    // Looked up afresh on each call, so a null result doubles as the sign that the sheet has
    // closed. Tests wait on that instead of holding a pointer to a sheet that may be gone.
    QWidget* sheet() const { return window->findChild<QWidget*>(QStringLiteral("leadEditSheet")); }

    // Resets the counter first, so saved counts the callbacks of this opening alone. The callback
    // captures the fixture, and the wait lets the window settle before a test clicks or takes a
    // screenshot.
    QWidget* openSheet(SheetOpener open, const LeadDetails& lead)
    {
        saved = 0;
        QWidget* s = open(lead, [this] { ++saved; });
        EXPECT_NE(s, nullptr);
        testing_support::waitUntilStill(window.get());
        return s;
    }

    // Finds a field by its leadField property, which holds the same key as the record's JSON, such
    // as "city". Widgets without the property yield an empty string and do not match.
    QWidget* fieldOf(const char* key) const
    {
        QWidget* s = sheet();
        if (!s)
            return nullptr;
        for (QWidget* w : s->findChildren<QWidget*>())
            if (w->property("leadField").toString() == QLatin1String(key))
                return w;
        return nullptr;
    }

    // Returns the inner widget that takes the keystrokes, since the field itself is a wrapper. A
    // missing field or one of another type gives null, because qobject_cast passes null through.
    QWidget* editorOf(const char* key) const
    {
        QWidget* f = fieldOf(key);
        if (auto* t = qobject_cast<AppTextField*>(f))
            return t->editor();
        if (auto* p = qobject_cast<PhoneNumberField*>(f))
            return p->numberInput();
        return nullptr;
    }

    // Null and unknown widgets also read as empty text, so an expectation of an empty string does
    // not prove that the editor exists.
    static QString textOf(QWidget* editor)
    {
        if (auto* l = qobject_cast<QLineEdit*>(editor))
            return l->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(editor))
            return p->toPlainText();
        return {};
    }

    // A failed assertion here leaves only this helper; the calling test carries on with the
    // failure recorded.
    void clickOn(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        flushEvents();
    }

    // Edits as a user would: focus, select all, delete, then type key by key. Setting the text
    // directly would bypass the key handling and QLineEdit's textEdited signal. An empty text just
    // clears the field.
    void replaceText(const char* key, const QString& text)
    {
        QWidget* editor = editorOf(key);
        ASSERT_NE(editor, nullptr) << key;
        clickOn(editor);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(editor, text);
        flushEvents();
    }

    void clickSave()
    {
        // Checked here because the next line dereferences the sheet; a missing button is caught by
        // clickOn.
        ASSERT_NE(sheet(), nullptr);
        clickOn(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    }

    // Gives the body of the latest PUT for this lead, or an empty object when there was none or it
    // does not parse. Read it only after the save has finished, or an earlier request may be what
    // comes back.
    static json::Object lastPut(qint64 id)
    {
        const auto seen = server().lastRequest("/records/" + std::to_string(id) + "/", "PUT");
        if (!seen)
            return {};
        return json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object());
    }

    // Writes the starting values straight through updateLead, without any screen. The name is
    // always overwritten with "Mira", so a caller cannot seed another one. The object is taken by
    // value, so the caller's copy stays usable.
    static void seed(qint64 id, json::Object fields)
    {
        fields["name"] = "Mira";
        ASSERT_TRUE(testing_support::await(lead_profile_writes::updateLead(id, std::move(fields))).ok());
    }

    // Borrowed from the service locator; the fixture does not delete it.
    LeadsController* leads = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
    // Number of times the current sheet has called its saved callback.
    int saved = 0;
};

struct SheetCase {
    const char* name;
    SheetOpener open;
    const char* key;
    const char* stored; // written to the lead first; the sheet opens with it
    const char* typed;
    const char* sent;
    const char* success;
};

// Runs one save per section against the same lead and the same window, so each round has to end
// with its sheet closed before the next begins.
TEST_F(LeadEditSheetsTest, eachSheetOpensFilledAndSendsItsSectionWithTheIdentityKeys)
{
    const SheetCase cases[] = {
        { "basic", &LeadBasicInfoBottomSheet::show, "city", "Austin", "Pune", "Pune",
            "Lead basic information updated successfully" },
        { "professional", &LeadProfessionalDetailsBottomSheet::show, "company_city", "Austin", "Pune", "Pune",
            "Professional details updated successfully" },
        { "social", &LeadSocialMediaBottomSheet::show, "website", "https://old.example", "mira.example",
            "https://mira.example", "Social media links updated successfully" },
        { "engagement", &LeadEngagementBottomSheet::show, "lists", "Cold", "Hot Leads", "Hot Leads",
            "Lead engagement updated successfully" },
        { "financial", &LeadFinancialInfoBottomSheet::show, "latest_funding", "Seed", "Series B, 2026",
            "Series B, 2026", "Financial information updated successfully" },
        { "technologies", &LeadTechnologiesBottomSheet::show, "technologies", "Java", "Kafka, Postgres",
            "Kafka, Postgres", "Technologies updated successfully" },
        { "retail", &LeadRetailInfoBottomSheet::show, "number_of_retail_locations", "3", "12", "12",
            "Retail information updated successfully" },
    };
    const qint64 id = firstLeadId();
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        json::Object stored;
        // None of the keys in the table is among the identity keys set below, so the value under
        // test is not overwritten.
        stored[c.key] = c.stored;
        stored["company"] = "Harbor Pine";
        stored["last_name"] = "Rao";
        stored["email"] = "mira@example.com";
        stored["mobile_phone"] = "+919876543210";
        seed(id, stored);
        // Read back from the server, so the identity checks further down compare with the record
        // the sheet was actually given.
        const LeadDetails lead = details(id);
        openSheet(c.open, lead);
        ASSERT_NE(sheet(), nullptr);
        EXPECT_EQ(textOf(editorOf(c.key)), QString::fromUtf8(c.stored)) << "prefilled from the record";
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("lead_sheet_%1_360x724").arg(c.name));
        replaceText(c.key, QString::fromUtf8(c.typed));
        // A fresh capture per round keeps the messages of earlier sheets out of the search below.
        toasts = std::make_unique<testing_support::ToastCapture>();
        clickSave();
        ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QString::fromUtf8(c.success)); }));
        ASSERT_TRUE(spinUntil([&] { return sheet() == nullptr; })) << "a saved sheet closes";
        // Stays 1 in every round, since openSheet sets the counter back to zero.
        EXPECT_EQ(saved, 1);
        const json::Object body = lastPut(id);
        const json::Reader r(body);
        EXPECT_EQ(r.string(c.key), QString::fromUtf8(c.sent));
        EXPECT_EQ(r.string("name"), lead.name);
        EXPECT_EQ(r.string("email"), lead.email);
        EXPECT_EQ(r.string("mobile_phone"), lead.mobilePhone);
        EXPECT_TRUE(body.contains("last_name"));
        // The string_view makes this a comparison of characters; comparing the two char pointers
        // would compare addresses.
        if (std::string_view(c.name) != "professional") {
            EXPECT_EQ(r.string("company"), QStringLiteral("Harbor Pine")) << "the record's company goes along";
        }
        // Lets the closing finish before the next round seeds the lead and opens another sheet.
        testing_support::waitUntilStill(window.get());
    }
}

// Pins down which fields go into the request: a changed field is sent even when it is now empty,
// an untouched phone is sent unaltered, and a field that was empty and stays empty is omitted.
TEST_F(LeadEditSheetsTest, theBasicSheetSendsAnEmptiedFieldAndKeepsAStoredPhoneAndAnEmptyCountry)
{
    const qint64 id = firstLeadId();
    json::Object stored;
    // Stored without a plus sign or dial code. Saving must not turn it into something like
    // "+919876543210" when the user never touched it.
    stored["mobile_phone"] = "9876543210";
    stored["country"] = "";
    stored["seniority"] = "Senior";
    stored["last_name"] = "Rao";
    stored["email"] = "mira@example.com";
    seed(id, stored);
    openSheet(&LeadBasicInfoBottomSheet::show, details(id));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(textOf(editorOf("mobile_phone")), QStringLiteral("9876543210"));
    replaceText("seniority", QString());
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return sheet() == nullptr; }));
    const json::Object body = lastPut(id);
    const json::Reader r(body);
    // Presence is asserted separately, so that a key sent with an empty value is told apart from
    // one that was left out.
    ASSERT_TRUE(body.contains("seniority"));
    EXPECT_EQ(r.string("seniority"), QString()) << "an emptied field is sent empty, so the server clears it";
    EXPECT_EQ(r.string("mobile_phone"), QStringLiteral("9876543210")) << "an untouched phone goes back as stored";
    EXPECT_FALSE(body.contains("country")) << "an empty country is not filled in for the user";
    EXPECT_FALSE(body.contains("tertiary_email")) << "a field empty before and after is left out";
}

// Both inputs begin with 91, but only the pasted one carries a dial code. The typed 9123456789 is
// a complete ten-digit number and stays whole, while the pasted 919988776655 has twelve digits and
// becomes 9988776655.
TEST_F(LeadEditSheetsTest, theDialCodeGuardStripsAPastedFullNumberButNeverTypedDigits)
{
    const qint64 id = firstLeadId();
    json::Object stored;
    stored["mobile_phone"] = "+919876543210";
    stored["last_name"] = "Rao";
    stored["email"] = "mira@example.com";
    seed(id, stored);
    openSheet(&LeadBasicInfoBottomSheet::show, details(id));
    ASSERT_NE(sheet(), nullptr);
    // Held across the edits below, which is fine while the sheet is open; it must not be used
    // after the save closes it.
    QWidget* phone = editorOf("mobile_phone");
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(textOf(phone), QStringLiteral("9876543210")) << "the stored number split at its code";
    replaceText("mobile_phone", QStringLiteral("9123456789"));
    EXPECT_EQ(textOf(phone), QStringLiteral("9123456789")) << "digits typed after 9 and 1 stay as typed";
    // Empties the field and leaves it focused, so the paste supplies the whole content.
    replaceText("mobile_phone", QString());
    QApplication::clipboard()->setText(QStringLiteral("919988776655"));
    QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
    flushEvents();
    EXPECT_EQ(textOf(phone), QStringLiteral("9988776655")) << "a pasted number loses its code";
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return sheet() == nullptr; }));
    // The code removed from the pasted text is put back on saving: +91 and 9988776655 make
    // +919988776655.
    EXPECT_EQ(json::Reader(lastPut(id)).string("mobile_phone"), QStringLiteral("+919988776655"));
}

TEST_F(LeadEditSheetsTest, aSheetWithAMissingRequiredFieldSendsNothing)
{
    const qint64 id = firstLeadId();
    openSheet(&LeadBasicInfoBottomSheet::show, details(id));
    replaceText("name", QString());
    // Counted after the sheet has loaded its record, so a difference could come only from the
    // save.
    const int before = server().callCount("/records/" + std::to_string(id) + "/");
    clickSave();
    // The toast shows that the save click has been handled; the unchanged call count below would
    // mean little before that.
    ASSERT_TRUE(
        spinUntil([&] { return toasts->failures().contains(QStringLiteral("Please fill all required fields")); }));
    auto* name = qobject_cast<AppTextField*>(fieldOf("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->currentError(), std::optional<QString>(QStringLiteral("Please enter first name")));
    EXPECT_EQ(server().callCount("/records/" + std::to_string(id) + "/"), before);
    EXPECT_NE(sheet(), nullptr);
}

// Covers two refusals in one open sheet: the first is injected by the test, the second comes from
// the server judging the value itself.
TEST_F(LeadEditSheetsTest, aRefusedSaveKeepsTheSheetOpenAndSaysWhy)
{
    const qint64 id = firstLeadId();
    openSheet(&LeadRetailInfoBottomSheet::show, details(id));
    replaceText("number_of_retail_locations", QStringLiteral("12"));
    // Set after details has fetched the lead. The call names only a path, so set earlier it could
    // be used up by that read instead of the save.
    server().failNext("/records/" + std::to_string(id) + "/", 400);
    clickSave();
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures().first(), QStringLiteral("Bad request.")) << "the answer's detail";
    ASSERT_NE(sheet(), nullptr) << "the sheet stays with the input";
    EXPECT_EQ(textOf(editorOf("number_of_retail_locations")), QStringLiteral("12"));
    // The button has to be usable again, and the second attempt below depends on it.
    EXPECT_TRUE(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave"))->isEnabled());
    EXPECT_EQ(saved, 0);
    // A field error of the server's own is shown as it came.
    replaceText("number_of_retail_locations", QStringLiteral("twelve"));
    clickSave();
    // The capture still holds the first failure, so the new one is the second entry, at index 1.
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().size() >= 2; }));
    EXPECT_TRUE(toasts->failures().at(1).contains(QStringLiteral("A valid integer is required.")))
        << toasts->failures().at(1).toStdString();
}

// ---- The add/edit lead form ----

class AddLeadScreenTest : public LeadEditSheetsTest {
protected:
    // Without an id the form creates a lead; with one it edits that lead, and the id travels as a
    // map under "id".
    AddLeadScreen* openForm(std::optional<qint64> id)
    {
        core::Navigator::instance().to(QString::fromLatin1(AddLeadScreen::kRoute),
            id ? QVariant(QVariantMap { { QStringLiteral("id"), *id } }) : QVariant());
        AddLeadScreen* s = nullptr;
        // The result is not checked here. If the page never appears, s stays null and the caller's
        // assertion reports it.
        spinUntil([&] { return (s = qobject_cast<AddLeadScreen*>(core::Navigator::instance().currentPage())); });
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        return s;
    }

    // The form's fields are found by object name, unlike those of the sheets, which carry a
    // property. Null means the form has no such field, which one test uses to show that the
    // industry is absent.
    AppTextField* field(AddLeadScreen* s, const char* name) const
    {
        return s->findChild<AppTextField*>(QString::fromLatin1(name));
    }

    // The counterpart of replaceText for the form, except that it sets the focus directly instead
    // of clicking.
    void type(AddLeadScreen* s, const char* name, const QString& text)
    {
        AppTextField* f = field(s, name);
        ASSERT_NE(f, nullptr) << name;
        QWidget* e = f->editor();
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        flushEvents();
    }

    // Takes the digits without a dial code; the code comes from the picker part of the field.
    void typePhone(AddLeadScreen* s, const QString& digits)
    {
        auto* phone = s->findChild<CountryCodePickerField*>(QStringLiteral("phoneField"));
        ASSERT_NE(phone, nullptr);
        QLineEdit* line = phone->numberInput();
        ASSERT_NE(line, nullptr);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, digits);
        flushEvents();
    }

    void save(AddLeadScreen* s) { clickOn(s->findChild<QPushButton*>(QStringLiteral("addLeadSave"))); }
};

// Saves three times on one form: empty, then with a malformed email and a short phone number, then
// valid. Only the last may reach the server.
TEST_F(AddLeadScreenTest, theEmptyFormSaysWhatIsMissingAndAFilledOneCreatesTheLead)
{
    AddLeadScreen* s = openForm(std::nullopt);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title(), QStringLiteral("Add New Lead"));
    EXPECT_EQ(field(s, "industryField"), nullptr) << "no industry when creating";
    EXPECT_EQ(testing_support::wideScrollBars(s), QStringList()) << "the compact form scrolls with the thin bar";
    EXPECT_EQ(testing_support::pickersDressedApart(s), QStringList()) << "pickers look like the text fields";
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_lead_360x724"));
    // One baseline for both rejected saves, compared after the second.
    const int posts = server().callCount("/records/");
    // The errors are read straight after the click with no waiting, so the form has to validate
    // within the click's own event handling.
    save(s);
    EXPECT_EQ(
        field(s, "firstNameField")->currentError(), std::optional<QString>(QStringLiteral("Please enter first name")));
    EXPECT_EQ(
        field(s, "lastNameField")->currentError(), std::optional<QString>(QStringLiteral("Please enter last name")));
    EXPECT_EQ(
        field(s, "emailField")->currentError(), std::optional<QString>(QStringLiteral("Please enter your email")));
    EXPECT_EQ(field(s, "companyNameField")->currentError(),
        std::optional<QString>(QStringLiteral("Please enter company name")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_lead_errors_360x724"));
    type(s, "firstNameField", QStringLiteral("Nadia"));
    type(s, "lastNameField", QStringLiteral("Costa"));
    type(s, "emailField", QStringLiteral("nadia@"));
    type(s, "companyNameField", QStringLiteral("Quay Labs"));
    // Nine digits, one short of the number accepted later in this test.
    typePhone(s, QStringLiteral("987654321"));
    save(s);
    EXPECT_EQ(
        field(s, "emailField")->currentError(), std::optional<QString>(QStringLiteral("Please enter a valid email")));
    auto* phone = s->findChild<CountryCodePickerField*>(QStringLiteral("phoneField"));
    EXPECT_EQ(phone->errorText(), std::optional<QString>(QStringLiteral("Enter a valid phone number")));
    EXPECT_EQ(server().callCount("/records/"), posts) << "nothing is sent while a field is invalid";
    type(s, "emailField", QStringLiteral("nadia@quay.example"));
    typePhone(s, QStringLiteral("9876543210"));
    type(s, "websiteField", QStringLiteral("quay.example"));
    // Becomes null if the page is destroyed after saving. From here the raw pointer s must not be
    // used, as going back may delete the page.
    QPointer<AddLeadScreen> guard(s);
    save(s);
    ASSERT_TRUE(spinUntil([&] { return guard.isNull() || !guard->isVisible(); })) << "a save goes back";
    const json::Object body = lastBody("/records/", "POST");
    const json::Reader r(body);
    EXPECT_EQ(r.string("name"), QStringLiteral("Nadia"));
    EXPECT_EQ(r.string("last_name"), QStringLiteral("Costa"));
    EXPECT_EQ(r.string("email"), QStringLiteral("nadia@quay.example"));
    EXPECT_EQ(r.string("company"), QStringLiteral("Quay Labs"));
    // Checks the plus sign and the final ten digits without fixing which dial code the picker
    // starts with.
    EXPECT_TRUE(r.string("corporate_phone").endsWith(QStringLiteral("9876543210")));
    EXPECT_TRUE(r.string("corporate_phone").startsWith(u'+'));
    EXPECT_EQ(r.string("website"), QStringLiteral("https://quay.example"));
    EXPECT_FALSE(body.contains("industry"));
    EXPECT_FALSE(body.contains("product_tags"));
}

// The form cannot fill itself from the list here, so "Mira" can appear only if the record is
// fetched and replaces the leftover text.
TEST_F(AddLeadScreenTest, editingALeadThatIsNotListedLoadsItFromTheServer)
{
    const qint64 id = firstLeadId();
    json::Object stored;
    stored["title"] = "";
    stored["last_name"] = "Rao";
    stored["email"] = "mira@example.com";
    stored["company"] = "Harbor Pine";
    stored["corporate_phone"] = "+14155550100";
    seed(id, stored);
    // A stale form of another lead, and the lead itself not on the list.
    leads->name.setText(QStringLiteral("Stale"));
    // The id was taken before this, since firstLeadId would now return another lead or find no row
    // at all.
    leads->all.state.rows.removeIf([id](const Lead& l) { return l.id == id; });
    AddLeadScreen* s = openForm(id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title(), QStringLiteral("Edit Lead"));
    // Waits on the text itself, because the page can be showing before the record has arrived.
    ASSERT_TRUE(spinUntil([&] { return field(s, "firstNameField")->text() == u"Mira"; }));
    EXPECT_EQ(field(s, "companyNameField")->text(), QStringLiteral("Harbor Pine"));
    ASSERT_NE(field(s, "industryField"), nullptr) << "editing shows the industry";
    testing_support::saveScreenshot(window.get(), QStringLiteral("edit_lead_360x724"));
    // The only field edited. The name in the PUT body therefore shows that the loaded values are
    // sent along with it.
    type(s, "industryField", QStringLiteral("Logistics"));
    QPointer<AddLeadScreen> guard(s);
    save(s);
    ASSERT_TRUE(spinUntil([&] { return guard.isNull() || !guard->isVisible(); }));
    const json::Object body = lastPut(id);
    const json::Reader r(body);
    EXPECT_EQ(r.string("name"), QStringLiteral("Mira"));
    EXPECT_EQ(r.string("industry"), QStringLiteral("Logistics"));
}

TEST_F(AddLeadScreenTest, aLeadThatCannotBeReadIsNeverSavedWithAStaleForm)
{
    constexpr qint64 missing = 987654;
    leads->name.setText(QStringLiteral("Stale"));
    AddLeadScreen* s = openForm(missing);
    ASSERT_NE(s, nullptr);
    // This first failure is the failed load; the second one, awaited below, answers the save.
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(field(s, "firstNameField")->text(), QString()) << "the stale form is cleared";
    // Fills the four text fields that the empty form complains about, so a missing value in one of
    // them is not what holds the save back.
    type(s, "firstNameField", QStringLiteral("Nadia"));
    type(s, "lastNameField", QStringLiteral("Costa"));
    type(s, "emailField", QStringLiteral("nadia@quay.example"));
    type(s, "companyNameField", QStringLiteral("Quay Labs"));
    save(s);
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().size() >= 2; }));
    EXPECT_FALSE(server().lastRequest("/records/" + std::to_string(missing) + "/", "PUT").has_value())
        << "nothing is sent for a lead the form was not filled from";
    // Only compares addresses, so it would be harmless even if the page had gone.
    EXPECT_EQ(core::Navigator::instance().currentPage(), s) << "the form stays";
}

TEST_F(AddLeadScreenTest, aRefusedEditSaysSoAndStays)
{
    const qint64 id = firstLeadId();
    AddLeadScreen* s = openForm(id);
    ASSERT_NE(s, nullptr);
    // Confirms that the lead was loaded, so the save is not stopped for the reason covered in the
    // previous test.
    ASSERT_FALSE(field(s, "firstNameField")->text().isEmpty());
    // This lead is not seeded, so the other fields are typed in to get past validation and let the
    // request go out.
    type(s, "lastNameField", QStringLiteral("Costa"));
    type(s, "emailField", QStringLiteral("nadia@quay.example"));
    type(s, "companyNameField", QStringLiteral("Quay Labs"));
    typePhone(s, QStringLiteral("9876543210"));
    // Set only after the form has loaded, so that the refusal meets the save and not the read of
    // the same path.
    server().failNext("/records/" + std::to_string(id) + "/", 400);
    save(s);
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    // The form reports its own text with the status code, whereas the sheets show the detail from
    // the server's answer.
    EXPECT_EQ(toasts->failures().first(), QStringLiteral("Failed to update lead (400)"));
    EXPECT_EQ(core::Navigator::instance().currentPage(), s);
}

} // namespace
