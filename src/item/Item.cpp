/*
 * Holds the state of one item, from its property record and wire forms to its rules and expiry. An
 * index selects a property record that is looked up on first need, cached, and then consulted by
 * nearly every rule and value below. Items nest: an item owns a pack of slots that are items
 * themselves, so reading and writing a record recurses through the pack form. A slot with an id is
 * also known to its container's id map, so code that changes or clears an id must first take the
 * old one out. Reading fills fields in wire order, and the index has to be known before the
 * property-dependent tail can be decoded.
 */
#include "item/Item.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropMisc.h"
#include "data/PropTooltipUseItem.h"
#include "item/Container.h"
#include "item/ItemWorld.h"
#include "shell/SystemNotice.h"

namespace {

// The equipment tail after its name: colour, level, 3 base and 10 option slots, three u64.
constexpr unsigned kEquipmentBlock = 4 + 1 + 3 * 5 + 10 * 7 + 3 * 8;
// The whole size of a bot record as SerializeBot writes it: 4 bytes of id, 2 of index and 2 of
// count. ReadPackForm multiplies by it to judge whether the announced records can fit, so it must
// change together with that form.
constexpr unsigned long long kMinShortRecordBytes = 8;

} // namespace

// The members start as Init leaves them.
CItem::CItem() = default;

CItem::CItem(int index) {
    m_nIndex = index;
    if (index != 0) InitProp();
}

// A null ground item gives index 0, which leaves the item without a property.
CItem::CItem(CItemRes2D* res) {
    SetItem(res ? ItemWorld().GetGroundItemIndex(*res) : 0);
}

CItem::~CItem() {
    // The slots go first (each leaves the map as it goes), then this item.
    m_vecPack.clear();
    // ForgetSlot erases the entry only when the map points at this very item, so an id that has
    // since moved to another slot keeps its entry there.
    if (m_pContainer && m_dwId != 0) m_pContainer->ForgetSlot(this);
}

// Makes this a stand-alone item of the index. ForgetIds has to run while m_pContainer is still
// set: once the pointer is null, Init skips its own removal from the map and the old entry would
// point at a slot that no longer has that id.
void CItem::SetItem(int index) {
    ForgetIds();
    m_pContainer = nullptr;
    m_pParent = nullptr;
    Init();
    m_nIndex = index;
    if (index != 0) InitProp();
}

// An unchanged index returns early and keeps the cached property with the level and prices copied
// from it. A changed one drops the cache first, otherwise InitProp would copy from the record of
// the previous index.
void CItem::SetIndex(int index) {
    if (index == m_nIndex) return;
    m_nIndex = index;
    m_pProp = nullptr;
    m_bPropLooked = false;
    InitProp();
}

// Resets what the record carries. The coin-price copy and the expiry cache keep their values.
void CItem::Init() {
    // Must precede the clearing of m_dwId below, since the id is the key under which the map holds
    // this slot.
    if (m_pContainer && m_dwId != 0) m_pContainer->ForgetSlot(this);
    // Remembers the property with its index and record generation before all three are reset. A
    // slot that is cleared and then filled with the same index again gets its record back in
    // LookUpProp without a table search.
    if (m_bPropLooked && m_pProp) {
        m_pKeptProp = m_pProp;
        m_nKeptPropIndex = m_nIndex;
        m_nKeptPropGeneration = m_nPropGeneration;
    }
    m_pProp = nullptr;
    m_bPropLooked = false;
    m_bModification = false;
    m_bEmpty = false;
    DropSlots();
    m_nPackSize = 0;
    m_dwId = 0;
    m_nSpirit = 0;
    m_nIndex = 0;
    m_nItemNum = 1;
    m_dwColor = 0;
    m_nSpecialLevel = 0;
    m_nReqLevel = 0;
    m_nPrice = 0;
    m_nCrystalParam1 = 0;
    m_nCrystalParam2 = 0;
    m_nExpireTime = 0;
    m_nProtectionTime = 0;
    m_nExtraInt = 0;
    m_strName.clear();
    m_bLock = false;
    // Cleared slots are all zero bytes: the arrays are cleared whole.
    static_assert(std::is_trivially_copyable_v<ItemAttrModif>);
    std::memset(static_cast<void*>(m_aAttrModif), 0, sizeof m_aAttrModif);
    std::memset(static_cast<void*>(m_aAttrModifEx), 0, sizeof m_aAttrModifEx);
    m_byFlag1 = 0;
    m_byFlag2 = 0;
    m_bDummy = false;
    m_nSlateExp = 0;
    m_nExtraValue1 = 0;
    m_nExtraValue2 = 0;
}

