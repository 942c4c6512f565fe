// The find-leads pages beyond the first search, driven with clicks and keys
// against the stand-in: the company filter form with its chips, counts and
// size sheet; the example searches and the include switch sent with the
// prompt search; the results' people and companies and the outreach sheet;
// a past run's page with its PDF; the schedule editor with its pickers and
// time picker; the four history lists; the settings sliders, sequence and
// Save. PNGs at 1280 x 800.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/find_leads/add_schedule_controller.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/history_tab_controller.h"
#include "controller/find_leads/run_leads_controller.h"
#include "core/service_locator.h"
#include "pages/dev/fit_check.h"
#include "pages/find_leads/compact/find_leads_screen.h"
#include "pages/find_leads/compact/add_schedule_screen.h"
#include "pages/find_leads/compact/run_leads_screen.h"
#include "pages/find_leads/widgets/outreach_sheet.h"
#include "utils/desktop_hand_off.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QWheelEvent>
#include <QScrollBar>
#include <QScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

namespace {

class FindLeadsPagesTest : public ContactsTest {
protected:
    // Putting the controller starts its first loads, so the base fixture has to be up before it.
    // The window comes last and stays empty and unshown until a test calls host().
    void SetUp() override
    {
        ContactsTest::SetUp();
        // Made before the controller, so that a toast raised during its first loads is captured
        // too.
        toasts = std::make_unique<testing_support::ToastCapture>();
        c = core::put<FindLeadsController>();
        // Settings must have arrived, while for the ICPs and schedules it is enough that loading
        // has ended: those lists may be empty, and a test that needs an entry asserts so itself.
        ASSERT_TRUE(spinUntil(
            [this] { return c->settings.peek() && !c->isLoadingIcps.peek() && !c->isLoadingSchedules.peek(); }));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Owned by the window through its parent. Sheets and pickers are later looked up among the
        // window's children, so the overlay has to live in this window and not in one of its own.
        new OverlayHost(window.get());
    }
    // Takes things down in the reverse order of SetUp: the widgets hold pointers to the
    // controller, so they go first, and the base fixture goes last.
    void TearDown() override
    {
        window.reset();
        // Lets events queued by the destroyed widgets run before the toast capture and the base
        // fixture are gone.
        flushEvents();
        toasts.reset();
        ContactsTest::TearDown();
    }
    // The layout reparents the page to the window, which then owns it. The window has to be shown
    // before clicks and geometry mean anything. A second call adds its page below the first one
    // and does not replace it.
    void host(QWidget* page)
    {
        layout->addWidget(page);
        window->show();
        flushEvents();
    }
    // Returns the first match that is not hidden inside the window, or null. Tabs can keep hidden
    // pages with widgets of the same name, so a plain findChild could hand back one the user
    // cannot see. Being scrolled out of view does not count as hidden. Many callers use the result
    // unchecked, so a missing widget ends the test there.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // For widgets that share an object name, such as the switches in Settings or the remove
    // buttons of the size chips: the accessible name tells them apart.
    QWidget* findNamed(const QString& name, const QString& accessible) const
    {
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (w->isVisibleTo(window.get()) && w->accessibleName() == accessible)
                return w;
        return nullptr;
    }
    // Matches on the label's exact text but returns the row around it, which is what takes the
    // click. It tests isVisible(), so the window itself must be on screen, and null while the
    // sheet is still opening lets callers poll it with spinUntil.
    QWidget* sheetRow(const QString& label) const
    {
        for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("sheetRow")))
            if (row->isVisible())
                for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                    if (l->text() == label)
                        return row;
        return nullptr;
    }
    // A row of a multiple-choice sheet.
    QWidget* checkRow(const QString& label) const
    {
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->isVisible() && box->text() == label)
                return box;
        return nullptr;
    }
    // Finds a button by its exact caption, for those looked up without an object name. With equal
    // captions the first one wins.
    QWidget* button(const QString& text) const
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(window.get()) && b->text() == text)
                return b;
        return nullptr;
    }
    // Switches between the two halves of the search tab: 0 is the prompt search, 1 the ICP side.
    // The switcher is recognised by its class name within the search page, since other tabs may
    // hold switchers too.
    void openSearchMode(int segment)
    {
        QWidget* switcher = nullptr;
        for (QWidget* w : find(QStringLiteral("findLeadsSearch"))->findChildren<QWidget*>())
            if (QString::fromLatin1(w->metaObject()->className()) == u"CommonTabSwitcher" && w->isVisible())
                switcher = w;
        ASSERT_TRUE(switcher);
        // Aims at the middle of a half: at a width of 400, segment 0 is clicked at x = 400 * 1 / 4
        // = 100 and segment 1 at 400 * 3 / 4 = 300. It holds for two segments only.
        click(switcher, QPoint(switcher->width() * (1 + 2 * segment) / 4, switcher->height() / 2));
        flushEvents();
    }
    // The rectangle is in the strip's own coordinates, so the click goes to the strip and not to
    // the window. A failed assertion leaves this helper only; the calling test runs on.
    void openTab(const QString& strip, int i)
    {
        auto* tabs = find<AppTabBarCommonWidget>(strip);
        ASSERT_TRUE(tabs);
        click(tabs, tabs->buttonRect(i).center());
        flushEvents();
    }
    // Types into the line edit inside the chip field. Return is what turns the text into a chip;
    // without it the value would stay as unfinished text.
    void typeChip(const QString& field, const QString& value)
    {
        auto* chip = find<ChipInputField>(field);
        ASSERT_TRUE(chip) << field.toStdString();
        QLineEdit* edit = chip->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        click(edit);
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
        flushEvents();
    }
    // Gives one entry per section in the order the labels are found, with an empty string for a
    // hidden count. Skipping hidden labels instead would shift the later sections and make
    // value(1) point at the wrong one.
    QStringList sectionCounts() const
    {
        QStringList out;
        for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("filterSectionCount")))
            out << (l->isVisibleTo(window.get()) ? l->text() : QString());
        return out;
    }
    void shoot(const QString& name)
    {
        flushEvents();
        testing_support::saveScreenshot(window.get(), name);
    }

    // The history while every load of the runs meets `fail`: the failure
    // with Refresh, never "No runs yet"; Refresh once the server answers
    // brings the runs.
    void historyFailsThenRefresh(const std::function<void(const std::string&)>& fail)
    {
        // Rows left from an earlier load would keep the list on screen and hide the failure page,
        // so the runs start from nothing.
        c->runs.reset();
        // The fault is armed before the screen exists, so that no load the screen starts can slip
        // through and succeed.
        fail("/find-leads/runs/");
        host(createFindLeadsScreen(c));
        auto* strip = find<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
        click(strip, strip->buttonRect(3).center());
        // Both conditions matter: before the first load starts isLoading is false as well, and
        // only the error text shows that a load has ended badly.
        ASSERT_TRUE(
            spinUntil([this] { return !c->runs.state.isLoading.peek() && !c->runs.state.error.peek().isEmpty(); }));
        // Lets requests still on their way come in, so the checks below see the settled page and
        // not a moment between two loads.
        testing_support::waitForAnswers();
        flushEvents();
        ASSERT_EQ(c->runs.state.rowCount(), 0);
        QWidget* failed = find(QStringLiteral("workspaceErrorPage"));
        ASSERT_TRUE(failed);
        // Walks the visible labels because an empty list and a failed one both have no rows; the
        // wording is what separates them for the user.
        for (QLabel* l : window->findChildren<QLabel*>())
            EXPECT_FALSE(l->isVisibleTo(window.get()) && l->text() == u"No runs yet");
        shoot(QStringLiteral("find_leads_history_failed"));

        // Clears the armed fault first, or the request made by Refresh could meet it as well.
        server().resetControls();
        click(failed->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
        ASSERT_TRUE(spinUntil([this] { return c->runs.state.rowCount() > 0; }));
        flushEvents();
        // The failure can show as a full page or as a band, and both must be gone once rows are
        // there.
        EXPECT_FALSE(find(QStringLiteral("workspaceErrorPage")));
        EXPECT_FALSE(find(QStringLiteral("workspaceErrorBand")));
    }

    // Held by the service locator; the fixture only borrows it and must not delete it.
    FindLeadsController* c = nullptr;
    std::unique_ptr<QWidget> window;
    // Owned by the window. A test that replaces the window must set this again before calling
    // host(), or it would point at a deleted layout.
    QVBoxLayout* layout = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

// A user without ICPs: the ICP tab shows the company filter form.
class NoIcpPagesTest : public FindLeadsPagesTest {
protected:
    // Empties the state the first loads filled in, and hosts the screen only afterwards, so the
    // form is built without ICPs from the start.
    void SetUp() override
    {
        FindLeadsPagesTest::SetUp();
        c->icps = QList<UserIcpModel>();
        c->selectedIcp = std::nullopt;
        // Goes through the filters by casting the index, which relies on the FindLeadsFilter
        // values running from 0 to kFindLeadsFilterCount - 1 without gaps.
        for (int i = 0; i < kFindLeadsFilterCount; ++i)
            c->filter(FindLeadsFilter(i)) = QStringList();
        c->revenueMin = QString();
        c->revenueMax = QString();
        host(createFindLeadsScreen(c));
    }
};

} // namespace

