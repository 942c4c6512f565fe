// The desktop team member profile in the shell against the stand-in: opened
// from a member's name, its columns and tabs, the copied e-mail and the
// unassigned lead told at the bottom of the page, the edit drawer's prefill
// and what it sends, and a member opened while another one loads.

#include "pages/dev/fit_check.h"

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/screen_support.h"

#include "utils/lazy_module.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/teams_controller.h"
#include "models/associated/associated_records.h"
#include "pages/shared/members/member_profile/assigned_leads_tab.h"
#include "common_widgets/desktop/dt_paging.h"
#include "pages/teams/team_profile_screen_desktop.h"
#include "pages/teams/teams_screen_desktop.h"
#include "pages/teams/teams_tables.h"
#include "utils/colour_hash.h"
#include "utils/value_formatters.h"

#include <httplib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <array>

namespace {

using testing_support::flushEvents;
using testing_support::spinUntil;

// Walks the desktop shell from the Teams list into a member's profile and checks what is shown
// against a local test server. Helpers of the fixture seed the server directly over HTTP, open the
// list, click a member's name and wait for the profile, so a test usually seeds first and opens
// afterwards. Further checks cover the assigned leads, the edit drawer and the PUT it sends, late
// or refused answers, and texts that must fit the window. Waiting for a condition or for
// outstanding answers takes the place of fixed pauses throughout. The closing test calls the plain
// formatting and paging rules without a window.
std::string teamProfileBearer()
{
    return "Bearer " + ShellNavTest::server().issueAccessToken(1, 900);
}

class TeamProfileTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up before the toast capture starts, and TearDown goes the other
        // way round, so the capture never outlives the shell it listens to.
        ShellNavTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // Reads from the server past the application, for seeding and for checking what is stored. A
    // failed request is recorded as a test failure and gives an empty object, on which a later
    // at() throws. EXPECT is used because ASSERT cannot return from a function with a result.
    static json::Object get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Get(path, httplib::Headers { { "Authorization", teamProfileBearer() } });
        EXPECT_TRUE(r && r->status == 200) << path;
        const auto o = r ? json::parseObject(QByteArray::fromStdString(r->body)) : std::nullopt;
        return o ? *o : json::Object();
    }
    static void put(const std::string& path, const json::Object& body)
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Put(path, httplib::Headers { { "Authorization", teamProfileBearer() } },
            std::string(json::serialize(body).constData()), "application/json");
        EXPECT_TRUE(r && r->status == 200) << path << " " << (r ? r->body : std::string());
    }
    // The first `count` leads of business 1 go to member `memberId`; their ids.
    static QList<qint64> assignLeads(qint64 memberId, int count)
    {
        // Asks for one page of exactly `count` rows. A business with fewer leads gives a shorter
        // list, which is why most callers check the size of the result.
        const json::Object page = get("/records/?all=false&page=1&page_size=" + std::to_string(count));
        json::Array ids;
        QList<qint64> out;
        for (const json::Value& row : page.at("results").as_array()) {
            // The ids are kept twice: as JSON for the request body and as plain numbers for the
            // caller.
            ids.push_back(row.as_object().at("id"));
            out.append(row.as_object().at("id").to_number<qint64>());
        }
        json::Object body;
        body["lead_ids"] = ids;
        body["partners_id"] = json::Array { memberId };
        put("/records/bulk_assign_partners/", body);
        return out;
    }

    TeamsScreenDesktop* openTeams()
    {
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("teams")));
        flushEvents();
        auto* page = qobject_cast<TeamsScreenDesktop*>(rootPage());
        EXPECT_TRUE(page);
        if (page) {
            // One full page is 20 rows. Waiting for it lets the tests pick members by row right
            // away. When another page is shown the result is null, so callers assert it.
            EXPECT_TRUE(spinUntil([page] { return page->teamModel()->rowCount() == 20; }));
        }
        return page;
    }
    // Clicks the shown section's Edit and waits for the personal details
    // drawer to come to rest.
    QWidget* openPersonalDetailsDrawer(TeamProfileScreenDesktop* page)
    {
        QWidget* edit = nullptr;
        // More than one section can carry an Edit button under the same name. The visible one
        // belongs to the tab shown; of several visible ones the last is taken.
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("sectionEdit")))
            if (w->isVisible())
                edit = w;
        EXPECT_TRUE(edit);
        if (!edit)
            return nullptr;
        click(edit);
        QWidget* drawer = nullptr;
        // The predicate stores what it finds, so the pointer is set as soon as the wait ends and
        // stays null when it times out.
        EXPECT_TRUE(spinUntil([&] {
            return (drawer = overlay->findChild<QWidget*>(QStringLiteral("teamPersonalDetailsDrawer"))) != nullptr;
        }));
        if (drawer)
            testing_support::waitUntilStill(window.get());
        return drawer;
    }
    // Saves the drawer and reads the body of the PUT it sent to `path`.
    std::optional<json::Object> saveDrawer(QWidget* drawer, const std::string& path)
    {
        auto* form = qobject_cast<EditDrawerForm*>(drawer);
        EXPECT_TRUE(form);
        if (!form)
            return std::nullopt;
        click(form->header()->saveButton());
        // The success message has to come before the request is read. Tests seed the same path
        // with a PUT of their own, and without this wait the last PUT found could still be the
        // seed.
        EXPECT_TRUE(spinUntil(
            [&] { return toasts->messages().contains(QStringLiteral("Personal details updated successfully")); }));
        const auto sent = server().lastRequest(path, "PUT");
        if (!sent)
            return std::nullopt;
        return json::parseObject(QByteArray::fromStdString(sent->body));
    }
    // Clicks the name of the row of member `id` and waits for its profile.
    TeamProfileScreenDesktop* openMember(TeamsScreenDesktop* teamsPage, qint64 id, bool waitForProfile = true)
    {
        // The member is looked up by id among the loaded rows, so it has to be on a page the list
        // already shows. Row -1 means it is not there.
        int row = -1;
        for (int r = 0; r < teamsPage->teamModel()->rowCount(); ++r)
            if (teamsPage->teamModel()->teamAt(r).id == id)
                row = r;
        EXPECT_GE(row, 0) << id;
        if (row < 0)
            return nullptr;
        // Taken before the click, while the list is in front; the title of the opened page is
        // later compared with it.
        lastTitle = teamsPage->teamModel()->teamAt(row).name;
        DtTableView* frozen = teamsPage->table(TeamsScreenDesktop::TeamsTab)->shell()->frozenView();
        const QModelIndex index = frozen->model()->index(row, TeamTableModel::Name);
        // visualRect of a row outside the viewport gives a point no click can reach, so the row is
        // scrolled in first.
        frozen->scrollTo(index);
        flushEvents();
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(index).center());
        flushEvents();
        TeamProfileScreenDesktop* page = nullptr;
        // The stack is read afresh on each try, and the id is compared too, so a profile of
        // another member on top does not end the wait.
        EXPECT_TRUE(spinUntil([&] {
            const auto pages = nav()->stackPages();
            page = pages.isEmpty() ? nullptr : qobject_cast<TeamProfileScreenDesktop*>(pages.last());
            return page && page->teamId() == id;
        }));
        // A caller that wants to see the page still loading passes false; otherwise the body must
        // have reached its loaded state before anything is looked up in it.
        if (page && waitForProfile) {
            EXPECT_TRUE(spinUntil([page] { return page->bodyState() == u"profile"; }));
        }
        return page;
    }
    static void clickTab(TeamProfileScreenDesktop* page, int i)
    {
        // The index is the position in the strip: 0 is the overview, 1 the assigned leads.
        click(page->tabStrip()->pill(i));
        flushEvents();
    }
    static QList<QWidget*> leadRows(QWidget* page)
    {
        QList<QWidget*> rows;
        // Rows that exist but are hidden do not count, so the result is what a user sees of the
        // table.
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("assignedLeadRow")))
            if (w->isVisible())
                rows.append(w);
        return rows;
    }
    static QString labelIn(QWidget* root, const char* name)
    {
        auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label and an empty one both give an empty string, so a check for emptiness
        // alone does not prove the label exists.
        return l ? l->text() : QString();
    }

    // Exists from SetUp to TearDown and is where saveDrawer looks for the success message.
    std::unique_ptr<testing_support::ToastCapture> toasts;
    // Name of the member opened last, as the list's row spelt it.
    QString lastTitle;
};

