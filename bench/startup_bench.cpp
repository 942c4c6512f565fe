// Start-up of the real program against a bare Qt Widgets window, each
// launched as its own process on the offscreen platform: the time from
// launch to the first painted content (the splash; the bare window's first
// paint, and that of a window painting one line of text in the program's
// font, `bare_window --text`), the peak memory up to it, and the peak memory and CPU time up to
// the sign-in page (which follows the splash's wait). Both programs end
// right after the paint through KESTRUM_EXIT_AFTER_PAINT (host/first_paint_probe.h);
// the figures are read from the process's resource usage. The longest stall
// of the GUI thread in a signed-in start is read from the program's own
// 5 ms timer probe (KESTRUM_PROBE_STALLS).
//
//   build-rel/bin/startup_bench            (QT_QPA_PLATFORM is set for the children)
//
// Each run starts in a fresh home folder without a D-Bus session, as a first
// start on a CI machine would: no stored session, so the splash leads to the
// sign-in page. The signed-in case gives its home a stored session of the
// stand-in (a child process of this one) and the stand-in's address, so the
// splash leads to the home shell.
//
// With KESTRUM_BENCH_UNDER_X=1 and a DISPLAY (xvfb-run), the programs run
// under that X server instead of offscreen.

#include "naive_table.h"
#include "program_launch.h"
#include "stand_in_process.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Launch {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

using bench::binDir;
using bench::median;
using bench::reportSpread;
using bench::underX;

fs::path makeHome()
{
    return bench::makeProgramHome("kestrum-startup");
}

// A home of its own: preferences saying the onboarding was seen, the
// environment asset, and nothing else.
const fs::path& sandbox()
{
    static const fs::path dir = [] {
        const fs::path d = makeHome();
        std::ofstream(d / "env") << "BASE_URL=http://127.0.0.1:9\nAI_BASE_URL=http://127.0.0.1:9\n";
        std::atexit([] { std::filesystem::remove_all(sandbox()); });
        return d;
    }();
    return dir;
}

// A home with the stand-in's session for user 1 in the session file (where
// the program keeps it when no keychain answers) and the stand-in's address.
const fs::path& signedInSandbox()
{
    static const fs::path dir = [] {
        const bench::StandInProcess& server = bench::standInProcess();
        const fs::path d = makeHome();
        std::ofstream(d / "env") << "BASE_URL=" << server.baseUrl() << "\nAI_BASE_URL=" << server.baseUrl()
                                 << "\nFAVICON_BASE_URL=\n";
        bench::storeProgramSession(d, server.accessToken, server.refreshToken);
        std::atexit([] { std::filesystem::remove_all(signedInSandbox()); });
        return d;
    }();
    return dir;
}

std::vector<std::string> childEnvironment(const std::string& exitAfter, const fs::path& home, const fs::path& memoryMap,
    const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    static const char* const kReplaced[]
        = { "DBUS_SESSION_BUS_ADDRESS=", "HOME=", "XDG_", "QT_QPA_PLATFORM=", "KESTRUM_EXIT_AFTER_PAINT=",
              "KESTRUM_MEMORY_REPORT=", "KESTRUM_ENV_FILE=", "DISPLAY=", "WAYLAND_DISPLAY=", "KESTRUM_PROBE_" };
    for (char** e = environ; *e; ++e) {
        const std::string kv(*e);
        if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                [&](const char* prefix) { return kv.rfind(prefix, 0) == 0; }))
            env.push_back(kv);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
    if (underX()) {
        env.push_back(std::string("DISPLAY=") + std::getenv("DISPLAY"));
        env.push_back("QT_QPA_PLATFORM=xcb");
    } else {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    }
    env.push_back("KESTRUM_ENV_FILE=" + (home / "env").string());
    env.push_back("KESTRUM_EXIT_AFTER_PAINT=" + exitAfter);
    if (!memoryMap.empty())
        env.push_back("KESTRUM_MEMORY_REPORT=" + memoryMap.string());
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

