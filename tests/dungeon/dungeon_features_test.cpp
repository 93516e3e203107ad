// The devil dungeon's and the infinite tower's messages, the treasure hunt, the event dungeon's HUD and
// the dungeon menu, as the game and chatting connections deliver their bodies (written here by hand from
// their layout) and as the server receives the requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/ContentsOpenMgr.h"
#include "dungeon/DungeonWindows.h"
#include "dungeon/NetMsgDevilDungeon.h"
#include "dungeon/NetMsgInfiniteTower.h"
#include "dungeon/NetMsgTreasureMap.h"
#include "dungeon/TreasureMapMgr.h"
#include "dungeon/WndMainDungeonWindow.h"
#include "dungeon/WndMainEventDungeonIngameHud.h"
#include "dungeon/WndPunitiveForce.h"
#include "dungeon/WndSpecialDungeon.h"
#include "dungeon/WndVirtualDungeon.h"
#include "event/EventDungeonManager.h"
#include "event/NetMsgReward.h"
#include "features/PropDevilDungeon.h"
#include "features/PropPunitiveForce.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetChatting.h"
#include "platform/scene/menu_item.h"
#include "quest/QuestHUD.h"
#include "support/FeatureTableWriter.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/ButtonControl.h"
#include "ui/RootLayer.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

class DungeonFeaturesTest : public DungeonStage {
protected:
    // Builds the packet as the chatting handler expects it: the code in two bytes, low byte first,
    // then the body. Code 3030 is 0x0BD6, so the packet opens with D6 0B. The size handed over
    // counts those two bytes too, which is why it is taken from the packet and not from the body.
    static void DeliverChatting(uint16_t code, const Bytes& body) {
        Bytes packet = {static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
        packet.insert(packet.end(), body.begin(), body.end());
        CNetChatting::GetInstance()->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }
    // A missing control and a control of another type both end as "(none)", since the cast gives
    // null for either; a wrong id then fails as a text mismatch instead of a null dereference.
    static std::string LabelText(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "(none)";
    }
};

// Each message goes in once by Deliver and once by DeliverChatting with a different value, so a
// connection whose copy was ignored would leave the earlier value standing and fail the check.
TEST_F(DungeonFeaturesTest, DevilDungeonKeepsTheStartStatusAndTheZoneTableFromEitherConnection) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    EXPECT_EQ(Deliver(3030, Body().b(true)), 0u);
    EXPECT_TRUE(info->GetDevilDungeonStartStatus());
    DeliverChatting(3030, Body().b(false));
    EXPECT_FALSE(info->GetDevilDungeonStartStatus()) << "the chatting connection's copy sets it too";
    DeliverChatting(3030, Body().b(true));
    EXPECT_TRUE(info->GetDevilDungeonStartStatus());

    // Bound by reference before anything arrives, so each later size check sees the table as the
    // last message left it.
    const std::vector<PropDevilDungeonZone>& zones = CPropDevilDungeon::GetInstance()->GetZones();
    // One count byte, then per zone three 32-bit values and a name.
    Deliver(3038, Body().u8(2).i32(1).i32(2).i32(3).str("Abyss").i32(4).i32(5).i32(6).str("Pit"));
    ASSERT_EQ(zones.size(), 2u);
    DeliverChatting(3038, Body().u8(1).i32(7).i32(8).i32(9).str("Core"));
    ASSERT_EQ(zones.size(), 1u) << "a second table replaces the first";
    EXPECT_EQ(zones[0].name, "Core");
    EXPECT_EQ(zones[0].values[2], 9);
    // A count of zero is a valid table: it empties the list instead of keeping the last one.
    Deliver(3038, Body().u8(0));
    EXPECT_TRUE(zones.empty());
    // Read and dropped: the clear and the level-up's answer.
    EXPECT_EQ(Deliver(3029, Body().b(true).u8(2).i32(1).i32(2).i32(3).i32(4)), 0u);
    EXPECT_EQ(Deliver(3032, Body().u8(1)), 0u);
}

