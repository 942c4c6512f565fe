// The phone-width team and role screens at 360 × 724 against the stand-in,
// reached through their routes: the role editor (a new role, a changed one
// that keeps what no cell covers, no save without the catalogue), the role
// page, the members list with selection and the add sheet, and the member
// form.

#include "../compact_contact/form_typing.h"
#include "../contacts/window_fixture.h"
#include "../support/screen_support.h"
#include "../support/failed_edit_form.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "controller/access/access_controller.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/fit_check.h"
#include "pages/dev/table_kit_gallery.h"
#include "pages/dev/teams_gallery.h"
#include "pages/teams/compact/add_team_screen.h"
#include "pages/teams/compact/role_compact_screens.h"
#include "pages/teams/compact/teams_screen.h"
#include "routes/app_pages.h"

#include <httplib.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>

namespace {

using testing_support::flushEvents;
using testing_support::spinUntil;

// Each test opens its screen through the shared Navigator, on a stack of its own inside the phone
// window. The helpers find widgets by object name and mostly skip hidden ones, since pages and
// tabs that aren't showing can hold widgets of the same name.
class TeamsCompactTest : public ContactsPhoneWindowTest {
protected:
    void SetUp() override
    {
        // The base runs first because place() needs the window that it sets up.
        ContactsPhoneWindowTest::SetUp();
        stack = new QStackedWidget;
        place(stack);
        auto& nav = core::Navigator::instance();
        // A page under the screens, for them to go back to.
        QList<core::RouteDefinition> routes = AppPages::routes();
        // Tests that save and close a form wait for this route to come back, which shows that the
        // screen closed itself.
        routes.append({ QStringLiteral("/under"), [] { return new QWidget; }, {} });
        // Only the phone's pages: none the session opened before lies under (and widens) the stack.
        nav.clear();
        // Routes and host must both be set before the first to(), which looks up "/under" and
        // opens it in this stack.
        nav.setRoutes(routes);
        nav.setHost(stack);
        nav.to(QStringLiteral("/under"));
        // A new capture for each test, so a toast found in messages() can't come from an earlier
        // test.
        toasts = std::make_unique<testing_support::ToastCapture>();
        flushEvents();
    }
    void TearDown() override
    {
        toasts.reset();
        // The Navigator is a singleton and outlives the test. Its pages are cleared and its host
        // pointer dropped before the base takes the window down, so that it keeps no pointer to
        // this stack.
        auto& nav = core::Navigator::instance();
        nav.clear();
        nav.setHost(nullptr);
        ContactsPhoneWindowTest::TearDown();
    }

