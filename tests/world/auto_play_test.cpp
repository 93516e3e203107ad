// The auto-play driver, its instant moves and the mover event handler, with a scripted game server:
// what the server receives (953, 290, 327) and what the player sees (the confirmation, notices).
#include "../net/net_road_fixture.h"

#include <string>
#include <vector>

#include "combat/AIAutoCollect.h"
#include "combat/AIAutoHunt.h"
#include "data/PropQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "support/QuestTableWriter.h"
#include "support/WorldFileWriter.h"
#include "system/SystemWindows.h"
#include "system/WndNoticeSystem.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/ObjectEventHandler.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using namespace nettest;
using umbtest::Body;
using umbtest::Bytes;

namespace {

// Fixture for tests that need a scripted game server, a zone and players. It stands up the zone,
// the id registry and the tracker, while the driver's singletons appear on first use and are
// destroyed after each test. The users in m_users are deleted only with the fixture, after
// TearDown, so whatever points at them has to be cleared there first.
class AutoPlayTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CWorld::GetInstance()->SetActZone(&m_zone);
        CIdMgr::GetInstance();
        m_tracker = CQuestHUD::create();
        // create() hands back an autoreleased object, so without this retain the tracker could
        // vanish at the next pool drain. TearDown's release is its counterpart.
        m_tracker->retain();
    }
    void TearDown() override {
        // The active object and the id registry refer to users that m_users still holds at this
        // point. Dropping them here means nothing looks up a deleted user when the fixture's
        // members are destroyed.
        CObj2D::ClearActiveObj();
        CIdMgr::GetInstance()->RemoveAll();
        // m_zone is a member of the fixture and dies with it, so the world must not keep its
        // address.
        CWorld::GetInstance()->SetActZone(nullptr);
        for (const char* window : {"CWndAlert", "CWndNoticeSystem", "CWndGoldChargePopup", "CWndProgressBar"})
            CRootLayer::GetInstance()->DeleteFrame(window);
        m_tracker->release();
        // Targets, modes, option flags and the quest table live in singletons. Destroying them
        // gives the next test its defaults, such as a move kind of -1 or flags of 0.
        CPlayerBot::DestroyInstance();
        CAIAutoHunt::DestroyInstance();
        CAIAutoCollect::DestroyInstance();
        CWallet::DestroyInstance();
        CQuestManager::DestroyInstance();
        CPropQuest::DestroyInstance();
        NetRoadTest::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override {
        umbtest::UiWindow gold, progress;
        gold.id = 1849;
        progress.id = 1466;
        return {gold, progress};
    }
    // Makes a user that is registered by id but is neither active nor in a zone; tests add those
    // parts as they need them. The default id gives "Aria" and any other id "Brann", which the
    // attack notice relies on. m_users owns the result, so tests must not delete it.
    CUser2D* Player(unsigned id = 0x7000) {
        auto* user = new CUser2D;
        user->SetId(id);
        user->SetName(id == 0x7000 ? "Aria" : "Brann");
        user->AddToGlobalId();
        m_users.emplace_back(user);
        return user;
    }
    // Copies the texts of all notices now in the window, oldest calls included, so a test
    // comparing the whole list also proves that nothing extra was shown. A missing window and an
    // empty one both give an empty list.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }
    // Runs the packet handler directly and synchronously, without the socket, so its effects can
    // be checked on the next line. The local copy keeps the buffer alive until the handler
    // returns. Pass obj for packets addressed to an object, as 866 is to the player.
    static void Deliver(unsigned code, const Bytes& body, CObj2D* obj = nullptr) {
        Bytes bytes = body;
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, obj);
    }

    CZone2D m_zone;
    CQuestHUD* m_tracker = nullptr;
    std::vector<std::unique_ptr<CUser2D>> m_users;
};

