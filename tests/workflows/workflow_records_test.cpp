// The workflow list's row reader in both answer shapes, the eight built-in
// templates against their catalogue, the use-template body, the list and
// gallery rules, and the chat records.

#include "../support/test_support.h"
#include "controller/workflow/workflow_list_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "models/workflow/workflow_chat_models.h"
#include "models/workflow/workflow_json.h"
#include "models/workflow/workflow_list_model.h"
#include "models/workflow/workflow_template_model.h"
#include "pages/workflow/workflow_list/workflow_list_rules.h"
#include "pages/workflow/workflow_template/workflow_template_rules.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <gtest/gtest.h>

namespace {

// Builds a bare JSON array of count rows with the ids 0 to count - 1, a comma going before each
// row but the first. A count of 0 gives "[]". The extra text is spliced in after the name and
// before the closing brace, so it has to bring its own leading comma to keep the row valid JSON.
QByteArray rows(int count, const char* extra = "")
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + QByteArray(R"({"id": )") + QByteArray::number(i) + R"(, "name": "w")" + extra + "}";
    return out + "]";
}

} // namespace

TEST(WorkflowListRow, readsEveryFieldLeniently)
{
    struct Case {
        const char* json;
        // These two are optional so that a missing figure and a real 0 stay apart.
        std::optional<qint64> nodes; // none: shown as "—"
        std::optional<qint64> runs;
        const char* id;
        // Tells only whether a date was read; its value is checked against Qt's reading in the
        // next test.
        bool updated;
    };
    // Whole numbers count whether sent as a number or as text: 12 and "12" both give 12. A value
    // written as a real (3.0, 12.0, 1e308), a negative one, an array, a null and other text all
    // give none, while a plain 0 stays 0. An id takes the text of what was sent, so 7 becomes "7"
    // and true becomes "true", but null becomes empty.
    const Case cases[] = {
        { R"({"id": 7, "node_count": 12, "run_count": "3", "updated_at": "2026-03-01T10:00:00Z"})", 12, 3, "7", true },
        { R"({"id": "w-1", "node_count": "12", "run_count": 3.0, "updated_at": "yesterday"})", 12, {}, "w-1", false },
        { R"({"id": null, "node_count": 12.0, "updated_at": null})", {}, {}, "", false },
        { R"({"id": true, "node_count": "x", "run_count": null, "updated_at": "2026-03-01T10:00:00"})", {}, {}, "true",
            true },
        { R"({"id": 8, "node_count": 1e308, "run_count": -2})", {}, {}, "8", false },
        { R"({"id": 9, "node_count": 0, "run_count": [1]})", 0, {}, "9", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto o = json::parseObject(QByteArray(c.json));
        // Stops here on a body that does not parse, since the next line dereferences the result.
        ASSERT_TRUE(o);
        const WorkflowListModel m = WorkflowListModel::fromJson(*o);
        EXPECT_EQ(m.nodeCount, c.nodes);
        EXPECT_EQ(m.runCount, c.runs);
        EXPECT_EQ(m.id, QString::fromLatin1(c.id));
        EXPECT_EQ(m.updatedAt.has_value(), c.updated);
    }
    // Text fields take numbers and booleans by their text, and a status with a capital letter
    // still counts as paused.
    const auto o = json::parseObject(QByteArray(R"({"status": "Paused", "name": 12, "description": false})"));
    const WorkflowListModel m = WorkflowListModel::fromJson(*o);
    EXPECT_EQ(m.name, QStringLiteral("12"));
    EXPECT_EQ(m.description, QStringLiteral("false"));
    EXPECT_TRUE(m.isPaused());
    // copyWith replaces the status and carries the rest over; the name stands for the rest here.
    EXPECT_EQ(m.copyWith(QStringLiteral("active")).status, QStringLiteral("active"));
    EXPECT_EQ(m.copyWith(QStringLiteral("active")).name, m.name);
}

// The server's own form is read by hand; every text reads as Qt's ISO
// reading (with milliseconds, then without) gives it: the same moment and
// the same kind of time.
TEST(WorkflowListRow, aDateReadsAsQtsIsoReadingDoes)
{
    // No expected values are listed because Qt's own answer is the yardstick for each text. The
    // list covers calendar limits (29 February in 2024 and in 2026, month 13), clock limits (hour
    // 24, minute 60), fractions from no digits to ten, other separators and offsets, and letters
    // or signs where digits belong.
    const char* const texts[] = { "2026-03-05T10:20:30Z", "2026-03-05T10:20:30.123Z", "2026-03-05T23:59:59.999Z",
        "2024-02-29T00:00:00Z", "2026-02-29T10:00:00Z", "2026-13-05T10:20:30Z", "2026-03-05T24:00:00Z",
        "2026-03-05T10:60:00Z", "2026-03-05T10:20:30.123456Z", "2026-03-05T10:20:30.12Z", "2026-03-05T10:20:30.1Z",
        "2026-03-05T10:20:30.9999Z", "2026-03-05T10:20:30.99951Z", "2026-03-05T10:20:30.0005Z",
        "2026-03-05T10:20:30.123456789Z", "2026-03-05T10:20:30.1234567891Z", "2026-03-05T10:20:30.Z",
        "2026-03-05T10:20:30.12a456Z", "2026-03-05T10:20:30z", "2026-03-05 10:20:30Z", "2026-03-05T10:20:30",
        "2026-03-05T10:20:30+05:30", "2026-03-05", "2026-0a-05T10:20:30Z", "+026-03-05T10:20:30Z",
        "2026-03-05T10:20:30.1a3Z", "not a date" };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        QDateTime qt = QDateTime::fromString(t, Qt::ISODateWithMs);
        // The form without milliseconds is tried only when the first reading fails, so a text
        // counts as unreadable only if both refuse it.
        if (!qt.isValid())
            qt = QDateTime::fromString(t, Qt::ISODate);
        const std::optional<QDateTime> ours = workflow_json::parseDate(t);
        ASSERT_EQ(ours.has_value(), qt.isValid());
        if (ours) {
            EXPECT_EQ(*ours, qt);
            // QDateTime's == compares moments only: 10:20:30+05:30 equals 04:50:30Z. Checking the
            // kind of time and the clock time as well catches a reading that has the right moment
            // but was converted on the way.
            EXPECT_EQ(ours->timeSpec(), qt.timeSpec());
            EXPECT_EQ(ours->time(), qt.time());
        }
    }
}

