#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <iosfwd>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QWidget;

// Readable failure messages: gtest prints Qt's strings as text, not bytes.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

namespace devserver {
class DevServer;
}
namespace core {
class ListStateBase;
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
// Spins until every request the application has sent is answered (no reply
// of its network managers is still open) and what the answers start has run.
// A test that shows what a late answer does not do waits on this.
bool waitForAnswers(std::chrono::milliseconds limit = std::chrono::seconds(30));
// Spins until `list` has no load on its way (neither a first page nor a
// next one) and what its last answer started has run. A test that counts
// the rows a list holds counts them then: a list scrolled to its end asks
// for its next page, which may land at any time.
bool waitUntilSettled(const core::ListStateBase& list, std::chrono::milliseconds limit = std::chrono::seconds(30));
// Saves a PNG of the widget (as rendered now) under build/screenshots/<name>.png
// and returns its path, so a screen can be looked at.
QString saveScreenshot(QWidget* widget, const QString& name);

// The labels and tooltips under `root` (shown ones only) that would render
// `markup` as markup rather than show it as written, each described by its
// class, object name and text. Empty when every one shows server text as
// plain text.
QStringList markupRenderedUnder(QWidget* root, const QString& markup);

// Processes pending events, deferred deletes included.
void flushEvents();

// Keys as the keyboard sends them: to the widget that has the focus (none
// fails the test). Events are processed after each.
void typeIntoFocus(const QString& text);
void pressKey(int key);

// The row of an open searchable dropdown panel that reads `text`, when it
// lies wholly inside the panel's visible list (so a user could click it).
QWidget* shownDropdownRow(QWidget* panel, const QString& text);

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
    QStringList successes() const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

// The address of a port on 127.0.0.1 where nothing listens (a server that
// is gone).
QString deadAddress();

// A tiny HTTP peer on 127.0.0.1 for answers the stand-in never gives (a body
// cut off mid-way, an HTML page, a status line and nothing after it). Each
// connection gets `answer`, byte for byte, once its request has arrived;
// then the connection is closed.
class RawHttpPeer {
public:
    explicit RawHttpPeer(QByteArray answer = {});
    ~RawHttpPeer();
    void setAnswer(QByteArray answer);
    // Answers given in turn, one per request, before the set answer again; an
    // empty one closes the connection without answering.
    void queueAnswers(QList<QByteArray> answers);
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    int requestCount() const;

    // A complete answer: status line, Content-Type, a correct Content-Length, the body.
    static QByteArray answer(int status, const QByteArray& contentType, const QByteArray& body);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A peer on 127.0.0.1 that answers every request with a status line and a
// promise of a long body, then sends that body one byte every `intervalMs`:
// a server that never stalls long enough for the stall time-out and never
// finishes.
class TricklingHttpPeer {
public:
    explicit TricklingHttpPeer(int intervalMs = 50);
    ~TricklingHttpPeer();
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    int requestCount() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Points BASE_URL (and only it) at `base` for the rest of the test.
void useBaseUrl(const QString& base);

// A stand-in answer (`body`, a JSON object) whose first `count` rows of the
// list under `key` are values no row can be read from (a number, then null,
// in turn): for DevServer::rewriteNext. The body as it was when it holds no
// such list.
std::string spoilRows(const std::string& body, int count, const char* key = "results");
// A stand-in answer whose list under `key` is an object: a wrong shape.
std::string listAsObject(const std::string& body, const char* key = "results");
// A stand-in answer with every number, and every text that reads as one,
// 1e308, as the hostile proxy's `huge_numbers` mode gives it: the ids
// ("id", "pk", "…_id") and the paged envelope's figures are kept.
std::string everyNumberHuge(const std::string& body);

} // namespace testing_support
