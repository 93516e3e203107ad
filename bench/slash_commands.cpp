// The slash-command parser beside plain code doing the same: 10,000 lines of 255 bytes, each of five
// "/"-separated segments of a registered word and its blank-separated arguments, through
// SlashCommand::ParsingCommand (cut, blanks, segments, arguments, lookup, handler); beside a plain loop
// that splits the same lines at "/" and " " into the same vectors of strings and hands them to the same
// handler. Goal: at most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "resource/Scanner.h"
#include "social/SlashCommand.h"

namespace {

constexpr int kLines = 10000;
size_t g_arguments = 0;

bool CountArguments(CSTLArray<std::string>& args, CScanner&) {
    g_arguments += args.size();
    return true;
}

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        std::string line;
        while (line.size() < 255) {
            line += "/bw " + std::to_string(i) + " alpha beta gamma delta epsilon zeta";
        }
        line.resize(255);
        lines.push_back(line);
    }
    return lines;
}

void BM_SlashParse10000(benchmark::State& state) {
    const std::vector<std::string> lines = Lines();
    SlashCommand::AddSlashCommand(CountArguments, "bw", 0, 0xff, "");
    SlashCommand::SetSendChatFunc(nullptr, nullptr);
    for (auto _ : state) {
        g_arguments = 0;
        for (const std::string& line : lines) SlashCommand::ParsingCommand(line.c_str(), 128);
        benchmark::DoNotOptimize(g_arguments);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The same vectors by a byte loop, with no cut, no character walk and no registry.
void PlainSplit(const std::string& line, std::vector<CSTLArray<std::string>>& out) {
    out.clear();
    size_t start = 1;
    for (size_t at = 1; at <= line.size(); ++at) {
        if (at < line.size() && line[at] != '/') continue;
        const std::string segment = line.substr(start, at - start);
        CSTLArray<std::string> args;
        size_t piece = 0;
        for (size_t c = 0; c <= segment.size(); ++c) {
            if (c < segment.size() && segment[c] != ' ') continue;
            args.push_back(segment.substr(piece, c - piece));
            piece = c + 1;
        }
        args.erase(args.begin());
        out.push_back(std::move(args));
        start = at + 1;
    }
}

void BM_PlainSplit10000(benchmark::State& state) {
    const std::vector<std::string> lines = Lines();
    std::vector<CSTLArray<std::string>> segments;
    CScanner scanner;
    for (auto _ : state) {
        g_arguments = 0;
        for (const std::string& line : lines) {
            PlainSplit(line, segments);
            for (CSTLArray<std::string>& args : segments) CountArguments(args, scanner);
        }
        benchmark::DoNotOptimize(g_arguments);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_SlashParse10000);
BENCHMARK(BM_PlainSplit10000);

} // namespace
