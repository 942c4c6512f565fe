#include "service/customization_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/json.h"

QCoro::Task<Result<QList<DropdownOptionModel>>> CustomizationService::fetchSubCategoryData(
    CustomizationSubCategory list) const
{
    using Out = Result<QList<DropdownOptionModel>>;
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::customizationList(list));
    const EndpointReply reply = endpoint::judge(r, { 200 }, QStringLiteral("Failed to load the options"));
    if (!reply.ok())
        co_return Out { std::nullopt, reply.error };
    QString error;
    const auto parsed = json::parse(r.body, &error);
    if (!parsed || !parsed->is_array())
        co_return Out::failure(
            failure_text::unreadable(error.isEmpty() ? QStringLiteral("expected a list") : error, u"options:"));
    QList<DropdownOptionModel> options;
    for (const json::Value& v : parsed->get_array()) {
        const json::Object* o = v.if_object();
        auto option = o ? DropdownOptionModel::fromJson(*o, &error) : std::nullopt;
        if (!option)
            co_return Out::failure(
                failure_text::unreadable(o ? error : QStringLiteral("expected an object"), u"options:"));
        options.append(std::move(*option));
    }
    co_return Out { std::move(options), {} };
}

QCoro::Task<Result<bool>> CustomizationService::updateSubCategoryData(
    CustomizationSubCategory list, QList<DropdownOptionModel> options) const
{
    json::Array body;
    body.reserve(std::size_t(options.size()));
    for (const DropdownOptionModel& o : options)
        body.push_back(o.toJson());
    const ApiResponse r
        = co_await ApiService().putRequest(json::Value(std::move(body)), ApiPath::customizationBulkSync(list));
    const EndpointReply reply = endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to save the options"));
    if (!reply.ok())
        co_return Result<bool> { std::nullopt, reply.error };
    co_return Result<bool> { true, {} };
}