// The materials travel behind a one-byte count, so 255 is the largest list that can be sent. The
// lists of 256 and 300 return false, and the expected packets at the end hold nothing for either.
TEST_F(DungeonFeaturesTest, SlateRequestsCarryTheirMaterialsAndRefuseMoreThanAByteCounts) {
    CNetMsgDevilDungeon* devil = CNetMsgDevilDungeon::GetInstance();
    EXPECT_TRUE(devil->SendSlateLevelUp(77, {1, 2, 3}));
    EXPECT_FALSE(devil->SendSlateSynthesis(5, std::vector<unsigned long>(256, 1)));
    EXPECT_FALSE(devil->SendSlateLevelUp(5, std::vector<unsigned long>(300, 1)));
    // The expected body of the largest synthesis: id 5 in four bytes, the count 0xFF, then 255
    // materials of value 1 in four bytes each, 5 + 255 * 4 = 1025 bytes in all.
    Bytes most = {0x05, 0, 0, 0, 0xFF};
    for (int i = 0; i < 255; ++i) most.insert(most.end(), {0x01, 0, 0, 0});
    EXPECT_TRUE(devil->SendSlateSynthesis(5, std::vector<unsigned long>(255, 1)));
    devil->SendDevilDungeonEnter(1, -2);
    // Numbers go out low byte first: 77 is 4D 00 00 00, and the signed -2 is FE FF FF FF.
    ExpectReceived(m_game, {{3032, {0x4D, 0, 0, 0, 0x03, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0}},
                            {3033, most},
                            {3024, {0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}}});
}

// The refusals and notices run first and result 0 last, because 0 hides the tracker and the loop
// needs it visible for each of its checks.
TEST_F(DungeonFeaturesTest, TowerEntryResultsClearTheScreenOrSayWhy) {
    // The quest tracker stands in the root layer as the thing to be hidden; its visible flag is
    // how the test sees that the screen was cleared.
    CQuestHUD* tracker = CQuestHUD::create();
    ASSERT_NE(tracker, nullptr);
    CRootLayer::GetInstance()->addChild(tracker);
    const std::pair<unsigned, const char*> results[] = {
        {1, "레벨 제한으로 무한의 탑에 입장하실 수 없습니다."},
        {5, "무한의 탑 무료입장을 하셨습니다."},
        {7, "무한의 탑은 개인 던전입니다."},
        {8, ""},
        {9, "무한의 탑에 입장하실 수 없습니다."},
        {255, "무한의 탑에 입장하실 수 없습니다."},
    };
    // Result 8 opens no box at all, while 9 and 255 share the general refusal, so a result without
    // a text of its own still tells the player something.
    for (const auto& [result, text] : results) {
        SCOPED_TRACE(result);
        EXPECT_EQ(Deliver(2656, Body().u8(result)), 0u);
        EXPECT_EQ(BoxText(), text);
        EXPECT_TRUE(tracker->isVisible()) << "only an entry clears the screen";
        // Without this, the silent result 8 would be compared with the box of result 7.
        CloseBox();
    }
    // A successful entry hides the tracker and shows no box.
    Deliver(2656, Body().u8(0));
    EXPECT_FALSE(tracker->isVisible());
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    // Leaving brings the tracker back only where the field menu stands.
    Deliver(2662, Body());
    // No field menu was made in this test, so the leave message finds none and the tracker stays
    // hidden.
    EXPECT_FALSE(tracker->isVisible());

    // The remaining entries go on the player's character, and are dropped without one.
    EXPECT_EQ(Deliver(2661, Body().u8(4)), 0u);
    EXPECT_EQ(m_user.GetInfiniteTowerRemainCount(), 4);
    // With no active object the count of 9 has nowhere to go; the character keeps the 4 it had.
    // The character is made active again straight after.
    CObj2D::ClearActiveObj();
    Deliver(2661, Body().u8(9));
    EXPECT_EQ(m_user.GetInfiniteTowerRemainCount(), 4);
    m_user.ApplyActiveObj();

    // The flags become one byte each and the last number is cut to its low byte: 0x102 is sent as
    // 02.
    CNetMsgInfiniteTower::GetInstance()->SendInfiniteTowerEnter(true, false, 0x102);
    // The first number is cut to a byte, 0x105 to 05, but the second keeps four: 70000 is
    // 0x00011170, sent as 70 11 01 00.
    CNetMsgInfiniteTower::GetInstance()->SendInfiniteTowerUseSkill(0x105, 70000);
    ExpectReceived(m_game, {{2656, {0x01, 0x00, 0x02}}, {2658, {0x05, 0x70, 0x11, 0x01, 0x00}}});
    tracker->removeFromParentAndCleanup(true);
}

