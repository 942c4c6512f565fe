// The deal profile and the saved deal-list page in the desktop shell against
// the stand-in, reached from the Deals tab by clicks.

#include "../support/screen_support.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/deal_list_controller.h"
#include "controller/deal_list_detail_controller.h"
#include "controller/deals_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "models/lead/lead_list.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/deals/deal_list_detail_desktop.h"
#include "pages/deals/deal_list_table_model.h"
#include "pages/deals/deals_screen_desktop.h"
#include "pages/deals/deals_table_model.h"
#include "pages/deals/profile/deal_profile_screen_desktop.h"
#include "pages/dev/fit_check.h"
#include "pages/deals/compact/deal_editors.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shell/unopened_link_offer.h"
#include "utils/env.h"
#include "utils/link_launcher.h"

#include "../shell_nav/shell_nav_fixture.h"
#include "controller/meeting_controller.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// The helpers build on each other: openDeals gives the page, openProfileFromRow clicks a row of
// that page. Each waits for the server's answers and for the window to come to rest before it
// returns, because the tests click at measured positions.
class DealPagesTest : public ShellNavTest {
protected:
    // The checks in here are EXPECT with an explicit null return, since a fatal ASSERT cannot be
    // used in a function that returns a value. Callers must therefore assert on the pointer
    // themselves.
    DealsScreenDesktop* openDeals()
    {
        openShell(kMasterAdmin);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("deals"));
        EXPECT_TRUE(entry);
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = window->findChild<DealsScreenDesktop*>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Both conditions are needed: rows may already be held while a load is still running, and
        // a finished load may have brought none. The state is read with peek, as a plain look at
        // the current value.
        EXPECT_TRUE(
            spinUntil([&] { return page->dealsModel()->rowCount() > 0 && !deals()->all.state.isLoading.peek(); }));
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        return page;
    }

    // Both controllers are looked up afresh on each call. A test that does not go through
    // openDeals waits until the controller is registered before calling this.
    DealsController* deals() const { return core::find<DealsController>(); }
    DealListController* lists() const { return core::find<DealListController>(); }

    static void clickCell(DtTableView* view, int row, int column)
    {
        // The order matters: visualRect answers in viewport coordinates, so the view scrolls first
        // and its pending events run before the centre of the cell is measured.
        const QModelIndex index = view->model()->index(row, column);
        view->scrollTo(index);
        flushEvents();
        click(view->viewport(), view->visualRect(index).center());
    }

    template <typename Page> Page* topPageOf() const
    {
        // Walks the stack from the newest page down and accepts either a page of the wanted type
        // or a wrapper holding one. A page covered by others is still found, so null means that no
        // page on the stack matches.
        const auto pages = nav()->stackPages();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            if (auto* p = qobject_cast<Page*>(*it))
                return p;
            else if (auto* inner = (*it)->template findChild<Page*>())
                return inner;
        return nullptr;
    }

    // The row of the shown page holding the deal with the most blocks.
    static int richestRow(DealsTableModel* model)
    {
        // Scores run from 0 to 4, one point for each of contact, company, lead and partners.
        // Starting at -1 lets row 0 win even with nothing, and the strict comparison keeps the
        // first of equals: scores 2, 4, 4 give row 1. An empty model gives 0.
        int best = 0;
        int bestScore = -1;
        for (int r = 0; r < model->rowCount(); ++r) {
            const DealModel& d = model->dealAt(r);
            const int score = int(d.contactData.has_value()) + int(d.companyData.has_value())
                + int(d.leadData.has_value()) + int(d.partnersData.has_value());
            if (score > bestScore) {
                best = r;
                bestScore = score;
            }
        }
        return best;
    }

    // The name column lies in the frozen part of the table, so the click goes to that view.
    DealProfileScreenDesktop* openProfileFromRow(DealsScreenDesktop* page, int row)
    {
        clickCell(page->dealsTable()->frozenView(), row, DealsTableModel::Name);
        DealProfileScreenDesktop* profile = nullptr;
        // The predicate assigns while it tests, so the pointer found in its last pass is still
        // held after the wait, or null when the time ran out.
        EXPECT_TRUE(spinUntil([&] { return (profile = topPageOf<DealProfileScreenDesktop>()) != nullptr; }));
        if (!profile)
            return nullptr;
        // Being on the stack is not enough: the profile is pushed while its deal still loads, and
        // its cards exist only once the body shows its columns. A timeout here marks the test
        // failed but still returns the profile.
        EXPECT_TRUE(spinUntil([&] { return profile->bodyState() == u"columns"; }));
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        return profile;
    }
};