    // Opens a route and waits until the current page is a W. If that never happens it records a
    // failure and returns null, so callers assert on the result before using it. A fatal ASSERT
    // can't be used here because the function returns a value.
    template <class W> W* go(const QString& route, const QVariant& arguments = {})
    {
        core::Navigator::instance().to(route, arguments);
        flushEvents();
        W* screen = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (screen = qobject_cast<W*>(core::Navigator::instance().currentPage())); }))
            << route.toStdString();
        return screen;
    }
    static QString route() { return core::Navigator::instance().currentRoute(); }

    // Finds the cell for one action, such as "add", in the visible row of a permission group.
    // Returns null when the group has no visible row. Callers look the cell up again after a click
    // and don't hold on to the pointer, so a rebuilt row does no harm.
    static QWidget* mark(QWidget* root, const QString& group, const QString& action)
    {
        for (QWidget* row : root->findChildren<QWidget*>(QStringLiteral("permissionRow")))
            if (row->isVisible() && row->property("group").toString() == group)
                return row->findChild<QWidget*>(QStringLiteral("permission_") + action);
        return nullptr;
    }
    // Matches the whole text of a visible label, so a shortened or longer text doesn't count.
    static bool shows(QWidget* root, const QString& text)
    {
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
    // Searches from the host and not from a screen, because sheets open outside the page that
    // asked for them.
    QWidget* sheetRow(const QString& label) const
    {
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
            if (!row->isVisible())
                continue;
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (l->text() == label)
                    return row;
        }
        return nullptr;
    }
    // Accepts both forms of a permission list, objects with an "id" and bare ids, so a role read
    // from the server can be compared with the body of a save. As a set it ignores order and
    // repeats.
    static QSet<qint64> idsOf(const json::Value& array)
    {
        QSet<qint64> out;
        for (const json::Value& v : array.as_array())
            out.insert(v.is_object() ? v.as_object().at("id").to_number<qint64>() : v.to_number<qint64>());
        return out;
    }
    // Reads the body of the last request with this path and method. If there was none, the test is
    // marked as failed and an empty object comes back.
    static json::Object sentBody(const char* path, const char* method)
    {
        const auto seen = server().lastRequest(path, method);
        EXPECT_TRUE(seen) << path;
        const auto o = seen ? json::parseObject(QByteArray::fromStdString(seen->body)) : std::nullopt;
        return o ? *o : json::Object();
    }
    // Reads from the server directly with its own client and token, so the result doesn't depend
    // on the app's controllers or on anything they have cached. A failed call or an unreadable
    // answer gives an empty object.
    static json::Object getAsAdmin(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r
            = client.Get(path, httplib::Headers { { "Authorization", "Bearer " + server().issueAccessToken(1, 900) } });
        const auto o = r ? json::parseObject(QByteArray::fromStdString(r->body)) : std::nullopt;
        return o ? *o : json::Object();
    }
    // Holds the button down until the started condition is true, so no fixed delay is needed.
    // Starting the selection may rebuild the tile, hence the QPointer: the release is sent only if
    // the widget still exists.
    void longPress(QWidget* w, const std::function<bool()>& started)
    {
        QPointer<QWidget> held(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(spinUntil(started));
        if (held)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(20, 20));
        flushEvents();
    }
    // Returns the visible widgets of this name, so the size is what the phone shows at present and
    // not what was ever built.
    QList<QWidget*> tiles(QWidget* root, const char* name) const
    {
        QList<QWidget*> out;
        for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible())
                out << w;
        return out;
    }

    QStackedWidget* stack = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

