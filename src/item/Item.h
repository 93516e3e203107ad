#pragma once
#include <memory>
#include <string>
#include <vector>

struct PropItem;

// One attribute modifier of an item; all zero when made.
struct ItemAttrModif {
    int nAttribute = 0;
    int nValueType = 0; // how the value is printed
    double dValue = 0.0;
    unsigned char byFlag = 0;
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

    ItemAttrModif m_aAttrModif[kBaseAttributes];
    ItemAttrModif m_aAttrModifEx[kOptionAttributes];
    unsigned m_dwFlag = 0;
    int m_nSpirit = 0; // the spirit bound into the item; 0 none

private:
    int m_nIndex = 0;
    PropItem* m_pProp = nullptr;
    bool m_bPropLooked = false;
    std::vector<std::unique_ptr<CItem>> m_vecSlots;
};
