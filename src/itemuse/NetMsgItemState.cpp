// The item state messages that reach other packs than the player's moves: items going into the
// inventory from another holder or a socket, what other movers wear, durability and worn enhance
// levels, the use effect and the field items' owner and drop flight.
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "effects/FactorySfx.h"
#include "item/Container.h"
#include "itemuse/NetMsgItem.h"
#include "messages/NetGame.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

// The class type is tested before the static_cast, since a cast to the wrong class would not be
// caught. Users pass as movers; null and other kinds of object give null, so a handler has one
// pointer to test.
CMover2D* AsMover(CObj2D* obj) {
    if (!obj || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER)) return nullptr;
    return static_cast<CMover2D*>(obj);
}

CUser2D* AsUserObj(CObj2D* obj) {
    return obj && obj->GetClassType() == OBJTYPE_USER ? static_cast<CUser2D*>(obj) : nullptr;
}

CMover2D* MoverById(unsigned id) {
    CIdMgr* ids = CIdMgr::GetInstance();
    return ids ? AsMover(ids->GetMover(id)) : nullptr;
}

// Searches the active player's items, whichever object the message was addressed to.
CItem* PlayerItem(unsigned id) {
    CMover2D* player = CMover2D::GetActMover();
    return player ? player->GetItem(id) : nullptr;
}

} // namespace

// The item is found among the player's items, but it is placed in the container of the message's
// object. A partial placement is logged and the update still runs, so the windows show whatever
// did move.
void CNetMsgItem::OnItemToInventory(CAr& ar, CObj2D* obj) {
    const unsigned id = ar.GetUnsigned();
    // The byte is read as signed: 255 on the wire becomes -1, while 0 to 127 stay as they are.
    const int pack = static_cast<int8_t>(ar.GetByte());
    CMover2D* holder = AsMover(obj);
    CItem* item = PlayerItem(id);
    if (!holder || !item) return;
    if (!holder->GetContainer()->AddItemToInventory(item, pack))
        CLogText::LogMobile(plat::core::kInfo, "item to inventory: item %u was not wholly placed (pack %d)", id, pack);
    // Looked up again by id in the holder, because `item` was found in the player's items before
    // the placing.
    UpdateItem(holder->GetItem(id), false);
}

void CNetMsgItem::OnSocketToInventory(CAr& ar, CObj2D* obj) {
    const unsigned id = ar.GetUnsigned();
    const int socket = ar.GetByte();
    const int pack = static_cast<int8_t>(ar.GetByte());
    CMover2D* holder = AsMover(obj);
    CItem* host = PlayerItem(id);
    // An item is indexed like a bag here: its entry at `socket` is the gem. No host or an empty
    // socket leaves null, and the message is dropped below.
    CItem* gem = host ? host->GetItemAt(socket) : nullptr;
    if (!holder || !gem) return;
    if (!holder->GetContainer()->AddItemToInventory(gem, pack))
        CLogText::LogMobile(plat::core::kInfo,
                            "socket to inventory: the gem of item %u socket %d was not wholly placed", id, socket);
    UpdateItem(host, false);
}

// Fields without a use are still read, because the reads advance through the message: skipping the
// second number would make moverId take its value. The mover must exist although the holder's item
// is the one emptied.
void CNetMsgItem::OnMoveItemFromContainer(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    ar.GetUnsigned();
    const unsigned moverId = ar.GetUnsigned();
    const unsigned holderId = ar.GetUnsigned();
    ar.GetByte();
    ar.GetByte();
    CIdMgr* ids = CIdMgr::GetInstance();
    CMover2D* holder = ids ? AsMover(ids->GetObj(holderId)) : nullptr;
    if (!MoverById(moverId) || !holder) return;
    if (CItem* item = holder->GetItem(id)) item->Empty(true);
}

// Shows what a mover wears from an item index, a colour and a level, without an item id. Whatever
// conflicts with the new piece is taken off first, then the piece is put on and the mover's motion
// is set again.
void CNetMsgItem::OnEquipFakeItem(CAr& ar, CObj2D*) {
    const unsigned moverId = ar.GetUnsigned();
    const int index = ar.GetWord();
    const int slot = ar.GetByte();
    const unsigned colour = ar.GetUnsigned();
    const int level = ar.GetByte();
    CMover2D* mover = MoverById(moverId);
    CItem worn(index);
    const PropItem* prop = worn.GetProp();
    if (!mover || !prop) return;
    CBag* equipment = mover->GetEquipment();
    // The slot comes from one byte, so it cannot be negative and the upper bound is the one to
    // test.
    if (slot >= equipment->GetPackSize()) {
        CLogText::LogMobile(plat::core::kInfo, "worn item: slot %d is past the equipment's %d slots", slot,
                            equipment->GetPackSize());
        return;
    }
    if (equipment->GetItemAt(slot)) equipment->SetItemAt(slot, nullptr);
    // A link part names a second slot that a piece takes up. With -1 the piece has none, but a
    // worn piece may still claim this slot: if slot 2 holds an item linked to 3, putting an
    // unlinked item in 3 clears slot 2. In the other direction, putting on the item linked to 3
    // clears slot 3.
    const int link = prop->GetLinkPart();
    if (link == -1) {
        for (int i = 0; i < equipment->GetPackSize(); ++i) {
            const CItem* held = equipment->GetItemAt(i);
            const PropItem* heldProp = held ? held->GetProp() : nullptr;
            if (heldProp && heldProp->GetLinkPart() == slot) equipment->SetItemAt(i, nullptr);
        }
    } else if (link >= 0 && link < equipment->GetPackSize() && equipment->GetItemAt(link)) {
        equipment->SetItemAt(link, nullptr);
    }
    // Colour and level are set before the item is handed to the equipment, so that it arrives with
    // them.
    worn.SetColor(colour);
    worn.SetSpecialLevel(level);
    equipment->SetItemAt(slot, &worn);
    mover->SetMotionParam(mover->GetActiveItem());
}