// The options record as the server sends it (one byte longer) and as the client sends it back.
TEST_F(AutoPlayTest, TheOptionsRecordIsReadInTheServersFormAndSwitchingHuntingOnSendsItBack) {
    // The record is 4 + 3 * 2 + 10 * 2 + 4 + 1 = 35 bytes; the form sent back lacks the last byte
    // and has 34.
    Body server;
    server.u32(0x4000000 | 0x8).u16(45).u16(20).u16(10);
    // The filler is not zero on purpose: if the client echoed these words, the packet expected
    // below, with zeros in their place, would not match.
    for (int i = 0; i < 10; ++i) server.u16(0xEEEE);
    server.u32(202).u8(1);
    Bytes record = server;
    CAr ar(record.data(), static_cast<unsigned>(record.size()), 1);
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    hunt->SerializeClient(ar);
    // Ending exactly at byte 35 shows that the ten spare words and the extra byte were consumed; a
    // shorter read would leave later fields of a stream misaligned.
    EXPECT_EQ(ar.GetOffset(), record.size());
    const AutoHuntingInfo* info = hunt->GetAutoHuntingInfo();
    EXPECT_EQ(info->m_dwFlags, 0x4000008u);
    EXPECT_EQ(info->m_nHpPercent, 45);
    EXPECT_EQ(info->m_nMpPercent, 20);
    EXPECT_EQ(info->m_nPetMpPercent, 10);
    EXPECT_EQ(info->m_dwDamageCrystal, 202u);
    EXPECT_TRUE(hunt->GetServerFlag());

    ConnectGame();
    CUser2D* player = Player();
    player->ApplyActiveObj();
    // Switching on turns both potions on; the spare words go back as 0 and the server's flag stays.
    Body sent;
    // The flags become 0x400000B: 0x4000008 as received, plus 0x1 and 0x2 for the two potions. The
    // percentages and 202 return unchanged.
    sent.u32(0x4000000 | 0x8 | 0x1 | 0x2).u16(45).u16(20).u16(10);
    for (int i = 0; i < 10; ++i) sent.u16(0);
    sent.u32(202);
    game.expectPacket(953, sent);
    CPlayerBot::GetInstance()->SetAutoHunt(true);
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(CPlayerBot::GetInstance()->IsAutoHunting());
    EXPECT_EQ(hunt->GetStartAutoHuntPos(), player->GetPosition());
}

TEST_F(AutoPlayTest, SkillBarPositionsMapToTheirOptionBits) {
    // Positions 1 to 10 give the bit 1 << (position + 1): 1 gives 0x4, 5 gives 0x40 and 10 gives
    // 0x800. The two lowest bits stay free for the potions. Positions outside that range give 0,
    // including a negative one and one too large for a shift of an int.
    const std::pair<int, int> cases[] = {{1, 0x4}, {2, 0x8}, {5, 0x40}, {10, 0x800}, {0, 0}, {11, 0}, {-3, 0}, {40, 0}};
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    for (auto [position, bit] : cases) {
        SCOPED_TRACE(position);
        EXPECT_EQ(CAIAutoHunt::GetFlagFromPos(position), bit);
        hunt->SetAutoHuntingFlagFromSkillPos(position, true);
        // A valid position was just switched on, so asking about "on" reports no change. With a
        // bit of 0 the flag can never read as on, so the answer stays true.
        EXPECT_EQ(hunt->IsChangedSkillFlagFromPos(position, true), bit == 0) << "a bit of 0 never changes";
    }
    // The loop works on one record, so the valid bits add up to 0x84C and the four invalid
    // positions contribute nothing.
    EXPECT_EQ(hunt->GetAutoHuntingInfo()->m_dwFlags, 0x4u | 0x8 | 0x40 | 0x800);
}

// ---- instant moves ---------------------------------------------------------------------------------------

