// What the floors below the HUD tell it, and what the item messages and windows ask of the floors above
// them, reaches its listener only when that listener registered itself as the library loaded. One that
// did not would leave its part of the screen silently still, with every test of the part made by hand
// passing.
#include <gtest/gtest.h>

#include "combat/AIAutoCollect.h"
#include "hud/SpeechBallonManager.h"
#include "hud/TargetStatusBar.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "itemuse/NetMsgSynthesis.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndLeftPane.h"
#include "questwindows/LeftPaneSlide.h"
#include "world/HudEvents.h"
#include "world/ItemUse.h"

TEST(HudWiring, EveryListenerIsRegisteredWhenTheLibraryLoads) {
    const CNetMsgItem::Hooks& item = CNetMsgItem::GetHooks();
    const struct {
        const char* name;
        bool registered;
    } cases[] = {
        {"target bar", CRegistered<ITargetBarListener>::Find() != nullptr},
        {"character status bar", CRegistered<ICharacterBarListener>::Find() != nullptr},
        {"skill panel", CRegistered<ISkillPanelListener>::Find() != nullptr},
        {"joystick", CRegistered<IJoystickListener>::Find() != nullptr},
        {"speech balloons", CRegistered<ISpeechListener>::Find() != nullptr},
        {"combat target search", CRegistered<ICombatTargetFinder>::Find() != nullptr},
        {"skill and item use", CRegistered<IItemUser>::Find() != nullptr},
        {"balloon emoji", CSpeechBallonManager::GetEmojiHook() != nullptr},
        {"target bar chat popup", CTargetStatusBar::GetClosePopupHook() != nullptr},
        {"left pane party list", CWndLeftPane::GetPartyListHook() != nullptr},
        {"left pane target list", CRegistered<ITargetListListener>::Find() != nullptr},
        {"left pane target row of the target button", CWndConvenientMenu::GetTargetChosenHook() != nullptr},
        {"left pane slide for the remote talks", GetLeftPaneSlideHook() != nullptr},
        {"crafting result", CNetMsgSynthesis::GetResultHook() != nullptr},
        {"auto collect quest", CAIAutoCollect::GetQuestCompleteHook() != nullptr},
        {"guild membership", CItemExecuter::GetInGuildHook() != nullptr},
        {"quest item recount", item.pfnItemsChanged != nullptr},
        {"item battle power", item.pfnItemPower != nullptr},
        {"cash shop open", item.pfnShopOpen != nullptr},
        {"better equipment offer", item.pfnOfferEquip != nullptr},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.registered) << c.name;
}
