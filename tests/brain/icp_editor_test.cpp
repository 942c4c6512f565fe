// The ICP editors: the desktop editor's summary line, fill, tags, personas
// and saves against the stand-in (a draft created then updated at its new
// id, an unreadable create, the default, a refused delete), the dialogs'
// rules (firmographic texts and parsing, personas, questionnaire answers,
// templates), and the phone-width editor's entry and its save.

#include "brain_fixture.h"

#include "controller/brain/icp_detail_controller.h"
#include "controller/brain/icp_detail_desktop_controller.h"
#include "pages/brain/desktop/brain_icp_dialogs_desktop.h"

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace icp_editor_test {

// The list and create route. Code below that addresses a single ICP builds its own path from this
// prefix, the id and a closing slash, e.g. "/leads/user-icps/7/".
constexpr const char* kUserIcps = "/leads/user-icps/";
// The create route stores the ICP, then breaks off its answer.
constexpr const char* kCreatedUnread = "/leads/user-icps/#created";

// Builds a model from a JSON literal. Both results are dereferenced unchecked, so the text must be
// a valid JSON object that fromJson accepts.
UserIcpModel read(const char* text)
{
    const auto o = json::parseObject(QByteArray(text));
    return *UserIcpModel::fromJson(*o);
}

// Parses a recorded request's body. A request that was never sent is recorded as a test failure
// and yields an empty object, so the optional is not dereferenced when empty. EXPECT is used
// because GoogleTest's ASSERT macros cannot return from a function with a return value.
json::Object bodyOf(const std::optional<devserver::SeenRequest>& seen)
{
    EXPECT_TRUE(seen.has_value());
    return seen ? *json::parseObject(QByteArray::fromStdString(seen->body)) : json::Object();
}

} // namespace icp_editor_test

using namespace icp_editor_test;

class IcpEditorTest : public BrainTest {
protected:
    // Hands a new editor to the service locator under a tag made from the ICP's id, so a draft
    // with id 0 is registered as "icp_0". Ownership moves with the unique_ptr; the tests only
    // borrow the returned pointer.
    IcpDetailDesktopController* editor(const UserIcpModel& icp)
    {
        return core::ServiceLocator::instance().put(std::make_unique<IcpDetailDesktopController>(icp),
            core::PutOptions { QStringLiteral("icp_%1").arg(icp.id) });
    }
};

// Revenue figures are held in millions. Each end of the range picks its own unit, so one line can
// mix "M" and "B".
TEST(IcpEditorRules, theSummaryLineSwitchesToBillionsFromAThousand)
{
    // From 1000 up, a figure is divided by 1000 and shown with one decimal: 2000 gives "$2.0B" and
    // 1000 gives "$1.0B", while 999.5 stays "$999.5M". A maximum of 0 means no upper bound and
    // gives "+". The unlimited flag wins over a stored maximum, so 5 to 50 with the flag set reads
    // "$5M+".
    const struct {
        double rMin, rMax;
        bool rUnlimited;
        qint64 eMin, eMax;
        bool eUnlimited;
        const char* line;
    } cases[] = {
        { 500, 2000, false, 50, 200, false, "$500M\u2013$2.0B revenue \u00B7 50\u2013200 employees" },
        { 0, 0, false, 0, 0, false, "$0M+ revenue \u00B7 0+ employees" },
        { 1500, 0, false, 10, 0, false, "$1.5B+ revenue \u00B7 10+ employees" },
        { 2.5, 1000, false, 10, 500, true, "$2.5M\u2013$1.0B revenue \u00B7 10+ employees" },
        { 5, 50, true, 10, 500, false, "$5M+ revenue \u00B7 10\u2013500 employees" },
        { 999.5, 0, false, 0, 0, false, "$999.5M+ revenue \u00B7 0+ employees" },
    };
    for (const auto& c : cases) {
        // Each row gets a fresh controller on the stack, outside the service locator, so no value
        // carries over from the row before.
        IcpDetailDesktopController e { UserIcpModel() };
        e.revenueMin = c.rMin;
        e.revenueMax = c.rMax;
        e.revenueUnlimited = c.rUnlimited;
        e.employeesMin = c.eMin;
        e.employeesMax = c.eMax;
        e.employeesUnlimited = c.eUnlimited;
        EXPECT_EQ(e.firmographicRevenueEmployees(), QString::fromUtf8(c.line)) << c.line;
    }
}

