// The compact LinkedIn chain at 360 x 724 against the stand-in: the
// dashboard (its failed first load and retry), the road from its total card
// through the leads list and a lead's detail to the lead's chat, selection
// by long press with the confirmed delete, the filter sheet applied and
// dismissed, the lead menu, the detail's invite, comment, pause and delete,
// the chat's failed send, and the worker sheet's skip and a close while its
// request is on its way. Driven by clicks, long presses and keys.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/stat_cards/stat_cards.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "controller/linkedin/linkedin_lead_details_controller.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "controller/linkedin_lead_chat_controller.h"
#include "core/navigator.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "utils/spreadsheet_rows.h"
#include "pages/linkedin/compact/linkedin_dashboard/linkedin_dashboard_screen.h"
#include "pages/linkedin/compact/linkedin_lead_chat/linkedin_lead_chat_screen.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_lead_details/linkedin_lead_details_screen.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_lead_details/live_worker_monitor_sheet.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_leads_screen.h"
#include "utils/link_launcher.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

// Fixture for the dashboard, list, detail, chat and sheets. It shortens the polling, lets the
// screens navigate for real and catches links that would leave the program. Lookups see visible
// widgets, and pages are recognised by the type of the navigator's current page.
class LinkedinCompactLeadsTest : public testing_support::PhoneWindowTest<LinkedinTest> {
protected:
    void SetUp() override
    {
        // Both intervals are references to values shared by the whole process. They are set before
        // a screen can start a timer with them, and `TearDown` has to put them back or later tests
        // would poll at 400 ms.
        LiveWorkerMonitorBottomSheet::pollIntervalMs() = 400;
        LinkedInLeadChatController::pollIntervalMs() = 400;
        PhoneWindowTest::SetUp();
        // The screens' own roads, not the fixture's record of them.
        LinkedinMainController::ui().navigate = [](QString route) { core::Navigator::instance().to(route); };
        // `setOpener` hands back the opener it replaces, which is kept for `TearDown`. The new one
        // notes the address and reports success, so no browser starts and a test can compare
        // `opened`.
        m_opener = LinkLauncher::setOpener([this](const QUrl& url, LaunchMode) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        // The installed opener captures this fixture, so the former one has to be back before the
        // fixture is destroyed.
        LinkLauncher::setOpener(m_opener);
        core::Navigator::instance().clear();
        // Events and answers are drained while the window still exists, and before the poll
        // intervals are restored, so that nothing from this test runs on into the next.
        flushEvents();
        waitForAnswers();
        LiveWorkerMonitorBottomSheet::pollIntervalMs() = 10000;
        LinkedInLeadChatController::pollIntervalMs() = LinkedInLeadChatController::kPollMs;
        PhoneWindowTest::TearDown();
    }

    // First visible match, or null. Hidden widgets do not count, so a null result can stand for a
    // part that is built but not shown.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The plural of `find`: the visible matches in the order Qt lists the children, and an empty
    // list when there are none.
    template <class T = QWidget> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                out << w;
        return out;
    }
    // Compares the whole text of a label, not a part of it: "1 selected" does not match "11
    // selected".
    bool showsText(const QString& text) const
    {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }
    // Null when the current page is of another type, so the same call both names the page expected
    // and serves as the condition to wait for.
    template <class T> T* current() const { return qobject_cast<T*>(core::Navigator::instance().currentPage()); }

