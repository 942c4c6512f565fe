/*
 * Loads the choices for the task form and the filters, and translates between tag names and tag
 * ids. The loads that fill members take a lifetime guard before they wait and touch nothing once
 * the controller is gone; a failed one keeps the earlier choices. `allTaskTags` is the full loaded
 * set and `tagSuggestions` the part that fits the typed text. Chosen tags are held as names and
 * turned into ids only on request.
 */
#include "controller/task/task_options.h"

#include "controller/task_controller.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QHash>

TaskOptions::TaskOptions(TaskController& owner)
    : m_owner(owner)
{
}

// One routine serves three lists: 0 is the task types, 1 the priorities and any other number the
// statuses. The reason for a failure goes to the log alone.
QCoro::Task<> TaskOptions::fetchOptionList(int which)
{
    struct Setting {
        core::RxList<DropdownOptionModel>* list;
        core::Rx<bool>* loading;
        QString url;
        const char* log;
    };
    const Setting s = which == 0
        ? Setting { &taskTypeOptions, &loadingTaskTypes, ApiPath::getTaskType(), "fetchTaskTypes error: " }
        : which == 1
        ? Setting { &priorityOptions, &loadingPriorities, ApiPath::getTaskPriority(), "fetchPriorities error: " }
        : Setting { &statusOptions, &loadingStatuses, ApiPath::getTaskStatus(), "fetchTaskStatuses error: " };
    // A call during a running load returns at once, so a list never has two requests under way.
    // The flag is therefore cleared after success and failure alike, or the list could not be
    // loaded again.
    if (s.loading->peek())
        co_return;
    *s.loading = true;
    auto alive = m_owner.lifetime().guard();
    Result<QList<DropdownOptionModel>> options = co_await m_service.options(s.url);
    // `s` points at members of this object, so neither the list nor the flag may be touched once
    // the owner is gone.
    if (!alive)
        co_return;
    if (options.ok())
        s.list->assign(std::move(*options.value));
    else
        qCDebug(lcApp).noquote() << s.log << options.error;
    *s.loading = false;
}

QCoro::Task<> TaskOptions::fetchTaskTypes()
{
    co_await fetchOptionList(0);
}

QCoro::Task<> TaskOptions::fetchPriorities()
{
    co_await fetchOptionList(1);
}

QCoro::Task<> TaskOptions::fetchTaskStatuses()
{
    co_await fetchOptionList(2);
}

QCoro::Task<> TaskOptions::fetchAllTaskTags()
{
    auto alive = m_owner.lifetime().guard();
    const Result<QList<json::Object>> tags = co_await m_service.tags();
    if (!alive)
        co_return;
    if (!tags.ok()) {
        qCDebug(lcApp).noquote() << "fetchAllTaskTags failed:" << tags.error;
        co_return;
    }
    allTaskTags.assign(*tags.value);
    tagSuggestions.assign(*tags.value);
}

// Case and surrounding blanks are ignored. With the tags "Urgent" and "Urgent call", typing "urg"
// suggests both and offers "urg" as a new tag; "URGENT" also suggests both but offers nothing new,
// because one name equals it.
void TaskOptions::searchTaskTags(const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) {
        tagSuggestions.assign(allTaskTags.peek());
        tagToCreate = QString();
        return;
    }
    QList<json::Object> hits;
    bool exact = false;
    for (const json::Object& tag : allTaskTags.peek()) {
        const json::Value* name = tag.if_contains("tag_name");
        const QString n = name ? json::displayText(*name).toLower() : QString();
        if (n.contains(q)) {
            hits.append(tag);
            exact = exact || n == q;
        }
    }
    tagSuggestions.assign(hits);
    // The offered name keeps the letter case that was typed; the lower-case form serves only the
    // comparison.
    tagToCreate = exact ? QString() : query.trimmed();
}

