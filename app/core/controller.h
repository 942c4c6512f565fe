#pragma once

// Base of every feature controller.
//
// The service locator starts a controller when it registers or creates it:
// `onInit` runs at once, `onReady` on the next turn of the event loop (after
// the screen that asked for it has been built). `onClose` runs once, just
// before the locator deletes it. Work a controller starts must check
// `isClosed()` (or a QPointer) after every await.

#include <QObject>

namespace core {

class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr);
    ~Controller() override;

    bool isClosed() const { return m_closed; }
    bool isStarted() const { return m_started; }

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
};

} // namespace core
