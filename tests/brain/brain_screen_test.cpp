// The Brain page driven by clicks and keys: every tab with its save button
// and badges, the stop keywords, a knowledge section's edit, the opening
// mode, the previews, the lead plans and a whole onboarding chat to its
// finalize. PNGs of each tab at 1280 × 800 and 1200 × 700 and of the chat.

#include "brain_fixture.h"

#include "../support/grown_rows.h"
#include "../support/screen_support.h"
#include "common_widgets/chat/typing_indicator.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_view_toggle.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/brain/onboard_chat_controller.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_icp_tab_desktop.h"
#include "pages/brain/desktop/brain_onboarding_tab_desktop.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "pages/brain/desktop/brain_stage_preview_dialog_desktop.h"
#include "utils/json.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

namespace {

// Collects the texts of the labels named `name` that are not hidden inside `root`, in the order
// findChildren walks the tree. Tests compare the result with whole lists, so both the order and a
// stray extra label count.
QStringList shownTexts(QWidget* root, const QString& name)
{
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>(name))
        if (l->isVisibleTo(root))
            out << l->text();
    return out;
}

// A desktop brain page alone on its window (with the overlay host), shown.
struct BrainWindow {
    // Held by value, so it takes the page and the overlay host with it when the struct goes out of
    // scope. The controller is passed in and is not owned here, so it has to outlive the window.
    QWidget window;
    BrainScreenDesktop* page = nullptr;

    // The page fills the window without margins, so a picture taken at a given size is a picture
    // of the page at that size. The flush at the end lets the first layout and the events of
    // showing pass before a test looks for widgets.
    BrainWindow(BrainController* c, QSize size)
    {
        window.resize(size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new BrainScreenDesktop(c, &window);
        layout->addWidget(page);
        new OverlayHost(&window);
        window.show();
        flushEvents();
    }
    // The visible widget named `name`, if any.
    QWidget* shown(const QString& name)
    {
        // A widget may exist and still be hidden, so each match is asked whether it would be
        // visible within the window. With several visible matches the first one found is returned,
        // and null means that none is in view.
        for (auto* w : window.findChildren<QWidget*>(name))
            if (w->isVisibleTo(&window))
                return w;
        return nullptr;
    }
};

} // namespace

class BrainScreenTest : public BrainTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since brain() builds on what it prepares. The page is
        // then made over the controller that brain() returns, so the page starts from that
        // controller's state.
        BrainTest::SetUp();
        c = brain();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new BrainScreenDesktop(c, window.get());
        layout->addWidget(page);
        overlay = new OverlayHost(window.get());
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, because the page was built on the
        // controller `c`. The flush lets events left by the destruction run while the fixture
        // still stands.
        window.reset();
        flushEvents();
        BrainTest::TearDown();
    }
    // Returns the first widget of type T with that name that is visible in the window, or null. A
    // hidden widget counts as missing, so a wait for `find(...) == nullptr` ends when a widget is
    // hidden as well as when it is destroyed.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // Goes through the pill as a user would, then checks that the page followed. A failed ASSERT
    // inside a helper leaves the helper and not the test, so a test goes on after a failed open()
    // with the failure recorded.
    void open(int tab)
    {
        click(page->tabStrip()->pill(tab));
        flushEvents();
        ASSERT_EQ(page->tabIndex(), tab);
    }
    // Takes two pictures and leaves the window at 1280 × 800, whatever size it had before. A test
    // that needs the smaller size afterwards has to resize again.
    void shoot(const QString& name)
    {
        window->resize(1280, 800);
        flushEvents();
        testing_support::saveScreenshot(window.get(), name);
        window->resize(1200, 700);
        flushEvents();
        testing_support::saveScreenshot(window.get(), name + QStringLiteral("_1200x700"));
        window->resize(1280, 800);
        flushEvents();
    }
    // The click gives the field the focus, and the keys then go to whichever widget has it.
    // Nothing is cleared first, so a field that already holds text keeps it unless the test
    // selects or clears it.
    void typeInto(QWidget* field, const QString& text)
    {
        click(field);
        testing_support::typeIntoFocus(text);
    }

    // Not owned by this class. It is valid from SetUp to the base TearDown.
    BrainController* c = nullptr;
    // Owner of `page` and `overlay` through Qt's parent and child tree. Both pointers are dead
    // once this is reset, so TearDown must not use them afterwards.
    std::unique_ptr<QWidget> window;
    BrainScreenDesktop* page = nullptr;
    OverlayHost* overlay = nullptr;
};

// Walks the tabs by clicks and checks content, save button and requests for each. The page already
// stands on tab 0, so that tab comes last in the table: clicking it first would change nothing.
TEST_F(BrainScreenTest, everyTabOpensByClickWithItsSaveButtonAndBadges)
{
    const struct {
        int tab;
        const char* content;
        bool save;
        const char* png;
    } tabs[] = {
        { 1, "brainOnboardingTab", true, "brain_onboarding_tab" },
        { 2, "brainIdentityTab", true, "brain_identity_tab" },
        { 3, "brainKnowledgeTab", true, "brain_knowledge_tab" },
        { 4, "brainConversationTab", true, "brain_conversation_tab" },
        { 5, "brainLeadPlanTab", false, "brain_lead_plan_tab" },
        { 0, "brainIcpTab", false, "brain_icp_tab" },
    };
    EXPECT_EQ(page->tabIndex(), 0);
    EXPECT_FALSE(page->saveButton()->isVisible());
    for (const auto& t : tabs) {
        // Read before the click, because the opening of the tab itself may start the request.
        // Reading it afterwards could miss the call that is to be counted.
        const int prompts = calls("/api/sdr/stage-prompts");
        open(t.tab);
        EXPECT_EQ(page->tabContent()->objectName(), QString::fromLatin1(t.content));
        EXPECT_EQ(page->saveButton()->isVisible(), t.save) << t.tab;
        // The stage prompts are asked for when the conversation tab is opened, so exactly one more
        // call is expected than before the click.
        if (t.tab == 4)
            EXPECT_TRUE(spinUntil([&] { return calls("/api/sdr/stage-prompts") == prompts + 1; }));
        if (t.tab == 5)
            EXPECT_TRUE(spinUntil([this] { return find(QStringLiteral("brainLeadPlanCard")) != nullptr; }));
        // Answers still on their way would leave loading states in the pictures and could add
        // calls to the counts of the next tab.
        testing_support::waitForAnswers();
        flushEvents();
        shoot(QString::fromLatin1(t.png));
    }
    // The same tab again fetches nothing.
    const int leads = calls("/ai-sdr/leads/");
    page->selectTab(0);
    // Leaving tab 5 and coming back does fetch the lead plans anew, one call more. The second
    // click below lands on the pill of the tab already open, and the count must stay at that one
    // call.
    open(5);
    EXPECT_TRUE(spinUntil([&] { return calls("/ai-sdr/leads/") == leads + 1; }));
    testing_support::waitForAnswers();
    click(page->tabStrip()->pill(5));
    flushEvents();
    // Waiting before the count is compared gives an unwanted request time to show up. Without the
    // wait the check could pass too early.
    testing_support::waitForAnswers();
    EXPECT_EQ(calls("/ai-sdr/leads/"), leads + 1);
}

