// The whole process, as a person starting the program meets it: from the start of the process to
// its first complete paint, for the Settings program and for a bare Qt program (BareMainWindow)
// that shows the same kind of window, run in alternating pairs on the same display. Both report
// through the same probe (SETTINGS_EXIT_AT_FIRST_PAINT=1) two moments, each with the steady
// clock's reading and the resident memory:
//   first-paint  the main window's first complete paint;
//   settled      the first complete paint after the work of the first idle moment (the
//                program's heading and hidden windows) is done and painted too; for the bare
//                program, which has no such work, the same moment;
// and exit at the second. Prints for each the medians and the median of the per-pair ratios with
// its range; the same for the process's end (the clock stopped when it has exited, as the first
// benchmarks measured); and, with --idle, how often each program wakes up while it sits idle.
//
//   process_bench [--pairs N] [--idle SECONDS] PROGRAM BASELINE
//
// The display is whatever QT_QPA_PLATFORM and DISPLAY say (bench/run.sh sets them up).

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunTimeout = std::chrono::seconds(20);

// One moment a run reports: when (from the start of the process) and the memory then.
struct TMoment {
    double Ms = 0;
    std::string Window;
    long RssKiB = -1;
};

struct TRun {
    TMoment FirstPaint, Settled;
    double ExitMs = 0;
};

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "process_bench: %s\n", what.c_str());
    std::exit(1);
}

std::vector<char*> EnvironmentWith(std::vector<std::string>& storage, const std::vector<std::string>& extra)
{
    for (char** e = environ; *e; ++e)
        storage.emplace_back(*e);
    for (const std::string& x : extra)
        storage.push_back(x);
    std::vector<char*> env;
    for (std::string& s : storage)
        env.push_back(s.data());
    env.push_back(nullptr);
    return env;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& extraEnv, int stdoutFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Qt's warnings about what a platform cannot do are the same for every run.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> storage;
    std::vector<char*> env = EnvironmentWith(storage, extraEnv);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        Fail("cannot start " + program + ": " + std::strerror(rc));
    return pid;
}

TRun RunToFirstPaint(const std::string& program)
{
    char outPath[] = "/tmp/process_bench.XXXXXX";
    const int fd = mkstemp(outPath);
    if (fd < 0)
        Fail("cannot make a temporary file");
    unlink(outPath);
    const auto start = Clock::now();
    const pid_t pid = Spawn(program, {"SETTINGS_EXIT_AT_FIRST_PAINT=1"}, fd);
    // A run that never reaches its first complete paint must not hang the benchmark.
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            Fail("lost " + program);
        if (Clock::now() - start > kRunTimeout) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            Fail(program + " did not reach its first complete paint within the time");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const auto end = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(program + " did not exit cleanly at its first paint (status " + std::to_string(status) + ")");
    std::string out(4096, '\0');
    const ssize_t n = pread(fd, out.data(), out.size(), 0);
    close(fd);
    out.resize(n > 0 ? std::size_t(n) : 0);
    TRun run;
    run.ExitMs = std::chrono::duration<double, std::milli>(end - start).count();
    const long long startUs = std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count();
    // "<moment> WxH rss-kib N at-us T"
    auto moment = [&](const std::string& name) {
        TMoment m;
        const std::size_t at = out.find(name + " ");
        std::istringstream line(out.substr(std::min(at, out.size())));
        std::string word, rss, atUs;
        long long us = 0;
        if (at == std::string::npos || !(line >> word >> m.Window >> rss >> m.RssKiB >> atUs >> us) ||
            rss != "rss-kib" || atUs != "at-us")
            Fail(program + " reported no " + name + " (output: '" + out + "')");
        m.Ms = double(us - startUs) / 1000;
        return m;
    };
    run.FirstPaint = moment("first-paint");
    run.Settled = moment("settled");
    return run;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Voluntary context switches of all the process's threads: each is a thread going to sleep, so
// between two readings they count the wake-ups.
long Wakeups(pid_t pid)
{
    long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::strtol(line.c_str() + std::strlen("voluntary_ctxt_switches:"), nullptr, 10);
    }
    return total;
}

long IdleWakeups(const std::string& program, int seconds)
{
    const pid_t pid = Spawn(program, {}, -1);
    // Long enough for every start-up timer (the help window opens after about 100 ms).
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long before = Wakeups(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = Wakeups(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return after - before;
}

}  // namespace

int main(int argc, char** argv)
{
    int pairs = 30, idleSeconds = 0;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pairs" && i + 1 < argc)
            pairs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--idle" && i + 1 < argc)
            idleSeconds = std::max(1, std::atoi(argv[++i]));
        else
            programs.push_back(arg);
    }
    if (programs.size() != 2)
        Fail("usage: process_bench [--pairs N] [--idle SECONDS] PROGRAM BASELINE");
    const std::string& program = programs[0];
    const std::string& baseline = programs[1];
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("whole process, start to first complete paint; platform %s; %d alternating pairs\n",
                platform ? platform : "(default)", pairs);

    // One unmeasured run of each: the first start of a program pays for the disk cache alone.
    RunToFirstPaint(program);
    RunToFirstPaint(baseline);
    std::vector<TRun> programRuns, baselineRuns;
    for (int i = 0; i < pairs; ++i) {
        // Which of the two goes first alternates, so neither always runs on a warmer machine.
        if (i % 2) {
            baselineRuns.push_back(RunToFirstPaint(baseline));
            programRuns.push_back(RunToFirstPaint(program));
        } else {
            programRuns.push_back(RunToFirstPaint(program));
            baselineRuns.push_back(RunToFirstPaint(baseline));
        }
    }
    auto print = [&](const char* what, double (*measure)(const TRun&)) {
        std::vector<double> p, b, ratios;
        for (int i = 0; i < pairs; ++i) {
            p.push_back(measure(programRuns[i]));
            b.push_back(measure(baselineRuns[i]));
            ratios.push_back(p.back() / b.back());
        }
        std::printf("  %s\n    program %6.1f   baseline %6.1f   ratio median %5.2f   min %5.2f   max %5.2f   (per pair)\n",
                    what, Median(p), Median(b), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
    };
    std::printf("  (window: program %s, baseline %s)\n", programRuns.back().FirstPaint.Window.c_str(),
                baselineRuns.back().FirstPaint.Window.c_str());
    print("ms to the main window's first complete paint",
          [](const TRun& r) { return r.FirstPaint.Ms; });
    print("ms to the first complete paint with the first idle moment's work painted too (the heading)",
          [](const TRun& r) { return r.Settled.Ms; });
    print("ms to the process's end at that moment (as measured before)", [](const TRun& r) { return r.ExitMs; });
    print("resident memory at the first complete paint, MiB",
          [](const TRun& r) { return double(r.FirstPaint.RssKiB) / 1024; });
    print("resident memory with the first idle moment's work, MiB",
          [](const TRun& r) { return double(r.Settled.RssKiB) / 1024; });

    if (idleSeconds > 0) {
        const long p = IdleWakeups(program, idleSeconds);
        const long b = IdleWakeups(baseline, idleSeconds);
        std::printf("idle wake-ups over %d s (all threads): program %ld, baseline %ld\n", idleSeconds, p, b);
    }
    return 0;
}
