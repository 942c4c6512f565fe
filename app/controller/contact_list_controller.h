#pragma once

// The saved contact lists: a record list of pages of 20 from page 1, a
// search that reloads 500 ms after the last keystroke, and the delete of the
// chosen lists (one DELETE a list). Loads are latest-wins (the record list).

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/contact/contact_list_response.h"

#include <QCoroTask>

class QTimer;

class ContactListController : public core::Controller {
    Q_OBJECT
public:
    ContactListController();
    ~ContactListController() override;

    static constexpr int kPageSize = core::kPageSize;

    // The lists, their paging, failure and selection; pages are appended.
    RecordList<ContactList> lists;
    TextEditingController searchController;
    core::Rx<bool> isDeleting { false };

    bool isFetching() const { return lists.state.isLoading.peek(); }

    QCoro::Task<> fetchContactLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleListSelection(qint64 id);
    void clearSelection();

    // One DELETE a list, in the order chosen. Lists the server refused stay
    // in view and chosen; the outcome is told here ("2 deleted, 1 failed")
    // and kept in `lastDeleteOutcome`.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    const BulkOutcome& lastDeleteOutcome() const { return m_lastDelete; }

protected:
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
    BulkOutcome m_lastDelete;
};
