#include "render/WorldView.h"

namespace {

// Sees no world: the sprites run without the world floor.
struct CNoWorldView final : IWorldView {
    SZoneNodes GetZoneNodes() override { return {}; }
    int GetZoneInstanceType() override { return 0; }
    bool HasActiveMover() override { return false; }
    void StopActiveMover() override {}
    void SetAutoHunt(bool) override {}
};

IWorldView*& Installed() {
    static IWorldView* installed = nullptr;
    return installed;
}

} // namespace

IWorldView& WorldView() {
    static CNoWorldView none;
    IWorldView* installed = Installed();
    return installed ? *installed : none;
}

void SetWorldView(IWorldView* view) {
    Installed() = view;
}
