// The task controller against the stand-in: paging, latest-wins search,
// option lists, assignees, tags, filters and their query, saving, in-place
// changes (PUT against the subtask PATCH), quick changes and deletion.

#include "tasks_fixture.h"

#include "service/task_service.h"
#include "utils/json.h"

#include <QTimer>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Keys come back in the object's own iteration order, so comparing the result with a QStringList
// checks the order of the keys and that there are no extra ones, not just their presence.
QStringList taskTestKeys(const json::Object& o)
{
    QStringList keys;
    // The key is a view, so its length is passed along instead of relying on a terminating zero.
    for (const auto& kv : o)
        keys.append(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())));
    return keys;
}

// Id 12 gives "/tasks/12/". The string is returned by value, so a c_str() taken from it is good
// only until the end of the full expression that calls this.
std::string taskTestPath(qint64 id)
{
    return "/tasks/" + std::to_string(id) + "/";
}

} // namespace

TEST_F(TasksTest, FirstPageAsksForAThousandAndLoadsOptionsTagsAndUsers)
{
    TaskController* c = loadedController();
    const QUrlQuery q = lastQuery("/tasks/");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), u"1");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page_size")), u"1000");
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("status")));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("search")));
    // More than 100 rows in a single answer shows that the large page size took effect.
    EXPECT_GT(c->list.tasks.state.rows.peek().size(), 100);
    EXPECT_FALSE(c->list.tasks.state.hasMore.peek()); // not 20 rows and no next page
    // Hidden and flagless options are left out, the rest by order.
    QStringList statuses;
    for (const DropdownOptionModel& o : c->options.statusOptions.peek())
        statuses.append(o.value);
    EXPECT_EQ(statuses, QStringList({ "to-do", "in_progress", "completed", "blocked" }));
    QStringList priorities;
    for (const DropdownOptionModel& o : c->options.priorityOptions.peek())
        priorities.append(o.value);
    EXPECT_EQ(priorities, QStringList({ "low", "medium", "high" }));
    // The signed-in user first and once.
    ASSERT_FALSE(c->options.assignableUsers.peek().isEmpty());
    EXPECT_EQ(c->options.assignableUsers.peek().first().id, 1);
    EXPECT_EQ(c->options.assignableUsers.peek().first().name, u"Priya Raman");
    // Counts over the whole list, because looking at the first entry would not notice a second
    // entry with id 1 further down.
    EXPECT_EQ(std::count_if(c->options.assignableUsers.peek().begin(), c->options.assignableUsers.peek().end(),
                  [](const TaskAssignee& u) { return u.id == 1; }),
        1);
    // The number of requests is noted first. If it is the same after the second call, the users
    // already held were used and nothing was sent.
    const int before = calls("/partners/get-all-partners/");
    await(c->options.loadAssignableUsersOnce());
    EXPECT_EQ(calls("/partners/get-all-partners/"), before);
    // Tags come as a bare list of the task kind.
    EXPECT_EQ(lastQuery("/tags/autocomplete/").queryItemValue(QStringLiteral("tag_type")), u"task");
    EXPECT_EQ(c->options.allTaskTags.peek().size(), 8);
    // Subtasks stay under their parent; some come at the top as well.
    EXPECT_NE(parentWithSubtasks(c), nullptr);
    // Strictly fewer top-level tasks than rows means that at least one row was recognised as a
    // subtask and kept out of the top level.
    EXPECT_LT(c->list.topLevelTasks().size(), c->list.tasks.state.rows.peek().size());
}

// Pins both sides of the paging rule: exactly 20 rows leave room for another page even when that
// page turns out not to exist, while 25 rows without a next page close the list at once.
TEST_F(TasksTest, ExactlyTwentyRowsKeepPagingOpenAndAPagePastTheEndEndsTheList)
{
    TaskController* c = loadedController();
    TaskService service;
    // The shared title prefix is what the search below picks out. The exact count of 20 also
    // relies on no other task matching it.
    for (int i = 0; i < 20; ++i) {
        json::Object body;
        body["title"] = json::fromQString(QStringLiteral("Batch twenty %1").arg(i));
        ASSERT_TRUE(await(service.create(body)).ok());
    }
    c->list.tasks.state.searchText = QStringLiteral("Batch twenty");
    // The loads below are this test's own; the search's timer would add one.
    c->findChild<QTimer*>(QStringLiteral("taskSearchDebounce"))->stop();
    await(c->list.fetchTasks());
    ASSERT_EQ(c->list.tasks.state.rows.peek().size(), 20);
    EXPECT_TRUE(c->list.tasks.state.hasMore.peek());
    EXPECT_EQ(lastQuery("/tasks/").queryItemValue(QStringLiteral("search")), u"Batch twenty");
    // The decoded query would look the same for "+" and "%20", so the raw text is checked to fix
    // how the list search encodes a space.
    EXPECT_TRUE(lastRawQuery("/tasks/").contains(QStringLiteral("search=Batch%20twenty")));
    // Passing true asks for the page after the one held, here page 2. Without it the load starts
    // over at page 1.
    await(c->list.fetchTasks(true));
    EXPECT_EQ(lastQuery("/tasks/").queryItemValue(QStringLiteral("page")), u"2");
    // The page beyond the end is refused as not found: the list is complete,
    // the rows stay, and nothing failed.
    EXPECT_EQ(c->list.tasks.state.rows.peek().size(), 20);
    // The row count is still 20, which kept paging open a moment ago, so it is the refused page
    // that turns this off.
    EXPECT_FALSE(c->list.tasks.state.hasMore.peek());
    EXPECT_TRUE(c->failureText.peek().isEmpty());

    // Twenty-five rows without a next page end paging.
    for (int i = 20; i < 25; ++i) {
        // Numbering goes on from 20, so these five titles differ from the first twenty and the
        // search now matches 25 tasks.
        json::Object body;
        body["title"] = json::fromQString(QStringLiteral("Batch twenty %1").arg(i));
        ASSERT_TRUE(await(service.create(body)).ok());
    }
    await(c->list.fetchTasks());
    // 25 and not 45: a load from page 1 replaces the 20 rows already held instead of adding to
    // them.
    EXPECT_EQ(c->list.tasks.state.rows.peek().size(), 25);
    EXPECT_FALSE(c->list.tasks.state.hasMore.peek());
}

