// What a failed load says, through the stand-in: the program's own words on
// screen, the same for every list and record, and the technical detail (the
// JSON reader's words, the path in the JSON, the status) in the log. A
// server's own short reason for a refusal stays what the list shows.

#include "controller/list/record_list.h"
#include "service/answer_read.h"
#include "service/failure_text.h"
#include "utils/query_encoder.h"

#include "service_fixture.h"

#include <QCoroTask>

#include <functional>

using testing_support::await;
using testing_support::LogCapture;
using testing_support::spinUntil;

namespace {

struct NamedCompany {
    qint64 id = 0;
    QString name;
};

std::optional<NamedCompany> readNamedCompany(const json::Object& row, QString* error)
{
    const json::Reader r(row);
    const std::optional<qint64> id = r.requiredId("id");
    const QString name = r.requiredText("company_name");
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return NamedCompany { *id, name };
}

std::optional<PagedResponse<NamedCompany>> readNamedCompanies(const QByteArray& body, QString* error)
{
    const auto object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return paged::read<NamedCompany>(*object, readNamedCompany, paged::Rules {}, error);
}

RecordList<NamedCompany>::Config namedCompaniesConfig()
{
    RecordList<NamedCompany>::Config c;
    c.url = [](int page, int size, const QString& search) {
        return query::ListUrl(env::baseUrl() + QStringLiteral("/companies/"))
            .page(page)
            .pageSize(size)
            .search(search)
            .toString();
    };
    c.read = readNamedCompanies;
    c.failureText = QStringLiteral("Failed to load companies");
    c.errorPrefix = QStringLiteral("Error loading companies: ");
    return c;
}

const QString kUnreadableAnswer = QStringLiteral("The server's answer could not be read.");

// A body for every answer of `path` but the next one.
void answerNextWith(const std::string& path, std::string body)
{
    ServiceTest::server().rewriteNext(path, [body = std::move(body)](const std::string&) { return body; });
}

// The kinds of failure and what each must say. `said` is the text after
// the list's prefix; `logged` what the log must hold of the detail; `raw`
// the reader's or transport's words the screen must not show.
struct FailureKind {
    const char* what;
    std::function<void(const std::string& path)> arrange;
    QString said;
    QString logged;
    QString raw;
};

} // namespace

class FailureTextsTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        signIn();
        server().resetData();
    }

    // A refresh token the server no longer accepts: the next renewal is refused.
    void spoilRefreshToken()
    {
        SharedPref::saveString(
            QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server().issueRefreshToken(1, -5)));
    }

    // The kinds every list and record load shares. The last two end the
    // session or leave it in doubt; a case signs in again before it starts.
    std::vector<FailureKind> sharedKinds()
    {
        return {
            { "a body cut off mid-way",
                [](const std::string& p) { answerNextWith(p, R"({"count": 3, "results": [{"id": 1,)"); },
                kUnreadableAnswer, QStringLiteral("incomplete JSON"), QStringLiteral("incomplete JSON") },
            { "a body that is no JSON", [](const std::string& p) { answerNextWith(p, "{]"); }, kUnreadableAnswer,
                QStringLiteral("syntax error"), QStringLiteral("syntax error") },
            { "a redirect without an address", [](const std::string& p) { server().failNext(p, 302); },
                QStringLiteral("The server answered with an unexpected status (302)."),
                QStringLiteral("Unknown protocol specified"), QStringLiteral("reach the server") },
            { "an odd status", [](const std::string& p) { server().failNext(p, 204); },
                QStringLiteral("The server answered with an unexpected status (204)."),
                QStringLiteral("unexpected status: 204"), QStringLiteral("status 204") },
            { "a 401 after a renewal the server refused",
                [this](const std::string& p) {
                    spoilRefreshToken();
                    server().failNext(p, 401);
                },
                QStringLiteral("Your session has expired. Sign in again."), QStringLiteral("TOKEN EXPIRED (401)"),
                QStringLiteral("Given token not valid") },
            { "a 401 that stands after a good renewal", [](const std::string& p) { server().failNext(p, 401, 2); },
                QStringLiteral("Your session has expired. Sign in again."), QStringLiteral("TOKEN REFRESHED"),
                QStringLiteral("Given token not valid") },
            { "a 401 after a renewal that failed for now",
                [](const std::string& p) {
                    server().failNext(p, 401);
                    server().failNext("/token/refresh/", 503);
                },
                QStringLiteral("Your session could not be renewed. Try again in a moment."),
                QStringLiteral("TOKEN EXPIRED (401)"), QStringLiteral("Given token not valid") },
        };
    }

    // Starts each case from a session the server accepts, after a logout a
    // refused renewal began has ended.
    void freshSession()
    {
        ASSERT_TRUE(spinUntil([] { return !AuthController::isLoggingOut(); }));
        testing_support::waitForAnswers();
        signIn();
        core::Navigator::instance().to(QStringLiteral("/home"));
    }
};

