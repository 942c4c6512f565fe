/*
 * Drives the team member screens: it builds the list's queries from filters and search, turns the
 * form into a request body and fills it back from a stored member, and loads one member's profile
 * and leads. Filter edits only mark the filters dirty; applyTeamFilters() freezes them into
 * `appliedQuery`, which listQuery() adds to the pages asked for afterwards. Chips are derived from
 * the filter fields, and removing one edits its field and applies the filters again. The
 * coroutines that touch members after a wait here first test a weak pointer to the controller,
 * since the screen may close meanwhile.
 */
#include "controller/teams_controller.h"

#include "service/failure_text.h"
#include "controller/assigned_leads_list.h"

#include "controller/country_controller.h"
#include "controller/detected_country.h"
#include "controller/list/record_profile_load.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "service/teams_service.h"
#include "utils/country_catalogue.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QTimer>

namespace {

// Picks the text for a failed call. A call that got no answer carries its own error; an answered
// one is searched for "detail", so {"detail":"Not found"} gives "Not found". A body that is no
// JSON object, or whose "detail" is missing or null, gives the fallback.
QString teamsFailureText(const EndpointReply& r, const QString& fallback)
{
    if (r.unanswered())
        return r.error;
    if (const auto o = json::parseObject(r.body)) {
        const auto it = o->find("detail");
        if (it != o->end() && !it->value().is_null())
            return json::displayText(it->value());
    }
    return fallback;
}

} // namespace

// The text controllers are children of this object and go with it. The leads list reads m_leadsOf
// through a lambda, so it follows the member stored there at the time of asking; m_leadsOf is
// declared after the list, so the lambda must not be called while the members are still being
// constructed.
TeamsController::TeamsController()
    : filterNameController(new TextEditingController(this))
    , filterEmailController(new TextEditingController(this))
    , filterBusinessNameController(new TextEditingController(this))
    , filterPhoneController(new TextEditingController(this))
    , emailController(new TextEditingController(this))
    , passwordController(new TextEditingController(this))
    , contactPersonController(new TextEditingController(this))
    , phoneController(new TextEditingController(this))
    , countryTextController(new TextEditingController(this))
    , stateController(new TextEditingController(this))
    , cityController(new TextEditingController(this))
    , assignedLeads(assigned_leads::list([this] { return m_leadsOf; }, QStringLiteral("Server error")))
    , m_service(std::make_unique<TeamsService>())
{
    RecordList<Team>::Config& c = list.config();
    // The query is built when an address is asked for, so a filter applied between two pages shows
    // in the next one. The size argument is ignored because listQuery() sets kPageSize itself.
    c.url = [this](int page, int, const QString& search) { return TeamsService::listUrl(listQuery(page, search)); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<Team>> {
        const auto object = json::parseObject(body, error);
        std::optional<TeamsModel> model = object ? TeamsModel::fromJson(*object, error) : std::nullopt;
        if (!model)
            return std::nullopt;
        // The total of this list is its "totalData".
        return PagedResponse<Team> { model->totalData, model->next.value_or(QString()), std::move(model->results) };
    };
}

TeamsController::~TeamsController() = default;

// Starts the countries, the business names and the first page without waiting for one another, so
// none may rely on another's result. The filter fields are watched from here on: a change made by
// code marks the filters dirty just as typing does, which clearTeamFilter() has to allow for.
void TeamsController::onInit()
{
    detected_country::fill(this);
    lifetime().start(loadCountries());
    lifetime().start(fetchAllBusinessNames());
    loadFirstPage();
    // The role choices load with the member form that offers them: the
    // page's Roles tab asks for the roles' own list already.
    for (TextEditingController* field :
        { filterNameController, filterEmailController, filterBusinessNameController, filterPhoneController })
        connect(field, &TextEditingController::textChanged, this, [this] { filtersDirty = true; });
    filterCountries.changes(lifetime(), [this](const QString&) { filtersDirty = true; });
    selectedFilterBusinesses.changes(lifetime(), [this](const QList<QString>&) { filtersDirty = true; });
}

// The base closes first; the typed password is then wiped so that it does not stay in the field
// after the screen.
void TeamsController::onClose()
{
    SearchedListController::onClose();
    clearPassword();
}

// Lays the fixed parameters down first, then the applied filters, then the search. It changes
// nothing, so it can be called for one page after another and gives the same filters for each
// until they are applied anew.
TeamsController::Query TeamsController::listQuery(int page, const QString& search) const
{
    Query q { { QStringLiteral("ordering"), QStringLiteral("-createdAt") },
        { QStringLiteral("all"), QStringLiteral("false") }, { QStringLiteral("page_size"), QString::number(kPageSize) },
        { QStringLiteral("page"), QString::number(page) } };
    if (appliedQuery)
        q.append(*appliedQuery);
    // The search box holds the search in force: it takes the place of the
    // name filter's, and is read at each load rather than kept with the
    // filters (which outlive the text typed).
    if (!search.isEmpty()) {
        // A key must not be sent twice. With a name filter "ann" applied and "bob" in the search
        // box, the existing search entry becomes "bob"; with no such entry, one is appended.
        bool put = false;
        for (auto& entry : q)
            if (entry.first == u"search") {
                entry.second = search;
                put = true;
            }
        if (!put)
            q.append({ QStringLiteral("search"), search });
    }
    return q;
}

// Built once and kept for the run, so the returned reference stays valid for callers that hold on
// to it.
const BulkTexts& TeamsController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Teams deleted successfully"),
        QStringLiteral("Teams deleted successfully"), QStringLiteral("Failed to delete teams") };
    return texts;
}