TEST_F(DealPagesTest, aDealsNameOpensItsProfileWithEveryTab)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    const int row = richestRow(page->dealsModel());
    // A copy, not a reference, so the comparisons below do not depend on the model still holding
    // this row after the profile has opened.
    const DealModel deal = page->dealsModel()->dealAt(row);
    DealProfileScreenDesktop* profile = openProfileFromRow(page, row);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->dealId(), deal.id);
    // The shared controller carries the open deal's id for as long as the profile is on the stack;
    // the end of this test checks that popping the page clears it.
    EXPECT_EQ(deals()->currentDealId.peek(), std::optional<qint64>(deal.id));
    EXPECT_EQ(nav()->pageTitleValue(), deal.dealName);
    auto* name = profile->findChild<QLabel*>(QStringLiteral("dealName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), deal.dealName);
    ASSERT_NE(profile->tabStrip(), nullptr);
    // The page is narrower than three columns: the right cards go under the left ones.
    auto* right = profile->findChild<QScrollArea*>(QStringLiteral("rightColumn"));
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(right->isVisible());
    auto* left = profile->findChild<QScrollArea*>(QStringLiteral("leftColumn"));
    ASSERT_NE(left, nullptr);
    const QList<QLabel*> leftLabels = left->widget()->findChildren<QLabel*>();
    // Finding this card's title inside the left column shows that the right cards were moved
    // there, not just hidden along with their own column.
    EXPECT_TRUE(std::any_of(leftLabels.begin(), leftLabels.end(),
        [](const QLabel* l) { return l->text() == QStringLiteral("Record Info"); }));
    // The names stand in tab order: index 0 to 3 serves as the pill to click, the value expected
    // from activeTab and the picture's name. A tab inserted between them shifts all three.
    const char* shots[]
        = { "deal_profile_overview", "deal_profile_allocation", "deal_profile_logs", "deal_profile_meeting" };
    for (int tab = 0; tab < 4; ++tab) {
        click(profile->tabStrip()->pill(tab));
        flushEvents();
        EXPECT_EQ(int(profile->activeTab()), tab);
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(window.get(), QString::fromLatin1(shots[tab]));
    }
    // The Meeting tab holds the scheduler for this deal.
    auto* meeting = profile->findChild<QWidget*>(QStringLiteral("meetingBody"));
    ASSERT_NE(meeting, nullptr);
    EXPECT_TRUE(meeting->isVisible());
    EXPECT_EQ(meeting->property("recordId").toString(), QString::number(deal.id));
    EXPECT_NE(meeting->findChild<DesktopMeetingScheduler*>(), nullptr);
    // Its Time Zone box is the kit's dropdown, as the duration's beside it,
    // and a zone chosen by clicks is the meeting's.
    {
        QWidget* zone = meeting->findChild<QWidget*>(QStringLiteral("zoneBox"));
        ASSERT_NE(zone, nullptr);
        // The cast gives null for any widget that is not the kit's dropdown, so the assertion
        // checks the kind of widget and not only that a box is there.
        auto* field = qobject_cast<SearchableDropdownFieldBase*>(zone);
        ASSERT_TRUE(field) << "a stock combo box";
        EXPECT_TRUE(
            qobject_cast<SearchableDropdownFieldBase*>(meeting->findChild<QWidget*>(QStringLiteral("durationBox"))));
        click(field);
        ASSERT_TRUE(field->isOpen());
        testing_support::saveScreenshot(window.get(), QStringLiteral("deal_profile_meeting_zone_open"));
        QWidget* london = testing_support::shownDropdownRow(field->panel(), QStringLiteral("(GMT+1:00) Europe/London"));
        ASSERT_TRUE(london);
        click(london);
        ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
        auto* meetings = core::find<MeetingController>();
        ASSERT_TRUE(meetings);
        // The id and the name both hold the full zone name, while the label is shortened: the row
        // "(GMT+1:00) Europe/London" becomes "(GMT+1:00) London".
        EXPECT_EQ(meetings->selectedTimeZoneId.peek(), QStringLiteral("Europe/London"));
        EXPECT_EQ(meetings->timeZoneName.peek(), QStringLiteral("Europe/London"));
        EXPECT_EQ(meetings->timeZoneLabel.peek(), QStringLiteral("(GMT+1:00) London"));
    }
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    // The loop above left the Meeting tab open, so the first tab is chosen again before the
    // picture at the smaller size.
    click(profile->tabStrip()->pill(0));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_profile_1200x700"));

    nav()->pop();
    flushEvents();
    // Waited for instead of checked at once, because the id may be cleared only when the popped
    // page is really gone.
    ASSERT_TRUE(spinUntil([&] { return !deals()->currentDealId.peek().has_value(); }));
}

// An option list that comes after the deal is shown labels the shown deal:
// here the types answered anew with the deal's type renamed.
// Every action tile that hands a link to another program says when nothing
// took it, and offers the address, number or link to copy.
TEST_F(DealPagesTest, anActionTileThatOpensNothingSaysSoAndOffersToCopy)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    DealProfileScreenDesktop* profile = openProfileFromRow(page, richestRow(page->dealsModel()));
    ASSERT_NE(profile, nullptr);
    // This opener refuses every link, so no browser, mail or phone program is started and each
    // tile takes its failure path. The one in use before is kept, because the setting is static
    // and outlives this test.
    const LinkLauncher::Opener previous = LinkLauncher::setOpener([](const QUrl&, LaunchMode) { return false; });
    unopened_link_offer::install();
    struct Case {
        const char* tile;
        const char* said;
    };
    for (const Case& c :
        { Case { "actionTile_Meet", "No web browser" }, Case { "actionTile_Email", "No e-mail program" },
            Case { "actionTile_Call", "No app on this computer places calls" } }) {
        SCOPED_TRACE(c.tile);
        QWidget* tile = profile->findChild<QWidget*>(QLatin1String(c.tile));
        ASSERT_TRUE(tile);
        // A tile can be disabled for the chosen deal; a click on it would then bring no dialog and
        // the wait below would run out.
        if (!tile->isEnabled())
            continue;
        click(tile);
        DtConfirmDialog* offer = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (offer = window->findChild<DtConfirmDialog*>()) != nullptr; }));
        EXPECT_TRUE(offer->message().contains(QLatin1String(c.said))) << offer->message().toStdString();
        // The meeting link comes from the environment settings, so its exact text is known here
        // and both the message and the clipboard can be compared with it. The other two tiles are
        // checked by their wording alone.
        if (QLatin1String(c.tile) == QLatin1String("actionTile_Meet")) {
            EXPECT_TRUE(offer->message().contains(env::value(env::kMeetingLinkBase))) << offer->message().toStdString();
            testing_support::waitUntilStill(window.get());
            testing_support::saveScreenshot(window.get(), QStringLiteral("deal_profile_meet_opened_nothing"));
            click(offer->confirmButton());
            ASSERT_TRUE(spinUntil([this] { return !window->findChild<DtConfirmDialog*>(); }));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), env::value(env::kMeetingLinkBase));
        } else {
            click(offer->cancelButton());
            // The dialog must be gone before the next tile is clicked, or the search for an offer
            // would find this old one and read its message.
            ASSERT_TRUE(spinUntil([this] { return !window->findChild<DtConfirmDialog*>(); }));
        }
    }
    unopened_link_offer::uninstall();
    LinkLauncher::setOpener(previous);
}

