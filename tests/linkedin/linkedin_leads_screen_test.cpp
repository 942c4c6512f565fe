// The Leads tab of the desktop LinkedIn page against the stand-in, driven
// by clicks: filters and chips, paging and the page size, the header box,
// sorting, the row actions that open each dialog, and the export.

#include "linkedin_page_fixture.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/dev/fit_check.h"

#include "controller/linkedin/linkedin_dashboard_controller.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/linkedin/tabs/linkedin_leads_tab.h"
#include "pages/linkedin/tabs/linkedin_leads_table.h"
#include "service/failure_text.h"
#include "utils/env.h"
#include "controller/linkedin/linkedin_leads_export_helper.h"

#include <QDir>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

constexpr const char* kLeadsPath = "/ai-sdr/leads/";

// Opens the Leads tab by clicking its pill and offers the tests the tab, its controller and a few
// ways to read and click the table. Tests start with the first 20 rows shown. The controller lives
// in the service locator and not in the window, so it has to be removed after each test or the
// next would begin with its filters and rows.
class LinkedinLeadsScreenTest : public LinkedinPageTest {
protected:
    void SetUp() override
    {
        // Shortens the tab's clock tick from 20000 to 150 before the base class builds the page,
        // so the countdown test sees a tick soon. The value is shared by all tabs, which is why
        // TearDown puts it back.
        LinkedinLeadsTab::clockTickMs() = 150;
        LinkedinPageTest::SetUp();
        click(home->tabStrip()->pill(1));
        tab = qobject_cast<LinkedinLeadsTab*>(home->currentTab());
        // The cast gives null if the second pill leads to some other tab. A fatal failure in SetUp
        // makes GoogleTest skip the test's body, so the pointers are not used after that.
        ASSERT_TRUE(tab);
        leads = tab->controller();
        ASSERT_TRUE(spinUntil([this] { return tableModel()->rowCount() == 20; }));
        flushEvents();
    }
    void TearDown() override
    {
        // The window goes first, and the events left over from its end are handled, because the
        // tab in it still uses the controller removed next.
        window.reset();
        flushEvents();
        core::ServiceLocator::instance().remove<LinkedinLeadsController>();
        LinkedinLeadsTab::clockTickMs() = 20000;
        LinkedinPageTest::TearDown();
    }

    LinkedinLeadsTableModel* tableModel() const { return tab->tableModel(); }
    DtFrozenTableShell* table() const
    {
        return window->findChild<DtFrozenTableShell*>(QStringLiteral("linkedinLeadsTable"));
    }
    // Clicks the middle of a cell, or of one of the marks drawn inside it when a mark's number is
    // given. The marks are painted by the delegate and are no widgets, so their place has to be
    // asked of it.
    void clickCell(int row, int column, std::optional<int> mark = std::nullopt)
    {
        // The table is two views on one model: the first kFrozenColumns columns stay put in one
        // and the rest scroll in the other. A cell has a usable place only in the view that shows
        // its column.
        DtTableView* view
            = column < LinkedinLeadsTableModel::kFrozenColumns ? table()->frozenView() : table()->scrollView();
        const QModelIndex index = tableModel()->index(row, column);
        // Scrolling comes before the rectangle is read, since visualRect() is measured from the
        // viewport and would otherwise lie outside it or be out of date.
        view->scrollTo(index);
        flushEvents();
        QRect cell = view->visualRect(index);
        const QPoint at = mark ? LinkedinLeadCellDelegate::markRect(column, cell, *mark).center() : cell.center();
        click(view->viewport(), at);
        flushEvents();
    }
    // The ids in the order the table shows them, after filter, sorting and paging.
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (int r = 0; r < tableModel()->rowCount(); ++r)
            ids << tableModel()->recordId(r);
        return ids;
    }
    // Neither pointer owns what it points to: the tab belongs to the window and the controller to
    // the service locator. Both are set again for each test.
    LinkedinLeadsTab* tab = nullptr;
    LinkedinLeadsController* leads = nullptr;
};

} // namespace

TEST_F(LinkedinLeadsScreenTest, showsThePageOfLeadsAndFitsTheSmallestWindow)
{
    shoot(QStringLiteral("linkedin_leads_tab"));
    // The footer counts what the server holds for these filters and not the 20 rows on the page.
    EXPECT_EQ(tab->footer()->total(), leads->leads.state.total.peek());
    // Cells say what the record holds, with the agent's name once loaded.
    const QString agent = tableModel()->index(0, LinkedinLeadsTableModel::Agent).data().toString();
    // "Agent #" with a number is what the cell reads while the agent's name is not known.
    EXPECT_FALSE(agent.startsWith(QStringLiteral("Agent #"))) << agent.toStdString();
    window->resize(1200, 700);
    flushEvents();
    // The toolbar fits; the table's scrolling part scrolls sideways by design.
    EXPECT_EQ(testing_support::cutAtTheSides(tab->searchToolbar()), QStringList());
}