// readFields has to be a pure shortcut: for the same object it must give what the single-key
// functions give, including for missing, null and mistyped values. A change to how one kind of
// value is read therefore has to be made on both paths.
TEST(WorkflowListRow, keysReadTogetherReadAsEachReadAlone)
{
    struct Record {
        QString text;
        std::optional<QString> optText;
        // The numbers start at -1 so that a field readFields leaves untouched differs from a lone
        // read that gives 0.
        qint64 wide = -1;
        int narrow = -1;
        std::optional<qint64> optWide;
        double real = -1;
        std::optional<double> optReal;
        std::optional<QDateTime> date;
    };
    // Four bodies: no key at all, each value in its natural kind, values in another kind that may
    // still be readable (a number for a text, a text for a number), and nulls or values that do
    // not fit, such as 1.5 for an integer.
    for (const char* body :
        { R"({})", R"({"t": "a", "o": "b", "w": 7, "n": 8, "ow": 9, "r": 2.5, "or": 3.5, "d": "2026-03-04T05:06:07Z"})",
            R"({"t": 1, "o": true, "w": "3", "n": "4", "ow": "5", "r": "6.5", "or": "7", "d": "2026-03-04"})",
            R"({"t": null, "o": null, "w": 1.5, "n": null, "ow": null, "r": null, "or": "x", "d": "x"})" }) {
        const auto object = *json::parseObject(QByteArray(body));
        // Each way of reading gets its own reader over the same object, so nothing the lone reads
        // do to theirs can affect the joint read. The object is a named local because it has to
        // outlive both.
        const auto alone = workflow_json::reader(object);
        const auto together = workflow_json::reader(object);
        Record record;
        // Only the key and the destination are passed, so the type of the destination decides how
        // a value is read: "w" and "ow" differ only in that one goes to a plain integer and the
        // other to an optional.
        workflow_json::readFields(together,
            { { "t", record.text }, { "o", record.optText }, { "w", record.wide }, { "n", record.narrow },
                { "ow", record.optWide }, { "r", record.real }, { "or", record.optReal }, { "d", record.date } });
        EXPECT_EQ(record.text, workflow_json::text(alone, "t")) << body;
        EXPECT_EQ(record.optText, workflow_json::optText(alone, "o")) << body;
        EXPECT_EQ(record.wide, workflow_json::integer(alone, "w")) << body;
        // The lone read gives a wide integer, so it is narrowed to int before it is compared with
        // the int field.
        EXPECT_EQ(record.narrow, int(workflow_json::integer(alone, "n"))) << body;
        EXPECT_EQ(record.optWide, workflow_json::optInteger(alone, "ow")) << body;
        EXPECT_EQ(record.real, workflow_json::real(alone, "r")) << body;
        EXPECT_EQ(record.optReal, workflow_json::optReal(alone, "or")) << body;
        EXPECT_EQ(record.date, workflow_json::date(alone, "d")) << body;
    }
}

