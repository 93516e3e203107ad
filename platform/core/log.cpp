/*
 * Formats printf-style messages and keeps the newest lines in one process-wide buffer. Both print
 * functions end in Log::write, where a line is echoed, counted and stored, and the oldest are
 * dropped. The Log methods share one LogState and hold its mutex throughout, so echoed lines
 * appear in the order they are kept. Readers get copies, which later writes don't touch.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace plat::core {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> lines;
    size_t capacity = 100000;
    size_t written = 0; // lines ever written; the kept ones are the last lines.size() of them
    // Read once, when the state is first made; setEcho overrides it. The variable only has to be
    // set, even to 0.
    bool echo = std::getenv("UMB_LOG_ECHO") != nullptr;
};

LogState& State() {
    static LogState* state = new LogState; // lives to the very end: static destructors may still log
    return *state;
}

char PriorityLetter(int priority) {
    static const char letters[] = "??VDIWEF";
    return (priority >= 0 && priority <= 7) ? letters[priority] : '?';
}

} // namespace

void __android_log_vprint(int priority, const char* tag, const char* format, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and args is still fresh for the real pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format ? format : "", copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        // One byte more for the terminator vsnprintf writes, cut off again below. A null format
        // measured 0 and never gets here.
        text.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(needed));
    }
    Log::write(priority, tag ? tag : "", text);
}

void __android_log_print(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    __android_log_vprint(priority, tag, format, args);
    va_end(args);
}

void Log::write(int priority, const char* tag, const std::string& text) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.echo) std::fprintf(stderr, "%c/%s: %s\n", PriorityLetter(priority), tag, text.c_str());
    state.lines.push_back({priority, tag, text});
    ++state.written;
    while (state.lines.size() > state.capacity) state.lines.pop_front();
}

std::vector<LogEntry> Log::entries() {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return {state.lines.begin(), state.lines.end()};
}

size_t Log::written() {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.written;
}

std::vector<LogEntry> Log::entriesSince(size_t first, size_t* number) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    const size_t oldest = state.written - state.lines.size(); // number of the first kept line
    const size_t skip = first > oldest ? first - oldest : 0;
    if (number) *number = oldest + skip;
    if (skip >= state.lines.size()) return {};
    return {state.lines.begin() + static_cast<std::ptrdiff_t>(skip), state.lines.end()};
}

void Log::clear() {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The written count stays, so numbers noted before a clear still work in entriesSince.
    state.lines.clear();
}

bool Log::contains(const std::string& tag, const std::string& text) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const LogEntry& entry : state.lines)
        if (entry.tag == tag && entry.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::setEcho(bool echo) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.echo = echo;
}

void Log::setCapacity(size_t lines) {
    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.capacity = lines ? lines : 1;
    while (state.lines.size() > state.capacity) state.lines.pop_front();
}

} // namespace plat::core
