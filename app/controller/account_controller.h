#pragma once

// The signed-in user's account: the loaded record, the workflows the sidebar
// lists and the account deletion. Permanent; a logout clears its state.

#include "core/controller.h"
#include "core/observable.h"
#include "models/account/account_model.h"

#include <QCoroTask>

#include <optional>

class AccountController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<AccountModel>> account;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isDeleting { false };
    core::RxList<ActiveWorkflow> sidebarWorkflows;
    core::Rx<QString> errorMessage;
    core::Rx<QString> appVersion;

    // Returns at once: the version now, the account and the sidebar after the
    // current work (only with a stored token).
    void loadData();
    void loadAppVersion();
    QCoro::Task<> fetchAccountDetails(std::optional<qint64> id = std::nullopt);
    QCoro::Task<> getWorkflowSidebar();
    QCoro::Task<> deleteAccount();
    void clearState();

protected:
    void onInit() override;
};
