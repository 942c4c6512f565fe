// HomeController: the contact views, their search and paging, the selection,
// the list actions and the device address-book upload.

#include "controller/auth_controller.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller.h"
#include "controller/home_controller_private.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

QList<qint64> distinct(const QList<qint64>& ids)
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

QString detailOf(const QByteArray& body)
{
    if (const auto o = json::parseObject(body))
        if (const json::Value* v = o->if_contains("detail"); v && !v->is_null())
            return json::displayText(*v);
    return {};
}

// Ids the server reports it kept (not found, not ours).
QSet<qint64> failedIds(const QByteArray& body)
{
    QSet<qint64> kept;
    if (const auto o = json::parseObject(body))
        if (const json::Array* failed = json::Reader(*o).array("failed"))
            for (const json::Value& v : *failed)
                if (v.is_int64())
                    kept.insert(v.get_int64());
    return kept;
}

qint64 lowered(qint64 total, qint64 by)
{
    return std::max<qint64>(0, total - by);
}

} // namespace

// ---- Views ----------------------------------------------------------------------

QCoro::Task<bool> HomeController::getContactData(ContactLoad load)
{
    QPointer<HomeController> self(this);
    const int page = load.loadMore ? allContactsPage.peek() : 1;
    const QString url = ApiPath::getContactData() + QStringLiteral("page=") + QString::number(page)
        + QStringLiteral("&page_size=") + QString::number(pageSize.peek()) + home::searchPart(contactSearchQuery.peek())
        + contactFilter.generateFilterParams() + QStringLiteral("&ordering=-createdAt&all=false");
    // The same request already on its way brings this answer; any other supersedes it.
    const auto ticket = d->allContacts.begin(url);
    if (!ticket)
        co_return false;
    if (!load.loadMore) {
        isLoading = true;
        allContactsPage = 1;
        allContactsHasMore = true;
        if (!load.isRefresh)
            allContacts.clear();
    } else {
        isLoadingMore = true;
    }

    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self || !d->allContacts.finish(*ticket))
        co_return false;
    bool ok = false;
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Error fetching contacts: " << r.transportError;
    } else if (r.isOk()) {
        QString error;
        if (auto model = ContactModel::fromBytes(r.body, &error)) {
            allContactsTotal = std::max<qint64>(0, model->count);
            const qsizetype rows = model->results.size();
            if (load.loadMore)
                allContacts.append(model->results);
            else
                allContacts.assign(std::move(model->results));
            allContactsHasMore = rows >= pageSize.peek();
            ok = true;
        } else {
            qCDebug(lcApp).noquote() << "Error fetching contacts: " << error;
        }
    }
    isLoading = false;
    isLoadingMore = false;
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
    auto& total = device ? deviceTotal : manualTotal;
    auto& page = device ? devicePage : manualPage;
    auto& hasMore = device ? deviceHasMore : manualHasMore;
    auto& loading = device ? isDeviceLoading : isManualLoading;
    const ContactFilterController& filter = device ? deviceFilter : manualFilter;

    const QString url = ApiPath::getContactData() + QStringLiteral("page=1&page_size=")
        + QString::number(home::kViewPageSize) + home::searchPart(contactSearchQuery.peek())
        + filter.generateFilterParams() + QStringLiteral("&ordering=-createdAt&all=false")
        + (device ? QStringLiteral("&source=Mobile") : QStringLiteral("&source_not_in=Mobile"));
    const auto ticket = slot.begin(url);
    if (!ticket)
        co_return false;
    loading = true;
    page = 1;
    hasMore = true;
    rows.clear();

    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self || !slot.finish(*ticket))
        co_return false;
    bool ok = false;
    if (r.hasTransportError()) {
        if (device) {
            qCDebug(lcApp).noquote() << "Error fetching device contacts: " << r.transportError;
        } else {
            qCDebug(lcApp).noquote() << "Error fetching manual contacts: " << r.transportError;
            customSnackBar(QStringLiteral("An error occurred: ") + r.transportError, ToastType::failed);
        }
    } else if (r.isOk()) {
        QString error;
        if (auto model = ContactModel::fromBytes(r.body, &error)) {
            total = std::max<qint64>(0, model->count);
            hasMore = model->results.size() >= home::kViewPageSize;
            rows.assign(std::move(model->results));
            ok = true;
        } else if (device) {
            qCDebug(lcApp).noquote() << "Error fetching device contacts: " << error;
        } else {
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
    loading = false;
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

void HomeController::attachScrollBar(QScrollBar* bar)
{
    if (d->scrollConnection)
        disconnect(d->scrollConnection);
    d->scrollBar = bar;
    if (!bar)
        return;
    d->scrollConnection = connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value == bar->maximum())
            QCoro::connect(loadMoreContacts(), this, [] {});
    });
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
    const QList<qint64> ids = distinct(selectedContactIds.peek());
    const ApiResponse r = co_await ContactService().bulkDelete(ids);
    if (!self)
        co_return false;
    bool ok = false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
        refreshContacts();
    } else if (r.statusCode != 200 && r.statusCode != 204) {
        const QString detail = detailOf(r.body);
        errorMessage = detail.isEmpty() ? QStringLiteral("Failed to delete contacts") : detail;
        refreshContacts();
    } else {
        // Rows leave the views only once the server removed them.
        const QSet<qint64> kept = failedIds(r.body);
        QSet<qint64> removed;
        for (qint64 id : ids)
            if (!kept.contains(id))
                removed.insert(id);
        const auto gone = [&removed](const ContactData& c) { return removed.contains(c.id); };
        const qsizetype manualRemoved = manualContacts.removeIf(gone);
        const qsizetype deviceRemoved = deviceContacts.removeIf(gone);
        allContacts.removeIf(gone);
        manualTotal = lowered(manualTotal.peek(), manualRemoved);
        deviceTotal = lowered(deviceTotal.peek(), deviceRemoved);
        allContactsTotal = lowered(allContactsTotal.peek(), removed.size());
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
    const QList<qint64> ids = distinct(selectedContactIds.peek());
    const ApiResponse r = co_await ContactService().moveToLeads(ids);
    if (!self)
        co_return false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
        co_return false;
    }
    if (!r.isOk()) {
        const QString detail = detailOf(r.body);
        errorMessage = detail.isEmpty() ? QStringLiteral("Failed to move contacts to leads") : detail;
        co_return false;
    }
    const QSet<qint64> kept = failedIds(r.body);
    QSet<qint64> moved;
    for (qint64 id : ids)
        if (!kept.contains(id))
            moved.insert(id);
    const auto gone = [&moved](const ContactData& c) { return moved.contains(c.id); };
    const qsizetype manualMoved = manualContacts.removeIf(gone);
    const qsizetype deviceMoved = deviceContacts.removeIf(gone);
    allContacts.removeIf(gone);
    manualTotal = lowered(manualTotal.peek(), manualMoved);
    deviceTotal = lowered(deviceTotal.peek(), deviceMoved);
    allContactsTotal = lowered(allContactsTotal.peek(), moved.size());
    if (kept.isEmpty()) {
        clearSelection();
        errorMessage = QString();
    } else {
        selectedContactIds.removeIf([&moved](qint64 id) { return moved.contains(id); });
        errorMessage = QStringLiteral("%1 moved, %2 failed").arg(moved.size()).arg(kept.size());
    }
    refreshContacts();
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

