// The pack side of CItem: slots and links, searches and sums, moving and copying, stacking, sockets.
#include <algorithm>
#include <utility>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "item/Item.h"

// ---- Slots and links

void CItem::DropSlots() {
    if (m_vecPack.empty()) return; // most items hold no pack: nothing to take apart
    // Each slot leaves the map as it is destroyed; take the vector first, so that nothing the slots'
    // destructors reach sees a half-destroyed pack.
    std::vector<std::unique_ptr<CItem>> slots = std::move(m_vecPack);
    m_vecPack.clear();
    // m_nPackSize is left as it was, so a caller that wants no pack at all must also set it to 0.
    slots.clear();
}

// Sets the number of slots and empties those that stay. With 10 slot objects, a new size of 4
// empties slots 0 to 3 and destroys 4 to 9; a size of 20 empties all 10 and leaves 10 to 19 for
// GetPackItem to make.
bool CItem::SetPackSize(int n, bool link) {
    if (n < 0) n = 0;
    if (n > kMaxPackSize) n = kMaxPackSize;
    // Tested before anything changes, so a refused call leaves the old pack as it was. Size 0 is
    // allowed at any level.
    if (n > 0 && GetNestingLevel() >= kSocketLevel) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: a socket cannot hold %d slots", m_dwId, n);
        return false;
    }
    // Slot objects below the new size are emptied and kept for what comes next (a pack read again
    // fills the same objects); the others go. Slots not made yet are made, linked, when first touched.
    // Init takes a slot out of the map, and its own slots leave it as they are destroyed.
    (void)link;
    const size_t keep = std::min(m_vecPack.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < keep; ++i)
        if (CItem* slot = m_vecPack[i].get()) {
            slot->Init();
            slot->m_bEmpty = true;
            slot->m_pParent = this;
            slot->m_pContainer = m_pContainer;
        }
    if (keep < m_vecPack.size()) {
        // The slots are moved out first and destroyed at the end of this block, when m_vecPack has
        // already been cut to its new length.
        std::vector<std::unique_ptr<CItem>> cut;
        for (size_t i = keep; i < m_vecPack.size(); ++i) cut.push_back(std::move(m_vecPack[i]));
        m_vecPack.resize(keep);
    }
    m_nPackSize = n;
    return true;
}

// Gives the slot object for any index below m_nPackSize, making it if needed, so the result may be
// a slot that is flagged empty. Only an index out of range gives null.
CItem* CItem::GetPackItem(int i) {
    if (i < 0 || i >= m_nPackSize) return nullptr;
    const size_t at = static_cast<size_t>(i);
    // Grows just as far as the slot asked for. The vector moves its unique_ptrs and not the items,
    // so CItem pointers handed out earlier stay valid.
    if (at >= m_vecPack.size()) m_vecPack.resize(at + 1);
    std::unique_ptr<CItem>& slot = m_vecPack[at];
    if (!slot) {
        slot = std::make_unique<CItem>();
        slot->m_bEmpty = true;
        slot->m_pParent = this;
        slot->m_pContainer = m_pContainer;
    }
    return slot.get();
}

// Compares addresses and not contents, so it finds empty slots too; AddItem uses it that way.
int CItem::GetItemSlotIndex(const CItem* p) const {
    if (!p) return -1;
    for (size_t i = 0; i < m_vecPack.size(); ++i)
        if (m_vecPack[i].get() == p) return static_cast<int>(i);
    return -1;
}

int CItem::GetUsedSlotCount(int) const {
    int used = 0;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) used += GetItemAt(i) ? 1 : 0;
    return used;
}

// Counts over the declared size and not over the objects made so far, so untouched slots count as
// empty: a pack of 20 with 3 items gives 17. With n from 1 to the pack size only the first n slots
// are looked at; other values mean the whole pack.
int CItem::GetEmptySlotCount(int n) const {
    const int last = (n <= 0 || n > m_nPackSize) ? m_nPackSize : n;
    int empty = 0;
    for (int i = 0; i < last; ++i) empty += GetItemAt(i) ? 0 : 1;
    return empty;
}

