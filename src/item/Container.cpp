/*
 * Keeps a set of item packs and finds, counts, adds, equips, moves and reads the items in them.
 * The bags are constructed in place one by one, each marked by a bit in m_nMadeBags, so walks over
 * the packs skip those not made. m_mapId leads from an item id to the filled slot that holds it
 * and has to follow changes of slots and ids. The sums and the finds with pack flags share one
 * filtered walk, while the tests before an add leave the real packs untouched. The readers take
 * the packs in a fixed order that the writer must match.
 */
#include "item/Container.h"

#include <new>

#include <algorithm>
#include <climits>
#include <limits>
#include <unordered_set>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "item/ItemWorld.h"

CContainer::CContainer(CMover2D* owner) : m_pOwner(owner) {}

CContainer::CContainer() {
    GetInventory()->SetPackCount(kFreeInventoryOpen);
}

// The contents of all made bags are released while every one of those bags still exists; only then
// are the bags destroyed, last to first. The destructor is called by hand because MakeBag
// constructs them with placement new, and calling it for a bag never made would destroy an object
// that does not exist.
CContainer::~CContainer() {
    Free();
    for (int n = kPackCount; n-- > 0;)
        if (IsMade(n)) m_aBag[n].~CBag();
}

// Must run at most once for a pack, since it constructs over whatever is in the storage. The
// pack's id is its number plus one, so pack 0 has id 1 and no pack has id 0, the value that stands
// for no id. The made bit is set last, when the bag is ready for the walks.
void CContainer::MakeBag(int n) {
    CBag* bag = new (&m_aBag[n]) CBag();
    bag->m_pContainer = this;
    bag->m_dwId = static_cast<unsigned>(n + 1);
    m_nMadeBags |= 1u << n;
}

void CContainer::Free() {
    for (int n = 0; n < kPackCount; ++n)
        if (IsMade(n)) m_aBag[n].Free();
}

void CContainer::LinkingAllItem() {
    for (int n = 0; n < kPackCount; ++n) {
        if (!IsMade(n)) continue;
        m_aBag[n].m_pContainer = this;
        m_aBag[n].LinkingAllItem(nullptr);
    }
}

// ---- Ids

CItem* CContainer::GetItem(unsigned long id) const {
    if (id == 0) return nullptr;
    CItem* const* found = m_mapId.find(static_cast<unsigned>(id));
    if (!found || (*found)->GetIndex() == 0) return nullptr;
    return *found;
}

void CContainer::AddAllItemId() {
    AddItemId(GetInventory(), false);
    AddItemId(GetEquipment(), false);
    for (int n = kBank; n < kPackCount; ++n)
        if (IsMade(n)) AddItemId(&m_aBag[n], false);
}

// Registers the item and everything nested in it. clearId applies to the given item alone: its own
// id is dropped, so it is not entered in the map, while the nested slots keep their ids and are
// registered.
void CContainer::AddItemId(CItem* item, bool clearId) {
    if (!item) return;
    if (clearId) item->SetId(0);
    item->m_pContainer = this;
    // The packs themselves are not registered; their filled slots are.
    if (item->m_pParent && !item->m_bEmpty && item->m_dwId != 0) {
        // The reference is to the map's own entry, made as null if the id is new. If slot A holds
        // id 7 and slot B is registered with 7, A's id becomes 0 and the entry then points to B,
        // so one id never names two slots.
        CItem*& holder = m_mapId[item->m_dwId];
        if (holder && holder != item) holder->m_dwId = 0; // the id moved: the old holder is left without it
        holder = item;
    }
    for (int i = 0; i < static_cast<int>(item->m_vecPack.size()); ++i)
        if (CItem* slot = item->GetItemAt(i)) AddItemId(slot, false);
}

// Takes the item and its nested slots out of the map and clears their ids. A pack has no parent
// and so keeps its own id.
void CContainer::RemoveItemId(CItem* item) {
    if (!item) return;
    if (item->m_dwId != 0) {
        // Has to come before the id is cleared, because the map entry is looked up by that id.
        ForgetSlot(item);
        if (item->m_pParent) item->m_dwId = 0;
    }
    for (int i = 0; i < static_cast<int>(item->m_vecPack.size()); ++i)
        if (CItem* slot = item->GetItemAt(i)) RemoveItemId(slot);
}

void CContainer::ForgetSlot(CItem* item) {
    if (m_mapId.empty()) return;
    CItem* const* found = m_mapId.find(item->m_dwId);
    // The entry is erased only when it points to this very slot. If another slot has taken the id
    // over since, the entry belongs to that slot and stays.
    if (found && *found == item) m_mapId.erase(item->m_dwId);
}

