#pragma once

// The device's address book as the contact upload reads it. This desktop
// build has no address book of its own: the default reports it missing, and
// tests hand the home controller an address book of their own.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct AddressBookEntry {
    std::optional<QString> displayName;
    QStringList phones; // number texts, as stored
    QStringList emails;

    bool operator==(const AddressBookEntry&) const = default;
};

class AddressBook {
public:
    struct Result {
        QList<AddressBookEntry> entries;
        QString error; // not empty when the book could not be read
    };

    virtual ~AddressBook() = default;
    virtual QCoro::Task<Result> readAll() = 0;
};

// The platform's address book: none here.
class UnavailableAddressBook final : public AddressBook {
public:
    QCoro::Task<Result> readAll() override;
};