TEST_F(TeamProfileTest, aNameOpensTheMemberWithItsColumnsAndTheLeadsAreAskedForOnce)
{
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    ASSERT_EQ(assignLeads(member, 3).size(), 3);
    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    // A reference into the controller's state, valid only while that detail stays loaded. The name
    // is therefore taken as a copy at once.
    const TeamDetails& held = *core::find<TeamsController>()->teamDetail.peek();
    const QString name = TeamProfileScreenDesktop::displayName(held);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(labelIn(page, "profileName"), name);
    EXPECT_EQ(nav()->pageTitleValue(), lastTitle);
    QWidget* avatar = page->findChild<QWidget*>(QStringLiteral("profileAvatar"));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(
        avatar->property("avatarColor").toString(), TeamProfileScreenDesktop::avatarColor(name).name(QColor::HexArgb));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("actionTile_Email"))->toolTip(), QStringLiteral("Email"));

    // Three leads of the member, counted by their stages on the right.
    EXPECT_GE(page->findChildren<QWidget*>(QStringLiteral("statusRow")).size(), 1);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_profile"));

    // Seeding has already called this path, so only the difference from here on counts.
    const int before = server().callCount("/records/");
    clickTab(page, 1);
    EXPECT_EQ(page->activeTab(), TeamProfileScreenDesktop::Tab::assignedLeads);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 3; }));
    // The request must carry the member's id as a filter; an unfiltered list could hold three rows
    // by chance.
    EXPECT_NE(
        server().lastRequest("/records/")->query.find("partner_id__in=" + std::to_string(member)), std::string::npos);
    // A stage reads as its label and a revenue as an amount, never as the
    // key or the bare digits the record holds.
    const QRegularExpression bareDigits(QStringLiteral("^\\d{4,}$"));
    for (const Lead& lead : core::find<TeamsController>()->assignedLeads.state.rows.peek()) {
        SCOPED_TRACE(lead.id);
        // The widget is found by the id it carries, not by position, so the comparison holds
        // whatever order the rows are in.
        QWidget* row = nullptr;
        for (QWidget* r : leadRows(page))
            if (r->property("leadId").toLongLong() == lead.id)
                row = r;
        ASSERT_TRUE(row);
        QStringList shown;
        for (QLabel* l : row->findChildren<QLabel*>())
            shown << l->text();
        const QString stage = lead.leadStage.trimmed();
        // A stage all in lower or all in upper case is taken for a key, which must not appear as
        // it stands. One in mixed case may be its own label and is left out of the check.
        if (!stage.isEmpty() && (stage == stage.toLower() || stage == stage.toUpper()))
            EXPECT_FALSE(shown.contains(stage)) << shown.join(u'|').toStdString();
        for (const QString& text : shown)
            EXPECT_FALSE(bareDigits.match(text).hasMatch()) << text.toStdString();
        // A lead without a revenue has nothing to compare and is skipped.
        const QString revenue = lead.annualRevenue.value_or(QString());
        if (!revenue.isEmpty())
            EXPECT_TRUE(shown.contains(RevenueFormatter::toFormattedRevenue(revenue)))
                << shown.join(u'|').toStdString();
    }
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_profile_leads"));
    clickTab(page, 0);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("teamOverviewTab")));
    clickTab(page, 1);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 3; }));
    // A second request started by coming back to the tab might still be on its way. Waiting for it
    // makes the count below mean something: one request for two visits.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(server().callCount("/records/") - before, 1);
}

