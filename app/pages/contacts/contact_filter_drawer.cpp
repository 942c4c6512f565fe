#include "pages/contacts/contact_filter_drawer.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/home_controller.h"
#include "pages/contacts/home_option_loader.h"
#include "core/service_locator.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QUrl>

#include <memory>

namespace contact_filter {

namespace {
QString fromUserOrSelf(const json::Object& o, std::string_view key)
{
    const json::Reader r(o);
    if (const json::Value* user = r.get("user"); user && user->is_object())
        return json::Reader(user->get_object()).string(key);
    return r.string(key);
}
} // namespace

QString partnerName(const json::Object& assignee)
{
    return fromUserOrSelf(assignee, "name");
}

QString partnerEmail(const json::Object& assignee)
{
    return fromUserOrSelf(assignee, "email");
}

QString tagLabel(const json::Object& tag)
{
    const json::Reader r(tag);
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

namespace {

QList<json::Object> objectsOf(const ApiResponse& r)
{
    auto page = paged::readObjects(r.body);
    return page ? std::move(page->results) : QList<json::Object> {};
}

struct AssigneeCache {
    QList<json::Object> items;
};

QCoro::Task<QList<json::Object>> fetchPartners(std::shared_ptr<AssigneeCache> cache, int page, QString search)
{
    if (cache->items.isEmpty()) {
        const ApiResponse r = co_await ApiService().getRequest(ApiPath::getContactAssignees(), true);
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << "Drawer fetchPartners error: " + r.transportError;
        else if (r.statusCode == 200)
            cache->items = objectsOf(r);
    }
    if (cache->items.isEmpty() || page != 1)
        co_return QList<json::Object> {};
    if (search.isEmpty())
        co_return cache->items;
    const QString needle = search.toLower();
    QList<json::Object> out;
    for (const json::Object& o : cache->items)
        if (contact_filter::partnerName(o).toLower().contains(needle)
            || contact_filter::partnerEmail(o).toLower().contains(needle))
            out.append(o);
    co_return out;
}

QCoro::Task<QList<json::Object>> fetchTagOptions(
    ContactFilterController* filter, QPointer<QObject> owner, int page, QString search)
{
    if (!owner)
        co_return QList<json::Object> {};
    if (page == 1 && search.isEmpty() && !filter->tagOptionsCache.isEmpty())
        co_return filter->tagOptionsCache;
    const QString url = query::ListUrl(ApiPath::getTagsAutocomplete())
                            .param(QStringLiteral("tag_type"), QStringLiteral("Contact"))
                            .page(page)
                            .pageSize(20)
                            .search(search)
                            .toString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Drawer fetchTagOptions error: " + r.transportError;
        co_return QList<json::Object> {};
    }
    if (r.statusCode != 200)
        co_return QList<json::Object> {};
    QList<json::Object> out = objectsOf(r);
    // The filter lives in its list's controller; it may be gone by now.
    if (page == 1 && search.isEmpty() && owner)
        filter->tagOptionsCache = out;
    co_return out;
}

QString optionText(const json::Object& o, std::string_view key)
{
    return json::Reader(o).string(key);
}

} // namespace

FilterDrawerBody* createContactFilterBody(ContactFilterTarget target)
{
    HomeController* home = core::find<HomeController>();
    QPointer<HomeController> h(home);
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
            if (!owner)
                return;
            f->clear();
            if (reload)
                reload();
        },
        {});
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
    if (!home || !f)
        return body;
    const auto byValue = [](const json::Object& o) { return optionText(o, "value"); };
    const auto byLabel = [](const json::Object& o) { return optionText(o, "label"); };

    body->addRow(new FilterTextRow(QStringLiteral("Title"), &f->titleController));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Call Remark"), &f->selectedCallRemarks, byLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeController* c, int p, QString t) { return c->fetchCallRemarkOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        byValue));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Call Status"), &f->selectedCallStatuses, byLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeController* c, int p, QString t) { return c->fetchCallStatusOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        byValue));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Product Tags"), &f->selectedTags, &contact_filter::tagLabel,
        [f, owner](int page, QString search) { return fetchTagOptions(f, owner, page, std::move(search)); },
        &optionIdText));
    body->addRow(new FilterMultiSelectRow<CompanyInfo>(
        QStringLiteral("Company"), &f->selectedCompanies, [](const CompanyInfo& c) { return c.companyName; },
        [h](int page, QString search) {
            return viaHome<CompanyInfo>(
                h, [](HomeController* c, int p, QString t) { return c->fetchCompanyOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const CompanyInfo& c) { return QString::number(c.id); }));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &f->emailController));
    body->addRow(new FilterTextRow(QStringLiteral("Corporate Phone"), &f->corporatePhoneController));
    body->addRow(new FilterTextRow(QStringLiteral("Seniority"), &f->seniorityController));
    body->addRow(new FilterTextRow(QStringLiteral("Departments"), &f->departmentsController));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Assignation Status"),
        { QStringLiteral("Assigned Contacts"), QStringLiteral("UnAssigned Contacts") }, &f->assignationStatus));
    auto cache = std::make_shared<AssigneeCache>();
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Assigned To"), &f->selectedAssignees,
        [](const json::Object& o) {
            const QString email = contact_filter::partnerEmail(o);
            return contact_filter::partnerName(o) + (email.isEmpty() ? QString() : QStringLiteral(" • ") + email);
        },
        [cache](int page, QString search) { return fetchPartners(cache, page, std::move(search)); },
        [](const json::Object& o) {
            const json::Reader r(o);
            if (const json::Value* user = r.get("user"); user && user->is_object())
                return optionIdText(user->get_object());
            return optionIdText(o);
        }));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Country"), &f->selectedCountries, [](const QString& s) { return s; },
        [h](int page, QString search) {
            return viaHome<QString>(
                h, [](HomeController* c, int p, QString t) { return c->fetchCountryOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const QString& s) { return s; }));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Source"), &f->selectedSources, [](const QString& s) { return s; },
        [h](int page, QString search) {
            return viaHome<QString>(
                h, [](HomeController* c, int p, QString t) { return c->fetchSourceOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        [](const QString& s) { return s; }));
    body->addRow(new FilterTextRow(QStringLiteral("Lead From"), &f->leadFromController));
    body->addRow(
        new FilterDateRangeRow(QStringLiteral("Created On"), &f->createdStartController, &f->createdEndController));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Business"), &f->selectedBusinesses, &contact_filter::businessLabel,
        [h](int page, QString search) {
            return viaHome<json::Object>(
                h, [](HomeController* c, int p, QString t) { return c->fetchBusinessOptions(p, std::move(t)); }, page,
                std::move(search));
        },
        &optionIdText));
    return body;
}

QCoro::Task<> showContactFilterDrawerDesktop(QWidget* context, ContactFilterTarget target)
{
    co_await showFilterDrawer(context, createContactFilterBody(std::move(target)));
}