    // Returns once the body shows content, past its loading state. A test that expects the first
    // load to fail has to navigate by itself, since the wait here would record a failure.
    LinkedinDashboardScreen* openDashboard()
    {
        core::Navigator::instance().to(QStringLiteral("/linkedin-dashboard"));
        auto* screen = current<LinkedinDashboardScreen>();
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        EXPECT_TRUE(spinUntil([screen] { return screen->bodyState() == u"content"; }));
        flushEvents();
        return screen;
    }
    LinkedinLeadsScreen* openLeads()
    {
        core::Navigator::instance().to(QStringLiteral("/linkedin-leads"));
        auto* screen = current<LinkedinLeadsScreen>();
        EXPECT_TRUE(screen);
        // Ready means that at least one card is visible, so this helper needs a list that is not
        // empty.
        EXPECT_TRUE(spinUntil([this] { return !shown(QStringLiteral("linkedinLeadTile")).isEmpty(); }));
        flushEvents();
        return screen;
    }
    LinkedinLeadsController* list() const { return core::find<LinkedinLeadsController>(); }
    // Looks the card up by the `leadId` property on each call. Cards can be replaced when the list
    // changes, so callers ask again after an action instead of keeping the pointer.
    QWidget* tileOf(qint64 id) const
    {
        for (QWidget* t : shown(QStringLiteral("linkedinLeadTile")))
            if (t->property("leadId").toLongLong() == id)
                return t;
        return nullptr;
    }
    // A null card gives a null result, so it can be chained directly onto `tileOf`.
    QWidget* inside(QWidget* tile, const char* name) const
    {
        return tile ? tile->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    }
    // Holds the button down until `started` reports that the press has taken effect, and then lets
    // go. Waiting on the state avoids a fixed delay that a slow machine could miss.
    void longPress(QWidget* w, const std::function<bool()>& started)
    {
        // Entering selection mode may rebuild the list and delete the pressed card. The guarded
        // pointer then turns null and the release is skipped.
        QPointer<QWidget> held(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(24, 24));
        ASSERT_TRUE(spinUntil(started));
        if (held)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(24, 24));
        flushEvents();
    }
    // Waits for a confirm dialog under one of three object names, as the name depends on the place
    // that asks. On a timeout it returns null, which callers assert.
    DtConfirmDialog* dialog() const
    {
        DtConfirmDialog* found = nullptr;
        spinUntil([&] {
            return (found = find<DtConfirmDialog>(QStringLiteral("dtConfirmDialog"))) != nullptr
                || (found = find<DtConfirmDialog>(QStringLiteral("compactDeleteDialog"))) != nullptr
                || (found = find<DtConfirmDialog>(QStringLiteral("linkedinLeadDeleteDialog"))) != nullptr;
        });
        return found;
    }
    // Chooses a row of an option sheet by its label. The loop does not stop at a match, so with
    // equal labels the last visible one is taken.
    void pickRow(const QString& label)
    {
        QWidget* row = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            for (QLabel* l : shown<QLabel>(QStringLiteral("sheetRowLabel")))
                if (l->text() == label)
                    row = l;
            return row != nullptr;
        })) << label.toStdString();
        // The label exists while the sheet is still moving. A click before it comes to rest could
        // land where the row no longer is.
        waitUntilStill(window.get());
        click(row);
        flushEvents();
    }
    // Clicks the bar menu's entry `label` where it is drawn.
    void pickMenu(const QString& label)
    {
        click(find(QStringLiteral("leadDetailMore")));
        DtMenu* menu = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (menu = find<DtMenu>(QStringLiteral("leadDetailMenu"))) != nullptr; }));
        // Entries are drawn by the menu's list and are not widgets, so the click is sent to the
        // list at the entry's rectangle.
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items()[i].text == label) {
                QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(i).center());
                flushEvents();
                // Leaves at once: the click may close the menu, and the loop condition would read
                // `menu` again. Reaching the end of the loop means that no entry has this label.
                return;
            }
        FAIL() << label.toStdString();
    }
    // The detail of the first listed lead that `pick` accepts.
    LinkedinLeadModel openDetailOf(const std::function<bool(const LinkedinLeadModel&)>& pick)
    {
        // The predicate sees the leads in list order, and the first match is opened. If none fits,
        // the failure is recorded and a default model comes back, so tests that go on to use the
        // lead check its id.
        openLeads();
        for (const LinkedinLeadModel& lead : list()->filteredLeads.peek())
            if (pick(lead)) {
                QWidget* tile = tileOf(lead.id);
                EXPECT_TRUE(tile);
                // With the card missing, the lead is returned although no detail was opened. The
                // failure is already recorded at this point.
                if (!tile)
                    return lead;
                // Bring the card into view before it is tapped.
                if (auto* area = qobject_cast<QScrollArea*>(find(QStringLiteral("compactListScroll"))))
                    area->ensureWidgetVisible(tile);
                flushEvents();
                // A fixed point near the card's upper left corner instead of its centre. The same
                // point is used wherever a test taps a card to open the detail.
                click(tile, QPoint(60, 20));
                // The page arrives before its data: first the screen becomes current, then the
                // profile part appears once the lead is loaded.
                EXPECT_TRUE(spinUntil([this] { return current<LinkedinLeadDetailsScreen>() != nullptr; }));
                EXPECT_TRUE(spinUntil([this] { return find(QStringLiteral("leadDetailProfile")) != nullptr; }));
                flushEvents();
                return lead;
            }
        ADD_FAILURE() << "no listed lead fits";
        return {};
    }

    QStringList opened;

private:
    // The opener that was in place before `SetUp`, held so that it can be restored.
    LinkLauncher::Opener m_opener;
};

} // namespace

// Stages whose counts cannot be read (1e308, null) read "—" and draw no
// bar, never a "0" over an empty one.
TEST_F(LinkedinCompactLeadsTest, aStageOfNoCountReadsADashAndDrawsNoBar)
{
    // Changes the next stats answer and no other. A body without a `conversion` object is passed
    // on as it came, and the dash checks below then fail instead of the rewrite crashing.
    server().rewriteNext("/ai-sdr/dashboard/stats/", [](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o || !o->contains("conversion") || !(*o)["conversion"].is_object())
            return body;
        json::Object& k = (*o)["conversion"].as_object();
        // Two different ways of having no count: null is no number at all, while 1e308 is a valid
        // JSON number far beyond any integer type.
        k["total_leads"] = nullptr;
        k["connected"] = 1e308;
        return json::serialize(*o).toStdString();
    });
    ASSERT_TRUE(openDashboard());
    auto* pipeline = find(QStringLiteral("linkedinPipeline"));
    ASSERT_TRUE(pipeline);
    QStringList values;
    for (QLabel* l : pipeline->findChildren<QLabel*>(QStringLiteral("pipelineValue")))
        values << l->text();
    ASSERT_EQ(values.size(), 8);
    EXPECT_EQ(values[0], QStringLiteral("\u2014")) << "Enrolled";
    EXPECT_EQ(values[3], QStringLiteral("\u2014")) << "Accepted";
    // Eight stages less the two unreadable ones leaves six bars. The rows themselves stay, which
    // is why there are still eight values.
    EXPECT_EQ(pipeline->findChildren<QWidget*>(QStringLiteral("pipelineBar")).size(), 6);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_pipeline_no_counts"));
}