// Follows a new role from a refused save to the request that creates it.
TEST_F(TeamsCompactTest, theRoleEditorNeedsANameThenCreatesTheRoleWithTheTappedCells)
{
    auto* screen = go<AddEditRoleScreen>(QStringLiteral("/add-edit-role"));
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isEditMode());
    // The cells can be tapped only once the body has reached "form". Until then mark() would
    // return null.
    ASSERT_TRUE(spinUntil([&] { return screen->bodyState() == u"form"; }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_role"));
    auto* save = screen->findChild<QPushButton*>(QStringLiteral("roleSave"));
    ASSERT_TRUE(save);
    // The first save is pressed with an empty name. The message must show at once, and no POST may
    // have gone out.
    click(save);
    EXPECT_TRUE(shows(screen, QStringLiteral("Please enter role name")));
    EXPECT_FALSE(server().lastRequest("/group/", "POST"));

    // The surrounding spaces are deliberate: the body checked below must hold "Field Crew" without
    // them.
    typeIntoFormField(screen, "roleNameField", QStringLiteral("  Field Crew  "));
    const QString group = RolesController::permissionGroups().first();
    QWidget* add = mark(screen, group, QStringLiteral("add"));
    ASSERT_TRUE(add);
    click(add);
    // Waits for the first cell to show as granted before the second is tapped, and fetches it anew
    // on each try.
    ASSERT_TRUE(spinUntil([&] { return mark(screen, group, QStringLiteral("add"))->property("granted").toBool(); }));
    click(mark(screen, group, QStringLiteral("view")));
    ASSERT_TRUE(spinUntil([&] { return mark(screen, group, QStringLiteral("view"))->property("granted").toBool(); }));
    click(screen->findChild<QPushButton*>(QStringLiteral("roleSave")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Role created successfully")); }));
    const json::Object body = sentBody("/group/", "POST");
    EXPECT_EQ(body.at("name").as_string(), "Field Crew");
    // Two cells were tapped, "add" and "view", so two permissions are sent: neither tap brings in
    // another one or cancels the first.
    EXPECT_EQ(body.at("permissions").as_array().size(), 2u);
    ASSERT_TRUE(spinUntil([&] { return route() == u"/under"; }));
}

// While a role's answer is on its way the editor shows its placeholder;
// that too fits the phone (its last row once came to 372 px).
TEST_F(TeamsCompactTest, theRoleEditorsPlaceholderFitsThePhone)
{
    // Set before the editor opens, because opening it sends the request. The delay keeps the
    // placeholder up long enough to be measured.
    server().delayNext("/group/11/", 3000);
    auto* editor
        = go<AddEditRoleScreen>(QStringLiteral("/add-edit-role"), QVariantMap { { QStringLiteral("id"), 11 } });
    ASSERT_TRUE(editor);
    ASSERT_TRUE(spinUntil([&] {
        auto* shimmer = editor->findChild<QWidget*>(QStringLiteral("roleDetailShimmer"));
        return shimmer && shimmer->isVisible();
    }));
    // Measured while the placeholder is still showing. The check lists what is too wide, so an
    // empty list means that everything fits.
    EXPECT_EQ(fit_check::widerThanTheFrame(window.get()), QStringList());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_role_placeholder"));
    // Waits for the delayed answer to arrive, so the request isn't still open when the test is
    // taken down.
    ASSERT_TRUE(spinUntil([&] { return editor->bodyState() == u"form"; }));
}

// Saves a role without touching a cell and compares what is sent with what the server held before.
TEST_F(TeamsCompactTest, aChangedRoleKeepsThePermissionsNoCellCovers)
{
    // Read before any screen opens, so it is the server's own record. It must not be empty, or the
    // comparison at the end would prove nothing.
    const QSet<qint64> before = idsOf(getAsAdmin("/group/11/").at("permissions"));
    ASSERT_FALSE(before.isEmpty());
    auto* detail = go<RoleDetailScreen>(QStringLiteral("/role-detail"), QVariantMap { { QStringLiteral("id"), 11 } });
    ASSERT_TRUE(detail);
    ASSERT_TRUE(spinUntil([&] { return detail->bodyState() == u"role"; }));
    EXPECT_TRUE(shows(detail, QStringLiteral("Sales Manager")));
    // Counts the granted cells in view. There may be fewer than the permissions held, because some
    // have no cell, but never more.
    int granted = 0;
    for (QWidget* w : detail->findChildren<QWidget*>())
        if (w->isVisible() && w->objectName().startsWith(QStringLiteral("permission_"))
            && w->property("granted").toBool())
            ++granted;
    EXPECT_GT(granted, 0);
    EXPECT_LE(granted, before.size());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_role_detail"));

    click(detail->findChild<QPushButton*>(QStringLiteral("roleEdit")));
    auto* editor = qobject_cast<AddEditRoleScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isEditMode());
    EXPECT_EQ(core::Navigator::instance().argumentMap().value(QStringLiteral("id")).toLongLong(), 11);
    // The form state alone isn't enough. The name must have arrived too, otherwise the save below
    // could be pressed before the role had filled the editor.
    ASSERT_TRUE(spinUntil([&] {
        return editor->bodyState() == u"form"
            && core::find<RolesController>()->roleNameController->text() == u"Sales Manager";
    }));
    click(editor->findChild<QPushButton*>(QStringLiteral("roleSave")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Role updated successfully")); }));
    // If the editor sent only what its cells show, the permissions without a cell would be missing
    // here, and saving an unchanged role would take them away.
    EXPECT_EQ(idsOf(sentBody("/group/11/", "PUT").at("permissions")), before);
}

// A role that could not be loaded says why with Retry and offers no Edit;
// Retry shows the role and its Edit.
TEST_F(TeamsCompactTest, aRoleThatCouldNotBeLoadedSaysWhyWithRetryAndNoEdit)
{
    // Only the next request fails, so the Retry below gets a normal answer.
    server().failNext("/group/11/", 500);
    auto* detail = go<RoleDetailScreen>(QStringLiteral("/role-detail"), QVariantMap { { QStringLiteral("id"), 11 } });
    ASSERT_TRUE(detail);
    ASSERT_TRUE(spinUntil([&] { return detail->bodyState() == u"error"; }));
    flushEvents();
    // The button exists in the error state but is hidden. The same pointer is checked again at the
    // end, when the role has loaded.
    auto* edit = detail->findChild<QPushButton*>(QStringLiteral("roleEdit"));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->isVisible()) << "Edit offered for a role that did not load";
    QPushButton* retry = nullptr;
    // Other buttons of this name may exist hidden, so the visible one is picked.
    for (QPushButton* b : detail->findChildren<QPushButton*>(QStringLiteral("compactListRetry")))
        if (b->isVisible())
            retry = b;
    ASSERT_TRUE(retry);
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_role_detail_failed"));
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return detail->bodyState() == u"role"; }));
    flushEvents();
    EXPECT_TRUE(shows(detail, QStringLiteral("Sales Manager")));
    EXPECT_TRUE(edit->isVisible());
}

