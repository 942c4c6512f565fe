#include "service/contact_sync_service.h"

#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/failure_text.h"
#include "service/session_refresher.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QCryptographicHash>
#include <QPointer>

#include <algorithm>

namespace {

QString contactSyncDetailOf(const QByteArray& body)
{
    if (const auto o = json::parseObject(body))
        if (const json::Value* v = o->if_contains("detail"); v && !v->is_null())
            return json::displayText(*v);
    return {};
}

} // namespace

ContactSyncService* ContactSyncService::instance()
{
    if (auto* found = core::find<ContactSyncService>())
        return found;
    return core::ServiceLocator::instance().putPermanent(std::make_unique<ContactSyncService>());
}

void ContactSyncService::setAddressBook(std::shared_ptr<AddressBook> book)
{
    m_addressBook = book ? std::move(book) : std::make_shared<UnavailableAddressBook>();
}

QCoro::Task<AddressBook::Result> ContactSyncService::readAddressBook() const
{
    const std::shared_ptr<AddressBook> book = m_addressBook;
    AddressBook::Result read = co_await book->readAll();
    std::stable_sort(
        read.entries.begin(), read.entries.end(), [](const AddressBookEntry& a, const AddressBookEntry& b) {
            return a.displayName.value_or(QString()).toLower() < b.displayName.value_or(QString()).toLower();
        });
    co_return read;
}

QList<json::Object> ContactSyncService::formatContacts(const QList<AddressBookEntry>& entries)
{
    QList<json::Object> out;
    for (const AddressBookEntry& e : entries) {
        json::Object o;
        o["name"] = json::toJsonString(e.displayName.value_or(QString()));
        o["mobile"] = json::toJsonString(e.phones.isEmpty() ? QString() : e.phones.first());
        o["email"] = json::toJsonString(e.emails.isEmpty() ? QString() : e.emails.first());
        out.append(std::move(o));
    }
    return out;
}

QString ContactSyncService::generateHash(QList<json::Object>& entries)
{
    const auto nameOf = [](const json::Object& o) { return json::Reader(o).string("name"); };
    std::stable_sort(entries.begin(), entries.end(),
        [&nameOf](const json::Object& a, const json::Object& b) { return nameOf(a) < nameOf(b); });
    json::Array list;
    for (const json::Object& o : entries)
        list.push_back(o);
    return QString::fromLatin1(QCryptographicHash::hash(json::serialize(list), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<ContactUpload> ContactSyncService::upload(QList<AddressBookEntry> contacts)
{
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return ContactUpload::Skipped;
    QList<json::Object> entries = formatContacts(contacts);
    if (entries.isEmpty())
        co_return ContactUpload::Skipped;
    const QString hash = generateHash(entries);
    if (hash == KeyValueBox::read(QString::fromLatin1(boxkeys::contactHash)).toString()) {
        qCDebug(lcApp) << "No changes in contacts, skipping sync";
        co_return ContactUpload::Skipped;
    }
    if (hash == m_uploadingHash)
        co_return ContactUpload::Skipped;
    m_uploadingHash = hash;
    QPointer<ContactSyncService> self(this);
    json::Array body;
    for (const json::Object& o : entries)
        body.push_back(o);
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), ApiPath::createMobileContact(), true);
    if (self)
        self->m_uploadingHash.clear();
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Error Register Customer => " << r.transportError;
        co_return ContactUpload::Failed;
    }
    if (r.isOk()) {
        // Only an accepted upload is remembered, so a failed one is tried again.
        KeyValueBox::write(QString::fromLatin1(boxkeys::contactHash), hash);
        KeyValueBox::write(QString::fromLatin1(boxkeys::contactsSyncedKey), true);
        co_return ContactUpload::Accepted;
    }
    const QString detail = contactSyncDetailOf(r.body);
    if (r.statusCode == 400 || r.statusCode == 401) {
        customSnackBar(detail.isEmpty() ? QStringLiteral("Authentication failed") : detail, ToastType::failed);
        if (SessionRefresher* refresher = SessionRefresher::active(); refresher && self)
            QCoro::connect(refresher->refreshTokenOutcome(), self.data(), [](RefreshOutcome) {});
    } else if (const auto state = failure_text::stateOfStatus(r.statusCode)) {
        customSnackBar(failure_text::sentence(*state), ToastType::failed);
    } else {
        customSnackBar(detail.isEmpty() ? failure_text::refused() : detail, ToastType::failed);
    }
    co_return ContactUpload::Failed;
}

QCoro::Task<bool> ContactSyncService::syncNow()
{
    QPointer<ContactSyncService> self(this);
    AddressBook::Result read = co_await readAddressBook();
    if (!self)
        co_return false;
    if (!read.error.isEmpty()) {
        customSnackBar(QStringLiteral("Failed to load contacts:") + u' ' + read.error, ToastType::failed);
        co_return true;
    }
    if (!read.entries.isEmpty())
        QCoro::connect(upload(std::move(read.entries)), this, [](ContactUpload) {});
    co_return true;
}
