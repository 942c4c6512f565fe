#pragma once

// How well a name matches what the user typed into a list's search, so the
// list shows the names that match whole or by their start first ("India"
// before "British Indian Ocean Territory"), then those with a word that
// starts with it, then those that hold it anywhere; each group in the
// list's own order. Letter case is ignored.

#include <QList>
#include <QString>
#include <QStringList>

namespace search_rank {

inline constexpr int kNone = -1;
inline constexpr int kWhole = 0;
inline constexpr int kStart = 1;
inline constexpr int kWordStart = 2;
inline constexpr int kInside = 3;

// The rank of `name` for `query` (kNone when it does not hold it; an empty
// query matches every name as kInside).
int of(const QString& name, const QString& query);

// The indexes of `names` that hold `query`, best rank first, ties in the
// order given.
QList<int> ranked(const QStringList& names, const QString& query);

} // namespace search_rank
