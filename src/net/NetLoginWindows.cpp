#include "net/NetLoginWindows.h"

namespace {

INetLoginWindows* s_pWindows = nullptr;

} // namespace

void SetNetLoginWindows(INetLoginWindows* pWindows) {
    s_pWindows = pWindows;
}

INetLoginWindows* GetNetLoginWindows() {
    return s_pWindows;
}
