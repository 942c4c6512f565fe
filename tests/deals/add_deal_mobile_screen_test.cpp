// The compact deal form at 360 × 724: Save names every missing choice, the
// choices are clicked, the body carries no phone; opened from a contact
// profile it needs no owner and sends the partner values; editing a deal that
// is not listed loads it first and saves its values, not another deal's.

#include "deals_fixture.h"

#include "../contacts/window_fixture.h"

#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "pages/shared/records/add_deal_screen.h"
#include "utils/env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

using testing_support::shownDropdownRow;
using testing_support::spinUntil;
using testing_support::typeIntoFocus;

namespace {

// Runs the compact deal form in a phone-sized window against the test server. SetUp leaves a fresh
// DealsController with its list already fetched, the tests put an AddDealScreen over it, and
// choose() drives the form's dropdowns by real clicks. The page and the tests share that one
// controller through the locator, so what the form holds can be read from it directly.
class AddDealMobileTest : public ContactsPhoneWindowTest {
protected:
    void SetUp() override
    {
        ContactsPhoneWindowTest::SetUp();
        // Session::partnerId is static and outlives a test, so it is cleared here and again in
        // TearDown; a test that needs a partner sets its own before it builds the page.
        Session::partnerId = 0;
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = UserRole::admin;
        auto& locator = core::ServiceLocator::instance();
        // Dropping the controller already registered keeps selections and form values held in it
        // out of this test.
        locator.remove<DealsController>(QString(), true);
        // Its list, as the deals tab loads it when it first shows.
        testing_support::await(locator.put(std::make_unique<DealsController>())->fetchDeals());
        // Tests read the rows straight away, both to take the first one and to check that a deal
        // is not listed, so no request may still be under way when SetUp ends.
        ASSERT_TRUE(testing_support::waitForAnswers());
    }
    void TearDown() override
    {
        Session::partnerId = 0;
        ContactsPhoneWindowTest::TearDown();
    }

    // Picks the row labelled `label` in the dropdown whose object name is `name`. A failed ASSERT
    // returns from this helper only, so each message carries the field's name to tell which choice
    // broke.
    void choose(QWidget* page, const char* name, const QString& label)
    {
        auto* field = page->findChild<SearchableDropdownFieldBase*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(spinUntil([&] { return field->isInteractive(); })) << name;
        // The form is taller than the window: a field below the fold has to be scrolled into view,
        // and the events flushed, before a click at its position can reach it.
        if (auto* area = page->findChild<QScrollArea*>())
            area->ensureWidgetVisible(field);
        testing_support::flushEvents();
        click(field);
        ASSERT_TRUE(field->isOpen()) << name;
        QWidget* row = shownDropdownRow(field->panel(), label);
        // A row that is not showing yet is looked for again after typing its label. The keys go to
        // whatever has the focus, so this works only while the panel is open.
        if (!row) {
            typeIntoFocus(label);
            row = shownDropdownRow(field->panel(), label);
        }
        ASSERT_NE(row, nullptr) << name << " " << label.toStdString();
        click(row);
        // Waiting for the panel to close keeps it from covering the field that the next call
        // clicks.
        ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
    }
};

} // namespace

TEST_F(AddDealMobileTest, aNewDealFromAContactProfileNeedsNoOwnerAndSendsNoPhone)
{
    // The three ids differ on purpose, so the body shows where each value came from: 7 from the
    // session, 9 from the form's partner, 1 from the contact.
    Session::partnerId = 7;
    AddDealScreen::Arguments args;
    args.form.fromContactProfile = true;
    args.form.contactId = 1;
    args.form.partnerId = 9;
    args.contactName = QStringLiteral("Ada Example");
    auto* page = place(new AddDealScreen(args));
    QSignalSpy finished(page, &AddDealScreen::finished);
    auto* deals = core::find<DealsController>();
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(page->title(), QStringLiteral("Add New Deal"));
    EXPECT_EQ(deals->selectedContacts.peek(), QStringList { QStringLiteral("Ada Example") });

    click(page->saveButton());
    // The lists are compared whole, so the order of the messages counts as well as their wording,
    // and an extra owner message would fail the test.
    EXPECT_EQ(page->shownErrors(),
        (QStringList { QStringLiteral("Please select pipeline"), QStringLiteral("Please select status"),
            QStringLiteral("Please select deal type"), QStringLiteral("Please select priority"),
            QStringLiteral("Please select referral source"), QStringLiteral("Please select lead stage"),
            QStringLiteral("Please select closed date") }))
        << "no owner is asked for from a contact profile";
    EXPECT_EQ(testing_support::wideScrollBars(page), QStringList()) << "the compact form scrolls with the thin bar";
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_deal_mobile_missing"));

    QLineEdit* name = page->findChild<QWidget*>(QStringLiteral("dealName"))->findChild<QLineEdit*>();
    click(name);
    typeIntoFocus(QStringLiteral("Compact deal"));
    choose(page, "pipeline", QStringLiteral("Retail"));
    choose(page, "status", QStringLiteral("On Hold"));
    choose(page, "dealType", QStringLiteral("Renewal"));
    choose(page, "priority", QStringLiteral("Low"));
    choose(page, "referralSource", QStringLiteral("Referral"));
    choose(page, "dealStage", QStringLiteral("Qualification"));
    // The date is set through the controller's text, day first, without opening a picker.
    deals->closedDateController.setText(QStringLiteral("01-02-2026"));
    // Save has not been pressed again: the messages must go away as the choices are made.
    EXPECT_TRUE(page->shownErrors().isEmpty()) << page->shownErrors().join(u',').toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_deal_mobile_filled"));
    click(page->saveButton());
    // The result arrives only after the server's answer, and by then the POST body read below has
    // been recorded.
    ASSERT_TRUE(spinUntil([&] { return finished.size() == 1; }));
    EXPECT_TRUE(finished.first().first().toBool());
    const json::Object sent = lastBody("/deals/", "POST");
    EXPECT_FALSE(sent.contains("phone"));
    // The form's partner fills both partners and deal_owner, which is why no owner had to be
    // chosen; the session's partner goes out separately as partner_id.
    EXPECT_EQ(sent.at("partners"), 9);
    EXPECT_EQ(sent.at("deal_owner"), 9);
    EXPECT_EQ(sent.at("partner_id"), 7);
    EXPECT_EQ(sent.at("contact_id"), 1);
    EXPECT_EQ(sent.at("deal_amount"), 0) << "an empty amount on create";
    // The row is picked by its label "Retail", but the body carries the server's value for it.
    EXPECT_EQ(sent.at("pipeline"), "RETAIL");
}

