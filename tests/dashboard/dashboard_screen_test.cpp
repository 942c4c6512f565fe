// The desktop dashboard in the shell, driven with clicks: the cards with
// their figures, the date filter popup in each view, "View All" to team
// performance and back, and the team page's paging, sort and filter.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/time_zone.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/account_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/task_controller.h"
#include "models/task/task_texts.h"
#include "pages/shared/performance/dashboard_date_filter_popup.h"
#include "pages/dashboard/dashboard_look.h"
#include "pages/dashboard/dashboard_screen_desktop.h"
#include "pages/dashboard/dashboard_sections.h"
#include "pages/task/task_edit_screen_desktop.h"
#include "pages/team_performance/team_performance_screen_desktop.h"
#include "pages/shared/performance/team_performance_table.h"
#include "pages/shell/user_menu_card.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QScrollBar>
#include <QUrlQuery>

#include <regex>

using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

// Polled by the waits, so it accepts a null controller and calls it not loaded. It only asks
// whether the five loads have ended: a section whose load failed counts as loaded too, which the
// failure tests rely on.
bool loaded(const DashboardController* c)
{
    return c && !c->isStatsLoading.peek() && !c->isPipelineLoading.peek() && !c->isSourcesLoading.peek()
        && !c->isTasksLoading.peek() && !c->team.state.isLoading.peek();
}

// Finds widgets by object name at any depth below root and keeps those the user can see, since
// isVisible is false as soon as a parent is hidden. The sizes checked in the tests are thus counts
// of what is on show. The root must not be null.
QList<QWidget*> named(QWidget* root, const char* name)
{
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (w->isVisible())
            out << w;
    return out;
}

// Returns the first button with exactly this text, or null. Widgets that are no buttons are
// skipped by the cast.
QWidget* withText(const QList<QWidget*>& widgets, const QString& text)
{
    for (QWidget* w : widgets)
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text() == text)
            return w;
    return nullptr;
}

} // namespace

class DashboardScreenTest : public ShellNavTest {
protected:
    // Signs in the master admin and returns the page once its loads have ended and the window has
    // stopped changing. It gives null when there is no page: an ASSERT cannot be used in a
    // function that returns a value, so each caller has to check the result itself.
    DashboardScreenDesktop* openDashboard()
    {
        openShell(kMasterAdmin);
        auto* page = window->findChild<DashboardScreenDesktop*>();
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        EXPECT_TRUE(spinUntil([page] { return loaded(page->controller()); }));
        waitForAnswers();
        waitUntilStill(window.get());
        return page;
    }
    // Null when the top layer holds no date filter popup. The tests use that as the sign that it
    // has closed.
    DashboardDateFilterPopup* popup() const { return qobject_cast<DashboardDateFilterPopup*>(topLayerContent()); }
    // Needs an open popup. A failed ASSERT in here leaves this helper but not the test that called
    // it, so the test runs on with the view unchanged.
    void clickMode(const char* label)
    {
        QWidget* entry = withText(named(popup(), "dateFilterMode"), QString::fromLatin1(label));
        ASSERT_TRUE(entry);
        click(entry);
    }
    // The label must match the pill's text exactly, and the pill must be on the page now shown: a
    // month of another year is found only after the popup has been stepped to that year.
    void clickPill(const QString& label)
    {
        QWidget* pill = withText(named(popup(), "dateFilterPill"), label);
        ASSERT_TRUE(pill) << label.toStdString();
        click(pill);
    }
    // The query of the last request the server saw for this path. If it saw none the query is
    // empty, so a check that an item is absent should come after a wait for the request.
    static QUrlQuery lastQuery(const char* path)
    {
        const auto seen = server().lastRequest(path);
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }
    // Looks inside the open popup, so call it only while there is one. The result is a plain
    // widget, which the callers cast to a button to ask whether it is enabled.
    QWidget* apply() const { return popup()->findChild<QWidget*>(QStringLiteral("dateFilterApply")); }
};

// Goes through the sections once at the default size and then checks the smaller window for cut
// content. The contacts figure is compared with the controller's own, but the numbers of rows, 5,
// 3 and 4, are fixed here and depend on the seed data and on the page's limits.
TEST_F(DashboardScreenTest, showsEverySectionWithItsFiguresAtBothWindowSizes)
{
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    DashboardController* c = page->controller();
    EXPECT_TRUE(page->greetingLabel()->text().contains(QStringLiteral("Good")));
    auto* contacts = page->findChild<DashboardStatCard*>(QStringLiteral("statCardContacts"));
    ASSERT_TRUE(contacts);
    EXPECT_EQ(contacts->spec().value, DashboardController::formatNumber(c->stats.peek()->contacts.total));
    auto* companies = page->findChild<DashboardStatCard*>(QStringLiteral("statCardCompanies"));
    ASSERT_TRUE(companies);
    // The companies card adds a plus sign to its figure, unlike the contacts card above, whose
    // value is the formatted number alone.
    EXPECT_TRUE(companies->spec().value.endsWith(u'+'));
    auto* funnel = page->findChild<DashboardFunnel*>();
    ASSERT_TRUE(funnel);
    EXPECT_EQ(funnel->stages().size(), 5);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("sourcesRing")));
    EXPECT_EQ(named(page, "teamRow").size(), 5);
    EXPECT_EQ(named(page, "recentTask").size(), 3);
    EXPECT_EQ(named(page, "quickAction").size(), 4);
    EXPECT_TRUE(testing_support::cutAtTheSides(page).isEmpty())
        << testing_support::cutAtTheSides(page).join(u'\n').toStdString();
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_1280x800"));

    // The layout follows a resize over several events, so the wait is needed before anything is
    // measured or saved.
    window->resize(1200, 700);
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(page).isEmpty())
        << testing_support::cutAtTheSides(page).join(u'\n').toStdString();
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_1200x700"));
}

