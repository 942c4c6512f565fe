#pragma once

// The one controller behind every deal screen: the five option lists with
// their label and colour look-ups, the owner names, the tag catalogue, the
// list of every deal the user may see (with the partner scope) with its
// debounced search, selection and bulk actions, the deal filter's loads,
// the picker list of other features, the shared deal form, and the open
// deal's detail and activity.
//
// The list is a record list: its loads are latest wins (a forced, searched
// or paged request supersedes the one in flight, an equal request is not
// sent twice), and a failed load keeps the rows and sets the list's error.
// Once a filtered load has answered, every later page, page size, search
// and refresh sends the filter's query, until the filter is cleared. The
// detail and the activity are held with their deal id, and a load for
// another deal supersedes the one in flight.

#include "common_model/dropdown_option_model.h"
#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/deal/deal_model.h"
#include "service/deal_service.h"
#include "utils/load_slot.h"
#include "service/service_result.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QTimer;

class DealsController : public core::Controller {
    Q_OBJECT
public:
    DealsController();
    ~DealsController() override;

    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kPickerPageSize = core::kPageSize;
    static constexpr QRgb kGrey = tokens::kNeutralGrey;

    // ---- Option lists, owners and tags
    core::RxList<DropdownOptionModel> dealStages;
    core::RxList<DropdownOptionModel> pipelines;
    core::RxList<DropdownOptionModel> priorities;
    core::RxList<DropdownOptionModel> referralSources;
    core::RxList<DropdownOptionModel> dealTypes;
    core::Rx<bool> isLoadingDealStages { false };
    core::Rx<bool> isLoadingPipelines { false };
    core::Rx<bool> isLoadingPriorities { false };
    core::Rx<bool> isLoadingReferralSources { false };
    core::Rx<bool> isLoadingDealTypes { false };

    core::RxList<QString> dealOwners;

    core::RxList<json::Object> allTags;
    core::RxList<json::Object> filteredTags;
    core::Rx<QString> newTagName;
    core::Rx<QString> lastCreatedTagName;
    core::Rx<bool> showTagSuggestions { false };
    core::RxList<QString> selectedTagNames;
    TextEditingController tagInputController;

    // The option lists, the owners and the tags, asked for once: by the first
    // screen that shows or writes them (the deals tab shown, a deal's form or
    // profile opened), not at the start; their readers follow the lists'
    // changes. Nothing without a session.
    void loadOptionListsOnce();
    QCoro::Task<> fetchDealStages();
    QCoro::Task<> fetchPipelines();
    QCoro::Task<> fetchPriorities();
    QCoro::Task<> fetchReferralSources();
    QCoro::Task<> fetchDealTypes();

    QString getDealStageLabel(const QString& value) const;
    QString getPipelineLabel(const QString& value) const;
    QString getPriorityLabel(const QString& value) const;
    QString getReferralSourceLabel(const QString& value) const;
    QString getDealTypeLabel(const QString& value) const;
    QColor getDealStageColor(const QString& value) const;
    QColor getPriorityColor(const QString& value) const;

    // Label to value, in list order; of two equal labels the later wins.
    // Look-ups in them are exact.
    QMap<QString, QString> leadStageValueByLabel() const;
    QMap<QString, QString> pipelineValueByLabel() const;
    QMap<QString, QString> priorityValueByLabel() const;
    QMap<QString, QString> referralSourceValueByLabel() const;
    QMap<QString, QString> dealTypeValueByLabel() const;
    // The labels of a list in its order, each once (what a picker offers).
    static QStringList labelsOf(const QList<DropdownOptionModel>& options);
    QStringList priorityOptions() const;

    QCoro::Task<> fetchDealOwners();

    QCoro::Task<> fetchAllTags();
    void searchTags(const QString& text);
    QCoro::Task<QList<json::Object>> bulkCreateTags(QStringList names);
    QCoro::Task<> ensureTagsCreated();
    // Empty when a catalogue tag's id is no whole number (`ok` false).
    QList<qint64> getSelectedTagIds(bool* ok = nullptr) const;
    void resetTags();

    // ---- The list
    // Every deal the user may see, newest first: a server page at a time (an
    // endless list adds the next page to the rows).
    RecordList<DealModel> all;
    // The failure of the last call other than a list load (create, update,
    // detail, a delete, an assignment, a bulk delete's tally).
    core::Rx<QString> errorMessage;
    // Typed into a search box; the list searches 350 ms after the last change.
    core::Rx<bool> isDeleting { false };
    // Set by a filtered load that answered; cleared with the filter.
    core::Rx<bool> isFiltered { false };

