// The task records: defaults, the parent rule, the kinds read, writing back,
// copies; and the display texts.

#include "models/task/task_model.h"
#include "models/task/task_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Text that doesn't parse is recorded as a failure but doesn't stop the test: the caller gets an
// empty object. Since an empty object reads as a valid task full of defaults, the EXPECT here is
// what tells a typo in a JSON literal from a real reading fault.
json::Object taskRecordsObject(const char* text)
{
    auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o.has_value()) << text;
    return o.value_or(json::Object());
}

} // namespace

TEST(TaskRecords, AnEmptyObjectReadsAsEveryDefault)
{
    const auto t = Task::fromJson(json::Object());
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(t);
    EXPECT_EQ(t->id, 0);
    EXPECT_TRUE(t->title.isEmpty());
    EXPECT_EQ(t->reminder, u"none");
    EXPECT_FALSE(t->assignedTo);
    EXPECT_FALSE(t->assignedToDetail);
    EXPECT_FALSE(t->dueDate);
    EXPECT_EQ(t->repeat, Repeat());
    // Comparing with Repeat() would pass whatever that default is, so the frequency text is pinned
    // separately.
    EXPECT_EQ(t->repeat.repeatFrequency, u"daily");
    for (const json::Array& list : t->associateWith.lists)
        EXPECT_TRUE(list.empty());
    EXPECT_TRUE(t->tags.isEmpty());
    EXPECT_FALSE(t->parentId);
    EXPECT_TRUE(t->subtasks.isEmpty());
    EXPECT_TRUE(t->isTopLevel());
}

TEST(TaskRecords, ParentIdFollowsTheFirstPresentSpelling)
{
    struct Case {
        const char* json;
        std::optional<qint64> parent;
    };
    // The order of spellings matters, and null counts as not present: a null "parent" lets
    // "parentId" give 9, while "parent": 3 wins over "parent_id": "4". A bare id may be a number
    // or a whole number in text; other text, a boolean or an object with a null id gives no parent
    // without failing the task.
    const Case cases[] = {
        { R"({"parent": {"id": 7}})", 7 },
        { R"({"parentId": 7})", 7 },
        { R"({"parent_id": "7"})", 7 },
        { R"({"parent_id": "seven"})", std::nullopt },
        { R"({"parent": null, "parentId": 9})", 9 },
        { R"({"parent": 3, "parent_id": "4"})", 3 },
        { R"({"parent": true})", std::nullopt },
        { R"({"parent": {"id": null}})", std::nullopt },
        { R"({"parent": 0})", 0 },
    };
    for (const Case& c : cases) {
        const auto t = Task::fromJson(taskRecordsObject(c.json));
        ASSERT_TRUE(t) << c.json;
        EXPECT_EQ(t->parentId, c.parent) << c.json;
    }
    // Zero is kept as the parent id, yet the task still counts as top level, so isTopLevel() can't
    // be replaced by a test for an empty parentId.
    EXPECT_TRUE(Task::fromJson(taskRecordsObject(R"({"parent": 0})"))->isTopLevel());
    // Inside a parent object the id has to be a number: "7" as text fails the whole task, though
    // the same text under "parent_id" reads as 7.
    EXPECT_FALSE(Task::fromJson(taskRecordsObject(R"({"parent": {"id": "7"}})")));
}

