// Every desktop list with a rows-per-page footer, at 50 and 500 rows a page,
// driven from the sidebar by clicks and keys: a search, its clearing, a
// header sort, a filter from the drawer, its chip's removal, a later page and
// Refresh. A list the server pages asks for the rows per page shown in every
// request; a list that pages the rows it holds fills the page shown; Refresh
// shows the first page again.

#include "shell_nav_fixture.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_multi_select_row.h"
#include "common_widgets/desktop/filter_text_row.h"
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_view_toggle.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "pages/shell/workflow_agent_expandable.h"
#include "pages/workflow/workflow_list/workflow_list_screen_desktop.h"
#include "../support/test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QUrlQuery>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// What a step must do before its result is checked. `Request` makes `settle` wait for a new
// request; `Nothing` only drops that wait and does not forbid one.
enum class Sends { Request, Nothing };

// One list, how to reach it and what to type into it. `openList` reads the fields that lead to the
// list, and the test's steps read the rest.
struct ListCase {
    const char* name;
    const char* entry; // the sidebar's
    // Index in the page's own tab strip. It also picks the model, list state and chips bar that
    // the checks read.
    int tab;
    const char* path; // the list's endpoint
    const char* search; // typed into the search box
    Sends searchSends;
    // The drawer's text row typed into (empty: a multi-select row whose
    // option `filterText` is ticked; none: no filter on this tab).
    const char* filterRow;
    const char* filterText;
    // `Nothing` also marks the filter as one applied to the rows already held, which loosens the
    // check for a full page.
    Sends filterSends;
    // Label of the multi-select row to open; when set, `filterText` must match an option's label
    // exactly.
    const char* pickRow = nullptr;
    // What opens the list after the sidebar's entry: a control of that name,
    // or a tab of the page's own strip.
    const char* thenClick = nullptr;
    // Index of a pill to click before the page is looked up; -1 for none, as 0 is a valid pill.
    int thenPill = -1;
};