// Zero stands for "not set" in both directions: it is shown as empty text, and empty or unreadable
// text is read back as 0.
TEST(IcpEditorRules, firmographicTextsAndTheirReadingAtSave)
{
    EXPECT_EQ(brain_firmographic::revenueText(0), QString());
    EXPECT_EQ(brain_firmographic::revenueText(5), QStringLiteral("5"));
    EXPECT_EQ(brain_firmographic::revenueText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(brain_firmographic::employeesText(0), QString());
    EXPECT_EQ(brain_firmographic::employeesText(200), QStringLiteral("200"));
    // Each text goes through both parsers, which differ on anything that is not a plain whole
    // number. "12.5" is 12.5 as revenue but 0 as a headcount, and "1e3" is 1000 as revenue but 0
    // as a headcount. Surrounding spaces are dropped and a minus sign is kept. "nan" has to become
    // 0 for revenue too, although floating-point parsers commonly accept it as a number.
    const struct {
        const char* text;
        double revenue;
        qint64 employees;
    } cases[] = {
        { "2.5", 2.5, 0 },
        { " 12 ", 12, 12 },
        { "12.5", 12.5, 0 },
        { "abc", 0, 0 },
        { "", 0, 0 },
        { "-5", -5, -5 },
        { "1e3", 1000, 0 },
        { "nan", 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brain_firmographic::parseRevenue(QString::fromUtf8(c.text)), c.revenue) << c.text;
        EXPECT_EQ(brain_firmographic::parseEmployees(QString::fromUtf8(c.text)), c.employees) << c.text;
    }
}

TEST(IcpEditorRules, personasKeepTheirIdAndTheRolesTheOrderOfChoosing)
{
    EXPECT_EQ(brain_persona::roles(),
        (QStringList {
            "Technical Buyer", "Blocker", "Decision Maker", "Budget Controller", "Champion", "Influencer" }));
    // Toggling adds a role at the end or takes it out if present. The result follows the order of
    // choosing, not that of roles(), which lists "Blocker" before "Champion".
    QStringList roles = brain_persona::toggled({}, QStringLiteral("Champion"));
    roles = brain_persona::toggled(roles, QStringLiteral("Blocker"));
    EXPECT_EQ(roles, (QStringList { "Champion", "Blocker" }));
    EXPECT_EQ(brain_persona::toggled(roles, QStringLiteral("Champion")), QStringList { "Blocker" });

    IcpPersona stored;
    stored.id = QStringLiteral("p1");
    IcpPersona loadedWithoutId;
    // An existing persona's id is kept only when it is not empty. With no persona, or one loaded
    // without an id, the id is "p-" plus the number passed last, here 42.
    const struct {
        std::optional<IcpPersona> existing;
        const char* id;
    } cases[] = { { std::nullopt, "p-42" }, { loadedWithoutId, "p-42" }, { stored, "p1" } };
    for (const auto& c : cases) {
        // Trimming touches only the ends of each text: " VP, Head " becomes "VP, Head" and stays
        // one string, not a list split at the comma.
        const IcpPersona p = brain_persona::build(QStringLiteral(" VP Sales "), QStringLiteral(" VP, Head "),
            QStringLiteral(" desc "), QStringLiteral(" value "), { QStringLiteral("odd role") }, c.existing, 42);
        EXPECT_EQ(p.id, QString::fromUtf8(c.id));
        EXPECT_EQ(p.name, QStringLiteral("VP Sales"));
        EXPECT_EQ(p.titles, QStringLiteral("VP, Head"));
        EXPECT_EQ(p.description, QStringLiteral("desc"));
        EXPECT_EQ(p.valueProp, QStringLiteral("value"));
        EXPECT_EQ(p.roles, QStringList { "odd role" }); // a role outside the six stays
    }
}

TEST(IcpEditorRules, theQuestionnaireSendsEveryQuestionAnsweredOrNot)
{
    // Questions whose type is left unset, q1 and q3, are treated as text questions.
    QList<IcpQuestionnaireQuestion> qs(4);
    qs[0].id = QStringLiteral("q1");
    qs[0].question = QStringLiteral("Who signs?");
    qs[1].id = QStringLiteral("2");
    qs[1].question = QStringLiteral("Regions?");
    qs[1].type = QStringLiteral("MultiSelect");
    qs[2].id = QStringLiteral("q3");
    qs[2].question = QStringLiteral("Size?");
    qs[3].id = QStringLiteral("q4");
    qs[3].question = QStringLiteral("Changed kind?");
    // The type is matched without regard to case, so this counts as multi-select just like
    // "MultiSelect" above.
    qs[3].type = QStringLiteral("multiselect");
    // Answers are keyed by question id. There is deliberately none for q3, and q4 holds a text
    // although its question now expects choices.
    QMap<QString, brain_questionnaire::Answer> answers;
    answers[QStringLiteral("q1")] = { QStringLiteral("  CFO  "), {}, false };
    answers[QStringLiteral("2")] = { QString(), { QStringLiteral("Nordics"), QStringLiteral("DACH") }, true };
    answers[QStringLiteral("q4")] = { QStringLiteral("a text for a question now multi-select"), {}, false };
    // The body follows the list of questions, not the map of answers, so q3 still appears, with an
    // empty string. The question's type decides the shape of the answer: q4's text is dropped and
    // an empty array is sent instead.
    const json::Array body = brain_questionnaire::answersBody(qs, answers);
    // Comparing the serialized text also fixes the order of the keys and shows that the id "2"
    // stays a string.
    EXPECT_EQ(QString::fromUtf8(json::serialize(body)),
        QStringLiteral(R"([{"id":"q1","question":"Who signs?","answer":"CFO"},)"
                       R"({"id":"2","question":"Regions?","answer":["Nordics","DACH"]},)"
                       R"({"id":"q3","question":"Size?","answer":""},)"
                       R"({"id":"q4","question":"Changed kind?","answer":[]}])"));
    EXPECT_TRUE(brain_questionnaire::isAnswered(qs[0], answers.value(QStringLiteral("q1"))));
    EXPECT_TRUE(brain_questionnaire::isAnswered(qs[1], answers.value(QStringLiteral("2"))));
    EXPECT_FALSE(brain_questionnaire::isAnswered(qs[2], std::nullopt));
    EXPECT_FALSE(brain_questionnaire::isAnswered(qs[3], answers.value(QStringLiteral("q4"))));
    // Having an entry is not enough to count as answered: blank text and an empty set of choices
    // are both unanswered.
    EXPECT_FALSE(brain_questionnaire::isAnswered(qs[0], brain_questionnaire::Answer { QStringLiteral("   ") }));
    EXPECT_FALSE(brain_questionnaire::isAnswered(qs[1], brain_questionnaire::Answer { {}, {}, true }));
    EXPECT_EQ(brain_questionnaire::industries().size(), 12);
}

TEST(IcpEditorRules, templatesBecomeDraftsWithTheirIndustriesOnly)
{
    const auto& list = brainIcpTemplates();
    QStringList names;
    for (const auto& t : list)
        names << t.name;
    EXPECT_EQ(names,
        (QStringList { "B2B SaaS Mid-Market", "D2C E-commerce", "Enterprise Fintech", "Digital Health",
            "Manufacturing & Supply Chain", "Staff Augmentation" }));
    // Index 3 relies on the order checked just above, where "Digital Health" is fourth.
    const UserIcpModel d = brainIcpTemplateToDraft(list[3]);
    // Id 0 marks an ICP that is not stored yet; the editor opens such a model as new and its first
    // save creates it.
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.name, QStringLiteral("Digital Health"));
    EXPECT_EQ(d.description, QStringLiteral("HIPAA-regulated healthcare platforms, 50\u20132k employees."));
    EXPECT_EQ(d.firmographic.industries, QStringList { "Health & Wellness" });
    // The ranges stay at 0 even though the description speaks of 50 to 2k employees: figures in a
    // template's prose are not turned into firmographic numbers.
    EXPECT_EQ(d.firmographic.revenueMin, 0);
    EXPECT_EQ(d.firmographic.employeesMax, 0);
    EXPECT_FALSE(d.isDefault);
    EXPECT_TRUE(d.personas.isEmpty());
    EXPECT_TRUE(d.data.empty());
}

