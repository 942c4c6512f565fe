/*
 * Supplies pages of choices to the contact filter pickers. Assignees are fetched whole into a
 * shared cache and searched locally, while tags are paged and searched by the server, with just
 * the plain first page remembered on the filter. Both loaders are coroutines that return a failed
 * answer as it is and leave their cache unfilled, so a later call asks again.
 */
#include "controller/contact_filter_options.h"

#include "controller/contact_filter_controller.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "service/endpoint.h"

namespace contact_filter_options {

namespace {

QString fromUserOrSelf(const json::Object& o, std::string_view key)
{
    // A `user` object wins outright: if it lacks the key, the top level isn't tried.
    const json::Reader r(o);
    if (const json::Value* user = r.get("user"); user && user->is_object())
        return json::Reader(user->get_object()).string(key);
    return r.string(key);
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
    // An empty list counts as not yet loaded, so an answer with no assignees is requested again
    // next time. The shared pointer held by the coroutine keeps the cache alive across the await.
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
    // Makes the result a success with no rows. Since page 1 holds every match, later pages return
    // just this.
    out.value.emplace();
    if (page != 1)
        co_return out;
    const QString needle = search.toLower();
    for (const json::Object& o : cache->items)
        if (needle.isEmpty() || partnerName(o).toLower().contains(needle) || partnerEmail(o).toLower().contains(needle))
            out.value->append(o);
    co_return out;
}

QCoro::Task<Result<QList<json::Object>>> fetchTagOptions(
    ContactFilterController* filter, QPointer<QObject> owner, int page, QString search)
{
    Result<QList<json::Object>> out;
    if (!owner)
        co_return out;
    // Comes after the `owner` check, because `filter` may dangle once the owner is gone.
    if (page == 1 && search.isEmpty() && !filter->tagOptionsCache.isEmpty()) {
        out.value = filter->tagOptionsCache;
        co_return out;
    }
    const QString url = query::ListUrl(ApiPath::getTagsAutocomplete())
                            .param(QStringLiteral("tag_type"), QStringLiteral("Contact"))
                            .page(page)
                            .pageSize(20)
                            .search(search)
                            .toString();
    out = co_await endpoint::rows(url, QStringLiteral("Failed to load tags"));
    if (!out.ok()) {
        qCDebug(lcApp).noquote() << "Drawer fetchTagOptions error: " + out.error;
        co_return out;
    }
    // The filter lives in its list's controller; it may be gone by now.
    if (page == 1 && search.isEmpty() && owner)
        filter->tagOptionsCache = *out.value;
    co_return out;
}

} // namespace contact_filter_options