// Read "AllCompanies" as: click `companies2`, stay on tab 0, count requests to `/companies/`,
// search for "a", then tick "Retail" in the "Industry" row, with the search and the filter each
// expected to send a request. The array must outlive the tests, because every `SizeCase` points
// into it.
const ListCase kLists[] = {
    { "AllContacts", "contacts", 0, "/contacts/", "a", Sends::Request, "Title", "a", Sends::Request },
    { "MyContacts", "contacts", 1, "/contacts/", "a", Sends::Request, "Title", "a", Sends::Request },
    { "AllCompanies", "companies2", 0, "/companies/", "a", Sends::Request, "", "Retail", Sends::Request, "Industry" },
    { "MyCompanies", "companies2", 1, "/companies/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "AllLeads", "leads", 0, "/records/", "a", Sends::Request, "Lead Name", "a", Sends::Request },
    // The drawer filters All Leads, from either tab.
    { "MyLeads", "leads", 1, "/records/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "AllDeals", "deals", 0, "/deals/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "Campaigns", "campaigns", 0, "/campaigns/", "a", Sends::Request, "Campaign Name", "a", Sends::Request },
    { "Templates", "templates", 0, "/templates/", "a", Sends::Request, "Template Name", "a", Sends::Nothing },
    { "Meetings", "meetings", 0, "/meetings/", "a", Sends::Request, "Title", "a", Sends::Nothing },
    { "Teams", "teams", 0, "/partners/", "a", Sends::Request, "Name", "a", Sends::Request },
    { "Partners", "partners", 0, "/partners/", "a", Sends::Request, "Type", "a", Sends::Request },
    { "Business", "business", 0, "/business/", "a", Sends::Request, "Business Name", "a", Sends::Request },
    { "Invites", "invites", 0, "/invitation/", "a", Sends::Request, "Email", "a", Sends::Nothing },
    { "MasterCompanies", "master_companies", 0, "/mastercompanies/", "a", Sends::Request, "", "Retail", Sends::Request,
        "Industry" },
    { "MasterContacts", "master_contacts", 0, "/mastercontacts/", "a", Sends::Request, "Email", "a", Sends::Request },
    { "Unsubscribe", "unsubscribe", 0, "/unsubscribe-list/", "a", Sends::Request, "Email", "a", Sends::Nothing },
    // The other tabs: saved lists, roles, a status of the invites.
    { "ContactList", "contacts", 2, "/lists/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "CompanyList", "companies2", 2, "/lists/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "LeadList", "leads", 2, "/lists/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "MyDeals", "deals", 1, "/deals/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "DealList", "deals", 2, "/lists/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "Roles", "teams", 1, "/group/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "PartnerList", "partners", 1, "/lists/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing },
    { "TeamPerformance", "dashboard", 0, "/dashboard/team-performance/", "a", Sends::Nothing, nullptr, nullptr,
        Sends::Nothing, nullptr, "teamViewAll" },
    { "LinkedinLeads", "linkedin", 0, "/ai-sdr/leads/", "a", Sends::Request, nullptr, nullptr, Sends::Nothing, nullptr,
        nullptr, 1 },
    { "Workflows", "workflow", 0, "/workflows/", "a", Sends::Nothing, nullptr, nullptr, Sends::Nothing },
    { "PendingInvites", "invites", 1, "/invitation/", "a", Sends::Request, "Email", "a", Sends::Nothing },
};

struct SizeCase {
    const ListCase* list;
    int size;
};

// GoogleTest finds this by the argument's type and prints it for a failing case, in place of the
// struct's raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.list->name << " at " << c.size;
}

// Pairs every list with both sizes, so "AllContacts at 50" is followed by "AllContacts at 500". A
// new size here also needs its menu entry in `pickPageSize`.
std::vector<SizeCase> sizeCases()
{
    std::vector<SizeCase> out;
    for (const ListCase& c : kLists)
        for (int size : { 50, 500 })
            out.push_back({ &c, size });
    return out;
}

// Holds the moves and checks the test is built from. Each step follows one pattern: note
// `requestCount()` as a mark, act through the widgets, `settle`, then `expectThePageShown` with
// the same mark.
class ListPageSizesTest : public ShellNavTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    const ListCase& list() const { return *GetParam().list; }
    int size() const { return GetParam().size; }

    // Signs in, clicks its way to the list and returns its page once rows are shown, or null when
    // something on the way is not found. It reports with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    DtWorkspacePage* openList()
    {
        openShell(kMasterAdmin);
        const bool workflows = QLatin1String(list().entry) == QLatin1String("workflow");
        SidebarItem* entry = nullptr;
        if (workflows) {
            // Under the Workflow entry, once it is opened.
            auto* workflow = window->findChild<WorkflowAgentExpandable*>();
            EXPECT_TRUE(workflow);
            if (!workflow)
                return nullptr;
            if (!workflow->isExpanded())
                click(workflow->head());
            // The head may just have been clicked open, so the entry below it is clicked only once
            // the layout has come to rest.
            testing_support::waitUntilStill(window.get());
            entry = workflow->allWorkflowItem();
        } else {
            entry = sidebar()->itemFor(QString::fromLatin1(list().entry));
        }
        EXPECT_TRUE(entry && !entry->isHidden()) << list().entry;
        if (!entry)
            return nullptr;
        click(entry);
        testing_support::flushEvents();
        if (workflows) {
            // The list's table, in place of its cards.
            WorkflowListScreenDesktop* screen = nullptr;
            // The lookup is repeated on every poll, as the screen may appear only some time after
            // the click.
            EXPECT_TRUE(testing_support::spinUntil([&] {
                screen = window->findChild<WorkflowListScreenDesktop*>();
                return screen && screen->isVisible();
            }));
            if (!screen)
                return nullptr;
            click(screen->viewToggle()->listSegment());
        }
        if (list().thenClick) {
            QWidget* control = nullptr;
            EXPECT_TRUE(testing_support::spinUntil([&] {
                control = window->findChild<QWidget*>(QString::fromLatin1(list().thenClick));
                return control && control->isVisible();
            })) << list().thenClick;
            click(control);
        }
        if (list().thenPill >= 0) {
            DtTabStrip* strip = nullptr;
            EXPECT_TRUE(testing_support::spinUntil([&] {
                // Takes the first visible strip that has the wanted pill: for `thenPill` 1 it
                // needs at least two pills.
                for (DtTabStrip* s : window->findChildren<DtTabStrip*>())
                    if (!strip && s->isVisible() && s->count() > list().thenPill)
                        strip = s;
                return strip != nullptr;
            }));
            if (strip)
                click(strip->pill(list().thenPill));
        }
        DtWorkspacePage* page = nullptr;
        EXPECT_TRUE(testing_support::spinUntil([&] {
            for (DtWorkspacePage* p : window->findChildren<DtWorkspacePage*>())
                if (p->isVisible() && list().tab < std::max(1, p->tabStrip()->count()))
                    page = p;
            return page != nullptr;
        }));
        if (!page)
            return nullptr;
        // Tab 0 is taken to be the one open already and is not clicked.
        if (list().tab > 0)
            click(page->tabStrip()->pill(list().tab));
        // Rows are required up front, since on an empty list the later row counts would agree
        // without proving anything.
        EXPECT_TRUE(testing_support::spinUntil([&] { return settled(page) && rows(page) > 0; }))
            << "the list shows no rows";
        testing_support::waitForAnswers();
        return page;
    }
    const DtWorkspacePage::Tab& tabOf(DtWorkspacePage* page) const { return page->tab(list().tab); }
    core::ListStateBase& state(DtWorkspacePage* page) const { return tabOf(page).list->listState(); }
    // Rows in the table's model, that is, those on the page shown. The list state's own
    // `rowCount()` can be larger when the list pages rows it holds.
    int rows(DtWorkspacePage* page) const { return tabOf(page).model->rowCount(); }
    bool serverPaged(DtWorkspacePage* page) const { return tabOf(page).pages == DtWorkspacePage::PagesOf::Server; }
    // True when neither the page nor the list state is loading, whether a first load or a further
    // one.
    bool settled(DtWorkspacePage* page) const
    {
        const core::ListStateBase& s = state(page);
        return !page->isBusy() && !s.isLoading.peek() && !s.isLoadingMore.peek();
    }
    // Counts every request to the path, whatever its method or query. The number doubles as an
    // index: requests from `mark` onwards in the same log belong to the current step.
    size_t requestCount() const { return server().requests(list().path).size(); }
    // Waits until the list has answered what the step asked (a request sent
    // after `mark` first, when the step sends one).
    void settle(DtWorkspacePage* page, size_t mark, Sends sends)
    {
        // Being settled is not enough for a step that sends: before its request leaves, the list
        // still looks settled from the step before. The count has to pass `mark` first.
        ASSERT_TRUE(testing_support::spinUntil([&] {
            return (sends == Sends::Nothing || requestCount() > mark) && settled(page);
        })) << "no answer to the step";
        ASSERT_TRUE(testing_support::waitForAnswers());
        // Checked again because handling an answer can set off another load.
        ASSERT_TRUE(testing_support::spinUntil([&] { return settled(page); }));
        testing_support::flushEvents();
    }

    // The list's page requests since `mark` ask for the rows per page shown
    // (a list the server pages), and the page shown holds its rows.
    // `onTheRowsHeld`: a filter the screen applies to the rows it holds
    // (their pages show the rows held that pass it, without loading more).
    void expectThePageShown(DtWorkspacePage* page, size_t mark, const char* step, bool onTheRowsHeld = false)
    {
        SCOPED_TRACE(step);
        // The page and its footer each keep a size, and both must agree with the one chosen.
        EXPECT_EQ(page->pageSize(), size());
        EXPECT_EQ(page->footer()->pageSize(), size());
        const std::vector<devserver::SeenRequest> seen = server().requests(list().path);
        if (serverPaged(page)) {
            // Starts at `mark`, since earlier requests may rightly have asked for another size.
            for (size_t i = mark; i < seen.size(); ++i) {
                const QUrlQuery query(QString::fromStdString(seen[i].query));
                // Only GETs that name a page are held to the size; other calls to the same path
                // are passed over.
                if (seen[i].method != "GET" || !query.hasQueryItem(QStringLiteral("page")))
                    continue;
                EXPECT_EQ(query.queryItemValue(QStringLiteral("page_size")), QString::number(size())) << seen[i].query;
            }
        }
        const core::ListStateBase& s = state(page);
        // Rows that come before the page shown: page 2 at 50 a page starts after 50.
        const int first = (page->currentPage() - 1) * size();
        qint64 available = 0;
        if (serverPaged(page)) {
            // A server-paged tab with its own count is not measured against the list's total, so
            // the check ends with the requests above.
            if (tabOf(page).shownCount)
                return;
            available = s.total.peek();
        } else {
            // While more rows can be loaded, the page shown must be full: 50 rows at 50 a page. A
            // filter on the held rows is exempt, as it may leave fewer without loading more.
            if (s.hasMore.peek() && !onTheRowsHeld) {
                EXPECT_EQ(rows(page), size()) << "a page of rows still to come is not full";
                return;
            }
            // The tab's own count wins when it has one, for example after a filter on the held
            // rows; otherwise all rows held are available.
            available = tabOf(page).shownCount ? qint64(tabOf(page).shownCount()) : qint64(s.rowCount());
        }
        // With 120 available at 50 a page, page 2 gives 70, cut to 50, and page 3 gives 20. At 500
        // a page, page 1 gives all 120. A page past the end gives 0, not a negative number.
        EXPECT_EQ(rows(page), int(std::clamp<qint64>(available - first, 0, size()))) << "of " << available;
    }

    void pickPageSize(DtWorkspacePage* page)
    {
        click(page->footer()->sizeMenuButton());
        testing_support::flushEvents();
        auto* menu = window->findChild<DtMenu*>();
        ASSERT_NE(menu, nullptr);
        // Item 1 is taken for 50 and item 3 for any other size, so the order of the menu's entries
        // matters here. The point is in the coordinates of the menu's list, which is what gets
        // clicked.
        click(menu->list(), menu->itemRect(size() == 50 ? 1 : 3).center());
    }
    void clickPage(DtWorkspacePage* page, int number)
    {
        DtFooterPagination* pages = page->footer()->pagination();
        // The footer need not offer every page number, so the entry is looked up and its absence
        // reported before the click.
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(pages, pages->entryRect(i).center());
    }
    void typeSearch(DtWorkspacePage* page, const QString& text)
    {
        QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
        click(edit);
        // Selecting everything first makes the new text replace the old instead of adding to it.
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        testing_support::flushEvents();
    }
    void scrollTo(QWidget* target)
    {
        // Walks up to the nearest scroll area and scrolls only that one. Without one around the
        // target, it just lets pending events run.
        for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(target);
                break;
            }
        testing_support::flushEvents();
    }
    // Types the filter, or ticks its option, in the open drawer.
    void chooseFilter(FilterDrawerBody* body)
    {
        const QString wanted = QString::fromLatin1(list().filterText);
        // Two ways in: a row that opens a picker dialog, or a text row typed into directly.
        // Neither applies the filter; the test clicks the drawer's apply button afterwards.
        if (list().pickRow) {
            FilterMultiSelectRowBase* row = nullptr;
            for (FilterMultiSelectRowBase* r : body->findChildren<FilterMultiSelectRowBase*>())
                if (r->label()->text() == QLatin1String(list().pickRow))
                    row = r;
            ASSERT_NE(row, nullptr) << list().pickRow;
            scrollTo(row);
            click(row->box());
            auto* dialog = window->findChild<MultiSelectPickerDialog*>();
            ASSERT_NE(dialog, nullptr);
            // The options may still be loading when the dialog opens, so the search for the wanted
            // label waits until there are some.
            ASSERT_TRUE(testing_support::spinUntil([&] { return !dialog->isLoading() && !dialog->items().isEmpty(); }));
            int at = -1;
            for (int i = 0; i < dialog->items().size(); ++i)
                if (dialog->items().at(i).label == wanted)
                    at = i;
            ASSERT_GE(at, 0) << list().filterText << " is not offered";
            scrollTo(dialog->row(at));
            click(dialog->row(at));
            click(dialog->doneButton());
            // Waits for the dialog to be gone, so that the next click in the drawer is not made
            // while it is still there.
            ASSERT_TRUE(testing_support::spinUntil([&] { return !window->findChild<MultiSelectPickerDialog*>(); }));
            return;
        }
        QLineEdit* edit = nullptr;
        for (FilterTextRow* row : body->findChildren<FilterTextRow*>())
            if (row->label()->text() == QLatin1String(list().filterRow))
                edit = row->lineEdit();
        ASSERT_NE(edit, nullptr) << list().filterRow;
        scrollTo(edit);
        click(edit);
        QTest::keyClicks(edit, wanted);
        testing_support::flushEvents();
    }
};

} // namespace

