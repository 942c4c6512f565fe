/*
 * Helpers for GUI tests on Qt's event loop: waits, simulated keys, widget inspection, captures of
 * logs and toasts, small local HTTP peers and functions that damage JSON answers. The waits for
 * animations, network replies and list loads pass a condition to spinUntil, which runs the loop on
 * the calling thread; flushEvents then lets follow-up work finish where a wait needs it. The peers
 * live on that same loop, so they answer while a test is spinning and not while it blocks.
 * Captures register themselves in file-wide lists that their destructors leave again.
 * resetAppState gives a test a clean start and has to run before the test sets its own addresses
 * or preferences.
 */
#include "test_support.h"

#include "core/list_state.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/app_clock.h"
#include "utils/env.h"
#include "utils/json.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QApplication>
#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QLabel>
#include <QTextDocument>
#include <QTest>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QMutex>
#include <QPointer>
#include <QDir>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace testing_support {

// The condition is checked before the clock, so one that already holds returns true without
// running an event, and one that comes true in the last round still counts as success. The limit
// is looked at between rounds: a slow event handler can make the call last longer than it.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    // The loop sleeps until an event comes rather than spin: spinning kept a
    // core busy for every test that waited on the stand-in. Some conditions
    // change without an event of this thread (the stand-in's counters), so
    // a short tick wakes it as well.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    // The tick also bounds the wait below: WaitForMoreEvents sleeps until something arrives, so
    // without a timer an idle loop would never get back to the check of the limit.
    tick.start(5);
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // The running event loop would delete these; a nested spin must too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Checks the root and its descendants of any depth. Visibility is judged relative to the root, so
// a window that was never shown can be examined; the root itself is exempt from the check. A label
// may be listed twice, once for its text and once for its tooltip. A null root gives an empty
// list.
QStringList markupRenderedUnder(QWidget* root, const QString& markup)
{
    QStringList out;
    if (!root)
        return out;
    const auto describe = [](const QWidget* w, const QString& what, const QString& text) {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName() + QLatin1Char(' ')
            + what + QStringLiteral(": ") + text;
    };
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        if (!w->isVisibleTo(root) && w != root)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // RichText always renders tags, while AutoText does so when Qt's guess says the text
            // looks like markup. An AutoText label reading "<b>x</b>" is therefore reported, and
            // the same text in a PlainText label is not.
            const bool rich = l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (rich && l->text().contains(markup))
                out << describe(l, QStringLiteral("label"), l->text());
        }
        // A tooltip has no text format of its own to set, so Qt's guess alone decides how it is
        // drawn.
        const QString tip = w->toolTip();
        if (tip.contains(markup) && Qt::mightBeRichText(tip))
            out << describe(w, QStringLiteral("tooltip"), tip);
    }
    return out;
}

// Pending events run first so that outstanding layout and state changes are in the picture.
// Without the environment variable the folder is a sibling of the binary's: for a binary in
// /b/tests the returned path is /b/screenshots/name.png, the ".." being folded away by cleanPath.
QString saveScreenshot(QWidget* widget, const QString& name)
{
    QString dir = qEnvironmentVariable("KESTRUM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    flushEvents();
    // Quality 80 is zlib's fastest level: the suite saves about a thousand
    // windows, and the default level spent seconds of every run packing them.
    widget->grab().save(path, "PNG", 80);
    return QDir::cleanPath(path);
}

bool waitUntilStill(QObject* root, std::chrono::milliseconds limit)
{
    // The events run while waiting may delete the root, for instance a dialog that closes once it
    // has faded. The guarded pointer then turns null, which counts as still.
    QPointer<QObject> guard(root);
    const bool still = spinUntil(
        [guard] {
            if (!guard)
                return true;
            const auto running = [](const QObject* o) {
                // A loop count of -1 means the animation repeats for ever; waiting for it would
                // always run into the limit.
                for (const QAbstractAnimation* a : o->findChildren<QAbstractAnimation*>())
                    if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0)
                        return true;
                return false;
            };
            if (running(guard))
                return false;
            // Items of a graphics scene (charts) hold their animations outside the widget tree.
            for (const QGraphicsView* view : guard->findChildren<QGraphicsView*>())
                if (view->scene())
                    for (QGraphicsItem* item : view->scene()->items())
                        if (const QGraphicsObject* object = item->toGraphicsObject(); object && running(object))
                            return false;
            return true;
        },
        limit);
    flushEvents(); // the last frame painted
    return still;
}

