#pragma once

// The My Leads list: the bearer's own leads (all=true, never a partner
// scope), pages of 20, a debounced search, the lead filters without
// ordering, scope or master flag, a one-by-one delete and the stage and
// call-remark update of its rows. Loads nothing until its tab asks.
// Loads are latest wins as in LeadsController.

#include "controller/lead_filters.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/lead/lead_model.h"
#include "service/lead_service.h"
#include "utils/load_slot.h"

#include <QCoroTask>

#include <optional>

class QTimer;

class MyLeadsController : public core::Controller {
    Q_OBJECT
public:
    MyLeadsController();
    ~MyLeadsController() override;

    static constexpr int kPageSize = 20;

    core::RxList<Lead> leads;
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    core::Rx<QString> errorText;
    int page = 1;
    core::Rx<QString> searchText;
    core::Rx<bool> isSelectionMode { false };
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isDeleting { false };
    LeadFilterState filters;
    std::optional<QString> filterQuery;
    core::Rx<bool> filtersApplied { false };
    core::Rx<bool> hasPendingFilterChanges { false };
    core::Rx<bool> isApplyingFilters { false };
    core::RxList<LeadFilterChip> appliedFilters;
    core::RxList<QString> countries;

    QCoro::Task<> fetchMyLeads(bool loadMore = false);
    QCoro::Task<> refreshMyLeads();
    void onSearchChanged(const QString& text);
    QCoro::Task<> applyLeadFilters();
    void calculateAppliedFilters();
    void removeAppliedFilter(const QString& key, const std::optional<QString>& value = std::nullopt);
    void clearLeadFilter();
    void toggleLeadSelection(qint64 id);
    void clearSelection();
    // "2 deleted, 1 failed" in `errorText` when some fail.
    QCoro::Task<bool> deleteSelectedLeads();
    QCoro::Task<> updateBusinessStageWithId(qint64 id, json::Object fields);

    QString myLeadsUrl(int pageNumber) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    LeadService m_service;
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
