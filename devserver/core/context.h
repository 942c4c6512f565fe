#pragma once

#include <boost/json/fwd.hpp>

#include <functional>

namespace devserver {

class Store;
class Auth;
class Controls;
class Router;
class SeedFiles;
class StoreData;
struct Options;

// What a route handler can reach besides its request.
struct Context {
    Store& store;
    Auth& auth;
    Controls& controls;
    const Options& options;
    std::function<void()> reloadSeed;
};

// One area of the API: its seed loader (may be null) fills the store from the
// seed directory, its route installer (may be null) adds the routes. Seed
// loaders run in the order of builtInFeatures(), so a feature may rely on the
// tables of the ones before it.
// What the local run keeps of an area between starts (see routes/kept_table.h):
// its tables as JSON, and a reader that checks a kept value whole (it throws
// on a wrong shape) before anything is replaced, returning what lays it over
// the store.
struct KeptTables {
    boost::json::value (*save)(const StoreData& data) = nullptr;
    std::function<void(StoreData&)> (*read)(const boost::json::value& kept) = nullptr;
};

struct Feature {
    const char* name;
    void (*seed)(StoreData& data, const SeedFiles& files);
    void (*routes)(Router& router, Context& ctx);
    KeptTables kept {};
};

} // namespace devserver