// Looks for replies through object ownership: a reply is by default a child of the manager that
// made it. The search is repeated in each round, so requests sent by the handler of an earlier
// answer are waited for too. Finished replies that are not deleted yet do not hold it up.
bool waitForAnswers(std::chrono::milliseconds limit)
{
    return spinUntil(
        [] {
            QList<QNetworkAccessManager*> managers
                = QCoreApplication::instance()->findChildren<QNetworkAccessManager*>();
            // Top-level widgets are not children of the application object, so managers owned by a
            // window need this second search.
            for (QWidget* w : QApplication::topLevelWidgets())
                managers += w->findChildren<QNetworkAccessManager*>();
            for (const QNetworkAccessManager* manager : std::as_const(managers))
                for (const QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
                    if (!reply->isFinished())
                        return false;
            return true;
        },
        limit);
}

bool waitUntilSettled(const core::ListStateBase& list, std::chrono::milliseconds limit)
{
    const bool settled = spinUntil([&list] { return !list.isLoading.peek() && !list.isLoadingMore.peek(); }, limit);
    flushEvents();
    // The flush may itself start another load, such as a next page requested during layout, so the
    // flags are read again. True means that the list is idle at the moment of return.
    return settled && !list.isLoading.peek() && !list.isLoadingMore.peek();
}

void flushEvents()
{
    // Handling an event or a deletion can post further ones, so one pass is not enough. The fixed
    // number of rounds keeps work that continually reposts itself from holding the caller here.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void typeIntoFocus(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    // EXPECT_NE records the failure and carries on, so the return below is what keeps a null
    // widget away from QTest.
    EXPECT_NE(focus, nullptr) << "nothing has the keyboard";
    if (!focus)
        return;
    QTest::keyClicks(focus, text);
    flushEvents();
}

// The focus is looked up afresh on each call, so after a Tab the next key goes to the widget that
// Tab moved to.
void pressKey(int key)
{
    QWidget* focus = QApplication::focusWidget();
    EXPECT_NE(focus, nullptr) << "nothing has the keyboard";
    if (!focus)
        return;
    QTest::keyClick(focus, Qt::Key(key));
    flushEvents();
}

QWidget* shownDropdownRow(QWidget* panel, const QString& text)
{
    auto* list = panel ? panel->findChild<QWidget*>(QStringLiteral("dropdownRows")) : nullptr;
    if (!list)
        return nullptr;
    // A row scrolled out of view still reports isVisible(), so its position is compared too, in
    // global coordinates because list and row have different parents. With a list covering y 100
    // to 299, a row of height 40 at y 280 ends at 319 and is passed over.
    const QRect shown(list->mapToGlobal(QPoint(0, 0)), list->size());
    for (QWidget* row : panel->findChildren<QWidget*>(QStringLiteral("dropdownRow"))) {
        auto* label = row->findChild<QLabel*>(QStringLiteral("dropdownRowLabel"));
        const QRect at(row->mapToGlobal(QPoint(0, 0)), row->size());
        if (row->isVisible() && label && label->text() == text && shown.contains(at))
            return row;
    }
    return nullptr;
}

void resetAppState()
{
    core::Navigator::instance().clear();
    core::ServiceLocator::instance().reset();
    // Runs the deletions and events left by the two calls above before the preferences, session
    // and environment are replaced below.
    flushEvents();
    SharedPref::useMemoryBackend();
    KeyValueBox::open(QString());
    Session::clear();
    env::resetForTests();
    app_clock::setNow({});
    // No test reaches another machine: company rows draw their letter avatar
    // instead of asking the public favicon service, and the video player and
    // its stills load nothing unless a test points them at the stand-in.
    env::loadText(QStringLiteral("FAVICON_BASE_URL=\nVIDEO_EMBED_BASE_URL=\nVIDEO_THUMBNAIL_BASE_URL="));
    env::captureServerAddresses();
}

// ---- LogCapture ----

namespace {
// Captures may overlap; every living capture records each line, and the
// previous handler comes back only when the last one ends.
QMutex g_logMutex;
// Borrowed pointers into the captures' own data, guarded by g_logMutex. A capture must take its
// pointer out before that data is freed, which its destructor does.
std::vector<QStringList*> g_logSinks;
QtMessageHandler g_previousHandler = nullptr;

// Runs on whichever thread logs. The previous handler is called after the lock is released,
// because QMutex is not recursive and a handler that logged in turn would block on it.
void captureHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    QtMessageHandler previous;
    {
        QMutexLocker lock(&g_logMutex);
        for (QStringList* sink : g_logSinks)
            sink->append(msg);
        previous = g_previousHandler;
    }
    // Null once the last capture has ended, which a call that was waiting for the lock can meet.
    if (previous)
        previous(type, ctx, msg);
}
} // namespace

