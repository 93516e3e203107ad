// What the floors below the HUD tell it, and what the item messages and windows ask of the floors above
// them, reaches its listener only when that listener registered itself as the library loaded. One that
// did not would leave its part of the screen silently still, with every test of the part made by hand
// passing.
#include <gtest/gtest.h>

#include "combat/AIAutoCollect.h"
#include "hud/SpeechBallonManager.h"
#include "hud/TargetStatusBar.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndLeftPane.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "itemuse/NetMsgSynthesis.h"
#include "questwindows/LeftPaneSlide.h"
#include "world/HudEvents.h"
#include "world/ItemUse.h"

TEST(HudWiring, EveryListenerIsRegisteredWhenTheLibraryLoads) {
    const CNetMsgItem::Hooks& item = CNetMsgItem::GetHooks();
    const struct {
        const char* name;
        bool registered;
    } cases[] = {
        {"target bar", CHudEvents::m_pTargetBar != nullptr},
        {"character status bar", CHudEvents::m_pCharacterBar != nullptr},
        {"skill panel", CHudEvents::m_pSkillPanel != nullptr},
        {"joystick", CHudEvents::m_pJoystick != nullptr},
        {"speech balloons", CHudEvents::m_pSpeech != nullptr},
        {"combat target search", CHudEvents::m_pTargetFinder != nullptr},
        {"skill and item use", CItemUse::m_pUser != nullptr},
        {"balloon emoji", CSpeechBallonManager::GetEmojiHook() != nullptr},
        {"target bar chat popup", CTargetStatusBar::GetClosePopupHook() != nullptr},
        {"left pane party list", CWndLeftPane::GetPartyListHook() != nullptr},
        {"left pane target list", CHudEvents::m_pTargetList != nullptr},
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
