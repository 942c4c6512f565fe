#pragma once

// The account requests. Failures come back as an error text ("Exception: "
// followed by the server's message or the call's fixed text), never thrown.

#include "models/account/account_model.h"
#include "service/service_result.h"

#include <QCoroTask>

#include <optional>
#include <variant>

class AccountService {
public:
    // A record with every field empty, and nothing sent, when no token is stored.
    QCoro::Task<Result<AccountModel>> fetchAccountDetails(std::optional<qint64> id = std::nullopt) const;
    QCoro::Task<Result<bool>> deleteAccount() const;
};
