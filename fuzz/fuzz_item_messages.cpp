// The item message handlers over arbitrary bytes, addressed to the player's own character with a
// filled inventory. The first byte picks the handler (modulo the table's size); the rest is the body,
// read through an armed archive as the game connection's dispatch reads it. After each message the
// container's id map must still name exactly its filled slots.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

#include "FuzzItemTable.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "item/use/NetMsgItem.h"
#include "core/ResourcePath.h"
#include "support/ItemFixtures.h"
#include "world/User2D.h"

namespace {

void LoadTableOnce() {
    fuzzsupport::LoadItemTableOnce("fuzz_item_messages");
}

using Handler = void (CNetMsgItem::*)(CAr&, CObj2D*);
constexpr Handler kHandlers[] = {
    &CNetMsgItem::OnItem,         &CNetMsgItem::OnBag,
    &CNetMsgItem::OnMoveItem,     &CNetMsgItem::OnMoveItemAll,
    &CNetMsgItem::OnChangePosItem, &CNetMsgItem::OnItemNumber,
    &CNetMsgItem::OnItemEnhanceDisable, &CNetMsgItem::OnItemBelongingEquip,
    &CNetMsgItem::OnItemEhnaceLevel, &CNetMsgItem::OnWeight,
    &CNetMsgItem::OnCoolTime,     &CNetMsgItem::OnDeleteItemInContainer,
    &CNetMsgItem::OnItemToInventory, &CNetMsgItem::OnSocketToInventory,
    &CNetMsgItem::OnMoveItemFromContainer, &CNetMsgItem::OnEquipFakeItem,
    &CNetMsgItem::OnUnequipFakeItem, &CNetMsgItem::OnItemDurability,
    &CNetMsgItem::OnEquipEhnaceLevel, &CNetMsgItem::OnIntoSocket,
    &CNetMsgItem::OnItemPiercingSocket, &CNetMsgItem::OnDecomposingItem,
    &CNetMsgItem::OnItemOptionChange, &CNetMsgItem::OnItemToolTipInfo,
    &CNetMsgItem::OnItemLockFlag,  &CNetMsgItem::OnItemExpireTimeExtend,
};

// The player's packs at their login sizes, a sword, a stack of potions and a gem in the inventory.
void Fill(CUser2D& player) {
    CContainer* container = player.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n)
        container->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    container->GetInventory()->SetPackCount(CContainer::kFreeInventoryOpen);
    const int indexes[] = {umbtest::items::kSword, umbtest::items::kPotion, umbtest::items::kGem};
    for (int i = 0; i < 3; ++i) {
        CItem item(indexes[i]);
        item.SetId(static_cast<unsigned>(i + 1));
        item.SetItemNum(i == 1 ? 10 : 1);
        container->GetInventory()->SetItemAt(i, &item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    LoadTableOnce();
    CUser2D player;
    Fill(player);
    player.ApplyActiveObj();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    try {
        (CNetMsgItem::GetInstance()->*kHandlers[data[0] % (sizeof kHandlers / sizeof kHandlers[0])])(ar, &player);
    } catch (CArException*) {
    }
    std::string why;
    if (!player.GetContainer()->IsIdMapExact(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        __builtin_trap();
    }
    CObj2D::ClearActiveObj();
    g_vecNewItemId.clear();
    return 0;
}