// Three loads overlap here: an unfiltered one that is held back, one for the completed tab, and
// one caused by the search text. The rows must end up matching the last, whatever order the
// answers arrive in.
TEST_F(TasksTest, ASearchTypedDuringALoadWinsAndIsMirroredIntoTheTitleFilter)
{
    TaskController* c = loadedController();
    // Set before the first load starts, because the delay applies to the next request on this
    // path. That makes the oldest answer arrive late.
    server().delayNext("/tasks/", 2500);
    // Started without awaiting it. Awaiting would finish this load before the next one begins and
    // there would be no race to test.
    c->lifetime().start(c->list.fetchTasks());
    // Changed between the two loads, so the first asks for every status and the second for
    // completed tasks.
    c->list.statusTab = QStringLiteral("completed");
    c->lifetime().start(c->list.fetchTasks());
    // The text holds spaces and an ampersand on purpose: an unescaped "&" would cut the search
    // short and start another parameter.
    c->list.onSearchChanged(QStringLiteral("proposal & quote"));
    EXPECT_EQ(c->filters.filterTitleInput.text(), u"proposal & quote");
    // The order of these waits matters. The search request leaves later than the call, then the
    // outstanding answers must arrive, then the controller must settle. Looking at the rows sooner
    // could pass before the late answer had a chance to overwrite them.
    ASSERT_TRUE(spinUntil([&] { return lastRawQuery("/tasks/").contains(QStringLiteral("search=")); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->list.tasks.state.isLoading.peek(); }));
    EXPECT_TRUE(lastRawQuery("/tasks/").contains(QStringLiteral("search=proposal%20%26%20quote")));
    EXPECT_EQ(lastQuery("/tasks/").queryItemValue(QStringLiteral("status")), u"completed");
    // Only the newest answer filled the list (the delayed unfiltered one was dropped).
    EXPECT_TRUE(c->list.tasks.state.rows.peek().isEmpty());
    // A second search that does have matches shows that the empty list above was a real result and
    // not a load that had stopped working.
    c->list.onSearchChanged(QStringLiteral("proposal"));
    // Compares the whole decoded value. A check for "search=proposal" in the raw query would
    // already be true for the earlier "proposal & quote" request, and the wait would end too soon.
    ASSERT_TRUE(
        spinUntil([&] { return lastQuery("/tasks/").queryItemValue(QStringLiteral("search")) == u"proposal"; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->list.tasks.state.isLoading.peek(); }));
    ASSERT_FALSE(c->list.tasks.state.rows.peek().isEmpty());
    for (const Task& t : c->list.tasks.state.rows.peek()) {
        EXPECT_EQ(t.status, u"completed");
        // The search covers notes as well as titles, so a row may match in either one.
        EXPECT_TRUE(t.title.contains(QStringLiteral("proposal"), Qt::CaseInsensitive)
            || t.notes.contains(QStringLiteral("proposal"), Qt::CaseInsensitive));
    }
}

TEST_F(TasksTest, TagSearchTakesAKnownNameInAnyCaseAndCreatesNothing)
{
    TaskController* c = loadedController();
    // Spaces around the text and its case are ignored, so "  vip " counts as the full name of an
    // existing tag and there is no new tag to offer.
    c->options.searchTaskTags(QStringLiteral("  vip "));
    EXPECT_EQ(c->options.tagSuggestions.peek().size(), 1);
    EXPECT_TRUE(c->options.tagToCreate.peek().isEmpty());
    // "Ren" is part of one tag's name but not a whole name, so that tag is suggested and creating
    // "Ren" is offered beside it.
    c->options.searchTaskTags(QStringLiteral("Ren"));
    EXPECT_EQ(c->options.tagSuggestions.peek().size(), 1);
    EXPECT_EQ(c->options.tagToCreate.peek(), u"Ren");
    // What is stored is the tag's own spelling, "Follow-up", and not the text as typed. The later
    // lookup of ids goes by these names.
    EXPECT_TRUE(c->options.chooseTagByName(QStringLiteral("follow-UP")));
    EXPECT_EQ(c->options.chosenTagNames.peek(), QList<QString>({ QStringLiteral("Follow-up") }));
    // An unknown name is refused and leaves the choice as it was. The size check further down
    // would show 2 if it had been added.
    EXPECT_FALSE(c->options.chooseTagByName(QStringLiteral("Brand new")));
    // Choosing the same tag again still returns true without adding it twice: the result says that
    // the name is known, not that the list grew.
    EXPECT_TRUE(c->options.chooseTagByName(QStringLiteral("FOLLOW-UP")));
    EXPECT_EQ(c->options.chosenTagNames.peek().size(), 1);
    EXPECT_EQ(c->options.getSelectedTagIds(), QList<qint64>({ 1 }));
}