    // `force` drops the loads on their way first; `loadMore` adds the next page.
    QCoro::Task<> fetchDeals(bool force = false, bool loadMore = false);
    // The end of an endless list came into view.
    void onScrolledToEnd();
    void onSearchChanged(const QString& text);
    // One DELETE a deal, in the order chosen: the deleted rows leave the
    // list and a failed id stays selected; a tally of failures is also
    // left in `errorMessage`. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // One deal's DELETE, judged (also My Deals' bulk delete).
    static QCoro::Task<EndpointReply> removeDeal(qint64 id);
    static BulkTexts dealDeleteTexts();
    QCoro::Task<bool> bulkAssignToPartners(QList<qint64> partnerIds, std::optional<QList<qint64>> specificDealIds = {});
    // A page of deals for the pickers, or why it could not be loaded.
    QCoro::Task<Result<QList<DealModel>>> fetchDealsForPicker(int page, QString search);
    QCoro::Task<bool> assignContactToDeal(qint64 contactId, qint64 dealId);
    QCoro::Task<bool> assignCompanyToDeal(qint64 companyId, qint64 dealId);

    // The deal filter (its fields and chips are DealListController's): loads
    // page `page` of the deals matching `filterQuery` (encoded, in the
    // filter's order); it counts as applied only once that load answered.
    QCoro::Task<> loadFiltered(QString filterQuery, int page = 1);
    // Back to the unfiltered list; loads nothing.
    void clearFilter();

    // The addresses of a list page and a picker page (the current search and scope).
    QString dealsUrl(int pageNumber, const QString& search) const;
    QString filteredUrl(const QString& filterQuery, int pageNumber, const QString& search) const;
    static QString pickerUrl(int pageNumber, const QString& search);
    // The partner id a list request carries (0: none).
    qint64 partnerScope() const;

    // ---- The form, the open deal and its activity
    TextEditingController dealNameController;
    TextEditingController dealAmountController;
    TextEditingController closedDateController; // "dd-MM-yyyy"
    core::Rx<std::optional<QString>> selectedPipeline;
    core::Rx<std::optional<QString>> selectedStatus;
    core::Rx<std::optional<QString>> selectedOwner;
    core::Rx<std::optional<QString>> selectedDealType;
    core::Rx<std::optional<QString>> selectedPriority;
    core::Rx<std::optional<QString>> selectedReferralSource;
    core::Rx<std::optional<QString>> selectedDealStage;
    core::Rx<std::optional<QString>> selectedCompany;
    core::RxList<QString> selectedContacts;
    core::Rx<bool> isCreating { false };
    core::Rx<bool> isUpdating { false };
    core::Rx<std::optional<qint64>> currentDealId;
    core::Rx<std::optional<DealDetailModel>> dealDetail;
    core::Rx<bool> isLoadingDetail { false };
    // Why the last load of a deal failed (the server not reached, a refusal,
    // an unreadable body); empty when it loaded or the server has no such
    // deal (a 404).
    core::Rx<QString> dealLoadFailure;
    // The last detail load was answered "not found" (a failure else).
    core::Rx<bool> dealMissing { false };
    core::Rx<std::optional<DealLogsResponse>> dealLogs;
    core::Rx<std::optional<qint64>> dealLogsId; // the deal `dealLogs` belongs to
    core::Rx<bool> isLoadingLogs { false };
    // The deal the form was last filled from (none: cleared for a new deal).
    core::Rx<std::optional<qint64>> formDealId;

    std::optional<DealModel> getDealById(qint64 id) const;
    void prefillById(qint64 id);
    void hydrateFormFromModel(const DealModel& deal);
    void hydrateFormFromDetail(const DealDetailModel& deal);
    // Empties the name, amount and date and the eight selections, and the contacts.
    void resetForm();
    // Fills the form from the deal `id`: from the held detail when it is
    // that deal, else from its listed row, else from its detail loaded now.
    // False when the deal could not be had; the form is then left as it was.
    QCoro::Task<bool> fillFormForDeal(qint64 id);

    QCoro::Task<bool> createDeal(json::Object body);
    QCoro::Task<bool> updateDeal(qint64 id, json::Object body);
    QCoro::Task<std::optional<DealDetailModel>> fetchDealDetail(qint64 id);
    QCoro::Task<> fetchDealLogs(qint64 id);
    QCoro::Task<bool> addCustomDealLog(qint64 id, QString message);
    // Deletes the deal `id` alone, whatever else is selected: on success it
    // leaves the list and the selection; on a refusal `errorMessage` holds
    // the server's reason, else "Failed to delete deals".
    QCoro::Task<bool> deleteDeal(qint64 id);

protected:
    void onClose() override;

private:
    QCoro::Task<> loadOptions(QCoro::Task<EndpointReply> request, core::RxList<DropdownOptionModel>& target,
        core::Rx<bool>& busy, const char* debugPrefix);
    QStringList newTagNames() const;
    QString rowsUrl(int page, const QString& search) const;

    DealService m_service;
    // The filter's query once applied, and while a filtered load asks its first page.
    QString m_filterQuery;
    std::optional<QString> m_pendingFilter;
    LoadSlot m_detailLoad;
    LoadSlot m_logsLoad;
    quint64 m_ownersSerial = 0;
    quint64 m_tagsSerial = 0;
    bool m_optionListsAsked = false;
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
