#pragma once

// The saved lead lists: `LeadListController` pages the bearer's lists of
// leads (20 a page, newest first) with a debounced server search and
// deletes the selected ones; `LeadListDetailController` loads one list with
// its members and filters them locally. Loads are latest wins.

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

    core::RxList<LeadList> leadLists;
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    core::RxList<qint64> selectedListIds;
    core::Rx<bool> isDeleting { false };
    int currentPage = 1;

    QCoro::Task<> fetchLeadLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleListSelection(qint64 id);
    void clearSelection();
    // One DELETE a list, in selection order; "2 deleted, 1 failed" in
    // `errorMessage` when some fail. True when any was deleted.
    QCoro::Task<bool> deleteSelectedLists();

    QString listsUrl(int page) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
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
