#include "models/integration/integration_status.h"
#include "models/record_rows.h"

#include "utils/locale_format.h"

namespace {

std::optional<QString> text(const json::Reader& reader, std::string_view key)
{
    const std::optional<QString> value = reader.optString(key);
    return value ? std::optional<QString>(value->trimmed()) : std::nullopt;
}

std::optional<qint64> decimalInteger(const json::Value* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    bool ok = false;
    const qint64 parsed = json::displayText(*value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<QDateTime> readConnectedAt(const json::Reader& reader, std::string_view key)
{
    const json::Value* value = reader.get(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const QString raw = json::toQString(value->get_string()).trimmed();
    return raw.isEmpty() ? std::nullopt : locale_format::parseIso8601(raw);
}

bool literalTrue(const json::Reader& reader, std::string_view key)
{
    const json::Value* value = reader.get(key);
    return value && value->is_bool() && value->get_bool();
}

} // namespace

std::optional<GmailStatus> GmailStatus::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Strict);
    GmailStatus s;
    s.connected = literalTrue(r, "connected");
    s.email = text(r, "email");
    s.connectedAt = readConnectedAt(r, "connected_at");
    if (const json::Value* aliases = r.get("aliases"); aliases && aliases->is_array())
        for (const json::Value& alias : aliases->get_array())
            s.aliases.append(json::displayText(alias));
    return record_rows::checked(r, std::move(s), nullptr);
}

std::optional<WhatsappStatus> WhatsappStatus::fromJson(const json::Value& body)
{
    static const json::Object kEmpty;
    const json::Reader r(body.is_object() ? body.get_object() : kEmpty, json::Rule::Strict);
    WhatsappStatus s;
    s.connected = literalTrue(r, "connected");
    s.businessName = text(r, "business_name");
    s.phoneNumber = text(r, "phone_number");
    s.connectedAt = readConnectedAt(r, "connected_at");
    return record_rows::checked(r, std::move(s), nullptr);
}

std::optional<MetaAdsStatus> MetaAdsStatus::fromJson(const json::Object& data)
{
    const json::Reader r(data, json::Rule::Strict);
    MetaAdsStatus s;
    s.isConnected = literalTrue(r, "is_connected");
    s.adAccountId = text(r, "ad_account_id");
    s.currency = text(r, "currency");
    s.pageId = text(r, "page_id");
    s.appId = text(r, "app_id");
    s.metaBusinessId = text(r, "meta_business_id");
    s.connectedAt = readConnectedAt(r, "connected_at");
    return record_rows::checked(r, std::move(s), nullptr);
}

std::optional<MetaAdsAccount> MetaAdsAccount::fromJson(const json::Object& data)
{
    const json::Reader r(data, json::Rule::Strict);
    MetaAdsAccount a;
    a.id = text(r, "id");
    a.name = text(r, "name");
    a.accountStatus = decimalInteger(r.get("account_status"));
    a.currency = text(r, "currency");
    a.timezoneName = text(r, "timezone_name");
    a.balance = r.looseText("balance");
    a.amountSpent = r.looseText("amount_spent");
    return record_rows::checked(r, std::move(a), nullptr);
}
