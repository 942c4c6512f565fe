// HomeOptions: the call-status and call-remark option lists, the
// industries and the count of the companies screen's tab.

#include "controller/home_options.h"

#include "controller/access/access_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/home_contacts.h"
#include "controller/my_companies_controller.h"
#include "core/service_locator.h"
#include "models/company/industry_model.h"
#include "service/api_path.h"
#include "service/company_service.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// One option list (call statuses or call remarks) from the server into its
// observable list; a refusal or an unreadable answer only logs and keeps the list.
// The options at `url` into `list`; the short reason when they could not be
// read (the list keeps what it held), else an empty text.
QCoro::Task<QString> loadOptionList(QPointer<HomeOptions> self, QString url,
    core::RxList<DropdownOptionModel> HomeOptions::*list, QString kind, QString caller)
{
    const EndpointReply reply = co_await endpoint::get(url, QStringLiteral("Failed to load ") + kind.toLower());
    // An empty text also stands for success, so a caller cannot tell from the result that the
    // controller went away during the request.
    if (!self)
        co_return QString();
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "Failed to fetch" << kind.toLower();
        co_return reply.error;
    }
    // Reading the body is a second wait, during which the controller can be destroyed too, hence
    // another check of `self` before the list is assigned.
    paged::BodyRead<QList<DropdownOptionModel>> read = co_await dropdown_options::readVisibleOptions(reply.body);
    if (!self)
        co_return QString();
    if (!read.page) {
        qCDebug(lcApp).noquote() << caller + QStringLiteral(" error: ") << read.error;
        co_return QStringLiteral("Failed to load ") + kind.toLower();
    }
    (self->*list).assign(std::move(*read.page));
    qCDebug(lcApp).noquote() << kind + QStringLiteral(" Loaded: ") << (self->*list).peek().size();
    co_return QString();
}

// The rows a company tab's controller holds; 0 when it was never built (a
// count builds nothing).
template <class C, class Rows> int homeCompanyTabRows(Rows C::*rows)
{
    auto& locator = core::ServiceLocator::instance();
    // This test has to precede `find`, so that asking for a count leaves an unopened tab's
    // controller unbuilt.
    if (!locator.isPrepared<C>())
        return 0;
    return int((locator.find<C>()->*rows).state.rowCount());
}

} // namespace

HomeOptions* HomeOptions::find()
{
    return HomeContacts::find();
}

// What a tab index means depends on the role. Index 1 counts `MyCompaniesController` rows for a
// master admin and `CompanyListController` rows for anyone else; index 2 counts the latter for a
// master admin and gives 0 otherwise.
int HomeOptions::getCurrentCompanyTabCount() const
{
    auto& locator = core::ServiceLocator::instance();
    const auto* access = locator.find<AccessController>();
    // Without an access controller the role counts as not master admin.
    const bool master = access && access->currentRole.peek() == UserRole::masterAdmin;
    switch (companyTabIndex.peek()) {
    case 0:
        return homeCompanyTabRows(&CompaniesController::all);
    case 1:
        return master ? homeCompanyTabRows(&MyCompaniesController::list)
                      : homeCompanyTabRows(&CompanyListController::lists);
    case 2:
        return master ? homeCompanyTabRows(&CompanyListController::lists) : 0;
    default:
        return 0;
    }
}

void HomeOptions::loadCallOptionsOnce()
{
    // The token is checked before the flag is set, so a call made without a session does not use
    // up the single attempt and a later call can still load.
    if (m_callOptionsAsked || SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    // The flag records that the lists were asked for, not that they arrived: after a failure this
    // method does not ask again, while the two fetch methods can still be called directly.
    m_callOptionsAsked = true;
    // Both requests are started without waiting, so they overlap and may finish in either order.
    // The empty handlers drop the returned reason; a caller that wants it awaits the fetch method
    // itself.
    QCoro::connect(fetchCallStatusFromApi(), this, [](const QString&) {});
    QCoro::connect(fetchCallRemarkFromApi(), this, [](const QString&) {});
}

QCoro::Task<QString> HomeOptions::fetchCallStatusFromApi()
{
    co_return co_await loadOptionList(this, ApiPath::getContactsCallStatus(), &HomeOptions::callStatusList,
        QStringLiteral("Call Status"), QStringLiteral("fetchCallStatusFromApi"));
}

QCoro::Task<QString> HomeOptions::fetchCallRemarkFromApi()
{
    co_return co_await loadOptionList(this, ApiPath::getContactsCallRemark(), &HomeOptions::callRemarkList,
        QStringLiteral("Call Remark"), QStringLiteral("fetchCallRemarkFromApi"));
}

QCoro::Task<> HomeOptions::fetchIndustries()
{
    QPointer<HomeOptions> self(this);
    isIndustriesLoading = true;
    industriesError = QString();
    const auto result = co_await CompanyService().fetchIndustryNames();
    if (!self)
        co_return;
    // Only a successful answer replaces the names; on failure the old ones stay beside the new
    // error text.
    if (result.ok())
        industryNames.assign(*result.value);
    else
        industriesError = result.error;
    // Lowered last, once the names or the error are in place, so the end of loading is not
    // announced ahead of its outcome.
    isIndustriesLoading = false;
}

QCoro::Task<> HomeOptions::ensureIndustriesLoaded()
{
    // A load already running makes this return at once, so finishing the await does not mean that
    // the names are there.
    if (!industryNames.peek().isEmpty() || isIndustriesLoading.peek())
        co_return;
    co_await fetchIndustries();
}

QStringList HomeOptions::industryNameList() const
{
    QStringList names;
    QSet<QString> seen;
    for (const QString& raw : industryNames.value()) {
        const QString name = raw.trimmed();
        // The set gives the quick repeat check while the list keeps the order of first appearance,
        // which the sort below relies on for ties.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    // Lower-casing is for comparison only, so "banking", "Energy", "Retail" come out in that order
    // with their spelling unchanged.
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}
