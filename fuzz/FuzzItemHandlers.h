#pragma once
// The item message fuzz targets' one run: the player's packs at their login sizes holding a sword, a
// stack of potions and a gem, one handler of the table picked by the input's first byte over the rest
// of the input, and the container's id map checked after it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "item/Container.h"
#include "itemuse/NetMsgItem.h"
#include "support/ItemFixtures.h"
#include "world/User2D.h"

namespace fuzzsupport {

using ItemHandler = void (CNetMsgItem::*)(CAr&, CObj2D*);

inline void FillItemPacks(CUser2D& player, int swordSockets) {
    CContainer* container = player.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n) container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    container->GetInventory()->SetPackCount(CContainer::kFreeInventoryOpen);
    const int indexes[] = {umbtest::items::kSword, umbtest::items::kPotion, umbtest::items::kGem};
    for (int i = 0; i < 3; ++i) {
        CItem item(indexes[i]);
        item.SetId(static_cast<unsigned>(i + 1));
        item.SetItemNum(i == 1 ? 10 : 1);
        container->GetInventory()->SetItemAt(i, &item);
    }
    if (CItem* sword = container->GetInventory()->GetItemAt(0); sword && swordSockets > 0)
        sword->SetPackSize(swordSockets);
}

template <size_t N>
int RunItemHandler(const ItemHandler (&handlers)[N], const uint8_t* data, size_t size, int swordSockets = 0) {
    if (size == 0) return 0;
    CUser2D player;
    FillItemPacks(player, swordSockets);
    player.ApplyActiveObj();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        (CNetMsgItem::GetInstance()->*handlers[data[0] % N])(ar, &player);
    } catch (CArException*) {}
    std::string why;
    if (!player.GetContainer()->IsIdMapExact(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        __builtin_trap();
    }
    CObj2D::ClearActiveObj();
    g_vecNewItemId.clear();
    // A message may open the item tooltip (another player's linked item): it closes with the input, as
    // the player's back key would, and the frame that ends the input sweeps what it ran.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->DeleteFrame("CWndItemTooltip");
    EndTheInput();
    return 0;
}

} // namespace fuzzsupport