TEST(IcpEditorRules, aMemberAndTheCompactEntryAreTrimmedAndParsed)
{
    // The values are given in the order role, tags, description, value proposition. The three
    // texts are trimmed when the member is written out.
    auto m = MemberEditState::fromMember({ QStringLiteral(" CFO "), { QStringLiteral("finance") },
        QStringLiteral(" Signs "), QStringLiteral(" Saves money ") });
    EXPECT_EQ(QString::fromUtf8(json::serialize(m->toJson())),
        QStringLiteral(R"({"role":"CFO","tags":["finance"],"description":"Signs","value_proposition":"Saves money"})"));
    // An empty member still writes all four keys, with empty values.
    EXPECT_EQ(QString::fromUtf8(json::serialize(MemberEditState::empty()->toJson())),
        QStringLiteral(R"({"role":"","tags":[],"description":"","value_proposition":""})"));

    // Tag entry: trimmed, blank ignored, a repeat keeps what was typed.
    IcpDetailController& c = *core::ServiceLocator::instance().put(
        std::make_unique<IcpDetailController>(read(R"({"id": 7, "name": "Hotels", "data": {"firmographic":
        {"revenueMin": 0, "revenueMax": 0, "employeesMin": 10, "employeesMax": 0},
        "personas": [{"name": "CFO", "roles": ["Blocker"]}], "additional_requirements": " Two sites "}})")));
    EXPECT_EQ(c.revenueMinCtrl->text(), QString()); // a zero range opens empty
    EXPECT_EQ(c.headcountMinCtrl->text(), QStringLiteral("10"));
    // The maximum shows "0" instead of an empty field because the other end of the headcount range
    // is 10, so the range as a whole is not zero.
    EXPECT_EQ(c.headcountMaxCtrl->text(), QStringLiteral("0"));
    ASSERT_EQ(c.members.peek().size(), 1);
    MemberEditState& member = *c.members.peek()[0];
    member.tagInputCtrl.setText(QStringLiteral("  budget "));
    c.addTag(member);
    // A stored persona's roles open as the member's tags, and new tags are added after them.
    EXPECT_EQ(member.tags.peek(), (QStringList { "Blocker", "budget" }));
    EXPECT_EQ(member.tagInputCtrl.text(), QString());
    member.tagInputCtrl.setText(QStringLiteral("budget"));
    c.addTag(member);
    EXPECT_EQ(member.tagInputCtrl.text(), QStringLiteral("budget"));
    // Unreadable text does not block the save; it is read as 0, as the body below shows.
    c.headcountMaxCtrl->setText(QStringLiteral("lots"));
    c.revenueMaxCtrl->setText(QStringLiteral(" 2.5 "));
    c.addMember();
    c.members.peek()[1]->roleCtrl.setText(QStringLiteral(" CTO "));
    // saveBody builds the request without sending it. The time in milliseconds is passed in, which
    // makes the generated persona ids predictable.
    const json::Object body = c.saveBody(1700000000000);
    const json::Object& data = body.at("data").as_object();
    const json::Object& firm = data.at("firmographic").as_object();
    EXPECT_EQ(firm.at("employeesMin"), 10);
    EXPECT_EQ(firm.at("employeesMax"), 0);
    EXPECT_EQ(firm.at("revenueMin"), 0);
    // as_double requires a value stored as a floating-point number, which 2.5 is.
    EXPECT_EQ(firm.at("revenueMax").as_double(), 2.5);
    EXPECT_EQ(body.at("name"), "Hotels");
    EXPECT_EQ(data.at("additional_requirements"), "Two sites");
    const json::Array& people = data.at("personas").as_array();
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].at("name"), "CFO");
    // On the way out the tags become the persona's roles again, including the typed one that was
    // never in the stored ICP.
    EXPECT_EQ(QString::fromUtf8(json::serialize(people[0].at("roles"))), QStringLiteral(R"(["Blocker","budget"])"));
    EXPECT_EQ(people[1].at("name"), "CTO");
    // The stored persona had no id: both get one of the save's time.
    EXPECT_EQ(people[0].at("id"), "p-1700000000000");
    // The position in the list is added to the time, so personas given an id in the same save do
    // not collide: the second, at index 1, gets 1700000000000 + 1.
    EXPECT_EQ(people[1].at("id"), "p-1700000000001");
    // Cancel throws the edits away.
    c.startEdit();
    c.cancelEdit();
    EXPECT_FALSE(c.isEditing.peek());
    // The changes were made before startEdit ran, yet they are gone. Cancelling therefore leads
    // back to the ICP the controller was opened with, not to what the fields held when editing
    // began.
    EXPECT_EQ(c.headcountMaxCtrl->text(), QStringLiteral("0"));
    EXPECT_EQ(c.members.peek()[0]->tags.peek(), QStringList { "Blocker" });
    // The locator owns the controller, so the references c and member must not be used after this.
    core::ServiceLocator::instance().remove<IcpDetailController>();
}

