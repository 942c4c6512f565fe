#include "common_widgets/scroll_end/scroll_end.h"

#include <QAbstractSlider>

namespace scroll_end {

bool atEnd(const QAbstractSlider* bar)
{
    // The slider's position: it has moved already when an action of the bar
    // is told (`actionTriggered`), before the value follows.
    return bar && bar->maximum() > bar->minimum() && bar->sliderPosition() >= bar->maximum() - kEndDistance;
}

QMetaObject::Connection onReached(QAbstractSlider* bar, QObject* context, std::function<void()> reached)
{
    if (!bar || !context || !reached)
        return {};
    return QObject::connect(bar, &QAbstractSlider::valueChanged, context, [bar, reached = std::move(reached)] {
        if (atEnd(bar))
            reached();
    });
}

} // namespace scroll_end
