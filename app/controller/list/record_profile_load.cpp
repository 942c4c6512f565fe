#include "controller/list/record_profile_load.h"

#include "service/api_service.h"
#include "service/endpoint.h"

namespace record_profile {

std::optional<qint64> routeId(const QVariant& arguments)
{
    if (arguments.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant id = arguments.toMap().value(QStringLiteral("id"));
    bool ok = false;
    qint64 value = 0;
    if (id.typeId() == QMetaType::QString)
        value = id.toString().trimmed().toLongLong(&ok);
    else if (id.canConvert<qint64>() && !id.isNull())
        value = id.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QCoro::Task<Loaded> fetch(QString url)
{
    const ApiResponse r = co_await ApiService().getRequest(std::move(url), true);
    Loaded out;
    if (r.hasTransportError()) {
        out.error = r.transportError;
        co_return out;
    }
    if (!endpoint::judge(r, { 200 }, {}).ok()) {
        out.error = QStringLiteral("Server error");
        co_return out;
    }
    auto object = json::parseObject(r.body);
    if (!object) {
        out.error = QStringLiteral("Server error");
        co_return out;
    }
    out.object = std::move(*object);
    co_return out;
}

} // namespace record_profile
