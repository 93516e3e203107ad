/*
 * Forwards each call to the function pointers last given to SetCutScenePlayerHooks, and a pointer
 * left null gives null or no action.
 */
#include "ui/CutScenePlayer.h"

namespace {

CutScenePlayerHooks& Hooks() {
    static CutScenePlayerHooks hooks;
    return hooks;
}

} // namespace

void SetCutScenePlayerHooks(const CutScenePlayerHooks& hooks) {
    Hooks() = hooks;
}

ICutScenePlayer* CreateCutScenePlayer() {
    return Hooks().create ? Hooks().create() : nullptr;
}

ICutScenePlayer* GetCutScenePlayer() {
    return Hooks().instance ? Hooks().instance() : nullptr;
}

void ClearCutScenePlayer() {
    if (Hooks().clearInstance) Hooks().clearInstance();
}
