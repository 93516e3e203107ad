/*
 * Holds one IUiWindows pointer without owning it; each registration replaces the last.
 */
#include "core/UiWindows.h"

namespace {

IUiWindows*& Registered() {
    static IUiWindows* windows = nullptr;
    return windows;
}

} // namespace

void SetUiWindows(IUiWindows* windows) {
    Registered() = windows;
}

IUiWindows* GetUiWindows() {
    return Registered();
}
