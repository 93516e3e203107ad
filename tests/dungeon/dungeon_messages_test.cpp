// The general dungeon messages as the game connection delivers them (bodies written here by hand from
// their layout): the entry results' boxes, the requests as the server receives them, the sanctuary
// tracking the SDK is told of, the monster counter and the dark dungeon's prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/NetMsgDungeon.h"
#include "dungeon/UIBossDungeon.h"
#include "menus/WndRevival.h"
#include "support/GameConnection.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

class DungeonMessagesTest : public DungeonStage {
protected:
    CNetMsgDungeon* Handler() { return CNetMsgDungeon::GetInstance(); }
    // Handed out by reference, so a test can clear the recorded calls between steps and then
    // compare only what the next step adds.
    std::vector<std::string>& SdkCalls() { return m_sdk.get()->calls; }
};

// Both answers, 2480 and 2627, carry a single result byte and are run through the same table.
// Results such as 5, 20 and 255 open no box, so an unlisted result stays silent, unlike the
// tower's general refusal.
TEST_F(DungeonMessagesTest, EntryResultsOpenTheBoxOfTheirTextAndNoOther) {
    struct Case {
        unsigned code;
        const char* text; // "" for no box
    };
    const Case cases[] = {
        {0, ""},
        {1, "레벨이 부족합니다"},
        {4, "존이 없습니다"},
        {5, ""},
        {6, "입장 준비 중입니다"},
        {13, "던전에 입장 중이 아니라서 재입장을 할 수 없습니다."},
        {19, "파티원의 이용 횟수가 초과하였습니다."},
        {20, ""},
        {200, ""},
        {255, ""},
    };
    for (unsigned code : {2480u, 2627u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(code) + " result " + std::to_string(c.code));
            EXPECT_EQ(Deliver(code, Body().u8(c.code)), 0u);
            EXPECT_EQ(BoxText(), c.text);
            // Asked only when a box is open, because the silent results leave none.
            if (CWndAlert* box = CWndAlert::GetInstance()) { EXPECT_EQ(box->GetType(), 1) << "one OK button"; }
            // A box left open would be read as the text of the next, silent result.
            CloseBox();
        }
    }
}

// The loop goes one past the known kinds at both ends, -1 and 7. Of the three enter requests
// below, only the one of kind 6 is in the expected packets; kinds 3 and 4 are dropped before
// sending.
TEST_F(DungeonMessagesTest, OnlyJoinableKindsSendTheEntryRequest) {
    for (int kind = -1; kind <= 7; ++kind)
        EXPECT_EQ(CNetMsgDungeon::IsJoinDungeon(kind), kind == 0 || kind == 1 || kind == 2 || kind == 6) << kind;
    Handler()->SendDestroyedSanctuaryEnter(9, 4, true, 0x1FF); // the infinite tower
    Handler()->SendDestroyedSanctuaryEnter(9, 3, true, 0x1FF);
    Handler()->SendDestroyedSanctuaryEnter(9, 6, true, 0x1FF);
    // The last number is cut to a byte, 0x102 to 02, as 0x1FF became FF above and 0x107 becomes 07
    // below; -1 keeps four bytes, FF FF FF FF.
    Handler()->SendDungeonSweep(1, -1, 0x102);
    Handler()->SendDungeonReEnter(0x107, false);
    ExpectReceived(m_game, {{2480, {0x09, 0, 0, 0, 0x06, 0, 0, 0, 0x01, 0xFF}},
                            {2635, {0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}},
                            {2627, {0x07, 0x00}}});
}

// Leaving reports a clear status of false and closing one of true, each followed by the tracking
// line of the zone the player stands in. A zone outside the list reports nothing, yet its request
// is still sent.
TEST_F(DungeonMessagesTest, LeavingAndClosingTellTheSdkTheSanctuaryBeforeTheRequest) {
    struct Case {
        unsigned short zone;
        std::vector<std::string> exit; // the SDK's calls of one leave request
    };
    const Case cases[] = {
        {1055, {"clear status false", "tracking Enter Darkcloud Mountain 0"}},
        {1064, {}}, // between the listed zones
        {1076, {"clear status false", "tracking Enter King's Ruin (Elite) 0"}},
        {1100, {"clear status false", "tracking Enter Hellflame (Hell) 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EnterZone(c.zone, 3);
        // EnterZone may itself be recorded, so the list is emptied after it and just before the
        // request.
        SdkCalls().clear();
        Handler()->SendDestroyedSanctuaryExit();
        EXPECT_EQ(SdkCalls(), c.exit);
    }
    EnterZone(1055, 3);
    SdkCalls().clear();
    Handler()->SendIntegrationClose();
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"clear status true", "tracking Enter Darkcloud Mountain 0"}));
    // Without the player's character nothing is reported.
    CObj2D::ClearActiveObj();
    SdkCalls().clear();
    Handler()->SendDestroyedSanctuaryExit();
    EXPECT_TRUE(SdkCalls().empty());
    std::vector<NetPacket> got = Received(6);
    ASSERT_EQ(got.size(), 6u);
    // The packets in order: four leaves from the table, the close at index 4, and the leave
    // without a character at index 5. Zone 1064 and the missing character silence only the SDK,
    // not the request.
    for (size_t n = 0; n < got.size(); ++n) EXPECT_EQ(got[n].code, n == 4 ? 2493 : 2500) << n;
}