QCoro::Task<EndpointReply> TeamsController::removeTeam(qint64 id)
{
    return removeThrough<TeamsService>(id, QStringLiteral("Failed to delete team member"));
}

// Hands the chosen ids to the shared bulk delete, with removeTeam() as the call for one id and
// deleteTexts() as the wording of the outcome.
QCoro::Task<BulkOutcome> TeamsController::deleteRows(QList<qint64> ids)
{
    return deleteRowsWith(std::move(ids), &TeamsController::removeTeam, deleteTexts());
}

// Sends the chosen members in one request and, once the server agrees, takes their rows out of the
// list without loading it again. An empty selection sends nothing and answers false; a failure
// leaves the rows and the selection as they were.
QCoro::Task<bool> TeamsController::moveToPartners()
{
    if (teams.state.selectedIds.peek().isEmpty())
        co_return false;
    QPointer<TeamsController> self(this);
    // Copied before the wait: the user may change the selection while the request runs, and the
    // rows removed must be the ones that were sent.
    const QList<qint64> ids = teams.state.selectedIds.peek();
    const EndpointReply r = co_await m_service->moveToPartners(ids);
    if (!self)
        co_return false;
    if (r.ok()) {
        errorMessage = QString();
        teams.state.removeRows(ids);
        teams.state.clearSelection();
        co_return true;
    }
    errorMessage = teamsFailureText(r, QStringLiteral("Failed to move to partners"));
    co_return false;
}

// Success leaves both the rows and the selection in place, unlike moveToPartners(), because the
// members stay in this list. An empty selection answers false without a request.
QCoro::Task<bool> TeamsController::bulkAssignToBusiness(QList<qint64> businessIds)
{
    if (teams.state.selectedIds.peek().isEmpty())
        co_return false;
    QPointer<TeamsController> self(this);
    const EndpointReply r = co_await m_service->bulkAssignBusiness(businessIds, teams.state.selectedIds.peek());
    if (!self)
        co_return false;
    if (r.ok()) {
        errorMessage = QString();
        co_return true;
    }
    errorMessage = teamsFailureText(r, QStringLiteral("Failed to assign business"));
    co_return false;
}

