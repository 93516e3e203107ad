#include "core/LogText.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <time.h>
#include <vector>

#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"

std::atomic<bool> CLogText::m_bLogEnable{true};
std::atomic<bool> CLogText::m_bWriteFile{false};
std::atomic<bool> CLogText::m_bExecTimeLogFile{true};

namespace {

// Formats one line, cut at CLogText::kMaxLine bytes.
std::string FormatLine(const char* format, va_list args) {
    char line[CLogText::kMaxLine + 1];
    int written = std::vsnprintf(line, sizeof(line), format ? format : "", args);
    return written < 0 ? std::string() : std::string(line);
}

// Appends one line. A file that the line would take past CLogText::kMaxFileBytes is first moved aside
// to "<name>.1" (replacing the one kept before): a log stays within twice the cap whatever is logged.
// Under one lock, so that two threads never rotate the same file at once.
void AppendLine(const std::string& path, const std::string& line) {
    static std::mutex* rotation = new std::mutex; // never freed: static destructors may still log
    std::lock_guard<std::mutex> lock(*rotation);
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return;
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    if (size > 0 && static_cast<unsigned long>(size) + line.size() + 1 > CLogText::kMaxFileBytes) {
        std::fclose(file);
        std::rename(path.c_str(), (path + ".1").c_str());
        file = std::fopen(path.c_str(), "a");
        if (!file) return;
    }
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

// Sends one line to the Android log and, when `filePath` is not empty, appends it there.
void Emit(int priority, const std::string& filePath, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    std::string line = FormatLine(format, copy);
    va_end(copy);
    plat::core::__android_log_vprint(priority, CLogText::kTag, format ? format : "", args);
    if (!filePath.empty()) AppendLine(filePath, line);
}

// The current file name, kept behind a function so that a line logged while static objects are built
// finds it made, and under a lock since the chat command may rename it while workers log.
struct LogFileName {
    std::mutex mutex;
    std::string name = "logmobile.txt";
};

LogFileName& CurrentLogFile() {
    static LogFileName* file = new LogFileName; // never freed: static destructors may still log
    return *file;
}

// Removes the oldest files of the log folder (by time of last change, then name) until the others hold at
// most CLogText::kMaxFolderBytes; the file about to be written is never removed. Only plain files are
// counted or removed.
void PruneLogFolder(const std::string& folder, const std::string& current) {
    struct LogFile {
        std::filesystem::file_time_type changed;
        std::string name;
        unsigned long long bytes;
    };
    std::vector<LogFile> files;
    unsigned long long total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code failed;
        if (!entry.is_regular_file(failed) || entry.is_symlink(failed)) continue;
        LogFile file{entry.last_write_time(failed), entry.path().filename().string(), entry.file_size(failed)};
        if (failed || file.name == current) continue;
        total += file.bytes;
        files.push_back(std::move(file));
    }
    if (total <= CLogText::kMaxFolderBytes) return;
    std::sort(files.begin(), files.end(), [](const LogFile& a, const LogFile& b) {
        return a.changed != b.changed ? a.changed < b.changed : a.name < b.name;
    });
    size_t removed = 0;
    unsigned long long freed = 0;
    for (const LogFile& file : files) {
        if (total - freed <= CLogText::kMaxFolderBytes) break;
        if (!std::filesystem::remove(folder + file.name, error)) continue;
        ++removed;
        freed += file.bytes;
    }
    CLogText::LogMobile(plat::core::kInfo,
                        "log: %zu old log files (%llu bytes) removed: the folder is kept within %llu bytes", removed,
                        freed, CLogText::kMaxFolderBytes);
}

} // namespace

std::string CLogText::GetLogFile() {
    LogFileName& file = CurrentLogFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    return file.name;
}

void CLogText::SetLogFile(const std::string& name) {
    LogFileName& file = CurrentLogFile();
    std::lock_guard<std::mutex> lock(file.mutex);
    file.name = name;
}

std::string CLogText::GetLogPath(const std::string& fileName) {
    return std::string(GetResourcePath()) + "/log/" + fileName;
}

void CLogText::SetApplicationName() {
    time_t seconds = static_cast<time_t>(plat::core::Clock::wallMicros() / 1000000);
    tm utc{};
    gmtime_r(&seconds, &utc);
    SetLogFile(StringFormat("log-%d-%d-%d-%d-%d.txt", utc.tm_year + 1900 - 2000, utc.tm_mon + 1, utc.tm_mday,
                            (utc.tm_hour + 9) % 24, utc.tm_min));
    m_bWriteFile = true;
    CreateDir(MakePath("log").c_str());
    PruneLogFolder(GetLogPath(""), GetLogFile());
}

void CLogText::LogMobile(int priority, const char* format, ...) {
    if (!m_bLogEnable) return;
    va_list args;
    va_start(args, format);
    Emit(priority, m_bWriteFile ? GetLogPath(GetLogFile()) : std::string(), format, args);
    va_end(args);
}

void CLogText::LogForceMobile(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Emit(3, GetLogPath(GetLogFile()), format, args);
    va_end(args);
}

void CLogText::LogFileMobile(const char* name, const char* format, ...) {
    if (!m_bLogEnable) return;
    va_list args;
    va_start(args, format);
    Emit(3, m_bWriteFile ? GetLogPath(std::string(name ? name : "") + ".txt") : std::string(), format, args);
    va_end(args);
}

void CLogText::LogLine(const char*, int, const char*, ...) {}

void Sleep(unsigned long ms) {
    timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

uint64_t timeGetTime() {
    return static_cast<uint64_t>(plat::core::Clock::wallMicros() / 1000);
}

void ErrorBox(const char*, ...) {}
void ErrorBox(const wchar_t*, ...) {}
void NoticeBox(const char*, ...) {}

CSystemData* CSystemData::m_Instance = nullptr;
char CSystemData::m_szProcessor[256] = {};
char CSystemData::m_szOS[256] = {};
int CSystemData::m_osVersion = 0;

CSystemData::CSystemData() {
    UpdateProcessorInfo();
    UpdateOSInfo();
}

CSystemData::~CSystemData() = default;