// The stat cards' tiles and the quick actions' tiles and arrows are painted
// by their card or row, no widget each; each still shows.
TEST_F(DashboardScreenTest, theTilesAndArrowsArePaintedByTheirCardsAndRows)
{
    // The lambda below takes the top left pixel of an area as its background and reports whether
    // any other pixel differs. It therefore needs an area whose corner is not covered by the icon.
    // The loops run over the image's own size, which is larger than the rectangle on a screen with
    // a scale factor.
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    const auto painted = [](QWidget* w, const QRect& where) {
        const QImage drawn = w->grab(where).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb corner = drawn.pixel(0, 0);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != corner)
                    return true;
        return false;
    };
    const QList<DashboardStatCard*> cards = page->findChildren<DashboardStatCard*>();
    ASSERT_EQ(cards.size(), 4);
    for (DashboardStatCard* card : cards) {
        // The rectangle checked below is worked out from the card's layout: the tile starts at 16,
        // 14, and a 22 px icon centred in 44 px leaves (44 - 22) / 2 = 11 px on each side. A
        // change to the card's margins or to the icon's size has to be carried over here.
        EXPECT_TRUE(card->findChildren<QWidget*>().isEmpty()) << card->objectName().toStdString();
        // The tile's icon, in the middle of its 44 px square at the top left.
        EXPECT_TRUE(painted(card, QRect(16 + 11, 14 + 11, 22, 22))) << card->objectName().toStdString();
    }
    const QList<QWidget*> actions = named(page, "quickAction");
    ASSERT_EQ(actions.size(), 4);
    for (QWidget* row : actions) {
        EXPECT_TRUE(row->findChildren<QWidget*>().isEmpty()) << row->property("label").toString().toStdString();
        // Both areas are centred on the row's height: in a row 40 px high the 16 px icon starts at
        // y = 12 and the 12 px arrow at y = 14. The arrow is expected to end at the row's right
        // edge.
        EXPECT_TRUE(painted(row, QRect(9, (row->height() - 16) / 2, 16, 16))); // the tile's icon
        EXPECT_TRUE(painted(row, QRect(row->width() - 12, (row->height() - 12) / 2, 12, 12))); // the arrow
    }
}