TEST_P(ListPageSizesTest, everyStepAsksForAndShowsTheRowsPerPageChosen)
{
    DtWorkspacePage* page = openList();
    ASSERT_TRUE(page);

    size_t mark = requestCount();
    pickPageSize(page);
    // `settle` with `Nothing` can return at once while the old size still stands, so the new size
    // is awaited first.
    ASSERT_TRUE(testing_support::spinUntil([&] { return page->pageSize() == size(); }));
    settle(page, mark, Sends::Nothing);
    expectThePageShown(page, mark, "rows per page");

    mark = requestCount();
    typeSearch(page, QString::fromLatin1(list().search));
    settle(page, mark, list().searchSends);
    expectThePageShown(page, mark, "search");
    mark = requestCount();
    typeSearch(page, QString());
    // Clearing is held to the same rule as typing: where the search goes to the server, the
    // cleared search must ask again.
    settle(page, mark, list().searchSends);
    expectThePageShown(page, mark, "search cleared");

    mark = requestCount();
    DtHeaderView* header = tabOf(page).table->frozenView()->header();
    // Sorts by the second frozen column where there is one, else by the only one.
    const int column = tabOf(page).table->frozenView()->model()->columnCount() > 1 ? 1 : 0;
    // Clicks the middle of the section. The viewport position already allows for any scrolling of
    // the header.
    click(header->viewport(),
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    // Whether a sort reaches the server differs between lists, so no request is demanded; any that
    // is sent still has its page size checked.
    settle(page, mark, Sends::Nothing);
    expectThePageShown(page, mark, "sort");

    if (list().filterRow) {
        mark = requestCount();
        click(page->searchToolbar()->filterButton());
        FilterDrawerBody* body = nullptr;
        // The condition also fills `body`, which the lines below use once the drawer has been
        // found.
        ASSERT_TRUE(
            testing_support::spinUntil([&] { return (body = window->findChild<FilterDrawerBody*>()) != nullptr; }));
        testing_support::waitUntilStill(window.get());
        chooseFilter(body);
        click(body->header()->applyButton());
        // The drawer has to close before the list is judged, which also shows that applying took
        // effect on it.
        ASSERT_TRUE(testing_support::spinUntil([&] { return !window->findChild<FilterDrawerBody*>(); }));
        settle(page, mark, list().filterSends);
        const bool onTheRowsHeld = list().filterSends == Sends::Nothing;
        expectThePageShown(page, mark, "filter", onTheRowsHeld);

        DtAppliedFiltersBar* chips = page->appliedFiltersBar(list().tab);
        ASSERT_TRUE(chips && chips->isVisible() && chips->chipCount() > 0) << "the filter made no chip";
        mark = requestCount();
        // Removing the chip undoes the filter, so it is expected to send, or not send, just as the
        // filter did.
        click(chips->chipCloseButton(0));
        settle(page, mark, list().filterSends);
        expectThePageShown(page, mark, "chip removed", onTheRowsHeld);
    }

    // Needs a second page to exist: 120 rows make three pages at 50 but one at 500, and then both
    // the paging and the refresh steps are skipped.
    if (page->totalPages() >= 2) {
        mark = requestCount();
        clickPage(page, 2);
        // Awaited before `settle`, which asks for no request here because a list may already hold
        // the rows of page 2.
        ASSERT_TRUE(testing_support::spinUntil([&] { return page->currentPage() == 2; }));
        settle(page, mark, Sends::Nothing);
        expectThePageShown(page, mark, "page 2");
        mark = requestCount();
        click(page->searchToolbar()->refreshButton());
        // Refresh must reach the server for every list, including those that page the rows they
        // hold.
        settle(page, mark, Sends::Request);
        // Starting from page 2 is what gives this check its meaning; from page 1 it would pass
        // without any reset.
        EXPECT_EQ(page->currentPage(), 1);
        expectThePageShown(page, mark, "refresh");
    }
    testing_support::saveScreenshot(
        window.get(), QStringLiteral("list_page_sizes_%1_%2").arg(QString::fromLatin1(list().name)).arg(size()));
}

INSTANTIATE_TEST_SUITE_P(EveryDesktopList, ListPageSizesTest, ::testing::ValuesIn(sizeCases()),
    [](const ::testing::TestParamInfo<SizeCase>& info) {
        // Gives names such as `AllContactsAt50`. GoogleTest needs them unique and free of spaces
        // and punctuation, so each `name` in `kLists` must be too.
        return std::string(info.param.list->name) + "At" + std::to_string(info.param.size);
    });
