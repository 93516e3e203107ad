// The item message handlers over arbitrary bytes, addressed to the player's own character with a
// filled inventory. The first byte picks the handler (modulo the table's size); the rest is the body,
// read through an armed archive as the game connection's dispatch reads it. After each message the
// container's id map must still name exactly its filled slots.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/stat.h>

#include "FuzzItemHandlers.h"
#include "FuzzItemTable.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "itemuse/NetMsgItem.h"
#include "support/ItemFixtures.h"
#include "world/User2D.h"

namespace {

void LoadTableOnce() {
    fuzzsupport::LoadItemTableOnce("fuzz_item_messages");
}

using Handler = void (CNetMsgItem::*)(CAr&, CObj2D*);
constexpr Handler kHandlers[] = {
    &CNetMsgItem::OnItem,
    &CNetMsgItem::OnBag,
    &CNetMsgItem::OnMoveItem,
    &CNetMsgItem::OnMoveItemAll,
    &CNetMsgItem::OnChangePosItem,
    &CNetMsgItem::OnItemNumber,
    &CNetMsgItem::OnItemEnhanceDisable,
    &CNetMsgItem::OnItemBelongingEquip,
    &CNetMsgItem::OnItemEhnaceLevel,
    &CNetMsgItem::OnWeight,
    &CNetMsgItem::OnCoolTime,
    &CNetMsgItem::OnDeleteItemInContainer,
    &CNetMsgItem::OnItemToInventory,
    &CNetMsgItem::OnSocketToInventory,
    &CNetMsgItem::OnMoveItemFromContainer,
    &CNetMsgItem::OnEquipFakeItem,
    &CNetMsgItem::OnUnequipFakeItem,
    &CNetMsgItem::OnItemDurability,
    &CNetMsgItem::OnEquipEhnaceLevel,
    &CNetMsgItem::OnIntoSocket,
    &CNetMsgItem::OnItemPiercingSocket,
    &CNetMsgItem::OnDecomposingItem,
    &CNetMsgItem::OnItemOptionChange,
    &CNetMsgItem::OnItemToolTipInfo,
    &CNetMsgItem::OnItemLockFlag,
    &CNetMsgItem::OnItemExpireTimeExtend,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    LoadTableOnce();
    return fuzzsupport::RunItemHandler(kHandlers, data, size);
}