// ---- Device address book ------------------------------------------------------------

void HomeController::setAddressBook(std::shared_ptr<AddressBook> book)
{
    d->addressBook = book ? std::move(book) : std::make_shared<UnavailableAddressBook>();
}

QCoro::Task<> HomeController::fetchContacts()
{
    QPointer<HomeController> self(this);
    qCDebug(lcApp) << "Background task run count: " << SharedPref::readInt(QString::fromLatin1(prefkeys::countTask));
    const std::shared_ptr<AddressBook> book = d->addressBook;
    AddressBook::Result read = co_await book->readAll();
    if (!self)
        co_return;
    if (!read.error.isEmpty()) {
        errorMessage = QStringLiteral("Failed to load contacts:") + u' ' + read.error;
        customSnackBar(errorMessage.peek(), ToastType::failed);
        isLoading = false;
        co_return;
    }
    std::stable_sort(
        read.entries.begin(), read.entries.end(), [](const AddressBookEntry& a, const AddressBookEntry& b) {
            return a.displayName.value_or(QString()).toLower() < b.displayName.value_or(QString()).toLower();
        });
    phoneContacts.assign(std::move(read.entries));
    if (!phoneContacts.peek().isEmpty())
        QCoro::connect(callContactSync(), this, [](bool) {});
    isLoading = false;
}