TEST(TaskRecords, AWrongKindReadsAsMissingAWrongShapeLeavesTheTaskOutAndABadEnvelopeFails)
{
    struct Kept {
        const char* body;
        // An ASSERT inside one of these lambdas leaves only the lambda, so the loop goes on to the
        // next case.
        std::function<void(const TaskModel&)> check;
    };
    const std::vector<Kept> kept = {
        { R"({"results": [{"id": 1, "title": "ok"}, {"id": 2, "title": 5}]})",
            [](const TaskModel& m) {
                ASSERT_EQ(m.results.size(), 2);
                EXPECT_EQ(m.results[1].id, 2);
                EXPECT_EQ(m.results[1].title, QString());
            } },
        // A task of a page is opened by its id: a whole number in text is one.
        { R"({"results": [{"id": "1"}]})",
            [](const TaskModel& m) {
                ASSERT_EQ(m.results.size(), 1);
                EXPECT_EQ(m.results[0].id, 1);
            } },
        { R"({"results": [{"id": 1, "assigned_to": "3"}]})",
            [](const TaskModel& m) {
                ASSERT_EQ(m.results.size(), 1);
                EXPECT_FALSE(m.results[0].assignedTo);
            } },
        { R"({"results": [{"id": 1, "subtasks": [{"title": 1}]}]})",
            [](const TaskModel& m) {
                ASSERT_EQ(m.results.size(), 1);
                ASSERT_EQ(m.results[0].subtasks.size(), 1);
                EXPECT_EQ(m.results[0].subtasks[0].title, QString());
            } },
        { R"({"results": [{"id": 1, "assigned_to_detail": {"id": 4, "name": 4}}]})",
            [](const TaskModel& m) {
                ASSERT_EQ(m.results.size(), 1);
                ASSERT_TRUE(m.results[0].assignedToDetail);
                EXPECT_EQ(m.results[0].assignedToDetail->id, 4);
                EXPECT_EQ(m.results[0].assignedToDetail->name, QString());
            } },
    };
    for (const Kept& c : kept) {
        // Adds the JSON body to any failure below, including those raised inside the check lambda,
        // which doesn't print it itself.
        SCOPED_TRACE(c.body);
        QString error;
        const auto page = TaskModel::fromBytes(QByteArray(c.body), &error);
        ASSERT_TRUE(page) << error.toStdString();
        c.check(*page);
    }
    // A task of the wrong shape, or without a usable id, cannot be read: the
    // page leaves it out and counts it, the task beside it stays. A wrong
    // shape fails the task read alone too.
    const struct {
        const char* row;
        // True where Task::fromJson must also fail by itself. The other rows are tested only
        // through a page: an object without an id is a valid lone task with id 0, as the first
        // test shows, and the row 3 isn't an object, so the helper would reject it.
        bool wrongShape;
    } unreadable[] = {
        { R"({"id": 1, "associate_with": []})", true },
        { R"({"id": 1, "repeat": "daily"})", true },
        { R"({"id": 1, "tags": [1, 2]})", true },
        { R"(3)", false },
        { R"({"title": "Call"})", false },
        { R"({"id": null, "title": "Call"})", false },
        { R"({"id": "x", "title": "Call"})", false },
        { R"({"id": true, "title": "Call"})", false },
        { R"({"id": 2.5, "title": "Call"})", false },
        { R"({"id": 0, "title": "Call"})", false },
        { R"({"id": null, "title": null, "status": null, "priority": null, "notes": null})", false },
    };
    for (const auto& [row, wrongShape] : unreadable) {
        SCOPED_TRACE(row);
        if (wrongShape) {
            QString error;
            EXPECT_FALSE(Task::fromJson(taskRecordsObject(row), &error));
            EXPECT_FALSE(error.isEmpty());
        }
        // The row is spliced in as raw JSON ahead of a good task, so finding id 8 afterwards shows
        // that reading went on past the bad one. Starting from a QByteArray makes each + a
        // concatenation; two plain C strings can't be added.
        const QByteArray body = QByteArray(R"({"count": 2, "results": [)") + row + R"(, {"id": 8}]})";
        QString error;
        const auto page = TaskModel::fromBytes(body, &error);
        ASSERT_TRUE(page) << error.toStdString();
        ASSERT_EQ(page->results.size(), 1);
        EXPECT_EQ(page->results[0].id, 8);
        EXPECT_EQ(page->unreadable, 1);
    }
    // An envelope of another kind is no page.
    const char* bad[] = {
        R"({"count": "3", "results": []})",
        R"({"totalData": 1.5, "results": []})",
        R"({"totalData": "9", "results": []})",
        R"({"next": 2, "results": []})",
        R"({"previous": [], "results": []})",
        R"({"results": {"id": 1}})",
    };
    for (const char* body : bad) {
        QString error;
        EXPECT_FALSE(TaskModel::fromBytes(QByteArray(body), &error)) << body;
        EXPECT_FALSE(error.isEmpty()) << body;
    }
    // The accepted counterpart of the bodies above. A null next is simply absent, and the totals
    // are kept as sent: count stays 2 although the list holds one task.
    const auto ok = TaskModel::fromBytes(QByteArray(
        R"({"totalData": 9, "count": 2, "next": null, "results": [{"id": 1, "subtasks": [{"id": 2, "parent": 1}]}]})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->totalData, 9);
    EXPECT_EQ(ok->count, 2);
    EXPECT_FALSE(ok->next);
    ASSERT_EQ(ok->results.size(), 1);
    EXPECT_EQ(ok->unreadable, 0);
    ASSERT_EQ(ok->results.first().subtasks.size(), 1);
    EXPECT_EQ(ok->results.first().subtasks.first().parentId, 1);
}

TEST(TaskRecords, WritingBackKeepsLinksAsTheyCameAndLeavesOutSubtasks)
{
    const auto t = Task::fromJson(taskRecordsObject(R"({"id": 4, "title": "Call", "associate_with":
        {"lead.Contacts": [{"id": 3, "name": "Ana"}], "teams": [2]}, "assigned_to": 2,
        "assigned_to_detail": {"id": 2, "name": "Daniel"}, "tags": [{"id": 1, "tag_name": "VIP", "color": "#8B5CF6"}],
        "parent": {"id": 1}, "subtasks": [{"id": 9}]})"));
    ASSERT_TRUE(t);
    const json::Object o = t->toJson();
    QStringList keys;
    // The key is a string view, so its length is passed along instead of relying on a terminating
    // zero.
    for (const auto& kv : o)
        keys.append(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
    // The list comparison checks order as well as presence. Fields missing from the input, such as
    // due_date and notes, are still written, while subtasks is not.
    EXPECT_EQ(keys,
        QStringList({ "id", "task_type", "priority", "title", "associate_with", "assigned_to", "assigned_to_detail",
            "status", "due_date", "repeat", "created_on", "reminder", "notes", "tags", "parent" }));
    // Each link keeps the form it came in, a full object or a bare id. A kind that wasn't sent,
    // such as lead.Partners, is written as an empty array.
    const json::Object& links = o.at("associate_with").as_object();
    EXPECT_EQ(links.at("lead.Contacts").as_array().at(0).as_object().at("name").as_string(), "Ana");
    EXPECT_EQ(links.at("teams").as_array().at(0).as_int64(), 2);
    EXPECT_TRUE(links.at("lead.Partners").as_array().empty());
    // The parent arrived as an object but is written as its bare id.
    EXPECT_EQ(o.at("parent").as_int64(), 1);
    EXPECT_EQ(o.at("tags").as_array().at(0).as_object().at("color").as_string(), "#8B5CF6");
}

TEST(TaskRecords, ACopyChangesOnlyWhatIsGiven)
{
    auto t = Task::fromJson(
        taskRecordsObject(R"({"id": 4, "status": "to-do", "notes": "n", "assigned_to": 2, "subtasks": [{"id": 9}]})"));
    ASSERT_TRUE(t);
    // Only the fields set in Changes replace those of the task; the rest carry over, including the
    // subtasks that toJson() drops.
    Task::Changes status;
    status.status = QStringLiteral("completed");
    const Task c = t->copyWith(status);
    EXPECT_EQ(c.status, u"completed");
    EXPECT_EQ(c.notes, u"n");
    EXPECT_EQ(c.assignedTo, 2);
    EXPECT_EQ(c.subtasks.size(), 1);
    // Empty changes must give an equal task, which also covers fields not checked one by one
    // above.
    const Task same = t->copyWith(Task::Changes {});
    EXPECT_EQ(same, *t);
}

TEST(TaskTexts, LabelsRemindersRepeatsAndNotes)
{
    // Empty text differs between the two helpers: humanise gives "Unknown", formatLabel gives "-".
    EXPECT_EQ(task_text::humanise(QString()), u"Unknown");
    EXPECT_EQ(task_text::humanise(QStringLiteral("in_progress")), u"In Progress");
    EXPECT_EQ(task_text::humanise(QStringLiteral("to-do")), u"To Do");
    EXPECT_EQ(task_text::formatLabel(QString()), u"-");
    EXPECT_EQ(task_text::formatLabel(QStringLiteral("in_progress")), u"In Progress");
    EXPECT_EQ(task_text::reminderText(QStringLiteral("1H")), u"1 Hour Before");
    // reminderText returns a code it doesn't know unchanged. The same code gets "On Time" from
    // reminderDisplayLabel, so the two are not interchangeable.
    EXPECT_EQ(task_text::reminderText(QStringLiteral("on_time")), u"on_time");
    EXPECT_EQ(task_text::reminderDisplayLabel(QStringLiteral("NONE")), u"No Reminder");
    // A code without a label falls back to its own text with underscores turned into spaces.
    EXPECT_EQ(task_text::reminderDisplayLabel(QStringLiteral("1_week")), u"1 week");
    EXPECT_EQ(task_text::reminderDisplayLabel(QStringLiteral("15_minutes")), u"15 Minutes Before");
    EXPECT_EQ(task_text::taskTypeIcon(QStringLiteral("WhatsApp")), u"assets/svg/whatsapp-line.svg");
    EXPECT_EQ(task_text::taskTypeIcon(QStringLiteral("to-do")), u"assets/svg/survey-line.svg");

    Task t;
    EXPECT_EQ(task_text::repeatText(t), u"No Repeat");
    t.repeat = Repeat { true, QStringLiteral("weekly"), 3, QStringLiteral("2025-12-31") };
    // The parts are joined in order: the frequency capitalised, 3 as "(3 times)", and the end date
    // turned from year-first 2025-12-31 to day-first 31-12-2025.
    EXPECT_EQ(task_text::repeatText(t), u"Weekly (3 times) until 31-12-2025");

    // Paragraph ends become line breaks, entities are decoded, list items get a bullet, and the
    // trailing breaks leave no blank lines at the end.
    EXPECT_EQ(task_text::stripHtmlToPlain(QStringLiteral("<p>Hi</p><p>a &amp; b</p><ul><li>x</li></ul><br/><br><br>")),
        QStringLiteral("Hi\na & b\n\u2022 x"));
    EXPECT_EQ(task_text::notesPlainText(QStringLiteral("<p>Hi&nbsp;there</p>")), u"Hi there");
    // The six digits hold no alpha, so the colour must come out fully opaque: FF in the top byte,
    // then 10B981.
    EXPECT_EQ(task_text::colorFromHex(QStringLiteral("#10B981"))->rgba(), 0xFF10B981u);
    // Colour names are not accepted, only hex; these and empty text give no colour.
    EXPECT_FALSE(task_text::colorFromHex(QStringLiteral("green")));
    EXPECT_FALSE(task_text::colorFromHex(QString()));
}

TEST(TaskTexts, theTableShowsEveryFormsReminderCodesByTheirLabels)
{
    // Several spellings share a label: "30m" and "30_MIN_BEFORE" both give "30 Minutes Before",
    // whatever their case. The last row has no label of its own and shows the fallback, which
    // leaves the words in lower case.
    const struct {
        const char* code;
        const char* label;
    } cases[] = {
        { "", "No Reminder" },
        { "none", "No Reminder" },
        { "on_time", "On Time" },
        { "5_min_before", "5 Minutes Before" },
        { "15_min_before", "15 Minutes Before" },
        { "30_MIN_BEFORE", "30 Minutes Before" },
        { "1_hour_before", "1 Hour Before" },
        { "1_day_before", "1 Day Before" },
        { "30m", "30 Minutes Before" },
        { "1h", "1 Hour Before" },
        { "1d", "1 Day Before" },
        { "1w", "1 Week Before" },
        { "5_minutes", "5 Minutes Before" },
        { "2_weeks_before", "2 weeks before" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(task_text::reminderDisplayLabel(QString::fromLatin1(c.code)), QString::fromLatin1(c.label)) << c.code;
    // Codes are matched without regard to case, so the table's keys must stay lower case for a
    // lowered code to find them.
    for (const auto& [code, label] : task_text::reminderLabels())
        EXPECT_EQ(code, code.toLower());
}
