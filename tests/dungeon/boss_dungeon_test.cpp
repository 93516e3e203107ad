// The dungeons fought to the last monster: the giant dungeon's and the destroyed dungeon's messages, the
// boss fight's reward, and the boss-dungeon HUD's counter, timer and leave question as the player meets
// them (bodies written here by hand from their layout; the requests as the server receives them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/DestroyedDungeonManager.h"
#include "dungeon/GiantDungeonMgr.h"
#include "dungeon/NetMsgDestroyedDungeon.h"
#include "dungeon/NetMsgGiantDungeon.h"
#include "dungeon/UIBossDungeon.h"
#include "features/PropDestroyedSanctuary.h"
#include "menus/WndLeftPane.h"
#include "menus/WndRevival.h"
#include "questwindows/WndChapterComplete.h"
#include "shell/Resolution.h"
#include "support/FeatureTableWriter.h"
#include "support/HudPeriphery.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/Mover2D.h"

using namespace umbtest;

namespace {

class BossDungeonTest : public DungeonStage {
protected:
    std::vector<std::string>& SdkCalls() { return m_sdk.get()->calls; }
    // The HUD made as the field menu makes it, on the HUD's layer.
    CUIBossDungeon* MakeHud() {
        CUIBossDungeon* hud = CUIBossDungeon::create();
        CRootLayer* root = CRootLayer::GetInstance();
        if (hud) root->AddHUDFrame(hud);
        // The stage has no in-game layers: the HUD stands on the root then.
        if (hud && !hud->getParent()) root->addChild(hud);
        return hud;
    }
    void DropHud() {
        if (CUIBossDungeon* hud = CUIBossDungeon::GetInstance()) hud->removeFromParentAndCleanup(true);
        m_host.frame(0);
    }
    void TearDown() override {
        DropHud();
        DungeonStage::TearDown();
    }
};

TEST_F(BossDungeonTest, GiantEntryResultsUseCountsAndTheirReports) {
    const char* const texts[] = {"이용횟수를 초과하였습니다.",
                                 "이용가능한 시간이 아닙니다.",
                                 "이용가능한 레벨이 아닙니다.",
                                 "파티중에는 이용할 수 없습니다.",
                                 "해당 던전에서는 이용할 수 없습니다.",
                                 "",
                                 ""};
    const unsigned results[] = {0, 1, 2, 3, 4, 5, 255};
    for (size_t n = 0; n < std::size(results); ++n) {
        SCOPED_TRACE(results[n]);
        EXPECT_EQ(Deliver(2832, Body().u8(results[n])), 0u);
        EXPECT_EQ(BoxText(), texts[n]);
        CloseBox();
    }

    CGiantDungeonMgr* counts = CGiantDungeonMgr::GetInstance();
    EXPECT_EQ(counts->GetUseCount(0), 0) << "0 until the first counts";
    EXPECT_EQ(Deliver(2835, Body().u16(1).u16(2).u16(0xFFFF).u16(4)), 0u);
    const int expected[] = {0, 1, 2, 0xFFFF, 4, 0};
    for (int index = -1; index <= 4; ++index) EXPECT_EQ(counts->GetUseCount(index), expected[index + 1]) << index;
    // A short body leaves the counts as they were.
    EXPECT_EQ(Deliver(2835, Body().u16(9).u16(9).u16(9)), 6u);
    EXPECT_EQ(counts->GetUseCount(0), 1);
    CGiantDungeonMgr::ClearInstance();
    EXPECT_EQ(CGiantDungeonMgr::GetInstance()->GetUseCount(0), 0);

    // The clear sets the clear status before the name; the leave is sent before its report.
    EXPECT_EQ(Deliver(2834, Body().u8(2).u32(10).u16(1).u32(11).u16(2).u32(99).u8(1)), 0u);
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"clear status true", "tracking Enter Giants Den 0"}));
    SdkCalls().clear();
    CNetMsgGiantDungeon::GetInstance()->SendGiantDungeonEnter(0x103);
    CNetMsgGiantDungeon::GetInstance()->SendGiantDungeonOut();
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"clear status false", "tracking Enter Giants Den 0"}));
    ExpectReceived(m_game, {{2832, {0x03}}, {2833, {}}});
    // A drop over a mover the client does not know plays nothing.
    EXPECT_EQ(Deliver(2836, Body().u32(4242).u32(100).u32(50).f32(0.25f)), 0u);
}