// A refused load of the lead plans says why with its Refresh over the plans
// held, never "No lead plans found"; the Refresh asks again.
TEST_F(BrainScreenTest, aRefusedLeadPlansLoadSaysWhyAndItsRefreshShowsThePlans)
{
    // Requests from the page's start are let through first, so that the failure set next meets the
    // load made by opening the tab.
    testing_support::waitForAnswers();
    server().failNext("/ai-sdr/leads/", 500);
    open(5);
    QWidget* refresh = nullptr;
    // The predicate stores the widget it finds in `refresh`, so once the wait succeeds the pointer
    // is set and can be clicked without a second search.
    ASSERT_TRUE(spinUntil([&] { return (refresh = find(QStringLiteral("workspaceErrorRefresh"))) != nullptr; }));
    for (QLabel* l : window->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text().startsWith(QStringLiteral("No lead plans found")));
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_lead_plans_failed_1200x700"));
    // Counted after the refused load, so the expected `asked + 1` stands for the one request of
    // the Refresh click alone.
    const int asked = calls("/ai-sdr/leads/");
    click(refresh);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("workspaceErrorRefresh")) == nullptr; }));
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_EQ(calls("/ai-sdr/leads/"), asked + 1);
    EXPECT_TRUE(find(QStringLiteral("brainLeadPlanCard")));
}

// Goes through adding by the Return key, a refused blank, removal by the chip's close mark and the
// search. The controller's list is checked beside the widgets, since the chips are a view of that
// list.
TEST_F(BrainScreenTest, keywordsAreTypedAddedAndRemovedOnTheIcpTab)
{
    auto* field = find<QLineEdit>(QStringLiteral("brainKeywordField"));
    ASSERT_TRUE(field);
    typeInto(field, QStringLiteral("  book a call  "));
    testing_support::pressKey(Qt::Key_Return);
    flushEvents();
    // The blanks around the typed words are gone: "  book a call  " is stored as "book a call". An
    // accepted keyword also empties the field, ready for the next one.
    EXPECT_TRUE(c->stopKeywords.peek().contains(QStringLiteral("book a call")));
    EXPECT_TRUE(field->text().isEmpty());
    typeInto(field, QStringLiteral("   "));
    click(find<QPushButton>(QStringLiteral("brainKeywordAdd")));
    EXPECT_EQ(field->text(), QStringLiteral("   ")); // blank adds nothing and stays
    // Taken after the addition, so `before - 1` shows that the close mark took away one entry and
    // left the others alone.
    const qsizetype before = c->stopKeywords.peek().size();
    BrainTagChip* chip = nullptr;
    // Chips are told apart by their label, since the account's own keywords have chips of the same
    // type.
    for (auto* ch : window->findChildren<BrainTagChip*>())
        if (ch->label() == u"book a call")
            chip = ch;
    ASSERT_TRUE(chip);
    click(chip->closeMark());
    flushEvents();
    EXPECT_EQ(c->stopKeywords.peek().size(), before - 1);

    // The search narrows the cards; the list mode lists them.
    auto* search = find<QWidget>(QStringLiteral("brainIcpSearch"));
    ASSERT_TRUE(search);
    // The named widget wraps the text field, so its inner QLineEdit is the one clicked and typed
    // into.
    typeInto(search->findChild<QLineEdit*>(), QStringLiteral("hotel"));
    flushEvents();
    EXPECT_EQ(c->icpSearchQuery.peek(), QStringLiteral("hotel"));
    int cards = 0;
    // Card names end in the ICP's id, so they are matched by their beginning. Visibility is part
    // of the count, so a card filtered out by hiding it would not be counted.
    for (auto* w : window->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("icpCard_")) && w->isVisibleTo(window.get()))
            ++cards;
    EXPECT_EQ(cards, 1);
    shoot(QStringLiteral("brain_icp_search"));
}