// The dashboard's total counts every inbound lead and this list only those
// added by hand, whose Source reads "inbound": the tab says so where its
// figures are, whole, at the sizes users run it, and the rows agree.
TEST_F(LinkedinLeadsScreenTest, theTabSaysWhichInboundLeadsItLists)
{
    int inboundRows = 0;
    for (int r = 0; r < tableModel()->rowCount(); ++r)
        if (tableModel()->index(r, LinkedinLeadsTableModel::Source).data().toString() == u"inbound") {
            ++inboundRows;
            // The cell's text and the record differ on purpose: the record says "manual_inbound"
            // and the column shows "inbound". Checking the record proves that no lead of the other
            // inbound kind got in.
            EXPECT_EQ(tableModel()->rows()[r].sourceType, QStringLiteral("manual_inbound")) << r;
        }
    // Without at least one such row the loop above would pass without having checked anything.
    EXPECT_GT(inboundRows, 0) << "the first page holds leads added by hand";
    EXPECT_NE(server().lastRequest("/ai-sdr/leads/")->query.find("exclude_source_type=inbound"), std::string::npos);
    // 980 px is what the shell's content area has in a 1200 x 700 window.
    for (const QSize size : { QSize(980, 700), QSize(1200, 700), QSize(1440, 900) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        flushEvents();
        auto* note = window->findChild<ElidedLabel*>(QStringLiteral("leadsInboundNote"));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->isVisibleTo(window.get()));
        // Every lead is listed but the inbound ones that came in by themselves.
        EXPECT_EQ(note->text(), QStringLiteral("Inbound leads are listed only when added by hand"));
        // text() is what the label was given and shownText() what it has room to draw, so the two
        // differ as soon as the end is cut.
        EXPECT_EQ(note->shownText(), note->text()) << "whole, not cut with \"…\"";
        const QRect seen = note->visibleRegion().boundingRect();
        // The visible region is clipped by the widgets around the note, so a note partly scrolled
        // away or covered by its parent's edge has a smaller one than its own size.
        EXPECT_EQ(seen.size(), note->size()); // not scrolled or cut out of sight
        EXPECT_EQ(testing_support::cutAtTheSides(tab->searchToolbar()), QStringList());
        EXPECT_EQ(fit_check::widerThanTheFrame(window.get()), QStringList());
        saveScreenshot(window.get(), QStringLiteral("linkedin_leads_inbound_note_%1").arg(size.width()));
    }
}

TEST_F(LinkedinLeadsScreenTest, aFilterChoiceReloadsFromPageOneAndShowsItsChipUntilCleared)
{
    QList<LinkedinLeadFilterDropdown*> boxes = tab->filterDropdowns();
    // The order matters to the tests, which pick by place: the third box is the hot score and the
    // fourth the last contact.
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_FALSE(tab->clearFilterButton()->isVisible());
    pick(boxes[2], QStringLiteral("Hot (61+)"));
    ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
    // The plus travels as "%2B". It has to be decoded in full before it can be compared with
    // "+60".
    EXPECT_EQ(lastQuery(kLeadsPath).queryItemValue(QStringLiteral("hot_lead_score"), QUrl::FullyDecoded),
        QStringLiteral("+60"));
    EXPECT_EQ(boxes[2]->shownText(), QStringLiteral("Hot (61+)"));
    // "+60" means above 60, so 61 is the lowest score allowed. A lead without a score counts as 0
    // here and would fail.
    for (const LinkedinLeadModel& lead : tableModel()->rows())
        EXPECT_GE(lead.hotLeadScore.value_or(0), 61);
    DtAppliedFiltersBar* chips = tab->appliedFiltersBar();
    ASSERT_TRUE(chips && chips->isVisible());
    EXPECT_TRUE(tab->clearFilterButton()->isVisible());
    shoot(QStringLiteral("linkedin_leads_filtered"));
    click(tab->clearFilterButton());
    // Waits for the table's rows as well as for the load, since the filtered page may hold fewer
    // than 20 and the table has to be full again.
    ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek() && tableModel()->rowCount() == 20; }));
    EXPECT_FALSE(lastQuery(kLeadsPath).hasQueryItem(QStringLiteral("hot_lead_score")));
    // With no choice made, the box shows the name of its filter again.
    EXPECT_EQ(boxes[2]->shownText(), QStringLiteral("Hot Score"));
    EXPECT_FALSE(tab->clearFilterButton()->isVisible());
}

