// HomeController: the contact views, their search and paging, the selection
// and the list actions.

#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller.h"

#include "controller/leads_controller.h"
#include <QTimer>
#include "controller/home_controller_private.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "controller/paged_list.h"
#include "utils/toast.h"

#include <QPointer>
#include <QSet>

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

QString contactActionDetailOf(const QByteArray& body)
{
    if (const auto o = json::parseObject(body))
        if (const json::Value* v = o->if_contains("detail"); v && !v->is_null())
            return json::displayText(*v);
    return {};
}

// Ids the server reports it kept (not found, not ours).
QSet<qint64> failedContactIds(const QByteArray& body)
{
    QSet<qint64> kept;
    if (const auto o = json::parseObject(body))
        if (const json::Array* failed = json::Reader(*o).array("failed"))
            for (const json::Value& v : *failed)
                if (v.is_int64())
                    kept.insert(v.get_int64());
    return kept;
}

qint64 loweredTotal(qint64 total, qint64 by)
{
    return std::max<qint64>(0, total - by);
}

} // namespace

// ---- Views ----------------------------------------------------------------------

namespace {

// The All Contacts view's paging state under the names paged_list reads.
struct AllContactsPaging {
    core::Rx<bool>& isLoading;
    core::Rx<bool>& isLoadingMore;
    core::Rx<int>& currentPage;
    core::Rx<bool>& hasMore;
    core::Rx<qint64>& totalCount;
};

// The Manual and Device views load first pages only.
struct FirstPagePaging {
    core::Rx<bool>& isLoading;
    core::Rx<int>& currentPage;
    core::Rx<bool>& hasMore;
    core::Rx<qint64>& totalCount;
};

} // namespace

QCoro::Task<bool> HomeController::getContactData(ContactLoad load)
{
    QPointer<HomeController> self(this);
    const int page = load.loadMore ? allContactsPage.peek() : 1;
    const QString url = query::ListUrl(ApiPath::getContactData())
                            .page(page)
                            .pageSize(pageSize.peek())
                            .search(contactSearchQuery.peek())
                            .encoded(contactFilter.generateFilterParams())
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .param(QStringLiteral("all"), QStringLiteral("false"))
                            .toString();
    AllContactsPaging paging { isLoading, isLoadingMore, allContactsPage, allContactsHasMore, allContactsTotal };
    // The same request already on its way brings this answer; any other supersedes it.
    const auto ticket = paged_list::beginPage(
        paging, allContacts, d->allContacts, { .loadMore = load.loadMore, .keepRows = load.isRefresh }, url);
    if (!ticket)
        co_return false;

    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self || !d->allContacts.finish(*ticket))
        co_return false;
    std::optional<ContactModel> model;
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Error fetching contacts: " << r.transportError;
    } else if (r.isOk()) {
        QString error;
        model = ContactModel::fromBytes(r.body, &error);
        if (!model)
            qCDebug(lcApp).noquote() << "Error fetching contacts: " << error;
    }
    const bool ok = model.has_value();
    paged_list::finishPage(paging, allContacts, load.loadMore, std::move(model), pageSize.peek());
    co_return ok;
}

QCoro::Task<bool> HomeController::getManualContacts()
{
    return loadFirstPage(false);
}

QCoro::Task<bool> HomeController::getDeviceContacts()
{
    return loadFirstPage(true);
}

QCoro::Task<bool> HomeController::loadFirstPage(bool device)
{
    QPointer<HomeController> self(this);
    LoadSlot& slot = device ? d->deviceContacts : d->manualContacts;
    auto& rows = device ? deviceContacts : manualContacts;
    FirstPagePaging paging { device ? isDeviceLoading : isManualLoading, device ? devicePage : manualPage,
        device ? deviceHasMore : manualHasMore, device ? deviceTotal : manualTotal };
    const ContactFilterController& filter = device ? deviceFilter : manualFilter;

    const QString url
        = query::ListUrl(ApiPath::getContactData())
              .page(1)
              .pageSize(home::kViewPageSize)
              .search(contactSearchQuery.peek())
              .encoded(filter.generateFilterParams())
              .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
              .param(QStringLiteral("all"), QStringLiteral("false"))
              .param(device ? QStringLiteral("source") : QStringLiteral("source_not_in"), QStringLiteral("Mobile"))
              .toString();
    const auto ticket = paged_list::beginPage(paging, rows, slot, {}, url);
    if (!ticket)
        co_return false;

    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self || !slot.finish(*ticket))
        co_return false;
    std::optional<ContactModel> model;
    if (r.hasTransportError()) {
        if (device) {
            qCDebug(lcApp).noquote() << "Error fetching device contacts: " << r.transportError;
        } else {
            qCDebug(lcApp).noquote() << "Error fetching manual contacts: " << r.transportError;
            customSnackBar(QStringLiteral("An error occurred: ") + r.transportError, ToastType::failed);
        }
    } else if (r.isOk()) {
        QString error;
        model = ContactModel::fromBytes(r.body, &error);
        if (!model && device) {
            qCDebug(lcApp).noquote() << "Error fetching device contacts: " << error;
        } else if (!model) {
            qCDebug(lcApp).noquote() << "Error fetching manual contacts: " << error;
            customSnackBar(QStringLiteral("An error occurred: ") + error, ToastType::failed);
        }
    } else if (!device) {
        qCDebug(lcApp).noquote() << "API Error: " << r.statusCode << " - " << applog::loggedBody(r.body);
        const auto detail = r.serverMessage();
        customSnackBar(QStringLiteral("Failed to fetch contacts: ") + QString::number(r.statusCode)
                + (detail ? u'\n' + *detail : QString()),
            ToastType::failed);
    }
    const bool ok = model.has_value();
    paged_list::finishPage(paging, rows, false, std::move(model), home::kViewPageSize);
    co_return ok;
}