// A hunt needs both a map id and time left. The test starts one, walks around its spot, lets the
// time run out, starts another from the longer record and ends that one by its reward.
TEST_F(DungeonFeaturesTest, ATreasureHuntRunsWhileItsMapAndTimeLast) {
    CTreasureMapMgr* hunt = CTreasureMapMgr::GetInstance();
    struct Case {
        const char* name;
        unsigned map;
        int seconds;
        bool doing;
    };
    const Case cases[] = {
        {"no map", 0, 600, false},
        {"no time", 5, 0, false},
        {"a hunt", 5, 600, true},
    };
    // The running hunt is the last case on purpose: the position and zone checks below use the
    // spot (-100, 250) in zone 1055 and the 600 seconds it leaves behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliver(2912, Body().b(false).u32(c.map).u32(1055).i32(-100).i32(250).i32(c.seconds)), 0u);
        EXPECT_EQ(hunt->IsDoingTreasure(), c.doing);
    }
    EXPECT_EQ(hunt->GetPosX(), -100);
    // The spot is found within 300 units of it in its zone only.
    const std::pair<float, bool> places[] = {{-100 + 299.0f, true}, {-100 + 300.0f, false}};
    // Only x moves, so the distance is exactly the offset: x = 199 is 299 units away and counts as
    // found, x = 200 is 300 away and does not. The limit itself is outside.
    for (const auto& [x, found] : places) {
        // The spot's second coordinate is matched by the third position value, 250; the middle one
        // stays 0.
        m_user.SetPositionXYZ(x, 0, 250);
        EXPECT_EQ(hunt->CheckFindTreasure(), found) << x;
    }
    // Standing on the very spot leaves the zone as the only thing that can fail: 1056 finds
    // nothing, and going back to 1055 finds it again.
    m_user.SetPositionXYZ(-100, 0, 250);
    EnterZone(1056, 0);
    EXPECT_FALSE(hunt->CheckFindTreasure());
    EnterZone(1055, 0);
    EXPECT_TRUE(hunt->CheckFindTreasure());
    // The stage uses a stepped clock, so the 600 seconds pass at once; 601 puts the time just
    // beyond the end, with no message from the server.
    plat::core::Clock::advance(601);
    EXPECT_FALSE(hunt->IsDoingTreasure()) << "the hunt runs out by itself";

    // The record with the zone-map block behind it (an entry of kind 5, one of kind 21, two places).
    const Bytes info = Body()
                           .b(true)
                           .u32(9)
                           .u32(1055)
                           .i32(1)
                           .i32(2)
                           .i32(300)
                           .b(true)
                           .u16(1055)
                           .u16(2)
                           .u8(5)
                           .u8(0)
                           .str("Elder")
                           .u16(10)
                           .u16(20)
                           .u8(1)
                           .i32(3)
                           .i32(4)
                           .u8(1)
                           .u8(0)
                           .u8(21)
                           .u8(1)
                           .str("Gate")
                           .u16(30)
                           .u16(40)
                           .u8(2)
                           .u16(5)
                           .b(true)
                           .i16(-1)
                           .u8(2)
                           .i32(7)
                           .i16(5)
                           .i16(6)
                           .u8(2)
                           .str("A")
                           .i16(1)
                           .i16(2)
                           .i16(3)
                           .str("B")
                           .i16(4)
                           .i16(5)
                           .i16(6)
                           .u16(2)
                           .u16(8)
                           .u16(9);
    // Zero bytes left shows that the whole zone-map block was walked. Its entries differ in length
    // by kind and carry strings, so one field read at the wrong width would shift all that
    // follows.
    EXPECT_EQ(Deliver(2912, info), 0u);
    // The new record takes over from the hunt that ran out, with its own map 9 and 300 fresh
    // seconds.
    EXPECT_EQ(hunt->GetMapId(), 9u);
    EXPECT_TRUE(hunt->IsDoingTreasure());
    // The reward ends the hunt.
    EXPECT_EQ(Deliver(2913, Body().u8(2).u32(1).u16(2).u32(3).u16(4)), 0u);
    EXPECT_EQ(hunt->GetMapId(), 0u);
    EXPECT_FALSE(hunt->IsDoingTreasure());
    // The old pointer is not used after this; the next check asks for the instance again and finds
    // it without a map.
    CTreasureMapMgr::ClearInstance();
    EXPECT_EQ(CTreasureMapMgr::GetInstance()->GetMapId(), 0u);
}

