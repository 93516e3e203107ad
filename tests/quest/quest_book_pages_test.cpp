// The quest book's daily-quest and local-quest pages as a player meets them: the slots, entries and
// counts the game connection delivers (bodies written here by hand from their layout), the rows tapped
// through the host, and the requests judged on what a game server on 127.0.0.1 received.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "core/ServerClock.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyQuest.h"
#include "data/PropLocalQuest.h"
#include "itemwindows/ItemTooltip.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/QuestManager.h"
#include "quest/quest_window_stage.h"
#include "questwindows/DailyQuestTab.h"
#include "questwindows/LocalQuestTab.h"
#include "questwindows/PromoQuestTab.h"
#include "questwindows/WndQuest.h"
#include "support/ItemViewImages.h"
#include "support/QuestWindowLayouts.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using namespace umbtest;

namespace {

// Daily quests 7, 9, 12 and 14 (goal 3, 30 minutes, completing at once 500 gold); five a day, two free
// renewals, then 1000 and 2000 gold; accumulated rewards 1, 2 and 3 after 3, 6 and 9 completions.
class DailyQuestTabTest : public QuestWindowStage {
protected:
    // The stage has to be started before m_dir.write and Load, since the quest table is written to
    // the stage's directory and read back from there by name. A failed Load ends SetUp through
    // ASSERT_TRUE, so no test body runs against an empty table.
    void SetUp() override {
        std::vector<UiWindow> layouts = QuestBookLayouts();
        for (const UiWindow& window : QuestMissionLayouts()) layouts.push_back(window);
        Start(layouts, {}, ItemViewImages());
        DailyQuestFileSpec file;
        // The tests below lean on these numbers: two free renewals, paid ones at 1000 and then
        // 2000 gold, and a daily maximum of 5, which the page prints as the second half of "1/5".
        file.renewFreeNum = 2, file.renewGold = {1000, 2000}, file.dailyMaxNum = 5, file.slots = 20;
        for (uint16_t id : {7, 9, 12, 14}) {
            DailyQuestSpec quest;
            // value4 comes back as the "500" of the row's kPrice label and value8 as the 30
            // minutes of its kTime text. The gold field is a separate amount.
            quest.id = id, quest.value4 = 500, quest.value8 = 30, quest.goal = 3, quest.gold = 100;
            quest.name = "Daily " + std::to_string(id), quest.description = "Hunt boars";
            file.quests.push_back(quest);
        }
        // Each entry opens with the reward's number and the completions it needs. Number 1 is what
        // a claim for the first slot carries, and with six completions the entries at 3 and 6 are
        // reached while the one at 9 is not.
        file.rewards = {{1, 3, items::kPotion, 2, 0, 0}, {2, 6, 0, 0, 200, 0}, {3, 9, 0, 0, 0, 30}};
        m_dir.write("configure/propdailyquest.dat", BuildDailyQuestFile(file));
        CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
        ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
        CContentsOpenMgr::GetInstance()->SetOverrideAllOpen(true);
    }
    // The windows go first because they show data held by the singletons destroyed after them.
    // Destroying the singletons keeps one test's slots, table and all-open override from reaching
    // the next test, and the base class tears down the stage last.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        CDailyQuest::DestroyInstance();
        CPropDailyQuest::DestroyInstance();
        CContentsOpenMgr::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    // Runs the handler registered for the code on a hand-written body, with the test's player as
    // its context, and returns the number of bytes it left unread. Callers expect 0, so a handler
    // that reads fewer fields than the body holds fails the test.
    unsigned long long Deliver(unsigned code, const Bytes& bytes) {
        BodyReader in(bytes);
        CNetGameBase::GetHandler(code).Call(in.ar, &m_user);
        return in.ar.GetBytesLeft();
    }
    // A slot record: WORD id, BYTE state, INT count, INT64 end time, INT level.
    static void Slot(Body& body, uint16_t id, uint8_t state, int count = 0, uint64_t end = 0) {
        // One record takes 2 + 1 + 4 + 8 + 4 = 19 bytes. The level is fixed at 10, and an end time
        // of 0 stands for a slot with no time set.
        body.u16(id).u8(state).i32(count).u64(end).i32(10);
    }
    // 3093: free renewals used, completed today, the slots (empty after the given), the flags.
    static Bytes List(int used, int done, const std::vector<std::vector<int>>& slots, uint32_t flags = 0) {
        Body body;
        body.u8(static_cast<unsigned>(used)).u8(static_cast<unsigned>(done));
        // The message carries four records whatever the caller passes: missing ones are filled
        // with id 0, and a fifth or later one would be dropped. Each given slot needs at least two
        // numbers, id and state; its count and end time stay 0, so a test that needs a real end
        // time sends 3092 instead.
        for (size_t n = 0; n < 4; ++n) {
            if (n < slots.size())
                Slot(body, static_cast<uint16_t>(slots[n][0]), static_cast<uint8_t>(slots[n][1]));
            else
                Slot(body, 0, 0);
        }
        body.u32(flags);
        return body;
    }
    // Opens the book and taps its daily tab, as a player would, with a Settle after each step so
    // that the tab exists before it is tapped and the page before it is fetched. Returns null when
    // the book does not open, so callers assert on the result.
    CTabDailyQuest* OpenPage() {
        auto* book = dynamic_cast<CWndQuest*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuest", 0, true, false));
        if (!book) return nullptr;
        m_stage->Settle();
        m_stage->Tap(book->GetNodeAt(CWndQuest::kTabDaily));
        m_stage->Settle();
        return CTabDailyQuest::GetInstance();
    }
    // Checks that the button is there and visible before tapping, so a hidden button fails here
    // and not as a missing packet later. The assertions leave this helper alone; the calling test
    // records the failure and carries on.
    void TapButton(CFrameLayer* window, int id) {
        plat::scene::Node* node = window->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr) << id;
        ASSERT_TRUE(node->isVisible()) << id;
        m_stage->Tap(node);
        m_stage->Settle();
    }
    // Returns an empty string when the id names no button or the button has no label, so a wrong
    // id shows up as a caption mismatch and not as a crash.
    static std::string Caption(CFrameLayer* window, int id) {
        auto* button = dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return button && button->GetLabel() ? button->GetLabel()->getString() : "";
    }
    // Like Caption, it gives an empty string for an id that is not a label. An expected empty text
    // is therefore also met by a missing label.
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "";
    }
    // Needs enableRendering to have been called on the host earlier in the test. A failed picture
    // is recorded but does not stop the test, and a later run overwrites the file of the same
    // name.
    void Shot(const std::string& name) {
        const std::string folder = ::testing::TempDir() + "umb_quest_book_pages";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(m_host.screenshot(folder + "/" + name + ".png"));
    }
};

} // namespace