// An account of thousands of ICPs: the tab builds the cards the view shows
// and the next rows as the user scrolls, never all of them at once.
TEST_F(BrainScreenTest, thousandsOfIcpsBuildTheCardsInViewAndMoreOnScrolling)
{
    testing_support::waitForAnswers();
    constexpr int kAnswered = 3000;
    // Swells the server's next answer to 3000 rows. Each grown row has its default flag cleared,
    // so that copies of a default ICP do not give the account many defaults at once.
    server().rewriteNext("/leads/user-icps/", [](const std::string& body) {
        return testing_support::grownRows(
            body, { kAnswered, 70000, false, [](json::Object& row) { row["is_default"] = false; } });
    });
    testing_support::await(c->fetchUserIcps());
    ASSERT_EQ(c->userIcps.peek().size(), kAnswered);
    flushEvents();
    // Counts the cards that exist, hidden or not, because the subject here is how many widgets are
    // built and not how many can be seen.
    const auto built = [this] {
        int n = 0;
        for (auto* w : window->findChildren<QWidget*>())
            n += w->objectName().startsWith(QLatin1String("icpCard_")) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(spinUntil([&] { return built() > 0; }));
    flushEvents();
    // The number after the first layout has settled. It serves both the upper bound below and,
    // after scrolling, as the mark that more cards were added.
    const int first = built();
    EXPECT_LT(first, 200);
    QScrollArea* area = nullptr;
    // Climbs from the rows widget through its parents to the scroll area around it, and stops at
    // the first one found. Its viewport gives the height of the view.
    for (QWidget* w = find(QStringLiteral("brainIcpRows")); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    // A row of the grid is a card tall (248 px and its 16 px gap): no more
    // rows are built than reach a screen past the view, and a row more.
    const int columns = brainIcpColumns(find(QStringLiteral("brainIcpRows"))->width());
    // Division rounded up, so that a last row that is partly filled counts as a row: 14 cards in 4
    // columns give (14 + 3) / 4 = 4 rows. The bound then works in pixels: with a viewport 600 px
    // high the limit is 600 * 2 + 264 = 1464, which lets 5 rows pass (1320) and fails 6 (1584).
    const int rows = (first + columns - 1) / columns;
    EXPECT_LE(rows * 264, area->viewport()->height() * 2 + 264) << first << " cards in " << columns << " columns";
    // The End key sends the scroll bar to its maximum, which brings the unbuilt part of the list
    // into view and has to make the tab build further cards.
    QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
    EXPECT_TRUE(spinUntil([&] { return built() > first; }));
    shoot(QStringLiteral("brain_icps_thousands"));
}

// Makes another ICP the default, then deletes that same ICP through its menu and the confirming
// dialog. The order matters to the checks: the star is followed by its id, and the deletion then
// removes that id's card.
TEST_F(BrainScreenTest, theStarAndTheConfirmedDeleteOfAnIcpCard)
{
    testing_support::waitForAnswers();
    // The id is copied out before anything changes. The later steps look the ICP up by id, since
    // its place in the list may change when the server answers.
    const qint64 id = c->userIcps.peek()[3].id; // not the default
    auto* card = find(QStringLiteral("icpCard_%1").arg(id));
    ASSERT_TRUE(card);
    click(card->findChild<QPushButton*>(QStringLiteral("icpStar")));
    ASSERT_TRUE(spinUntil([this, id] {
        for (const auto& icp : c->userIcps.peek())
            if (icp.id == id)
                return icp.isDefault;
        return false;
    }));
    EXPECT_FALSE(c->userIcps.peek()[0].isDefault); // the server moved the default
    flushEvents();

    // The card is looked up afresh, because the changed list may have made the tab rebuild its
    // cards and the old pointer may no longer be valid.
    card = find(QStringLiteral("icpCard_%1").arg(id));
    ASSERT_TRUE(card);
    click(card->findChild<QPushButton*>(QStringLiteral("icpMore")));
    flushEvents();
    auto* menu = window->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    // Menu rows count from zero, so row 1 is the second entry, the one that leads to the delete
    // question. A new entry above it would shift this index.
    QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(1).center());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->message(), QStringLiteral("Delete \"Serviced apartments\"? This cannot be undone."));
    click(dialog->confirmButton());
    // The number belongs to the fixture's account after one deletion. An ICP added to or taken
    // from that account changes it.
    ASSERT_TRUE(spinUntil([this] { return c->userIcps.peek().size() == 7; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP deleted."));

    // The list mode lists the cards one below the other.
    auto* toggle = window->findChild<DtViewToggle*>();
    ASSERT_TRUE(toggle);
    click(toggle->listSegment());
    flushEvents();
    EXPECT_FALSE(toggle->isGrid());
    shoot(QStringLiteral("brain_icp_list"));
}

// Edits a section, crawls a link and follows the banner shown to an agent without a knowledge
// base. The edit is checked in the controller's JSON as well as on the page, so a change to the
// view alone would not pass.
TEST_F(BrainScreenTest, aKnowledgeSectionIsEditedOneAtATime)
{
    open(3);
    EXPECT_EQ(shownTexts(window.get(), QStringLiteral("brainSectionHeading")),
        (QStringList { "Company Overview", "Customers", "pricing", "Competitors" }));
    // A section without text shows an em dash as its body, so its place does not look blank.
    EXPECT_TRUE(shownTexts(window.get(), QStringLiteral("brainSectionBody")).contains(QStringLiteral("\u2014")));
    auto pencils = window->findChildren<QPushButton*>(QStringLiteral("brainSectionEdit"));
    ASSERT_EQ(pencils.size(), 4);
    // Index 1 is the Customers section, second in the list of headings checked above. The body
    // checked under "customers" further down depends on this match.
    click(pencils[1]);
    flushEvents();
    auto* body = find<QPlainTextEdit>(QStringLiteral("brainSectionBodyField"));
    ASSERT_TRUE(body);
    click(body);
    // With everything selected the typed text replaces the old body. Without this the new words
    // would be mixed into it.
    body->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("  Hotels and offices  "));
    click(find<QPushButton>(QStringLiteral("brainSectionSave")));
    flushEvents();
    // The stored body has lost the blanks typed at both ends. It is read right after the flush,
    // without waiting for the server, so saving a section has to change the controller's copy at
    // once.
    EXPECT_EQ(c->knowledgeBase.peek().at("sections").as_object().at("customers").as_object().at("body_md"),
        "Hotels and offices");
    EXPECT_TRUE(
        shownTexts(window.get(), QStringLiteral("brainSectionBody")).contains(QStringLiteral("Hotels and offices")));

    // Crawl a link by typing and clicking.
    auto* crawl = find<QPushButton>(QStringLiteral("brainCrawl"));
    ASSERT_TRUE(crawl);
    QLineEdit* url = nullptr;
    // Several line edits may exist on the tab, and this one is known by its placeholder text. A
    // changed placeholder leaves `url` null and stops the test at the next check.
    for (auto* e : window->findChildren<QLineEdit*>())
        if (e->placeholderText() == u"https://yourcompany.com/about")
            url = e;
    ASSERT_TRUE(url);
    typeInto(url, QStringLiteral("https://harborpine.example/team"));
    click(crawl);
    EXPECT_TRUE(spinUntil([this] { return c->webLinks.peek().size() == 3; }));
    shoot(QStringLiteral("brain_knowledge_edited"));

    // With no knowledge base the banner leads to the onboarding tab.
    c->onAgentChanged(*c->getAgentById(5));
    flushEvents();
    auto* go = find<QPushButton>(QStringLiteral("brainGoToOnboarding"));
    ASSERT_TRUE(go);
    click(go);
    flushEvents();
    EXPECT_EQ(page->tabIndex(), 1);
}

// An empty documents or links list says so in the orange of a note, never
// in a colour the page uses for something gone wrong.
TEST_F(BrainScreenTest, anEmptySourceListReadsAsANoteNotAnError)
{
    open(3);
    // The lists are emptied in the controller directly, so this test is about how empty lists look
    // and not about how they become empty.
    c->documents.assign({});
    c->webLinks.assign({});
    flushEvents();
    struct Case {
        const char* text;
    };
    // The document list holds only this visit's uploads, and says so.
    for (const Case& k : { Case { "No documents uploaded since this page opened. Earlier uploads stay with the agent "
                                  "but are not listed here." },
             Case { "No web links added yet." } }) {
        SCOPED_TRACE(k.text);
        QLabel* hint = nullptr;
        // Both hints have the same object name, so the right one is picked by its exact wording.
        for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("brainEmptyHint")))
            if (l->isVisibleTo(window.get()) && l->text() == QString::fromLatin1(k.text))
                hint = l;
        ASSERT_TRUE(hint);
        // A QLabel draws plain text in the palette's WindowText colour, so this is the ink the
        // user sees. It is compared with the three alarm colours first and then bounded by its
        // hue.
        const QColor ink = hint->palette().color(QPalette::WindowText);
        for (const tokens::Colour alarm : { tokens::kWarningOrange, tokens::kErrorRed, tokens::kDestructiveRed })
            EXPECT_NE(ink, tokens::color(alarm));
        // Still an orange, and a light one: not a red.
        EXPECT_GE(ink.hslHue(), 30);
        // Hues are degrees on the colour circle, with red at 0 and yellow at 60, so 30 to 45 is
        // the orange between them. A grey has the hue -1 in Qt and would fail the lower bound.
        EXPECT_LE(ink.hslHue(), 45);
        // Scrolls the nearest scroll area around the hint until the hint is in view, so that the
        // picture taken after the loop shows it. The break keeps outer scroll areas where they
        // are.
        for (QWidget* up = hint->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                area->ensureWidgetVisible(hint);
                break;
            }
    }
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_knowledge_empty_sources"));
}

// Feeds tags through the agent's fields and a knowledge section and checks that they appear as
// typed characters. A QLabel left on Qt's automatic text format treats text that looks like HTML
// as markup, so a label for server text has to be set to plain text.
TEST_F(BrainScreenTest, serverTextIsShownAsPlainText)
{
    // A copy, so the selected agent stays as it is until the changed one is handed over through
    // onAgentChanged.
    LinkedinAccountModel agent = *c->selectedAgent.peek();
    agent.companyName = QStringLiteral("<b>Bold</b> & Co");
    agent.companyWebsite = QStringLiteral("https://www.<i>x</i>.example");
    c->onAgentChanged(agent);
    c->updateKnowledgeSection(QStringLiteral("overview"), QStringLiteral("<h1>Big</h1>"), QStringLiteral("<u>T</u>"));
    for (int tab : { 1, 3 }) {
        open(tab);
        // The helper looks for labels that would draw the given markup as formatting, so an empty
        // result is the wanted one. Both tabs are searched for all three texts, whichever of them
        // a tab shows.
        EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<b>Bold</b>")).isEmpty());
        EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<h1>Big</h1>")).isEmpty());
        EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<u>T</u>")).isEmpty());
    }
}