TEST_F(BossDungeonTest, TheDestroyedDungeonKeepsItsEndTimeAndResultForThePlayerOnly) {
    CDestroyedDungeonManager* state = CDestroyedDungeonManager::GetInstance();
    CMover2D monster;
    // Addressed to a monster or to nothing: nothing read, nothing stored.
    for (CObj2D* obj : {static_cast<CObj2D*>(&monster), static_cast<CObj2D*>(nullptr)}) {
        EXPECT_EQ(Deliver(2817, Body().i32(1).i64(90), obj), 12u);
        EXPECT_EQ(state->GetEndTime(), 0);
    }
    EXPECT_EQ(Deliver(2817, Body().i32(7).i64(90), &m_user), 0u);
    EXPECT_EQ(state->GetRunValue(), 7);
    EXPECT_EQ(state->GetRemainTimeSec(), 90);
    plat::core::Clock::advance(60);
    EXPECT_EQ(state->GetRemainTimeSec(), 30);
    plat::core::Clock::advance(35);
    EXPECT_EQ(state->GetRemainTimeSec(), -5) << "the accessor stays exact past the end";

    // The result: stored for the player only, reported in every case.
    EXPECT_EQ(Deliver(2819, Body().u32(1).u32(2).u32(3).u32(4).i64(-9)), 24u);
    EXPECT_EQ(state->GetResultValueAt(0), 0u);
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"tracking Enter Rebel Hideout 0"}));
    EXPECT_EQ(Deliver(2819, Body().u32(1).u32(2).u32(3).u32(4).i64(-9), &m_user), 0u);
    EXPECT_EQ(state->GetResultValueAt(3), 4u);
    EXPECT_EQ(state->GetResultValue(), -9);
    CNetMsgDestroyedDungeon::GetInstance()->SendDestroyedDungeonResult();
    EXPECT_EQ(state->GetResultValueAt(3), 0u) << "the request clears the last result first";
    EXPECT_EQ(state->GetResultValue(), 0);
    ExpectReceived(m_game, {{2819, {}}});

    // A reset leaves a new, empty state.
    CDestroyedDungeonManager::ClearInstance();
    EXPECT_EQ(CDestroyedDungeonManager::GetInstance()->GetEndTime(), 0);
    EXPECT_EQ(CDestroyedDungeonManager::GetInstance()->GetRunValue(), 0);
}

TEST_F(BossDungeonTest, TheTimerShowsMinutesAndTwoDigitSecondsNeverBelowZero) {
    const std::pair<int, const char*> cases[] = {
        {605, "10:05"},  {60, "1:00"}, {9, "0:09"},  {59, "0:59"},
        {3600, "60:00"}, {0, "0:00"},  {-5, "0:00"}, {-2147483647 - 1, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CUIBossDungeon::FormatRemainTime(seconds), text) << seconds;

    // Zone 1222's HUD: no end time yet reads 0:00, then the server's 90 s count down with the clock.
    EnterZone(1222, 3);
    CUIBossDungeon* hud = MakeHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetLabelTime(), nullptr);
    ASSERT_NE(hud->GetLabelTimeTitle(), nullptr);
    EXPECT_EQ(hud->GetLabelTimeTitle()->getString(), "남은 시간:");
    // Both stand on the row 78 under the HUD area's top, right-aligned at the centre + 40 and + 10.
    const plat::core::Vec2 centre = g_hudResolution.GetCenter();
    const float row = static_cast<float>(g_hudResolution.GetTop()) - 88 + 10;
    for (const auto& [label, rightEdge] :
         {std::pair{static_cast<plat::scene::Node*>(hud->GetLabelTime()), centre.x + 70 - 30},
          std::pair{static_cast<plat::scene::Node*>(hud->GetLabelTimeTitle()), centre.x + 70 - 60}}) {
        EXPECT_FLOAT_EQ(label->getPositionY(), row);
        EXPECT_FLOAT_EQ(label->getPositionX() + label->getContentSize().width, rightEdge);
    }
    m_host.frame(0);
    EXPECT_EQ(hud->GetLabelTime()->getString(), "0:00");
    Deliver(2817, Body().i32(0).i64(90), &m_user);
    m_host.frame(0);
    EXPECT_EQ(hud->GetLabelTime()->getString(), "1:30");
    plat::core::Clock::advance(60);
    m_host.frame(0);
    EXPECT_EQ(hud->GetLabelTime()->getString(), "0:30");
    DropHud();
    // Elsewhere the HUD has no timer.
    EnterZone(1055, 3);
    hud = MakeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetLabelTime(), nullptr);
}

TEST_F(BossDungeonTest, TheHomeButtonAsksByTheZoneAndSendsItsLeaveOnYes) {
    struct Case {
        unsigned short zone;
        int instanceType;
        const char* question;
        uint16_t code;
    };
    const Case cases[] = {
        {1300, 10, "자이언트 던전에서 나가시겠습니까?", 2833},
        {1222, 3, "파괴 던전에서 나가시겠습니까?", 2818},
        {1400, 16, "공성 던전에서 나가시겠습니까?", 1396},
        {1055, 3, "마을로 돌아갑니다", 2500},
    };
    std::vector<std::pair<uint16_t, Bytes>> sent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EnterZone(c.zone, c.instanceType);
        CUIBossDungeon* hud = MakeHud();
        ASSERT_NE(hud, nullptr);
        plat::scene::Node* home = hud->GetNodeAt(CUIBossDungeon::kHomeButton);
        ASSERT_NE(home, nullptr) << "the layout's home button";
        m_stage->Settle();
        m_stage->Tap(home);
        ASSERT_EQ(BoxText(), c.question);
        EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey(CUIBossDungeon::kHomeKey));
        // No sends nothing and keeps nothing open.
        ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_NO));
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
        m_stage->Settle();
        m_stage->Tap(home);
        ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
        sent.push_back({c.code, {}});
        DropHud();
    }
    ExpectReceived(m_game, sent);

    // The question closes when the monsters are gone, and when the HUD goes.
    CUIBossDungeon* hud = MakeHud();
    hud->OnBnClickedHome();
    hud->SetLabelCount(3);
    EXPECT_NE(CWndAlert::GetInstance(), nullptr);
    hud->SetLabelCount(0);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    hud->OnBnClickedHome();
    DropHud();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

