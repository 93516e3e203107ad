#include "itemwindows/ItemWindows.h"

#include "controls/KeyReleasedManager.h"
#include "core/LogText.h"
#include "hud/HudWindows.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "ui/TooltipWindows.h"

// Frame ids of the layout tables.

namespace {
// The back key closes both item tooltips when either is on top.
void CloseItemTooltips() {
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
    if (CWndTooltipEquip* tooltip = CWndTooltipEquip::GetInstance()) tooltip->Delete();
}

// The windows below close the item tooltips opened in them through this.
struct CItemTooltipsCloser final : IItemTooltips {
    void CloseAll() override { CloseItemTooltips(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallItemWindows() {
    {
        CKeyReleasedManager::SetBackKeyAction("CWndItemTooltip", &CloseItemTooltips);
        CKeyReleasedManager::SetBackKeyAction("CWndTooltipEquip", &CloseItemTooltips);
        static CItemTooltipsCloser closer;
        SetItemTooltips(&closer);
        // A slot's touch shows its copy's tooltip, which closes with the slot's window (the tooltip shows
        // the slot's own copy: without a window to go with, it would outlive the slot).
        CItemControl::SetTooltipOpener([](int kind, CItem* item, CBaseControl* window, CUser2D* owner) {
            auto* frame = dynamic_cast<CFrameLayer*>(window);
            if (!frame) {
                CLogText::LogMobile(plat::core::kInfo, "item slot: no window to show item %d's tooltip in",
                                    item ? item->GetIndex() : 0);
                return;
            }
            CWndItemTooltip::OpenWindow(kind, item, frame, nullptr, owner);
        });
    }
}
