/*
 * Keeps one replaceable hook that answers the card count; while none is set the count is 0.
 */
#include "world/TransFormCards.h"

namespace {

TransFormCountHook& Hook() {
    static TransFormCountHook hook = nullptr;
    return hook;
}

} // namespace

void SetTransFormCountHook(TransFormCountHook hook) {
    Hook() = hook;
}

int CountTransFormCards(int transformId) {
    TransFormCountHook hook = Hook();
    return hook ? hook(transformId) : 0;
}
