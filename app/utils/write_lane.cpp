#include "utils/write_lane.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

// One thread: the jobs run in the order given. Its thread goes when idle
// for a while and comes back with the next job.
struct WritingLane : QThreadPool {
    WritingLane()
    {
        setObjectName(QStringLiteral("writeLane"));
        setMaxThreadCount(1);
    }
};

Q_GLOBAL_STATIC(WritingLane, writingLane)

} // namespace

namespace write_lane {

void post(std::function<void()> job)
{
    // Drained before the application's objects go, while Qt's own state
    // (the settings files' cache among it) is still there.
    static const bool drainedAtExit = [] {
        qAddPostRoutine(waitForWrites);
        return true;
    }();
    (void)drainedAtExit;
    writingLane()->start(std::move(job));
}

void waitForWrites()
{
    if (writingLane.exists())
        writingLane()->waitForDone();
}

} // namespace write_lane
