#pragma once

// The Deal List tab's saved deal lists (paged, searched, selected, deleted
// one by one) and the deal filter whose chips show above All Deals: its
// fields, the chips, and the filtered load into DealsController's list. The
// filter is driven through this controller; no screen edits its query.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/lead/lead_list.h"
#include "utils/json.h"
#include "utils/load_slot.h"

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

    // Saved lists
    core::RxList<LeadList> dealLists;
    core::Rx<qint64> totalLists { 0 };
    core::Rx<bool> isLoadingLists { false };
    core::Rx<bool> isLoadingMoreLists { false };
    core::Rx<bool> hasMoreLists { true };
    core::Rx<QString> listsError;
    core::Rx<QString> listSearchQuery;
    TextEditingController listSearchController;
    int listPage = 1;
    core::Rx<int> listPageSize { 20 };
    core::RxList<qint64> selectedListIds;
    core::Rx<bool> isListSelectionMode { false };
    core::Rx<bool> isDeletingLists { false };

    QCoro::Task<> fetchDealLists(bool loadMore = false);
    void onSearchChanged(const QString& text);
    void toggleListSelection(qint64 id);
    void clearSelection();
    QCoro::Task<bool> deleteSelectedLists();
    QString listsUrl(int page) const;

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
    // The filtered list's address (query in the filter's order).
    QString filterUrl(int page) const;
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

    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    LoadSlot m_filterLoad;
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
