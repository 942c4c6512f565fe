#pragma once

// The account requests. Failures come back as an error text, never thrown:
// the server's message or the call's fixed text for a refusal, the
// program's words (`failure_text`) for no answer, an answer that cannot be
// read, a session that could not be renewed, an odd status and the states
// every page words alike (a 5xx, a 429, a refused load).

#include "models/account/account_model.h"
#include "service/service_result.h"

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <optional>
#include <variant>

class AccountService {
public:
    // A record with every field empty, and nothing sent, when no token is stored.
    QCoro::Task<Result<AccountModel>> fetchAccountDetails(std::optional<qint64> id = std::nullopt) const;
    QCoro::Task<Result<AccountModel>> updateAccount(boost::json::object body, qint64 id) const;
    // The account goes only with its password, which the server checks again.
    QCoro::Task<Result<bool>> deleteAccount(QString password) const;

    // The server's answer to a password change: its message (or the fixed
    // one) and whether it took the change.
    struct PasswordChange {
        bool ok = false;
        QString message;
    };
    QCoro::Task<PasswordChange> changePassword(QString oldPassword, QString newPassword) const;
};