// The Teams list counts the leads the member's profile lists: both are the
// leads assigned to the member.
TEST_F(TeamProfileTest, theListCountsTheLeadsTheProfileLists)
{
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(1).id;
    const qint64 without = teamsPage->teamModel()->teamAt(2).id;
    ASSERT_EQ(assignLeads(member, 3).size(), 3);
    // The list was loaded before the leads were assigned, so its counts are old until it is
    // refreshed.
    click(teamsPage->searchToolbar()->refreshButton());
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Twenty rows may still be the old ones, so the row count alone proves nothing; the page must
    // also have stopped being busy.
    ASSERT_TRUE(spinUntil([&] { return !teamsPage->isBusy() && teamsPage->teamModel()->rowCount() == 20; }));
    const auto countOf = [&](qint64 id) {
        for (int r = 0; r < teamsPage->teamModel()->rowCount(); ++r)
            if (teamsPage->teamModel()->teamAt(r).id == id)
                return teamsPage->teamModel()->teamAt(r).leads_count;
        // -1 tells a member missing from the list from one that has no leads.
        return qint64(-1);
    };
    EXPECT_EQ(countOf(member), 3);
    EXPECT_EQ(countOf(without), 0);

    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    clickTab(page, 1);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 3; }));
    // The list must be in front again before the next name can be clicked.
    nav()->pop();
    flushEvents();
    page = openMember(teamsPage, without);
    ASSERT_TRUE(page);
    clickTab(page, 1);
    // An empty table looks the same before the answer as after it, so the answer has to be in
    // before the rows are counted.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_TRUE(leadRows(page).isEmpty());
}