TEST_F(DailyQuestTabTest, AnOfferedSlotIsAcceptedAndARunningOneTurnsToItsRewardWhenItsTimeRunsOut) {
    ASSERT_TRUE(m_host.enableRendering());
    // No renewals used, one quest completed today, and quest 7 in slot 0 with state 1, which is
    // offered. State 2, used further down, is a quest that has been accepted.
    EXPECT_EQ(Deliver(3093, List(0, 1, {{7, 1}})), 0u);
    CTabDailyQuest* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CPanelDailyQuest* row = page->GetRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_FALSE(page->GetRow(1)->isVisible()) << "an empty slot has no row";
    EXPECT_EQ(Text(row, CPanelDailyQuest::kTime), "30분 후 퀘스트 완료");
    EXPECT_FALSE(row->GetNodeAt(CPanelDailyQuest::kComplete)->isVisible());
    EXPECT_EQ(Text(page, CTabDailyQuest::kDone), "1/5");
    Shot("daily-offered");
    TapButton(row, CPanelDailyQuest::kAccept);
    std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 3088);
    // The request names the quest by its id, 7, in a single byte, and not by its slot, which is 0.
    EXPECT_EQ(got[0].body, (Bytes{0x07}));

    // 3092: slot 0 running, ending in 60 seconds; the row counts the minutes down and turns to its
    // reward on the first refresh past the end.
    Body running;
    // 3092 updates one slot: the slot number comes first, then the same record as in the full
    // list. The row fetched earlier is used again afterwards, so the page has to refresh it in
    // place.
    running.u8(0);
    Slot(running, 7, 2, 1, static_cast<uint64_t>(client_t()) + 60);
    EXPECT_EQ(Deliver(3092, running), 0u);
    // Two frames of one second each leave 60 - 2 = 58 seconds. The text counts whole minutes, so
    // 58 seconds reads as 0 while the quest is still running and can still be completed for gold.
    m_host.frames(2, 1.0f);
    EXPECT_EQ(Text(row, CPanelDailyQuest::kTime), "0분 후 퀘스트 완료") << "58 seconds left";
    EXPECT_TRUE(row->GetNodeAt(CPanelDailyQuest::kComplete)->isVisible());
    EXPECT_EQ(Text(row, CPanelDailyQuest::kPrice), "500");
    Shot("daily-running");
    // With the two frames before, 64 seconds have now passed, beyond the end time of 60. No
    // message arrives in between: the row turns to its reward by the clock alone.
    m_host.frames(62, 1.0f);
    EXPECT_FALSE(row->GetNodeAt(CPanelDailyQuest::kComplete)->isVisible());
    EXPECT_EQ(Text(row, CPanelDailyQuest::kTime), "");
    TapButton(row, CPanelDailyQuest::kReward);
    // Received gives everything the server has got so far, so the accept is still at index 0 and
    // the reward request is at index 1.
    got = Received(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].code, 3090);
    EXPECT_EQ(got[1].body, (Bytes{0x07}));
    Shot("daily-finished");
}