// Fills the form step by step, checking the count line after the steps that change it, and ends
// with the prompt search. That search is a different half of the tab, so the body it posts shows
// that both halves read the same filters.
TEST_F(NoIcpPagesTest, theFilterFormCountsWhatItHoldsAndTheSearchSendsIt)
{
    openSearchMode(1);
    ASSERT_TRUE(find(QStringLiteral("companiesTabBody")));
    // Four sections, none with a count yet: an empty string stands for a hidden label.
    EXPECT_EQ(sectionCounts(), (QStringList { QString(), QString(), QString(), QString() }));
    typeChip(QStringLiteral("filter_industries_to_include"), QStringLiteral("Technology"));
    // The padded repeat is dropped as a duplicate, so with Finance the section reads 2 and not 3.
    typeChip(QStringLiteral("filter_industries_to_include"), QStringLiteral(" Technology "));
    typeChip(QStringLiteral("filter_industries_to_include"), QStringLiteral("Finance"));
    EXPECT_EQ(sectionCounts().value(0), QStringLiteral("2 filters applied"));
    typeChip(QStringLiteral("filter_countries_(include)"), QStringLiteral("Germany"));
    EXPECT_EQ(sectionCounts().value(1), QStringLiteral("1 filter applied"));

    // Sizes from the sheet: two ticked, then one chip closed.
    click(find(QStringLiteral("companySizesCard")));
    // The sheet opens after the click has returned, so its rows are polled for before they are
    // ticked.
    ASSERT_TRUE(spinUntil([this] { return checkRow(QStringLiteral("11-50")) != nullptr; }));
    click(checkRow(QStringLiteral("11-50")));
    click(checkRow(QStringLiteral("51-200")));
    click(find(QStringLiteral("sheetDone")));
    ASSERT_TRUE(spinUntil([this] { return c->companySizes.peek().size() == 2; }));
    flushEvents();
    // Two industries and two sizes share the first section; Germany is counted in its own.
    EXPECT_EQ(sectionCounts().value(0), QStringLiteral("4 filters applied"));
    click(findNamed(QStringLiteral("sizeChipRemove"), QStringLiteral("Remove 11-50")));
    flushEvents();
    EXPECT_EQ(c->companySizes.peek(), QStringList { QStringLiteral("51-200") });

    // A revenue bound counts nowhere; one that is no amount says it is not sent.
    auto* min = find<QLineEdit>(QStringLiteral("revenueMin"));
    click(min);
    QTest::keyClicks(min, QStringLiteral("$1,500"));
    auto* max = find<QLineEdit>(QStringLiteral("revenueMax"));
    click(max);
    QTest::keyClicks(max, QStringLiteral("lots"));
    flushEvents();
    // Two industries and the one size left. The two revenue texts sit in the same form but add
    // nothing.
    EXPECT_EQ(sectionCounts().value(0), QStringLiteral("3 filters applied"));
    shoot(QStringLiteral("find_leads_company_filters"));

    // Submit without an ICP is refused.
    click(find(QStringLiteral("findLeadsIcpButton")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please select an ICP profile")));

    // The prompt search carries what the form shows, and the include switch.
    openSearchMode(0);
    // Two industries, a country and a size.
    EXPECT_TRUE(find<QLabel>(QStringLiteral("findLeadsAiFilters"))->text().startsWith(QStringLiteral("4 filters")));
    auto* past = find<QCheckBox>(QStringLiteral("findLeadsIncludePast"));
    click(past, QPoint(8, past->height() / 2)); // on its box
    ASSERT_TRUE(c->includePastResults.peek());
    auto* prompt = find<QPlainTextEdit>(QStringLiteral("findLeadsPrompt"));
    click(prompt->viewport());
    QTest::keyClicks(prompt, QStringLiteral("Hotel groups"));
    click(find(QStringLiteral("findLeadsAiButton")));
    // A run id above zero means the server has accepted the search, so its body can be read.
    ASSERT_TRUE(spinUntil([this] { return c->runId() > 0; }));
    // This test needs only the request that started the run, so following the run's progress is
    // switched off.
    c->stopPolling();
    const json::Object body = lastBody("/find-leads/find/", "POST");
    EXPECT_TRUE(body.at("include_past_results").as_bool());
    const json::Object& filters = body.at("company_filters").as_object();
    // The text compare also fixes the key order and catches extra keys: lists left empty are not
    // sent, "$1,500" becomes 1500, and "lots" leaves no revenue_max.
    EXPECT_EQ(json::serialize(filters),
        R"({"include_industries":["Technology","Finance"],"include_countries":["Germany"],)"
        R"("company_sizes":["51-200"],"revenue_min":1500})");
}

// On the smallest window the example searches are taller than their sheet:
// the cards keep their height and scroll above Close, so each card's "Use
// this search" shows whole and the last one can be scrolled to and pressed.
TEST_F(FindLeadsPagesTest, theExampleSearchesScrollWholeAboveCloseOnTheSmallestWindow)
{
    // Resized before the screen is hosted, so it is laid out for this size from the beginning.
    window->resize(1200, 700);
    host(createFindLeadsScreen(c));
    click(find(QStringLiteral("findLeadsViewAllExamples")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("exampleSearches")) != nullptr; }));
    QWidget* sheet = find(QStringLiteral("exampleSearches"));
    // The sheet has to be at rest before it is measured; one still moving could look cut off when
    // it is not.
    testing_support::waitUntilStill(window.get());
    shoot(QStringLiteral("find_leads_example_searches_1200x700"));
    // Compared with an empty list rather than by size, so a failure prints which widgets are cut.
    EXPECT_EQ(fit_check::cutAtTopOrBottom(sheet), QStringList());
    const QList<QWidget*> uses = sheet->findChildren<QWidget*>(QStringLiteral("exampleUse"));
    ASSERT_FALSE(uses.isEmpty());
    auto* scroll = sheet->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // Scrolled with the wheel, as a user reaches the last card.
    for (int i = 0; i < 20 && scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum(); ++i) {
        // An angle delta of -120 is one notch of an ordinary mouse wheel, turned towards the user.
        // The pixel delta stays empty, as it does for such a mouse.
        QWheelEvent wheel(QPointF(scroll->viewport()->rect().center()),
            QPointF(scroll->viewport()->mapToGlobal(scroll->viewport()->rect().center())), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
        flushEvents();
    }
    testing_support::waitUntilStill(window.get());
    // Checked again at the far end, since cards that were whole at the top could still be squeezed
    // or clipped at the bottom.
    EXPECT_EQ(fit_check::cutAtTopOrBottom(sheet), QStringList());
    click(uses.last());
    ASSERT_TRUE(spinUntil([this] { return !c->prompt.peek().isEmpty(); }));
    // The text belongs to the last example, which proves that the click landed on that card and
    // not on one above it.
    EXPECT_EQ(c->prompt.peek(), QStringLiteral("Find founders of funded startups with 10\u2013200 employees."));
}

// Follows one search from an example to its results and on to outreach. The order matters: the
// search needs the prompt an example filled in, and the toggle and the outreach sheet need the
// leads it brought back.
TEST_F(FindLeadsPagesTest, exampleSearchesFillThePromptAndResultsToggleToCompanies)
{
    host(createFindLeadsScreen(c));
    // Clear is offered only while there is text, so it is missing here and found again after the
    // example is chosen.
    EXPECT_FALSE(find(QStringLiteral("findLeadsPromptClear")));
    click(button(QStringLiteral("FinTech CTOs")));
    EXPECT_EQ(c->prompt.peek(), QStringLiteral("CTOs at fintech startups in London, series A or B"));
    ASSERT_TRUE(find(QStringLiteral("findLeadsPromptClear")));
    click(find(QStringLiteral("findLeadsPromptClear")));
    flushEvents();
    // Reads the box and not the controller, to show that clearing reaches the widget.
    EXPECT_TRUE(find<QPlainTextEdit>(QStringLiteral("findLeadsPrompt"))->toPlainText().isEmpty());

    click(find(QStringLiteral("findLeadsViewAllExamples")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("exampleSearches")) != nullptr; }));
    shoot(QStringLiteral("find_leads_example_searches"));
    click(find(QStringLiteral("exampleClose")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("exampleSearches")) == nullptr; }));
    // Closing the sheet must not choose anything: the prompt is still as empty as before.
    EXPECT_TRUE(c->prompt.peek().isEmpty());
    click(find(QStringLiteral("findLeadsViewAllExamples")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("exampleUse")) != nullptr; }));
    // Several cards carry this name; find() takes the first, so the first example's text is
    // expected below.
    click(find(QStringLiteral("exampleUse")));
    ASSERT_TRUE(spinUntil([this] { return !c->prompt.peek().isEmpty(); }));
    EXPECT_EQ(
        c->prompt.peek(), QStringLiteral("VP of Sales at SaaS companies in North America, 50\u2013500 employees"));

    click(find(QStringLiteral("findLeadsAiButton")));
    // Given 20 seconds because the run must first be started and then bring back its leads, which
    // takes more than one request.
    ASSERT_TRUE(spinUntil([this] { return !c->runLeads.peek().isEmpty(); }, std::chrono::seconds(20)));
    flushEvents();
    EXPECT_TRUE(find<QLabel>(QStringLiteral("findLeadsStatus"))->text().endsWith(QStringLiteral(" Found")));
    const int people = int(window->findChildren<QWidget*>(QStringLiteral("findLeadsLeadCard")).size());
    // One card per lead, counted whether or not it is scrolled into view.
    EXPECT_EQ(people, c->runLeads.peek().size());
    auto* toggle = find(QStringLiteral("findLeadsResultsToggle"));
    // The right half of a two-part toggle is the companies side, so the click goes to three
    // quarters of its width.
    click(toggle, QPoint(toggle->width() * 3 / 4, toggle->height() / 2));
    flushEvents();
    EXPECT_EQ(c->resultsTab.peek(), 1);
    // Leads of one company share a card, so the count is that of the groups and can be lower than
    // the number of people.
    EXPECT_EQ(
        window->findChildren<QWidget*>(QStringLiteral("findLeadsCompanyCard")).size(), c->companiesGrouped().size());
    shoot(QStringLiteral("find_leads_results_companies"));

    // The outreach sheet: a type chosen, started, closed with its toast.
    click(find(QStringLiteral("findLeadsOutreach")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("outreachSheet")) != nullptr; }));
    shoot(QStringLiteral("find_leads_outreach_sheet"));
    click(find(QStringLiteral("outreachOption_email")));
    click(find(QStringLiteral("outreachStart")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Outreach started successfully")); }));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("outreachSheet")) == nullptr; }));
    // The path holds the id of the run just made, so the body is known to belong to this run. No
    // password was typed, and it is sent as an empty string rather than left out.
    const json::Object body
        = lastBody(("/find-leads/runs/" + std::to_string(c->runId()) + "/outreach/").c_str(), "POST");
    EXPECT_EQ(json::serialize(body), R"({"outreach_type":"email","password":"","from_email":false})");
}

// Takes one finished run through its page, a double tap on Download, the file on disk and the
// clean-up when the page closes.
TEST_F(FindLeadsPagesTest, aRunPageShowsItsLeadsAndHandsOverItsPdf)
{
    // Loaded afresh and awaited, so the choice below is made from what the server holds now.
    c->runs.state.rows.clear();
    testing_support::await(c->runs.load());
    std::optional<FindLeadsRunModel> run;
    // There is no break, so the last fitting run is taken. It must be completed and have leads, or
    // the page would have no cards to count.
    for (const FindLeadsRunModel& r : c->runs.state.rows.peek())
        if (r.status == u"completed" && r.leadsCount > 0)
            run = r;
    ASSERT_TRUE(run);
    // The locator takes ownership; rc stays usable until remove() is called for this type.
    auto* rc = core::ServiceLocator::instance().put(std::make_unique<RunLeadsController>(*run));
    host(createRunLeadsScreen(rc));
    ASSERT_TRUE(spinUntil([rc] { return !rc->isLoading.peek(); }));
    flushEvents();
    EXPECT_FALSE(rc->hasError.peek());
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("findLeadsLeadCard")).size(), rc->leads.peek().size());
    // Holds whichever run was picked: the button has to be there exactly when the controller
    // offers enrichment.
    EXPECT_EQ(find(QStringLiteral("runLeadsEnrich")) != nullptr, rc->offersEnrichment());
    shoot(QStringLiteral("find_leads_run_leads"));

    QString opened;
    // Replaces the program that would open the PDF with one that notes the path and reports
    // success. The lambda refers to a local variable, so the earlier opener is put back as soon as
    // the path is known.
    const auto previous = desktop_hand_off::setOpener([&opened](const QString& path) {
        opened = path;
        return true;
    });
    // The answer waits, so the second tap comes while the first download
    // is on its way, however fast the machine.
    server().delayNext("/find-leads/runs/" + std::to_string(run->id) + "/download/", 500);
    click(find(QStringLiteral("runLeadsDownload")));
    click(find(QStringLiteral("runLeadsDownload")));
    ASSERT_TRUE(spinUntil([&] { return !opened.isEmpty(); }));
    desktop_hand_off::setOpener(previous);
    EXPECT_TRUE(opened.endsWith(QStringLiteral("/run_%1_leads.pdf").arg(run->id)));
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    // The mask picks out the read bits of group and others, and nothing may remain: a list of
    // leads is for its user alone.
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Two taps, one request: the second is ignored while the first download is under way.
    EXPECT_EQ(calls(("/find-leads/runs/" + std::to_string(run->id) + "/download/").c_str()), 1);
    file.close();
    // The page goes before its controller, since its widgets still point at it.
    window.reset();
    core::ServiceLocator::instance().remove<RunLeadsController>();
    // The private folder goes with the page's controller.
    EXPECT_TRUE(spinUntil([&] { return !QFile::exists(opened); }));
}

