// HomeContacts: the contact views, their search and paging, the selection
// and the list actions.

#include "controller/home_controller.h"

#include "controller/list/search_debounce.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller_private.h"
#include "controller/leads_controller.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {

QList<qint64> distinctContactIds(const QList<qint64>& ids)
{
    QList<qint64> out;
    QSet<qint64> seen;
    for (qint64 id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            out.append(id);
        }
    return out;
}

} // namespace

// ---- Views ----------------------------------------------------------------------

namespace {

QString contactsViewUrl(
    const QString& search, const ContactFilterController& filter, int page, int size, const QString& sourceKey = {})
{
    query::ListUrl url(ApiPath::getContactData());
    url.page(page)
        .pageSize(size)
        .search(search)
        .encoded(filter.generateFilterParams())
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .param(QStringLiteral("all"), QStringLiteral("false"));
    if (!sourceKey.isEmpty())
        url.param(sourceKey, QStringLiteral("Mobile"));
    return url.toString();
}

std::optional<PagedResponse<ContactData>> readContactsPage(const QByteArray& body, QString* error)
{
    std::optional<ContactModel> model = ContactModel::fromBytes(body, error);
    if (!model)
        return std::nullopt;
    return PagedResponse<ContactData>(std::move(*model));
}

// The Manual view tells its failures: the status with the server's reason,
// or the transport or reading error.
QString manualFailure(const EndpointReply& reply, const QString& readError)
{
    if (reply.refused()) {
        qCDebug(lcApp).noquote() << "API Error: " << reply.status << " - " << applog::loggedBody(reply.body);
        const QString reason = reply.error == home::kContactsFailure ? QString() : u'\n' + reply.error;
        customSnackBar(
            QStringLiteral("Failed to fetch contacts: ") + QString::number(reply.status) + reason, ToastType::failed);
        return reply.error;
    }
    const QString error = readError.isEmpty() ? reply.error : readError;
    qCDebug(lcApp).noquote() << "Error fetching manual contacts: " << error;
    customSnackBar(QStringLiteral("An error occurred: ") + error, ToastType::failed);
    return error;
}

} // namespace

RecordList<ContactData>::Config home::contactsViewConfig(HomeContacts* h, View view)
{
    RecordList<ContactData>::Config c;
    c.paging = Paging::OnePage;
    c.moreOnFullPage = true;
    c.read = &readContactsPage;
    c.failureText = kContactsFailure;
    switch (view) {
    case View::All:
        c.url = [h](int page, int size, const QString& search) {
            return contactsViewUrl(search, h->contactFilter, page, size);
        };
        c.errorPrefix = QStringLiteral("Error loading contacts: ");
        break;
    case View::Manual:
        c.url = [h](int page, int size, const QString& search) {
            return contactsViewUrl(search, h->manualFilter, page, size, QStringLiteral("source_not_in"));
        };
        c.failure = &manualFailure;
        break;
    case View::Device:
        c.url = [h](int page, int size, const QString& search) {
            return contactsViewUrl(search, h->deviceFilter, page, size, QStringLiteral("source"));
        };
        break;
    }
    return c;
}

HomeContacts* HomeContacts::find()
{
    return core::find<HomeController>();
}

HomeContacts* HomeContacts::findMade()
{
    return core::ServiceLocator::instance().isPrepared<HomeController>() ? find() : nullptr;
}

HomeContacts* HomeContacts::ensure()
{
    if (HomeContacts* home = find())
        return home;
    return core::ServiceLocator::instance().put(std::make_unique<HomeController>());
}

HomeContacts::HomeContacts()
    : all(home::contactsViewConfig(this, home::View::All))
    , manual(home::contactsViewConfig(this, home::View::Manual))
    , device(home::contactsViewConfig(this, home::View::Device))
{
    manual.state.pageSize = home::kViewPageSize;
    device.state.pageSize = home::kViewPageSize;
    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), home::kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, &HomeContacts::reloadForSearch);
}

QString HomeContacts::contactsUnavailableReason() const
{
    return all.state.rows.peek().isEmpty() ? all.state.error.peek() : QString();
}

QCoro::Task<bool> HomeContacts::getContactData()
{
    return loadFirstPage(all);
}

QCoro::Task<bool> HomeContacts::getManualContacts()
{
    return loadFirstPage(manual);
}

QCoro::Task<bool> HomeContacts::getDeviceContacts()
{
    return loadFirstPage(device);
}

