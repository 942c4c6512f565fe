#pragma once

// Paging by scrolling, the one rule for every list: a scroll reaches the end
// of a list that overflows its view when it stands within `kEndDistance`
// pixels of the bar's end. `reached` runs on each move of the bar that
// stands there, and on each wheel, key or drag of the user's there though
// the bar cannot move further (a list's next page; the list drops a second
// ask while one is on its way). The connections live while both the bar
// and `context` do; the one returned is that of the bar's moves.

#include <QMetaObject>

#include <functional>

class QAbstractSlider;
class QObject;

namespace scroll_end {

inline constexpr int kEndDistance = 120;

// Whether `bar` stands at the end of a list taller than its view.
bool atEnd(const QAbstractSlider* bar);

QMetaObject::Connection onReached(QAbstractSlider* bar, QObject* context, std::function<void()> reached);

} // namespace scroll_end
