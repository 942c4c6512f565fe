#pragma once

// The two actions of the sign-in page: sign-in by e-mail and password, and
// the request for a one-time code by e-mail or phone. Both go to the main
// API without a bearer token and without the refresh-and-retry step.

#include "core/controller.h"
#include "core/observable.h"
#include "service/endpoint.h"
#include "utils/json.h"

#include <QCoroTask>

class LoginController : public core::Controller {
    Q_OBJECT
public:
    // True while a request of this controller runs (both share it).
    core::Rx<bool> isLoading { false };

    // The texts as typed, not trimmed. True once the session is stored and
    // the way to /home has started.
    QCoro::Task<bool> loginWithCredentials(QString email, QString password);
    // `contact` is an e-mail address, or "+", the calling code and the
    // national number run together; `loginType` is "email" or "phone".
    QCoro::Task<> sendLoginOTP(QString contact, QString loginType);

    // The body of a code request, shared with the resend of the code page so
    // the two stay identical. A phone contact is split at its calling code.
    static json::Object loginOtpBody(const QString& contact, const QString& loginType);
    // The toast of a failed sign-in: what happened, in words (no server
    // body): cannot reach the server, no answer in time, the server's short
    // detail of a 400, "No Active Account Found!" for 401 and 403, else the
    // server answered unexpectedly (with its status when not 200).
    static QString signInFailureText(const EndpointReply& reply);

private:
    void prewarmHomeData();
};
