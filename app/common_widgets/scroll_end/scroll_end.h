#pragma once

// Paging by scrolling: `reached` runs each time the bar is moved to its end
// exactly (a list's next page). The connection lives while both the bar and
// `context` do.

#include <QMetaObject>

#include <functional>

class QAbstractSlider;
class QObject;

namespace scroll_end {

QMetaObject::Connection onReached(QAbstractSlider* bar, QObject* context, std::function<void()> reached);

} // namespace scroll_end