TEST_F(LinkedinCompactLeadsTest, theDashboardLeadsThroughTheListAndADetailToTheLeadsChat)
{
    auto* dashboard = openDashboard();
    ASSERT_TRUE(dashboard);
    EXPECT_LE(dashboard->width(), 360);
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty())
        << testing_support::cutAtTheSides(window.get()).join(QLatin1Char(',')).toStdString();
    auto* c = core::find<LinkedinDashboardController>();
    // Four figure cards with their rates, five hot leads at most, eight stages.
    const LinkedinStatsModel stats = *c->stats.peek();
    auto* connected = find<CommonStatCard>(QStringLiteral("dashboardStatCard0"));
    ASSERT_TRUE(connected);
    // The expected text goes through the same `decimalText` formatting helper, so the comparison
    // follows its rules for decimals and does not fix a number of digits here.
    EXPECT_EQ(
        connected->percentageText(), spreadsheet::decimalText(stats.conversion.connectedRate) + QStringLiteral("%"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("dashboardTotalValue"))->text(), QString::number(stats.totalLeads));
    auto* hot = find(QStringLiteral("hotLeadsSection"));
    ASSERT_TRUE(hot);
    // The section is capped: with 7 hot leads in the stats it holds 5 tiles, with 3 it holds 3.
    // The template argument is spelled out because the literal 5 is an int and the size is not.
    EXPECT_EQ(hot->findChildren<LinkedinLeadListTile*>().size(), std::min<qsizetype>(5, stats.hotLeads.size()));
    auto* pipeline = find(QStringLiteral("linkedinPipeline"));
    ASSERT_TRUE(pipeline);
    const QList<QWidget*> bars = pipeline->findChildren<QWidget*>(QStringLiteral("pipelineBar"));
    // A count of zero still has its bar, with a fraction of 0. That differs from a count that
    // cannot be read, which has no bar.
    ASSERT_EQ(bars.size(), 8);
    // "Qualified" is always empty.
    EXPECT_DOUBLE_EQ(bars[6]->property("fraction").toDouble(), 0);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_dashboard"));
    if (auto* area = qobject_cast<QScrollArea*>(find(QStringLiteral("linkedinDashboardScroll")))) {
        area->ensureWidgetVisible(hot);
        waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("linkedin_compact_dashboard_hot_leads"));
        area->ensureWidgetVisible(pipeline);
        waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("linkedin_compact_dashboard_pipeline"));
        // Back to the top, since the range picker is clicked next and the page was scrolled down
        // for the pictures.
        area->verticalScrollBar()->setValue(0);
    }

    // The range sheet: a preset reloads behind the spinner and comes back.
    click(find(QStringLiteral("dashboardRangePicker"))->findChild<QWidget*>(QStringLiteral("dashboardPickerField")));
    flushEvents();
    pickRow(QStringLiteral("Last Week"));
    ASSERT_TRUE(spinUntil([dashboard] { return dashboard->bodyState() == u"content"; }));
    EXPECT_EQ(c->selectedRange.peek(), QStringLiteral("Last Week"));

    click(find(QStringLiteral("dashboardTotalCard")));
    ASSERT_TRUE(spinUntil([this] { return current<LinkedinLeadsScreen>() != nullptr; }));
    ASSERT_TRUE(spinUntil([this] { return !shown(QStringLiteral("linkedinLeadTile")).isEmpty(); }));
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_leads"));

    // A connected lead: its detail, then its chat from the tile.
    LinkedinLeadModel lead;
    // The name is required as well as the connection date, because `fullName` is optional and is
    // dereferenced when the detail and the chat are compared with it.
    for (const LinkedinLeadModel& l : list()->filteredLeads.peek())
        if (l.connectedAt && !l.connectedAt->isEmpty() && l.fullName) {
            lead = l;
            break;
        }
    // `lead` keeps its default id when the loop finds nothing, and 0 is taken as that case.
    ASSERT_NE(lead.id, 0);
    QWidget* tile = tileOf(lead.id);
    ASSERT_TRUE(tile);
    // The card may lie below the visible part of the list, and a click needs it in view. Events
    // are flushed so that the scroll has taken effect before the click.
    qobject_cast<QScrollArea*>(find(QStringLiteral("compactListScroll")))->ensureWidgetVisible(tile);
    flushEvents();
    click(tile, QPoint(60, 20));
    ASSERT_TRUE(spinUntil([this] { return current<LinkedinLeadDetailsScreen>() != nullptr; }));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("leadDetailProfile")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("leadDetailName"))->text(), *lead.fullName);
    EXPECT_EQ(find(QStringLiteral("leadDetailStage"))->findChild<QLabel*>()->text(), QStringLiteral("Connected"));
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_lead_detail"));
    auto* detailScroll = qobject_cast<QScrollArea*>(find(QStringLiteral("leadDetailScroll")));
    QWidget* chatTile = find(QStringLiteral("leadDetailTile:Chat"));
    ASSERT_TRUE(chatTile);
    detailScroll->ensureWidgetVisible(chatTile);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_lead_detail_actions"));
    click(chatTile);
    ASSERT_TRUE(spinUntil([this] { return current<LinkedInLeadChatScreen>() != nullptr; }));
    ASSERT_TRUE(spinUntil([this] { return !shown(QStringLiteral("leadChatBubble")).isEmpty(); }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("leadChatName"))->text(), *lead.fullName);
    // Every message stands at the left; the days have chips of their own.
    for (QWidget* bubble : shown(QStringLiteral("leadChatBubble")))
        EXPECT_LE(bubble->mapTo(window.get(), QPoint(0, 0)).x(), 20);
    // Two chips or more mean that the messages span at least two days, so the grouping by day is
    // really exercised.
    EXPECT_GE(shown(QStringLiteral("leadChatDateChip")).size(), 2);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_lead_chat"));
    // The LinkedIn action opens the profile through the launcher.
    click(find(QStringLiteral("leadChatLinkedin")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().startsWith(QStringLiteral("https://www.linkedin.com/in/")));
}

