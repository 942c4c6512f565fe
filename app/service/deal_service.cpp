#include "service/deal_service.h"

#include "service/api_path.h"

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
