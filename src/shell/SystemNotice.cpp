/*
 * Passes notices and access to the broadcast strip through two pointers that higher layers
 * register at run time. Both start null: a notice asked for without a hook is dropped, not queued
 * for later, and a caller of the strip getter has to expect null.
 */
#include "shell/SystemNotice.h"

#include "core/LogText.h"

namespace {
SystemNoticeHook& Hook() {
    static SystemNoticeHook hook = nullptr;
    return hook;
}
} // namespace

SystemNoticeHook SetSystemNoticeHook(SystemNoticeHook hook) {
    const SystemNoticeHook before = Hook();
    Hook() = hook;
    return before;
}

void ShowSystemNotice(const std::string& text, plat::core::Color3B colour, int kind, plat::core::Color3B outline,
                      bool copyToChat, float seconds, bool now) {
    if (SystemNoticeHook hook = Hook()) hook(text, colour, kind, outline, copyToChat, seconds, now);
}

void ShowSystemText(const std::string& text) {
    CLogText::LogMobile(plat::core::kInfo, "text: %s", text.c_str());
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

namespace {
IHudNoticeStrip*& Strip() {
    static IHudNoticeStrip* strip = nullptr;
    return strip;
}
} // namespace

// Keeps the bare pointer and deletes nothing, so the strip must stay alive while registered;
// passing null unregisters it.
void SetHudNoticeStrip(IHudNoticeStrip* strip) {
    Strip() = strip;
}

IHudNoticeStrip* GetHudNoticeStrip() {
    return Strip();
}