// A role saved without the catalogue could not carry the right permissions, so Save stays disabled
// until the catalogue has loaded.
TEST_F(TeamsCompactTest, withoutTheCatalogueTheEditorOffersNoSaveUntilItLoads)
{
    server().failNext("/permission/", 500);
    auto* screen = go<AddEditRoleScreen>(QStringLiteral("/add-edit-role"));
    ASSERT_TRUE(screen);
    auto* roles = core::find<RolesController>();
    // All three conditions are needed: before the request goes out the controller isn't loading
    // either, so the call count shows that it has really been tried and has ended.
    ASSERT_TRUE(spinUntil([&] {
        return server().callCount("/permission/") >= 1 && !roles->isPermissionsLoading.peek()
            && screen->bodyState() == u"noCatalogue";
    }));
    auto* save = screen->findChild<QPushButton*>(QStringLiteral("roleSave"));
    EXPECT_FALSE(save->isEnabled());
    // A click on the disabled button must have no effect, which the absent POST confirms.
    click(save);
    EXPECT_FALSE(server().lastRequest("/group/", "POST"));
    click(screen->findChild<QPushButton*>(QStringLiteral("retryPermissions")));
    ASSERT_TRUE(spinUntil([&] { return screen->bodyState() == u"form"; }));
    // The button found before the retry is still the one in use, now enabled.
    EXPECT_TRUE(save->isEnabled());
}

// One pass through the members list: select by long press, delete after confirming, change to the
// Roles tab and open the role editor from the add sheet.
TEST_F(TeamsCompactTest, theMembersListSelectsDeletesAndItsSheetAddsARole)
{
    auto* screen = go<TeamsScreen>(QStringLiteral("/teams"));
    ASSERT_TRUE(screen);
    // The first page holds 20 rows, so 20 visible tiles mean that it has loaded.
    ASSERT_TRUE(spinUntil([&] { return tiles(screen, "teamTile").size() == 20; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_teams"));
    auto* teams = core::find<TeamsController>();
    QWidget* first = tiles(screen, "teamTile").first();
    // Taken before the deletion, after which the tile may be gone. It is needed later for the path
    // of the DELETE.
    const qint64 id = first->property("teamId").toLongLong();
    longPress(first, [&] { return teams->teams.state.selectionMode.peek(); });
    // The long press itself selects the tile, and releasing the button must not take the selection
    // back.
    EXPECT_EQ(teams->teams.state.selectedIds.peek(), QList<qint64>({ id }));
    EXPECT_TRUE(shows(screen, QStringLiteral("1 Selected")));
    // The add button gives way while rows are selected and is awaited again on the Roles tab
    // below.
    EXPECT_FALSE(screen->addButton()->isVisible());

    QPushButton* del = nullptr;
    for (QPushButton* b : screen->findChildren<QPushButton*>(QStringLiteral("selectionDelete")))
        if (b->isVisible())
            del = b;
    ASSERT_TRUE(del);
    click(del);
    DtConfirmDialog* dialog = nullptr;
    // The dialog is looked up under the host, and its opening must have finished before its button
    // is clicked.
    ASSERT_TRUE(spinUntil([&] { return (dialog = host->findChild<DtConfirmDialog*>()) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 1 team(s)?"));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Teams deleted successfully")); }));
    EXPECT_TRUE(server().lastRequest("/partners/" + std::to_string(id) + "/", "DELETE"));
    // Deleting ends the selection mode without a further tap.
    EXPECT_FALSE(teams->teams.state.selectionMode.peek());

    // The Roles tab, its rows, then the add sheet's "Add Role".
    auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("teamsTabBar"));
    ASSERT_TRUE(strip);
    // A simulated click goes straight to the widget it is given, so the test finds the child lying
    // under the centre of the second tab and converts the point to that child's coordinates.
    // Without a child there, the strip itself takes the click.
    const QPoint at = strip->buttonRect(1).center();
    QWidget* target = strip->childAt(at) ? strip->childAt(at) : strip;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
    ASSERT_TRUE(spinUntil([&] { return screen->tabController()->index() == 1; }));
    // The tab index changes first and the rows follow, so each is awaited on its own.
    ASSERT_TRUE(spinUntil([&] { return !tiles(screen, "roleRow").isEmpty(); }));
    ASSERT_TRUE(spinUntil([&] { return screen->addButton()->isVisible(); }));
    click(screen->addButton());
    QWidget* addRole = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (addRole = host->findChild<QWidget*>(QStringLiteral("addSheet_Add Role"))) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    click(addRole);
    // The sheet's entry leads to the same route that the role editor tests open directly.
    ASSERT_TRUE(spinUntil([&] { return route() == u"/add-edit-role"; }));
}

