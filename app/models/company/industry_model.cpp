/*
 * Collects distinct industry names from either shape of the server's answer, keeping a list for
 * the order and a set for quick lookup of repeats.
 */
#include "models/company/industry_model.h"

#include "utils/log.h"

#include <QSet>

QStringList IndustryModel::parseNames(const json::Value& value)
{
    const json::Array* list = nullptr;
    if (value.is_array())
        list = &value.get_array();
    else if (value.is_object())
        list = json::Reader(value.get_object()).array("results");
    if (!list) {
        qCDebug(lcApp) << "IndustryModel.parseNames error => no list of industries";
        return {};
    }
    QStringList names;
    QSet<QString> seen;
    for (const json::Value& entry : *list) {
        QString name;
        if (entry.is_object())
            name = json::Reader(entry.get_object(), json::Rule::Convert).string("industry");
        else if (entry.is_string())
            name = json::toQString(entry.get_string());
        // Trimming comes before the lookup, so " Retail " and "Retail" count as one name. Case
        // matters: "retail" is kept beside "Retail".
        name = name.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    return names;
}
