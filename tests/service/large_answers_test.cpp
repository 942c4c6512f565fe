// Answers far larger than what was asked for, against the stand-in: the
// request path drops one past the size setting unread with a message that
// says so, and a record list reads a large page on a worker thread, keeps
// the rows it asked for and shows the refusal as its failure.

#include "controller/list/record_list.h"
#include "service/api_service.h"
#include "utils/env.h"
#include "utils/query_encoder.h"

#include "service_fixture.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

using testing_support::await;

namespace {

// Rows freed on the window's thread.
std::atomic<int> g_freedOnWindow { 0 };

struct FreedWhere {
    FreedWhere() = default;
    FreedWhere(const FreedWhere&) = default;
    FreedWhere& operator=(const FreedWhere&) = default;
    ~FreedWhere()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++g_freedOnWindow;
    }
};

struct Row {
    qint64 id = 0;
    QString name;
    FreedWhere freed;
};

// The thread the last page was read on.
std::atomic<QThread*> g_readThread { nullptr };

std::optional<PagedResponse<Row>> readRows(const QByteArray& body, QString* error)
{
    g_readThread = QThread::currentThread();
    const auto object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return paged::read<Row>(
        *object,
        [](const json::Object& row, QString*) -> std::optional<Row> {
            const json::Reader r(row);
            return Row { r.integer("id"), r.string("company_name"), {} };
        },
        paged::Rules {}, error);
}

RecordList<Row>::Config companies()
{
    RecordList<Row>::Config c;
    c.paging = Paging::OnePage;
    c.url = [](int page, int size, const QString&) {
        return query::ListUrl(env::baseUrl() + QStringLiteral("/companies/")).page(page).pageSize(size).toString();
    };
    c.read = readRows;
    c.failureText = QStringLiteral("Failed to load companies");
    return c;
}

class LargeAnswersTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        signIn();
        server().resetData();
        g_readThread = nullptr;
    }
    // Keeps BASE_URL, changes the size setting.
    static void limitAnswersTo(const char* megabytes)
    {
        env::loadText(QStringLiteral("MAX_RESPONSE_MEGABYTES=") + QString::fromLatin1(megabytes));
    }
    static constexpr int kManyRows = 6000;
};

} // namespace

TEST_F(LargeAnswersTest, anAnswerPastTheSettingIsDroppedUnreadWithAMessageThatSaysSo)
{
    ApiService api;
    const QString page = url("/companies/?page=1&page_size=20");
    // Within the default of 8 MB the whole answer is read.
    server().inflateNext("/companies/", kManyRows);
    const ApiResponse whole = await(api.getRequest(page, true));
    ASSERT_EQ(whole.statusCode, 200) << whole.transportError.toStdString();
    ASSERT_GT(whole.body.size(), 1024 * 1024) << "the stand-in's rows are smaller than this test thinks";
    ASSERT_LT(whole.body.size(), 8 * 1024 * 1024);

    limitAnswersTo("1");
    EXPECT_EQ(env::maxResponseBytes(), 1024 * 1024);
    server().inflateNext("/companies/", kManyRows);
    const ApiResponse refused = await(api.getRequest(page, true));
    EXPECT_EQ(refused.statusCode, 0);
    EXPECT_TRUE(refused.body.isEmpty());
    EXPECT_EQ(refused.transportFailure, TransportFailure::TooLarge);
    EXPECT_EQ(refused.transportError, u"The server's answer is larger than 1 MB, the most this app reads");

    // A page of the asked size is under any sensible limit.
    const ApiResponse small = await(api.getRequest(page, true));
    EXPECT_EQ(small.statusCode, 200) << small.transportError.toStdString();

    // A file the user asked for is saved, not read: the setting leaves it whole.
    server().inflateNext("/companies/", kManyRows);
    const ApiResponse file = await(api.getFileRequest(page));
    EXPECT_EQ(file.statusCode, 200) << file.transportError.toStdString();
    EXPECT_EQ(file.body.size(), whole.body.size());
}

TEST_F(LargeAnswersTest, anAnswerWithoutALengthIsCutOffAtTheSetting)
{
    limitAnswersTo("0.5");
    QByteArray body = "{\"count\":1,\"next\":null,\"results\":[{\"id\":1,\"company_name\":\"";
    body += QByteArray(2 * 1024 * 1024, 'x');
    body += "\"}]}";
    testing_support::RawHttpPeer peer(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + body);
    const ApiResponse r = await(ApiService().getExternal(peer.baseUrl() + QStringLiteral("/big")));
    EXPECT_EQ(r.transportFailure, TransportFailure::TooLarge) << r.transportError.toStdString();
    EXPECT_EQ(r.transportError, u"The server's answer is larger than 0.5 MB, the most this app reads");
    EXPECT_TRUE(r.body.isEmpty());
}