// The page's area is filled once, by the scroll view's content: the view
// itself paints nothing under it.
TEST_F(DashboardScreenTest, theScrollViewPaintsNothingUnderItsContent)
{
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("dashboardScroll"));
    ASSERT_TRUE(scroll);
    // The canvas starts out transparent, so any paint by the viewport would leave an alpha above
    // 0.
    QImage alone(scroll->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    // The empty flags matter: by default render also draws the window background and the children,
    // and the content would then hide what the viewport does by itself.
    scroll->viewport()->render(&alone, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(qAlpha(alone.pixel(8, 8)), 0);
    // The content still fills it.
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is of the whole window, so the viewport's point has to be mapped to window
    // coordinates first. It is the same point 8, 8 that was transparent above.
    EXPECT_EQ(shown.pixel(scroll->viewport()->mapTo(window.get(), QPoint(8, 8))),
        scroll->widget()->palette().color(QPalette::Window).rgb());
}

// An administrator of another's business is greeted by their own name, the
// one the top bar shows, not by the business owner's.
TEST_F(DashboardScreenTest, theGreetingNamesTheSignedInUser)
{
    // Opened directly and not through openDashboard, which signs in the master admin.
    openShell(kAdmin);
    auto* page = window->findChild<DashboardScreenDesktop*>();
    ASSERT_TRUE(page);
    auto* account = core::find<AccountController>();
    ASSERT_TRUE(account);
    // The account has to be there before the name is read. Without this wait the greeting could
    // show the right name only because the owner's was not known yet.
    ASSERT_TRUE(spinUntil([account] { return account->account.peek().has_value(); }));
    waitForAnswers();
    // The test's own premise: if the two names were equal, the checks below could not tell which
    // of them is shown.
    ASSERT_NE(account->account.peek()->fullName(), QString::fromLatin1(kAdmin.name));
    auto* name = page->findChild<QLabel*>(QStringLiteral("dashboardName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QString::fromLatin1(kAdmin.name));
    EXPECT_EQ(userMenuDisplayName(), QString::fromLatin1(kAdmin.name));
}

TEST_F(DashboardScreenTest, itsNewTaskQuickActionOpensTheTasksEditorOnThePageStack)
{
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    QWidget* newTask = nullptr;
    // The actions paint their text and have no child label to search, so the entry is picked by
    // its "label" property.
    for (QWidget* action : named(page, "quickAction"))
        if (action->property("label").toString() == u"New Task")
            newTask = action;
    ASSERT_TRUE(newTask);
    click(newTask);
    ASSERT_TRUE(spinUntil([this] {
        // The editor is looked up on every turn, because it does not exist before the click, and
        // it has to be visible and not merely created.
        auto* editor = window->findChild<TaskEditScreenDesktop*>();
        return editor && editor->isVisible();
    }));
    EXPECT_EQ(nav()->pageTitleValue(), u"New Task");
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("dashboard_new_task"));
}

// For each row the expected label is worked out from the controller's task in the way the card
// should do it, so the test holds for whatever statuses the seed data has.
TEST_F(DashboardScreenTest, theRecentTasksStatusChipsShowLabelsNeverTheStoredCodes)
{
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    const QList<QWidget*> items = named(page, "recentTask");
    ASSERT_FALSE(items.isEmpty());
    const QList<Task>& recent = page->controller()->recentTasks.peek();
    // The task controller need not be registered when only the dashboard has been opened. It is
    // fetched only after that is checked, and without it the humanised status is the expected
    // text.
    auto* tasks = core::isRegistered<TaskController>() ? core::find<TaskController>() : nullptr;
    for (QWidget* item : items) {
        const qint64 id = item->property("taskId").toLongLong();
        // Row and task are matched by id, so the check does not depend on the order of the rows.
        const auto task = std::find_if(recent.begin(), recent.end(), [id](const Task& t) { return t.id == id; });
        ASSERT_NE(task, recent.end());
        auto* chip = item->findChild<DtOptionChip*>(QStringLiteral("taskStatusChip"));
        ASSERT_TRUE(chip);
        QString want = task_text::humanise(task->status);
        // The label of a matching status option goes before the humanised text. The first match
        // wins, and a status without an option keeps the humanised text.
        if (tasks)
            for (const DropdownOptionModel& o : tasks->options.statusOptions.peek())
                if (o.value == task->status) {
                    want = o.label;
                    break;
                }
        EXPECT_EQ(chip->shownText(), want) << task->status.toStdString();
        // The title: two lines at most, cut with "…".
        auto* title = item->findChild<AppText*>(QStringLiteral("recentTaskTitle"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->maxLines(), 2);
        if (title->didExceedMaxLines())
            EXPECT_TRUE(title->visibleLines().last().endsWith(QStringLiteral("…")));
        // A status that begins with a small letter is taken for a stored code, so the chip must
        // not show it as it is. The test for empty comes first because at(0) may not be called on
        // an empty string.
        if (!task->status.isEmpty() && task->status.at(0).isLower())
            EXPECT_NE(chip->shownText(), task->status);
    }
}

TEST_F(DashboardScreenTest, aSectionWhoseLoadFailsSaysWhyWithARefreshNeverPlaceholdersOrNoData)
{
    // Each section's own address; the recent tasks share theirs with the
    // task list, so its failures are enough for every caller.
    const std::vector<std::pair<std::string, int>> sections { { "/dashboard/stats/", 1 },
        { "/dashboard-deal-pipeline/pipeline-funnel/", 1 }, { "/dashboard/contact-sources/", 1 }, { "/tasks/", 4 },
        { "/dashboard/team-performance/", 1 } };
    // Two rounds over the same page: first the server answers with status 500, then with bodies
    // that cannot be parsed. Each round opens its own shell and clears it at the end.
    for (const bool unreadable : { false, true }) {
        SCOPED_TRACE(unreadable ? "unreadable answers" : "error statuses");
        // The failures are set before the shell opens, because the loads start with it.
        for (const auto& [path, count] : sections) {
            if (unreadable)
                server().malformNext(path, count);
            else
                server().failNext(path, 500, count);
        }
        openShell(kMasterAdmin);
        auto* page = window->findChild<DashboardScreenDesktop*>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(spinUntil([page] { return loaded(page->controller()); }));
        waitForAnswers();
        waitUntilStill(window.get());
        // One failure and one Refresh for each of the five sections, so no section may share or
        // hide its message.
        EXPECT_EQ(named(page, "dashboardSectionFailure").size(), 5);
        EXPECT_EQ(named(page, "workspaceErrorRefresh").size(), 5);
        // What happened, in the program's words: the server's reason for a
        // refusal, never its status, and never the JSON reader's words.
        for (QWidget* failure : named(page, "dashboardSectionFailure")) {
            auto* why = failure->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
            ASSERT_TRUE(why);
            // Only the end of the text is compared, so a section may put its own words before the
            // reason.
            EXPECT_TRUE(why->text().endsWith(unreadable
                    ? QStringLiteral("The server's answer could not be read.")
                    : QStringLiteral("The server ran into a problem. Try again in a moment.")))
                << why->text().toStdString();
        }
        // A shimmer still on show would mean that the section looks busy after its load has ended.
        for (const char* shimmer : { "dashboardStatsShimmer", "dashboardPipelineShimmer", "dashboardSourcesShimmer",
                 "dashboardTasksShimmer", "dashboardTeamShimmer" })
            EXPECT_TRUE(named(page, shimmer).isEmpty()) << shimmer;
        // The texts for an empty section would be untrue here: nothing is known about the data
        // when the load has failed. Hidden labels may still hold them, hence the test for visible.
        for (QLabel* label : page->findChildren<QLabel*>())
            for (const char* empty : { "No pipeline data", "No data available", "No tasks found", "No team data" })
                EXPECT_FALSE(label->isVisible() && label->text() == QLatin1String(empty)) << empty;
        if (!unreadable)
            saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_sections_failed"));

        // Refresh asks the section again; its figures come.
        auto* stats = page->findChild<QWidget*>(QStringLiteral("dashboardStatsRow"));
        ASSERT_TRUE(stats);
        auto* refresh = stats->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh"));
        ASSERT_TRUE(refresh);
        // The stats address was set to fail only once, so the request made by this click gets a
        // real answer.
        click(refresh);
        ASSERT_TRUE(
            spinUntil([page] { return page->findChild<DashboardStatCard*>(QStringLiteral("statCardContacts")); }));
        EXPECT_TRUE(page->controller()->statsError.peek().isEmpty());
        // The order prepares the next round: the pages are cleared, the events still waiting are
        // run, and only then are the server's controls reset, so that unused failures do not reach
        // the next shell.
        core::Navigator::instance().clear();
        testing_support::flushEvents();
        server().resetControls();
    }
}

// After an outage at start the shell recovers by itself (its profile is
// asked for until it comes): the dashboard's failed sections load again with
// it, without a click on each Refresh.
TEST_F(DashboardScreenTest, sectionsThatFailedInAnOutageLoadAgainWhenTheShellRecovers)
{
    const std::vector<std::pair<std::string, int>> sections { { "/dashboard/stats/", 1 },
        { "/dashboard-deal-pipeline/pipeline-funnel/", 1 }, { "/dashboard/contact-sources/", 1 }, { "/tasks/", 4 },
        { "/dashboard/team-performance/", 1 } };
    for (const auto& [path, count] : sections)
        server().failNext(path, 503, count);
    // The count of 1000 is simply more tries than the shell makes during the test, so the profile
    // cannot arrive before resetControls.
    server().failNext("/user/self_detail/", 503, 1000);
    openShell(kMasterAdmin);
    auto* page = window->findChild<DashboardScreenDesktop*>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([page] { return loaded(page->controller()); }));
    // Waiting for all five failures first gives the later wait its meaning: an empty list can then
    // only come from a recovery, not from a page that has not shown its failures yet.
    ASSERT_TRUE(spinUntil([page] { return named(page, "dashboardSectionFailure").size() == 5; }));
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_outage"));

    // The server is back; the profile's next try brings it.
    server().resetControls();
    // Nothing is clicked between the reset and this wait, so the sections have to load again by
    // themselves.
    ASSERT_TRUE(spinUntil([page] { return named(page, "dashboardSectionFailure").isEmpty(); }))
        << named(page, "dashboardSectionFailure").size() << " sections still failed";
    ASSERT_TRUE(spinUntil([page] { return page->findChild<DashboardStatCard*>(QStringLiteral("statCardContacts")); }));
    ASSERT_TRUE(spinUntil([page] { return loaded(page->controller()); }));
    ASSERT_TRUE(waitForAnswers());
    DashboardController* c = page->controller();
    // The loop takes the addresses of the controller's own strings. They stay valid because no
    // events are run inside the loop that could change them.
    for (const QString* error : { &c->statsError.peek(), &c->pipelineError.peek(), &c->sourcesError.peek(),
             &c->tasksError.peek(), &c->team.state.error.peek() })
        EXPECT_TRUE(error->isEmpty()) << error->toStdString();
    EXPECT_TRUE(named(page, "dashboardSectionFailure").isEmpty());
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_recovered"));
}

// Odd answers are never shown as data: a recent task without its id or its
// title is left out and counted on the card (never an "Unknown" task), and a
// total of contacts the answer does not name is no figure, never 0.
TEST_F(DashboardScreenTest, unreadableTasksAreCountedOnTheCardAndAMissingTotalIsNoFigure)
{
    // Of the three tasks, 501 is complete, 502 has an id but a null title, and the last has
    // neither. The card should therefore show one row and count two.
    const auto tasks = [](const std::string&) {
        return std::string(R"({"totalData":3,"count":3,"next":null,"previous":null,"results":[)"
                           R"({"id":501,"title":"Call Ann back","status":"to-do","priority":"high"},)"
                           R"({"id":502,"title":null,"status":null,"priority":null,"notes":null},)"
                           R"({"id":null,"title":null,"status":null,"priority":null}]})");
    };
    // The tasks' address is shared with the task list, so the rewrite is set for up to 8 answers.
    // With fewer, another caller could use it up and the card would show the seed data.
    server().rewriteNext("/tasks/", tasks, 8);
    // Both sources can be read and add up to 3 + 2 = 5, yet the total is null. The card must show
    // a dash and not put the sum in its place.
    server().rewriteNext("/dashboard/contact-sources/", [](const std::string&) {
        return std::string(R"({"success":true,"data":{"sources":[{"source":"Web","count":3},)"
                           R"({"source":"Referral","count":2}],"total_contacts":null}})");
    });
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    auto* card = page->findChild<QWidget*>(QStringLiteral("dashboardTasks"));
    ASSERT_TRUE(card);
    // The note does not exist until the answer has been shown, so its arrival is the sign that the
    // card is ready to be checked.
    ASSERT_TRUE(spinUntil([card] { return card->findChild<QLabel*>(QStringLiteral("recentTasksUnreadable")); }));
    const QList<QWidget*> items = named(card, "recentTask");
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first()->property("taskId").toLongLong(), 501);
    auto* note = card->findChild<QLabel*>(QStringLiteral("recentTasksUnreadable"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("2 records could not be read"));
    for (DtOptionChip* chip : card->findChildren<DtOptionChip*>())
        EXPECT_NE(chip->shownText(), QStringLiteral("Unknown"));

    auto* total = page->findChild<QLabel*>(QStringLiteral("sourcesTotal"));
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->isVisible());
    EXPECT_EQ(total->text(), QString(QChar(0x2014)));
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_unreadable_tasks"));
    // Clears the rewrites of the 8 that no request has used.
    server().resetControls();
}

// Members and sources an answer holds but that cannot be read (a null name,
// a count of another kind) are counted on their cards: never "No team data"
// or "No data available" for an answer of records.
TEST_F(DashboardScreenTest, unreadableMembersAndSourcesAreCountedNotShownAsNoData)
{
    // A case gives both answers and what is expected of them. When nothing can be read the count
    // stands in place of the rows: 2 members with null names, and 3 sources, namely a null count,
    // a null source and the plain number 7. When one row can be read the texts stay empty and the
    // notice under the rows is checked instead.
    const struct {
        const char* name;
        std::string team, sources;
        QString teamText, sourcesText; // in place of the rows; empty: the notice under them
        int teamRows, sourceRows;
    } cases[] = {
        { "all unreadable",
            R"({"success":true,"data":{"team_performance":[{"id":1,"name":null,"leads":null},)"
            R"({"id":2,"name":null}],"total_team_members":2}})",
            R"({"success":true,"data":{"sources":[{"source":"Web","count":null},{"source":null,"count":"n/a"},)"
            R"(7],"total_contacts":null}})",
            "2 records could not be read", "3 records could not be read", 0, 0 },
        { "some unreadable",
            R"({"success":true,"data":{"team_performance":[{"id":1,"name":"Ann Lee","leads":4},)"
            R"({"id":2,"name":null}],"total_team_members":2}})",
            R"({"success":true,"data":{"sources":[{"source":"Web","count":3},{"source":"Ads","count":null}],)"
            R"("total_contacts":3}})",
            "", "", 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambdas hold copies of the texts because they run later, when the server answers.
        const std::string team = c.team, sources = c.sources;
        server().rewriteNext("/dashboard/team-performance/", [team](const std::string&) { return team; });
        server().rewriteNext("/dashboard/contact-sources/", [sources](const std::string&) { return sources; });
        DashboardScreenDesktop* page = openDashboard();
        ASSERT_TRUE(page);
        waitForAnswers();
        auto* teamCard = page->findChild<QWidget*>(QStringLiteral("dashboardTeam"));
        auto* sourcesCard = page->findChild<QWidget*>(QStringLiteral("dashboardSources"));
        ASSERT_TRUE(teamCard && sourcesCard);
        // Searches the card's labels anew on every turn, since the rows and notices are rebuilt
        // when an answer arrives. It returns false when the text has not appeared by the end of
        // the wait.
        const auto visibleText = [](QWidget* card, const QString& text) {
            return spinUntil([card, text] {
                for (QLabel* l : card->findChildren<QLabel*>())
                    if (l->isVisible() && l->text() == text)
                        return true;
                return false;
            });
        };
        // teamRows decides for both cards, so a new case has to have rows in both or in neither.
        // With rows, the notice is in the singular, as each answer leaves out one record.
        if (c.teamRows == 0) {
            EXPECT_TRUE(visibleText(teamCard, c.teamText));
            EXPECT_TRUE(visibleText(sourcesCard, c.sourcesText));
        } else {
            EXPECT_TRUE(visibleText(teamCard, QStringLiteral("1 record could not be read")));
            EXPECT_TRUE(visibleText(sourcesCard, QStringLiteral("1 record could not be read")));
            ASSERT_TRUE(page->findChild<QLabel*>(QStringLiteral("teamUnreadable")));
            ASSERT_TRUE(page->findChild<QLabel*>(QStringLiteral("sourcesUnreadable")));
        }
        // The unreadable records must not be in the controller's lists either, so these sizes
        // count the readable ones alone.
        EXPECT_EQ(page->controller()->team.state.rows.peek().size(), c.teamRows);
        ASSERT_TRUE(page->controller()->sources.peek());
        EXPECT_EQ(page->controller()->sources.peek()->sources.size(), c.sourceRows);
        for (QLabel* label : page->findChildren<QLabel*>())
            for (const char* empty : { "No data available", "No team data" })
                EXPECT_FALSE(label->isVisible() && label->text() == QLatin1String(empty)) << empty;
        waitUntilStill(window.get());
        // The number of rows is part of the file name, which keeps the two cases from writing over
        // each other's picture.
        saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_unreadable_members_%1").arg(c.teamRows));
        // Removes this case's pages before the next one opens a shell of its own, then drops any
        // rewrite left over.
        core::Navigator::instance().clear();
        testing_support::flushEvents();
        server().resetControls();
    }
}

// Under figures no count can be (every number 1e308) a member's leads,
// deals and win rate read "—", never "0", and a stage whose count reads
// "—" draws no bar: neither full nor a sliver.
TEST_F(DashboardScreenTest, hugeFiguresReadAsADashAndDrawNoBar)
{
    // Set before the page opens, as the first loads must already get the huge numbers.
    for (const char* path : { "/dashboard/team-performance/", "/dashboard-deal-pipeline/pipeline-funnel/" })
        server().rewriteNext(path, testing_support::everyNumberHuge);
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    const QString dash = QStringLiteral("\u2014");
    const QList<QWidget*> rows = named(page, "teamRow");
    ASSERT_FALSE(rows.isEmpty());
    for (QWidget* row : rows) {
        // The row's figures are painted, so they are read from its accessible name: the member's
        // name and then leads, deals and win rate, joined by commas. The check for 4 parts guards
        // the comparison below, since a name with a comma in it would shift the parts.
        const QStringList cells = row->accessibleName().split(QStringLiteral(", "));
        ASSERT_EQ(cells.size(), 4) << row->accessibleName().toStdString();
        EXPECT_EQ(cells.mid(1), QStringList({ dash, dash, dash })) << row->accessibleName().toStdString();
    }
    auto* funnel = page->findChild<DashboardFunnel*>();
    ASSERT_TRUE(funnel);
    ASSERT_FALSE(funnel->stages().isEmpty());
    // The funnel is drawn once, and the same picture is searched for each stage.
    const QImage drawn = funnel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const PipelineFunnel& stage : funnel->stages()) {
        // Two colours are looked for, the stage's own and that of the empty track, so that neither
        // a bar nor the track behind it may be drawn. The match is exact, and the label's text
        // must not use either colour.
        const QRgb colour = dashboard_look::stageColor(stage.stageGroup).rgb();
        const QRgb track = tokens::color(tokens::kShimmerBar).rgb();
        int pixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                pixels += drawn.pixel(x, y) == colour || drawn.pixel(x, y) == track ? 1 : 0;
        EXPECT_EQ(pixels, 0) << stage.stageGroup.toStdString();
    }
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_huge_figures"));
    server().resetControls();
}

// A member without deals reads "—" on the dashboard's rows, as on the
// team page.
TEST_F(DashboardScreenTest, aMemberWithoutDealsReadsTheTeamPagesDash)
{
    // Changes only the two deal figures and leaves the rest of the server's answer as it is:
    // "dealsWon": 3 becomes "dealsWon":0, with $1 putting the matched key back. Each member keeps
    // a name and leads, so the row itself stays readable.
    server().rewriteNext("/dashboard/team-performance/", [](const std::string& body) {
        // The raw string has its own delimiter because the pattern contains a closing bracket
        // followed by a quote, which would end a plain raw string.
        static const std::regex kDeals(R"re("(dealsCreated|dealsWon)"\s*:\s*[0-9.]+)re");
        return std::regex_replace(body, kDeals, "\"$1\":0");
    });
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    const QString dash = QStringLiteral("\u2014");
    const QList<QWidget*> rows = named(page, "teamRow");
    ASSERT_FALSE(rows.isEmpty());
    for (QWidget* row : rows) {
        const QStringList cells = row->accessibleName().split(QStringLiteral(", "));
        ASSERT_EQ(cells.size(), 4) << row->accessibleName().toStdString();
        // The first two parts, name and leads, are left out of the comparison. Deals and win rate
        // both have to be dashes, since without deals there is no rate to work out.
        EXPECT_EQ(cells.mid(2), QStringList({ dash, dash })) << row->accessibleName().toStdString();
    }
    saveScreenshot(window.get(), QStringLiteral("dashboard_desktop_members_without_deals"));
    server().resetControls();
}

// The team page's columns share its card: at 1380 px and wider the last
// column ends inside it, with nothing to scroll sideways.
TEST_F(DashboardScreenTest, theTeamPagesColumnsShareItsCard)
{
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    click(page->findChild<QWidget*>(QStringLiteral("teamViewAll")));
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().size() == 1; }));
    auto* team = qobject_cast<TeamPerformanceScreenDesktop*>(nav()->stackPages().first());
    ASSERT_TRUE(team);
    waitForAnswers();
    for (const QSize size : { QSize(1380, 860), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        waitUntilStill(window.get());
        auto* table = team->findChild<TeamPerformanceTable*>();
        ASSERT_TRUE(table);
        // Without rows the table would say little about its layout, so at least one is required
        // before measuring.
        ASSERT_GT(table->model()->rowCount(), 0);
        DtTableView* scroll = table->shell()->scrollView();
        // A maximum of 0 means that the columns together are no wider than the viewport.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "a sideways scroll";
        auto* header = scroll->header();
        // Activity is taken as the rightmost column. A column added after it would have to be
        // named here instead, or the right edge would no longer be checked.
        const int last = TeamPerformanceTableModel::Activity;
        EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), scroll->viewport()->width());
        // Each heading whole beside its sort arrow, in the header's own font.
        const QFontMetricsF heading(QFont(dt::font(11, 600, 0.4)));
        // The loop starts after the frozen columns and covers the scrolled ones. Each must be as
        // wide as its heading plus the header's padding on both sides, so a longer heading can
        // fail here without any change to the table.
        for (int c = TeamPerformanceTableModel::kFrozenColumns; c < TeamPerformanceTableModel::ColumnCount; ++c) {
            const QString label = table->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(header->sectionSize(c), heading.horizontalAdvance(label) + 2 * DtHeaderView::kPadding)
                << label.toStdString();
        }
        saveScreenshot(
            window.get(), QStringLiteral("team_performance_desktop_%1x%2").arg(size.width()).arg(size.height()));
    }
}