TEST_F(DailyQuestTabTest, TheRenewalButtonShowsTheFreeCountOrThePriceAndNeedsAnOfferedSlot) {
    struct Case {
        const char* name;
        int used;
        std::string caption;
        bool priceShown;
        std::string price;
    };
    // The price is picked by the renewals used beyond the free ones: with 2 used the index is 2 -
    // 2 = 0, which gives 1000, and with 3 used it is 1, which gives 2000.
    const Case cases[] = {
        {"one free left", 1, "무료 갱신 1/2", false, ""},
        {"both free used", 2, "목록 갱신", true, "1,000"},
        {"one paid", 3, "목록 갱신", true, "2,000"},
    };
    ASSERT_TRUE(m_host.enableRendering());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both filled slots are in state 2, so no slot is on offer and a renewal has nothing to
        // replace.
        EXPECT_EQ(Deliver(3093, List(c.used, 0, {{7, 2}, {9, 2}})), 0u);
        CTabDailyQuest* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Caption(page, CTabDailyQuest::kRenew), c.caption);
        EXPECT_EQ(page->GetNodeAt(CTabDailyQuest::kRenewPrice)->isVisible(), c.priceShown);
        // The braces keep the assertion macro's own if/else from pairing with this if.
        if (c.priceShown) { EXPECT_EQ(Text(page, CTabDailyQuest::kRenewPrice), c.price); }
        if (c.used == 1) {
            TapButton(page, CTabDailyQuest::kRenew);
            EXPECT_TRUE(m_game.received().empty()) << "nothing offered: no renewal";
            Shot("daily-renewal");
        }
        // The book is closed at the end of each round so that the next OpenPage builds the page
        // from the newly delivered counts.
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        m_stage->Settle();
    }
}

TEST_F(DailyQuestTabTest, AcceptsBeyondTheDailyMaximumAreRefusedWithTheLimitText) {
    // Three done, two running, two offered: 3 + 2 is not below 5.
    EXPECT_EQ(Deliver(3093, List(0, 3, {{7, 2}, {9, 2}, {12, 1}, {14, 1}})), 0u);
    CTabDailyQuest* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Row 2 holds quest 12, which is on offer with its accept button visible. The refusal
    // therefore comes from the check made on the tap, and not from the state of the row.
    TapButton(page->GetRow(2), CPanelDailyQuest::kAccept);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "일일 퀘스트 달성 횟수를 모두 완료하셨습니다.");
    EXPECT_TRUE(m_game.received().empty());
}

