// The account, change-password and customization pages in the desktop shell
// against the stand-in, driven by clicks, keys and drags.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "controller/account_controller.h"
#include "service/account_service.h"
#include "controller/sub_category_controller.h"
#include "pages/account/account_screen_desktop.h"
#include "pages/account/edit_password_screen_desktop.h"
#include "pages/customization/customization_screen_desktop.h"
#include "pages/customization/sub_category_item_add.h"
#include "pages/customization/sub_category_item_add_desktop.h"
#include "pages/customization/sub_category_page_desktop.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/design_tokens.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/desktop_top_bar.h"
#include "utils/json.h"

#include <httplib.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace testing_support;

// The desktop shell over fresh server data, with the toasts of one test captured from its start to
// its end. The helpers open pages by the same clicks a user makes and read the server directly, so
// that a test can compare what is shown with what is stored.
class AccountPagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        // Tests here add options, reorder lists and rename the account, so the seed data is put
        // back before each one.
        server().resetData();
        Session::businessId = QStringLiteral("1");
        toasts = std::make_unique<ToastCapture>();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the capture ends while the shell it listens to is
        // still there.
        toasts.reset();
        ShellNavTest::TearDown();
    }
    // Gives null for an empty stack. The callers pass the result through qobject_cast, which takes
    // null, so their own check reports the missing page.
    QWidget* topPage() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // Asks with a client of its own and the shell's token, past the program's controllers, so it
    // tells what the server holds and not what the page believes. A failed request or an answer
    // that is no list comes back as an empty array, which makes the caller's comparison fail.
    json::Array serverList(const std::string& path) const
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r
            = client.Get(path, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
        const auto v = r ? json::parse(QByteArray::fromStdString(r->body)) : std::nullopt;
        return v && v->is_array() ? v->get_array() : json::Array();
    }
    // Takes the rows by value because it sorts them. The sort uses the order field, not the order
    // in which the rows arrived, and being stable it leaves rows with equal numbers as they came.
    static QStringList labelsByOrder(json::Array rows)
    {
        std::stable_sort(rows.begin(), rows.end(), [](const json::Value& a, const json::Value& b) {
            return a.at("order").as_int64() < b.at("order").as_int64();
        });
        QStringList out;
        for (const auto& r : rows)
            out << json::toQString(r.at("label").as_string());
        return out;
    }
    // Signs `user` in first, unless it is null (the shell already open).
    SubCategoryPageDesktop* openDealStages(const SeededUser* user = &kAdmin)
    {
        if (user)
            openShell(*user);
        // Goes through the sidebar and the module's card rather than making the page directly, so
        // the way back through the customization home exists too.
        click(sidebar()->itemFor(QStringLiteral("customization")));
        auto* home = qobject_cast<CustomizationScreenDesktop*>(rootPage());
        EXPECT_TRUE(home);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, hence the EXPECT followed by a null that the caller asserts on.
        if (!home)
            return nullptr;
        click(home->moduleCard(QStringLiteral("Deals"), QStringLiteral("Deal Stage")));
        auto* page = qobject_cast<SubCategoryPageDesktop*>(topPage());
        EXPECT_TRUE(page);
        if (page)
            EXPECT_TRUE(spinUntil([page] { return page->controller()->isReady() && !page->shownLabels().isEmpty(); }));
        // Waits for the page's movement to end, so that positions measured for clicks and drags
        // afterwards still hold.
        waitUntilStill(window.get());
        return page;
    }

    // Defined further down, after dragFirstBelowThird, which it calls. It returns void so that it
    // can use the ASSERT macros.
    void expectADragIsSentOnce(const SeededUser& user);
    // The account page while every load of the account meets `fail`: the
    // failure with Refresh in the page's place, never a page of empty
    // values; Refresh once the server answers brings the account.
    void accountFailsThenRefresh(const std::function<void(const std::string&)>& fail)
    {
        // Armed before signing in, because opening the shell may already load the account; a load
        // that succeeded then would leave details to show and the failure page would not appear.
        fail("/business/1/");
        openShell(kMasterAdmin);
        window->resize(1200, 700);
        nav()->replace(desktoppages::freshPage(QStringLiteral("AccountScreenDesktop"), {}, QStringLiteral("Account")),
            QStringLiteral("Account"));
        auto* page = qobject_cast<AccountScreenDesktop*>(rootPage());
        ASSERT_TRUE(page);
        // Both conditions are needed: before the load has started nothing is loading either, and
        // only the error text tells that it has run and failed.
        ASSERT_TRUE(
            spinUntil([this] { return !account()->isLoading.peek() && !account()->loadError.peek().isEmpty(); }));
        flushEvents();
        QWidget* failed = nullptr;
        // The error page is built some time after the error is set, so the predicate searches
        // again on each turn and leaves the widget it found in failed.
        ASSERT_TRUE(
            spinUntil([&] { return (failed = page->findChild<QWidget*>(QStringLiteral("workspaceErrorPage"))); }));
        EXPECT_TRUE(failed->isVisible());
        EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("profileHeader")));
        waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("account_page_failed"));
        // Takes away the failures still armed; otherwise Refresh would simply meet the next of
        // them.
        server().resetControls();
        click(failed->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
        // The first name can come only from the server's answer, so it marks the point at which
        // the account is really shown.
        ASSERT_TRUE(
            spinUntil([page] { return page->valueOf(QStringLiteral("First Name")) == QStringLiteral("Priya"); }));
        EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("workspaceErrorPage")));
    }

    // Held by pointer so that the capture begins in SetUp and ends in TearDown, instead of living
    // as long as the fixture object.
    std::unique_ptr<ToastCapture> toasts;
};

