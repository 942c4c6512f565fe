#pragma once

// The lead area's records (/records/, /leads/): leads of a business with
// their business block, partner allocations, associations and activity log,
// the stage and call-remark options. Saved lead lists are lists of
// routes/list_routes.cpp with this source model. A partner
// user sees only the leads allocated to its partner record.

#include "core/store.h"
#include "routes/crm_data.h"

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Exchange;

// How a list row names the stage (the server is not consistent about it).
enum class StageShape {
    Root, // "lead_stage" at the root
    BusinessBlock, // only "business_info.lead_stage"
    StageKey, // only "stage"
    Missing, // no stage in the row; the detail has it
};
BOOST_DESCRIBE_ENUM(StageShape, Root, BusinessBlock, StageKey, Missing)

struct LeadRecord {
    int id = 0;
    int business = 0;
    int createdBy = 0;
    int updatedBy = 0;
    Micros createdOn = 0;
    Micros updatedOn = 0;
    std::map<std::string, std::string> text; // by wire key
    std::string stage; // as stored: a code, a label or another wording
    StageShape shape = StageShape::Root;
    OptString callRemark;
    OptString remarks;
    bool hasBusinessBlock = true;
    std::map<std::string, bool> flags; // address_shared, ... no_show
    std::optional<int> associatedCompany;
    std::optional<int> associatedContact;
    std::vector<PartnerAssignment> partners;
    std::vector<std::string> tags;
    bool master = false;

    std::string get(const std::string& key) const
    {
        auto it = text.find(key);
        return it == text.end() ? std::string() : it->second;
    }
};

struct LeadLogEntry {
    int id = 0;
    int leadId = 0;
    int userId = 0;
    std::string action;
    Micros at = 0;
    boost::json::object extra;
};

struct LeadOption {
    int id = 0;
    std::string value, label, color;
    int order = 0;
    bool hidden = false;
};

struct LeadData {
    std::map<int, LeadRecord> leads;
    int nextLeadId = 1;
    std::vector<LeadLogEntry> logs;
    int nextLogId = 1;
    std::map<int, std::vector<LeadOption>> stages; // by business
    std::map<int, std::vector<LeadOption>> remarks;
};

BOOST_DESCRIBE_STRUCT(LeadRecord, (),
    (id, business, createdBy, updatedBy, createdOn, updatedOn, text, stage, shape, callRemark, remarks,
        hasBusinessBlock, flags, associatedCompany, associatedContact, partners, tags, master))
BOOST_DESCRIBE_STRUCT(LeadLogEntry, (), (id, leadId, userId, action, at, extra))
BOOST_DESCRIBE_STRUCT(LeadOption, (), (id, value, label, color, order, hidden))
BOOST_DESCRIBE_STRUCT(LeadData, (), (leads, nextLeadId, logs, nextLogId, stages, remarks))

inline constexpr const char* kLeadSourceModel = "lead.DynamicDataRecord";

bool canSeeLead(const StoreData& data, const User& me, const LeadRecord& lead);

// A lead made from a contact that was moved to leads.
void leadFromContact(StoreData& data, const Contact& contact, int userId);

// A saved list member's `record_data` when the lead exists and the bearer
// may see it (the lead row of /lists/ with source_model=lead.DynamicDataRecord).
std::optional<boost::json::object> leadRecordData(const StoreData& data, const User& me, int objectId);

} // namespace devserver
