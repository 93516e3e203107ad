/*
 * Applies the server's item messages to the containers of movers and sends the player's item
 * requests. AddMessage binds each message code to a handler; a handler reads its fields in wire
 * order, finds the item by id, changes it, and in many cases ends in UpdateItem, which tells the
 * windows, grids and hooks. The request functions leave the containers as they are, so a move or a
 * new count shows only once a message comes back through a handler. Arrivals also feed
 * g_vecNewItemId, which the inventory grids receive on their next refresh.
 */
#include "itemuse/NetMsgItem.h"
#include "shell/SceneHooks.h"

#include <algorithm>
#include <set>

#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropDevilDungeon.h"
#include "item/Container.h"
#include "itemuse/EnhanceReplies.h"
#include "itemuse/ItemControl.h"
#include "net/ChatService.h"
#include "net/NetGameBase.h"
#include "shell/SoundPlayer.h"
#include "ui/ColorDefs.h"
#include "ui/WndAlert.h"
#include "world/Action.h"
#include "world/CommandTimer.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/ZoneLayer2D.h"

// Ids of items that took up a fresh inventory slot, in order of arrival. OnItem and OnBag append
// to it and UpdateItem hands its address to the grids bound to the inventory.
std::vector<unsigned> g_vecNewItemId;

