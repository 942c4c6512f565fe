#pragma once

// The saved lead lists: `LeadListController` pages the bearer's lists of
// leads (20 a page, newest first) with a debounced server search and
// deletes the selected ones; `LeadListDetailController` loads one list with
// its members and filters them locally. Loads are latest wins.

#include "controller/bulk_action.h"
#include "controller/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/lead/lead_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class QTimer;

class LeadListController : public core::Controller {
    Q_OBJECT
public:
    LeadListController();
    ~LeadListController() override;

    static constexpr int kPageSize = 20;

    // The lists, their paging, failure and selection; pages are appended.
    RecordList<LeadList> lists;
    core::Rx<QString> searchQuery;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchLeadLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    // One DELETE a list, in selection order; the deleted rows leave the list
    // and a failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteSelectedLists();

    QString listsUrl(int page) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};

class LeadListDetailController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<LeadListDetail>> listDetail;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;

    QCoro::Task<> fetchLeadListDetail(qint64 id);
    void onSearchChanged(const QString& text);
    QList<LeadListRecord> filteredRecords() const;

protected:
    void onClose() override;

private:
    LoadSlot m_load;
};