// Each opening mode has an editor of its own name. The test types into one, switches away and
// back, and looks up the editors again after each switch, since a switch may replace them.
TEST_F(BrainScreenTest, eachOpeningModeKeepsItsTextAndPreviewsShow)
{
    open(4);
    // The prompt texts come with this answer. Before it arrives the editors would have nothing to
    // compare.
    ASSERT_TRUE(spinUntil([this] { return c->stagePrompts.peek().has_value(); }));
    flushEvents();
    // The agent opens with its template.
    auto* templ = find<QPlainTextEdit>(QStringLiteral("opening_template"));
    ASSERT_TRUE(templ);
    click(find<QPushButton>(QStringLiteral("brainModeAi")));
    flushEvents();
    auto* ai = find<QPlainTextEdit>(QStringLiteral("opening_ai"));
    ASSERT_TRUE(ai);
    EXPECT_TRUE(ai->toPlainText().startsWith(QStringLiteral("Open with a specific observation")));
    click(ai);
    testing_support::typeIntoFocus(QStringLiteral(" Extra."));
    click(find<QPushButton>(QStringLiteral("brainModeTemplate")));
    flushEvents();
    EXPECT_TRUE(find<QPlainTextEdit>(QStringLiteral("opening_template"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Hi {{first_name}}")));
    // Back in the first editor, the typed " Extra." must still be at its end. The round trip
    // through the template mode is what could lose it.
    click(find<QPushButton>(QStringLiteral("brainModeAi")));
    flushEvents();
    EXPECT_TRUE(find<QPlainTextEdit>(QStringLiteral("opening_ai"))->toPlainText().endsWith(QStringLiteral(" Extra.")));

    // The stage preview of PITCH.
    click(find<QPushButton>(QStringLiteral("brainPreviewPITCH")));
    // The preview of a stage is waited for, while the template preview further down is expected
    // right after a flush: that one is filled in on the spot from sample values.
    ASSERT_TRUE(spinUntil([this] { return find<QLabel>(QStringLiteral("brainPreviewText")) != nullptr; }));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("brainPreviewText"))->text().startsWith(QStringLiteral("We deliver")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_stage_preview"));
    click(find<QPushButton>(QStringLiteral("brainPreviewClose")));
    flushEvents();

    // The template preview: sample values, a known and an unknown variable.
    click(find<QPushButton>(QStringLiteral("brainModeTemplate")));
    flushEvents();
    click(find<QPushButton>(QStringLiteral("brainPreviewOPENING")));
    flushEvents();
    ASSERT_TRUE(find<QLabel>(QStringLiteral("brainPreviewText")));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("brainPreviewText"))
                    ->text()
                    .startsWith(QStringLiteral("Hi Anna, I saw Harbor House Hotels")));
    // The opening template uses three variables: two that have a sample value and one that has
    // none and is marked as the other kind.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("brainVariableKnown")).size(), 2);
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("brainVariableOther")).size(), 1);
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_template_preview"));
}

// An answer whose connection breaks off keeps the part that came, says it
// was cut off and offers to ask again, where the chat shows it; while it
// streams, its bubble grows with its text rather than staying one word wide.
TEST_F(BrainScreenTest, aCutOffAnswerIsMarkedAndCanBeAskedForAgain)
{
    window->resize(1200, 700);
    flushEvents();
    open(1);
    click(find<QPushButton>(QStringLiteral("brainStartOnboarding")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainGreeting")) != nullptr; }));
    // The chat's controller is registered while its dialog is open, so it is fetched after the
    // greeting has appeared.
    auto* ctrl = core::find<OnboardChatController>();
    // A whole answer first: the chat grows taller than its view.
    typeInto(find<QPlainTextEdit>(QStringLiteral("brainChatInput")), QStringLiteral("Who decides?"));
    click(find<QPushButton>(QStringLiteral("brainChatSend")));
    // Two messages are the question and its finished answer; the greeting is not part of this
    // list. The streaming flag is checked too, so the next question is not sent into a running
    // reply.
    ASSERT_TRUE(spinUntil([ctrl] { return ctrl->messages.peek().size() == 2 && !ctrl->isStreaming.peek(); }));
    // Slows the stream so that the test can catch the bubble while it is still growing. Set back
    // to 0 below, once the half-grown bubble has been measured.
    server().setStreamPause(150);
    typeInto(find<QPlainTextEdit>(QStringLiteral("brainChatInput")), QStringLiteral("Who buys? cut off"));
    click(find<QPushButton>(QStringLiteral("brainChatSend")));
    // `streamingText` is empty as an optional when no reply runs, hence the fallback to an empty
    // string. Waiting for "customers" makes sure that several words have come before the width is
    // measured.
    ASSERT_TRUE(spinUntil([ctrl] { return ctrl->streamingText.peek().value_or(QString()).contains(u"customers"); }));
    flushEvents();
    QWidget* growing = find(QStringLiteral("brainStreamingBubble"));
    ASSERT_TRUE(growing);
    QLabel* text = growing->findChild<QLabel*>(QStringLiteral("brainBubbleText"));
    ASSERT_TRUE(text);
    // The label must be at least as wide as its text set on one line, less 8 px of slack. A text
    // 260 px wide therefore needs a minimum width of 252 or more, which a bubble stuck at one
    // word's width fails.
    EXPECT_GE(text->minimumWidth(), text->fontMetrics().horizontalAdvance(text->text()) - 8);
    server().setStreamPause(0);
    ASSERT_TRUE(spinUntil([ctrl] { return !ctrl->isStreaming.peek(); }));
    flushEvents();
    ASSERT_EQ(ctrl->messages.peek().size(), 4);
    EXPECT_TRUE(ctrl->messages.peek().last().cutOff);
    // The part that came is kept to the letter, including the dash and the blank after it, so the
    // text is not trimmed when the connection breaks.
    EXPECT_EQ(ctrl->messages.peek().last().text, QStringLiteral("Your best customers are boutique hotel groups — "));
    auto* note = find(QStringLiteral("brainCutOffNote"));
    ASSERT_TRUE(note && note->isVisible());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("brainCutOffText"))->text().contains(QStringLiteral("cut off")));
    // The view follows the note to the chat's end: "Send again" is in sight.
    auto* messages = find<QScrollArea>(QStringLiteral("brainChatMessages"));
    ASSERT_TRUE(messages);
    // If the whole chat fitted its view, the button would be in sight without any scrolling and
    // the next check would prove nothing.
    ASSERT_GT(messages->verticalScrollBar()->maximum(), 0) << "the chat is taller than its view";
    QWidget* again = find(QStringLiteral("brainSendAgain"));
    ASSERT_TRUE(again);
    // Maps the button's rectangle into the viewport's coordinates and asks that all of it lies
    // inside. A button cut by the lower edge does not count as in sight.
    const auto inSight = [&] {
        const QRect view = messages->viewport()->rect();
        return view.contains(QRect(again->mapTo(messages->viewport(), QPoint()), again->size()));
    };
    EXPECT_TRUE(spinUntil(inSight)) << "Send again lies below the chat's visible end";
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_chat_cut_off"));

    // Asked again: the same question goes once more, without the part that broke off.
    const int chats = calls("/onboarding/chat");
    click(find<QPushButton>(QStringLiteral("brainSendAgain")));
    // Five messages and not six: a fresh question and answer simply added to the four would make
    // six.
    ASSERT_TRUE(spinUntil([ctrl] { return ctrl->messages.peek().size() == 5 && !ctrl->isStreaming.peek(); }));
    EXPECT_EQ(calls("/onboarding/chat"), chats + 1);
    // The last message sent is the user's question again. Had the broken-off part been sent along,
    // an assistant message would stand at the end.
    const json::Array sent = lastBody("/onboarding/chat").at("messages").as_array();
    EXPECT_EQ(sent.back().as_object().at("content"), "Who buys? cut off");
    EXPECT_EQ(sent.back().as_object().at("role"), "user");
}