// The query is compared as one string, so the order of the parameters and their encoding are part
// of what is fixed here, as is the order of the chips.
TEST_F(TasksTest, FilterStatesGiveTheExactQueryAndChips)
{
    TaskController* c = loadedController();
    // An untouched form still yields the base parameters, title and search being present but
    // empty. None of them counts as a filter, so there are no chips.
    EXPECT_EQ(c->filters.buildFilterQuery(), u"title=&search=&page=1&ordering=-createdAt");
    EXPECT_TRUE(c->filters.buildFilterChips().isEmpty());

    // Trimmed before use: the query gets "call+back" and the chip "call back". This query writes a
    // space as "+", unlike the plain list search, which uses "%20".
    c->filters.filterTitleInput.setText(QStringLiteral(" call back "));
    c->filters.filterNotesInput.setText(QStringLiteral("a&b"));
    // Status, priority and task type are given as labels and sent as option values: "In Progress"
    // becomes in_progress and "To Do" becomes to-do. The chips keep the labels.
    c->filters.filterStatusValue = QStringLiteral("In Progress");
    c->filters.filterPriorityValue = QStringLiteral("High");
    c->filters.filterTaskTypeValue = QStringLiteral("To Do");
    c->filters.selectFilterAssignee(TaskAssignee { 2, QStringLiteral("Daniel Okafor"), {} });
    // Unlike the status, the reminder goes into the query as its label, with "+" for the spaces.
    c->filters.filterReminderValue = QStringLiteral("Add Task Due Time");
    c->filters.filterDueAfter = QDate(2025, 3, 5);
    c->filters.filterDueBefore = QDate(2025, 4, 1);
    // False is a chosen value and differs from leaving the filter unset. It gives is_repeat=false
    // and the chip "Is Repeat=No".
    c->filters.filterRepeat = false;
    // Names are turned into ids through the loaded tags: VIP gives 7 and Urgent gives 2, in the
    // order chosen. "Nope" matches no tag and adds no parameter, yet the chip still lists all
    // three names.
    c->options.chosenTagNames.assign({ QStringLiteral("VIP"), QStringLiteral("Nope"), QStringLiteral("Urgent") });
    json::Object creator;
    // The record's own id and the id of the user inside it differ on purpose. The expected
    // created_by=4 shows that the nested user's id is the one sent.
    creator["id"] = 9;
    creator["user"] = json::Object { { "id", 4 }, { "name", "Luis Fernandez" } };
    c->filters.filterCreatedByUsers.assign({ creator });
    c->filters.filterUpdatedByUsers.assign({ json::Object { { "id", 3 } } });
    EXPECT_EQ(c->filters.buildFilterQuery(),
        u"title=call+back&search=&page=1&ordering=-createdAt&notes=a%26b&status=in_progress&assigned_to__id=2"
        "&priority=high&task_type=to-do&reminder=Add+Task+Due+Time&due_after=2025-03-05&due_before=2025-04-01"
        "&is_repeat=false&tags=7&tags=2&created_by=4");
    QStringList chips;
    // Each chip is flattened to "key=label", so one list comparison covers both texts and the
    // order.
    for (const AppliedFilter& f : c->filters.buildFilterChips())
        chips.append(f.key + u'=' + f.label);
    EXPECT_EQ(chips,
        QStringList({ "Title=call back", "Notes=a&b", "Status=In Progress", "Priority=High", "Task Type=To Do",
            "Assigned To=Daniel Okafor", "Tags=VIP, Nope, Urgent", "After Date=05 Mar 2025", "Due Date=01 Apr 2025",
            "Created By=Luis Fernandez", "Is Repeat=No" }));
    EXPECT_TRUE(c->filters.hasAnyFilterValue());

    // Applied: the list asks for the filter query, page twice.
    c->filters.clearFilterForm();
    // Set after the form is cleared, so the applied query carries this one filter on top of the
    // base parameters.
    c->filters.filterPriorityValue = QStringLiteral("high");
    await(c->filters.applyTaskFilters());
    // The built query brings its own page=1, and the list then appends its page and page_size,
    // which is why the page appears at both ends.
    EXPECT_EQ(
        lastRawQuery("/tasks/"), u"title=&search=&page=1&ordering=-createdAt&priority=high&page=1&page_size=1000");
    ASSERT_FALSE(c->list.tasks.state.rows.peek().isEmpty());
    for (const Task& t : c->list.tasks.state.rows.peek())
        EXPECT_EQ(t.priority, u"high");
    ASSERT_EQ(c->filters.appliedFilterChips.peek().size(), 1);
    // A chip is removed by its key. This also clears the field behind it and loads again, as the
    // next raw query shows by no longer naming the priority.
    await(c->filters.removeAppliedFilter(QStringLiteral("Priority")));
    EXPECT_TRUE(c->filters.appliedFilterChips.peek().isEmpty());
    // With the last chip gone the list still sends the base filter parameters. It does not fall
    // back to its plain query at this point.
    EXPECT_EQ(lastRawQuery("/tasks/"), u"title=&search=&page=1&ordering=-createdAt&page=1&page_size=1000");
    // Clearing the form also ends the applied state, which removing the last chip is not shown to
    // do.
    c->filters.clearFilterForm();
    EXPECT_FALSE(c->filters.hasAnyFilterValue());
    EXPECT_FALSE(c->filters.isApplied());
}