TEST_F(FailureTextsTest, aListSaysWhatHappenedInItsOwnWordsAndLogsTheDetail)
{
    std::vector<FailureKind> kinds = sharedKinds();
    kinds.push_back({ "rows of the wrong shape",
        [](const std::string& p) { answerNextWith(p, R"({"count": 1, "next": null, "results": {"id": 1}})"); },
        kUnreadableAnswer, QStringLiteral("results: expected a list"), QStringLiteral("expected a list") });
    // A refusal with the server's own readable reason keeps it, unless the
    // program words its state the same on every page (a role's refusal, a
    // server error): then the server's framework words are not shown.
    kinds.push_back({ "a 400 with the server's reason", [](const std::string& p) { server().failNext(p, 400); },
        QStringLiteral("Bad request."), QStringLiteral("400"), QString() });
    kinds.push_back({ "a 403 with the server's reason", [](const std::string& p) { server().failNext(p, 403, 2); },
        failure_text::sentence(failure_text::State::NotAllowed), QStringLiteral("403"),
        QStringLiteral("You do not have permission") });
    kinds.push_back({ "a 500 with the server's reason", [](const std::string& p) { server().failNext(p, 500); },
        failure_text::sentence(failure_text::State::ServerError), QStringLiteral("500"),
        QStringLiteral("A server error occurred") });

    for (const FailureKind& k : kinds) {
        SCOPED_TRACE(k.what);
        freshSession();
        RecordList<NamedCompany> list(namedCompaniesConfig());
        list.state.pageSize = 3;
        await(list.load(1));
        ASSERT_EQ(list.state.rowCount(), 3);
        const QList<qint64> shown = list.state.rowIds();

        LogCapture log;
        k.arrange("/companies/");
        await(list.refresh());
        EXPECT_EQ(list.state.error.peek(), QStringLiteral("Error loading companies: ") + k.said);
        if (!k.raw.isEmpty())
            EXPECT_FALSE(list.state.error.peek().contains(k.raw, Qt::CaseInsensitive));
        EXPECT_TRUE(log.text().contains(k.logged)) << log.text().toStdString();
        EXPECT_EQ(list.state.rowIds(), shown) << "the rows shown stay";
        EXPECT_FALSE(list.state.showsEmpty());
    }
}

TEST_F(FailureTextsTest, aRecordSaysWhatHappenedInTheSameWordsAsAList)
{
    const auto read = [](const QByteArray& body, QString* error) -> std::optional<NamedCompany> {
        const auto object = json::parseObject(body, error);
        return object ? readNamedCompany(*object, error) : std::nullopt;
    };
    std::vector<FailureKind> kinds = sharedKinds();
    kinds.push_back({ "a record without its name",
        [](const std::string& p) { answerNextWith(p, R"({"id": 1, "company_name": ["Acme"]})"); }, kUnreadableAnswer,
        QStringLiteral("company_name"), QStringLiteral("company_name") });
    kinds.push_back({ "a list where the record stands", [](const std::string& p) { answerNextWith(p, "[1, 2]"); },
        kUnreadableAnswer, QStringLiteral("expected a JSON object"), QStringLiteral("JSON") });

    for (const FailureKind& k : kinds) {
        SCOPED_TRACE(k.what);
        freshSession();
        LogCapture log;
        k.arrange("/companies/1/");
        const Result<NamedCompany> got = await(answer_read::get<NamedCompany>(
            ApiService(), url("/companies/1/"), read, QStringLiteral("Failed to load the company"), "fetchCompany:"));
        EXPECT_FALSE(got.ok());
        EXPECT_EQ(got.error, k.said);
        if (!k.raw.isEmpty())
            EXPECT_FALSE(got.error.contains(k.raw, Qt::CaseInsensitive));
        EXPECT_TRUE(log.text().contains(k.logged)) << log.text().toStdString();
    }
}
