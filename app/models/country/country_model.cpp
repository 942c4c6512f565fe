/*
 * Reads one country record from parsed JSON and writes it back. Reading stops at the first member
 * that doesn't fit: the helpers put its key and the reason into the caller's error text and return
 * false, which `fromJson` turns into an empty result, so no half-filled record gets out. Absent
 * optional texts are written as null, which reading takes as absent again.
 */
#include "models/country/country_model.h"

namespace {

// Returns false whatever happens, so a reader can report and give up in one expression; `error`
// may be null.
bool fail(QString* error, const char* key, const char* why)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(QLatin1String(key), QLatin1String(why));
    return false;
}

// An absent or null optional text leaves `out` as it was and succeeds; a present value of another
// type fails even when the text is optional.
bool readText(const json::Object& o, const char* key, bool required, std::optional<QString>& out, QString* error)
{
    const json::Value* v = o.if_contains(key);
    if (!v || v->is_null())
        return required ? fail(error, key, "missing") : true;
    if (!v->is_string())
        return fail(error, key, "not a text");
    out = json::toQString(v->get_string());
    return true;
}

json::Value textOrNullCountryModel(const std::optional<QString>& v)
{
    return v ? json::fromQString(*v) : json::Value(nullptr);
}

} // namespace

std::optional<CountryModel> CountryModel::fromJson(const json::Object& o, QString* error)
{
    CountryModel m;
    const json::Value* id = o.if_contains("id");
    // A null id is present, so it is reported as "not an integer" rather than "missing".
    if (!id || !id->is_int64()) {
        fail(error, "id", id ? "not an integer" : "missing");
        return std::nullopt;
    }
    m.id = id->get_int64();
    std::optional<QString> name, a2, a3;
    // The chain stops at the first failure, so the error names the earliest bad key in this order.
    if (!readText(o, "name", true, name, error) || !readText(o, "code", false, m.code, error)
        || !readText(o, "dialcode", false, m.dialcode, error) || !readText(o, "isoalpha2", true, a2, error)
        || !readText(o, "isoalpha3", true, a3, error) || !readText(o, "isoalpha4", false, m.isoalpha4, error)
        || !readText(o, "region", false, m.region, error) || !readText(o, "sub_region", false, m.subRegion, error)
        || !readText(o, "icon", false, m.icon, error))
        return std::nullopt;
    m.name = *name;
    m.isoalpha2 = *a2;
    m.isoalpha3 = *a3;
    // Absent or null keeps the default false; a 1 or the text "true" is refused.
    if (const json::Value* v = o.if_contains("enabled"); v && !v->is_null()) {
        if (!v->is_bool()) {
            fail(error, "enabled", "not true or false");
            return std::nullopt;
        }
        m.enabled = v->get_bool();
    }
    return m;
}

json::Object CountryModel::toJson() const
{
    json::Object o { { "id", id }, { "name", json::toJsonString(name) }, { "code", textOrNullCountryModel(code) },
        { "dialcode", textOrNullCountryModel(dialcode) }, { "isoalpha2", json::toJsonString(isoalpha2) },
        { "isoalpha3", json::toJsonString(isoalpha3) }, { "isoalpha4", textOrNullCountryModel(isoalpha4) },
        { "region", textOrNullCountryModel(region) }, { "sub_region", textOrNullCountryModel(subRegion) },
        { "icon", textOrNullCountryModel(icon) }, { "enabled", enabled } };
    return o;
}