// One long path through the popup: a week is applied, a month is applied, a year is chosen but
// closed without Apply, the custom view is left by a click beside it, and Reset ends it. Each step
// starts from the filter left by the one before, so the order of the blocks matters.
TEST_F(DashboardScreenTest, theFilterPopupAppliesAWeekAMonthAYearAndIsReset)
{
    // The popup opens on today's month: a midday, so that no midnight (and
    // no new month or year) passes while the test runs.
    const QDate today(2027, 1, 1);
    // Has to stand before the dashboard is opened and lasts to the end of the test. With 1 January
    // 2027 as today, a single step back in the monthly view leads to 2026.
    const testing_support::ScopedNow now(QDateTime(today, QTime(12, 0)));
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    DashboardController* c = page->controller();
    QWidget* face = page->findChild<QWidget*>(QStringLiteral("dateFilterFace"));
    ASSERT_TRUE(face);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(face)->text(), QStringLiteral("Default"));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("dateFilterReset"))->isVisible());

    // Weekly, on today's month, nothing chosen yet.
    click(face);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->mode(), dashboard_periods::Mode::Weekly);
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(apply())->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("dashboard_filter_weekly"));
    const auto weeks = dashboard_periods::weeksOf(today);
    // Index 1 is the second week, "Week 2 (08-14)". Choosing a pill is what enables Apply.
    clickPill(weeks.at(1).label);
    ASSERT_TRUE(qobject_cast<QAbstractButton*>(apply())->isEnabled());
    click(apply());
    ASSERT_TRUE(spinUntil([&] { return !popup(); }));
    EXPECT_EQ(c->dateFilter.peek().type(), QStringLiteral("week"));
    EXPECT_EQ(c->dateFilter.peek().start(), weeks.at(1).start);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(face)->text(), weeks.at(1).label);
    // The request is read only after the loads have ended, otherwise the last one seen could still
    // be from before the filter.
    ASSERT_TRUE(spinUntil([c] { return loaded(c); }));
    waitForAnswers();
    EXPECT_EQ(lastQuery("/dashboard/stats/").queryItemValue(QStringLiteral("type")), QStringLiteral("week"));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("dateFilterReset"))->isVisible());

    // Monthly: the popup opens in the mode in force; a step back goes a year back.
    click(face);
    ASSERT_TRUE(popup());
    // The popup opens weekly, because a week is in force, and has to be switched before the month
    // pills exist.
    clickMode("Monthly");
    click(popup()->findChild<QWidget*>(QStringLiteral("dateFilterBack")));
    const int lastYear = today.year() - 1;
    clickPill(QStringLiteral("Mar %1").arg(lastYear));
    saveScreenshot(window.get(), QStringLiteral("dashboard_filter_monthly"));
    // A switch of views drops the choice.
    clickMode("Annual");
    // Apply is disabled again although March had been chosen in the view before.
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(apply())->isEnabled());
    // Back in the monthly view the year stepped to is still shown, so the pill for March 2026 is
    // found without a second step back.
    clickMode("Monthly");
    clickPill(QStringLiteral("Mar %1").arg(lastYear));
    click(apply());
    ASSERT_TRUE(spinUntil([&] { return !popup(); }));
    EXPECT_EQ(c->dateFilter.peek().end(), QDate(lastYear, 3, 31));
    EXPECT_EQ(c->dateFilter.peek().label(), QStringLiteral("Mar %1").arg(lastYear));

    // Annual, then Close leaves the filter.
    click(face);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->mode(), dashboard_periods::Mode::Monthly);
    clickMode("Annual");
    // The year 2028 is chosen but not applied, so the month must still be in force once the popup
    // has closed.
    clickPill(QString::number(lastYear + 2));
    saveScreenshot(window.get(), QStringLiteral("dashboard_filter_annual"));
    click(popup()->findChild<QWidget*>(QStringLiteral("dateFilterClose")));
    ASSERT_TRUE(spinUntil([&] { return !popup(); }));
    EXPECT_EQ(c->dateFilter.peek().type(), QStringLiteral("month"));

    // Custom: Apply waits for both dates.
    click(face);
    clickMode("Custom");
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(apply())->isEnabled());
    EXPECT_TRUE(popup()->findChild<QWidget*>(QStringLiteral("customFrom"))->isVisible());
    saveScreenshot(window.get(), QStringLiteral("dashboard_filter_custom"));
    // A click beside the popup closes it without applying anything. It has to be gone before the
    // next click, which is meant for Reset on the page below.
    clickBarrier();
    ASSERT_TRUE(spinUntil([&] { return !popup(); }));

    click(page->findChild<QWidget*>(QStringLiteral("dateFilterReset")));
    EXPECT_FALSE(c->dateFilter.peek().isActive());
    EXPECT_EQ(qobject_cast<QAbstractButton*>(face)->text(), QStringLiteral("Default"));
    ASSERT_TRUE(spinUntil([c] { return loaded(c); }));
    waitForAnswers();
    // The absence of "type" shows that Reset loaded the figures again without the filter. The two
    // waits before it matter here, since the last request seen would otherwise still carry the
    // month.
    EXPECT_FALSE(lastQuery("/dashboard/stats/").hasQueryItem(QStringLiteral("type")));
}