struct LogCapture::Private {
    QStringList lines;
};

LogCapture::LogCapture()
    : d(std::make_unique<Private>())
{
    QMutexLocker lock(&g_logMutex);
    // Only the first capture installs the handler. If a second did so too, captureHandler would be
    // saved as its own predecessor and call itself without end.
    if (g_logSinks.empty())
        g_previousHandler = qInstallMessageHandler(captureHandler);
    g_logSinks.push_back(&d->lines);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_logMutex);
    // Removal goes by address, so overlapping captures may end in any order.
    std::erase(g_logSinks, &d->lines);
    if (g_logSinks.empty()) {
        qInstallMessageHandler(g_previousHandler);
        g_previousHandler = nullptr;
    }
}

QString LogCapture::text() const
{
    // Another thread may be appending a line at this moment.
    QMutexLocker lock(&g_logMutex);
    return d->lines.join(u'\n');
}

// ---- ToastCapture ----

struct ToastCapture::Private {
    // Holds each toast received, whatever its type; the two lists below repeat those of their
    // type. A toast of another type appears here alone.
    QStringList messages;
    QStringList failures;
    QStringList successes;
};

namespace {

// Captures may overlap (a fixture replacing its capture builds the new one
// before the old one goes), so toasts go to the newest living capture and
// the application's presenter comes back only when the last one ends.
struct ToastCaptures {
    // In order of construction, so the last entry is the newest. The captures own what is pointed
    // to.
    std::vector<ToastCapture::Private*> live;
    // Meaningful while live is not empty: set by the first capture, moved back by the last.
    ToastPresenter previous;
};

ToastCaptures& toastCaptures()
{
    static ToastCaptures captures;
    return captures;
}

} // namespace

ToastCapture::ToastCapture()
    : d(std::make_unique<Private>())
{
    auto& captures = toastCaptures();
    if (captures.live.empty()) {
        // The presenter looks up the newest capture for each toast instead of remembering one, so
        // it stays correct as captures come and go. With A and then B alive, toasts go to B; if A
        // ends first, B keeps receiving them, and the old presenter returns when B ends.
        captures.previous = setToastPresenter([](const QString& message, ToastType type) {
            auto& live = toastCaptures().live;
            if (live.empty())
                return;
            live.back()->messages << message;
            if (type == ToastType::failed)
                live.back()->failures << message;
            if (type == ToastType::success)
                live.back()->successes << message;
        });
    }
    captures.live.push_back(d.get());
}

ToastCapture::~ToastCapture()
{
    auto& captures = toastCaptures();
    std::erase(captures.live, d.get());
    if (captures.live.empty())
        setToastPresenter(std::move(captures.previous));
}

QStringList ToastCapture::messages() const
{
    return d->messages;
}

QStringList ToastCapture::failures() const
{
    return d->failures;
}

