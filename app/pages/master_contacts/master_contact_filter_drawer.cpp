#include "pages/master_contacts/master_contact_filter_drawer.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/home_options.h"
#include "pages/contacts/home_option_loader.h"
#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>

namespace {

QString partnerLabel(const json::Object& o)
{
    const json::Reader r(o);
    if (const json::Value* user = r.get("user"); user && user->is_object())
        return json::Reader(user->get_object()).string("name");
    return r.string("name");
}

QString businessLabel(const json::Object& o)
{
    const json::Reader r(o);
    QString name = r.string("name");
    if (name.isEmpty())
        name = r.string("business_name");
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

} // namespace

FilterDrawerBody* createMasterContactFilterBody()
{
    auto* ctrl = core::find<MasterContactsController>();
    // The shell's home controller (the /home route's binding) serves the option lists.
    QPointer<HomeOptions> h(HomeOptions::find());
    QPointer<MasterContactsController> c(ctrl);
    QPointer<FilterDrawerBody> guard;
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"),
        [c] {
            if (c)
                QCoro::connect(c->clearMasterContactsFilter(), c.data(), [] {});
        },
        {});
    guard = body;
    body->header()->applyButton()->setAction([c, guard] {
        if (guard)
            closeFilterDrawer(guard);
        if (c)
            QCoro::connect(c->applyMasterContactsFilters(), c.data(), [] {});
    });
    if (!ctrl)
        return body;
    ContactFilterController* f = &ctrl->filter;
    const auto byValue = [](const json::Object& o) { return json::Reader(o).string("value"); };
    const auto byLabel = [](const json::Object& o) { return json::Reader(o).string("label"); };
    body->addRow(new FilterTextRow(QStringLiteral("Title"), &f->titleController));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Call Remark"), &f->selectedCallRemarks, byLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchCallRemarkOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        byValue));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Call Status"), &f->selectedCallStatuses, byLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchCallStatusOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        byValue));
    body->addRow(new FilterTextRow(QStringLiteral("Product Tags"), &f->productTagsController));
    body->addRow(new FilterMultiSelectRow<CompanyInfo>(
        QStringLiteral("Company"), &f->selectedCompanies, [](const CompanyInfo& x) { return x.companyName; },
        [h](int page, QString search) {
            return viaHome<CompanyInfo>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchCompanyOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const CompanyInfo& x) { return QString::number(x.id); }));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &f->emailController));
    body->addRow(new FilterTextRow(QStringLiteral("Corporate Phone"), &f->corporatePhoneController));
    body->addRow(new FilterTextRow(QStringLiteral("Seniority"), &f->seniorityController));
    body->addRow(new FilterTextRow(QStringLiteral("Departments"), &f->departmentsController));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Assignation Status"),
        { QStringLiteral("Assigned Contacts"), QStringLiteral("UnAssigned Contacts") }, &f->assignationStatus));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Assigned To"), &f->selectedAssignees, &partnerLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchPartners(p, std::move(t)); }, page,
                std::move(search));
        },
        &optionIdText));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Country"), &f->selectedCountries, [](const QString& s) { return s; },
        [h](int page, QString search) {
            return viaHome<QString>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchCountryOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const QString& s) { return s; }));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Source"), &f->selectedSources, [](const QString& s) { return s; },
        [h](int page, QString search) {
            return viaHome<QString>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchSourceOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const QString& s) { return s; }));
    body->addRow(
        new FilterDateRangeRow(QStringLiteral("Created On"), &f->createdStartController, &f->createdEndController));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Business"), &f->selectedBusinesses, &businessLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchBusinessOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        &optionIdText));
    return body;
}

QCoro::Task<> showMasterContactFilterDrawerDesktop(QWidget* context)
{
    co_await showFilterDrawer(context, createMasterContactFilterBody());
}
