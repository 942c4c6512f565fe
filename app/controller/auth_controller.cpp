#include "controller/auth_controller.h"

#include "core/navigator.h"
#include "core/one_shot.h"
#include "service/auth_service.h"
#include "service/failure_text.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>

#include <utility>

namespace {

// Process-wide refresh state: the in-flight flag is "result != nullptr".
struct RefreshState {
    std::shared_ptr<core::OneShot<RefreshOutcome>> result;
};
RefreshState& refreshState()
{
    static RefreshState s;
    return s;
}

std::shared_ptr<core::OneShot<bool>>& logoutInFlight()
{
    static std::shared_ptr<core::OneShot<bool>> s;
    return s;
}

const QString kLoginRoute = QStringLiteral("/login");

// What the sign-in page says when it opens after a session the server ended.
QString& sessionEndNotice()
{
    static QString s;
    return s;
}

} // namespace

QString AuthController::renewalFailureText(RefreshOutcome outcome)
{
    return outcome == RefreshOutcome::Unreachable ? failure_text::unreachable() : failure_text::sessionNotRenewed();
}

QString AuthController::takeSessionEndNotice()
{
    return std::exchange(sessionEndNotice(), QString());
}

bool AuthController::isRefreshing()
{
    return refreshState().result != nullptr;
}

bool AuthController::isLoggingOut()
{
    return logoutInFlight() != nullptr;
}

QCoro::Task<bool> AuthController::refreshToken()
{
    co_return (co_await refreshTokenOutcome()) == RefreshOutcome::Refreshed;
}

QCoro::Task<RefreshOutcome> AuthController::refreshTokenOutcome()
{
    auto& state = refreshState();
    if (state.result) {
        auto running = state.result;
        co_return co_await running->wait();
    }
    // Flag and shared result are set before the first suspension, so every
    // later caller joins this refresh.
    auto result = std::make_shared<core::OneShot<RefreshOutcome>>();
    state.result = result;
    // The refresh is over before anyone waiting hears of it: a waiter that
    // asks again starts a fresh refresh instead of joining the finished one.
    auto finish = [result](RefreshOutcome outcome) {
        if (refreshState().result == result)
            refreshState().result.reset();
        result->complete(outcome);
        return outcome;
    };
    QPointer<AuthController> self(this);

    const QString refresh = SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey));
    if (refresh.isEmpty()) {
        // Nothing can renew a stored access token: that session is over. With
        // nothing stored at all there is no session to end.
        const bool sessionStored = !SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty();
        finish(RefreshOutcome::Refused);
        if (sessionStored && self)
            co_await self->endSessionAfterRefusal(std::nullopt);
        co_return RefreshOutcome::Refused;
    }

    json::Object body;
    body["refresh"] = json::toJsonString(refresh);
    const EndpointReply reply = co_await auth_calls::refreshToken(std::move(body));

    if (reply.unanswered()) {
        qCDebug(lcAuth).noquote() << "Error refreshToken =>" << reply.error;
        co_return finish(RefreshOutcome::Unreachable);
    }
    qCDebug(lcAuth) << "refreshToken StatusCode =>" << reply.status;

    if (reply.ok()) {
        const auto answer = json::parseObject(reply.body);
        const auto access = answer ? json::Reader(*answer, json::Rule::Strict).optString("access") : std::nullopt;
        if (!access || access->isEmpty()) {
            qCDebug(lcAuth) << "Error refreshToken => the answer holds no access token";
            co_return finish(RefreshOutcome::Failed);
        }
        SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), *access);
        finish(RefreshOutcome::Refreshed);
        if (self)
            Q_EMIT self->sessionRenewed();
        co_return RefreshOutcome::Refreshed;
    }

    if (reply.badRequest() || reply.denied()) {
        // Waiting callers go on at once; the logout below is shared with theirs.
        finish(RefreshOutcome::Refused);
        const auto answer = json::parseObject(reply.body);
        const auto detail = answer ? json::Reader(*answer, json::Rule::Strict).optString("detail") : std::nullopt;
        if (self)
            co_await self->endSessionAfterRefusal(detail);
        co_return RefreshOutcome::Refused;
    }

    co_return finish(RefreshOutcome::Failed);
}

QCoro::Task<> AuthController::endSessionAfterRefusal(std::optional<QString> detail)
{
    // The one place that decides: a refresh the server refused ends the session.
    // The server's words are about its tokens; the sign-in page says what
    // happened in the program's.
    qCDebug(lcAuth).noquote() << "Error refreshToken => the session ended:"
                              << (detail && !detail->trimmed().isEmpty() ? *detail : QStringLiteral("(no detail)"));
    sessionEndNotice() = failure_text::sessionExpired();
    co_await logout();
}

void AuthController::startLogout()
{
    QCoro::connect(logout(), this, [] {});
}

QCoro::Task<> AuthController::logout()
{
    if (auto running = logoutInFlight()) {
        co_await running->wait();
        co_return;
    }
    auto done = std::make_shared<core::OneShot<bool>>();
    logoutInFlight() = done;
    QPointer<AuthController> self(this);

    co_await GoogleSignInService::signOut();

    // Every clearing step runs, whatever happened before it: a session must
    // never survive a logout half-done.
    KeyValueBox::erase();
    SharedPref::resetData();
    Session::clear();
    if (self)
        Q_EMIT self->sessionEnded();
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    co_await SharedPref::flushSecrets();

    bool ok = true;
    auto& nav = core::Navigator::instance();
    if (nav.currentRoute() != kLoginRoute)
        ok = nav.offAll(kLoginRoute);
    if (!ok)
        customSnackBar(QStringLiteral("Failed to logout. Please try again."), ToastType::failed);

    logoutInFlight().reset();
    done->complete(ok);
}

QCoro::Task<> GoogleSignInService::signOut()
{
    co_return;
}