QStringList ToastCapture::successes() const
{
    return d->successes;
}

} // namespace testing_support

// Declared in the global namespace, where QString itself lives, because gtest finds PrintTo by
// argument-dependent lookup. The quotes make empty text and stray spaces visible in a failure
// message.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

namespace testing_support {

// Listening without naming a port lets the system pick a free one; closing the server again leaves
// an address that refuses connections.
QString deadAddress()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        ADD_FAILURE() << "no port on 127.0.0.1 to take: " << probe.errorString().toStdString();
    // Must be read before close(), after which serverPort() returns 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

struct RawHttpPeer::Private {
    QTcpServer server;
    QByteArray answer;
    QList<QByteArray> queued;
    int requests = 0;
};

RawHttpPeer::RawHttpPeer(QByteArray answer)
    : d(std::make_unique<Private>())
{
    d->answer = std::move(answer);
    d->server.listen(QHostAddress::LocalHost);
    // The server is the context object, so the handler ends with it. The raw pointer stays valid
    // because Private is on the heap and owns that server.
    QObject::connect(&d->server, &QTcpServer::newConnection, &d->server, [p = d.get()] {
        // Several connections may be waiting by the time the signal is handled, so the queue is
        // drained.
        while (QTcpSocket* socket = p->server.nextPendingConnection()) {
            // One buffer per connection, held by the handler below, since a request may arrive in
            // several pieces.
            auto received = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [p, socket, received] {
                received->append(socket->readAll());
                const qsizetype end = received->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                qsizetype length = 0;
                // Splitting at the line feed leaves a carriage return that trimmed() removes.
                // "Content-Length: 12" gives " 12" after the 15 characters of the name and colon,
                // thus 12. A request without the header keeps length 0.
                for (const QByteArray& line : received->left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // The 4 is the blank line's "\r\n\r\n". With headers ending at 100 and a body of
                // 12, nothing is answered until 116 bytes are in. Closing earlier could show the
                // client a broken connection instead of the answer.
                if (received->size() < end + 4 + length)
                    return;
                received->clear();
                // Counted before the answer is written, so a client that has its answer is already
                // in the count.
                ++p->requests;
                // With A and B queued and S set, four requests get A, B, S, S.
                const QByteArray answer = p->queued.isEmpty() ? p->answer : p->queued.takeFirst();
                socket->write(answer);
                socket->flush();
                // Closes after the pending bytes are sent, so a long answer is not cut off.
                socket->disconnectFromHost();
            });
        }
    });
}

RawHttpPeer::~RawHttpPeer() = default;

void RawHttpPeer::setAnswer(QByteArray answer)
{
    d->answer = std::move(answer);
}

// Replaces whatever is left of an earlier queue rather than adding to it.
void RawHttpPeer::queueAnswers(QList<QByteArray> answers)
{
    d->queued = std::move(answers);
}

QString RawHttpPeer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->server.serverPort());
}

int RawHttpPeer::requestCount() const
{
    return d->requests;
}

// The length is in bytes, so text must already be encoded. A status of 404 with the body "no"
// gives "HTTP/1.1 404 Status" and a Content-Length of 2. To send a cut-off or otherwise wrong
// answer, write the bytes by hand instead.
QByteArray RawHttpPeer::answer(int status, const QByteArray& contentType, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

struct TricklingHttpPeer::Private {
    QTcpServer server;
    int requests = 0;
};

TricklingHttpPeer::TricklingHttpPeer(int intervalMs)
    : d(std::make_unique<Private>())
{
    d->server.listen(QHostAddress::LocalHost);
    QObject::connect(&d->server, &QTcpServer::newConnection, &d->server, [p = d.get(), intervalMs] {
        while (QTcpSocket* socket = p->server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [p, socket, intervalMs] {
                socket->readAll();
                // readyRead can fire more than once for a request. The mark on the socket keeps it
                // to one count, one status line and one timer per connection.
                if (socket->property("answering").toBool())
                    return;
                socket->setProperty("answering", true);
                ++p->requests;
                // The opening bracket is the first of the 1000000 promised bytes. At one byte
                // every 50 ms the rest would take almost 14 hours, so a client has to give up by
                // itself.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n[");
                // A child of the socket, so the dripping stops when the socket is deleted after a
                // disconnect.
                auto* drip = new QTimer(socket);
                drip->setInterval(intervalMs);
                QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write("1"); });
                drip->start();
            });
        }
    });
}