// The count message acts only through the HUD: without one, even 0 leaves the revival window open.
// With one, 3 updates the label and 0 also closes the death prompts.
TEST_F(DungeonMessagesTest, AZeroCountClosesTheDeathPromptsOnlyWhileTheHudStands) {
    CRootLayer* root = CRootLayer::GetInstance();
    ASSERT_NE(CWndRevival::OpenWindow("Orc"), nullptr);
    // No HUD: even a count of 0 changes nothing.
    EXPECT_EQ(Deliver(2624, Body().u16(0)), 0u);
    EXPECT_NE(CWndRevival::GetInstance(), nullptr);

    CUIBossDungeon* hud = CUIBossDungeon::create();
    ASSERT_NE(hud, nullptr);
    root->AddHUDFrame(hud);
    // Attached by hand only if AddHUDFrame gave it no parent, so it is never added twice.
    if (!hud->getParent()) root->addChild(hud);
    Deliver(2624, Body().u16(3));
    ASSERT_NE(hud->GetLabelCount(), nullptr);
    EXPECT_EQ(hud->GetLabelCount()->getString(), "남은 몬스터 : 3");
    EXPECT_NE(CWndRevival::GetInstance(), nullptr);

    // A box of another key stays; one keyed "WndRevivalPop" goes with the revival window.
    CWndAlert::OpenWindow("다른 질문", 3, nullptr)->SetKey("Other");
    // The first zero closes the revival window and leaves the box with the other key alone.
    Deliver(2624, Body().u16(0));
    EXPECT_EQ(CWndRevival::GetInstance(), nullptr);
    EXPECT_EQ(BoxText(), "다른 질문");
    // The same box is given the revival key, so the key alone decides: the next zero closes it
    // although the revival window is already gone.
    CWndAlert::GetInstance()->SetKey("WndRevivalPop");
    Deliver(2624, Body().u16(0));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(hud->GetLabelCount()->getString(), "남은 몬스터 : 0");
    hud->removeFromParentAndCleanup(true);
    // One frame of zero length runs before the instance is checked, without moving the time on.
    m_host.frame(0);
    EXPECT_EQ(CUIBossDungeon::GetInstance(), nullptr) << "the HUD forgets itself when it goes";
}

TEST_F(DungeonMessagesTest, TheDarkDungeonPromptLeavesOnYesOnly) {
    Deliver(2501, Body());
    ASSERT_EQ(BoxText(), kDarkDungeonText);
    EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 3);
    // No closes the box and sends nothing: the single 2500 expected below belongs to the Yes that
    // follows.
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_NO));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    Deliver(2501, Body());
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    // Yes takes the same path as a normal leave: the same two SDK calls for zone 1055, where SetUp
    // put the player, and the same empty 2500 request.
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"clear status false", "tracking Enter Darkcloud Mountain 0"}));
    ExpectReceived(m_game, {{2500, {}}});
    // Without the text record nothing is shown.
    CPropText::DestroyInstance();
    Deliver(2501, Body());
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

// Each row states how many bytes its handler must leave unread: 0 means the body was read to its
// end, anything else that the handler stopped early.
TEST_F(DungeonMessagesTest, BodiesAreReadAsLaidOutAndClearsAreKept) {
    struct Case {
        const char* name;
        unsigned code;
        Bytes body;
        CObj2D* obj;
        unsigned long long left;
    };
    // A second character that is never made active, so it is a valid object but not the player's
    // own.
    CUser2D other;
    // The card hide message reads its two bytes only for the player's own character; for another
    // one, or none, both stay unread. The sweep's count byte of 2 is followed by two pairs, 4 + 4
    // + 1 + 2 * 8 = 25 bytes in all.
    const Case cases[] = {
        {"shuffle", 2479, Body().b(true), nullptr, 0},
        {"card hide on the own character", 2491, Body().u16(7), &m_user, 0},
        {"card hide on another character", 2491, Body().u16(7), &other, 2},
        {"card hide on no object", 2491, Body().u16(7), nullptr, 2},
        {"reward", 2492, Body().u8(1).i64(-5).u32(2).u32(3), nullptr, 0},
        {"sweep of two pairs", 2635, Body().u32(1).u32(2).u8(2).u32(3).u32(4).u32(5).u32(6), nullptr, 0},
        {"clear", 2636, Body().i32(1057), nullptr, 0},
        {"group, open and clear info carry nothing read", 2489, Body().u8(9), nullptr, 1},
    };
    // The list may already hold clears from earlier tests, so only its growth is checked: of all
    // the rows, just the clear of 1057 adds an entry.
    const size_t clears = CUserAddInfo::GetInstance()->GetDungeonClears().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliver(c.code, c.body, c.obj), c.left);
    }
    ASSERT_EQ(CUserAddInfo::GetInstance()->GetDungeonClears().size(), clears + 1);
    EXPECT_EQ(CUserAddInfo::GetInstance()->GetDungeonClears().back(), 1057);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

} // namespace
