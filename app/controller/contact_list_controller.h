#pragma once

// The saved lists: pages of 20 from page 1, a search that reloads 500 ms
// after the last keystroke, a selection and the bulk delete. Loads are
// latest-wins as in MyContactsController.

#include "core/text_editing_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_list_response.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class ContactListController : public core::Controller {
    Q_OBJECT
public:
    ContactListController();
    ~ContactListController() override;

    static constexpr int kPageSize = 20;

    core::RxList<ContactList> contactLists;
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { true };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<QString> errorMessage;
    core::Rx<int> currentPage { 1 };
    core::Rx<bool> hasMore { true };
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::RxList<qint64> selectedListIds;
    core::Rx<bool> isDeleting { false };

    bool isFetching() const { return m_firstPage.isRunning(); }

    QCoro::Task<> fetchContactLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleListSelection(qint64 id);
    void clearSelection();

    struct DeleteOutcome {
        int deleted = 0;
        QList<qint64> failed;
    };
    // True when at least one list was deleted. Lists the server refused stay
    // in view and selected; a partial failure is told in a warning toast
    // ("2 deleted, 1 failed") and kept in `lastDeleteOutcome`.
    QCoro::Task<bool> deleteSelectedLists();
    const DeleteOutcome& lastDeleteOutcome() const { return m_lastDelete; }

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
    DeleteOutcome m_lastDelete;
};