TEST_F(DealPagesTest, theProfileRelabelsItsDealWhenAnOptionListComesLater)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // The loop stops at the first deal with a type, since a deal without one has no label to
    // rename. The row stays at -1 when there is none, which the assertion after it catches.
    int row = -1;
    for (int r = 0; r < page->dealsModel()->rowCount() && row < 0; ++r)
        if (!page->dealsModel()->dealAt(r).type.isEmpty())
            row = r;
    ASSERT_GE(row, 0);
    const QString type = page->dealsModel()->dealAt(row).type;
    // The type is the stored key and the label is the text shown for it. Only the label changes in
    // this test, so the same key must later give the new text.
    const QString before = deals()->getDealTypeLabel(type);
    ASSERT_FALSE(before.isEmpty());
    DealProfileScreenDesktop* profile = openProfileFromRow(page, row);
    ASSERT_NE(profile, nullptr);
    // Only visible labels with exactly this text count, so a hidden leftover with the old text
    // does not fail the last check.
    const auto showsLabel = [profile](const QString& text) {
        const QList<QLabel*> labels = profile->findChildren<QLabel*>();
        return std::any_of(
            labels.begin(), labels.end(), [&](const QLabel* l) { return l->isVisible() && l->text() == text; });
    };
    ASSERT_TRUE(showsLabel(before));

    const QString after = QStringLiteral("Renamed Type");
    server().rewriteNext(
        "/deals/type/", [from = before.toStdString(), to = after.toStdString()](const std::string& body) {
            std::string out = body;
            // The quotes are part of the search, so a longer text that merely contains the label
            // is left alone; at + 1 steps past the opening quote and the closing one stays. The
            // loop ends because the new text never matches the old: with equal texts it would run
            // forever.
            for (std::size_t at = out.find('"' + from + '"'); at != std::string::npos; at = out.find('"' + from + '"'))
                out.replace(at + 1, from.size(), to);
            return out;
        });
    // Blocks until the fetch has finished, so the controller already holds the renamed list on the
    // next line. Checking it there first tells a failed fetch from a profile that did not redraw.
    QCoro::waitFor(deals()->fetchDealTypes());
    ASSERT_EQ(deals()->getDealTypeLabel(type), after);
    EXPECT_TRUE(spinUntil([&] { return showsLabel(after); }));
    EXPECT_FALSE(showsLabel(before));
}