TEST_F(IcpEditorTest, aDraftOpensCleanIsCreatedThenUpdatedAtItsNewId)
{
    BrainController* b = brain();
    // The draft carries a key the editor has no field for, customKey, to check that saving does
    // not lose it.
    UserIcpModel draft = read(R"({"id": 0, "name": "", "data": {"additional_requirements": "Two sites",
        "customKey": {"kept": true}, "techStack": ["AWS"]}})");
    auto* e = editor(draft);
    EXPECT_TRUE(e->isNew.peek());
    EXPECT_EQ(e->title.peek(), QStringLiteral("Untitled ICP"));
    // Filling the fields from the model must not count as an edit.
    EXPECT_FALSE(e->isDirty.peek());

    // Tags: exact repeats and blanks change nothing; another case is added.
    e->addTag(e->techStack, QStringLiteral(" AWS "));
    e->addTag(e->techStack, QStringLiteral("   "));
    EXPECT_FALSE(e->isDirty.peek());
    // Tags are compared with regard to case, so "aws" is a new tag beside "AWS".
    e->addTag(e->techStack, QStringLiteral("aws"));
    EXPECT_TRUE(e->isDirty.peek());
    EXPECT_EQ(e->techStack.peek(), (QStringList { "AWS", "aws" }));
    e->removeTag(e->techStack, QStringLiteral("aws"));
    // Personas: an index outside the list is ignored.
    IcpPersona p;
    p.name = QStringLiteral("CFO");
    e->addPersona(p);
    // With one persona in the list, index 0 is the only valid one; -1 and 1 are the nearest values
    // on either side.
    for (const int bad : { -1, 1 }) {
        e->updatePersona(bad, IcpPersona());
        e->removePersona(bad);
    }
    ASSERT_EQ(e->personas.peek().size(), 1);
    EXPECT_EQ(e->personas.peek()[0].name, QStringLiteral("CFO"));

    // The first save creates, with "Untitled ICP" and not default, keeping the unknown keys.
    const int before = int(b->userIcps.peek().size());
    ASSERT_TRUE(await(e->save()));
    const json::Object sent = bodyOf(server().lastRequest(kUserIcps, "POST"));
    EXPECT_EQ(sent.at("name"), "Untitled ICP");
    EXPECT_EQ(sent.at("is_default"), false);
    EXPECT_EQ(sent.at("data").at("additional_requirements"), "Two sites");
    EXPECT_EQ(sent.at("data").at("customKey").at("kept"), true);
    EXPECT_EQ(sent.at("data").at("personas").at(0).at("name"), "CFO");
    // A successful create gives the editor the stored id and ends its draft state. The next save
    // depends on both to send a PATCH to that id and not another POST.
    EXPECT_FALSE(e->isNew.peek());
    EXPECT_FALSE(e->isDirty.peek());
    EXPECT_GT(e->id(), 0);
    EXPECT_EQ(int(b->userIcps.peek().size()), before + 1);

    // The second save updates the new id.
    e->nameController.setText(QStringLiteral("  Harbours  "));
    // The title follows the name field as it is typed, already trimmed, before anything is saved.
    EXPECT_EQ(e->title.peek(), QStringLiteral("Harbours"));
    EXPECT_TRUE(e->isDirty.peek());
    // This can only be built after the first save, because the id was 0 until then.
    const std::string path = "/leads/user-icps/" + std::to_string(e->id()) + "/";
    ASSERT_TRUE(await(e->save()));
    EXPECT_EQ(bodyOf(server().lastRequest(path, "PATCH")).at("name"), "Harbours");
    EXPECT_EQ(int(b->userIcps.peek().size()), before + 1);

    // The default flips only on success.
    waitForAnswers();
    // The failure applies to one request only. Waiting for outstanding answers first keeps an
    // earlier request from using it up in place of the toggle; the second toggle then goes
    // through.
    server().failNext(path, 500);
    await(e->toggleDefault());
    EXPECT_FALSE(e->isDefault.peek());
    await(e->toggleDefault());
    EXPECT_TRUE(e->isDefault.peek());
    EXPECT_EQ(bodyOf(server().lastRequest(path, "PATCH")).at("is_default"), true);

    // A refused delete keeps the ICP; a draft's delete is true at once.
    waitForAnswers();
    server().failNext(path, 500);
    EXPECT_FALSE(await(e->deleteIcp()));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // A separate tag lets this draft's controller stand beside the editor still in use.
    auto* other = core::ServiceLocator::instance().put(
        std::make_unique<IcpDetailDesktopController>(UserIcpModel()), core::PutOptions { QStringLiteral("other") });
    EXPECT_TRUE(await(other->deleteIcp()));
    EXPECT_TRUE(await(e->deleteIcp()));
    EXPECT_EQ(int(b->userIcps.peek().size()), before);
}

