#pragma once
#include <string>

// The crash reporter the activity sets up at start. On the phone a minidump writer stands here; this
// machine has none, so the reporter records its set-up (the dump folder) and, asked for a dump, says
// that none was written. A native crash asked for by the Android side then ends the process.
class CCrashReporter {
public:
    // Installs the handler for dumps into `folder` (for the rest of the run; a later call moves it).
    static void Install(const std::string& folder);
    static bool IsInstalled();
    static std::string GetDumpFolder();
    // Asks the installed handler for a dump: false, as no dump is written here; DumpCallback is told.
    static bool WriteDump();
    // The handler's callback: answers the success flag it is given.
    static bool DumpCallback(bool succeeded);
    // The Android side's crash call: logs, asks for a dump, ends the process.
    static void Crash();

    // How the process ends (abort); a test puts its own in and takes it out again.
    using EndProcess = void (*)();
    static void SetEndProcess(EndProcess end);
    // Forgets the set-up (the state of a fresh process).
    static void Reset();
};