namespace {

// The single handler object: GetInstance gives it out, and Connection asks it for the network
// manager that the requests go through.
CNetMsgItem s_handler;

constexpr unsigned kWhite = 0xFFFFFF;
constexpr int kChatSystemItem = 6;
constexpr int kChatParty = 3;
// The item kind for which LootBetterItem looks at slate groups before it looks at battle power.
constexpr int kSlateKind = 58;
// Stands for "no second item" in a position change. OnChangePosItem then skips the lookup of the
// other item.
constexpr unsigned kNoItem = 0xFFFFFFFFu;

// The mover a message is addressed to (class types 5 and 6), or null.
CMover2D* AsMover(CObj2D* obj) {
    // The class type is tested first because static_cast makes no check at run time: any other
    // kind of object would be read as a mover.
    if (!obj || (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER)) return nullptr;
    return static_cast<CMover2D*>(obj);
}

// False for a null mover, so two nulls (no target and no player yet) do not count as a match.
bool IsOwn(const CMover2D* mover) {
    return mover && mover == CMover2D::GetActMover();
}

// The player's own container, or null.
CContainer* PlayerContainer() {
    CMover2D* player = CMover2D::GetActMover();
    return player ? player->GetContainer() : nullptr;
}

// Empty slots and items of id 0 are left out, so an empty bag gives an empty list.
std::vector<unsigned> IdsOf(CBag& bag) {
    std::vector<unsigned> ids;
    for (int i = 0; i < bag.GetPackSize(); ++i)
        if (const CItem* item = bag.GetItemAt(i); item && item->GetId() != 0) ids.push_back(item->GetId());
    // Sorted because OnBag searches the list with binary_search, which gives wrong answers on
    // unsorted ids.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A list's count byte and the entries that follow it agree: at most 255 go.
template <class List> size_t ListSize(const List& list, const char* what) {
    // One byte holds at most 255. Without the limit, a list of 300 would announce 300 - 256 = 44
    // entries and then carry 300, and the reader would take the rest for something else.
    if (list.size() > static_cast<size_t>(CNetMsgItem::kMaxListSize))
        CLogText::LogMobile(plat::core::kInfo, "%s: %zu entries, the first %d are sent", what, list.size(),
                            CNetMsgItem::kMaxListSize);
    return std::min(list.size(), static_cast<size_t>(CNetMsgItem::kMaxListSize));
}

// Asked for at each request instead of being kept, so a request uses the manager the handler holds
// at that moment.
CNetMobile* Connection() {
    return s_handler.GetNetManager();
}

// A request whose body is a list of ids: u8 n | n x u32 id.
template <class List> void SendIdList(unsigned short code, const List& ids, const char* what) {
    // The same n is written as the count and bounds the loop, which keeps the two in agreement
    // when a long list is cut.
    const size_t n = ListSize(ids, what);
    CNetRequest packet(Connection(), code);
    PutRequestValues(packet, static_cast<unsigned char>(n));
    // Callers pass lists of int and of unsigned long; the cast gives each id the same width in the
    // packet whatever the list's element type.
    for (size_t i = 0; i < n; ++i) PutRequestValues(packet, static_cast<unsigned>(ids[i]));
    packet.Send();
}

} // namespace

CNetMsgItem* CNetMsgItem::GetInstance() {
    return &s_handler;
}

void CNetMsgItem::AddMessage() {
    // Static storage lets the table outlive this call, whatever SetHandlers keeps of it. A code's
    // row decides which handler must read that message's whole layout.
    static const CNetGameBase::HandlerRow<CNetMsgItem> kTable[] = {
        {536, &CNetMsgItem::OnItem},
        {548, &CNetMsgItem::OnBag},
        {780, &CNetMsgItem::OnGetItem},
        {531, &CNetMsgItem::OnMoveItem},
        {534, &CNetMsgItem::OnMoveItemAll},
        {595, &CNetMsgItem::OnChangePosItem},
        {837, &CNetMsgItem::OnItemNumber},
        {840, &CNetMsgItem::OnItemEnhanceDisable},
        {843, &CNetMsgItem::OnItemBelongingEquip},
        {845, &CNetMsgItem::OnItemEhnaceLevel},
        {538, &CNetMsgItem::OnWeight},
        {876, &CNetMsgItem::OnCoolTime},
        {944, &CNetMsgItem::OnDeleteItemInContainer},
        {875, &CNetMsgItem::OnCancelItemMove},
        {820, &CNetMsgItem::OnItemToInventory},
        {821, &CNetMsgItem::OnSocketToInventory},
        {525, &CNetMsgItem::OnMoveItemFromContainer},
        {547, &CNetMsgItem::OnEquipFakeItem},
        {546, &CNetMsgItem::OnUnequipFakeItem},
        {839, &CNetMsgItem::OnItemDurability},
        {846, &CNetMsgItem::OnEquipEhnaceLevel},
        {585, &CNetMsgItem::OnUseItem},
        {2783, &CNetMsgItem::OnFullSetItemEffect},
        {3128, &CNetMsgItem::OnItemOwnerClear},
        {3129, &CNetMsgItem::OnItemDropPosition},
        {946, &CNetMsgItem::OnEnhanceResult},
        {567, &CNetMsgItem::OnIntoSocket},
        {575, &CNetMsgItem::OnExtractSocket},
        {363, &CNetMsgItem::OnSocketPiercing},
        {844, &CNetMsgItem::OnItemPiercingSocket},
        {364, &CNetMsgItem::OnGemSynthesis},
        {362, &CNetMsgItem::OnDecomposingItem},
        {1365, &CNetMsgItem::OnItemOptionAdd},
        {1366, &CNetMsgItem::OnItemOptionAddApply},
        {1367, &CNetMsgItem::OnItemOptionChange},
        {1368, &CNetMsgItem::OnItemOptionChangeApply},
        {1121, &CNetMsgItem::OnItemToolTipInfo},
        {1371, &CNetMsgItem::OnItemSell},
        {2312, &CNetMsgItem::OnItemLockFlag},
        {2457, &CNetMsgItem::OnItemExpireTimeExtend},
        {2313, &CNetMsgItem::OnItemRestoreList},
        {2314, &CNetMsgItem::OnItemRestore},
        {522, &CNetMsgItem::OnDealingSuccess},
        {565, &CNetMsgItem::OnVendorItemList},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- Arrivals

void CNetMsgItem::OnItem(CAr& ar, CObj2D* obj) {
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    // Decided before the first read: in bot mode the message has the layout of a bag, and OnBag
    // must find the archive at its beginning.
    if (IsOwn(mover) && mover->IsBotMode()) {
        OnBag(ar, obj);
        return;
    }
    // The pack comes ahead of the item record. The record is read into a local item, so a failed
    // read returns with the container untouched and no view refreshed.
    const int pack = ar.GetByte();
    CItem arrived;
    if (!arrived.Serialize(ar)) return;
    CContainer* container = mover->GetContainer();
    // Matched by id before anything is placed. Without this branch an update of a held item would
    // be added a second time and announced as a gain.
    if (CItem* known = container->GetItem(arrived.GetId())) {
        // A changed item: its record is replaced where it lies; nothing is shown.
        known->Copy(&arrived);
        AfterItem(known);
        return;
    }
    const PropItem* prop = arrived.GetProp();
    if (!prop) {
        CLogText::LogMobile(plat::core::kInfo, "item message: item %u has no item record (index %d) and is dropped",
                            arrived.GetId(), arrived.GetIndex());
        // The views are refreshed even though nothing was placed, so this way out ends like the
        // others that follow a complete read.
        AfterItem(nullptr);
        return;
    }
    const std::string name = arrived.IsUnidentified() ? LocalText("미확인 아이템") : prop->name;
    const std::string colour = CColorDefs::GetTextColorString(prop->grade);
    // Id and count are copied now because AddItemToInventory works on the arrived item itself:
    // what remains in it afterwards is the part that found no room.
    const unsigned id = arrived.GetId();
    const int count = arrived.GetItemNum();

    // Placed first: what is announced is what the inventory took.
    const int inventoryBefore = container->GetEmptyInventorySlotCount();
    // Can return null although units were placed, namely when they went into existing stacks and
    // no slot is reported; the lines below therefore judge by the remaining count and not by the
    // slot alone.
    CItem* slot = container->AddItemToInventory(&arrived, pack);
    // With 10 units arriving, no slot returned and 4 still in the item, left is 4 and placed is 6.
    // With a slot returned, or the item emptied, left is 0 and all 10 count as placed.
    const int left = slot || arrived.IsEmpty() ? 0 : arrived.GetItemNum();
    const int placed = count - left;
    if (left > 0)
        CLogText::LogMobile(plat::core::kInfo,
                            "item message: %d of %d units of item %u found no room (pack %d) and are dropped", left,
                            count, id, pack);
    // Nothing is announced when no unit found room; the log line above is then the only trace.
    if (placed > 0) {
        // The balloon, the party line and the better-equipment offer speak of the player's own items.
        const bool mine = IsOwn(mover);
        // The panel is looked up only for the player's own item. Without a slot to show, the
        // balloon describes the arrived record instead.
        if (ISkillPanelListener* panel = mine ? CRegistered<ISkillPanelListener>::Find() : nullptr)
            panel->ShowItemBalloon(name, 3.0f, false, slot ? slot : &arrived);
        // One line of a gain: the name in its colour, then the rest in the line's own colour, with the
        // count when more than one came.
        auto gained = [&](const char* one, const char* many, const char* tail) {
            // The count is the last argument because only the second text has a place for it; the
            // first three arguments serve both texts.
            return placed == 1 ? LocalText(one, colour.c_str(), name.c_str(), tail)
                               : LocalText(many, colour.c_str(), name.c_str(), tail, placed);
        };
        GetChatService().AddChat(
            gained("<font color = '#%s' >%s< /font >< font color ='#%s' >를(을) 획득했습니다.< /font >",
                   "<font color = '#%s' >%s< /font >< font color ='#%s' >를(을) %d개 획득했습니다.< /font >", "ffa200"),
            kWhite, kChatSystemItem, 0, "", 0, 0, false, "", 0, 0, false, false);
        // The item the player won at the party's loot dice is told to the party too.
        if (CMover2D* player = mine ? mover : nullptr; player && player->m_nDiceState != 0) {
            GetChatService().AddChat(
                gained("<font color = '#%s' >%s< /font >< font color ='#%s'>를(을) 획득했습니다.< /font >",
                       "<font color = '#%s' >%s< /font >< font color ='#%s'>를(을) %d개 획득했습니다.< /font >",
                       "54b5ff"),
                kWhite, kChatParty, 0, "", 0, 0, false, "", 0, 0, false, false);
            // Cleared after one announcement, so that the next ordinary pickup is not told to the
            // party as a dice win.
            player->m_nDiceState = 0;
        }
    }
    if (slot) {
        // An item is new only if it used up an empty slot. Going from 5 empty slots to 4 records
        // the id; a topped-up stack leaves 5 at 5 and records nothing.
        if (pack == CContainer::kInventory && container->GetEmptyInventorySlotCount() < inventoryBefore)
            g_vecNewItemId.push_back(slot->GetId());
        // Also for an item that only topped up a stack: the collection's coin items light its badge.
        if (auto arrived = GetHooks().pfnNewItem; arrived && IsOwn(mover)) arrived(slot);
        // The offer is made only while a zone layer exists. It gets the count of empty slots from
        // before the placing, since the item itself may have taken the last one.
        if (IsOwn(mover) && CZoneLayer2D::GetInstance()) LootBetterItem(slot, inventoryBefore);
    }
    AfterItem(slot);
}

// The common ending of OnItem. The timer is set first, then the views are refreshed with the bank
// included, and the general hook runs last, when the grids already show the new state. The item
// may be null.
void CNetMsgItem::AfterItem(CItem* item) {
    g_timer.Set(0, false);
    UpdateItem(item, true);
    if (auto changed = GetHooks().pfnItemsChanged) changed();
}

// Replaces the whole content of one pack. The server sends no list of what is new, so the ids from
// before and after are compared to find it.
void CNetMsgItem::OnBag(CAr& ar, CObj2D* obj) {
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    const int n = ar.GetByte();
    // Still has to be read: the slots follow it in the archive, and skipping the read would shift
    // every later field by the width of a float.
    ar.GetFloat(); // the weight is not kept
    CContainer* container = mover->GetContainer();
    CBag* bag = container->GetBag(n);
    if (!bag) {
        CLogText::LogMobile(plat::core::kInfo, "bag message: pack %d does not exist", n);
        return;
    }
    const bool inventory = n == CContainer::kInventory;
    // The empty slots and ids are taken before Clear. Afterwards the old ids would be gone and
    // every item in the pack would look new.
    const int inventoryBefore = container->GetEmptyInventorySlotCount();
    const std::vector<unsigned> before = inventory ? IdsOf(*bag) : std::vector<unsigned>{};
    bag->Clear();
    const bool read = mover->IsBotMode() ? bag->SerializeBotClient(ar) : bag->SerializeClient(ar);
    // Done even after a read that stopped early, because the slots read until then remain in the
    // bag and need the same treatment as a complete one.
    bag->LinkingAllItem();
    container->AddItemId(bag, false);
    if (!read) CLogText::LogMobile(plat::core::kInfo, "bag message: pack %d was cut short; the slots read stay", n);
    // Another mover's bag is replaced as well, but the marks, offers and views below belong to the
    // player alone.
    if (!IsOwn(mover)) return;
    // Requires fewer empty slots than before. If one item merely took another's place, the count
    // stays equal and nothing is marked, although an unknown id is present.
    if (inventory && container->GetEmptyInventorySlotCount() < inventoryBefore) {
        // The loop runs over a separate list of ids and finds each item again by id, so it does
        // not depend on positions in the bag while the hooks run.
        for (unsigned id : IdsOf(*bag)) {
            if (std::binary_search(before.begin(), before.end(), id)) continue;
            g_vecNewItemId.push_back(id);
            if (auto arrived = GetHooks().pfnNewItem) arrived(bag->FindItemId(id));
            if (CZoneLayer2D::GetInstance()) LootBetterItem(bag->FindItemId(id), inventoryBefore);
        }
    }
    // The server sends the bank when the player goes to it: the window opens on what came.
    if (n == CContainer::kBank)
        if (auto arrived = GetHooks().pfnBankArrived) arrived();
    // Null because a whole pack changed: there is no single item to name, and the quest tracker's
    // call for one item is skipped.
    UpdateItem(nullptr, true);
}

void CNetMsgItem::OnGetItem(CAr&, CObj2D*) {
    // The message's body is not read. Null tells the tracker that no particular item is meant.
    if (auto tracker = GetHooks().pfnQuestTracker) tracker(nullptr);
}

// ---- State changes

CItem* CNetMsgItem::ApplyMove(CAr& ar, CObj2D* obj, bool& refreshBank, int* fromOut, int* toOut) {
    // All seven fields are read before any test, so refreshBank is set for the caller on every
    // path. The pack outputs are set only when the item is found and the mover is the player.
    const unsigned id = ar.GetUnsigned();
    const unsigned newId = ar.GetUnsigned();
    const int count = ar.GetShort();
    const int from = ar.GetByte();
    const int to = ar.GetByte();
    int slot = ar.GetByte();
    refreshBank = ar.GetBool();
    // 255 is what -1 becomes in an unsigned byte: SendMoveItem casts a destination slot of -1 to
    // 255, and here it turns back into -1.
    if (slot == 255) slot = -1;
    CMover2D* mover = AsMover(obj);
    CItem* item = mover ? mover->GetItem(id) : nullptr;
    // Another mover's item is returned unmoved. A caller therefore cannot take a returned item as
    // proof that a move took place.
    if (!item || !IsOwn(mover)) return item;
    if (fromOut) *fromOut = from;
    if (toOut) *toOut = to;
    CContainer* container = mover->GetContainer();
    if (!container->GetBag(from) || !container->GetBag(to)) {
        CLogText::LogMobile(plat::core::kInfo, "move message: item %u between packs %d and %d that do not exist", id,
                            from, to);
        return item;
    }
    // A refused move is only logged. The lookup below still runs, so the caller refreshes its
    // views with the item as it now stands, or with null if the id is gone.
    if (!container->MoveItemAfterTest(item, newId, count, from, to, slot))
        CLogText::LogMobile(plat::core::kInfo, "move message: item %u could not move from pack %d to pack %d slot %d",
                            id, from, to, slot);
    // The moved item may lie in another slot now.
    return container->GetItem(id);
}

void CNetMsgItem::OnMoveItem(CAr& ar, CObj2D* obj) {
    // The message's own bank flag is read but not followed here: UpdateItem below gets true in
    // every case. OnMoveItemAll passes the flag on.
    bool unused = false;
    // The starting -1 is a value no byte can give. It stays when the item belongs to another
    // mover, so that item is not reported as put on.
    int from = -1, to = -1;
    CItem* item = ApplyMove(ar, obj, unused, &from, &to);
    // An item put on from the bag: the gem socket tab shows it in its equipment panel.
    if (item && from == CContainer::kInventory && to == CContainer::kEquipment)
        if (IEnhanceReplies* enhance = GetEnhanceReplies()) enhance->OnItemPutOn(item);
    // What the player wears changed the attributes the sheet lists and the figure.
    if (auto moved = GetHooks().pfnItemMoved) moved();
    UpdateItem(item, true);
}

// Reads a move of the same layout as OnMoveItem. It runs the costume hook in place of the moved
// hook and does not report an item put on.
void CNetMsgItem::OnMoveItemAll(CAr& ar, CObj2D* obj) {
    bool refreshBank = false;
    CItem* item = ApplyMove(ar, obj, refreshBank);
    if (auto costume = GetHooks().pfnCostume) costume();
    UpdateItem(item, refreshBank);
}

void CNetMsgItem::OnChangePosItem(CAr& ar, CObj2D* obj) {
    const unsigned id = ar.GetUnsigned();
    const unsigned otherId = ar.GetUnsigned();
    const int pack = ar.GetByte();
    const int pack2 = ar.GetByte();
    const int otherSlot = ar.GetByte();
    const int newSlot = ar.GetByte();
    // Only a swap within one pack, numbered 1 to 4, is handled. Anything else ends here, before
    // the views and the tracker are told.
    if (pack != pack2 || pack < 1 || pack > 4) return;
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    CItem* item = mover->GetItem(id);
    CItem* other = otherId == kNoItem ? nullptr : mover->GetItem(otherId);
    // Both items must be found. If either is missing nothing is swapped, but the refresh below
    // still takes place.
    if (item && other && IsOwn(mover))
        mover->GetContainer()->GetBag(pack)->ChangePosItem(item, other, otherSlot, newSlot);
    // With a null item UpdateItem does not call the tracker, which is why it is called separately
    // afterwards.
    UpdateItem(nullptr, false);
    // The quest tracker counts again.
    if (auto tracker = GetHooks().pfnQuestTracker) tracker(nullptr);
}

void CNetMsgItem::OnItemNumber(CAr& ar, CObj2D* obj) {
    const unsigned id = ar.GetUnsigned();
    const unsigned count = ar.GetUnsigned();
    CMover2D* mover = AsMover(obj);
    CItem* item = mover ? mover->GetItem(id) : nullptr;
    if (!item) return;
    // The message carries the new total, not a difference: a stack of 20 that loses 5 arrives as
    // 15.
    mover->GetContainer()->SetItemNum(item, count);
    // Looked up again by id instead of reusing the pointer from before the change, so the views
    // get null if the id no longer leads to an item.
    if (CMover2D::GetActMover()) UpdateItem(mover->GetItem(id), true);
}

void CNetMsgItem::OnItemEnhanceDisable(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    const bool disabled = ar.GetBool();
    // Works on the player's container and ignores the object the message was addressed to. The
    // condition tests the item; without a container the item is null too, so one test covers both.
    if (CContainer* container = PlayerContainer(); CItem* item = container ? container->GetItem(id) : nullptr)
        item->SetEnhanceDisable(disabled);
}

void CNetMsgItem::OnItemBelongingEquip(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    if (CContainer* container = PlayerContainer(); CItem* item = container ? container->GetItem(id) : nullptr)
        item->SetEquipBelonging();
}

void CNetMsgItem::OnItemEhnaceLevel(CAr& ar, CObj2D*) {
    const unsigned id = ar.GetUnsigned();
    const int level = ar.GetByte();
    // Taken from one byte, so the level lies between 0 and 255. As in the two handlers above,
    // UpdateItem is not called.
    if (CContainer* container = PlayerContainer(); CItem* item = container ? container->GetItem(id) : nullptr)
        item->SetSpecialLevel(level);
}

void CNetMsgItem::OnWeight(CAr& ar, CObj2D*) {
    const float weight = ar.GetFloat();
    // This message is what sets the weight; the weight that comes with a bag is read and passed
    // over.
    if (CContainer* container = PlayerContainer()) container->SetWeight(weight);
}

void CNetMsgItem::OnCoolTime(CAr& ar, CObj2D*) {
    const int index = ar.GetWord();
    const bool reset = ar.GetBool();
    // A temporary item made from the index, used only to reach its record. An index without a
    // record ends the handler below.
    CItem record(index);
    const PropItem* prop = record.GetProp();
    CCoolTime* cool = CCoolTime::GetInstance();
    if (!prop || !cool) return;
    // The two race-skill slots share their cool times: the one used runs its full time, the other at
    // most ten seconds, never shortening a longer one.
    CShortcutManager* shortcuts = CShortcutManager::GetInstance();
    // Stays -1 without a shortcut manager or when neither slot holds the index. If both slots hold
    // it, 9 wins, since the later match overwrites the earlier.
    int used = -1;
    for (int slot : {8, 9})
        if (shortcuts && shortcuts->GetAt(slot)->m_nType != CShortcut::SHORTCUT_NONE &&
            shortcuts->GetAt(slot)->m_nValue == index)
            used = slot;
    // The panel flashes the race-skill slot whose cool time this starts, on its next cool-time pass.
    if (used >= 0)
        if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->SetPendingClickSlot(used);
    if (used < 0) {
        // The timer is kept by the item's second kind, so using one potion also holds back the
        // others of its kind. A reset sets the time to 0.
        cool->SetTimer(prop->itemKind2, reset ? 0.0f : prop->coolTime);
        return;
    }
    // Reaching this loop means a slot was found above, which proves that the shortcut manager
    // exists. A slot whose value has no record is passed over.
    for (int slot : {8, 9}) {
        CItem skill(shortcuts->GetAt(slot)->m_nValue);
        const PropItem* skillProp = skill.GetProp();
        if (!skillProp) continue;
        if (slot == used) {
            cool->SetTimer(skillProp->itemKind2, skillProp->coolTime);
        } else {
            // A skill of 30 seconds is capped at 10, one of 6 stays at 6. With 4 seconds remaining
            // the first is raised to 10; with 12 remaining it is left alone.
            const float capped = std::min(skillProp->coolTime, 10.0f);
            if (cool->GetRemainingTime(skillProp->itemKind2) < capped) {
                // Its overlay is drawn afresh for the new time.
                if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find())
                    panel->OnCoolTimeRefresh(slot);
                cool->SetTimer(skillProp->itemKind2, capped);
            }
        }
    }
}

void CNetMsgItem::OnDeleteItemInContainer(CAr& ar, CObj2D*) {
    const unsigned moverId = ar.GetUnsigned();
    const unsigned id = ar.GetUnsigned();
    CIdMgr* ids = CIdMgr::GetInstance();
    // The mover comes from the id in the message, not from the addressed object. Without a
    // manager, mover or item nothing happens.
    CMover2D* mover = ids ? static_cast<CMover2D*>(ids->GetMover(moverId)) : nullptr;
    if (CItem* item = mover ? mover->GetItem(id) : nullptr) item->Empty(true);
}

void CNetMsgItem::OnCancelItemMove(CAr&, CObj2D*) {
    // SendMoveItem leaves the item where it is, so a cancelled move has nothing to put back; only
    // the bank window is told.
    if (auto bank = GetHooks().pfnBankWindow) bank();
}

// The item may be null, meaning that no single one is named: the potion pane and the enhancement
// window receive the null, the quest tracker is not called.
void CNetMsgItem::UpdateItem(CItem* item, bool refreshBank) {
    // Every view of the player's items hears of the change: an open number pad re-checks the item it
    // was opened for, the status bar and the potion pane their potions, the quest tracker its count,
    // the item windows (the tooltip, the equipment tab) through their hook and the enhancement window.
    if (auto pad = GetSceneHooks().updateNumPad) pad();
    if (ICharacterBarListener* bar = CRegistered<ICharacterBarListener>::Find()) bar->OnPotionsChanged();
    if (auto pane = GetHooks().pfnPotionPane) pane(item);
    // A quest gathering the item announces its new count.
    if (auto tracker = GetHooks().pfnQuestTracker; tracker && item) tracker(item);
    if (auto windows = GetHooks().pfnItemWindows) windows();
    if (IEnhanceReplies* enhance = GetEnhanceReplies()) enhance->OnItemsChanged(item);
    // The grids, the bank and the shop hooks below are refreshed only when there is a player with
    // a container.
    CContainer* container = PlayerContainer();
    if (!container) return;
    // A copy: a redraw may close a window and with it a grid.
    const std::vector<CInventoryControl*> grids = CInventoryControl::GetLiveGrids();
    for (CInventoryControl* grid : grids) {
        // The pointer is looked for in the current list before it is used. Refreshing an earlier
        // grid may have destroyed this one, and then only its address may still be compared.
        if (std::find(CInventoryControl::GetLiveGrids().begin(), CInventoryControl::GetLiveGrids().end(), grid) ==
            CInventoryControl::GetLiveGrids().end())
            continue;
        // Inventory grids are refilled on every call and receive the new ids; bank grids only on
        // request and without ids. A grid bound to any other bag is left alone.
        if (grid->GetBoundBag() == container->GetInventory())
            grid->RefreshBoundBag(&g_vecNewItemId);
        else if (refreshBank && grid->GetBoundBag() == container->GetBag(CContainer::kBank))
            grid->RefreshBoundBag(nullptr);
    }
    // After the grids: the bank packs its inventory grid again over the refilled one.
    if (auto bank = GetHooks().pfnBankWindow) bank();
    if (auto shop = GetHooks().pfnBattleFieldShop) shop();
    if (auto shop = GetHooks().pfnShopStatus) shop();
}

namespace {

// The battle power the better-equipment offer compares (0 without its floor).
int ItemPower(CItem* item) {
    // Without the hook every item has power 0. A worn item then always counts as equal, and
    // LootBetterItem offers only items for a free part.
    auto power = CNetMsgItem::GetHooks().pfnItemPower;
    return power ? power(item) : 0;
}

} // namespace

// Offers an item only if the player can wear it now and it beats what it would replace. The cheap
// refusals come first; powers are worked out only for an item that passes them all.
void CNetMsgItem::LootBetterItem(CItem* item, int emptySlotsBefore) {
    CMover2D* player = CMover2D::GetActMover();
    if (!player || !item) return;
    CContainer* container = player->GetContainer();
    // Stops only when the inventory was full before and still is. If the item took the last slot,
    // the earlier count is 1 and the check goes on.
    if (container->GetEmptyInventorySlotCount() == 0 && emptySlotsBefore == 0) return;
    const PropItem* prop = item->GetProp();
    auto shopOpen = GetHooks().pfnShopOpen;
    if (!prop || (shopOpen && shopOpen()) || !item->IsWeaponAndArmorAndAccAndAssistant()) return;
    // A required class or race of 0 means that there is no restriction.
    if (prop->reqClass1 != 0 && prop->reqClass1 != player->GetClass()) return;
    if (prop->reqRace != 0 && prop->reqRace != player->GetRace()) return;
    if (item->IsUnidentified()) return;
    // The level compared is the item's calculated total, not the plain one of its record. A part
    // of -1 means the item is not worn at all.
    if (item->GetCalcTotalReqLevel() > player->GetLevel() || prop->equipPart == -1) return;
    CBag* worn = container->GetEquipment();
    CItem* compared = worn->GetItemAt(prop->equipPart);
    // The item fits either of two parts, so it is measured against the weaker. With 300 and 200
    // worn, an item of 250 is compared with 200 and offered; against 300 it would be refused.
    if (prop->equipPart2 >= 0) {
        CItem* second = worn->GetItemAt(prop->equipPart2);
        if (!compared || !second) {
            compared = nullptr; // a free part takes the item without a comparison
        } else {
            const int first = ItemPower(compared);
            const int other = ItemPower(second);
            CPropDevilDungeon* slates = CPropDevilDungeon::GetInstance();
            if (prop->itemKind == kSlateKind) {
                // A slate is compared with the worn one of its own group: the second if that
                // matches, else the first if that matches, even when it is the stronger. If
                // neither matches, or there is no slate table, the weaker is taken, and the first
                // on a tie.
                if (slates && slates->IsSameGroup(item, second))
                    compared = second;
                else if (first > other && !(slates && slates->IsSameGroup(item, compared)))
                    compared = second;
            } else if (other < first) {
                compared = second;
            }
        }
    }
    // Equal power is not better, so no offer is made. A null here means a free part, and the item
    // is offered without a comparison.
    if (compared && ItemPower(compared) >= ItemPower(item)) return;
    if (auto offer = GetHooks().pfnOfferEquip) offer(item);
}

// ---- Requests

void CNetMsgItem::SendUseItemIndex(int itemIndex) {
    // The temporary item serves only to check that the index has a record; index 0 is refused
    // before one is made.
    if (itemIndex == 0 || !CItem(itemIndex).GetProp()) return;
    SendRequest(Connection(), 584, static_cast<unsigned short>(itemIndex));
}

void CNetMsgItem::SendUseItem(CActionArgArray& arguments) {
    const int n = arguments.GetSize();
    // Between 1 and 9 arguments are accepted. The lower bound also ensures that the first
    // argument, read next, exists.
    if (n < 1 || n > 9) return;
    const PropItem* prop = arguments[0].GetItemProp(CMover2D::GetActMover());
    if (!prop) {
        CLogText::LogMobile(plat::core::kInfo, "use request: the first argument names no item record; nothing is sent");
        return;
    }
    // Only item records may be used this way; a skill goes out as an attack command. The item table
    // has no object-type column (every record reads 0), so what is refused is a record known to be a
    // skill: with "type 1 only" no potion could ever be drunk.
    if (prop->GetObjType() == 2) {
        CLogText::LogMobile(plat::core::kInfo, "use request: record %d is a skill, not an item; nothing is sent",
                            prop->index);
        return;
    }
    CNetRequest packet(Connection(), 585);
    PutRequestValues(packet, static_cast<unsigned char>(n));
    // The arguments follow their count in order, each writing its own form. The answer comes under
    // the same code, 585, in OnUseItem.
    for (int i = 0; i < n; ++i) arguments[i].Serialize(packet);
    packet.Send();
}

// Sends the count and then the first argument only; further ones are ignored. The caller must pass
// at least one.
void CNetMsgItem::SendUseItemAll(CActionArgArray& arguments, int count) {
    CNetRequest packet(Connection(), 591);
    PutRequestValues(packet, static_cast<unsigned short>(count));
    arguments[0].Serialize(packet);
    packet.Send();
}

void CNetMsgItem::SendDealingItem(const std::string& name, bool flag, unsigned value, const std::vector<Object2>& first,
                                  const std::vector<Object2>& second) {
    // The two lists are limited separately, each to what its own count byte can express.
    const size_t n = ListSize(first, "dealing request");
    const size_t m = ListSize(second, "dealing request");
    CNetRequest packet(Connection(), 522);
    PutRequestValues(packet, name, value, static_cast<unsigned char>(n));
    for (size_t i = 0; i < n; ++i) {
        PutRequestValues(packet, first[i].m_nFirst, static_cast<unsigned short>(first[i].m_nThird));
    }
    // The flag is written ahead of the second list because it decides how each entry there begins.
    PutRequestValues(packet, static_cast<unsigned char>(m), flag);
    for (size_t i = 0; i < m; ++i) {
        // Entries are named by m_nFirst when the flag is set, and by m_nSecond as a 16-bit number
        // when it is not. The third value follows in both cases.
        if (flag) {
            PutRequestValues(packet, second[i].m_nFirst);
        } else {
            PutRequestValues(packet, static_cast<short>(second[i].m_nSecond));
        }
        PutRequestValues(packet, static_cast<short>(second[i].m_nThird));
    }
    packet.Send();
}

void CNetMsgItem::SendUseTimeItem(unsigned long itemId) {
    // The width of unsigned long differs between platforms; the cast gives the id the same width
    // in the packet on all of them. The other requests that take such ids do likewise.
    SendRequest(Connection(), 2456, static_cast<unsigned>(itemId));
}

void CNetMsgItem::SendMoveItem(CItem* item, int count, int sourcePack, int destinationPack, int destinationSlot) {
    if (!item) return;
    // A count of -1 stands for the whole stack: for 37 units, -1 sends 37. The item itself moves
    // when message 531 reaches OnMoveItem.
    SendRequest(Connection(), 531, item->GetId(), static_cast<short>(count == -1 ? item->GetItemNum() : count),
                static_cast<unsigned char>(sourcePack), static_cast<unsigned char>(destinationPack),
                static_cast<unsigned char>(destinationSlot));
}

void CNetMsgItem::SendMoveItemAll(const std::vector<CItem*>& items, int sourcePack, int destinationPack,
                                  int destinationSlot) {
    // A single null refuses the whole request. The test comes before the packet is begun, since
    // the loop below uses every entry without asking again.
    if (std::find(items.begin(), items.end(), nullptr) != items.end()) return;
    // The count has 16 bits here, so up to 65535 items go, unlike the lists with a count byte.
    const size_t n = std::min(items.size(), static_cast<size_t>(0xFFFF));
    CNetRequest packet(Connection(), 534);
    PutRequestValues(packet, static_cast<unsigned short>(n));
    for (size_t i = 0; i < n; ++i) {
        // Every entry carries its full stack and repeats the same packs and destination slot.
        PutRequestValues(packet, items[i]->GetId(), static_cast<short>(items[i]->GetItemNum()),
                         static_cast<unsigned char>(sourcePack), static_cast<unsigned char>(destinationPack),
                         static_cast<unsigned char>(destinationSlot));
    }
    packet.Send();
}

void CNetMsgItem::SendItemArrange(int pack) {
    SendRequest(Connection(), 346, static_cast<unsigned char>(pack));
}

void CNetMsgItem::SendRemoveItem(CItem* item) {
    if (!item) return;
    SendRequest(Connection(), 329, item->GetId());
    // Runs as soon as the request is sent, without waiting for an answer; the item is still in its
    // container at this point.
    if (auto bank = GetHooks().pfnBankWindow) bank();
}

void CNetMsgItem::SendRemoveItemPiece(CItem* item, int count) {
    if (!item) return;
    SendRequest(Connection(), 375, item->GetId(), static_cast<short>(count));
    if (auto bank = GetHooks().pfnBankWindow) bank();
}

void CNetMsgItem::SendMoveAllItemFromGiftBox() {
    SendRequest(Connection(), 556);
}

void CNetMsgItem::SendInventorySlotOpen(int count) {
    SendRequest(Connection(), 3133, static_cast<unsigned char>(count));
}

void CNetMsgItem::SendBankSlotOpen(int count) {
    SendRequest(Connection(), 3134, static_cast<unsigned char>(count));
}

void CNetMsgItem::SendSelectBoxItem(unsigned long boxItemId, int choice) {
    SendRequest(Connection(), 3150, static_cast<unsigned>(boxItemId), static_cast<unsigned>(choice));
}

void CNetMsgItem::SendItemLockFlag(unsigned long itemId, bool lock) {
    SendRequest(Connection(), 2312, static_cast<unsigned>(itemId), lock);
}

void CNetMsgItem::SendItemRestoreList(unsigned long itemId) {
    SendRequest(Connection(), 2313, static_cast<unsigned>(itemId));
}

void CNetMsgItem::SendItemRestore(unsigned long id, long long value) {
    SendRequest(Connection(), 2314, static_cast<unsigned>(id), value);
}

void CNetMsgItem::SendItemExpireTimeExtend(unsigned long itemId) {
    SendRequest(Connection(), 2457, static_cast<unsigned>(itemId));
}

void CNetMsgItem::SendItemToolTipInfo(unsigned long long ownerId, unsigned itemId) {
    SendRequest(Connection(), 1121, ownerId, itemId);
}

void CNetMsgItem::SendItemSell(const std::vector<unsigned long>& itemIds) {
    // A sale of only the first 255 would sell what the player did not see go: refused whole.
    if (itemIds.size() > static_cast<size_t>(kMaxListSize)) {
        CLogText::LogMobile(plat::core::kInfo, "sell request: %zu items, more than %d; nothing is sent", itemIds.size(),
                            kMaxListSize);
        return;
    }
    // The size has passed the test above, so SendIdList has nothing to cut.
    SendIdList(1371, itemIds, "sell request");
}

void CNetMsgItem::SendOpenShop(const std::string& title) {
    SendRequest(Connection(), 317, title);
}

void CNetMsgItem::SendEnhanceItem(CItem* item, unsigned long additionalItemId) {
    if (!item) return;
    SendRequest(Connection(), 572, item->GetId(), static_cast<unsigned>(additionalItemId));
}

void CNetMsgItem::SendSpecialEnhanceItem(CItem* item, int value) {
    if (!item) return;
    SendRequest(Connection(), 598, item->GetId(), value);
}

void CNetMsgItem::SendIntoSocket(CItem* target, CItem* socketItem, int count, int socket) {
    if (!target || !socketItem) return;
    const PropItem* gem = socketItem->GetProp();
    // Only items of kind 38 are checked for a twin. Their second kind tells the sorts apart: a
    // held item with the same one refuses the request with an alert, while empty sockets are
    // passed over.
    if (gem && gem->itemKind == 38) {
        for (int i = 0; i < target->GetPackSize(); ++i) {
            const CItem* held = target->GetItemAt(i);
            const PropItem* heldProp = held ? held->GetProp() : nullptr;
            if (heldProp && heldProp->itemKind2 == gem->itemKind2) {
                CWndAlert::OpenWindow(LocalText("같은 종류의 보석을 소켓에 장착할 수 없습니다."), 1, nullptr);
                return;
            }
        }
    }
    // Played once the check has passed and before the request goes out, so a refused gem makes no
    // sound and an accepted one does not wait for the server.
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(172, 1.0f, false);
    SendRequest(Connection(), 567, target->GetId(), socketItem->GetId(), static_cast<short>(count),
                static_cast<unsigned char>(socket));
}

void CNetMsgItem::SendExtractSocket(unsigned itemId, int socket, bool extract) {
    SendRequest(Connection(), 575, itemId, static_cast<unsigned char>(socket), extract);
}

// The second parameter is accepted but not sent; the request consists of the item id alone.
void CNetMsgItem::SendSocketPiercing(unsigned itemId, int) {
    SendRequest(Connection(), 363, itemId);
}

void CNetMsgItem::SendGemSynthesis(const std::vector<unsigned long>& gemIds) {
    // Over 255 ids the list is cut and the rest logged as not sent, where SendItemSell refuses the
    // whole list.
    SendIdList(364, gemIds, "gem synthesis request");
}

void CNetMsgItem::SendDecomposingItem(const std::vector<int>* itemIds) {
    // Stands in for a null list, so the request still goes out with a count of 0 and no ids.
    const std::vector<int> none;
    SendIdList(362, itemIds ? *itemIds : none, "decomposition request");
}

void CNetMsgItem::SendItemOptionAdd(CItem* item, int value, bool flag) {
    if (!item) return;
    SendRequest(Connection(), 1365, item->GetId(), static_cast<unsigned>(value), flag);
}

void CNetMsgItem::SendItemOptionChange(CItem* item, const std::vector<int>* choice) {
    // Three values are needed because the first three are read below, going out as a byte, a full
    // number and a byte. Any beyond them are ignored.
    if (!item || !choice || choice->size() < 3) {
        CLogText::LogMobile(plat::core::kInfo,
                            "option change request: no item or an incomplete choice; nothing is sent");
        return;
    }
    SendRequest(Connection(), 1367, item->GetId(), static_cast<unsigned char>((*choice)[0]),
                static_cast<unsigned>((*choice)[1]), static_cast<unsigned char>((*choice)[2]));
}

// ---- Installed by the floor list.
void InstallNetMsgItem() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgItem>(480);
}
