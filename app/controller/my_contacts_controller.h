#pragma once

// The signed-in user's own contacts ("My Contacts"): pages of rows from
// page 1, a search that reloads 500 ms after the last keystroke, this list's
// filters, a selection and the bulk delete.
//
// Loads are latest-wins: a first-page load identical to the one running is
// refused, one for another query supersedes it (its answer is dropped); a
// next-page load is refused while another runs. Failures never reach the
// caller: they land in `errorMessage`.

#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"
#include "controller/contact_filter_controller.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class MyContactsController : public core::Controller {
    Q_OBJECT
public:
    MyContactsController();
    ~MyContactsController() override;

    core::RxList<ContactData> contacts;
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { true };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<QString> errorMessage;
    core::Rx<int> currentPage { 1 };
    core::Rx<bool> hasMore { true };
    core::Rx<int> pageSize { 20 };
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isDeleting { false };
    ContactFilterController filter;

    // A first-page load is running.
    bool isFetching() const { return m_firstPage.isRunning(); }

    QCoro::Task<> fetchMyContacts(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleContactSelection(qint64 id);
    void clearSelection();
    // True when the server deleted the selection.
    QCoro::Task<bool> deleteSelectedContacts();

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
};