// When the create's answer cannot be read, the editor has no id to take from it. The refreshed
// list has one ICP that was not there before, and the editor takes over that one's id.
TEST_F(IcpEditorTest, anUnreadableCreateAdoptsTheOneNewIdAndASecondSaveUpdatesIt)
{
    BrainController* b = brain();
    auto* e = editor(UserIcpModel());
    e->nameController.setText(QStringLiteral("Unread"));
    waitForAnswers();
    server().malformNext(kCreatedUnread);
    // Despite its name, this holds the number of ICPs in the list before the save, not a count of
    // requests.
    const int posts = int(b->userIcps.peek().size());
    ASSERT_TRUE(await(e->save()));
    EXPECT_FALSE(e->isNew.peek());
    EXPECT_EQ(int(b->userIcps.peek().size()), posts + 1);
    // The expected id is looked up by name in the reloaded list, independently of how the editor
    // found it.
    qint64 found = 0;
    for (const auto& icp : b->userIcps.peek())
        if (icp.name == QStringLiteral("Unread"))
            found = icp.id;
    EXPECT_EQ(e->id(), found);
    e->descriptionController.setText(QStringLiteral("Now an update"));
    ASSERT_TRUE(await(e->save()));
    EXPECT_EQ(int(b->userIcps.peek().size()), posts + 1); // no second ICP
}