// The member of the longest name, address and business shown: at both
// window sizes each column holds its cards whole, their texts shown or
// ending in "…".
TEST_F(TeamProfileTest, theColumnsHoldTheCardsOfTheLongestNamedMemberWhole)
{
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    // The sum of the characters of name, address and business stands in for the width the cards
    // need.
    const auto length = [&](int r) {
        const Team& t = teamsPage->teamModel()->teamAt(r);
        return t.name.size() + t.email.size() + t.businessName.size();
    };
    int longest = 0;
    for (int r = 1; r < teamsPage->teamModel()->rowCount(); ++r)
        if (length(r) > length(longest))
            longest = r;
    // Its leads counted by stage in the right column.
    const qint64 member = teamsPage->teamModel()->teamAt(longest).id;
    ASSERT_EQ(assignLeads(member, 3).size(), 3);
    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    ASSERT_TRUE(testing_support::waitForAnswers());
    for (const QSize size : { QSize(1920, 1080), QSize(1200, 700) }) {
        SCOPED_TRACE(size.width());
        // The open page is resized in place, so the columns have to lay themselves out anew, not
        // just start at the right size.
        window->resize(size);
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("team_member_longest_%1x%2").arg(size.width()).arg(size.height()));
        // Each check returns the offending widgets; comparing with an empty list makes a failure
        // print their names.
        EXPECT_EQ(fit_check::widerThanTheirView(page), QStringList());
        EXPECT_EQ(fit_check::cutAtTheSides(page), QStringList());
        EXPECT_EQ(fit_check::textsCutShort(page), QStringList());
    }
}

TEST_F(TeamProfileTest, theAssignedLeadsTabSaysWhenItIsEmptyAndCutsLongCellsWithAnEllipsis)
{
    window->resize(1200, 700);
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    // A member without leads: the tab says so.
    qint64 idle = 0;
    // 0 doubles as "not found yet" and ends the loop once an id is set. Each member is asked for
    // on the server, because the test cannot assume which of them has no leads.
    for (int r = 0; r < teamsPage->teamModel()->rowCount() && !idle; ++r) {
        const qint64 id = teamsPage->teamModel()->teamAt(r).id;
        if (get("/records/?all=false&partner_id__in=" + std::to_string(id)).at("count").to_number<qint64>() == 0)
            idle = id;
    }
    ASSERT_GT(idle, 0);
    TeamProfileScreenDesktop* page = openMember(teamsPage, idle);
    ASSERT_TRUE(page);
    clickTab(page, 1);
    QWidget* empty = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        empty = page->findChild<QWidget*>(QStringLiteral("noLeadsAssigned"));
        // The widget alone is not enough: it may exist while hidden, so it must also be visible.
        return empty && empty->isVisible();
    }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_no_leads_1200x700"));
    QLabel* said = nullptr;
    for (QLabel* l : empty->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == u"No leads assigned")
            said = l;
    ASSERT_TRUE(said) << "the empty tab names what is missing";
    EXPECT_FALSE(qobject_cast<DtPaintedCard*>(empty)) << "an icon over the words, not an empty grey box";
    EXPECT_GE(said->font().pixelSize(), 13);
    // Both rectangles are mapped to the window, since two widgets of different parents can only be
    // compared in one coordinate system.
    const QRect box(empty->mapTo(window.get(), QPoint()), empty->size());
    EXPECT_TRUE(box.contains(QRect(said->mapTo(window.get(), QPoint()), said->size())));
    // A label lower than one line of its font would show the words cut through, even though it
    // lies inside the box.
    EXPECT_GE(said->height(), said->fontMetrics().height());
    nav()->pop();
    flushEvents();

    // A member with leads: cells too long for their column end in "…".
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    // Assigned only now, after the search for a member without leads, so that the search is not
    // affected.
    ASSERT_EQ(assignLeads(member, 3).size(), 3);
    page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    clickTab(page, 1);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 3; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_leads_1200x700"));
    QWidget* table = page->findChild<QWidget*>(QStringLiteral("assignedLeadsTable"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(testing_support::textsCutShort(table).isEmpty())
        << testing_support::textsCutShort(table).join(u'\n').toStdString();
    EXPECT_TRUE(testing_support::cutAtTheSides(page).isEmpty())
        << testing_support::cutAtTheSides(page).join(u'\n').toStdString();
}

TEST_F(TeamProfileTest, theAssignedLeadsColumnsKeepTheirTextsAtBothSizesAndNoBarStraysUnderTheFooter)
{
    struct Size {
        int width, height;
        bool sideways; // the table needs more than the column holds
    };
    // At 1200 wide the table needs a sideways bar, at 1920 it must do without. Both ends are
    // listed so that a bar that is always there, or never, fails one of them.
    const Size sizes[] = { { 1200, 700, true }, { 1920, 1080, false } };
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    ASSERT_EQ(assignLeads(member, 3).size(), 3);
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        window->resize(size.width, size.height);
        // The profile is opened anew at each size and left again at the end of the pass, as the
        // click on a name needs the list in front.
        TeamProfileScreenDesktop* page = openMember(teamsPage, member);
        ASSERT_TRUE(page);
        clickTab(page, 1);
        ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 3; }));
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("team_member_leads_columns_%1x%2").arg(size.width).arg(size.height));
        // A created time and every header read whole, not a few letters and "…".
        for (QLabel* created : page->findChildren<QLabel*>(QStringLiteral("leadCreated")))
            EXPECT_FALSE(created->text().contains(u'…')) << created->text().toStdString();
        QWidget* header = page->findChild<QWidget*>(QStringLiteral("assignedLeadsHeader"));
        ASSERT_TRUE(header);
        for (QLabel* title : header->findChildren<QLabel*>())
            if (title->isVisible() && title->property("fullText").isValid())
                EXPECT_EQ(title->text(), title->property("fullText").toString());
        // The table alone scrolls sideways, its bar right under it.
        auto* row = page->findChild<QScrollArea*>(QStringLiteral("assignedLeadsTableRow"));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->horizontalScrollBar()->isVisible(), size.sideways);
        // What is left of the area's height after the table and its bar must not be positive: a
        // 300 pixel table with a 10 pixel bar in a 310 pixel area leaves 0, while an area of 320
        // would leave a strip of 10.
        EXPECT_LE(
            row->height() - row->widget()->height() - (size.sideways ? row->horizontalScrollBar()->height() : 0), 0)
            << "a strip under the table";
        // The footer stays in the column, whole, and nothing scrolls it.
        auto* footer = page->findChild<QWidget*>(QStringLiteral("assignedLeadsFooter"));
        ASSERT_TRUE(footer);
        EXPECT_FALSE(row->isAncestorOf(footer));
        // Climbs from the footer to the page, the page itself excluded, so that no container in
        // between can carry the footer sideways.
        for (QWidget* p = footer; p && p != page; p = p->parentWidget())
            EXPECT_FALSE(p->property("scrollsSideways").toBool()) << p->objectName().toStdString();
        const int footerTop = footer->mapTo(window.get(), QPoint()).y();
        // Searches the whole page, not just the table, since a stray bar could belong to any
        // container around it.
        for (QScrollBar* bar : page->findChildren<QScrollBar*>())
            if (bar->isVisible() && bar->orientation() == Qt::Horizontal)
                EXPECT_LT(bar->mapTo(window.get(), QPoint()).y(), footerTop) << "a bar under the footer";
        EXPECT_EQ(fit_check::cutAtTheSides(page), QStringList());
        EXPECT_EQ(fit_check::textsCutShort(footer), QStringList());
        // The rows-per-page box stands clear of "Total Results:".
        QWidget* sizeBox = nullptr;
        QLabel* totalCaption = nullptr;
        for (QWidget* w : footer->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName() == QStringLiteral("pageSizeMenu"))
                sizeBox = w;
        for (QLabel* l : footer->findChildren<QLabel*>())
            if (l->isVisible() && l->text().startsWith(QStringLiteral("Total Results")))
                totalCaption = l;
        ASSERT_TRUE(sizeBox);
        ASSERT_TRUE(totalCaption);
        // Distance from the right edge of the box to the left edge of the caption, both in the
        // footer's coordinates. A box at 100 with a width of 60 and a caption at 176 gives 16,
        // which just passes.
        const int gap
            = totalCaption->mapTo(footer, QPoint()).x() - sizeBox->mapTo(footer, QPoint(sizeBox->width(), 0)).x();
        EXPECT_GE(gap, 16) << "the rows-per-page box touches Total Results:";
        nav()->pop();
        flushEvents();
        // Requests of this pass must be finished before the next one resizes the window and opens
        // the member again.
        ASSERT_TRUE(testing_support::waitForAnswers());
    }
}