// True as soon as one slot is free, so a partly filled pack also gives true. A full pack and one
// of size 0 give false.
bool CItem::IsEmptyPack() const {
    return GetEmptySlotCount(0) > 0;
}

// Counts the parents up to the root. A root that is not a bag counts as if it lay in one, so an
// item gets level 1 and its socket level 2 whether or not the item is in a bag.
int CItem::GetNestingLevel() const {
    int level = 0;
    const CItem* item = this;
    for (; item->m_pParent; item = item->m_pParent) ++level;
    return item->IsBag() ? level : level + 1;
}

// The container is copied from the parent, so the parent must be linked before its slots. The id
// map is not touched here.
void CItem::LinkTo(CItem* parent) {
    m_pParent = parent;
    m_pContainer = parent ? parent->m_pContainer : nullptr;
}

void CItem::LinkingAllItem(CItem* parent) {
    // Without a parent the item keeps its own links and only the slots below it are linked again.
    // Its own link comes first because each slot copies m_pContainer from it.
    if (parent) LinkTo(parent);
    for (std::unique_ptr<CItem>& slot : m_vecPack)
        if (slot) slot->LinkingAllItem(this);
}

CItem* CItem::GetRoot() {
    CItem* item = this;
    while (item->m_pParent) item = item->m_pParent;
    return item;
}

// Goes through the whole tree below the item. An id of 0 skips only that item's own entry; its
// slots are still visited.
void CItem::ForgetIds() {
    if (m_pContainer && m_dwId != 0) m_pContainer->ForgetSlot(this);
    for (std::unique_ptr<CItem>& slot : m_vecPack)
        if (slot) slot->ForgetIds();
}

void CItem::RegisterIds() {
    if (m_pContainer) m_pContainer->AddItemId(this, false);
}

void CItem::RegisterSlotIds() {
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i)
        if (CItem* slot = GetItemAt(i)) slot->RegisterIds();
}

// Adds to n without resetting it, so the caller sets the starting value. This item is counted
// along with what its slots hold.
void CItem::CheckAllId(int& n) const {
    if (m_dwId != 0) ++n;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i)
        if (const CItem* slot = GetItemAt(i)) slot->CheckAllId(n);
}

// ---- Searches and sums

CItem* CItem::FindIdxObj(int index) {
    // Searches depth first: what lies inside slot 0 is tried before slot 1. The item the search
    // starts from is not tested itself.
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        CItem* slot = GetItemAt(i);
        if (!slot) continue;
        if (slot->m_nIndex == index) return slot;
        if (CItem* inner = slot->FindIdxObj(index)) return inner;
    }
    return nullptr;
}

CItem* CItem::FindItem(int index, bool fromRoot) {
    if (index == -1) return nullptr;
    return (fromRoot ? GetRoot() : this)->FindIdxObj(index);
}

// Appends to out and returns its full length, including what the caller had put there: 2 entries
// before and 3 found give 5.
int CItem::GetItemToArray(std::vector<CItem*>& out, int index) {
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        CItem* slot = GetItemAt(i);
        if (!slot) continue;
        if (slot->m_nIndex == index) out.push_back(slot);
        slot->GetItemToArray(out, index);
    }
    return static_cast<int>(out.size());
}

CItem* CItem::GetBestLargeItem(int index) {
    CItem* best = nullptr;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        CItem* slot = GetItemAt(i);
        if (!slot || slot->m_nIndex != index) continue;
        if (!best || slot->m_nItemNum > best->m_nItemNum) best = slot;
        CItem* inner = slot->GetBestLargeItem(index);
        // best cannot be null here, because the line before the inner search has set it to a slot.
        // On equal amounts the one found first stays.
        if (inner && inner->m_nItemNum > best->m_nItemNum) best = inner;
    }
    return best;
}

CItem* CItem::FindKindHighObj(int kind2, int, int level) {
    CItem* best = nullptr;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        CItem* slot = GetItemAt(i);
        const PropItem* prop = slot ? slot->GetProp() : nullptr;
        if (!prop || prop->itemKind2 != kind2 || prop->reqLevel > level) continue;
        // Only slots with a prop get to be best, so its GetProp() can be used without a test. On
        // equal levels the earlier slot stays.
        if (!best || prop->level > best->GetProp()->level) best = slot;
    }
    return best;
}

