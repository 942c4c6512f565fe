#pragma once

// The contacts home controller, and the place where the home area learns who
// the signed-in user is. Starting it loads the user's own profile into the
// session and the role, the first pages of the three contact views (All
// Contacts, Manual, Device), the call-status and call-remark option lists
// and the industries, and the first loads of the neighbouring controllers.
// It also serves the pickers with paged option loaders and runs the list
// actions on the selection (delete, move to leads, saved lists, remark and
// call fields), patching a changed contact into every loaded list.
//
// Page loads of one view are latest-wins: each request is numbered and an
// answer a later request superseded is dropped, so overlapping page changes
// never mix pages. Totals never go below 0.
//
// The contact screens know some fields by a second name (contactList for
// allContacts, selectedContactView for currentContactTab...); those are
// references to the same observables.
//
// One class, a file per concern: home_controller.cpp (start-up and profile),
// home_controller_contact_views.cpp (views, paging through paged_list,
// selection, list actions), home_controller_option_lists.cpp,
// home_controller_picker_loaders.cpp and home_controller_address_book.cpp
// (through ContactSyncService).

#include "common_model/dropdown_option_model.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/company/company_info.h"
#include "models/contact/contact_model.h"
#include "controller/contact_filter_controller.h"
#include "service/address_book.h"
#include "service/contact_service.h"
#include "utils/json.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTimer;

// How `HomeController::getContactData` loads: getContactData({.loadMore = true}).
struct ContactLoad {
    bool loadMore = false; // append the page `allContactsPage` to the rows
    bool isRefresh = false; // a first page that keeps the rows until it arrives
};

class HomeController : public core::Controller {
    Q_OBJECT
public:
    HomeController();
    ~HomeController() override;

    // ---- Start-up loads and the option lists ----------------------------
    core::RxList<DropdownOptionModel> callStatusList; // visible ones, ascending by order
    core::RxList<DropdownOptionModel> callRemarkList;
    core::RxList<QString> industryNames;
    core::Rx<bool> isIndustriesLoading { false };
    core::Rx<QString> industriesError;

    // Tab state shared by the companies, tasks and contact screens.
    core::Rx<QString> activeCompanyTab { QStringLiteral("Companies") };
    core::Rx<int> companyTabIndex { 0 };
    core::Rx<int> taskTabIndex { 0 };
    core::Rx<QString> editSection;
    core::Rx<QString> noteActivityLabel;
    // Expanded section of the Edit Contact overview sheet: "basic",
    // "social", "business" or empty.
    core::Rx<QString> expandedEditSection;

    QCoro::Task<> getUserSelfDetail();
    void checkForInAppUpdate();
    // Never fail; a failed load keeps the list as it was.
    QCoro::Task<> fetchCallStatusFromApi();
    QCoro::Task<> fetchCallRemarkFromApi();
    QCoro::Task<> fetchIndustries();
    // Loads the industries only when none are known and no load runs.
    QCoro::Task<> ensureIndustriesLoaded();
    // Trimmed, without empty ones or repeats, ordered regardless of case.
    QStringList industryNameList() const;

    // Picker loaders; pages numbered from 1, 20 entries a page. They never
    // fail: a failure gives an empty page (sources: the fallback list).
    QCoro::Task<QList<json::Object>> fetchPartners(int page, QString searchQuery = {});
    QCoro::Task<QList<json::Object>> fetchBusinessOptions(int page, QString search);
    QCoro::Task<QList<CompanyInfo>> fetchCompanyOptions(int page, QString search);
    QCoro::Task<QStringList> fetchSourceOptions(int page, QString search);
    QCoro::Task<QStringList> fetchCountryOptions(int page, QString search);
    // Entries {value, label, color}; color is the option colour's "#rrggbb".
    QCoro::Task<QList<json::Object>> fetchCallStatusOptions(int page, QString search);
    QCoro::Task<QList<json::Object>> fetchCallRemarkOptions(int page, QString search);
    QCoro::Task<QList<ContactData>> fetchContactsForPicker(int page, QString search);

    // Rows loaded in the companies screen's current tab (0 when its
    // controller is not registered).
    int getCurrentCompanyTabCount() const;

    // ---- Contact views ---------------------------------------------------
    // "All Contacts", "Manual", "Device", "My Contacts" or "Contact Lists".
    core::Rx<QString> currentContactTab { QStringLiteral("Manual") };
    core::Rx<QString> contactSearchQuery;
    core::Rx<int> pageSize { 20 }; // rows per page of All Contacts

    core::RxList<ContactData> allContacts;
    core::Rx<qint64> allContactsTotal { 0 };
    core::Rx<int> allContactsPage { 1 };
    core::Rx<bool> allContactsHasMore { true };
    core::Rx<bool> isLoading { true }; // a first All Contacts page is loading
    core::Rx<bool> isLoadingMore { false }; // a further All Contacts page is loading
    ContactFilterController contactFilter;

    core::RxList<ContactData> manualContacts;
    core::Rx<qint64> manualTotal { 0 };
    core::Rx<int> manualPage { 1 };
    core::Rx<bool> manualHasMore { true };
    core::Rx<bool> isManualLoading { false };
    ContactFilterController manualFilter;

    core::RxList<ContactData> deviceContacts;
    core::Rx<qint64> deviceTotal { 0 };
    core::Rx<int> devicePage { 1 };
    core::Rx<bool> deviceHasMore { true };
    core::Rx<bool> isDeviceLoading { false };
    ContactFilterController deviceFilter;

    core::Rx<bool> isSelectionMode { false };
    core::RxList<qint64> selectedContactIds;
    core::Rx<bool> isDeleting { false };
    // Text of the last failed list action; emptied by a successful delete or move.
    core::Rx<QString> errorMessage;

    // The contact screens' names for the same observables.
    core::RxList<ContactData>& contactList = allContacts;
    core::Rx<qint64>& totalContacts = allContactsTotal;
    core::Rx<qint64>& totalManualContacts = manualTotal;
    core::Rx<int>& contactPage = allContactsPage;
    core::Rx<int>& contactPageSize = pageSize;
    core::Rx<QString>& selectedContactView = currentContactTab;
    core::Rx<QString>& contactActionError = errorMessage;

    // True when the page arrived (200 or 201).
    QCoro::Task<bool> getContactData(ContactLoad load = {});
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
    QCoro::Task<bool> deleteSelectedContacts();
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
    QCoro::Task<bool> loadFirstPage(bool device);
    // Replaces the contact's row in every loaded list, and in the open detail.
    void patchContact(qint64 id, const ContactData::Changes& changes);

    struct Private;
    std::unique_ptr<Private> d;
};
