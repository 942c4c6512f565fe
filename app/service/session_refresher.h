#pragma once

// What the request path needs from the session: one shared renewal of the
// access token, and the end of the session. The session controller
// implements it; the request path reaches it through `active()` and so knows
// no controller.

#include <QCoroTask>

enum class RefreshOutcome {
    Refreshed, // a new access token is stored
    Refused, // the server refused the refresh, or no refresh token is stored: the session is over
    Failed, // a transient failure (a 5xx, a malformed answer): the session stays
    Unreachable, // no answer came (no connection, a time-out): the session stays
};

class SessionRefresher {
public:
    // The refresher that activated itself last and is still active; nullptr
    // when there is none (no session controller is registered).
    static SessionRefresher* active();

    virtual QCoro::Task<RefreshOutcome> refreshTokenOutcome() = 0;
    // Starts a logout without waiting for it.
    virtual void startLogout() = 0;

protected:
    SessionRefresher() = default;
    // Deactivates.
    virtual ~SessionRefresher();
    void activate();
    void deactivate();
    SessionRefresher(const SessionRefresher&) = delete;
    SessionRefresher& operator=(const SessionRefresher&) = delete;
};
