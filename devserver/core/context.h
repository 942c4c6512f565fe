#pragma once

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
struct Feature {
    const char* name;
    void (*seed)(StoreData& data, const SeedFiles& files);
    void (*routes)(Router& router, Context& ctx);
};

} // namespace devserver
