#pragma once

// The All Leads list and the lead that is open: paged loading with the
// partner's scope, the debounced search, the stage back-fill of listed rows,
// desktop paging and selection; the stage and call-remark options with
// their value mapping; the filters and their chips; the single-lead
// operations; and the add/edit lead form.
//
// Loads are latest wins: a new search, a forced load or another page
// supersedes the one in flight (an equal request is refused), and a
// superseded answer touches nothing. A filtered load carries the current
// search once, so a search typed after an apply counts.

#include "common_model/dropdown_option_model.h"
#include "controller/lead_filters.h"
#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/lead/lead_details.h"
#include "models/lead/lead_logs_response.h"
#include "models/lead/lead_model.h"
#include "service/lead_service.h"
#include "utils/load_slot.h"
#include "service/service_result.h"

#include <QColor>
#include <QCoroTask>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <optional>

class QTimer;

namespace lead_rows {
// Puts a saved stage and call remark into the listed row (a new business
// block when it has none); nothing when the row is not listed.
void patchStage(core::RxList<Lead>& rows, qint64 id, const json::Object& fields);
// Sends `fields` as the lead's stage update, with its id under `idKey`;
// whether the server took it.
QCoro::Task<bool> sendStage(const LeadService& service, qint64 id, json::Object fields, const char* idKey);
// The toast that says how a stage update went.
void toastStage(bool saved);
} // namespace lead_rows

class LeadsController : public core::Controller {
    Q_OBJECT
public:
    LeadsController();
    ~LeadsController() override;

    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kBackfillLimit = 15;

    // Every lead of the business (or the filtered ones), a server page at a
    // time; the compact list adds the next page to the rows.
    RecordList<Lead> all;
    // The failure of the last call other than a list load (a lead, a save,
    // a delete's tally).
    core::Rx<QString> errorText;
    core::Rx<QString> ordering { QStringLiteral("-createdAt") };
    // Typed into a search box; the list searches 350 ms after the last change.

    // `force` asks again though the same page is on its way.
    QCoro::Task<> fetchLeads(bool force = false, bool loadMore = false);
    QCoro::Task<> refreshLeads();
    QCoro::Task<> goToPage(int n);
    void onSearchChanged(const QString& text);
    // One page of saved lead lists as raw records; empty on any failure.
    QCoro::Task<QList<json::Object>> fetchLeadLists(int page, QString searchQuery = {});

    // The address of a list load (the current search, filters and scope).
    QString leadsUrl(int pageNumber, const QString& search) const;

    // Stages and call remarks
    core::RxList<DropdownOptionModel> leadStages;
    core::Rx<bool> isStagesLoading { false };
    core::RxList<DropdownOptionModel> leadCallRemarks;
    core::Rx<bool> isRemarksLoading { false };
    static const QList<QPair<QString, QString>>& leadStatuses();

    // The stages, the call remarks and the industries, asked for once: by the
    // first screen that shows them (the leads tab shown, a lead's profile
    // opened), not at the start; their readers follow the lists' changes.
    // Nothing without a session.
    void loadOptionListsOnce();
    QCoro::Task<> fetchLeadStages();
    QCoro::Task<> fetchCallRemarks();
    QString getStageValue(const QString& text) const;
    QString getStageLabel(const QString& text) const;
    QColor getStageColor(const QString& text) const;
    QString getCallRemarkValue(const std::optional<QString>& text) const;

    // Filters
    LeadFilterState filters;
    core::Rx<bool> isMaster { false };
    std::optional<QString> filterQuery; // without the search, which every load adds
    core::Rx<bool> filtersApplied { false };
    core::Rx<bool> hasPendingFilterChanges { false };
    core::Rx<bool> isApplyingFilters { false };
    core::RxList<LeadFilterChip> appliedFilters;
    core::RxList<QString> countries;
    core::RxList<QString> industries;

    QCoro::Task<> applyLeadFilters();
    void calculateAppliedFilters();
    // The chips' words for the filter's codes: a status's label, and a call
    // remark's or stage's label among the options `leads` holds (the code
    // itself where none names it, or without `leads`).
    static LeadFilterState::Labels chipLabels(const LeadsController* leads);
    void removeAppliedFilter(const QString& key, const std::optional<QString>& value = std::nullopt);
    void clearLeadFilter();
    void loadCountries();
    QCoro::Task<> fetchIndustries();
    // The filter query with the current search put in its place (for loads and the export).
    QString filterQueryWithSearch(const QString& typed) const;

