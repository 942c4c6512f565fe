#pragma once

// The My Leads list: the bearer's own leads (all=true, never a partner
// scope), pages of 20, a debounced search, the lead filters without
// ordering, scope or master flag, a one-by-one delete and the stage and
// call-remark update of its rows. Loads nothing until its tab asks.
// Loads are latest wins (its record list).

#include "controller/list/bulk_action.h"
#include "controller/lead_filters.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/lead/lead_model.h"
#include "service/lead_service.h"

#include <QCoroTask>

#include <optional>

class QTimer;

class MyLeadsController : public core::Controller {
    Q_OBJECT
public:
    MyLeadsController();
    ~MyLeadsController() override;

    static constexpr int kPageSize = core::kPageSize;

    // The rows, paging, failure and selection; pages are appended.
    RecordList<Lead> list;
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
    // One DELETE a lead in the order chosen; the deleted rows leave the list
    // and a failed id stays selected. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    QCoro::Task<> updateBusinessStageWithId(qint64 id, json::Object fields);

    QString myLeadsUrl(int pageNumber, const QString& search) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    LeadService m_service;
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
