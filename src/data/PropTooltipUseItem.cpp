/*
 * Loads two tables of usable items and decides what using such an item opens. Load fills a list of
 * window rows and a list of recipe rows, and IsUseItem searches them in that order by the item's
 * index. A window row opens its frame and presses its tabs, while a recipe row opens the making
 * window and hands itself to the registered hook.
 */
#include "data/PropTooltipUseItem.h"

#include "core/Ar.h"
#include "core/UiWindows.h"
#include "data/ItemView.h"

IMPLEMENT_PROP_INSTANCE(CPropTooltipUseItem)

namespace {
constexpr unsigned kCommonSize = 16;
// The smallest row, a four-byte item and a one-byte kind, because the number of keys varies.
constexpr unsigned kMakeSize = 5;

// One slot shared by the setter and IsUseItem, null until a hook is registered.
MakeItemRowHook& RowHook() {
    static MakeItemRowHook hook = nullptr;
    return hook;
}
} // namespace

void SetMakeItemRowHook(MakeItemRowHook hook) {
    RowHook() = hook;
}

int PropTooltipUseMakeItem::KeyCount(int kind) {
    switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 6;
    default: return 0;
    }
}

// Writes key only on success, so a caller has to test the result before using it.
bool PropTooltipUseMakeItem::GetRecipeKey(int race, int cls, int& key) const {
    int entry = -1;
    switch (makeKind) {
    case 1: entry = 0; break;
    case 2: entry = race - 1; break;
    case 3: entry = race == 1 ? cls - 1 : race == 2 ? cls - 3 : -1; break;
    default: break;
    }
    // A race or class outside the row's keys (an NPC race, class 4 of race 2) has no recipe.
    if (entry < 0 || static_cast<size_t>(entry) >= makeKeys.size()) return false;
    key = makeKeys[static_cast<size_t>(entry)];
    return true;
}

void CPropTooltipUseItem::Reset() {
    m_vecCommon.clear();
    m_vecMake.clear();
}

void CPropTooltipUseItem::Load(CAr& ar) {
    Reset();
    unsigned n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kCommonSize, "proptooltipuseitem common");
    for (unsigned i = 0; i < n; ++i) {
        PropTooltipUseCommonItem row;
        row.useItem = static_cast<int>(ar.GetDWord());
        row.useFrameId = static_cast<int>(ar.GetDWord());
        row.useTab1 = static_cast<int>(ar.GetDWord());
        row.useTab2 = static_cast<int>(ar.GetDWord());
        m_vecCommon.push_back(row);
    }
    n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kMakeSize, "proptooltipuseitem make");
    for (unsigned i = 0; i < n; ++i) {
        PropTooltipUseMakeItem row;
        row.makeItem = static_cast<int>(ar.GetDWord());
        row.makeKind = ar.GetByte();
        const int keys = PropTooltipUseMakeItem::KeyCount(row.makeKind);
        // A kind 3 row takes 5 + 6 x 4 = 29 bytes; an unknown kind reads no keys but its row is
        // still kept.
        for (int k = 0; k < keys; ++k) row.makeKeys.push_back(static_cast<int>(ar.GetDWord()));
        m_vecMake.push_back(std::move(row));
    }
}

// The first match in file order wins, and the pointer goes stale at the next Load or Clear.
PropTooltipUseCommonItem* CPropTooltipUseItem::GetCommonItem(int item) {
    for (PropTooltipUseCommonItem& row : m_vecCommon)
        if (row.useItem == item) return &row;
    return nullptr;
}

PropTooltipUseMakeItem* CPropTooltipUseItem::GetMakeItem(int item) {
    for (PropTooltipUseMakeItem& row : m_vecMake)
        if (row.makeItem == item) return &row;
    return nullptr;
}

// True means a row matched the item, even when no window could be opened.
bool CPropTooltipUseItem::IsUseItem(CItem* item, bool open) {
    if (!item) return false;
    const int index = ItemView().GetIndex(*item);
    if (const PropTooltipUseCommonItem* row = GetCommonItem(index)) {
        if (!open) return true;
        IUiWindows* ui = GetUiWindows();
        CFrameLayer* window = ui ? ui->OpenByFrameId(row->useFrameId) : nullptr;
        if (window) {
            for (int tab : {row->useTab1, row->useTab2}) {
                if (tab <= 0) continue;
                ui->PressTab(window, tab);
            }
        }
        return true;
    }
    if (PropTooltipUseMakeItem* row = GetMakeItem(index)) {
        if (!open) return true;
        if (IUiWindows* ui = GetUiWindows()) ui->OpenByName("CWndMakeItem");
        // Runs after the window is opened, because the hook moves that open window to the recipe.
        if (MakeItemRowHook hook = RowHook()) hook(row);
        return true;
    }
    return false;
}