// The counterpart of FindKindHighObj: it takes either of two kinds and keeps the lowest prop level
// that still meets the reqLevel bound.
CItem* CItem::FindKindLowObj(int kind2a, int kind2b, int level) {
    CItem* best = nullptr;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        CItem* slot = GetItemAt(i);
        const PropItem* prop = slot ? slot->GetProp() : nullptr;
        if (!prop || (prop->itemKind2 != kind2a && prop->itemKind2 != kind2b) || prop->reqLevel > level) continue;
        if (!best || prop->level < best->GetProp()->level) best = slot;
    }
    return best;
}

// Adds amounts over the item's own slots only; what lies inside those slots is not counted.
int CItem::SumItemNum(int index) const {
    int sum = 0;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i)
        if (const CItem* slot = GetItemAt(i); slot && slot->m_nIndex == index) sum += slot->m_nItemNum;
    return sum;
}

int CItem::SumItemNumWithFilter(bool (*filter)(CItem*, void*), void* context) const {
    int sum = 0;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i)
        if (CItem* slot = GetItemAt(i); slot && filter(slot, context)) sum += slot->m_nItemNum;
    return sum;
}

// Counts items at every depth and ignores their amounts. A bag with two items, one of them holding
// three gems, gives (1 + 3) + 1 = 5.
int CItem::GetSum(const CItem* p) {
    if (!p) return 0;
    int sum = 0;
    for (int i = 0; i < static_cast<int>(p->m_vecPack.size()); ++i)
        if (const CItem* slot = p->GetItemAt(i)) sum += 1 + GetSum(slot);
    return sum;
}

// ---- Life cycle

void CItem::Empty(bool removeId) {
    // The ids must go before Init, while the item still has its id and its slots. Callers that
    // have just moved the content elsewhere pass false, because the id lives on in the copy.
    if (removeId && m_pContainer) m_pContainer->RemoveItemId(this);
    ForgetIds();
    SetModification();
    Init(); // drops the slots; the links to the pack and the container stay
    // Both flags are set after Init, so that nothing Init does can undo them.
    m_bModification = true;
    m_bEmpty = true;
}

void CItem::Free() {
    DropSlots();
    m_nPackSize = 0;
}

void CItem::Clear() {
    // Free would destroy the slots without a call to RemoveItemId, so each filled slot is emptied
    // with its id removed first.
    for (std::unique_ptr<CItem>& slot : m_vecPack)
        if (slot && !slot->m_bEmpty) slot->Empty(true);
    Free();
}

// ---- Moving and copying

bool CItem::Copy(CItem* src) {
    // Copying an item onto itself counts as done; a null source fails.
    if (!src || src == this) return src == this;
    if (src->m_bEmpty) {
        Empty(true);
        return true;
    }
    // The content travels as a record, written by the source and read back here. It is written
    // before this item drops anything.
    CAr scratch;
    src->WriteRecord(scratch);
    ForgetIds();
    DropSlots();
    m_nPackSize = 0;
    // The prop travels with the copy: the record's index then finds it attached already.
    m_nIndex = src->m_nIndex;
    m_pProp = src->GetProp();
    m_nPropGeneration = src->m_nPropGeneration;
    m_bPropLooked = true;
    m_nReqLevel = src->m_nReqLevel;
    m_nPrice = src->m_nPrice;
    m_nCoinPrice = src->m_nCoinPrice;
    CAr reader(scratch.GetBuffer(), scratch.GetOffset(), 1);
    // The level passed is the target's, since the same item may fit in a bag but not in a socket.
    // On failure the target ends up empty and the source is unchanged.
    const bool read = ReadRecord(reader, GetNestingLevel());
    if (!read) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: its copy cannot nest at this level", src->m_dwId);
        Empty(false);
        return false;
    }
    Validate();
    // Only a copy that sits in a pack claims the ids. A free-standing one, such as a local CItem,
    // leaves them with the source.
    if (m_pParent) RegisterIds();
    return true;
}