// A touched reached reward marks every reached reward taken at once and sends one claim, for the touched
// reward; the server's flags then stand.
TEST_F(DailyQuestTabTest, AReachedRewardTouchedMarksEveryReachedRewardAndClaimsTheTouchedOne) {
    // Six completions reach the rewards at 3 and 6 but not the one at 9, and the flags default to
    // 0, so none has been taken yet.
    EXPECT_EQ(Deliver(3093, List(0, 6, {{7, 2}})), 0u);
    CTabDailyQuest* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRewards().size(), 3u);
    // This is a reference into the open page, so the book must stay open until the last check. The
    // same entries are read again after the tap and after the server's answer to see the marks
    // change.
    const std::vector<RewardInfoCtrl>& rewards = page->GetRewards();
    EXPECT_TRUE(rewards[0].m_pReady->isVisible());
    EXPECT_TRUE(rewards[1].m_pReady->isVisible());
    EXPECT_FALSE(rewards[2].m_pReady->isVisible()) << "nine are needed";
    // Not reached yet: no claim (the slot's tooltip instead).
    page->OnClickItemCtrl(CTabDailyQuest::kRewardSlots[2]);
    m_stage->Settle();
    EXPECT_TRUE(m_game.received().empty());
    // The tooltip opened by the touch is removed before the next tap, which goes through the host
    // to the page itself.
    CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
    m_stage->Settle();
    TapButton(page, CTabDailyQuest::kRewardSlots[0]);
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 3096);
    EXPECT_EQ(got[0].body, (Bytes{0x01}));
    EXPECT_TRUE(rewards[0].m_pTaken->isVisible());
    EXPECT_TRUE(rewards[1].m_pTaken->isVisible()) << "the other reached reward is marked too";
    EXPECT_FALSE(rewards[1].m_pReady->isVisible());
    EXPECT_FALSE(rewards[2].m_pTaken->isVisible()) << "not reached";
    EXPECT_EQ(m_game.received().size(), 1u) << "one claim";
    // The server's 3094 flags stand.
    EXPECT_EQ(Deliver(3094, Body().u8(0).u8(6).u32((1u << 1) | (1u << 2))), 0u);
    // The flags sent are 2 + 4 = 6, with six completions again. They agree with what the page
    // marked by itself on the tap, so the second reward must stay taken and must not go back to
    // ready.
    EXPECT_TRUE(rewards[1].m_pTaken->isVisible());
    EXPECT_FALSE(rewards[1].m_pReady->isVisible());
}