QCoro::Task<bool> HomeContacts::loadFirstPage(RecordList<ContactData>& list)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    co_await list.load(1);
    co_return alive && !list.state.isLoading.peek() && list.state.error.peek().isEmpty();
}

QCoro::Task<> HomeContacts::loadMoreContacts()
{
    co_await all.loadMore();
}

void HomeContacts::refreshContacts()
{
    const QString tab = currentContactTab.peek();
    if (tab == QLatin1String("Manual")) {
        QCoro::connect(getManualContacts(), this, [](bool) {});
    } else if (tab == QLatin1String("Device")) {
        QCoro::connect(getDeviceContacts(), this, [](bool) {});
    } else if (tab == QLatin1String("My Contacts")) {
        if (auto* mine = core::find<MyContactsController>())
            QCoro::connect(mine->fetchMyContacts(), mine, [] {});
    } else if (tab == QLatin1String("Contact Lists")) {
        if (auto* lists = core::find<ContactListController>())
            QCoro::connect(lists->fetchContactLists(), lists, [] {});
    } else {
        QCoro::connect(getContactData(), this, [](bool) {});
    }
}

void HomeContacts::clearAllContactFilters()
{
    contactFilter.clear();
    clearSelection();
    QCoro::connect(getContactData(), this, [](bool) {});
}

void HomeContacts::onSearchChanged(const QString& text)
{
    if (text == all.state.searchText.peek())
        return;
    // Rows picked under another query are not the rows a new one shows.
    clearSelection();
    // The views search for the one text; the current one reloads once the typing pauses.
    for (RecordList<ContactData>* list : { &manual, &device })
        list->state.searchText = text;
    searchAsTyped(all.state, m_searchDebounce, text);
}

void HomeContacts::reloadForSearch()
{
    const QString tab = currentContactTab.peek();
    if (tab == QLatin1String("Manual"))
        QCoro::connect(getManualContacts(), this, [](bool) {});
    else if (tab == QLatin1String("Device"))
        QCoro::connect(getDeviceContacts(), this, [](bool) {});
    else if (tab == QLatin1String("All Contacts"))
        QCoro::connect(getContactData(), this, [](bool) {});
}

// ---- Selection and list actions ----------------------------------------------------

void HomeContacts::toggleContactSelection(qint64 id)
{
    all.state.toggle(id);
}

void HomeContacts::clearSelection()
{
    all.state.clearSelection();
}

const BulkTexts& HomeContacts::contactDeleteTexts()
{
    // The same words as My Contacts'.
    return MyContactsController::deleteTexts();
}

QCoro::Task<BulkOutcome> HomeContacts::deleteRows(QList<qint64> ids)
{
    if (isDeleting.peek() || ids.isEmpty())
        co_return BulkOutcome {};
    const core::Lifetime::Guard alive = lifetime().guard();
    isDeleting = true;
    ids = distinctContactIds(ids);
    const QList<qint64> chosenBefore = all.state.selectedIds.peek();
    const bulk::BatchCall remove
        = [](QList<qint64> ids) -> QCoro::Task<EndpointReply> { co_return co_await ContactService().bulkDelete(ids); };
    const BulkOutcome outcome = co_await bulk::deleteRowsBatch(all.state, ids, remove, &endpoint::failedIds, alive);
    if (!alive)
        co_return outcome;
    // Rows leave the other views only once the server removed them.
    manual.state.removeRows(outcome.done);
    device.state.removeRows(outcome.done);
    errorMessage = outcome.allDone() ? QString() : bulk::outcomeText(outcome, contactDeleteTexts());
    if (!outcome.anyDone()) {
        // The current view shows again what the server kept.
        refreshContacts();
    } else {
        // Pages already on their way were read before the delete.
        bool stale = false;
        for (RecordList<ContactData>* list : { &all, &manual, &device })
            stale = list->cancelRunning() || stale;
        if (stale)
            refreshContacts();
    }
    // The rows the server kept stay chosen for another try, even through
    // the reload above; only the removed ones leave the selection.
    QList<qint64> kept;
    for (qint64 id : chosenBefore)
        if (!outcome.done.contains(id))
            kept.append(id);
    all.state.setSelection(kept);
    isDeleting = false;
    co_return outcome;
}

