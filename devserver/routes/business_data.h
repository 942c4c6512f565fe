#pragma once

// The client business accounts (`lead.BusinessRecord`) with the contact
// person who logs in for each. The businesses that signed up are records
// too (same id); the seed adds the accounts a master administrator manages.

#include "core/store.h"

#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct BusinessRecordRow {
    int id = 0;
    std::string name;
    std::string address, city, country, state;
    OptString zipCode;
    std::string status = "Active";
    std::string followUpStatus;
    std::string emailOpenStatus;
    OptString website, linkedin, facebook, twitter;
    int personId = 0;
    std::string personName, personFirst, personLast, personEmail, personContact, personLastLogin;
    std::string passwordHash;
    Micros createdOn = 0;
    Micros updatedAt = 0;
    int assignedLeads = 0;
};

struct BusinessRecordTable {
    std::vector<BusinessRecordRow> rows;
    int nextId = 1001;
};

// The record `id` (a signed-up business without a row of its own reads as
// one with its name alone); none when there is no such business.
std::optional<BusinessRecordRow> businessRecordOf(const StoreData& data, int id);
bool businessRecordExists(const StoreData& data, int id);
// A record `me` may name in a write: one of those GET /business/ lists to it
// (every record for a master administrator, else its own business's).
bool businessRecordUsable(const StoreData& data, const User& me, int id);
boost::json::object businessRecordJson(const BusinessRecordRow& row);

} // namespace devserver