namespace {

// Local quests of race 1: 4, 5, 6 and 7 in group 0 (7 needs level 50), 8 in group 2, 9 of race 2; at
// most three a day. The player (level 10) holds 5 in progress and 6 with its goal met.
class LocalQuestTabTest : public DailyQuestTabTest {
protected:
    // The daily fixture's SetUp runs first because it starts the stage this one writes its table
    // to, and it also leaves the all-open override on. Race 1 and level 10 are set here to decide
    // which quests are listed and which of them are locked.
    void SetUp() override {
        DailyQuestTabTest::SetUp();
        std::vector<LocalQuestSpec> quests;
        // Only the fields that decide listing, area and locking vary. The goal is 10 for every
        // quest, so a held entry with count 10 has met it and one with count 3 has not.
        auto add = [&](uint16_t id, uint8_t race, uint8_t group, uint16_t level) {
            LocalQuestSpec quest;
            quest.id = id, quest.race = race, quest.group = group, quest.level = level, quest.goal = 10;
            quest.gold = 250, quest.name = "Area " + std::to_string(id), quest.description = "Boars";
            quests.push_back(quest);
        };
        add(4, 1, 0, 1);
        add(5, 1, 0, 1);
        add(6, 1, 0, 1);
        add(7, 1, 0, 50);
        add(8, 1, 2, 1);
        add(9, 2, 0, 1);
        // The 3 is the daily maximum that the page shows as "(0/3)".
        m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(3, 12, quests));
        CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
        ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
        m_user.SetRace(1);
        m_user.SetLevel(10);
    }
    void TearDown() override {
        // The selection is static and outlives the book, so it is cleared here. Otherwise the
        // quest 8 chosen by one test would decide the area that a later test opens.
        CTabMainLocalQuest::SelectQuest(-1);
        CLocalQuest::DestroyInstance();
        CPropLocalQuest::DestroyInstance();
        DailyQuestTabTest::TearDown();
    }
    // The login block: completed today, then {id, state, count} entries.
    static void Hold(int done, const std::vector<std::vector<int>>& entries) {
        // Writes the completed count and the number of entries as single bytes, then 2 + 1 + 2 + 2
        // = 7 bytes per entry. The block goes straight to CLocalQuest and not through a packet
        // handler, so an open page is not told about it; the tests call this before opening the
        // book.
        Body body;
        body.u8(static_cast<unsigned>(done)).u8(static_cast<unsigned>(entries.size()));
        for (const std::vector<int>& e : entries)
            body.u16(static_cast<unsigned>(e[0]))
                .u8(static_cast<unsigned>(e[1]))
                .u16(static_cast<unsigned>(e[2]))
                .u16(1);
        BodyReader in(body);
        CLocalQuest::GetInstance()->SerializeClient(in.ar);
    }
    CTabMainLocalQuest* OpenLocal() {
        auto* book = dynamic_cast<CWndQuest*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuest", 0, true, false));
        if (!book) return nullptr;
        m_stage->Settle();
        m_stage->Tap(book->GetNodeAt(CWndQuest::kTabLocal));
        m_stage->Settle();
        return CTabMainLocalQuest::GetInstance();
    }
    // The tag of each list item is its quest id, so the result gives the quests in the order
    // shown.
    static std::vector<int> Rows(CTabMainLocalQuest* page) {
        std::vector<int> ids;
        for (plat::scene::Node* item : page->List()->GetListItems()) ids.push_back(item->getTag());
        return ids;
    }
    // Finds a row by quest id and not by position, so it still works after the list has been
    // reordered. It gives null for a quest that is not listed.
    static CPanelLocalQuest* Row(CTabMainLocalQuest* page, int id) {
        auto* panel = dynamic_cast<CPanelControl*>(page->List()->FindItemAt(id));
        return panel ? dynamic_cast<CPanelLocalQuest*>(panel->GetFrameLayer()) : nullptr;
    }
};

} // namespace

TEST_F(LocalQuestTabTest, TheAreaListsItsQuestsMetFirstAndARowAcceptsTheOneNotTaken) {
    ASSERT_TRUE(m_host.enableRendering());
    // Quest 5 is in progress (state 1) at 3 of 10, and quest 6 has met its goal (state 2) at 10 of
    // 10. Quest 8 is missing from the rows expected below because it belongs to group 2.
    Hold(0, {{5, 1, 3}, {6, 2, 10}});
    CTabMainLocalQuest* page = OpenLocal();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page), (std::vector<int>{6, 5, 4, 7})) << "met, in progress, then not taken by id; race 2 left out";
    EXPECT_TRUE(Row(page, 6)->GetNodeAt(CPanelLocalQuest::kComplete)->isVisible());
    EXPECT_TRUE(Row(page, 5)->GetNodeAt(CPanelLocalQuest::kGiveUp)->isVisible());
    EXPECT_FALSE(Row(page, 7)->GetNodeAt(CPanelLocalQuest::kAccept)->isVisible()) << "level 50: locked";
    EXPECT_EQ(Text(Row(page, 7), CPanelLocalQuest::kLevel), "LV.50");
    EXPECT_EQ(Text(page, CTabMainLocalQuest::kCounter), "(0/3)");
    Shot("local-quests");
    TapButton(Row(page, 4), CPanelLocalQuest::kAccept);
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 1552);
    // The id travels as two bytes, low byte first, unlike the single byte of the daily requests.
    EXPECT_EQ(got[0].body, (Bytes{0x04, 0x00}));
    // The answer (1555: 4 in progress) rebuilds the area's list; an entry of another area only counts.
    Deliver(1555, Body().u16(4).u8(1).u16(0).u16(1));
    m_stage->Settle();
    // The page and its rows are fetched again because the answer rebuilt the list. Quest 4 moves
    // ahead of 5: both are now in progress, and within one state the lower id comes first.
    page = CTabMainLocalQuest::GetInstance();
    EXPECT_EQ(Rows(page), (std::vector<int>{6, 4, 5, 7}));
    EXPECT_TRUE(Row(page, 4)->GetNodeAt(CPanelLocalQuest::kGiveUp)->isVisible());
}