// Follows one chat from the greeting to a new knowledge base, including the question that guards
// the old one. Later steps rely on the message counts of earlier ones: two after the first
// exchange, four after the second.
TEST_F(BrainScreenTest, aWholeOnboardingChatToItsFinalize)
{
    open(1);
    click(find<QPushButton>(QStringLiteral("brainStartOnboarding")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainGreeting")) != nullptr; }));
    flushEvents();
    auto questions = window->findChildren<QPushButton*>(QStringLiteral("brainQuestionCard"));
    ASSERT_EQ(questions.size(), 3);
    // A question card is only chosen by this click. The text goes to the server with the Send
    // button below.
    click(questions[0]);
    flushEvents();
    EXPECT_TRUE(find(QStringLiteral("brainSelectedQuestion")));
    window->resize(1280, 800);
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_chat_kickoff"));
    click(find<QPushButton>(QStringLiteral("brainChatSend")));
    ASSERT_TRUE(spinUntil([] {
        auto* ctrl = core::find<OnboardChatController>();
        return ctrl && ctrl->messages.peek().size() == 2 && !ctrl->isStreaming.peek();
    }));
    flushEvents();
    // The greeting and its questions stay above the answer.
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("brainAssistantBubble")).size(), 2);
    ASSERT_TRUE(find(QStringLiteral("brainGreeting")));
    EXPECT_TRUE(find(QStringLiteral("brainGreeting"))->isVisible());
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("brainQuestionCard")).size(), 3);
    // A typed question next.
    typeInto(find<QPlainTextEdit>(QStringLiteral("brainChatInput")), QStringLiteral("Which regions?"));
    click(find<QPushButton>(QStringLiteral("brainChatSend")));
    ASSERT_TRUE(spinUntil([] { return core::find<OnboardChatController>()->messages.peek().size() == 4; }));
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_chat_dialog"));
    window->resize(1200, 700);
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_chat_dialog_1200x700"));
    // The agent's four sections would go: that is asked first, and a
    // Cancel keeps them, sending nothing.
    const int finalizes = calls("/onboarding/finalize");
    click(find<QPushButton>(QStringLiteral("brainGenerateKnowledge")));
    auto* confirm = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), QStringLiteral("Replace the knowledge base?"));
    EXPECT_TRUE(confirm->message().contains(QStringLiteral("4 sections")));
    EXPECT_TRUE(confirm->message().contains(QStringLiteral("Company Overview")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("brain_chat_replace_question_1200x700"));
    click(confirm->cancelButton());
    // The dialog has to be gone before the next one is opened. Otherwise the second findChild
    // could return the old dialog, and the confirming click would go to the wrong one.
    ASSERT_TRUE(spinUntil([this] { return window->findChild<DtConfirmDialog*>() == nullptr; }));
    // Gives a finalize request that should not have been sent the time to reach the server before
    // the calls are compared.
    testing_support::waitForAnswers();
    EXPECT_EQ(calls("/onboarding/finalize"), finalizes);
    EXPECT_TRUE(find(QStringLiteral("brainOnboardChatDialog")));
    EXPECT_EQ(c->knowledgeBase.peek().at("sections").as_object().size(), 4u);

    click(find<QPushButton>(QStringLiteral("brainGenerateKnowledge")));
    confirm = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(confirm);
    click(confirm->confirmButton());
    // The chat closes by itself when the finalize succeeds. Its controller must go with it, or a
    // later chat would find the old messages.
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainOnboardChatDialog")) == nullptr; }));
    EXPECT_FALSE(core::isRegistered<OnboardChatController>());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Knowledge base updated successfully."));
    open(3);
    // The generated sections replace the former ones and are not merged into them: Competitors is
    // gone, and three headings remain of the four.
    EXPECT_EQ(shownTexts(window.get(), QStringLiteral("brainSectionHeading")),
        (QStringList { "Company Overview", "Customers", "Pricing" }));
}