// Covers the way out when opening fails: a toast says so, a file dialog offers to save, and the
// PDF ends up at the chosen place.
TEST_F(FindLeadsPagesTest, aRunPdfThatNoProgramOpensIsSaidSoAndSavedWhereTheUserChooses)
{
    c->runs.state.rows.clear();
    testing_support::await(c->runs.load());
    std::optional<FindLeadsRunModel> run;
    for (const FindLeadsRunModel& r : c->runs.state.rows.peek())
        if (r.status == u"completed" && r.leadsCount > 0)
            run = r;
    ASSERT_TRUE(run);
    auto* rc = core::ServiceLocator::instance().put(std::make_unique<RunLeadsController>(*run));
    host(createRunLeadsScreen(rc));
    ASSERT_TRUE(spinUntil([rc] { return !rc->isLoading.peek(); }));
    flushEvents();
    // Must stand before the click, so that the attempt to open the PDF meets the failing helpers.
    // It lasts until the end of the test.
    testing_support::FailingDesktopHelpers helpers;
    QTemporaryDir kept;
    click(find(QStringLiteral("runLeadsDownload")));
    const QString none = QStringLiteral("No program on this computer could open the PDF.");
    ASSERT_TRUE(spinUntil([this, &none] { return toasts->failures().contains(none); }))
        << toasts->messages().join(u'|').toStdString();
    // Opening really was tried, on the controller's own copy of the file, before the user was told
    // that it failed.
    EXPECT_TRUE(helpers.called().startsWith(QStringLiteral("xdg-open ") + rc->pdfPath()))
        << helpers.called().toStdString();
    const QString target = kept.filePath(QStringLiteral("run.pdf"));
    // Fails if no dialog came up. The target lies in a temporary folder that is removed with the
    // test.
    ASSERT_TRUE(testing_support::answerFileDialog(target));
    QFile saved(target);
    ASSERT_TRUE(spinUntil([&] { return saved.exists(); }));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The first four bytes show that the document itself was written, not an empty or half-made
    // file.
    EXPECT_EQ(saved.read(4), "%PDF");
    EXPECT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Saved run.pdf")); }));
    window.reset();
    core::ServiceLocator::instance().remove<RunLeadsController>();
}