// An option list opened from the customization home has one way back, the
// top bar's: its breadcrumb keeps "Customization" as a link, without an
// arrow of its own beside the bar's.
TEST_F(AccountPagesTest, anOptionListShowsOneBackButton)
{
    window->resize(1200, 700);
    SubCategoryPageDesktop* page = openDealStages();
    ASSERT_TRUE(page);
    saveScreenshot(window.get(), QStringLiteral("customization_deal_stage_1200x700"));
    EXPECT_TRUE(topBar()->backButton()->isVisibleTo(window.get()));
    // The names of the arrows are collected instead of counted, so that a failure says which
    // button is the extra one.
    QStringList backs;
    for (DtIconButton* b : page->findChildren<DtIconButton*>())
        if (b->isVisibleTo(window.get()) && b->iconName().startsWith(QStringLiteral("arrow_back")))
            backs << b->objectName();
    EXPECT_TRUE(backs.isEmpty()) << backs.join(u", ").toStdString();
    CustomTextButton* home = nullptr;
    // The link is looked up by its text; if it were shown as plain text and not as a button, home
    // would stay null and the test would stop.
    for (CustomTextButton* b : page->findChildren<CustomTextButton*>())
        if (b->text() == QStringLiteral("Customization"))
            home = b;
    ASSERT_TRUE(home);
    click(home);
    EXPECT_TRUE(spinUntil([&] { return qobject_cast<CustomizationScreenDesktop*>(topPage()); }));
}

// An option list that could not be loaded says why with Refresh in the rows'
// place, never "No … yet"; Refresh shows the options.
TEST_F(AccountPagesTest, anOptionListThatCouldNotBeLoadedSaysWhyWithRefresh)
{
    window->resize(1200, 700);
    openShell(kAdmin);
    click(sidebar()->itemFor(QStringLiteral("customization")));
    auto* home = qobject_cast<CustomizationScreenDesktop*>(rootPage());
    ASSERT_TRUE(home);
    // Armed after the customization home is open and right before the card is clicked, so the list
    // page's own load is the one that fails. Only one failure is armed, so Refresh meets a working
    // server.
    server().failNext("/deals/deal_stage/", 500);
    click(home->moduleCard(QStringLiteral("Deals"), QStringLiteral("Deal Stage")));
    auto* page = qobject_cast<SubCategoryPageDesktop*>(topPage());
    ASSERT_TRUE(page);
    // findChildren returns hidden widgets too, so the button counts only while it is visible. It
    // is looked up again at each use, since the page may replace it between loads.
    const auto shownRefresh = [page]() -> QWidget* {
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("workspaceErrorRefresh")))
            if (w->isVisible())
                return w;
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] { return shownRefresh() != nullptr && !page->controller()->isLoading.peek(); }));
    // The label for an empty list may exist, but it must stay hidden: a failed load says nothing
    // about whether there are options.
    for (QLabel* l : page->findChildren<QLabel*>(QStringLiteral("optionsEmpty")))
        EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("customization_deal_stage_failed_1200x700"));
    click(shownRefresh());
    ASSERT_TRUE(spinUntil([page] { return !page->shownLabels().isEmpty(); }));
    // With the rows shown, the failure and its button must have gone.
    EXPECT_FALSE(shownRefresh());
}

