/*
 * Reads a record id out of a route's arguments and GETs one record, folding each way the request
 * can end into a `Loaded` that holds either the object or an error text.
 */
#include "controller/list/record_profile_load.h"

#include "service/endpoint.h"
#include "service/failure_text.h"

namespace record_profile {

std::optional<qint64> routeId(const QVariant& arguments)
{
    if (arguments.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant id = arguments.toMap().value(QStringLiteral("id"));
    bool ok = false;
    qint64 value = 0;
    // Text is trimmed and must be a whole number: " 42 " gives 42, "42a" gives no id.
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
    const EndpointReply r = co_await endpoint::get(std::move(url), {});
    Loaded out;
    if (r.unanswered() || r.hasProgramText()) {
        out.error = r.error;
        co_return out;
    }
    if (!r.ok()) {
        out.error = QStringLiteral("Server error");
        co_return out;
    }
    QString why;
    auto object = json::parseObject(r.body, &why);
    if (!object) {
        out.error = failure_text::unreadable(why, u"record unreadable:");
        co_return out;
    }
    out.object = std::move(*object);
    co_return out;
}

} // namespace record_profile