// Compares the slots and the id map in both directions: each filled slot with an id must be found
// in the map, and each map entry must name a filled slot with that same id. It also checks the
// parent and container links. It changes nothing; the reason for a failure goes into why, which
// may be null.
bool CContainer::IsIdMapExact(std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::unordered_set<const CItem*> filled;
    size_t withId = 0;
    std::string problem;
    auto walk = [&](auto&& self, CItem* pack) -> void {
        for (int i = 0; i < static_cast<int>(pack->m_vecPack.size()); ++i) {
            // SlotAt is used here rather than GetItemAt because the walk has to see the empty
            // slots too: they must be linked and must keep no slots of their own.
            CItem* slot = pack->SlotAt(i);
            if (!slot) continue;
            if (slot->m_pParent != pack || slot->m_pContainer != this) problem = "a slot is not linked to its pack";
            if (slot->m_bEmpty) {
                if (slot->GetPackSize() != 0 && problem.empty()) problem = "an empty slot keeps slots";
                continue;
            }
            filled.insert(slot);
            if (slot->m_dwId != 0) {
                ++withId;
                CItem* const* found = m_mapId.find(slot->m_dwId);
                if (!found || *found != slot)
                    problem = "filled slot of id " + std::to_string(slot->m_dwId) + " is not in the map";
            }
            self(self, slot);
        }
    };
    for (int n = 0; n < kPackCount; ++n)
        if (IsMade(n)) walk(walk, &m_aBag[n]);
    if (!problem.empty()) return fail(problem);
    m_mapId.ForEach([&](unsigned id, const CItem* item) {
        if (!problem.empty()) return;
        if (!filled.count(item))
            problem = "id " + std::to_string(id) + " names no live filled slot";
        else if (item->m_dwId != id)
            problem = "id " + std::to_string(id) + " names a slot of another id";
    });
    if (!problem.empty()) return fail(problem);
    if (withId != m_mapId.size()) return fail("two filled slots share an id");
    return true;
}

// Compares the root of the item, so an item nested inside another one in pack n passes as well as
// one lying directly in it.
bool CContainer::CheckContainer(CItem* item, int n) {
    return item && n >= 0 && n < kPackCount && IsMade(n) && item->GetRoot() == &m_aBag[n];
}

// ---- Sums and finds

bool CContainer::IsFilter(int n, bool inventory, bool equipment, bool bank) {
    return (n == kEquipment && equipment) || (n == kInventory && inventory) || (n == kBank && bank);
}

// Calls f for each filled slot directly in the admitted packs, not for items nested in them. f
// returns true to go on; false ends the whole walk, not just the current pack. Equipment is
// visited first, which decides which match a find returns.
template <class F> void CContainer::ForEachAdmitted(bool inventory, bool equipment, bool bank, bool openOnly, F&& f) {
    for (int n = kEquipment; n <= kGemBank; ++n) {
        if (!IsFilter(n, inventory, equipment, bank) || !IsMade(n)) continue;
        CBag& bag = m_aBag[n];
        // The open count can be set apart from the pack size, so the smaller of the two bounds the
        // walk. With 40 slots and an open count of 60 it stops at 40; with an open count of 25 it
        // stops at 25.
        const int last = openOnly ? std::min(bag.GetPackCount(), bag.GetPackSize()) : bag.GetPackSize();
        for (int i = 0; i < last; ++i)
            if (CItem* item = bag.GetItemAt(i)) {
                if (!f(item)) return;
            }
    }
}

// Stacks as large as the server sends them add up past an int: the sum stops at the largest one.
static int Saturated(long long sum) {
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// Counts closed slots as well as open ones. A negative stack count adds nothing, and two stacks of
// 2,000,000,000 give 2,147,483,647 instead of a wrapped number.
int CContainer::SumItemNum(int index, bool inventory, bool equipment, bool bank) {
    long long sum = 0;
    ForEachAdmitted(inventory, equipment, bank, false, [&](CItem* item) {
        if (item->GetIndex() == index) sum += std::max(0, item->GetItemNum());
        return true;
    });
    return Saturated(sum);
}

int CContainer::SumItemNumWithFilter(bool (*filter)(CItem*, void*), void* context, bool inventory, bool equipment,
                                     bool bank) {
    long long sum = 0;
    ForEachAdmitted(inventory, equipment, bank, false, [&](CItem* item) {
        if (filter(item, context)) sum += std::max(0, item->GetItemNum());
        return true;
    });
    return Saturated(sum);
}

// The walk does not stop at a match, so found ends up with the last matching stack. It is not
// written when nothing matches: the caller has to set it beforehand. Closed slots are left out,
// unlike in SumItemNum.
int CContainer::SumAndFindItem(int index, CItem** found, bool inventory, bool equipment, bool bank) {
    int sum = 0;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        if (item->GetIndex() == index) {
            sum += item->GetItemNum();
            if (found) *found = item;
        }
        return true;
    });
    return sum;
}

