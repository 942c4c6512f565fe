#pragma once

// The contact area's records beyond the core contacts (companies, tags,
// partners, activity logs, notes, the master pool, saved lists, deals,
// LinkedIn agents, outreach imports) and the wire forms and filters its
// routes share. Everything is scoped by the bearer's business; a partner
// user sees only the contacts assigned to its partner record.

#include "core/store.h"

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Exchange;

// A company of a business (business 0: the master pool of researched
// companies). Its contacts are those whose company it is, and `contactIds`
// besides (allocated without moving the contact).
struct Company {
    int id = 0;
    int business = 0;
    std::string name, email, phone, industry, city, state, country, website, employees, annualRevenue;
    OptString headquarters, description, linkedinUrl, founded, companyType, contactPerson;
    std::string technologies, source, corporatePhone;
    OptString address, zip;
    OptString totalFunding, latestFunding, latestFundingAmount, lastRaisedAt, retailLocations;
    int createdBy = 0;
    int updatedBy = 0;
    Micros createdOn = 0;
    Micros updatedAt = 0;
    std::vector<int> contactIds;
};

struct Tag {
    int id = 0;
    int business = 0;
    std::string name;
};

struct Partner {
    int id = 0;
    int business = 0;
    std::optional<int> userId; // a partner that signs in
    std::string name, email, phone, businessName, status;
    Micros createdOn = 0;
    std::string country, state, city, type;
    bool ndaSigned = false;
    bool partnershipAgreement = false;
    std::vector<int> businessRecords; // business records the partner is assigned to
    Micros updatedAt = 0;
};

struct ContactLogEntry {
    int id = 0;
    int contactId = 0;
    int business = 0;
    int userId = 0;
    std::string action;
    std::string modelName = "contact";
    Micros at = 0;
    boost::json::object extra;
};

struct Note {
    int id = 0;
    int business = 0;
    int contactId = 0;
    int createdBy = 0;
    std::string text;
    boost::json::object associations;
    Micros createdOn = 0;
};

struct ListMember {
    int id = 0;
    int objectId = 0;
    OptString notes;
    Micros addedAt = 0;
};

struct SavedList {
    int id = 0;
    int business = 0;
    std::string sourceModel = "contact"; // what its members are, see list_routes.cpp
    int createdBy = 0;
    std::string name;
    OptString description;
    Micros createdOn = 0;
    Micros updatedAt = 0;
    std::vector<ListMember> members; // records of sourceModel
    // Members whose record is gone are still listed, with `record_data` null
    // (an old import whose contacts were deleted since).
    bool keepsDeletedMembers = false;
};

struct CompanyLogEntry {
    int id = 0;
    int companyId = 0;
    int business = 0;
    int userId = 0;
    std::string action;
    Micros at = 0;
    boost::json::object extra;
};

// A deal: option fields hold option values (routes/deal_routes.cpp serves
// the lists); the amount is a whole number.
struct Deal {
    int id = 0;
    int business = 0;
    std::string name, stage, pipeline, priority, type, referralSource;
    std::optional<long long> amount;
    std::optional<int> contactId;
    OptString closedDate; // an instant, "yyyy-MM-ddTHH:mm:ssZ"
    std::optional<int> partnerId; // the partner the deal is assigned to
    std::optional<int> companyId;
    std::string ownerName; // as the form sent it (`partners`, `deal_owner`)
    std::vector<int> tagIds;
    std::vector<std::string> contactNames;
    OptString description, note, phone;
    // The business record: absent when `recordId` is 0; fields by wire key,
    // the owner's under "user.name", "user.email", "user.contact".
    int recordId = 0;
    std::map<std::string, std::string> record;
    int createdBy = 0;
    int updatedBy = 0;
    Micros createdOn = 0;
    Micros updatedAt = 0;
};

struct LinkedinAgent {
    int id = 0;
    int userId = 0;
    std::string name, profileUrl, status;
    // The agent as /ai-sdr/agents/ serves it, all but "id" (routes/linkedin_agent_routes.cpp).
    boost::json::object record;
};

struct ImportedPerson {
    int business = 0;
    std::string email, name, title, company, linkedinUrl, website;
};

struct CrmData {
    std::vector<Company> companies;
    std::vector<Tag> tags;
    std::vector<Partner> partners;
    std::vector<ContactLogEntry> logs;
    int nextLogId = 1;
    std::vector<Note> notes;
    int nextNoteId = 1;
    std::map<int, Contact> masterContacts;
    std::vector<SavedList> lists;
    int nextListMemberId = 1;
    std::vector<Deal> deals;
    std::vector<LinkedinAgent> agents;
    std::vector<ImportedPerson> imported;
    std::vector<Company> masterCompanies;
    std::vector<CompanyLogEntry> companyLogs;
    int nextCompanyLogId = 1;

    const Company* company(int id) const;
    const Tag* tag(int id) const;
    const Partner* partner(int id) const;
};

// The text keys of a contact, in wire order of the list rows.
extern const std::vector<std::string> kContactTextKeys;

bool isPartnerUser(const StoreData& data, const User& user);
std::optional<int> partnerIdOf(const User& user);
// The contact is the bearer's to see (and change).
bool canSee(const StoreData& data, const User& me, const Contact& c);
// A deal is seen through its contact: staff see the business's deals, a
// partner only those tied to a contact it can see.
bool canSeeDeal(const StoreData& data, const User& me, const Deal& d);
// A company likewise: a partner sees those of the contacts it can see.
bool canSeeCompany(const StoreData& data, const User& me, const Company& co);
// A master administrator, administrator or sub-administrator: not a partner.
bool isStaff(const StoreData& data, const User& me);

boost::json::value userRef(const StoreData& data, int userId);
// A row of a contact list; `minimal` keeps only the search fields.
boost::json::object contactRow(const StoreData& data, const Contact& c, bool minimal = false);
// The single-contact answer.
boost::json::object contactDetail(const StoreData& data, const Contact& c);

// The list filters of /contacts/, /mastercontacts/ and the export, read from
// the request's query.
struct ContactQuery {
    std::vector<std::string> searchTerms;
    std::string title, email, corporatePhone, seniority, departments, leadFrom;
    std::string assignation; // "", "assigned", "unassigned"
    std::vector<int> assignedTo, createdBy, updatedBy, tags, companies, businesses;
    std::vector<std::string> callStatuses, callRemarks, sources, countries;
    std::vector<std::string> excludedSources; // source_not_in
    std::optional<Micros> createdAfter, createdBefore; // whole days, inclusive
    bool mine = false; // only the bearer's own contacts (created by or assigned to)
    bool oldestFirst = false;
};
// Empty after answering 400 for a filter value that cannot be read.
std::optional<ContactQuery> readContactQuery(Exchange& ex);
bool matches(const StoreData& data, const Contact& c, const ContactQuery& q, const User& me);
// The bearer's matching contacts (business 0: the master pool), newest first.
std::vector<const Contact*> findContacts(const StoreData& data, const std::map<int, Contact>& pool,
    const ContactQuery& q, const User& me, bool businessScoped);

// A call-status (or, with `remark`, call-remark) filter value against a
// record's stored text. The filter sends an option's value; records written
// before the options existed hold the option's label instead, and the option
// list of the record's business joins the two.
bool sameCallOption(
    const StoreData& data, int business, bool remark, const std::string& wanted, const std::string& stored);

void addLog(StoreData& data, const Contact& c, int userId, std::string action, boost::json::object extra = {});

bool containsFolded(const OptString& haystack, const std::string& needle);

} // namespace devserver
