/*
 * Keeps the answers that higher floors register for the item code, each in one slot that a later
 * call overwrites. With no answer set, the event query returns false and the swap notice does
 * nothing.
 */
#include "item/ItemWorld.h"

#include "core/Registered.h"

IItemWorld& ItemWorld() {
    static CNoItemWorld none;
    // `none` is static, so the returned reference outlives the call.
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

namespace {
EquipSwapView g_pfnEquipSwapView = nullptr;
} // namespace

void SetEquipSwapView(EquipSwapView view) {
    g_pfnEquipSwapView = view;
}

EquipSwapView GetEquipSwapView() {
    return g_pfnEquipSwapView;
}

void ShowEquipSwap(int inventorySlot, int equipmentSlot) {
    if (g_pfnEquipSwapView) g_pfnEquipSwapView(inventorySlot, equipmentSlot);
}
