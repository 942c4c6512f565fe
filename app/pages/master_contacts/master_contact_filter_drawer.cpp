/*
 * Builds the filter drawer for master contacts. Its rows are bound to the fields of the
 * controller's own filter, so an edit lands there at once, and the body's two actions start the
 * controller's clear and apply coroutines. Options that must be looked up come from the home
 * controller, which is held weakly because a lookup can outlast it. The desktop entry point shows
 * the same body and waits on the drawer.
 */
#include "pages/master_contacts/master_contact_filter_drawer.h"

#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/home_options.h"
#include "pages/contacts/contact_filter_rows.h"
#include "pages/contacts/home_option_loader.h"
#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>

namespace {

// Takes the name from a nested "user" object when there is one, otherwise from the entry itself:
// both {"user":{"name":"Ann"}} and {"name":"Ann"} give "Ann".
QString partnerLabel(const json::Object& o)
{
    const json::Reader r(o);
    if (const json::Value* user = r.get("user"); user && user->is_object())
        return json::Reader(user->get_object()).string("name");
    return r.string("name");
}

// Tries "name", then "business_name", and falls back to "Unknown", so an option never shows as a
// blank line.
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
    // The controller is also the context of both coroutines, so neither is tied to the drawer,
    // which may close while they run.
    auto* body = filterDrawerBodyFor(
        c, [](MasterContactsController& m) { QCoro::connect(m.clearMasterContactsFilter(), &m, [] {}); },
        [](MasterContactsController& m) { QCoro::connect(m.applyMasterContactsFilters(), &m, [] {}); });
    // Without a controller there is no filter to bind to; the body is returned with its actions
    // but no rows.
    if (!ctrl)
        return body;
    // The rows keep pointers into this filter, so the controller must outlive the body.
    ContactFilterController* f = &ctrl->filter;
    body->addRow(new FilterTextRow(QStringLiteral("Title"), &f->titleController));
    contact_filter_rows::addCallRows(body, f, h);
    body->addRow(new FilterTextRow(QStringLiteral("Product Tags"), &f->productTagsController));
    contact_filter_rows::addCompanyRow(body, f, h);
    contact_filter_rows::addContactRows(body, f);
    // Options are fetched a page at a time for the typed search, labelled by partnerLabel() and
    // told apart by optionIdText().
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Assigned To"), &f->selectedAssignees, &partnerLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeOptions* x, int p, QString t) { return x->fetchPartners(p, std::move(t)); }, page,
                std::move(search));
        },
        &optionIdText));
    contact_filter_rows::addCountryAndSourceRows(body, f, h);
    contact_filter_rows::addCreatedAndBusinessRows(body, f, h, &businessLabel);
    return body;
}

QCoro::Task<> showMasterContactFilterDrawerDesktop(QWidget* context)
{
    co_await showFilterDrawer(context, createMasterContactFilterBody());
}