TEST_F(LargeAnswersTest, aListReadsALargePageOffTheWindowsThreadAndKeepsTheRowsItAskedFor)
{
    RecordList<Row> list(companies());
    list.state.pageSize = 20;
    await(list.load(1));
    ASSERT_EQ(list.state.rowCount(), 20);
    EXPECT_EQ(g_readThread.load(), QThread::currentThread()) << "a small page is read where it arrives";

    server().inflateNext("/companies/", kManyRows);
    await(list.load(2));
    ASSERT_TRUE(list.state.error.peek().isEmpty()) << list.state.error.peek().toStdString();
    EXPECT_EQ(list.state.rowCount(), 20);
    EXPECT_EQ(list.state.total.peek(), kManyRows);
    ASSERT_NE(g_readThread.load(), nullptr);
    EXPECT_NE(g_readThread.load(), QThread::currentThread());
}

// The rows past the page asked for are dropped where the page was read: a
// hundred thousand freed on the window's thread would hold it as well.
TEST_F(LargeAnswersTest, theRowsPastThePageAreFreedOffTheWindowsThread)
{
    RecordList<Row> list(companies());
    list.state.pageSize = 20;
    server().inflateNext("/companies/", kManyRows);
    g_freedOnWindow = 0;
    await(list.load(1));
    ASSERT_TRUE(list.state.error.peek().isEmpty()) << list.state.error.peek().toStdString();
    EXPECT_EQ(list.state.rowCount(), 20);
    EXPECT_LT(g_freedOnWindow.load(), 200);
    // Those rows are not passed over in silence: the list says how many
    // it does not show, until an answer of one page.
    EXPECT_EQ(list.state.notShown.peek(), kManyRows - 20);
    EXPECT_EQ(list.state.rowsNotice(),
        QStringLiteral("The server sent more rows than a page holds: 5,980 of them are not shown."));
    await(list.refresh());
    EXPECT_EQ(list.state.notShown.peek(), 0);
    EXPECT_TRUE(list.state.rowsNotice().isEmpty());
}

TEST_F(LargeAnswersTest, aListWhoseAnswerIsTooLargeKeepsItsRowsAndSaysWhy)
{
    RecordList<Row> list(companies());
    list.state.pageSize = 20;
    await(list.load(1));
    ASSERT_EQ(list.state.rowCount(), 20);
    const QList<qint64> shown = list.state.rowIds();

    limitAnswersTo("1");
    server().inflateNext("/companies/", kManyRows);
    await(list.refresh());
    EXPECT_EQ(list.state.error.peek(), u"The server's answer is larger than 1 MB, the most this app reads");
    EXPECT_EQ(list.state.rowIds(), shown);
    EXPECT_FALSE(list.state.isLoading.peek());
}

TEST_F(LargeAnswersTest, aListDestroyedWhileItsLargePageIsReadIsLeftAlone)
{
    server().inflateNext("/companies/", kManyRows);
    auto list = std::make_unique<RecordList<Row>>(companies());
    list->state.pageSize = 20;
    QCoro::Task<> load = list->load(1);
    ASSERT_TRUE(testing_support::spinUntil([&] { return g_readThread.load() != nullptr; }));
    list.reset();
    await(std::move(load));
    EXPECT_TRUE(testing_support::waitForAnswers());
}

// A compressed answer of a few hundred kilobytes that inflates far past the
// setting is inflated no further than the setting and refused as too large,
// not read as a fragment ("syntax error").
TEST_F(LargeAnswersTest, aCompressedAnswerThatInflatesPastTheSettingIsRefusedAsTooLarge)
{
    limitAnswersTo("1");
    QByteArray json = "{\"count\":1,\"next\":null,\"results\":[],\"padding\":\"";
    json += QByteArray(256 * 1024 * 1024, 'x');
    json += "\"}";
    // The zlib stream without qCompress's length in front: a "deflate" body.
    const QByteArray deflated = qCompress(json, 9).mid(4);
    json.clear();
    ASSERT_LT(deflated.size(), 1024 * 1024);
    for (const QByteArray& encoding : { QByteArray("deflate") }) {
        SCOPED_TRACE(encoding.toStdString());
        testing_support::RawHttpPeer peer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: "
            + encoding + "\r\nContent-Length: " + QByteArray::number(deflated.size()) + "\r\nConnection: close\r\n\r\n"
            + deflated);
        const ApiResponse r = await(ApiService().getExternal(peer.baseUrl() + QStringLiteral("/bomb")));
        EXPECT_EQ(r.transportFailure, TransportFailure::TooLarge) << r.transportError.toStdString();
        EXPECT_EQ(r.transportError, u"The server's answer is larger than 1 MB, the most this app reads");
        EXPECT_TRUE(r.body.isEmpty());
    }
}
