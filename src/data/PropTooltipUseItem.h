#pragma once
#include <vector>

#include "data/PropBase.h"

class CItem;

// An item whose use opens a window and presses up to two of its tabs or buttons.
struct PropTooltipUseCommonItem {
    int useItem = 0;
    int useFrameId = 0;
    int useTab1 = 0; // 0 or less: none
    int useTab2 = 0;
};

// An item whose use opens the item-making window on a recipe, picked by the player's race and class.
struct PropTooltipUseMakeItem {
    int makeItem = 0;
    int makeKind = 0;          // 1 one key, 2 one per race, 3 one per class
    std::vector<int> makeKeys; // 1, 2 or 6 recipe keys; none for another kind

    // How many keys a row of the kind carries.
    static int KeyCount(int kind);
    // The recipe key for a race and class: kind 1 its key, kind 2 the key of the race (1, 2), kind 3 the
    // key of the class (1-3 for race 1, 6-8 for race 2). False when the row has none for them.
    bool GetRecipeKey(int race, int cls, int& key) const;
};

// Takes the open making window to a row's recipe; the making window's floor registers it when its
// floor is installed. Without it the window opens on what it showed.
using MakeItemRowHook = void (*)(PropTooltipUseMakeItem* row);
void SetMakeItemRowHook(MakeItemRowHook hook);

// configure/proptooltipuseitem.dat:
//   u32 n, n x {u32 item, u32 frame id, u32 tab 1, u32 tab 2}
//   u32 n, n x {u32 item, u8 kind, 1 / 2 / 6 x u32 recipe key for kind 1 / 2 / 3, nothing otherwise}
class CPropTooltipUseItem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTooltipUseItem)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { Reset(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecCommon.size() + m_vecMake.size()); }
    void Reset();

    // Whether the item's use leads somewhere (a window row first, then a making row); with `open` it
    // goes there.
    bool IsUseItem(CItem* item, bool open);
    PropTooltipUseCommonItem* GetCommonItem(int item);
    PropTooltipUseMakeItem* GetMakeItem(int item);

private:
    CPropTooltipUseItem() = default;

    std::vector<PropTooltipUseCommonItem> m_vecCommon; // file order
    std::vector<PropTooltipUseMakeItem> m_vecMake;
};
DECLARE_PROP_GLOBAL(CPropTooltipUseItem)
