// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the whole process, measured from outside: the time from spawning it to the
// first paint of its window, and its peak memory (the maximum resident set size) up to that
// paint and over its whole life, shutdown included. Solvendo's window takes turns with an
// empty window of the same size and with one that holds a single bold label, the floor for a
// window with text, so that all meet the same machine. Each figure comes with its ratio to
// that floor: the median of the ratios within each round. Runs on the offscreen platform and,
// when Xvfb is installed, on xcb. The two peaks come from different kernel counters, which
// agree to a few hundred kB only.
// Usage: bench_startup [runs], 20 runs of each by default.

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample
{
    double milliseconds = 0;
    double paintPeakMebibytes = 0;
    double lifePeakMebibytes = 0;
};

// The parent's environment with the platform's variables replaced.
std::vector<std::string> ChildEnvironment(const std::string& platform, const std::string& display)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("DISPLAY="))
            variables.emplace_back(text);
    }
    variables.push_back("QT_QPA_PLATFORM=" + platform);
    if (!display.empty())
        variables.push_back("DISPLAY=" + display);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Spawns args with stdin on /dev/null, stdout on a fresh pipe (its read end returned in out)
// and stderr on /dev/null. Returns the process id, or 0 with the error in error.
pid_t Spawn(std::vector<std::string> args, std::vector<std::string> environment, int& out,
            int& error)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = errno;
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    auto argv = Pointers(args);
    auto envp = Pointers(environment);
    error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return 0;
    }
    out = pipeEnds[0];
    return pid;
}

// Reads from fd until a line arrives; false on end of file or after 30 s.
bool ReadLine(int fd, std::string& line)
{
    line.clear();
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 30000) <= 0)
            return false;
        char buffer[64];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        line.append(buffer, static_cast<std::size_t>(count));
        if (line.find('\n') != std::string::npos)
            return true;
    }
}

std::optional<Sample> StartOnce(const std::string& window, const std::vector<std::string>& env)
{
    int out = -1;
    int error = 0;
    const auto start = Clock::now();
    const pid_t pid = Spawn({STARTUP_CHILD, window}, env, out, error);
    if (pid == 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", STARTUP_CHILD, std::strerror(error));
        return std::nullopt;
    }
    std::string line;
    long paintPeakKilobytes = 0;
    const bool painted =
        ReadLine(out, line) && std::sscanf(line.c_str(), "painted %ld", &paintPeakKilobytes) == 1;
    const auto end = Clock::now();
    if (!painted)
        kill(pid, SIGKILL);
    close(out);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_child %s did not paint and quit (status %d)\n",
                     window.c_str(), status);
        return std::nullopt;
    }
    return Sample{std::chrono::duration<double, std::milli>(end - start).count(),
                  static_cast<double>(paintPeakKilobytes) / 1024.0,
                  static_cast<double>(usage.ru_maxrss) / 1024.0};
}

struct Figures
{
    double median = 0;
    double min = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Figures Summarise(const std::vector<double>& values)
{
    return {Median(values), *std::min_element(values.begin(), values.end())};
}

// The median of the ratios of values to floor taken round by round, which cancels most of
// what a shared machine's drift does to both.
double RatioTo(const std::vector<double>& values, const std::vector<double>& floor)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < values.size(); ++i)
        ratios.push_back(values[i] / floor[i]);
    return Median(ratios);
}

// The windows in turn, after one unmeasured start of each to warm the file cache.
bool Measure(const std::string& platform, const std::string& display, int runs)
{
    const auto env = ChildEnvironment(platform, display);
    const std::vector<std::string> windows = {"solvendo", "empty", "label"};
    const std::size_t floor = 2;
    std::vector<std::vector<Sample>> samples(windows.size());
    for (int run = -1; run < runs; ++run) {
        for (std::size_t w = 0; w < windows.size(); ++w) {
            const auto sample = StartOnce(windows[w], env);
            if (!sample)
                return false;
            if (run >= 0)
                samples[w].push_back(*sample);
        }
    }
    // For each window: the times, the peaks at paint and the peaks in life.
    std::vector<std::array<std::vector<double>, 3>> figures(windows.size());
    for (std::size_t w = 0; w < windows.size(); ++w) {
        for (const auto& sample : samples[w]) {
            figures[w][0].push_back(sample.milliseconds);
            figures[w][1].push_back(sample.paintPeakMebibytes);
            figures[w][2].push_back(sample.lifePeakMebibytes);
        }
    }
    for (std::size_t w = 0; w < windows.size(); ++w) {
        std::printf("%-10s %-9s", platform.c_str(), windows[w].c_str());
        for (std::size_t f = 0; f < 3; ++f) {
            const Figures summary = Summarise(figures[w][f]);
            std::printf("  %7.1f %6.1f %5.2fx", summary.median, summary.min,
                        RatioTo(figures[w][f], figures[floor][f]));
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    return true;
}

// A virtual X server on a free display; empty when Xvfb is not installed.
struct XServer
{
    pid_t pid = 0;
    std::string display;
};

XServer StartXvfb()
{
    // -displayfd 1: Xvfb picks a free display and writes its number to stdout.
    XServer server;
    int out = -1;
    int error = 0;
    const pid_t pid = Spawn(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        ChildEnvironment("xcb", ""), out, error);
    if (pid == 0)
        return server;
    std::string line;
    if (ReadLine(out, line)) {
        server = {pid, ":" + line.substr(0, line.find('\n'))};
    } else {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    close(out);
    return server;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("Start-up to the window's first paint, %d runs of each: median, min and the "
                "ratio to the label window\n",
                runs);
    std::printf("%-20s  %-21s  %-21s  %-21s\n", "", "time to paint, ms", "peak at paint, MiB",
                "peak in life, MiB");
    std::printf("%-10s %-9s", "platform", "window");
    for (int f = 0; f < 3; ++f)
        std::printf("  %7s %6s %6s", "median", "min", "ratio");
    std::printf("\n");
    bool ok = Measure("offscreen", "", runs);

    const XServer server = StartXvfb();
    if (server.pid == 0) {
        std::printf("xcb        skipped: Xvfb did not start (Debian package xvfb)\n");
    } else {
        ok = Measure("xcb", server.display, runs) && ok;
        kill(server.pid, SIGTERM);
        waitpid(server.pid, nullptr, 0);
    }
    return ok ? 0 : 1;
}
