/*
 * A zero-delay timer bound to `context` does the run, and the caller's flag, held by reference,
 * drops repeats.
 */
#include "utils/queue_once.h"

#include <QTimer>

void queueOnce(bool& queued, QObject* context, std::function<void()> run)
{
    if (queued)
        return;
    queued = true;
    QTimer::singleShot(0, context, [&queued, run = std::move(run)] {
        queued = false;
        run();
    });
}
