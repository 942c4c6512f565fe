#include "common_model/dropdown_option_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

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

// One option; the texts that repeat down a list (colours, the field it
// belongs to) from `pool`. Each key is looked up once, in the table's order.
// An option list is saved back whole (the bulk sync): a value of another
// kind read as missing would be sent back blank and lost on the server, so
// here it fails the option (the first such key, in the table's order, named
// before any figure that cannot be read), and the list says it could not be
// read.
std::optional<DropdownOptionModel> readOption(const json::Object& object, json::TextPool* pool, QString* error)
{
    const json::Reader r(object, optionKeys(), json::Rule::Strict);
    const char* wrongKey = nullptr;
    const char* expected = nullptr;
    const auto refuse = [&](const char* key, const char* kind) {
        if (!wrongKey) {
            wrongKey = key;
            expected = kind;
        }
    };
    // A text, from `from` where one is given; none when missing or null.
    const auto text = [&](const char* key, json::TextPool* from) -> std::optional<QString> {
        const json::Value* v = r.get(key);
        if (!v || v->is_null())
            return std::nullopt;
        if (!v->is_string()) {
            refuse(key, "a text");
            return std::nullopt;
        }
        return from ? from->text(v->get_string()) : json::toQString(v->get_string());
    };
    const auto flag = [&](const char* key) -> std::optional<bool> {
        const json::Value* v = r.get(key);
        if (!v || v->is_null())
            return std::nullopt;
        if (!v->is_bool()) {
            refuse(key, "a boolean");
            return std::nullopt;
        }
        return v->get_bool();
    };
    DropdownOptionModel m;
    m.id = r.figureInteger("id").value_or(0);
    m.value = text("value", nullptr).value_or(QString());
    m.label = text("label", nullptr).value_or(QString());
    if (std::optional<QString> color = text("color", pool))
        m.colorHex = std::move(*color);
    m.order = r.figureInteger("order").value_or(0);
    m.customField = text("custom_field", pool).value_or(QString());
    if (const json::Value* b = r.get("business"); b && !b->is_null()) {
        m.business = textForm(*b);
        // A text is kept once, as the text; another kind also as it came.
        if (!b->is_string())
            m.businessAsSent = *b;
    }
    m.isDefault = flag("is_default");
    m.isHidden = flag("is_hidden");
    m.isRestricted = flag("is_restricted");
    if (wrongKey) {
        if (error)
            *error = QStringLiteral("%1: expected %2").arg(QLatin1String(wrongKey), QLatin1String(expected));
        return std::nullopt;
    }
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return m;
}

// The position an option takes in its list: its `order` where that is an
// integer, else 0 (an `order` of another kind fails the option anyway).
qint64 orderOf(const json::Object& option)
{
    const json::Value* order = option.if_contains("order");
    if (!order)
        return 0;
    if (order->is_int64())
        return order->get_int64();
    if (order->is_uint64() && order->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(order->get_uint64());
    return 0;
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
            // The visible entries are put in order before they are read, so
            // the options are built where they stay: an option moved by the
            // sort would move its texts and the business it keeps as sent.
            struct Visible {
                qint64 order;
                const json::Object* object;
            };
            std::vector<Visible> visible;
            visible.reserve(value.get_array().size());
            for (const json::Value& entry : value.get_array()) {
                if (!entry.is_object())
                    continue;
                const json::Value* hidden = entry.get_object().if_contains("is_hidden");
                if (!hidden || !hidden->is_bool() || hidden->get_bool())
                    continue;
                visible.push_back({ orderOf(entry.get_object()), &entry.get_object() });
            }
            std::stable_sort(
                visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.order < b.order; });
            options.emplace();
            options->reserve(qsizetype(visible.size()));
            json::TextPool pool;
            for (const Visible& entry : visible)
                if (auto option = readOption(*entry.object, &pool, nullptr))
                    options->append(std::move(*option));
        },
        error);
    if (!options) {
        if (error && error->isEmpty())
            *error = QStringLiteral("the answer is not a list");
        return std::nullopt;
    }
    return options;
}

QCoro::Task<paged::BodyRead<QList<DropdownOptionModel>>> readVisibleOptions(QByteArray body)
{
    co_return co_await paged::readBody<QList<DropdownOptionModel>>(
        std::move(body), [](const QByteArray& bytes, QString* error) { return visibleOptions(bytes, error); });
}

} // namespace dropdown_options
