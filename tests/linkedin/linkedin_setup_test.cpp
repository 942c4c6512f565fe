// The setup wizard that follows a new connection: its body, which agent it
// sets up, and the screens above the shell, driven by clicks and keys.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/linkedin/agent_configuration_controller.h"
#include "controller/linkedin/agent_controller.h"
#include "core/navigator.h"
#include "core/text_editing_controller.h"
#include "pages/linkedin/compact/agent_detail_screen.h"
#include "pages/linkedin/compact/agent_setup_screen.h"
#include "pages/linkedin/linkedin_connect_page.h"
#include "pages/linkedin/compact/linkedin_dashboard/linkedin_dashboard_screen.h"
#include "routes/feature_routes.h"
#include "utils/shared_pref.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::await;
using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Boost.JSON objects iterate in insertion order, so the list this returns lets one EXPECT_EQ check
// which keys a body has and the order they were written in. The size is passed because a key is a
// string view with an explicit length.
QStringList setupKeysOf(const boost::json::object& o)
{
    QStringList out;
    for (const auto& kv : o)
        out << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return out;
}

// The tail of the expected key order. Both cases that compare a whole wizard body append this list
// after the optional keys, so moving an entry here changes the order they demand, not just the
// set.
const QStringList kSetupAlwaysSent { "daily_invite_limit", "daily_message_limit", "daily_lead_cap",
    "daily_comment_limit", "auto_generate_enabled", "auto_comment_enabled", "auto_invite_enabled", "auto_reply_enabled",
    "send_invite_with_note" };

} // namespace

