#include "controller/deal_list_detail_controller.h"

#include "service/api_path.h"
#include "service/api_service.h"

QCoro::Task<> DealListDetailController::fetchDealListDetail(qint64 id)
{
    auto alive = lifetime().guard();
    const std::optional<quint64> ticket = m_load.begin(QString::number(id));
    if (!ticket)
        co_return;
    isLoading = true;
    ApiResponse r;
    if (isValidServerId(id))
        r = co_await ApiService().getRequest(ApiPath::getDealListById(id), true);
    if (!alive || !m_load.finish(*ticket))
        co_return;
    if (r.statusCode == 200)
        if (const auto object = json::parseObject(r.body))
            if (auto detail = LeadListDetail::fromJson(*object))
                listDetail = std::move(detail);
    isLoading = false;
}

QList<LeadListRecord> DealListDetailController::filteredRecords() const
{
    const auto& detail = listDetail.peek();
    if (!detail)
        return {};
    const QString q = searchQuery.peek().trimmed().toLower();
    if (q.isEmpty())
        return detail->listRecords;
    QList<LeadListRecord> out;
    for (const LeadListRecord& r : detail->listRecords) {
        if (!r.recordData)
            continue;
        if (r.recordData->displayText.value_or(QString()).toLower().contains(q)
            || r.recordData->name.value_or(QString()).toLower().contains(q))
            out.append(r);
    }
    return out;
}

void DealListDetailController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}
