/*
 * Calls the registered hook anew on each request, so no player pointer is cached here.
 */
#include "data/ActivePlayer.h"

namespace {

ActivePlayerHook& Hook() {
    static ActivePlayerHook hook = nullptr;
    return hook;
}

} // namespace

void SetActivePlayerHook(ActivePlayerHook hook) {
    Hook() = hook;
}

IActivePlayer* GetActivePlayer() {
    return Hook() ? Hook()() : nullptr;
}