TEST_F(AccountPagesTest, theCustomizationHomeFiltersItsModulesAsYouType)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    click(sidebar()->itemFor(QStringLiteral("customization")));
    auto* home = qobject_cast<CustomizationScreenDesktop*>(rootPage());
    ASSERT_TRUE(home);
    waitUntilStill(window.get());
    // The helper lists what is cut off at the left or right edge; joined into the message, the
    // list tells which texts did not fit.
    EXPECT_TRUE(cutAtTheSides(home).isEmpty()) << cutAtTheSides(home).join(QLatin1Char('\n')).toStdString();
    saveScreenshot(window.get(), QStringLiteral("account_customization_home_1200"));
    click(home->searchBar()->lineEdit());
    // Lowercase text finds "Deal Priority" and "Priority" alike, so the filter ignores case and
    // looks at the module's name in every group. A card that is filtered out is no longer found by
    // moduleCard.
    typeIntoFocus(QStringLiteral("priority"));
    flushEvents();
    EXPECT_TRUE(home->moduleCard(QStringLiteral("Deals"), QStringLiteral("Deal Priority")));
    EXPECT_TRUE(home->moduleCard(QStringLiteral("Tasks"), QStringLiteral("Priority")));
    EXPECT_FALSE(home->moduleCard(QStringLiteral("Deals"), QStringLiteral("Deal Stage")));
    EXPECT_FALSE(home->moduleCard(QStringLiteral("Contacts"), QStringLiteral("Call Remark")));
    // Typed behind the first text, so the search is now "priority42", which matches no module and
    // brings the notice in place of the cards.
    typeIntoFocus(QStringLiteral("42"));
    flushEvents();
    EXPECT_TRUE(home->findChild<QWidget*>(QStringLiteral("noModules")));
}

TEST_F(AccountPagesTest, theCustomizationPageRefusesARoleThatMayNotCustomise)
{
    openShell(kSubAdmin);
    // The page is asked for through the registry and not through the sidebar, so the refusal has
    // to come from the page's own side and not from a missing menu entry.
    nav()->replace(
        desktoppages::freshPage(QStringLiteral("CustomizationScreenDesktop"), {}, QStringLiteral("Customization")),
        QStringLiteral("Customization"));
    EXPECT_FALSE(qobject_cast<CustomizationScreenDesktop*>(rootPage()));
    // findChild looks only below the widget it is called on, so the root page itself is compared
    // by name as well.
    EXPECT_TRUE(rootPage()->findChild<QWidget*>(QStringLiteral("customizationRefused"))
        || rootPage()->objectName() == QStringLiteral("customizationRefused"));
}

// Drags the first shown row by its handle to below the third.
void dragFirstBelowThird(SubCategoryPageDesktop* page, const QString& screenshot)
{
    // The order before the drag. The rows are looked up by label, so the function needs at least
    // three rows, which its callers check first.
    const QStringList before = page->shownLabels();
    QWidget* first = page->row(before[0]);
    QWidget* third = page->row(before[2]);
    QWidget* handle = SubCategoryPageDesktop::dragHandle(first);
    ASSERT_TRUE(handle && third);
    QWidget* list = first->parentWidget();
    const QPoint grab = handle->rect().center();
    // The events are built by hand so that the drag passes through known points. The press goes to
    // the handle, but the moves and the release go to the list, in the list's coordinates, which
    // is why the points are mapped through the screen.
    QMouseEvent press(QEvent::MouseButtonPress, grab, handle->mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &press);
    const QPoint start = list->mapFromGlobal(handle->mapToGlobal(grab));
    // Six pixels above the lower edge of the third row, well past its middle, so the drop counts
    // as below that row and not above it.
    const QPoint target = list->mapFromGlobal(third->mapToGlobal(QPoint(third->width() / 2, third->height() - 6)));
    // Five equal steps, the last exactly on the target: a way of 100 pixels passes 20, 40, 60, 80
    // and 100. A single jump would not show the list following the pointer.
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = start + (target - start) * step / 5;
        // A move has no button of its own, so the first button argument is NoButton, while the
        // second says that the left one is still held down.
        QMouseEvent move(QEvent::MouseMove, at, list->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list, &move);
    }
    // Taken before the release, so the picture shows the row in mid-drag. An empty name skips it.
    if (!screenshot.isEmpty())
        saveScreenshot(page->window(), screenshot);
    QMouseEvent release(
        QEvent::MouseButtonRelease, target, list->mapToGlobal(target), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(list, &release);
    flushEvents();
}

