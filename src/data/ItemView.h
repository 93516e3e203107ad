#pragma once
#include <memory>

#include "data/ItemAttrModif.h"

class CItem;
struct PropItem;

// What the data tables ask of an item record of the item floor above them: its index, enhancement level,
// quest mark, item table record and options, and the items a table makes and keeps (a reward, a class's
// default armour). The item floor registers its answer when its floor is installed; until then an item has
// index 0, no record and no options, and none is made. Main thread only.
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
    // A new empty item, or null when none can be made; DeleteItem takes back what NewItem made.
    virtual CItem* NewItem() = 0;
    virtual void DeleteItem(CItem* item) = 0;
    // Gives the item another index (its record follows it) or count.
    virtual void SetIndex(CItem& item, int index) = 0;
    virtual void SetItemNum(CItem& item, int count) = 0;

protected:
    ~IItemView() = default;
};

// The answer in use; until the item floor registers its own, one of empty items.
IItemView& ItemView();
// Installs the answer (null: the one of empty items); the caller keeps ownership.
void SetItemView(IItemView* view);

// An item a table made through the view, deleted through it.
struct CItemViewDelete {
    void operator()(CItem* item) const { ItemView().DeleteItem(item); }
};
using ItemViewPtr = std::unique_ptr<CItem, CItemViewDelete>;
// A new empty item through the view; null when none can be made.
ItemViewPtr NewViewItem();
