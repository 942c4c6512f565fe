// The compact lead search at 360 x 724 against the stand-in: the form's
// modes, URL field, refine card, counter and tone sheet; a search from the
// form to its result cards with an add and a discard; a failed job leaving
// the results page for the form.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "common_widgets/tab_switcher/tab_switcher.h"
#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "core/navigator.h"
#include "pages/linkedin/compact/linkedin_add_lead/linkedin_add_lead_screen.h"
#include "pages/linkedin/compact/linkedin_leads_result/linkedin_leads_result_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;
using testing_support::waitUntilStill;

namespace {

// Fixture of helpers that drive the form as a user would: widgets are looked up by object name in
// `window`, clicked or typed into, and the outcome is read back from the widgets or from the
// controllers registered in `core`.
class LinkedinCompactAddLeadTest : public testing_support::PhoneWindowTest<LinkedinTest> {
protected:
    void TearDown() override
    {
        // The navigator is one instance for the whole process, so its pages would carry over into
        // the next test. They are cleared first, then queued events and answers still on their way
        // are let through before the base class takes down what they may refer to.
        core::Navigator::instance().clear();
        flushEvents();
        waitForAnswers();
        PhoneWindowTest::TearDown();
    }
    // Gives the first visible widget of that name and type. A hidden namesake is passed over, so
    // null means "not on screen" as well as "not built", and the tests use it in both senses.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Leaves the form ready for input, or returns null when its controller is not registered. The
    // checks are EXPECT because gtest's ASSERT macros return without a value and do not compile
    // here; callers assert the pointer instead.
    LinkedinAddLeadController* openForm()
    {
        core::Navigator::instance().to(QStringLiteral("/linkedin-add-lead"));
        auto* c = core::find<LinkedinAddLeadController>();
        EXPECT_TRUE(c);
        if (!c)
            return nullptr;
        // Both conditions count: the end of loading alone does not promise an agent, and the first
        // test dereferences `selectedAgent`.
        EXPECT_TRUE(spinUntil([c] { return !c->isLoading.peek() && c->selectedAgent.peek(); }));
        flushEvents();
        return c;
    }
    // Clicks segment `position` of the switch named `name`.
    void pickSegment(const char* name, int position)
    {
        auto* s = find<TabSwitcher>(QString::fromLatin1(name));
        ASSERT_TRUE(s) << name;
        // The segments have no widgets of their own to look up, so the click goes to the middle of
        // the segment's rectangle, in the switch's coordinates. Positions count from 0.
        click(s, s->segmentRect(position).center());
    }
    void type(const char* field, const QString& text)
    {
        // The object name belongs to a wrapper and the editor is a child of it. The wrapper has to
        // be on screen before the call, since the result of `find` is used at once.
        auto* edit = find(QString::fromLatin1(field))->findChild<QLineEdit*>();
        ASSERT_TRUE(edit);
        click(edit);
        // The form may already hold the agent's saved search. With the old text selected, the
        // first key replaces it; otherwise the new text would be mixed into the old.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        flushEvents();
    }
};

} // namespace

