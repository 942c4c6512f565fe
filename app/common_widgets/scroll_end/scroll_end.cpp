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
    const auto check = [bar, reached = std::move(reached)] {
        if (atEnd(bar))
            reached();
    };
    // A move of the user's at the end (a wheel, a key, the thumb) moves no
    // value, yet asks again: an ask dropped while an earlier page was on
    // its way is not the last one.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context, check);
    return QObject::connect(bar, &QAbstractSlider::valueChanged, context, check);
}

} // namespace scroll_end