TEST_F(TasksTest, SaveBodiesForCreateSubtaskStatusAndRepeat)
{
    TaskController* c = loadedController();
    // Starts from a blank form, so the body compared below holds what this test sets and nothing
    // left from before.
    c->form.clearTaskForm();
    c->form.formTitleInput.setText(QStringLiteral("  Send pricing "));
    c->form.formNotesInput.setText(QStringLiteral("notes"));
    c->form.formStatus = QStringLiteral("blocked"); // a loaded option: sent as it is
    // Labels are turned into keys on saving: "High" is sent as high, and the reminder "1 hour
    // before" as 1_hour_before.
    c->form.formPriority = QStringLiteral("High");
    c->form.formReminder = QStringLiteral("1 hour before");
    // Index 0 is the signed-in user, so index 1 picks somebody else.
    c->form.selectAssignee(c->options.assignableUsers.peek().at(1));
    // A date picked in the form is sent as plain local time, "2026-12-24T09:30:00", without
    // milliseconds or a zone.
    c->form.formDueDate = QDateTime(QDate(2026, 12, 24), QTime(9, 30));
    c->form.formRepeats = true;
    c->form.formRepeatFrequency = QStringLiteral("Weekly");
    // Text that is not a number does not stop the save: the number of times falls back to 1.
    c->form.repeatTimesInput.setText(QStringLiteral("abc"));
    c->form.linkedIds[AssociateWith::Deal].assign({ 3 });
    ASSERT_TRUE(c->options.chooseTagByName(QStringLiteral("vip")));
    ASSERT_TRUE(await(c->form.saveTask()));
    const json::Object body = lastBody("/tasks/", "POST");
    // There is no "parent" key, because no parent was given. The subtask saved below does carry
    // one.
    EXPECT_EQ(taskTestKeys(body),
        QStringList({ "title", "task_type", "priority", "status", "notes", "reminder", "assigned_to", "tags",
            "assigned_to_detail", "due_date", "repeat", "associate_with" }));
    EXPECT_EQ(body.at("title").as_string(), "Send pricing");
    EXPECT_EQ(body.at("status").as_string(), "blocked");
    EXPECT_EQ(body.at("priority").as_string(), "high");
    EXPECT_EQ(body.at("reminder").as_string(), "1_hour_before");
    EXPECT_EQ(body.at("due_date").as_string(), "2026-12-24T09:30:00");
    EXPECT_EQ(body.at("tags").as_array().at(0).as_int64(), 7);
    // A reference into body, which stays valid because body lives until the end of the test.
    const json::Object& repeat = body.at("repeat").as_object();
    EXPECT_EQ(repeat.at("repeat_frequency").as_string(), "weekly");
    EXPECT_EQ(repeat.at("no_of_times").as_int64(), 1);
    EXPECT_TRUE(repeat.at("ends_on").is_null());
    // Linked records are grouped under a key for their kind. Deals go under
    // "lead.DealsAndOpportunity".
    EXPECT_EQ(body.at("associate_with").as_object().at("lead.DealsAndOpportunity").as_array().at(0).as_int64(), 3);
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Task Created Successfully")));
    // A successful save empties the form. The subtask below relies on that: it has no tags and no
    // assignee because those of the first task are gone.
    EXPECT_EQ(c->form.formTitleInput.text(), QString());

    // The client's own statuses are mapped; a subtask names its parent; no tag chosen: no key.
    const Task* parent = parentWithSubtasks(c);
    ASSERT_TRUE(parent);
    // The id is copied before saving, since parent points into the rows and a reload may replace
    // them.
    const qint64 parentId = parent->id;
    c->form.formTitleInput.setText(QStringLiteral("Sub"));
    c->form.formStatus = QStringLiteral("Pending");
    // No task id means that a new task is posted. The second argument makes it a subtask of
    // parentId.
    ASSERT_TRUE(await(c->form.saveTask(std::nullopt, parentId)));
    const json::Object sub = lastBody("/tasks/", "POST");
    EXPECT_EQ(sub.at("status").as_string(), "in_progress");
    EXPECT_EQ(sub.at("parent").as_int64(), parentId);
    EXPECT_FALSE(sub.contains("tags"));
    // The form sends null when nobody was picked. It does not fill in the signed-in user, as the
    // inline composer does.
    EXPECT_TRUE(sub.at("assigned_to").is_null());
    // A status the client has no name for is the task's own: kept as it is.
    for (const char* kept : { "someday", "On Hold", "waiting_on_client" }) {
        c->form.formStatus = QString::fromLatin1(kept);
        EXPECT_EQ(c->form.buildTaskBody().at("status").as_string(), kept);
    }
    c->form.formStatus = QString();
    // An empty status stays empty and is not replaced by a default.
    EXPECT_EQ(c->form.buildTaskBody().at("status").as_string(), "");

    // Refusals: the server's message, else "Operation failed".
    c->form.formTitleInput.setText(QString());
    EXPECT_FALSE(await(c->form.saveTask()));
    EXPECT_EQ(c->failureText.peek(), u"title: This field is required.");
    // The title is filled in again before this save, so the refusal comes from the forced 500 and
    // not from the missing title.
    server().failNext("/tasks/", 500);
    c->form.formTitleInput.setText(QStringLiteral("x"));
    EXPECT_FALSE(await(c->form.saveTask()));
    EXPECT_EQ(c->failureText.peek(), u"The server ran into a problem. Try again in a moment.");
}

TEST_F(TasksTest, EditingKeepsTheTaskTagsAndRemovingThemAllSendsAnEmptyList)
{
    TaskController* c = loadedController();
    const Task* tagged = nullptr;
    // Two or more tags make the order of their ids worth comparing, and the due date is needed for
    // the format check. Without a break, the last matching row is the one used.
    for (const Task& t : c->list.tasks.state.rows.peek())
        if (t.tags.size() >= 2 && t.dueDate)
            tagged = &t;
    ASSERT_TRUE(tagged);
    // A copy, because the pointer goes into the rows and saving may replace them while the task is
    // still needed.
    const Task task = *tagged;
    c->form.prefillFromTask(task);
    // Prefilling the form also fills the chosen tags, which are held with the options and not in
    // the form itself.
    EXPECT_EQ(c->options.chosenTagNames.peek().size(), task.tags.size());
    // The server's untouched due date goes back with milliseconds and "Z".
    const QString due = json::toQString(c->form.buildTaskBody().at("due_date").as_string());
    EXPECT_TRUE(due.endsWith(QStringLiteral(".000Z"))) << due.toStdString();
    // A tag missing from the loaded list keeps its own id.
    c->options.allTaskTags.clear();
    c->options.tagSuggestions.clear();
    QList<qint64> expected;
    for (const json::Object& tag : task.tags)
        expected.append(tag.at("id").as_int64());
    EXPECT_EQ(c->options.getSelectedTagIds(), expected);
    // All tags are taken off a task that had some. This must reach the server as an empty list:
    // leaving the key out, as for a new task without tags, would not say that they were removed.
    c->options.chosenTagNames.clear();
    ASSERT_TRUE(await(c->form.saveTask(task.id)));
    const json::Object body = lastBody(taskTestPath(task.id).c_str(), "PUT");
    // Stops here if the key is missing, because at() on the next line would throw.
    ASSERT_TRUE(body.contains("tags"));
    EXPECT_TRUE(body.at("tags").as_array().empty());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Task Updated Successfully")));
    // Waits for the row, since the list may still be reloading when the save returns.
    ASSERT_TRUE(spinUntil([&] { return c->list.findTask(task.id).has_value(); }));
    EXPECT_TRUE(c->list.findTask(task.id)->tags.isEmpty());
}

