/*
 * Builds the desktop filter drawer for companies and wires its rows to the observables of
 * CompaniesController, so the controller holds the choices and the body can be thrown away and
 * built again. Apply and clear both recalculate the applied filters before they request companies.
 * The pickers get their options page by page, either cut from a list in memory or fetched through
 * the controller. Callbacks hold the controller through a QPointer, because they can run after it
 * is gone.
 */
#include "pages/companies/company_filter_drawer.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/service_locator.h"

#include <QPointer>

namespace company_filter {

// The person may sit under "user" or be the record itself; a "user" that is absent or not an
// object falls back to the record. With an email the label is the name, a bullet and the email,
// otherwise the name alone.
QString partnerDisplay(const json::Object& record)
{
    const json::Reader outer(record);
    const json::Value* user = outer.get("user");
    const json::Object& who = user && user->is_object() ? user->get_object() : record;
    const json::Reader r(who);
    const QString name = r.string("name");
    const QString email = r.string("email");
    return email.isEmpty() ? name : name + QStringLiteral(" • ") + email;
}

QStringList sources()
{
    return { QStringLiteral("Apollo"), QStringLiteral("KSA"), QStringLiteral("BuiltWith"), QStringLiteral("Mobile"),
        QStringLiteral("Gmail"), QStringLiteral("Form"), QStringLiteral("Manual") };
}

QString employeesLabel(double value)
{
    return FilterRangeSliderRow::defaultFormat(value);
}

QString revenueLabel(double value)
{
    return QStringLiteral("$") + FilterRangeSliderRow::defaultFormat(value);
}

// Gives a list already in memory the same awaitable form as a fetched page. The parameters are
// taken by value so that the coroutine keeps its own copies and does not depend on the caller's
// temporaries.
QCoro::Task<QList<QString>> staticPage(QStringList all, int page, QString search)
{
    co_return staticOptions(all, page, search);
}

QCoro::Task<PickerPage<json::Object>> partnersPage(QPointer<CompaniesController> c, int page, QString search)
{
    // Without a controller the picker gets an empty page instead of a call through a null pointer.
    if (!c)
        co_return PickerPage<json::Object>();
    co_return PickerPage<json::Object>::of(co_await c->fetchPartners(page, std::move(search)));
}

// Reads the id of the outer record, never that of a nested "user" as partnerDisplay does for the
// name. A numeric id 42 becomes "42"; an id that can't be read as an integer is taken as text.
QString partnerId(const json::Object& record)
{
    const json::Reader r(record, json::Rule::Convert);
    if (const auto id = r.optInteger("id"))
        return QString::number(*id);
    return r.string("id");
}

} // namespace company_filter

namespace {

// The slider stores a `RangeValues`; the controller holds its own range
// type. This mirrors the two ways, so the controller stays the one holder.
class CompanyFilterRangeBridge : public QObject {
public:
    CompanyFilterRangeBridge(CompaniesController* ctrl, QObject* parent)
        : QObject(parent)
    {
        QPointer<CompaniesController> c(ctrl);
        // Controller to slider: a range set elsewhere, such as by clearing the form, reaches the
        // slider through this.
        ctrl->employeeRange.subscribe(lifetime, [this](const CompanyRange& r) {
            employees = RangeValues { r.start, r.end };
        });
        // Slider to controller: a drag ends up in updateRange, so the controller has the range
        // before apply is pressed.
        employees.changes(lifetime, [c](const RangeValues& v) {
            if (c)
                c->updateRange(CompanyRange { v.start, v.end });
        });
    }

    core::Rx<RangeValues> employees;
    // Declared after employees so that it is destroyed first, while the value its subscriptions
    // use still exists.
    core::Lifetime lifetime;
};

} // namespace

