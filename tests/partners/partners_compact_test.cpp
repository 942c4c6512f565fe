// The phone-width partner screens at 360 × 724 against the stand-in,
// reached through their routes and driven by taps and keys: the partners
// with a long press into selection, the move to the teams and a delete; the
// filter sheet into chips; the lists tab into one list; and the partner
// form, which checks its fields before it creates a partner.

#include "../compact_contact/form_typing.h"
#include "../support/screen_support.h"
#include "../support/failed_edit_form.h"
#include "partners_fixture.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "controller/business_controller.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/members/common_business_list.h"
#include "pages/partners/compact/add_partner_screen.h"
#include "pages/partners/compact/partner_filter_sheet.h"
#include "pages/partners/compact/partner_list_detail_screen.h"
#include "pages/partners/compact/partners_screen.h"
#include "routes/app_pages.h"
#include "pages/dev/partner_screens_gallery.h"

#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

class PartnersCompactTest : public testing_support::PhoneWindowTest<PartnersTest> {
protected:
    // Something under the screens to go back to, as the shell is.
    QString routeUnder() const override { return QStringLiteral("/academy"); }
    // The base builds the window and overlay that the helpers use, so it runs first and the toast
    // capture starts on top of it. TearDown goes the other way round and lets the capture go
    // before the base takes its parts down.
    void SetUp() override
    {
        testing_support::PhoneWindowTest<PartnersTest>::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        testing_support::PhoneWindowTest<PartnersTest>::TearDown();
    }