TEST_F(TasksTest, EditingATaskWhoseStatusHasNoOptionSavesTheStatusItHad)
{
    TaskController* c = loadedController();
    // Holds a copy of the first blocked task, so it stays usable after the rows change. The
    // "!blocked" test is what keeps the first one and not the last.
    std::optional<Task> blocked;
    for (const Task& t : c->list.tasks.state.rows.peek())
        if (t.status == u"blocked" && !blocked)
            blocked = t;
    ASSERT_TRUE(blocked);
    // The option list this client holds no longer names the task's status.
    QList<DropdownOptionModel> options;
    // Rebuilds the list without "blocked", so the task's status can no longer be matched to any
    // option when the form is filled.
    for (const DropdownOptionModel& o : c->options.statusOptions.peek())
        if (o.value != u"blocked")
            options.append(o);
    c->options.statusOptions.assign(options);
    c->form.prefillFromTask(*blocked);
    // Changes the title alone, so a different status in the saved body could only come from the
    // form losing it.
    c->form.formTitleInput.setText(blocked->title + QStringLiteral(" (moved)"));
    ASSERT_TRUE(await(c->form.saveTask(blocked->id))) << c->failureText.peek().toStdString();
    EXPECT_EQ(lastBody(taskTestPath(blocked->id).c_str(), "PUT").at("status").as_string(), "blocked");
    ASSERT_TRUE(spinUntil([&] { return c->list.findTask(blocked->id).has_value(); }));
    EXPECT_EQ(c->list.findTask(blocked->id)->status, QStringLiteral("blocked"));
}

TEST_F(TasksTest, NotesOfAListedTaskArePutWholeAndOfANestedSubtaskPatchedAlone)
{
    TaskController* c = loadedController();
    // Copied along with the revision before the change, so both can be compared with the list
    // afterwards.
    const Task top = c->list.topLevelTasks().first();
    const int rev = c->list.taskRevision.peek();
    ASSERT_TRUE(await(c->edits.updateTaskNotes(top.id, QStringLiteral("New notes"))));
    const json::Object put = lastBody(taskTestPath(top.id).c_str(), "PUT");
    // A listed task is sent whole, with its unchanged fields beside the new notes. A missing time
    // estimate goes as an empty string.
    EXPECT_EQ(taskTestKeys(put),
        QStringList({ "title", "associate_with", "due_date", "task_type", "priority", "status", "assigned_to",
            "reminder", "notes", "time_estimate", "tags", "repeat" }));
    EXPECT_EQ(put.at("notes").as_string(), "New notes");
    EXPECT_EQ(put.at("time_estimate").as_string(), "");
    EXPECT_EQ(c->list.findTask(top.id)->notes, u"New notes");
    // The revision has to grow when a task changes in place. The check leaves open by how many
    // steps.
    EXPECT_GT(c->list.taskRevision.peek(), rev);
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Notes updated")));

    // A subtask held only under its parent.
    const Task* parent = nullptr;
    const Task* nested = nullptr;
    // Some subtasks are also rows of their own, and those would be handled as listed tasks. The
    // search therefore takes a subtask whose id is found in no row.
    for (const Task& t : c->list.tasks.state.rows.peek())
        for (const Task& s : t.subtasks) {
            const auto& list = c->list.tasks.state.rows.peek();
            if (std::none_of(list.begin(), list.end(), [&](const Task& x) { return x.id == s.id; })) {
                parent = &t;
                nested = &s;
            }
        }
    // Both pointers are set together, so checking one covers the other.
    ASSERT_TRUE(nested);
    // Ids and title are copied now, because the update below may replace the rows that these
    // pointers go into.
    const qint64 parentId = parent->id, subId = nested->id;
    const QString parentTitle = parent->title;
    ASSERT_TRUE(await(c->edits.updateTaskNotes(subId, QStringLiteral("Sub notes"))));
    const json::Object patch = lastBody(taskTestPath(subId).c_str(), "PATCH");
    EXPECT_EQ(taskTestKeys(patch), QStringList({ "notes" }));
    // The parent is looked up afresh by its id after the change. Its unchanged title shows that
    // the new notes went to the subtask and not to the task that holds it.
    const Task updatedParent = *std::find_if(c->list.tasks.state.rows.peek().begin(),
        c->list.tasks.state.rows.peek().end(), [&](const Task& t) { return t.id == parentId; });
    EXPECT_EQ(updatedParent.title, parentTitle);
    const auto sub = std::find_if(
        updatedParent.subtasks.begin(), updatedParent.subtasks.end(), [&](const Task& t) { return t.id == subId; });
    // The iterator must be checked before it is read on the next line.
    ASSERT_NE(sub, updatedParent.subtasks.end());
    EXPECT_EQ(sub->notes, u"Sub notes");

    // A refusal shows the server's text.
    server().failNext(taskTestPath(top.id), 400);
    EXPECT_FALSE(await(c->edits.updateTaskNotes(top.id, QStringLiteral("x"))));
    EXPECT_FALSE(toasts->failures().isEmpty());
}

