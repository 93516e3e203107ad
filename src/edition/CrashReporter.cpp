/*
 * Keeps a dump folder and a process-ending function behind one mutex and answers dump requests
 * with a log line and false. Crash() runs the whole path: log, refused dump, then the function set
 * by SetEndProcess, or abort when none is set.
 */
#include "edition/CrashReporter.h"

#include <cstdlib>
#include <mutex>

#include "platform/core/log.h"

namespace {

const char* const kTag = "BrevSystem";

std::mutex g_mutex;
std::string g_folder;
CCrashReporter::EndProcess g_end = nullptr;

} // namespace

void CCrashReporter::Install(const std::string& folder) {
    {
        // Held for the assignment only; the logging below uses the caller's string, not the shared
        // one.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_folder = folder;
    }
    plat::core::Log::write(plat::core::kDebug, kTag, "initNative cal");
    plat::core::Log::write(
        plat::core::kWarn, kTag,
        ("no crash-dump library on this platform: crash reports are not installed (dump folder " + folder + ")")
            .c_str());
}

bool CCrashReporter::IsInstalled() {
    return false;
}

std::string CCrashReporter::GetDumpFolder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_folder;
}

bool CCrashReporter::WriteDump() {
    plat::core::Log::write(plat::core::kWarn, kTag, "no crash handler is installed; no dump written");
    return DumpCallback(false);
}

bool CCrashReporter::DumpCallback(bool succeeded) {
    return succeeded;
}

void CCrashReporter::Crash() {
    plat::core::Log::write(plat::core::kDebug, kTag, "crashService call");
    WriteDump();
    EndProcess end = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Copied out so that the call runs unlocked: a function that called SetEndProcess or Reset
        // would otherwise deadlock on this mutex.
        end = g_end;
    }
    if (end)
        end();
    else
        std::abort();
}

void CCrashReporter::SetEndProcess(EndProcess end) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_end = end;
}

void CCrashReporter::Reset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder.clear();
    g_end = nullptr;
}
