/*
 * Polls a condition on the event loop every 50 ms, up to 100 times, then tests it once more.
 */
#include "pages/dev/gallery_support.h"

#include <QCoroTimer>

namespace gallery_support {

QCoro::Task<bool> waitUntil(const std::function<bool()>& ready)
{
    for (int i = 0; i < 100; ++i) {
        if (ready())
            co_return true;
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    }
    co_return ready();
}

} // namespace gallery_support
