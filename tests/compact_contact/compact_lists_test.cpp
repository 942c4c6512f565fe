// The phone-width contact row and the single-column master contact list.

#include "../contacts/window_fixture.h"

#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "controller/home_controller.h"
#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"
#include "pages/contacts/compact/contact_list_tile.h"
#include "pages/master_contacts/compact/master_contacts_screen.h"

#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTimer>

using testing_support::spinUntil;

namespace {

// The base contact for the tests below. It has no phone, e-mail or business name, so its detail
// line starts out empty. The id 2 is the value the selection tests look for in selectedIds.
ContactData tileContact()
{
    ContactData c;
    c.id = 2;
    c.name = QStringLiteral("Ann");
    c.callStatus = QStringLiteral("NOT_STARTED");
    c.remarks = QStringLiteral("Call after lunch");
    return c;
}

// Drives the static text helpers from a table, without building a widget. Order matters in the
// detail line: with both numbers set the mobile one is shown, and other fields take the line when
// there is no phone.
TEST(ContactListTileText, namesAndDetailLinesFollowTheirOrder)
{
    struct Case {
        std::function<void(ContactData&)> fill;
        QString name;
        QString detail;
    };
    const QList<Case> cases {
        { [](ContactData&) {}, QStringLiteral("Ann"), QString() },
        { [](ContactData& c) { c.lastName = QStringLiteral("Lee"); }, QStringLiteral("Ann Lee"), QString() },
        { [](ContactData& c) {
             // Both numbers are set so that the case decides which one wins. The mobile number
             // does, joined straight to its code: "+1" and "5550100" give "+15550100".
             c.countryCode = QStringLiteral("+1");
             c.mobilePhone = QStringLiteral("5550100");
             c.corporatePhone = QStringLiteral("5550199");
         },
            QStringLiteral("Ann"), QStringLiteral("+15550100") },
        { [](ContactData& c) {
             // With the corporate number alone, a space stands between code and number: "+1
             // 5550199".
             c.countryCode = QStringLiteral("+1");
             c.corporatePhone = QStringLiteral("5550199");
         },
            QStringLiteral("Ann"), QStringLiteral("+1 5550199") },
        // A region is no dial code, and a number with its own needs none.
        { [](ContactData& c) {
             c.countryCode = QStringLiteral("NO");
             c.mobilePhone = QStringLiteral("+47 912 34 567");
         },
            QStringLiteral("Ann"), QStringLiteral("+47 912 34 567") },
        { [](ContactData& c) {
             c.countryCode = QStringLiteral("NO");
             c.corporatePhone = QStringLiteral("22 12 34 56");
         },
            QStringLiteral("Ann"), QStringLiteral("22 12 34 56") },
        { [](ContactData& c) {
             // The number already starts with its own "+44", so adding countryCode would show the
             // code twice.
             c.countryCode = QStringLiteral("+44");
             c.mobilePhone = QStringLiteral("+44 7700 900123");
         },
            QStringLiteral("Ann"), QStringLiteral("+44 7700 900123") },
        { [](ContactData& c) { c.secondaryEmail = QStringLiteral("ann@two.example"); }, QStringLiteral("Ann"),
            QStringLiteral("ann@two.example") },
        { [](ContactData& c) { c.businessName = QStringLiteral("Harbor & Pine"); }, QStringLiteral("Ann"),
            QStringLiteral("Harbor & Pine") },
    };
    for (const Case& k : cases) {
        // A fresh contact per case keeps fields filled by one case out of the next.
        ContactData c = tileContact();
        k.fill(c);
        EXPECT_EQ(ContactListTile::fullName(c), k.name);
        EXPECT_EQ(ContactListTile::detailLine(c), k.detail);
    }
}

class CompactListsTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        // The resize follows the base set-up so that 420 by 800 is the last size set before a test
        // places its widgets.
        window->resize(420, 800);
    }
};

// Selection lives in the HomeController, not in the tile: the test acts on the tile and reads the
// result from the controller's state.
TEST_F(CompactListsTest, anOrdinaryRowShowsItsCallFieldsAndALongPressSelectsIt)
{
    auto* home = core::find<HomeController>();
    ASSERT_NE(home, nullptr);
    // Both parts of the shared selection are reset first, so what is found later must come from
    // the press.
    home->all.state.selectionMode = false;
    home->all.state.selectedIds.clear();
    ContactListTile::Options o;
    o.contact = tileContact();
    auto* tile = place(new ContactListTile(o));
    auto* status = tile->findChild<PriorityDropdown*>(QStringLiteral("tileCallStatus"));
    ASSERT_NE(status, nullptr);
    // The contact's status is NOT_STARTED, and for that the chip shows the field's label instead
    // of a status.
    EXPECT_EQ(status->chipText(), QStringLiteral("Call Status"));
    ASSERT_NE(tile->findChild<QWidget*>(QStringLiteral("tileRemark")), nullptr);
    EXPECT_FALSE(tile->isShownSelected());
    // Press and release are sent apart. The button has to stay down until selection mode turns on,
    // which a plain click would not allow.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 12));
    ASSERT_TRUE(spinUntil([home] { return home->all.state.selectionMode.peek(); }));
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(20, 12));
    // Checked after the release, so the release that ends a long press must not count as a tap and
    // take id 2 out again.
    EXPECT_TRUE(home->all.state.selectedIds.peek().contains(2));
    EXPECT_TRUE(tile->isShownSelected());
    // In selection mode a tap takes it out again.
    click(tile, QPoint(20, 12));
    EXPECT_FALSE(home->all.state.selectedIds.peek().contains(2));
    home->all.state.selectionMode = false;
}

