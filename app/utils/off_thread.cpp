#include "utils/off_thread.h"

#include <QCoreApplication>

namespace {

struct ReadingPool : QThreadPool {
    ReadingPool()
    {
        setObjectName(QStringLiteral("offThreadPool"));
        setMaxThreadCount(2);
        setExpiryTimeout(-1);
    }
};

Q_GLOBAL_STATIC(ReadingPool, readingPool)

// Work still running as the program ends would meet Qt's own data already
// destroyed (the time-zone table read by the start's check was, in a test
// program that ended while its check ran): the application's end waits for
// the pool first, before anything static goes.
void finishThePoolsWork()
{
    if (!readingPool.isDestroyed())
        readingPool()->waitForDone();
}

} // namespace

namespace off_thread {

QThreadPool* pool()
{
    static const bool finishedAtTheEnd = (qAddPostRoutine(finishThePoolsWork), true);
    Q_UNUSED(finishedAtTheEnd);
    return readingPool();
}

} // namespace off_thread
