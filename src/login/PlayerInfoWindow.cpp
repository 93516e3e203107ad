/*
 * Keeps the registered player information window and falls back to a default object that refuses
 * every window, so callers get a usable reference before registration too.
 */
#include "login/PlayerInfoWindow.h"

#include "core/Registered.h"

namespace {

struct CNoPlayerInfoWindow final : IPlayerInfoWindow {
    bool ShowKeptPlayer(CFrameLayer*, CUser2D*) override { return false; }
};

} // namespace

void SetPlayerInfoWindow(IPlayerInfoWindow* window) {
    CRegistered<IPlayerInfoWindow>::Set(window);
}

IPlayerInfoWindow& GetPlayerInfoWindow() {
    static CNoPlayerInfoWindow none;
    return CRegistered<IPlayerInfoWindow>::Get(none);
}
