#pragma once

// The session controller: the one shared token refresh and the logout.
//
// `refreshToken` is single-flight across the process: while a refresh runs,
// every further caller waits for it and gets its result. The new access token
// is stored, and the refresh marked as over, before any waiting caller
// resumes. A refresh the server refused (400, 401, 403), or a stored access
// token with no refresh token beside it, ends the session: the logout, and
// the sign-in page it opens says so (`takeSessionEndNotice`). This is the only place that decides
// it; requests that met the refusal just return their first answer.
// `logout` is single-flight too: overlapping logouts share one run.

#include "core/controller.h"
#include "service/session_refresher.h"

#include <QCoroTask>

#include <optional>

class AuthController : public core::Controller, public SessionRefresher {
    Q_OBJECT
public:
    using core::Controller::Controller;

    QCoro::Task<bool> refreshToken();
    QCoro::Task<RefreshOutcome> refreshTokenOutcome() override;
    QCoro::Task<> logout();
    // Starts a logout without waiting for it.
    void startLogout() override;

    static bool isRefreshing();
    static bool isLoggingOut();
    // What a renewal that found no server, or failed for now, says: the
    // words every page uses for the same state.
    static QString renewalFailureText(RefreshOutcome outcome);
    // Once, after the server ended the session: what the sign-in page says
    // ("Your session has expired. Sign in again."); else empty.
    static QString takeSessionEndNotice();

private:
    QCoro::Task<> endSessionAfterRefusal(std::optional<QString> detail);

protected:
    // Registered, it is the request path's refresher until it closes.
    void onInit() override { activate(); }
    void onClose() override { deactivate(); }

Q_SIGNALS:
    // After a logout or an account deletion cleared the session: controllers
    // that hold the user's state (role, account) clear theirs.
    void sessionEnded();
    // A renewal stored a new access token (whoever asked for it).
    void sessionRenewed();
};

// Signs out of the cloud platform's authentication service. That service
// cannot be reached from this build, so nothing is ever signed in to it;
// the call completes at once and never fails.
class GoogleSignInService {
public:
    static QCoro::Task<> signOut();
};
