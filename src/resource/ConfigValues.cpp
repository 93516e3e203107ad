/*
 * Keeps one replaceable hook that supplies the configuration values; without a hook, callers get
 * null.
 */
#include "resource/ConfigValues.h"

namespace {

// A static inside the function is ready at its first use, even during static initialisation
// elsewhere.
ConfigValuesHook& Hook() {
    static ConfigValuesHook hook = nullptr;
    return hook;
}

} // namespace

void SetConfigValuesHook(ConfigValuesHook hook) {
    Hook() = hook;
}

IConfigValues* GetConfigValues() {
    return Hook() ? Hook()() : nullptr;
}