// kind2 excludes rather than selects. With kind 3 and kind2 5, an item of kinds 3 and 5 is skipped
// and one of kinds 3 and 6 is counted; a kind2 below 1 excludes nothing.
int CContainer::SumItemKind(int kind, bool inventory, bool equipment, bool bank, int kind2) {
    int sum = 0;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        const PropItem* prop = item->GetProp();
        if (prop && prop->itemKind == kind && !(kind2 >= 1 && prop->itemKind2 == kind2)) sum += item->GetItemNum();
        return true;
    });
    return sum;
}

int CContainer::SumItemKind2(int kind2, bool inventory, bool equipment, bool bank) {
    int sum = 0;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        const PropItem* prop = item->GetProp();
        if (prop && prop->itemKind2 == kind2) sum += item->GetItemNum();
        return true;
    });
    return sum;
}

// Counts items of the index at the given level or above in equipment and inventory, closed slots
// included.
int CContainer::SumEnhanceItemNum(int index, int level) {
    int sum = 0;
    ForEachAdmitted(true, true, false, false, [&](CItem* item) {
        if (item->GetIndex() == index && item->GetSpecialLevel() >= level) sum += item->GetItemNum();
        return true;
    });
    return sum;
}

int CContainer::CalHaveItem(int index) {
    int sum = 0;
    ForEachAdmitted(true, false, false, true, [&](CItem* item) {
        const PropItem* prop = item->GetProp();
        if (prop && prop->index == index) sum += item->GetItemNum();
        return true;
    });
    return sum;
}

CItem* CContainer::FindItem(int index, bool inventory, bool equipment, bool bank) {
    CItem* found = nullptr;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        if (item->GetIndex() == index) found = item;
        // Returning false on the first match ends the walk, so the earliest match is the answer.
        // The finds below stop the same way.
        return !found;
    });
    return found;
}

CItem* CContainer::FindItemCheckBelonging(int index, bool inventory, bool equipment, bool bank, bool bound) {
    CItem* found = nullptr;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        if (item->GetIndex() == index && item->IsBelonging() == bound) found = item;
        return !found;
    });
    return found;
}

CItem* CContainer::FindQuestItem(int index, bool inventory, bool equipment, bool bank) {
    CItem* found = nullptr;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        if (item->GetIndex() == index && item->IsQuestItem()) found = item;
        return !found;
    });
    return found;
}

CItem* CContainer::FindSameKindItem(CItem* wanted, bool inventory, bool equipment, bool bank) {
    CItem* found = nullptr;
    if (!wanted) return nullptr;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        if (item->IsSameKind(wanted)) found = item;
        return !found;
    });
    return found;
}

int CContainer::FindItemSlot(int index) {
    CBag* inventory = GetInventory();
    const int last = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    for (int i = 0; i < last; ++i)
        if (CItem* item = inventory->GetItemAt(i); item && item->GetIndex() == index) return i;
    return -1;
}

// Answers with the first part named by the item's property data, not with the slot the item stands
// in. The result is -1 when the item does not lie directly in the equipment pack or has no
// property data.
int CContainer::GetWherePartEquipItem(CItem* item) {
    if (!item || item->GetParent() != GetEquipment()) return -1;
    const PropItem* prop = item->GetProp();
    return prop ? prop->equipPart : -1;
}

// Also true for an item set into a worn weapon or armor, but only one level deep: the holder
// itself must lie directly in the equipment pack.
bool CContainer::IsEquipItem(CItem* item) {
    if (!item || !item->GetParent()) return false;
    CItem* pack = item->GetParent();
    if (pack == GetEquipment()) return true;
    return pack->IsWeaponAndArmor() && pack->GetParent() == GetEquipment();
}

bool CContainer::CanUnequipItem(CItem* item) {
    if (!item) return false;
    const PropItem* prop = item->GetProp();
    // The restriction holds only while an item of kind 7 is worn; the same item in another pack is
    // not held back, nor is an item without property data.
    return !(prop && prop->itemKind == 7 && item->GetParent() == GetEquipment());
}

