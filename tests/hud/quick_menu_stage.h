#pragma once
// The quest tracker and the field quick menu on the screen over the active player, as the field shows
// them; tear-down takes both away and forgets their instances.
#include <gtest/gtest.h>

#include "data/PropManager.h"
#include "menus/WndConvenientMenu.h"
#include "quest/QuestHUD.h"
#include "ui/ui_node_fixture.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

class QuickMenuStage : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        // The quest tracker on the screen: the bot walks only with it.
        m_pTracker = CQuestHUD::create();
        ASSERT_NE(m_pTracker, nullptr);
        scene->addChild(m_pTracker);
        m_player.SetId(0x7000);
        m_player.ApplyActiveObj();
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        scene->addChild(m_pMenu);
    }
    void TearDown() override {
        if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->SetAutoMove(false);
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        CObj2D::ClearActiveObj();
        if (m_pTracker) m_pTracker->removeFromParentAndCleanup(true);
        CQuestHUD::ClearInstance();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }

    CQuestHUD* m_pTracker = nullptr;
    CUser2D m_player;
    CWndConvenientMenu* m_pMenu = nullptr;
};