TEST_F(TasksTest, QuickChangesAndTheirRefusals)
{
    TaskController* c = loadedController();
    const Task top = c->list.topLevelTasks().first();
    ASSERT_TRUE(await(c->edits.quickUpdateTask(top.id, QStringLiteral("Completed"), QStringLiteral("Low"), true)));
    // The last PATCH holds the priority alone although the call gave a status too, so the two do
    // not travel in one body.
    EXPECT_EQ(taskTestKeys(lastBody(taskTestPath(top.id).c_str(), "PATCH")), QStringList({ "priority" }));
    EXPECT_FALSE(await(c->edits.quickUpdateTask(top.id, QStringLiteral("Nonsense"), std::nullopt, true)));
    // The status was put in lower case before sending, which is why the server's message quotes
    // "nonsense" and not "Nonsense".
    EXPECT_EQ(c->failureText.peek(), u"status: \"nonsense\" is not a valid choice.");
    // The local change keeps the text exactly as given, capitals included, and it is visible at
    // once with nothing to await.
    c->edits.applyQuickFieldLocally(top.id, QStringLiteral("In_Progress"), std::nullopt);
    EXPECT_EQ(c->list.findTask(top.id)->status, u"In_Progress");
}

TEST_F(TasksTest, APartialBulkDeleteReportsAndKeepsOnlyTheFailedOneSelected)
{
    TaskController* c = loadedController();
    // A copy of the list, so the three ids are picked from rows that the deletions do not touch.
    const QList<Task> tops = c->list.topLevelTasks();
    const qint64 a = tops.at(0).id, b = tops.at(1).id, d = tops.at(2).id;
    c->selection.toggleSelectionMode();
    for (qint64 id : { a, b, d })
        c->selection.toggleTaskSelection(id);
    // Toggled off and on again, so this task must end up selected once. A duplicate would show as
    // a wrong count in "2 deleted, 1 failed".
    c->selection.toggleTaskSelection(a);
    c->selection.toggleTaskSelection(a);
    // One of the three is made to fail. The other two must still be deleted, so a failure does not
    // end the run.
    server().failNext(taskTestPath(b), 500);
    // The result is false as soon as one deletion failed, even though two went through.
    EXPECT_FALSE(await(c->selection.deleteSelectedTasks()));
    EXPECT_EQ(c->failureText.peek(), u"2 deleted, 1 failed");
    // The failed task stays selected, so the deletion can be tried again without selecting it
    // anew.
    EXPECT_EQ(c->selection.selectedIds.peek(), QList<qint64>({ b }));
    EXPECT_TRUE(c->list.findTask(b).has_value());
    EXPECT_FALSE(c->list.findTask(a).has_value());
    EXPECT_FALSE(c->list.findTask(d).has_value());
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("2 deleted, 1 failed")));

    // The forced failure covered one request, so the same task can be deleted now.
    EXPECT_TRUE(await(c->selection.deleteTask(b)));
    EXPECT_FALSE(c->list.findTask(b).has_value());
    // The task is already gone, so a second deletion is refused and the general text is shown.
    EXPECT_FALSE(await(c->selection.deleteTask(b)));
    EXPECT_EQ(c->failureText.peek(), u"Operation failed");
}

TEST_F(TasksTest, OneComposerAtATimeAndTheComposerSaveDefaultsToTheSignedInUser)
{
    TaskController* c = loadedController();
    c->form.openTaskComposer(QStringLiteral("completed"));
    EXPECT_EQ(c->form.formStatus.peek(), u"completed");
    // Opening a subtask composer takes the place of the task composer: there is a single key, here
    // "sub:12", and so a single open composer.
    c->form.toggleSubtaskComposer(12);
    EXPECT_TRUE(c->form.isSubtaskComposerOpen(12));
    EXPECT_EQ(c->form.openComposerKey.peek(), std::optional<QString>(QStringLiteral("sub:12")));
    // The same id a second time closes the composer and leaves the key without a value.
    c->form.toggleSubtaskComposer(12);
    EXPECT_FALSE(c->form.openComposerKey.peek());
    // This marker is not used as a status: the form starts at to-do instead.
    c->form.openTaskComposer(QStringLiteral("__empty__"));
    EXPECT_EQ(c->form.formStatus.peek(), u"to-do");
    // Noted before the save, so an equal count afterwards shows that the blank title ended it
    // without a request.
    const int posts = server().callCount("/tasks/");
    await(c->form.saveInlineTaskOnly());
    EXPECT_EQ(server().callCount("/tasks/"), posts); // blank title: nothing sent
    // The composer has a title input of its own, separate from the one in the full form.
    c->form.composerTitleInput.setText(QStringLiteral("From the composer"));
    await(c->form.saveInlineTaskOnly());
    const json::Object body = lastBody("/tasks/", "POST");
    // Nobody was picked, so the composer fills in the signed-in user, sending both the id and the
    // matching detail object.
    EXPECT_EQ(body.at("assigned_to").as_int64(), 1);
    EXPECT_EQ(body.at("assigned_to_detail").as_object().at("name").as_string(), "Priya Raman");
    // A successful save closes the composer and empties its title.
    EXPECT_FALSE(c->form.openComposerKey.peek());
    EXPECT_TRUE(c->form.composerTitleInput.text().isEmpty());
}

