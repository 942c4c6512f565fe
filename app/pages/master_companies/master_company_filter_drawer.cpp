/*
 * Builds the filter drawer for the master companies. The rows work directly on the controller's
 * observable selections, except for the two ranges, which pass through a bridge that converts
 * between the slider's type and the controller's. Industry, business and country options come from
 * two other controllers, created if absent and asked to load if their lists are empty. The desktop
 * entry point wraps a newly built body in a drawer and waits for it.
 */
#include "pages/master_companies/master_company_filter_drawer.h"

#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "controller/master_company_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "pages/companies/company_filter_drawer.h"

#include <QPointer>

namespace {

// The sliders store a `RangeValues`; the controller its own range type.
class MasterCompanyRangeBridge : public QObject {
public:
    // Links each range in both directions: a change in the controller, such as a cleared filter,
    // reaches the slider, and a moved slider reaches the controller.
    MasterCompanyRangeBridge(MasterCompanyController* ctrl, QObject* parent)
        : QObject(parent)
    {
        QPointer<MasterCompanyController> c(ctrl);
        ctrl->employeeRange.subscribe(lifetime, [this](const CompanyRange& r) {
            employees = RangeValues { r.start, r.end };
        });
        ctrl->revenueRange.subscribe(lifetime, [this](const CompanyRange& r) {
            revenue = RangeValues { r.start, r.end };
        });
        // A moved slider writes the range and the separate whole-number limits, so the two stay in
        // agreement. The casts cut fractions: 150.7 becomes 150.
        employees.changes(lifetime, [c](const RangeValues& v) {
            if (!c)
                return;
            c->employeeRange = CompanyRange { v.start, v.end };
            c->minEmployees = int(v.start);
            c->maxEmployees = int(v.end);
        });
        revenue.changes(lifetime, [c](const RangeValues& v) {
            if (!c)
                return;
            c->revenueRange = CompanyRange { v.start, v.end };
            c->minRevenue = qint64(v.start);
            c->maxRevenue = qint64(v.end);
        });
    }

    core::Rx<RangeValues> employees;
    core::Rx<RangeValues> revenue;
    // Declared last and so destroyed first: the subscriptions, some of which capture `this`, are
    // tied to it and must not outlive the two values above.
    core::Lifetime lifetime;
};

// Wraps an immediate result in the task type that the row's loader returns. The parameters are
// values because a coroutine's reference parameters could dangle once the caller has moved on.
QCoro::Task<QList<QString>> masterFilterStatic(QStringList all, int page, QString search)
{
    co_return company_filter::staticOptions(all, page, search);
}

QCoro::Task<PickerPage<json::Object>> masterFilterPartners(
    QPointer<MasterCompanyController> c, int page, QString search)
{
    // A drawer may ask for a page after the controller has gone; it then gets an empty page
    // instead of a call through null.
    if (!c)
        co_return PickerPage<json::Object>();
    co_return PickerPage<json::Object>::of(co_await c->fetchPartners(page, std::move(search)));
}

// The name sits in a nested object: {"id": 7, "user": {"name": "N"}} gives "N". If "user" is
// absent or not an object, the name is empty.
QString masterFilterUserName(const json::Object& o)
{
    const json::Reader r(o);
    if (const json::Value* user = r.get("user"); user && user->is_object())
        return json::Reader(user->get_object()).string("name");
    return {};
}

// Reads the outer "id", not one inside "user". An integer 7 becomes "7"; what can't be read as an
// integer is read as a string.
QString masterFilterUserId(const json::Object& o)
{
    const json::Reader r(o, json::Rule::Convert);
    if (const auto id = r.optInteger("id"))
        return QString::number(*id);
    return r.string("id");
}

} // namespace

FilterDrawerBody* createMasterCompanyFilterBody()
{
    MasterCompanyController* ctrl
        = core::isRegistered<MasterCompanyController>() ? core::find<MasterCompanyController>() : nullptr;
    QPointer<MasterCompanyController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c, [](MasterCompanyController& m) { QCoro::connect(m.clearMasterCompanyFilter(), &m, [] {}); },
        [](MasterCompanyController& m) { QCoro::connect(m.applyMasterCompanyFilter(), &m, [] {}); });
    body->setObjectName(QStringLiteral("masterCompanyFilterBody"));
    // Without a controller there is nothing for the rows to bind to, so the body comes back
    // without them.
    if (!ctrl)
        return body;

    auto* companies = core::findOrPut<CompaniesController>();
    auto* countries = core::findOrPut<CountryController>();
    // Each of these three loads starts just when its list is empty, so reopening the drawer
    // doesn't fetch lists already held. They run in the background while the body is built.
    if (countries->countries.peek().isEmpty())
        QCoro::connect(countries->loadCountries(), countries, [] {});
    if (companies->industries.peek().isEmpty())
        QCoro::connect(companies->getIndustries(), companies, [] {});
    if (companies->businessNames.peek().isEmpty())
        QCoro::connect(companies->getBusinessName(), companies, [] {});
    // The option loaders below run after this function has returned, so they hold a guarded
    // pointer.
    QPointer<CompaniesController> names(companies);

    // The slider rows point into this bridge; as a child of the body it stays after this function
    // ends and is freed with the body.
    auto* ranges = new MasterCompanyRangeBridge(ctrl, body);
    const auto text = [](const QString& s) { return s; };
    body->addRow(new FilterRangeSliderRow(
        QStringLiteral("Employees"), &ranges->employees, 0, 10000, 100, &company_filter::employeesLabel));
    // The list is read when options are asked for, not when the row is built, so industries that
    // arrive in the meantime are included.
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Industry"), &ctrl->selectedIndustries, text,
        [names](int page, QString search) {
            return masterFilterStatic(names ? names->industries.peek() : QStringList(), page, std::move(search));
        },
        text));
    body->addRow(new FilterNullableSingleSelectRow(
        QStringLiteral("Country"), countries->countries.peek(), &ctrl->selectedCountry));
    body->addRow(new FilterRangeSliderRow(
        QStringLiteral("Annual Revenue"), &ranges->revenue, 0, 100000000, 100, &company_filter::revenueLabel));
    // This row and the next load the same partners through masterFilterPartners but write to
    // separate selections.
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Updated By"), &ctrl->updatedByUsers, &masterFilterUserName,
        [c](int page, QString search) { return masterFilterPartners(c, page, std::move(search)); },
        &masterFilterUserId));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Created By"), &ctrl->createdByUsers, &masterFilterUserName,
        [c](int page, QString search) { return masterFilterPartners(c, page, std::move(search)); },
        &masterFilterUserId));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Business"), &ctrl->selectedBusinesses, text,
        [names](int page, QString search) {
            return masterFilterStatic(names ? names->businessNames.peek() : QStringList(), page, std::move(search));
        },
        text));
    return body;
}

// Builds a new body on each call, so the checks for empty option lists run again whenever the
// drawer is opened.
QCoro::Task<> showMasterCompanyFilterDrawerDesktop(QWidget* context)
{
    co_await showFilterDrawer(context, createMasterCompanyFilterBody());
}
