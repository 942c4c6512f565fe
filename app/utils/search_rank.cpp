/*
 * Each name gets a number for its match, lower being better, and ranked() drops the misses and
 * sorts the rest by it.
 */
#include "utils/search_rank.h"

#include <algorithm>

namespace search_rank {

int of(const QString& name, const QString& query)
{
    if (query.isEmpty())
        return kInside;
    qsizetype at = name.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < 0)
        return kNone;
    if (at == 0)
        return name.size() == query.size() ? kWhole : kStart;
    // The first hit lies past index 0, so `at - 1` is valid. Later hits count too: "land" in
    // "Finland Land" is found at 3, after a letter, then at 8, after a blank, which gives
    // kWordStart.
    for (; at >= 0; at = name.indexOf(query, at + 1, Qt::CaseInsensitive))
        if (!name.at(at - 1).isLetterOrNumber())
            return kWordStart;
    return kInside;
}

QList<int> ranked(const QStringList& names, const QString& query)
{
    QList<std::pair<int, int>> found; // rank, index
    for (int i = 0; i < names.size(); ++i)
        if (const int rank = of(names.at(i), query); rank != kNone)
            found.append({ rank, i });
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<int> out;
    out.reserve(found.size());
    for (const auto& f : std::as_const(found))
        out.append(f.second);
    return out;
}

} // namespace search_rank
