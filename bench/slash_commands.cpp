// The slash-command parser beside plain code doing the same: 10,000 lines of 255 bytes, each of five
// "/"-separated segments of a registered word and its blank-separated arguments, through
// SlashCommand::ParsingCommand (cut, blanks, segments, arguments, lookup, handler); beside a plain loop
// that cuts the same lines, splits them at "/" and " " into vectors of strings, looks the words up in a
// hash map and hands the arguments to a plain handler. Goal: at most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>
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
        while (line.size() < 255) { line += "/bw " + std::to_string(i) + " alpha beta gamma delta epsilon zeta"; }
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

// The bound: the same parse written plainly. A line cut at 255 bytes (at a whole character) and its
// leading blanks skipped; the segments after each "/" split at blanks into a vector of strings, the
// first piece the command word, looked up in a hash map of words; a word found (its caller's mask
// allowing it) hands its arguments to its handler, a plain function.
using PlainHandler = bool (*)(std::vector<std::string>&);
size_t g_plainArguments = 0;

bool PlainCountArguments(std::vector<std::string>& args) {
    g_plainArguments += args.size();
    return true;
}

struct PlainCommand {
    PlainHandler handler;
    unsigned long mask;
};

void PlainParse(const std::string& text, const std::unordered_map<std::string_view, PlainCommand>& words,
                unsigned long callerMask, std::vector<std::string>& args) {
    size_t cut = 0;
    while (cut < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[cut]);
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (cut + bytes > 255) break;
        cut += bytes;
    }
    size_t start = 0;
    while (start < cut && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (start == cut || text[start] != '/') return;
    const std::string_view line(text.data() + start, cut - start);
    for (size_t from = 1; from <= line.size();) {
        size_t end = line.find('/', from);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view segment = line.substr(from, end - from);
        from = end + 1;
        args.clear();
        std::string_view word;
        size_t piece = 0;
        for (size_t c = 0; c <= segment.size(); ++c) {
            if (c < segment.size() && segment[c] != ' ') continue;
            if (piece == 0 && word.empty() && args.empty())
                word = segment.substr(0, c);
            else
                args.emplace_back(segment.substr(piece, c - piece));
            piece = c + 1;
        }
        const auto found = words.find(word);
        if (found == words.end() || (found->second.mask & callerMask) == 0) continue;
        if (found->second.handler) found->second.handler(args);
    }
}

void BM_PlainSplit10000(benchmark::State& state) {
    const std::vector<std::string> lines = Lines();
    const std::unordered_map<std::string_view, PlainCommand> words{{"bw", {PlainCountArguments, 0xff}}};
    std::vector<std::string> args;
    for (auto _ : state) {
        g_plainArguments = 0;
        for (const std::string& line : lines) PlainParse(line, words, 128, args);
        benchmark::DoNotOptimize(g_plainArguments);
    }
    g_arguments = 0;
    SlashCommand::AddSlashCommand(CountArguments, "bw", 0, 0xff, "");
    SlashCommand::ParsingCommand(lines[0].c_str(), 128);
    g_plainArguments = 0;
    PlainParse(lines[0], words, 128, args);
    if (g_plainArguments != g_arguments) state.SkipWithError("the bound hands on other arguments than the parser");
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_SlashParse10000);
BENCHMARK(BM_PlainSplit10000);

} // namespace