// Copies the property's values into the item, where they can later differ from the record. Without
// a property the earlier copies stay. The belonging type is bits 7 and 8 of the flags: 0x100 >> 7
// is 2, and 2 & 3 gives type 2, the one SetEquipBelonging acts on.
void CItem::InitProp() {
    m_bPropLooked = false;
    PropItem* prop = GetProp();
    if (!prop) return;
    m_nReqLevel = prop->reqLevel;
    m_nPrice = prop->price;
    m_nCoinPrice = prop->GetCoinPrice();
    SetBelongingType((prop->flags >> 7) & 3);
}

// Finds the property once per index. The kept pointer is reused only when index and generation
// both match, because a pointer from an earlier generation of the records may no longer be valid.
// A failed search is remembered too: m_bPropLooked becomes true with a null pointer, so the table
// is not searched again until the flag is cleared.
PropItem* CItem::LookUpProp() {
    if (m_nIndex == 0) return nullptr;
    if (!m_bPropLooked) {
        if (m_pKeptProp && m_nKeptPropIndex == m_nIndex && m_nKeptPropGeneration == CPropCtrl::GetRecordsGeneration()) {
            m_pProp = m_pKeptProp;
            m_nPropGeneration = m_nKeptPropGeneration;
        } else {
            m_nPropGeneration = CPropCtrl::GetRecordsGeneration();
            CPropItem* table = CPropItem::GetInstance();
            m_pProp = table ? table->GetPropItem(m_nIndex) : nullptr;
        }
        m_bPropLooked = true;
    }
    return m_pProp;
}

// The old id leaves the map before the field changes, as ForgetSlot needs it to find the entry.
// The new id is registered only for a filled slot inside a pack: a root pack has no parent, and an
// emptied slot must not be reachable by id. Passing false keeps AddItemId from clearing the id
// just set.
void CItem::SetId(unsigned id) {
    if (id == m_dwId) return;
    if (m_pContainer && m_dwId != 0) m_pContainer->ForgetSlot(this);
    m_dwId = id;
    if (m_pContainer && m_pParent && !m_bEmpty && id != 0) m_pContainer->AddItemId(this, false);
}

CMover2D* CItem::GetOwner() const {
    return m_pContainer ? m_pContainer->GetOwner() : nullptr;
}

// Returns the units that did not fit. With a stack limit of 100 and a count of 95, adding 10 gives
// 105, so the count becomes 100 and 5 comes back. A stack limit of 0 or less means no limit. A
// negative n lowers the count and returns 0. An item whose count is already 0 or less is left
// untouched and also returns 0.
int CItem::AddItemNum(int n) {
    if (m_nItemNum <= 0) return 0;
    SetModification();
    m_nItemNum += n;
    if (n <= 0) return 0;
    const PropItem* prop = GetProp();
    if (prop && prop->stackMax > 0 && m_nItemNum > prop->stackMax) {
        const int overflow = m_nItemNum - prop->stackMax;
        m_nItemNum = prop->stackMax;
        return overflow;
    }
    return 0;
}

bool CItem::IsLock(bool notice) const {
    if (m_bLock && notice)
        ShowSystemNotice(LocalText("잠김상태이므로 이용할 수 없습니다."), {255, 255, 128}, 6, {0, 0, 0}, true, 3.0f,
                         false);
    return m_bLock;
}

// The result tells whether the flag applies to this item at all, not its new value: anything but a
// weapon or armor is left unchanged and gives false.
bool CItem::SetUnidentified(bool on) {
    if (!IsWeaponAndArmor()) return false;
    SetFlag1(kFlagUnidentified, on);
    return true;
}

// Only belonging type 2 becomes bound here. The result is the state of the flag, so an item of
// another type that already carries it still gives true.
bool CItem::SetEquipBelonging() {
    if (GetBelongingType() == 2) {
        SetFlag1(kFlagEquipBelonging, true);
        SetModification();
    }
    return (m_byFlag1 & kFlagEquipBelonging) != 0;
}

void CItem::Validate() {
    m_bEmpty = false;
    SetModification();
}