// The counterpart of the test above: with two unfamiliar ICPs in the refreshed list, the editor
// cannot tell which is its own, so it must not adopt either.
TEST_F(IcpEditorTest, anUnidentifiedCreateSaysSoAndRefusesASecondCreate)
{
    BrainController* b = brain();
    auto* e = editor(read(R"({"id": 0, "name": "Third"})"));
    const int before = int(b->userIcps.peek().size());
    waitForAnswers();
    // Another client of the same user creates one the loaded list does not show yet.
    httplib::Client client("127.0.0.1", server().port());
    // The request goes straight to the server, past the BrainController, so the loaded list stays
    // out of date. It uses the same access token so that the new ICP belongs to the same user.
    const auto other
        = client.Post(kUserIcps, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } },
            R"({"name": "From elsewhere", "data": {}})", "application/json");
    ASSERT_TRUE(other);
    server().malformNext(kCreatedUnread);
    // A QCoro::Task starts running when it is called, so the save is already under way here. The
    // task is move-only, hence the std::move into await.
    QCoro::Task<bool> pending = e->save();
    EXPECT_FALSE(await(std::move(pending)));
    // Two more than before: the one from elsewhere and the editor's own, which the server did
    // store.
    EXPECT_EQ(int(b->userIcps.peek().size()), before + 2);
    EXPECT_TRUE(e->isNew.peek());
    EXPECT_TRUE(toasts->messages().last().startsWith(QStringLiteral("The ICP was created")));
    // A second Save sends no second create.
    waitForAnswers();
    // The count is taken after the failed save has settled. If it is unchanged after another Save,
    // the editor refused by itself without sending anything to this route.
    const int creates = calls(kUserIcps);
    EXPECT_FALSE(await(e->save()));
    EXPECT_EQ(calls(kUserIcps), creates);
}