// A refused load of the member's leads says why with its Refresh, never
// "No leads assigned"; the Refresh asks again and shows the leads.
TEST_F(TeamProfileTest, aRefusedLeadsLoadSaysWhyAndItsRefreshShowsTheLeads)
{
    window->resize(1200, 700);
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    ASSERT_EQ(assignLeads(member, 2).size(), 2);
    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    // Set only now, because assigning the leads reads the same path and would have used up the
    // failure. It counts for one request, so the Refresh further down succeeds.
    server().failNext("/records/", 500);
    clickTab(page, 1);
    QWidget* refresh = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        refresh = page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh"));
        return refresh && refresh->isVisible();
    }));
    EXPECT_EQ(
        labelIn(page, "workspaceErrorText"), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // The widget may exist as long as it is hidden; a failed load must not look like a member
    // without leads.
    for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("noLeadsAssigned")))
        EXPECT_FALSE(w->isVisible());
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_leads_failed_1200x700"));
    click(refresh);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 2; }));
    // After the retry the button must be gone from the page, not merely hidden.
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
}

TEST_F(TeamProfileTest, theCopiedMailAndAnUnassignedLeadAreToldAtTheBottom)
{
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    assignLeads(member, 2);
    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    // Copied out of the detail, so it stays the same whatever the controller loads later.
    const QString email = core::find<TeamsController>()->teamDetail.peek()->user.email;
    auto* copy = page->findChild<QToolButton*>(QStringLiteral("copyEmail"));
    ASSERT_TRUE(copy);
    click(copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), email);
    EXPECT_EQ(SnackBar::visibleMessage(page), QStringLiteral("Copied"));

    clickTab(page, 1);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 2; }));
    // Runs the whole path from the row's menu through the dialog, ending in a confirm or a cancel.
    // An ASSERT in here leaves only the lambda, and the test goes on after it. It always takes the
    // first visible row.
    const auto unassignRow = [&](bool confirm) {
        QWidget* row = leadRows(page).first();
        click(row->findChild<QToolButton*>(QStringLiteral("leadActions")));
        DtMenu* menu = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (menu = overlay->findChild<DtMenu*>()) != nullptr; }));
        // The first entry of the menu is the one that unassigns.
        QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(0).center());
        flushEvents();
        DtConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
        testing_support::waitUntilStill(window.get());
        EXPECT_EQ(dialog->title(), QStringLiteral("Unassign lead?"));
        // The lead's name stands inside the quotes and varies with the data, so only the end of
        // the sentence is compared.
        EXPECT_TRUE(dialog->message().endsWith(QStringLiteral("\" from this team member?")));
        click(confirm ? dialog->confirmButton() : dialog->cancelButton());
        flushEvents();
    };

    // Refused by the server: the lead stays and the failure is told.
    server().failNext("/records/unassign_partners_from_lead/", 500);
    unassignRow(true);
    ASSERT_TRUE(
        spinUntil([&] { return SnackBar::visibleMessage(page) == u"Failed to unassign lead. Please try again."; }));
    EXPECT_EQ(leadRows(page).size(), 2);

    unassignRow(false);
    // After a cancel nothing should happen, which can only be seen once any request that did go
    // out would have been answered.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(leadRows(page).size(), 2);

    unassignRow(true);
    ASSERT_TRUE(spinUntil([&] { return leadRows(page).size() == 1; }));
    EXPECT_EQ(SnackBar::visibleMessage(page), QStringLiteral("Lead unassigned"));
    const auto seen = server().lastRequest("/records/unassign_partners_from_lead/", "DELETE");
    ASSERT_TRUE(seen);
    // The member's id must be in the body, so that the lead is taken from this member and not from
    // whoever else holds it.
    EXPECT_NE(seen->body.find("\"partner_id\":" + std::to_string(member)), std::string::npos);
    // Two were assigned and one taken away. Asking the server shows that the row did not just
    // vanish from the table.
    EXPECT_EQ(get("/records/?all=false&partner_id__in=" + std::to_string(member)).at("count").to_number<qint64>(), 1);
}