// Fills the business choices and the name-to-id map that applyTeamFilters() needs. A call made
// while one is running returns at once, so two answers cannot overwrite each other. The loading
// flag is lowered at the end for failures as well; without that, later calls would be turned away.
QCoro::Task<> TeamsController::fetchAllBusinessNames()
{
    if (isBusinessNamesLoading.peek())
        co_return;
    QPointer<TeamsController> self(this);
    isBusinessNamesLoading = true;
    errorMessage = QString();
    const EndpointReply r
        = co_await endpoint::list(ApiPath::getBusiness() + QStringLiteral("all=true&ordering=-createdAt"), {});
    if (!self)
        co_return;
    if (r.unanswered()) {
        errorMessage = r.error;
    } else if (!r.ok()) {
        errorMessage = QStringLiteral("Server error");
    } else {
        // Read on the reading pool when long: a list of every business.
        struct Names {
            QStringList names;
            QMap<QString, QString> ids;
        };
        // Captures nothing and returns its own Names, so it touches no controller state wherever
        // it runs; the members are filled after the wait.
        const auto readNames = [](const QByteArray& body, QString* error) -> std::optional<Names> {
            const auto value = json::parse(body, error);
            if (!value)
                return std::nullopt;
            // Two shapes are accepted: a bare array of rows, or an object holding them under
            // "results". Another JSON value leaves this null and gives an empty list of names, not
            // an error.
            const json::Array* rows = nullptr;
            if (value->is_array())
                rows = &value->get_array();
            else if (value->is_object()) {
                const auto it = value->get_object().find("results");
                if (it != value->get_object().end() && it->value().is_array())
                    rows = &it->value().get_array();
            }
            Names out;
            if (rows)
                for (const json::Value& row : *rows) {
                    if (!row.is_object())
                        continue;
                    const json::Object& o = row.get_object();
                    const auto name = o.find("business_name");
                    const auto id = o.find("id");
                    if (name == o.end() || id == o.end() || name->value().is_null() || id->value().is_null())
                        continue;
                    out.names << json::displayText(name->value());
                    // Where two rows share a name, the list holds it twice while the map keeps the
                    // id of the later row.
                    out.ids.insert(out.names.last(), json::displayText(id->value()));
                }
            return out;
        };
        paged::BodyRead<Names> read = co_await paged::readBody<Names>(r.body, readNames);
        if (!self)
            co_return;
        if (!read.page) {
            errorMessage = failure_text::unreadable(read.error, u"businesses unreadable:");
        } else {
            // The ids go in before the names are published, so code that reacts to the new names
            // can already look them up.
            businessNameToId = std::move(read.page->ids);
            businessNames.assign(std::move(read.page->names));
        }
    }
    isBusinessNamesLoading = false;
}

QCoro::Task<> TeamsController::loadCountries()
{
    const QStringList names = CountryCatalogue::countryNames();
    if (names.isEmpty())
        qCDebug(lcApi).noquote() << "Error loading countries: the country asset is empty";
    else
        countries.assign(names);
    // Nothing is awaited here; this statement is what makes the function a coroutine, so that it
    // can be started or awaited like the other loads.
    co_return;
}

// Serves the country picker page by page from the names held in memory, loading them first if
// there are none. The match ignores case and may fall inside a name; an empty query keeps the
// whole list.
QCoro::Task<QStringList> TeamsController::fetchCountryOptions(int page, QString query)
{
    if (countries.peek().isEmpty())
        co_await loadCountries();
    QStringList names;
    for (const QString& n : countries.peek())
        if (query.isEmpty() || n.toLower().contains(query.toLower()))
            names << n;
    // Pages count from 1 and hold 20 names: page 3 starts at 40, so 45 matches leave 5 for it and
    // none for page 4. A page of 0 or below is read as page 1.
    const qsizetype start = qsizetype(qMax(0, page - 1)) * 20;
    if (start >= names.size())
        co_return QStringList();
    co_return names.mid(start, qMin<qsizetype>(20, names.size() - start));
}

// Turns the filter fields into a query, stores it, rebuilds the chips and loads the first page.
// Blank fields add no parameter, so applying with every field empty stores an empty query and
// lists the members unfiltered.
QCoro::Task<> TeamsController::applyTeamFilters()
{
    isApplyingFilters = true;
    Query q;
    // Keeps one entry per key: a later value replaces the earlier one instead of sending the key
    // twice.
    auto put = [&q](const QString& key, const QString& value) {
        for (auto& entry : q)
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        q.append({ key, value });
    };
    const QString name = filterNameController->text().trimmed();
    if (!name.isEmpty()) {
        put(QStringLiteral("search"), name);
        put(QStringLiteral("contact_person"), name);
    }
    if (const QString v = filterBusinessNameController->text().trimmed(); !v.isEmpty())
        put(QStringLiteral("business_name"), v);
    if (const QString v = filterEmailController->text().trimmed(); !v.isEmpty())
        put(QStringLiteral("email"), v);
    if (const QString v = filterPhoneController->text().trimmed(); !v.isEmpty())
        put(QStringLiteral("status_count"), v);
    if (!filterCountries.peek().isEmpty())
        put(QStringLiteral("country"), filterCountries.peek());
    // Businesses are chosen by name but filtered by id. Names with ids 4 and 9 send "4,9"; a name
    // the map does not know is left out, and if none is known the parameter is not sent.
    QStringList ids;
    for (const QString& business : selectedFilterBusinesses.peek())
        if (const QString id = businessNameToId.value(business); !id.isEmpty())
            ids << id;
    if (!ids.isEmpty())
        put(QStringLiteral("publisher__id__in"), ids.join(u','));
    // Must be stored before refreshTeams(), whose address is built by listQuery() from this value.
    // Later pages read it too, so they stay within the same filters even while the fields are
    // being edited.
    appliedQuery = q;
    hasAppliedFilters = true;
    calculateAppliedFilters();
    QPointer<TeamsController> self(this);
    co_await refreshTeams();
    if (!self)
        co_return;
    filtersDirty = false;
    isApplyingFilters = false;
}