TEST_F(LinkedinLeadsScreenTest, lastSevenDaysShowsEveryLeadActedOnThisWeekAndTheFooterCountsThem)
{
    // The leads the stand-in holds whose last action (the column the table
    // shows) lies within the week.
    const auto all = rawGet("/ai-sdr/leads/?page_size=1000&pipeline_mode=auto&exclude_source_type=inbound");
    // The expected set is worked out from the server's own list, asked for in one large page, so
    // it does not lean on the controller's filter that is under test.
    ASSERT_TRUE(all && all->status == 200);
    const auto page = json::parseObject(QByteArray::fromStdString(all->body));
    ASSERT_TRUE(page);
    const QDateTime weekAgo = QDateTime::currentDateTimeUtc().addDays(-7);
    QList<qint64> expected;
    for (const json::Value& row : page->at("results").as_array()) {
        // The field may hold null for a lead not acted on yet; such leads do not belong to the
        // week.
        const json::Value& at = row.at("sdr_last_action_at");
        // Leaves out leads within a minute of the week's edge. The app takes its own "now"
        // somewhat later, and a lead that close could have dropped out by then.
        if (at.is_string()
            && QDateTime::fromString(json::toQString(at.as_string()), Qt::ISODateWithMs) >= weekAgo.addSecs(60))
            expected << row.at("id").to_number<qint64>();
    }
    // A handful at least, so that an empty or nearly empty list cannot pass for a right one.
    ASSERT_GT(expected.size(), 3);

    pick(tab->filterDropdowns()[3], QStringLiteral("Last 7 Days"));
    ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
    waitForAnswers();
    flushEvents();
    // The first page is full, or holds them all; the footer counts them all.
    const QList<qint64> shown = shownIds();
    // Holds for either case: with 35 leads in the week the page shows 20, and with 12 it shows all
    // 12.
    EXPECT_EQ(shown.size(), std::min<qsizetype>(expected.size(), 20));
    for (const qint64 id : shown)
        EXPECT_TRUE(expected.contains(id)) << id;
    // The footer's figure comes with the server's answer, so this also shows that the server and
    // this test mean the same seven days.
    EXPECT_EQ(tab->footer()->total(), expected.size());
    shoot(QStringLiteral("linkedin_leads_last_seven_days"));
}

TEST_F(LinkedinLeadsScreenTest, countdownsMoveWithTheClockAndMatchTheWorkersQueue)
{
    // Every row's Next Event tells the worker's plan for that lead: a
    // countdown to its next queued task, or nothing when it is idle.
    int ahead = -1;
    // Asks the server for the worker's state of each row shown, and remembers the first row that
    // has a countdown for the second half of the test.
    for (int r = 0; r < tableModel()->rowCount(); ++r) {
        const LinkedinLeadModel& lead = tableModel()->rows()[r];
        const auto status = rawGet("/api/sdr/leads/" + std::to_string(lead.id) + "/worker-status");
        ASSERT_TRUE(status && status->status == 200);
        const auto answer = json::parseObject(QByteArray::fromStdString(status->body));
        ASSERT_TRUE(answer);
        const QString countdown = tableModel()->index(r, LinkedinLeadsTableModel::NextEvent).data().toString();
        const bool scheduled = answer->at("ui_state") == "scheduled";
        if (scheduled) {
            const QDateTime eta = QDateTime::fromString(
                json::toQString(answer->at("next_task").at("eta_utc").as_string()), Qt::ISODate);
            // Compares two points in time and not two texts, as the lead's time and the task's may
            // be written with or without milliseconds.
            EXPECT_EQ(QDateTime::fromString(lead.followUpAt.value_or(QString()), Qt::ISODateWithMs), eta) << lead.id;
        } else {
            EXPECT_TRUE(countdown.isEmpty()) << lead.id << " " << countdown.toStdString();
        }
        if (!countdown.isEmpty() && ahead < 0)
            ahead = r;
    }
    // Stays at -1 if no row has a countdown, and then there is nothing to move the clock for.
    ASSERT_GE(ahead, 0);

    // The clock moves on by five minutes: the countdown follows without a reload.
    const LinkedinLeadModel lead = tableModel()->rows()[ahead];
    const QDateTime later = QDateTime::currentDateTime().addSecs(300);
    // Worked out by the function that makes the cell's text from a lead and a time, so the test
    // does not repeat the rules for wording a countdown.
    const QString expected = linkedin_lead_cells::nextEvent(lead, later).countdown;
    const QString before = tableModel()->index(ahead, LinkedinLeadsTableModel::NextEvent).data().toString();
    // A countdown in coarse units might read the same five minutes later. Then the wait below
    // would end at once and prove nothing.
    ASSERT_NE(expected, before);
    const int loads = calls(kLeadsPath);
    // Only the controller's clock is replaced and nobody is told. The table has to pick the new
    // time up by itself at the tab's next tick.
    leads->now = [later] { return later; };
    EXPECT_TRUE(spinUntil(
        [&] { return tableModel()->index(ahead, LinkedinLeadsTableModel::NextEvent).data().toString() == expected; }));
    // No request was made meanwhile, so the change came from the clock and not from fresh rows.
    EXPECT_EQ(calls(kLeadsPath), loads);
    leads->now = [] { return QDateTime::currentDateTime(); };
}