TEST_F(LocalQuestTabTest, AtTheDailyMaximumEveryRowIsDisabledAndAnAcceptPastItIsRefused) {
    // Completions at the maximum disable every row, the one in progress too.
    Hold(3, {{5, 1, 3}});
    CTabMainLocalQuest* page = OpenLocal();
    ASSERT_NE(page, nullptr);
    // The loop covers every listed row, including quest 5, which is in progress and would
    // otherwise show its give-up button, and quest 7, whose accept button is hidden by its level
    // on other days.
    for (int id : Rows(page)) {
        SCOPED_TRACE(id);
        auto* accept = dynamic_cast<CButtonControl*>(Row(page, id)->GetNodeAt(CPanelLocalQuest::kAccept));
        ASSERT_NE(accept, nullptr);
        EXPECT_TRUE(accept->isVisible());
        EXPECT_FALSE(accept->IsEnabled());
        EXPECT_EQ(Caption(Row(page, id), CPanelLocalQuest::kAccept), "수락 불가");
    }
    // The book is closed before the counts change so that the next page is built from the new
    // ones.
    CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
    m_stage->Settle();
    // One completed and two held reach it too: an accept is refused with the alert.
    Hold(1, {{5, 1, 3}, {6, 2, 10}});
    page = OpenLocal();
    ASSERT_NE(page, nullptr);
    // One completion is below the maximum of 3, so the row keeps a working accept button. The tap
    // then counts 1 completed + 2 held = 3 and is refused with the alert, without a request.
    TapButton(Row(page, 4), CPanelLocalQuest::kAccept);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "더 이상 지역퀘스트를 받을 수 없습니다.");
    EXPECT_TRUE(m_game.received().empty());
}

TEST_F(LocalQuestTabTest, ASelectedQuestOpensItsAreaAndMarksItsTab) {
    Hold(0, {});
    // The quest is selected before the book opens, because the page takes its area from the
    // selection as it is built. Quest 8 is the one quest in group 2.
    CTabMainLocalQuest::SelectQuest(8);
    CTabMainLocalQuest* page = OpenLocal();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetGroup(), 2);
    EXPECT_EQ(Rows(page), (std::vector<int>{8}));
    // The mark is checked through entries 4 and 5 of the tab table, which are hidden while group 2
    // is open.
    EXPECT_FALSE(page->GetNodeAt(CTabMainLocalQuest::kGroupTabs[4])->isVisible());
    EXPECT_FALSE(page->GetNodeAt(CTabMainLocalQuest::kGroupTabs[5])->isVisible());
}