// Closes the dialog while text is still arriving. The controller has to be unregistered and the
// request has to come to an end, so that no late part of the answer reaches a destroyed chat.
TEST_F(BrainScreenTest, closingTheChatDuringAReplyEndsIt)
{
    open(1);
    click(find<QPushButton>(QStringLiteral("brainStartOnboarding")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainGreeting")) != nullptr; }));
    typeInto(find<QPlainTextEdit>(QStringLiteral("brainChatInput")), QStringLiteral("Tell me more"));
    click(find<QPushButton>(QStringLiteral("brainChatSend")));
    // The reply counts as running once its text exists and is not empty. Closing earlier would
    // test a question that has not been answered yet.
    ASSERT_TRUE(spinUntil([] {
        auto* ctrl = core::find<OnboardChatController>();
        return ctrl && ctrl->streamingText.peek() && !ctrl->streamingText.peek()->isEmpty();
    }));
    click(find<QPushButton>(QStringLiteral("brainChatClose")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainOnboardChatDialog")) == nullptr; }));
    EXPECT_FALSE(core::isRegistered<OnboardChatController>());
    // The result is checked here, unlike in most places: the request of the closed chat must not
    // stay pending.
    EXPECT_TRUE(testing_support::waitForAnswers());
}

// Checks the page's free functions without a window or a server. The tables hold the values on
// both sides of each limit, so moving a limit by one shows up.
TEST(BrainPageRulesTest, gridColumnsDomainAndTemplateRules)
{
    const struct {
        int width;
        int columns;
    } widths[] = { { 100, 1 }, { 663, 1 }, { 664, 2 }, { 1004, 3 }, { 1683, 4 }, { 1684, 5 }, { 4000, 5 } };
    for (const auto& w : widths)
        EXPECT_EQ(brainIcpColumns(w.width), w.columns) << w.width;

    LinkedinAccountModel agent;
    const struct {
        const char* website;
        const char* kbDomain;
        const char* domain;
        const char* shown;
    } sites[] = {
        { "https://www.harborpine.example", nullptr, "harborpine.example", "harborpine.example" },
        { "http://shop.example/path", nullptr, "shop.example/path", "shop.example/path" },
        { "www.plain.example", nullptr, "www.plain.example", "plain.example" },
        { "https://a.example", "kb.example", "kb.example", "a.example" },
        { "", "", "", "" },
    };
    for (const auto& s : sites) {
        agent.companyWebsite = QString::fromLatin1(s.website);
        // Reset for each row, so that a company_domain set by one row cannot decide the next.
        agent.knowledgeBase = json::Object();
        if (s.kbDomain)
            agent.knowledgeBase["company_domain"] = s.kbDomain;
        EXPECT_EQ(brain_onboarding::companyDomain(&agent), QString::fromLatin1(s.domain)) << s.website;
        EXPECT_EQ(brain_onboarding::shownWebsite(agent.companyWebsite), QString::fromLatin1(s.shown)) << s.website;
    }
    EXPECT_TRUE(brain_onboarding::companyDomain(nullptr).isEmpty());

    const QString text = QStringLiteral("Hi {{first_name}} {{ first_name }}, {{FIRST_NAME}} {{first_name}} {{x_1}}");
    // Variables are listed once each, in the order they first appear. Case matters, so first_name
    // and FIRST_NAME are two, and the form with blanks inside the braces is not a variable.
    EXPECT_EQ(brain_template::variables(text), (QStringList { "first_name", "FIRST_NAME", "x_1" }));
    // Both exact uses of first_name are filled in. A name without a sample value keeps its braces,
    // as does the form with blanks, so the reader sees what was not replaced.
    EXPECT_EQ(brain_template::filled(text), QStringLiteral("Hi Anna {{ first_name }}, {{FIRST_NAME}} Anna {{x_1}}"));
    EXPECT_TRUE(brain_template::variables(QStringLiteral("   ")).isEmpty());

    const auto icps = QList<UserIcpModel> { *UserIcpModel::fromJson(
        *json::parseObject(R"({"name": "Hotels", "data": {"personas": [{"titles": "Head  of Ops"}]}})")) };
    // The query of two blanks matches the two blanks in "Head  of Ops".
    EXPECT_EQ(brainIcpMatches(icps, QStringLiteral("  ")).size(), 1); // the blanks inside a persona's label
    // The name has no blank before "Hotels", so the leading blank of the query makes it miss. The
    // match does ignore case, as "HOT" shows.
    EXPECT_TRUE(brainIcpMatches(icps, QStringLiteral(" hotels")).isEmpty()); // not trimmed
    EXPECT_EQ(brainIcpMatches(icps, QStringLiteral("HOT")).size(), 1);
    // The singular is for exactly 1; zero takes the plural.
    EXPECT_EQ(brainPersonsLabel(1), QStringLiteral("1 Person"));
    EXPECT_EQ(brainPersonsLabel(0), QStringLiteral("0 Persons"));

    // Role names are compared without regard to case, and an unknown role falls back to the brand
    // blue.
    EXPECT_EQ(brainRoleColor(QStringLiteral("ChAmPiOn")), tokens::color(tokens::kSuccessGreen));
    EXPECT_EQ(brainRoleColor(QStringLiteral("other")), tokens::color(tokens::kBrandBlue));
}

// The second argument is a fraction of the period. The values fit a straight rise and fall between
// 0.3 and 1 over 450 ms each way: at 0, dot 0 is 450 ms from its peak and has 0.3, while dots 1
// and 2 are each 150 ms from a peak and have 1 - 0.7 / 3, about 0.767.
TEST(TypingIndicatorTest, eachDotPeaksOncePerPeriodInTurn)
{
    EXPECT_DOUBLE_EQ(TypingIndicator::dotOpacity(0, 0), 0.3);
    EXPECT_NEAR(TypingIndicator::dotOpacity(1, 0), 0.3 + 0.7 * 2 / 3.0, 1e-9);
    EXPECT_NEAR(TypingIndicator::dotOpacity(2, 0), 0.3 + 0.7 * 2 / 3.0, 1e-9);
    // Peaks at 150, 450 and 750 ms for the dots 1, 0 and 2.
    const struct {
        int dot;
        int ms;
    } peaks[] = { { 1, 150 }, { 0, 450 }, { 2, 750 } };
    for (const auto& p : peaks) {
        int best = -1;
        double top = 0;
        // Samples every millisecond of one period, 450 ms becoming 0.5. The end is left out, since
        // it is the start of the next period.
        for (int ms = 0; ms < TypingIndicator::kPeriodMs; ++ms) {
            const double o = TypingIndicator::dotOpacity(p.dot, ms / 900.0);
            // The small margin keeps rounding noise from moving `best` to a later sample that is
            // equal in truth, so the first highest sample wins.
            if (o > top + 1e-12) {
                top = o;
                best = ms;
            }
        }
        EXPECT_EQ(best, p.ms) << p.dot;
        EXPECT_NEAR(top, 1.0, 1e-9);
    }
}

// The widget reports an added or removed tag through its two callbacks, and the list itself stays
// with the caller, who hands it back with setTags. The test plays that caller.
TEST(BrainTagInputTest, enterAddsTheTrimmedTagAndKeepsTheFocus)
{
    QWidget window;
    window.resize(600, 200);
    QStringList tags;
    // Declared before the construction because both callbacks capture it by reference. They run on
    // key presses and clicks, by which time the pointer has been set.
    BrainTagInput* input = nullptr;
    input = new BrainTagInput(
        {},
        [&](const QString& tag) {
            tags << tag;
            input->setTags(tags);
        },
        [&](const QString& tag) {
            tags.removeAll(tag);
            input->setTags(tags);
        },
        tokens::kSelectedRow, tokens::kBrandBlue, QStringLiteral("Add an industry"), &window);
    // The window has no layout, so the input gets its place and size by hand. Without them a click
    // might not land in the field.
    input->setGeometry(10, 10, 560, 60);
    window.show();
    flushEvents();
    EXPECT_EQ(input->input()->placeholderText(), QStringLiteral("Add an industry"));
    click(input->input());
    testing_support::typeIntoFocus(QStringLiteral("   "));
    testing_support::pressKey(Qt::Key_Return);
    EXPECT_TRUE(tags.isEmpty());
    EXPECT_EQ(input->input()->text(), QStringLiteral("   "));
    // The refused blanks are still in the field and have to be cleared, or the next text would be
    // typed after them.
    input->input()->clear();
    testing_support::typeIntoFocus(QStringLiteral("  Hospitality "));
    testing_support::pressKey(Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(tags, (QStringList { "Hospitality" }));
    EXPECT_TRUE(input->input()->text().isEmpty());
    // The tags are set anew during the addition, and the field must keep the focus through it, so
    // that several tags can be typed in a row.
    EXPECT_TRUE(input->input()->hasFocus());
    // With a tag present the longer prompt gives way to a short one.
    EXPECT_EQ(input->input()->placeholderText(), QStringLiteral("Add\u2026"));
    auto* chip = input->findChild<BrainTagChip*>();
    ASSERT_TRUE(chip);
    click(chip->closeMark());
    flushEvents();
    EXPECT_TRUE(tags.isEmpty());
}

// With the server out of reach the ICP tab tells that its data did not load,
// with a Refresh, and offers neither the keyword editor nor the save over
// lists it never had; the brain's Refresh brings them back once it answers.
TEST_F(BrainTest, anUnreachableServerIsToldWithARefreshAndNoEditorOrSave)
{
    // Set before the controller is registered, because registering starts the first loads. Nothing
    // is expected to listen on this local port, so the requests fail at once rather than time out.
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    brain_bindings::registerBrainController();
    auto* c = core::find<BrainController>();
    // The agents and the ICPs load separately, so both flags have to fall before the errors can be
    // judged.
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->isLoadingIcps.peek(); }));
    ASSERT_FALSE(c->icpsError.peek().isEmpty());
    BrainWindow shownPage(c, QSize(1200, 700));
    auto* page = shownPage.page;
    QWidget& window = shownPage.window;
    const auto shown = [&shownPage](const QString& name) { return shownPage.shown(name); };
    EXPECT_FALSE(shown(QStringLiteral("brainEmptyIcps")));
    EXPECT_TRUE(shown(QStringLiteral("workspaceErrorPage")));
    EXPECT_TRUE(shown(QStringLiteral("brainKeywordsFailed")));
    EXPECT_FALSE(shown(QStringLiteral("brainKeywordEditor")));
    EXPECT_FALSE(shown(QStringLiteral("brainSuggestKeywords")));
    testing_support::saveScreenshot(&window, QStringLiteral("brain_icp_tab_unreachable_1200x700"));
    // These four tabs show a save button once an agent is loaded, as the first test checks.
    // Without an agent none of them may offer it.
    for (int tab : { 1, 2, 3, 4 }) {
        click(page->tabStrip()->pill(tab));
        flushEvents();
        EXPECT_FALSE(page->saveButton()->isVisible()) << tab;
    }
    click(page->tabStrip()->pill(0));
    flushEvents();

    // The server is back: the brain's Refresh loads the agents and the ICPs.
    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
    QWidget* refresh = shown(QStringLiteral("brainAgentsRefresh"));
    ASSERT_TRUE(refresh);
    click(refresh);
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("icpCard_1")) != nullptr; }));
    EXPECT_TRUE(c->icpsError.peek().isEmpty());
    EXPECT_FALSE(shown(QStringLiteral("workspaceErrorPage")));
    // Waited for apart from the ICP card: the keyword editor depends on the agents' answer, which
    // may come after that of the ICPs.
    ASSERT_TRUE(spinUntil([&] { return shown(QStringLiteral("brainKeywordEditor")) != nullptr; }));
    EXPECT_FALSE(shown(QStringLiteral("brainKeywordsFailed")));
    click(page->tabStrip()->pill(2));
    flushEvents();
    EXPECT_TRUE(page->saveButton()->isVisible());
}