TEST_F(FindLeadsPagesTest, theScheduleEditorCreatesWithItsPickersAndTimePicker)
{
    // Built without a schedule, so the page is in its "new" state, and saving sends a POST.
    auto* ac = core::ServiceLocator::instance().put(std::make_unique<AddScheduleController>());
    host(createAddScheduleScreen(ac));
    // A blank name is refused under the field.
    click(find(QStringLiteral("scheduleSave")));
    flushEvents();
    ASSERT_TRUE(find(QStringLiteral("scheduleNameError")));
    auto* name = find<QLineEdit>(QStringLiteral("scheduleName"));
    click(name);
    // Padded on purpose: the body checked at the end carries the name without the spaces.
    QTest::keyClicks(name, QStringLiteral("  Weekly hotels "));
    EXPECT_EQ(
        find<QLabel>(QStringLiteral("scheduleIcpText"))->text(), QStringLiteral("Boutique hotel groups (Default)"));

    click(find(QStringLiteral("scheduleFrequency")));
    ASSERT_TRUE(spinUntil([this] { return sheetRow(QStringLiteral("Weekly")) != nullptr; }));
    click(sheetRow(QStringLiteral("Weekly")));
    // Choosing Weekly sets the day to the first one of the week, Monday. Picking Thursday
    // afterwards shows that the default can be changed.
    ASSERT_TRUE(spinUntil([this] { return find<QLabel>(QStringLiteral("scheduleDayText"))->text() == u"Monday"; }));
    click(find(QStringLiteral("scheduleDay")));
    ASSERT_TRUE(spinUntil([this] { return sheetRow(QStringLiteral("Thursday")) != nullptr; }));
    click(sheetRow(QStringLiteral("Thursday")));
    ASSERT_TRUE(spinUntil([ac] { return ac->draft.peek().day == u"Thursday"; }));

    click(find(QStringLiteral("scheduleTime")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("timePickerEdit")) != nullptr; }));
    auto* time = find<QTimeEdit>(QStringLiteral("timePickerEdit"));
    time->setFocus();
    // Keys act on the selected section. Up adds one hour to the 9 it starts from, and the digits 4
    // and 5 then replace the minutes, which gives 10:45.
    time->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(time, Qt::Key_Up); // 10 o'clock
    time->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(time, QStringLiteral("45"));
    const QTime picked = time->time();
    EXPECT_EQ(picked, QTime(10, 45));
    shoot(QStringLiteral("find_leads_schedule_time_picker"));
    click(find(QStringLiteral("pickerOk")));
    const QString shownTime = schedule_options::formatTime(picked);
    ASSERT_TRUE(spinUntil([&] { return find<QLabel>(QStringLiteral("scheduleTimeText"))->text() == shownTime; }));

    click(find(QStringLiteral("scheduleDestination_contacts")));
    auto* slider = window->findChildren<CommonSliderWidget*>().value(0);
    CommonSliderTrack* track = slider->track();
    // Two pixels inside the right end, where a click sets the highest value; it is the 200 sent as
    // "cap".
    click(track, QPoint(track->width() - 2, track->height() / 2));
    flushEvents();
    shoot(QStringLiteral("find_leads_schedule_editor"));
    click(find(QStringLiteral("scheduleSave")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Schedule created")); }));
    const json::Object body = lastBody("/find-leads/schedules/", "POST");
    // Compared as one text, so a missing, extra or reordered key fails as well. The ICP is the
    // selected one, and the time is the very text the page showed.
    EXPECT_EQ(json::serialize(body),
        QStringLiteral(R"({"name":"Weekly hotels","prompt":"","user_icp":%1,"frequency":"Weekly","day":"Thursday",)"
                       R"("run_time":"%2","cap":200,"destination":"contacts","notify":true,"active":true})")
            .arg(c->selectedIcp.peek()->id)
            .arg(shownTime)
            .toUtf8());
    // The toast alone does not prove that the list knows the new schedule, so the shared
    // controller's list is polled for it.
    ASSERT_TRUE(spinUntil([this] {
        const auto& list = c->schedules.peek();
        return std::any_of(
            list.begin(), list.end(), [](const FindLeadsScheduleModel& s) { return s.name == u"Weekly hotels"; });
    }));
}

TEST_F(FindLeadsPagesTest, editingAScheduleSavesAndDeletesAfterConfirming)
{
    ASSERT_FALSE(c->schedules.peek().isEmpty());
    // A copy, not a reference: saving and deleting change the list, and the id and name are still
    // needed afterwards.
    const FindLeadsScheduleModel s = c->schedules.peek().first();
    auto* ac = core::ServiceLocator::instance().put(std::make_unique<AddScheduleController>(s));
    host(createAddScheduleScreen(ac));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("scheduleName"))->text(), s.name);
    click(find(QStringLiteral("scheduleDestination_deals")));
    click(find(QStringLiteral("scheduleSave")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Schedule updated")); }));
    // An edit goes to the schedule's own address as a PATCH, where a new schedule is posted to the
    // list.
    EXPECT_EQ(lastBody(("/find-leads/schedules/" + std::to_string(s.id) + "/").c_str(), "PATCH")
                  .at("destination")
                  .as_string(),
        "deals");
    click(find(QStringLiteral("scheduleDelete")));
    QWidget* confirm = nullptr;
    // The page and the confirmation both have a button reading "Delete". Leaving out the page's
    // own object name finds the one in the dialog; nothing is deleted before that is pressed.
    ASSERT_TRUE(spinUntil([&] {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == u"Delete" && b->objectName() != u"scheduleDelete")
                confirm = b;
        return confirm != nullptr;
    }));
    click(confirm);
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Schedule deleted")); }));
    // Other schedules may remain; only the deleted id must be gone.
    for (const FindLeadsScheduleModel& left : c->schedules.peek())
        EXPECT_NE(left.id, s.id);
}

