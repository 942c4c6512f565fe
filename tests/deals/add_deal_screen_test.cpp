// The desktop add-deal page driven as a user does: Save outlines what is
// missing, the choices are clicked, and the body the stand-in receives holds
// the grouped amount as a whole number, the closing day as local midnight in
// UTC (under a zone east of UTC), the shown dial code and the values of the
// chosen labels; the new deal comes first in the list.

#include "../support/time_zone.h"
#include "deals_fixture.h"

#include "../contacts/window_fixture.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/home_controller.h"
#include "pages/deals/add_deal_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include "common_widgets/date_picker/dt_calendar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testing_support::shownDropdownRow;
using testing_support::spinUntil;
using testing_support::typeIntoFocus;

namespace {

// Drives the desktop add-deal page through its real widgets and checks the form and the request it
// sends. The fixture rebuilds DealsController for each test and loads its list first. typeInto and
// choose then act on fields found by object name, while the values they enter end up in that
// controller. Because the form's state and the running save live in the controller and not in the
// page, a test can fill the form without clicks or delete the page while its request is pending.
class AddDealScreenTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        Session::partnerId = 0;
        // An AccessController that is already registered is kept and only its role is overwritten;
        // a new one is put in place only when none is found.
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = UserRole::admin;
        auto& locator = core::ServiceLocator::instance();
        // The old controller goes before the new one is put, so form values and rows left by an
        // earlier test cannot leak into this one.
        locator.remove<DealsController>(QString(), true);
        // Its list, as the deals tab loads it when it first shows.
        testing_support::await(locator.put(std::make_unique<DealsController>())->fetchDeals());
        ASSERT_TRUE(testing_support::waitForAnswers());
    }

    // typeIntoFocus sends keys to whichever widget holds the focus, so the click must have focused
    // this very edit before any typing. A failed ASSERT leaves only this helper: the calling test
    // is marked as failed but runs on.
    void typeInto(QWidget* page, const char* name, const QString& text)
    {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        click(edit);
        ASSERT_EQ(QApplication::focusWidget(), edit) << name;
        typeIntoFocus(text);
    }

    // Picks a choice as a user would: waits until the field takes input, opens it, clicks the row
    // with the label, then waits for the panel to close. The final check compares the text the
    // field shows, not the value behind it.
    void choose(QWidget* page, const char* name, const QString& label)
    {
        auto* field = page->findChild<SearchableDropdownFieldBase*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(spinUntil([&] { return field->isInteractive(); })) << name;
        click(field);
        ASSERT_TRUE(field->isOpen()) << name;
        QWidget* row = shownDropdownRow(field->panel(), label);
        // A row that is not on show at first is looked for once more after its label has been
        // typed into the open panel.
        if (!row) {
            typeIntoFocus(label);
            row = shownDropdownRow(field->panel(), label);
        }
        ASSERT_NE(row, nullptr) << name << " " << label.toStdString();
        click(row);
        ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
        EXPECT_EQ(field->shownText(), label) << name;
    }

    // Visibility counts as well as the text, so a message that exists but is hidden is not taken
    // for one the user can see.
    static bool visibleLabel(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
};

} // namespace