// Stop keywords of another shape than a list are unknown, not none: the ICP
// tab says they could not be read, with its Refresh, offers no editor or
// suggestion over them, and a save leaves them as the server holds them.
TEST_F(BrainTest, stopKeywordsOfAnotherShapeAreAFailureNeitherEditedNorSent)
{
    server().rewriteNext("/ai-sdr/agents/", [](const std::string& body) {
        std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
        // The agents may come as a bare list or as an object with the list under "results", and
        // both are handled. An answer that does not parse leaves `rows` null and is passed on
        // unchanged below.
        json::Value* rows = !parsed ? nullptr
            : parsed->is_object()   ? parsed->get_object().if_contains("results")
                                    : &*parsed;
        if (rows && rows->is_array())
            for (json::Value& agent : rows->get_array())
                if (agent.is_object())
                    agent.get_object()["stop_after_keywords"] = json::Object { { "items", 2 } };
        return parsed ? json::serialize(*parsed).toStdString() : body;
    });
    // Fetched after the rewrite is in place, so that the controller's first answer already carries
    // the odd keywords.
    BrainController* c = brain();
    ASSERT_TRUE(c->stopKeywordsUnreadable());
    BrainWindow shownPage(c, QSize(1200, 700));
    QWidget& window = shownPage.window;
    const auto shown = [&shownPage](const QString& name) { return shownPage.shown(name); };
    QWidget* failed = shown(QStringLiteral("brainKeywordsFailed"));
    ASSERT_TRUE(failed);
    auto* reason = failed->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text(), QStringLiteral("The stop keywords could not be read."));
    EXPECT_TRUE(failed->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    EXPECT_FALSE(shown(QStringLiteral("brainKeywordEditor")));
    EXPECT_FALSE(shown(QStringLiteral("brainKeywordsNone")));
    EXPECT_FALSE(shown(QStringLiteral("brainSuggestKeywords")));
    testing_support::saveScreenshot(&window, QStringLiteral("brain_icp_tab_keywords_unreadable_1200x700"));

    // While the keywords are unreadable an addition is ignored. Accepting it would turn an unknown
    // list into a list of one, which a save could then write over the server's.
    c->addStopKeyword(QStringLiteral("pricing"));
    EXPECT_TRUE(c->stopKeywords.peek().isEmpty());
    // Gives the save something to send, so that the absence of the keywords can be seen in a real
    // PATCH body.
    c->companyNameController.setText(QStringLiteral("Harbor & Pine"));
    testing_support::await(c->saveConfiguration());
    const json::Object sent = lastBody("/ai-sdr/agents/1/", "PATCH");
    EXPECT_EQ(sent.at("company_name"), "Harbor & Pine");
    // The key must be missing altogether. An empty list would be an order to delete the keywords
    // the server holds.
    EXPECT_FALSE(sent.contains("stop_after_keywords"));

    // A list whose keywords are no texts (numbers, lists, nulls) is no more
    // known than a list of another shape: never "No keywords yet".
    for (const char* keywords : { R"([12345, [1, {"a": 2}]])", "[null, null]", R"(["pricing", 7])" }) {
        SCOPED_TRACE(keywords);
        // Copied into the rewrite by value, because the rewrite runs later, when the request
        // arrives.
        const std::string spoilt(keywords);
        server().rewriteNext("/ai-sdr/agents/", [spoilt](const std::string& body) {
            std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
            json::Value* rows = !parsed ? nullptr
                : parsed->is_object()   ? parsed->get_object().if_contains("results")
                                        : &*parsed;
            if (rows && rows->is_array())
                for (json::Value& agent : rows->get_array())
                    if (agent.is_object())
                        agent.get_object()["stop_after_keywords"] = *json::parse(QByteArray::fromStdString(spoilt));
            return parsed ? json::serialize(*parsed).toStdString() : body;
        });
        // Loads the agents again on the page that is already open. The failure note is looked up
        // anew each round, since the load may have replaced it.
        testing_support::await(c->fetchAgents());
        flushEvents();
        EXPECT_TRUE(c->stopKeywordsUnreadable());
        QWidget* unread = shown(QStringLiteral("brainKeywordsFailed"));
        ASSERT_TRUE(unread);
        EXPECT_EQ(unread->findChild<QLabel*>(QStringLiteral("workspaceErrorText"))->text(),
            QStringLiteral("The stop keywords could not be read."));
        EXPECT_FALSE(shown(QStringLiteral("brainKeywordsNone")));
    }
}