// Rebuilds the whole set of chips from the fields. The keys given here are the ones
// removeAppliedFilter() compares against, so the two must be changed together.
void TeamsController::calculateAppliedFilters()
{
    QList<AppliedFilter> chips;
    auto chip = [&chips](const char* key, const QString& label) {
        if (!label.isEmpty())
            chips.append({ QLatin1String(key), label, QVariant() });
    };
    chip("name", filterNameController->text());
    chip("businessName", filterBusinessNameController->text());
    chip("email", filterEmailController->text());
    chip("phone", filterPhoneController->text());
    // One chip per country: "India, Nepal" gives two, each carrying its trimmed name as the value,
    // which tells removal which one to take out. Empty parts, as in "India,,Nepal", are passed
    // over.
    for (const QString& part : filterCountries.peek().split(u','))
        if (const QString c = part.trimmed(); !c.isEmpty())
            chips.append({ QStringLiteral("country"), c, c });
    // The chosen businesses share a single chip, so removing it clears the whole choice.
    if (!selectedFilterBusinesses.peek().isEmpty())
        chip("business", selectedFilterBusinesses.peek().join(QStringLiteral(", ")));
    appliedFilters.assign(chips);
}

// Empties the field behind a chip and applies what remains, which also rebuilds the chips and
// reloads the list. An unknown key changes no field but still reloads.
void TeamsController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    const QString text = value.isValid() && !value.isNull() ? value.toString() : QString();
    if (key == u"name")
        filterNameController->clear();
    else if (key == u"email")
        filterEmailController->clear();
    else if (key == u"businessName")
        filterBusinessNameController->clear();
    else if (key == u"phone")
        filterPhoneController->clear();
    else if (key == u"country" && !text.isEmpty()) {
        // Takes one country out of the joined text: "India,Nepal,Peru" without "Nepal" becomes
        // "India,Peru". Both sides are trimmed for the comparison, so blanks after the commas do
        // not hide a match.
        QStringList kept;
        for (const QString& part : filterCountries.peek().split(u','))
            if (!part.trimmed().isEmpty() && part.trimmed() != text.trimmed())
                kept << part;
        filterCountries = kept.join(u',');
    } else if (key == u"country")
        filterCountries = QString();
    else if (key == u"business")
        selectedFilterBusinesses.clear();
    appliedQuery.reset();
    lifetime().start(applyTeamFilters());
}

// Drops the fields and the applied query before the list reloads, because listQuery() would
// otherwise still send the old filters. The text in the search box is not touched.
void TeamsController::clearTeamFilter()
{
    for (TextEditingController* field :
        { filterNameController, filterEmailController, filterBusinessNameController, filterPhoneController })
        field->clear();
    filterCountries = QString();
    selectedFilterBusinesses.clear();
    appliedQuery.reset();
    hasAppliedFilters = false;
    // Has to follow the clearing above: emptying the fields fires the watchers set in onInit(),
    // which raise this flag.
    filtersDirty = false;
    // The wrapper turns a Task<bool> into the plain task started here. The controller is passed as
    // an argument, not captured: arguments are kept in the coroutine's frame, while captures would
    // go with the temporary lambda at its first suspension.
    lifetime().start([](TeamsController* self) -> QCoro::Task<> { co_await self->refreshTeams(); }(this));
    calculateAppliedFilters();
}