QList<qint64> TaskOptions::getSelectedTagIds() const
{
    // Names are looked up here with their exact case, which suits chooseTagByName(), as it stores
    // the loaded spelling. insert() overwrites, so a name in both lists takes its id from the
    // suggestions.
    QHash<QString, qint64> byName;
    for (const QList<json::Object>* list : { &allTaskTags.peek(), &tagSuggestions.peek() })
        for (const json::Object& tag : *list) {
            const json::Value* name = tag.if_contains("tag_name");
            const json::Value* id = tag.if_contains("id");
            if (name && id && id->is_int64())
                byName.insert(json::displayText(*name), id->as_int64());
        }
    QList<qint64> ids;
    for (const QString& name : chosenTagNames.peek()) {
        std::optional<qint64> id;
        if (auto it = byName.constFind(name); it != byName.constEnd())
            id = *it;
        else
            id = m_owner.form.prefilledTagId(name);
        // A name without an id is skipped, so the result can be shorter than the list of chosen
        // names.
        if (!id) {
            qCDebug(lcApp).noquote() << " Tag ID not found for:" << name;
            continue;
        }
        ids.append(*id);
    }
    qCDebug(lcApp) << "Selected Tag IDs:" << ids;
    return ids;
}

bool TaskOptions::chooseTagByName(const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return false;
    for (const json::Object& tag : allTaskTags.peek()) {
        const json::Value* n = tag.if_contains("tag_name");
        const QString stored = n ? json::displayText(*n) : QString();
        if (stored.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const auto& chosen = chosenTagNames.peek();
        const bool already = std::any_of(chosen.begin(), chosen.end(),
            [&](const QString& c) { return c.compare(stored, Qt::CaseInsensitive) == 0; });
        // A tag chosen earlier is not added twice, yet the answer is still true because the name
        // is known.
        if (!already)
            chosenTagNames.append(stored);
        return true;
    }
    return false;
}

// Gives one object per id in the order of `ids`, repeats included, so the result lines up with the
// input.
QList<json::Object> TaskOptions::tagMapsFromIds(const QList<qint64>& ids) const
{
    QList<json::Object> out;
    for (qint64 id : ids) {
        std::optional<json::Object> found;
        for (const QList<json::Object>* list : { &allTaskTags.peek(), &tagSuggestions.peek() }) {
            for (const json::Object& tag : *list)
                if (const json::Value* v = tag.if_contains("id"); v && v->is_int64() && v->as_int64() == id) {
                    found = tag;
                    break;
                }
            // The break above leaves only the inner loop; this one stops the second list from
            // being searched as well.
            if (found)
                break;
        }
        if (!found) {
            json::Object blank;
            blank["id"] = id;
            blank["tag_name"] = "";
            found = std::move(blank);
        }
        out.append(std::move(*found));
    }
    return out;
}

QCoro::Task<> TaskOptions::loadAssignableUsersOnce()
{
    // The flag is set only after a success, so a later call can try a failed load again.
    if (assignableUsersLoaded.peek())
        co_return;
    auto alive = m_owner.lifetime().guard();
    const Result<QList<TaskAssignee>> answer = co_await m_service.assignableUsers();
    if (!alive)
        co_return;
    if (!answer.ok()) {
        assignableUsersError = answer.error;
        co_return;
    }
    QList<TaskAssignee> users;
    // The signed-in user goes in first and is skipped in the answer: user 7 with an answer of 3,
    // 7, 9 gives 7, 3, 9.
    users.append(TaskAssignee { Session::userId, Session::userName, Session::userEmail });
    for (const TaskAssignee& u : *answer.value)
        if (u.id != Session::userId)
            users.append(u);
    assignableUsers.assign(users);
    assignableUsersError = QString();
    assignableUsersLoaded = true;
}

QCoro::Task<Result<QList<json::Object>>> TaskOptions::fetchPartners(int page, QString search)
{
    // The parameters start with `&`, so the partner path has to carry a `?` already. The search is
    // encoded because a typed `&` or `#` would otherwise end its value early.
    QString url = ApiPath::getPartners() + QStringLiteral("&all=false&page_size=20&page=") + QString::number(page);
    if (!search.isEmpty())
        url += QStringLiteral("&search=") + query::encodeComponent(search);
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load partners"));
}