// Moves the item's content into slot i and empties the object passed in, so callers must go on
// with the returned slot. A null item empties the slot instead.
CItem* CItem::SetItemAt(int i, CItem* item) {
    if (i < 0 || i >= m_nPackSize) return nullptr;
    CItem* slot = GetPackItem(i);
    if (!item) {
        slot->Empty(true);
        return slot;
    }
    // Items do not cross from one container to another here. An item without a container, such as
    // a local copy, may enter.
    if (item->m_pContainer && slot->m_pContainer && item->m_pContainer != slot->m_pContainer) return nullptr;
    if (item == slot) {
        slot->Validate();
        slot->RegisterIds();
        return slot;
    }
    if (!slot->m_bEmpty) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: slot %d is held by item %u and is not overwritten",
                            item->m_dwId, i, slot->m_dwId);
        return nullptr;
    }
    if (!slot->Copy(item)) return nullptr;
    // The slot's copy now carries the id, so the source is emptied without RemoveItemId.
    item->Empty(false);
    return slot;
}

// Unlike SetItemAt this copies and leaves the source filled. An index outside the pack sends the
// copy to scratch. Null is also the normal result for a null item, not just a sign of failure.
CItem* CItem::SetTempItemAt(int i, CItem* item, CItem* scratch) {
    if (!item) {
        if (i >= 0 && i < m_nPackSize) GetPackItem(i)->Empty(true);
        return nullptr;
    }
    if (i >= 0 && i < m_nPackSize) {
        CItem* target = GetPackItem(i);
        if (item == target) return target;
        if (!target->m_bEmpty) {
            CLogText::LogMobile(plat::core::kInfo, "item %u: slot %d is held by item %u and is not overwritten",
                                item->m_dwId, i, target->m_dwId);
            return nullptr;
        }
        // Registering the copy would take the id from the slot that holds it.
        CContainer* container = target->m_pContainer;
        if (container && item->m_dwId != 0 && container->m_mapId.count(item->m_dwId) != 0) {
            CLogText::LogMobile(plat::core::kInfo, "item %u: its id is held in the container; no second slot takes it",
                                item->m_dwId);
            return nullptr;
        }
        return target->Copy(item) ? target : nullptr;
    }
    if (!scratch || scratch == item) return nullptr;
    // The scratch copy is linked like the source but never registered: it is made unlinked, then linked.
    scratch->Empty(true);
    // Copy registers ids only for an item with a parent, so clearing this link is what keeps the
    // scratch copy out of the map.
    scratch->m_pParent = nullptr;
    scratch->m_pContainer = nullptr;
    if (!scratch->Copy(item)) return nullptr;
    scratch->m_pContainer = item->m_pContainer;
    // The container is set before this call, so that the slots below the copy pick it up.
    scratch->LinkingAllItem();
    scratch->m_pParent = item->m_pParent;
    return scratch;
}

// Swaps or moves through a temporary copy. With a sword in slot 2 and a potion in slot 5, the
// sword goes to held, the potion to slot 2 and the sword to slot 5. The returned pointer is still
// the object of slot a, which now holds the potion, or nothing if there was no partner.
CItem* CItem::ChangePosItem(CItem* item, CItem* item2, int a, int b) {
    if (b < 0 || b >= m_nPackSize || !item || !item->GetProp()) return nullptr;
    if (item == item2) return item;
    if (GetPackItem(a) != item || (item2 && GetPackItem(b) != item2)) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: not in slot %d of the pack, or its partner not in slot %d",
                            item->m_dwId, a, b);
        return nullptr;
    }
    CItem held;
    if (!held.Copy(item)) return nullptr;
    // Slot a must be empty before item2 can go in, as SetItemAt refuses a held slot. The id
    // removed here is registered again when held is copied into slot b.
    item->Empty(true);
    if (item2 && !item2->m_bEmpty) SetItemAt(a, item2);
    SetItemAt(b, &held);
    return item;
}

// ---- Stacking