TEST_F(LinkedinCompactAddLeadTest, theFormSwitchesItsPartsAndItsSearchShowsCardsToAddAndDiscard)
{
    LinkedinAddLeadController* c = openForm();
    ASSERT_TRUE(c);
    // The saved search of the first agent fills the form and opens the refine card.
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinAccountsSectionName"))->text(), c->selectedAgent.peek()->agentName);
    EXPECT_TRUE(find(QStringLiteral("addLeadRefine")));
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_add_lead"));

    pickSegment("addLeadMode", 1);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("addLeadUrl")) != nullptr; }));
    EXPECT_FALSE(find(QStringLiteral("addLeadKeywords")));
    EXPECT_FALSE(find(QStringLiteral("addLeadImport")));
    // The clear button depends on the text: absent for an empty field, there once something is
    // typed, and gone again after it is clicked.
    EXPECT_FALSE(find(QStringLiteral("addLeadUrlClear")));
    type("addLeadUrl", QStringLiteral("https://www.linkedin.com/search/results/people/?keywords=cfo"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("addLeadUrlClear")) != nullptr; }));
    click(find(QStringLiteral("addLeadUrlClear")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("addLeadUrlClear")) == nullptr; }));
    EXPECT_TRUE(c->urlController.text().isEmpty());
    pickSegment("addLeadMode", 0);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("addLeadKeywords")) != nullptr; }));

    // Post hides the refine card; People brings it back with its values.
    const QString company = c->companyController.text();
    pickSegment("addLeadSearchType", 1);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("addLeadRefine")) == nullptr; }));
    pickSegment("addLeadSearchType", 0);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("addLeadRefine")) != nullptr; }));
    EXPECT_EQ(c->companyController.text(), company);

    // The counter, and the tone sheet with its check mark on the tone in use.
    const int limit = c->resultLimit.peek();
    click(find(QStringLiteral("addLeadPlus")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("addLeadLimit"))->text(), QString::number(limit + 1));
    // Sets the counter to its lower bound directly, so that one click on minus shows that 1 does
    // not become 0.
    c->resultLimit = 1;
    click(find(QStringLiteral("addLeadMinus")));
    EXPECT_EQ(c->resultLimit.peek(), 1);
    // A known value for later: the search must reach the results controller with `maxResults`
    // equal to 3.
    c->resultLimit = 3;
    click(find(QStringLiteral("addLeadToneRow")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("tonePickerSheet")) != nullptr; }));
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_tone_sheet"));
    click(find(QStringLiteral("toneRow:Funny")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("tonePickerSheet")) == nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("addLeadTone"))->text(), QStringLiteral("Funny"));

    type("addLeadKeywords", QStringLiteral("hotel procurement"));
    auto* go = find(QStringLiteral("addLeadSearch"));
    ASSERT_TRUE(go);
    click(go);
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/linkedin-leads-result"; }));
    auto* runner = core::find<LinkedinLeadsResultController>();
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->search().keyword, QStringLiteral("hotel procurement"));
    EXPECT_EQ(runner->search().maxResults, 3);
    // Checked straight after the route changes, while the job is still running and no card has
    // replaced the placeholder.
    EXPECT_TRUE(find(QStringLiteral("linkedinLeadsShimmer")));
    ASSERT_TRUE(
        spinUntil([this] { return find(QStringLiteral("searchResultTile")) != nullptr; }, std::chrono::seconds(30)));
    EXPECT_FALSE(runner->isLoading.peek());
    waitUntilStill(window.get());
    EXPECT_TRUE(testing_support::cutAtTheSides(window.get()).isEmpty());
    saveScreenshot(window.get(), QStringLiteral("linkedin_compact_search_results"));
    const QList<LinkedinLeadModel> found = runner->leads.peek();
    ASSERT_GE(found.size(), 2);
    // Finds a card by its lead id on each call. Adding or discarding can rebuild the cards, so a
    // pointer kept from before the click might no longer be valid.
    const auto tileOf = [this](qint64 id) -> QWidget* {
        for (QWidget* t : window->findChildren<QWidget*>(QStringLiteral("searchResultTile")))
            if (t->isVisible() && t->property("leadId").toLongLong() == id)
                return t;
        return nullptr;
    };
    click(tileOf(found[0].id)->findChild<QWidget*>(QStringLiteral("searchResultAdd")));
    // The controller's set of added ids and the label on the card are awaited one after the other,
    // because the card may be redrawn later than the state changes.
    ASSERT_TRUE(spinUntil([&] { return runner->addedIds.peek().contains(found[0].id); }));
    ASSERT_TRUE(spinUntil([&] {
        QWidget* t = tileOf(found[0].id);
        return t && t->findChild<QWidget*>(QStringLiteral("searchResultAdd"))->findChild<QLabel*>()
            && t->findChild<QWidget*>(QStringLiteral("searchResultAdd"))->findChild<QLabel*>()->text() == u"Added";
    }));
    // An added card is not discarded; another one is, at once.
    click(tileOf(found[0].id)->findChild<QWidget*>(QStringLiteral("searchResultDiscard")));
    flushEvents();
    EXPECT_TRUE(tileOf(found[0].id));
    click(tileOf(found[1].id)->findChild<QWidget*>(QStringLiteral("searchResultDiscard")));
    ASSERT_TRUE(spinUntil([&] { return tileOf(found[1].id) == nullptr; }));
    EXPECT_TRUE(server().lastRequest("/api/sdr/leads/trigger-pipeline/", "POST"));
}

TEST_F(LinkedinCompactAddLeadTest, aFailedJobLeavesTheResultsForTheForm)
{
    LinkedinAddLeadController* c = openForm();
    ASSERT_TRUE(c);
    type("addLeadKeywords", QStringLiteral("fail fast"));
    click(find(QStringLiteral("addLeadSearch")));
    // The results route is awaited before the form's. The form is still the current route when the
    // search is clicked, so waiting for it alone could succeed before the search had gone
    // anywhere.
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == u"/linkedin-leads-result"; }));
    ASSERT_TRUE(spinUntil(
        [] { return core::Navigator::instance().currentRoute() == u"/linkedin-add-lead"; }, std::chrono::seconds(30)));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Search job failed. Please try again.")));
    EXPECT_TRUE(find(QStringLiteral("addLeadSearch")));
}
