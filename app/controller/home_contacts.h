#pragma once

// The contact views of the home area: All Contacts, Manual and Device, their
// one search text and their filters, the selection of All Contacts and the
// list actions on it (delete, move to leads, saved lists, remark and call
// fields), patching a changed contact into every loaded list.
//
// Each view is a record list: page loads are latest-wins, a failure is the
// list's `error` (the rows stay), totals never go below 0.
//
// The contact screens know two fields by a second name (selectedContactView
// for currentContactTab, contactActionError for errorMessage); those are
// references to the same observables.
//
// `HomeController` is the one; a screen that needs only the contact rows,
// their filters or the list actions includes this header and asks `find()`.

#include "controller/list/bulk_action.h"
#include "controller/contact_filter_controller.h"
#include "controller/home_options.h"
#include "controller/list/record_list.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"

#include <QCoroTask>
#include <QString>

class QTimer;

class HomeContacts : public HomeOptions {
    Q_OBJECT
public:
    // The home controller of the locator, or none.
    static HomeContacts* find();
    // The home controller only when it was made already: a look that must
    // not start its loads.
    static HomeContacts* findMade();
    // The home controller, made and put in the locator when there is none.
    static HomeContacts* ensure();

    // "All Contacts", "Manual", "Device", "My Contacts" or "Contact Lists".
    core::Rx<QString> currentContactTab { QStringLiteral("Manual") };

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

    // Why the add forms' contact pickers have no names to offer: the failure
    // of the All Contacts load while it holds no rows; empty when the list
    // simply holds none.
    QString contactsUnavailableReason() const;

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
    // One bulk delete of the All Contacts rows `ids` (the chosen ones, or a
    // row's own); the rows the server removed leave every view, and `ids`
    // leave the selection (the other chosen rows stay chosen). The caller
    // tells the outcome (`contactDeleteTexts`); a failure is also left in
    // `errorMessage`.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    static const BulkTexts& contactDeleteTexts();
    QCoro::Task<bool> moveContactsToLeads();
    // POST /lists/; on a refusal the reason is left in errorMessage.
    QCoro::Task<bool> createList(QString description, QString name, QString sourceModelName);
    // Tell the user by toast; true when the server took the change.
    QCoro::Task<bool> updateRemark(qint64 contactId, QString remark);
    QCoro::Task<bool> updateContactStatus(qint64 contactId, QString value, bool isCallStatus);

protected:
    HomeContacts();

private:
    void reloadForSearch();
    // Whether the last first page of `list` arrived.
    QCoro::Task<bool> loadFirstPage(RecordList<ContactData>& list);
    // Replaces the contact's row in every loaded list, and in the open detail.
    void patchContact(qint64 id, const ContactData::Changes& changes);

    QTimer* m_searchDebounce = nullptr;
};