// Dragging a row by its handle reorders the list and sends it once, for the
// master administrator as for an administrator: the order is still the new
// one when the page is opened again.
void AccountPagesTest::expectADragIsSentOnce(const SeededUser& user)
{
    SubCategoryPageDesktop* page = openDealStages(&user);
    ASSERT_TRUE(page);
    window->resize(1280, 800);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("account_deal_stages_1280"));
    const QStringList before = page->shownLabels();
    // With a fourth row below the target, the drop lands between two rows and not at the end of
    // the list.
    ASSERT_GE(before.size(), 4);
    // The server's count goes on over the whole run, so the drag is measured against the number
    // just before it.
    const int syncs = server().callCount("/deals/deal_stage/bulk-sync/");
    dragFirstBelowThird(page, QStringLiteral("account_deal_stages_dragging"));
    const QStringList after = page->shownLabels();
    // The first row moves behind the third and the two others move up: A, B, C becomes B, C, A.
    const QStringList want { before[1], before[2], before[0] };
    EXPECT_EQ(after.mid(0, 3), want);
    ASSERT_TRUE(spinUntil([syncs] { return server().callCount("/deals/deal_stage/bulk-sync/") == syncs + 1; }));
    // The call is counted when it reaches the server; its answer has to be in before the stored
    // order is read and compared.
    waitForAnswers();
    EXPECT_EQ(labelsByOrder(serverList("/deals/deal_stage/")), after);
    // Leaving the page and opening it again shows the order sent.
    nav()->pop();
    flushEvents();
    // No user is given because the shell is still open: the page is reached again by clicks within
    // the same session and loads its list anew.
    page = openDealStages(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->shownLabels().mid(0, 3), want);
}

TEST_F(AccountPagesTest, aRowDraggedByItsHandleMovesAndTheListIsSentOnce)
{
    expectADragIsSentOnce(kAdmin);
}

TEST_F(AccountPagesTest, aMasterAdministratorsDragIsSentToo)
{
    expectADragIsSentOnce(kMasterAdmin);
}

// A move the server refuses is put back, with a message.
TEST_F(AccountPagesTest, aRefusedMoveIsPutBackWithAMessage)
{
    SubCategoryPageDesktop* page = openDealStages(&kMasterAdmin);
    ASSERT_TRUE(page);
    const QStringList before = page->shownLabels();
    ASSERT_GE(before.size(), 4);
    // Only the sending of the order is refused. The list has already been loaded, so the page
    // itself is in good order when the drag starts.
    server().failNext("/deals/deal_stage/bulk-sync/", 500);
    dragFirstBelowThird(page, {});
    // The move is shown at once, before the server has answered; the rows go back only when the
    // refusal arrives.
    EXPECT_EQ(page->shownLabels().mid(0, 3), (QStringList { before[1], before[2], before[0] }));
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    // The whole list is compared, not just the three rows that moved, so nothing else may have
    // been shuffled by putting the move back.
    ASSERT_TRUE(spinUntil([page, before] { return page->shownLabels() == before; }));
    EXPECT_TRUE(toasts->failures().front().startsWith(QStringLiteral("The deal stage options were not saved")));
    // The server never took the new order, so page and server agree again.
    EXPECT_EQ(labelsByOrder(serverList("/deals/deal_stage/")), before);
}

