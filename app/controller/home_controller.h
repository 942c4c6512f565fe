#pragma once

// The contacts home controller, and the place where the home area learns who
// the signed-in user is. Starting it loads the user's own profile into the
// session and the role, the first pages of the three contact views (All
// Contacts, Manual, Device), the call-status and call-remark option lists
// and the industries, and the first loads of the neighbouring controllers.
// It runs the list actions on the selection (delete, move to leads, saved lists, remark and
// call fields), patching a changed contact into every loaded list.
//
// Each view is a record list: page loads are latest-wins, a failure is the
// list's `error` (the rows stay), totals never go below 0.
//
// The contact screens know two fields by a second name (selectedContactView
// for currentContactTab, contactActionError for errorMessage); those are
// references to the same observables.
//
// One class, a file per concern: home_controller.cpp (start-up and profile),
// home_controller_contact_views.cpp (views, selection, list actions),
// home_options.cpp and home_options_pickers.cpp (HomeOptions: the option
// lists, tab state and picker loaders) and home_controller_address_book.cpp
// (through ContactSyncService).

#include "controller/bulk_action.h"
#include "controller/home_options.h"
#include "controller/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"
#include "controller/contact_filter_controller.h"
#include "service/address_book.h"
#include "service/contact_service.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTimer;

class HomeController : public HomeOptions {
    Q_OBJECT
public:
    HomeController();
    ~HomeController() override;

    // ---- Start-up loads (the option lists are HomeOptions') -------------
    QCoro::Task<> getUserSelfDetail();
    void checkForInAppUpdate();

    // ---- Contact views ---------------------------------------------------
    // "All Contacts", "Manual", "Device", "My Contacts" or "Contact Lists".
    core::Rx<QString> currentContactTab { QStringLiteral("Manual") };
    // The one search text of the three views (mirrored in their states).
    core::Rx<QString> contactSearchQuery;

    // All Contacts: a page at a time (`loadPage`, the desktop table) or
    // pages added by scrolling (`loadMoreContacts`); its selection is the
    // one the list actions act on.
    RecordList<ContactData> all;
    ContactFilterController contactFilter;
    // Manual (source not "Mobile") and Device (source "Mobile"): first pages of 20.
    RecordList<ContactData> manual;
    ContactFilterController manualFilter;
    RecordList<ContactData> device;
    ContactFilterController deviceFilter;

    core::Rx<bool> isDeleting { false };
    // Text of the last failed list action; emptied by a successful delete or move.
    core::Rx<QString> errorMessage;

    // The contact screens' names for the same observables.
    core::Rx<QString>& selectedContactView = currentContactTab;
    core::Rx<QString>& contactActionError = errorMessage;

    // The first page of All Contacts; true when it arrived.
    QCoro::Task<bool> getContactData();
    QCoro::Task<bool> getManualContacts();
    QCoro::Task<bool> getDeviceContacts();
    // The next All Contacts page, unless one loads or the last one was short.
    QCoro::Task<> loadMoreContacts();
    // Starts the reload of the current view; returns at once.
    void refreshContacts();
    void clearAllContactFilters();
    // Sets the search text; the current view reloads 350 ms after the last change.
    void onSearchChanged(const QString& text);

    void toggleContactSelection(qint64 id);
    void clearSelection();
    // One bulk delete of the All Contacts selection; the rows the server
    // removed leave every view, and the selection is emptied. The caller
    // tells the outcome (`contactDeleteTexts`); a failure is also left in
    // `errorMessage`.
    QCoro::Task<BulkOutcome> deleteSelectedContacts();
    static const BulkTexts& contactDeleteTexts();
    QCoro::Task<bool> moveContactsToLeads();
    // POST /lists/; on a refusal the reason is left in errorMessage.
    QCoro::Task<bool> createList(QString description, QString name, QString sourceModelName);
    // Tell the user by toast; true when the server took the change.
    QCoro::Task<bool> updateRemark(qint64 contactId, QString remark);
    QCoro::Task<bool> updateContactStatus(qint64 contactId, QString value, bool isCallStatus);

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
    // The profile itself; the lead reload follows it whatever it found.
    QCoro::Task<> readUserSelfDetail();
    void reloadForSearch();
    // Whether the last first page of `list` arrived.
    QCoro::Task<bool> loadFirstPage(RecordList<ContactData>& list);
    // Replaces the contact's row in every loaded list, and in the open detail.
    void patchContact(qint64 id, const ContactData::Changes& changes);

    struct Private;
    std::unique_ptr<Private> d;
};
