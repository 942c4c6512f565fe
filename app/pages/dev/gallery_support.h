#pragma once

// What the galleries that open screens on loaded records share: a wait on
// the event loop until the records are there, and the controller the
// gallery keeps for the run.

#include "core/service_locator.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace gallery_support {

// Waits (on the event loop) until `ready` holds or about 5 s have passed. The caller keeps
// `ready` in a local: GCC 12 destroys a temporary of a `co_await` expression twice, and a
// lambda holding a QPointer then leaves the object's guard count one short.
QCoro::Task<bool> waitUntil(const std::function<bool()>& ready);

// The gallery's controller stays for the run, whatever route comes and goes.
template <class T> T* keptController()
{
    auto& locator = core::ServiceLocator::instance();
    if (locator.isRegistered<T>())
        return locator.find<T>();
    return locator.put(std::make_unique<T>(), core::PutOptions { QString(), true });
}

} // namespace gallery_support
