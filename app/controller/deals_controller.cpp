#include "controller/deals_controller.h"

#include "models/paged_response.h"
#include "service/deal_service.h"

QCoro::Task<QList<DealModel>> DealsController::fetchDealsForPicker(int page, QString search)
{
    const ApiResponse r = co_await DealService().fetchDeals(page, search.trimmed());
    QList<DealModel> deals;
    if (r.statusCode != 200)
        co_return deals;
    const auto body = json::parseObject(r.body);
    if (!body)
        co_return deals;
    const auto answer
        = paged::read<DealModel>(*body, [](const json::Object& row, QString*) { return DealModel::fromJson(row); },
            { paged::Envelope::Lenient, paged::Rows::SkipBad });
    if (answer)
        deals = answer->results;
    co_return deals;
}
