/*
 * Turns the filter form's values into the query the task list loads with and into the chips that
 * show what was applied. Applying freezes the current values as query parts in `m_applied`; from
 * then on the list's query comes from that frozen copy, so edits to the form change nothing until
 * the next apply. The search text stays out of the copy and is joined in for each query. The
 * chosen tag names and the list itself belong to the owner and are reached through it.
 */
#include "controller/task/task_filters.h"

#include "controller/task_controller.h"
#include "utils/query_encoder.h"

#include <QLocale>

namespace {

QString taskFilterDay(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The locale is fixed to English so that the month name doesn't follow the system language:
// 2024-03-05 is shown as "05 Mar 2024".
QString taskFilterDayLabel(const QDate& d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy"));
}

// The first partner record's user, when it has one.
const json::Object* taskFilterFirstUser(const QList<json::Object>& records)
{
    // The pointer returned below points into `records`, so it holds only while that list is
    // unchanged. An empty list, a record without `user` and a `user` that isn't an object all give
    // null, which callers take as no filter.
    if (records.isEmpty())
        return nullptr;
    const json::Value* user = records.first().if_contains("user");
    return user && user->is_object() ? &user->as_object() : nullptr;
}

QString taskFilterEncoded(const QString& v)
{
    // Every value is encoded, not only the free texts.
    return query::encodeQueryComponent(v);
}

} // namespace

TaskFilters::TaskFilters(TaskController& owner)
    : m_owner(owner)
{
}

void TaskFilters::onFilterChanged()
{
    filterDirty = true;
    // Called for its side effect: it recomputes `filterHasValues`, and the result isn't needed
    // here.
    hasAnyFilterValue();
}

bool TaskFilters::hasAnyFilterValue()
{
    // For the optional values, being set is what counts, not the value held: `filterRepeat` set to
    // false means "only tasks that don't repeat" and is a filter like any other.
    const bool any = !filterTitleInput.text().trimmed().isEmpty() || !filterNotesInput.text().trimmed().isEmpty()
        || !filterTagInput.text().trimmed().isEmpty() || !filterStatusValue.peek().isEmpty()
        || !filterPriorityValue.peek().isEmpty() || !filterTaskTypeValue.peek().isEmpty()
        || !filterReminderValue.peek().isEmpty() || filterAssigneeId.peek().has_value()
        || filterAssigneeName.peek().has_value() || filterDueBefore.peek() || filterDueAfter.peek()
        || filterCreatedFrom.peek() || filterCreatedTo.peek() || filterRepeat.peek().has_value()
        || !filterCreatedByUsers.peek().isEmpty() || !filterUpdatedByUsers.peek().isEmpty();
    filterHasValues = any;
    return any;
}

void TaskFilters::selectFilterAssignee(const TaskAssignee& user)
{
    // Id and name are set together because the query sends only the id and the chip shows only the
    // name.
    filterAssigneeId = user.id;
    filterAssigneeName = user.name;
}

QList<AppliedFilter> TaskFilters::buildFilterChips() const
{
    QList<AppliedFilter> chips;
    auto add = [&chips](const char* key, const QString& label) {
        chips.append(AppliedFilter { QString::fromLatin1(key), label, {} });
    };
    // Tags come from the names chosen in the options, not from the text still being typed in
    // `filterTagInput`.
    const QList<QString>& tags = m_owner.options.chosenTagNames.peek();
    if (const QString t = filterTitleInput.text().trimmed(); !t.isEmpty())
        add("Title", t);
    if (const QString t = filterNotesInput.text().trimmed(); !t.isEmpty())
        add("Notes", t);
    if (!filterStatusValue.peek().isEmpty())
        add("Status", filterStatusValue.peek());
    if (!filterPriorityValue.peek().isEmpty())
        add("Priority", filterPriorityValue.peek());
    if (!filterTaskTypeValue.peek().isEmpty())
        add("Task Type", filterTaskTypeValue.peek());
    if (filterAssigneeName.peek() && !filterAssigneeName.peek()->isEmpty())
        add("Assigned To", *filterAssigneeName.peek());
    if (!tags.isEmpty())
        add("Tags", tags.join(QStringLiteral(", ")));
    if (filterDueAfter.peek())
        add("After Date", taskFilterDayLabel(*filterDueAfter.peek()));
    if (filterDueBefore.peek())
        add("Due Date", taskFilterDayLabel(*filterDueBefore.peek()));
    if (filterCreatedFrom.peek())
        add("From Date", taskFilterDayLabel(*filterCreatedFrom.peek()));
    // Only the first record of each list gets a chip, which matches `filterParts`, where only the
    // first user's id is sent. A user whose name is absent or null gets none.
    for (auto [key, list] : { std::pair { "Created By", &filterCreatedByUsers.peek() },
             std::pair { "Updated By", &filterUpdatedByUsers.peek() } })
        if (const json::Object* user = taskFilterFirstUser(*list)) {
            const json::Value* name = user->if_contains("name");
            if (name && !name->is_null())
                add(key, json::displayText(*name));
        }
    if (filterCreatedTo.peek())
        add("To Date", taskFilterDayLabel(*filterCreatedTo.peek()));
    if (filterRepeat.peek())
        add("Is Repeat", *filterRepeat.peek() ? QStringLiteral("Yes") : QStringLiteral("No"));
    return chips;
}

QStringList TaskFilters::filterParts() const
{
    QStringList parts;
    auto add = [&parts](const QString& key, const QString& value) { parts.append(key + u'=' + value); };
    const auto enc = taskFilterEncoded;
    // The title is added even when empty, as "title=", so the list always has a first element.
    // `withSearch` relies on that when it inserts the search at index 1.
    add(QStringLiteral("title"), enc(filterTitleInput.text().trimmed()));
    parts.append(QStringLiteral("page=1"));
    parts.append(QStringLiteral("ordering=-createdAt"));
    if (const QString n = filterNotesInput.text().trimmed(); !n.isEmpty())
        add(QStringLiteral("notes"), enc(n));
    // The form holds display labels and the query needs codes: "In Progress" becomes
    // "in_progress". Task types below join their words with a hyphen instead, so "Follow Up" would
    // become "follow-up".
    if (!filterStatusValue.peek().isEmpty())
        add(QStringLiteral("status"), enc(filterStatusValue.peek().toLower().replace(u' ', u'_')));
    if (filterAssigneeId.peek())
        add(QStringLiteral("assigned_to__id"), QString::number(*filterAssigneeId.peek()));
    if (!filterPriorityValue.peek().isEmpty())
        add(QStringLiteral("priority"), enc(filterPriorityValue.peek().toLower()));
    if (!filterTaskTypeValue.peek().isEmpty())
        add(QStringLiteral("task_type"), enc(filterTaskTypeValue.peek().toLower().replace(u' ', u'-')));
    if (!filterReminderValue.peek().isEmpty())
        add(QStringLiteral("reminder"), enc(filterReminderValue.peek()));
    if (filterDueAfter.peek())
        add(QStringLiteral("due_after"), taskFilterDay(*filterDueAfter.peek()));
    if (filterDueBefore.peek())
        add(QStringLiteral("due_before"), taskFilterDay(*filterDueBefore.peek()));
    if (filterCreatedFrom.peek())
        add(QStringLiteral("created_date_after"), taskFilterDay(*filterCreatedFrom.peek()));
    if (filterCreatedTo.peek())
        add(QStringLiteral("created_date_before"), taskFilterDay(*filterCreatedTo.peek()));
    if (filterRepeat.peek())
        add(QStringLiteral("is_repeat"), *filterRepeat.peek() ? QStringLiteral("true") : QStringLiteral("false"));
    // Each tag adds its own `tags` part, so ids 3 and 8 give "tags=3&tags=8".
    if (!m_owner.options.chosenTagNames.peek().isEmpty())
        for (qint64 id : m_owner.options.getSelectedTagIds())
            add(QStringLiteral("tags"), QString::number(id));
    for (auto [key, list] : { std::pair { "created_by", &filterCreatedByUsers.peek() },
             std::pair { "updated_by", &filterUpdatedByUsers.peek() } })
        if (const json::Object* user = taskFilterFirstUser(*list)) {
            // The id is read as display text and then encoded, so the code doesn't depend on
            // whether it arrives as a number or a string.
            const json::Value* id = user->if_contains("id");
            if (id && !id->is_null())
                add(QString::fromLatin1(key), enc(json::displayText(*id)));
        }
    return parts;
}

QString TaskFilters::withSearch(QStringList parts, const QString& search)
{
    // The search goes second, after the title, as the server's filter form sends it.
    parts.insert(1, QStringLiteral("search=") + taskFilterEncoded(search.trimmed()));
    // With the title "Call" and the search " bob ", a form without other values gives
    // "title=Call&search=bob&page=1&ordering=-createdAt". `parts` is a copy, so the applied list
    // never picks up a search of its own.
    return parts.join(u'&');
}

QString TaskFilters::buildFilterQuery() const
{
    // Reads the form as it stands now, applied or not; `appliedQuery` is the counterpart that
    // reads the frozen parts.
    return withSearch(filterParts(), m_owner.list.tasks.state.searchText.peek());
}

QString TaskFilters::appliedQuery(const QString& search) const
{
    // Empty while no filters are applied, so check `isApplied` to tell that case apart.
    return m_applied ? withSearch(*m_applied, search) : QString();
}

QCoro::Task<> TaskFilters::applyTaskFilters()
{
    applyingFilters = true;
    // Chips and query parts are taken from the same form state before the first suspension, so
    // they describe the same filters even if the form is edited during the load. `m_applied` has
    // to be set before `fetchTasks`, because the list takes its query from it.
    appliedFilterChips.assign(buildFilterChips());
    m_applied = filterParts();
    m_owner.list.tasks.state.rows.clear();
    // The guard is taken before the wait because the owner can be destroyed while the load runs.
    // In that case the members must not be touched afterwards, not even to reset
    // `applyingFilters`.
    auto alive = m_owner.lifetime().guard();
    co_await m_owner.list.fetchTasks();
    if (!alive)
        co_return;
    applyingFilters = false;
}

QCoro::Task<> TaskFilters::removeAppliedFilter(QString key)
{
    // An entry can be named by its query name or by its chip label, so "due_before" and "Due Date"
    // clear the same value. A new filter needs its pair here, with the label spelled exactly as in
    // `buildFilterChips`.
    auto is = [&key](const char* a, const char* b) { return key == QLatin1String(a) || key == QLatin1String(b); };
    if (is("title", "Title"))
        filterTitleInput.clear();
    else if (is("notes", "Notes"))
        filterNotesInput.clear();
    else if (is("tag", "Tags")) {
        filterTagInput.clear();
        m_owner.options.chosenTagNames.clear();
    } else if (is("status", "Status"))
        filterStatusValue = QString();
    else if (is("priority", "Priority"))
        filterPriorityValue = QString();
    else if (is("task_type", "Task Type"))
        filterTaskTypeValue = QString();
    else if (is("assigned_to", "Assigned To")) {
        // Both halves go together: a leftover id would keep filtering without a chip, and a
        // leftover name would show a chip without a filter.
        filterAssigneeId = std::nullopt;
        filterAssigneeName = std::nullopt;
    } else if (is("due_after", "After Date"))
        filterDueAfter = std::nullopt;
    else if (is("due_before", "Due Date"))
        filterDueBefore = std::nullopt;
    else if (is("created_date_after", "From Date"))
        filterCreatedFrom = std::nullopt;
    else if (is("created_date_before", "To Date"))
        filterCreatedTo = std::nullopt;
    else if (is("is_repeat", "Is Repeat"))
        filterRepeat = std::nullopt;
    else if (is("created_by", "Created By"))
        filterCreatedByUsers.clear();
    else if (is("updated_by", "Updated By"))
        filterUpdatedByUsers.clear();
    appliedFilterChips.removeIf([&key](const AppliedFilter& f) { return f.key == key; });
    // Applying again rebuilds chips and query from the whole form, so edits made since the last
    // apply take effect here too. This also runs when the key matched nothing.
    co_await applyTaskFilters();
}

void TaskFilters::clearFilterForm()
{
    filterTitleInput.clear();
    filterNotesInput.clear();
    filterTagInput.clear();
    filterAssigneeName = std::nullopt;
    m_owner.options.chosenTagNames.clear();
    filterStatusValue = QString();
    filterTaskTypeValue = QString();
    filterPriorityValue = QString();
    filterReminderValue = QString();
    filterAssigneeId = std::nullopt;
    filterDueBefore = std::nullopt;
    filterDueAfter = std::nullopt;
    filterCreatedFrom = std::nullopt;
    filterCreatedTo = std::nullopt;
    filterRepeat = std::nullopt;
    appliedFilterChips.clear();
    filterDirty = false;
    filterHasValues = false;
    // From here `isApplied` is false and the frozen query is gone. No load is started in this
    // method, so the rows on show stay until the caller fetches again.
    m_applied.reset();
    filterCreatedByUsers.clear();
    filterUpdatedByUsers.clear();
}