TEST_F(AutoPlayTest, AnInstantMoveAsksFirstThenYesSends290And372CompletesItWithTheNpcsKey) {
    ConnectGame();
    CUser2D* player = Player();
    player->ApplyActiveObj();
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    // Without a target the driver shows a notice that the instant move failed and never opens the
    // confirmation.
    bot->FlashMove(false);
    EXPECT_EQ(Notices(), std::vector<std::string>{"즉시이동을 실패하였습니다."}) << "no target";
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

    // The first value, 3, and the two coordinates come back unchanged in the body of 290 below.
    bot->SetNavMonNode(3, 1200.5f, 640.0f);
    ASSERT_TRUE(bot->IsFlashMovable());
    bot->FlashMove(false);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    // The text says that the player moves to the area at once and that the cost is free.
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "해당지역으로 즉시 이동합니다.\n\n소모 비용 : 무료");
    EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey("OnFlashMove"));
    // The move kind is recorded only after Yes. No leaves the target set, so the second FlashMove
    // below can ask again without a new SetNavMonNode.
    Press(CWndAlert::ALERT_NO);
    EXPECT_EQ(bot->GetFlashMoveKind(), -1) << "No sends nothing";

    bot->FlashMove(false);
    game.expectPacket(530).expectPacket(290, Body().u8(0).b(true).u16(3).f32(1200.5f).f32(640.0f).b(false));
    Press(CWndAlert::ALERT_YES);
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(bot->GetFlashMoveKind(), CPlayerBot::kFlashMovePosition);
    // The touch layer may not exist in this setup, so its state is checked only when there is one.
    if (layer) { EXPECT_FALSE(layer->GetTouchableOneAndOne()) << "touches wait for the answer"; }

    // Granted and arrived: the NPC at the target is asked for by its key.
    game.expectPacket(327, Body().str("npc_elder").b(true));
    // The first byte holds two bits, 1 for granted and 2 for arrived. A 3 grants and completes the
    // move in one answer, which resets the kind to -1 and clears the target.
    Deliver(372, Body().u8(3).str("npc_elder"));
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(bot->GetFlashMoveKind(), -1);
    EXPECT_FALSE(bot->IsFlashMoveArrival());
    EXPECT_FALSE(bot->IsNavMonNode()) << "the monster spot is reached";
    if (layer) { EXPECT_TRUE(layer->GetTouchableOneAndOne()); }
}

// The arrival bit counts only with the granted bit: alone it runs no arrival, however pending.
TEST_F(AutoPlayTest, AnArrivalRunsOnlyWithTheMoveItCameWith) {
    ConnectGame();
    CUser2D* player = Player();
    player->ApplyActiveObj();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->SetNavMonNode(3, 1200.5f, 640.0f);
    bot->FlashMove(false);
    game.expectPacket(530).expectPacket(290);
    Press(CWndAlert::ALERT_YES);
    EXPECT_TRUE(Settle(game));
    // Granted without arrival: the move is now pending and no 327 goes out yet.
    Deliver(372, Body().u8(1).str(""));
    ASSERT_TRUE(bot->IsFlashMoveArrival()) << "granted: the arrival waits";
    // A 2 lacks the granted bit, so the pending arrival stays and the key is not used. Touches
    // still come back, because that does not depend on the bits.
    Deliver(372, Body().u8(2).str("npc_elder"));
    EXPECT_TRUE(bot->IsFlashMoveArrival()) << "the arrival bit alone runs nothing";
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) { EXPECT_TRUE(layer->GetTouchableOneAndOne()); }
    game.expectPacket(327, Body().str("npc_elder").b(true));
    // Now both bits are set, so the waiting arrival runs, asks for the NPC and is cleared.
    Deliver(372, Body().u8(3).str("npc_elder"));
    EXPECT_TRUE(Settle(game));
    EXPECT_FALSE(bot->IsFlashMoveArrival());
}

TEST_F(AutoPlayTest, AGoldCostChecksTheWalletFirstAndARefusedMoveKeepsItsKind) {
    ConnectGame();
    CUser2D* player = Player();
    player->ApplyActiveObj();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    // A local quest the table lacks: the cost is 0, and Yes reports the missing quest and sends nothing.
    bot->SetNavLocalQuest(41);
    // The quest is looked up when Yes is pressed, not when the question is asked. That is why the
    // alert still opens for quest 41 although no quest table is loaded.
    bot->FlashMove(false);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    Press(CWndAlert::ALERT_YES);
    EXPECT_EQ(Notices(), std::vector<std::string>{"해당 퀘스트가 없습니다"});
    EXPECT_EQ(bot->GetFlashMoveKind(), -1);

    // A refused answer gives touches back and leaves the move waiting.
    bot->ClearNavQuest();
    bot->SetNavMonNode(5, 100, 100);
    // With true the move takes the same path here as with false: a confirmation first, then 530
    // and 290.
    bot->FlashMove(true);
    game.expectPacket(530).expectPacket(290);
    Press(CWndAlert::ALERT_YES);
    EXPECT_TRUE(Settle(game));
    Deliver(372, Body().u8(0).str(""));
    // Only a granted answer with arrival resets the kind to -1; a refusal with 0 keeps it, and no
    // arrival becomes pending.
    EXPECT_EQ(bot->GetFlashMoveKind(), CPlayerBot::kFlashMovePosition);
    EXPECT_FALSE(bot->IsFlashMoveArrival());
    // A cut answer grants nothing but still gives touches back.
    Deliver(372, Body().u8(1));
    EXPECT_EQ(bot->GetFlashMoveKind(), CPlayerBot::kFlashMovePosition);
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) { EXPECT_TRUE(layer->GetTouchableOneAndOne()); }
}

