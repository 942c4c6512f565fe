#include "models/workflow/workflow_json.h"

namespace workflow_json {

double real(const json::Reader& r, std::string_view key)
{
    return optReal(r, key).value_or(0.0);
}

std::optional<double> optReal(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_number())
        return v->to_number<double>();
    bool ok = false;
    const double d
        = (v->is_string() ? json::toQString(v->get_string()) : json::displayText(*v)).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QDateTime> parseDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

std::optional<QDateTime> date(const json::Reader& r, std::string_view key)
{
    const auto t = r.looseText(key);
    return t ? parseDate(*t) : std::nullopt;
}

} // namespace workflow_json
