#include "common_widgets/scroll_end/scroll_end.h"

#include <QAbstractSlider>

namespace scroll_end {

QMetaObject::Connection onReached(QAbstractSlider* bar, QObject* context, std::function<void()> reached)
{
    if (!bar || !context || !reached)
        return {};
    return QObject::connect(
        bar, &QAbstractSlider::valueChanged, context, [bar, reached = std::move(reached)](int value) {
            if (value == bar->maximum())
                reached();
        });
}

} // namespace scroll_end