QCoro::Task<> HomeController::loadMoreContacts()
{
    // A first page on its way would be superseded by the next one and lost.
    if (isLoadingMore.peek() || isLoading.peek() || !allContactsHasMore.peek())
        co_return;
    QPointer<HomeController> self(this);
    const int next = allContactsPage.peek() + 1;
    allContactsPage = next;
    const bool ok = co_await getContactData({ .loadMore = true });
    // A failed page keeps the last good page number, so scrolling retries it.
    if (self && !ok && allContactsPage.peek() == next && !d->allContacts.isRunning())
        allContactsPage = next - 1;
}

void HomeController::refreshContacts()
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

void HomeController::clearAllContactFilters()
{
    contactFilter.clear();
    clearSelection();
    QCoro::connect(getContactData(), this, [](bool) {});
}

void HomeController::onSearchChanged(const QString& text)
{
    // Rows picked under another query are not the rows a new one shows.
    if (text != contactSearchQuery.peek())
        clearSelection();
    contactSearchQuery = text;
}

void HomeController::reloadForSearch()
{
    const QString tab = currentContactTab.peek();
    if (tab == QLatin1String("Manual")) {
        manualPage = 1;
        manualHasMore = true;
        QCoro::connect(getManualContacts(), this, [](bool) {});
    } else if (tab == QLatin1String("Device")) {
        devicePage = 1;
        deviceHasMore = true;
        QCoro::connect(getDeviceContacts(), this, [](bool) {});
    } else if (tab == QLatin1String("All Contacts")) {
        allContactsPage = 1;
        allContactsHasMore = true;
        QCoro::connect(getContactData(), this, [](bool) {});
    }
}

// ---- Selection and list actions ----------------------------------------------------

void HomeController::toggleContactSelection(qint64 id)
{
    if (selectedContactIds.peek().contains(id))
        selectedContactIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedContactIds.append(id);
}

void HomeController::clearSelection()
{
    selectedContactIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> HomeController::deleteSelectedContacts()
{
    if (isDeleting.peek() || selectedContactIds.peek().isEmpty())
        co_return false;
    QPointer<HomeController> self(this);
    isDeleting = true;
    const QList<qint64> ids = distinctContactIds(selectedContactIds.peek());
    const ApiResponse r = co_await ContactService().bulkDelete(ids);
    if (!self)
        co_return false;
    bool ok = false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
        refreshContacts();
    } else if (r.statusCode != 200 && r.statusCode != 204) {
        const QString detail = contactActionDetailOf(r.body);
        errorMessage = detail.isEmpty() ? QStringLiteral("Failed to delete contacts") : detail;
        refreshContacts();
    } else {
        // Rows leave the views only once the server removed them.
        const QSet<qint64> kept = failedContactIds(r.body);
        QSet<qint64> removed;
        for (qint64 id : ids)
            if (!kept.contains(id))
                removed.insert(id);
        const auto gone = [&removed](const ContactData& c) { return removed.contains(c.id); };
        const qsizetype manualRemoved = manualContacts.removeIf(gone);
        const qsizetype deviceRemoved = deviceContacts.removeIf(gone);
        allContacts.removeIf(gone);
        manualTotal = loweredTotal(manualTotal.peek(), manualRemoved);
        deviceTotal = loweredTotal(deviceTotal.peek(), deviceRemoved);
        allContactsTotal = loweredTotal(allContactsTotal.peek(), removed.size());
        if (kept.isEmpty()) {
            isSelectionMode = false;
            errorMessage = QString();
            ok = true;
        } else {
            errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(removed.size()).arg(kept.size());
        }
        // Pages already on their way were read before the delete.
        const bool stale = d->allContacts.isRunning() || d->manualContacts.isRunning() || d->deviceContacts.isRunning();
        if (stale) {
            d->allContacts.invalidate();
            d->manualContacts.invalidate();
            d->deviceContacts.invalidate();
            isLoading = false;
            isLoadingMore = false;
            isManualLoading = false;
            isDeviceLoading = false;
            refreshContacts();
        }
    }
    selectedContactIds.clear();
    isDeleting = false;
    co_return ok;
}

