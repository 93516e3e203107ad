#include "render/WorldView.h"

#include "core/Registered.h"

namespace {

// Sees no world: the sprites run without the world floor.
struct CNoWorldView final : IWorldView {
    SZoneNodes GetZoneNodes() override { return {}; }
    int GetZoneInstanceType() override { return 0; }
    bool HasActiveMover() override { return false; }
    void StopActiveMover() override {}
    void SetAutoHunt(bool) override {}
};

} // namespace

IWorldView& WorldView() {
    static CNoWorldView none;
    return CRegistered<IWorldView>::Get(none);
}

void SetWorldView(IWorldView* view) {
    CRegistered<IWorldView>::Set(view);
}
