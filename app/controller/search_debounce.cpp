/*
 * Returns the timer stopped and unconnected; calling start() again restarts the whole wait.
 */
#include "controller/search_debounce.h"

#include <QTimer>

QTimer* searchDebounce(QObject* owner, const QString& name, int ms)
{
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}
