/*
 * Writes the store's records to one JSON text and lays such a text back over a store that is
 * already filled. Saving gathers the core tables, the CRM tables and the read notifications, then
 * asks each built-in feature that has a save hook for its own area. Restoring parses those parts
 * first and replaces data afterwards, so that a malformed text is refused before the store is
 * touched. The two directions share the key names, the described member lists and the version
 * number, so a change to one side needs the same change on the other.
 */
#include "routes/state_snapshot.h"

#include "core/features.h"
#include "core/store.h"
#include "routes/crm_data.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

namespace json = boost::json;

namespace devserver {

// The records as their fields; Boost.JSON writes and reads described structs
// member by member and refuses an object whose members differ, so a snapshot
// of an older layout is refused whole rather than read half.
BOOST_DESCRIBE_STRUCT(Group, (), (id, name))
BOOST_DESCRIBE_STRUCT(Business, (), (id, name))
BOOST_DESCRIBE_STRUCT(User, (),
    (id, email, firstName, lastName, username, business, groups, active, passwordHash, formId, partnerId, contact,
        inviteCode))
BOOST_DESCRIBE_STRUCT(Contact, (),
    (id, business, createdBy, updatedBy, createdOn, updatedAt, text, companyId, partners, tags, assignees, verified,
        whatsappStarted, profile))
BOOST_DESCRIBE_STRUCT(Company, (),
    (id, business, name, email, phone, industry, city, state, country, website, employees, annualRevenue, headquarters,
        description, linkedinUrl, founded, companyType, contactPerson, technologies, source, corporatePhone, address,
        zip, totalFunding, latestFunding, latestFundingAmount, lastRaisedAt, retailLocations, createdBy, updatedBy,
        createdOn, updatedAt, contactIds))
BOOST_DESCRIBE_STRUCT(Tag, (), (id, business, name))
BOOST_DESCRIBE_STRUCT(Partner, (),
    (id, business, userId, name, email, phone, businessName, status, createdOn, country, state, city, type, ndaSigned,
        partnershipAgreement, businessRecords, updatedAt))
BOOST_DESCRIBE_STRUCT(ContactLogEntry, (), (id, contactId, business, userId, action, modelName, at, extra))
BOOST_DESCRIBE_STRUCT(Note, (), (id, business, contactId, createdBy, text, associations, createdOn))
BOOST_DESCRIBE_STRUCT(ListMember, (), (id, objectId, notes, addedAt))
BOOST_DESCRIBE_STRUCT(
    SavedList, (), (id, business, sourceModel, createdBy, name, description, createdOn, updatedAt, members))
BOOST_DESCRIBE_STRUCT(CompanyLogEntry, (), (id, companyId, business, userId, action, at, extra))
BOOST_DESCRIBE_STRUCT(Deal, (),
    (id, business, name, stage, pipeline, priority, type, referralSource, amount, contactId, closedDate, partnerId,
        companyId, ownerName, tagIds, contactNames, description, note, phone, recordId, record, createdBy, updatedBy,
        createdOn, updatedAt))
BOOST_DESCRIBE_STRUCT(LinkedinAgent, (), (id, userId, name, profileUrl, status, record))
BOOST_DESCRIBE_STRUCT(ImportedPerson, (), (business, email, name, title, company, linkedinUrl, website))
// The master pool is a map by id; it is kept as a list beside these.
BOOST_DESCRIBE_STRUCT(CrmData, (),
    (companies, tags, partners, logs, nextLogId, notes, nextNoteId, lists, nextListMemberId, deals, agents, imported,
        masterCompanies, companyLogs, nextCompanyLogId))

namespace {

// Compared for equality on restore, so a text marked 4 or 6 is refused alike and nothing is
// converted. Raise it when the meaning of a value changes while its members stay the same, since
// the member check cannot notice that.
constexpr int kSnapshotVersion = 5;

// Drops the map key and writes the contacts in ascending id order; snapshotContactMap rebuilds the
// keys from each contact's own id.
json::array snapshotContactList(const std::map<int, Contact>& contacts)
{
    json::array out;
    for (const auto& [id, c] : contacts)
        out.push_back(json::value_from(c));
    return out;
}

// The inverse of snapshotContactList. emplace does not overwrite, so of two contacts with the same
// id the first one stays.
std::map<int, Contact> snapshotContactMap(const json::value& v)
{
    std::map<int, Contact> out;
    for (Contact& c : json::value_to<std::vector<Contact>>(v))
        out.emplace(c.id, std::move(c));
    return out;
}

} // namespace

std::string saveSnapshot(const StoreData& data)
{
    json::object o;
    o["version"] = kSnapshotVersion;
    o["groups"] = json::value_from(data.groups);
    o["businesses"] = json::value_from(data.businesses);
    o["users"] = json::value_from(data.users);
    o["contacts"] = snapshotContactList(data.contacts);
    o["next_contact_id"] = data.nextContactId;
    // Without a CRM table neither key is written. With one, both must be, because restoreSnapshot
    // takes "crm" as the sign that "master_contacts" is there too.
    if (const CrmData* crm = data.findTable<CrmData>()) {
        o["crm"] = json::value_from(*crm);
        o["master_contacts"] = snapshotContactList(crm->masterContacts);
    }
    o["notifications_read"] = notificationReadState(data);
    // Areas are keyed by feature name, and restoring looks them up by the same name; renaming a
    // feature would leave its saved area unread.
    json::object areas;
    for (const Feature& feature : builtInFeatures())
        if (feature.kept.save)
            areas[feature.name] = feature.kept.save(data);
    o["areas"] = std::move(areas);
    return json::serialize(o);
}

bool restoreSnapshot(StoreData& data, std::string_view text, std::string& error)
{
    boost::system::error_code ec;
    // This overload reports bad syntax through `ec` instead of throwing, so the failure gets its
    // own message.
    const json::value v = json::parse(text, ec);
    if (ec) {
        error = "not JSON: " + ec.message();
        return false;
    }
    try {
        // as_object and at throw on a wrong type or a missing key; the catch at the end turns that
        // into a false return with the reason in `error`.
        const json::object& o = v.as_object();
        if (o.at("version") != kSnapshotVersion) {
            error = "written by another version";
            return false;
        }
        // Everything is read before anything is replaced.
        auto groups = json::value_to<std::vector<Group>>(o.at("groups"));
        auto businesses = json::value_to<std::vector<Business>>(o.at("businesses"));
        auto users = json::value_to<std::vector<User>>(o.at("users"));
        auto contacts = snapshotContactMap(o.at("contacts"));
        const int nextContactId = json::value_to<int>(o.at("next_contact_id"));
        // Stays empty when the text has no "crm", and the CRM table already in the store is then
        // left alone.
        std::optional<CrmData> crm;
        if (const json::value* c = o.if_contains("crm")) {
            crm = json::value_to<CrmData>(*c);
            crm->masterContacts = snapshotContactMap(o.at("master_contacts"));
        }
        const auto read = json::value_to<std::vector<int>>(o.at("notifications_read"));
        // Each feature's read hook is called now and returns a function that puts its result in
        // place later. If a hook throws, the store has not been changed yet. A feature without an
        // area in the text keeps what it has.
        std::vector<std::function<void(StoreData&)>> areas;
        const json::object& kept = o.at("areas").as_object();
        for (const Feature& feature : builtInFeatures())
            if (feature.kept.read)
                if (const json::value* v = kept.if_contains(feature.name))
                    areas.push_back(feature.kept.read(*v));
        // The reading ends above this point. Anything new that can fail on bad input belongs
        // before it, or a refused text could leave the store half replaced.
        data.groups = std::move(groups);
        data.businesses = std::move(businesses);
        data.users = std::move(users);
        data.contacts = std::move(contacts);
        data.nextContactId = nextContactId;
        // masterContacts was filled in separately above because it is not among the described
        // members; it moves in together with the rest.
        if (crm)
            data.table<CrmData>() = std::move(*crm);
        restoreNotificationReadState(data, read);
        for (const auto& lay : areas)
            lay(data);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace devserver
