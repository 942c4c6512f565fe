// Where a request may be sent on to, and how long its whole answer may take:
// against small listeners on 127.0.0.1 that redirect, record and trickle.

#include "service_fixture.h"

#include "service/api_service.h"
#include "utils/json.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace testing_support;

namespace {

// A listener that answers each request through `answer(head)` (the request's
// line and headers) and keeps the heads it was sent.
class OriginPeer {
public:
    // The callback is stored and runs later from the event loop, so whatever it captures by
    // reference must outlive the peer. A test whose redirect points at another peer therefore
    // declares the target first.
    explicit OriginPeer(std::function<QByteArray(const QByteArray& head)> answer)
        : m_answer(std::move(answer))
    {
        // No port is given, so the system picks a free one; base() and authority() read it back,
        // and several peers can listen side by side.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // Takes each connection that is waiting, since more than one may be pending by the
            // time the slot runs.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // A request can arrive in several pieces, so each connection gathers its own
                // bytes. The readyRead lambda holds the shared pointer, which keeps the buffer
                // alive as long as the connection to that socket.
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                    received->append(socket->readAll());
                    const qsizetype end = received->indexOf("\r\n\r\n");
                    // The blank line that closes the headers has not come yet; the next readyRead
                    // carries on from the same buffer.
                    if (end < 0)
                        return;
                    // Stays 0 for a request without the header, such as a plain GET, which is then
                    // complete at the blank line.
                    qsizetype length = 0;
                    // Splitting at the newline leaves a carriage return on each line, which
                    // trimmed() drops together with the space after the colon. The 15 skips the
                    // characters of "content-length:".
                    for (const QByteArray& line : received->left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    // Answers only once the body is in as well. With the blank line found at 120
                    // and a length of 25, it waits for 120 + 4 + 25 = 149 bytes, the 4 being the
                    // blank line's own characters.
                    if (received->size() < end + 4 + length)
                        return;
                    const QByteArray head = received->left(end);
                    received->clear();
                    // Recorded before the answer is made, so heads() counts each complete request,
                    // in the order they were completed.
                    m_heads.append(head);
                    socket->write(m_answer(head));
                    socket->flush();
                    // Closes only after the pending bytes are written. Each connection thus serves
                    // one request, as the Connection: close header says, and a redirect that is
                    // followed shows up as a further head.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // The address without its scheme, for finding the host and port in an error text.
    QString authority() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QList<QByteArray>& heads() const { return m_heads; }
    bool sawAuthorization() const
    {
        // Header names ignore case, hence the lower-casing. The leading newline ties the match to
        // the start of a line, so "Proxy-Authorization:" does not count; the request line comes
        // first, so a real header has a newline before it.
        for (const QByteArray& head : m_heads)
            if (head.toLower().contains("\nauthorization:"))
                return true;
        return false;
    }

    // The target is written as given, so it may be a full address on another peer or a bare path
    // such as "/new/", which the client resolves against the request's own origin.
    static QByteArray redirect(int status, const QString& to)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + to.toUtf8()
            + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    static QByteArray ok(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QTcpServer m_server;
    std::function<QByteArray(const QByteArray&)> m_answer;
    QList<QByteArray> m_heads;
};

// The task's answer once it ends, or nothing when it is still running after
// the wait: a request held for ever fails the test instead of hanging it.
std::optional<ApiResponse> answerOf(QCoro::Task<ApiResponse> task, std::chrono::seconds wait = std::chrono::seconds(30))
{
    // Shared with the callback because the task may end after the wait has run out and this
    // function has returned; a local variable would then be written to after its end.
    auto out = std::make_shared<std::optional<ApiResponse>>();
    QCoro::connect(std::move(task), QCoreApplication::instance(), [out](ApiResponse r) { *out = std::move(r); });
    spinUntil([&] { return out->has_value(); }, wait);
    return *out;
}

} // namespace

class RedirectsAndDeadlinesTest : public ServiceTest { };

TEST_F(RedirectsAndDeadlinesTest, aRedirectToAnotherOriginIsNotFollowedAndCarriesNoCredentials)
{
    signIn();
    OriginPeer elsewhere([](const QByteArray&) { return OriginPeer::ok(R"({"stolen":true})"); });
    // The first three let a client turn a POST into a GET, while 307 and 308 repeat the method and
    // the body, so a followed one would carry the password below along.
    for (const int status : { 301, 302, 303, 307, 308 }) {
        OriginPeer first([&](const QByteArray&) { return OriginPeer::redirect(status, elsewhere.base() + "/take"); });
        useBaseUrl(first.base());
        const QString to = first.base() + QStringLiteral("/contacts/");
        ApiService api;
        json::Object body;
        body["password"] = "kestrum-dev";
        // Each call is kept as a function so that its request starts only when the loop reaches
        // it, under its own trace.
        const struct {
            const char* what;
            std::function<QCoro::Task<ApiResponse>()> send;
        } calls[] = {
            { "get", [&] { return api.getRequest(to, true); } },
            { "file", [&] { return api.getFileRequest(to); } },
            { "post", [&] { return api.postRequest(body, to, true); } },
            { "sign-in post", [&] { return api.postRequest(body, to); } },
            { "put", [&] { return api.putRequest(body, to); } },
            { "patch", [&] { return api.patchRequest(body, to); } },
            { "delete", [&] { return api.deleteRequest(to); } },
            { "token in body", [&] { return api.postWithSessionToken(body, to, QStringLiteral("token")); } },
            { "multipart",
                [&] {
                    return api.multipartRequest({ { QStringLiteral("a"), QStringLiteral("b") } }, {}, to);
                } },
            { "refresh", [&] { return api.postRefreshToken(body, to); } },
        };
        for (const auto& call : calls) {
            SCOPED_TRACE(std::to_string(status) + " " + call.what);
            const auto r = answerOf(call.send());
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->transportFailure, TransportFailure::Redirected) << r->transportError.toStdString();
            // The 3xx status is not handed on: to the caller this is a transport failure, with no
            // answer to read.
            EXPECT_EQ(r->statusCode, 0);
            EXPECT_TRUE(r->body.isEmpty());
            EXPECT_TRUE(r->transportError.contains(elsewhere.authority())) << r->transportError.toStdString();
        }
        // Shows that requests did leave for the first peer; without it, the empty list checked
        // after the loop could mean that nothing was sent at all.
        EXPECT_FALSE(first.heads().isEmpty());
    }
    // The other origin was never reached, so no token or password reached it.
    EXPECT_TRUE(elsewhere.heads().isEmpty());
    EXPECT_FALSE(elsewhere.sawAuthorization());
}

TEST_F(RedirectsAndDeadlinesTest, aRedirectWithinTheOriginIsFollowedWithTheSession)
{
    signIn();
    OriginPeer origin([](const QByteArray& head) {
        return head.startsWith("GET /old/") ? OriginPeer::redirect(302, QStringLiteral("/new/"))
                                            : OriginPeer::ok(R"({"moved":true})");
    });
    useBaseUrl(origin.base());
    // The temporary service lives until the end of the full expression, which is after answerOf
    // has returned, so it outlasts the request.
    const auto r = answerOf(ApiService().getRequest(origin.base() + QStringLiteral("/old/"), true));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->statusCode, 200) << r->transportError.toStdString();
    EXPECT_EQ(r->body, QByteArray(R"({"moved":true})"));
    // An assertion rather than an expectation, because the next line reads the second head.
    ASSERT_EQ(origin.heads().size(), 2);
    EXPECT_TRUE(origin.heads()[1].startsWith("GET /new/"));
    EXPECT_TRUE(origin.sawAuthorization());
}

TEST_F(RedirectsAndDeadlinesTest, aCallToAnotherHostStillFollowsRedirectsWithoutTheSession)
{
    signIn();
    OriginPeer feed([](const QByteArray&) { return OriginPeer::ok(R"({"feed":1})"); });
    OriginPeer mirror([&](const QByteArray&) { return OriginPeer::redirect(302, feed.base() + "/feed"); });
    const auto r = answerOf(ApiService().getExternal(mirror.base() + QStringLiteral("/feed")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->statusCode, 200) << r->transportError.toStdString();
    EXPECT_EQ(feed.heads().size(), 1);
    EXPECT_FALSE(feed.sawAuthorization());
    EXPECT_FALSE(mirror.sawAuthorization());
}

TEST_F(RedirectsAndDeadlinesTest, aServerThatTricklesBytesFailsAtTheWholeAnswerDeadline)
{
    signIn();
    TricklingHttpPeer trickle;
    useBaseUrl(trickle.baseUrl());
    // Each byte comes well inside the stall time-out; only the deadline ends it.
    env::loadText(
        QStringLiteral("REQUEST_TIMEOUT_SECONDS=20\nREQUEST_DEADLINE_SECONDS=1.5\nDOWNLOAD_DEADLINE_SECONDS=3\n"));
    EXPECT_EQ(env::requestDeadlineMs(), 1500);
    EXPECT_EQ(env::downloadDeadlineMs(), 3000);
    const QString to = trickle.baseUrl() + QStringLiteral("/contacts/");
    // The two kinds of call have their own limits: the file must end at 3 s and the plain request
    // at 1.5 s, and the error text has to name the right one.
    for (const bool file : { false, true }) {
        SCOPED_TRACE(file ? "file" : "request");
        const auto r = answerOf(file ? ApiService().getFileRequest(to) : ApiService().getRequest(to, true));
        ASSERT_TRUE(r.has_value()) << "still waiting on a trickling server";
        EXPECT_EQ(r->transportFailure, TransportFailure::TimedOut);
        EXPECT_EQ(r->statusCode, 0);
        EXPECT_TRUE(r->body.isEmpty());
        EXPECT_TRUE(r->transportError.contains(
            file ? QStringLiteral("whole answer within 3 s") : QStringLiteral("whole answer within 1.5 s")))
            << r->transportError.toStdString();
    }
}

// A status line and the start of a body, then nothing: the server began its
// answer and did not send the rest, which is not a server that never answered.
TEST_F(RedirectsAndDeadlinesTest, aServerThatStopsInTheMiddleOfItsAnswerSaysItDidNotSendItWhole)
{
    signIn();
    TricklingHttpPeer stopped(600000);
    useBaseUrl(stopped.baseUrl());
    // The text expected below speaks of a silence of 0.5 s and not of a limit for the whole
    // answer, which tells this time-out from the deadline in the test above.
    env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=0.5\n"));
    const auto r = answerOf(ApiService().getRequest(stopped.baseUrl() + QStringLiteral("/contacts/"), true));
    ASSERT_TRUE(r.has_value()) << "still waiting on a server that stopped";
    EXPECT_EQ(r->transportFailure, TransportFailure::TimedOut);
    EXPECT_EQ(r->statusCode, 0);
    EXPECT_EQ(
        r->transportError, QStringLiteral("The server did not send its whole answer: nothing more came for 0.5 s"));
}

TEST(RequestDeadlineSettings, defaultToTwoAndFifteenMinutesForAnythingButAPositiveNumber)
{
    // Even 1e9, which reads as a positive number, must give the defaults of 120 s and 900 s.
    for (const char* text : { "", "0", "-4", "soon", "1e9" }) {
        SCOPED_TRACE(text);
        // Clears what the round before loaded, so that each text is judged alone.
        env::resetForTests();
        env::loadText(
            QStringLiteral("REQUEST_DEADLINE_SECONDS=%1\nDOWNLOAD_DEADLINE_SECONDS=%1\n").arg(QLatin1String(text)));
        EXPECT_EQ(env::requestDeadlineMs(), 120000);
        EXPECT_EQ(env::downloadDeadlineMs(), 900000);
    }
    env::loadText(QStringLiteral("REQUEST_DEADLINE_SECONDS=45\nDOWNLOAD_DEADLINE_SECONDS=600\n"));
    EXPECT_EQ(env::requestDeadlineMs(), 45000);
    EXPECT_EQ(env::downloadDeadlineMs(), 600000);
    // A plain TEST has no fixture to tidy up after it, so the settings are cleared here for the
    // next test.
    env::resetForTests();
}