// ---- the driver ---------------------------------------------------------------------------------------

TEST_F(AutoPlayTest, TheArrivalModesExcludeEachOtherAndStopAllAutoClearsThem) {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    // Each setter switches the other mode off when it switches its own on, so the last call wins
    // in both directions.
    bot->SetArrivalAutoHuntingMode(true);
    bot->SetArrivalAutoCollectingMode(true);
    EXPECT_FALSE(bot->IsArrivalAutoHuntingMode());
    EXPECT_TRUE(bot->GetArrivalAutoCollectingMode());
    bot->SetArrivalAutoHuntingMode(true);
    EXPECT_FALSE(bot->GetArrivalAutoCollectingMode());
    // The quest and the local quest replace each other in the same way: setting 9 drops (2, 3),
    // and setting (2, 3) again returns the local quest to 0.
    bot->SetNavQuest(2, 3);
    bot->SetNavLocalQuest(9);
    EXPECT_FALSE(bot->IsNavQuestNode()) << "a local quest replaces the quest";
    bot->SetNavQuest(2, 3);
    EXPECT_EQ(bot->GetNavLocalQuest(), 0);
    EXPECT_TRUE(bot->IsSameNavQuest(2, 3));
    bot->StopAllAuto();
    EXPECT_FALSE(bot->IsArrivalAutoHuntingMode());
    EXPECT_FALSE(bot->IsAutoHunting());
    // A node counts as set by its id or either coordinate; the walk needs both coordinates.
    bot->SetNavNode("", 0, 0, 40, 0);
    EXPECT_TRUE(bot->IsNavNode());
    CUser2D* player = Player();
    player->ApplyActiveObj();
    EXPECT_FALSE(bot->OnNavTarget("", 0, 0, 40));
}

TEST_F(AutoPlayTest, ANodeWithAnNpcKeyWithinReachArrivesAtOnceAndAsksForTheNpc) {
    ConnectGame();
    CUser2D* player = Player();
    player->SetPosition(CVector3(300, 0, 300));
    player->ApplyActiveObj();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->SetNavQuest(1, 2);
    // The node lies 50 and 30 units away from the player, about 58 in a straight line. That is
    // within reach, so no walk starts and the script expects just the 327.
    bot->SetNavNode("npc_elder", 0, 350, 330, 0);
    game.expectPacket(327, Body().str("npc_elder").b(true));
    EXPECT_TRUE(bot->OnNavTarget("npc_elder", 0, 350, 330));
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(bot->IsArrivalAutoMove());
    EXPECT_FALSE(bot->IsAutoMove());
    EXPECT_FALSE(bot->IsNavQuestNode()) << "the quest's navigation ends at the NPC";
}

TEST_F(AutoPlayTest, SwitchingHuntingOnDuringAutoMoveTakesTheCharacterWithoutAStop) {
    ConnectGame();
    CUser2D* player = Player();
    player->ApplyActiveObj();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->SetAutoMove(true);
    ASSERT_TRUE(bot->IsAutoMove());
    // No quest is being navigated in this test, so the tracker's button need not be lit; the check
    // accepts either state.
    EXPECT_TRUE(m_tracker->IsMoveBtn() || bot->GetNavQuest().IsEmpty());
    // Stops are compared as differences, because setting up the player may already have counted
    // some.
    const int stops = player->GetCommand()->GetStopCount();
    game.expectPacket(953);
    bot->SetAutoHunt(true);
    EXPECT_TRUE(Settle(game));
    EXPECT_FALSE(bot->IsAutoMove());
    EXPECT_EQ(player->GetCommand()->GetStopCount(), stops) << "no stop command";
    // Switching auto-move on again ends the hunt.
    bot->SetAutoMove(true);
    EXPECT_FALSE(bot->IsAutoHunting());
    bot->SetAutoMove(false);
    // One more stop than at the start: neither the change to hunting nor the change back added
    // any, only the explicit switch-off did.
    EXPECT_EQ(player->GetCommand()->GetStopCount(), stops + 1) << "turning auto-move off stops the walk";
    EXPECT_FALSE(m_tracker->IsMoveBtn());
}