// A filter applied and at once reset: the team card keeps the answer of the
// reset, whatever order the answers come in.
TEST_F(DashboardScreenTest, aQuickFilterChangeKeepsTheTeamOfTheNewestFilter)
{
    window->resize(1200, 700);
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    DashboardController* c = page->controller();
    click(page->findChild<QWidget*>(QStringLiteral("dateFilterFace")));
    ASSERT_TRUE(popup());
    // The clock is not fixed in this test, so the week comes from the program's own date, the same
    // that the popup opens on.
    clickPill(dashboard_periods::weeksOf(app_clock::today()).at(1).label);
    // Set just before Apply so that it meets the week's request. The 800 ms are meant to let the
    // reset's answer arrive first, with the older one coming in last.
    server().delayNext("/dashboard/team-performance/", 800);
    click(apply());
    ASSERT_TRUE(spinUntil([&] { return !popup(); }));
    QWidget* reset = page->findChild<QWidget*>(QStringLiteral("dateFilterReset"));
    // The Reset button exists all the time but is shown only while a filter is in force, so the
    // click has to wait for it.
    ASSERT_TRUE(spinUntil([&] { return reset->isVisible(); }));
    click(reset);
    ASSERT_TRUE(spinUntil([c] { return loaded(c); }));
    waitForAnswers();
    waitUntilStill(window.get());
    // The address that the held rows came from must carry no filter. The rows alone would not
    // prove this, as both answers could hold five members.
    EXPECT_FALSE(QUrlQuery(QUrl(c->team.answeredUrl())).hasQueryItem(QStringLiteral("type")))
        << c->team.answeredUrl().toStdString();
    EXPECT_EQ(named(page, "teamRow").size(), 5);
    EXPECT_TRUE(c->team.state.error.peek().isEmpty());
}

