#include "controller/contact_filter_options.h"

#include "controller/contact_filter_controller.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "service/endpoint.h"

namespace contact_filter_options {

namespace {

QString fromUserOrSelf(const json::Object& o, std::string_view key)
{
    const json::Reader r(o);
    if (const json::Value* user = r.get("user"); user && user->is_object())
        return json::Reader(user->get_object()).string(key);
    return r.string(key);
}

QList<json::Object> filterOptionObjectsOf(const ApiResponse& r)
{
    auto page = paged::readObjects(r.body);
    return page ? std::move(page->results) : QList<json::Object> {};
}

} // namespace

QString partnerName(const json::Object& assignee)
{
    return fromUserOrSelf(assignee, "name");
}

QString partnerEmail(const json::Object& assignee)
{
    return fromUserOrSelf(assignee, "email");
}

QCoro::Task<Result<QList<json::Object>>> fetchAssignees(std::shared_ptr<AssigneeCache> cache, int page, QString search)
{
    if (cache->items.isEmpty()) {
        Result<QList<json::Object>> answer
            = co_await endpoint::rows(ApiPath::getContactAssignees(), QStringLiteral("Failed to load partners"));
        if (!answer.ok()) {
            qCDebug(lcApp).noquote() << "Drawer fetchPartners error: " + answer.error;
            co_return answer;
        }
        cache->items = *answer.value;
    }
    Result<QList<json::Object>> out;
    out.value.emplace();
    if (page != 1)
        co_return out;
    const QString needle = search.toLower();
    for (const json::Object& o : cache->items)
        if (needle.isEmpty() || partnerName(o).toLower().contains(needle) || partnerEmail(o).toLower().contains(needle))
            out.value->append(o);
    co_return out;
}

QCoro::Task<QList<json::Object>> fetchTagOptions(
    ContactFilterController* filter, QPointer<QObject> owner, int page, QString search)
{
    if (!owner)
        co_return QList<json::Object> {};
    if (page == 1 && search.isEmpty() && !filter->tagOptionsCache.isEmpty())
        // A copy: QCoro's promise moves out of a named value given to co_return,
        // which would empty the cache.
        co_return QList<json::Object>(filter->tagOptionsCache);
    const QString url = query::ListUrl(ApiPath::getTagsAutocomplete())
                            .param(QStringLiteral("tag_type"), QStringLiteral("Contact"))
                            .page(page)
                            .pageSize(20)
                            .search(search)
                            .toString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Drawer fetchTagOptions error: " + r.transportError;
        co_return QList<json::Object> {};
    }
    if (!endpoint::judge(r, { 200 }, {}).ok())
        co_return QList<json::Object> {};
    QList<json::Object> out = filterOptionObjectsOf(r);
    // The filter lives in its list's controller; it may be gone by now.
    if (page == 1 && search.isEmpty() && owner)
        filter->tagOptionsCache = out;
    co_return out;
}

} // namespace contact_filter_options