bool CItem::IsSameKind(CItem* other) {
    if (!other) return false;
    if ((m_byFlag1 & kFlagQuestItem) != (other->m_byFlag1 & kFlagQuestItem)) return false;
    // Two crystals are compared by their two parameters and level, not by index, so crystals of
    // different indexes can share a stack. Any other pair must match in level and index.
    if (IsCrystal() && other->IsCrystal()) {
        if (m_nCrystalParam1 != other->m_nCrystalParam1 || m_nCrystalParam2 != other->m_nCrystalParam2 ||
            m_nSpecialLevel != other->m_nSpecialLevel)
            return false;
    } else if (m_nSpecialLevel != other->m_nSpecialLevel || m_nIndex != other->m_nIndex) {
        return false;
    }
    return GetBelongingType() == other->GetBelongingType();
}

// Fills matching stacks and puts the rest in the first empty slot. With a limit of 100, slots of
// 80, empty and 90, and an item of 50, slot 0 takes 20, slot 2 takes 10 and the last 20 go to slot
// 1, which is returned.
CItem* CItem::AddItem(CItem* item, int first, int last) {
    if (!item || first < 0 || first >= m_nPackSize || !item->GetProp()) return nullptr;
    // last is exclusive, and 0 or a value beyond the pack means its end.
    if (last <= 0 || last > m_nPackSize) last = m_nPackSize;
    const int limit = item->GetProp()->stackMax;
    CItem* firstEmpty = nullptr;
    for (int s = first; s < last && item->m_nItemNum > 0; ++s) {
        CItem* slot = GetPackItem(s);
        if (slot == item) {
            if (slot->m_bEmpty) return SetItemAt(s, item);
            slot->Validate();
            slot->RegisterIds();
            return slot;
        }
        if (slot->m_bEmpty) {
            // With a limit of 1 there is no stack to look for, so the first empty slot is final.
            if (limit == 1) return SetItemAt(s, item);
            if (!firstEmpty) firstEmpty = slot;
            continue;
        }
        if (!slot->IsSameKind(item)) continue;
        // A limit of -1 means that the stack has no upper bound.
        if (limit == -1) {
            slot->m_nItemNum += item->m_nItemNum;
            slot->SetModification();
            item->Empty(true);
            return slot;
        }
        if (slot->m_nItemNum < limit) {
            const int sum = slot->m_nItemNum + item->m_nItemNum;
            slot->SetModification();
            if (sum <= limit) {
                slot->m_nItemNum = sum;
                item->Empty(true);
                return slot;
            }
            slot->m_nItemNum = limit;
            item->m_nItemNum = sum - limit;
            item->SetModification();
        }
    }
    // Null does not mean that nothing happened: stacks may have been topped up already, and the
    // item then keeps the amount left over.
    if (!firstEmpty || item->m_nItemNum <= 0) return nullptr;
    return SetItemAt(GetItemSlotIndex(firstEmpty), item);
}

CItem* CItem::AddItemToEmptySlot(CItem* item, int first, int last) {
    if (!item || first < 0 || first >= m_nPackSize || !item->GetProp()) return nullptr;
    if (last <= 0 || last > m_nPackSize) last = m_nPackSize;
    for (int s = first; s < last; ++s)
        if (!GetItemAt(s)) return SetItemAt(s, item);
    return nullptr;
}

// Looks for a place without changing the pack, and returns a slot index or -1.
int CItem::TestAddItem(CItem* item, int first, int last) {
    if (!item || first < 0 || first >= m_nPackSize) return -1;
    if (last <= 0 || last > m_nPackSize) last = m_nPackSize;
    const PropItem* prop = item->GetProp();
    const int limit = prop ? prop->stackMax : 0;
    int firstEmpty = -1, firstStack = -1, room = 0;
    for (int s = first; s < last; ++s) {
        CItem* slot = SlotAt(s);
        if (slot == item) return s;
        if (!slot || slot->m_bEmpty) {
            if (limit == 1) return s;
            if (firstEmpty < 0) firstEmpty = s;
            continue;
        }
        if (!slot->IsSameKind(item)) continue;
        const PropItem* slotProp = slot->GetProp();
        const int slotLimit = slotProp ? slotProp->stackMax : 0;
        if (slotLimit == -1) return s;
        if (slot->m_nItemNum < slotLimit) {
            if (firstStack < 0) firstStack = s;
            // Room is added up over several stacks. With a limit of 100, stacks of 80 and 60 and
            // an item of 50, the room is 20 and then 60, so the first of the two is returned. If
            // the room never suffices, the first empty slot is the answer.
            room += slotLimit - slot->m_nItemNum;
            if (room >= item->m_nItemNum) return firstStack;
        }
    }
    return firstEmpty;
}

