#pragma once

// The business sign-up request: one multipart POST to the main API through
// ApiService, without a bearer token and without the refresh-and-retry step
// (the user is not signed in). The picture is streamed from its file. Nothing
// of the form is ever logged.

#include "service/api_response.h"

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
    // A picture that cannot be opened comes back as a transport error.
    static QCoro::Task<ApiResponse> signUp(SignUpForm form, QString url);
};