TEST_F(LinkedinLeadsScreenTest, scrolledRightThePillsShowTheirWholeText)
{
    window->resize(1200, 700);
    flushEvents();
    QScrollBar* bar = table()->scrollView()->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // Clicks close to the right end of the scroll bar, as a user would, and goes on until the end
    // is reached. The limit of 40 keeps a bar that does not move from holding the test forever.
    click(bar, QPoint(bar->width() - 4, bar->height() / 2));
    for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i)
        click(bar, QPoint(bar->width() - 4, bar->height() / 2));
    ASSERT_EQ(bar->value(), bar->maximum());
    shoot(QStringLiteral("linkedin_leads_scrolled_right"));
    // Each pill is as wide as its whole text, which its column leaves room for.
    DtTableView* view = table()->scrollView();
    // Measured in weight 500 at 11 pixels. This has to stay the font the pills are drawn in, or
    // the widths compared below mean nothing.
    QFont font = DtCell::fontFor(500);
    font.setPixelSize(11);
    const QFontMetricsF metrics(font);
    for (int r = 0; r < tableModel()->rowCount(); ++r)
        for (const int column : { LinkedinLeadsTableModel::SdrStatus, LinkedinLeadsTableModel::FollowUp,
                 LinkedinLeadsTableModel::CommentStatus }) {
            const QModelIndex index = tableModel()->index(r, column);
            const QString text = LinkedinLeadCellDelegate::pillText(index);
            const QRect pill = LinkedinLeadCellDelegate::pillRect(view->visualRect(index), text);
            // The pill needs the text's width and 16 pixels around it. A pill squeezed by its
            // column would be narrower than that.
            EXPECT_GE(pill.width(), metrics.horizontalAdvance(text) + 16) << r << " " << text.toStdString();
            EXPECT_TRUE(view->visualRect(index).contains(pill)) << r << " " << text.toStdString();
        }

    // A column made narrower than its pill tells the whole text on hover.
    const int status = LinkedinLeadsTableModel::SdrStatus;
    // 70 pixels is meant to be too little for the first row's status; the check further down makes
    // sure that it is.
    view->horizontalHeader()->resizeSection(status, 70);
    flushEvents();
    const QModelIndex first = tableModel()->index(0, status);
    // The view is still scrolled to its right end, so the status column is brought back before its
    // place is read.
    view->scrollTo(first);
    flushEvents();
    const QString whole = LinkedinLeadCellDelegate::pillText(first);
    const QRect pill = LinkedinLeadCellDelegate::pillRect(view->visualRect(first), whole);
    ASSERT_LT(pill.width(), metrics.horizontalAdvance(whole) + 16);
    // A tooltip normally waits for the mouse to rest, so the event is sent directly. It goes to
    // the viewport, where item views take their tooltip events, and carries the place both in the
    // viewport and on the screen.
    QHelpEvent hover(QEvent::ToolTip, pill.center(), view->viewport()->mapToGlobal(pill.center()));
    QApplication::sendEvent(view->viewport(), &hover);
    EXPECT_TRUE(spinUntil([&] { return QToolTip::isVisible() && QToolTip::text() == whole; }));
    // There is one tooltip for the whole program, and left open it could be seen by a later test.
    QToolTip::hideText();
}

TEST_F(LinkedinLeadsScreenTest, choosingAnAgentFiltersAndAllAgentsClearsIt)
{
    pick(tab->agentSelector(), QStringLiteral("Priya's LinkedIn"));
    ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
    EXPECT_EQ(leads->filters.peek().agentId, 1);
    // The agent counts as a filter like the others and gets its own entry among the applied ones,
    // which "All Agents" takes away again.
    EXPECT_EQ(leads->appliedFilters.peek().size(), 1);
    for (const LinkedinLeadModel& lead : tableModel()->rows())
        EXPECT_EQ(lead.agent, 1);
    pick(tab->agentSelector(), QStringLiteral("All Agents"));
    ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
    EXPECT_FALSE(leads->filters.peek().agentId);
    EXPECT_TRUE(leads->appliedFilters.peek().isEmpty());
}

TEST_F(LinkedinLeadsScreenTest, pagesLoadServerPagesUntilFullAndASizeChangeKeepsTheFirstRow)
{
    DtFooterPagination* nav = tab->footer()->pagination();
    // The page numbers are entries drawn by one widget, so the test looks up the place of page 3
    // and clicks there. A negative index means that the number is not on show.
    const int i = nav->indexOf(DtFooterPagination::Kind::Page, 3);
    ASSERT_GE(i, 0);
    click(nav, nav->entryRect(i).center());
    // Going from page 1 straight to page 3 needs the server's pages 2 and 3 as well, so the tab
    // stays busy until both are in.
    ASSERT_TRUE(spinUntil([this] { return tab->currentPage() == 3 && !tab->isBusy(); }));
    EXPECT_GE(leads->leads.state.rowCount(), 60);
    const qint64 first = tableModel()->recordId(0);
    // Page 3 at 20 rows starts with row 41, which is index 40 in the controller's list.
    EXPECT_EQ(first, leads->filteredLeads.peek()[40].id);
    // 20 to 50 on page 3 (rows 41 to 60) shows page 1 (rows 1 to 50).
    click(tab->footer()->sizeMenuButton());
    flushEvents();
    auto* menu = window->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    click(menu->list(), menu->itemRect(1).center());
    ASSERT_TRUE(spinUntil([this] { return tab->pageSize() == 50 && !tab->isBusy(); }));
    // The row that was first on the page decides the new page: row 41 lies in the first fifty, so
    // page 1 is shown. Keeping the number 3 would have jumped to rows 101 to 150.
    EXPECT_EQ(tab->currentPage(), 1);
    EXPECT_EQ(tableModel()->rowCount(), 50);
    EXPECT_TRUE(shownIds().contains(first));
}

