#pragma once
// A measurement played in a process of its own: the client launched fresh each time, as a phone starts
// it (nothing cached by an earlier repetition), its peak memory its own, and its end never running the
// program's static destructors over a half-finished road. The benchmark starts the program itself
// again (a fresh process: the client's globals start their threads when it loads, which a fork would
// lose) running only the child's benchmark, which plays the work, writes its figures to the answer file
// its environment names and leaves with _exit; the child's benchmark is registered only in such a
// process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace benchchild {

constexpr const char* kAnswerVariable = "UMB_BENCH_CHILD_ANSWER";

struct Outcome {
    bool ok = false;
    std::string error;          // the child's own error, or why it gave none
    std::vector<double> values; // what the work answered
    double peakRssMb = 0;       // the child's largest resident set, in MiB
};

// The parent's side: runs the program's benchmark `child` in a new process, with the variables `extra`
// ("NAME=value") added to its environment, and reads its answer.
inline Outcome Run(const std::string& child, const std::vector<std::string>& extra = {}) {
    Outcome outcome;
    char answerPath[] = "/tmp/umb-bench-child-XXXXXX";
    const int fd = mkstemp(answerPath);
    if (fd < 0) {
        outcome.error = std::string("no answer file: ") + std::strerror(errno);
        return outcome;
    }
    close(fd);
    std::string program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
    if (length <= 0) {
        outcome.error = "the program's own path is unknown";
        std::remove(answerPath);
        return outcome;
    }
    program.resize(static_cast<size_t>(length));
    std::string filter = "--benchmark_filter=^" + child + "(/|$)";
    std::vector<char*> argv = {program.data(), filter.data(), nullptr};
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kAnswerVariable, std::strlen(kAnswerVariable)) != 0) variables.emplace_back(*e);
    variables.insert(variables.end(), extra.begin(), extra.end());
    variables.push_back(std::string(kAnswerVariable) + "=" + answerPath);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (const int failed = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data())) {
        outcome.error = std::string("the child did not start: ") + std::strerror(failed);
        std::remove(answerPath);
        return outcome;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    outcome.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    std::ifstream in(answerPath);
    std::string verdict;
    std::getline(in, verdict);
    std::remove(answerPath);
    if (verdict == "ok") {
        for (double value = 0; in >> value;) outcome.values.push_back(value);
        outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!outcome.ok) outcome.error = "the child ended badly after its answer";
    } else if (verdict.rfind("error ", 0) == 0) {
        outcome.error = verdict.substr(6);
    } else {
        outcome.error = WIFSIGNALED(status) ? "the child ended on signal " + std::to_string(WTERMSIG(status))
                                            : "the child answered nothing";
    }
    return outcome;
}

using Work = std::function<bool(std::vector<double>&, std::string&)>;

// The child's side, as the body of the child's benchmark: plays `work` (its figures, or false with an
// error), writes the answer and leaves the process.
inline void Child(benchmark::State& state, const Work& work) {
    const char* answerPath = std::getenv(kAnswerVariable);
    if (!answerPath) {
        state.SkipWithError("runs only as the child of the benchmark that measures it");
        for (auto _ : state) {}
        return;
    }
    std::vector<double> values;
    std::string error;
    bool ok = false;
    for (auto _ : state) ok = work(values, error);
    std::ostringstream answer;
    if (ok) {
        answer << "ok\n";
        for (double value : values) answer << value << '\n';
    } else {
        for (char& c : error)
            if (c == '\n') c = ' ';
        answer << "error " << error << '\n';
    }
    {
        std::ofstream out(answerPath, std::ios::trunc);
        out << answer.str();
    }
    std::fflush(nullptr); // what the client printed, before the stdio buffers go with the process
    _exit(ok ? 0 : 1);
}

// Registers the child's benchmark `name` (one iteration of `work`) when this process was started as a
// child: a run of the program otherwise does not list it. Called from a static initialiser.
inline bool RegisterChild(const char* name, Work work) {
    if (!std::getenv(kAnswerVariable)) return false;
    benchmark::RegisterBenchmark(name, [work](benchmark::State& state) { Child(state, work); })->Iterations(1);
    return true;
}

} // namespace benchchild
