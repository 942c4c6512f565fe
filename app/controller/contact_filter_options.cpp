#include "controller/contact_filter_options.h"

#include "controller/contact_filter_controller.h"
#include "controller/home_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>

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
    QList<json::Object> out;
    const auto body = json::parse(r.body);
    if (!body)
        return out;
    const json::Array* items = nullptr;
    if (body->is_array())
        items = &body->get_array();
    else if (body->is_object())
        items = json::Reader(body->get_object()).array("results");
    if (items)
        for (const json::Value& v : *items)
            if (v.is_object())
                out.append(v.get_object());
    return out;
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

QCoro::Task<QList<json::Object>> fetchAssignees(std::shared_ptr<AssigneeCache> cache, int page, QString search)
{
    if (cache->items.isEmpty()) {
        const ApiResponse r = co_await ApiService().getRequest(ApiPath::getContactAssignees(), true);
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << "Drawer fetchPartners error: " + r.transportError;
        else if (r.statusCode == 200)
            cache->items = filterOptionObjectsOf(r);
    }
    if (cache->items.isEmpty() || page != 1)
        co_return QList<json::Object> {};
    if (search.isEmpty())
        co_return cache->items;
    const QString needle = search.toLower();
    QList<json::Object> out;
    for (const json::Object& o : cache->items)
        if (partnerName(o).toLower().contains(needle) || partnerEmail(o).toLower().contains(needle))
            out.append(o);
    co_return out;
}

QCoro::Task<QList<json::Object>> fetchTagOptions(ContactFilterController* filter, int page, QString search)
{
    if (page == 1 && search.isEmpty() && !filter->tagOptionsCache.isEmpty())
        co_return filter->tagOptionsCache;
    QString url = ApiPath::getTagsAutocomplete() + QStringLiteral("?tag_type=Contact&page=") + QString::number(page)
        + QStringLiteral("&page_size=20");
    if (!search.isEmpty())
        url += QStringLiteral("&search=") + QString::fromLatin1(QUrl::toPercentEncoding(search));
    QPointer<HomeController> home(core::find<HomeController>());
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Drawer fetchTagOptions error: " + r.transportError;
        co_return QList<json::Object> {};
    }
    if (r.statusCode != 200)
        co_return QList<json::Object> {};
    QList<json::Object> out = filterOptionObjectsOf(r);
    // The filter lives in the home controller; it may be gone by now.
    if (page == 1 && search.isEmpty() && home)
        filter->tagOptionsCache = out;
    co_return out;
}

} // namespace contact_filter_options