// Each column holds its cards whole at both window sizes: three columns at
// 1920 x 1080, the right one's cards under the left ones at 1200 x 700.
TEST_F(DealPagesTest, theProfileColumnsHoldTheirCardsWholeAtBothSizes)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // Its contact's address (nikhil.nakashima@bluemesa.example) is the
    // longest line of the right column.
    int row = -1;
    for (int r = 0; r < page->dealsModel()->rowCount(); ++r)
        if (page->dealsModel()->dealAt(r).dealName == u"Blue Mesa Brewing - Seasonal Stock")
            row = r;
    ASSERT_GE(row, 0);
    DealProfileScreenDesktop* profile = openProfileFromRow(page, row);
    ASSERT_NE(profile, nullptr);
    // The same open profile is resized, so the second pass also covers the change from three
    // columns to the folded layout.
    for (const QSize size : { QSize(1920, 1080), QSize(1200, 700) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("deal_profile_columns_%1x%2").arg(size.width()).arg(size.height()));
        auto* right = profile->findChild<QScrollArea*>(QStringLiteral("rightColumn"));
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->isVisible(), size.width() == 1920);
        // Each of these checks returns the list of what does not fit, so an empty list is a pass.
        EXPECT_EQ(fit_check::widerThanTheirView(profile), QStringList());
        EXPECT_EQ(fit_check::cutAtTheSides(profile), QStringList());
        EXPECT_EQ(fit_check::textsCutShort(profile), QStringList());
    }
    nav()->pop();
    flushEvents();
}

