// The real program walked through every page (host/walk_probe.h) behind the
// hostile proxy (tools/hostile_proxy/hostile_proxy.py) in its long-text
// modes, against the same walk of plain answers in the same run: the peak
// memory of the whole walk, and the opening of the Invoices page alone (the
// longest the window went without turning from the click until its answers
// were in and drawn). A long text costs what a short one does: the walk's
// peak under 2 MB and 7 MB texts stays near the plain walk's, and the
// Invoices page opens as quickly at every length.
//
//   build-bench/bin/long_text_walk_bench   (QT_QPA_PLATFORM is set for the program)
//
// The stand-in is a child process of this one, each proxy another. With
// KESTRUM_BENCH_UNDER_X=1 and a DISPLAY (xvfb-run), the program runs under
// that X server instead of offscreen. Each page's memory (resident now and
// at its peak so far) and stall are printed for the walk of largest peak.

#include "program_launch.h"
#include "stand_in_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using bench::binDir;
using bench::median;
using bench::reportSpread;
using bench::underX;

int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), size) != 0
        || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no free port");
    ::close(s);
    return ntohs(address.sin_port);
}

pid_t spawn(const std::vector<std::string>& words, const std::vector<std::string>& env, const fs::path& log)
{
    std::vector<std::string> argvText = words, envText = env;
    std::vector<char*> argv, envp;
    for (auto& w : argvText)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw std::runtime_error("cannot start " + words.front());
    return pid;
}

std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The hostile proxy of one mode in front of the stand-in, for as long as it lives.
class Proxy {
public:
    Proxy(const std::string& mode, const fs::path& dir)
        : m_port(freePort())
    {
        const fs::path log = dir / "proxy.log";
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        m_pid = spawn(
            { "python3", std::string(KESTRUM_SOURCE_DIR) + "/tools/hostile_proxy/hostile_proxy.py", "--upstream",
                bench::standInProcess().baseUrl(), "--port", std::to_string(m_port), "--mode", mode },
            env, log);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (readAll(log).find("hostile proxy") == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the hostile proxy did not start: " + readAll(log));
            std::this_thread::sleep_for(20ms);
        }
    }
    ~Proxy()
    {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_port;
    pid_t m_pid = 0;
};

// A home of its own with the stand-in's session for user 1; the program's
// addresses are written once the proxy has its port.
fs::path makeHome()
{
    const fs::path d = bench::makeProgramHome("kestrum-walk");
    fs::create_directories(d / "shots");
    bench::storeProgramSession(d, bench::standInProcess().accessToken, bench::standInProcess().refreshToken);
    return d;
}

// One page of the walk as its shot file tells it.
struct Page {
    std::string what;
    double stallMs = 0;
    double rssMiB = 0;
    double hwmMiB = 0;
};

struct Walked {
    double peakMiB = 0;
    std::vector<Page> pages; // in the walk's order
};

// The program walked behind a proxy of `mode`; `pages` as KESTRUM_PROBE_PAGES
// (empty: every page).
Walked walk(const std::string& mode, const std::string& pages = {})
{
    const fs::path home = makeHome();
    Walked out;
    try {
        Proxy proxy(mode, home);
        // The academy's player page and stills are the stand-in's: nothing leaves the machine.
        const std::string standIn = bench::standInProcess().baseUrl();
        std::ofstream(home / "env") << "BASE_URL=" << proxy.baseUrl() << "\nAI_BASE_URL=" << proxy.baseUrl()
                                    << "\nFAVICON_BASE_URL=\nVIDEO_EMBED_BASE_URL=" << standIn
                                    << "/player/embed\nVIDEO_THUMBNAIL_BASE_URL=" << standIn << "/stills\n";
        std::vector<std::string> env;
        static const char* const kReplaced[] = { "DBUS_SESSION_BUS_ADDRESS=", "HOME=", "XDG_",
            "QT_QPA_PLATFORM=", "KESTRUM_", "DISPLAY=", "WAYLAND_DISPLAY=", "QT_LOGGING_RULES=" };
        for (char** e = environ; *e; ++e) {
            const std::string kv(*e);
            if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                    [&](const char* prefix) { return kv.rfind(prefix, 0) == 0; }))
                env.push_back(kv);
        }
        const std::string h = home.string();
        env.insert(env.end(),
            { "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
                "XDG_CACHE_HOME=" + h + "/cache", "XDG_RUNTIME_DIR=" + h, "KESTRUM_ENV_FILE=" + h + "/env",
                "KESTRUM_PROBE_WALK=" + h + "/walk.txt", "KESTRUM_PROBE_SHOTS=" + h + "/shots",
                "QT_LOGGING_RULES=kestrum.*.debug=false" });
        if (!pages.empty())
            env.push_back("KESTRUM_PROBE_PAGES=" + pages);
        if (underX()) {
            env.push_back(std::string("DISPLAY=") + std::getenv("DISPLAY"));
            env.push_back("QT_QPA_PLATFORM=xcb");
        } else {
            env.push_back("QT_QPA_PLATFORM=offscreen");
        }
        const pid_t pid = spawn({ (binDir() / "kestrum").string() }, env, home / "program.log");
        int status = 0;
        rusage usage {};
        const auto deadline = std::chrono::steady_clock::now() + 600s;
        for (;;) {
            if (::wait4(pid, &status, WNOHANG, &usage) == pid)
                break;
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::wait4(pid, &status, 0, &usage);
                throw std::runtime_error("the walk under " + mode + " did not end within 600 s");
            }
            std::this_thread::sleep_for(5ms);
        }
        const std::string report = readAll(home / "walk.txt");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.find("done") == std::string::npos)
            throw std::runtime_error("the walk under " + mode + " ended before its end");
        out.peakMiB = double(usage.ru_maxrss) / 1024.0;
        std::vector<fs::path> shots;
        for (const auto& entry : fs::directory_iterator(home / "shots"))
            if (entry.path().extension() == ".txt")
                shots.push_back(entry.path());
        std::sort(shots.begin(), shots.end());
        for (const fs::path& shot : shots) {
            Page page;
            page.what = shot.stem().string();
            std::ifstream in(shot);
            std::string line;
            // "stall <ms>", "gaps <ms ...>", "rss <KiB>", "hwm <KiB>", then the texts.
            for (int i = 0; i < 4 && std::getline(in, line); ++i) {
                const size_t space = line.find(' ');
                const std::string key = line.substr(0, space);
                const double number = space == std::string::npos ? 0 : std::atof(line.c_str() + space + 1);
                if (key == "stall")
                    page.stallMs = number;
                else if (key == "rss")
                    page.rssMiB = number / 1024.0;
                else if (key == "hwm")
                    page.hwmMiB = number / 1024.0;
            }
            out.pages.push_back(std::move(page));
        }
    } catch (...) {
        fs::remove_all(home);
        throw;
    }
    fs::remove_all(home);
    return out;
}