TEST_F(TeamProfileTest, theDrawerSplitsTheStoredNumberAndSendsAClearedPhoneAndCountryEmpty)
{
    json::Object seed;
    seed["contactPerson"] = "Dana Whitfield";
    seed["email"] = "dana.whitfield@harborpine.example";
    seed["phone"] = "+44 20 7946 0958";
    seed["country"] = "United Kingdom";
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    const std::string path = "/partners/" + std::to_string(member) + "/";
    // Stored before the profile is opened, so the page loads the seeded record and the drawer is
    // filled from it.
    put(path, seed);
    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);

    QWidget* drawer = openPersonalDetailsDrawer(page);
    ASSERT_TRUE(drawer);
    auto* phone = drawer->findChild<PhoneNumberField*>(QStringLiteral("contactPhoneField"));
    ASSERT_TRUE(phone);
    // The calling code the number carries (44), not its first digits.
    EXPECT_EQ(phone->dialCode(), QStringLiteral("+44"));
    QLineEdit* number = phone->numberInput();
    ASSERT_TRUE(number);
    // The field may group the digits as it likes; without blanks, +44 20 7946 0958 less its code
    // is 2079460958.
    EXPECT_EQ(number->text().remove(u' '), QStringLiteral("2079460958"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_drawer"));

    // The number and the country taken away, then saved.
    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    click(drawer->findChild<QToolButton*>(QStringLiteral("clearCountry")));
    // The clear button goes away with the country, which shows that the click has taken effect
    // before the save.
    ASSERT_TRUE(spinUntil([&] { return !drawer->findChild<QToolButton*>(QStringLiteral("clearCountry")); }));
    auto* nda = drawer->findChild<LinkedinSwitch*>(QStringLiteral("ndaSwitch"));
    ASSERT_TRUE(nda);
    // The state is read before the click, so the check works whichever way the switch stood.
    const bool ndaBefore = nda->isChecked();
    click(nda);
    const std::optional<json::Object> body = saveDrawer(drawer, path);
    ASSERT_TRUE(body);
    // Cleared fields must be sent as empty strings. Left out of the body they would make at()
    // throw here.
    EXPECT_EQ(body->at("phone").as_string(), "");
    EXPECT_EQ(body->at("country").as_string(), "");
    EXPECT_EQ(body->at("nda_signed").as_bool(), !ndaBefore);
    EXPECT_EQ(body->at("contactPerson").as_string(), "Dana Whitfield");
    // The page reloads the member as the server now keeps it.
    ASSERT_TRUE(spinUntil([&] {
        // The detail is optional and may be empty for a moment during the reload, so it is tested
        // before its fields are read.
        const auto& d = core::find<TeamsController>()->teamDetail.peek();
        return d && d->user.contact.isEmpty() && d->country.isEmpty();
    }));
}

// Without the phone-number library (its module missing) nothing can split
// the stored number: the drawer shows it whole, as stored, and a save that
// leaves it alone sends it back unchanged, never under the default code.
TEST_F(TeamProfileTest, withoutTheNumberLibraryTheDrawerKeepsTheStoredNumberWhole)
{
    json::Object seed;
    seed["contactPerson"] = "Dana Whitfield";
    seed["email"] = "dana.whitfield@harborpine.example";
    seed["phone"] = "+44 20 7946 0958";
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 member = teamsPage->teamModel()->teamAt(0).id;
    const std::string path = "/partners/" + std::to_string(member) + "/";
    put(path, seed);
    // Comes after the seeding and before the profile is opened, so the drawer is built without the
    // library.
    lazy_module::setUnavailable(lazy_module::kPhoneNumbers, QStringLiteral("the module is missing"));
    // The setting is global to the process. A destructor puts it back even when an ASSERT leaves
    // the test early, so later tests find the library again.
    struct Restore {
        ~Restore() { lazy_module::setAvailable(lazy_module::kPhoneNumbers); }
    } restore;
    TeamProfileScreenDesktop* page = openMember(teamsPage, member);
    ASSERT_TRUE(page);
    QWidget* drawer = openPersonalDetailsDrawer(page);
    ASSERT_TRUE(drawer);
    auto* phone = drawer->findChild<PhoneNumberField*>(QStringLiteral("contactPhoneField"));
    ASSERT_TRUE(phone);
    EXPECT_TRUE(phone->isWhole());
    EXPECT_EQ(phone->codeLabel()->text(), QStringLiteral("—"));
    EXPECT_EQ(phone->numberInput()->text(), QStringLiteral("+44 20 7946 0958"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("team_member_drawer_number_whole"));

    auto* nda = drawer->findChild<LinkedinSwitch*>(QStringLiteral("ndaSwitch"));
    ASSERT_TRUE(nda);
    // The switch is the only thing changed, so the number goes back without having been edited.
    click(nda);
    const std::optional<json::Object> body = saveDrawer(drawer, path);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->at("phone").as_string(), "+44 20 7946 0958");
}

TEST_F(TeamProfileTest, aMemberOpenedWhileAnotherLoadsShowsOnlyItsOwnRecord)
{
    TeamsScreenDesktop* teamsPage = openTeams();
    ASSERT_TRUE(teamsPage);
    const qint64 first = teamsPage->teamModel()->teamAt(0).id;
    const qint64 second = teamsPage->teamModel()->teamAt(1).id;
    server().delayNext("/partners/" + std::to_string(first) + "/", 1500);
    // Does not wait for the profile, since the delayed answer is needed to still be outstanding
    // when the page is left.
    TeamProfileScreenDesktop* a = openMember(teamsPage, first, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->bodyState(), QStringLiteral("loading"));
    // From here on the first page may be destroyed; its pointer is not used again.
    nav()->pop();
    flushEvents();
    TeamProfileScreenDesktop* b = openMember(teamsPage, second);
    ASSERT_TRUE(b);
    // The delayed answer of the first member must have arrived before the checks. Checked earlier,
    // they would pass even if it later replaced the second member's record.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(core::find<TeamsController>()->teamDetail.peek()->id, second);
    EXPECT_EQ(b->bodyState(), QStringLiteral("profile"));
    EXPECT_EQ(labelIn(b, "profileName"),
        TeamProfileScreenDesktop::displayName(*core::find<TeamsController>()->teamDetail.peek()));
}

TEST_F(TeamProfileTest, aFailedServerPageEndsTheFillAndALaterPageTriesAgain)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    // The entry is looked up by page number, as its place in the bar depends on which pages are
    // listed. A missing entry fails the lambda, not the whole test.
    const auto clickPage = [&](int number) {
        DtFooterPagination* pages = page->footer()->pagination();
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0);
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->entryRect(i).center());
        flushEvents();
    };
    // Page 3 needs server pages 2 and 3: the refused second ends the loop.
    const int before = server().callCount("/partners/");
    server().failNext("/partners/", 500);
    clickPage(3);
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    // One call, not two: after the refusal of page 2 the loop must not go on to page 3. The rows
    // and the page stay as they were.
    EXPECT_EQ(server().callCount("/partners/") - before, 1);
    EXPECT_EQ(core::find<TeamsController>()->teams.state.rows.peek().size(), 20);
    EXPECT_EQ(core::find<TeamsController>()->teams.state.page.peek(), 1);
    // The failure must not block later tries: 20 rows held plus the 20 of page 2 make 40.
    clickPage(2);
    ASSERT_TRUE(spinUntil([&] { return core::find<TeamsController>()->teams.state.rows.peek().size() == 40; }));
}

