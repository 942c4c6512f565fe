#include "controller/vendaro_v2/vendaro_v2_controller.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"

QCoro::Task<std::optional<json::Object>> VendaroV2Controller::importContacts(QList<json::Object> contacts)
{
    json::Array list;
    list.reserve(std::size_t(contacts.size()));
    for (json::Object& c : contacts)
        list.emplace_back(std::move(c));
    json::Object body;
    body["contacts"] = std::move(list);
    // Checked after the await: false once this controller is closed or deleted.
    const auto alive = lifetime().guard();
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), ApiPath::vendaroV2ImportContacts(), true);
    if (r.hasTransportError() || !r.isOk())
        co_return std::nullopt;
    auto reply = json::parseObject(r.body);
    if (!reply)
        co_return std::nullopt;
    if (alive)
        loadAllData();
    co_return reply;
}

void VendaroV2Controller::loadAllData()
{
    qCDebug(lcApp) << "Outreach agent: no agent screen is open in this build, nothing to reload";
}
