#pragma once

// The master contacts list: pages of 20 rows from page 1, a search that
// reloads 500 ms after the last keystroke, this list's filters and a
// selection; drives the mobile list's pull-to-refresh footer.
//
// Loads are latest-wins as in MyContactsController.

#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"
#include "controller/contact_filter_controller.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class MasterContactsController : public core::Controller {
    Q_OBJECT
public:
    MasterContactsController();
    ~MasterContactsController() override;

    static constexpr int kPageSize = 20;

    core::RxList<ContactData> contacts;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    core::Rx<qint64> totalCount { 0 };
    core::Rx<QString> errorMessage;
    int currentPage = 1;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    ContactFilterController filter;
    core::RxList<qint64> selectedIds;
    RefreshController refreshController;

    QCoro::Task<> fetchMasterContacts(bool loadMore = false);
    QCoro::Task<> refreshMasterContacts();
    void onSearchChanged(const QString& text);
    QCoro::Task<> applyMasterContactsFilters();
    QCoro::Task<> clearMasterContactsFilter();
    void clearSelection();
    // Opens /contact-profile for the row, read from the master contacts.
    void onContactTap(const ContactData& contact);

    // "?page=", page_size=20, the encoded search when not empty, the filter suffix.
    static QString masterContactsUrl(int page, const QString& search, const QString& filterParams);

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
};