TEST_F(FindLeadsPagesTest, historyListsByTriggerAndTheSchedulerAlwaysOffersAdd)
{
    host(createFindLeadsScreen(c));
    auto* strip = find<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
    click(strip, strip->buttonRect(3).center());
    ASSERT_TRUE(spinUntil([this] { return c->runs.state.rowCount() > 0; }));
    flushEvents();
    // The history tab puts its own controller in the locator, so it can be looked up only after
    // the tab has been opened.
    auto* history = core::find<HistoryTabController>();
    ASSERT_TRUE(history);
    // Starts at 1 because list 0 has an empty trigger and mixes the kinds, so its runs cannot be
    // checked against a single one.
    for (int list = 1; list < HistoryTabController::kLists; ++list) {
        openTab(QStringLiteral("historyTabs"), list);
        const int cards = int(window->findChildren<QWidget*>(QStringLiteral("findLeadsRunCard")).size());
        int shown = 0;
        // Adds 1 for a visible card and 0 for a hidden one. The total is compared with the
        // controller's list, since cards of other lists may exist but be hidden.
        for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("findLeadsRunCard")))
            shown += card->isVisibleTo(window.get());
        EXPECT_GT(cards, 0);
        EXPECT_EQ(shown, history->runsOf(list).size()) << list;
        for (const FindLeadsRunModel& r : history->runsOf(list))
            EXPECT_EQ(r.trigger, HistoryTabController::triggerOf(list));
    }
    // A scheduled run carries its own badge.
    bool scheduledBadge = false;
    // The loop ends on the scheduled list, so its cards are the ones on show here; one visible
    // badge is enough.
    for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("findLeadsBadge")))
        scheduledBadge |= l->isVisibleTo(window.get()) && l->text() == u"Scheduled";
    EXPECT_TRUE(scheduledBadge);
    shoot(QStringLiteral("find_leads_history_scheduled"));

    // With no schedules the scheduler still offers the editor.
    c->schedules = QList<FindLeadsScheduleModel>();
    click(strip, strip->buttonRect(2).center());
    flushEvents();
    EXPECT_TRUE(find(QStringLiteral("scheduleAdd")));
    EXPECT_TRUE(button(QStringLiteral("New schedule")));
}