CItem* CContainer::FindSpirit(int spirit, bool inventory, bool equipment, bool bank) {
    CItem* found = nullptr;
    ForEachAdmitted(inventory, equipment, bank, false, [&](CItem* item) {
        const PropItem* prop = item->GetProp();
        // A spirit item lying in a pack is its own candidate. For an equippable item the candidate
        // is what sits in its first slot, so the result may be an item nested inside the one
        // visited. A spirit of 0 accepts any spirit item.
        CItem* candidate = item->IsSpiritItem() ? item : (prop && prop->equipPart >= 0 ? item->GetItemAt(0) : nullptr);
        if (candidate && candidate->IsSpiritItem() && (spirit == 0 || candidate->m_nSpirit == spirit))
            found = candidate;
        return !found;
    });
    return found;
}

// Looks only into the first slot of equippable items, never at spirit items lying loose in a pack,
// and skips closed slots. What it returns is the item in that slot, not the equipment around it.
CItem* CContainer::FindEquipSpirit(int spirit, bool inventory, bool equipment, bool bank) {
    CItem* found = nullptr;
    ForEachAdmitted(inventory, equipment, bank, true, [&](CItem* item) {
        const PropItem* prop = item->GetProp();
        if (!prop || prop->equipPart < 0 || item->GetPackSize() == 0) return true;
        CItem* socket = item->GetItemAt(0);
        if (socket && socket->IsSpiritItem() && (spirit == 0 || socket->m_nSpirit == spirit)) found = socket;
        return !found;
    });
    return found;
}

int CContainer::GetEmptyInventorySlotCount() {
    CBag* inventory = GetInventory();
    return inventory->GetEmptySlotCount(std::min(inventory->GetPackCount(), inventory->GetPackSize()));
}

// ---- Lists and checks against items already chosen

unsigned CContainer::FirstInPack(CBag& bag, int index, int count, const std::vector<unsigned>& excluded, int level) {
    const int open = std::min(bag.GetPackCount(), bag.GetPackSize());
    for (int i = 0; i < open; ++i) {
        const CItem* item = bag.GetItemAt(i);
        if (!item || item->GetIndex() != index || item->GetSpecialLevel() < level || item->GetItemNum() < count)
            continue;
        if (std::find(excluded.begin(), excluded.end(), item->GetId()) == excluded.end()) return item->GetId();
    }
    return 0;
}

unsigned CContainer::IsCheckInventoryItem(int index, int count, const std::vector<unsigned>& excluded, int level) {
    return FirstInPack(*GetInventory(), index, count, excluded, level);
}

unsigned CContainer::IsCheckEquipItem(int index, int count, const std::vector<unsigned>& excluded, int level) {
    return FirstInPack(*GetEquipment(), index, count, excluded, level);
}

// Here the amount is judged over all stacks, so the search for an id then passes a count of 0.
// Needing 5 with stacks of 2 and 3 succeeds and returns the id of the first one not excluded.
// Equipment is searched before the inventory.
unsigned CContainer::IsGetItemCount(int index, int needed, const std::vector<unsigned>& excluded, int level) {
    if (SumEnhanceItemNum(index, level) < needed) return 0;
    if (unsigned id = FirstInPack(*GetEquipment(), index, 0, excluded, level)) return id;
    return FirstInPack(*GetInventory(), index, 0, excluded, level);
}

// The two lists grow in step: ids[i] lies in pack packs[i], provided both had the same length on
// entry. Neither is cleared here.
void CContainer::FindItemIndex(int index, int level, std::vector<unsigned long>& ids, std::vector<short>& packs) {
    for (int n : {kEquipment, kInventory}) {
        if (!IsMade(n)) continue;
        CBag& bag = m_aBag[n];
        const int open = std::min(bag.GetPackCount(), bag.GetPackSize());
        for (int i = 0; i < open; ++i) {
            const CItem* item = bag.GetItemAt(i);
            if (!item || item->GetIndex() != index || item->GetSpecialLevel() < level) continue;
            ids.push_back(item->GetId());
            packs.push_back(static_cast<short>(n));
        }
    }
}