// Loads the role choices of the member form, one call at a time. prefillFromTeamDetail() can pick
// the member's role only from what this has put in `roles`, so it should finish before the form is
// filled.
QCoro::Task<> TeamsController::fetchRoles()
{
    if (isRolesLoading.peek())
        co_return;
    QPointer<TeamsController> self(this);
    isRolesLoading = true;
    const EndpointReply r = co_await endpoint::list(ApiPath::getRoles(), {});
    if (!self)
        co_return;
    if (r.unanswered()) {
        errorMessage = r.error;
    } else if (r.ok()) {
        const auto readRoles = [](const QByteArray& body, QString* error) -> std::optional<QList<RoleModel>> {
            const auto object = json::parseObject(body, error);
            auto page = object ? RoleListModel::fromJson(*object, error) : std::nullopt;
            return page ? std::optional(std::move(page->results)) : std::nullopt;
        };
        paged::BodyRead<QList<RoleModel>> read = co_await paged::readBody<QList<RoleModel>>(r.body, readRoles);
        if (!self)
            co_return;
        if (read.page)
            roles.assign(std::move(*read.page));
        else
            errorMessage = failure_text::unreadable(read.error, u"roles unreadable:");
    }
    isRolesLoading = false;
}

void TeamsController::selectBusiness(const Business& business)
{
    selectedBusiness = std::optional<Business>(business);
}

// Builds the JSON sent for both a new and an edited member. Blank text fields are left out
// altogether, so emptying a field does not send an empty value for it.
boost::json::object TeamsController::buildTeamBody(bool includePassword) const
{
    boost::json::object body;
    // Unlike the text fields this key is sent in either case, as null when no business is chosen.
    body["business_record_id"]
        = selectedBusiness.peek() ? json::Value(selectedBusiness.peek()->id) : json::Value(nullptr);
    auto text = [&body](const char* key, const QString& value) {
        if (!value.trimmed().isEmpty())
            body[key] = json::fromQString(value.trimmed());
    };
    text("contactPerson", contactPersonController->text());
    text("email", emailController->text());
    // The password goes as typed: blanks are part of it.
    if (includePassword && !passwordController->text().isEmpty())
        body["password"] = json::fromQString(passwordController->text());
    const QString local = phoneController->text().trimmed();
    if (!local.isEmpty()) {
        const std::optional<QString>& dial = selectedDialCode.peek();
        // A number with its own "+" is whole: no code goes in front of it.
        const bool whole = local.startsWith(u'+');
        // With dial code "44", a local "7700" is sent as "+447700"; "+447700" typed whole goes
        // unchanged, and so does "7700" when no code is chosen.
        body["phone"] = json::fromQString(!whole && dial && !dial->isEmpty() ? QString(u'+' + *dial + local) : local);
    }
    // A country picked from the list wins over the text in the field, which counts only while
    // nothing is picked.
    const std::optional<QString>& country = selectedCountry.peek();
    text("country", country ? *country : countryTextController->text());
    text("state", stateController->text());
    text("city", cityController->text());
    body["nda_signed"] = m_formNdaSigned;
    body["partnership_agreement"] = m_formPartnershipAgreement;
    // The role goes out twice, by name as "group" and by id as "role"; with no role chosen neither
    // key is sent.
    if (const std::optional<RoleModel>& role = selectedRole.peek()) {
        text("group", role->name);
        body["role"] = role->id;
    }
    return body;
}

// The presence of an id decides everything: without one the password is included and a member is
// created, with one the password is left out and that member is updated.
QCoro::Task<bool> TeamsController::saveTeam(std::optional<qint64> editingId)
{
    boost::json::object body = buildTeamBody(!editingId);
    if (!editingId)
        co_return co_await createTeam(std::move(body));
    co_return co_await updateTeam(*editingId, std::move(body));
}

QCoro::Task<bool> TeamsController::createTeam(boost::json::object body)
{
    return createThrough<TeamsService>(std::move(body), &Team::fromJson);
}

QCoro::Task<bool> TeamsController::updateTeam(qint64 id, boost::json::object body)
{
    return updateThrough<TeamsService>(id, std::move(body), &Team::fromJson);
}

void TeamsController::clearTeamForm()
{
    for (TextEditingController* field : { emailController, passwordController, contactPersonController, phoneController,
             countryTextController, stateController, cityController })
        field->clear();
    selectedRole = std::nullopt;
    selectedBusiness = std::nullopt;
    m_formNdaSigned = true;
    m_formPartnershipAgreement = true;
}

