#include "utils/country_catalogue.h"

#include "utils/json.h"
#include "utils/log.h"

#include <QFile>

#include <algorithm>

namespace {

QByteArray readAsset(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp).noquote() << "Cannot read" << path;
        return {};
    }
    return f.readAll();
}

} // namespace

const QList<CountryRecord>& CountryCatalogue::all()
{
    static const QList<CountryRecord> records = [] {
        QList<CountryRecord> out;
        const auto root = json::parse(readAsset(QStringLiteral(":/assets/files/country_catalogue.json")));
        if (!root || !root->is_array())
            return out;
        for (const json::Value& v : root->get_array()) {
            const json::Reader r(v);
            CountryRecord c { r.string("name"), r.string("code").toUpper(), r.string("dial_code") };
            if (!c.name.isEmpty() && c.code.size() == 2 && !c.dialCode.isEmpty())
                out.append(c);
        }
        return out;
    }();
    return records;
}

QList<CountryRecord> CountryCatalogue::sortedByName()
{
    QList<CountryRecord> sorted = all();
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const CountryRecord& a, const CountryRecord& b) { return a.name < b.name; });
    return sorted;
}

std::optional<CountryRecord> CountryCatalogue::byCode(const QString& alpha2)
{
    const QString code = alpha2.trimmed().toUpper();
    for (const CountryRecord& c : all())
        if (c.code == code)
            return c;
    return std::nullopt;
}

std::optional<CountryRecord> CountryCatalogue::byName(const QString& name)
{
    for (const CountryRecord& c : all())
        if (c.name == name)
            return c;
    return std::nullopt;
}

std::optional<CountryRecord> CountryCatalogue::byDialCode(const QString& digits)
{
    for (const CountryRecord& c : all())
        if (c.dialCode == digits)
            return c;
    return std::nullopt;
}

QString CountryCatalogue::flag(const QString& alpha2)
{
    QString out;
    for (QChar c : alpha2.toUpper()) {
        if (c < u'A' || c > u'Z')
            return {};
        const char32_t indicator = U'\U0001F1E6' + char32_t(c.unicode() - u'A');
        out += QString::fromUcs4(&indicator, 1);
    }
    return out;
}

QStringList CountryCatalogue::countryNames()
{
    QStringList names;
    const auto root = json::parse(readAsset(QStringLiteral(":/assets/files/countries.json")));
    if (root && root->is_array())
        for (const json::Value& v : root->get_array())
            if (v.is_string())
                names << json::toQString(v.get_string());
    return names;
}