// Agents of another shape (an object in place of their list) are a failed
// load: the stop keywords that come with the agent say so with a Refresh,
// never "No keywords yet" with an editor over a list that did not load.
TEST_F(BrainTest, agentsOfAnotherShapeLeaveTheStopKeywordsFailedNotEmpty)
{
    server().rewriteNext(
        "/ai-sdr/agents/", [](const std::string&) { return std::string(R"({"items": 7})"); }, 20);
    brain_bindings::registerBrainController();
    auto* c = core::find<BrainController>();
    // The lead plans are waited for as well, so that no load is under way when the page is built.
    ASSERT_TRUE(spinUntil(
        [c] { return !c->isLoading.peek() && !c->isLoadingIcps.peek() && !c->leadPlans.state.isLoading.peek(); }));
    ASSERT_FALSE(c->agentsError.peek().isEmpty());
    QWidget window;
    window.resize(1200, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new BrainScreenDesktop(c, &window);
    layout->addWidget(page);
    new OverlayHost(&window);
    window.show();
    flushEvents();
    const auto shown = [&window](const QString& name) {
        for (auto* w : window.findChildren<QWidget*>(name))
            if (w->isVisibleTo(&window))
                return w;
        // The cast gives both returns the type QWidget*. A lambda without a stated return type
        // must have the same type at each return, and a bare nullptr has a type of its own.
        return static_cast<QWidget*>(nullptr);
    };
    QWidget* failed = shown(QStringLiteral("brainKeywordsFailed"));
    ASSERT_TRUE(failed);
    auto* reason = failed->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
    ASSERT_TRUE(reason);
    // The wording differs from that for keywords of a wrong shape: here the agent itself did not
    // load, so nothing is known of its keywords.
    EXPECT_EQ(reason->text(), QStringLiteral("The stop keywords could not be loaded with the agent."));
    EXPECT_FALSE(shown(QStringLiteral("brainKeywordsNone")));
    EXPECT_FALSE(shown(QStringLiteral("brainKeywordEditor")));
    testing_support::saveScreenshot(&window, QStringLiteral("brain_icp_tab_agents_unreadable_1200x700"));
    server().rewriteNext("/ai-sdr/agents/", {}, 0);
}

// An ICP card shows only figures its fields can mean: a revenue of 1e308
// millions or a head count past every company on earth is "—". An ICP
// without its name is left out and the tab says so; an answer whose list is
// of another shape is a failure with its Refresh, never "No ICPs yet".
TEST_F(BrainTest, anIcpCardShowsNoFigureOutOfRangeAndAnUnreadableIcpIsToldNotShown)
{
    // The first ICP's figures past their range; the third's every figure 1e308.
    auto firstId = std::make_shared<qint64>(0);
    // Shared pointers, because the rewrite fills the ids in later while the test reads them. A
    // value still at 0 means that the rewrite did not run or found too few rows, and the
    // assertions further down catch that.
    auto thirdId = std::make_shared<qint64>(0);
    server().rewriteNext(
        "/leads/user-icps/",
        [firstId, thirdId](const std::string& body) {
            std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
            if (!parsed)
                return body;
            json::Array* rows = parsed->is_array() ? &parsed->as_array()
                : parsed->is_object() && parsed->as_object().contains("results")
                ? &parsed->as_object()["results"].as_array()
                : nullptr;
            // Three rows are needed: the first and third get impossible figures and the second
            // loses its name. A shorter list passes through unchanged.
            if (!rows || rows->size() < 3)
                return body;
            // Replaces the ICP's whole firmographic part and returns the ICP's id. The figures
            // test two limits: 9223372036854775807 is the largest signed 64-bit number and so fits
            // its type without making sense as a head count, while 1e308 lies far beyond any
            // integer type and overflows a double when multiplied by a million.
            const auto spoil = [](json::Object& icp, json::Object firmographic) {
                if (!icp.contains("data") || !icp["data"].is_object())
                    icp["data"] = json::Object();
                icp["data"].as_object()["firmographic"] = std::move(firmographic);
                return json::Reader(icp).integer("id");
            };
            *firstId = spoil((*rows)[0].as_object(),
                { { "revenueMin", 1e308 }, { "revenueMax", 1e308 }, { "employeesMin", 1e300 },
                    { "employeesMax", 9223372036854775807LL } });
            *thirdId = spoil((*rows)[2].as_object(),
                { { "revenueMin", 1e308 }, { "revenueMax", 1e308 }, { "employeesMin", 1e308 },
                    { "employeesMax", 1e308 } });
            (*rows)[1].as_object()["name"] = nullptr;
            return json::serialize(*parsed).toStdString();
        },
        50);
    brain_bindings::registerBrainController();
    auto* c = core::find<BrainController>();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && !c->isLoadingIcps.peek(); }));
    BrainWindow shownPage(c, QSize(1280, 800));
    QWidget& window = shownPage.window;
    const auto shown = [&shownPage](const QString& name) { return shownPage.shown(name); };
    ASSERT_GT(*firstId, 0);
    ASSERT_GT(*thirdId, 0);
    for (const qint64 id : { *firstId, *thirdId }) {
        QWidget* card = shown(QStringLiteral("icpCard_%1").arg(id));
        ASSERT_TRUE(card) << id;
        QStringList texts;
        for (auto* label : card->findChildren<QLabel*>())
            texts << label->text();
        // Joined with a bar, which none of the searched texts contains, so a match has to lie
        // within one label.
        const QString all = texts.join(u'|');
        // Three checks on each card: no exponent form such as "1e+308", no "0+ employees" as a
        // count that broke down to zero would read, and a dash for both the head count and the
        // revenue.
        EXPECT_FALSE(all.contains(QStringLiteral("e+"))) << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("0+ employees"))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("\u2014 employees \u00B7 \u2014"))) << all.toStdString();
    }
    auto* notice = qobject_cast<QLabel*>(shown(QStringLiteral("brainUnreadableIcps")));
    ASSERT_TRUE(notice);
    // The one record is the second ICP, whose name was set to null. The other two stay on show in
    // spite of their figures.
    EXPECT_EQ(notice->text(), QStringLiteral("1 record could not be read"));
    testing_support::saveScreenshot(&window, QStringLiteral("brain_icp_tab_unreadable"));

    // The next answers hold their ICPs under another shape: a failure with Refresh.
    server().rewriteNext("/leads/user-icps/", {}, 0);
    server().rewriteNext(
        "/leads/user-icps/", [](const std::string&) { return std::string(R"({"results": {}})"); }, 50);
    // The load is started without waiting for its end. Its outcome is read from the error it
    // leaves in the controller.
    QCoro::connect(c->fetchUserIcps(), c, [] {});
    ASSERT_TRUE(spinUntil([&] { return !c->icpsError.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(shown(QStringLiteral("brainEmptyIcps")));
    // Either form of the error is accepted, the band or the full page. What matters is that the
    // tab tells of a failure and not of an empty account.
    EXPECT_TRUE(shown(QStringLiteral("workspaceErrorBand")) || shown(QStringLiteral("workspaceErrorPage")));
    server().rewriteNext("/leads/user-icps/", {}, 0);
}

// The stop keywords come with the agent: while its answer is awaited the ICP
// tab says they are loading, never "No keywords yet".
TEST_F(BrainTest, theStopKeywordsSayTheyAreLoadingWhileTheAgentIsAwaited)
{
    // Holds the agents' answer back for three seconds, long enough to build the page and take the
    // picture in between.
    server().delayNext("/ai-sdr/agents/", 3000);
    brain_bindings::registerBrainController();
    auto* c = core::find<BrainController>();
    BrainWindow shownPage(c, QSize(1200, 700));
    QWidget& window = shownPage.window;
    // Returns an empty string when the note or its label is not there, so the last check passes
    // both when the note changes its words and when it disappears.
    const auto keywordsNote = [&shownPage] {
        QWidget* note = shownPage.shown(QStringLiteral("brainKeywordsNone"));
        auto* l = note ? note->findChild<QLabel*>() : nullptr;
        return l ? l->text() : QString();
    };
    // Makes sure that the answer is still awaited. If it had come already, the check of the
    // loading text would be about a different state.
    ASSERT_TRUE(c->isLoading.peek() && !c->selectedAgent.peek());
    EXPECT_EQ(keywordsNote(), QStringLiteral("Loading keywords\u2026"));
    testing_support::saveScreenshot(&window, QStringLiteral("brain_icp_keywords_loading_1200x700"));
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && c->selectedAgent.peek(); }));
    flushEvents();
    EXPECT_NE(keywordsNote(), QStringLiteral("Loading keywords\u2026"));
}