TEST_F(LinkedinCompactLeadsTest, aFailedFirstDashboardLoadSaysWhyAndRetries)
{
    // Set before navigating, because the first request leaves when the page opens. It fails one
    // request, so the retry further down gets a normal answer.
    server().failNext("/ai-sdr/dashboard/stats/", 500);
    core::Navigator::instance().to(QStringLiteral("/linkedin-dashboard"));
    auto* screen = current<LinkedinDashboardScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == u"failed"; }));
    // The page shows a sentence meant for the user, without the status code 500.
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinDashboardError"))->text(),
        QStringLiteral("The server ran into a problem. Try again in a moment."));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_dashboard_failed"));
    click(find(QStringLiteral("linkedinDashboardRetry")));
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == u"content"; }));
}

TEST_F(LinkedinCompactLeadsTest, aLongPressSelectsAndTheConfirmedDeleteRemovesOnlyTheChosenLeads)
{
    openLeads();
    LinkedinLeadsController* c = list();
    // A copy of the list as it was. The ids of the first three leads are still needed after two of
    // them have been deleted.
    const QList<LinkedinLeadModel> before = c->filteredLeads.peek();
    ASSERT_GE(before.size(), 3);
    const qint64 first = before[0].id;
    const qint64 second = before[1].id;
    longPress(tileOf(first), [c] { return c->leads.state.selectionMode.peek(); });
    // The long press does two things at once: it turns the mode on and selects the pressed lead.
    EXPECT_EQ(c->leads.state.selectedIds.peek(), QList<qint64>({ first }));
    EXPECT_TRUE(showsText(QStringLiteral("1 selected")));
    // The selection bar stands in place of the search bar, which returns when the mode ends.
    EXPECT_FALSE(find(QStringLiteral("linkedinLeadsSearch")));
    // A tap on the card's chat button toggles it too.
    ASSERT_TRUE(spinUntil([&] { return tileOf(second) && tileOf(second)->property("selectionMode").toBool(); }));
    QWidget* secondTile = tileOf(second);
    QWidget* chatButton = inside(secondTile, "leadTileChat");
    ASSERT_TRUE(chatButton);
    // The click is sent to the card at the place where its chat button lies, with the button's
    // centre mapped into the card's coordinates. In selection mode such a tap has to select the
    // lead and not open the chat, as the unchanged route confirms.
    click(secondTile, chatButton->mapTo(secondTile, chatButton->rect().center()));
    ASSERT_TRUE(spinUntil([&] { return c->leads.state.selectedIds.peek().size() == 2; }));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/linkedin-leads"));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_leads_selection"));

    // Dismissed: nothing goes.
    click(find(QStringLiteral("selectionDelete")));
    DtConfirmDialog* ask = dialog();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->message(), QStringLiteral("Delete 2 selected leads? This cannot be undone."));
    click(ask->cancelButton());
    flushEvents();
    EXPECT_EQ(c->leads.state.selectedIds.peek().size(), 2);
    // Looks for a request that must not exist. The address holds the lead's id, so a delete of
    // another lead would not match.
    EXPECT_FALSE(server().lastRequest("/ai-sdr/leads/" + std::to_string(first) + "/", "DELETE"));

    click(find(QStringLiteral("selectionDelete")));
    ask = dialog();
    ASSERT_TRUE(ask);
    click(ask->confirmButton());
    // The mode ends and the answers arrive independently of each other. Both are awaited before
    // the requests are inspected.
    ASSERT_TRUE(spinUntil([c] { return !c->leads.state.selectionMode.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    // The selection is deleted with one request per lead, so each chosen id has to appear in a
    // DELETE of its own.
    EXPECT_TRUE(server().lastRequest("/ai-sdr/leads/" + std::to_string(first) + "/", "DELETE"));
    EXPECT_TRUE(server().lastRequest("/ai-sdr/leads/" + std::to_string(second) + "/", "DELETE"));
    ASSERT_TRUE(spinUntil([&] { return tileOf(first) == nullptr && tileOf(second) == nullptr; }));
    // The third lead was not chosen and must still be listed. It is awaited because the list may
    // be rebuilt after the deletes.
    EXPECT_TRUE(spinUntil([&] { return tileOf(before[2].id) != nullptr; }));
    EXPECT_TRUE(find(QStringLiteral("linkedinLeadsSearch")));

    // The checklist turns selection on with nothing chosen: no delete yet.
    click(find(QStringLiteral("linkedinLeadsSelect")));
    ASSERT_TRUE(spinUntil([this] { return showsText(QStringLiteral("0 selected")); }));
    EXPECT_FALSE(find(QStringLiteral("selectionDelete")));
    // Cancel has to work with an empty selection too, and it ends the mode without a question.
    click(find(QStringLiteral("selectionCancel")));
    ASSERT_TRUE(spinUntil([c] { return !c->leads.state.selectionMode.peek(); }));
}

TEST_F(LinkedinCompactLeadsTest, theFilterSheetAppliesItsChoicesAndADismissedOneChangesNothing)
{
    openLeads();
    LinkedinLeadsController* c = list();
    auto* bar = find<InlineSearchBar>(QStringLiteral("linkedinLeadsSearch"));
    ASSERT_TRUE(bar && bar->filterButton());
    click(bar->filterButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadsFilterSheet")) != nullptr; }));
    waitUntilStill(window.get());
    click(find(QStringLiteral("filterSdrStatus")));
    // The option rows open over the filter sheet. The choice goes back to the sheet and does not
    // reach the controller until Apply.
    pickRow(QStringLiteral("Connected"));
    click(find(QStringLiteral("filterHotScore")));
    pickRow(QStringLiteral("Hot (61+)"));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_filter_sheet"));
    click(find(QStringLiteral("filterSheetApply")));
    // The labels are translated into filter values: "Connected" is stored as "connected" and "Hot
    // (61+)" as "hot".
    ASSERT_TRUE(
        spinUntil([c] { return c->filters.peek().sdrStatus == std::optional<QString>(QStringLiteral("connected")); }));
    EXPECT_EQ(c->filters.peek().hotScore, std::optional<QString>(QStringLiteral("hot")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(find(QStringLiteral("linkedinLeadsChips")));

    // Cleared in the sheet, then dismissed: the applied filters stay.
    click(bar->filterButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadsFilterSheet")) != nullptr; }));
    waitUntilStill(window.get());
    click(find(QStringLiteral("filterSheetClear")));
    // The named widget is the sheet's content. `enclosing` finds the frame around it, which is the
    // part that can be dismissed.
    auto* sheet = BottomSheetFrame::enclosing(find(QStringLiteral("linkedinLeadsFilterSheet")));
    ASSERT_TRUE(sheet);
    sheet->dismiss();
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadsFilterSheet")) == nullptr; }));
    // Clear changed the sheet's own copy of the choices. As the sheet was dismissed without Apply,
    // the controller still holds "connected".
    EXPECT_EQ(c->filters.peek().sdrStatus, std::optional<QString>(QStringLiteral("connected")));

    // Cleared and applied: no filter is left.
    click(bar->filterButton());
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadsFilterSheet")) != nullptr; }));
    waitUntilStill(window.get());
    click(find(QStringLiteral("filterSheetClear")));
    click(find(QStringLiteral("filterSheetApply")));
    // Clear followed by Apply is what empties the filters, in contrast to the dismissed round
    // before.
    ASSERT_TRUE(spinUntil([c] { return c->filters.peek().isEmpty(); }));
}

TEST_F(LinkedinCompactLeadsTest, theLeadMenuOpensTheDetailOrDeletesOnlyThatLead)
{
    openLeads();
    LinkedinLeadsController* c = list();
    const QList<LinkedinLeadModel> before = c->filteredLeads.peek();
    ASSERT_GE(before.size(), 2);
    click(inside(tileOf(before[0].id), "leadTileMore"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadMenuSheet")) != nullptr; }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_lead_menu"));
    click(find(QStringLiteral("leadMenuViewDetails")));
    ASSERT_TRUE(spinUntil([this] { return current<LinkedinLeadDetailsScreen>() != nullptr; }));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("leadDetailProfile")) != nullptr; }));
    // The id is compared because the menu is opened from one card among several and has to carry
    // that card's lead.
    EXPECT_EQ(core::find<LinkedinLeadDetailsController>()->lead.peek()->id, before[0].id);
    core::Navigator::instance().back();
    // The list must be the current page again before its cards are looked up, since `tileOf` finds
    // visible ones only.
    ASSERT_TRUE(spinUntil([this] { return current<LinkedinLeadsScreen>() != nullptr; }));
    flushEvents();

    // Dismissed: the menu answers nothing.
    click(inside(tileOf(before[1].id), "leadTileMore"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadMenuSheet")) != nullptr; }));
    BottomSheetFrame::enclosing(find(QStringLiteral("linkedinLeadMenuSheet")))->dismiss();
    flushEvents();
    // Closing the menu without a choice neither opens a detail nor leaves the list.
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/linkedin-leads"));

    click(inside(tileOf(before[1].id), "leadTileMore"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadMenuSheet")) != nullptr; }));
    waitUntilStill(window.get());
    click(find(QStringLiteral("leadMenuDelete")));
    DtConfirmDialog* ask = dialog();
    ASSERT_TRUE(ask);
    click(ask->confirmButton());
    // The card's disappearance does not show that the server has answered, so the answers are
    // awaited separately before the requests are checked.
    ASSERT_TRUE(spinUntil([&] { return tileOf(before[1].id) == nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(server().lastRequest("/ai-sdr/leads/" + std::to_string(before[1].id) + "/", "DELETE"));
    // The neighbour's id must not occur in a DELETE: `before[1]` was chosen, `before[0]` was not.
    EXPECT_FALSE(server().lastRequest("/ai-sdr/leads/" + std::to_string(before[0].id) + "/", "DELETE"));
    EXPECT_TRUE(spinUntil([&] { return tileOf(before[0].id) != nullptr; }));
}

TEST_F(LinkedinCompactLeadsTest, theDetailSchedulesPausesAndDeletesWithTheListBehindIt)
{
    // A lead not yet connected takes the invite; the menu offers the comment too.
    const LinkedinLeadModel lead = openDetailOf(
        [](const LinkedinLeadModel& l) { return (!l.connectedAt || l.connectedAt->isEmpty()) && !l.agentPaused; });
    auto* detail = core::find<LinkedinLeadDetailsController>();
    ASSERT_TRUE(detail);
    pickMenu(QStringLiteral("Send connection invite"));
    ASSERT_TRUE(spinUntil(
        [this] { return toasts->messages().contains(QStringLiteral("Connection invite scheduled successfully")); }));
    // The toast shows what the user is told; the recorded POST shows that the invite was requested
    // for this very lead.
    EXPECT_TRUE(server().lastRequest("/ai-sdr/leads/" + std::to_string(lead.id) + "/schedule_invite/", "POST"));
    pickMenu(QStringLiteral("Warm up (comment on post)"));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Comment scheduled successfully")); }));

    // Pause: the page and the list behind it show the server's lead.
    auto* scroll = qobject_cast<QScrollArea*>(find(QStringLiteral("leadDetailScroll")));
    QWidget* pause = nullptr;
    // The button is looked up until it is there, because the invite and the comment may have made
    // the page rebuild its contents.
    ASSERT_TRUE(spinUntil([&] { return (pause = find(QStringLiteral("leadDetailPause"))) != nullptr; }));
    scroll->ensureWidgetVisible(pause);
    flushEvents();
    click(pause);
    ASSERT_TRUE(spinUntil([detail] { return detail->lead.peek()->agentPaused; }));
    // The list has a controller and copies of its own, so a change in the detail does not prove a
    // change there. The lead is searched by id on each turn.
    ASSERT_TRUE(spinUntil([this, lead] {
        for (const LinkedinLeadModel& l : list()->filteredLeads.peek())
            if (l.id == lead.id)
                return l.agentPaused;
        return false;
    }));
    // The label can be missing for a moment while the page redraws. The null check keeps the wait
    // going until it reads "Paused".
    ASSERT_TRUE(spinUntil([this] {
        auto* state = find<QLabel>(QStringLiteral("leadDetailRunning"));
        return state && state->text() == u"Paused";
    }));

    // Delete: asked, then the page goes back to the list without the lead.
    QWidget* remove = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (remove = find(QStringLiteral("leadDetailDelete"))) != nullptr; }));
    // The scroll area is looked up again, so this step does not rely on the earlier pointer having
    // outlived the pause.
    qobject_cast<QScrollArea*>(find(QStringLiteral("leadDetailScroll")))->ensureWidgetVisible(remove);
    flushEvents();
    // The list behind may be fetching its next page (it was scrolled to the
    // lead): its rows are counted once no load is on its way, and a page
    // that lands later only adds rows after them.
    ASSERT_TRUE(testing_support::waitUntilSettled(list()->leads.state));
    QList<qint64> kept;
    for (const LinkedinLeadModel& l : list()->filteredLeads.peek())
        if (l.id != lead.id)
            kept << l.id;
    // Exactly one row may have been left out. If the lead were not in the list, the sizes would be
    // equal and the later comparison would prove nothing about the delete.
    ASSERT_EQ(kept.size(), list()->filteredLeads.peek().size() - 1);
    click(remove);
    ASSERT_TRUE(spinUntil([this] { return current<LinkedinLeadsScreen>() != nullptr; }));
    // No dialog is clicked in this test; the question put to the user is read from `asked`. The
    // text is compared up to the quotation mark, after which it depends on the lead.
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("Delete Lead: Remove \"")));
    ASSERT_TRUE(testing_support::waitUntilSettled(list()->leads.state));
    QList<qint64> shown;
    for (const LinkedinLeadModel& l : list()->filteredLeads.peek())
        shown << l.id;
    EXPECT_FALSE(shown.contains(lead.id));
    // Compares the beginning of the list only. With 19 rows kept and another page of 20 loaded
    // meanwhile, `shown` has 39 rows and its first 19 must be the kept ones in the same order.
    EXPECT_EQ(shown.mid(0, kept.size()), kept);
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Lead deleted successfully")));
}

TEST_F(LinkedinCompactLeadsTest, aConnectedLeadRefusesTheInviteAndAPostLinkOfAnotherSchemeStaysShut)
{
    // Needs a lead that is both connected and has a post link starting with "linkedin:", so that
    // one detail page serves both refusals.
    const LinkedinLeadModel lead = openDetailOf([](const LinkedinLeadModel& l) {
        return l.connectedAt && !l.connectedAt->isEmpty()
            && l.latestPostUrl.value_or(QString()).startsWith(QStringLiteral("linkedin:"));
    });
    // An id of 0 is the default model, returned when no listed lead fits. The test stops there, as
    // no detail page is open.
    ASSERT_NE(lead.id, 0);
    pickMenu(QStringLiteral("Send connection invite"));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Failed to schedule invite")); }));
    QWidget* more = find(QStringLiteral("leadDetailViewMore"));
    ASSERT_TRUE(more);
    qobject_cast<QScrollArea*>(find(QStringLiteral("leadDetailScroll")))->ensureWidgetVisible(more);
    flushEvents();
    click(more);
    // A link handed to the launcher's opener would be noted in `opened`, so an empty list means
    // that it was not passed on.
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(',')).toStdString();
}

TEST_F(LinkedinCompactLeadsTest, aFailedSendLeavesTheChatWithAToast)
{
    const LinkedinLeadModel lead
        = openDetailOf([](const LinkedinLeadModel& l) { return l.connectedAt && !l.connectedAt->isEmpty(); });
    // Goes to the chat directly with the lead as the route's argument, instead of through the tile
    // on the detail page.
    core::Navigator::instance().to(QStringLiteral("/linkedin-lead-chat"), QVariant::fromValue(lead));
    ASSERT_TRUE(spinUntil([this] { return !shown(QStringLiteral("leadChatBubble")).isEmpty(); }));
    auto* chat = core::find<LinkedInLeadChatController>();
    // Taken after the first bubbles are shown, so the count includes the loaded history and can be
    // compared after the failed send.
    const qsizetype before = chat->messages.peek().size();
    const std::string send = "/api/sdr/chat/leads/" + std::to_string(lead.id) + "/send";
    // Matches the send address alone, so other requests of the chat, such as its polling, do not
    // use up the failure.
    server().failNext(send, 500);
    auto* input = find(QStringLiteral("leadChatInput"))->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(input);
    click(input);
    QTest::keyClicks(input, QStringLiteral("Two lines"));
    // Enter makes a new line; it sends nothing.
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClicks(input, QStringLiteral("of text"));
    flushEvents();
    // Compares the controller's text, which the send works from, and not just what the editor
    // displays. The line break has to be kept in it.
    EXPECT_EQ(chat->input.text(), QStringLiteral("Two lines\nof text"));
    EXPECT_FALSE(server().lastRequest(send.c_str(), "POST"));
    click(find(QStringLiteral("leadChatSend")));
    ASSERT_TRUE(spinUntil(
        [this] { return toasts->messages().contains(QStringLiteral("Failed to send message. Please try again.")); }));
    // The message that failed must not stay in the conversation: the number is the same as before
    // the click.
    EXPECT_EQ(chat->messages.peek().size(), before);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_lead_chat_failed_send"));
}

TEST_F(LinkedinCompactLeadsTest, theWorkerSheetSkipsAndCloseMidRequestLeavesNothingBehind)
{
    // Leads whose worker has a queue: every fourth but the idle ones.
    const LinkedinLeadModel lead = openDetailOf([](const LinkedinLeadModel& l) { return (l.id - 1001) % 4 == 0; });
    // Names the worker status of this one lead. The string is kept because its address is used for
    // counting and for delaying requests.
    const std::string status = "/api/sdr/leads/" + std::to_string(lead.id) + "/worker-status";
    QWidget* monitor = find(QStringLiteral("leadDetailTile:Live Monitor"));
    ASSERT_TRUE(monitor);
    qobject_cast<QScrollArea*>(find(QStringLiteral("leadDetailScroll")))->ensureWidgetVisible(monitor);
    flushEvents();
    click(monitor);
    // The action appears with the first status answer, so the sheet is loaded from here on.
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("liveWorkerAction")) != nullptr; }));
    EXPECT_GE(shown(QStringLiteral("liveWorkerUpNext")).size(), 3);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_worker_sheet"));
    click(find(QStringLiteral("liveWorkerSkip")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Next action skipped")); }));
    // Nothing may still be on its way when the requests are counted below. A late arrival would
    // pass for the request of the second opening.
    ASSERT_TRUE(waitForAnswers());
    click(find(QStringLiteral("liveWorkerClose")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("liveWorkerSheet")) == nullptr; }));

    // Closed while its first request waits: the late answer is dropped.
    const int before = calls(status.c_str());
    // Holds the next status answer back for 600 ms, which leaves time to see the spinner and close
    // the sheet before it arrives.
    server().delayNext(status, 600);
    click(monitor);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("liveWorkerSpinner")) != nullptr; }));
    // Counted once the request is at the stand-in (the spinner shows first,
    // and on a loaded machine the request can arrive after it).
    ASSERT_TRUE(spinUntil([&] { return calls(status.c_str()) > before; }));
    // The number to compare with after the close. The local name hides the fixture's `asked`, the
    // record of questions, for the rest of this test.
    const int asked = calls(status.c_str());
    click(find(QStringLiteral("liveWorkerClose")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("liveWorkerSheet")) == nullptr; }));
    // Lets the delayed answer arrive with the sheet already gone. The 900 ms that follow are more
    // than two poll intervals of 400 ms, so a timer started by that answer would be noticed.
    ASSERT_TRUE(waitForAnswers());
    // No poll starts from the dropped answer.
    EXPECT_FALSE(spinUntil([&] { return calls(status.c_str()) > asked; }, std::chrono::milliseconds(900)));

    // The journey sheet shows the lead's timeline.
    QWidget* journey = find(QStringLiteral("leadDetailTile:AI Journey"));
    ASSERT_TRUE(journey);
    click(journey);
    // The events are awaited rather than the sheet itself, as the sheet may open before its data
    // is there.
    ASSERT_TRUE(spinUntil([this] { return !shown(QStringLiteral("aiJourneyEvent")).isEmpty(); }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_journey_sheet"));
}

TEST_F(LinkedinCompactLeadsTest, aHotLeadsMenuDeletesOnlyThatLeadAndItsChatButtonOpensItsChat)
{
    ASSERT_TRUE(openDashboard());
    auto* c = core::find<LinkedinDashboardController>();
    // Copied before the delete, which changes the controller's list. `hot[1]` must still name the
    // second lead when it has moved up to first place.
    const QList<LinkedinLeadModel> hot = c->stats.peek()->hotLeads;
    ASSERT_GE(hot.size(), 2);
    auto* area = qobject_cast<QScrollArea*>(find(QStringLiteral("linkedinDashboardScroll")));
    QWidget* first = nullptr;
    // Searches within the hot leads section by lead id, so the order of the child widgets does not
    // matter.
    for (auto* tile : find(QStringLiteral("hotLeadsSection"))->findChildren<LinkedinLeadListTile*>())
        if (tile->leadId() == hot[0].id)
            first = tile;
    ASSERT_TRUE(first);
    area->ensureWidgetVisible(first);
    flushEvents();
    click(inside(first, "leadTileMore"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("linkedinLeadMenuSheet")) != nullptr; }));
    waitUntilStill(window.get());
    click(find(QStringLiteral("leadMenuDelete")));
    // Waits for the lead to leave the controller's stats. The tiles follow later and are awaited
    // separately through `hotTile`.
    ASSERT_TRUE(spinUntil([&] {
        for (const LinkedinLeadModel& l : c->stats.peek()->hotLeads)
            if (l.id == hot[0].id)
                return false;
        return true;
    }));
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("Delete Lead: ")));
    EXPECT_TRUE(server().lastRequest("/ai-sdr/leads/" + std::to_string(hot[0].id) + "/", "DELETE"));
    EXPECT_FALSE(server().lastRequest("/ai-sdr/leads/" + std::to_string(hot[1].id) + "/", "DELETE"));

    // The chat button of the lead that is now first opens its chat.
    const auto hotTile = [this](qint64 id) -> LinkedinLeadListTile* {
        // Section and tile are both looked up on each call, since the delete can rebuild them. A
        // missing section counts as "not yet", and the waiting loop tries again.
        auto* section = find(QStringLiteral("hotLeadsSection"));
        if (!section)
            return nullptr;
        for (auto* tile : section->findChildren<LinkedinLeadListTile*>())
            if (tile->isVisible() && tile->leadId() == id)
                return tile;
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] { return hotTile(hot[1].id) != nullptr; }));
    waitUntilStill(window.get());
    // After the rebuild the scroll position may have changed, so the tile is brought into view
    // again before its button is clicked.
    qobject_cast<QScrollArea*>(find(QStringLiteral("linkedinDashboardScroll")))
        ->ensureWidgetVisible(hotTile(hot[1].id));
    flushEvents();
    ASSERT_TRUE(hotTile(hot[1].id));
    click(inside(hotTile(hot[1].id), "leadTileChat"));
    ASSERT_TRUE(spinUntil([this] { return current<LinkedInLeadChatScreen>() != nullptr; }));
    // The page alone would not show whose chat it is; the controller's lead id does.
    EXPECT_EQ(core::find<LinkedInLeadChatController>()->leadId(), hot[1].id);
}