TEST_F(AccountPagesTest, theAddDialogAddsAnOptionWithItsColourOnceTheServerTookIt)
{
    SubCategoryPageDesktop* page = openDealStages();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    click(page->addButton());
    auto* dialog = qobject_cast<SubCategoryItemAddDesktop*>(topLayerContent());
    ASSERT_TRUE(dialog);
    waitUntilStill(window.get());
    EXPECT_FALSE(dialog->submitButton()->isEnabled());
    click(dialog->labelField()->editor());
    // Blanks alone are no label: the button stays disabled until something else is typed.
    typeIntoFocus(QStringLiteral("   "));
    EXPECT_FALSE(dialog->submitButton()->isEnabled());
    // The field now holds "   Hot Lead " with blanks at both ends; the preview, the list and the
    // server get "Hot Lead".
    typeIntoFocus(QStringLiteral("Hot Lead "));
    EXPECT_TRUE(dialog->submitButton()->isEnabled());
    click(dialog->swatch(1));
    EXPECT_EQ(dialog->chosenColor(), QColor::fromRgba(tokens::kOptionSwatches[1]));
    EXPECT_EQ(dialog->previewText(), QStringLiteral("Hot Lead"));
    saveScreenshot(window.get(), QStringLiteral("account_add_option_dialog_1200"));
    click(dialog->submitButton());
    EXPECT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Option added")); }));
    // The dialog closes by itself once the option is saved, and only then is the list behind it
    // checked.
    EXPECT_TRUE(spinUntil([this] { return !topLayerContent(); }));
    EXPECT_TRUE(page->shownLabels().contains(QStringLiteral("Hot Lead")));
    // Without this flag a missing row would pass unnoticed, because the checks inside the loop
    // would never run.
    bool found = false;
    for (const auto& row : serverList("/deals/deal_stage/"))
        if (row.at("label").as_string() == "Hot Lead") {
            found = true;
            // The swatch is sent as text with a leading hash, and the value is made from the
            // label, so that "Hot Lead" becomes "hot-lead".
            EXPECT_EQ(row.at("color").as_string(), "#EA580C");
            EXPECT_EQ(row.at("value").as_string(), "hot-lead");
        }
    EXPECT_TRUE(found);
}

TEST_F(AccountPagesTest, enterInTheOptionDialogsLabelAddsTheOption)
{
    SubCategoryPageDesktop* page = openDealStages();
    ASSERT_TRUE(page);
    click(page->addButton());
    auto* dialog = qobject_cast<SubCategoryItemAddDesktop*>(topLayerContent());
    ASSERT_TRUE(dialog);
    waitUntilStill(window.get());
    click(dialog->labelField()->editor());
    // Nothing to add yet: Enter presses nothing.
    pressKey(Qt::Key_Return);
    // Still the same dialog on top: an Enter without a label must neither add an empty option nor
    // close the form.
    EXPECT_EQ(topLayerContent(), dialog);
    typeIntoFocus(QStringLiteral("Warm Lead"));
    // The focus is still in the label field, so this Enter stands for a press of the button, which
    // is enabled by now.
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Option added")); }));
    EXPECT_TRUE(spinUntil([this] { return !topLayerContent(); }));
    EXPECT_TRUE(page->shownLabels().contains(QStringLiteral("Warm Lead")));
}

TEST_F(AccountPagesTest, theAccountDrawersEditTheDetailsAndTheCardsFollow)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    nav()->replace(desktoppages::freshPage(QStringLiteral("AccountScreenDesktop"), {}, QStringLiteral("Account")),
        QStringLiteral("Account"));
    auto* page = qobject_cast<AccountScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    // The page exists before its account does; the first name shows that the answer has arrived
    // and the cards are filled.
    ASSERT_TRUE(spinUntil([page] { return page->valueOf(QStringLiteral("First Name")) == QStringLiteral("Priya"); }));
    waitUntilStill(window.get());
    EXPECT_TRUE(cutAtTheSides(page).isEmpty()) << cutAtTheSides(page).join(QLatin1Char('\n')).toStdString();
    saveScreenshot(window.get(), QStringLiteral("account_page_1200"));

    click(page->editCompanyLink());
    auto* form = window->findChild<EditDrawerForm*>(QStringLiteral("companyDetailsForm"));
    ASSERT_TRUE(form);
    waitUntilStill(window.get());
    auto* name = form->findChild<DrawerTextField*>(QStringLiteral("field:businessName"));
    ASSERT_TRUE(name);
    click(name->editor());
    // Selects the old name so that the typing replaces it instead of adding to it.
    name->lineEdit()->selectAll();
    typeIntoFocus(QStringLiteral("Harbor Pine Group"));
    saveScreenshot(window.get(), QStringLiteral("account_company_drawer_1200"));
    click(form->header()->saveButton());
    EXPECT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Company updated successfully")); }));
    // The message, the closing of the drawer and the new value on the card may come on different
    // turns of the event loop, so each is waited for by itself.
    EXPECT_TRUE(
        spinUntil([this] { return !window->findChild<EditDrawerForm*>(QStringLiteral("companyDetailsForm")); }));
    EXPECT_TRUE(spinUntil(
        [page] { return page->valueOf(QStringLiteral("Company Name")) == QStringLiteral("Harbor Pine Group"); }));

    // Both "Edit Profile" and the basic card's "Edit" open the basic details drawer.
    for (QWidget* opener : { page->editProfileButton(), page->editBasicLink() }) {
        click(opener);
        auto* basic = window->findChild<EditDrawerForm*>(QStringLiteral("basicDetailsForm"));
        ASSERT_TRUE(basic);
        waitUntilStill(window.get());
        // Closed and waited for before the next opener is tried; otherwise the search by name
        // could find the drawer of the round before.
        click(basic->header()->closeButton());
        EXPECT_TRUE(
            spinUntil([this] { return !window->findChild<EditDrawerForm*>(QStringLiteral("basicDetailsForm")); }));
    }
}

