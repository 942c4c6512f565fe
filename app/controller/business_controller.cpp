#include "controller/business_controller.h"

#include "controller/record_profile_load.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/query_encoder.h"
#include "service/endpoint.h"

#include <QPointer>

#include <algorithm>

void BusinessController::initBusinessProfile(const QVariant& arguments)
{
    const std::optional<qint64> id = record_profile::routeId(arguments);
    if (!id) {
        profileId = std::nullopt;
        business = std::nullopt;
        errorMessage = QString();
        return;
    }
    if (profileId.peek() == id && business.peek())
        return;
    profileId = id;
    lifetime().start(fetchBusinessById(*id));
}

QCoro::Task<> BusinessController::fetchBusinessById(qint64 id)
{
    if (isLoading.peek())
        co_return;
    QPointer<BusinessController> self(this);
    isLoading = true;
    errorMessage = QString();
    const record_profile::Loaded loaded = co_await record_profile::fetch(ApiPath::getAccountById(id));
    if (!self)
        co_return;
    isLoading = false;
    // A load asked for while this one ran: the record now wanted is loaded instead.
    if (profileId.peek() && *profileId.peek() != id) {
        lifetime().start(fetchBusinessById(*profileId.peek()));
        co_return;
    }
    if (loaded.object) {
        const Business record = Business::fromJson(*loaded.object);
        business = std::optional<Business>(record);
    } else {
        errorMessage = loaded.error;
    }
}

QCoro::Task<> BusinessController::fetchBusiness(bool loadMore)
{
    if (loadMore ? (m_loadingMore || isListLoading.peek() || !hasMoreBusinesses) : isListLoading.peek())
        co_return;
    QPointer<BusinessController> self(this);
    const int page = loadMore ? m_businessPage + 1 : 1;
    if (loadMore)
        m_loadingMore = true;
    else
        isListLoading = true;
    const ApiResponse r = co_await ApiService().getRequest(
        query::ListUrl(ApiPath::getBusiness()).page(page).pageSize(20).search(searchText.peek()).toString(), true);
    if (!self)
        co_return;
    QList<Business> rows;
    bool ok = false;
    bool more = false;
    if (endpoint::judge(r, { 200 }, {}).ok())
        if (const auto object = json::parseObject(r.body)) {
            ok = true;
            const auto results = object->find("results");
            if (results != object->end() && results->value().is_array())
                for (const json::Value& row : results->value().get_array())
                    if (row.is_object())
                        rows.append(Business::fromJson(row.get_object()));
            const auto next = object->find("next");
            more = next != object->end() && next->value().is_string() && !next->value().get_string().empty();
        }
    if (loadMore) {
        if (ok) {
            businesses.append(rows);
            m_businessPage = page;
            hasMoreBusinesses = more;
        }
        m_loadingMore = false;
    } else {
        businesses.assign(ok ? rows : QList<Business>());
        m_businessPage = ok ? 1 : 0;
        hasMoreBusinesses = ok && more;
        if (!ok)
            errorMessage = r.hasTransportError() ? r.transportError : QStringLiteral("Server error");
        isListLoading = false;
    }
}

QCoro::Task<Result<QList<Business>>> BusinessController::fetchBusinessPage(int page, QString search)
{
    QPointer<BusinessController> self(this);
    const Result<QList<json::Object>> answer
        = co_await endpoint::rows(query::ListUrl(ApiPath::getBusiness())
                                      .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                                      .page(page)
                                      .pageSize(20)
                                      .search(search)
                                      .toString(),
            QStringLiteral("Failed to load businesses"));
    Result<QList<Business>> out;
    if (!self)
        co_return out;
    if (!answer.ok()) {
        out.error = answer.error;
        co_return out;
    }
    QList<Business> rows;
    for (const json::Object& row : *answer.value)
        rows.append(Business::fromJson(row));
    QList<Business> held = businesses.peek();
    bool added = false;
    for (const Business& b : rows)
        if (std::none_of(held.cbegin(), held.cend(), [&b](const Business& h) { return h.id == b.id; })) {
            held.append(b);
            added = true;
        }
    if (added)
        businesses.assign(held);
    out.value = std::move(rows);
    co_return out;
}
