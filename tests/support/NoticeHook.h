#pragma once
#include "shell/SystemNotice.h"

namespace umbtest {

// Puts a test's own system notice hook in place for its lifetime, then the one that was there before:
// the system windows' hook, set when the library loads, must still show the later tests' notices.
class ScopedNoticeHook {
public:
    explicit ScopedNoticeHook(SystemNoticeHook hook) : m_before(SetSystemNoticeHook(hook)) {}
    ~ScopedNoticeHook() { SetSystemNoticeHook(m_before); }
    ScopedNoticeHook(const ScopedNoticeHook&) = delete;
    ScopedNoticeHook& operator=(const ScopedNoticeHook&) = delete;

private:
    SystemNoticeHook m_before;
};

} // namespace umbtest
