#pragma once

// The master contacts list: pages of 20 rows from page 1, a search that
// reloads 500 ms after the last keystroke, this list's filters and a
// selection; drives the mobile list's pull-to-refresh footer.
//
// Loads are latest-wins (the record list's one slot per kind of load).

#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"
#include "controller/contact_filter_controller.h"
#include "controller/list/record_list.h"

#include <QCoroTask>

class QTimer;

class MasterContactsController : public core::Controller {
    Q_OBJECT
public:
    MasterContactsController();
    ~MasterContactsController() override;

    static constexpr int kPageSize = core::kPageSize;

    // The pool, pages of 20 added as they load, with its selection.
    RecordList<ContactData> contacts;
    // The failure of the last load, as the answer gave it.
    core::Rx<QString> errorMessage;
    TextEditingController searchController;
    ContactFilterController filter;
    RefreshController refreshController;

    QCoro::Task<> fetchMasterContacts(bool loadMore = false);
    QCoro::Task<> refreshMasterContacts();
    void onSearchChanged(const QString& text);
    QCoro::Task<> applyMasterContactsFilters();
    QCoro::Task<> clearMasterContactsFilter();
    // Opens /contact-profile for the row, read from the master contacts.
    void onContactTap(const ContactData& contact);

    // "?page=", page_size=20, the encoded search when not empty, the filter suffix.
    static QString masterContactsUrl(int page, const QString& search, const QString& filterParams);

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};
