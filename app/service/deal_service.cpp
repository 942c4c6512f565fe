#include "service/deal_service.h"

#include "service/api_path.h"
#include "utils/query_encoder.h"

QCoro::Task<ApiResponse> DealService::assignContact(qint64 contactId, qint64 dealId) const
{
    if (!isValidServerId(dealId)) {
        ApiResponse skipped;
        skipped.transportError = QStringLiteral("Invalid deal id");
        co_return skipped;
    }
    boost::json::object body;
    body["contact_id"] = contactId;
    co_return co_await m_api.patchRequest(std::move(body), ApiPath::updateDeal(dealId));
}

QCoro::Task<ApiResponse> DealService::fetchDeals(int page, QString search) const
{
    const QString url = query::ListUrl(ApiPath::getDeals())
                            .page(page)
                            .pageSize(20)
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .search(search)
                            .toString();
    co_return co_await m_api.getRequest(url, true);
}
