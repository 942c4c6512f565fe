// Every page opened from the sidebar while its loads fail says what happened
// in the same sentence for the same state: one signed-in shell per state, a
// server behind it that fails every call in that way (the session's renewal
// aside, which succeeds), and each page's shown texts and toasts compared
// with the sentence `failure_text` gives the state.

#include "shell_nav_fixture.h"

#include "service/failure_text.h"

#include <httplib.h>

#include <QLabel>

#include <functional>
#include <thread>

using namespace testing_support;

using testing_support::deadAddress;

namespace {

// A server that renews the session and fails every other call with `fail`.
class FailingServer {
public:
    FailingServer(std::string renewedToken, std::function<void(httplib::Response&)> fail)
    {
        m_server.Post(
            "/token/refresh/", [token = std::move(renewedToken)](const httplib::Request&, httplib::Response& res) {
                res.set_content("{\"access\":\"" + token + "\"}", "application/json");
            });
        const auto failing = [fail](const httplib::Request&, httplib::Response& res) { fail(res); };
        m_server.Get(".*", failing);
        m_server.Post(".*", failing);
        m_server.Patch(".*", failing);
        m_server.Put(".*", failing);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~FailingServer()
    {
        m_server.stop();
        m_thread.join();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

void answer(httplib::Response& res, int status, const std::string& detail)
{
    res.status = status;
    res.set_content("{\"detail\":\"" + detail + "\"}", "application/json");
}

struct State {
    const char* what;
    failure_text::State state;
    // Empty for no server at all.
    std::function<void(httplib::Response&)> fail;
};

void PrintTo(const State& state, std::ostream* os)
{
    *os << state.what;
}

const State kStates[] {
    { "no server", failure_text::State::NoServer, {} },
    { "a 500", failure_text::State::ServerError,
        [](httplib::Response& res) { answer(res, 500, "A server error occurred."); } },
    { "a 429", failure_text::State::TooManyRequests,
        [](httplib::Response& res) { answer(res, 429, "Request was throttled."); } },
    { "a 403 after a good renewal", failure_text::State::NotAllowed,
        [](httplib::Response& res) { answer(res, 403, "You do not have permission to perform this action."); } },
    { "a 404", failure_text::State::NotFound, [](httplib::Response& res) { answer(res, 404, "Not found."); } },
    { "a 401 that stands after a good renewal", failure_text::State::SessionExpired,
        [](httplib::Response& res) { answer(res, 401, "Given token not valid for any token type"); } },
    { "an answer cut off", failure_text::State::Unreadable,
        [](httplib::Response& res) { res.set_content("{\"count\": 3, \"results\": [{\"id\"", "application/json"); } },
};

// The sidebar's pages that load what they show when they open. (The home's
// tabs keep the rows they loaded with the shell: a later failure shows over
// them only at a refresh.)
const char* const kPages[] { "brain", "linkedin", "campaigns", "templates", "meetings", "teams", "partners", "business",
    "invites", "master_companies", "master_contacts", "unsubscribe", "academy" };

// Words of a server, a transport or a status, never the program's.
const QStringList kRawWords { QStringLiteral("Given token"), QStringLiteral("throttled"),
    QStringLiteral("A server error occurred"), QStringLiteral("permission to perform"), QStringLiteral("Not found."),
    QStringLiteral("Server error"), QStringLiteral("Something went wrong"), QStringLiteral("Exception: "),
    QStringLiteral("Error: 4"), QStringLiteral("Error: 5"), QStringLiteral("(500)"), QStringLiteral(": 500"),
    QStringLiteral("(429)"), QStringLiteral(": 429"), QStringLiteral("(403)"), QStringLiteral("(404)") };

class FailureWordingWalkTest : public ShellNavTest, public ::testing::WithParamInterface<State> {
protected:
    // The texts the window shows.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        return texts;
    }
};

TEST_P(FailureWordingWalkTest, everyPageSaysTheStatesOneSentence)
{
    const State& state = GetParam();
    openShell(kMasterAdmin);
    window->resize(1200, 700);
    std::unique_ptr<FailingServer> failing;
    if (state.fail) {
        failing = std::make_unique<FailingServer>(server().issueAccessToken(kMasterAdmin.id, 900), state.fail);
        useBaseUrl(failing->baseUrl());
    } else {
        useBaseUrl(deadAddress());
    }
    const QString sentence = failure_text::sentence(state.state);
    for (const char* key : kPages) {
        SCOPED_TRACE(key);
        SidebarItem* entry = sidebar()->itemFor(QString::fromLatin1(key));
        ASSERT_TRUE(entry);
        ToastCapture toasts;
        click(entry);
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        const auto said = [&] {
            const QStringList seen = shownTexts() + toasts.messages();
            return std::any_of(seen.begin(), seen.end(), [&](const QString& t) { return t.contains(sentence); });
        };
        EXPECT_TRUE(spinUntil(said, std::chrono::seconds(5)))
            << shownTexts().join(u'|').toStdString() << " toasts: " << toasts.messages().join(u'|').toStdString();
        for (const QString& text : shownTexts() + toasts.messages())
            for (const QString& raw : kRawWords)
                EXPECT_FALSE(text.contains(raw)) << text.toStdString() << " holds " << raw.toStdString();
    }
    saveScreenshot(window.get(), QStringLiteral("failure_walk_%1_1200x700").arg(int(state.state)));
}

INSTANTIATE_TEST_SUITE_P(States, FailureWordingWalkTest, ::testing::ValuesIn(kStates),
    [](const ::testing::TestParamInfo<State>& info) { return "state" + std::to_string(info.index); });

} // namespace