void TeamsController::clearPassword()
{
    passwordController->clear();
}

std::optional<QPair<QString, QString>> TeamsController::splitStoredPhone(const QString& contact)
{
    const auto split = phone::splitInternational(contact.trimmed());
    if (!split)
        return std::nullopt;
    return QPair<QString, QString>(split->callingCode, split->national);
}

// Fills the form from a loaded profile so that saving it unchanged gives back the same values. The
// password is not filled, as buildTeamBody() leaves it out of an update.
void TeamsController::prefillFromTeamDetail(const TeamDetails& detail)
{
    emailController->setText(detail.user.email.trimmed());
    m_formNdaSigned = detail.user.ndaSigned;
    m_formPartnershipAgreement = detail.user.partnershipAgreement;
    // A blank full name falls back to first and last name; the outer trim removes the joining
    // blank when one is missing, so "Ann" with no last name stays "Ann".
    QString name = detail.user.name.trimmed();
    if (name.isEmpty())
        name = QString(detail.user.firstName + u' ' + detail.user.lastName).trimmed();
    contactPersonController->setText(name);
    const QString contact = detail.user.contact.trimmed();
    if (!contact.isEmpty()) {
        // The calling code the number library knows, not a guess at its length.
        if (const auto split = splitStoredPhone(contact)) {
            // The two halves are what buildTeamBody() joins again: "+447700" split into "44" and
            // "7700" is sent as "+447700".
            selectedDialCode = std::optional<QString>(split->first);
            phoneController->setText(split->second);
        } else {
            // Not split (no known code, or no number library): shown and
            // kept as stored; a whole number ("+") takes no code in front.
            if (contact.startsWith(u'+'))
                selectedDialCode = std::nullopt;
            phoneController->setText(contact);
        }
    }
    if (const QString country = detail.country.trimmed(); !country.isEmpty()) {
        selectedCountry = std::optional<QString>(country);
        countryTextController->setText(country);
        // Set only when still empty, so a phone country already found or chosen is not replaced by
        // the member's address.
        if (!phoneCountry.peek())
            phoneCountry = std::optional<QString>(country);
    }
    stateController->setText(detail.state.trimmed());
    cityController->setText(detail.city.trimmed());
    // With no roles loaded the selection is left as it is. Once they are loaded, a group id that
    // matches none of them clears the selection.
    if (detail.group && !roles.peek().isEmpty()) {
        std::optional<RoleModel> match;
        for (const RoleModel& r : roles.peek())
            if (r.id == *detail.group)
                match = r;
        selectedRole = match;
    }
}

// The two records are cleared together, so the page cannot show the user of one member beside the
// details of another. A load starts only when detailIdToLoad() returns an id.
void TeamsController::initTeamProfile(const QVariant& arguments)
{
    const std::optional<qint64> id
        = detailIdToLoad(arguments, { profileId, isProfileLoading, profileError, m_profile }, teamDetail, [this] {
              teamDetail = std::nullopt;
              teamUser = std::nullopt;
          });
    if (id)
        lifetime().start(fetchTeamById(*id));
}

QCoro::Task<> TeamsController::fetchTeamById(qint64 id)
{
    return loadDetail<TeamsService, TeamDetails>(
        id, { profileId, isProfileLoading, profileError, m_profile }, &TeamDetails::read, [this](TeamDetails record) {
            // The user part is copied out first, because the next statement moves the record away.
            teamUser = std::optional<TeamUser>(record.user);
            teamDetail = std::move(record);
        });
}

// Passes m_leadsOf along with the list, since the list's own requests read the member from there.
QCoro::Task<> TeamsController::fetchAssignedLeads(qint64 id)
{
    co_await assigned_leads::show(assignedLeads, m_leadsOf, id);
}

// The lead's row is dropped only after the server agreed; a failed call answers false and leaves
// the list unchanged.
QCoro::Task<bool> TeamsController::unassignLeadFromTeam(qint64 leadId, qint64 memberId)
{
    QPointer<TeamsController> self(this);
    const EndpointReply r = co_await m_service->unassignLead(leadId, memberId);
    if (!self)
        co_return false;
    if (!r.ok())
        co_return false;
    assigned_leads::drop(assignedLeads, leadId);
    co_return true;
}