TEST_F(TasksTest, APartnerSeesOnlyHisTasks)
{
    signInAs(4);
    // The session's user and the access token must name the same person as the sign-in, or the
    // requests below would be made for somebody else.
    Session::userId = 4;
    accessToken = QString::fromStdString(server().issueAccessToken(4, 900));
    const auto all = rawGet("/tasks/?page_size=1000");
    ASSERT_TRUE(all);
    const auto page = json::parseObject(QByteArray::fromStdString(all->body));
    ASSERT_TRUE(page);
    EXPECT_LT(page->at("totalData").as_int64(), 150);
    // Without at least one row the loop below would check nothing and the test would pass for the
    // wrong reason.
    ASSERT_FALSE(page->at("results").as_array().empty());
    for (const json::Value& row : page->at("results").as_array()) {
        const json::Object& o = row.as_object();
        // The assignee can be null, so its kind is tested first: as_int64() on a null would throw.
        // A task counts as his when it is assigned to him or created by him.
        const bool his = (o.at("assigned_to").is_int64() && o.at("assigned_to").as_int64() == 4)
            || o.at("created_by").as_int64() == 4;
        EXPECT_TRUE(his);
    }
    // Another business's task is not found.
    const auto foreign = rawGet("/tasks/?page_size=1000");
    ASSERT_TRUE(foreign);
    // Talks to the server directly with the token in the header, so the plain status code can be
    // checked.
    httplib::Client client("127.0.0.1", server().port());
    const auto del
        = client.Delete("/tasks/151/", httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 404);
}

TEST_F(TasksTest, TheTaskRoutesShareTheOneController)
{
    auto& navigator = core::Navigator::instance();
    ASSERT_TRUE(navigator.to(QStringLiteral("/tasks")));
    // Going to the route is what registers the controller, so this is checked before find() is
    // used.
    ASSERT_TRUE(core::isRegistered<TaskController>());
    TaskController* first = core::find<TaskController>();
    ASSERT_TRUE(navigator.to(QStringLiteral("/add-new-task")));
    // The same address means that both pages work on one set of rows, filters and form fields.
    EXPECT_EQ(core::find<TaskController>(), first);
    // The route starts its own load, which the test cannot await. Both conditions are needed: "not
    // loading" alone could also hold before any rows have come in.
    ASSERT_TRUE(spinUntil([first] {
        return !first->list.tasks.state.isLoading.peek() && !first->list.tasks.state.rows.peek().isEmpty();
    }));
    // Lets the remaining answers arrive before the test ends.
    EXPECT_TRUE(testing_support::waitForAnswers());
}

TEST_F(TasksTest, RecordLinkAddressesAndNamesByKind)
{
    struct UrlCase {
        AssociateWith::Kind kind;
        int page;
        const char* search;
        const char* tail;
    };
    // An empty search leaves its parameter out. " O'Neil & Co " is trimmed and becomes
    // O'Neil%20%26%20Co, the apostrophe staying as it is. For a team the search comes before the
    // page, for leads and deals after it.
    const UrlCase urls[] = {
        { AssociateWith::Contact, 1, "", "/contacts/?page=1&page_size=20" },
        { AssociateWith::Lead, 2, " O'Neil & Co ", "/records/?page=2&page_size=20&search=O'Neil%20%26%20Co" },
        { AssociateWith::Deal, 1, "solar", "/deals/?page=1&page_size=20&search=solar" },
        { AssociateWith::Team, 3, "ana",
            "/partners/?user_group_exclude=Partner&from_source=teams&search=ana&page=3&page_size=20" },
        { AssociateWith::Partner, 1, "", "/partners/?user_group=Partner&page=1&page_size=20" },
    };
    for (const UrlCase& u : urls) {
        const QString url = TaskForm::linkRecordsUrl(u.kind, u.page, QString::fromUtf8(u.search));
        // Compares the end of the address, so the host in front of it does not matter.
        EXPECT_TRUE(url.endsWith(QString::fromLatin1(u.tail))) << url.toStdString();
    }

    struct NameCase {
        AssociateWith::Kind kind;
        const char* record;
        const char* shown;
    };
    // The cases fix the order of choice. For a team the nested user's name comes before the full
    // name, and both before the record's own "x". A null or blank name counts as missing, and with
    // nothing usable the result is "Unknown".
    const NameCase names[] = {
        { AssociateWith::Team, R"({"id":1,"user":{"name":"Ana Silva","full_name":"Ana M. Silva"},"name":"x"})",
            "Ana Silva" },
        { AssociateWith::Team, R"({"id":1,"user":{"name":null,"full_name":"Ana M. Silva"},"name":"x"})",
            "Ana M. Silva" },
        { AssociateWith::Team, R"({"id":1,"name":"Front desk"})", "Front desk" },
        { AssociateWith::Team, R"({"id":1,"user":{"name":"  ","full_name":"Ana M. Silva"}})", "Ana M. Silva" },
        { AssociateWith::Team, R"({"id":1,"user_name":"Rui Costa","user_email":"rui@x.example"})", "Rui Costa" },
        { AssociateWith::Lead, R"({"id":1,"company_name":"Harbor Pine"})", "Harbor Pine" },
        { AssociateWith::Deal, R"({"id":1,"name":null,"deal_name":"Roof array"})", "Roof array" },
        { AssociateWith::Partner, R"({"id":1,"business_name":"Solaris"})", "Solaris" },
        { AssociateWith::Contact, R"({"id":1,"email":"a@b.example"})", "a@b.example" },
        { AssociateWith::Contact, R"({"id":1})", "Unknown" },
    };
    for (const NameCase& n : names) {
        const auto record = json::parseObject(QByteArray(n.record));
        // The record is read through the optional below, so a sample that does not parse must end
        // the test here.
        ASSERT_TRUE(record) << n.record;
        EXPECT_EQ(TaskForm::linkDisplayName(n.kind, *record), QString::fromUtf8(n.shown)) << n.record;
    }
}