void CNetMsgItem::OnUnequipFakeItem(CAr& ar, CObj2D*) {
    const unsigned moverId = ar.GetUnsigned();
    const int slot = ar.GetByte();
    const int fullSet = ar.GetInt();
    CMover2D* mover = MoverById(moverId);
    if (!mover) return;
    CBag* equipment = mover->GetEquipment();
    // A slot past the pack is skipped, yet the motion and the set effect below are still brought
    // up to date.
    if (slot < equipment->GetPackSize()) equipment->SetItemAt(slot, nullptr);
    mover->SetMotionParam(mover->GetActiveItem());
    if (CUser2D* user = AsUserObj(mover)) user->SetFullSetItemEffect(fullSet);
}

void CNetMsgItem::OnItemDurability(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    const unsigned durability = ar.GetUnsigned();
    if (CItem* item = PlayerItem(id)) item->SetDurabilityValue(durability);
}

void CNetMsgItem::OnEquipEhnaceLevel(CAr& ar, CObj2D* obj) {
    const unsigned index = ar.GetUnsigned();
    const int level = ar.GetByte();
    CMover2D* mover = AsMover(obj);
    // The message gives an item index, not a slot; the slot is the equip part in that index's
    // property record. A negative part is no slot and ends the handler.
    const PropItem* prop = CPropItem::GetInstance()->GetPropItem(static_cast<int>(index));
    if (!mover || !prop || prop->equipPart < 0) return;
    if (CItem* worn = mover->GetEquipment()->GetItemAt(prop->equipPart)) worn->SetSpecialLevel(level);
}

void CNetMsgItem::OnUseItem(CAr& ar, CObj2D* obj) {
    const unsigned id = ar.GetUnsigned();
    CMover2D* mover = AsMover(obj);
    CItem* item = mover ? mover->GetItem(id) : nullptr;
    const PropItem* prop = item ? item->GetProp() : nullptr;
    // A property record implies that both the mover and the item were found, so `mover` can be
    // used below without another test. An effect number of 0 or less means there is nothing to
    // play.
    if (!prop || prop->sfx <= 0) return;
    if (CFactorySfx* sfx = CFactorySfx::GetInstance())
        sfx->AddSfx(mover->GetZone(), prop->sfx, 1, mover, mover, mover->GetPosition(), -1, mover->GetDirection(), 0,
                    false);
}

void CNetMsgItem::OnFullSetItemEffect(CAr& ar, CObj2D* obj) {
    const int set = ar.GetInt();
    if (CUser2D* user = AsUserObj(obj)) user->SetFullSetItemEffect(set);
}

void CNetMsgItem::OnItemOwnerClear(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    CIdMgr* ids = CIdMgr::GetInstance();
    CCtrl2D* obj = ids ? ids->GetObj(id) : nullptr;
    // The id may belong to any kind of object, so the type is tested before the cast.
    if (obj && obj->GetClassType() == OBJTYPE_ITEMRES) static_cast<CItemRes2D*>(obj)->SetOwnerClear();
}

void CNetMsgItem::OnItemDropPosition(CAr& ar, CObj2D*) {
    const unsigned moverId = ar.GetUnsigned();
    const unsigned itemId = ar.GetUnsigned();
    const float x = ar.GetWord();
    const float y = ar.GetWord();
    CMover2D* mover = MoverById(moverId);
    // The flight starts at the mover's position, so an unknown mover leaves nothing to record.
    if (!mover) return;
    // An entry leaves when its item shows; drops the server never announces must not pile up.
    std::vector<ItemEffect>& drops = g_NetGame.m_vecItemEffect;
    // New entries go to the back, so the front one is the oldest and is given up when the list is
    // full.
    if (drops.size() >= kMaxFreshDrops) drops.erase(drops.begin());
    drops.emplace_back(itemId, mover->getPosition(), plat::core::Vec2(x, y));
}
