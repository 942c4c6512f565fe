// HomeController: the call-status and call-remark option lists and the
// industries.

#include "controller/home_controller.h"

#include "controller/home_controller_private.h"
#include "models/company/industry_model.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/company_service.h"
#include "utils/log.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// One option list (call statuses or call remarks) from the server into its
// observable list; a refusal or an unreadable answer only logs and keeps the list.
QCoro::Task<> loadOptionList(QPointer<HomeController> self, QString url,
    core::RxList<DropdownOptionModel> HomeController::*list, QString kind, QString caller)
{
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    // The wait may outlast the controller. QPointer turns null once the object is destroyed, so
    // this check has to come before `self->*list` is touched.
    if (!self)
        co_return;
    if (r.statusCode != 200) {
        qCDebug(lcApp).noquote() << "Failed to fetch" << kind.toLower();
        co_return;
    }
    QString error;
    // A false result means the body could not be read, with the reason in `error`. An empty list
    // that was read successfully still goes on and replaces the old entries.
    auto options = dropdown_options::visibleOptions(r.body, &error);
    if (!options) {
        qCDebug(lcApp).noquote() << caller + QStringLiteral(" error: ") << error;
        co_return;
    }
    (self->*list).assign(std::move(*options));
    qCDebug(lcApp).noquote() << kind + QStringLiteral(" Loaded: ") << (self->*list).peek().size();
}

} // namespace

QCoro::Task<> HomeController::fetchCallStatusFromApi()
{
    co_await loadOptionList(this, ApiPath::getContactsCallStatus(), &HomeController::callStatusList,
        QStringLiteral("Call Status"), QStringLiteral("fetchCallStatusFromApi"));
}

QCoro::Task<> HomeController::fetchCallRemarkFromApi()
{
    co_await loadOptionList(this, ApiPath::getContactsCallRemark(), &HomeController::callRemarkList,
        QStringLiteral("Call Remark"), QStringLiteral("fetchCallRemarkFromApi"));
}

// The loading flag goes up before the first wait, so a caller arriving meanwhile through
// `ensureIndustriesLoaded` sees it and starts no second request. A failed load sets the error text
// and leaves the names already held in place.
QCoro::Task<> HomeController::fetchIndustries()
{
    QPointer<HomeController> self(this);
    isIndustriesLoading = true;
    industriesError = QString();
    const auto result = co_await CompanyService().fetchIndustry();
    if (!self)
        co_return;
    if (result.ok())
        industryNames.assign(IndustryModel::parseNames(*result.value));
    else
        industriesError = result.error;
    isIndustriesLoading = false;
}

QCoro::Task<> HomeController::ensureIndustriesLoaded()
{
    // Names still empty after a failure or an empty answer do not count as loaded, so the next
    // call asks again.
    if (!industryNames.peek().isEmpty() || isIndustriesLoading.peek())
        co_return;
    co_await fetchIndustries();
}

QStringList HomeController::industryNameList() const
{
    QStringList names;
    QSet<QString> seen;
    for (const QString& raw : industryNames.value()) {
        const QString name = raw.trimmed();
        // Repeats are matched after trimming but with case kept: " Retail", "Retail" and "retail"
        // give "Retail" and "retail".
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    // Names differing only in case compare equal here, and the stable sort keeps them in their
    // incoming order.
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}