TEST(AgentSetupRules, theAgeTableHasItsFiveRowsWithEnDashes)
{
    const auto& rows = accountAgeOptions();
    // An ASSERT, not an EXPECT: the loop below indexes rows 0 to 4 and would read past the end of
    // a shorter table.
    ASSERT_EQ(rows.size(), 5);
    const struct {
        const char* label;
        const char* risk;
        QRgb color;
        int invites;
        int messages;
    } expected[] = {
        { "< 1 Month", "VERY HIGH RISK", 0xFFDB0000, 5, 10 },
        { "1 Month", "HIGH RISK", 0xFFE65100, 10, 15 },
        { "2\u20136 Months", "MODERATE RISK", 0xFFFF9500, 15, 25 },
        { "6\u201312 Months", "LOW RISK", 0xFF388E3C, 25, 40 },
        { "1+ Year", "MINIMAL RISK", 0xFF2196F3, 30, 60 },
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The labels hold en dashes, three bytes each in UTF-8, so they must be decoded with
        // fromUtf8; fromLatin1 would turn each dash into three characters. The risk texts are
        // plain ASCII, where fromLatin1 gives the same result.
        EXPECT_EQ(rows[i].label, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(rows[i].riskLabel, QString::fromLatin1(expected[i].risk));
        // QColor::rgba() packs alpha, red, green and blue from the top byte down, which is why
        // each expected value starts with FF for full opacity.
        EXPECT_EQ(rows[i].riskColor.rgba(), expected[i].color);
        EXPECT_EQ(rows[i].invitesPerDay, expected[i].invites);
        EXPECT_EQ(rows[i].messagesPerDay, expected[i].messages);
    }
    // Guards the dash by name: with an ASCII hyphen the range would look almost the same on
    // screen, and this line tells at once what went wrong.
    EXPECT_FALSE(rows[2].label.contains(QLatin1Char('-')));
}

// Runs a table of cases through the wizard's controller without any screen. Each edit works on a
// new controller the way the form would, and each check sees only the JSON that buildModel() makes
// from it, so a case describes one rule of the body.
TEST_F(LinkedinTest, theSetupBodyFollowsItsKeyTable)
{
    // One row of the table: edit changes the controller, check reads the finished body, and name
    // goes into the failure trace so that a failing row can be told from the others.
    struct Case {
        const char* name;
        std::function<void(AgentController&)> edit;
        std::function<void(const boost::json::object&)> check;
    };
    const std::vector<Case> cases {
        { "untouched: only the numbers and switches, the default row and English", [](AgentController&) {},
            [](const boost::json::object& o) {
                // With no text typed, allowed_languages is the one optional key left, because
                // English is chosen from the start. The numbers and switches follow it.
                QStringList expected { "allowed_languages" };
                expected << kSetupAlwaysSent;
                EXPECT_EQ(setupKeysOf(o), expected);
                // The invite and message limits come from the age row selected by default, row 0,
                // which gives 5 and 10. The lead cap and comment limit are separate defaults that
                // happen to be 10 as well.
                EXPECT_EQ(o.at("daily_invite_limit").as_int64(), 5);
                EXPECT_EQ(o.at("daily_message_limit").as_int64(), 10);
                EXPECT_EQ(o.at("daily_lead_cap").as_int64(), 10);
                EXPECT_EQ(o.at("daily_comment_limit").as_int64(), 10);
                EXPECT_EQ(o.at("auto_reply_enabled").as_bool(), false);
                EXPECT_EQ(o.at("send_invite_with_note").as_bool(), true);
                EXPECT_EQ(o.at("allowed_languages"), boost::json::array { "English" });
            } },
        { "every key in its order, texts trimmed",
            [](AgentController& c) {
                c.agentNameController->setText(QStringLiteral("  Amelia "));
                c.companyNameController->setText(QStringLiteral("Northwind "));
                c.meetingLinkController->setText(QStringLiteral(" https://cal.example/a "));
                c.productDescriptionController->setText(QStringLiteral("Books"));
                c.valuePropositionController->setText(QStringLiteral("Fast"));
                c.selectedTone = QStringLiteral("Direct");
                c.customDirectionsController->setText(QStringLiteral(" Short "));
                // Filling the list directly goes round jobTitleController and addJobTitle(), whose
                // trimming and duplicate rule have a case of their own further down.
                c.jobTitles.assign({ QStringLiteral("CFO") });
                c.industriesController->setText(QStringLiteral("Finance"));
                c.monitoredPagesController->setText(QStringLiteral("https://www.linkedin.com/company/x"));
                c.personaController->setText(QStringLiteral("I am Amelia"));
                c.agentPurposeController->setText(QStringLiteral("Book demos"));
                // The index counts from zero, so 4 is the "1+ Year" row. Its 30 invites and 60
                // messages are what the check expects in the two daily limits.
                c.onAgeSelected(4);
            },
            [](const boost::json::object& o) {
                // The order is part of the expectation: allowed_languages stands between
                // custom_directions and icp_titles although no edit here touched the languages. A
                // new optional key has to be added at its exact place.
                QStringList expected { "agent_name", "company_name", "meeting_link", "product_description",
                    "value_proposition", "comment_tone", "custom_directions", "allowed_languages", "icp_titles",
                    "icp_industries", "monitored_pages", "persona_text", "agent_purpose" };
                expected << kSetupAlwaysSent;
                EXPECT_EQ(setupKeysOf(o), expected);
                EXPECT_EQ(o.at("agent_name"), "Amelia");
                EXPECT_EQ(o.at("meeting_link"), "https://cal.example/a");
                EXPECT_EQ(o.at("custom_directions"), "Short");
                EXPECT_EQ(o.at("daily_invite_limit").as_int64(), 30);
                EXPECT_EQ(o.at("daily_message_limit").as_int64(), 60);
            } },
        { "industries split at commas, empty pieces dropped",
            [](AgentController& c) { c.industriesController->setText(QStringLiteral(" SaaS , , Finance ")); },
            [](const boost::json::object& o) {
                // " SaaS , , Finance " splits into three pieces; trimming leaves the middle one
                // empty and it is dropped. The extra parentheses keep the macro from taking the
                // comma inside the braces as the start of another argument.
                EXPECT_EQ(o.at("icp_industries"), (boost::json::array { "SaaS", "Finance" }));
            } },
        { "industries of only commas and spaces are left out",
            [](AgentController& c) { c.industriesController->setText(QStringLiteral(" , ,  ")); },
            [](const boost::json::object& o) { EXPECT_FALSE(o.contains("icp_industries")); } },
        { "monitored pages split at line breaks",
            [](AgentController& c) { c.monitoredPagesController->setText(QStringLiteral(" a \n\n b ")); },
            [](const boost::json::object& o) {
                // The text " a \n\n b " gives the pieces " a ", "" and " b ", so the blank line
                // between them leaves no entry and the other two lose their spaces.
                EXPECT_EQ(o.at("monitored_pages"), (boost::json::array { "a", "b" }));
            } },
        { "a name of spaces is left out",
            [](AgentController& c) { c.agentNameController->setText(QStringLiteral("   ")); },
            [](const boost::json::object& o) { EXPECT_FALSE(o.contains("agent_name")); } },
        { "removing English leaves the languages out",
            [](AgentController& c) { c.toggleLanguage(QStringLiteral("English")); },
            [](const boost::json::object& o) { EXPECT_FALSE(o.contains("allowed_languages")); } },
        { "languages in the order chosen",
            [](AgentController& c) {
                // The list starts as English. Adding Dutch gives English, Dutch; the next toggle
                // removes English, and the last one adds it again at the end, which leaves Dutch,
                // English. The order is that of choosing, not of a fixed language table.
                c.toggleLanguage(QStringLiteral("Dutch"));
                c.toggleLanguage(QStringLiteral("English"));
                c.toggleLanguage(QStringLiteral("English"));
            },
            [](const boost::json::object& o) {
                EXPECT_EQ(o.at("allowed_languages"), (boost::json::array { "Dutch", "English" }));
            } },
        { "the fourth row and moved sliders",
            [](AgentController& c) {
                c.onAgeSelected(3);
                // The lead cap, the comment limit and the reply switch do not belong to an age
                // row, so they are set beside it. The values 300 and 1 must reach the body
                // unchanged, next to the row's own 25 and 40.
                c.dailyLeadCap = 300;
                c.dailyComments = 1;
                c.autoReply = true;
            },
            [](const boost::json::object& o) {
                EXPECT_EQ(o.at("daily_invite_limit").as_int64(), 25);
                EXPECT_EQ(o.at("daily_message_limit").as_int64(), 40);
                EXPECT_EQ(o.at("daily_lead_cap").as_int64(), 300);
                EXPECT_EQ(o.at("daily_comment_limit").as_int64(), 1);
                EXPECT_EQ(o.at("auto_reply_enabled").as_bool(), true);
            } },
        { "job titles trimmed, a repeat and a blank add nothing",
            [](AgentController& c) {
                // Four entries give two titles: the first is trimmed, the second equals it after
                // trimming, the third is blank, and the fourth differs in case and so counts as
                // new. The input is cleared every time, also when nothing was added.
                for (const char* t : { "  Head of Sales ", "Head of Sales", "   ", "head of sales" }) {
                    c.jobTitleController->setText(QString::fromLatin1(t));
                    c.addJobTitle();
                    EXPECT_TRUE(c.jobTitleController->text().isEmpty());
                }
            },
            [](const boost::json::object& o) {
                EXPECT_EQ(o.at("icp_titles"), (boost::json::array { "Head of Sales", "head of sales" }));
            } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new controller for each case keeps edits apart; a language removed or a title added in
        // one case would otherwise show up in the body of the next.
        AgentController c;
        k.edit(c);
        k.check(c.buildModel().toJson());
    }
}

// The account id in the preferences decides which agent the wizard writes to, so a near match must
// give no agent at all instead of a wrong one.
TEST_F(LinkedinTest, onlyTheAgentWhoseAccountIdMatchesExactlyIsSetUp)
{
    LinkedinMainController* main = loaded();
    const auto& agents = main->agents.peek();
    EXPECT_EQ(AgentController::agentFor(agents, QStringLiteral("unp_harbor-sales-desk")), std::optional<qint64>(3));
    // Near misses of agent 3's id: empty, other letter case, a trailing space, and an id that no
    // agent has. A lookup that trimmed or ignored case would accept the second or third.
    for (const char* stored : { "", "UNP_harbor-sales-desk", "unp_harbor-sales-desk ", "unp_nobody" })
        EXPECT_EQ(AgentController::agentFor(agents, QString::fromLatin1(stored)), std::nullopt) << stored;
    // The unconnected agent's empty id never matches an empty preference.
    EXPECT_EQ(AgentController::agentFor(agents, QString()), std::nullopt);
}

// The counterpart of the saving test below: with no agent resolved, finishSetup() has to report
// the failure, keep the step and make no request to any loaded agent.
TEST_F(LinkedinTest, finishWithoutAMatchingAgentFailsAndSendsNothing)
{
    LinkedinMainController* main = loaded();
    // There must be agents to choose from; with an empty list the test would pass without showing
    // that a foreign account id is turned down.
    ASSERT_FALSE(main->agents.peek().isEmpty());
    // The preference is written before the controller is put, because agentId is read right after
    // that with no wait in between.
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAccountId), QStringLiteral("unp_nobody"));
    auto* c = core::put<AgentController>();
    EXPECT_FALSE(c->agentId.peek());
    // Sets the last form step by hand instead of walking through the pages. A save that succeeds
    // moves on to 4, so a value still at 3 shows that the wizard did not advance.
    c->currentStep = 3;
    await(c->finishSetup());
    EXPECT_EQ(c->currentStep.peek(), 3);
    EXPECT_EQ(toasts->failures(), QStringList { "Failed to save agent settings. Please try again." });
    // Checks each loaded agent's address, not just one, so that falling back to the first agent in
    // the list would be caught too.
    for (const auto& a : main->agents.peek())
        EXPECT_EQ(calls(QStringLiteral("/ai-sdr/agents/%1/").arg(a.id).toLatin1().constData()), 0);
    // The locator is shared by the whole process, so the controller put there above is taken out
    // again by hand; no page owns it in this test.
    core::ServiceLocator::instance().remove<AgentController>();
}

