/*
 * Table code reaches item records through one replaceable view, looked up again on each call. The
 * deleter of ItemViewPtr also asks for the current view, so the view that made an item must still
 * be registered when that item is dropped.
 */
#include "data/ItemView.h"

#include "core/Registered.h"

namespace {

// Every item empty: the tables run without the item floor above them.
struct CNoItemView final : IItemView {
    int GetIndex(const CItem&) override { return 0; }
    int GetEnhanceLevel(const CItem&) override { return 0; }
    bool IsQuestItem(const CItem&) override { return false; }
    const PropItem* GetProp(const CItem&) override { return nullptr; }
    int GetCountAttrModifEx(const CItem&) override { return 0; }
    const ItemAttrModif& GetAttrModifEx(const CItem&, int) override {
        // Static because the caller gets a reference that must outlive the call; any slot number
        // yields this same empty slot.
        static const ItemAttrModif empty;
        return empty;
    }
    CItem* NewItem() override { return nullptr; }
    void DeleteItem(CItem*) override {}
    void SetIndex(CItem&, int) override {}
    void SetItemNum(CItem&, int) override {}
};

} // namespace

IItemView& ItemView() {
    static CNoItemView none;
    return CRegistered<IItemView>::Get(none);
}

void SetItemView(IItemView* view) {
    CRegistered<IItemView>::Set(view);
}

ItemViewPtr NewViewItem() {
    return ItemViewPtr(ItemView().NewItem());
}