// "Load more" follows the last run card: it never lies over a card, shown
// or scrolled under the view, at either desktop size.
TEST_F(FindLeadsPagesTest, loadMoreLiesUnderTheLastRunCardNeverOverOne)
{
    // Each size gets a new window, while the controller and the runs it has loaded stay the same.
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        // Destroys the earlier page along with its window. The layout pointer is stale from here
        // until it is set again below.
        window.reset();
        window = std::make_unique<QWidget>();
        window->resize(size);
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        new OverlayHost(window.get());
        host(createFindLeadsScreen(c));
        auto* strip = find<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
        click(strip, strip->buttonRect(3).center());
        ASSERT_TRUE(spinUntil([this] { return c->runs.state.rowCount() > 0 && !c->runs.state.isLoading.peek(); }));
        // Without a further page there would be no button to measure, so this is asserted first.
        ASSERT_TRUE(c->runs.state.hasMore.peek()) << "the stand-in holds more runs than a page";
        flushEvents();
        QWidget* more = find(QStringLiteral("historyLoadMore"));
        ASSERT_TRUE(more);
        // Cards and button have different parents, so their rectangles are mapped to the window
        // before they are compared. Cards scrolled out of view have a place too and are checked as
        // well.
        const QRect button(more->mapTo(window.get(), QPoint(0, 0)), more->size());
        QList<QWidget*> cards;
        for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("findLeadsRunCard")))
            if (card->isVisibleTo(window.get()))
                cards << card;
        ASSERT_FALSE(cards.isEmpty());
        int lastBottom = 0;
        for (QWidget* card : cards) {
            const QRect laid(card->mapTo(window.get(), QPoint(0, 0)), card->size());
            EXPECT_FALSE(laid.intersects(button)) << "over a card at y " << laid.top();
            lastBottom = std::max(lastBottom, laid.bottom());
        }
        // QRect's bottom() is top + height - 1, so strictly greater still allows touching: a card
        // at 100 with height 50 has its bottom at 149, and a button at 150 passes.
        EXPECT_GT(button.top(), lastBottom) << "under the last card";
        shoot(QStringLiteral("find_leads_history_load_more_%1x%2").arg(size.width()).arg(size.height()));
    }
}