// Two overlapping calls to finishSetup() must end in one PATCH. The isSaving flag is what keeps
// them apart: it is set before the first call suspends and is cleared again by the end.
TEST_F(LinkedinTest, finishSavesTheMatchingAgentOnceWhileASaveIsInFlight)
{
    loaded();
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAccountId), QStringLiteral("unp_harbor-sales-desk"));
    auto* c = core::put<AgentController>();
    ASSERT_EQ(c->agentId.peek(), std::optional<qint64>(3));
    c->agentNameController->setText(QStringLiteral("Desk"));
    c->currentStep = 3;
    // The task is kept and not awaited yet. The coroutine runs up to its first suspension inside
    // the call, so isSaving can be checked on the next line while the request is still out.
    auto first = c->finishSetup();
    EXPECT_TRUE(c->isSaving.peek());
    // A second press while the first is out is ignored.
    await(c->finishSetup());
    // The task cannot be copied, so it is moved into await. Only after this has the save finished,
    // and the call count, step and flag below can be relied on.
    await(std::move(first));
    EXPECT_EQ(calls("/ai-sdr/agents/3/"), 1);
    EXPECT_EQ(c->currentStep.peek(), 4);
    EXPECT_FALSE(c->isSaving.peek());
    EXPECT_TRUE(toasts->failures().isEmpty());
    EXPECT_EQ(lastBody("/ai-sdr/agents/3/", "PATCH").at("agent_name"), "Desk");
    core::ServiceLocator::instance().remove<AgentController>();
}

namespace {

// Gives the tests a real window in which the navigator shows its pages, over the state
// LinkedinTest sets up. Tests open pages through the navigator or a connection flow, look widgets
// up by object name with find(), and drive them with clicks and keys. The navigator and the
// LinkedinMainController hooks are shared beyond one test, so SetUp puts them in place and
// TearDown detaches the navigator before the window goes.
class LinkedinSetupScreenTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new QStackedWidget(window.get());
        layout->addWidget(stack);
        overlay = new OverlayHost(window.get());
        auto& nav = core::Navigator::instance();
        // The navigator is a single shared instance. Earlier pages are cleared first, then routes
        // and host are set, and offAll comes last because it needs both to build the first page.
        nav.clear();
        // A plain widget takes the place of the application's shell, so every stack in these tests
        // starts with "/home" without building the real home page.
        QList<core::RouteDefinition> routes { { QStringLiteral("/home"),
            [] {
                auto* shell = new QWidget;
                shell->setObjectName(QStringLiteral("shellStandIn"));
                return shell;
            },
            {} } };
        routes << featureRoutes();
        nav.setRoutes(routes);
        nav.setHost(stack);
        nav.offAll(QStringLiteral("/home"));
        // The application's own way to open the wizard, not the fixture's counter.
        const LinkedinMainController::Ui keep = LinkedinMainController::ui();
        // The hooks are swapped in steps: keep holds a copy of the fixture's set, resetUi() brings
        // back the defaults, and openSetup is taken from those. Then the fixture's set is restored
        // and that one hook replaced. Copying openSetup before restoring is essential, since the
        // restore overwrites it.
        LinkedinMainController::resetUi();
        auto openSetup = LinkedinMainController::ui().openSetup;
        LinkedinMainController::ui() = keep;
        LinkedinMainController::ui().openSetup = openSetup;
        // Widgets count as visible only inside a shown window, and find() returns visible ones
        // alone, so without this each lookup would give null.
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // The navigator lets go of its pages and its host before the window is destroyed, because
        // the host is the window's child and its pointer would dangle. The base class is torn down
        // last, after pending events have run.
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        window.reset();
        flushEvents();
        LinkedinTest::TearDown();
    }
    // Pages lower in the stack stay alive but hidden and can hold widgets of the same name, such
    // as "appBarBack". Taking the first visible match picks the one on the current page. The
    // result is null when none is visible, so a check for absence also passes for a hidden widget.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The object name belongs to the wrapper around the input, so the line edit is looked up
    // inside it. A missing field gives null, which type() then reports.
    QLineEdit* line(const QString& field) const
    {
        QWidget* f = find(field);
        return f ? f->findChild<QLineEdit*>() : nullptr;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on. The click comes first to
    // give the input focus, and the keys are sent one by one so that the field reacts as it does
    // to a user.
    void type(QLineEdit* input, const QString& text)
    {
        ASSERT_TRUE(input);
        click(input);
        QTest::keyClicks(input, text);
        flushEvents();
    }
    // Takes the first label found in the step's body as its title, so a label added ahead of the
    // title in a step would break the tests that compare it. Empty when the current page is not
    // the wizard or has no body yet.
    QString visibleStepTitle() const
    {
        auto* screen = qobject_cast<AgentScreen*>(core::Navigator::instance().currentPage());
        if (!screen || !screen->stepBody())
            return {};
        const auto labels = screen->stepBody()->findChildren<QLabel*>();
        return labels.isEmpty() ? QString() : labels.first()->text();
    }
    // Connects through the registration path, as the provider's page ends it.
    LinkedinMainController* connectNewAccount()
    {
        LinkedinMainController* c = loaded();
        // Replaces the web page with an answer given at once: success, with the account id read
        // from the page at the requested address. The lambda is itself a coroutine, and its
        // captured this lives in the stored hook, so the hook must not be replaced while a
        // connection is running.
        LinkedinMainController::ui().openConnectPage
            = [this](QString address) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
            co_return linkedin_connect::Result { true, linkedinAccountOnPage(rawGet(linkedinPathOf(address))) };
        };
        await(c->handleLinkedinConnect());
        flushEvents();
        return c;
    }

    // Owns the stack and the overlay as child widgets; the two raw pointers below are valid only
    // until TearDown resets this one.
    std::unique_ptr<QWidget> window;
    QStackedWidget* stack = nullptr;
    OverlayHost* overlay = nullptr;
};

} // namespace