TEST_F(AddDealMobileTest, editingAnUnlistedDealLoadsItAndSavesItsOwnValues)
{
    auto* deals = core::find<DealsController>();
    // The last deal of the seed is not on the first page; another deal's form is held.
    const auto all = json::parseObject(QByteArray::fromStdString(rawGet("/deals/?page=1&page_size=500")->body));
    const json::Object last = all->at("results").as_array().back().as_object();
    const qint64 id = last.at("id").as_int64();
    // Precondition of the test: were the deal already held, the form could be filled without
    // loading it.
    ASSERT_FALSE(deals->getDealById(id));
    // Leaves another deal's values in the shared form, so a page that failed to replace them would
    // show the wrong name below.
    deals->hydrateFormFromModel(deals->all.state.rows.peek().first());
    AddDealScreen::Arguments args;
    args.form.dealId = id;
    auto* page = place(new AddDealScreen(args));
    EXPECT_EQ(page->title(), QStringLiteral("Edit Deal"));
    ASSERT_TRUE(spinUntil([&] { return page->isFilled(); }));
    EXPECT_EQ(deals->dealNameController.text(), json::displayText(last.at("deal_name")));
    // The id held with the form must change along with its texts, not stay that of the deal
    // hydrated before.
    EXPECT_EQ(deals->formDealId.peek(), id);
}

// A deal that could not be loaded is no empty form to fill in and save: the
// form gives way to the reason and Retry, which loads the deal into it.
TEST_F(AddDealMobileTest, editingADealThatCannotBeLoadedSaysWhyWithRetryNeverAnEmptyForm)
{
    auto* deals = core::find<DealsController>();
    const auto all = json::parseObject(QByteArray::fromStdString(rawGet("/deals/?page=1&page_size=500")->body));
    const json::Object last = all->at("results").as_array().back().as_object();
    const qint64 id = last.at("id").as_int64();
    ASSERT_FALSE(deals->getDealById(id));
    // Kept so that Retry can reach the server later. The deal's id had to be read before the
    // switch, since rawGet needs the working server too.
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    AddDealScreen::Arguments args;
    args.form.dealId = id;
    auto* page = place(new AddDealScreen(args));
    QWidget* failed = nullptr;
    // The failure widget may not exist until the load has failed, so it is looked up afresh on
    // each turn.
    ASSERT_TRUE(spinUntil([&] {
        failed = page->findChild<QWidget*>(QStringLiteral("compactFailureState"));
        return failed && failed->isVisible();
    }));
    EXPECT_FALSE(page->isFilled());
    for (QScrollArea* area : page->findChildren<QScrollArea*>())
        EXPECT_FALSE(area->isVisible()) << "an empty form shown for a deal that was not loaded";
    EXPECT_FALSE(failed->findChild<QLabel*>(QStringLiteral("compactListErrorText"))->text().isEmpty());
    // Opened over another screen, the failure hides it: its text and Retry on their own ground.
    EXPECT_TRUE(failed->autoFillBackground());
    // Filling the background is not enough by itself: a translucent window colour would still let
    // the screen beneath show through.
    EXPECT_EQ(failed->palette().color(QPalette::Window).alpha(), 255);
    // findChild also returns hidden widgets, so the button must exist and yet not be visible. The
    // same pointer is checked again after Retry.
    auto* save = page->findChild<QPushButton*>(QStringLiteral("saveButton"));
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isVisible()) << "Save offered for a deal that did not load";
    testing_support::saveScreenshot(window.get(), QStringLiteral("edit_deal_unreachable_360x724"));

    // The address goes back before the click, otherwise Retry would meet the same refused
    // connection.
    testing_support::useBaseUrl(base);
    click(failed->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([&] { return page->isFilled(); }));
    testing_support::flushEvents();
    EXPECT_EQ(deals->dealNameController.text(), json::displayText(last.at("deal_name")));
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(save->isVisible());
    // The failure widget may stay in the tree after a good load, so it is checked for being hidden
    // rather than for being gone.
    for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("compactFailureState")))
        EXPECT_FALSE(w->isVisible());
}
