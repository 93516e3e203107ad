// The enhance window's wiring to the floors below it: the server's answers of the item messages reach
// the open tab, and the item tooltip's buttons choose the tab.
#include "core/LogText.h"
#include "item/Item.h"
#include "item/enhance/TabEnhanceOptionChange.h"
#include "item/enhance/TabEnhanceResolution.h"
#include "item/enhance/TabEnhanceStrengthen.h"
#include "item/enhance/WndEnhance.h"
#include "item/enhance/WndEquipLeveldownPopup.h"
#include "item/use/EnhanceReplies.h"
#include "item/windows/ItemWindowHooks.h"
#include "net/messages/NetGameHooks.h"

namespace {

// Passes each result to its tab if that tab has an instance at that moment. Otherwise the result
// is only logged, not kept for a tab opened later.
struct CEnhanceReplies final : IEnhanceReplies {
    void OnEnhanceResult(unsigned code) override {
        if (CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance()) tab->ResultProcess(code);
        else CLogText::LogMobile(4, "enhance result %u: no strengthening tab shows it", code);
    }
    void OnOptionChange(bool applied) override {
        if (CTabEnhanceOptionChange* tab = CTabEnhanceOptionChange::GetInstance()) tab->OnOptionChange();
        else CLogText::LogMobile(4, "option change %s: no option change tab shows it", applied ? "applied" : "refused");
    }
    void OnDisassembleResult(const std::vector<ITEM_INDEX>& items) override {
        if (CTabEnhanceResolution* tab = CTabEnhanceResolution::GetInstance()) tab->OnDisassembleResult(items);
        else CLogText::LogMobile(4, "decomposition gave %zu kinds of items; no dismantling tab shows them", items.size());
    }
    // Socket results have no tab to go to, so this and the gem synthesis answer end in the log,
    // and IsSocketTabOpen always returns false.
    void OnSocketPiercing(int socket) override {
        CLogText::LogMobile(4, "socket %d opened; no gem socket tab shows it", socket);
    }
    void OnSocketSynthesis(bool success, int gemIndex) override {
        CLogText::LogMobile(4, "gem synthesis %s: gem %d; no synthesis tab shows it", success ? "succeeded" : "failed", gemIndex);
    }
    bool IsSocketTabOpen() override { return false; }
    void OnExtractSocket(bool, int) override {}
    void OnSocketEnchant(int) override {}
    void OnPiercingSocket(CItem*) override {}
    // A non-null item means that one item changed; null means the packs changed as a whole.
    void OnItemsChanged(CItem* item) override {
        CWndEnhance* window = CWndEnhance::GetInstance();
        if (!window) return;
        // The grid holds pointers into the packs: its list is made again on every change, not only on a
        // whole one.
        if (item) {
            window->RefreshItemList();
            return;
        }
        // The whole change rebuilds the bag items first, then runs the settings and the change
        // check over the new list.
        window->CreateBagItem();
        window->ItemAllSetting();
        window->UpdateItemChangeCheck(true);
    }
};

struct CLevelDown final : INetGameLevelDown {
    void OnRequiredLevelDownEnded() override { CWndEquipLeveldownPopup::LevelDownItem(); }
};

// Runs as the tooltip's tab hook. Without an open window the choice is dropped, and a tab number
// without a case does nothing.
void ChooseTab(int tab, CItem* item, bool closeTooltip) {
    CWndEnhance* window = CWndEnhance::GetInstance();
    if (!window) return;
    switch (tab) {
    case CWndEnhance::kTabStrengthen:
        window->OnBnClickedEnhance1Strengthen(closeTooltip);
        // The instance is read after the click handler has run, so a tab which that handler
        // creates is found too. A null item still switches the tab but selects nothing.
        if (CTabEnhanceStrengthen* strengthen = CTabEnhanceStrengthen::GetInstance(); strengthen && item)
            strengthen->SetStrengthenShortCut(item);
        break;
    case CWndEnhance::kTabOptionChange:
        window->OnBnClickedEnhanceOptionChange(closeTooltip);
        // A locked item still brings up the option change tab, but is not placed in it.
        if (CTabEnhanceOptionChange* option = CTabEnhanceOptionChange::GetInstance(); option && item && !item->IsLock())
            option->SetStrengthenShortCut(item);
        break;
    case CWndEnhance::kTabSocketCreate: window->OnBnClickedEnhance3SocketCreate(closeTooltip); break;
    case CWndEnhance::kTabResolution: window->OnBnClickedEnhanceResolution(); break;
    default: break;
    }
}

// The constructor runs during static initialisation, so the hooks are set without an explicit
// call. It may rely only on things that are ready that early.
const struct CEnhanceRegistrar {
    CEnhanceRegistrar() {
        // The receivers get a raw pointer, so both objects are static locals: they must outlive
        // this constructor and stay valid for as long as replies can arrive.
        static CEnhanceReplies replies;
        SetEnhanceReplies(&replies);
        static CLevelDown levelDown;
        SetNetGameLevelDown(&levelDown);
        CItemWindowHooks::Get().pfnEnhanceTab = &ChooseTab;
    }
} s_enhanceRegistrar;

} // namespace