// Walks one user's whole way: connect, three wizard steps, review, dashboard, leads, chat and
// back. Later checks depend on earlier input, such as the age card clicked in the first step and
// the invite limit in the saved body.
TEST_F(LinkedinSetupScreenTest, aConnectionOpensTheWizardAboveTheShellAndItsDashboardLeadsBack)
{
    LinkedinMainController* c = connectNewAccount();
    auto& nav = core::Navigator::instance();
    ASSERT_EQ(nav.stack(), QStringList({ "/home", "/agent-setup" }));
    ASSERT_TRUE(qobject_cast<AgentScreen*>(nav.currentPage()));
    const QString account = SharedPref::readString(QString::fromLatin1(prefkeys::linkedinAccountId));
    // Resolved here from the stored account id in the same way as the wizard's controller does it,
    // so that the next checks compare the two. It has to hold a value because the request path is
    // built from it later.
    const auto agentId = AgentController::agentFor(c->agents.peek(), account);
    ASSERT_TRUE(agentId);
    EXPECT_EQ(core::find<AgentController>()->agentId.peek(), agentId);
    EXPECT_EQ(visibleStepTitle(), QStringLiteral("Profile Setup"));
    EXPECT_EQ(window->findChildren<SetupProgressBar*>().value(0)->filledSegments(), 1);
    EXPECT_FALSE(find(QStringLiteral("agentSetupSkip")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_setup_step1"));

    // A missing name keeps the step.
    click(find(QStringLiteral("agentSetupPrimary")));
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Please enter the agent name"));
    EXPECT_EQ(visibleStepTitle(), QStringLiteral("Profile Setup"));
    // The fourth age card takes the check.
    QList<QAbstractButton*> ages;
    // The cards share one object name, so they are gathered in child order, which is the order of
    // the age table; the label of card 2 confirms it before card 3 is clicked by position.
    for (auto* b : window->findChildren<QAbstractButton*>(QStringLiteral("ageOptionCard")))
        ages << b;
    ASSERT_EQ(ages.size(), 5);
    EXPECT_EQ(ages[2]->accessibleName(), QStringLiteral("2\u20136 Months"));
    click(ages[3]);
    EXPECT_EQ(core::find<AgentController>()->selectedAgeIndex.peek(), 3);
    type(line(QStringLiteral("agentNameField")), QStringLiteral("Amelia Hart"));
    type(line(QStringLiteral("companyNameField")), QStringLiteral("Northwind"));
    click(find(QStringLiteral("agentSetupPrimary")));
    ASSERT_EQ(visibleStepTitle(), QStringLiteral("Targeting"));
    EXPECT_TRUE(find(QStringLiteral("agentSetupSkip")));

    // Job titles with Enter; an empty Enter adds nothing and keeps the focus.
    auto* titles = find<QLineEdit>(QStringLiteral("setupChipInput"));
    type(titles, QStringLiteral(" CFO "));
    QTest::keyClick(titles, Qt::Key_Return);
    QTest::keyClick(titles, Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(titles->hasFocus());
    // One chip after two presses of Return: the first added "CFO" without its spaces, the second
    // found an empty input.
    ASSERT_EQ(window->findChildren<QWidget*>(QStringLiteral("setupChip")).size(), 1);
    click(find(QStringLiteral("agentSetupPrimary")));
    ASSERT_EQ(visibleStepTitle(), QStringLiteral("Automation"));
    EXPECT_EQ(find<PrimaryButton>(QStringLiteral("agentSetupPrimary"))->label(), QStringLiteral("Finish"));
    // Reads the last progress bar in child order, where the first step read the first one. Three
    // filled segments stand for the third step.
    EXPECT_EQ(window->findChildren<SetupProgressBar*>().constLast()->filledSegments(), 3);
    // Open the limits and turn auto-reply on.
    QWidget* limitsHeader = nullptr;
    // All expandable cards use the same object name for their header, so the accessible name picks
    // the right one, and the visibility test passes over cards on hidden steps.
    for (auto* h : window->findChildren<QWidget*>(QStringLiteral("expandableCardHeader")))
        if (h->isVisible() && h->accessibleName() == u"Limits & Behavior")
            limitsHeader = h;
    click(limitsHeader);
    QAbstractButton* reply = nullptr;
    for (auto* s : window->findChildren<QAbstractButton*>(QStringLiteral("behaviorSwitch")))
        if (s->isVisible() && s->accessibleName() == u"Auto-reply to messages")
            reply = s;
    click(reply);
    click(find(QStringLiteral("agentSetupPrimary")));
    // Finish saves before it moves on, so the review page appears only some time after the click.
    // Waiting for it, and then for outstanding answers, makes sure the request has been recorded
    // before its body is read.
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("agentSetupReview")); }));
    ASSERT_TRUE(waitForAnswers());
    // The byte array gets a name because constData() points into it; a temporary would be gone
    // before lastBody() uses the pointer on the next line.
    const QByteArray path = QStringLiteral("/ai-sdr/agents/%1/").arg(*agentId).toLatin1();
    const json::Object body = lastBody(path.constData(), "PATCH");
    EXPECT_EQ(body.at("agent_name"), "Amelia Hart");
    EXPECT_EQ(body.at("icp_titles"), json::Array { "CFO" });
    // This 25 was never typed. It comes from age card 3, "6–12 Months", chosen in the first step,
    // and shows that the choice survived both later steps.
    EXPECT_EQ(body.at("daily_invite_limit").as_int64(), 25);
    EXPECT_EQ(body.at("auto_reply_enabled").as_bool(), true);
    EXPECT_EQ(find<QLabel>(QStringLiteral("reviewAgentTitle"))->text(), QStringLiteral("Amelia Hart from Northwind"));
    EXPECT_FALSE(find(QStringLiteral("agentSetupAppBar")));

    click(find(QStringLiteral("agentSetupDashboard")));
    flushEvents();
    // The dashboard takes the wizard's place in the stack instead of lying above it, so going back
    // from there cannot reopen a finished setup. The wizard's controller leaves the locator
    // together with its page.
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/linkedin-dashboard" }));
    EXPECT_FALSE(core::isRegistered<AgentController>());

    // The dashboard's road on: the total card, a lead, its chat, and back.
    LinkedinMainController::ui().navigate = [](QString route) { core::Navigator::instance().to(route); };
    auto* dashboard = qobject_cast<LinkedinDashboardScreen*>(nav.currentPage());
    ASSERT_TRUE(dashboard);
    // The total card can be clicked once the dashboard shows its content, and that depends on
    // answers still on their way.
    ASSERT_TRUE(spinUntil([dashboard] { return dashboard->bodyState() == u"content"; }));
    click(find(QStringLiteral("dashboardTotalCard")));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("linkedinLeadTile")) != nullptr; }));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/linkedin-leads"));
    click(find(QStringLiteral("linkedinLeadTile")), QPoint(60, 20));
    ASSERT_TRUE(spinUntil([&] { return find(QStringLiteral("leadDetailProfile")) != nullptr; }));
    QWidget* chat = find(QStringLiteral("leadDetailTile:Chat"));
    ASSERT_TRUE(chat);
    click(chat);
    ASSERT_TRUE(spinUntil([&] { return nav.currentRoute() == u"/linkedin-lead-chat"; }));
    EXPECT_EQ(nav.stack(),
        QStringList(
            { "/home", "/linkedin-dashboard", "/linkedin-leads", "/linkedin-lead-detail", "/linkedin-lead-chat" }));
    ASSERT_TRUE(waitForAnswers());
    // Five pages are on the stack; three steps back remove the chat, the lead and the lead list,
    // which leaves the shell and the dashboard.
    for (int i = 0; i < 3; ++i) {
        nav.back();
        flushEvents();
    }
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/linkedin-dashboard" }));
    click(find(QStringLiteral("appBarBack")));
    flushEvents();
    EXPECT_EQ(nav.stack(), QStringList({ "/home" }));
}