TEST_F(AccountPagesTest, theBasicDetailsDrawerLeavesTheSameGapAfterEveryRowOfFields)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    nav()->replace(desktoppages::freshPage(QStringLiteral("AccountScreenDesktop"), {}, QStringLiteral("Account")),
        QStringLiteral("Account"));
    auto* page = qobject_cast<AccountScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([page] { return page->valueOf(QStringLiteral("First Name")) == QStringLiteral("Priya"); }));
    click(page->editBasicLink());
    auto* basic = window->findChild<EditDrawerForm*>(QStringLiteral("basicDetailsForm"));
    ASSERT_TRUE(basic);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("account_basic_drawer_1200x700"));
    // The box of a field in the drawer's own coordinates, so that fields with different parents
    // can be compared. A field that is not found is reported by its key and gives an empty
    // rectangle instead of a crash.
    const auto box = [&](const char* key) {
        auto* f = basic->findChild<QWidget*>(QStringLiteral("field:") + QString::fromLatin1(key));
        EXPECT_TRUE(f) << key;
        return f ? QRect(f->mapTo(basic, QPoint()), f->size()) : QRect();
    };
    // From one row's boxes to the next row's boxes: its label and the same gap.
    const int afterNames = box("email").top() - box("firstName").bottom();
    // QRect::bottom() lies one pixel above the real lower edge, but it does so in all three gaps,
    // so their comparison is not affected.
    const int afterEmail = box("phone").top() - box("email").bottom();
    const int afterCountry = box("state").top() - box("country").bottom();
    EXPECT_EQ(afterNames, afterEmail) << "the Email label touches the name boxes";
    EXPECT_EQ(afterCountry, afterEmail);
}

TEST_F(AccountPagesTest, aLongNameOnTheAccountPageEndsInAnEllipsisWithinItsCell)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    nav()->replace(desktoppages::freshPage(QStringLiteral("AccountScreenDesktop"), {}, QStringLiteral("Account")),
        QStringLiteral("Account"));
    auto* page = qobject_cast<AccountScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([page] { return page->valueOf(QStringLiteral("First Name")) == QStringLiteral("Priya"); }));
    click(page->editCompanyLink());
    auto* form = window->findChild<EditDrawerForm*>(QStringLiteral("companyDetailsForm"));
    ASSERT_TRUE(form);
    waitUntilStill(window.get());
    auto* name = form->findChild<DrawerTextField*>(QStringLiteral("field:businessName"));
    ASSERT_TRUE(name);
    click(name->editor());
    name->lineEdit()->selectAll();
    // Longer than the cell can show in a window 1200 pixels wide, which is what makes the page
    // shorten it.
    const QString longName = QStringLiteral("Harbor Pine Group International Trading and Logistics Holdings");
    typeIntoFocus(longName);
    click(form->header()->saveButton());
    // valueOf gives the whole name, so this shows that the value was kept in full and that only
    // its display is shortened.
    ASSERT_TRUE(spinUntil([page, longName] { return page->valueOf(QStringLiteral("Company Name")) == longName; }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("account_long_name_1200"));
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // texts it found.
    EXPECT_EQ(textsCutShort(page), QStringList());
    EXPECT_EQ(cutAtTheSides(page), QStringList());
}