void CItem::SetModification() {
    // Marks the item and its parents up to the root, stopping at the first one already marked
    // because everything above it is taken to be marked as well. Clearing a parent's mark while a
    // child keeps its own would therefore stop the child's later changes from reaching that
    // parent.
    for (CItem* item = this; item && !item->m_bModification; item = item->m_pParent) item->m_bModification = true;
}

// ---- Serialised forms

bool CItem::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        WriteRecord(ar);
        return true;
    }
    return ReadKeepingIds(true, [&] { return ReadRecord(ar, GetNestingLevel()); });
}

// The field order must match ReadRecord exactly, as nothing in the record names its fields. Index
// and count travel as 16 bits, so values above 65535 do not survive. The tail is present only when
// the index has a property, hence both ends need property records that agree.
void CItem::WriteRecord(CAr& ar) {
    ar.PutUnsigned(m_dwId);
    ar.PutWord(static_cast<unsigned short>(m_nIndex));
    ar.PutWord(static_cast<unsigned short>(m_nItemNum));
    ar.PutWord(static_cast<unsigned short>(GetFlagWord()));
    ar.PutInt64(m_nExpireTime);
    ar.PutInt(m_nExtraInt);
    ar.PutBool(m_bLock);
    if (const PropItem* prop = GetProp()) WriteTail(ar, *prop);
    WritePackForm(ar, IsBag());
}

// SetIndex comes before the tail because the property it selects decides which tail fields follow.
bool CItem::ReadRecord(CAr& ar, int level) {
    m_dwId = ar.GetUnsigned();
    SetIndex(ar.GetWord());
    m_nItemNum = ar.GetWord();
    SetFlagWord(ar.GetWord());
    m_nExpireTime = ar.GetInt64();
    m_nExtraInt = ar.GetInt();
    m_bLock = ar.GetBool();
    if (const PropItem* prop = GetProp()) {
        ReadTail(ar, *prop);
        // Caps a count from the wire at the stack limit, so 120 with a limit of 99 becomes 99;
        // dummy items keep the count they were sent with.
        if (!IsDummy() && prop->stackMax > 0 && m_nItemNum > prop->stackMax) m_nItemNum = prop->stackMax;
    }
    if (ar.IsShortRead()) return false;
    return ReadPackForm(ar, level, IsBag(), false);
}

namespace {

enum class ETail { None, Level, Colour, NameColour, Crystal, Equipment };

// Chooses the extra fields that follow the common part of a record. The second kind is tested
// first and wins: an item of kind 8 with second kind 75 has the level tail, not the equipment one.
// ReadTail and WriteTail both switch on this result, which keeps the two directions in step.
ETail TailOf(const PropItem& prop) {
    if (prop.itemKind2 == 75) return ETail::Level;
    switch (prop.itemKind) {
    case 7: return ETail::Colour;
    case 8:
    case 9:
    case 39:
    case 54:
    case 58:
    case 68: return ETail::Equipment;
    case 10: return ETail::NameColour;
    case 31: return ETail::Crystal;
    case 37:
    case 42: return ETail::Level;
    default: return ETail::None;
    }
}

} // namespace

void CItem::ReadTail(CAr& ar, const PropItem& prop) {
    switch (TailOf(prop)) {
    case ETail::None: break;
    case ETail::Level: m_nSpecialLevel = ar.GetByte(); break;
    case ETail::Colour: m_dwColor = ar.GetUnsigned(); break;
    case ETail::NameColour:
        ar.GetString(m_strName);
        m_dwColor = ar.GetUnsigned();
        break;
    case ETail::Crystal:
        m_nSpecialLevel = ar.GetByte();
        ar.GetString(m_strName);
        m_aAttrModif[0].nAttribute = ar.GetByte();
        m_aAttrModif[0].dValue = ar.GetFloat();
        // The value type of a base attribute is not on the wire, so the reader supplies 3 here and
        // in the equipment tail; option attributes carry their own.
        m_aAttrModif[0].nValueType = 3;
        break;
    case ETail::Equipment: {
        ar.GetString(m_strName);
        // The fixed part after the name, decoded where it lies (or, cut short, the read that fails).
        unsigned char block[kEquipmentBlock];
        const unsigned char* at = block;
        // With all 114 bytes present (4 + 1 + 15 + 70 + 24) they are decoded straight from the
        // archive's buffer. The pointer has to be taken before the offset moves past the block.
        if (ar.GetBytesLeft() >= sizeof block) {
            at = ar.GetCurBuffer();
            ar.SetOffset(ar.GetOffset() + static_cast<unsigned>(sizeof block));
        } else if (!ar.Read(block, sizeof block)) {
            return;
        }
        // Copies as many bytes as the target's type has, with no alignment needed. The types of
        // the fields passed in thus define the layout: widening one would shift every field after
        // it. This is why the level and attribute numbers go through the one-byte variable.
        auto take = [&at](auto& value) {
            std::memcpy(&value, at, sizeof value);
            at += sizeof value;
        };
        float value = 0;
        unsigned char byte = 0;
        take(m_dwColor);
        take(byte);
        m_nSpecialLevel = byte;
        for (ItemAttrModif& modif : m_aAttrModif) {
            take(byte);
            modif.nAttribute = byte;
            take(value);
            modif.dValue = value;
            modif.nValueType = 3;
        }
        for (ItemAttrModif& modif : m_aAttrModifEx) {
            take(byte);
            modif.nAttribute = byte;
            take(byte);
            modif.nValueType = byte;
            take(modif.byFlag);
            take(value);
            modif.dValue = value;
        }
        take(m_nSlateExp);
        take(m_nExtraValue1);
        take(m_nExtraValue2);
        break;
    }
    }
}