// Uses the real connect page with its web view instead of a ready answer, so the flow ends only
// when the page recognises an end address. One from a foreign host is tried first, then the
// genuine one.
TEST_F(LinkedinSetupScreenTest, theWholeConnectionRunsOnTheHostedPageWhereAForeignEndIsIgnored)
{
    LinkedinMainController* c = loaded();
    LinkedinMainController::ui().openConnectPage
        = [](QString address) { return LinkedinConnectPage::open(std::move(address)); };
    // Not awaited here: the flow stays suspended until the page ends, and the test has to drive
    // that page in the meantime.
    auto flow = c->handleLinkedinConnect();
    LinkedinConnectPage* page = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] {
            page = find<LinkedinConnectPage>(QStringLiteral("linkedinConnectPage"));
            return page && !page->isLoading();
        },
        std::chrono::seconds(60)));
    QWidget* view = nullptr;
    // Finds the web view by class name through Qt's meta-object, and its address is read as a
    // property below, so this test needs no web engine header.
    for (auto* w : page->findChildren<QWidget*>())
        if (w->inherits("QWebEngineView"))
            view = w;
    ASSERT_TRUE(view);
    const QUrl hosted = view->property("url").toUrl();
    EXPECT_EQ(hosted.path(), QStringLiteral("/api/mobile/linkedin/hosted/"));
    // The page covers the shell; the shell stays below it.
    EXPECT_EQ(core::Navigator::instance().stack(), QStringList { "/home" });

    // An end address from another host, as a page elsewhere could reach, ends nothing.
    const QString account = linkedinAccountOnPage(rawGet(linkedinPathOf(hosted.toString())));
    ASSERT_FALSE(account.isEmpty());
    // The address has the right path, a success status and the real account id; its host is the
    // one thing wrong with it. That proves the host is compared, since everything else would be
    // accepted.
    page->handleUrlChange(QUrl(
        QStringLiteral("https://elsewhere.example/api/mobile/linkedin/done/?status=success&account_id=") + account));
    flushEvents();
    EXPECT_TRUE(find(QStringLiteral("linkedinConnectPage")));
    EXPECT_EQ(calls("/api/mobile/linkedin/register/"), 0);

    // The user allows on the page: the web view follows the page's done link.
    QUrl done = hosted;
    // Starting from a copy of the hosted address keeps its scheme, host and port, so this end
    // address differs from the foreign one in exactly the part that matters.
    done.setPath(QStringLiteral("/api/mobile/linkedin/done/"));
    done.setQuery(QStringLiteral("status=success&account_id=") + account);
    // Writing the url property makes the view load the address, so the page learns of the end
    // through its own signal and not through a direct call as above.
    view->setProperty("url", done);
    await(std::move(flow));
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("linkedinConnectPage")));
    // Compares the whole object: the account id is the only key sent, and the status from the
    // address is not passed on.
    EXPECT_EQ(
        lastBody("/api/mobile/linkedin/register/", "POST"), json::Object({ { "account_id", account.toStdString() } }));
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::linkedinAccountId)), account);
    EXPECT_EQ(core::Navigator::instance().stack(), QStringList({ "/home", "/agent-setup" }));
    EXPECT_TRUE(AgentController::agentFor(c->agents.peek(), account));
}

