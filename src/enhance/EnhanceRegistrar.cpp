// The enhance window's wiring to the floors below it: the server's answers of the item messages reach
// the open tab, and the item tooltip's buttons choose the tab.
#include "core/LogText.h"
#include "enhance/EnhanceResultPopups.h"
#include "enhance/TabEnhanceOptionChange.h"
#include "enhance/TabEnhanceResolution.h"
#include "enhance/TabEnhanceSocketCreate.h"
#include "enhance/TabEnhanceStrengthen.h"
#include "enhance/TabSocketEquip.h"
#include "enhance/TabSocketSynthesis.h"
#include "enhance/WndEnhance.h"
#include "enhance/WndEquipLeveldownPopup.h"
#include "item/Item.h"
#include "itemuse/EnhanceReplies.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndConvenientMenu.h"
#include "messages/NetGameHooks.h"
#include "shell/SoundPlayer.h"

namespace {

// A page is on screen only while it and every window holding it are shown.
bool ShownWithParents(const plat::scene::Node* node) {
    // The node itself is tested first, then each parent up to the root, so one hidden window
    // anywhere above makes the result false. A null node gives true because the loop never runs,
    // so callers must test for null themselves.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Each answer looks up its tab when it arrives, because the player may have closed the window
// since asking. No tab pointer is kept here. The main results are logged when no tab can show
// them; the smaller notices are dropped silently.
struct CEnhanceReplies final : IEnhanceReplies {
    void OnEnhanceResult(unsigned code) override {
        if (CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance())
            tab->ResultProcess(code);
        else
            CLogText::LogMobile(plat::core::kInfo, "enhance result %u: no strengthening tab shows it", code);
    }
    // The tab is told in the same way whether the change was applied or refused. The flag itself
    // only reaches the log line, so the tab cannot learn the outcome from this call.
    void OnOptionChange(bool applied) override {
        if (CTabEnhanceOptionChange* tab = CTabEnhanceOptionChange::GetInstance())
            tab->OnOptionChange();
        else
            CLogText::LogMobile(plat::core::kInfo, "option change %s: no option change tab shows it",
                                applied ? "applied" : "refused");
    }
    void OnDisassembleResult(const std::vector<ITEM_INDEX>& items) override {
        if (CTabEnhanceResolution* tab = CTabEnhanceResolution::GetInstance())
            tab->OnDisassembleResult(items);
        else
            CLogText::LogMobile(plat::core::kInfo,
                                "decomposition gave %zu kinds of items; no dismantling tab shows them", items.size());
    }
    void OnSocketPiercing(int socket) override {
        if (CTabSocketEquip* tab = CTabSocketEquip::GetInstance())
            tab->OnSocketPiercing(static_cast<unsigned>(socket));
        else
            CLogText::LogMobile(plat::core::kInfo, "socket %d opened; no gem socket tab shows it", socket);
    }
    void OnSocketSynthesis(bool success, int gemIndex) override {
        if (CTabSocketSynthesis* tab = CTabSocketSynthesis::GetInstance())
            tab->OnSocketSynthesis(success, gemIndex);
        else
            CLogText::LogMobile(plat::core::kInfo, "gem synthesis %s: gem %d; no synthesis tab shows it",
                                success ? "succeeded" : "failed", gemIndex);
    }
    // True as soon as the tab exists, even while it is hidden. OnSocketEnchant asks for more and
    // also wants it on screen.
    bool IsSocketTabOpen() override { return CTabSocketEquip::GetInstance() != nullptr; }
    void OnExtractSocket(bool extracted, int socket) override {
        if (CTabSocketEquip* tab = CTabSocketEquip::GetInstance()) tab->OnExtractSocket(extracted, socket);
    }
    void OnSocketEnchant(int socket) override {
        // A result for a hidden tab changes nothing there.
        CTabSocketEquip* tab = CTabSocketEquip::GetInstance();
        // The null test must come first, since ShownWithParents would accept null. Leaving here
        // also skips the sound, so a hidden tab stays silent.
        if (!tab || !ShownWithParents(tab)) return;
        tab->OnSocketEnchant(static_cast<unsigned>(socket));
        if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
            sound->Play(std::string("sound_ui_item_use_jewel.mp3"), 1.0f, false);
    }
    void OnPiercingSocket(CItem* item) override {
        CTabSocketEquip* tab = CTabSocketEquip::GetInstance();
        if (!tab) return;
        tab->SetStrengthenShortCut(item);
        tab->UpdateEquipItemPanel();
    }
    // Has two ways through. With an item, the grid list is refreshed and only the tabs that this
    // kind of item concerns are updated: a gem reaches the socket tab's status, a piece of
    // equipment the gem socket tab. With null, no single item is known to have changed, so the
    // window's bag is built and set up again as a whole.
    void OnItemsChanged(CItem* item) override {
        CWndEnhance* window = CWndEnhance::GetInstance();
        if (!window) return;
        // The grid holds pointers into the packs: its list is made again on every change, not only on a
        // whole one.
        if (item) {
            // Comes before the tabs are updated, so they do not work beside a grid that still
            // points at items from before the change.
            window->RefreshItemList();
            CTabEnhanceSocketCreate* sockets = CTabEnhanceSocketCreate::GetInstance();
            // The status is updated only while this tab is visible. The gem socket tab below is
            // updated whenever it exists.
            if (item->IsGem() && sockets && sockets->isVisible()) sockets->UpdateStatus();
            if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance();
                equip && item->IsWeaponAndArmorAndAccAndAssistant()) {
                // The panel is brought up to date before the main item is selected in it;
                // OnItemPutOn keeps the same order.
                equip->UpdateEquipItemPanel();
                equip->SelMainItemPanel();
            }
            return;
        }
        window->CreateBagItem();
        window->ItemAllSetting();
        window->UpdateItemChangeCheck(true);
    }
    // Which item was put on does not matter here: the panel is updated as a whole and the main
    // item selected again.
    void OnItemPutOn(CItem*) override {
        if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance()) {
            equip->UpdateEquipItemPanel();
            equip->SelMainItembyItemId();
        }
    }
};