TEST_F(AccountPagesTest, thePasswordChecklistTurnsGreenAsYouTypeAndTheFieldsEmptyOnLeaving)
{
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    nav()->replace(desktoppages::freshPage(QStringLiteral("AccountScreenDesktop"), {}, QStringLiteral("Account")),
        QStringLiteral("Account"));
    auto* account = qobject_cast<AccountScreenDesktop*>(rootPage());
    ASSERT_TRUE(account);
    ASSERT_TRUE(spinUntil([account] { return account->changePasswordButton() != nullptr; }));
    click(account->changePasswordButton());
    auto* page = qobject_cast<EditPasswordScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Change Password"));
    waitUntilStill(window.get());
    // The rows are unmet at the start, so the changes below come from the typing.
    EXPECT_FALSE(page->rowMet(QStringLiteral("At least 8 characters")));

    click(page->newField()->editor());
    typeIntoFocus(QStringLiteral("abc"));
    EXPECT_TRUE(page->rowMet(QStringLiteral("One lowercase letter (a-z)")));
    EXPECT_FALSE(page->rowMet(QStringLiteral("One uppercase letter (A-Z)")));
    // Added to "abc", this makes "abcDE1!x": three and five characters, exactly the eight that the
    // length rule asks for.
    typeIntoFocus(QStringLiteral("DE1!x"));
    EXPECT_TRUE(page->rowMet(QStringLiteral("At least 8 characters")));
    EXPECT_TRUE(page->rowMet(QStringLiteral("One special character (!@#$%^&*)")));
    // The confirmation is still empty, so the two cannot match yet, however good the new password
    // is.
    EXPECT_FALSE(page->rowMet(QStringLiteral("New & Confirm password match")));
    click(page->confirmField()->editor());
    typeIntoFocus(QStringLiteral("abcDE1!x"));
    EXPECT_TRUE(page->rowMet(QStringLiteral("New & Confirm password match")));
    // Every row met but no old password: not yet.
    EXPECT_FALSE(page->submitButton()->isEnabled());
    click(page->oldField()->editor());
    typeIntoFocus(QStringLiteral("kestrum-dev"));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("account_change_password_1200"));

    click(page->backButton());
    // The controller outlives the page, so text left in it would be back the next time the page
    // opens; leaving has to empty the three fields.
    auto* ctrl = core::find<AccountController>();
    EXPECT_TRUE(ctrl->oldPasswordCtrl.text().isEmpty());
    EXPECT_TRUE(ctrl->newPasswordCtrl.text().isEmpty());
    EXPECT_TRUE(ctrl->confirmPasswordCtrl.text().isEmpty());
}

} // namespace

TEST_F(AccountPagesTest, anAccountThatIsRefusedSaysSoWithARefresh)
{
    // Armed for more than one answer, because the shell and the page may each load the account
    // before Refresh is clicked.
    accountFailsThenRefresh([](const std::string& path) { server().failNext(path, 500, 10); });
}

TEST_F(AccountPagesTest, anAccountThatCannotBeReadSaysSoWithARefresh)
{
    // The same course with an answer that arrives but cannot be parsed: to the user it must look
    // like a refusal, not like an empty account.
    accountFailsThenRefresh([](const std::string& path) { server().malformNext(path, 10); });
}

