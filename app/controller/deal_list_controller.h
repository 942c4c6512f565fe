#pragma once

// The Deal List tab's saved deal lists (a record list: paged, searched,
// selected, deleted one by one) and the deal filter whose chips show above
// All Deals: its fields, the chips, and the filtered load into
// DealsController's list. The filter is driven through this controller; no
// screen edits its query.

#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/lead/lead_list.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>

class DealsController;
class QTimer;

struct DealFilterChip {
    QString key;
    QString label;
    std::optional<json::Value> value; // the label, the owner name or the user record

    bool operator==(const DealFilterChip&) const = default;
};

class DealListController : public core::Controller {
    Q_OBJECT
public:
    DealListController();
    ~DealListController() override;

    static constexpr int kAmountCeiling = 100000;

    // Saved lists: their paging, failure and selection.
    RecordList<LeadList> lists;
    TextEditingController listSearchController;
    core::Rx<bool> isDeletingLists { false };

    QCoro::Task<> fetchDealLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    // One DELETE a list, in selection order; the deleted rows leave the list
    // and a failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    QString listsUrl(int page, const QString& search) const;

    // The filter
    TextEditingController tagTextController;
    core::Rx<QString> filterPriority;
    core::RxList<QString> filterStages;
    core::Rx<QString> filterDealType;
    core::Rx<QString> filterPipeline;
    core::RxList<QString> filterOwners;
    core::RxList<QString> filterReferralSources;
    core::Rx<std::optional<QDate>> closedDateFrom;
    core::Rx<std::optional<QDate>> closedDateTo;
    core::Rx<qint64> amountMin { 0 };
    core::Rx<qint64> amountMax { kAmountCeiling };
    core::RxList<json::Object> filterCreatedBy;
    core::RxList<json::Object> filterUpdatedBy;
    core::Rx<bool> isFiltering { false };
    core::RxList<DealFilterChip> appliedFilters;
    core::RxList<QString> stageLabels, priorityLabels, pipelineLabels, referralSourceLabels, dealTypeLabels;
    core::RxList<QString> dealOwnerNames;

    QCoro::Task<> getDealOwner();
    void calculateAppliedFilters();
    // The filter's part of the filtered list's query, in its order (empty
    // when nothing is chosen).
    QString filterQuery() const;
    QCoro::Task<> applyDealFilter(int page = 1);
    QCoro::Task<> removeAppliedFilter(QString key, std::optional<json::Value> value = std::nullopt);
    QCoro::Task<> clearDealFilterAndReload();
    QString mapPriorityToValue(const QString& label) const;
    QString mapDealStageToValue(const QString& label) const;
    QString mapReferralSourceToValue(const QString& label) const;
    QString mapPipelineToValue(const QString& label) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void copyLabels();
    DealsController* deals() const;

    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
