/*
 * Sends the task requests and turns the answers into verdicts or decoded lists, keeping no state
 * between calls. Create and the two updates share one verdict helper that rewords refusals from
 * the body, while a delete has its own wording. The option, tag and assignee reads judge the reply
 * first and decode the body only when it is ok; a reader that yields no page becomes a failed
 * `Result`.
 */
#include "service/task_service.h"

#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/api_response.h"
#include "service/failure_text.h"
#include "service/not_sent_answer.h"
#include "service/record_calls.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

namespace {

// Stands in for a server answer when the id is invalid, so the write methods can pass it through
// the same judging as a real one.
ApiResponse taskServiceSkipped()
{
    return notSentAnswer(QStringLiteral("Invalid id"));
}

// Why a write was refused, as the task screens say it.
QString taskRefusalText(const ApiResponse& r)
{
    const QString fallback = failure_text::refused();
    if (r.body.trimmed().isEmpty())
        return fallback;
    const auto o = json::parseObject(r.body);
    if (!o)
        return fallback;
    // The first key present decides, even if its value is not a string: with a numeric `message`
    // and a text `detail`, the result is the fallback and `detail` is not looked at.
    for (const char* key : { "message", "detail" })
        if (const json::Value* v = o->if_contains(key))
            return v->is_string() ? json::toQString(v->as_string()) : fallback;
    // Reached only for a JSON object that has neither key.
    return QStringLiteral("Operation failed");
}

EndpointReply taskWriteVerdict(const ApiResponse& r)
{
    EndpointReply reply = endpoint::judge(r, { 200, 201 }, {});
    // A refusal that already carries program text keeps it; other refusals are reworded from the
    // body.
    if (reply.refused() && !reply.hasProgramText())
        reply.error = taskRefusalText(r);
    return reply;
}

} // namespace

QString TaskService::taskTagsUrl()
{
    return query::ListUrl(ApiPath::getTagsAutocomplete())
        .param(QStringLiteral("tag_type"), QStringLiteral("task"))
        .toString();
}

QCoro::Task<EndpointReply> TaskService::get(QString url) const
{
    co_return co_await endpoint::get(std::move(url), QStringLiteral("Server error"));
}

QCoro::Task<EndpointReply> TaskService::create(boost::json::object body) const
{
    co_return taskWriteVerdict(co_await ApiService().postRequest(std::move(body), ApiPath::getTasks(), true));
}

QCoro::Task<EndpointReply> TaskService::update(qint64 id, boost::json::object body) const
{
    co_return taskWriteVerdict(
        co_await record_calls::put(&ApiPath::updateTask, id, std::move(body), taskServiceSkipped()));
}

QCoro::Task<EndpointReply> TaskService::updateDropdown(qint64 id, boost::json::object body) const
{
    co_return taskWriteVerdict(
        co_await record_calls::patch(&ApiPath::updateTask, id, std::move(body), taskServiceSkipped()));
}

QCoro::Task<EndpointReply> TaskService::remove(qint64 id) const
{
    // The delete uses the same address getter as the updates, since only the HTTP method differs.
    const ApiResponse r = co_await record_calls::remove(&ApiPath::updateTask, id, taskServiceSkipped());
    EndpointReply reply = endpoint::judge(r, { 200, 204 }, {});
    if (reply.refused()) {
        const QString fixed = QStringLiteral("Operation failed");
        // This replaces the text set by `judge`. Only a forbidden reply may show the server's own
        // line, with the fixed text passed along as its fallback.
        reply.error = reply.forbidden() ? r.toastText(fixed) : fixed;
    }
    co_return reply;
}

QCoro::Task<Result<QList<DropdownOptionModel>>> TaskService::options(QString url) const
{
    const EndpointReply reply = co_await endpoint::get(std::move(url), QStringLiteral("Server error"));
    if (!reply.ok())
        co_return Result<QList<DropdownOptionModel>>::failure(reply.error);
    // `reply` stays in the coroutine frame, so its body remains alive while it is being read.
    paged::BodyRead<QList<DropdownOptionModel>> read = co_await dropdown_options::readVisibleOptions(reply.body);
    if (read.page)
        co_return Result<QList<DropdownOptionModel>> { std::move(*read.page), {} };
    co_return Result<QList<DropdownOptionModel>>::failure(failure_text::unreadable(read.error, u"task options:"));
}