// The team page shows a page of the rows held: its footer's next page asks
// the server's next page; a refused one says why with its Refresh, which
// shows the first page again.
TEST_F(DashboardScreenTest, theTeamPagesNextPageComesFromTheFooterAndARefusedOneRefreshes)
{
    window->resize(1200, 700);
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    click(page->findChild<QWidget*>(QStringLiteral("teamViewAll")));
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().size() == 1; }));
    auto* team = qobject_cast<TeamPerformanceScreenDesktop*>(nav()->stackPages().first());
    ASSERT_TRUE(team);
    auto* table = team->findChild<TeamPerformanceTable*>();
    ASSERT_TRUE(table);
    ASSERT_TRUE(spinUntil([&] { return table->model()->rowCount() == 20; }));
    waitForAnswers();
    const qint64 firstRow = table->model()->memberAt(0).id;
    // The page numbers are painted by one widget and have no children of their own, so the entry
    // is looked up by its kind and number and clicked at the middle of its rectangle. The footer
    // is asked anew for each click, since the entries can change with the page.
    const auto clickPage = [&](int number) {
        DtFooterPagination* pages = team->footer()->pagination();
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0);
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->entryRect(i).center());
    };

    // Set after the first page has loaded, so that only the request for page 2 is refused.
    server().failNext("/dashboard/team-performance/", 500);
    clickPage(2);
    QWidget* refresh = nullptr;
    // Keeps the Refresh that is visible. Other widgets of that name may exist while hidden, and a
    // click on one of those would do nothing.
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* w : team->findChildren<QWidget*>(QStringLiteral("workspaceErrorRefresh")))
            if (w->isVisible())
                refresh = w;
        return refresh != nullptr;
    }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("team_performance_desktop_page_refused"));
    // The failure's Refresh loads the page that failed again.
    server().resetCounts();
    click(refresh);
    // The number of rows is checked before memberAt(0) is called, so the first row is not read
    // while the table is empty. An id other than the first page's shows that page 2 has arrived.
    ASSERT_TRUE(spinUntil([&] {
        return table->isVisibleTo(team) && table->model()->rowCount() == 20
            && table->model()->memberAt(0).id != firstRow;
    }));
    waitForAnswers();
    // Refresh must stay on the page that was asked for and not fall back to the first.
    EXPECT_EQ(team->currentPage(), 2);
    EXPECT_EQ(lastQuery("/dashboard/team-performance/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    clickPage(1);
    ASSERT_TRUE(spinUntil([&] { return table->model()->memberAt(0).id == firstRow; }));
}

TEST_F(DashboardScreenTest, viewAllOpensTeamPerformanceWhichPagesSortsAndGoesBack)
{
    DashboardScreenDesktop* page = openDashboard();
    ASSERT_TRUE(page);
    QWidget* viewAll = page->findChild<QWidget*>(QStringLiteral("teamViewAll"));
    ASSERT_TRUE(viewAll);
    click(viewAll);
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().size() == 1; }));
    auto* team = qobject_cast<TeamPerformanceScreenDesktop*>(nav()->stackPages().first());
    ASSERT_TRUE(team);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Team Performance"));
    waitForAnswers();
    waitUntilStill(window.get());
    // The full page asks for 20 members at a time, while the dashboard's card shows five.
    EXPECT_EQ(
        lastQuery("/dashboard/team-performance/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("20"));
    auto* table = team->findChild<TeamPerformanceTable*>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->model()->rowCount(), 20);
    saveScreenshot(window.get(), QStringLiteral("team_performance_desktop_1280x800"));

    // Sort by leads with a click on its header, twice.
    auto* header = table->shell()->scrollView()->header();
    const int leads = TeamPerformanceTableModel::Leads;
    // The header is one widget, so a column is clicked at the middle of its section, in the
    // coordinates of the header's viewport. The first click sorts upwards and the second, on the
    // same spot, turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(leads) + header->sectionSize(leads) / 2, header->height() / 2));
    EXPECT_EQ(team->sortKey(), QStringLiteral("leads"));
    EXPECT_TRUE(team->ascending());
    // Each row is compared with the one before it, and equal leads are allowed, so ties in the
    // data do not fail the test.
    for (int r = 1; r < table->model()->rowCount(); ++r)
        EXPECT_LE(table->model()->memberAt(r - 1).leads, table->model()->memberAt(r).leads);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(leads) + header->sectionSize(leads) / 2, header->height() / 2));
    EXPECT_FALSE(team->ascending());

    // A search that matches nobody on the page says so in place of the table;
    // clearing it shows the rows again.
    auto* search = team->searchToolbar()->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    click(search);
    QTest::keyClicks(search, QStringLiteral("zz-nobody"));
    // Used twice: first to wait for the message, then to make sure that it has gone. isVisibleTo
    // asks about the label within the team page, whatever the state of the window around it.
    const auto noMatchShown = [&] {
        for (QLabel* l : team->findChildren<QLabel*>())
            if (l->isVisibleTo(team) && l->text() == u"No team members match the current filter")
                return true;
        return false;
    };
    ASSERT_TRUE(spinUntil(noMatchShown));
    EXPECT_FALSE(table->isVisibleTo(team));
    search->clear();
    // Clearing the search has to bring back all 20 rows and not only the table.
    ASSERT_TRUE(spinUntil([&] { return table->isVisibleTo(team) && table->model()->rowCount() == 20; }));
    EXPECT_FALSE(noMatchShown());

    // Page 2 from the footer.
    server().resetCounts();
    // goToPage is a coroutine: it is started here with an empty callback and tied to the team
    // page, and the wait below tells when its load has ended.
    QCoro::connect(team->goToPage(2), team, [] {});
    ASSERT_TRUE(spinUntil([&] { return !team->controller()->team.state.isLoading.peek(); }));
    waitForAnswers();
    EXPECT_EQ(lastQuery("/dashboard/team-performance/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    window->resize(1200, 700);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("team_performance_desktop_1200x700"));

    // Goes back through the shell's top bar, which empties the page stack. The dashboard was kept
    // underneath the whole time, so the pointer from the start of the test is still valid and the
    // same page is shown again.
    click(topBar()->backButton());
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().isEmpty(); }));
    EXPECT_TRUE(page->isVisible());
}