TEST_F(BossDungeonTest, AClearedDungeonKeepsTheRevivalWindowShutEveryFrame) {
    CUIBossDungeon* hud = MakeHud();
    ASSERT_NE(hud, nullptr);
    // No count yet (-1): the revival window stays.
    ASSERT_NE(CWndRevival::OpenWindow("Orc"), nullptr);
    m_host.frame(0);
    EXPECT_NE(CWndRevival::GetInstance(), nullptr);
    hud->SetLabelCount(0);
    m_host.frame(0);
    EXPECT_EQ(CWndRevival::GetInstance(), nullptr);
    ASSERT_NE(CWndRevival::OpenWindow("Orc"), nullptr);
    m_host.frame(0);
    EXPECT_EQ(CWndRevival::GetInstance(), nullptr) << "opened again, closed again";
}

TEST_F(BossDungeonTest, TheBossRewardFillsTheChapterPopup) {
    EXPECT_EQ(Deliver(2720, Body().u32(0).u32(0).u32(0).u8(9).u8(0)), 0u);
    CWndChapterComplete* popup = CWndChapterComplete::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetIcons().empty()) << "an empty reward has no cells";
    popup->Delete();
    EXPECT_EQ(Deliver(2720, Body().u32(500).u32(20).u32(0).u8(0).u8(0)), 0u);
    ASSERT_NE(CWndChapterComplete::GetInstance(), nullptr);
    EXPECT_EQ(CWndChapterComplete::GetInstance()->GetIcons().size(), 2u) << "gold and experience";
    CWndChapterComplete::GetInstance()->Delete();
    // A reward cut short opens nothing.
    Deliver(2720, Body().u32(500).u32(20).u32(0).u8(0).u8(2).u32(1));
    EXPECT_EQ(CWndChapterComplete::GetInstance(), nullptr);
}

TEST_F(BossDungeonTest, TheLeftPaneIsArrangedForTheSanctuarysKindWhileTheHudStands) {
    SanctuaryFile file = SampleSanctuaryFile(2);
    file.zones[0].record.zoneId = 1055, file.zones[0].record.dungeonKind = 0;
    file.zones[1].record.zoneId = 1056, file.zones[1].record.dungeonKind = 1;
    file.zoneSlots = 2;
    m_dir.write("configure/propintegrationreward.dat", BuildSanctuaryFile(file));
    CPropDestroyedSanctuary::GetInstance()->SetFileName("configure/propintegrationreward.dat");
    ASSERT_TRUE(CPropDestroyedSanctuary::GetInstance()->Load());
    CFrameLayer* pane = CRootLayer::GetInstance()->OpenFrame("CWndLeftPane", false);
    ASSERT_NE(dynamic_cast<CWndLeftPane*>(pane), nullptr);
    plat::scene::Node* tabs = pane->GetControlAt(CWndLeftPane::kQuestTabButton);
    plat::scene::Node* party = pane->GetControlAt(CWndLeftPane::kPartyTabButton);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(party, nullptr);
    const float partyX = party->getPositionX();

    auto* leftPane = static_cast<CWndLeftPane*>(pane);
    // What a zone entry runs on the pane after the HUD has entered: its zone's tab buttons and its
    // chosen tab again.
    auto rebuild = [&] {
        leftPane->BlockWncCheck();
        leftPane->ChangeTab();
        leftPane->ShowQuest();
    };

    // Kind 0: the tab group and the party tab hidden while the HUD stands.
    MakeHud();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(tabs->isVisible()) << "pass " << pass;
        EXPECT_FALSE(party->isVisible()) << "pass " << pass;
        rebuild();
    }
    DropHud();
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(party->getPositionX(), partyX);
    leftPane->BlockWncCheck();
    EXPECT_TRUE(tabs->isVisible()) << "the pane's own arrangement once the HUD has gone";
    // Kind 1: the party tab shown in the tab group's place, and put back after.
    EnterZone(1056, 3);
    MakeHud();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(tabs->isVisible()) << "pass " << pass;
        EXPECT_TRUE(party->isVisible()) << "pass " << pass;
        EXPECT_EQ(party->getPositionX(), tabs->getPositionX()) << "pass " << pass;
        rebuild();
    }
    DropHud();
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(party->getPositionX(), partyX);
    CPropDestroyedSanctuary::DestroyInstance();
}

} // namespace
