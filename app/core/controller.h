#pragma once

// Base of every feature controller.
//
// The service locator starts a controller when it registers or creates it:
// `onInit` runs at once, `onReady` on the next turn of the event loop (after
// the screen that asked for it has been built). `onClose` runs once, just
// before the locator deletes it; then its lifetime is cut.
//
// What a controller subscribes to and the continuations of the tasks it
// starts belong to `lifetime()`. A coroutine of a controller takes
// `lifetime().guard()` (or a QPointer to the controller) before its first
// `co_await` and checks it after every one: it reads false once the
// controller is closed or deleted. Never check a member after an await, not
// even `isClosed()`: the controller may be gone, and the member with it.

#include "core/lifetime.h"

#include <QObject>

namespace core {

class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr);
    ~Controller() override;

    bool isClosed() const { return m_closed; }
    bool isStarted() const { return m_started; }
    Lifetime& lifetime() { return m_lifetime; }

    // Called by the service locator.
    void start();
    void close();

protected:
    virtual void onInit() { }
    virtual void onReady() { }
    virtual void onClose() { }

private:
    bool m_started = false;
    bool m_closed = false;
    Lifetime m_lifetime { this };
};

} // namespace core