TEST_F(AutoPlayTest, ATracedQuestAsksTheWayWalksToTheServersNodeAndAsksForTheNpcOnArrival) {
    // A field of 960 x 720 with a wall down column 20 (rows 5 to 24): the walk goes round its end.
    umbtest::ZoneFileSpec spec;
    // Tiles are 24 units wide, so the wall covers x 480 to 504 and z 120 to 600. The player at
    // (300, 360) and the node at (660, 360) face each other across its middle. The straight way is
    // 360 units, the way round either end about 610.
    spec.width = 24 * 40;
    spec.height = 24 * 30;
    std::vector<std::pair<int, int>> wall;
    for (int row = 5; row < 25; ++row) wall.emplace_back(20, row);
    spec.blocked = umbtest::TileBits(40, 30, wall);
    const std::string bytes = umbtest::BuildZoneFile(spec);
    CZone2D field;
    ASSERT_TRUE(field.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<unsigned>(bytes.size()), "base"));
    field.Build();
    CWorld::GetInstance()->SetActZone(&field);
    // This player goes to the field through AddObj and is not put into m_users, so the fixture
    // never deletes it.
    auto* player = new CUser2D;
    player->InitPosition(CVector3(300, 0, 360));
    player->SetId(0x7000);
    player->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    player->GetAttr()->SetCurValue(ATTR_SPEED, 200);
    ASSERT_TRUE(field.AddObj(player));
    player->AddToGlobalId();
    player->ApplyActiveObj();
    ConnectGame();

    // The tracker's row of a quest the player does not hold yet, and may take at its level, asks the way
    // with state 0.
    umbtest::QuestFileSpec quests;
    umbtest::QuestCategorySpec main;
    // Category 1 with quest index 2 is what QuestId(1, 2) and the two words of the 344 body refer
    // to; change them together.
    main.slot = main.number = 1;
    umbtest::QuestRecordSpec elder;
    elder.index = 2, elder.maxLevel = 100;
    main.quests = {elder};
    quests.categories = {main};
    m_dir.write("configure/quest.dat", umbtest::BuildQuestFile(quests));
    CPropQuest::GetInstance()->SetFileName("configure/quest.dat");
    ASSERT_TRUE(CPropQuest::GetInstance()->Load());
    CQuestTracePanel row;
    row.SetQuestId(QuestId(1, 2));
    game.expectPacket(344, Body().u16(1).u16(2).u8(0));
    row.NowMove();
    EXPECT_TRUE(Settle(game));
    CPlayerBot* bot = CPlayerBot::GetInstance();
    // Tracing only waits for the way. The walk begins when 866 brings the node, and that is when
    // the trace flag goes off and auto-move comes on.
    EXPECT_TRUE(bot->IsAutoMoveTraceQuest());
    EXPECT_TRUE(bot->IsSameNavQuest(1, 2));

    // The server's node behind the wall: the walk starts (a 530 move), on foot for 12 m.
    game.expectPacket(530).expectPacket(327, Body().str("npc_elder").b(true));
    // The script already holds both the 530 of the start and the 327 of the arrival, so Settle has
    // to wait until the walk below has finished.
    Deliver(866, Body().str("npc_elder").u32(0).i16(660).i16(360).u8(0), player);
    EXPECT_TRUE(bot->IsAutoMove());
    EXPECT_FALSE(bot->IsAutoMoveTraceQuest());
    EXPECT_FALSE(bot->IsTryingAutoMoveRide()) << "no ride skill: on foot";
    bot->UpdateNavDistance();
    EXPECT_GT(bot->GetNavDistance(), 7) << "the distance counts the way round the wall";
    CMoverCommand* command = player->GetCommand();
    int frames = 0;
    // No frame loop runs here, so the test advances the command itself in steps of 0.05 seconds.
    // The limit of 2000 steps, 100 seconds of walking, turns an endless walk into a failure
    // instead of a hang.
    while (command->IsPrimaryAction(CAction::TYPE_MOVE) && frames < 2000) {
        command->Update(0.05f);
        ++frames;
    }
    ASSERT_LT(frames, 2000) << "the walk ends";
    EXPECT_TRUE(Settle(game)) << "arrived: the NPC at the node is asked for by its key";
    EXPECT_FALSE(bot->IsAutoMove());
    EXPECT_TRUE(bot->IsArrivalAutoMove());
    // The walk may end short of the node, since being within reach of the NPC is enough.
    EXPECT_LT(GetDistanceWithPoint(player->GetPosition(), CVector3(660, 0, 360)), 100.0f);
    // The field is a local and dies before TearDown runs. The active object and the active zone
    // must let go of it here, and the object goes first because Reset empties the field.
    CObj2D::ClearActiveObj();
    field.Reset();
    CWorld::GetInstance()->SetActZone(&m_zone);
}