TEST_F(LinkedinLeadsScreenTest, theHeaderBoxChoosesThePageAndTheBandOffersItsActions)
{
    QHeaderView* header = table()->frozenView()->header();
    // The middle of the first header section, in the viewport's own coordinates. This is where the
    // box for the whole page is drawn.
    click(header->viewport(),
        QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    flushEvents();
    // The header's box takes the 20 rows of the page and not all the leads the server counts.
    EXPECT_EQ(leads->leads.state.selectedIds.peek().size(), 20);
    DtSelectionBar* band = tab->selectionBar();
    ASSERT_TRUE(band->isVisible());
    EXPECT_EQ(band->countLabel()->text(), QStringLiteral("20 selected"));
    shoot(QStringLiteral("linkedin_leads_selected"));
    click(band->deselectButton());
    EXPECT_TRUE(leads->leads.state.selectedIds.peek().isEmpty());
    // A row's box.
    clickCell(2, 0);
    EXPECT_EQ(leads->leads.state.selectedIds.peek(), (QList<qint64> { tableModel()->recordId(2) }));
}

TEST_F(LinkedinLeadsScreenTest, sortingReordersOnlyThePageRows)
{
    const QList<qint64> shownBefore = shownIds();
    // Built from a named list because both iterators must come from the same container; two calls
    // to shownIds() would give two.
    const QSet<qint64> before(shownBefore.begin(), shownBefore.end());
    QHeaderView* header = table()->scrollView()->header();
    const int column = LinkedinLeadsTableModel::HotScore;
    // Brings the column into view first, as a header section scrolled out of sight cannot be
    // clicked.
    table()->scrollView()->scrollTo(tableModel()->index(0, column));
    flushEvents();
    const auto clickHeader = [&] {
        click(header->viewport(),
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
        flushEvents();
    };
    // Two clicks, since the second one turns the order round to highest first, which the checks
    // below expect.
    clickHeader();
    clickHeader();
    ASSERT_EQ(tab->sortKey(), QStringLiteral("hotScore"));
    EXPECT_FALSE(tab->sortAscending());
    const QList<qint64> ids = shownIds();
    // The same ids in another order: sorting moves the rows of this page and brings in none from
    // other pages.
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()), before);
    // A lead without a score is taken as 0, so such leads must come last.
    for (int r = 1; r < tableModel()->rowCount(); ++r)
        EXPECT_GE(
            tableModel()->rows()[r - 1].hotLeadScore.value_or(0), tableModel()->rows()[r].hotLeadScore.value_or(0));
    EXPECT_EQ(tab->currentPage(), 1);
}

TEST_F(LinkedinLeadsScreenTest, theJourneyIconsOpenTheirDialogs)
{
    // A connected lead has a conversation and a queue on the stand-in.
    int row = -1;
    // Stops at the first connected lead; the condition on row ends the loop.
    for (int r = 0; r < tableModel()->rowCount() && row < 0; ++r)
        if (tableModel()->rows()[r].connectedAt)
            row = r;
    ASSERT_GE(row, 0);
    // The marks in this cell are told apart by number: 1 opens the chat, 3 the worker's monitor
    // and 4 the journey.
    clickCell(row, LinkedinLeadsTableModel::Journey, 1);
    QWidget* chat = find(QStringLiteral("linkedinLeadChatDialog"));
    ASSERT_TRUE(chat);
    // The dialog opens before its messages are there, so the test waits for them to arrive.
    ASSERT_TRUE(spinUntil([chat] { return chat->findChildren<QLabel*>(QStringLiteral("chatText")).size() >= 3; }));
    shoot(QStringLiteral("linkedin_lead_chat"));
    auto* input = chat->findChild<QLineEdit*>(QStringLiteral("chatInput"));
    click(input);
    QTest::keyClicks(input, QStringLiteral("Shall we talk on Tuesday?"));
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([] { return testing_support::waitForAnswers(); }));
    // The path holds the id of the clicked row, so the check also shows that the message went to
    // the right lead.
    const std::string sendPath = "/api/sdr/chat/leads/" + std::to_string(tableModel()->recordId(row)) + "/send";
    EXPECT_EQ(lastBody(sendPath.c_str()).at("text").as_string(), "Shall we talk on Tuesday?");
    click(chat->findChild<QWidget*>(QStringLiteral("dialogCloseText")));
    // Waits until the dialog is gone, so that it does not lie in the way of the next click on the
    // table.
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("linkedinLeadChatDialog")); }));

    clickCell(row, LinkedinLeadsTableModel::Journey, 3);
    QWidget* monitor = find(QStringLiteral("linkedinLiveWorkerMonitor"));
    ASSERT_TRUE(monitor);
    // The monitor shows either an idle note or the title of a task, depending on the lead's queue.
    // Either one means that its answer has come.
    ASSERT_TRUE(
        spinUntil([this] { return find(QStringLiteral("monitorIdle")) || find(QStringLiteral("monitorTaskTitle")); }));
    shoot(QStringLiteral("linkedin_lead_monitor"));
    click(monitor->findChild<QWidget*>(QStringLiteral("dialogClose")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("linkedinLiveWorkerMonitor")); }));

    clickCell(row, LinkedinLeadsTableModel::Journey, 4);
    QWidget* journey = find(QStringLiteral("linkedinAiJourneyDialog"));
    ASSERT_TRUE(journey);
    // Checked at once after the click, without a wait, so the dialog must have its events when it
    // opens.
    EXPECT_GE(journey->findChildren<QLabel*>(QStringLiteral("journeyEventText")).size(), 3);
    shoot(QStringLiteral("linkedin_lead_journey"));
}