// The counterpart of the ordinary row: same contact, but isMaster drops the call fields and the
// selection behaviour, leaving the tap callback.
TEST_F(CompactListsTest, aMasterRowHasNoCallFieldsIsNeverSelectedAndIgnoresALongPress)
{
    auto* home = core::find<HomeController>();
    ASSERT_NE(home, nullptr);
    home->all.state.selectionMode = false;
    // Id 2 is the tile's own contact, so an empty selection cannot be what makes isShownSelected()
    // false below.
    home->all.state.selectedIds.assign({ 2 });
    int taps = 0;
    ContactListTile::Options o;
    o.contact = tileContact();
    o.isMaster = true;
    o.onTap = [&taps] { ++taps; };
    auto* tile = place(new ContactListTile(o));
    EXPECT_EQ(tile->findChild<PriorityDropdown*>(), nullptr);
    EXPECT_EQ(tile->findChild<QWidget*>(QStringLiteral("tileRemark")), nullptr);
    EXPECT_FALSE(tile->isShownSelected());
    // The timers are looked at while the button is still down, when a long-press timer would be
    // running. That proves the point without waiting for a timeout.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(20, 12));
    // No long press is even timed on a master row.
    for (QTimer* t : tile->findChildren<QTimer*>())
        EXPECT_FALSE(t->isActive());
    QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(home->all.state.selectionMode.peek());
    click(tile, QPoint(20, 12));
    // The press and release above may already have counted as a tap, so the total can be more than
    // one here.
    EXPECT_GE(taps, 1);
    home->all.state.selectedIds.clear();
}

TEST_F(CompactListsTest, theMasterListCountsItsRowsAndKeepsTheSearchOverNoResults)
{
    // One takes the singular, while zero takes the plural like larger counts.
    EXPECT_EQ(MasterContactsScreen::countText(1), QStringLiteral("Showing 1 Contact"));
    EXPECT_EQ(MasterContactsScreen::countText(0), QStringLiteral("Showing 0 Contacts"));
    auto* controller
        = core::ServiceLocator::instance().put(std::make_unique<MasterContactsController>(), core::PutOptions {});
    auto* screen = place(new MasterContactsScreen(controller));
    // The rows arrive after the screen is placed, so the count label is read once at least one
    // tile exists.
    ASSERT_TRUE(spinUntil([screen] { return !screen->findChildren<ContactListTile*>().isEmpty(); }));
    testing_support::flushEvents();
    auto* count = screen->findChild<QLabel*>(QStringLiteral("masterCount"));
    ASSERT_TRUE(count->isVisible());
    // The label is compared with the controller's own total, which leaves the test free of the
    // seed's size. The next check keeps a total of zero from passing.
    EXPECT_EQ(count->text(), MasterContactsScreen::countText(controller->contacts.state.total.peek()));
    EXPECT_GT(controller->contacts.state.total.peek(), 0);

    auto* search = screen->findChild<InlineSearchBar*>(QStringLiteral("masterSearch"));
    ASSERT_TRUE(search->isVisible());
    auto* input = search->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    // Typing goes to the focused widget, so the field is clicked first.
    click(input);
    testing_support::typeIntoFocus(QStringLiteral("zzzz-nobody"));
    auto* empty = screen->findChild<QLabel*>(QStringLiteral("masterEmpty"));
    // The empty label can be found while still hidden, so the wait is on its visibility and not
    // its existence.
    ASSERT_TRUE(spinUntil([empty] { return empty->isVisible(); }));
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(count->isVisible());
    core::ServiceLocator::instance().remove<MasterContactsController>();
}

class MasterListPhoneTest : public ContactsPhoneWindowTest { };

TEST_F(MasterListPhoneTest, aMasterRowShowsItsNumberWithoutTheRegionCode)
{
    auto* controller
        = core::ServiceLocator::instance().put(std::make_unique<MasterContactsController>(), core::PutOptions {});
    auto* screen = place(new MasterContactsScreen(controller));
    ASSERT_TRUE(spinUntil([screen] { return !screen->findChildren<ContactListTile*>().isEmpty(); }));
    ASSERT_TRUE(testing_support::waitUntilStill(window.get()));
    testing_support::saveScreenshot(window.get(), QStringLiteral("master_contacts_phone"));
    // Matches letters, optional spaces, then a plus: "NO +47 912" matches, "+47 912" does not.
    static const QRegularExpression regionThenDial(QStringLiteral("^[A-Za-z]+\\s*\\+"));
    int numbers = 0;
    for (QLabel* detail : screen->findChildren<QLabel*>(QStringLiteral("tileDetail"))) {
        // A label's fullText property is preferred where it is set, and text() is the fallback.
        const QString shown
            = detail->property("fullText").isValid() ? detail->property("fullText").toString() : detail->text();
        numbers += shown.contains(u'+') ? 1 : 0;
        EXPECT_FALSE(regionThenDial.match(shown).hasMatch()) << shown.toStdString();
    }
    // Without this count the loop would pass on a list with no detail labels, or with none that
    // holds a number.
    EXPECT_GT(numbers, 0) << "some seeded master contact shows a number";
    core::ServiceLocator::instance().remove<MasterContactsController>();
}

} // namespace