TricklingHttpPeer::~TricklingHttpPeer() = default;

QString TricklingHttpPeer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->server.serverPort());
}

int TricklingHttpPeer::requestCount() const
{
    return d->requests;
}

void useBaseUrl(const QString& base)
{
    env::loadText(QStringLiteral("BASE_URL=") + base);
    env::captureServerAddresses();
}

// A count beyond the list's length spoils all its rows. A count of 3 turns the first three into 7,
// null, 7. The rest of the document is kept but serialised anew, so its spacing may differ.
std::string spoilRows(const std::string& body, int count, const char* key)
{
    auto object = json::parseObject(QByteArray::fromStdString(body));
    if (!object)
        return body;
    json::Value* rows = object->if_contains(key);
    if (!rows || !rows->is_array())
        return body;
    json::Array& list = rows->get_array();
    for (int i = 0; i < count && std::size_t(i) < list.size(); ++i)
        list[std::size_t(i)] = i % 2 == 0 ? json::Value(7) : json::Value(nullptr);
    return json::serialize(*object).toStdString();
}

// The key is added when the body lacks it; a body that does not parse as an object comes back
// unchanged.
std::string listAsObject(const std::string& body, const char* key)
{
    auto object = json::parseObject(QByteArray::fromStdString(body));
    if (!object)
        return body;
    (*object)[key] = json::Object { { "id", 1 } };
    return json::serialize(*object).toStdString();
}

namespace {

// "user_id" counts as an id; "uuid" and a bare "_id" do not.
bool isIdKey(std::string_view key)
{
    return key == "id" || key == "pk" || (key.size() > 3 && key.substr(key.size() - 3) == "_id");
}

// Changes the value in place and descends into objects and arrays. Booleans, nulls and other text
// stay as they are. Depth 0 is the outermost value, the one place where the envelope's names are
// spared: a "count" inside a row is changed.
void makeNumbersHuge(json::Value& v, int depth)
{
    static const std::string_view envelope[]
        = { "count", "next", "previous", "results", "total_pages", "totalData", "total_team_members" };
    if (v.is_object()) {
        for (auto& [key, value] : v.get_object()) {
            const bool kept = isIdKey(key)
                || (depth == 0 && std::find(std::begin(envelope), std::end(envelope), key) != std::end(envelope));
            // A kept key protects a plain value, not a container, or the rows under "results"
            // would never be reached. {"count":2,"results":[{"id":5,"price":"9.5"}]} keeps 2 and
            // 5, while the price becomes "1e308".
            if (!kept || value.is_object() || value.is_array())
                makeNumbersHuge(value, depth + 1);
        }
    } else if (v.is_array()) {
        for (json::Value& row : v.get_array())
            makeNumbersHuge(row, depth + 1);
    } else if (v.is_int64() || v.is_uint64() || v.is_double()) {
        // Still a finite double, but adding two of them overflows to infinity.
        v = 1e308;
    } else if (v.is_string()) {
        // The whole text has to read as a number: " 12 " does once trimmed, "12 km" and empty text
        // do not. The replacement is text again, so the field keeps its type.
        bool number = false;
        QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size())).trimmed().toDouble(&number);
        if (number)
            v = "1e308";
    }
}

} // namespace

std::string everyNumberHuge(const std::string& body)
{
    // With an error code the parser reports bad input without throwing, and such a body is
    // returned untouched.
    boost::system::error_code failed;
    json::Value value = boost::json::parse(body, failed);
    if (failed)
        return body;
    makeNumbersHuge(value, 0);
    return boost::json::serialize(value);
}

} // namespace testing_support