TEST(WorkflowListRow, aPageOfEitherShapeSaysWhetherMoreFollow)
{
    struct Case {
        QByteArray body;
        int rows;
        bool more;
        // When false, readPage must return no value at all, and the two figures before it are not
        // looked at.
        bool readable;
    };
    // A bare array has no link to a next page, so a full one is the only sign of more: 20 rows of
    // 20 say yes, 19 say no. In the wrapped shape "next" alone decides: 20 rows with a null or
    // empty link are the last page, and 3 rows with a link are not. The count of 40 plays no part
    // in either.
    const Case cases[] = {
        { rows(20), 20, true, true }, // a full bare page
        { rows(19), 19, false, true },
        { "[]", 0, false, true },
        { R"({"count": 40, "next": null, "results": )" + rows(20) + "}", 20, false, true },
        { R"({"count": 40, "next": "", "results": )" + rows(20) + "}", 20, false, true },
        { R"({"count": 40, "next": "http://x/?page=2", "results": )" + rows(3) + "}", 3, true, true },
        { R"({"count": 0})", 0, false, true }, // no results: an empty page
        { R"({"results": null})", 0, false, true },
        { R"([{"id": 1}, 7])", 0, false, false }, // a row that is no object fails the page
        { R"({"results": [{"id": 1}, "x"]})", 0, false, false },
        { R"({"results": {}})", 0, false, false },
        // A row without its id is left out; a page of only such rows is unreadable.
        { R"([{"id": 1, "name": "kept"}, {"name": "no id"}, {"id": null}, {"id": {"x": 1}}, {"id": " "}])", 1, false,
            true },
        { R"({"count": 20, "results": [{}, {"name": "w"}, {"id": null, "status": "active"}]})", 0, false, false },
        { R"("text")", 0, false, false },
        { "not json", 0, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.left(60).toStdString());
        // The second argument is the page size a bare array is measured against; rows(20) fills it
        // exactly.
        const auto page = WorkflowListModel::readPage(c.body, 20);
        // An assertion rather than an expectation, because after a mismatch the checks below would
        // have no matching case to compare with.
        ASSERT_EQ(page.has_value(), c.readable);
        if (!page)
            continue;
        EXPECT_EQ(page->results.size(), c.rows);
        EXPECT_EQ(page->hasNext(), c.more);
    }
}

TEST(WorkflowListRow, aCardShowsOnlyARateTheServerReported)
{
    WorkflowListModel m;
    // The rate is still unset here, so three runs on their own must not be turned into a
    // percentage.
    m.runCount = 3;
    EXPECT_EQ(m.rateText(), QString()) << "runs without figures show no rate, never 100%";
    // 87.4 is shown as a whole percentage, 87%.
    m.successRate = 87.4;
    EXPECT_EQ(m.rateText(), QStringLiteral("87%"));
    // The rate of 87.4 is still set, but with no runs there is nothing for it to describe, so the
    // text is empty.
    m.runCount = 0;
    EXPECT_EQ(m.rateText(), QString());
    m.runCount = 5;
    // A reported rate above the range is held at 100: 140 shows as 100%.
    m.successRate = 140;
    EXPECT_EQ(m.rateText(), QStringLiteral("100%"));
}

TEST(WorkflowListController, asksForPagesNewestFirstTwentyAtATime)
{
    const QString url = WorkflowListController::pageUrl(3);
    // Only the end of the address is compared, so the test holds whatever base address is set. The
    // minus sign in the ordering asks for newest first, and the size of 20 has to agree with the
    // page size used to judge a full bare page.
    EXPECT_TRUE(url.endsWith(QStringLiteral("/workflows/?page=3&page_size=20&ordering=-created_on")))
        << url.toStdString();
    WorkflowListModel row;
    row.name = QString();
    EXPECT_EQ(WorkflowListController::deleteQuestion(row),
        QStringLiteral("Are you sure you want to delete \"\"? This action cannot be undone."));
}

TEST(WorkflowTemplates, theEightAreTheCatalogue)
{
    // The figures for nodes, edges and steps are counts. Each template has one edge fewer than it
    // has nodes, for example 4 and 3 or 16 and 15, so adding or removing a node normally changes
    // both figures.
    struct Expected {
        const char* id;
        const char* name;
        const char* category;
        const char* emoji;
        bool popular;
        int nodes;
        int edges;
        int steps;
        const char* trigger;
        tokens::Colour colour;
    };
    const Expected expected[] = {
        { "meeting_prep_brief", "Orvalo — Constant orbit & data transmission", "Leads", "📋", true, 4, 3, 5,
            "Trigger → Meeting Prep", tokens::kWfCatLeads },
        { "form_submitted_email_series", "Send an email series when a form is submitted", "Leads", "📨", false, 7, 6, 4,
            "Trigger → Send Email", tokens::kWfCatLeads },
        { "drip_campaign_customers", "Send 4-email drip campaign to customers", "Contacts", "📨", false, 12, 11, 5,
            "Trigger → Send Email", tokens::kWfCatContacts },
        { "welcome_email_new_customer", "Send welcome email to new customers", "Contacts", "👋", false, 6, 5, 3,
            "Trigger → Send Email", tokens::kWfCatContacts },
        { "closed_won_lookalike_campaign", "Talisk — Lookalike Outbound Agent", "Deals", "🎯", true, 9, 8, 7,
            "Trigger → AI Outreach", tokens::kWfCatDeals },
        { "deal_created_assign_task", "Create and assign tasks when a new deal is created", "Deals", "🤝", true, 9, 8,
            6, "Trigger → Create Record", tokens::kWfCatDeals },
        { "meeting_reminder_sequence", "Automated Meeting Reminder Sequence", "Meetings", "⏰", true, 16, 15, 5,
            "Trigger → Send Email", tokens::kWfCatMeetings },
        { "zandrel_social_intelligence", "Zandrel — Social Intelligence Agent", "LinkedIn", "🔭", true, 8, 7, 6,
            "Trigger → Action", tokens::kWfCatLinkedin },
    };
    const QList<WorkflowTemplateModel> all = WorkflowTemplateModel::sampleTemplates();
    // The loop below indexes both lists up to 7, so a shorter list has to stop the test here. The
    // position matters too: templates are compared by place, not looked up by id.
    ASSERT_EQ(all.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const Expected& e = expected[i];
        const WorkflowTemplateModel& t = all[i];
        SCOPED_TRACE(e.id);
        // Read as UTF-8 because the names, emoji and trigger texts hold characters outside
        // Latin-1, such as the long dash and the arrow.
        EXPECT_EQ(t.id, QString::fromUtf8(e.id));
        EXPECT_EQ(t.name, QString::fromUtf8(e.name));
        EXPECT_EQ(t.category, QString::fromUtf8(e.category));
        EXPECT_EQ(t.emoji, QString::fromUtf8(e.emoji));
        EXPECT_EQ(t.popular, e.popular);
        EXPECT_EQ(int(t.nodes.size()), e.nodes);
        EXPECT_EQ(int(t.edges.size()), e.edges);
        EXPECT_EQ(t.steps.size(), e.steps);
        EXPECT_EQ(t.triggerLabel(), QString::fromUtf8(e.trigger));
        EXPECT_EQ(t.categoryColor().argb, e.colour.argb);
        ASSERT_EQ(t.viewport.size(), 3u);
        // The position is asked for as an integer and the zoom as a real: the kind of number
        // matters as well as its value, since it decides how the number is written when the
        // template is sent.
        EXPECT_EQ(t.viewport.at("x").as_int64(), 50);
        EXPECT_EQ(t.viewport.at("y").as_int64(), 50);
        EXPECT_DOUBLE_EQ(t.viewport.at("zoom").as_double(), 0.85);
        // Every edge joins two nodes of the template; only condition edges carry a label.
        QStringList ids;
        for (const json::Value& n : t.nodes) {
            const json::Object& o = n.as_object();
            // The first five keys of every node, in this order. Keys that belong to one kind of
            // node may follow and are not checked here.
            const char* head[] = { "frontend_id", "node_type", "label", "pos_x", "pos_y" };
            auto it = o.begin();
            for (const char* key : head) {
                // Has to come before the key is read: a node with fewer than five keys would
                // otherwise dereference the end.
                ASSERT_NE(it, o.end());
                EXPECT_EQ(std::string_view(it->key()), key);
                ++it;
            }
            EXPECT_TRUE(o.at("pos_x").is_int64());
            // All ids are gathered before the edges are looked at, because an edge may name a node
            // that stands anywhere in the list.
            ids << json::toQString(o.at("frontend_id").as_string());
        }
        for (const json::Value& edge : t.edges) {
            const json::Object& o = edge.as_object();
            // An edge has exactly three keys, so the label is present even on an unconditional
            // edge, where it is empty.
            ASSERT_EQ(o.size(), 3u);
            EXPECT_EQ(std::string_view(o.begin()->key()), "source");
            EXPECT_TRUE(ids.contains(json::toQString(o.at("source").as_string())));
            EXPECT_TRUE(ids.contains(json::toQString(o.at("target").as_string())));
            const QString label = json::toQString(o.at("label").as_string());
            EXPECT_TRUE(label.isEmpty() || label == u"true" || label == u"false");
        }
    }
    // Each call is a list of its own.
    QList<WorkflowTemplateModel> cut = WorkflowTemplateModel::sampleTemplates();
    // Shortening one returned list must not show in the next call, or one user of the catalogue
    // could change it for the others.
    cut.remove(0, 5);
    EXPECT_EQ(WorkflowTemplateModel::sampleTemplates().size(), 8);
}

TEST(WorkflowTemplates, theTextsKeepTheirTypographyAndPlaceholders)
{
    const QList<WorkflowTemplateModel> all = WorkflowTemplateModel::sampleTemplates();
    // The whole node list is serialized so that a text is found in whichever node, and however
    // deep, it stands.
    const QByteArray first = json::serialize(json::Value(all[0].nodes));
    // The double underscore belongs to the text of this template, while template 7 below has the
    // single one; each must stay as it is written.
    EXPECT_TRUE(first.contains("{{organizer__email}}"));
    EXPECT_TRUE(first.contains("📋 Meeting Prep: {{event_title}} · {{meeting_date}} · {{meeting_slot}}"));
    EXPECT_TRUE(json::serialize(json::Value(all[6].nodes)).contains("{{organizer_email}}"));
    EXPECT_TRUE(json::serialize(json::Value(all[2].nodes)).contains("On a scale of 0–10"));
    // The backslashes are part of the text searched for, because serializing to JSON escapes the
    // quotes inside the markup.
    EXPECT_TRUE(json::serialize(json::Value(all[2].nodes)).contains(R"(<a href=\"#\">)"));
    // Template 7's delays wait for a time before the meeting, in their key order.
    const json::Object& dayDelay = all[6].nodes[2].as_object();
    QStringList keys;
    for (const auto& m : dayDelay)
        keys << QString::fromUtf8(m.key().data(), int(m.key().size()));
    // Compares the full key list, so a missing, added or moved key fails: the five shared by all
    // nodes come first, then the four of the delay.
    EXPECT_EQ(keys,
        QStringList({ "frontend_id", "node_type", "label", "pos_x", "pos_y", "delay_type", "delay_reference_field",
            "delay_amount", "delay_unit" }));
    // Template 8's temperature is a real; its token count an integer.
    const json::Object& config = all[7].nodes[3].as_object().at("action_config").as_object();
    EXPECT_TRUE(config.at("temperature").is_double());
    EXPECT_TRUE(config.at("max_tokens").is_int64());
    // The false branch of template 2.
    const json::Object& skip = all[1].edges[2].as_object();
    EXPECT_EQ(skip.at("target").as_string(), "end_skip");
    EXPECT_EQ(skip.at("label").as_string(), "false");
}

TEST(WorkflowTemplates, theGettersFollowTheFirstDecidingNode)
{
    WorkflowTemplateModel t;
    // With no steps the label is the bare word, before the nodes come into it.
    EXPECT_EQ(t.triggerLabel(), QStringLiteral("Trigger"));
    // With a step but no deciding node the label falls back to "Automate".
    t.steps = { QStringLiteral("one") };
    EXPECT_EQ(t.triggerLabel(), QStringLiteral("Trigger → Automate"));
    // A delay decides nothing and is passed over; the action after it sets the label. The email
    // comes third and is not reached as long as the action stands before it.
    t.nodes.push_back(json::Object { { "node_type", "delay" } });
    t.nodes.push_back(json::Object { { "node_type", "action" }, { "action_type", "x_create_record" } });
    t.nodes.push_back(json::Object { { "node_type", "email" } });
    EXPECT_EQ(t.triggerLabel(), QStringLiteral("Trigger → Action")) << "create_record matches only exactly";
    t.nodes[1].as_object()["action_type"] = "assign_member";
    EXPECT_EQ(t.triggerLabel(), QStringLiteral("Trigger → Assign Member"));
    // Removing the action leaves the delay and the email, so the email now decides.
    t.nodes.erase(t.nodes.begin() + 1);
    EXPECT_EQ(t.triggerLabel(), QStringLiteral("Trigger → Send Email"));
    // The category is matched in any case of its letters when its colour is picked.
    for (const char* c : { "LinkedIn", "linkedin", "LINKEDIN" }) {
        t.category = QString::fromLatin1(c);
        EXPECT_EQ(t.categoryColor().argb, tokens::kWfCatLinkedin.argb);
    }
    // An empty category takes the colour for others and shows as a dash, and a template without an
    // emoji gets the sparkle.
    t.category = QString();
    EXPECT_EQ(t.categoryColor().argb, tokens::kWfCatOther.argb);
    EXPECT_EQ(t.shownCategory(), QStringLiteral("—"));
    EXPECT_EQ(t.shownEmoji(), QStringLiteral("✨"));
}

TEST(WorkflowTemplates, theCreationBodyKeepsItsOrderAndNumberKinds)
{
    // Index 1 is the email series template, whose 7 nodes and 6 edges are expected below.
    const WorkflowTemplateModel t = WorkflowTemplateModel::sampleTemplates().at(1);
    const json::Object body = WorkflowTemplateController::createBody(t);
    QStringList keys;
    for (const auto& m : body)
        keys << QString::fromUtf8(m.key().data(), int(m.key().size()));
    EXPECT_EQ(keys, QStringList({ "name", "description", "status", "viewport", "nodes", "edges" }));
    // A workflow made from a template starts as a draft.
    EXPECT_EQ(body.at("status").as_string(), "draft");
    EXPECT_EQ(body.at("nodes").as_array().size(), 7u);
    EXPECT_EQ(body.at("edges").as_array().size(), 6u);
    EXPECT_TRUE(body.at("viewport").as_object().at("zoom").is_double());
    EXPECT_TRUE(body.at("viewport").as_object().at("x").is_int64());
    const QByteArray sent = json::serialize(body);
    // Comparing the start of the sent bytes pins the key order and the compact form, with no
    // spaces after colons and commas, in the final output.
    EXPECT_TRUE(sent.startsWith(R"({"name":"Send an email series when a form is submitted","description":"New lead )"));
}

TEST(WorkflowListRules, groupsBadgesTogglesAndTiles)
{
    QList<WorkflowListModel> rows;
    // One active, two paused and three for Draft: "archived" and the empty status go there along
    // with "draft" itself.
    for (const char* s : { "paused", "ACTIVE", "archived", "", "Paused", "draft" }) {
        WorkflowListModel m;
        m.status = QString::fromLatin1(s);
        rows << m;
    }
    const auto groups = workflow_list::groupByStatus(rows);
    // The order is fixed as Active, Paused, Draft, whatever order the rows came in: here a paused
    // row is first.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].label, QStringLiteral("Active"));
    EXPECT_EQ(groups[0].rows.size(), 1);
    EXPECT_EQ(groups[1].rows.size(), 2);
    EXPECT_EQ(groups[2].rows.size(), 3);
    EXPECT_EQ(workflow_list::groupByStatus(rows.mid(0, 1)).size(), 1) << "only paused: one section";

    // The badge follows the group, so a status the app has no group for reads as Draft and its own
    // word is not shown.
    EXPECT_EQ(workflow_list::badgeOf(QStringLiteral("archived")).label, QStringLiteral("Draft"));
    EXPECT_EQ(workflow_list::toggleOf(QStringLiteral("Active")).text, QStringLiteral("Running"));
    EXPECT_FALSE(workflow_list::toggleOf(QString()).tappable);
    EXPECT_EQ(workflow_list::toggleOf(QString()).text, QStringLiteral("Not deployed"));
    EXPECT_TRUE(workflow_list::toggleOf(QStringLiteral("paused")).tappable);

    EXPECT_EQ(
        workflow_list::tileOf(QStringLiteral("Newsletter follow"), QString()).icon, QStringLiteral("mail_outline"));
    // "Admin tasks" holds both "dm" and "task", and the task icon wins; the next check shows that
    // "admin" alone gives the chat icon. The order in which words are tried is therefore part of
    // the rule.
    EXPECT_EQ(
        workflow_list::tileOf(QStringLiteral("Admin tasks"), QString()).icon, QStringLiteral("check_circle_outline"));
    EXPECT_EQ(workflow_list::tileOf(QStringLiteral("Random"), QStringLiteral("admin")).icon,
        QStringLiteral("chat_bubble_outline"))
        << "\"dm\" inside a word";
    EXPECT_EQ(workflow_list::tileOf(QStringLiteral("Nothing"), QString()).icon, QStringLiteral("bolt"));

    // A description of megabytes: its words are looked for in what a label
    // shows of it at most, and a word past that picks nothing.
    const QString filler = QString(2 * 1024 * 1024, u'z');
    EXPECT_EQ(workflow_list::tileOf(QStringLiteral("Nothing"), QStringLiteral("a task ") + filler).icon,
        QStringLiteral("check_circle_outline"));
    // This filler uses up exactly the length a label shows, so the word after it falls outside and
    // the default icon stays.
    const QString shownFiller = QString(shown_text::budget(0), u'z');
    EXPECT_EQ(workflow_list::tileOf(QStringLiteral("Nothing"), shownFiller + QStringLiteral(" a task ")).icon,
        QStringLiteral("bolt"));
    // The same words after only 100 letters are found again, which shows that the distance made
    // the difference above and not the filler.
    EXPECT_EQ(workflow_list::tileOf(QStringLiteral("Nothing"), shownFiller.left(100) + QStringLiteral(" a task ")).icon,
        QStringLiteral("check_circle_outline"));
}

// A status is one of the three groups in any case of its letters, exactly
// as lowering it whole found it: letters that only case folding equates with
// "s" or "i" (long s, dotted and dotless i, the Kelvin sign) make no group,
// and a status of megabytes is none of them.
TEST(WorkflowListRules, aStatusIsGroupedInAnyCaseOfItsLetters)
{
    using workflow_list::Group;
    struct Case {
        QString status;
        Group group;
    };
    // Starts with a valid status, so a comparison that looked only at the beginning would wrongly
    // put it under Active.
    const QString huge = QStringLiteral("active") + QString(2 * 1024 * 1024, u'e');
    // Besides the look-alike letters, the near misses have a space before or after, one letter too
    // few or too many, or a null character at the end. Nothing is trimmed, so each of them is a
    // Draft.
    const Case cases[] = {
        { QStringLiteral("active"), Group::Active },
        { QStringLiteral("ACTIVE"), Group::Active },
        { QStringLiteral("AcTiVe"), Group::Active },
        { QStringLiteral("paused"), Group::Paused },
        { QStringLiteral("PAUSED"), Group::Paused },
        { QStringLiteral("pAuSeD"), Group::Paused },
        { QStringLiteral("draft"), Group::Draft },
        { QStringLiteral("archived"), Group::Draft },
        { QString(), Group::Draft },
        { QStringLiteral(" active"), Group::Draft },
        { QStringLiteral("active "), Group::Draft },
        { QStringLiteral("activ"), Group::Draft },
        { QStringLiteral("actives"), Group::Draft },
        { QString::fromUtf16(u"pau\u017Fed"), Group::Draft }, // long s
        { QString::fromUtf16(u"PAU\u017FED"), Group::Draft },
        { QString::fromUtf16(u"ACT\u0130VE"), Group::Draft }, // dotted capital I
        { QString::fromUtf16(u"act\u0131ve"), Group::Draft }, // dotless i
        { QString::fromUtf16(u"\u212Active"), Group::Draft }, // Kelvin sign
        { QString::fromUtf16(u"\u00E4ctive"), Group::Draft },
        { QString::fromUtf16(u"\u0430ctive"), Group::Draft }, // Cyrillic a
        { QStringLiteral("active") + QChar(0), Group::Draft },
        { huge, Group::Draft },
        { QString(2 * 1024 * 1024, u'A'), Group::Draft },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workflow_list::groupOf(c.status), c.group) << c.status.left(40).toStdString();
        // The badge and the switch follow the group.
        EXPECT_EQ(workflow_list::badgeOf(c.status).label,
            c.group == Group::Active       ? QStringLiteral("Active")
                : c.group == Group::Paused ? QStringLiteral("Paused")
                                           : QStringLiteral("Draft"))
            << c.status.left(40).toStdString();
        // Only active and paused workflows can be switched; a draft's toggle does not respond.
        EXPECT_EQ(workflow_list::toggleOf(c.status).tappable, c.group != Group::Draft)
            << c.status.left(40).toStdString();
    }
}

TEST(WorkflowListRules, agesAndGridColumns)
{
    // Taken once and passed to every call, so the ages do not shift while the test runs.
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(workflow_list::timeAgo(std::nullopt, now), QStringLiteral("—"));
    // A moment ahead of now, as when the server's clock runs fast, reads as "just now" and not as
    // a negative age.
    EXPECT_EQ(workflow_list::timeAgo(now.addSecs(30), now), QStringLiteral("just now"));
    // Ages are cut down to whole units, not rounded up: 90 seconds is 1 minute, and 26 hours is 1
    // day.
    EXPECT_EQ(workflow_list::timeAgo(now.addSecs(-90), now), QStringLiteral("1m ago"));
    EXPECT_EQ(workflow_list::timeAgo(now.addSecs(-26 * 3600), now), QStringLiteral("1d ago"));
    EXPECT_EQ(workflow_list::timeAgo(now.addSecs(-3 * 3600), now), QStringLiteral("3h ago"));
    const QDateTime old = now.addDays(-45);
    // An age of 45 days is shown as a date. The expected text is built from the same moment, so
    // the check holds on whatever day it runs.
    EXPECT_EQ(workflow_list::timeAgo(old, now), old.toString(QStringLiteral("dd/MM/yyyy")));

    // Three columns would need 3 * 340 + 2 * 14 = 1048, more than 1000, so there are two. They
    // share what the single gap leaves: (1000 - 14) / 2 = 493.
    EXPECT_EQ(workflow_list::gridColumns(1000, 340, 14), 2);
    EXPECT_DOUBLE_EQ(workflow_list::gridItemWidth(1000, 2, 14), 493);
    // Narrower than a single item, yet there is still one column; at the other end, 10000 would
    // fit 28 columns but is held at 6.
    EXPECT_EQ(workflow_list::gridColumns(300, 340, 14), 1);
    EXPECT_EQ(workflow_list::gridColumns(10000, 340, 14), 6);
    // Each pair of widths stands on either side of a step: the third column comes at 700 and the
    // fourth at 1100.
    for (const auto& [w, cols] :
        { std::pair { 699, 2 }, std::pair { 700, 3 }, std::pair { 1099, 3 }, std::pair { 1100, 4 } })
        EXPECT_EQ(workflow_templates::galleryColumns(w), cols) << w;
}

TEST(WorkflowGallery, tabsAndSearchNarrowInCatalogueOrder)
{
    // Returns the ids in list order, despite its name, so the comparisons below check the order as
    // well as the selection.
    const auto names = [](const QList<WorkflowTemplateModel>& list) {
        QStringList out;
        for (const auto& t : list)
            out << t.id;
        return out;
    };
    // Tab 0 with no search text leaves the whole catalogue.
    EXPECT_EQ(workflow_templates::filtered(0, QString()).size(), 8);
    EXPECT_EQ(names(workflow_templates::filtered(1, QString())),
        QStringList({ "closed_won_lookalike_campaign", "deal_created_assign_task" }));
    EXPECT_EQ(workflow_templates::filtered(2, QString()).size(), 2);
    EXPECT_EQ(workflow_templates::filtered(3, QString()).size(), 2);
    // The first hit is in the Deals category, so the search also looks at texts other than the
    // category.
    EXPECT_EQ(names(workflow_templates::filtered(0, QStringLiteral("linkedin"))),
        QStringList({ "closed_won_lookalike_campaign", "zandrel_social_intelligence" }));
    EXPECT_EQ(workflow_templates::filtered(0, QStringLiteral("DEALS")).size(), 2);
    EXPECT_TRUE(workflow_templates::filtered(0, QStringLiteral("enrichment")).isEmpty()) << "tags are not searched";
    // The third argument adds the tags to what is searched; the same word found nothing without
    // it.
    EXPECT_EQ(workflow_templates::filtered(0, QStringLiteral("enrichment"), true).size(), 1);
    EXPECT_TRUE(workflow_templates::filtered(1, QStringLiteral("zzz")).isEmpty());
    // The Outreach tab holds the meeting and LinkedIn templates.
    EXPECT_EQ(names(workflow_templates::filtered(4, QString())),
        QStringList({ "meeting_reminder_sequence", "zandrel_social_intelligence" }));
}

// A chat is opened by its id: an item that is no object or has no id is no
// row of the list; it is left out and counted, the chats beside it stay.
TEST(WorkflowChatRecords, aChatWithoutAnIdIsLeftOutAndCounted)
{
    // The rows kept and the items counted as unreadable add up to the number of items sent: four
    // items in the second case give 1 and 3.
    struct Case {
        const char* results;
        qsizetype rows;
        qint64 unreadable;
    };
    const Case cases[] = {
        { R"([{"id": 1, "title": "A"}, {"id": "c2", "title": null}])", 2, 0 },
        { R"([{"id": 1, "title": "A"}, 1, "x", [2]])", 1, 3 },
        { R"([{"id": null, "title": "A"}, {"title": "B"}, {"id": "  ", "title": "C"}, {"id": 4}])", 1, 3 },
        { R"([null, null])", 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        // Starts at -1, so the first case also shows that a count of 0 is written and not merely
        // left alone.
        qint64 unreadable = -1;
        const auto list
            = workflow_chat::readList(QByteArray(R"({"results": )") + c.results + "}", nullptr, &unreadable);
        // A list is returned even when no item could be used, as in the last case, where it is
        // empty and the count is 2. The workflow list differs: there a page made up only of rows
        // without an id is unreadable.
        ASSERT_TRUE(list);
        EXPECT_EQ(list->size(), c.rows);
        EXPECT_EQ(unreadable, c.unreadable);
        for (const WorkflowChatModel& chat : *list)
            EXPECT_FALSE(chat.id.trimmed().isEmpty());
    }
}

TEST(WorkflowChatRecords, readTolerantlyAndFailOnAWrongItem)
{
    qint64 unreadable = -1;
    const auto list = workflow_chat::readList(
        QByteArray(
            R"({"count": "2", "next": null, "results": [{"id": 5, "title": "A", "last_message": "  ", "created_on": "nope"}, null]})"),
        nullptr, &unreadable);
    ASSERT_TRUE(list);
    // A null item is no chat: it is left out and counted (`aChatWithoutAnIdIsLeftOutAndCounted`).
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(list->at(0).id, QStringLiteral("5"));
    // A last message of nothing but spaces counts as none.
    EXPECT_FALSE(list->at(0).lastMessage);
    // The text "nope" is no date, which costs only the date: the chat stays and its formatted date
    // is empty.
    EXPECT_EQ(list->at(0).formattedCreatedAt(), QString());
    // Null or missing results mean an empty list, while an object in their place fails the whole
    // read.
    EXPECT_TRUE(workflow_chat::readList(QByteArray(R"({"results": null})"))->isEmpty());
    EXPECT_TRUE(workflow_chat::readList(QByteArray(R"({})"))->isEmpty());
    EXPECT_FALSE(workflow_chat::readList(QByteArray(R"({"results": {"id": 1}})")));

    const auto detail = workflow_chat::readDetail(QByteArray(R"({"id": 3, "created_on": "2026-01-05T23:30:00Z",
        "messages": [{"id": 1, "role": "User", "content": "x", "workflow_id": "   ", "workflow_name": "W"},
                     {"id": 2, "role": "user", "content": 12}]})"));
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->messages.size(), 2);
    EXPECT_FALSE(detail->messages[0].isUser()) << "a capital U is the assistant";
    // An id of only spaces counts as none, but the workflow name beside it is kept, so the name
    // may be set without an id.
    EXPECT_FALSE(detail->messages[0].workflowId);
    EXPECT_EQ(detail->messages[0].workflowName, QStringLiteral("W"));
    EXPECT_TRUE(detail->messages[1].isUser());
    EXPECT_EQ(detail->messages[1].content, QStringLiteral("12"));
    EXPECT_FALSE(workflow_chat::readDetail(QByteArray(R"({"messages": ["x"]})")));
    WorkflowChatModel row;
    // Half an hour before midnight UTC, so a conversion to local time would show: one hour ahead
    // of UTC, the date would be 06/01/2026.
    row.createdOn = QDateTime::fromString(QStringLiteral("2026-01-05T23:30:00Z"), Qt::ISODate);
    EXPECT_EQ(row.formattedCreatedAt(), QStringLiteral("05/01/2026")) << "as received, not in local time";
}
