#include "utils/off_thread.h"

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

} // namespace

namespace off_thread {

QThreadPool* pool()
{
    return readingPool();
}

} // namespace off_thread