TEST_F(IcpEditorTest, theCompactSaveUpdatesTheUserIcpWhetherOrNotTheAgentEmbedsIt)
{
    BrainController* b = brain();
    // The agent path used below is written out with id 1, so the test stops here if another agent
    // is selected.
    ASSERT_EQ(b->selectedAgent.peek()->id, 1);
    // The first ICP has an embedded twin in the agent, the third has none:
    // both are user ICPs and are saved as such.
    for (const int at : { 0, 2 }) {
        // Taken by value, because the save refreshes the list and the original is still needed for
        // the comparisons afterwards.
        const UserIcpModel stored = b->userIcps.peek().at(at);
        auto* c = core::ServiceLocator::instance().put(std::make_unique<IcpDetailController>(stored));
        c->startEdit();
        c->nameCtrl->setText(QStringLiteral(" Renamed %1 ").arg(at));
        c->headcountMinCtrl->setText(QStringLiteral("many"));
        waitForAnswers();
        // The agent's request count is noted just before the save, to show that the save does not
        // go through the agent even for the ICP it embeds.
        const int agentPatches = calls("/ai-sdr/agents/1/");
        await(c->save());
        EXPECT_FALSE(c->isEditing.peek()) << at;
        EXPECT_EQ(calls("/ai-sdr/agents/1/"), agentPatches) << at;
        const std::string path = "/leads/user-icps/" + std::to_string(stored.id) + "/";
        const json::Object sent = lastBody(path.c_str(), "PATCH");
        EXPECT_EQ(sent.at("name"), json::toJsonString(QStringLiteral("Renamed %1").arg(at)));
        // The "many" typed as the minimum headcount is sent as 0; it neither stops the save nor
        // keeps the old figure.
        EXPECT_EQ(sent.at("data").at("firmographic").at("employeesMin"), 0);
        EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP updated successfully."));
        // The ICP is searched for by id, since a refreshed list need not keep it at the same
        // position.
        const auto reloaded = std::find_if(b->userIcps.peek().begin(), b->userIcps.peek().end(),
            [&](const UserIcpModel& m) { return m.id == stored.id; });
        ASSERT_NE(reloaded, b->userIcps.peek().end());
        EXPECT_EQ(reloaded->name, QStringLiteral("Renamed %1").arg(at));
        // The compact editor sends the personas along with the rest, so a plain rename must not
        // lose any of them.
        EXPECT_EQ(reloaded->personas.size(), stored.personas.size());
        // Removed at the end of each round so that the next one opens a fresh controller on its
        // own ICP.
        core::ServiceLocator::instance().remove<IcpDetailController>();
    }

    // A refused save keeps edit mode and what was typed.
    const UserIcpModel stored = b->userIcps.peek().front();
    auto* d = core::ServiceLocator::instance().put(std::make_unique<IcpDetailController>(stored));
    d->startEdit();
    d->nameCtrl->setText(QStringLiteral("Typed"));
    waitForAnswers();
    // Only the next request to this ICP's path fails, so the refusal reaches the save below.
    server().failNext("/leads/user-icps/" + std::to_string(stored.id) + "/", 500);
    await(d->save());
    EXPECT_TRUE(d->isEditing.peek());
    EXPECT_EQ(d->nameCtrl->text(), QStringLiteral("Typed"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    core::ServiceLocator::instance().remove<IcpDetailController>();
}