// Adds each matching prop index once, also checking what out already held. The return value is the
// inventory's open count, not the number of indexes added. match is a plain function pointer, so
// the lambdas passed in cannot capture and receive the wanted value as an argument.
int CContainer::AppendInventoryIndexes(bool (*match)(const PropItem&, int), int value, std::vector<unsigned>& out) {
    CBag* inventory = GetInventory();
    const int open = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    for (int i = 0; i < open; ++i) {
        const CItem* item = inventory->GetItemAt(i);
        const PropItem* prop = item ? item->GetProp() : nullptr;
        if (!prop || !match(*prop, value)) continue;
        const unsigned index = static_cast<unsigned>(item->GetIndex());
        if (std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
    }
    return inventory->GetPackCount();
}

int CContainer::GetItemKindList(int kind, std::vector<unsigned>& out) {
    out.clear();
    return AppendInventoryIndexes([](const PropItem& prop, int v) { return prop.itemKind == v; }, kind, out);
}

// Unlike GetItemKindList this does not clear out first, so calls for several kinds collect into
// one list.
int CContainer::GetItemKind2List(int kind2, std::vector<unsigned>& out) {
    return AppendInventoryIndexes([](const PropItem& prop, int v) { return prop.itemKind2 == v; }, kind2, out);
}

// Works as a test for presence: out gains the index once if any open inventory slot has it, and is
// otherwise left as it was.
void CContainer::GetItemIndexList(int index, std::vector<unsigned>& out) {
    CBag* inventory = GetInventory();
    const int open = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    for (int i = 0; i < open; ++i) {
        const CItem* item = inventory->GetItemAt(i);
        const PropItem* prop = item ? item->GetProp() : nullptr;
        if (prop && prop->index == index) {
            out.push_back(static_cast<unsigned>(index));
            return;
        }
    }
}

// ---- Into the inventory

CItem* CContainer::AddItemToInventory(CItem* item, int pack) {
    if (pack == -1) pack = kInventory;
    if (!item || pack != kInventory) return nullptr;
    CBag* inventory = GetInventory();
    const int open = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    if (open <= 0) return nullptr;
    CItem* slot = inventory->AddItem(item, 0, open);
    // Null also covers a stack that went in only partly: what did not fit is still in item, and
    // the units already placed stay placed. The comparison with slot lets through an item that is
    // itself the slot returned.
    if (!slot || (!item->IsEmpty() && item != slot)) return nullptr;
    return slot;
}

CItem* CContainer::AddItemToEmptyInventory(CItem* item, int pack) {
    if (pack == -1) pack = kInventory;
    if (!item || pack != kInventory) return nullptr;
    CBag* inventory = GetInventory();
    const int open = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    if (open <= 0) return nullptr;
    return inventory->AddItemToEmptySlot(item, 0, open);
}

// If the starting pack refuses the slot, the same slot number is tried in the following packs up
// to the bank, so an item meant for the inventory can end up in the bank. The result on success is
// the item passed in, not the slot that was filled.
CItem* CContainer::AddItemToInventorySlot(CItem* item, int pack, int slot) {
    if (pack == -1) pack = kInventory;
    if (!item || (pack != kInventory && pack != kBank)) return nullptr;
    for (int n = pack; n <= kBank; ++n)
        if (Bag(n).SetItemAt(slot, item)) return item;
    return nullptr;
}

bool CContainer::MoveItemFormGuildBank(CItem* item, int pack, int slot) {
    // The slot must be free beforehand, so nothing lying there is replaced.
    if (pack != kInventory || GetInventory()->GetItemAt(slot)) return false;
    return AddItemToInventorySlot(item, kInventory, slot) != nullptr;
}

// A count of 0 empties the slot. An item of unlimited use keeps its count, and the call still
// reports success.
bool CContainer::SetItemNum(CItem* item, unsigned count) {
    if (!item) return false;
    if (item->IsUnlimitedUse()) return true;
    // The server's count is 32 bits wide; one past the largest stack the item can hold would turn
    // negative and empty the slot, so it is refused and the stack kept.
    if (count > static_cast<unsigned>(std::numeric_limits<int>::max())) {
        CLogText::LogMobile(plat::core::kInfo, "item 0x%x: count %u is past any stack; kept at %d", item->GetId(),
                            count, item->GetItemNum());
        return false;
    }
    item->SetItemNum(static_cast<int>(count));
    if (item->GetItemNum() <= 0) item->Empty(true);
    if (m_fTotalWeight < 0) m_fTotalWeight = 0;
    return true;
}

// Answers 1 when the whole stack fits and -1 when it does not, without moving anything. The first
// empty open slot settles it, as does finding the item itself already there.
int CContainer::TestAddItemToInventory(CItem* item) {
    if (!item) return -1;
    CBag* inventory = GetInventory();
    const int open = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    const PropItem* prop = item->GetProp();
    int room = 0;
    for (int i = 0; i < open; ++i) {
        CItem* slot = inventory->GetItemAt(i);
        if (!slot || slot == item) return 1;
        if (!slot->IsSameKind(item) || !prop) continue;
        const int limit = prop->stackMax;
        if (limit == -1) return 1;
        // Room is added up over several stacks. With a limit of 100, stacks of 95 and 90 give 5
        // and then 15, which is enough for 12 units. A limit of -1 means that a single stack of
        // the same kind takes any amount.
        if (slot->GetItemNum() < limit) room += limit - slot->GetItemNum();
        if (room >= item->GetItemNum()) return 1;
    }
    return -1;
}

int CContainer::TestAddArrayToInventory(CItem* items, int n) {
    std::vector<CItem*> list;
    for (int i = 0; items && i < n; ++i) list.push_back(&items[i]);
    return TestAddListToInventory(list);
}

int CContainer::TestAddPackToInventory(CItem* pack) {
    std::vector<CItem*> list;
    for (int i = 0; pack && i < pack->GetPackSize(); ++i)
        if (CItem* item = pack->GetItemAt(i)) list.push_back(item);
    return TestAddListToInventory(list);
}

// Tests all entries together and leaves both the entries and the inventory unchanged. A list with
// nothing filled in it fits. The cheap answers come first: three entries and three empty slots
// give 1 at once, and too few empty slots with no stack that takes more give -1. Only the cases
// between are played through.
int CContainer::TestAddListToInventory(const std::vector<CItem*>& items) {
    auto filled = [](const CItem* item) { return !item->IsEmpty() && item->GetIndex() != 0; };
    const int wanted = static_cast<int>(std::count_if(items.begin(), items.end(), filled));
    if (wanted == 0) return 1;
    CBag* inventory = GetInventory();
    const int open = std::min(inventory->GetPackCount(), inventory->GetPackSize());
    int stacksWithRoom = 0, empty = 0;
    for (int i = 0; i < open; ++i) {
        CItem* slot = inventory->GetItemAt(i);
        if (!slot) {
            if (++empty >= wanted) return 1;
        } else if (slot->IsAddItem()) {
            ++stacksWithRoom;
        }
    }
    if (stacksWithRoom == 0) return -1;
    // Play the adds on a scratch copy of the open slots (index, count, level and crystal values are all
    // stacking looks at).
    auto stand_in = [](const CItem& from, CItem& to) {
        to.SetItem(from.GetIndex());
        to.SetItemNum(from.GetItemNum());
        to.SetSpecialLevel(from.GetSpecialLevel());
        to.SetCrystalParams(from.GetCrystalParam1(), from.GetCrystalParam2());
    };
    CItem scratch;
    scratch.SetPackSize(open, true);
    for (int i = 0; i < open; ++i) {
        CItem* slot = inventory->GetItemAt(i);
        if (!slot) continue;
        CItem copy;
        stand_in(*slot, copy);
        scratch.SetItemAt(i, &copy);
    }
    int result = -1, start = 0;
    for (CItem* entry : items) {
        if (!filled(entry)) continue;
        start = scratch.TestAddItem(entry, start, 0);
        if (start < 0) return -1;
        CItem copy;
        stand_in(*entry, copy);
        scratch.AddItem(&copy, start, 0);
        result = 1;
    }
    return result;
}

// ---- Equipment

CItem* CContainer::SetEquipItem(CItem* item, int slot) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop || prop->equipPart < 0) return nullptr;
    CBag* equipment = GetEquipment();
    CBag* inventory = GetInventory();
    // Read before anything moves, because the item's inventory position is needed for
    // ShowEquipSwap at the end. -1 means that the item came from elsewhere.
    const int from = item->GetParent() == inventory ? inventory->GetItemSlotIndex(item) : -1;
    int target = prop->equipPart;
    if (slot == prop->equipPart || (prop->equipPart2 >= 0 && slot == prop->equipPart2)) target = slot;
    // A free second part is preferred to displacing something. With parts 10 and 11, 10 worn and
    // 11 free, asking for 10 gives 11; with both worn, asking for 11 replaces what is in 11.
    if (equipment->GetItemAt(target) && prop->equipPart2 >= 0 && !equipment->GetItemAt(prop->equipPart2))
        target = prop->equipPart2;
    if (target < 0 || target >= equipment->GetPackSize()) return nullptr;
    CItem* worn = equipment->GetItemAt(target);
    if (!worn) return equipment->SetItemAt(target, item);

    // The displaced item goes into the inventory. An item that comes from elsewhere into a full
    // inventory would lose it: nothing is equipped then.
    if (from < 0 && TestAddItemToInventory(worn) < 0) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: the item it would displace has no room in the inventory",
                            item->GetId());
        return nullptr;
    }
    // The worn item is copied before its slot is emptied. The copy is what goes back if the new
    // item is refused, and what goes into the inventory if it is accepted.
    CItem held;
    if (!held.Copy(worn)) return nullptr;
    worn->Empty(true);
    CItem* placed = equipment->SetItemAt(target, item);
    if (!placed) {
        equipment->SetItemAt(target, &held);
        return nullptr;
    }
    if (!AddItemToInventory(&held, kInventory))
        CLogText::LogMobile(plat::core::kInfo, "item %u: the displaced item %u found no inventory slot", item->GetId(),
                            held.GetId());
    ShowEquipSwap(from, target);
    return placed;
}