TEST_F(LinkedinLeadsScreenTest, aRowClickOpensTheLinkedContactOrSaysThereIsNone)
{
    // The row click opens a contact by way of this controller, so it has to be registered before
    // the first click. The locator owns it and the pointer is only for reading.
    auto* nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
    int linked = -1;
    int unlinked = -1;
    for (int r = 0; r < tableModel()->rowCount(); ++r) {
        const LinkedinLeadModel& lead = tableModel()->rows()[r];
        if (lead.crmRecordId && linked < 0)
            linked = r;
        if (!lead.crmRecordId && unlinked < 0)
            unlinked = r;
    }
    // Both kinds of lead must be on the first page, one with a contact and one without, or half of
    // the test could not run.
    ASSERT_GE(linked, 0);
    ASSERT_GE(unlinked, 0);
    // The frozen name and a plain cell of the scrolling part both open it.
    for (const int column : { int(LinkedinLeadsTableModel::Name), int(LinkedinLeadsTableModel::Location) }) {
        const int pagesBefore = int(nav->stackPages().size());
        clickCell(linked, column);
        ASSERT_EQ(int(nav->stackPages().size()), pagesBefore + 1) << column;
        auto* profile = qobject_cast<ContactProfileScreenDesktop*>(nav->stackPages().last());
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->contactId(), *tableModel()->rows()[linked].crmRecordId);
        EXPECT_EQ(nav->pageTitleValue(), tableModel()->rows()[linked].fullName.value_or(QStringLiteral("Contact")));
        // The title names the record shown: the contact is the lead's person.
        QLabel* name = nullptr;
        // The profile opens with a dash for the name until the contact is loaded. The label is
        // looked up anew on each turn, as it may not exist at first.
        ASSERT_TRUE(spinUntil([&] {
            name = profile->findChild<QLabel*>(QStringLiteral("profileName"));
            return name && name->text() != u"—";
        }));
        EXPECT_EQ(name->text(), nav->pageTitleValue());
        if (column == int(LinkedinLeadsTableModel::Name))
            shoot(QStringLiteral("linkedin_lead_contact_profile"), profile);
    }
    // Taken anew, since the two clicks before have each added a page.
    const int pagesBefore = int(nav->stackPages().size());
    clickCell(unlinked, LinkedinLeadsTableModel::Name);
    EXPECT_EQ(int(nav->stackPages().size()), pagesBefore);
    EXPECT_TRUE(toasts->messages().contains(
        QStringLiteral("No contact linked: This LinkedIn lead has not been imported as a CRM contact yet.")));
    // Lets open requests finish before the window goes, and the window before the navigation
    // controller it works with. TearDown resets the window once more, which does nothing then.
    ASSERT_TRUE(spinUntil([] { return testing_support::waitForAnswers(); }));
    window.reset();
    core::ServiceLocator::instance().remove<DesktopNavController>();
}

TEST_F(LinkedinLeadsScreenTest, theRowDeleteAsksFirstAndThePauseSendsTheOppositeFlag)
{
    // A copy from before the click, as the row itself is replaced once the pause is answered.
    const LinkedinLeadModel lead = tableModel()->rows()[1];
    clickCell(1, LinkedinLeadsTableModel::LastAction, 0);
    // Looks the lead up on each turn and waits until its flag is the opposite of the copied one,
    // because the change comes only with the server's answer.
    ASSERT_TRUE(spinUntil([&] {
        return !leads->filteredLeads.peek().isEmpty() && leads->leads.state.find(lead.id)
            && leads->leads.state.find(lead.id)->agentPaused != lead.agentPaused;
    }));
    // The count already includes the pause request, which went to the same path. Only a further
    // request after this point would mean that a delete was sent.
    const int deletes = calls(("/ai-sdr/leads/" + std::to_string(lead.id) + "/").c_str());
    clickCell(1, LinkedinLeadsTableModel::LastAction, 1);
    auto* question = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(question);
    click(question->cancelButton());
    flushEvents();
    // Nothing was sent after "cancel", and the lead is still in the list.
    EXPECT_EQ(calls(("/ai-sdr/leads/" + std::to_string(lead.id) + "/").c_str()), deletes);
    EXPECT_TRUE(leads->leads.state.find(lead.id));
}