TEST_F(TeamsCompactTest, theListEndsClearOfTheAddButtonAndItsFooterShowsOnlyWhileMoreCanLoad)
{
    auto* screen = go<TeamsScreen>(QStringLiteral("/teams"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return tiles(screen, "teamTile").size() == 20; }));
    // A reference, so the conditions below see the rows and flags as they change while the list
    // loads further pages.
    const auto& state = core::find<TeamsController>()->teams.state;
    const qint64 total = state.total.peek();
    // A footer is expected only if the total is above the 20 rows of the first page. With 45
    // members, for example, two more pages have to load. The end is reached when all rows are
    // there, no more are offered and no load is running.
    testing_support::expectTheListEndsClearOf(
        screen, screen->addButton(), total > 20, [&] { return tiles(screen, "teamTile"); },
        [&] { return state.rows.size() == total && !state.hasMore.peek() && !state.isLoadingMore.peek(); },
        QStringLiteral("compact_teams_end_360x724"));
}

// A role named at length ends in "…" on its members' tiles, whole in the
// tooltip, and leaves the tile within the phone's width.
TEST_F(TeamsCompactTest, aLongRoleNameEndsInAnEllipsisOnItsMembersTiles)
{
    auto* screen = go<TeamsScreen>(QStringLiteral("/teams"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return tiles(screen, "teamTile").size() == 20; }));
    testing_support::waitUntilStill(window.get());
    // The tile is recognised by its tooltip, because the text in the chip is shortened and can't
    // be matched whole.
    const QString full = QStringLiteral("Data Steward for imported contact lists, tags and company records");
    // Counts the matching tiles. Without it the test would pass even if no tile carried the long
    // name and no check had run.
    int seen = 0;
    for (QWidget* tile : tiles(screen, "teamTile")) {
        auto* chip = tile->findChild<QLabel*>(QStringLiteral("tileUserType"));
        if (!chip || chip->toolTip() != full)
            continue;
        ++seen;
        EXPECT_TRUE(chip->text().endsWith(QChar(0x2026))) << chip->text().toStdString();
        // Converts the chip's right edge to the tile's coordinates: a chip that starts at 200 and
        // is 90 wide ends at 290, which must not lie beyond the tile.
        EXPECT_LE(chip->mapTo(tile, QPoint(chip->width(), 0)).x(), tile->width());
        EXPECT_LE(tile->width(), 360);
    }
    EXPECT_GT(seen, 0) << "no tile shows the long role whole in its tooltip";
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_teams_long_role_360x724"));
}

