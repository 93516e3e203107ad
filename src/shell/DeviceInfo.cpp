/*
 * Keeps one replaceable function pointer and calls it afresh for every device query.
 */
#include "shell/DeviceInfo.h"

namespace {

DeviceInfoHook& Hook() {
    static DeviceInfoHook hook = nullptr;
    return hook;
}

} // namespace

void SetDeviceInfoHook(DeviceInfoHook hook) {
    Hook() = hook;
}

IDeviceInfo* GetDeviceInfo() {
    return Hook() ? Hook()() : nullptr;
}