QCoro::Task<bool> HomeContacts::moveContactsToLeads()
{
    if (all.state.selectedIds.peek().isEmpty())
        co_return false;
    const core::Lifetime::Guard alive = lifetime().guard();
    static const BulkTexts kMoved { QStringLiteral("moved"), QString(), QString(),
        QStringLiteral("Failed to move contacts to leads") };
    all.state.setSelection(distinctContactIds(all.state.selectedIds.peek()));
    const bulk::BatchCall move
        = [](QList<qint64> ids) -> QCoro::Task<EndpointReply> { co_return co_await ContactService().moveToLeads(ids); };
    const BulkOutcome outcome
        = co_await bulk::runBatch(all.state.selectedIds.peek(), move, &endpoint::failedIds, alive);
    if (!alive)
        co_return false;
    if (!outcome.anyDone()) {
        // The selection stays for another try.
        errorMessage = bulk::outcomeText(outcome, kMoved);
        co_return false;
    }
    for (RecordList<ContactData>* list : { &all, &manual, &device })
        list->state.removeRows(outcome.done);
    if (outcome.allDone()) {
        clearSelection();
        errorMessage = QString();
    } else {
        errorMessage = bulk::outcomeText(outcome, kMoved);
    }
    refreshContacts();
    // Then, after this step: the leads the move created, unless a load runs.
    QTimer::singleShot(0, this, [] {
        if (auto* leads = core::find<LeadsController>(); leads && !leads->all.state.isLoading.peek())
            QCoro::connect(leads->fetchLeads(), leads, [] {});
    });
    co_return outcome.allDone();
}

QCoro::Task<bool> HomeContacts::createList(QString description, QString name, QString sourceModelName)
{
    QPointer<HomeContacts> self(this);
    json::Object body;
    body["list_name"] = json::toJsonString(name);
    body["list_description"] = json::toJsonString(description);
    body["source_model_name"] = json::toJsonString(sourceModelName);
    const EndpointReply r = co_await endpoint::create(ApiPath::createList(), std::move(body), {});
    if (r.ok()) {
        qCDebug(lcApp) << "List created successfully";
        co_return true;
    }
    qCDebug(lcApi).noquote() << "createList StatusCode =>" << r.status;
    if (!self)
        co_return false;
    QString message = QStringLiteral("An error occurred while creating the list");
    if (!r.unanswered())
        if (const auto o = json::parseObject(r.body)) {
            const json::Value* v = o->if_contains("message");
            if (!v || v->is_null())
                message = QStringLiteral("Failed to create list");
            else if (v->is_string())
                message = json::toQString(v->get_string());
        }
    errorMessage = message;
    co_return false;
}

QCoro::Task<bool> HomeContacts::updateRemark(qint64 contactId, QString remark)
{
    QPointer<HomeContacts> self(this);
    const EndpointReply r = co_await ContactService().updateRemark(contactId, remark.trimmed());
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "updateRemark error: " << r.error;
        customSnackBar(QStringLiteral("Error updating remark"), ToastType::failed);
        co_return false;
    }
    if (!r.ok()) {
        customSnackBar(QStringLiteral("Failed to update remark"), ToastType::failed);
        co_return false;
    }
    customSnackBar(QStringLiteral("Remark updated successfully"), ToastType::success);
    if (self)
        self->patchContact(contactId, ContactData::Changes { .remark = remark });
    co_return true;
}

QCoro::Task<bool> HomeContacts::updateContactStatus(qint64 contactId, QString value, bool isCallStatus)
{
    QPointer<HomeContacts> self(this);
    const bool ok = co_await ContactHomeHooks::sendContactStatus(contactId, value, isCallStatus);
    if (ok && self) {
        ContactData::Changes changes;
        (isCallStatus ? changes.callStatus : changes.callRemark) = value;
        self->patchContact(contactId, changes);
    }
    co_return ok;
}

void HomeContacts::patchContact(qint64 id, const ContactData::Changes& changes)
{
    const auto patch = [id, &changes](core::RxList<ContactData>& list) {
        const QList<ContactData>& rows = list.peek();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i).id == id) {
                list.replace(i, rows.at(i).copyWith(changes));
                return;
            }
    };
    patch(all.state.rows);
    patch(manual.state.rows);
    patch(device.state.rows);
    if (auto* mine = core::find<MyContactsController>())
        patch(mine->list.state.rows);
    // Every open profile of this contact follows.
    for (ContactDetailController* detail : core::ServiceLocator::instance().findAll<ContactDetailController>()) {
        const auto& current = detail->contactDetails.peek();
        if (current && current->id == id)
            detail->contactDetails = current->copyWith(changes);
    }
}
