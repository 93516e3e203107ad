#pragma once

class CItem;
struct ItemAttrModif;
struct PropItem;

// What the data tables ask of an item record of the item floor above them: its index, enhancement level,
// quest mark, item table record and options. The item floor registers its answer when the library
// loads; until then an item has index 0, no record and no options. Main thread only.
struct IItemView {
    virtual int GetIndex(const CItem& item) = 0;
    virtual int GetEnhanceLevel(const CItem& item) = 0;
    virtual bool IsQuestItem(const CItem& item) = 0;
    // The item's record in the item table, or null.
    virtual const PropItem* GetProp(const CItem& item) = 0;
    // The options in use: the slots up to the first empty one.
    virtual int GetCountAttrModifEx(const CItem& item) = 0;
    // Option slot `slot` (0 .. kItemOptionAttributes - 1, data/ItemAttrModif.h).
    virtual const ItemAttrModif& GetAttrModifEx(const CItem& item, int slot) = 0;

protected:
    ~IItemView() = default;
};

// The answer in use; until the item floor registers its own, one of empty items.
IItemView& ItemView();
// Installs the answer (null: the one of empty items); the caller keeps ownership.
void SetItemView(IItemView* view);
