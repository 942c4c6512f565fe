// The stand-in in a process of its own, for benchmarks that measure this
// process's memory: its seeds (thousands of records of every area) would
// otherwise count as the client's. Call startStandInProcess() first thing in
// main(), before QApplication or any other thread exists; the child serves
// until this process ends, then stops.
#pragma once

#include <dev_server.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

struct StandInProcess {
    int port = 0;
    std::string accessToken; // user 1, an hour
    std::string refreshToken;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
};

inline StandInProcess& standInProcess()
{
    static StandInProcess process;
    return process;
}

inline void startStandInProcess()
{
    int info[2], lifetime[2];
    if (::pipe(info) != 0 || ::pipe(lifetime) != 0)
        throw std::runtime_error("no pipe for the stand-in");
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork the stand-in");
    if (pid == 0) {
        ::close(info[0]);
        ::close(lifetime[1]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        devserver::DevServer server;
        const int port = server.start();
        const std::string message = std::to_string(port) + '\n' + server.issueAccessToken(1, 3600) + '\n'
            + server.issueRefreshToken(1, 3600) + '\n';
        if (::write(info[1], message.data(), message.size()) != ssize_t(message.size()))
            std::_Exit(1);
        ::close(info[1]);
        char byte;
        while (::read(lifetime[0], &byte, 1) > 0) { } // end of file: the benchmark is done
        server.stop();
        std::_Exit(0);
    }
    ::close(info[1]);
    ::close(lifetime[0]); // lifetime[1] stays open until this process ends
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(info[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(info[0]);
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos)
        throw std::runtime_error("the stand-in did not start");
    StandInProcess& process = standInProcess();
    process.port = std::stoi(text.substr(0, first));
    process.accessToken = text.substr(first + 1, second - first - 1);
    process.refreshToken = text.substr(second + 1, text.find('\n', second + 1) - second - 1);
}

} // namespace bench