// Moves up to n from src into this stack. Returns -1 when the two cannot merge, 0 when there is
// nothing left to move, and otherwise the part of n that did not fit.
int CItem::MergeItemNum(CItem* src, int n) {
    if (!src || !IsSameKind(src) || !IsAddItem()) return -1;
    if (src == this) return 0;
    const int limit = src->GetProp() ? src->GetProp()->stackMax : 0;
    if (limit > 0 && n > limit) n = limit;
    if (n > src->m_nItemNum) n = src->m_nItemNum; // never more than the source has
    if (n <= 0) return 0;
    SetModification();
    const int old = m_nItemNum;
    m_nItemNum += n;
    if (limit > 0 && m_nItemNum > limit) {
        // With a limit of 100, 80 here, 50 in src and n of 30, the room is 20, so src keeps 30 and
        // 10 is returned. The result is the rest of n, not what src still holds.
        const int room = limit - old;
        m_nItemNum = limit;
        src->m_nItemNum -= room;
        src->SetModification();
        if (src->m_nItemNum <= 0) src->Empty(true);
        return n - room;
    }
    src->m_nItemNum -= n;
    if (src->m_nItemNum <= 0)
        src->Empty(true);
    else
        src->SetModification();
    return 0;
}

bool CItem::CheckAddItemNum(CItem* src) {
    if (!src || !IsSameKind(src) || !IsAddItem()) return false;
    const int limit = src->GetProp() ? src->GetProp()->stackMax : 0;
    // A limit of 0 or less counts as no limit, as it does in MergeItemNum.
    if (limit <= 0) return true;
    return m_nItemNum + src->m_nItemNum <= limit;
}

// Moves up to n from src into one given slot. The slot is also returned when its stack is already
// full and nothing was moved.
CItem* CItem::ReplaceItem(CItem* src, unsigned newId, int n, int slotIndex) {
    if (!src || slotIndex < 0 || slotIndex >= m_nPackSize || !src->GetProp()) return nullptr;
    CItem* slot = GetPackItem(slotIndex);
    if (slot == src) return slot;
    const int limit = src->GetProp()->stackMax;
    if (n < 0) n = 0;
    if (limit > 0 && n > limit) n = limit;
    if (n > src->m_nItemNum) n = src->m_nItemNum; // never more than the source has
    if (slot->m_bEmpty) {
        if (newId != 0 && newId != src->m_dwId) src->SetId(newId);
        if (n == src->m_nItemNum) return SetItemAt(slotIndex, src);
        CItem part;
        part.Copy(src);
        // src keeps its id, so the part split off must not carry the same one into the container.
        part.m_dwId = 0;
        part.m_nItemNum = n;
        if (!SetItemAt(slotIndex, &part)) return nullptr;
        src->AddItemNum(-n);
        if (src->m_nItemNum <= 0) src->Empty(true);
        return slot;
    }
    if (!slot->IsSameKind(src)) return nullptr;
    if (limit < 1) {
        slot->m_nItemNum += n;
        slot->SetModification();
        if (n == src->m_nItemNum)
            src->Empty(true);
        else
            src->AddItemNum(-n);
        return slot;
    }
    if (slot->m_nItemNum < limit) {
        const int overflow = slot->AddItemNum(n);
        // Only what fitted leaves the source: with n of 30 and an overflow of 10, src loses 20.
        src->AddItemNum(-(n - overflow));
        if (src->m_nItemNum <= 0) src->Empty(true);
    }
    return slot;
}