// Download (and Enrich, when offered) stand over Outreach as wide as it,
// whether the run offers Enrich or not.
TEST_F(FindLeadsPagesTest, aRunsActionRowsEndWhereOutreachEnds)
{
    c->runs.state.rows.clear();
    testing_support::await(c->runs.load());
    // The manual kind comes first, then the scheduled one, the only kind that can offer Enrich.
    for (const bool scheduled : { false, true }) {
        SCOPED_TRACE(scheduled);
        std::optional<FindLeadsRunModel> run;
        for (const FindLeadsRunModel& r : c->runs.state.rows.peek())
            if (r.status == u"completed" && r.leadsCount > 0 && (r.trigger == u"scheduled") == scheduled)
                run = r;
        // A kind with no fitting run is passed over, not failed.
        if (!run)
            continue;
        auto* rc = core::ServiceLocator::instance().put(std::make_unique<RunLeadsController>(*run));
        QWidget* screen = createRunLeadsScreen(rc);
        host(screen);
        ASSERT_TRUE(spinUntil([rc] { return !rc->isLoading.peek(); }));
        flushEvents();
        QWidget* download = find(QStringLiteral("runLeadsDownload"));
        QWidget* outreach = find(QStringLiteral("runLeadsOutreach"));
        ASSERT_TRUE(download && outreach);
        QWidget* enrich = find(QStringLiteral("runLeadsEnrich"));
        EXPECT_EQ(enrich != nullptr, rc->offersEnrichment());
        const auto inWindow = [this](QWidget* w) { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); };
        EXPECT_EQ(inWindow(download).left(), inWindow(outreach).left());
        // The right edge belongs to Enrich when it is there and to Download otherwise, so one
        // check serves both layouts.
        EXPECT_EQ(inWindow(enrich ? enrich : download).right(), inWindow(outreach).right());
        shoot(QStringLiteral("find_leads_run_actions_%1").arg(scheduled ? u"scheduled" : u"manual"));
        // The screen goes first, as it uses rc. The window is kept, so without this the next turn
        // would find the old page's buttons beside the new ones.
        delete screen;
        core::ServiceLocator::instance().remove<RunLeadsController>();
    }
}

TEST_F(FindLeadsPagesTest, aHistoryThatIsRefusedSaysWhyWithARefreshNeverNoRuns)
{
    // The server answers, but with status 500.
    historyFailsThenRefresh([](const std::string& path) { server().failNext(path, 500, 10); });
    shoot(QStringLiteral("find_leads_history_refreshed"));
}

TEST_F(FindLeadsPagesTest, aHistoryThatCannotBeReadSaysWhyWithARefreshNeverNoRuns)
{
    // Here an answer arrives but cannot be parsed; the user must see the same failure page and not
    // an empty history.
    historyFailsThenRefresh([](const std::string& path) { server().malformNext(path, 10); });
}

