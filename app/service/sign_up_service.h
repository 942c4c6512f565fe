#pragma once

// The business sign-up request: one multipart POST to the main API through
// ApiService, without a bearer token and without the refresh-and-retry step
// (the user is not signed in). The picture is streamed from its file. Nothing
// of the form is ever logged.

#include "service/endpoint.h"

#include <QString>

#include <QCoroTask>

struct SignUpForm {
    QString businessName;
    QString website;
    QString contactPerson;
    QString email;
    QString password;
    QString industry;
    QString role;
    QString loginType;
    QString picturePath; // empty: no picture part
};

class SignUpService {
public:
    // 200 or 201 is success; a picture that cannot be opened comes back
    // unanswered, as a transport error.
    static QCoro::Task<EndpointReply> signUp(SignUpForm form, QString url);
};
