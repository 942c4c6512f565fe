#pragma once

// The one controller of the partners area: the paged partner list (a
// record list holding its rows, paging and selection) with its search and
// filters; the partner form shared by the add page, the compact form and
// the edit drawer; create, update, the bulk actions; and the profile of one
// partner with the leads assigned to it. It shows nothing: each action
// answers with its result and leaves its reason in `errorMessage` (the
// profile in `profileError`, the assigned leads in their list's error).
//
// A password is never held here: the page that shows the field hands it
// to `savePartner` and clears its own field.

#include "controller/list/member_records_controller.h"
#include "core/text_editing_controller.h"
#include "models/associated/associated_records.h"
#include "models/lead/lead_model.h"
#include "models/partners/partner_model.h"

class PartnersController : public MemberRecordsController<Partner, PartnersModel> {
    Q_OBJECT
public:
    PartnersController();
    ~PartnersController() override;

    // ---- The list: a first page empties the rows at once.
    RecordList<Partner>& partners = list;

    QCoro::Task<> fetchPartners(bool loadMore = false) { return fetchRecords(loadMore); }
    QCoro::Task<> refreshPartners() { return fetchRecords(false); }
    // The query of page `page`: all, page_size, page, ordering, then the
    // applied filter keys, then the search typed now.
    Query listQuery(int page, const QString& search) const;

    // ---- Filters
    TextEditingController nameFilterController;
    TextEditingController businessNameFilterController;
    TextEditingController emailFilterController;
    TextEditingController statusCountFilterController;
    TextEditingController typeFilterController;
    core::Rx<QString> selectedFilterCountries; // names joined with commas
    std::optional<Query> filterQuery;
    core::Rx<bool> isFilterApplied { false };
    core::Rx<bool> hasFilterChanges { false };

    QCoro::Task<> applyPartnerFilters();
    void calculateAppliedFilters();
    void clearPartnerFilter();
    // Drops one chip's filter and applies the rest.
    void removeAppliedFilter(const QString& key, const QVariant& value = {});

    // ---- Selection (in `partners.state`) and bulk actions (the screen
    // tells a failed delete's tally, `bulk::outcomeText`)
    void togglePartnerSelection(qint64 id) { list.state.toggle(id); }
    void clearPartnerSelection() { list.state.clearSelection(); }
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    static const BulkTexts& deleteTexts();
    QCoro::Task<bool> moveToTeams();
    QCoro::Task<bool> bulkAssignToBusiness(QList<qint64> businessIds);
    QCoro::Task<bool> addPartnersToList(qint64 listId);
    // One page of the saved partner lists for a picker, as raw rows.
    QCoro::Task<json::Array> fetchPartnerLists(int page, QString search);

    // ---- The form
    TextEditingController emailController;
    TextEditingController contactPersonController;
    TextEditingController phoneController; // the local number
    TextEditingController countryTextController;
    TextEditingController stateController;
    TextEditingController cityController;
    core::Rx<std::optional<Business>> selectedBusiness;
    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> selectedDialCode; // digits
    core::Rx<std::optional<QString>> phoneCountry;
    core::Rx<std::optional<QString>> selectedType; // "Solution" or "Technology"
    core::Rx<bool> ndaSigned { false };
    core::Rx<bool> partnershipAgreement { false };
    static const QStringList& partnerTypes();

    // The body of a create (`creating`) or an update, keys in the server's
    // order; a blank password sends no password and, creating, no business.
    json::Object buildPartnerBody(bool creating, const QString& password) const;
    QCoro::Task<bool> savePartner(std::optional<qint64> editingId, QString password);
    QCoro::Task<bool> createPartner(json::Object body);
    QCoro::Task<bool> updatePartner(qint64 id, json::Object body);
    void prefillFromPartnerDetail(const PartnerDetails& details);
    void clearPartnerForm();
    void selectBusiness(const std::optional<Business>& business);
    // The phone field's text once a dial code pasted as "+<code>" in front
    // of it is removed; any other text as it is.
    static QString withoutPastedDialCode(const QString& text, const QString& dialCode);
    // A stored contact split at its calling code: {code, number}, both
    // without "+"; none for a contact without "+" or of too few digits.
    static std::optional<QPair<QString, QString>> parsePhoneNumber(const QString& contact);

    // ---- The profile
    core::Rx<std::optional<PartnerDetails>> partnerDetails;
    core::Rx<std::optional<PartnerUser>> partnerUser;
    core::Rx<std::optional<qint64>>& profilePartnerId = profileId;
    // The leads assigned to the partner last asked for.
    RecordList<Lead> assignedLeads;

    // The route's map: without a usable `id` the shown record goes; the id
    // already shown loads nothing; any other is loaded, and until it arrives
    // no partner is shown.
    void initPartnerProfile(const QVariant& arguments);
    QCoro::Task<> fetchPartnerById(qint64 id);
    QCoro::Task<> fetchAssignedLeads(qint64 partnerId);
    // The personal-details drawer's update of partner `id`, as answered;
    // the partners list is left as it is.
    QCoro::Task<EndpointReply> updatePersonalDetails(qint64 id, json::Object body);
    // Only for the partner shown: any other id is refused.
    QCoro::Task<bool> unassignLeadFromPartner(qint64 leadId, qint64 partnerId);

protected:
    void onInit() override;
    void onClose() override;

private:
    std::optional<qint64> m_leadsOf; // whose leads `assignedLeads` holds
};