const char* const kModes[] = { "plain", "texts_2mb", "text_7mb" };
const char* const kNames[] = { "plain", "2MB", "7MB" };

// Every page walked under plain answers, then under 2 MB and 7 MB texts:
// each walk's peak memory, and the long ones over the plain one.
void BM_LongTextWalkPeak(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            double plain = 0;
            for (size_t m = 0; m < std::size(kModes); ++m) {
                const Walked w = walk(kModes[m]);
                const std::string name = kNames[m];
                state.counters[name + "_peak_MiB"] = w.peakMiB; // goal: <= 350 (2MB, 7MB)
                if (m == 0)
                    plain = w.peakMiB;
                else
                    state.counters[name + "_over_plain"] = w.peakMiB / plain;
                state.counters[name + "_pages"] = double(w.pages.size());
                // Where the resident memory grew most, page by page.
                std::vector<std::pair<double, std::string>> growth;
                double before = 0;
                for (const Page& p : w.pages) {
                    growth.emplace_back(p.rssMiB - before, p.what);
                    before = p.rssMiB;
                }
                std::sort(growth.rbegin(), growth.rend());
                std::fprintf(stderr, "Walk under %s: peak %.1f MiB, %zu pages; the largest growths:\n", kModes[m],
                    w.peakMiB, w.pages.size());
                for (size_t i = 0; i < growth.size() && i < 8; ++i)
                    std::fprintf(stderr, "  %+8.1f MiB  %s\n", growth[i].first, growth[i].second.c_str());
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_LongTextWalkPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

// The Invoices page opened from the sidebar on its own, under plain answers
// (the reference) and under 2 MB and 7 MB texts, in turn, five rounds: the
// longest stall of its opening, the median, the fewest and the most.
void BM_InvoicesOpening(benchmark::State& state)
{
    try {
        for (auto _ : state) {
            std::map<std::string, std::vector<double>> stalls;
            walk("plain", "Invoices"); // warms the page cache
            for (int round = 0; round < 5; ++round)
                for (size_t m = 0; m < std::size(kModes); ++m) {
                    const Walked w = walk(kModes[m], "Invoices");
                    const auto page = std::find_if(w.pages.begin(), w.pages.end(),
                        [](const Page& p) { return p.what.find("Invoices") != std::string::npos; });
                    if (page == w.pages.end())
                        throw std::runtime_error(std::string("the Invoices page did not open under ") + kModes[m]);
                    stalls[kNames[m]].push_back(page->stallMs);
                }
            const double plain = median(stalls["plain"]);
            for (const char* name : kNames) {
                const std::vector<double>& v = stalls[name];
                const std::string n = name;
                reportSpread(state, n + "_ms", v);
                if (n != "plain")
                    state.counters[n + "_over_plain"] = median(v) / plain; // goal: about 1
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_InvoicesOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::startStandInProcess(); // before any thread exists
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
