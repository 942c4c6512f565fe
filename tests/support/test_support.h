#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <iosfwd>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

// Readable failure messages: gtest prints Qt's strings as text, not bytes.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

namespace devserver {
class DevServer;
}

namespace testing_support {

// Runs the event loop until the task finishes and returns its result.
template <class T> T await(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}
inline void await(QCoro::Task<>&& task)
{
    QCoro::waitFor(std::move(task));
}

// Spins the event loop until `done` is true or the limit passes. The limit is
// generous: the tests run unoptimised under the sanitizers, often beside a
// build, and a wait that succeeds returns as soon as it does.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));
// Spins until no animation that ends (slides, fades, expansions) runs
// anywhere under `root`; looping ones (shimmers, spinners) do not count.
bool waitUntilStill(QObject* root, std::chrono::milliseconds limit = std::chrono::seconds(30));
// Saves a PNG of the widget (as rendered now) under build/screenshots/<name>.png
// and returns its path, so a screen can be looked at.
QString saveScreenshot(QWidget* widget, const QString& name);

// Processes pending events, deferred deletes included.
void flushEvents();

// A clean process state: in-memory preferences, secrets and box, an empty
// locator and route stack, no environment.
void resetAppState();

// Captures everything the application logs while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QString text() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Records the toasts shown while it lives.
class ToastCapture {
public:
    ToastCapture();
    ~ToastCapture();
    QStringList messages() const;
    QStringList failures() const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace testing_support