void CItem::WriteTail(CAr& ar, const PropItem& prop) const {
    switch (TailOf(prop)) {
    case ETail::None: break;
    case ETail::Level: ar.PutByte(static_cast<unsigned char>(m_nSpecialLevel)); break;
    case ETail::Colour: ar.PutUnsigned(m_dwColor); break;
    case ETail::NameColour:
        ar.PutString(m_strName);
        ar.PutUnsigned(m_dwColor);
        break;
    case ETail::Crystal:
        ar.PutByte(static_cast<unsigned char>(m_nSpecialLevel));
        ar.PutString(GetName(true));
        ar.PutByte(static_cast<unsigned char>(m_aAttrModif[0].nAttribute));
        ar.PutFloat(static_cast<float>(m_aAttrModif[0].dValue));
        break;
    case ETail::Equipment:
        ar.PutString(m_strName);
        ar.PutUnsigned(m_dwColor);
        ar.PutByte(static_cast<unsigned char>(m_nSpecialLevel));
        for (const ItemAttrModif& modif : m_aAttrModif) {
            ar.PutByte(static_cast<unsigned char>(modif.nAttribute));
            ar.PutFloat(static_cast<float>(modif.dValue));
        }
        for (const ItemAttrModif& modif : m_aAttrModifEx) {
            ar.PutByte(static_cast<unsigned char>(modif.nAttribute));
            ar.PutByte(static_cast<unsigned char>(modif.nValueType));
            ar.PutByte(modif.byFlag);
            ar.PutFloat(static_cast<float>(modif.dValue));
        }
        ar.PutUInt64(m_nSlateExp);
        ar.PutUInt64(m_nExtraValue1);
        ar.PutUInt64(m_nExtraValue2);
        break;
    }
}

bool CItem::SerializePack(CAr& ar) {
    if (ar.IsStoring()) {
        WritePackForm(ar, IsBag());
        return true;
    }
    return ReadKeepingIds(false, [&] { return ReadPackForm(ar, GetNestingLevel(), IsBag(), false); });
}

void CItem::WritePackForm(CAr& ar, bool withOpenCount) {
    ar.PutByte(static_cast<unsigned char>(m_nPackSize));
    if (withOpenCount) ar.PutByte(static_cast<unsigned char>(GetOpenCount()));
    if (m_nPackSize == 0) return;
    // The number of filled slots is known only after the loop, so a 0 holds its place and is
    // overwritten at the end. A pack of 3 with slots 0 and 2 filled writes size 3, a placeholder,
    // slot 0 and its record, slot 2 and its record, then sets the placeholder to 2.
    const unsigned countAt = ar.GetOffset();
    ar.PutByte(0);
    int written = 0;
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        CItem* slot = GetItemAt(i);
        if (!slot) continue;
        ar.PutByte(static_cast<unsigned char>(i));
        slot->WriteRecord(ar);
        ++written;
    }
    ar.SetByte(countAt, static_cast<unsigned char>(written));
}

// Reads a pack form into this item at a nesting level. The slots are replaced only by a size above 0;
// a filled count the bytes left cannot hold, or a pack below a socket, refuses the rest of the archive.
bool CItem::ReadPackForm(CAr& ar, int level, bool withOpenCount, bool shortRecords, int emptiedSize) {
    const int size = ar.GetByte();
    // A form without an open count has all its slots open.
    const int open = withOpenCount ? ar.GetByte() : size;
    if (ar.IsShortRead() || size == 0) {
        // An emptiedSize of 0 or more asks for a pack of that size even when the form has size 0
        // or ends early; a negative one leaves the present slots alone.
        if (emptiedSize >= 0) SetPackSize(emptiedSize, true);
        return !ar.IsShortRead();
    }
    // Records and packs read each other recursively, and this limit bounds the depth whatever the
    // data says.
    if (level >= kSocketLevel) {
        CLogText::LogMobile(plat::core::kInfo, "item %u: a socket carries a pack of %d slots: the record is refused",
                            m_dwId, size);
        ar.RefuseRest();
        return false;
    }
    SetPackSize(size, true);
    SetOpenCount(open);
    const unsigned filled = ar.GetByte();
    // Each entry is a slot number byte plus at least a minimal record. In the short form that is 9
    // bytes, so 20 announced entries need 180 and are refused with 150 left. The test comes after
    // SetPackSize, so a refused pack has already been replaced.
    const unsigned long long entryBytes = 1 + (shortRecords ? kMinShortRecordBytes : kMinRecordBytes);
    if (ar.IsShortRead() || filled * entryBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo,
                            "item %u: %u slot records cannot fit the %llu bytes left: the pack is refused", m_dwId,
                            filled, ar.GetBytesLeft());
        ar.RefuseRest();
        return false;
    }
    for (unsigned n = 0; n < filled; ++n) {
        const int i = ar.GetByte();
        CItem* slot = i < size ? GetPackItem(i) : nullptr;
        if (slot && !slot->m_bEmpty) slot = nullptr; // a second record for one slot
        std::unique_ptr<CItem> dropped;
        if (!slot) {
            CLogText::LogMobile(plat::core::kInfo, "item %u: a record for slot %d of a pack of %d is dropped", m_dwId,
                                i, size);
            // The unwanted record is still read, into a temporary item, because its length depends
            // on its content. Skipping the read would make the next entry start in the middle of
            // this one.
            dropped = std::make_unique<CItem>();
            slot = dropped.get();
        }
        // A slot whose record stops half-way (a failure or the archive's exception) is emptied again.
        struct HalfRead {
            CItem* slot;
            ~HalfRead() {
                if (slot) slot->Empty(false);
            }
        } halfRead{dropped ? nullptr : slot};
        // The guard above already exists when the slot is marked filled, so leaving the loop
        // before the record is complete passes through Empty.
        slot->Validate();
        const bool read = shortRecords ? slot->SerializeBot(ar) : slot->ReadRecord(ar, level + 1);
        if (!read) return false;
        // Disarms the guard now that the record is whole. Slots completed in earlier rounds stay
        // filled even if a later one fails.
        halfRead.slot = nullptr;
    }
    return !ar.IsShortRead();
}

// The short form has no flags, tail or pack, and unlike ReadRecord it does not cap the count at
// the stack limit.
bool CItem::SerializeBot(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutUnsigned(m_dwId);
        ar.PutWord(static_cast<unsigned short>(m_nIndex));
        ar.PutWord(static_cast<unsigned short>(m_nItemNum));
        return true;
    }
    return ReadKeepingIds(true, [&] {
        m_dwId = ar.GetUnsigned();
        SetIndex(ar.GetWord());
        m_nItemNum = ar.GetWord();
        return !ar.IsShortRead();
    });
}

// A write-only form: when reading, it consumes nothing and reports success. The open count is left
// out even for a bag.
bool CItem::SerializeClient(CAr& ar) {
    if (!ar.IsStoring()) return true;
    ar.PutUnsigned(m_dwId);
    WritePackForm(ar, false);
    return true;
}

// The flag goes first, and a record follows only when it is set, so the reader knows whether there
// is more to read. Writing does not clear the mark.
bool CItem::SerializeModif(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutBool(m_bModification);
        if (m_bModification) Serialize(ar);
        return true;
    }
    m_bModification = ar.GetBool();
    if (ar.IsShortRead()) return false;
    return !m_bModification || Serialize(ar);
}

// ---- Kind predicates and rules

bool CItem::KindIs(int kind) const {
    const PropItem* prop = GetProp();
    return prop && prop->itemKind == kind;
}

bool CItem::Kind2Is(int kind2) const {
    const PropItem* prop = GetProp();
    return prop && prop->itemKind2 == kind2;
}

bool CItem::IsSpiritEquipItem() {
    const PropItem* prop = GetProp();
    if (!prop || prop->equipPart == -1 || m_nPackSize == 0) return false;
    const CItem* spirit = GetItemAt(0);
    return spirit && spirit->IsSpiritItem();
}

// Looks at the items in the slots only; the item's own grade plays no part.
bool CItem::IsMythical() const {
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        const CItem* slot = GetItemAt(i);
        const PropItem* prop = slot ? slot->GetProp() : nullptr;
        if (prop && prop->grade == 5) return true;
    }
    return false;
}

bool CItem::IsSfxAura() const {
    const PropItem* prop = GetProp();
    return prop && prop->auraSfx != 0 && m_nSpecialLevel > 2;
}

// Gives the set's id, not a yes or no: the low 16 bits of the property field, so 0x10005 yields 5
// and 0 means no set.
int CItem::IsSetItem() const {
    const PropItem* prop = GetProp();
    return prop ? (prop->setItemId & 0xFFFF) : 0;
}

bool CItem::IsItemOption() const {
    for (const ItemAttrModif& modif : m_aAttrModifEx)
        if (modif.nAttribute != 0) return true;
    return false;
}

bool CItem::IsPrimiumItem() const {
    const PropItem* prop = GetProp();
    return prop && prop->price > 0 && prop->GetCoinPrice() > 0;
}

bool CItem::IsCoinItem() const {
    const PropItem* prop = GetProp();
    return prop && prop->GetCoinPrice() > 0;
}

// This and the three checks below read the cached pointer without starting a lookup, so they give
// false until the property has been looked up. InitProp does that whenever an index is set.
bool CItem::IsQuestItem() const {
    return m_pProp && ((m_pProp->flags & 0x10) != 0 || (m_byFlag1 & kFlagQuestItem) != 0);
}

bool CItem::IsForbidBank() const {
    return m_pProp && ((m_pProp->flags & 0x04) != 0 || (m_byFlag1 & kFlagQuestItem) != 0);
}

bool CItem::IsForbidTrade() const {
    return m_pProp && ((m_pProp->flags & 0x01) != 0 || (m_byFlag1 & kFlagQuestItem) != 0 || IsBelonging());
}

// Neither the item's own quest flag nor its belonging counts here, unlike in the trade check.
bool CItem::IsForbidSell() const {
    return m_pProp && (m_pProp->flags & 0x08) != 0;
}

bool CItem::IsAddItem() const {
    const PropItem* prop = GetProp();
    // A limit of -1 needs its own test, since no ordinary count is below it.
    return prop && (m_nItemNum < prop->stackMax || prop->stackMax == -1);
}

bool CItem::IsUnlimitedAdd() const {
    const PropItem* prop = GetProp();
    return prop && prop->stackMax <= 0;
}

bool CItem::IsFullStack() const {
    const PropItem* prop = GetProp();
    return prop && prop->stackMax > 0 && prop->stackMax == m_nItemNum;
}

bool CItem::IsUnlimitedUse() const {
    const PropItem* prop = GetProp();
    return prop && prop->unlimitedUse != 0;
}

// ---- Values

int CItem::IsReqLevelDown() const {
    const PropItem* prop = GetProp();
    // Items of this second kind ignore all level modifiers, leaving only the property's level and
    // the buff's share in GetCalcTotalReqLevel.
    if (prop && prop->itemKind2 == 898) return 0;
    int sum = 0;
    auto add = [&sum](const ItemAttrModif& modif) {
        // The sum is cut to a whole number after each addition, not once at the end: two modifiers
        // of -2.5 give -2, then -4.5 cut to -4.
        if (modif.nAttribute == kAttrReqLevelDown) sum = static_cast<int>(static_cast<double>(sum) + modif.dValue);
    };
    if (prop)
        for (const ItemAttrModif& modif : prop->attrModif) add(modif);
    for (const ItemAttrModif& modif : m_aAttrModifEx) add(modif);
    for (int i = 0; i < static_cast<int>(m_vecPack.size()); ++i) {
        const CItem* slot = GetItemAt(i);
        // Only gems that carry an id count, and of those just the attributes of their property.
        if (!slot || slot->m_dwId == 0 || !slot->IsGem()) continue;
        for (const ItemAttrModif& modif : slot->GetProp()->attrModif) add(modif);
    }
    return sum;
}

// The modifiers are added, so a negative sum lowers the requirement: level 60 with a sum of -5 and
// no buff gives 55.
int CItem::GetCalcTotalReqLevel() const {
    const PropItem* prop = GetProp();
    if (!prop) return 0;
    return prop->reqLevel + IsReqLevelDown() + ItemWorld().GetBuffReqLevelDown(*this);
}

// Compares with the item's stored level and ignores the modifiers that CanUseItem takes into
// account. Without an active user the answer is false.
bool CItem::IsUseable() const {
    IItemWorld& world = ItemWorld();
    const CUser2D* player = world.GetActiveUser();
    return player && world.GetLevel(*player) >= m_nReqLevel;
}

// The conditions on level, race, class and identification must all hold first. After them, a
// single match in the lists further down is enough.
bool CItem::CanUseItem(CUser2D* user) {
    const PropItem* prop = GetProp();
    if (!user || !prop) return false;
    // The level is the player's own; the race and class those of the user asked about.
    IItemWorld& world = ItemWorld();
    const CUser2D* player = world.GetActiveUser();
    const CUser2D* leveled = player ? player : user;
    if (world.GetLevel(*leveled) < GetCalcTotalReqLevel()) return false;
    if (prop->reqRace != 0 && prop->reqRace != world.GetRace(*user)) return false;
    if (!prop->IsReqClass(world.GetClass(*user)) || IsUnidentified()) return false;
    // These two targets settle the answer at once; the lists below are not consulted for them.
    if (prop->useTarget == 1 || prop->useTarget == 2) return prop->itemKind != 51;
    if (IsSpiritStone()) return true;
    switch (m_nIndex) {
    case 18023:
    case 18025:
    case 18026:
    case 18027:
    case 20680: return true;
    default: break;
    }
    switch (prop->itemKind2) {
    case 742:
    case 801:
    case 860:
    case 909:
    case 910:
    case 912:
    case 914:
    case 915:
    case 961: return true;
    // An event dungeon's and an exchange event's items, while their event runs.
    case 994:
    case 995:
        // When the event is not running the item is not refused yet: the break leads on to the
        // remaining checks.
        if (IsItemEventRunning(prop->itemKind2)) return true;
        break;
    default: break;
    }
    if (CPropTooltipUseItem* uses = CPropTooltipUseItem::GetInstance(); uses && uses->IsUseItem(this, false))
        return true;
    switch (prop->itemKind) {
    case 8:
    case 9:
    case 39:
    case 54:
    case 68: return true;
    default: return false;
    }
}

// Only types 14 and 15 grow with the special level. The base is scaled, cut to a whole number, and
// then the level is added: 100 at level 5 with a rate of 1.5 gives 155. A level of 0 or above the
// table's maximum returns the plain base.
int CItem::GetValue(int type) const {
    const PropItem* prop = GetProp();
    if (!prop) return 0;
    const int value = prop->GetValue(type);
    if (type != 14 && type != 15) return value;
    const int level = m_nSpecialLevel;
    CPropMisc* misc = CPropMisc::GetInstance();
    if (level <= 0 || !misc || level > misc->GetMaxLevel(nullptr)) return value;
    const float rate = misc->GetIncreaseRate(level, prop->itemKind);
    return static_cast<int>(static_cast<float>(value) * rate) + level;
}

bool CItem::CanStrengthen() const {
    const PropItem* prop = GetProp();
    if (!prop) return false;
    if (IsSeal()) return true;
    // At least one of the two base values must be 2 or more; 1 and 1 is refused. The property's
    // values are used, so the current special level has no influence.
    return !(prop->GetValue(14) <= 1 && prop->GetValue(15) < 2);
}

int CItem::GetRequireEnhanceStone() const {
    const PropItem* prop = GetProp();
    if (!prop) return 0;
    const double rank = prop->level, grade = prop->grade, level = m_nSpecialLevel;
    // Worked in doubles and cut once at the end: property level 40, grade 3 and special level 5
    // give 4 + 6 + 6 + 2.25 = 18.25, so 18.
    return static_cast<int>(rank / 10 + grade * rank / 20 + (level + 1) + grade * 0.75);
}

int CItem::GetRequireEnhanceRedStone() const {
    const PropItem* prop = GetProp();
    if (!prop) return 0;
    const int grade = prop->grade;
    // The cap keeps the divisor 10 - grade9 at 1 or more, while the product below uses the full
    // grade. Property level 40, grade 3 and special level 12 give (15 + 13) / 7 * 13 / 13 = 4.
    const int grade9 = grade < 9 ? grade : 9;
    const double level = m_nSpecialLevel;
    const double value =
        (static_cast<double>(grade * prop->level) * 2.5 / 20 + (level + 1)) / (10 - grade9) * ((level + 1) / 13);
    return static_cast<int>(value);
}

int CItem::GetSellPrice() const {
    const PropItem* prop = GetProp();
    if (!prop) return 0;
    const float tenth = static_cast<float>(prop->price) / 10.0f;
    // A tenth of the price is rounded down, but a price from 1 to 9 still sells for 1; a price of
    // 25 gives 2 and 0 gives 0.
    if (tenth > 0.0f && tenth < 1.0f) return 1;
    return static_cast<int>(tenth);
}

float CItem::GetWeight() const {
    const PropItem* prop = GetProp();
    return prop ? prop->weight * static_cast<float>(m_nItemNum) : 0.0f;
}

unsigned CItem::GetEnhanceColor() const {
    const int level = m_nSpecialLevel;
    if (level <= 5) return 0;
    if (level <= 9) return 0xFFFFDE00u;
    if (level <= 14) return 0xFF0055FFu;
    if (level <= 19) return 0xFFAA00FFu;
    return 0xFFFF0000u;
}

// Stops at the first free slot, so options in slots 0, 1 and 3 count as 2. IsItemOption, in
// contrast, finds an option behind a gap.
int CItem::GetCountAttrModifEx() const {
    int count = 0;
    while (count < kOptionAttributes && m_aAttrModifEx[count].nAttribute != 0) ++count;
    return count;
}

// ---- Expiry

namespace {

// Seconds from the client clock to an expiry, in 64 bits: an expiry from the wire may lie anywhere.
// Whole seconds, cut toward zero.
long long SecondsLeft(long long expire) {
    const double left = std::trunc(static_cast<double>(expire) - client_t());
    // The clamp must come before the cast, because converting a double outside the range of long
    // long is undefined; 1e18 lies well inside it.
    return static_cast<long long>(std::clamp(left, -1e18, 1e18));
}

} // namespace

bool CItem::CheckExpireTimeOver() const {
    const PropItem* prop = GetProp();
    if (!prop || prop->useTime == 0 || m_nExpireTime == 0) return false;
    if (m_nExpireTime == -1) return true;
    // The added 1 makes up for the cut toward zero. With expiry 1000, a clock of 1000.5 leaves 0
    // and the item still counts as valid; at 1001 the result is -1 and it is over.
    return SecondsLeft(m_nExpireTime) + 1 <= 0;
}

bool CItem::IsExpireTimeOver() {
    m_bExpireTimeOver = CheckExpireTimeOver();
    return m_bExpireTimeOver;
}

// Counts the whole days already used of the full period, which the property gives in minutes. A
// period of 43200 minutes is 2592000 seconds; with 864000 left, 1728000 / 86400 gives 20. The
// conversion to 64 bits precedes the multiplication so that a long period cannot overflow an int.
int CItem::GetExtendCnt() const {
    const PropItem* prop = GetProp();
    if (!prop) return 0;
    const long long left = std::max(0LL, SecondsLeft(m_nExpireTime));
    return static_cast<int>((static_cast<long long>(prop->useTime) * 60 - left) / 86400);
}

// True only once at least one whole day of the period is used up; expiry types 2 and 3 are
// excluded.
bool CItem::IsExpireItem() const {
    const PropItem* prop = GetProp();
    return prop && prop->useTime != 0 && prop->expireType != 2 && prop->expireType != 3 && m_nExpireTime != 0 &&
           GetExtendCnt() > 0;
}

// The unit depends on the state: seconds remaining once an expiry is set, otherwise the property's
// full period in minutes. The added 1 matches CheckExpireTimeOver, so the text reaches 0 just when
// the item is over.
std::string CItem::GetExpireTimeStr() const {
    if (m_nExpireTime != 0) {
        const long long remaining = std::clamp(SecondsLeft(m_nExpireTime) + 1, 0LL, static_cast<long long>(INT_MAX));
        return IntToStr(static_cast<int>(remaining));
    }
    const PropItem* prop = GetProp();
    return IntToStr(prop ? prop->useTime : 0);
}