TEST(TeamProfileRules, namesDatesAndPagesFollowTheirRules)
{
    TeamDetails blank;
    EXPECT_EQ(TeamProfileScreenDesktop::displayName(blank), QString());
    blank.user.firstName = QStringLiteral("  Anna ");
    blank.user.lastName = QStringLiteral("Lopez ");
    // Only the ends of the joined name are trimmed: "  Anna " and "Lopez " with a blank between
    // them keep two blanks in the middle.
    EXPECT_EQ(TeamProfileScreenDesktop::displayName(blank), QStringLiteral("Anna  Lopez"));
    blank.user.name = QStringLiteral(" anna maria lopez ");
    // The single name field wins over first and last name, and its case is left alone.
    EXPECT_EQ(TeamProfileScreenDesktop::displayName(blank), QStringLiteral("anna maria lopez"));
    // One name, one colour, always from the six.
    EXPECT_EQ(TeamProfileScreenDesktop::avatarColor(QStringLiteral("Priya Raman")),
        TeamProfileScreenDesktop::avatarColor(QStringLiteral("Priya Raman")));
    const std::array<QRgb, 6> palette { 0xFF4A90E2, 0xFF9B59B6, 0xFF27AE60, 0xFFE67E22, 0xFFE74C3C, 0xFF1ABC9C };
    EXPECT_EQ(TeamProfileScreenDesktop::avatarColor(QStringLiteral("Priya Raman")).rgba(),
        palette[std::size_t(colour_hash::paletteIndex(QStringLiteral("Priya Raman"), 6))]);

    EXPECT_EQ(TeamProfileScreenDesktop::overviewDate(QString()), QString());
    // A text that is no date is shown as it came, so nothing the server sent is lost.
    EXPECT_EQ(TeamProfileScreenDesktop::overviewDate(QStringLiteral("someday")), QStringLiteral("someday"));
    const QDateTime at = QDateTime::fromString(QStringLiteral("2025-03-05T14:07:00Z"), Qt::ISODate);
    // The expected text is made with the machine's own time zone, so the test holds everywhere:
    // 14:07 UTC reads 15:07 at one hour ahead.
    EXPECT_EQ(TeamProfileScreenDesktop::overviewDate(QStringLiteral("2025-03-05T14:07:00Z")),
        QLocale::c().toString(at.toLocalTime(), QStringLiteral("MMM d, yyyy, HH:mm")));
    // Unlike the overview date, an empty created time gives a dash, because a table cell should
    // not look blank.
    EXPECT_EQ(member_leads::createdText(QString()), QStringLiteral("—"));
    EXPECT_EQ(member_leads::createdText(QStringLiteral("n/a")), QStringLiteral("n/a"));

    Lead l;
    l.name = QStringLiteral("Ravi");
    // With no last name there must be no trailing blank.
    EXPECT_EQ(member_leads::fullName(l), QStringLiteral("Ravi"));
    EXPECT_EQ(member_leads::fullName(Lead {}), QStringLiteral("—"));
    l.city = QStringLiteral(" Pune ");
    l.country = QStringLiteral("India");
    EXPECT_EQ(member_leads::location(l), QStringLiteral("Pune, India"));
    // A lead without a place gives an empty text, not a dash as the name does.
    EXPECT_EQ(member_leads::location(Lead {}), QString());

    struct Case {
        int page, oldSize, newSize;
        qint64 total;
        int expected;
    };
    // The page must exist under the new size: 45 rows at 50 fill one page, so page 3 becomes 1,
    // and 100 rows at 50 fill two, so page 5 becomes 2. An unchanged size keeps page 3 of 45 rows
    // at 20, and a total of 0 still gives page 1, not 0.
    for (const Case& c : { Case { 3, 20, 50, 45, 1 }, Case { 2, 20, 500, 45, 1 }, Case { 3, 20, 20, 45, 3 },
             Case { 5, 20, 50, 100, 2 }, Case { 3, 20, 100, 0, 1 } })
        EXPECT_EQ(dt_paging::pageAfterSizeChange(c.page, c.oldSize, c.newSize, c.total), c.expected)
            << c.page << " " << c.oldSize << "→" << c.newSize;
}

} // namespace
