#pragma once

// The one state holder of the campaign list, shared by the compact list and
// the desktop table: `campaigns`, a record list that adds pages of 20
// (newest first) as they load, with the search and the filter form sent to
// the server; the filter chips; and the delete of the chosen campaigns, one
// at a time through the bulk routine.
//
// Loads: a first page supersedes any load on its way (a search typed while
// a first page loads is sent and wins); a next page is asked for only while
// none runs, and one begun under an older first page is dropped. A full
// page of 20 promises another, whatever the answer's `next` says.

#include "common_model/applied_filter.h"
#include "controller/list/filter_form.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/campaign/campaign_model.h"
#include "service/campaign_service.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class QTimer;

class CampaignController : public core::Controller {
    Q_OBJECT
public:
    CampaignController();
    ~CampaignController() override;

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 1000;

    // The rows, total, paging, failure, search text and selection.
    RecordList<Campaign> campaigns;
    // The last delete's tally when some failed ("2 deleted, 1 failed").
    core::Rx<QString> errorMessage;
    TextEditingController searchController; // the compact list's field
    core::Rx<bool> isSearching { false };
    RefreshController refreshController;

    // The filter form of the compact sheet and the desktop drawer.
    TextEditingController filterNameController;
    TextEditingController filterBusinessController;
    TextEditingController filterPartnerController;
    core::Rx<QString> filterName;
    core::Rx<QString> filterBusiness;
    core::Rx<QString> filterPartner;
    const QStringList typeOptions { QStringLiteral("BULK_EMAIL"), QStringLiteral("BULK_WHATSAPP") };
    const QStringList statusOptions { QStringLiteral("PENDING"), QStringLiteral("IN_PROGRESS"),
        QStringLiteral("COMPLETED") };
    core::RxList<QString> selectedTypes;
    core::RxList<QString> selectedStatuses;
    core::Rx<std::optional<QDate>> filterStartDate;
    core::Rx<std::optional<QDate>> filterEndDate;
    core::Rx<bool> isFilterApplied { false };
    core::Rx<bool> isApplyingFilter { false };
    core::RxList<AppliedFilter> appliedFilters;

    core::Rx<bool> isDeleting { false };

    // A first page (the chips follow the form as it is sent) or the next.
    QCoro::Task<> fetchCampaigns(bool loadMore = false);
    QCoro::Task<> refreshCampaigns();
    QCoro::Task<> onRefresh();
    QCoro::Task<> onLoading();
    // Stores the text; the search is sent 1 s after the last change.
    QString onSearchChanged(const QString& text);
    void toggleSearch();
    void clearSearch();

    void calculateAppliedFilters();
    // Clears what one chip stands for (`value`: the type or status of a
    // multi-choice chip) and rebuilds the chips; the caller reloads.
    void removeAppliedFilter(const QString& key, const QVariant& value = {});
    // Empties the form and the chips; the caller reloads.
    void clearCampaignFilter();
    bool hasAnyFilterSelected() const;
    // The query of a list page: paging, ordering, the search and each filter
    // of the form under its own key.
    query::Pairs listQuery(int page, const QString& search) const;

    // The compact list's selection mode: on with nothing chosen yet; a tick
    // keeps it on while it is.
    void toggleSelectionMode();
    void toggleCampaignSelection(qint64 id);
    void selectAllCampaigns();
    void clearSelection();
    // One DELETE per selected id, in order (the bulk routine); true when at
    // least one was deleted. A failure is counted into `errorMessage` ("2
    // deleted, 1 failed") and told as a failed toast (none deleted: "Failed
    // to delete campaign").
    QCoro::Task<bool> deleteRows(QList<qint64> ids);
    static QCoro::Task<EndpointReply> removeCampaign(qint64 id);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The filter form's fields under their chips' keys.
    FilterForm filterForm();

    QTimer* m_searchDebounce = nullptr;
};