namespace {

// The promotion category (10): quests 1-5 of step 1 and race 1 (sort orders 5, 4, 3, 2, 1 so that the
// page lists 5 first), 6 of step 2. The player holds 2 (in progress) and completed 1; 4 and 5 need a
// quest the player never did, so only 3 may begin.
class PromoQuestTabTest : public QuestWindowStage {
protected:
    void SetUp() override {
        QuestFileSpec file;
        QuestCategorySpec promo;
        promo.slot = promo.number = 10, promo.kind = 5, promo.chapter = 0;
        for (uint8_t index = 1; index <= 6; ++index) {
            QuestRecordSpec quest;
            quest.index = index, quest.title = "Step " + std::to_string(index), quest.race = 1;
            // The order runs from 5 for quest 1 down to 0 for quest 6, and the page sorts upwards.
            // Quest 6 would thus come first if the page did not leave it out for being of step 2.
            quest.promotion = index == 6 ? 2 : 1, quest.sortOrder = static_cast<uint16_t>(6 - index);
            quest.flagBits = 0;
            // The condition names quest 9 of category 10, which this table does not contain, so
            // quests 4 and 5 can never begin here.
            if (index == 4 || index == 5) quest.beginConds = {{false, 10, 9}};
            promo.quests.push_back(quest);
        }
        file.categories = {promo};
        std::vector<UiWindow> layouts = QuestBookLayouts();
        for (const UiWindow& window : QuestMissionLayouts()) layouts.push_back(window);
        Start(layouts, file);
        m_user.SetRace(1);
        m_user.SetLevel(30);
        CQuestManager* quests = CQuestManager::GetInstance();
        // The quests are given to the manager after Start has loaded the table that defines them.
        // Status 3 is an achieved quest, the value the last row is expected to show.
        quests->AddQuest(10, 2);
        quests->SetQuestStatus(QuestId(10, 1), 3);
    }
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        QuestWindowStage::TearDown();
    }
    CTabMainQuestPromo* OpenPromo() {
        auto* book = dynamic_cast<CWndQuest*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuest", 0, true, false));
        if (!book) return nullptr;
        m_stage->Settle();
        m_stage->Tap(book->GetNodeAt(CWndQuest::kTabPromo));
        m_stage->Settle();
        return CTabMainQuestPromo::GetInstance();
    }
};

} // namespace

TEST_F(PromoQuestTabTest, FiveRowsShowTheStepsStatesAndAnInProgressRowWalksToItsQuest) {
    ASSERT_TRUE(m_host.enableRendering());
    for (int promotion : {1, 2}) {
        SCOPED_TRACE(promotion);
        m_user.GetAttr()->SetPromotion(promotion); // a later step sees the first step's list
        CTabMainQuestPromo* page = OpenPromo();
        ASSERT_NE(page, nullptr);
        // The quest under way becomes the marked one while a quest may begin, so its row too reads "can
        // start" (its button walks all the same).
        const int expected[5][2] = {{5, 0}, {4, 0}, {3, 1}, {2, 1}, {1, 3}};
        // Each expected pair is a quest index and a row status: 0 cannot begin, 1 can start and 3
        // is achieved. The same five pairs must hold at promotion 1 and 2, so quest 6 stays out
        // even when the player has reached step 2.
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(page->GetRow(n).m_QuestId, QuestId(10, expected[n][0])) << n;
            EXPECT_EQ(page->GetRow(n).m_nStatus, expected[n][1]) << n;
        }
        // The row buttons have consecutive ids: 1055 belongs to row 2 (quest 3), 1056 to row 3
        // (quest 2) and 1057 to row 4 (quest 1).
        EXPECT_EQ(ButtonCaption(page, 1055), "수행하기");
        EXPECT_FALSE(ButtonEnabled(page, 1057)) << "achieved";
        EXPECT_FALSE(page->GetNodeAt(1535)->isVisible()) << "one achieved, not five";
        if (promotion == 1) {
            const std::string folder = ::testing::TempDir() + "umb_quest_book_pages";
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(m_host.screenshot(folder + "/promotion.png"));
        }
        // Closing the book makes the next round build a new page with the other promotion step.
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        m_stage->Settle();
    }
    // The in-progress row's button asks the way (344; the quest has no end condition: mode 2) and
    // closes the book.
    CTabMainQuestPromo* page = OpenPromo();
    ASSERT_NE(page, nullptr);
    m_stage->Tap(page->GetNodeAt(1056));
    m_stage->Settle();
    EXPECT_EQ(CWndQuest::GetInstance(), nullptr);
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 344);
    // The body is the category 10 and the quest 2, each in two bytes with the low byte first,
    // followed by the mode 2 in one byte.
    EXPECT_EQ(got[0].body, (Bytes{0x0A, 0x00, 0x02, 0x00, 0x02}));
}