// The filter's Business field is the kit's picker field, as Country beside
// it: its outline, its inset and its arrow; the chosen names show in it.
TEST_F(TeamsCompactTest, theFiltersBusinessFieldIsThePickerFieldAndShowsTheChosenNames)
{
    auto* screen = go<TeamsScreen>(QStringLiteral("/teams"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([&] { return tiles(screen, "teamTile").size() == 20; }));
    // The screen may hold more than one search bar, so the visible one is used.
    InlineSearchBar* search = nullptr;
    for (InlineSearchBar* bar : screen->findChildren<InlineSearchBar*>())
        if (bar->isVisible())
            search = bar;
    ASSERT_TRUE(search && search->filterButton());
    click(search->filterButton());
    QWidget* sheet = nullptr;
    // The assignment inside the condition is intended: it keeps the sheet once it is found, and
    // null means try again.
    ASSERT_TRUE(spinUntil([&] { return (sheet = host->findChild<QWidget*>(QStringLiteral("teamFilterSheet"))); }));
    testing_support::waitUntilStill(window.get());
    // Found by type as well as by name, so a field of another kind under the same name fails here.
    auto* business = sheet->findChild<CustomPickerField*>(QStringLiteral("filterBusiness"));
    ASSERT_TRUE(business) << "the Business field is no picker field";
    auto* hint = business->findChild<QLineEdit*>();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->placeholderText(), QStringLiteral("Select Business"));
    MaterialIcon* arrow = nullptr;
    for (MaterialIcon* icon : business->findChildren<MaterialIcon*>())
        if (icon->isVisible())
            arrow = icon;
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->iconName(), QStringLiteral("keyboard_arrow_down"));
    // The check returns the pickers whose look differs from the others, so the list must be empty.
    EXPECT_EQ(testing_support::pickersDressedApart(sheet), QStringList());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_team_filter_360x724"));

    // The businesses chosen (the list is the master administrator's) read in the field.
    core::find<TeamsController>()->selectedFilterBusinesses.assign(
        { QStringLiteral("Nova Logistics"), QStringLiteral("Harbor Pine") });
    ASSERT_TRUE(spinUntil([&] { return business->shownText() == u"Nova Logistics, Harbor Pine"; }))
        << business->shownText().toStdString();
}

// An edit of a team member that could not be loaded is no empty form to save over
// the record: the reason with Retry, and Retry fills the form.
TEST_F(TeamsCompactTest, anEditWhoseMemberCouldNotBeLoadedSaysWhyWithRetryNeverAnEmptyForm)
{
    // Declared outside the callbacks because the opening callback sets it and the field reader
    // uses it afterwards.
    QWidget* screen = nullptr;
    // Gives an empty text while the screen or the field is missing, so the condition passed below
    // stays false until the member has really filled the form.
    const auto field = [&screen](const char* name) {
        auto* f = screen ? screen->findChild<AppTextField*>(QString::fromLatin1(name)) : nullptr;
        return f ? f->text() : QString();
    };
    // The opening is handed over as a callback, and the email field serves as the sign that Retry
    // has loaded the member.
    failed_edit_form::failsThenRetries(
        window.get(),
        [&] {
            screen = go<AddTeamScreen>(QStringLiteral("/add-new-team"), QVariantMap { { QStringLiteral("id"), 102 } });
            return screen;
        },
        "addTeamSave", [&] { return !field("teamEmailField").isEmpty(); },
        QStringLiteral("compact_update_team_failed_360x724"));
}

