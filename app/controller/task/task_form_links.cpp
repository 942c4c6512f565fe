/*
 * Links a task to other records: it looks records up on the server, works out a name to show for
 * each and keeps the chosen ones per kind. `linkedIds` and `linkedNames` run in parallel, so a
 * position means the same record in both. Two paths fill them: a search whose rows are picked one
 * at a time, and the choosers, which gather pages in `linkChoices` and then confirm a whole set of
 * ids. Both paths share the address, the reading of rows and the rules for names.
 */
#include "controller/task/task_form.h"

#include "controller/task_controller.h"
#include "models/paged_response.h"
#include "models/teams/teams_model.h"
#include "service/api_path.h"
#include "utils/query_encoder.h"

namespace {

// Reads a search for records to link into `answer`: a transport failure
// fails with its reason, a refusal leaves no rows ("No results"), a body
// that is no page fails with `unreadable`. The rows, when a page was read.
std::optional<QList<json::Object>> readLinkRows(
    const EndpointReply& r, TaskLinkAnswer& answer, const QString& unreadable)
{
    // Asked before `ok()`, since a request that got no answer has a transport reason to show,
    // while a refusal below leaves the outcome of `answer` untouched.
    if (r.unanswered()) {
        answer.outcome = TaskLinkAnswer::Failed;
        answer.error = r.error;
        return std::nullopt;
    }
    if (!r.ok())
        return std::nullopt;
    auto rows = paged::readObjects(r.body);
    if (!rows) {
        answer.outcome = TaskLinkAnswer::Failed;
        answer.error = unreadable;
        return std::nullopt;
    }
    answer.rows = rows->results;
    return std::move(rows->results);
}

} // namespace

// The address also identifies a search, because searchLinkRecords() hands it to `m_linkSearch`:
// trimming makes "ann" and " ann " the same search. A kind without a case of its own, such as
// Partner, goes to the partner list.
QString TaskForm::linkRecordsUrl(AssociateWith::Kind kind, int page, const QString& search)
{
    const QString text = search.trimmed();
    switch (kind) {
    case AssociateWith::Contact:
        return query::ListUrl(ApiPath::getContactData()).page(page).pageSize(20).search(text).toString();
    case AssociateWith::Lead:
        return query::ListUrl(ApiPath::getRecords()).page(page).pageSize(20).search(text).toString();
    case AssociateWith::Deal:
        return query::ListUrl(ApiPath::getDeals()).page(page).pageSize(20).search(text).toString();
    case AssociateWith::Team:
        return query::ListUrl(ApiPath::getTeams()).search(text).page(page).pageSize(20).toString();
    default:
        return query::ListUrl(ApiPath::getPartners()).search(text).page(page).pageSize(20).toString();
    }
}

// Tries fields in order of preference and ends with "Unknown". For a team a blank value is passed
// over: a user with the name " " and the full name "Ann Lee" gives "Ann Lee". For the other kinds
// the first field present is taken as it stands, so a deal without `name` shows its `deal_name`.
QString TaskForm::linkDisplayName(AssociateWith::Kind kind, const json::Object& record)
{
    const json::Reader r(record);
    if (kind == AssociateWith::Team) {
        // The members list comes in several spellings (a blank nested name, a
        // flat `user_name`): the team reader knows them all.
        const json::Reader user = r.child("user");
        for (const char* key : { "name", "full_name" })
            if (user.has(key) && !json::displayText(*user.get(key)).trimmed().isEmpty())
                return json::displayText(*user.get(key));
        if (r.has("name") && !json::displayText(*r.get("name")).trimmed().isEmpty())
            return json::displayText(*r.get("name"));
        if (const auto member = Team::fromJson(record); member && !member->name.trimmed().isEmpty())
            return member->name;
        return QStringLiteral("Unknown");
    }
    QList<const char*> keys;
    if (kind == AssociateWith::Lead)
        keys = { "name", "company_name", "email" };
    else if (kind == AssociateWith::Deal)
        keys = { "name", "deal_name", "company_name" };
    else if (kind == AssociateWith::Partner)
        keys = { "name", "business_name", "email" };
    else
        keys = { "name", "email" };
    for (const char* key : keys)
        if (r.has(key))
            return json::displayText(*r.get(key));
    return QStringLiteral("Unknown");
}