// Returns a body without a parent, which the caller has to place or own. When no controller is
// registered it has no rows, and its clear and apply actions do nothing.
FilterDrawerBody* createCompanyFilterBody()
{
    CompaniesController* ctrl = core::isRegistered<CompaniesController>() ? core::find<CompaniesController>() : nullptr;
    QPointer<CompaniesController> c(ctrl);
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"),
        [c] {
            if (!c)
                return;
            // The form is emptied first, so that the applied filters and then the request are
            // worked out from the cleared choices. The drawer is not closed here, unlike on apply.
            c->clearFilterForm();
            c->calculateAppliedFilters();
            QCoro::connect(c->fetchCompanies(), c.data(), [] {});
        },
        {});
    body->setObjectName(QStringLiteral("companyFilterBody"));
    // The apply action closes the body it belongs to, so it holds it weakly and checks it before
    // use.
    QPointer<FilterDrawerBody> guard(body);
    body->header()->applyButton()->setAction([c, guard] {
        if (!c)
            return;
        c->calculateAppliedFilters();
        if (guard)
            closeFilterDrawer(guard);
        // The request is tied to the controller and not to the body, which may be gone once the
        // drawer closes. Nothing waits for the result here.
        QCoro::connect(c->fetchFilteredCompanies(), c.data(), [] {});
    });
    // The rows below take addresses of the controller's members, so none can be built without it.
    if (!ctrl)
        return body;

    CountryController* countries = core::findOrPut<CountryController>();
    // Each of these option lists is requested only while it is empty, so opening the drawer again
    // reuses what was loaded. The calls are not awaited, and the body is returned before they need
    // to finish.
    if (countries->countries.peek().isEmpty())
        QCoro::connect(countries->loadCountries(), countries, [] {});
    if (ctrl->industries.peek().isEmpty())
        QCoro::connect(ctrl->getIndustries(), ctrl, [] {});
    if (ctrl->businessNames.peek().isEmpty())
        QCoro::connect(ctrl->getBusinessName(), ctrl, [] {});

    // Owned by the body, because the slider row keeps a pointer to its employees value and needs
    // it for as long as the row lives.
    auto* ranges = new CompanyFilterRangeBridge(ctrl, body);
    const auto text = [](const QString& s) { return s; };
    // No Company Name, Website or Annual Revenue rows: the list's request
    // has no parameter for them, so they would filter nothing.
    body->addRow(new FilterRangeSliderRow(QStringLiteral("Employees"), &ranges->employees, 0,
        CompaniesController::kMaxEmployees, 100, &company_filter::employeesLabel));
    // The options are read whenever a page is asked for, not when the row is built, so industries
    // that arrive later are still offered.
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Industry"), &ctrl->selectedIndustries, text,
        [c](int page, QString search) {
            return company_filter::staticPage(c ? c->industries.peek() : QStringList(), page, std::move(search));
        },
        text));
    auto* country = new FilterNullableSingleSelectRow(
        QStringLiteral("Country"), countries->countries.peek(), &ctrl->selectedCountry);
    country->setObjectName(QStringLiteral("companyCountryRow"));
    body->addRow(country);
    // This row and the next share the partner fetch, label and id functions but store their
    // choices apart, so one person can be picked in both.
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Created By"), &ctrl->selectedCreatedBy, &company_filter::partnerDisplay,
        [c](int page, QString search) { return company_filter::partnersPage(c, page, std::move(search)); },
        &company_filter::partnerId));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Updated By"), &ctrl->selectedUpdatedBy, &company_filter::partnerDisplay,
        [c](int page, QString search) { return company_filter::partnersPage(c, page, std::move(search)); },
        &company_filter::partnerId));
    body->addRow(new FilterDateRangeRow(
        QStringLiteral("Created On"), &ctrl->createdOnStartController, &ctrl->createdOnEndController));
    // The sources are a fixed list, so this picker needs neither the controller nor a request for
    // its options.
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Source"), &ctrl->selectedSources, text,
        [](int page, QString search) {
            return company_filter::staticPage(company_filter::sources(), page, std::move(search));
        },
        text));
    // Reads its names at the time of asking, as the industry row does, and offers none if the
    // controller is gone.
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Business"), &ctrl->selectedBusinessNames, text,
        [c](int page, QString search) {
            return company_filter::staticPage(c ? c->businessNames.peek() : QStringList(), page, std::move(search));
        },
        text));
    return body;
}

// Builds a new body on every call; earlier choices reappear because the rows are bound to the
// controller's values.
QCoro::Task<> showCompanyFilterDrawerDesktop(QWidget* context)
{
    co_await showFilterDrawer(context, createCompanyFilterBody());
}
