#pragma once

// The account requests. Failures come back as an error text ("Exception: "
// followed by the server's message or the call's fixed text), never thrown.

#include "models/account/account_model.h"

#include <QCoroTask>

#include <optional>
#include <variant>

template <class T>
struct Result {
    std::optional<T> value;
    QString error;
    bool ok() const { return value.has_value(); }
};

class AccountService {
public:
    // A record with every field empty, and nothing sent, when no token is stored.
    QCoro::Task<Result<AccountModel>> fetchAccountDetails(std::optional<qint64> id = std::nullopt) const;
    QCoro::Task<Result<bool>> deleteAccount() const;
};
