#pragma once

// The device address-book upload: reads the address book and sends it to
// the server when it changed since the last accepted upload (a SHA-256
// fingerprint of the entries is kept in the key-value box; a failed upload
// is tried again). One process-wide instance, permanent in the locator,
// shared by the home controller and the background task, so the two never
// send the same book twice at once.

#include "service/address_book.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

enum class ContactUpload {
    Skipped, // nothing sent: no session, no entries, unchanged or already on its way
    Accepted,
    Failed, // sent and refused, or not delivered; the user was told
};

class ContactSyncService : public QObject {
    Q_OBJECT
public:
    // The registered instance, registered now when there is none.
    static ContactSyncService* instance();

    // The address book read; the default has none.
    void setAddressBook(std::shared_ptr<AddressBook> book);
    std::shared_ptr<AddressBook> addressBook() const { return m_addressBook; }

    // Reads the address book, sorted by name regardless of case.
    QCoro::Task<AddressBook::Result> readAddressBook() const;
    QCoro::Task<ContactUpload> upload(QList<AddressBookEntry> entries);
    // What one background run does: read the book, report a failure by
    // toast, and start the upload when there are entries. False when the
    // service was deleted while reading.
    QCoro::Task<bool> syncNow();

    // {name, mobile, email}, the first phone and e-mail of each entry.
    static QList<json::Object> formatContacts(const QList<AddressBookEntry>& entries);
    // Sorts `entries` by name (case-sensitive) and fingerprints them (SHA-256, hex).
    static QString generateHash(QList<json::Object>& entries);

private:
    std::shared_ptr<AddressBook> m_addressBook = std::make_shared<UnavailableAddressBook>();
    QString m_uploadingHash; // the fingerprint of the upload on its way
};