TEST_F(AddDealScreenTest, aDealIsCreatedByHandAndSentAsTheFormShowsIt)
{
    testing_support::ScopedTimeZone zone("Asia/Kolkata");
    auto* page = place(qobject_cast<AddDealScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddDealScreenDesktop"), QString(), QStringLiteral("Create New Deal"))));
    ASSERT_NE(page, nullptr);
    auto* deals = core::find<DealsController>();
    testing_support::ToastCapture toasts;
    ASSERT_TRUE(testing_support::waitForAnswers());

    // Only a name: nothing is sent, the six choices and the day go red.
    typeInto(page, "dealName", QStringLiteral("Harbour Fit-out"));
    typeInto(page, "amount", QStringLiteral("12.5"));
    // Counted before the click, so the later comparison shows whether this Save sent anything.
    const int posts = calls("/deals/");
    click(page->saveButton());
    EXPECT_TRUE(visibleLabel(page, QStringLiteral("Enter a whole amount"))) << "a decimal is refused, not sent as 0";
    // The list is compared in order and in full. The deal name is absent because it was filled,
    // and the amount is absent too: its refusal is checked through its message above.
    EXPECT_EQ(page->fieldsInError(),
        (QStringList { QStringLiteral("pipeline"), QStringLiteral("dealOwner"), QStringLiteral("dealType"),
            QStringLiteral("referralSource"), QStringLiteral("dealStage"), QStringLiteral("priority"),
            QStringLiteral("closedDate") }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_deal_missing"));
    EXPECT_EQ(calls("/deals/"), posts);

    QLineEdit* amount = page->findChild<QWidget*>(QStringLiteral("amount"))->findChild<QLineEdit*>();
    amount->selectAll();
    click(amount);
    // Clicking an edit places the cursor and drops the selection, so the text is selected again
    // here. Without this the new amount would be typed into the old 12.5 instead of replacing it.
    amount->selectAll();
    // Indian grouping: 1,25,000 is one lakh twenty-five thousand, expected in the body as the
    // number 125000.
    typeIntoFocus(QStringLiteral("1,25,000"));
    choose(page, "pipeline", QStringLiteral("Enterprise"));
    EXPECT_FALSE(page->fieldsInError().contains(QStringLiteral("pipeline"))) << "a choice turns its outline back";
    // The owner's label is read from the loaded list instead of being written out, so the test
    // does not depend on the names in the seed. The list must not be empty here.
    choose(page, "dealOwner", deals->dealOwners.peek().first());
    choose(page, "dealType", QStringLiteral("New Business"));
    choose(page, "referralSource", QStringLiteral("Website"));
    choose(page, "dealStage", QStringLiteral("Proposal"));
    choose(page, "priority", QStringLiteral("High"));

    // The closing day through the calendar.
    auto* date = page->findChild<DrawerDateField*>(QStringLiteral("closedDate"));
    ASSERT_NE(date, nullptr);
    click(date);
    DtCalendar* calendar = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The calendar is searched for under the overlay host, not under the page, and only
        // appears some time after the click, hence the wait.
        calendar = host->findChild<DtCalendar*>(QStringLiteral("datePickerCalendar"));
        return calendar != nullptr;
    }));
    const QDate day(QDate::currentDate().year(), 3, 5);
    calendar->setSelectedDate(day);
    click(host->findChild<QPushButton*>(QStringLiteral("pickerOk")));
    // The picker hands the day over as text, day first: 5 March becomes 05-03 and the year.
    ASSERT_TRUE(spinUntil([&] { return deals->closedDateController.text() == day.toString("dd-MM-yyyy"); }));
    EXPECT_FALSE(page->fieldsInError().contains(QStringLiteral("closedDate")));
    // Split at the commas this gives a blank, solar, an empty part, Brand New Line with blanks
    // around it, and a blank. Only two parts carry text, which is the count expected in the body.
    typeInto(page, "productTags", QStringLiteral(" ,solar,, Brand New Line , "));
    QWidget* phone = page->findChild<QWidget*>(QStringLiteral("phone"));
    ASSERT_NE(phone, nullptr);
    QLineEdit* phoneEdit = nullptr;
    // The phone field may hold more than one line edit; the visible one is where a user would
    // type.
    for (QLineEdit* e : phone->findChildren<QLineEdit*>())
        if (e->isVisible())
            phoneEdit = e;
    ASSERT_NE(phoneEdit, nullptr);
    click(phoneEdit);
    typeIntoFocus(QStringLiteral("9876543210"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_deal_filled"));

    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Deal created successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    const json::Object sent = lastBody("/deals/", "POST");
    QStringList keys;
    for (const auto& kv : sent)
        keys.append(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
    // Comparing whole lists pins the order of the keys as well as their names, so a key that is
    // added, dropped or moved fails here.
    EXPECT_EQ(keys,
        (QStringList { "deal_name", "pipeline", "priority", "referral_source", "partners", "deal_owner", "partner_id",
            "type", "deal_stage", "deal_amount", "closed_date", "company_id", "company", "contact_id", "contacts",
            "tag_ids", "phone", "tags" }));
    EXPECT_EQ(sent.at("deal_name"), "Harbour Fit-out");
    EXPECT_EQ(sent.at("pipeline"), "ENTERPRISE");
    EXPECT_EQ(sent.at("referral_source"), "WEB_FORM") << "the later of two equal labels";
    EXPECT_EQ(sent.at("type"), "NEW_BUSINESS");
    EXPECT_EQ(sent.at("deal_amount"), 125000);
    // Local midnight of 5 March in India is 18:30 UTC the day before.
    EXPECT_EQ(sent.at("closed_date"),
        json::toJsonString(day.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T18:30:00Z")));
    EXPECT_EQ(sent.at("phone"), "+919876543210") << "the dial code the field shows";
    // No partner is sent as an explicit null; the key itself stays in the body, as the key list
    // above requires.
    EXPECT_TRUE(sent.at("partner_id").is_null());
    EXPECT_EQ(sent.at("tags").as_array().size(), 2u) << "the known tag and the new one";
    ASSERT_FALSE(deals->all.state.rows.peek().isEmpty());
    EXPECT_EQ(deals->all.state.rows.peek().first().dealName, QStringLiteral("Harbour Fit-out")) << "the new deal first";
}

// The form is filled through the controller, which the page reads from, since only the save
// matters here. The page is then deleted between the request and its answer, so whatever runs on
// the answer must not touch the page.
TEST_F(AddDealScreenTest, closingThePageDuringItsSaveCrashesNothing)
{
    auto* nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
    Q_UNUSED(nav);
    QPointer<AddDealScreenDesktop> page = place(qobject_cast<AddDealScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddDealScreenDesktop"), QString(), QStringLiteral("Create New Deal"))));
    auto* deals = core::find<DealsController>();
    ASSERT_TRUE(testing_support::waitForAnswers());
    deals->dealNameController.setText(QStringLiteral("Closed mid-save"));
    deals->selectedPipeline = std::optional<QString>(QStringLiteral("Retail"));
    deals->selectedOwner = std::optional<QString>(deals->dealOwners.peek().first());
    deals->selectedDealType = std::optional<QString>(QStringLiteral("Renewal"));
    deals->selectedReferralSource = std::optional<QString>(QStringLiteral("Referral"));
    deals->selectedDealStage = std::optional<QString>(QStringLiteral("Proposal"));
    deals->selectedPriority = std::optional<QString>(QStringLiteral("Low"));
    deals->closedDateController.setText(QStringLiteral("10-10-2026"));
    // The 800 ms delay has to be set before the click, so that the answer is still out when the
    // page is deleted.
    server().delayNext("/deals/", 800);
    testing_support::ToastCapture toasts;
    click(page->saveButton());
    // Waiting for the flag makes sure the save has really begun; deleting earlier would test
    // closing an idle page.
    ASSERT_TRUE(spinUntil([&] { return deals->isCreating.peek(); }));
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "no second save while one runs";
    // A plain delete runs the destructor at once, while the request is still pending.
    delete page.data();
    // The flag belongs to the controller and must fall again without the page, or later saves
    // would stay blocked.
    ASSERT_TRUE(spinUntil([&] { return !deals->isCreating.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_TRUE(toasts.messages().isEmpty()) << "no toast for a page that is gone";
    // The save itself is not cancelled with the page: the new deal still arrives at the head of
    // the list.
    EXPECT_EQ(deals->all.state.rows.peek().first().dealName, QStringLiteral("Closed mid-save"));
}