TEST_F(DealPagesTest, theHintsOfAnEmptyAssociationCardWrapRatherThanBeingCut)
{
    // Resized before anything opens, so the profile is laid out narrow from the start instead of
    // being folded afterwards.
    window->resize(1200, 700);
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // The poorest deal shown: the most "See the … associated with this deal." hints.
    int row = 0;
    // 5 is above the highest possible score of 3, so the first row is always taken, and the strict
    // comparison keeps the first of equally poor deals. Partners are not counted here, unlike in
    // richestRow.
    int least = 5;
    for (int r = 0; r < page->dealsModel()->rowCount(); ++r) {
        const DealModel& d = page->dealsModel()->dealAt(r);
        const int score = int(d.contactData.has_value()) + int(d.companyData.has_value()) + int(d.leadData.has_value());
        if (score < least) {
            least = score;
            row = r;
        }
    }
    ASSERT_LT(least, 3) << "a deal without an association";
    DealProfileScreenDesktop* profile = openProfileFromRow(page, row);
    ASSERT_NE(profile, nullptr);
    // Folded under the left column, and in the narrow right column of three.
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("deal_profile_hints_%1x%2").arg(size.width()).arg(size.height()));
        // Counted so that the loop cannot pass by finding nothing: at least one hint has to be
        // visible at each size.
        int hints = 0;
        for (QLabel* l : profile->findChildren<QLabel*>()) {
            if (!l->isVisible() || !l->text().contains(QStringLiteral("associated with this deal")))
                continue;
            ++hints;
            // Whole: wrapped within its card, never running past its edge.
            const QRect card(l->parentWidget()->mapTo(window.get(), QPoint()), l->parentWidget()->size());
            // Label and card are both mapped to window coordinates before they are compared, since
            // each widget's own position is relative to its parent.
            EXPECT_TRUE(card.contains(QRect(l->mapTo(window.get(), QPoint()), l->size()))) << l->text().toStdString();
            // The label's width times the lines that fit in its height must reach the length of
            // the text set on one line, less 2 pixels for rounding. A text of 300 in a label 160
            // wide passes with two lines, 320 against 298, and fails with one. A label lower than
            // one line still counts as one.
            EXPECT_GE(l->width() * std::max(1, l->height() / l->fontMetrics().lineSpacing()),
                l->fontMetrics().horizontalAdvance(l->text()) - 2)
                << l->text().toStdString();
            EXPECT_TRUE(testing_support::textsCutShort(l->parentWidget()).isEmpty())
                << testing_support::textsCutShort(l->parentWidget()).join(u'\n').toStdString();
        }
        EXPECT_GE(hints, 1);
    }
    nav()->pop();
    flushEvents();
}

TEST_F(DealPagesTest, theAboutEditorSavesAndTheProfileShowsTheReloadedDeal)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    DealProfileScreenDesktop* profile = openProfileFromRow(page, richestRow(page->dealsModel()));
    ASSERT_NE(profile, nullptr);
    const qint64 id = profile->dealId();
    QWidget* edit = nullptr;
    // The first section with an Edit is About Deal.
    for (QWidget* e : profile->findChildren<QWidget*>(QStringLiteral("sectionEdit")))
        if (e->isVisible() && !edit)
            edit = e;
    ASSERT_NE(edit, nullptr);
    click(edit);
    DealEditorBase* editor = nullptr;
    // The drawer exists before its fields are filled, and a fill that came after the typing could
    // overwrite it, so the wait asks for both.
    ASSERT_TRUE(spinUntil([&] {
        editor = window->findChild<DealEditorBase*>(QStringLiteral("dealAboutDrawer"));
        return editor && editor->isFilled();
    }));
    QLineEdit* nameField = editor->findChild<QWidget*>(QStringLiteral("dealName"))->findChild<QLineEdit*>();
    ASSERT_NE(nameField, nullptr);
    nameField->setFocus();
    // Typing replaces the selection; without it the new name would be added to the old one.
    nameField->selectAll();
    QTest::keyClicks(nameField, QStringLiteral("Renamed harbour deal"));
    // Set up before the click on save, so that a message shown at once is not missed.
    testing_support::ToastCapture toasts;
    // The reload count is measured from here, after the drawer has opened, so that earlier loads
    // of the deal are not taken for the reload.
    const int detailLoads = server().callCount("/deals/" + std::to_string(id) + "/");
    click(editor->saveButton());
    // Ends on success or on failure, so a refused save is reported with its own text by the next
    // check and not as a timeout.
    ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty() || !toasts.failures().isEmpty(); }));
    ASSERT_TRUE(toasts.failures().isEmpty()) << "the save was refused: " << toasts.failures().join(", ").toStdString();
    const auto put = server().lastRequest("/deals/" + std::to_string(id) + "/", "PUT");
    ASSERT_TRUE(put.has_value());
    EXPECT_NE(put->body.find("Renamed harbour deal"), std::string::npos);
    // The label is looked up again on each pass, because the reload may rebuild the body and a
    // pointer kept from before could be stale.
    ASSERT_TRUE(spinUntil([&] {
        auto* label = profile->findChild<QLabel*>(QStringLiteral("dealName"));
        return label && label->text() == u"Renamed harbour deal" && profile->bodyState() == u"columns";
    }));
    // The save and the reload use the same path, so one more call would only be the PUT. From a
    // base of 1 the PUT makes 2 and the reload 3, which is more than 1 + 1.
    EXPECT_GT(server().callCount("/deals/" + std::to_string(id) + "/"), detailLoads + 1) << "the detail reloaded";
}