TEST_F(LinkedinSetupScreenTest, aKeptAddressWhoseSessionEndedIsForgottenAndANewOneOpens)
{
    LinkedinMainController* c = loaded();
    LinkedinMainController::ui().openConnectPage
        = [](QString address) { return LinkedinConnectPage::open(std::move(address)); };
    // An address kept from a few minutes ago, whose session the provider has
    // since ended: its page answers 404 ("This sign-in link has expired.").
    const httplib::Result issued = rawGet("/api/mobile/linkedin/connect/");
    // The result is checked before its status, because a request that got no response has nothing
    // to dereference.
    ASSERT_TRUE(issued && issued->status == 200);
    QUrl ended(QString::fromStdString(
        std::string(json::parseObject(QByteArray::fromStdString(issued->body))->at("auth_url").as_string())));
    // Swaps only the query, so host and path stay those of a genuinely issued address and just the
    // session is one the provider no longer serves. The 404 checked below confirms this starting
    // state.
    ended.setQuery(QStringLiteral("session=ended"));
    const QString kept = ended.toString();
    ASSERT_EQ(rawGet(linkedinPathOf(kept))->status, 404);
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrl), kept);
    // The address and its time are kept under two keys and belong together. The stamp is written
    // with stampOf(), the connection code's own format, and lies 300 seconds, or five minutes, in
    // the past.
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrlTs),
        linkedin_connect::stampOf(QDateTime::currentDateTime().addSecs(-300)));
    // Counted after the test's own request to the same path, so the later asked + 1 stands for
    // exactly one request made by the flow.
    const int asked = calls("/api/mobile/linkedin/connect/");

    auto flow = c->handleLinkedinConnect();
    // The page opens on a new address, which the provider knows.
    QWidget* view = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] {
            auto* page = find<LinkedinConnectPage>(QStringLiteral("linkedinConnectPage"));
            // Reset on every poll, because the page or its view may have changed since the last
            // one and an old pointer must not survive into the result.
            view = nullptr;
            if (page && !page->isLoading())
                for (auto* w : page->findChildren<QWidget*>())
                    if (w->inherits("QWebEngineView"))
                        view = w;
            // A loaded view is not enough: it may still show the kept address. The wait ends when
            // the view has moved to another one.
            return view && view->property("url").toUrl() != QUrl(kept);
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(calls("/api/mobile/linkedin/connect/"), asked + 1);
    const QString fresh = SharedPref::readString(QString::fromLatin1(prefkeys::linkedinAuthUrl));
    EXPECT_NE(fresh, kept);
    // The view and the preference must agree, so that the next attempt would start from the
    // address now on screen and not from the ended one.
    EXPECT_EQ(view->property("url").toUrl(), QUrl(fresh));
    EXPECT_FALSE(linkedinAccountOnPage(rawGet(linkedinPathOf(fresh))).isEmpty());
    EXPECT_TRUE(toasts->failures().isEmpty());

    // The flow is still waiting for the page to end. Going back closes it without an account,
    // which lets the await below return and the loading flag drop.
    click(find(QStringLiteral("linkedinConnectBack")));
    await(std::move(flow));
    EXPECT_FALSE(c->isLoading.peek());
}