// Puts a new item that carries only the index into the item's first part. What was worn there is
// emptied and not kept, and the item passed in is not moved.
bool CContainer::SetEquipFakeItem(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop || prop->equipPart < 0) return false;
    CItem fake(item->GetIndex());
    CItem* slot = GetEquipment()->GetItemAt(prop->equipPart);
    if (slot) slot->Empty(true);
    GetEquipment()->SetItemAt(prop->equipPart, &fake);
    return true;
}

bool CContainer::SetUnEquipFakeItem(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    if (!prop || prop->equipPart < 0) return false;
    if (CItem* slot = GetEquipment()->GetPackItem(prop->equipPart)) slot->Empty(true);
    return true;
}

// ---- Moving between packs

CItem* CContainer::MoveItem(CItem* item, unsigned newId, int n, int from, int to, int slot) {
    CBag* source = GetBag(from);
    CBag* target = GetBag(to);
    if (!item || !source || !target || item->IsEmpty() || item->GetParent() != source) {
        CLogText::LogMobile(plat::core::kInfo, "item move: the item is not in pack %d", from);
        return nullptr;
    }
    if (slot < 0 || slot >= target->GetPackSize() || n <= 0 || n > item->GetItemNum()) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: a move of %d units to slot %d of pack %d is refused",
                            item->GetId(), n, slot, to);
        return nullptr;
    }
    if (n == item->GetItemNum()) return target->AddItem(item, slot, 0);
    CItem part;
    part.Copy(item);
    part.SetId(newId);
    part.SetItemNum(n);
    CItem* placed = target->AddItem(&part, slot, 0);
    // Only what went is taken from the source.
    const int moved = n - (part.IsEmpty() ? 0 : part.GetItemNum());
    if (moved > 0) item->AddItemNum(-moved);
    return placed;
}

