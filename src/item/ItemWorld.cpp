#include "item/ItemWorld.h"

#include "core/Registered.h"

namespace {

// No player, no ground object, no models: the record runs without the floors above it.
struct CNoItemWorld final : IItemWorld {
    const CUser2D* GetActiveUser() override { return nullptr; }
    int GetLevel(const CUser2D&) override { return 0; }
    int GetRace(const CUser2D&) override { return 0; }
    int GetClass(const CUser2D&) override { return 0; }
    int GetGroundItemIndex(const CItemRes2D&) override { return 0; }
    int GetBuffReqLevelDown(const CItem&) override { return 0; }
    std::string GetModelLabel(int) override { return {}; }
};

} // namespace

IItemWorld& ItemWorld() {
    static CNoItemWorld none;
    return CRegistered<IItemWorld>::Get(none);
}

void SetItemWorld(IItemWorld* world) {
    CRegistered<IItemWorld>::Set(world);
}

namespace {
ItemEventRunning g_pfnItemEventRunning = nullptr;
} // namespace

void SetItemEventRunning(ItemEventRunning answer) {
    g_pfnItemEventRunning = answer;
}

bool IsItemEventRunning(int itemKind2) {
    return g_pfnItemEventRunning && g_pfnItemEventRunning(itemKind2);
}
