#include "common_model/dropdown_option_model.h"

#include <algorithm>

#include "utils/conversions.h"

#include <boost/json/serialize.hpp>

namespace {

// Dart-like text form of any JSON value, for `business`.
QString textForm(const json::Value& v)
{
    if (v.is_string())
        return json::toQString(v.get_string());
    if (v.is_int64())
        return QString::number(v.get_int64());
    if (v.is_uint64())
        return QString::number(v.get_uint64());
    if (v.is_double()) {
        const double d = v.get_double();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    if (v.is_bool())
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(boost::json::serialize(v));
}

const json::KeyTable& optionKeys()
{
    static const json::KeyTable keys { "id", "value", "label", "color", "order", "custom_field", "business",
        "is_default", "is_hidden", "is_restricted" };
    return keys;
}

// An option list is saved back whole (the bulk sync): a value of another
// kind read as missing would be sent back blank and lost on the server, so
// here it fails the option, and the list says it could not be read.
bool keepsItsKinds(const json::Reader& r, QString* error)
{
    const auto refuse = [error](const char* key, const char* expected) {
        if (error)
            *error = QStringLiteral("%1: expected %2").arg(QLatin1String(key), QLatin1String(expected));
        return false;
    };
    for (const char* key : { "value", "label", "color", "custom_field" })
        if (const json::Value* v = r.get(key); v && !v->is_null() && !v->is_string())
            return refuse(key, "a text");
    for (const char* key : { "is_default", "is_hidden", "is_restricted" })
        if (const json::Value* v = r.get(key); v && !v->is_null() && !v->is_bool())
            return refuse(key, "a boolean");
    return true;
}

// One option; the texts that repeat down a list (colours, the field it
// belongs to) from `pool`.
std::optional<DropdownOptionModel> readOption(const json::Object& object, json::TextPool* pool, QString* error)
{
    const json::Reader r(object, optionKeys(), json::Rule::Strict);
    if (!keepsItsKinds(r, error))
        return std::nullopt;
    DropdownOptionModel m;
    m.id = r.figureInteger("id").value_or(0);
    m.value = r.string("value");
    m.label = r.string("label");
    m.colorHex = r.optString("color", pool).value_or(QStringLiteral("#9E9E9E"));
    m.order = r.figureInteger("order").value_or(0);
    m.customField = r.string("custom_field", pool);
    if (const json::Value* b = r.get("business"); b && !b->is_null()) {
        m.business = textForm(*b);
        m.businessAsSent = *b;
    }
    auto flag = [&r](std::string_view key) -> std::optional<bool> {
        if (!r.has(key))
            return std::nullopt;
        return r.boolean(key);
    };
    m.isDefault = flag("is_default");
    m.isHidden = flag("is_hidden");
    m.isRestricted = flag("is_restricted");
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return m;
}

} // namespace

std::optional<DropdownOptionModel> DropdownOptionModel::fromJson(const json::Object& object, QString* error)
{
    return readOption(object, nullptr, error);
}

json::Object DropdownOptionModel::toJson() const
{
    json::Object o;
    o["id"] = id;
    o["value"] = json::toJsonString(value);
    o["label"] = json::toJsonString(label);
    o["color"] = json::toJsonString(colorHex);
    o["order"] = order;
    o["custom_field"] = json::toJsonString(customField);
    if (!businessAsSent.is_null())
        o["business"] = businessAsSent;
    else
        o["business"] = business ? json::Value(json::toJsonString(*business)) : json::Value(nullptr);
    o["is_default"] = isDefault.value_or(false);
    o["is_hidden"] = isHidden.value_or(false);
    o["is_restricted"] = isRestricted.value_or(false);
    return o;
}

DropdownOptionModel DropdownOptionModel::copyWith(const Changes& c) const
{
    DropdownOptionModel m = *this;
    if (c.label)
        m.label = *c.label;
    if (c.colorHex)
        m.colorHex = *c.colorHex;
    if (c.order)
        m.order = *c.order;
    if (c.isDefault)
        m.isDefault = c.isDefault;
    if (c.isHidden)
        m.isHidden = c.isHidden;
    if (c.isRestricted)
        m.isRestricted = c.isRestricted;
    if (c.showActions)
        m.showActions = *c.showActions;
    return m;
}

QColor DropdownOptionModel::color() const
{
    return HexColorX::fromHEXOr(colorHex);
}

namespace dropdown_options {

std::optional<QList<DropdownOptionModel>> visibleOptions(const QByteArray& body, QString* error)
{
    // An option keeps texts and numbers only: the list is parsed into the
    // call's arena.
    std::optional<QList<DropdownOptionModel>> options;
    json::readTransientValue(
        body,
        [&options](const json::Value& value) {
            if (!value.is_array())
                return;
            options.emplace();
            json::TextPool pool;
            options->reserve(qsizetype(value.get_array().size()));
            for (const json::Value& entry : value.get_array()) {
                if (!entry.is_object())
                    continue;
                const json::Value* hidden = entry.get_object().if_contains("is_hidden");
                if (!hidden || !hidden->is_bool() || hidden->get_bool())
                    continue;
                if (auto option = readOption(entry.get_object(), &pool, nullptr))
                    options->append(std::move(*option));
            }
        },
        error);
    if (!options) {
        if (error && error->isEmpty())
            *error = QStringLiteral("the answer is not a list");
        return std::nullopt;
    }
    std::stable_sort(options->begin(), options->end(),
        [](const DropdownOptionModel& a, const DropdownOptionModel& b) { return a.order < b.order; });
    return options;
}

} // namespace dropdown_options
