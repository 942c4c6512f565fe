#include "controller/account_controller.h"

#include "controller/auth_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/account_service.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QTimer>

void AccountController::onInit()
{
    if (auto* auth = core::find<AuthController>())
        connect(auth, &AuthController::sessionEnded, this, [this] { clearState(); });
    loadData();
}

void AccountController::loadAppVersion()
{
    appVersion = QStringLiteral("V ") + QStringLiteral(KESTRUM_VERSION);
}

void AccountController::loadData()
{
    loadAppVersion();
    QPointer<AccountController> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        QString stored = Session::businessId;
        if (stored.isEmpty())
            stored = SharedPref::readString(QString::fromLatin1(prefkeys::userBusinessIdKey));
        bool ok = false;
        const qint64 id = stored.toLongLong(&ok);
        auto run = [](QPointer<AccountController> s, std::optional<qint64> businessId) -> QCoro::Task<> {
            co_await s->fetchAccountDetails(businessId);
            if (s)
                QCoro::connect(s->getWorkflowSidebar(), s.data(), [] {});
        };
        QCoro::connect(run(self, ok && id >= 1 ? std::optional<qint64>(id) : std::nullopt), self.data(), [] {});
    });
}

QCoro::Task<> AccountController::fetchAccountDetails(std::optional<qint64> id)
{
    QPointer<AccountController> self(this);
    isLoading = true;
    const auto result = co_await AccountService().fetchAccountDetails(id);
    if (!self)
        co_return;
    if (result.ok())
        account = *result.value;
    else
        errorMessage = result.error;
    isLoading = false;
}

QCoro::Task<> AccountController::getWorkflowSidebar()
{
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return;
    QPointer<AccountController> self(this);
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::getWorkflowSidebar(), true);
    if (!self || !endpoint::judge(r, { 200 }, {}).ok())
        co_return;
    const auto obj = json::parseObject(r.body);
    const auto workflows = obj ? activeWorkflowsFromPreference(*obj) : std::nullopt;
    if (!workflows) {
        qCDebug(lcApp) << "Workflow Sidebar Error: the preference is not readable";
        co_return;
    }
    sidebarWorkflows.assign(*workflows);
}

QCoro::Task<> AccountController::deleteAccount()
{
    const auto& current = account.peek();
    if (!current || !current->id) {
        customSnackBar(QStringLiteral("Error"), ToastType::failed);
        co_return;
    }
    if (isDeleting.peek())
        co_return;
    QPointer<AccountController> self(this);
    isDeleting = true;
    const auto result = co_await AccountService().deleteAccount();
    if (!self)
        co_return;
    isDeleting = false;
    if (!result.ok()) {
        customSnackBar(result.error, ToastType::failed);
        co_return;
    }
    customSnackBar(QStringLiteral("Account deleted successfully"), ToastType::success);
    // The account is gone: nothing of its session may stay behind.
    KeyValueBox::erase();
    SharedPref::resetData();
    Session::clear();
    if (auto* auth = core::find<AuthController>())
        Q_EMIT auth->sessionEnded();
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    core::Navigator::instance().offAll(QStringLiteral("/login"));
}

void AccountController::clearState()
{
    account = std::nullopt;
    errorMessage = QString();
    isLoading = false;
    isDeleting = false;
    sidebarWorkflows.clear();
}
