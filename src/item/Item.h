#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAr;
struct PropItem;

// One attribute modifier of an item; all zero when made.
struct ItemAttrModif {
    int nAttribute = 0;
    int nValueType = 0; // how the value is printed
    double dValue = 0.0;
    unsigned char byFlag = 0;

    void Clear() { *this = ItemAttrModif(); }
    bool operator==(const ItemAttrModif&) const = default;
};

// An item: its prop index, the cached record of that index, its attribute modifiers and, for a pack
// (bags, equipment), its child slots. Only what the data tables need exists so far.
class CItem {
public:
    static constexpr int kBaseAttributes = 3;
    static constexpr int kOptionAttributes = 10;
    static constexpr unsigned kQuestItemFlag = 0x10;

    CItem() = default;

    int GetIndex() const { return m_nIndex; }
    // Sets the index and takes the record of it from the item table; nothing when it is unchanged.
    void SetIndex(int index);
    // The record of the index, looked up once; null for an empty item or an index without a record.
    PropItem* GetProp();

    // The avatar costume picture of the item: "equipped_mover/avatar/" under the interface folder, the
    // item's model name (model type 4), "_stop.bin". The sex is taken and not used.
    std::string GetAvatarPartsFileNamePngEx(int sex) const;

    // The child in a slot of a pack; null outside the pack or for an empty slot.
    CItem* GetItemAt(int slot) const;
    // Resizes the pack to `slots` slots (new ones empty).
    void SetSlotCount(int slots);
    // Puts an item into a slot of the pack (the pack owns it); false outside the pack.
    bool SetItemAt(int slot, std::unique_ptr<CItem> item);

    // The number of leading option entries whose attribute is non-zero.
    int GetCountAttrModifEx() const;
    bool IsQuestItem();
    // A spirit item: item kind 24 with a spirit value.
    bool IsSpiritItem();

    // Reads the item record and its pack form from a loading archive:
    //   u32 id | u16 prop index | u16 count | u16 flags (low byte flag, high byte belonging) | i64 expiry |
    //   i32 extra | bool lock | tail (by the prop's kinds, only with a prop record) | pack form
    // tail: second kind 75, kinds 37, 42: u8 special level; kind 7: u32 colour; kind 10: string own name,
    //   u32 colour; kind 31: u8 special level, string name, u8 attribute, f32 value (base slot 0);
    //   kinds 8, 9, 39, 54, 58, 68: string own name, u32 colour, u8 special level,
    //   3 x (u8 attribute, f32 value), 10 x (u8 attribute, u8 value type, u8 grade, f32 value),
    //   3 x u64 (slate experience and two extra values)
    // False after a short read or, logged, packs nested deeper than kMaxPackDepth (the rest is not read).
    bool Serialize(CAr& ar) { return ReadRecord(ar, 0); }
    // The pack form: u8 size; when not 0: u8 filled n, n x (u8 slot, item record). A size of 0 keeps the
    // slots; else they are replaced by that many empty ones and filled. A record for a slot outside the
    // pack is read and dropped (logged).
    bool SerializePack(CAr& ar) { return ReadPack(ar, 0, false); }
    // The bag form of a pack of the container: bool bag flag, the bag's own record whose pack form
    // carries a u8 open count after the size.
    bool SerializeBag(CAr& ar);

    static constexpr int kMaxPackDepth = 8;

    ItemAttrModif m_aAttrModif[kBaseAttributes];
    ItemAttrModif m_aAttrModifEx[kOptionAttributes];
    unsigned m_dwFlag = 0;
    int m_nSpirit = 0; // the spirit bound into the item; 0 none
    unsigned m_dwId = 0;
    int m_nItemNum = 0;
    int m_nBelonging = 0;
    long long m_nExpireTime = 0;
    int m_nExtraInt = 0;
    bool m_bLock = false;
    int m_nSpecialLevel = 0;
    unsigned m_dwColour = 0;
    std::string m_strOwnName;
    uint64_t m_nSlateExp = 0;
    uint64_t m_nExtraValue1 = 0;
    uint64_t m_nExtraValue2 = 0;
    int m_nOpenCount = 0; // a bag's open slots
    bool m_bBagFlag = false;

private:
    bool ReadHead(CAr& ar);
    bool ReadRecord(CAr& ar, int depth);
    bool ReadTail(CAr& ar);
    bool ReadPack(CAr& ar, int depth, bool bag);

    int m_nIndex = 0;
    PropItem* m_pProp = nullptr;
    bool m_bPropLooked = false;
    std::vector<std::unique_ptr<CItem>> m_vecSlots;
};