TEST_F(DealPagesTest, anUnknownDealSaysSoAndClosingWhileLoadingCrashesNothing)
{
    openShell(kMasterAdmin);
    // This test does not open the Deals page, so nothing else has waited for the controller that
    // the last part reads.
    ASSERT_TRUE(spinUntil([&] { return core::isRegistered<DealsController>(); }));
    nav()->push(desktoppages::freshPage(
                    QStringLiteral("DealProfileScreenDesktop"), QStringLiteral("id=987654"), QStringLiteral("Missing")),
        QStringLiteral("Missing"));
    auto* missing = topPageOf<DealProfileScreenDesktop>();
    ASSERT_NE(missing, nullptr);
    // Read straight after the push, with no wait between, so that the state before the answer is
    // seen. The wait that follows lets the answer in and must end at notFound, not stay at
    // loading.
    EXPECT_EQ(missing->bodyState(), QStringLiteral("loading"));
    ASSERT_TRUE(spinUntil([&] { return missing->bodyState() == u"notFound"; }));
    nav()->pop();
    flushEvents();

    // Closed before its answer arrives.
    const qint64 someId = deals()->all.state.rows.peek().isEmpty() ? 1 : deals()->all.state.rows.peek().first().id;
    // Any id will do, as the page is closed before its deal is shown: the first loaded row, or 1
    // when no rows are held yet.
    nav()->push(desktoppages::freshPage(QStringLiteral("DealProfileScreenDesktop"), QStringLiteral("id=%1").arg(someId),
                    QStringLiteral("Deal")),
        QStringLiteral("Deal"));
    ASSERT_NE(topPageOf<DealProfileScreenDesktop>(), nullptr);
    nav()->pop();
    flushEvents();
    // Lets the late answer arrive with its page already gone. It must neither touch the closed
    // page nor set the current deal again.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_FALSE(deals()->currentDealId.peek().has_value());
}