    // Opens a route and waits until the current page is a W. A function that returns a value
    // cannot use ASSERT, so a page that never comes is recorded by EXPECT and handed back as null;
    // callers therefore assert the result before they use it.
    template <class W> W* go(const QString& route, const QVariant& arguments = {})
    {
        core::Navigator::instance().to(route, arguments);
        flushEvents();
        W* screen = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (screen = qobject_cast<W*>(core::Navigator::instance().currentPage())); }))
            << route.toStdString();
        return screen;
    }
    // The match is on the whole text of a visible label, not on a part of it. A label that holds
    // markup has to be asked for with the same markup, which is why the password captions below go
    // through fieldCaptionHtml.
    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
    // findChildren also returns widgets that are hidden, such as those on a tab not shown, so the
    // visibility check is what makes a count of rows mean rows on the screen.
    static QList<QWidget*> visible(QWidget* root, const char* name)
    {
        QList<QWidget*> out;
        for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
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
    // Holds the button down until `started` reports the effect, then lets go. No fixed delay is
    // used, so the helper does not depend on how long a press must last.
    void longPress(QWidget* w, const std::function<bool()>& started)
    {
        // Entering selection can build the rows anew while the button is still down, and the
        // pressed widget may be deleted with them. The QPointer turns null in that case and the
        // release is skipped instead of reaching a dead widget.
        QPointer<QWidget> held(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(spinUntil(started));
        if (held)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(20, 20));
        flushEvents();
    }
    void confirm(const QString& message)
    {
        DtConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
        // The card's place is measured below, so the dialog has to have stopped moving first; a
        // card still sliding in could lie partly outside the window.
        testing_support::waitUntilStill(window.get());
        EXPECT_EQ(dialog->message(), message);
        // The question fits the phone with room at its sides, its buttons whole.
        EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
        // The dialog's own coordinates start at its parent, so its origin is mapped into the
        // window before the two rectangles are compared.
        const QRect card(dialog->mapTo(window.get(), QPoint()), dialog->size());
        EXPECT_TRUE(window->rect().contains(card)) << card.x() << "," << card.width();
        testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partners_delete_360x724"));
        click(dialog->confirmButton());
        flushEvents();
    }
    // Finds a picker row by its label among the rows that are visible now. It gives null while the
    // sheet is still opening, so it is meant to be polled, as the partner form test does.
    QWidget* sheetRow(const QString& label) const
    {
        for (QWidget* row : overlay->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
            if (!row->isVisible())
                continue;
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (l->text() == label)
                    return row;
        }
        return nullptr;
    }
    // The field's text replaced by `text`, typed.
    static void retype(QWidget* root, const char* field, const QString& text)
    {
        // Typing an empty text changes nothing in the field but leaves it focused. Select-all and
        // Backspace then clear what it holds, and the new text goes to whatever has the focus.
        // Without the clearing, the second text would be added to the first.
        typeIntoFormField(root, field, QString());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused) << field;
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Backspace);
        testing_support::typeIntoFocus(text);
    }
    static QUrlQuery lastPartnersQuery()
    {
        // A query may carry a space as a plus sign, which QUrlQuery leaves as it is, so each plus
        // becomes %20 before parsing. A plus that belongs to a value travels as %2B and is not
        // touched. With no request seen yet the query is empty, and a comparison with an expected
        // value fails plainly.
        const auto seen = server().lastRequest("/partners/", "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query).replace(u'+', QStringLiteral("%20")) : QString());
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};

TEST_F(PartnersCompactTest, aLongPressSelectsThenThePartnersMoveToTheTeamsAndOneIsDeleted)
{
    auto* screen = go<PartnersScreen>(QStringLiteral("/partners"));
    ASSERT_TRUE(screen);
    // Twenty rows are one full page, so the wait ends when the first answer is on the screen, not
    // when the first few rows are.
    ASSERT_TRUE(spinUntil([&] { return visible(screen, "partnerTile").size() == 20; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partners_360x724"));
    EXPECT_EQ(testing_support::cutAtTheSides(screen), QStringList());
    auto* partners = core::find<PartnersController>();

    QWidget* first = visible(screen, "partnerTile").first();
    // The id is taken before the press because the rows may be built again when selection starts,
    // and `first` may then no longer exist. The same goes for the second row's id, read before its
    // tap.
    const qint64 id = first->property("partnerId").toLongLong();
    longPress(first, [&] { return partners->partners.state.selectionMode.peek(); });
    EXPECT_EQ(partners->partners.state.selectedIds.peek(), QList<qint64>({ id }));
    EXPECT_TRUE(shows(screen, QStringLiteral("1 Selected")));
    EXPECT_FALSE(screen->addButton()->isVisible());
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partners_selected"));

    // A tap on another row adds it; the move sends both and ends the selection.
    QWidget* second = visible(screen, "partnerTile").at(1);
    const qint64 other = second->property("partnerId").toLongLong();
    click(second);
    ASSERT_TRUE(spinUntil([&] { return partners->partners.state.selectedIds.peek().size() == 2; }));
    click(visibleButton(screen, "moveToTeams"));
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Partners moved to teams successfully")); }));
    // The success toast is the sign that the move was answered, so the end of the selection mode
    // can be checked at once without another wait.
    EXPECT_FALSE(partners->partners.state.selectionMode.peek());
    const auto moved = server().lastRequest("/partners/move_to_teams/", "POST");
    ASSERT_TRUE(moved);
    EXPECT_NE(moved->body.find(std::to_string(other)), std::string::npos);

    // The rows built again without their selection.
    ASSERT_TRUE(spinUntil([&] {
        // The list can be empty for a moment between the old rows and the new ones, so an empty
        // result does not count as done. Only a last row that is there and not selected ends the
        // wait.
        const QList<QWidget*> tiles = visible(screen, "partnerTile");
        return !tiles.isEmpty() && !tiles.last()->property("selected").toBool();
    }));
    testing_support::waitUntilStill(window.get());
    // One without leads in progress: the stand-in refuses the others. The
    // shorter list may ask for its next page meanwhile, and build its rows
    // again with it.
    // The row is chosen by its partner and found again once the list is
    // still: a page that came meanwhile builds the rows anew.
    qint64 gone = 0;
    // The id is reset on each try, so a find from an earlier round cannot outlive the rows it came
    // from. Nothing is chosen while a page is loading. The loop runs on after a match, so the last
    // suitable visible row wins. An empty follow-up status marks a partner without leads in
    // progress.
    ASSERT_TRUE(spinUntil([&] {
        gone = 0;
        if (partners->partners.state.isLoading.peek() || partners->partners.state.isLoadingMore.peek())
            return false;
        for (QWidget* tile : visible(screen, "partnerTile"))
            if (auto* card = qobject_cast<CommonBusinessList*>(tile); card && card->options().followUpStatus.isEmpty())
                gone = tile->property("partnerId").toLongLong();
        return gone != 0;
    }));
    testing_support::waitUntilStill(window.get());
    QPointer<QWidget> row;
    // The second search goes by the id found above and not by the widget, which may have been
    // replaced while the window settled. If the row is deleted again before the wait ends, the
    // QPointer is null and the search repeats.
    ASSERT_TRUE(spinUntil([&] {
        if (partners->partners.state.isLoading.peek() || partners->partners.state.isLoadingMore.peek())
            return false;
        for (QWidget* tile : visible(screen, "partnerTile"))
            if (tile->property("partnerId").toLongLong() == gone)
                row = tile;
        return !row.isNull();
    }));
    longPress(row, [&] { return partners->partners.state.selectionMode.peek(); });
    click(visibleButton(screen, "selectionDelete"));
    confirm(QStringLiteral("Are you sure you want to delete 1 partner(s)?"));
    // The id is part of the path, so this proves that the chosen partner was deleted and not just
    // some partner: for an id of 7 the request has to be a DELETE to /partners/7/.
    ASSERT_TRUE(spinUntil(
        [&] { return server().lastRequest("/partners/" + std::to_string(gone) + "/", "DELETE").has_value(); }));
    // The request being sent does not yet mean that it was answered. The selection is checked only
    // after the answers are in.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_FALSE(partners->partners.state.selectionMode.peek());
}

TEST_F(PartnersCompactTest, theListEndsClearOfTheAddButtonAndItsFooterShowsOnlyWhileMoreCanLoad)
{
    auto* screen = go<PartnersScreen>(QStringLiteral("/partners"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return visible(screen, "partnerTile").size() == 20; }));
    const auto& state = core::find<PartnersController>()->partners.state;
    // The total is known as soon as the first page is answered, and it decides what the helper is
    // told to expect: with more than 20 partners there is something left to load below the first
    // page.
    const qint64 total = state.total.peek();
    // The tiles are passed as a function because scrolling loads pages and builds rows again, so a
    // list taken now would go stale. The other function says when the end is reached: as many rows
    // as the total, no further page promised, and none on its way. The row count alone could be
    // right while a load is still running.
    testing_support::expectTheListEndsClearOf(
        screen, screen->addButton(), total > 20, [&] { return visible(screen, "partnerTile"); },
        [&] { return state.rows.size() == total && !state.hasMore.peek() && !state.isLoadingMore.peek(); },
        QStringLiteral("compact_partners_end_360x724"));
}

TEST_F(PartnersCompactTest, theFilterSheetSendsItsFieldsWithTheSearchAndShowsChips)
{
    auto* screen = go<PartnersScreen>(QStringLiteral("/partners"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return visible(screen, "partnerTile").size() == 20; }));
    auto* bar = screen->findChild<InlineSearchBar*>(QStringLiteral("partnersSearch"));
    ASSERT_TRUE(bar && bar->filterButton());
    click(bar->filterButton());
    PartnerFilterSheet* sheet = nullptr;
    // The sheet lives in the overlay and not under the screen, so it is looked for there, and its
    // absence there later shows that Apply closed it.
    ASSERT_TRUE(spinUntil([&] { return (sheet = overlay->findChild<PartnerFilterSheet*>()) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    auto* apply = sheet->findChild<QPushButton*>(QStringLiteral("filterApply"));
    ASSERT_TRUE(apply);
    // With nothing filled in there is nothing to apply. The button must come alive from typing
    // alone, without the field being left first.
    EXPECT_FALSE(apply->isEnabled());
    typeIntoFormField(sheet, "filterType", QStringLiteral("Solution"));
    EXPECT_TRUE(apply->isEnabled());
    // Its pickers wear the outline of its text fields.
    EXPECT_EQ(testing_support::pickersDressedApart(sheet), QStringList());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partner_filter"));
    click(apply);
    ASSERT_TRUE(spinUntil([&] { return !overlay->findChild<PartnerFilterSheet*>(); }));
    // The query helper reads the latest request, so the filtered request has to have been sent and
    // answered. Read too early, it would show the unfiltered first load, which has no type.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(lastPartnersQuery().queryItemValue(QStringLiteral("type")), QStringLiteral("Solution"));
    ASSERT_TRUE(spinUntil([&] { return !visible(screen, "partnersChips").isEmpty(); }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partners_filtered"));

    // A search that finds nothing keeps its bar and offers no new partner.
    QLineEdit* line = bar->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    click(line);
    QTest::keyClicks(line, QStringLiteral("zzzz-nobody"));
    // The empty state appears only after the typed search has been sent and answered, so the wait
    // is given longer than the default.
    ASSERT_TRUE(spinUntil([&] { return !visible(screen, "partnersNoHits").isEmpty(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(bar->isVisible());
    // Both values are read from the latest request: the search must be added to the filter and not
    // replace it, so type is still Solution next to the new search text.
    EXPECT_EQ(lastPartnersQuery().queryItemValue(QStringLiteral("type")), QStringLiteral("Solution"));
    EXPECT_EQ(lastPartnersQuery().queryItemValue(QStringLiteral("search")), QStringLiteral("zzzz-nobody"));
}

TEST_F(PartnersCompactTest, theListsTabOpensOneListWithItsMembers)
{
    auto* screen = go<PartnersScreen>(QStringLiteral("/partners"));
    ASSERT_TRUE(screen);
    auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("partnersTabBar"));
    ASSERT_TRUE(strip);
    // The second tab is hit at the centre of its button. childAt finds the widget lying under that
    // point, if there is one, and the strip itself serves when it has no child there. The click
    // needs coordinates of the widget it is sent to, hence the mapping.
    const QPoint at = strip->buttonRect(1).center();
    QWidget* target = strip->childAt(at) ? strip->childAt(at) : strip;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
    ASSERT_TRUE(spinUntil([&] { return screen->tabController()->index() == 1; }));
    ASSERT_TRUE(spinUntil([&] { return !visible(screen, "partnerListRow").isEmpty(); }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partner_lists"));
    click(visible(screen, "partnerListRow").first());
    PartnerListDetailScreen* detail = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (detail = qobject_cast<PartnerListDetailScreen*>(core::Navigator::instance().currentPage())); }));
    // The list's own record and its members are waited for separately: first the detail, then the
    // remaining answers, then the events that build the rows. Counting earlier could compare the
    // controller's rows with tiles not built yet.
    ASSERT_TRUE(spinUntil([&] { return detail->controller()->listDetail.peek().has_value(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(visible(detail, "partnerMemberRow").size(), detail->controller()->members.state.rows.peek().size());
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_partner_list_detail"));
}

TEST_F(PartnersCompactTest, thePartnerFormChecksItsFieldsThenCreatesAPartner)
{
    auto* screen = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"));
    ASSERT_TRUE(screen);
    auto* save = screen->findChild<QPushButton*>(QStringLiteral("addPartnerSave"));
    ASSERT_TRUE(save);
    // The first save is made on an untouched form, so the messages for missing values show
    // together and not just the first of them.
    click(save);
    EXPECT_TRUE(shows(screen, QStringLiteral("Please enter your email")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Please enter password")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Enter contact person")));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_partner"));
    // These values are present but wrong, so the second save gets past the empty checks to the
    // checks of form: the address has a space before the @, and "abcde" has five characters, one
    // short of the six that are required.
    typeIntoFormField(screen, "partnerEmailField", QStringLiteral("wren okafor@harborpine.example"));
    typeIntoFormField(screen, "partnerPasswordField", QStringLiteral("abcde"));
    typeIntoFormField(screen, "partnerContactPersonField", QStringLiteral("Wren Okafor"));
    click(save);
    EXPECT_TRUE(shows(screen, QStringLiteral("Please enter a valid email")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Password must be at least 6 characters")));
    // Neither save may have sent anything. The check stands before the valid save, after which a
    // POST is expected.
    EXPECT_FALSE(server().lastRequest("/partners/", "POST"));

    // These two fields already hold the rejected texts, so they are cleared and typed anew. The
    // contact person was accepted and stays.
    retype(screen, "partnerEmailField", QStringLiteral("wren.okafor@harborpine.example"));
    retype(screen, "partnerPasswordField", QStringLiteral("harbor-pine-7"));
    click(screen->findChild<QWidget*>(QStringLiteral("partnerTypeField")));
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (row = sheetRow(QStringLiteral("Technology"))) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    click(row);
    // Picking the row closes a sheet and sets the type in the controller. Saving before that has
    // happened would send a body without the chosen type.
    ASSERT_TRUE(spinUntil([&] { return core::find<PartnersController>()->selectedType.peek().has_value(); }));
    click(save);
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Partner created successfully")); }))
        << toasts->messages().join(u'|').toStdString();
    const auto sent = server().lastRequest("/partners/", "POST");
    ASSERT_TRUE(sent);
    // The body is searched as plain text, so the pairs are written as the serializer puts them,
    // with no space after the colon. The group name is not typed by anyone here; the form adds it.
    EXPECT_NE(sent->body.find("\"email\":\"wren.okafor@harborpine.example\""), std::string::npos);
    EXPECT_NE(sent->body.find("\"type\":\"Technology\""), std::string::npos);
    EXPECT_NE(sent->body.find("\"group_name\":\"Partner\""), std::string::npos);
}

// The gallery's "Edit partner" opens a partner's form with a partner's
// business type, never a team member's "team".
TEST_F(PartnersCompactTest, theGallerysEditPartnerOpensAPartner)
{
    // The entry is found by its label, so its place in the gallery may change. If no entry has
    // that label nothing opens, and the wait for the screen below fails.
    for (const auto& entry : partner_screens_gallery::kGallery.entries)
        if (entry.label == u"Edit partner")
            partner_screens_gallery::kGallery.open(entry);
    AddPartnerScreen* screen = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (screen = qobject_cast<AddPartnerScreen*>(core::Navigator::instance().currentPage())); }));
    PartnersController* c = core::find<PartnersController>();
    // The record arriving and the form being filled from it are two steps. Waiting for the email
    // as well makes sure that the second has happened before the type is read.
    ASSERT_TRUE(spinUntil([&] { return c->partnerDetails.peek() && !c->emailController.text().isEmpty(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(c->partnerDetails.peek()->id, partner_screens_gallery::kPartnerId);
    auto* type = screen->findChild<CustomPickerField*>(QStringLiteral("partnerTypeField"));
    ASSERT_TRUE(type);
    // The type is checked where the user sees it and where a save would take it from, since one
    // could be right and the other not. No type at all passes the second check, because value_or
    // makes it an empty text.
    EXPECT_NE(type->shownText(), QStringLiteral("team"));
    EXPECT_NE(c->selectedType.peek().value_or(QString()), QStringLiteral("team"));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_edit_partner_gallery"));
}

// The agreement boxes are the kit's check box, as the other compact forms
// tick theirs; a click on the box ticks its flag.
TEST_F(PartnersCompactTest, theAgreementBoxesAreTheKitsCheckBoxes)
{
    auto* screen = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"));
    ASSERT_TRUE(screen);
    PartnersController* c = core::find<PartnersController>();
    // Each box is paired with the controller's flag that it has to drive, so two boxes wired
    // crosswise would fail.
    for (const auto& [name, flag] :
        { std::pair { "ndaSignedCheck", &c->ndaSigned }, std::pair { "partnershipCheck", &c->partnershipAgreement } }) {
        SCOPED_TRACE(name);
        // Found as a QCheckBox and then cast: a plain check box under the right name gives null
        // and fails the assertion.
        auto* box = qobject_cast<DtCheckBox*>(screen->findChild<QCheckBox*>(QString::fromLatin1(name)));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->boxSize(), DtCheckBox::kCompactBoxSize);
        const bool before = flag->peek();
        // The click goes to the middle of the box itself, half its size in from the left margin,
        // and not to the label beside it. The flag is compared with its value before the click, so
        // the test does not depend on how the form starts.
        click(box, QPoint(box->boxSize() / 2 + box->contentsMargins().left(), box->height() / 2));
        EXPECT_EQ(flag->peek(), !before);
    }
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_partner_agreements"));
}

// The business picker searches on its own: a record it found and the user
// picked is not added to the business workspace's rows, so it shows once
// when the workspace's own paging reaches it.
TEST_F(PartnersCompactTest, theBusinessPickerKeepsItsSearchResultsOutOfTheWorkspace)
{
    // The workspace is loaded before the partner form opens, so its 20 rows are a known starting
    // point and any extra row must have come from the picker.
    auto* businesses = core::findOrPut<BusinessController>();
    ASSERT_TRUE(spinUntil([&] { return businesses->businesses.size() == 20; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    auto* screen = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"));
    ASSERT_TRUE(screen);
    click(screen->findChild<QWidget*>(QStringLiteral("partnerBusinessField")));
    QWidget* search = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (search = overlay->findChild<QWidget*>(QStringLiteral("pickerSearch"))); }));
    testing_support::waitUntilStill(window.get());
    // The name may belong to a frame around the line edit or to the line edit itself, so both are
    // tried.
    QLineEdit* line = search->findChild<QLineEdit*>();
    if (!line)
        line = qobject_cast<QLineEdit*>(search);
    ASSERT_TRUE(line);
    click(line);
    testing_support::typeIntoFocus(QStringLiteral("Meadow Clinics"));
    QWidget* row = nullptr;
    // The row is looked up afresh on each try, because results that arrive while the text is typed
    // replace the rows. Title and visibility must both match, or a row of an earlier result could
    // be clicked.
    ASSERT_TRUE(spinUntil([&] {
        row = nullptr;
        for (QWidget* r : overlay->findChildren<QWidget*>(QStringLiteral("pickerRow")))
            if (auto* t = r->findChild<QLabel*>(QStringLiteral("pickerRowTitle"));
                r->isVisible() && t && t->text() == QStringLiteral("Meadow Clinics"))
                row = r;
        return row != nullptr;
    }));
    click(row);
    // The loop clicks a confirm button that is visible and does nothing when there is none. Either
    // way the selected business is waited for next.
    for (QWidget* w : overlay->findChildren<QWidget*>(QStringLiteral("pickerConfirm")))
        if (w->isVisible())
            click(w);
    auto* partners = core::find<PartnersController>();
    ASSERT_TRUE(spinUntil([&] { return partners->selectedBusiness.peek().has_value(); }));
    EXPECT_EQ(partners->selectedBusiness.peek()->businessName, QStringLiteral("Meadow Clinics"));
    const qint64 picked = partners->selectedBusiness.peek()->id;
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Counts the picked record instead of asking whether it is there, so a duplicate shows up as
    // 2.
    const auto held = [businesses, picked] {
        int n = 0;
        for (const Business& b : businesses->businesses.peek())
            n += b.id == picked ? 1 : 0;
        return n;
    };
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(businesses->businesses.size(), 20);
    // The workspace pages on until its own page holds the record: once.
    for (int page = 2; page <= 8 && held() == 0; ++page) {
        // Each round loads one more page and expects 20 rows for each page so far, or the total if
        // that is smaller: with 45 records, page 3 ends at 45 and not at 60. A row slipped in by
        // the picker would upset this sum. The loop stops as soon as the record is held, and after
        // page 8 in any case, when the final check reports its absence.
        testing_support::await(businesses->fetchBusiness(true));
        const qsizetype total = businesses->totalCount.peek();
        ASSERT_TRUE(spinUntil([&] { return businesses->businesses.size() == std::min<qsizetype>(20 * page, total); }))
            << page;
    }
    // One copy, brought by the workspace's own paging. Had the picker added the record earlier,
    // this page would have brought a second.
    EXPECT_EQ(held(), 1);
}

// An edit of a partner that could not be loaded is no empty form to save
// over the record: the reason with Retry, and Retry fills the form.
TEST_F(PartnersCompactTest, anEditWhosePartnerCouldNotBeLoadedSaysWhyWithRetryNeverAnEmptyForm)
{
    const auto listed = rawGet("/partners/?user_group=Partner&page=1");
    ASSERT_TRUE(listed);
    const auto page = json::parseObject(QByteArray::fromStdString(listed->body));
    ASSERT_TRUE(page);
    const json::Array* rows = json::Reader(*page).array("results");
    ASSERT_TRUE(rows && !rows->empty());
    const qint64 id = json::Reader(rows->at(0).as_object(), json::Rule::Convert).integer("id");
    QWidget* screen = nullptr;
    // The helper gets three things to work with: how to open the form, the name of its save
    // button, and how to tell that the form is filled. The opened screen is kept in the captured
    // variable because the last function needs it, and that function copes with being asked before
    // there is a screen. Passing an id in the arguments is what makes the form an edit.
    failed_edit_form::failsThenRetries(
        window.get(),
        [&] {
            screen = go<AddPartnerScreen>(
                QStringLiteral("/add-new-partner"), QVariantMap { { QStringLiteral("id"), id } });
            return screen;
        },
        "addPartnerSave",
        [&] {
            auto* f = screen ? screen->findChild<AppTextField*>(QStringLiteral("partnerEmailField")) : nullptr;
            return f && !f->text().isEmpty();
        },
        QStringLiteral("compact_update_partner_failed_360x724"));
}

// An edit needs no password: the field says a blank one keeps the stored
// password, and the save leaves it out. A new partner's form opened after
// it, or over it while it still loads, starts empty.
TEST_F(PartnersCompactTest, anEditKeepsThePasswordAndANewPartnerFormAfterItStartsEmpty)
{
    const auto listed = rawGet("/partners/?user_group=Partner&page=1");
    ASSERT_TRUE(listed);
    const auto page = json::parseObject(QByteArray::fromStdString(listed->body));
    ASSERT_TRUE(page);
    const json::Array* rows = json::Reader(*page).array("results");
    // Two partners are needed: the first is edited and saved, the second is the one whose answer
    // is held back further down.
    ASSERT_TRUE(rows && rows->size() >= 2);
    const qint64 id = json::Reader(rows->at(0).as_object(), json::Rule::Convert).integer("id");
    auto* c = core::findOrPut<PartnersController>();
    const auto formShows = [](QWidget* root, const char* field) {
        auto* f = root->findChild<AppTextField*>(QString::fromLatin1(field));
        return f ? f->text() : QStringLiteral("<none>");
    };

    auto* edit = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"), QVariantMap { { QStringLiteral("id"), id } });
    ASSERT_TRUE(edit);
    ASSERT_TRUE(spinUntil([&] { return !formShows(edit, "partnerEmailField").isEmpty(); }));
    const QString email = formShows(edit, "partnerEmailField");
    // The star marks a required field. The edit must show the caption without it and must not show
    // the one with it, while the new form further down shows the star.
    EXPECT_TRUE(shows(edit, fieldCaptionHtml(QStringLiteral("Password"))));
    EXPECT_FALSE(shows(edit, fieldCaptionHtml(QStringLiteral("Password *"))));
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_edit_partner_360x724"));
    // One field is changed and the password is left blank, so the update has something to send and
    // the body can be searched for a password key. The key must be absent altogether: even an
    // empty value under it would fail the check.
    retype(edit, "partnerCityField", QStringLiteral("Lisbon"));
    click(edit->findChild<QPushButton*>(QStringLiteral("addPartnerSave")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Partner updated successfully")); }))
        << toasts->messages().join(u'|').toStdString();
    const std::string path = "/partners/" + std::to_string(id) + "/";
    const auto sent = server().lastRequest(path.c_str(), "PUT");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body.find("\"password\""), std::string::npos) << sent->body;
    // go() accepts any current page of the right type. If the edit were still open, the next call
    // could return it as the new form, so the test waits until the route has been left.
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() != u"/add-new-partner"; }));

    auto* fresh = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"));
    ASSERT_TRUE(fresh);
    // An empty form straight after opening proves little. Late answers are let in first, since
    // they are what could fill the new form with the partner just edited.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    for (const char* field :
        { "partnerEmailField", "partnerContactPersonField", "partnerStateField", "partnerCityField" })
        EXPECT_EQ(formShows(fresh, field), QString()) << field;
    EXPECT_TRUE(shows(fresh, fieldCaptionHtml(QStringLiteral("Password *"))));
    core::Navigator::instance().back();
    flushEvents();

    // An edit still loading with a new form opened over it: the new one stays empty.
    const qint64 other = json::Reader(rows->at(1).as_object(), json::Rule::Convert).integer("id");
    // Holding back this answer keeps the edit in its loading state while the next form opens over
    // it. The partner held by the controller is cleared as well, so nothing from the first edit is
    // there to fill the form.
    server().delayNext("/partners/" + std::to_string(other) + "/", 300);
    c->partnerDetails = std::nullopt;
    auto* slow
        = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"), QVariantMap { { QStringLiteral("id"), other } });
    ASSERT_TRUE(slow);
    auto* over = go<AddPartnerScreen>(QStringLiteral("/add-new-partner"));
    ASSERT_TRUE(over);
    // By now the delayed answer has arrived, with the new form on top. The fields must still be
    // empty, so the answer was not written into a form that did not ask for it.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    for (const char* field : { "partnerEmailField", "partnerContactPersonField", "partnerCityField" })
        EXPECT_EQ(formShows(over, field), QString()) << field;
    // Back on the edit: its partner again.
    core::Navigator::instance().back();
    // After going back, the edit has to be visible and filled again. Its email must differ from
    // the first partner's, which rules out that the form merely shows what the earlier edit left
    // behind.
    ASSERT_TRUE(spinUntil([&] { return slow->isVisible() && !formShows(slow, "partnerEmailField").isEmpty(); }));
    EXPECT_NE(formShows(slow, "partnerEmailField"), email);
}

} // namespace

namespace {

// The entries come from the gallery itself, so one added there is walked here without a change to
// this test.
TEST_F(PartnersCompactTest, eachGalleryEntryFitsThePhone)
{
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("partners"),
        partner_screens_gallery::kGallery.entries, partner_screens_gallery::kGallery.open);
}

} // namespace
