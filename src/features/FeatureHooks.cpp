/*
 * Keeps the hooks in static variables and calls through them, answering null or 0 until one is
 * set.
 */
#include "features/FeatureHooks.h"

namespace {

// The pointer type alone picks the variable, so two hooks of the same signature would share one.
template <class Hook> Hook& Slot() {
    static Hook hook = nullptr;
    return hook;
}

} // namespace

void CFeatureHooks::SetEmojiScanHook(EmojiScanHook hook) {
    Slot<EmojiScanHook>() = hook;
}

IEmojiScanListener* CFeatureHooks::GetEmojiScanListener() {
    EmojiScanHook hook = Slot<EmojiScanHook>();
    return hook ? hook() : nullptr;
}

void CFeatureHooks::SetGuildEnterCountHook(GuildEnterCountHook hook) {
    Slot<GuildEnterCountHook>() = hook;
}

int CFeatureHooks::GetGuildEnterCount() {
    GuildEnterCountHook hook = Slot<GuildEnterCountHook>();
    return hook ? hook() : 0;
}