    // The open lead
    core::Rx<std::optional<qint64>> currentLeadId;
    core::Rx<std::optional<LeadDetails>> leadDetails;
    core::Rx<bool> isLeadLoading { false };
    core::Rx<QString> leadError;
    // Why the last load of a lead failed (the server not reached, a refusal,
    // an unreadable body); empty when it loaded or the server has no such
    // lead (a 404).
    core::Rx<QString> leadLoadFailure;
    // The last lead load was answered "not found" (a failure else).
    core::Rx<bool> leadMissing { false };
    // The lead whose last load ended without its record (not found or
    // failed); none once a load brought one.
    core::Rx<std::optional<qint64>> failedLeadId;
    core::Rx<std::optional<LeadLogsResponse>> leadLogs;
    core::Rx<bool> isLogsLoading { false };
    core::Rx<QString> logsError;
    core::Rx<bool> isUpdatingStage { false };
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchLeadById(qint64 id);
    std::optional<Lead> getLeadById(qint64 id) const;
    QCoro::Task<> fetchLeadLogs(qint64 id);
    QCoro::Task<bool> addCustomLeadLog(qint64 id, QString message);
    QCoro::Task<> updateBusinessStage(qint64 id, json::Object fields);
    QCoro::Task<> updateBusinessStageWithId(qint64 id, json::Object fields);
    QCoro::Task<bool> assignPartnersToLead(qint64 id, QList<qint64> partnerIds);
    QCoro::Task<bool> unassignPartnerFromLead(qint64 id, qint64 partnerId);
    // The partners whose removal the server confirmed, and the others.
    struct PartnerRemoval {
        QList<qint64> removed;
        QList<qint64> failed;
        // "n partner(s) unassigned successfully" counting only the confirmed
        // removals, naming the failures (`names` by partner id).
        QString report(const QMap<qint64, QString>& names) const;
    };
    // One removal after the other, in the given order; each answer counts.
    QCoro::Task<PartnerRemoval> unassignPartnersFromLead(qint64 id, QList<qint64> partnerIds);
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString search);
    QCoro::Task<bool> assignCompanyToLead(qint64 companyId, qint64 leadId);
    QCoro::Task<bool> assignContactToLead(qint64 contactId, qint64 leadId);
    // The deleted rows leave the list and a failed id stays chosen; the
    // page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // Exactly these leads, whatever is selected: the rows and the selection
    // lose the deleted ones; with failures the error text says how many.
    QCoro::Task<bool> deleteLeads(QList<qint64> ids);
    // The words of a lead delete's outcome ("2 deleted, 1 failed").
    static BulkTexts leadDeleteTexts();
    QCoro::Task<QList<Lead>> fetchLeadsForPicker(int page, QString search);

    // The lead form
    TextEditingController name, lastName, email, corporatePhone, title, company, industry, country;
    TextEditingController personLinkedinUrl, facebookUrl, twitterUrl, website, productTags;
    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> dialCode;
    core::Rx<std::optional<QString>> phoneCountry;
    core::Rx<std::optional<qint64>> selectedCompanyId;
    core::Rx<std::optional<QString>> selectedCompanyName;
    core::Rx<QStringList> selectedContactNames;
    core::Rx<QList<qint64>> selectedContactIds;
    core::Rx<bool> isCreating { false };
    core::Rx<bool> isUpdating { false };
    core::Rx<bool> isPickingContacts { false };

    core::Rx<bool> isFormLoading { false };

    void prefillFromLead(const Lead& lead);
    void clearLeadForm();
    // Fills the form to edit `id` from its listed row, else from the record
    // the server holds; clears it without an id. False when the lead could not
    // be read: the form is then empty and `errorText` says why.
    QCoro::Task<bool> loadLeadForm(std::optional<qint64> id);
    // The lead the form was filled from; a save for another id is refused.
    std::optional<qint64> formLeadId() const { return m_formLeadId; }
    void setSelectedContactsByNames(const QStringList& names, const QMap<QString, qint64>& idsByName);
    // A single choice among (id, shown name) entries under a title: the
    // screen opens its picker sheet; none when the user closed it.
    using CompanyChooser
        = std::function<QCoro::Task<std::optional<qint64>>(QString title, QList<QPair<qint64, QString>> companies)>;
    // Loads the companies when none are, then lets the user choose one.
    QCoro::Task<> pickCompany(CompanyChooser choose);
    QCoro::Task<bool> saveLead(std::optional<qint64> editingId = std::nullopt);
    QCoro::Task<bool> createLead(json::Object body);
    QCoro::Task<bool> updateLead(qint64 id, json::Object body);
    // The body of the form; with `editing`, a prefilled field the user emptied is sent as "".
    json::Object buildLeadBody(bool editing = false) const;
    static QString withScheme(const QString& text);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> backfillMissingStages(QList<Lead> rows);
    QCoro::Task<> sendBusinessStage(qint64 id, json::Object fields, const char* idKey, bool patchRow);
    struct LeadSendTexts {
        QString errorPrefix; // before a transport or a reading error
        QString refused; // with the status for %1
    };
    // A create or an update of one lead under `busy`: the saved row, or none with `errorText` said.
    QCoro::Task<std::optional<Lead>> sendLead(
        core::Rx<bool>& busy, std::function<QCoro::Task<EndpointReply>()> send, LeadSendTexts texts);
    void initializeCountryCode();
    void settlePartnerScope() const;
    bool isPartner() const;

    LeadService m_service;
    LoadSlot m_leadLoad;
    LoadSlot m_logsLoad;
    bool m_optionListsAsked = false;
    QTimer* m_searchDebounce = nullptr;
    // What the form was filled with (for an edit that empties a field).
    QMap<QString, QString> m_prefilled;
    std::optional<qint64> m_formLeadId;
    quint64 m_formLoadTicket = 0;
    QString m_prefilledPhone;
    QString m_prefilledPhoneSplit;
    int m_searchIndex = 0; // where the search part goes in the filter query
    core::Lifetime m_watchers { this };
};