// True means that the request was dealt with, not that the item has changed its pack: the result
// of MoveItem is not passed on. False comes from a null item, a worn item that may not be taken
// off, a refused equip or an unknown target pack.
bool CContainer::MoveItemAfterTest(CItem* item, unsigned newId, int n, int from, int to, int slot) {
    if (!item) return false;
    if (from == kEquipment && !CanUnequipItem(item)) return false;
    if (to == kEquipment) {
        if (from != kEquipment && !SetEquipItem(item, slot)) return false;
        return true;
    }
    // Nothing is put into the repurchase pack here; the units only leave the source. With a newId
    // the stack loses n units and is emptied when none remain; without one the whole item goes.
    if (to == kRepurchase) {
        if (newId != 0) {
            item->AddItemNum(-n);
            if (item->GetItemNum() <= 0) item->Empty(true);
        } else {
            item->Empty(true);
        }
        return true;
    }
    CBag* target = GetBag(to);
    if (!target) return false;
    // Without a given slot the target pack is asked for one. The move then happens only between
    // the inventory and one of the three banks, or from the equipment to the inventory. For other
    // pairs, or without room, the item stays where it is.
    if (slot == -1 || from == kRepurchase) {
        const int found = target->TestAddItem(item, 0, 0);
        const bool banking = (from == kInventory && (to == kBank || to == kMaterialBank || to == kGemBank)) ||
                             ((from == kBank || from == kMaterialBank || from == kGemBank) && to == kInventory) ||
                             (from == kEquipment && to == kInventory);
        if (found >= 0 && banking) MoveItem(item, newId, n, from, to, found);
        return true;
    }
    MoveItem(item, newId, n, from, to, slot);
    // What the owner holds may have changed with it.
    if (from == kEquipment && m_pOwner) ItemWorld().SetMotionForActiveItem(*m_pOwner);
    return true;
}

// ---- Forms

bool CContainer::ReadPacks(CAr& ar, bool bot) {
    for (int n = kEquipment; n <= kGemBank; ++n) {
        // The packs follow each other with no length between them, so after a failed one the start
        // of the next is unknown and reading stops. The packs read before it keep what they got.
        const bool read = bot ? Bag(n).SerializeBotClient(ar) : Bag(n).SerializeClient(ar);
        if (!read) {
            CLogText::LogMobile(plat::core::kInfo, "item packs: pack %d is cut short or refused", n);
            return false;
        }
    }
    // Each pack registered its ids as it was read.
    LinkingAllItem();
    return true;
}

