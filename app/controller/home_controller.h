#pragma once

// The contacts home controller, and the place where the home area learns who
// the signed-in user is. Starting it loads the user's own profile into the
// session and the role, the first pages of the three contact views (All
// Contacts, Manual, Device), the call-status and call-remark option lists
// and the industries, and the first loads of the neighbouring controllers.
// The contact views and their list actions are HomeContacts', the option
// lists HomeOptions'; screens include those smaller headers.
//
// One object, a file per concern: home_controller.cpp (start-up and profile),
// home_controller_contact_views.cpp (HomeContacts: views, selection, list
// actions), home_options.cpp and home_options_pickers.cpp (HomeOptions: the
// option lists, tab state and picker loaders) and
// home_controller_address_book.cpp (through ContactSyncService).

#include "controller/home_contacts.h"
#include "core/observable.h"
#include "service/address_book.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class HomeController : public HomeContacts {
    Q_OBJECT
public:
    HomeController();
    ~HomeController() override;

    // ---- Start-up loads (the option lists are HomeOptions') -------------
    QCoro::Task<> getUserSelfDetail();
    void checkForInAppUpdate();

    // ---- Device address book --------------------------------------------
    core::RxList<AddressBookEntry> phoneContacts;

    // The address book read and uploaded through (the contact-sync
    // service's, shared with the background task); the default has none.
    void setAddressBook(std::shared_ptr<AddressBook> book);
    // Reads the address book and starts the upload when it changed.
    QCoro::Task<> fetchContacts();
    // True when an upload was accepted; false also when nothing was sent.
    QCoro::Task<bool> callContactSync();
    QList<json::Object> formatContacts() const;
    // Sorts `entries` by name (case-sensitive) and fingerprints them (SHA-256, hex).
    static QString generateHash(QList<json::Object>& entries);

protected:
    void onInit() override;

private:
    // The profile itself: whether it arrived and was read.
    QCoro::Task<bool> readUserSelfDetail();
};