TEST_F(DealPagesTest, linkLabelsShowTheHandleOrTheHost)
{
    struct Case {
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        { "https://www.linkedin.com/in/maria-souza/", "maria-souza" },
        { "http://linkedin.com/company/harbor-pine/about", "harbor-pine" },
        { "https://facebook.com/harborpine", "harborpine" },
        { "https://www.twitter.com/harbor", "harbor" },
        { "https://www.example.com/in/someone", "www.example.com" },
        { "twitter.com/harbor", "harbor" },
        { "x.com/harbor/status/1", "harbor" },
        { "https://www.harborpine.example/pricing", "www.harborpine.example" },
        { "HTTPS://shop.example", "shop.example" },
        { "  example.org  ", "example.org" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealProfileScreenDesktop::linkLabel(QString::fromLatin1(c.value)), QString::fromLatin1(c.shown))
            << c.value;
    // Three words give only two letters, in capitals, and the outer spaces are ignored. A blank
    // name falls back to "D".
    EXPECT_EQ(DealProfileScreenDesktop::dealInitials(QStringLiteral("  big data deal ")), QStringLiteral("BD"));
    EXPECT_EQ(DealProfileScreenDesktop::dealInitials(QStringLiteral("   ")), QStringLiteral("D"));

    // The e-mail chain: the first present address, an empty one included.
    DealDetailModel deal;
    EXPECT_EQ(DealProfileScreenDesktop::dealEmail(deal), QString());
    // The sources are added from the weakest to the strongest, so each step shows the new one
    // winning: the business record gives way to the lead, and the lead to the contact.
    deal.businessRecordData = BusinessRecordData {};
    deal.businessRecordData->email = QStringLiteral("owner@record.example");
    EXPECT_EQ(DealProfileScreenDesktop::dealEmail(deal), QStringLiteral("owner@record.example"));
    deal.leadData = DealLeadData {};
    deal.leadData->email = QStringLiteral("lead@lead.example");
    EXPECT_EQ(DealProfileScreenDesktop::dealEmail(deal), QStringLiteral("lead@lead.example"));
    deal.contactData = DealContactData {};
    deal.contactData->email = QString();
    EXPECT_EQ(DealProfileScreenDesktop::dealEmail(deal), QString()) << "an empty text stops the chain";
}

TEST_F(DealPagesTest, aDealListIsSearchedSortedAndOpensARecord)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    click(page->tabStrip()->pill(2));
    flushEvents();
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    // The list with the most records.
    int row = 0;
    for (int r = 0; r < page->listsModel()->rowCount(); ++r)
        if (page->listsModel()->listAt(r).recordCount > page->listsModel()->listAt(row).recordCount)
            row = r;
    const LeadList list = page->listsModel()->listAt(row);
    // At least two members are needed for the sort below to have something to put in order.
    ASSERT_GT(list.recordCount, 1) << "the seed gives deal lists members";
    clickCell(page->listsTable()->frozenView(), row, DealListTableModel::Name);
    DealListDetailScreenDesktop* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = topPageOf<DealListDetailScreenDesktop>()) != nullptr; }));
    EXPECT_EQ(detail->listId(), list.id);
    EXPECT_EQ(nav()->pageTitleValue(), list.name);
    // Attached before the rows are waited for, so the loading, sorting and searching that follow
    // are all watched; in Fatal mode a breach of the model rules ends the run.
    QAbstractItemModelTester tester(detail->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(spinUntil([&] { return detail->model()->rowCount() > 0; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_list_detail"));
    EXPECT_FALSE(detail->exportButton()->isEnabled());
    EXPECT_FALSE(detail->filterButton()->isEnabled());

    // Sorted by name: all members, then the page.
    DtTableView* view = detail->table()->frozenView();
    // The middle of the name column in header viewport coordinates: a section starting at 60 and
    // 200 wide is clicked at 160.
    const int nameX = view->header()->sectionViewportPosition(1) + view->header()->sectionSize(1) / 2;
    click(view->header()->viewport(), QPoint(nameX, view->header()->height() / 2));
    EXPECT_EQ(detail->sortKey(), QStringLiteral("name"));
    QStringList names;
    // Lowered before comparing, because the order expected here ignores case; equal names next to
    // each other still count as sorted.
    for (int r = 0; r < detail->model()->rowCount(); ++r)
        names << detail->model()->index(r, 1).data().toString().toLower();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // A search filters at once.
    const QString first = detail->model()->index(0, 1).data().toString();
    auto* search = static_cast<DtSearchBar*>(detail->searchBar());
    search->lineEdit()->setFocus();
    // The text comes from a row that is shown, so at least that member must match. A name shorter
    // than four characters is typed whole.
    QTest::keyClicks(search->lineEdit(), first.left(4));
    ASSERT_TRUE(spinUntil([&] { return detail->footer()->total() <= list.recordCount; }));
    EXPECT_GE(detail->model()->rowCount(), 1);
    EXPECT_EQ(detail->model()->index(0, 1).data().toString().left(4).toLower(), first.left(4).toLower());

    // A member's name opens its deal.
    clickCell(view, 0, 1);
    DealProfileScreenDesktop* profile = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (profile = topPageOf<DealProfileScreenDesktop>()) != nullptr; }));
    // Waits only for loading to end, so a profile that ends in another state fails the next check
    // with that state shown and not as a timeout.
    ASSERT_TRUE(spinUntil([&] { return profile->bodyState() != u"loading"; }));
    EXPECT_EQ(profile->bodyState(), QStringLiteral("columns"));
}