Launch launch(const std::string& program, const std::string& exitAfter, const fs::path& home = sandbox(),
    const fs::path& memoryMap = {}, const std::vector<std::string>& extra = {}, int limitSeconds = 30,
    const std::vector<std::string>& args = {})
{
    const std::string path = (binDir() / program).string();
    std::vector<std::string> env = childEnvironment(exitAfter, home, memoryMap, extra);
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> words { path };
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + path);
    int status = 0;
    rusage usage {};
    const auto deadline = start + std::chrono::seconds(limitSeconds);
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            throw std::runtime_error(
                program + " did not paint " + exitAfter + " within " + std::to_string(limitSeconds) + " s");
        }
        ::usleep(200);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " ended abnormally before painting " + exitAfter);
    Launch out;
    out.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    out.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    out.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return out;
}

constexpr int kRounds = 9;
// The longest stall of a start varies more from launch to launch than its
// memory: twenty launches.
constexpr int kStallLaunches = 20;

// The reference window that paints one line of text in the program's font.
Launch launchTextWindow()
{
    return launch("bare_window", "textWindow", sandbox(), {}, {}, 30, { "--text" });
}

// Launch to the splash's first paint, against the bare window's and the
// text window's, taken in turn so all three see the same load of the
// machine. The splash's first paint is text in the program's font: the text
// window is its fair reference.
void BM_LaunchToFirstPaint(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            launch("bare_window", "bareWindow"); // warms the page cache for all
            launchTextWindow();
            launch("kestrum", "kestrumSplashScreen");
            std::vector<double> app, bare, text, appMem, bareMem, textMem;
            for (int i = 0; i < kRounds; ++i) {
                const Launch b = launch("bare_window", "bareWindow");
                const Launch t = launchTextWindow();
                const Launch a = launch("kestrum", "kestrumSplashScreen");
                bare.push_back(b.wallMs);
                text.push_back(t.wallMs);
                app.push_back(a.wallMs);
                bareMem.push_back(b.peakMiB);
                textMem.push_back(t.peakMiB);
                appMem.push_back(a.peakMiB);
            }
            state.counters["app_ms"] = median(app);
            state.counters["bare_ms"] = median(bare);
            state.counters["text_ms"] = median(text);
            state.counters["ratio"] = median(app) / median(bare);
            state.counters["over_text"] = median(app) / median(text); // goal: <= 1.3
            state.counters["app_MiB"] = median(appMem);
            state.counters["bare_MiB"] = median(bareMem);
            state.counters["text_MiB"] = median(textMem);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LaunchToFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

// The resident pages of a memory map (/proc/<pid>/smaps), in MiB: the
// anonymous ones, the file-backed ones, and the largest files by name.
struct MemoryMap {
    double anonymousMiB = 0;
    double fileMiB = 0;
    std::vector<std::pair<double, std::string>> files; // largest first
};

MemoryMap readMemoryMap(const fs::path& smaps)
{
    MemoryMap out;
    std::map<std::string, double> byFile;
    std::ifstream in(smaps);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
            // "start-end perms offset dev inode   [path]"
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            current.clear();
            std::getline(fields >> std::ws, current);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0)
            continue;
        const double mib = std::stod(line.substr(4)) / 1024.0;
        if (current.empty() || current[0] == '[') {
            out.anonymousMiB += mib;
        } else {
            out.fileMiB += mib;
            byFile[fs::path(current).filename().string()] += mib;
        }
    }
    for (const auto& [name, mib] : byFile)
        out.files.emplace_back(mib, name);
    std::sort(out.files.rbegin(), out.files.rend());
    return out;
}

