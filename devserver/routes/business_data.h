#pragma once

// The client business accounts (`lead.BusinessRecord`) with the contact
// person who logs in for each, each kept by one business. The businesses
// that signed up are records too (same id), each kept by itself; the seed
// adds the accounts business 1's master administrator manages.

#include "core/store.h"

#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct BusinessRecordRow {
    int id = 0;
    int owner = 0; // the business that keeps the record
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

// The record `id` that `business` keeps (a signed-up business without a
// row of its own reads as one with its name alone); none when it keeps no
// such record.
std::optional<BusinessRecordRow> businessRecordOf(const StoreData& data, int id, int business);
bool businessRecordExists(const StoreData& data, int id, int business);
// A record `me` may name in a write: one of those GET /business/ lists to it
// (the records of its own business).
bool businessRecordUsable(const StoreData& data, const User& me, int id);
boost::json::object businessRecordJson(const BusinessRecordRow& row);

} // namespace devserver
