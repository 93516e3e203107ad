#include "data/ItemView.h"
#include "item/Item.h"

namespace {

// The item record as the data tables ask for it.
class CItemViewLink final : public IItemView {
public:
    int GetIndex(const CItem& item) override { return item.GetIndex(); }
    int GetEnhanceLevel(const CItem& item) override { return item.GetEnhanceLevel(); }
    bool IsQuestItem(const CItem& item) override { return item.IsQuestItem(); }
    const PropItem* GetProp(const CItem& item) override { return item.GetProp(); }
    int GetCountAttrModifEx(const CItem& item) override { return item.GetCountAttrModifEx(); }
    const ItemAttrModif& GetAttrModifEx(const CItem& item, int slot) override { return item.m_aAttrModifEx[slot]; }
    CItem* NewItem() override { return new CItem; }
    void DeleteItem(CItem* item) override { delete item; }
    void SetIndex(CItem& item, int index) override { item.SetIndex(index); }
    void SetItemNum(CItem& item, int count) override { item.SetItemNum(count); }
};

} // namespace

// ---- Installed by the floor list.
void InstallItemViewLink() {
    // Installs the link when its floor is installed, so that every caller (tests included) sees the items.
    {
        static CItemViewLink link;
        SetItemView(&link);
    }
}