TEST_F(LinkedinLeadsScreenTest, exportWithoutHomeSavesThroughTheDialogToTheChosenPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.csv"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // The chosen file exists already and has other content, so the test also covers writing over a
    // file and not only making a new one.
    existing.write("old");
    existing.close();
    const QByteArray home = qgetenv("HOME");
    // Without HOME the export has to ask for a place, which brings in the dialog. The value is
    // kept above and put back once the export is done.
    qunsetenv("HOME");
    QString suggested;
    // Swaps the dialog for one that notes the suggested name and answers with the chosen path at
    // once. It refers to variables of this test, so the old one is put back before they go.
    auto previous = std::exchange(
        linkedin_leads_export::saveDialog(), [&](QString, QString name, QString) -> QCoro::Task<QString> {
            suggested = name;
            co_return path;
        });
    clickCell(0, 0);
    clickCell(3, 0);
    click(window->findChild<QWidget*>(QStringLiteral("leadBandExport")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Exported 2 leads.")); }));
    qputenv("HOME", home);
    linkedin_leads_export::saveDialog() = previous;
    EXPECT_TRUE(suggested.startsWith(QStringLiteral("linkedin_leads_")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = written.readAll().split('\n');
    // Splitting at line breaks gives the header and one record for each of the two leads. Three
    // parts mean that the file has no line break at its end and nothing is left of the old
    // content.
    EXPECT_EQ(records.size(), 3);
    EXPECT_TRUE(records[0].startsWith("Name,Title,Company"));
}

// At every width the page is given (the window alone, or beside the shell's
// sidebar) the toolbar's controls lie apart, each whole and inside the
// window, with no filter set and with one (when "Clear Filter" shows too).
TEST_F(LinkedinLeadsScreenTest, theToolbarsControlsLieApartAndWholeAtEveryWidth)
{
    // Asked anew for each check, because the button that clears the filters belongs to the list
    // only while it is shown.
    const auto controls = [this] {
        QList<QWidget*> out { tab->searchToolbar()->searchBar(), tab->agentSelector(), tab->exportButton(),
            tab->searchToolbar()->refreshButton() };
        for (auto* box : tab->filterDropdowns())
            out << box;
        if (tab->clearFilterButton()->isVisible())
            out << tab->clearFilterButton();
        return out;
    };
    const auto check = [&](const QString& when) {
        flushEvents();
        const QList<QWidget*> shown = controls();
        for (QWidget* w : shown) {
            ASSERT_TRUE(w->isVisible()) << when.toStdString() << " " << w->objectName().toStdString();
            // Both rectangles are in the control's own coordinates, so they are equal only if no
            // edge of it is cut off by a parent.
            EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect())
                << when.toStdString() << ": cut " << w->objectName().toStdString();
            // Turned into window coordinates, as the controls have different parents and could not
            // be compared otherwise.
            const QRect at(w->mapTo(window.get(), QPoint()), w->size());
            EXPECT_TRUE(window->rect().contains(at)) << when.toStdString() << " " << w->objectName().toStdString();
            // Controls may touch: two rectangles intersect only if they share a pixel.
            for (QWidget* other : shown)
                if (other != w)
                    EXPECT_FALSE(at.intersects(QRect(other->mapTo(window.get(), QPoint()), other->size())))
                        << when.toStdString() << ": " << w->objectName().toStdString() << " on "
                        << other->objectName().toStdString();
        }
    };
    QList<LinkedinLeadFilterDropdown*> boxes = tab->filterDropdowns();
    for (const QSize size : { QSize(980, 700), QSize(1200, 700), QSize(1220, 900), QSize(1440, 900) }) {
        window->resize(size);
        check(QStringLiteral("%1 wide").arg(size.width()));
        pick(boxes[3], QStringLiteral("Last 7 Days"));
        ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
        ASSERT_TRUE(tab->clearFilterButton()->isVisible());
        check(QStringLiteral("%1 wide, filtered").arg(size.width()));
        EXPECT_EQ(boxes[3]->shownText(), QStringLiteral("Last 7 Days"));
        saveScreenshot(
            window.get(), QStringLiteral("linkedin_leads_toolbar_%1x%2").arg(size.width()).arg(size.height()));
        // Takes the filter off again, so the first check at the next size sees the toolbar without
        // one.
        click(tab->clearFilterButton());
        ASSERT_TRUE(spinUntil([this] { return !leads->leads.state.isLoading.peek(); }));
    }
}

// A lead whose optional field is of the wrong kind is still a lead: its row
// stays, the field reads as missing. A lead whose profile is of another
// shape cannot be read: it is left out and the page says so, never a
// failure over an empty page.
TEST_F(LinkedinLeadsScreenTest, aWrongKindOfFieldKeepsItsLeadAndAnUnreadableLeadIsToldNotShown)
{
    // Shared with the callback, which the server runs later when it answers. They stay 0 if the
    // answer was not rewritten.
    auto kept = std::make_shared<qint64>(0);
    auto dropped = std::make_shared<qint64>(0);
    server().rewriteNext(kLeadsPath, [kept, dropped](const std::string& body) {
        std::optional<json::Object> page = json::parseObject(QByteArrayView(body.data(), qsizetype(body.size())));
        // A body of another shape is passed on unchanged. The test then fails at the check of the
        // ids below, not inside the callback.
        if (!page || !page->contains("results") || !(*page)["results"].is_array())
            return body;
        json::Array& rows = (*page)["results"].as_array();
        if (rows.size() < 3)
            return body;
        *kept = json::Reader(rows[0]).integer("id");
        *dropped = json::Reader(rows[1]).integer("id");
        // Two optional fields get values of the wrong kind, a number and a list, while the id and
        // the rest stay as they were. This is the lead that must be kept.
        rows[0].as_object()["latest_post"] = 12345;
        rows[0].as_object()["title"] = json::Array { 1, json::Object { { "a", 2 } } };
        // The profile becomes a text where an object belongs, which makes the whole lead
        // unreadable and leaves it out.
        rows[1].as_object()["raw_unipile_data"] = "profile";
        // The changes were made through references into the page, so it already holds them. Moving
        // it out comes last, since those references are not to be used afterwards.
        const QByteArray out = json::serialize(json::Value(std::move(*page)));
        return out.toStdString();
    });
    QTest::mouseClick(tab->searchToolbar()->refreshButton(), Qt::LeftButton);
    auto* notice = window->findChild<QLabel*>(QStringLiteral("workspaceUnreadable"));
    ASSERT_TRUE(notice);
    ASSERT_TRUE(spinUntil([&] { return !leads->leads.state.isLoading.peek() && notice->isVisible(); }));
    flushEvents();
    EXPECT_EQ(notice->text(), QStringLiteral("1 record could not be read"));
    // Shows that the rewrite took place, so the two lookups below are about real leads.
    ASSERT_GT(*kept, 0);
    EXPECT_TRUE(leads->leads.state.find(*kept));
    EXPECT_FALSE(leads->leads.state.find(*dropped));
    // A lead left out is told in the notice and is not a failed load, so neither the state nor the
    // error label may say anything.
    EXPECT_TRUE(leads->leads.state.error.peek().isEmpty()) << leads->leads.state.error.peek().toStdString();
    EXPECT_FALSE(tab->errorLabel()->isVisible()) << tab->errorLabel()->text().toStdString();
    saveScreenshot(window.get(), QStringLiteral("linkedin_leads_unreadable"));
}

// With the server gone, Refresh says why over the rows it keeps and asks for
// no next page after the failed one; the band's Refresh loads them again.
TEST_F(LinkedinLeadsScreenTest, aRefreshWithTheServerGoneSaysWhyOverTheRowsAndAsksForNoNextPage)
{
    const QList<qint64> before = shownIds();
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    QTest::mouseClick(tab->searchToolbar()->refreshButton(), Qt::LeftButton);
    // Waits for the label as well as for the load, because isLoading may still be false just after
    // the click.
    ASSERT_TRUE(spinUntil([&] { return !leads->leads.state.isLoading.peek() && tab->errorLabel()->isVisible(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(tab->errorLabel()->text(), failure_text::unreachable());
    EXPECT_EQ(shownIds(), before) << "the rows stay under the failure";
    saveScreenshot(window.get(), QStringLiteral("linkedin_leads_server_gone"));

    testing_support::useBaseUrl(base);
    server().resetCounts();
    // Only the next request fails. The first click on the band's Refresh meets the failure and the
    // second one gets through.
    server().failNext(kLeadsPath, 502);
    auto* band = find(QStringLiteral("workspaceErrorBand"));
    ASSERT_TRUE(band && band->isVisible());
    click(band->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    // The count comes into the condition because isLoading alone could be false before the request
    // has even been sent.
    ASSERT_TRUE(spinUntil([&] { return calls(kLeadsPath) >= 1 && !leads->leads.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    // The failed first page has to be the only request. A table that tried to fill itself from the
    // next page would make it two.
    EXPECT_EQ(calls(kLeadsPath), 1) << "a next page asked for after the failed one";
    EXPECT_EQ(lastQuery(kLeadsPath).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_TRUE(tab->errorLabel()->isVisible());
    EXPECT_EQ(shownIds(), before);

    // The band was not replaced by the second failure, so the same button is used once more, and
    // this time the error goes away with the load.
    click(band->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([&] { return !leads->leads.state.isLoading.peek() && !tab->errorLabel()->isVisible(); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(tableModel()->rowCount(), 20);
}