// The boxes one types into on Find Leads are the kit's fields, dressed as
// the rest of its forms: the AI search prompt, the Settings tab's
// recipients and password, and the schedule's name; each takes what is typed.
TEST_F(FindLeadsPagesTest, itsTextBoxesAreTheKitsFields)
{
    // Climbs from the editor through its parents, since the kit's field wraps the line edit or
    // text box that find() returns. False means no such field was met up to the window.
    const auto inKitField = [](QWidget* editor) {
        for (QWidget* w = editor; w; w = w->parentWidget())
            if (qobject_cast<AppTextField*>(w))
                return true;
        return false;
    };
    host(createFindLeadsScreen(c));
    openSearchMode(0);
    auto* prompt = find<QPlainTextEdit>(QStringLiteral("findLeadsPrompt"));
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(inKitField(prompt)) << "a stock prompt box";
    // A QPlainTextEdit takes the mouse on its viewport, so a click meant to give it the focus goes
    // there.
    click(prompt->viewport());
    // Types into whichever widget has the focus, so the text arrives only if the click really
    // moved the focus into the field.
    testing_support::typeIntoFocus(QStringLiteral("Hotel groups"));
    EXPECT_EQ(c->prompt.peek(), QStringLiteral("Hotel groups"));
    shoot(QStringLiteral("find_leads_prompt_kit_field"));

    openTab(QStringLiteral("findLeadsTabs"), 4);
    for (const char* name : { "settingsRecipients", "findLeadsSettingsPassword" }) {
        auto* edit = find<QLineEdit>(QLatin1String(name));
        ASSERT_TRUE(edit) << name;
        EXPECT_TRUE(inKitField(edit)) << name << " is a stock box";
    }
    auto* recipients = find<QLineEdit>(QStringLiteral("settingsRecipients"));
    click(recipients);
    // The box may already hold saved recipients; selecting them makes the typed text replace them,
    // as the exact compare below needs.
    recipients->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("ops@harborpine.example"));
    EXPECT_EQ(c->settingsDraft.peek().recipients, QStringLiteral("ops@harborpine.example"));
    shoot(QStringLiteral("find_leads_settings_kit_fields"));

    auto* ac = core::ServiceLocator::instance().put(std::make_unique<AddScheduleController>());
    // The schedule page is added to the same window below the first one. The lookup stays clear
    // because "scheduleName" belongs to the editor.
    host(createAddScheduleScreen(ac));
    auto* name = find<QLineEdit>(QStringLiteral("scheduleName"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(inKitField(name)) << "a stock schedule name box";
    click(name);
    testing_support::typeIntoFocus(QStringLiteral("Weekly hotels"));
    EXPECT_EQ(ac->draft.peek().name, QStringLiteral("Weekly hotels"));
    shoot(QStringLiteral("find_leads_schedule_kit_field"));
}

TEST_F(FindLeadsPagesTest, settingsSendEveryFieldTheyShow)
{
    host(createFindLeadsScreen(c));
    auto* strip = find<AppTabBarCommonWidget>(QStringLiteral("findLeadsTabs"));
    click(strip, strip->buttonRect(4).center());
    flushEvents();
    // Slack alerts and ask-before-outreach, by their switches.
    click(findNamed(QStringLiteral("findLeadsSwitch"), QStringLiteral("In-app & Slack alerts")));
    click(findNamed(QStringLiteral("findLeadsSwitch"), QStringLiteral("Ask before starting outreach")));
    // Read after the clicks because the starting values come from the server: what counts is that
    // the body carries whatever the switches now show.
    const bool slack = c->settingsDraft.peek().slackAlerts;
    const bool ask = c->settingsDraft.peek().askBeforeOutreach;
    // A sequence the server lists.
    ASSERT_FALSE(c->sequences.peek().isEmpty());
    click(find(QStringLiteral("settingsSequence")));
    // Copied before it is chosen; its label finds the row and its id is what the draft and the
    // body hold.
    const FindLeadsSequence pick = c->sequences.peek().last();
    ASSERT_TRUE(spinUntil([&] { return sheetRow(pick.label()) != nullptr; }));
    click(sheetRow(pick.label()));
    ASSERT_TRUE(spinUntil([&] { return c->settingsDraft.peek().defaultSequence == pick.id; }));
    // A limit of people to enrich, the slider at its maximum.
    click(find(QStringLiteral("settingsEnrichLimitChoice")));
    flushEvents();
    auto* limit = find<CommonSliderWidget>(QStringLiteral("settingsEnrichLimit"));
    ASSERT_TRUE(limit);
    CommonSliderTrack* track = limit->track();
    // Near the right end for the maximum, 100; the threshold below is clicked near its left end
    // for the minimum, 1. The two ends are easy to hit at any track width.
    click(track, QPoint(track->width() - 2, track->height() / 2));
    auto* threshold = find<CommonSliderWidget>(QStringLiteral("settingsThreshold"));
    click(threshold->track(), QPoint(2, threshold->track()->height() / 2));
    flushEvents();
    shoot(QStringLiteral("find_leads_settings_full"));
    click(find(QStringLiteral("findLeadsSaveSettings")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Settings saved successfully")); }));
    const json::Object body = lastBody("/find-leads/settings/", "PATCH");
    EXPECT_EQ(body.at("slack_alerts").as_bool(), slack);
    EXPECT_EQ(body.at("ask_before_outreach").as_bool(), ask);
    EXPECT_EQ(body.at("default_sequence").as_string(), pick.id.toStdString());
    EXPECT_EQ(body.at("email_enrich_limit").as_int64(), 100);
    EXPECT_EQ(body.at("threshold").as_int64(), 1);
    // No password was typed, so the key is left out altogether and the request says nothing about
    // the stored one.
    EXPECT_FALSE(body.contains("outreach_password"));
    // Read back as saved.
    ASSERT_TRUE(spinUntil([this] { return !c->isLoadingSettings.peek() && c->settings.peek(); }));
    // Read from the controller's settings and not from the draft, so the values are those held
    // after the save and not merely what the form was given.
    EXPECT_EQ(c->settings.peek()->emailEnrichLimit, std::optional<qint64>(100));
    EXPECT_EQ(c->settings.peek()->defaultSequence, pick.id);
}