TEST_F(TeamsCompactTest, theMemberFormChecksItsFieldsThenCreatesAMemberWithTheChosenRole)
{
    auto* screen = go<AddTeamScreen>(QStringLiteral("/add-new-team"));
    ASSERT_TRUE(screen);
    auto* save = screen->findChild<QPushButton*>(QStringLiteral("addTeamSave"));
    ASSERT_TRUE(save);
    // Saving the empty form must show all three messages together, not just the first.
    click(save);
    EXPECT_TRUE(shows(screen, QStringLiteral("Please enter your email")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Please enter password")));
    EXPECT_TRUE(shows(screen, QStringLiteral("Enter contact person")));
    typeIntoFormField(screen, "teamEmailField", QStringLiteral("wren.okafor@harborpine.example"));
    typeIntoFormField(screen, "teamPasswordField", QStringLiteral(" pass word "));
    typeIntoFormField(screen, "teamContactPersonField", QStringLiteral("Wren Okafor"));
    // Everything typed is now in place and only the role is missing, which must still hold the
    // request back.
    click(save);
    EXPECT_FALSE(server().lastRequest("/partners/", "POST"));

    auto* teams = core::find<TeamsController>();
    // The role list comes from the server. It must have arrived before the field is tapped, so
    // that the sheet has rows to offer.
    ASSERT_TRUE(spinUntil([&] { return !teams->roles.peek().isEmpty(); }));
    click(screen->findChild<QWidget*>(QStringLiteral("teamRoleField")));
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (row = sheetRow(QStringLiteral("Sales Manager"))) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    click(row);
    // Saving must wait until the choice has reached the controller.
    ASSERT_TRUE(spinUntil([&] { return teams->selectedRole.peek().has_value(); }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_team"));
    click(save);
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Team member created successfully")); }));
    const json::Object body = sentBody("/partners/", "POST");
    // Unlike the role's name, the password keeps its spaces at both ends, since they are part of
    // it.
    EXPECT_EQ(body.at("password").as_string(), " pass word ");
    EXPECT_EQ(body.at("contactPerson").as_string(), "Wren Okafor");
    // The role is sent as its id, 11, and not as the label that was tapped.
    EXPECT_EQ(body.at("role").to_number<qint64>(), 11);
    // Closed: the password is gone with the form.
    ASSERT_TRUE(spinUntil([&] { return route() == u"/under"; }));
    flushEvents();
    // The controller outlives the form, so without clearing, the password would appear in the next
    // form opened.
    EXPECT_TRUE(teams->passwordController->text().isEmpty());
}

} // namespace

namespace {

// Opens two entries of the gallery and checks that each page fits the phone. The second goes one
// level deeper, into a single option list.
TEST_F(TeamsCompactTest, theTeamScreensGalleryOpensTeamPerformanceAndAnOptionList)
{
    // An AccessController may be registered already. It is reused if so, since the role must be
    // set on the one that the pages will find.
    auto* access = core::isRegistered<AccessController>()
        ? core::find<AccessController>()
        : core::ServiceLocator::instance().put(std::make_unique<AccessController>());
    // Set before the gallery and its pages are built, so they are created for this role.
    access->currentRole = UserRole::masterAdmin;
    // The variable selects which gallery is created. It is removed straight afterwards, since the
    // environment belongs to the whole process and would carry over into later tests.
    qputenv("KESTRUM_GALLERY", "team-screens");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    EXPECT_EQ(gallery->objectName(), QStringLiteral("teamScreensGallery"));
    gallery->show();
    flushEvents();
    // Looks below the window and asks whether the widget is visible relative to it, so a page
    // hidden in the stack isn't taken for the current one.
    const auto shownIn = [this](const QString& name) -> QWidget* {
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    };

    testing_support::click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:Team performance")));
    ASSERT_TRUE(spinUntil([&] { return route() == u"/team-performance"; }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("team_screens_performance_360x724"));

    testing_support::click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:Option lists")));
    ASSERT_TRUE(spinUntil([&] { return route() == u"/customization"; }));
    testing_support::waitForAnswers();
    QWidget* row = nullptr;
    // Each try looks for a visible module row first. If there is none, it taps the first visible
    // section header to open that section and returns false, so the next try can find the rows
    // inside.
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisibleTo(window.get()) && w->objectName().startsWith(u"moduleRow:"))
                return (row = w) != nullptr;
        if (QWidget* header = [&]() -> QWidget* {
                for (QWidget* w : window->findChildren<QWidget*>())
                    if (w->isVisibleTo(window.get()) && w->objectName().startsWith(u"sectionHeader:"))
                        return w;
                return nullptr;
            }())
            testing_support::click(header);
        return false;
    }));
    testing_support::click(row);
    // The route alone could change before the page shows, so both are required.
    ASSERT_TRUE(spinUntil([&] { return route() == u"/sub-category" && shownIn(QStringLiteral("subCategoryPage")); }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("team_screens_option_list_360x724"));
    // The gallery was created without a parent and belongs to this test. It goes before TearDown,
    // while the window and the navigator's host still exist.
    gallery.reset();
    flushEvents();
}

// Covers the compact entries from the gallery's own list, so an entry added there is checked here
// without a change to this test.
TEST_F(TeamsCompactTest, eachGalleryEntryFitsThePhone)
{
    // Brings the host above its sibling widgets, so that nothing beside it covers the pages.
    host->raise();
    // The callback opens an entry by its route and arguments, the same way as go() does.
    testing_support::walkTheEntries(window.get(), host, QStringLiteral("teams"), teams_gallery::compactEntries(),
        [](const teams_gallery::Entry& e) { core::Navigator::instance().to(e.route, e.arguments); });
}

} // namespace