// Shows on screen what the controller test showed for the same failure: the toast appears, no
// review page opens, and the user stays on the step from which the save was started.
TEST_F(LinkedinSetupScreenTest, finishWithoutTheConnectedAgentStaysOnItsStep)
{
    loaded();
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAccountId), QStringLiteral("unp_gone"));
    auto& nav = core::Navigator::instance();
    ASSERT_TRUE(nav.to(QStringLiteral("/agent-setup")));
    flushEvents();
    // Both names are required to leave the first step; one letter each is enough.
    type(line(QStringLiteral("agentNameField")), QStringLiteral("A"));
    type(line(QStringLiteral("companyNameField")), QStringLiteral("B"));
    click(find(QStringLiteral("agentSetupPrimary")));
    // Skip saves at once: nothing to set up, so it fails.
    click(find(QStringLiteral("agentSetupSkip")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(toasts->failures(), QStringList { "Failed to save agent settings. Please try again." });
    EXPECT_EQ(visibleStepTitle(), QStringLiteral("Targeting"));
    EXPECT_FALSE(find(QStringLiteral("agentSetupReview")));
    // Back twice returns to the shell.
    click(find(QStringLiteral("appBarBack")));
    // The back button first walks back through the wizard's steps. Only on the first step does it
    // leave the page, as the second press shows.
    EXPECT_EQ(visibleStepTitle(), QStringLiteral("Profile Setup"));
    click(find(QStringLiteral("appBarBack")));
    EXPECT_EQ(nav.stack(), QStringList({ "/home" }));
}

TEST_F(LinkedinSetupScreenTest, theLaunchingSoonPagesChangeNothingAndLeadBack)
{
    testing_support::usePhoneSize(window.get());
    auto& nav = core::Navigator::instance();
    for (const char* route : { "/auto-post", "/grow-your-page" }) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(nav.to(QString::fromLatin1(route)));
        flushEvents();
        QWidget* page = nav.currentPage();
        int features = 0;
        // Counts the feature rows that are really shown; a hidden one is found by findChildren as
        // well but must not make up the number.
        for (auto* f : page->findChildren<QWidget*>(QStringLiteral("launchingSoonFeature")))
            features += f->isVisible() ? 1 : 0;
        EXPECT_EQ(features, 4);
        auto* notify = page->findChild<QWidget*>(QStringLiteral("launchingSoonNotify"));
        ASSERT_TRUE(notify);
        // The button sits below the fold on a small window: bring it into view as a user scrolls.
        if (auto* scroll = page->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(notify);
        flushEvents();
        click(notify);
        // Pressed a second time so that a reaction which comes only on a repeated press would be
        // seen too.
        click(notify);
        EXPECT_TRUE(toasts->messages().isEmpty());
        // The same page object is still current, so the button neither navigated nor rebuilt the
        // page.
        EXPECT_EQ(nav.currentPage(), page);
        click(find(QStringLiteral("appBarBack")));
        // Returning to the bare shell also gives the next route in the loop the same starting
        // stack.
        EXPECT_EQ(nav.stack(), QStringList({ "/home" }));
    }
}

// Covers the body built when an existing agent is edited. Unlike the wizard, this one starts from
// stored values, so it has to tell a zero or an emptied list from a value that was never there.
TEST_F(LinkedinTest, theCompactConfigurationBodyKeepsWhatWasStored)
{
    LinkedinMainController* main = loaded();
    // The agents are copied, so the pointers in the table refer to these locals, which outlive the
    // loop, and not into the main controller's list.
    const LinkedinAccountModel priya = *main->getAgentById(1);
    const LinkedinAccountModel desk = *main->getAgentById(3);
    // An agent with nothing but an id, for the case in which the lists and texts were empty before
    // any edit.
    LinkedinAccountModel bare;
    bare.id = 99;
    struct Case {
        const char* name;
        const LinkedinAccountModel* agent;
        std::function<void(AgentConfigurationController&)> edit;
        std::function<void(const boost::json::object&)> check;
    };
    const std::vector<Case> cases {
        { "untouched: the cap of 250, a sleep hour 0 and the stored texts go back", &priya,
            [](AgentConfigurationController&) {},
            [](const boost::json::object& o) {
                EXPECT_EQ(setupKeysOf(o),
                    QStringList({ "daily_invite_limit", "daily_comment_limit", "daily_message_limit", "daily_lead_cap",
                        "auto_generate_enabled", "auto_comment_enabled", "auto_invite_enabled", "auto_reply_enabled",
                        "send_invite_with_note", "like_before_invite", "handle_new_invitations",
                        "handle_non_lead_messages", "auto_cleanup_stale_invites", "comment_tone", "custom_directions",
                        "icp_titles", "icp_industries", "allowed_languages", "sleep_end_hour", "sleep_start_hour" }));
                EXPECT_EQ(o.at("daily_lead_cap").as_int64(), 250);
                // Hour 0 is midnight, a real setting. Code that took zero for "not set" would drop
                // the key and lose it.
                EXPECT_EQ(o.at("sleep_start_hour").as_int64(), 0);
                EXPECT_EQ(o.at("sleep_end_hour").as_int64(), 6);
                EXPECT_EQ(o.at("comment_tone"), "professional");
                EXPECT_EQ(o.at("custom_directions"), "Keep messages under 300 characters.");
                EXPECT_EQ(o.at("icp_titles"), (boost::json::array { "Procurement Manager", "Head of Operations" }));
            } },
        { "a limit of 0 stays 0", &desk, [](AgentConfigurationController&) {},
            [](const boost::json::object& o) { EXPECT_EQ(o.at("daily_invite_limit").as_int64(), 0); } },
        { "emptied lists and texts are sent empty", &priya,
            [](AgentConfigurationController& c) {
                // This agent had titles, a language and directions, so emptying them is an edit
                // and goes out as [] or as "". The directions of three spaces are trimmed to
                // nothing. The bare agent in the next case gets no such keys at all.
                c.removeJobTitle(QStringLiteral("Procurement Manager"));
                c.removeJobTitle(QStringLiteral("Head of Operations"));
                c.removeLanguage(QStringLiteral("English"));
                c.customDirectionsController->setText(QStringLiteral("   "));
            },
            [](const boost::json::object& o) {
                EXPECT_EQ(o.at("icp_titles"), boost::json::array {});
                EXPECT_EQ(o.at("allowed_languages"), boost::json::array {});
                EXPECT_EQ(o.at("custom_directions"), "");
            } },
        { "lists empty from the start are left out", &bare, [](AgentConfigurationController&) {},
            [](const boost::json::object& o) {
                for (const char* k :
                    { "icp_titles", "icp_industries", "allowed_languages", "custom_directions", "comment_tone" })
                    EXPECT_FALSE(o.contains(k)) << k;
                // Numbers follow another rule than lists and texts: the sleep hour is sent as 0
                // even for the agent that has nothing stored.
                EXPECT_EQ(o.at("sleep_start_hour").as_int64(), 0);
            } },
        { "active hours are the sleep window's complement; an added entry is kept whole", &priya,
            [](AgentConfigurationController& c) {
                // Sleep ends when activity starts and begins when activity ends. From 9:30 only
                // the hour 9 is sent, and the end at 0:00 gives a sleep start of 0.
                c.activeFrom = QTime(9, 30);
                c.activeUntil = QTime(0, 0);
                // Here one entry is one industry, so "Retail, Food" loses its outer spaces but
                // keeps its comma and goes after the two stored ones. The wizard's industries
                // text, in contrast, is split at commas.
                c.industryController->setText(QStringLiteral(" Retail, Food "));
                c.addIndustry();
            },
            [](const boost::json::object& o) {
                EXPECT_EQ(o.at("sleep_end_hour").as_int64(), 9);
                EXPECT_EQ(o.at("sleep_start_hour").as_int64(), 0);
                EXPECT_EQ(o.at("icp_industries"), (boost::json::array { "Logistics", "Wholesale", "Retail, Food" }));
            } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AgentConfigurationController c;
        // Loading comes before the edit, so that the edit changes the stored values as a user of
        // the page would.
        c.populateFromModel(*k.agent);
        k.edit(c);
        k.check(c.body());
    }
    // The opposite direction: a stored sleep window from 0 to 6 is shown as active hours from 6:00
    // until 0:00.
    AgentConfigurationController fresh;
    fresh.populateFromModel(priya);
    EXPECT_EQ(fresh.activeFrom.peek(), QTime(6, 0));
    EXPECT_EQ(fresh.activeUntil.peek(), QTime(0, 0));
}

TEST_F(LinkedinSetupScreenTest, theCompactConfigurationIsEditedAndSavedAt360)
{
    testing_support::usePhoneSize(window.get());
    LinkedinMainController* main = loaded();
    auto& nav = core::Navigator::instance();
    // The page receives its agent as a route argument wrapped in a QVariant, under the key
    // "agent".
    ASSERT_TRUE(nav.to(QStringLiteral("/linkedin-agent-configuration"),
        QVariantMap { { QStringLiteral("agent"), QVariant::fromValue(*main->getAgentById(1)) } }));
    flushEvents();
    QWidget* page = nav.currentPage();
    ASSERT_TRUE(page);
    // The section headers share an object name, so the title is matched against the accessible
    // name. Gives null for an unknown title.
    const auto header = [&](const QString& title) -> QWidget* {
        for (auto* h : page->findChildren<QWidget*>(QStringLiteral("configSectionHeader")))
            if (h->accessibleName() == title)
                return h;
        return nullptr;
    };
    // Every section starts closed.
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("leadCapSlider"))->isVisible());
    click(header(QStringLiteral("Targeting")));
    QWidget* remove = nullptr;
    // Chips of every section have the same name, so the right one is found by its text, and only
    // if visible, which also proves that the click opened the section.
    for (auto* chip : page->findChildren<QWidget*>(QStringLiteral("appChip"))) {
        auto* text = chip->findChild<QLabel*>(QStringLiteral("appChipText"));
        if (chip->isVisible() && text && text->text() == u"Head of Operations")
            remove = chip->findChild<QWidget*>(QStringLiteral("appChipRemove"));
    }
    ASSERT_TRUE(remove);
    // In a phone-sized window the chip can lie outside the scrolled view, where a click would not
    // reach it. Events are flushed afterwards so that the new position is in effect.
    if (auto* scroll = page->findChild<QScrollArea*>())
        scroll->ensureWidgetVisible(remove);
    flushEvents();
    click(remove);
    auto* save = page->findChild<QWidget*>(QStringLiteral("agentConfigurationSave"));
    click(save);
    // A successful save closes the page by itself; the return to the shell is the sign to wait
    // for.
    ASSERT_TRUE(spinUntil([&] { return nav.stack() == QStringList({ "/home" }); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Agent configuration saved successfully"));
    const json::Object body = lastBody("/ai-sdr/agents/1/", "PATCH");
    EXPECT_EQ(body.at("icp_titles"), json::Array { "Procurement Manager" });
    // The cap was never touched, so building and saving the page must hand back the stored 250 and
    // not a value changed by its slider.
    EXPECT_EQ(body.at("daily_lead_cap").as_int64(), 250);
    EXPECT_EQ(body.at("sleep_start_hour").as_int64(), 0);
}

TEST_F(LinkedinSetupScreenTest, theDetailShowsThePausedAgentRefreshedAndConfigureOpensTheConfiguration)
{
    testing_support::usePhoneSize(window.get());
    LinkedinMainController* main = loaded();
    // Set before the page opens, so that it has an agent to show at once while its own refresh is
    // still running.
    main->agentDetail = *main->getAgentById(3);
    auto& nav = core::Navigator::instance();
    ASSERT_TRUE(nav.to(QStringLiteral("/agent-detail")));
    flushEvents();
    auto* detail = qobject_cast<AgentDetailScreen*>(nav.currentPage());
    ASSERT_TRUE(detail) << nav.currentPage()->metaObject()->className();
    EXPECT_EQ(detail->bodyState(), QStringLiteral("agent"));
    // Waits for both the request and the end of loading; the count alone would be reached before
    // the answer is in. Exactly one refresh is expected.
    ASSERT_TRUE(spinUntil([&] { return calls("/ai-sdr/agents/3/") == 1 && !main->isDetailLoading.peek(); }));
    flushEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("agentDetailStatus"))->text(), QStringLiteral("\u25CF PAUSED"));
    // The switch and the status label both show the paused state and have to agree.
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("agentDetailSwitch"))->isChecked());
    EXPECT_EQ(find<QLabel>(QStringLiteral("agentDetailUsername"))->text(), QStringLiteral("@harbor-sales-desk"));
    click(find(QStringLiteral("agentDetailConfigure")));
    // The configuration is pushed above the detail page, so its back button returns to the detail
    // and not to the shell.
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/agent-detail", "/linkedin-agent-configuration" }));
    click(find(QStringLiteral("appBarBack")));
    EXPECT_EQ(nav.stack(), QStringList({ "/home", "/agent-detail" }));
}

TEST_F(LinkedinSetupScreenTest, theDetailWithoutAnAgentSaysSo)
{
    testing_support::usePhoneSize(window.get());
    auto* main = core::put<LinkedinMainController>();
    // The first load has to finish before the list is cleared, or its answer would fill the list
    // again and the page would find an agent.
    ASSERT_TRUE(spinUntil([main] { return !main->isLoading.peek(); }));
    main->agents.clear();
    auto& nav = core::Navigator::instance();
    ASSERT_TRUE(nav.to(QStringLiteral("/agent-detail")));
    flushEvents();
    auto* detail = qobject_cast<AgentDetailScreen*>(nav.currentPage());
    ASSERT_TRUE(detail) << nav.currentPage()->metaObject()->className();
    EXPECT_EQ(detail->bodyState(), QStringLiteral("missing"));
}
