#pragma once
#include <cstdarg>
#include <string>
#include <vector>

// Stand-in for the Android log: every line is kept in memory (tests read it back) and, when echo is on,
// printed to stderr as "P/TAG: text".
namespace plat::core {

// Android log priorities.
enum LogPriority { kVerbose = 2, kDebug = 3, kInfo = 4, kWarn = 5, kError = 6, kFatal = 7 };

struct LogEntry {
    int priority;
    std::string tag;
    std::string text;
};

// The engine-side name of the Android call; formats and records one line.
void __android_log_vprint(int priority, const char* tag, const char* format, va_list args);
void __android_log_print(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

class Log {
public:
    static void write(int priority, const char* tag, const std::string& text);
    // A copy of the lines recorded so far.
    static std::vector<LogEntry> entries();
    // How many lines have been written since the process started (dropped and cleared ones too), and
    // the lines kept from number `first` of that count on: a reader that noted written() sees what came
    // after, however many older lines were dropped meanwhile.
    static size_t written();
    // `number`, when given, is set to the number of the first line handed back.
    static std::vector<LogEntry> entriesSince(size_t first, size_t* number = nullptr);
    static void clear();
    // True when some recorded line of the tag contains the text.
    static bool contains(const std::string& tag, const std::string& text);
    static void setEcho(bool echo);
    // At most this many lines are kept; older ones are dropped first.
    static void setCapacity(size_t lines);
};

} // namespace plat::core