QList<json::Object> HomeController::formatContacts() const
{
    QList<json::Object> out;
    for (const AddressBookEntry& e : phoneContacts.peek()) {
        json::Object o;
        o["name"] = json::toJsonString(e.displayName.value_or(QString()));
        o["mobile"] = json::toJsonString(e.phones.isEmpty() ? QString() : e.phones.first());
        o["email"] = json::toJsonString(e.emails.isEmpty() ? QString() : e.emails.first());
        out.append(std::move(o));
    }
    return out;
}

QString HomeController::generateHash(QList<json::Object>& entries)
{
    const auto nameOf = [](const json::Object& o) { return json::Reader(o).string("name"); };
    std::stable_sort(entries.begin(), entries.end(),
        [&nameOf](const json::Object& a, const json::Object& b) { return nameOf(a) < nameOf(b); });
    json::Array list;
    for (const json::Object& o : entries)
        list.push_back(o);
    return QString::fromLatin1(QCryptographicHash::hash(json::serialize(list), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<bool> HomeController::callContactSync()
{
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return false;
    QList<json::Object> entries = formatContacts();
    if (entries.isEmpty())
        co_return false;
    const QString hash = generateHash(entries);
    if (hash == KeyValueBox::read(QString::fromLatin1(boxkeys::contactHash)).toString()) {
        qCDebug(lcApp) << "No changes in contacts, skipping sync";
        co_return false;
    }
    if (hash == d->uploadingHash)
        co_return false;
    d->uploadingHash = hash;
    QPointer<HomeController> self(this);
    json::Array body;
    for (const json::Object& o : entries)
        body.push_back(o);
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), ApiPath::createMobileContact(), true);
    const auto done = [&self] {
        if (!self)
            return;
        self->isLoading = false;
        self->d->uploadingHash.clear();
    };
    if (r.hasTransportError()) {
        done();
        qCDebug(lcApp).noquote() << "Error Register Customer => " << r.transportError;
        co_return false;
    }
    if (r.isOk()) {
        // Only an accepted upload is remembered, so a failed one is tried again.
        KeyValueBox::write(QString::fromLatin1(boxkeys::contactHash), hash);
        KeyValueBox::write(QString::fromLatin1(boxkeys::contactsSyncedKey), true);
        done();
        co_return true;
    }
    const QString detail = detailOf(r.body);
    if (r.statusCode == 400 || r.statusCode == 401) {
        customSnackBar(detail.isEmpty() ? QStringLiteral("Authentication failed") : detail, ToastType::failed);
        if (auto* auth = core::find<AuthController>())
            QCoro::connect(auth->refreshToken(), auth, [](bool) {});
    } else {
        customSnackBar(
            detail.isEmpty() ? QStringLiteral("Server error (%1)").arg(r.statusCode) : detail, ToastType::failed);
    }
    done();
    co_return false;
}