struct CLevelDown final : INetGameLevelDown {
    // Calls a static function of the popup, so no instance has to be found first.
    void OnRequiredLevelDownEnded() override { CWndEquipLeveldownPopup::LevelDownItem(); }
};

// Opens the page first and looks up its tab afterwards, since the tab may not exist until its page
// has been opened. A null item just opens the page. Without the enhance window, or for an unknown
// tab number, nothing happens.
void ChooseTab(int tab, CItem* item, bool closeTooltip) {
    CWndEnhance* window = CWndEnhance::GetInstance();
    if (!window) return;
    switch (tab) {
    case CWndEnhance::kTabStrengthen:
        window->OnBnClickedEnhance1Strengthen(closeTooltip);
        // A locked item is accepted here, unlike in the option change and socket cases.
        if (CTabEnhanceStrengthen* strengthen = CTabEnhanceStrengthen::GetInstance(); strengthen && item)
            strengthen->SetStrengthenShortCut(item);
        break;
    case CWndEnhance::kTabOptionChange:
        window->OnBnClickedEnhanceOptionChange(closeTooltip);
        // For a locked item the page still opens, but the item is not put into it.
        if (CTabEnhanceOptionChange* option = CTabEnhanceOptionChange::GetInstance(); option && item && !item->IsLock())
            option->SetStrengthenShortCut(item);
        break;
    case CWndEnhance::kTabSocketCreate:
        window->OnBnClickedEnhance3SocketCreate(closeTooltip);
        // The page is opened by the socket create button, but the item goes to the gem socket tab.
        // That tab shows all equipment before the item is selected, so the selection is made in
        // the full list.
        if (CTabSocketEquip* equip = CTabSocketEquip::GetInstance(); equip && item && !item->IsLock()) {
            equip->ShowAllEquipment();
            equip->SelItem(item, true);
        }
        break;
    // This page takes neither the item nor the tooltip choice; both are ignored.
    case CWndEnhance::kTabResolution: window->OnBnClickedEnhanceResolution(); break;
    default: break;
    }
}

} // namespace

// ---- Installed by the floor list.
void InstallEnhanceRegistrar() {
    {
        // The reply objects are static because only their addresses are handed over and answers
        // arrive long after this function has returned.
        static CEnhanceReplies replies;
        SetEnhanceReplies(&replies);
        static CLevelDown levelDown;
        SetNetGameLevelDown(&levelDown);
        // ChooseTab is local to this file, so this pointer is the way the item tooltip reaches it.
        CItemWindowHooks::Get().pfnEnhanceTab = &ChooseTab;
        // While the strengthening result shows, the quick menu's combat-power change waits in the tab.
        CWndConvenientMenu::SetStrengthenPowerHook([](int change) {
            CTabEnhanceStrengthen* tab = CTabEnhanceStrengthen::GetInstance();
            // The change is held back only when both the result popup and the tab exist. A change
            // of 120 is then stored in the tab and the hook returns true; otherwise nothing is
            // stored and false tells the menu that the change was not taken.
            if (!CWndMainEnhance01StrengthenNew3::GetInstance() || !tab) return false;
            tab->SetPendingPower(change);
            return true;
        });
    }
}
