/*
 * Looks up core records by id and reads the JSON seed files. SeedFiles::load parses a file into a
 * value; the seed helpers then take typed fields out of it and throw an error naming the field
 * when one does not fit.
 */
#include "core/store.h"

#include "core/timefmt.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

std::string User::fullName() const
{
    // With one part empty, the other is returned without a stray space.
    if (firstName.empty())
        return lastName;
    if (lastName.empty())
        return firstName;
    return firstName + ' ' + lastName;
}

// A linear scan, null when no id fits. The pointer goes into the users vector, so it must not
// outlive the store's lock or a change to that vector.
const User* StoreData::user(int id) const
{
    for (const User& u : users)
        if (u.id == id)
            return &u;
    return nullptr;
}

const Business* StoreData::business(int id) const
{
    for (const Business& b : businesses)
        if (b.id == id)
            return &b;
    return nullptr;
}

const Group* StoreData::group(int id) const
{
    for (const Group& g : groups)
        if (g.id == id)
            return &g;
    return nullptr;
}

SeedFiles::SeedFiles(std::filesystem::path dir, std::string password)
    : dir_(std::move(dir))
    , password_(std::move(password))
{
}

bool SeedFiles::exists(const std::string& fileName) const
{
    return std::filesystem::is_regular_file(dir_ / fileName);
}

json::value SeedFiles::load(const std::string& fileName) const
{
    const std::filesystem::path file = dir_ / fileName;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("seed file not readable: " + file.string());
    // An empty file leaves the text empty, which the parser then reports as an error.
    std::ostringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    json::value v = json::parse(text.str(), ec);
    if (ec)
        throw std::runtime_error("seed file " + file.string() + ": " + ec.message());
    return v;
}

namespace seed {

namespace {
// Being noreturn, it lets the callers use the value right after their check.
[[noreturn]] void fail(const char* key, const char* problem)
{
    throw std::runtime_error(std::string("seed field \"") + key + "\": " + problem);
}
} // namespace

// The result refers into v, so the parsed document must outlive it; the same goes for array.
const json::object& object(const json::value& v, const char* what)
{
    if (!v.is_object())
        fail(what, "expected an object");
    return v.get_object();
}

const json::array& array(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_array())
        fail(key, "expected an array");
    return v->get_array();
}

int integer(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    // The JSON type must be an integer: 7 passes, while 7.0 and "7" are refused.
    if (!v || !v->is_int64())
        fail(key, "expected an integer");
    return static_cast<int>(v->get_int64());
}

std::string string(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_string())
        fail(key, "expected a string");
    return std::string(v->get_string());
}

OptString optString(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    // A missing key and an explicit null count the same; any other type but a string is an error.
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        fail(key, "expected a string or null");
    return std::string(v->get_string());
}

json::value raw(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    // A copy of any JSON type; a missing key becomes null and is no error.
    return v ? *v : json::value(nullptr);
}

Micros time(const json::object& o, const char* key)
{
    // A missing or non-string field already fails inside string(), so only unparsable text reaches
    // the check below.
    const auto t = parseIsoTime(string(o, key));
    if (!t)
        fail(key, "expected an ISO-8601 time with a zone");
    return *t;
}

} // namespace seed
} // namespace devserver