// An account answer of another shape (its user a list, the collection's
// results no list) is a failure told in the program's words with Refresh,
// never a page of dashes; while a reload fails, the details kept are shown
// under the failure but not edited.
TEST_F(AccountPagesTest, anAccountOfAnotherShapeIsAFailureAndWhatIsKeptIsNotEdited)
{
    // Puts the list [1] in the place of the user and leaves the rest of the answer alone, so the
    // JSON stays valid and only its shape is wrong. A body that is no object is passed on
    // unchanged.
    const auto userAsList = [](const std::string& body) {
        // The view is given the length explicitly and does not copy, which is fine here because
        // body outlives the parsing.
        std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
        if (!parsed || !parsed->is_object())
            return body;
        parsed->get_object()["user"] = json::Array { 1 };
        return json::serialize(*parsed).toStdString();
    };
    server().rewriteNext("/business/1/", userAsList, 10);
    openShell(kMasterAdmin);
    // The collection, asked without an id, whose results are an object.
    server().rewriteNext("/business/", [](const std::string& body) {
        // The results become an object where a list is expected. This rewrite concerns the request
        // without an id, which the service call below makes on its own, apart from the page.
        std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
        if (parsed && parsed->is_object())
            parsed->get_object()["results"] = json::Object { { "items", 1 } };
        return parsed ? json::serialize(*parsed).toStdString() : body;
    });
    const Result<AccountModel> envelope = await(AccountService().fetchAccountDetails());
    EXPECT_FALSE(envelope.ok());
    // The service already gives the program's words and not the parser's, the same sentence the
    // page shows further down.
    EXPECT_EQ(envelope.error, QStringLiteral("The server's answer could not be read."));

    window->resize(1200, 700);
    nav()->replace(desktoppages::freshPage(QStringLiteral("AccountScreenDesktop"), {}, QStringLiteral("Account")),
        QStringLiteral("Account"));
    auto* page = qobject_cast<AccountScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    QWidget* failed = nullptr;
    // Nothing was loaded before the failure, so it takes the place of the whole page, and no
    // profile header may stand beside it.
    ASSERT_TRUE(spinUntil([&] { return (failed = page->findChild<QWidget*>(QStringLiteral("workspaceErrorPage"))); }));
    auto* reason = failed->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text(), QStringLiteral("The server's answer could not be read."));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("profileHeader")));

    // The rewrites still armed are dropped first, so that Refresh gets the real answer.
    server().resetControls();
    click(failed->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([page] { return page->valueOf(QStringLiteral("First Name")) == QStringLiteral("Priya"); }));
    ASSERT_TRUE(page->editProfileButton());
    // Noted while all is well, so that the disabled state below is known to come from the failed
    // reload.
    EXPECT_TRUE(page->editProfileButton()->isEnabled());

    // A reload of another shape: the kept details under the failure, no edit.
    server().rewriteNext("/business/1/", userAsList, 10);
    // Starts the reload without waiting for it, as the page itself would; the empty callback is
    // there only because connect asks for one. The result is waited for on the page instead.
    QCoro::connect(account()->retryAccountDetails(), account(), [] {});
    QWidget* band = nullptr;
    // With details already loaded the failure comes as a band above them and not as a whole page,
    // so the first name must still be readable.
    ASSERT_TRUE(spinUntil([&] { return (band = page->findChild<QWidget*>(QStringLiteral("workspaceErrorBand"))); }));
    EXPECT_EQ(page->valueOf(QStringLiteral("First Name")), QStringLiteral("Priya"));
    // Editing stale details could send old values back to the server, so all three ways into the
    // drawers are disabled while the band is shown.
    for (const char* name : { "editProfile", "edit:Basic Details", "edit:Company Details" }) {
        auto* edit = page->findChild<QWidget*>(QLatin1String(name));
        ASSERT_TRUE(edit) << name;
        EXPECT_FALSE(edit->isEnabled()) << name;
    }
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("account_page_reload_unreadable"));
    // Leaves no rewritten answers behind for requests made after this point.
    server().resetControls();
}

// An option's label is the server's text, and what is typed over it the
// user's: the previews of both option forms show it as written.
TEST_F(AccountPagesTest, theOptionFormsPreviewTheLabelAsWritten)
{
    // An existing option, so both forms open for editing with its label already filled in. The
    // label holds markup that a label reading rich text would turn into bold and underlined words.
    DropdownOptionModel option;
    option.id = 7;
    option.value = QStringLiteral("hot");
    option.label = QStringLiteral("<b>Hot</b> <u>Lead</u>");
    window->resize(1200, 700);
    // Both forms are children of the window, which deletes them with itself.
    auto* desktop = new SubCategoryItemAddDesktop(option, window.get());
    desktop->resize(480, 400);
    desktop->show();
    auto* compact = new SubCategoryItemAdd(CustomizationSubCategory::leadStage, option, window.get());
    compact->resize(360, 500);
    // Placed to the right of the first form, which ends at 480 pixels, so the two do not overlap
    // and the click below reaches the right one.
    compact->move(600, 0);
    compact->show();
    window->show();
    waitUntilStill(window.get());
    const QString markup = QStringLiteral("<b>Hot</b>");
    // An empty list means that no widget below the window renders the tags as formatting;
    // otherwise the message names what was found.
    EXPECT_TRUE(markupRenderedUnder(window.get(), markup).isEmpty())
        << markupRenderedUnder(window.get(), markup).join(u'\n').toStdString();

    click(compact->labelField()->editor());
    // The click may put the cursor in the middle of the label, so End moves it behind the last
    // character before the typing starts.
    pressKey(Qt::Key_End);
    typeIntoFocus(QStringLiteral(" <i>now</i>"));
    EXPECT_TRUE(compact->previewText().endsWith(QStringLiteral("<i>now</i>")));
    // The i tag occurs only in the typed text, so this second search covers the preview as it
    // changes, apart from the label it was opened with.
    EXPECT_TRUE(markupRenderedUnder(window.get(), QStringLiteral("<i>")).isEmpty())
        << markupRenderedUnder(window.get(), QStringLiteral("<i>")).join(u'\n').toStdString();
}