// The program's plug-in modules mapped into a process as it ended, from its
// memory map: the libkestrum_<name> files but the two every start loads (the
// start library and the program's).
std::vector<std::string> loadedModules(const MemoryMap& pages)
{
    std::vector<std::string> out;
    for (const auto& [mib, name] : pages.files) {
        if (name.rfind("libkestrum_", 0) != 0)
            continue;
        std::string module = name.substr(11, name.find('.') - 11);
        if (module != "start" && module != "program")
            out.push_back(std::move(module));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void reportLargestFiles(const char* when, const MemoryMap& pages)
{
    std::fprintf(stderr, "Resident file-backed pages %s:\n", when);
    for (size_t i = 0; i < pages.files.size() && i < 15; ++i)
        std::fprintf(stderr, "  %7.1f MiB  %s\n", pages.files[i].first, pages.files[i].second.c_str());
}

void reportModules(benchmark::State& state, const char* when, const MemoryMap& pages)
{
    const std::vector<std::string> modules = loadedModules(pages);
    std::string names;
    for (const std::string& m : modules)
        names += (names.empty() ? "" : ", ") + m;
    std::fprintf(stderr, "Modules loaded %s: %s\n", when, names.empty() ? "none" : names.c_str());
    state.counters["modules_loaded"] = double(modules.size());
    state.SetLabel("modules: " + (names.empty() ? std::string("none") : names));
}

// Peak memory once the sign-in page is painted (after the splash's wait),
// against the bare window's, each launched in turn; the median, the fewest
// and the most of nine launches of each. The CPU time spent until then, most
// of it the splash's animation. One more start, for what its resident pages
// are as the sign-in page is painted (nothing before it needs the TLS
// library: `tls_mapped` says whether it was loaded; `program_library_MiB`
// is how much of the program's library is resident).
void BM_PeakMemoryAtSignIn(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            launch("bare_window", "bareWindow"); // warms the page cache for both
            std::vector<double> app, bare, wall, cpu;
            for (int i = 0; i < kRounds; ++i) {
                bare.push_back(launch("bare_window", "bareWindow").peakMiB);
                const Launch a = launch("kestrum", "loginSubmitButton");
                app.push_back(a.peakMiB);
                wall.push_back(a.wallMs / 1e3);
                cpu.push_back(a.cpuMs / 1e3);
            }
            reportSpread(state, "app_MiB", app); // goal: <= 50
            reportSpread(state, "bare_MiB", bare);
            state.counters["ratio"] = median(app) / median(bare);
            state.counters["app_wall_s"] = median(wall);
            state.counters["app_cpu_s"] = median(cpu);
            const fs::path map = sandbox() / "smaps-sign-in";
            launch("kestrum", "loginSubmitButton", sandbox(), map);
            const MemoryMap pages = readMemoryMap(map);
            state.counters["end_anon_MiB"] = pages.anonymousMiB;
            state.counters["end_file_MiB"] = pages.fileMiB;
            state.counters["tls_mapped"] = std::any_of(pages.files.begin(), pages.files.end(),
                [](const auto& f) { return f.second.rfind("libssl", 0) == 0 || f.second.rfind("libcrypto", 0) == 0; });
            // A few MiB of its 38 while its start-up order (host/startup.order)
            // is current: the code a start runs lies together.
            const auto program = std::find_if(pages.files.begin(), pages.files.end(),
                [](const auto& f) { return f.second == "libkestrum_program.so"; });
            state.counters["program_library_MiB"] = program == pages.files.end() ? 0 : program->first;
            reportLargestFiles("of the program at the sign-in page", pages);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_PeakMemoryAtSignIn)->Iterations(1)->Unit(benchmark::kMillisecond);

// The CPU time of the program from launch until the sign-in page is painted
// (the splash's entrance and its wait), against the bare window shown for
// as long in the same round and then ended. What the program spends beyond
// the bare window is its start-up and the splash's animation. Three rounds;
// the median, the fewest and the most.
void BM_SplashCpuToSignIn(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            launch("bare_window", "bareWindow"); // warms the page cache for both
            std::vector<double> app, bare, beyond, wall;
            for (int i = 0; i < 3; ++i) {
                const Launch a = launch("kestrum", "loginSubmitButton");
                const Launch b = launch("bare_window", "noSuchWidget", sandbox(), {}, {}, 30,
                    { "--for-ms", std::to_string(int(a.wallMs)) });
                app.push_back(a.cpuMs / 1e3);
                bare.push_back(b.cpuMs / 1e3);
                beyond.push_back((a.cpuMs - b.cpuMs) / 1e3);
                wall.push_back(a.wallMs / 1e3);
            }
            reportSpread(state, "app_cpu_s", app);
            state.counters["bare_cpu_s"] = median(bare);
            state.counters["beyond_bare_cpu_s"] = median(beyond);
            state.counters["beyond_bare_min_s"] = *std::min_element(beyond.begin(), beyond.end());
            state.counters["beyond_bare_max_s"] = *std::max_element(beyond.begin(), beyond.end());
            state.counters["app_wall_s"] = median(wall);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_SplashCpuToSignIn)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak memory of a signed-in start: the stored session is taken, the splash
// leads to the home shell, and the program ends once the shell's sidebar is
// painted; against the bare window. The median, the fewest and the most of
// nine launches of each.
void BM_PeakMemorySignedIn(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            std::vector<double> app, bare, wall;
            for (int i = 0; i < kRounds; ++i) {
                bare.push_back(launch("bare_window", "bareWindow").peakMiB);
                const Launch a = launch("kestrum", "desktopSidebar", signedInSandbox());
                app.push_back(a.peakMiB);
                wall.push_back(a.wallMs);
            }
            reportSpread(state, "app_MiB", app); // goal: <= 65
            reportSpread(state, "bare_MiB", bare);
            state.counters["ratio"] = median(app) / median(bare);
            state.counters["app_wall_s"] = median(wall) / 1e3;
            // One more start, for what its resident pages are when it ends.
            const fs::path map = signedInSandbox() / "smaps";
            launch("kestrum", "desktopSidebar", signedInSandbox(), map);
            const MemoryMap pages = readMemoryMap(map);
            state.counters["end_anon_MiB"] = pages.anonymousMiB;
            state.counters["end_file_MiB"] = pages.fileMiB;
            reportLargestFiles("of the signed-in program as it ended", pages);
            reportModules(state, "at the sidebar", pages);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_PeakMemorySignedIn)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak memory of a signed-in start up to the home's dashboard painted with
// its answers in (the sources ring is drawn once the sources have come):
// the modules the home loads are loaded by then. Reports which modules the
// program had mapped as it ended; against the bare window. The median of a
// few launches.
void BM_PeakMemorySignedInHomeModules(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            std::vector<double> app, bare, wall;
            for (int i = 0; i < 3; ++i) {
                bare.push_back(launch("bare_window", "bareWindow").peakMiB);
                const Launch a = launch("kestrum", "sourcesRing", signedInSandbox(), {}, {}, 60);
                app.push_back(a.peakMiB);
                wall.push_back(a.wallMs);
            }
            state.counters["app_MiB"] = median(app); // goal: <= 80
            state.counters["bare_MiB"] = median(bare);
            state.counters["app_wall_s"] = median(wall) / 1e3;
            const fs::path map = signedInSandbox() / "smaps-home";
            launch("kestrum", "sourcesRing", signedInSandbox(), map, {}, 60);
            const MemoryMap pages = readMemoryMap(map);
            state.counters["end_anon_MiB"] = pages.anonymousMiB;
            state.counters["end_file_MiB"] = pages.fileMiB;
            reportModules(state, "at the home's dashboard", pages);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_PeakMemorySignedInHomeModules)->Iterations(1)->Unit(benchmark::kMillisecond);

// The longest gaps of a 5 ms timer on the GUI thread (host/first_paint_probe.h)
// of a run, the longest first, with when each ended (ms since the start).
std::vector<std::pair<double, double>> readStalls(const fs::path& report)
{
    std::vector<std::pair<double, double>> out;
    std::ifstream in(report);
    std::string word;
    while (in >> word) {
        if (word == "gap") {
            double gap = 0, at = 0;
            in >> gap >> at;
            out.emplace_back(gap, at);
        } else {
            in >> word;
        }
    }
    if (out.empty())
        throw std::runtime_error("no stall report in " + report.string());
    return out;
}

// The longest stall of the GUI thread in a signed-in start, from the
// splash's first paint through the shell and the home until two seconds
// after the home's dashboard is drawn with its answers (the other tabs'
// screens are built in that time): a 5 ms timer's longest gap. Against
// the bare window shown for as long with the same timer (what the machine's
// load alone makes of it). Twenty launches: the median, the fewest and the
// most, and how many stayed within 50 ms.
void BM_GuiStallSignedIn(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            const fs::path report = signedInSandbox() / "stalls.txt";
            std::vector<double> app, bare;
            for (int i = 0; i < kStallLaunches; ++i) {
                fs::remove(report);
                const Launch a = launch("kestrum", "sourcesRing", signedInSandbox(), {},
                    { "KESTRUM_PROBE_STALLS=" + report.string(), "KESTRUM_EXIT_DELAY_MS=2000" }, 60);
                const auto stalls = readStalls(report);
                app.push_back(stalls.front().first);
                std::string line;
                for (const auto& [gap, at] : stalls)
                    line += " " + std::to_string(int(gap)) + "@" + std::to_string(int(at));
                std::fprintf(stderr, "Longest stalls of the program (ms at ms):%s\n", line.c_str());
                fs::remove(report);
                launch("bare_window", "noSuchWidget", sandbox(), {}, { "KESTRUM_PROBE_STALLS=" + report.string() }, 60,
                    { "--for-ms", std::to_string(int(a.wallMs)) });
                bare.push_back(readStalls(report).front().first);
            }
            reportSpread(state, "stall_ms", app); // goal: stall_max_ms <= 50
            reportSpread(state, "bare_stall_ms", bare);
            state.counters["launches"] = double(app.size());
            state.counters["within_50ms"]
                = double(std::count_if(app.begin(), app.end(), [](double ms) { return ms <= 50; }));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_GuiStallSignedIn)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the workspaces of the real program at 500 rows ----

struct Workspace {
    const char* key; // the sidebar entry (pages/shell/desktop_sidebar.cpp)
    const char* counter;
    const char* path; // the 500-row page the naive table is fed
    const char* firstPath; // the first page a workspace opens on
    int rowHeight;
};
constexpr Workspace kWorkspaces[] = {
    { "contacts", "contacts", "/contacts/?page=1&page_size=500", "/contacts/?page=1&page_size=20", 52 },
    { "leads", "leads", "/records/?page=1&page_size=500&ordering=-createdAt&all=false",
        "/records/?page=1&page_size=20&ordering=-createdAt&all=false", 52 },
    { "companies2", "companies", "/companies/?page=1&page_size=500", "/companies/?page=1&page_size=20", 52 },
    { "deals", "deals", "/deals/?search=&ordering=-createdAt&page=1&page_size=500",
        "/deals/?search=&ordering=-createdAt&page=1&page_size=20", 52 },
};

// The naive build of a page (`path`): the answer fetched, read by
// QJsonDocument into a QTableWidget of one item a cell, one frame painted.
double naiveMs(const Workspace& w, const char* path)
{
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = { name, nullptr };
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    const bench::StandInProcess& server = bench::standInProcess();
    QTableWidget table;
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(w.rowHeight);
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    httplib::Client client("127.0.0.1", server.port);
    auto r = client.Get(path, httplib::Headers { { "Authorization", "Bearer " + server.accessToken } });
    if (!r || r->status != 200)
        throw std::runtime_error(std::string("the stand-in did not answer ") + path);
    bench::fillNaiveTable(table, QByteArray::fromStdString(r->body), 16);
    QPainter p(&frame);
    table.render(&p);
    p.end();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The signed-in program opens Contacts, Leads, Companies and Deals from its
// sidebar and switches each to 500 rows through the footer's menu
// (host/workspace_probe.h); the click on "500" to the painted table, against
// the naive table of the same page, and the program's peak memory at the
// end against the bare window's. The opening (the click in the sidebar to
// the page shown with its rows) against the naive table of the first page
// it opens on, fetched and painted in the same run. The median of three
// launches.
void BM_WorkspacesTo500Rows(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            std::string keys;
            for (const Workspace& w : kWorkspaces)
                keys += (keys.empty() ? "" : ",") + std::string(w.key);
            const fs::path report = signedInSandbox() / "workspaces.txt";
            const fs::path map = signedInSandbox() / "smaps-workspaces";
            std::map<std::string, std::vector<double>> open, switched, naive, naiveFirst;
            std::vector<double> hwm, bare;
            for (int round = 0; round < 3; ++round) {
                bare.push_back(launch("bare_window", "bareWindow").peakMiB);
                fs::remove(report);
                // The last round's memory map says which modules were loaded.
                launch("kestrum", std::string(), signedInSandbox(), round == 2 ? map : fs::path(),
                    { "KESTRUM_PROBE_WORKSPACES=" + keys, "KESTRUM_PROBE_REPORT=" + report.string() }, 120);
                std::ifstream in(report);
                std::string key;
                while (in >> key) {
                    if (key == "VmHWM") {
                        double kib = 0;
                        in >> kib;
                        hwm.push_back(kib / 1024.0);
                        continue;
                    }
                    double openMs = 0, switchMs = 0;
                    int rows = 0;
                    in >> openMs >> switchMs >> rows;
                    if (switchMs < 0)
                        throw std::runtime_error(key + " did not switch to 500 rows");
                    open[key].push_back(openMs);
                    switched[key].push_back(switchMs);
                }
                for (const Workspace& w : kWorkspaces) {
                    naive[w.key].push_back(naiveMs(w, w.path));
                    naiveFirst[w.key].push_back(naiveMs(w, w.firstPath));
                }
            }
            if (hwm.empty())
                throw std::runtime_error("the program wrote no report");
            for (const Workspace& w : kWorkspaces) {
                const std::string c = w.counter;
                if (switched[w.key].empty())
                    throw std::runtime_error(c + " was not measured");
                reportSpread(state, c + "_open_ms", open[w.key]);
                state.counters[c + "_open_naive_ms"] = median(naiveFirst[w.key]);
                state.counters[c + "_open_over_naive"] = median(open[w.key]) / median(naiveFirst[w.key]);
                state.counters[c + "_500_ms"] = median(switched[w.key]); // goal: <= 150
                state.counters[c + "_naive_ms"] = median(naive[w.key]);
                state.counters[c + "_over_naive"] = median(switched[w.key]) / median(naive[w.key]); // goal: <= 2
            }
            reportSpread(state, "VmHWM_MiB", hwm); // goal: <= 88
            state.counters["bare_MiB"] = median(bare);
            const MemoryMap pages = readMemoryMap(map);
            state.counters["end_anon_MiB"] = pages.anonymousMiB;
            state.counters["end_file_MiB"] = pages.fileMiB;
            reportModules(state, "after the workspaces at 500 rows", pages);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_WorkspacesTo500Rows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A real launch draws in the program's own fonts, which scripts/setup.sh
    // puts beside the program; without them every text is laid out in
    // another font and the figures are not those of a real launch.
    if (!fs::exists(binDir() / "assets/fonts/Poppins_400Regular.ttf"))
        std::fprintf(stderr,
            "Note: %s has no assets/fonts: the program draws in a fallback font, unlike a real launch "
            "(copy build/bin/assets/fonts, which scripts/run fetches).\n",
            binDir().c_str());
    bench::startStandInProcess(); // before any thread exists
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