QCoro::Task<bool> HomeController::moveContactsToLeads()
{
    if (selectedContactIds.peek().isEmpty())
        co_return false;
    QPointer<HomeController> self(this);
    const QList<qint64> ids = distinctContactIds(selectedContactIds.peek());
    const ApiResponse r = co_await ContactService().moveToLeads(ids);
    if (!self)
        co_return false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
        co_return false;
    }
    if (!r.isOk()) {
        const QString detail = contactActionDetailOf(r.body);
        errorMessage = detail.isEmpty() ? QStringLiteral("Failed to move contacts to leads") : detail;
        co_return false;
    }
    const QSet<qint64> kept = failedContactIds(r.body);
    QSet<qint64> moved;
    for (qint64 id : ids)
        if (!kept.contains(id))
            moved.insert(id);
    const auto gone = [&moved](const ContactData& c) { return moved.contains(c.id); };
    const qsizetype manualMoved = manualContacts.removeIf(gone);
    const qsizetype deviceMoved = deviceContacts.removeIf(gone);
    allContacts.removeIf(gone);
    manualTotal = loweredTotal(manualTotal.peek(), manualMoved);
    deviceTotal = loweredTotal(deviceTotal.peek(), deviceMoved);
    allContactsTotal = loweredTotal(allContactsTotal.peek(), moved.size());
    if (kept.isEmpty()) {
        clearSelection();
        errorMessage = QString();
    } else {
        selectedContactIds.removeIf([&moved](qint64 id) { return moved.contains(id); });
        errorMessage = QStringLiteral("%1 moved, %2 failed").arg(moved.size()).arg(kept.size());
    }
    refreshContacts();
    // Then, after this step: the leads the move created, unless a load runs.
    QTimer::singleShot(0, this, [] {
        if (auto* leads = core::find<LeadsController>(); leads && !leads->all.state.isLoading.peek())
            QCoro::connect(leads->fetchLeads(), leads, [] {});
    });
    co_return kept.isEmpty();
}

QCoro::Task<bool> HomeController::createList(QString description, QString name, QString sourceModelName)
{
    QPointer<HomeController> self(this);
    json::Object body;
    body["list_name"] = json::toJsonString(name);
    body["list_description"] = json::toJsonString(description);
    body["source_model_name"] = json::toJsonString(sourceModelName);
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), ApiPath::createList(), true);
    if (r.isOk()) {
        qCDebug(lcApp) << "List created successfully";
        co_return true;
    }
    qCDebug(lcApi).noquote() << "createList StatusCode =>" << r.statusCode;
    if (!self)
        co_return false;
    QString message = QStringLiteral("An error occurred while creating the list");
    if (!r.hasTransportError())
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

QCoro::Task<bool> HomeController::updateRemark(qint64 contactId, QString remark)
{
    QPointer<HomeController> self(this);
    const ApiResponse r = co_await ContactService().updateRemark(contactId, remark.trimmed());
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "updateRemark error: " << r.transportError;
        customSnackBar(QStringLiteral("Error updating remark"), ToastType::failed);
        co_return false;
    }
    if (!r.isOk()) {
        customSnackBar(QStringLiteral("Failed to update remark"), ToastType::failed);
        co_return false;
    }
    customSnackBar(QStringLiteral("Remark updated successfully"), ToastType::success);
    if (self)
        self->patchContact(contactId, ContactData::Changes { .remark = remark });
    co_return true;
}

QCoro::Task<bool> HomeController::updateContactStatus(qint64 contactId, QString value, bool isCallStatus)
{
    QPointer<HomeController> self(this);
    const bool ok = co_await ContactHomeHooks::sendContactStatus(contactId, value, isCallStatus);
    if (ok && self) {
        ContactData::Changes changes;
        (isCallStatus ? changes.callStatus : changes.callRemark) = value;
        self->patchContact(contactId, changes);
    }
    co_return ok;
}

void HomeController::patchContact(qint64 id, const ContactData::Changes& changes)
{
    const auto patch = [id, &changes](core::RxList<ContactData>& list) {
        const QList<ContactData>& rows = list.peek();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows.at(i).id == id) {
                list.replace(i, rows.at(i).copyWith(changes));
                return;
            }
    };
    patch(allContacts);
    patch(manualContacts);
    patch(deviceContacts);
    if (auto* mine = core::find<MyContactsController>())
        patch(mine->contacts);
    // Every open profile of this contact follows.
    for (ContactDetailController* detail : core::ServiceLocator::instance().findAll<ContactDetailController>()) {
        const auto& current = detail->contactDetails.peek();
        if (current && current->id == id)
            detail->contactDetails = current->copyWith(changes);
    }
}