TEST_F(TasksTest, ChooserPagesAreHeldAndConfirmingNamesTheChosenOfOneKind)
{
    TaskController* c = loadedController();
    // Links of another kind are put in place first, so that confirming leads can be seen to remove
    // them.
    c->form.linkedIds[AssociateWith::Contact].assign({ 7 });
    c->form.linkedNames[AssociateWith::Contact].assign({ QStringLiteral("Kept") });
    const int before = calls("/records/");
    const TaskLinkAnswer first = await(c->form.loadLinkChoices(AssociateWith::Lead, 1, QString()));
    ASSERT_EQ(first.outcome, TaskLinkAnswer::Current);
    // The rows at index 0 and 2 are used further down, so at least three are needed.
    ASSERT_GE(first.rows.size(), 3);
    EXPECT_EQ(calls("/records/"), before + 1);
    // Page 1 again comes from what is held; a search asks the server and is held too.
    const TaskLinkAnswer again = await(c->form.loadLinkChoices(AssociateWith::Lead, 1, QString()));
    EXPECT_EQ(again.rows.size(), first.rows.size());
    EXPECT_EQ(calls("/records/"), before + 1);
    const TaskLinkAnswer searched = await(c->form.loadLinkChoices(AssociateWith::Lead, 1, QStringLiteral("a")));
    EXPECT_EQ(calls("/records/"), before + 2);
    // The total is the first page plus the search result. Reading the held page again added
    // nothing: with 20 and 5 rows it would be 25, not 45.
    EXPECT_EQ(c->form.linkChoices[AssociateWith::Lead].size(), first.rows.size() + searched.rows.size());

    // Chosen against the order of the list, third row before first, so the checks show that ids
    // and names keep the order of choosing.
    const qint64 a = first.rows.at(2).at("id").as_int64();
    const qint64 b = first.rows.at(0).at("id").as_int64();
    c->form.confirmLinkChoices(AssociateWith::Lead, { a, b });
    // A task is linked to records of one kind at a time, so confirming leads empties the contacts.
    EXPECT_TRUE(c->form.linkedIds[AssociateWith::Contact].peek().isEmpty());
    EXPECT_EQ(c->form.linkedIds[AssociateWith::Lead].peek(), (QList<qint64> { a, b }));
    EXPECT_EQ(c->form.linkedNames[AssociateWith::Lead].peek(),
        (QList<QString> { TaskForm::linkDisplayName(AssociateWith::Lead, first.rows.at(2)),
            TaskForm::linkDisplayName(AssociateWith::Lead, first.rows.at(0)) }));
    EXPECT_EQ(c->form.associatedButtonLabel(), u"Leads");

    // A refused page is an empty one, not a failure.
    server().failNext("/deals/", 500);
    const TaskLinkAnswer refused = await(c->form.loadLinkChoices(AssociateWith::Deal, 1, QString()));
    EXPECT_EQ(refused.outcome, TaskLinkAnswer::Current);
    EXPECT_TRUE(refused.rows.isEmpty());
    // A refused page is not marked as loaded, although the answer itself looks like an ordinary
    // empty page.
    EXPECT_FALSE(c->form.linkChoicesLoaded[AssociateWith::Deal]);
}

// A task of the wrong shape is left out of the list and counted for its
// notice, the tasks beside it shown; a title of another kind keeps its task,
// untitled.
TEST_F(TasksTest, AnUnreadableTaskIsCountedAndTheTasksBesideItStay)
{
    TaskController* c = loadedController();
    const qsizetype shown = c->list.tasks.state.rows.peek().size();
    ASSERT_GE(shown, 3);
    // The values are shared with the callback, which keeps them alive for as long as it is held.
    // Zero stands for "the rewrite did not happen".
    auto kept = std::make_shared<qint64>(0);
    auto dropped = std::make_shared<qint64>(0);
    server().rewriteNext("/tasks/", [kept, dropped](const std::string& body) {
        std::optional<json::Object> page = json::parseObject(QByteArrayView(body.data(), qsizetype(body.size())));
        // An answer without a result list, or with fewer than three rows, is passed on unchanged.
        // Both ids then stay 0 and the check after the load fails instead of comparing the wrong
        // rows.
        if (!page || !page->contains("results") || !(*page)["results"].is_array())
            return body;
        // A reference into the page, so it must not be used once the page is moved from at the
        // end.
        json::Array& rows = (*page)["results"].as_array();
        if (rows.size() < 3)
            return body;
        *kept = json::Reader(rows[0]).integer("id");
        *dropped = json::Reader(rows[1]).integer("id");
        rows[0].as_object()["title"] = 5;
        // Text where the repeat settings are expected makes the whole task unreadable, while the
        // number put in the title above costs only the title.
        rows[1].as_object()["repeat"] = "daily";
        return json::serialize(json::Value(std::move(*page))).toStdString();
    });
    await(c->list.fetchTasks());
    ASSERT_NE(*kept, 0);
    const QList<Task> rows = c->list.tasks.state.rows.peek();
    // Two rows were altered but one is missing, since the task with the bad title is still listed.
    EXPECT_EQ(rows.size(), shown - 1);
    // Searches the copy in rows, so the iterators it returns can be compared with rows.end().
    const auto find = [&rows](qint64 id) {
        return std::find_if(rows.begin(), rows.end(), [id](const Task& t) { return t.id == id; });
    };
    ASSERT_NE(find(*kept), rows.end());
    EXPECT_TRUE(find(*kept)->title.isEmpty()) << "never the number as a title";
    EXPECT_EQ(find(*dropped), rows.end());
    EXPECT_EQ(c->list.tasks.state.unreadable.peek(), 1);
    // A skipped task is reported through its count alone. The load itself succeeded, so neither
    // the failure text nor the list's error is set.
    EXPECT_TRUE(c->failureText.peek().isEmpty());
    EXPECT_TRUE(c->list.tasks.state.error.peek().isEmpty());
}