TEST_F(LinkedinCompactLeadsTest, aDeleteTheServerRefusesKeepsTheLeadAndItsPage)
{
    // The stand-in refuses to delete lead 1007.
    const LinkedinLeadModel lead = openDetailOf([](const LinkedinLeadModel& l) { return l.id == 1007; });
    // Stops here unless the refused lead was listed and returned, since deleting another one would
    // succeed and test nothing.
    ASSERT_EQ(lead.id, 1007);
    QWidget* remove = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (remove = find(QStringLiteral("leadDetailDelete"))) != nullptr; }));
    qobject_cast<QScrollArea*>(find(QStringLiteral("leadDetailScroll")))->ensureWidgetVisible(remove);
    flushEvents();
    click(remove);
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Failed to delete lead")); }));
    // A successful delete goes back to the list, as an earlier test shows. After a refusal the
    // detail has to remain the current page.
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/linkedin-lead-detail"));
    // The busy state has to end on failure as well, or the page would remain marked as working
    // after the toast.
    EXPECT_FALSE(core::find<LinkedinLeadDetailsController>()->isBusy.peek());
    bool listed = false;
    // Reads the list's own data behind the detail page. Its cards are not visible there, so
    // `tileOf` would find nothing whether the lead was kept or not.
    for (const LinkedinLeadModel& l : list()->filteredLeads.peek())
        listed = listed || l.id == lead.id;
    EXPECT_TRUE(listed);
}
