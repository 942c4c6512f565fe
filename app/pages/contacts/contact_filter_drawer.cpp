/*
 * Builds the body of the contact filter drawer and shows it in a drawer. The body is made in a
 * fixed order: settle which filter is edited, install the clear and apply actions, then add the
 * rows from top to bottom. Rows write straight into the filter through pointers, so an edit is
 * stored before "Apply" is pressed. The actions then work on that same filter and call the
 * target's reload, if it has one.
 */
#include "pages/contacts/contact_filter_drawer.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/contact_filter_options.h"
#include "controller/home_contacts.h"
#include "core/service_locator.h"
#include "pages/contacts/contact_filter_rows.h"
#include "pages/contacts/home_option_loader.h"
#include "utils/log.h"

#include <QPointer>

#include <memory>

namespace contact_filter {

QString partnerName(const json::Object& assignee)
{
    return contact_filter_options::partnerName(assignee);
}

QString partnerEmail(const json::Object& assignee)
{
    return contact_filter_options::partnerEmail(assignee);
}

QString tagLabel(const json::Object& tag)
{
    const json::Reader r(tag);
    // An empty tag_name counts as missing: with tag_name "" and name "VIP" the label is "VIP".
    const QString name = r.string("tag_name");
    return name.isEmpty() ? r.string("name") : name;
}

QString businessLabel(const json::Object& business)
{
    const json::Reader r(business);
    QString name = r.string("business_name");
    if (name.isEmpty())
        name = r.string("name");
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

} // namespace contact_filter

FilterDrawerBody* createContactFilterBody(ContactFilterTarget target)
{
    HomeContacts* home = HomeContacts::find();
    QPointer<HomeContacts> h(home);
    // The fallback replaces filter, owner and reload together, and only when the caller gave no
    // filter. A caller that passes its own filter must therefore also pass the matching owner and
    // reload.
    if (!target.filter && home) {
        target.filter = &home->contactFilter;
        target.owner = home;
        target.reload = [h] {
            if (h) {
                h->clearSelection();
                QCoro::connect(h->getContactData(), h.data(), [](bool) {});
            }
        };
    }
    ContactFilterController* f = target.filter;
    QPointer<QObject> owner = target.owner;
    const std::function<void()> reload = target.reload;
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"),
        [f, owner, reload] {
            // f is a raw pointer that cannot tell when its filter is gone, so the owner is tested
            // in its place. A target with a filter but no owner makes this action and "Apply" do
            // nothing.
            if (!owner)
                return;
            f->clear();
            if (reload)
                reload();
        },
        {});
    // The apply action is kept inside the body's own header, so it holds the body weakly and
    // closes the drawer only while the body still exists.
    QPointer<FilterDrawerBody> guard(body);
    body->header()->applyButton()->setAction([f, owner, reload, guard] {
        if (!owner)
            return;
        f->calculateAppliedFilters();
        if (guard)
            closeFilterDrawer(guard);
        if (reload)
            reload();
    });
    // Without a home controller or a filter the drawer shows its header and no rows, since the
    // rows below dereference f.
    if (!home || !f)
        return body;
    body->addRow(new FilterTextRow(QStringLiteral("Title"), &f->titleController));
    contact_filter_rows::addCallRows(body, f, h.data());
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Product Tags"), &f->selectedTags, &contact_filter::tagLabel,
        [f, owner](int page, QString search) {
            return pickerPageOf<json::Object>(
                contact_filter_options::fetchTagOptions(f, owner, page, std::move(search)));
        },
        &optionIdText));
    contact_filter_rows::addCompanyRow(body, f, h.data());
    contact_filter_rows::addContactRows(body, f);
    // Shared by all copies of the fetch callback below, and made anew for each body, so nothing
    // cached carries over to the next drawer.
    auto cache = std::make_shared<contact_filter_options::AssigneeCache>();
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Assigned To"), &f->selectedAssignees,
        [](const json::Object& o) {
            const QString email = contact_filter::partnerEmail(o);
            return contact_filter::partnerName(o) + (email.isEmpty() ? QString() : QStringLiteral(" • ") + email);
        },
        [cache](int page, QString search) {
            return pickerPageOf<json::Object>(contact_filter_options::fetchAssignees(cache, page, std::move(search)));
        },
        [](const json::Object& o) {
            // The id comes from the nested user object when there is one, as the name and e-mail
            // do. An assignee with id 5 whose user has id 9 is matched as 9.
            const json::Reader r(o);
            if (const json::Value* user = r.get("user"); user && user->is_object())
                return optionIdText(user->get_object());
            return optionIdText(o);
        }));
    contact_filter_rows::addCountryAndSourceRows(body, f, h.data());
    body->addRow(new FilterTextRow(QStringLiteral("Lead From"), &f->leadFromController));
    contact_filter_rows::addCreatedAndBusinessRows(body, f, h.data(), &contact_filter::businessLabel);
    return body;
}

QCoro::Task<> showContactFilterDrawerDesktop(QWidget* context, ContactFilterTarget target)
{
    co_await showFilterDrawer(context, createContactFilterBody(std::move(target)));
}