QCoro::Task<Result<QList<json::Object>>> TaskService::tags() const
{
    const EndpointReply reply = co_await endpoint::get(taskTagsUrl(), QStringLiteral("Server error"));
    if (!reply.ok())
        co_return Result<QList<json::Object>>::failure(reply.error);
    // A long list is read off the window's thread.
    const auto readTags = [](const QByteArray& body, QString* error) -> std::optional<QList<json::Object>> {
        const auto parsed = json::parse(body);
        if (!parsed || !parsed->is_array()) {
            *error = QStringLiteral("The tags are not a list");
            return std::nullopt;
        }
        QList<json::Object> tags;
        for (const json::Value& v : parsed->as_array()) {
            // One item that is not an object fails the whole read, so the caller gets the complete
            // list or an error. The assignee reader differs here and skips such items.
            if (!v.is_object()) {
                *error = QStringLiteral("A tag is not an object");
                return std::nullopt;
            }
            tags.append(v.as_object());
        }
        return tags;
    };
    // The reader captures nothing and works only on its arguments, so it does not depend on the
    // thread it runs on.
    paged::BodyRead<QList<json::Object>> read = co_await paged::readBody<QList<json::Object>>(reply.body, readTags);
    if (!read.page)
        co_return Result<QList<json::Object>>::failure(read.error);
    co_return Result<QList<json::Object>> { std::move(*read.page), {} };
}

namespace {

// The assignees of an answer: a list, or a page's `results`; nothing (the
// reader's words in `error`) when one cannot be read.
std::optional<QList<TaskAssignee>> readAssignees(const QByteArray& body, QString* error)
{
    const auto parsed = json::parse(body);
    // Points into `parsed`, which must therefore outlive the loop below.
    const json::Array* items = nullptr;
    if (parsed && parsed->is_array())
        items = &parsed->as_array();
    else if (parsed && parsed->is_object()) {
        const json::Value* results = parsed->as_object().if_contains("results");
        if (results && results->is_array())
            items = &results->as_array();
    }
    QList<TaskAssignee> users;
    if (items)
        for (const json::Value& v : *items) {
            if (!v.is_object())
                continue;
            const json::Reader item(v.as_object(), json::Rule::Strict);
            TaskAssignee u;
            // Two item shapes are accepted. A nested one such as {"user": {"id": 7, "name": " Ann
            // "}} gives id 7 and the trimmed name "Ann"; without a `user` object the fields are
            // taken from the item itself.
            if (const json::Reader user = item.child("user"); user.isObject()) {
                // The nested shape has no other field to take a name from, so a missing name fails
                // the whole read.
                if (!user.has("name")) {
                    *error = QStringLiteral("a user without a name");
                    return std::nullopt;
                }
                u.id = user.integer("id");
                u.name = user.string("name").trimmed();
                u.email = user.string("email");
            } else {
                // The more specific id wins: an item with `partner_user_id` 4, `id` 9 and only a
                // `business_name` gives id 4 and that business name.
                u.id = item.has("partner_user_id") ? item.integer("partner_user_id") : item.integer("id");
                u.name = item.has("name") ? item.string("name") : item.string("business_name");
                u.email = item.string("email");
            }
            // Checked once after the item's fields are read. A failure discards the users gathered
            // so far, so no partial list is returned.
            if (item.failed()) {
                *error = item.error();
                return std::nullopt;
            }
            users.append(u);
        }
    return users;
}

} // namespace

QCoro::Task<Result<QList<TaskAssignee>>> TaskService::assignableUsers() const
{
    const QString failed = QStringLiteral("Failed to load assignees");
    // Joining with `&` relies on the address already having a query part.
    const QString url = ApiPath::getAssigneeName() + QStringLiteral("&page=1&page_size=20");
    const EndpointReply reply = co_await endpoint::get(url, failed);
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "assignable users:" << reply.error;
        // Without an answer the caller sees the fixed text, while the actual error goes to the
        // debug log; a refusal from the server keeps its judged text.
        co_return Result<QList<TaskAssignee>>::failure(reply.unanswered() ? failed : reply.error);
    }
    paged::BodyRead<QList<TaskAssignee>> read
        = co_await paged::readBody<QList<TaskAssignee>>(reply.body, readAssignees);
    if (!read.page) {
        qCDebug(lcApp).noquote() << "assignable users:" << read.error;
        // The reader's words, such as "a user without a name", are meant for the log, so the
        // caller gets the fixed text.
        co_return Result<QList<TaskAssignee>>::failure(failed);
    }
    co_return Result<QList<TaskAssignee>> { std::move(*read.page), {} };
}
