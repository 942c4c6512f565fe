#pragma once

#include <atomic>
#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devserver {

using Micros = std::int64_t; // microseconds since the epoch, UTC

struct Group {
    int id = 0;
    std::string name;
};

struct Business {
    int id = 0;
    std::string name;
};

struct User {
    int id = 0;
    std::string email;
    std::string firstName;
    std::string lastName;
    std::string username;
    int business = 0;
    std::vector<int> groups;
    bool active = true;
    std::string passwordHash; // "sha256$<salt>$<hex digest>"
    // Carried through to the wire exactly as seeded (they may be null).
    boost::json::value formId;
    boost::json::value partnerId;
    boost::json::value contact;
    boost::json::value inviteCode;

    std::string fullName() const;
};

using OptString = std::optional<std::string>;

struct PartnerAssignment {
    int partnerId = 0;
    Micros assignedAt = 0;
    std::string status = "active";
    OptString remarks;
};
// Described: leads and contacts keep their assignments in the local run's kept data.
BOOST_DESCRIBE_STRUCT(PartnerAssignment, (), (partnerId, assignedAt, status, remarks))

// A contact of a business (business 0: the master pool). Its texts are kept
// by their wire key, an absent key being null; routes/crm_data.h lists the
// keys and how they go on the wire.
struct Contact {
    int id = 0;
    int business = 0;
    int createdBy = 0;
    int updatedBy = 0;
    Micros createdOn = 0;
    Micros updatedAt = 0;
    std::map<std::string, std::string> text;
    std::optional<int> companyId;
    std::vector<PartnerAssignment> partners;
    std::vector<int> tags;
    std::vector<int> assignees; // users the contact is assigned to
    bool verified = false;
    bool whatsappStarted = false;
    boost::json::object profile; // LinkedIn data of an enriched contact

    OptString get(const std::string& key) const
    {
        auto it = text.find(key);
        return it == text.end() ? OptString() : OptString(it->second);
    }
};

// Everything the server knows. Features that need more than the core tables
// keep their own type in table<T>() instead of growing this struct.
//
// A copy shares the feature tables with the data it came from and copies a
// table only when one of the two first asks for it for writing (table<T>()
// or findTable<T>() on data that is not const): a test's reset copies the
// kept seed, and most tests change one or two tables of the many.
class StoreData {
public:
    StoreData() = default;
    StoreData(const StoreData& other) = default;
    StoreData& operator=(const StoreData&) = delete;
    StoreData(StoreData&&) = default;
    StoreData& operator=(StoreData&&) = default;

    std::vector<Group> groups;
    std::vector<Business> businesses;
    std::vector<User> users;
    std::map<int, Contact> contacts;
    int nextContactId = 1;

    const User* user(int id) const;
    const Business* business(int id) const;
    const Group* group(int id) const;

    template <class T> T& table()
    {
        auto& slot = tables_[std::type_index(typeid(T))];
        if (!slot.table) {
            slot.table = std::make_shared<T>();
            slot.copy = [](const void* table) -> std::shared_ptr<void> {
                return std::make_shared<T>(*static_cast<const T*>(table));
            };
        }
        return *static_cast<T*>(slot.own());
    }

    // Null until the feature created its table (normally while seeding).
    template <class T> const T* findTable() const
    {
        auto it = tables_.find(std::type_index(typeid(T)));
        return it == tables_.end() ? nullptr : static_cast<const T*>(it->second.table.get());
    }
    // On data being written the table is this data's own, so that what it
    // points to is what a later table<T>() changes.
    template <class T> const T* findTable()
    {
        auto it = tables_.find(std::type_index(typeid(T)));
        return it == tables_.end() ? nullptr : static_cast<const T*>(it->second.own());
    }

private:
    struct Table {
        std::shared_ptr<void> table;
        std::shared_ptr<void> (*copy)(const void* table) = nullptr;
        // The table, copied first while other data shares it. Data is
        // written under the store's lock; other holders of a shared table
        // only read it or let it go, so a count of one stays one.
        void* own()
        {
            if (table.use_count() > 1)
                table = copy(table.get());
            return table.get();
        }
    };
    std::unordered_map<std::type_index, Table> tables_;
};

// Requests arrive on the httplib worker threads; every access goes through
// read() or write() so it happens under the lock. Return values, never
// references into the data.
class Store {
public:
    template <class F> auto read(F&& f) const
    {
        std::shared_lock lock(mutex_);
        return f(static_cast<const StoreData&>(data_));
    }

    template <class F> auto write(F&& f)
    {
        std::unique_lock lock(mutex_);
        ++writes_;
        return f(data_);
    }

    void replace(StoreData fresh)
    {
        std::unique_lock lock(mutex_);
        data_ = std::move(fresh);
        writesAtReplace_ = writes_;
    }

    // No write() has run since the last replace(): the data is what it put
    // there (a write that changed nothing counts as a change).
    bool untouchedSinceReplace() const
    {
        std::shared_lock lock(mutex_);
        return writes_ == writesAtReplace_;
    }

    // A read request (GET) that changed the data says so, for the data to be
    // kept as after any write request.
    void markChanged() { changed_.store(true); }
    bool takeChanged() { return changed_.exchange(false); }

private:
    mutable std::shared_mutex mutex_;
    StoreData data_;
    std::uint64_t writes_ = 0; // under the lock, as is the next
    std::uint64_t writesAtReplace_ = 0;
    std::atomic<bool> changed_ { false };
};

// The seed directory as seen by the feature seed loaders.
class SeedFiles {
public:
    SeedFiles(std::filesystem::path dir, std::string password);

    // Parses <dir>/<fileName>; throws std::runtime_error naming the file.
    boost::json::value load(const std::string& fileName) const;
    bool exists(const std::string& fileName) const;
    const std::filesystem::path& dir() const { return dir_; }
    // The sign-in password of every seeded user without its own hash.
    const std::string& password() const { return password_; }

private:
    std::filesystem::path dir_;
    std::string password_;
};

// Seed-reading helpers: throw std::runtime_error with the field name.
namespace seed {
const boost::json::object& object(const boost::json::value& v, const char* what);
const boost::json::array& array(const boost::json::object& o, const char* key);
int integer(const boost::json::object& o, const char* key);
std::string string(const boost::json::object& o, const char* key);
OptString optString(const boost::json::object& o, const char* key);
boost::json::value raw(const boost::json::object& o, const char* key);
Micros time(const boost::json::object& o, const char* key);
} // namespace seed

} // namespace devserver
