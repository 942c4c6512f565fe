#pragma once

// The one controller of the team members: the paged list (a record list
// holding its rows, paging and selection) with its search, filters and bulk
// actions; the add and edit member form; one
// member's profile with the leads assigned to the member. It shows nothing:
// each action answers with its result and leaves the reason in
// `errorMessage` (the profile in `profileError`).

#include "common_model/applied_filter.h"
#include "controller/list/searched_list_controller.h"
#include "models/associated/associated_records.h"
#include "models/lead/lead_model.h"
#include "models/teams/role_model.h"
#include "models/teams/teams_model.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class TeamsService;
class TextEditingController;

class TeamsController : public SearchedListController<Team> {
    Q_OBJECT
public:
    using Query = QList<QPair<QString, QString>>;

    TeamsController();
    ~TeamsController() override;

    // The members, newest first (the desktop table shows a page of the rows
    // held; the compact list scrolls). `errorMessage` holds the business
    // names' and the role choices' failures too.
    RecordList<Team>& teams = list;

    // The filters.
    TextEditingController* filterNameController;
    TextEditingController* filterEmailController;
    TextEditingController* filterBusinessNameController;
    TextEditingController* filterPhoneController;
    core::Rx<QString> filterCountries; // names joined with commas
    core::RxList<QString> selectedFilterBusinesses;
    core::RxList<QString> businessNames;
    QMap<QString, QString> businessNameToId;
    core::Rx<bool> isBusinessNamesLoading { false };
    core::RxList<QString> countries;
    core::Rx<bool> filtersDirty { false };
    core::Rx<bool> hasAppliedFilters { false };
    core::Rx<bool> isApplyingFilters { false };
    std::optional<Query> appliedQuery;
    core::RxList<AppliedFilter> appliedFilters; // countries carry their value

    // The member form.
    TextEditingController* emailController;
    TextEditingController* passwordController; // sent as typed, only when creating
    TextEditingController* contactPersonController;
    TextEditingController* phoneController; // the local number
    TextEditingController* countryTextController;
    TextEditingController* stateController;
    TextEditingController* cityController;
    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> selectedDialCode; // digits
    core::Rx<std::optional<QString>> phoneCountry;
    core::RxList<RoleModel> roles;
    core::Rx<bool> isRolesLoading { false };
    core::Rx<std::optional<RoleModel>> selectedRole;
    core::Rx<std::optional<Business>> selectedBusiness;

    // The profile.
    core::Rx<std::optional<TeamDetails>> teamDetail;
    core::Rx<std::optional<TeamUser>> teamUser;
    core::Rx<bool> isProfileLoading { false };
    core::Rx<QString> profileError;
    core::Rx<std::optional<qint64>> profileId;
    // The leads assigned to the member last asked for.
    RecordList<Lead> assignedLeads;

    // A first page supersedes any first page still loading (its answer is
    // dropped). True when the page arrived and was read.
    QCoro::Task<bool> fetchTeams(bool loadMore = false) { return loadList(loadMore); }
    QCoro::Task<bool> refreshTeams() { return loadList(false); }
    // One DELETE per chosen member (in `teams.state`), in the order chosen;
    // the deleted rows leave the list and a failed id stays chosen. The
    // outcome text goes to `errorMessage` when any failed; the screen tells it.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // One member's DELETE, judged.
    static QCoro::Task<EndpointReply> removeTeam(qint64 id);
    static const BulkTexts& deleteTexts();
    QCoro::Task<bool> moveToPartners();
    QCoro::Task<bool> bulkAssignToBusiness(QList<qint64> businessIds);
    QCoro::Task<> fetchAllBusinessNames();
    QCoro::Task<> loadCountries();
    QCoro::Task<QStringList> fetchCountryOptions(int page, QString query);

    QCoro::Task<> applyTeamFilters();
    void clearTeamFilter();
    void calculateAppliedFilters();
    void removeAppliedFilter(const QString& key, const QVariant& value = {});
    // The query a first page or a page `page` asks for now.
    Query listQuery(int page, const QString& search) const;

    QCoro::Task<> fetchRoles();
    void selectBusiness(const Business& business);
    boost::json::object buildTeamBody(bool includePassword) const;
    QCoro::Task<bool> saveTeam(std::optional<qint64> editingId = std::nullopt);
    QCoro::Task<bool> createTeam(boost::json::object body);
    QCoro::Task<bool> updateTeam(qint64 id, boost::json::object body);
    void clearTeamForm();
    // Empties the password (a page that showed it closes).
    void clearPassword();
    void prefillFromTeamDetail(const TeamDetails& detail);
    // Splits a stored contact ("+<code><number>") at its calling code.
    static std::optional<QPair<QString, QString>> splitStoredPhone(const QString& contact);

    // The route's map: without a usable `id` the shown record goes; the id
    // already shown loads nothing; any other is loaded, and only it is shown.
    void initTeamProfile(const QVariant& arguments);
    QCoro::Task<> fetchTeamById(qint64 id);
    QCoro::Task<> fetchAssignedLeads(qint64 id);
    QCoro::Task<bool> unassignLeadFromTeam(qint64 leadId, qint64 memberId);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The agreements the form sends: a new member has signed both; an edited
    // one keeps what the server holds.
    bool m_formNdaSigned = true;
    bool m_formPartnershipAgreement = true;

    std::unique_ptr<TeamsService> m_service;
    LoadSlot m_profile;
    std::optional<qint64> m_leadsOf; // whose leads `assignedLeads` holds
};