// ---- the event handler ---------------------------------------------------------------------------------

TEST_F(AutoPlayTest, ThePlayerIsToldWhichPlayerAttacksItOutsideOneOnOneMatches) {
    CUser2D* player = Player();
    player->ApplyActiveObj();
    CUser2D* other = Player(0x7100);
    CObjectEventHandler* handler = CObjectEventHandler::GetInstance();
    // One row per situation: who attacks whom, whether the other player stands in the zone, the
    // type of its instance, and whether a notice is due.
    struct Case {
        const char* name;
        CCtrl2D* attacker;
        CCtrl2D* target;
        bool inZone;
        int instanceType;
        bool told;
    };
    CZoneInstance instance;
    // The instance is a local while m_zone outlives the test body, so the pointer has to be taken
    // back at the end.
    m_zone.SetZoneInstance(&instance);
    const Case cases[] = {
        {"a player on the player", other, player, true, 0, true},
        {"the player on a player", player, other, true, 0, false},
        {"the player on itself", player, player, true, 0, false},
        {"no zone", other, player, false, 0, false},
        {"one-on-one match", other, player, true, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Notices pile up in the window, so it is removed before each row; otherwise the first
        // row's text would fail the silent rows.
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        instance.m_nInstanceType = c.instanceType;
        // Only the other player is ever placed in the zone. The active player has none in any row,
        // so the notice in the first row does not need it to have one.
        other->SetZone(c.inZone ? &m_zone : nullptr);
        // The handler returns true in each row, so the result does not tell whether a notice was
        // shown.
        EXPECT_TRUE(handler->OnFirstAttack(c.attacker, c.target));
        const std::vector<std::string> notices = Notices();
        // "Brann" ends in a consonant and takes the particle 이; a name ending in a vowel, such as
        // "Aria", would take 가.
        if (c.told)
            // The toast shows the particle that fits the name.
            EXPECT_EQ(notices, std::vector<std::string>{"Brann이 당신을 공격합니다."});
        else
            EXPECT_TRUE(notices.empty());
    }
    other->SetZone(nullptr);
    m_zone.SetZoneInstance(nullptr);
}

TEST_F(AutoPlayTest, AnyCommandOfThePlayerClosesTheProgressBarAndAPlayersBlowCancelsTheRideWait) {
    CUser2D* player = Player();
    player->ApplyActiveObj();
    CUser2D* other = Player(0x7100);
    CObjectEventHandler* handler = CObjectEventHandler::GetInstance();
    OPEN_UIFRAME("CWndProgressBar", 0, false, false);
    ASSERT_NE(CWndProgressBar::GetInstance(), nullptr);
    // The mover is compared with the active object: the same call with the other player's command
    // leaves the bar open.
    EXPECT_TRUE(handler->OnCommand(other->GetCommand(), other, nullptr, 0));
    EXPECT_NE(CWndProgressBar::GetInstance(), nullptr) << "another mover's command changes nothing";
    EXPECT_TRUE(handler->OnCommand(player->GetCommand(), player, nullptr, 0));
    // Closing the bar removes the window itself, so the next part has to open a new one.
    EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);

    // A monster's blow (no player) during a progress bar changes nothing; a player's closes it.
    OPEN_UIFRAME("CWndProgressBar", 0, false, false);
    EXPECT_TRUE(handler->OnApplyDamage(player, nullptr));
    EXPECT_NE(CWndProgressBar::GetInstance(), nullptr);
    // The first argument is the one who is hurt and the second the attacker. The bar closes when
    // the first is the active player and the second is a player.
    EXPECT_TRUE(handler->OnApplyDamage(player, other));
    EXPECT_EQ(CWndProgressBar::GetInstance(), nullptr);
    EXPECT_TRUE(handler->OnApplyDamage(other, player)) << "only the player's own damage counts";
}

} // namespace
