/*
 * Adds groups of rows to a filter drawer body, each bound to one field of the given
 * ContactFilterController. A multi-select row gets four things: the field to edit, a label
 * function, a page fetcher and a function giving each option its identity. The fetchers go through
 * viaHome, which is handed the home pointer, the fetch method to call, the page and the search
 * text. The order of the calls, and of the addRow calls inside them, is the order of the rows on
 * screen.
 */
#include "pages/contacts/contact_filter_rows.h"

#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/contact_filter_controller.h"
#include "pages/contacts/home_option_loader.h"

namespace contact_filter_rows {

void addCallRows(FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h)
{
    // Options are told apart by value and only shown by label, so a reworded label still matches
    // an earlier choice.
    const auto byValue = [](const json::Object& o) { return json::Reader(o).string("value"); };
    const auto byLabel = [](const json::Object& o) { return json::Reader(o).string("label"); };
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Call Remark"), &f->selectedCallRemarks, byLabel,
        [h](int page, QString search) {
            // The QPointer is copied into the callback and handed over on each request. If the
            // home object goes away while the drawer is open, it reads as null instead of
            // dangling.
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
}

void addCompanyRow(FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h)
{
    // Identity is the id as text, for example "42", so two companies with the same name remain
    // separate choices.
    body->addRow(new FilterMultiSelectRow<CompanyInfo>(
        QStringLiteral("Company"), &f->selectedCompanies, [](const CompanyInfo& x) { return x.companyName; },
        [h](int page, QString search) {
            return viaHome<CompanyInfo>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchCompanyOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const CompanyInfo& x) { return QString::number(x.id); }));
}

void addContactRows(FilterDrawerBody* body, ContactFilterController* f)
{
    // The rows keep the addresses of the filter's fields, so f has to outlive the body they are
    // added to.
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &f->emailController));
    body->addRow(new FilterTextRow(QStringLiteral("Corporate Phone"), &f->corporatePhoneController));
    body->addRow(new FilterTextRow(QStringLiteral("Seniority"), &f->seniorityController));
    body->addRow(new FilterTextRow(QStringLiteral("Departments"), &f->departmentsController));
    // Both choices are fixed here, so unlike the option lists this row needs no home object.
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Assignation Status"),
        { QStringLiteral("Assigned Contacts"), QStringLiteral("UnAssigned Contacts") }, &f->assignationStatus));
}

void addCountryAndSourceRows(FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h)
{
    // The string serves as label and identity at once, so two equal country names count as one
    // option. "Source" below works the same way.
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
}

void addCreatedAndBusinessRows(
    FilterDrawerBody* body, ContactFilterController* f, QPointer<HomeOptions> h, QString (*label)(const json::Object&))
{
    // One row edits two fields, the start and the end of the range.
    body->addRow(
        new FilterDateRangeRow(QStringLiteral("Created On"), &f->createdStartController, &f->createdEndController));
    // label is a plain function pointer, so a caller can pass a function or a lambda without
    // captures. Identity comes from optionIdText and not from the label, which keeps two
    // businesses both shown as "Unknown" apart.
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Business"), &f->selectedBusinesses, label,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchBusinessOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        &optionIdText));
}

} // namespace contact_filter_rows