bool CContainer::SerializeClient(CAr& ar) {
    if (!ar.IsStoring()) return ReadPacks(ar, false);
    // The same order as in ReadPacks. Changing one loop without the other would put items into the
    // wrong packs.
    for (int n = kEquipment; n <= kGemBank; ++n) Bag(n).SerializeClient(ar);
    return true;
}

// This form is only read: storing writes nothing and still reports success.
bool CContainer::SerializeBotClient(CAr& ar) {
    if (ar.IsStoring()) return true;
    return ReadPacks(ar, true);
}

bool CContainer::ReadLoginPacks(CAr& ar, bool botMode) {
    // Every slot goes: the map goes first and whole, so the slots have nothing to take out of it, and
    // each pack is emptied once, as it is read (it relinks the slots it keeps); the packs the read does
    // not reach, however it ends, are emptied at their login sizes.
    m_mapId.clear();
    m_mapId.reserve(512); // room for every login slot
    for (int n = 0; n < kPackCount; ++n)
        if (IsMade(n)) m_aBag[n].m_pContainer = this;
    struct EmptyUnread {
        CContainer* container = nullptr;
        int next = 0;
        ~EmptyUnread() {
            for (; next < kPackCount; ++next) container->Bag(next).SetPackSize(kLoginPackSizes[next], true);
        }
    } unread{this};
    for (int n = kEquipment; n <= kGemBank; ++n) {
        // Advanced before the read, because ReadLoginPack empties its own pack even when it fails.
        // If pack 2 fails, next is 3 and the destructor empties packs 3 and up; it does so on an
        // exception too. After a full read it covers whatever packs lie beyond the last one read.
        unread.next = n + 1;
        if (!Bag(n).ReadLoginPack(ar, botMode, kLoginPackSizes[n])) {
            CLogText::LogMobile(plat::core::kInfo, "item packs: pack %d is cut short or refused", n);
            return false;
        }
    }
    return true;
}

bool CContainer::SerializeInfo(CAr& ar) {
    return GetEquipment()->Serialize(ar);
}

// drawnFromParts is not in the data, so writer and reader must be given the same value. With it
// set, a count byte and the entries come first; either way a word closes the form.
bool CContainer::SerializeAround(CAr& ar, bool drawnFromParts) {
    CBag* equipment = GetEquipment();
    if (ar.IsStoring()) {
        if (drawnFromParts) {
            // The count is known only after the loop, so a 0 holds its place and is overwritten
            // through this offset. At most 16 slots qualify, which fits the byte.
            const unsigned countAt = ar.GetOffset();
            ar.PutByte(0);
            int written = 0;
            for (int s = 0; s < kEquipmentSlots; ++s) {
                CItem* item = equipment->GetItemAt(s);
                // Only slot 2 and slots 10 to 24 are sent. With items in slots 2, 5 and 12 the
                // count is 2 and each entry takes 12 bytes, so with the count byte and the closing
                // word the form is 1 + 24 + 2 = 27 bytes.
                if (!item || !(s == 2 || (s >= 10 && s <= 24))) continue;
                ar.PutByte(static_cast<unsigned char>(s));
                ar.PutWord(static_cast<unsigned short>(item->GetIndex()));
                ar.PutByte(static_cast<unsigned char>(item->GetSpecialLevel()));
                ar.PutInt64(item->GetExpireTime());
                ++written;
            }
            ar.SetByte(countAt, static_cast<unsigned char>(written));
        }
        ar.PutWord(0);
        return true;
    }
    // Done whatever the flag says, so the previous equipment is gone even when no entries follow.
    equipment->SetPackSize(kEquipmentSlots, true);
    if (drawnFromParts) {
        const int count = ar.GetByte();
        for (int i = 0; i < count && !ar.IsShortRead(); ++i) {
            const int s = ar.GetByte();
            const int index = ar.GetWord();
            const int level = ar.GetByte();
            const long long expiry = ar.GetInt64();
            // All four fields are read before an entry is judged, so a skipped one still leaves
            // the archive at the start of the next.
            if (ar.IsShortRead() || index == 0) continue;
            // The first entry for a slot wins and a later one for it is dropped. Slot numbers past
            // the pack are dropped as well, without failing the read.
            if (s >= kEquipmentSlots || equipment->GetItemAt(s)) {
                CLogText::LogMobile(plat::core::kInfo, "around equipment: an entry for slot %d is dropped", s);
                continue;
            }
            CItem item(index);
            item.SetSpecialLevel(level);
            item.SetExpireTime(expiry);
            equipment->SetItemAt(s, &item);
        }
    }
    // The closing word is read only to step over it. If the data was cut short the result is
    // false, but the entries set before that remain.
    ar.GetWord();
    return !ar.IsShortRead();
}
