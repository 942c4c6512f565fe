#include "service/deal_service.h"

#include "service/api_path.h"

#include <QUrl>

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
    QString url = ApiPath::getDeals() + QStringLiteral("?page=") + QString::number(page)
        + QStringLiteral("&page_size=20&ordering=-createdAt");
    if (!search.isEmpty())
        url += QStringLiteral("&search=") + QString::fromLatin1(QUrl::toPercentEncoding(search));
    co_return co_await m_api.getRequest(url, true);
}
