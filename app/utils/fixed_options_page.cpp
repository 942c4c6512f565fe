/*
 * Filters a fixed list by a lower-cased substring match; pages past the first are empty, which
 * ends paging.
 */
#include "utils/fixed_options_page.h"

QStringList fixedOptionsPage(const QStringList& options, int page, const QString& search)
{
    if (page > 1)
        return {};
    const QString needle = search.toLower();
    if (needle.isEmpty())
        return options;
    QStringList out;
    for (const QString& o : options)
        if (o.toLower().contains(needle))
            out << o;
    return out;
}