// ---- Sockets

bool CItem::CanInsertToSocket(CItem* gem) {
    const PropItem* prop = GetProp();
    const PropItem* gemProp = gem ? gem->GetProp() : nullptr;
    if (!prop || !gemProp) return false;
    // A kind of 0 in the list is an unused entry and must not match.
    for (short kind : gemProp->socketKind)
        if (kind != 0 && kind == prop->itemKind) return true;
    // Slates and assistant items take any gem that has a prop, even when no listed kind matches.
    return IsSlate() || IsAssistant();
}

bool CItem::TestAddSocket(CItem* gem, int n) {
    if (IsUnidentified() || !gem || !gem->IsSocketItem() || !IsWeaponAndArmor()) return false;
    if (!gem->IsDamageCrystal()) {
        for (int s = 1; s < m_nPackSize; ++s)
            if (!GetItemAt(s)) return true;
        return false;
    }
    // Each matching stack lowers the amount still to place. With a limit of 10, stacks of 7 and 4
    // and n of 8, the first leaves 5 and the second has room for 6, so the answer is true.
    for (int s = 1; s < m_nPackSize; ++s) {
        CItem* slot = GetItemAt(s);
        if (!slot) return true;
        if (!slot->IsSameKind(gem)) continue;
        const int limit = slot->GetProp() ? slot->GetProp()->stackMax : 0;
        const int room = limit - slot->m_nItemNum;
        if (room >= n) return true;
        n -= room;
    }
    return false;
}

bool CItem::AddSocket(CItem* gem, int n, unsigned newId) {
    if (!gem || !gem->IsSocketItem() || !IsWeaponAndArmorAndAccAndAssistant()) return false;
    // Kind 24 fits only in slot 0 and goes in whole, whatever n says.
    if (gem->KindIs(24)) {
        if (GetItemAt(0)) return false;
        return SetItemAt(0, gem) != nullptr;
    }
    if (n > gem->m_nItemNum) n = gem->m_nItemNum; // never more than the gem has
    if (n <= 0) return false;
    for (int s = 0; s < m_nPackSize; ++s) {
        CItem* slot = GetItemAt(s);
        if (!slot) {
            // The gem itself moves when all of it is wanted or no new id is given; otherwise a
            // part is split off under newId and the gem keeps its own id.
            if (newId == 0 || n == gem->m_nItemNum) {
                if (newId != 0) gem->SetId(newId);
                return SetItemAt(s, gem) != nullptr;
            }
            CItem part;
            part.Copy(gem);
            part.m_dwId = newId;
            part.m_nItemNum = n;
            if (!SetItemAt(s, &part)) return false;
            gem->AddItemNum(-n);
            return true;
        }
        // Only damage crystals stack in a held socket; other gems need a free one.
        if (!gem->IsDamageCrystal()) continue;
        const int rest = slot->MergeItemNum(gem, n);
        if (rest == 0) return true;
        // A rest of -1 means another kind, so n stays as it is. A positive rest is carried on to
        // the next slot.
        if (rest > 0) n = rest;
    }
    return false;
}

// Changes the number of sockets but, unlike SetPackSize, keeps the contents of those that remain.
// Raising it makes no slot objects; GetPackItem does that on first use.
bool CItem::PiercingSocket(int n) {
    // The bound of 5 applies to the current number of slots and not to n.
    if (!IsWeaponAndArmorAndAccAndAssistant() || m_nPackSize > 5) return false;
    if (n < 0) n = 0;
    if (n > kMaxPackSize) n = kMaxPackSize;
    if (n > 0 && GetNestingLevel() >= kSocketLevel) return false;
    // The slots below the new size stay where they are (with their ids); those above it go.
    if (static_cast<size_t>(n) < m_vecPack.size()) {
        std::vector<std::unique_ptr<CItem>> cut;
        for (size_t i = static_cast<size_t>(n); i < m_vecPack.size(); ++i) cut.push_back(std::move(m_vecPack[i]));
        m_vecPack.resize(static_cast<size_t>(n));
    }
    m_nPackSize = n;
    SetModification();
    return true;
}