// The HUD shows what is left, both kills and time: it starts at the full target and counts down.
TEST_F(DungeonFeaturesTest, TheEventHudCountsKillsAndTimeUntilTheTimeRunsOut) {
    CEventDungeonManager* events = CEventDungeonManager::GetInstance();
    // A target of 30 kills and 125 seconds, which the time label splits into 2 minutes and 5
    // seconds.
    events->SetCurrentDungeon(30, 0, 125);
    CFrameLayer* window = CRootLayer::GetInstance()->OpenUIFrame("CWndMainEventDungeonIngameHud", 99, true, false);
    auto* hud = dynamic_cast<CWndMainEventDungeonIngameHud*>(window);
    ASSERT_NE(hud, nullptr);
    hud->SetHudData();
    EXPECT_EQ(LabelText(hud, 1407), "30") << "the full target first";
    EXPECT_EQ(LabelText(hud, 1393), "2분 5초");
    // 30 - 12 = 18 left.
    events->UpdateUserInDungeonKillCount(12);
    EXPECT_EQ(LabelText(hud, 1407), "18");
    // 30 - 40 would be -10; the label stops at 0.
    events->UpdateUserInDungeonKillCount(40);
    EXPECT_EQ(LabelText(hud, 1407), "0") << "more kills than the target";
    // Four frames of 0.25 seconds make one second, so this runs 124 of the 125 seconds and leaves
    // exactly one. Quarters are exact in a float, so no rounding error builds up over the 496
    // frames.
    for (int frame = 0; frame < 4 * 124; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(LabelText(hud, 1393), "0분 1초");
    // Ten more seconds go well past the end: the label must neither turn negative nor start again.
    for (int frame = 0; frame < 4 * 10; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(LabelText(hud, 1393), "0분 0초") << "the last text stays once the time is out";
    EXPECT_EQ(hud->getNumberOfRunningActions(), 0u) << "the countdown stopped";
    // The event manager is shared by the whole program, so its dungeon is cleared here before
    // other tests meet it.
    events->Clear();
    CRootLayer::GetInstance()->DeleteFrame("CWndMainEventDungeonIngameHud");
}

// The HUD is a sub-window of the quick menu, as the zone entry makes it: the leave request and the
// dungeon's reward message take it away.
TEST_F(DungeonFeaturesTest, TheEventHudUnderTheQuickMenuGoesWithTheLeaveRequestAndTheRewardMessage) {
    // The reward handlers are added here because the loop below delivers message 3222 through the
    // handler table.
    CNetMsgReward::GetInstance()->AddMessage();
    CWndConvenientMenu* menu = CWndConvenientMenu::create();
    ASSERT_NE(menu, nullptr);
    CRootLayer::GetInstance()->addChild(menu);
    // Two lambdas have two different types; holding both as std::function gives the pairs one
    // common type, which the braced list in the loop needs.
    const std::function<void()> leave = [] { CNetMsgReward::GetInstance()->SendEventDungeonOut(); };
    const std::function<void()> reward = [] { Deliver(3222, Body().i32(5).b(true)); };
    for (const auto& [what, end] : {std::pair{"leaving", leave}, std::pair{"the reward", reward}}) {
        SCOPED_TRACE(what);
        // Each round makes its own HUD, since the round before took the last one away.
        ASSERT_NE(CFrameLayer::CreateSubFrame("CWndMainEventDungeonIngameHud", menu, true), nullptr);
        ASSERT_NE(CWndMainEventDungeonIngameHud::GetInstance(), nullptr);
        end();
        EXPECT_EQ(CWndMainEventDungeonIngameHud::GetInstance(), nullptr);
        // The instance pointer being null does not prove that the menu let go of the window, so
        // the menu's list of sub-windows is searched as well.
        for (CFrameLayer* sub : menu->GetSubFrames())
            EXPECT_EQ(dynamic_cast<CWndMainEventDungeonIngameHud*>(sub), nullptr) << "still under the menu";
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndEventDungeonResultPopup");
    menu->removeFromParentAndCleanup(true);
    // The menu was added to the root layer by hand, so it is taken out by hand and its instance
    // pointer cleared with it.
    CWndConvenientMenu::ClearInstance();
}

TEST_F(DungeonFeaturesTest, TheDungeonMenuHidesTheWorldAndOpensTheChosenFamily) {
    CRootLayer* root = CRootLayer::GetInstance();
    // Taken before the menu opens, so the test checks the change and does not rely on what the
    // shared counter holds at the start.
    const int visible = CRootLayer::GetZoneVisibleCount();
    CFrameLayer* menu = root->OpenUIFrame("CWndMainDungeonWindow", 0, true, false);
    ASSERT_NE(dynamic_cast<CWndMainDungeonWindow*>(menu), nullptr);
    // Opening the menu lowers the counter by one; closing it has to give back exactly that one.
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible - 1);
    ASSERT_NE(menu->GetNodeAt(1054), nullptr);
    // The special dungeon's button, tapped as a player does (on its picture, which keeps its own size).
    auto* button = dynamic_cast<CButtonControl*>(menu->GetNodeAt(1054));
    ASSERT_TRUE(button && button->GetMenuItem());
    m_stage->Settle();
    m_stage->Tap(button->GetMenuItem());
    // One frame runs between the tap and the checks, so what the tap started can finish.
    m_host.frame(1.0f / 30);
    EXPECT_NE(CWndMainSpecialDungeon::GetInstance(), nullptr);
    // Checked as well, so that a button opening another family beside its own would fail.
    EXPECT_EQ(CWndMainVirtualDungeon::GetInstance(), nullptr);
    root->DeleteFrame("CWndMainDungeonWindow");
    m_host.frame(0);
    EXPECT_EQ(CWndMainDungeonWindow::GetInstance(), nullptr);
    // Restoring twice would show as visible + 1, not restoring as visible - 1.
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible) << "restored exactly once";
}

// The punitive force's button by content 2's unlock record (from level 30, its text naming the
// condition): a player below it is told the condition and no lobby opens; from the level on, the lobby
// opens as the menu's own sub-window and closes with it.
TEST_F(DungeonFeaturesTest, ThePunitiveForceButtonOpensTheLobbyUnderTheMenuOnlyOnceItsContentIsOpen) {
    const char* locked = "토벌대는 30레벨부터 이용할 수 있습니다.";
    // This replaces the text file the stage wrote; the file name was set in SetUp, so loading
    // again is enough for text 3700 to be found.
    m_dir.write("configure/text.dat", BuildTextFile({{3700, 0, {}, locked, 0}}));
    ASSERT_TRUE(CPropText::GetInstance()->Load());
    ContentsOpenRecord punitive;
    punitive.index = 2, punitive.openLevel = 30, punitive.textId = 3700;
    m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile({punitive}));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
    // The lobby's own table is loaded before any tap, so the row that opens the lobby has forces
    // to read.
    m_dir.write("configure/proppunitiveforce.dat", BuildPunitiveForceFile(SamplePunitiveForces(4)));
    CPropPunitiveForce::GetInstance()->SetFileName("configure/proppunitiveforce.dat");
    ASSERT_TRUE(CPropPunitiveForce::GetInstance()->Load());
    const struct {
        int level;
        bool opens;
    } rows[] = {{29, false}, {30, true}};
    // 29 and 30 sit on both sides of the limit: the opening level itself already counts as open.
    for (const auto& row : rows) {
        // Set before the menu opens, so the menu meets the row's level whether it reads it on
        // opening or on the tap.
        m_user.SetLevel(row.level);
        CFrameLayer* menu = CRootLayer::GetInstance()->OpenUIFrame("CWndMainDungeonWindow", 0, true, false);
        ASSERT_NE(menu, nullptr);
        auto* button = dynamic_cast<CButtonControl*>(menu->GetNodeAt(1043));
        ASSERT_TRUE(button && button->GetMenuItem());
        m_stage->Settle();
        m_stage->Tap(button->GetMenuItem());
        m_host.frame(1.0f / 30);
        CWndMainPunitiveforceDungeon* lobby = CWndMainPunitiveforceDungeon::GetInstance();
        if (row.opens) {
            ASSERT_NE(lobby, nullptr) << row.level;
            EXPECT_EQ(lobby->getParent(), menu) << "the lobby is the menu's sub-window";
            EXPECT_EQ(BoxText(), "");
        } else {
            EXPECT_EQ(lobby, nullptr) << row.level;
            EXPECT_EQ(BoxText(), locked) << "the content's open condition";
            // The next row expects an empty box text, so this row's message may not stay open.
            CloseBox();
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndMainDungeonWindow");
        m_host.frame(0);
        // Nothing closes the lobby itself; its going shows that it was owned by the menu.
        EXPECT_EQ(CWndMainPunitiveforceDungeon::GetInstance(), nullptr) << "it closes with the menu";
    }
}

} // namespace
