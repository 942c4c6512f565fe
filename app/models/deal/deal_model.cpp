#include "models/deal/deal_model.h"

std::optional<DealModel> DealModel::fromJson(const json::Object& o)
{
    const json::Reader r(o, json::Rule::Convert);
    DealModel d;
    d.id = r.integer("id");
    if (d.id <= 0)
        return std::nullopt;
    d.dealName = r.string("deal_name");
    return d;
}