TEST_F(DealPagesTest, aDealListThatFailsToLoadSaysSoWithARefreshNeverNoDeals)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    click(page->tabStrip()->pill(2));
    flushEvents();
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    int row = 0;
    for (int r = 0; r < page->listsModel()->rowCount(); ++r)
        if (page->listsModel()->listAt(r).recordCount > page->listsModel()->listAt(row).recordCount)
            row = r;
    const LeadList list = page->listsModel()->listAt(row);
    ASSERT_GT(list.recordCount, 0);
    const std::string path = "/lists/" + std::to_string(list.id) + "/";

    // Nothing held: the reason takes the table's place, not "No deals in this list".
    server().failNext(path, 500);
    clickCell(page->listsTable()->frozenView(), row, DealListTableModel::Name);
    DealListDetailScreenDesktop* detail = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (detail = topPageOf<DealListDetailScreenDesktop>()) != nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return !detail->controller()->errorMessage.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(detail->errorLabel()->isVisible());
    EXPECT_TRUE(detail->errorLabel()->text().startsWith(QStringLiteral("Error loading deal list: ")));
    // The label includes the reason for the failure, and plain text keeps any markup in it from
    // being rendered.
    EXPECT_EQ(detail->errorLabel()->textFormat(), Qt::PlainText);
    // The notice may exist as a hidden widget; only a visible one would wrongly claim that the
    // list is empty.
    for (QLabel* notice : detail->body()->findChildren<QLabel*>(QStringLiteral("noticeText")))
        EXPECT_FALSE(notice->isVisible() && notice->text() == QStringLiteral("No deals in this list"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("deal_list_detail_failed"));

    click(detail->errorRefreshButton());
    // The failure was set for one request only, so this refresh gets a normal answer and the rows
    // appear.
    ASSERT_TRUE(spinUntil([&] { return detail->model()->rowCount() > 0; }));
    flushEvents();
    EXPECT_FALSE(detail->errorLabel()->isVisible());
    EXPECT_TRUE(detail->table()->isVisible());
    const int shown = detail->model()->rowCount();

    // Records held: a failed refresh keeps them and says why over them.
    server().failNext(path, 502);
    click(detail->refreshButton());
    // Waits for the refresh to finish as well as for the message, so the row count below is read
    // after the controller has settled.
    ASSERT_TRUE(spinUntil([&] { return !detail->isBusy() && !detail->controller()->errorMessage.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(detail->errorLabel()->isVisible());
    EXPECT_TRUE(detail->table()->isVisible());
    EXPECT_EQ(detail->model()->rowCount(), shown);
}

TEST_F(DealPagesTest, memberLabelsAndDatesFollowTheirRules)
{
    LeadRecordData data;
    data.displayText = QStringLiteral("  Harbor renewal  ");
    data.name = QStringLiteral("ignored");
    EXPECT_EQ(DealListDetailScreenDesktop::memberLabel(data), QStringLiteral("Harbor renewal"));
    // A display text of nothing but spaces counts as missing, so the trimmed name is used instead.
    data.displayText = QStringLiteral("  ");
    data.name = QStringLiteral(" Pine upgrade ");
    EXPECT_EQ(DealListDetailScreenDesktop::memberLabel(data), QStringLiteral("Pine upgrade"));
    EXPECT_EQ(DealListDetailScreenDesktop::memberLabel(std::nullopt), QString());
    LeadListRecord record;
    record.objectId = 42;
    EXPECT_EQ(DealListDetailScreenDesktop::dealIdOf(record), 42);
    record.recordData = LeadRecordData {};
    // Once record data is present its own id decides, even when it is 0: the 42 still held in
    // objectId is not used.
    EXPECT_EQ(DealListDetailScreenDesktop::dealIdOf(record), 0) << "data with id 0 opens nothing";
    EXPECT_EQ(DealListDetailScreenDesktop::addedAtText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(DealListDetailScreenDesktop::addedAtText(QStringLiteral("soon")), QStringLiteral("soon"));
    const QString noon = QStringLiteral("2025-03-05T12:00:00Z");
    // The expected date is worked out in the local zone, so the test holds wherever it runs: noon
    // UTC on 5 March gives 05/03/2025 in London but 06/03/2025 in a zone 13 hours ahead.
    EXPECT_EQ(DealListDetailScreenDesktop::addedAtText(noon),
        QDateTime::fromString(noon, Qt::ISODate).toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace
