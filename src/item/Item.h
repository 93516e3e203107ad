#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ItemAttrModif.h"

class CAr;
class CContainer;
class CItemRes2D;
class CMover2D;
class CUser2D;
struct PropItem;

// An item: which item it is (its prop index into the item table), its server id, count, flags, binding,
// lock, expiry, enhance level, colour, own name, attribute slots and kind-dependent extras. Every item is
// also a pack of child slots: a bag holds its items, a weapon or armour its sockets (slot 0 a spirit,
// the others gems and crystals).
//
// Slots are whole items owned by their pack and made when first touched; a pointer to a slot stays
// valid until the pack's slots are replaced or the pack goes. Items are never shared between packs:
// moving an item copies it into the target slot (the server id travels with it) and empties the source.
//
// Nesting is capped at three levels: a bag (the container's packs), the items in it, and their
// sockets. A loose item counts as an item, so its slots are sockets and a socket holds no slots; a
// record that nests deeper is refused. Inside a container every change keeps the container's id map
// exact (see CContainer).
class CItem {
    // What every item's destruction and emptying reads, beside the virtual table: one or two cache
    // lines, where a mover's seven packs and its default item are freed with it.
    // Slot objects, made when first touched; the vector grows to the highest slot touched.
    std::vector<std::unique_ptr<CItem>> m_vecPack;
    CContainer* m_pContainer = nullptr; // the container whose id map this slot belongs to
    unsigned m_dwId = 0;
    int m_nPackSize = 0;
    std::string m_strName;

public:
    static constexpr int kBaseAttributes = 3;
    static constexpr int kOptionAttributes = kItemOptionAttributes;
    static constexpr int kMaxPackSize = 255; // pack sizes and slot numbers are single bytes on the wire
    static constexpr int kSocketLevel = 2;   // bag 0, item 1, socket 2: a socket has no slots
    // The smallest item record: its head (23 bytes) and a pack size byte.
    static constexpr unsigned long long kMinRecordBytes = 24;
    static constexpr int kAttrReqLevelDown = 86;

    CItem();
    explicit CItem(int index);
    // An item of the prop index of an item lying on the field (its drop item index for an owned drop);
    // an empty item for a null one.
    explicit CItem(CItemRes2D* res);
    virtual ~CItem();
    // Copying shares nothing: use Copy, which duplicates an item with its contents.
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    // ---- The item and its prop
    // Clears owner and parent links, resets the item and, for an index other than 0, attaches the prop.
    void SetItem(int index);
    // Nothing when the index is unchanged; else stores it and attaches its prop.
    void SetIndex(int index);
    // Resets everything the record carries (see the data model in Item.cpp); the slots are dropped.
    void Init();
    // Looks the prop up and copies its required level, price and belonging type.
    void InitProp();
    // The record of the index, looked up once; null for index 0 or an index without a record.
    PropItem* GetProp() { return m_bPropLooked && m_nIndex != 0 ? m_pProp : LookUpProp(); }
    const PropItem* GetProp() const { return const_cast<CItem*>(this)->GetProp(); }

    unsigned GetId() const { return m_dwId; }
    // Inside a container the id map follows the new id.
    void SetId(unsigned id);
    int GetIndex() const { return m_nIndex; }
    int GetItemNum() const { return m_nItemNum; }
    void SetItemNum(int count) {
        m_nItemNum = count;
        SetModification();
    }
    int GetItemSum() const { return m_nItemNum; }
    // Adds n to the count; with a positive stack limit exceeded, the count stops at the limit and the
    // overflow is returned. Nothing (0) for a count of 0 or less.
    int AddItemNum(int n);
    int GetSpecialLevel() const { return m_nSpecialLevel; }
    int GetEnhanceLevel() const { return m_nSpecialLevel; }
    void SetSpecialLevel(int level) {
        m_nSpecialLevel = level;
        SetModification();
    }
    long long GetExpireTime() const { return m_nExpireTime; }
    void SetExpireTime(long long time) {
        m_nExpireTime = time;
        SetModification();
    }
    long long GetProtectionTime() const { return m_nProtectionTime; }
    void SetProtectionTime(long long time) {
        m_nProtectionTime = time;
        SetModification();
    }
    int GetBelongingType() const { return m_byFlag2 & 3; }
    // The coin price the server gave the item (0: none).
    int GetCoinPrice() const { return m_nCoinPrice; }
    void SetBelongingType(int type) { m_byFlag2 = static_cast<unsigned char>((m_byFlag2 & ~3u) | (type & 3u)); }
    bool IsLock() const { return m_bLock; }
    // The lock; when locked and asked to, tells the player the item cannot be used.
    bool IsLock(bool notice) const;
    void SetLock(bool lock) { m_bLock = lock; }
    unsigned GetColor() const { return m_dwColor; }
    void SetColor(unsigned color) { m_dwColor = color; }
    const std::string& GetOwnName() const { return m_strName; }
    void SetOwnName(const std::string& name) { m_strName = name; }
    int GetExtraInt() const { return m_nExtraInt; }
    void SetExtraInt(int value) { m_nExtraInt = value; }
    uint64_t GetSlateExp() const { return m_nSlateExp; }
    void SetSlateExp(uint64_t exp) { m_nSlateExp = exp; }
    void SetExtraValues(uint64_t first, uint64_t second) {
        m_nExtraValue1 = first;
        m_nExtraValue2 = second;
    }
    uint64_t GetExtraValue1() const { return m_nExtraValue1; }
    uint64_t GetExtraValue2() const { return m_nExtraValue2; }
    int GetCrystalParam1() const { return m_nCrystalParam1; }
    int GetCrystalParam2() const { return m_nCrystalParam2; }
    void SetCrystalParams(int first, int second) {
        m_nCrystalParam1 = first;
        m_nCrystalParam2 = second;
    }
    // The two flag bytes of the record as they travel (low byte first).
    unsigned GetFlagWord() const { return m_byFlag1 | (static_cast<unsigned>(m_byFlag2) << 8); }
    void SetFlagWord(unsigned flags) {
        m_byFlag1 = static_cast<unsigned char>(flags);
        m_byFlag2 = static_cast<unsigned char>(flags >> 8);
    }
    void SetQuestItem(bool on) {
        SetFlag1(kFlagQuestItem, on);
        SetModification();
    }
    void SetDamageCrystalEnable(bool on) {
        SetFlag1(kFlagDamageCrystalEnable, on);
        SetModification();
    }
    bool IsDamageCrystalEnable() const { return (m_byFlag1 & kFlagDamageCrystalEnable) != 0; }
    bool IsEnhanceDisable() const { return (m_byFlag1 & kFlagEnhanceDisable) != 0; }
    void SetEnhanceDisable(bool on) {
        SetFlag1(kFlagEnhanceDisable, on);
        SetModification();
    }
    bool IsUnidentified() const { return (m_byFlag1 & kFlagUnidentified) != 0; }
    // Only weapons and armour can be unidentified: false (and nothing changes) for other items.
    bool SetUnidentified(bool on);
    // Binds an item of belonging type 2 (bound when equipped); returns the bound-when-equipped flag.
    bool SetEquipBelonging();
    bool IsModification() const { return m_bModification; }
    bool IsEmpty() const { return m_bEmpty; }
    void SetDummy(bool on) { m_bDummy = on; }
    CMover2D* GetOwner() const;
    CContainer* GetContainer() const { return m_pContainer; }
    CItem* GetParent() const { return m_pParent; }

    // Marks the slot filled and modified.
    void Validate();
    // Marks the item and each pack above it modified, up to the first one already marked.
    void SetModification();
    void ClearModification() { m_bModification = false; }

    // ---- Serialised forms. Readers return false when the record was cut short or refused (a count
    // the bytes left cannot hold, nesting past a socket); the archive is then refused to its end, so a
    // packet handler's exception stops the packet. Writers return true.
    //
    // The item record, both directions, little-endian:
    //   u32 id | u16 prop index | u16 count | u16 flags (low byte: bit 1 enhance disabled, 2 bound when
    //   equipped, 3 unidentified, 4 quest item, 5 damage crystal enabled; high byte: bits 0-1 belonging
    //   type) | i64 expiry | i32 extra | bool lock | tail (only when the prop record exists) | pack form
    // The tail by the prop's second kind, then its kind:
    //   second kind 75, kinds 37, 42: u8 special level
    //   kind 7: u32 colour
    //   kind 10: string own name, u32 colour
    //   kind 31: u8 special level, string name (the display name when written), u8 attribute id and
    //            f32 value of base slot 0
    //   kinds 8, 9, 39, 54, 58, 68: string own name, u32 colour, u8 special level,
    //            3 x (u8 attribute id, f32 value), 10 x (u8 attribute id, u8 value type, u8 grade,
    //            f32 value), u64 slate experience, u64 extra value 1, u64 extra value 2
    // After the tail a count above a positive stack limit is lowered to it (not for dummies).
    // The pack form (SerializePack): u8 pack size; when not 0: u8 filled count n, then
    //   n x (u8 slot, item record). A size of 0 keeps the slots; else they are replaced by that many
    //   empty ones. A record for a slot outside the pack, or for a slot already read, is read and
    //   dropped (logged).
    virtual bool Serialize(CAr& ar);
    // The short record: u32 id | u16 prop index | u16 count; no tail, no pack.
    bool SerializeBot(CAr& ar);
    virtual bool SerializePack(CAr& ar);
    // Writing only: u32 id, then the pack form. Reading reads nothing.
    virtual bool SerializeClient(CAr& ar);
    // bool modified, then the record when it is true.
    bool SerializeModif(CAr& ar);

    // ---- Slots
    // Replaces the slots by n empty ones (0 to kMaxPackSize); with `link` they take the pack's
    // container. False (nothing changes) for n above 0 on a socket.
    virtual bool SetPackSize(int n, bool link = true);
    int GetPackSize() const { return m_nPackSize; }
    // Slot i, filled or not, made on first use; null outside the pack.
    CItem* GetPackItem(int i);
    // The item in slot i; null outside the pack or for an empty slot.
    CItem* GetItemAt(int i) const {
        if (i >= m_nPackSize) return nullptr;
        CItem* slot = SlotAt(i);
        return slot && !slot->m_bEmpty ? slot : nullptr;
    }
    CItem* GetSocketItem(int i) const { return GetItemAt(i); }
    // The slot number of the object p in this pack, or -1.
    int GetItemSlotIndex(const CItem* p) const;
    // True when at least one slot is empty.
    bool IsEmptyPack() const;
    int GetUsedSlotCount(int = 0) const;
    // Empty slots among the first n (0 = all).
    int GetEmptySlotCount(int n = 0) const;
    bool IsEmptySlotCount(int count, int n = 0) const { return GetEmptySlotCount(n) >= count; }
    // The level of nesting: a bag 0, an item 1 (a loose item too), a socket 2.
    int GetNestingLevel() const;
    virtual bool IsBag() const { return false; }

    // Gives the pack (with a parent: the parent's container and the link) to every slot, recursively.
    void LinkingAllItem(CItem* parent = nullptr);
    CItem* GetRoot();

    // ---- Searches and sums (slots in order, depth-first)
    CItem* FindIdxObj(int index);
    CItem* FindItem(int index, bool fromRoot);
    int GetItemToArray(std::vector<CItem*>& out, int index);
    CItem* GetBestLargeItem(int index);
    CItem* FindKindHighObj(int kind2, int, int level);
    CItem* FindKindLowObj(int kind2a, int kind2b, int level);
    int SumItemNum(int index) const;
    int SumItemNumWithFilter(bool (*filter)(CItem*, void*), void* context) const;
    // The filled slots of p's pack and, recursively, of theirs.
    static int GetSum(const CItem* p);
    // Ids of this item and its filled slots, recursively, added to n.
    void CheckAllId(int& n) const;

    // ---- Moving and copying
    // Duplicates src's record (with its nested pack) into this item and marks it filled; an empty src
    // empties this item. False when src's record cannot be read back here (it nests too deep).
    bool Copy(CItem* src);
    // Moves an item into slot i (a null item empties the slot). Null outside the pack, for an item of
    // another container, or when the slot is already filled by another item (it is never overwritten).
    CItem* SetItemAt(int i, CItem* item);
    // Like SetItemAt, but the source keeps its record and its place in the id map. A null item empties
    // slot i (of this pack) and returns null. For i outside the pack the copy goes into scratch, which
    // is emptied first and linked to the item's parent and container (it stays out of the id map).
    // Null when the copy would be a second slot of the container holding the source's id.
    CItem* SetTempItemAt(int i, CItem* item, CItem* scratch);
    // Exchanges item (in slot a) and item2 (in slot b, or an empty slot b), each keeping its id; null
    // when the items are not where they are said to be.
    CItem* ChangePosItem(CItem* item, CItem* item2, int a, int b);

    // ---- Stacking
    bool IsSameKind(CItem* other);
    // Puts an item into the slots first to last - 1 (last 0 = the pack size), topping up stacks of the
    // same kind in slot order; the rest goes to the first empty slot. The slot it ended in, or null when
    // it did not all fit (what fitted stays placed).
    CItem* AddItem(CItem* item, int first = 0, int last = 0);
    CItem* AddItemToEmptySlot(CItem* item, int first = 0, int last = 0);
    // The slot where AddItem would start to place the item, or -1.
    int TestAddItem(CItem* item, int first = 0, int last = 0);
    // Moves up to n units (never more than src has) of src into this stack; what did not fit, or -1.
    int MergeItemNum(CItem* src, int n);
    bool CheckAddItemNum(CItem* src);
    // Moves n units (never more than src has) of src into a slot; the slot, or null.
    CItem* ReplaceItem(CItem* src, unsigned newId, int n, int slot);

    // ---- Sockets
    bool CanInsertToSocket(CItem* gem);
    bool IsSocketSlotOpen(int i) const { return i + 1 <= m_nPackSize; }
    bool TestAddSocket(CItem* gem, int n);
    bool AddSocket(CItem* gem, int n, unsigned newId);
    bool PiercingSocket(int n);

    // ---- Life cycle
    // Empties the item: with removeId its ids (and its slots') leave the owner's map. The slots go.
    void Empty(bool removeId);
    void Free();
    void Clear();

    // ---- Kind predicates (false without a prop)
    bool IsWeapon() const { return KindIs(8); }
    bool IsArmor() const { return KindIs(9); }
    bool IsWeaponAndArmor() const { return KindIs(8) || KindIs(9); }
    bool IsAccessory() const { return KindIs(39) || KindIs(54); }
    bool IsSeal() const { return KindIs(54); }
    bool IsAssistant() const { return KindIs(68); }
    bool IsWeaponAndArmorAndAccAndAssistant() const { return IsWeaponAndArmor() || IsAccessory() || IsAssistant(); }
    bool IsSlate() const { return KindIs(58); }
    bool IsPotion() const { return KindIs(15); }
    bool IsSpiritStone() const { return KindIs(43); }
    bool IsSpiritItem() const { return KindIs(24) && m_nSpirit != 0; }
    bool IsCrystal() const { return KindIs(31); }
    bool IsGem() const { return KindIs(38); }
    bool IsSocketItem() const { return KindIs(24) || KindIs(31) || KindIs(38); }
    bool IsMaterial() const { return KindIs(50); }
    bool IsRecipe() const { return KindIs(51); }
    bool IsFarmSeed() const { return KindIs(52); }
    bool IsBuddy() const { return KindIs(55); }
    bool IsMaterialBank() const { return KindIs(19) || KindIs(50) || KindIs(51) || Kind2Is(51); }
    bool IsEnhanceAdj() const { return KindIs(3) && Kind2Is(51); }
    bool IsDamageCrystal() const { return Kind2Is(34); }
    bool IsDecoration() const { return Kind2Is(38); }
    bool IsAvatar() const { return Kind2Is(638); }
    bool IsRideFeed() const { return Kind2Is(715); }
    bool IsLegacy() const { return Kind2Is(816); }
    bool IsLegacyLow() const { return Kind2Is(818); }
    bool IsLegacyLowSpecial() const { return false; }
    bool IsDummy() const { return m_bDummy || Kind2Is(743); }
    bool IsSpiritEquipItem();
    bool IsSpiritOrEquipItem() { return IsSpiritItem() || IsSpiritEquipItem(); }
    bool IsMythical() const;
    bool IsDockedSocket() const { return m_pParent && m_pParent->IsWeaponAndArmor(); }
    bool IsSfxAura() const;
    int IsSetItem() const;
    bool IsItemOption() const;
    bool IsPrimiumItem() const;
    bool IsCoinItem() const;

    // ---- Use, trade and storage rules (these read the cached prop only)
    bool IsQuestItem() const;
    bool IsForbidBank() const;
    bool IsForbidTrade() const;
    bool IsForbidSell() const;
    bool IsBelonging() const { return GetBelongingType() == 1 || (m_byFlag1 & kFlagEquipBelonging) != 0; }

    // ---- Stack state
    bool IsAddItem() const;
    bool IsUnlimitedAdd() const;
    bool IsFullStack() const;
    bool IsUnlimitedUse() const;

    // ---- Required level and use
    int IsReqLevelDown() const;
    // The prop's required level, lowered (or raised) by the item's own required-level attributes and by
    // the player's attribute for the item's kind; 0 without a prop or an active player.
    int GetCalcTotalReqLevel() const;
    // Whether the active player's level reaches the prop's required level (false without a player).
    bool IsUseable() const;
    // Whether the user may use (or wear) the item: level, race, class and identification first, then
    // the kinds and records that have a use.
    bool CanUseItem(CUser2D* user);

    // ---- Values
    int GetValue(int type) const;
    bool CanStrengthen() const;
    int GetRequireEnhanceStone() const;
    int GetRequireEnhanceRedStone() const;
    int GetSellPrice() const;
    float GetWeight() const;
    // 0xAARRGGBB by the enhance level; 0 up to level 5 (no aura).
    unsigned GetEnhanceColor() const;
    int GetDurability() const { return 0; }
    float GetDurabilityPercentage() const { return 100.0f; }
    bool IsRepairePercentage() const { return GetDurabilityPercentage() <= 60.0f; }
    void SetDurabilityPercentage(float) {}
    // The server's durability figure: kept as sent and read by nothing (not part of the record forms).
    void SetDurabilityValue(unsigned durability) { m_dwDurability = durability; }
    unsigned GetDurabilityValue() const { return m_dwDurability; }
    bool IsEnableAttrModif() const { return true; }
    int GetCountAttrModifEx() const;

    // ---- Expiry: every test reads the server-corrected clock (client_t)
    bool CheckExpireTimeOver() const;
    bool IsExpireTimeOver();
    int GetExtendCnt() const;
    bool IsExpireItem() const;
    std::string GetExpireTimeStr() const;

    // ---- Names and file names (ItemName.cpp)
    std::string GetName(bool = true) const;
    std::string GetNameWithBelonging() const;
    std::string GetWeaponName() const;
    std::string GetPartsFileName(bool female, const char* suffix) const;
    std::string GetAvatarPartsFileName(const char* suffix) const;
    std::string GetAvatarPartsFileNamePng(int, const char*) const;
    std::string GetAvatarPartsFileNamePngEx(int) const;
    std::string GetPartsFileNamePng(bool female, const char* suffix) const;
    std::string GetPartsFileNamePngEx(bool female) const;
    std::string GetSfxAuraFileName(bool female, const char* suffix) const;
    std::string GetSfxAuraDeadStayFileName(bool female) const;
    std::string GetSfxTrackFileName(bool female, const char* suffix) const;

    ItemAttrModif m_aAttrModif[kBaseAttributes];
    ItemAttrModif m_aAttrModifEx[kOptionAttributes];
    int m_nSpirit = 0; // the spirit bound into a spirit item; 0 none

protected:
    friend class CContainer;
    static constexpr unsigned char kFlagEnhanceDisable = 0x02;
    static constexpr unsigned char kFlagEquipBelonging = 0x04;
    static constexpr unsigned char kFlagUnidentified = 0x08;
    static constexpr unsigned char kFlagQuestItem = 0x10;
    static constexpr unsigned char kFlagDamageCrystalEnable = 0x20;

    // The record at a nesting level (for its pack's children: level + 1).
    bool ReadRecord(CAr& ar, int level);
    void WriteRecord(CAr& ar);
    // A pack form read into this item. With `emptiedSize` of 0 or more, a form that carries no slots
    // (cut before its sizes, or of size 0) leaves the pack emptied at that size.
    bool ReadPackForm(CAr& ar, int level, bool withOpenCount, bool shortRecords, int emptiedSize = -1);
    void WritePackForm(CAr& ar, bool withOpenCount);
    // The open count a bag's pack form carries; plain items have none.
    virtual int GetOpenCount() const { return m_nPackSize; }
    virtual void SetOpenCount(int) {}
    // GetProp's lookup, the first time.
    PropItem* LookUpProp();
    // Slot i when it exists and is filled, without making it.
    CItem* SlotAt(int i) const {
        return i >= 0 && static_cast<size_t>(i) < m_vecPack.size() ? m_vecPack[static_cast<size_t>(i)].get() : nullptr;
    }
    // Takes this item's ids (and its slots') out of the container's map where they point at them.
    void ForgetIds();
    // Registers this filled slot and its slots with the container.
    void RegisterIds();
    // Registers the filled slots of this pack, and theirs.
    void RegisterSlotIds();
    // Runs a reader over this item (self) or over its slots with their ids out of the map, and puts
    // back in it whatever is there afterwards, also when the reader stops with the archive's exception.
    template <class Read> bool ReadKeepingIds(bool self, Read read) {
        struct Reregister {
            CItem* item;
            bool self;
            ~Reregister() {
                if (!self)
                    item->RegisterSlotIds();
                else if (!item->m_bEmpty && item->m_pParent)
                    item->RegisterIds();
            }
        } reregister{this, self};
        ForgetIds();
        return read();
    }
    void LinkTo(CItem* parent);

private:
    bool KindIs(int kind) const;
    bool Kind2Is(int kind2) const;
    void SetFlag1(unsigned char bit, bool on) {
        m_byFlag1 = static_cast<unsigned char>(on ? (m_byFlag1 | bit) : (m_byFlag1 & ~bit));
    }
    void DropSlots();
    void ReadTail(CAr& ar, const PropItem& prop);
    void WriteTail(CAr& ar, const PropItem& prop) const;

    PropItem* m_pProp = nullptr;
    bool m_bPropLooked = false;
    unsigned m_nPropGeneration = 0; // the tables' records generation m_pProp was taken in
    // The record an emptied item had, for the index it held, while the tables' records stand: an item
    // read again as the same kind (a list's scratch item) takes it back without the table's look-up.
    PropItem* m_pKeptProp = nullptr;
    int m_nKeptPropIndex = 0;
    unsigned m_nKeptPropGeneration = 0;
    bool m_bExpireTimeOver = false;
    long long m_nExpireTime = 0; // seconds of the server-corrected clock; 0 none, -1 expired
    long long m_nProtectionTime = 0;
    unsigned char m_byFlag1 = 0;
    unsigned char m_byFlag2 = 0;
    bool m_bModification = false;
    int m_nIndex = 0;
    CItem* m_pParent = nullptr;
    bool m_bEmpty = false;
    bool m_bDummy = false;
    int m_nSpecialLevel = 0;
    int m_nReqLevel = 0;
    int m_nPrice = 0;
    int m_nCoinPrice = 0;
    bool m_bLock = false;
    int m_nCrystalParam1 = 0;
    int m_nCrystalParam2 = 0;
    int m_nItemNum = 1;
    unsigned m_dwColor = 0;
    unsigned m_dwDurability = 0;
    int m_nExtraInt = 0;
    uint64_t m_nSlateExp = 0;
    uint64_t m_nExtraValue1 = 0;
    uint64_t m_nExtraValue2 = 0;
};
