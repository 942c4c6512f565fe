// HomeController: the device address book, read and uploaded through the
// contact-sync service.

#include "controller/home_controller.h"

#include "controller/home_controller_private.h"
#include "service/contact_sync_service.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QPointer>

void HomeController::setAddressBook(std::shared_ptr<AddressBook> book)
{
    ContactSyncService::instance()->setAddressBook(std::move(book));
}

QCoro::Task<> HomeController::fetchContacts()
{
    QPointer<HomeController> self(this);
    qCDebug(lcApp) << "Background task run count: " << SharedPref::readInt(QString::fromLatin1(prefkeys::countTask));
    AddressBook::Result read = co_await ContactSyncService::instance()->readAddressBook();
    if (!self)
        co_return;
    if (!read.error.isEmpty()) {
        errorMessage = QStringLiteral("Failed to load contacts:") + u' ' + read.error;
        customSnackBar(errorMessage.peek(), ToastType::failed);
        co_return;
    }
    phoneContacts.assign(std::move(read.entries));
    if (!phoneContacts.peek().isEmpty())
        QCoro::connect(callContactSync(), this, [](bool) {});
}

QList<json::Object> HomeController::formatContacts() const
{
    return ContactSyncService::formatContacts(phoneContacts.peek());
}

QString HomeController::generateHash(QList<json::Object>& entries)
{
    return ContactSyncService::generateHash(entries);
}

QCoro::Task<bool> HomeController::callContactSync()
{
    const ContactUpload outcome = co_await ContactSyncService::instance()->upload(phoneContacts.peek());
    co_return outcome == ContactUpload::Accepted;
}
