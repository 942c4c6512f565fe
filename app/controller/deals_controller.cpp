#include "controller/deals_controller.h"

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
    const json::Value* results = body->if_contains("results");
    if (!results || !results->is_array())
        co_return deals;
    for (const json::Value& row : results->as_array())
        if (row.is_object())
            if (auto deal = DealModel::fromJson(row.as_object()))
                deals.append(std::move(*deal));
    co_return deals;
}
