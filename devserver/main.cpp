// The stand-in as a program, for scripts/run when no real server is configured.

#include "core/timefmt.h"
#include "dev_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <pthread.h>
#include <string>
#include <string_view>

namespace {

// Takes the stream as a parameter so that --help can print to standard output and a bad argument
// can print the same text to standard error.
void usage(std::ostream& out)
{
    out << "usage: devserver [--host HOST] [--port PORT] [--seed DIR] [--access-lifetime SECONDS] [--state DIR]\n"
           "                 [--stream-pause MS] [--now TIME] [--test-controls]\n"
           "  --host             address to listen on (default 127.0.0.1)\n"
           "  --port             port, 0 picks a free one (default 8765)\n"
           "  --seed             seed directory (default: the one in the source tree)\n"
           "  --access-lifetime  access-token lifetime in seconds (default 900)\n"
           "  --state            keep the signing key and the data in DIR between starts\n"
           "                     (default: nothing kept, fresh from the seed)\n"
           "  --stream-pause     pause after each event of a streamed answer, in ms, so its\n"
           "                     words are seen arriving (default 80; 0 sends it at once)\n"
           "  --now              start the clock at TIME, ISO-8601 with its zone\n"
           "                     (2027-01-01T00:05:00+01:00); the seed is dated from it\n"
           "  --test-controls    answer the /__dev/ control routes (loopback addresses only)\n"
           "Environment: DEVSERVER_JWT_SECRET, DEVSERVER_SEED_PASSWORD.\n";
}

// True only when the whole text is one number that fits an int. std::stoi stops at the first
// character it cannot use, so "80x" stores 80 with `used` at 2 against a size of 3 and is refused;
// empty or overflowing text throws and is refused too.
bool toInt(const std::string& text, int& out)
{
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Exits with 0 after --help or a stop signal, 1 when the server throws, and 2 for bad arguments,
// which are refused before any server is built.
int main(int argc, char** argv)
{
    devserver::Options options;
    // Set before the loop so that an option can override them; the port and the pause are also
    // quoted as defaults in the usage text and must change with it.
    options.port = 8765;
    options.logRequests = true;
    options.streamPauseMs = 80;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        const bool takesValue = arg == "--host" || arg == "--port" || arg == "--seed" || arg == "--access-lifetime"
            || arg == "--state" || arg == "--stream-pause" || arg == "--now";
        // Splits at the first '=' only, so "--seed=a=b" gives the value "a=b", and the next
        // argument is not consumed.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        } else if (takesValue) {
            if (i + 1 >= argc) {
                std::cerr << "devserver: " << arg << " needs a value\n";
                return 2;
            }
            // Steps past the value so that the loop does not read it as an option.
            value = argv[++i];
        }

        // The branches test the name before the value, and a value that fails its check matches no
        // later branch: "--port 70000" parses, fails the range and ends in the final else.
        int number = 0;
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port" && toInt(value, number) && number >= 0 && number <= 65535) {
            options.port = number;
        } else if (arg == "--seed") {
            options.seedDir = value;
        } else if (arg == "--access-lifetime" && toInt(value, number)) {
            options.accessTokenLifetimeSeconds = number;
        } else if (arg == "--state" && !value.empty()) {
            options.stateDir = value;
        } else if (arg == "--stream-pause" && toInt(value, number) && number >= 0 && number <= 5000) {
            options.streamPauseMs = number;
        } else if (const auto at = arg == "--now" ? devserver::parseIsoTime(value) : std::nullopt) {
            // Reached only when --now came with a time that parsed; otherwise `at` is empty and
            // the chain goes on to the error.
            options.startAt = *at;
        } else if (arg == "--test-controls") {
            options.testControls = true;
        } else {
            std::cerr << "devserver: bad argument " << argv[i] << '\n';
            usage(std::cerr);
            return 2;
        }
    }

    // Block the stop signals before any server thread exists so that they
    // all inherit the mask and only sigwait() below sees them. A shell starts
    // background jobs with SIGINT ignored, and an ignored signal never reaches
    // sigwait(), so the default action is put back first.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A blocked signal stays pending, so a SIGTERM that arrives while the server is starting is
    // held until sigwait() takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        devserver::DevServer server(options);
        const int port = server.start();
        if (options.testControls && !server.servesTestControls())
            std::fprintf(
                stderr, "devserver: --test-controls ignored: %s is not a loopback address\n", options.host.c_str());
        std::printf("devserver listening on http://%s:%d\n", options.host.c_str(), port);
        // Output to a pipe or file is buffered in full, and without the flush a script waiting for
        // this line would not see it while main sleeps in sigwait().
        std::fflush(stdout);

        int received = 0;
        // Either signal ends the wait and leads to the same stop, so `received` is not looked at.
        sigwait(&stopSignals, &received);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