// Asks for page 1 only. `text` is taken by value because the coroutine can outlive the caller's
// string.
QCoro::Task<TaskLinkAnswer> TaskForm::searchLinkRecords(AssociateWith::Kind kind, QString text)
{
    auto alive = m_owner.lifetime().guard();
    const QString url = linkRecordsUrl(kind, 1, text);
    TaskLinkAnswer answer;
    const std::optional<quint64> ticket = m_linkSearch.begin(url);
    if (!ticket) {
        // The same search is running; its answer fills the panel.
        answer.outcome = TaskLinkAnswer::Superseded;
        co_return answer;
    }
    const EndpointReply r = co_await m_service.get(url);
    // `alive` is tested first because `m_linkSearch` is a member and may be gone after the wait. A
    // ticket that finish() turns down belongs to a search that was overtaken or dropped, so its
    // reply is not read.
    if (!alive || !m_linkSearch.finish(*ticket)) {
        answer.outcome = TaskLinkAnswer::Superseded;
        co_return answer;
    }
    readLinkRows(r, answer, QString());
    co_return answer;
}

// A search still waiting then ends as Superseded, and its rows never reach the panel.
void TaskForm::dropLinkSearch()
{
    m_linkSearch.invalidate();
}

bool TaskForm::pickLinkRecord(AssociateWith::Kind kind, const json::Object& record)
{
    // The id is checked before any list changes, so a record without an integer id leaves the
    // links as they were.
    const json::Value* id = record.if_contains("id");
    if (!id || !id->is_int64())
        return false;
    clearOtherAssociations(kind);
    // A record already linked adds nothing but still counts as picked. Id and name are appended
    // together to keep the two lists in step.
    if (!linkedIds[kind].peek().contains(id->as_int64())) {
        linkedIds[kind].append(id->as_int64());
        linkedNames[kind].append(linkDisplayName(kind, record));
    }
    return true;
}

// The position counts in `linkedNames`, and one outside that list is ignored. With ids {4, 7, 9}
// and names {A, B, C}, position 1 leaves {4, 9} and {A, C}.
void TaskForm::removeLinkAt(AssociateWith::Kind kind, int position)
{
    if (position < 0 || position >= linkedNames[kind].peek().size())
        return;
    QList<QString> names = linkedNames[kind].peek();
    names.removeAt(position);
    // Should the id list be too short to reach this position, only the name goes.
    if (linkedIds[kind].peek().size() > position) {
        QList<qint64> ids = linkedIds[kind].peek();
        ids.removeAt(position);
        linkedIds[kind].assign(ids);
    }
    linkedNames[kind].assign(names);
}

// Only page 1 without a search is remembered as loaded; asking for it again sends no request and
// answers with all the rows gathered in `linkChoices` so far.
QCoro::Task<TaskLinkAnswer> TaskForm::loadLinkChoices(AssociateWith::Kind kind, int page, QString search)
{
    TaskLinkAnswer answer;
    const bool firstPlain = page == 1 && search.isEmpty();
    if (firstPlain && linkChoicesLoaded[kind]) {
        answer.rows = QList<json::Object>(linkChoices[kind]);
        co_return answer;
    }
    auto alive = m_owner.lifetime().guard();
    const EndpointReply r = co_await m_service.get(linkRecordsUrl(kind, page, search));
    if (!alive) {
        answer.outcome = TaskLinkAnswer::Superseded;
        co_return answer;
    }
    const std::optional<QList<json::Object>> rows = readLinkRows(r, answer, QStringLiteral("The answer is not JSON"));
    // A failure or a refusal leaves before the flag is set, so the next call asks the server
    // again.
    if (!rows)
        co_return answer;
    // The plain first page starts the list over. Later pages and searches add to it, which lets
    // confirmLinkChoices() name records from those too.
    if (firstPlain) {
        linkChoices[kind] = *rows;
        linkChoicesLoaded[kind] = true;
    } else {
        linkChoices[kind].append(*rows);
    }
    co_return answer;
}

// Replaces the links of this kind, with one name per id in the same order. A gathered record is
// tried first, then the name the link had, then "Unknown": for ids {5, 9}, with record 5 gathered
// as "Ann" and 9 linked before as "Bo", the names are {"Ann", "Bo"}.
void TaskForm::confirmLinkChoices(AssociateWith::Kind kind, const QList<qint64>& ids)
{
    clearOtherAssociations(kind);
    // A kept link the choosers never listed keeps the name it had.
    QHash<qint64, QString> known;
    // Must be read before the two lists are overwritten below. The loop stops at the shorter list,
    // so `at()` stays in range.
    for (int i = 0; i < linkedIds[kind].peek().size() && i < linkedNames[kind].peek().size(); ++i)
        known.insert(linkedIds[kind].peek().at(i), linkedNames[kind].peek().at(i));
    QList<QString> names;
    for (qint64 id : ids) {
        QString name;
        for (const json::Object& record : linkChoices[kind]) {
            const json::Value* v = record.if_contains("id");
            if (v && v->is_int64() && v->as_int64() == id) {
                name = linkDisplayName(kind, record);
                break;
            }
        }
        if (name.isEmpty())
            name = known.value(id, QStringLiteral("Unknown"));
        names.append(name);
    }
    linkedIds[kind].assign(ids);
    linkedNames[kind].assign(names);
}
