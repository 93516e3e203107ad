#pragma once
#include <string>

// The crash reporter the activity sets up at start. A crash-dump library would stand here; this
// platform has none, so no handler is ever installed: the set-up is logged as refused (the dump folder
// it named is kept for the log), a dump asked for is not written, and a native crash asked for by the
// Android side ends the process.
class CCrashReporter {
public:
    // The activity's set-up with the folder for dumps: says that no crash handler can be installed.
    static void Install(const std::string& folder);
    // Always false: there is no crash-dump library to install.
    static bool IsInstalled();
    static std::string GetDumpFolder();
    // Asks for a dump: false, as there is no handler to write one.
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
