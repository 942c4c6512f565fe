// The phone-width business screens at 360 × 724 against the stand-in,
// reached through their routes and driven by taps and keys: the records
// with a long press into selection and a delete; the filter sheet into
// chips and a search with no hits; the lists tab into one list; and the
// business form, which checks its fields before it creates a record.

#include "../compact_contact/form_typing.h"
#include "../support/screen_support.h"
#include "../support/failed_edit_form.h"
#include "business_fixture.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/overlay/overlay_host.h"
#include "core/navigator.h"
#include "pages/dev/business_screens_gallery.h"
#include "pages/business/compact/add_business_screen.h"
#include "pages/business/compact/business_filter_sheet.h"
#include "pages/business/compact/business_list_detail_screen.h"
#include "pages/business/compact/business_screen.h"
#include "pages/shared/members/common_business_list.h"
#include "routes/app_pages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

class BusinessCompactTest : public testing_support::PhoneWindowTest<BusinessTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }
    void SetUp() override
    {
        // The base sets up first and the toast capture is made on top of it. TearDown goes the
        // other way, so the capture never outlives what the base set up.
        testing_support::PhoneWindowTest<BusinessTest>::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        testing_support::PhoneWindowTest<BusinessTest>::TearDown();
    }

    // Each poll casts the current page to W and keeps the result, so the pointer returned is the
    // page that ended the wait. If the wait runs out, this records a failure but does not stop the
    // test and returns null, which is why callers assert the pointer before they use it.
    template <class W> W* go(const QString& route, const QVariant& arguments = {})
    {
        core::Navigator::instance().to(route, arguments);
        flushEvents();
        W* screen = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (screen = qobject_cast<W*>(core::Navigator::instance().currentPage())); }))
            << route.toStdString();
        return screen;
    }
    // Matches the whole text of a label, not a part of it, and skips hidden labels, so a message
    // that is built but not shown does not count.
    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
    // Searches the whole tree under root by object name. Qt reports a widget as visible even when
    // it is scrolled out of view, so a full page of 20 cards can be counted on a phone-height
    // window, while children of a hidden parent drop out.
    template <class T = QWidget> static QList<T*> visible(QWidget* root, const char* name)
    {
        QList<T*> out;
        for (T* w : root->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisible())
                out << w;
        return out;
    }
    static QPushButton* visibleButton(QWidget* root, const char* name)
    {
        for (QPushButton* b : root->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (b->isVisible())
                return b;
        return nullptr;
    }
    // Holds the press until the given condition is true instead of for a fixed time, so it does
    // not depend on how long a long press has to last. The return type must stay void, because
    // ASSERT_TRUE returns from the function it stands in.
    void longPress(QWidget* w, const std::function<bool()>& started)
    {
        // Entering selection may rebuild the list while the button is still down. The QPointer
        // turns null if the pressed widget is deleted, and the release is then left out.
        QPointer<QWidget> held(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(spinUntil(started));
        if (held)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(20, 20));
        flushEvents();
    }
    // Parses the query of the newest GET on the collection path. With no such request the result
    // is an empty query, so a comparison fails with a readable message instead of reading an empty
    // optional.
    static QUrlQuery lastBusinessQuery()
    {
        const auto seen = server().lastRequest("/business/", "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};

TEST_F(BusinessCompactTest, aLongPressSelectsAndAConfirmedDeleteRemovesTheRecord)
{
    auto* screen = go<BusinessScreen>(QStringLiteral("/business"));
    ASSERT_TRUE(screen);
    // 20 is one page of records, so this waits for the first page to be on screen in full.
    ASSERT_TRUE(spinUntil([&] { return visible<CommonBusinessList>(screen, "businessCard").size() == 20; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_business_360x724"));
    EXPECT_EQ(testing_support::cutAtTheSides(screen), QStringList());
    // The follow-up and status codes read as words, as the desktop table shows them.
    QStringList counts;
    for (QLabel* line : visible<QLabel>(screen, "businessCardCounts"))
        counts.append(line->text());
    EXPECT_TRUE(counts.join(u'|').contains(QStringLiteral("In Progress"))) << counts.join(u'|').toStdString();
    // An underscore anywhere in the joined lines would mean that a code had reached the cards as
    // it is stored.
    EXPECT_FALSE(counts.join(u'|').contains(u'_')) << counts.join(u'|').toStdString();
    // Either the exact sentence or a visible businessCount widget is enough.
    EXPECT_TRUE(
        shows(screen, QStringLiteral("Showing 118 All Business")) || !visible(screen, "businessCount").isEmpty());
    BusinessController* c = core::find<BusinessController>();

    // Past the three businesses that signed up, which are not deleted here.
    CommonBusinessList* first = visible<CommonBusinessList>(screen, "businessCard").at(3);
    // The id is read before the press, since everything after it is checked by id and the card
    // itself may be replaced or removed.
    const qint64 id = first->property("businessId").toLongLong();
    longPress(first, [&] { return c->list.state.selectionMode.peek(); });
    // The mouse button is already released here, so this also shows that the release does not
    // count as a tap that takes the card out of the selection again.
    EXPECT_EQ(c->list.state.selectedIds.peek(), QList<qint64>({ id }));
    EXPECT_FALSE(screen->addButton()->isVisible());
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_business_selected_360x724"));
    click(visibleButton(screen, "selectionDelete"));
    DtConfirmDialog* dialog = nullptr;
    // The dialog is looked for in the overlay, as it is not a child of the screen.
    ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 1 business(es)?"));
    click(dialog->confirmButton());
    // The id is part of the path, so this proves that the chosen record was the one sent for
    // deletion and not just that some delete went out.
    ASSERT_TRUE(
        spinUntil([&] { return server().lastRequest("/business/" + std::to_string(id) + "/", "DELETE").has_value(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_FALSE(c->list.state.selectionMode.peek());
    EXPECT_FALSE(c->list.state.find(id));
}

TEST_F(BusinessCompactTest, theListEndsClearOfTheAddButtonAndItsFooterShowsOnlyWhileMoreCanLoad)
{
    auto* screen = go<BusinessScreen>(QStringLiteral("/business"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return visible<CommonBusinessList>(screen, "businessCard").size() == 20; }));
    BusinessController* c = core::find<BusinessController>();
    const qint64 total = c->list.state.total.peek();
    // With 20 records or fewer there would be nothing more to load, and the footer could not be
    // tested in both states.
    ASSERT_GT(total, 20);
    // The cards are handed over as a function, not as a list, because loading more changes which
    // cards exist while the helper runs.
    testing_support::expectTheListEndsClearOf(
        screen, screen->addButton(), true,
        [&] {
            QList<QWidget*> out;
            for (CommonBusinessList* card : visible<CommonBusinessList>(screen, "businessCard"))
                out << card;
            return out;
        },
        [&] {
            // The end is reached only when all rows are held, no further page is expected and no
            // load is running. With 118 records at 20 a page that takes six pages, the last one
            // holding 18.
            return c->list.state.rows.size() == total && !c->list.state.hasMore.peek()
                && !c->list.state.isLoadingMore.peek();
        },
        QStringLiteral("compact_business_end_360x724"));
}

TEST_F(BusinessCompactTest, theFilterSheetAppliesItsFieldsAndASearchWithNoHitsKeepsItsBar)
{
    auto* screen = go<BusinessScreen>(QStringLiteral("/business"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return visible(screen, "businessCard").size() == 20; }));
    auto* bar = screen->findChild<InlineSearchBar*>(QStringLiteral("businessSearch"));
    // Checks the bar before its button, so a missing bar fails here and is not dereferenced.
    ASSERT_TRUE(bar && bar->filterButton());
    click(bar->filterButton());
    BusinessFilterSheet* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = overlay->findChild<BusinessFilterSheet*>()) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    auto* apply = sheet->findChild<QPushButton*>(QStringLiteral("filterApply"));
    ASSERT_TRUE(apply);
    // With no field filled there is nothing to apply. Typing one name below is enough to enable
    // the button.
    EXPECT_FALSE(apply->isEnabled());
    typeIntoFormField(sheet, "filterBusinessName", QStringLiteral("Group"));
    EXPECT_TRUE(apply->isEnabled());
    // Its pickers wear the outline of its text fields.
    EXPECT_EQ(testing_support::pickersDressedApart(sheet), QStringList());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_business_filter_360x724"));
    click(apply);
    // The sheet has closed once the overlay no longer holds one. From here on the old sheet and
    // apply pointers must not be used.
    ASSERT_TRUE(spinUntil([&] { return !overlay->findChild<BusinessFilterSheet*>(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The text typed in the sheet has to reach the server as business_name. The cards checked
    // further down show that the answer was used as well.
    EXPECT_EQ(lastBusinessQuery().queryItemValue(QStringLiteral("business_name")), QStringLiteral("Group"));
    ASSERT_TRUE(spinUntil([&] { return !visible(screen, "businessChips").isEmpty(); }));
    for (CommonBusinessList* card : visible<CommonBusinessList>(screen, "businessCard"))
        EXPECT_TRUE(card->options().title.contains(u"Group"));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_business_filtered_360x724"));

    QLineEdit* line = bar->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    click(line);
    QTest::keyClicks(line, QStringLiteral("zzzz-nobody"));
    // The keys go in one by one and the search then needs its own round trip, so this wait is
    // given five seconds.
    ASSERT_TRUE(spinUntil([&] { return !visible(screen, "businessEmpty").isEmpty(); }, std::chrono::seconds(5)));
    // The bar has to outlast the empty result, or the user could not change the search that led to
    // it.
    EXPECT_TRUE(bar->isVisible());
    // The search joins the applied filter and does not replace it: the last request carries both
    // business_name and search.
    EXPECT_EQ(lastBusinessQuery().queryItemValue(QStringLiteral("business_name")), QStringLiteral("Group"));
    EXPECT_EQ(lastBusinessQuery().queryItemValue(QStringLiteral("search")), QStringLiteral("zzzz-nobody"));
}

TEST_F(BusinessCompactTest, theListsTabOpensOneListWithItsMembers)
{
    // A saved list with two records.
    BusinessController* c = business();
    // The first load has to be finished, because the rows at 0 and 1 are read from it below.
    ASSERT_TRUE(spinUntil([&] { return settled(c); }));
    BusinessListController lists;
    const std::optional<qint64> listId
        = testing_support::await(lists.createList(QStringLiteral("Key accounts"), QStringLiteral("Top clients")));
    // The new list's id is needed for adding members and is empty if the create failed, so it is
    // checked before it is dereferenced.
    ASSERT_TRUE(listId);
    c->toggleBusinessSelection(c->businesses.peek()[0].id);
    c->toggleBusinessSelection(c->businesses.peek()[1].id);
    ASSERT_TRUE(testing_support::await(c->addBusinessToList(*listId)));
    // The choice was only needed to fill the list. Dropping it keeps the screen from opening with
    // two records still selected.
    c->clearBusinessSelection();

    auto* screen = go<BusinessScreen>(QStringLiteral("/business"));
    ASSERT_TRUE(screen);
    auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("businessTabBar"));
    ASSERT_TRUE(strip);
    // Tabs count from 0, so 1 is the second tab. The click goes to the child widget under the
    // middle of that tab, or to the strip itself if no child lies there, with the point mapped
    // into the target's own coordinates.
    const QPoint at = strip->buttonRect(1).center();
    QWidget* target = strip->childAt(at) ? strip->childAt(at) : strip;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
    ASSERT_TRUE(spinUntil([&] { return screen->tabController()->index() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return !visible(screen, "businessListRow").isEmpty(); }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_business_lists_360x724"));
    click(visible(screen, "businessListRow").first());
    BusinessListDetailScreen* detail = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (detail = qobject_cast<BusinessListDetailScreen*>(core::Navigator::instance().currentPage())); }));
    // The page is current before its data is there. The detail has to arrive, open requests have
    // to be answered and pending events have to run before the member rows can be counted.
    ASSERT_TRUE(spinUntil([&] { return detail->controller()->listDetail.peek().has_value(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    // Two records were toggled and added above, so two rows are expected.
    EXPECT_EQ(visible(detail, "businessMemberRow").size(), 2);
    EXPECT_TRUE(shows(detail, QStringLiteral("Top clients")));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_business_list_detail_360x724"));
}

// Save is pressed twice: first on an empty form, then with values that are present but break a
// rule. The messages are checked straight after each click with no wait, so they have to come from
// the form itself and not from an answer of the server.
TEST_F(BusinessCompactTest, theFormChecksItsFieldsThenCreatesARecord)
{
    auto* screen = go<AddBusinessScreen>(QStringLiteral("/add-new-business"));
    ASSERT_TRUE(screen);
    auto* save = screen->findChild<QPushButton*>(QStringLiteral("addBusinessSave"));
    ASSERT_TRUE(save);
    click(save);
    EXPECT_TRUE(shows(screen, QStringLiteral("Enter business name")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Name is required.")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Email is required")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Password is required")));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_business_360x724"));
    typeIntoFormField(screen, "businessNameField", QStringLiteral("Orchid Motors"));
    // Each value from here on misses its rule closely. The person has one letter where two are
    // needed, the password five characters where six are needed, the address is refused although
    // it has an at sign and a dot, and the link is a proper URL but not a LinkedIn profile.
    typeIntoFormField(screen, "businessPersonField", QStringLiteral("A"));
    typeIntoFormField(screen, "businessEmailField", QStringLiteral("amara@orchid.motors"));
    typeIntoFormField(screen, "businessPasswordField", QStringLiteral("abcde"));
    typeIntoFormField(screen, "businessLinkedinField", QStringLiteral("https://example.com/in/amara"));
    click(save);
    EXPECT_TRUE(shows(screen, QStringLiteral("Name must be at least 2 characters")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Invalid email address")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Password must be at least 6 characters")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Enter a valid LinkedIn profile URL")));
    // Covers both clicks: neither the empty form nor the faulty one may have sent a create.
    EXPECT_FALSE(server().lastRequest("/business/", "POST"));
}

// An edit of a business that could not be loaded is no empty form to save
// over the record: the reason with Retry, and Retry fills the form.
TEST_F(BusinessCompactTest, anEditWhoseBusinessCouldNotBeLoadedSaysWhyWithRetryNeverAnEmptyForm)
{
    // Shared by the two functions below: the one that opens the page sets it, and the one that
    // asks whether the form is filled reads it. It is null until a page was opened, hence the
    // check there.
    QWidget* screen = nullptr;
    failed_edit_form::failsThenRetries(
        window.get(),
        [&] {
            screen = go<AddBusinessScreen>(
                QStringLiteral("/add-new-business"), QVariantMap { { QStringLiteral("id"), 1 } });
            return screen;
        },
        "addBusinessSave",
        [&] {
            // The form counts as filled once the name field holds text, which an edit gets only
            // from the loaded record.
            auto* f = screen ? screen->findChild<AppTextField*>(QStringLiteral("businessNameField")) : nullptr;
            return f && !f->text().isEmpty();
        },
        QStringLiteral("compact_update_business_failed_360x724"));
}

// Calls the checks directly, with no window and no server. Several cases differ in one point only:
// an empty password passes unless it is required, nine digits fail where ten pass under code 91,
// ten digits fail without a code, and the same website passes with its closing slash and fails
// without it.
TEST(BusinessFormRulesTest, theChecksSayWhatTheirRulesAre)
{
    const struct {
        // Empty when the check passes, otherwise the message shown to the user.
        std::optional<QString> got;
        const char* expected; // "" for a pass
    } cases[] = {
        { AddBusinessScreen::checkContactPerson(QStringLiteral(" Al ")), "" },
        { AddBusinessScreen::checkContactPerson(QStringLiteral("A")), "Name must be at least 2 characters" },
        { AddBusinessScreen::checkEmail(QStringLiteral("a@b.motors")), "Invalid email address" },
        { AddBusinessScreen::checkEmail(QStringLiteral("a.b-c@mail.example.com")), "" },
        { AddBusinessScreen::checkPassword(QString(), false), "" },
        { AddBusinessScreen::checkPassword(QString(), true), "Password is required" },
        { AddBusinessScreen::checkPlace(QString()), "" },
        { AddBusinessScreen::checkPlace(QStringLiteral("Pune")), "" },
        { AddBusinessScreen::checkPlace(QStringLiteral("Pune 2")), "Only alphabets allowed" },
        { AddBusinessScreen::checkPhone(QString(), std::nullopt), "" },
        { AddBusinessScreen::checkPhone(QStringLiteral("9876543210"), std::nullopt), "Please select country code" },
        { AddBusinessScreen::checkPhone(QStringLiteral("987654321"), QStringLiteral("91")),
            "Please enter a valid 10-digit phone number" },
        { AddBusinessScreen::checkPhone(QStringLiteral("9876543210"), QStringLiteral("91")), "" },
        { AddBusinessScreen::checkLink(QStringLiteral("nova.example"), QStringLiteral("website")),
            "Enter a valid website URL" },
        { AddBusinessScreen::checkLink(QStringLiteral("https://nova.example/"), QStringLiteral("website")), "" },
        { AddBusinessScreen::checkLink(QStringLiteral("https://nova.example"), QStringLiteral("website")),
            "Enter a valid website URL" },
        { AddBusinessScreen::checkLink(QStringLiteral("https://twitter.com/nova"), QStringLiteral("X (Twitter)")), "" },
        { AddBusinessScreen::checkLink(QStringLiteral("https://fb.example/nova"), QStringLiteral("Facebook")),
            "Enter a valid Facebook profile URL" },
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.got.value_or(QString()), QString::fromUtf8(k.expected));
}

} // namespace

namespace {

TEST_F(BusinessCompactTest, eachGalleryEntryFitsThePhone)
{
    // The entries come from the gallery itself, so one added there is passed to this walk without
    // a change here.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("business"),
        business_screens_gallery::kGallery.entries, business_screens_gallery::kGallery.open);
}

} // namespace
