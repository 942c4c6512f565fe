#pragma once

// What the benches that launch the real program share: where the programs
// are, whether they run under X, a home of the program's own, and the
// median of a row's launches and its spread.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace bench {

// The folder of this bench, beside which the programs are built.
inline std::filesystem::path binDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// KESTRUM_BENCH_UNDER_X=1 with a display: the programs run on the X server,
// as users run them, rather than offscreen.
inline bool underX()
{
    const char* wanted = std::getenv("KESTRUM_BENCH_UNDER_X");
    const char* display = std::getenv("DISPLAY");
    return wanted && std::string(wanted) == "1" && display && *display;
}

// A fresh home for one launch (`/tmp/<prefix>-XXXXXX`): the folders the
// program writes to and preferences saying the onboarding was seen.
inline std::filesystem::path makeProgramHome(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    const std::filesystem::path d(pattern);
    std::filesystem::create_directories(d / "config/Kestrum/Kestrum");
    std::filesystem::create_directories(d / "data/Kestrum/Kestrum");
    std::filesystem::create_directories(d / "cache");
    std::ofstream(d / "config/Kestrum/Kestrum/preferences.ini") << "[General]\nisFirstLaunch=false\n";
    return d;
}

// A session in the home's session file, where the program keeps it when no
// keychain answers, readable by the user alone.
inline void storeProgramSession(
    const std::filesystem::path& home, const std::string& access, const std::string& refresh)
{
    const std::filesystem::path secrets = home / "data/Kestrum/Kestrum/session.secrets";
    std::ofstream(secrets) << R"({"userAccessTokenKey":")" << access << R"(","refreshTokenKey":")" << refresh
                           << R"("})";
    std::filesystem::permissions(secrets, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A row's median with the fewest and the most of its launches: `name`,
// `name_min` and `name_max` (a unit suffix of `name` stays last:
// app_MiB, app_min_MiB, app_max_MiB).
inline void reportSpread(benchmark::State& state, const std::string& name, const std::vector<double>& v)
{
    const size_t unit = name.rfind('_');
    const std::string stem = unit == std::string::npos ? name : name.substr(0, unit);
    const std::string suffix = unit == std::string::npos ? std::string() : name.substr(unit);
    state.counters[name] = median(v);
    state.counters[stem + "_min" + suffix] = *std::min_element(v.begin(), v.end());
    state.counters[stem + "_max" + suffix] = *std::max_element(v.begin(), v.end());
}

} // namespace bench
