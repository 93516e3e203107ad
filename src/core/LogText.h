#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/core/log.h"

// The client's log: every line goes to the Android log under the tag "QUORINHALLS" and, once file
// logging is on, is appended to a text file in the folder "log" under the resource root. Files are
// opened, appended and closed per line, so lines of several threads interleave whole.
//
// A formatted line holds at most 2,047 bytes; longer lines are cut there in the file (the Android log
// gets the format and arguments as they are). A file that cannot be opened is skipped silently. A file
// is kept within kMaxFileBytes: the line that would take it past is written to a new one, the full
// one kept beside it as "<name>.1" (the one kept before is replaced). Every start names a new file, so
// the folder is kept within kMaxFolderBytes across starts: naming the file removes the oldest files of
// the folder past it.
class CLogText {
public:
    static constexpr size_t kMaxLine = 2047;
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // Two full logs with the halves kept beside them: the last starts' logs, and a phone's storage
    // never filled by them.
    static constexpr unsigned long long kMaxFolderBytes = 4ull * kMaxFileBytes;
    static constexpr const char* kTag = "QUORINHALLS";

    // Names the log file from the wall clock ("log-Y-M-D-h-m.txt": year - 2000, UTC date, UTC hour + 9
    // modulo 24, minute), switches file logging on, creates the folder "log" under the resource root and
    // removes its oldest files (by time of last change) until the rest hold at most kMaxFolderBytes, in
    // one log line.
    static void SetApplicationName();
    static void SetWriteFile(bool on) { m_bWriteFile = on; }
    static void SetExecTimeLogFile(bool on) { m_bExecTimeLogFile = on; }
    // The current log file name, "logmobile.txt" until SetApplicationName names one.
    static std::string GetLogFile();
    // Names the current log file (in the log folder); any thread.
    static void SetLogFile(const std::string& name);

    // When enabled: the Android log at `priority` (plat::core::kInfo, kWarn, ...), and the current log
    // file when file logging is on.
    static void LogMobile(int priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Whatever the flags say: the Android log at priority 3 and the current log file.
    static void LogForceMobile(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // When enabled: the Android log at priority 3, and "<name>.txt" in the log folder when file logging
    // is on.
    static void LogFileMobile(const char* name, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void LogLine(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Full path of a file in the log folder: root, "/log/", file name.
    static std::string GetLogPath(const std::string& fileName);

    // Read by the worker threads that log, so kept atomic.
    static std::atomic<bool> m_bLogEnable;
    static std::atomic<bool> m_bWriteFile;
    static std::atomic<bool> m_bExecTimeLogFile;
};

// Suspends the calling thread for `ms` milliseconds.
void Sleep(unsigned long ms);
// Wall-clock milliseconds since 1 January 1970 (the platform clock, so tests can step it).
uint64_t timeGetTime();

// Message boxes show nothing on this platform.
void ErrorBox(const char* format, ...);
void ErrorBox(const wchar_t* format, ...);
void NoticeBox(const char* format, ...);

// Holder of the system description; nothing fills it on this platform.
class CSystemData {
public:
    CSystemData();
    virtual ~CSystemData();

    void UpdateProcessorInfo() {}
    void UpdateOSInfo() {}

    static CSystemData* m_Instance;
    static char m_szProcessor[256];
    static char m_szOS[256];
    static int m_osVersion;
};
