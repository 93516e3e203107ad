// The quest messages as the game connection delivers them (bodies written here by hand from their
// layout), the tracker rows and toasts they leave, and the requests as the game server receives them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/AIAutoCollect.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "data/PropDailyQuest.h"
#include "edition/TargetSDK.h"
#include "data/PropLocalQuest.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "quest/QuestWindowLink.h"
#include "support/QuestTableWriter.h"
#include "support/ScriptedServer.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

constexpr int kSlime = 20;

// What the quest messages ask of the windows, as they asked it.
struct RecordingWindows final : IQuestWindowLink {
    void CloseTalkWindows() override { calls.push_back("close"); }
    bool OpenDialog(bool, const std::string& npc, const std::vector<QuestDialogue>& lines, int kind, const QuestId& id,
                    bool) override {
        calls.push_back("dialog " + npc + " " + std::to_string(kind) + " " + std::to_string(id.GetId()) + " " +
                        (lines.empty() ? "" : lines.front().strText));
        return true;
    }
    bool OpenQuestPopup(const QuestId& id, bool end) override {
        calls.push_back("popup " + std::to_string(id.GetId()) + (end ? " end" : ""));
        return true;
    }
    bool OpenItemBank() override {
        calls.push_back("bank");
        return true;
    }
    void RemoteTalk(int trigger, const QuestId& id) override {
        calls.push_back("talk " + std::to_string(trigger) + " " + std::to_string(id.GetId()));
    }
    void ShowQuestList() override {}
    void RefreshQuestBook() override {}
    void OpenReward(int item, int number, int gold, int exp, int tierPoints, bool clear) override {
        calls.push_back("reward " + std::to_string(item) + "x" + std::to_string(number) + " gold " + std::to_string(gold) +
                        " exp " + std::to_string(exp) + " tier " + std::to_string(tierPoints) + (clear ? " cleared" : ""));
    }
    void ShowQuestToast(const std::string& text) override { toasts.push_back(text); }
    std::vector<std::string> calls;
    std::vector<std::string> toasts;
};

// The publisher's mission tracking as the quest commands report it.
struct TrackingSDK final : CTargetSDK {
    void SetMissionTracking(const char* text, int value) override {
        tracked.push_back(std::string(text) + "=" + std::to_string(value));
    }
    std::vector<std::string> tracked;
};

QuestLine Line(const std::string& text) {
    QuestLine line;
    line.text = text;
    return line;
}

// Category 1 (main): 1/3 kills five slimes, 1/4 is begun with a dialogue, 1/5 ends with one, 1/6 ends
// with nothing to say. Category 2 (general): 2/1.
class QuestMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        MoverRecord slime;
        slime.prop.index = kSlime;
        slime.ids.name = kSlime;
        m_dir.write("configure/propmover.dat", BuildMoverFile({{0xFF, kSlime, "Slime"}}, {slime}, 32));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());

        QuestFileSpec spec;
        QuestCategorySpec main;
        main.slot = main.number = 1;
        main.kind = 0;
        QuestRecordSpec hunt;
        hunt.index = 3, hunt.title = "Slimes", hunt.killTargets = {{kSlime, 5}};
        QuestRecordSpec begin;
        begin.index = 4, begin.title = "Letter", begin.beginLines = {Line("Take this.")};
        QuestRecordSpec end;
        end.index = 5, end.title = "Return", end.endLines = {Line("Well done.")};
        QuestRecordSpec bare;
        bare.index = 6, bare.title = "Bare";
        main.quests = {hunt, begin, end, bare};
        QuestCategorySpec general;
        general.slot = general.number = 2;
        general.kind = 1;
        QuestRecordSpec side;
        side.index = 1;
        general.quests = {side};
        spec.categories = {main, general};
        m_dir.write("configure/quest.dat", BuildQuestFile(spec));
        CPropQuest* table = CPropQuest::GetInstance();
        table->SetFileName("configure/quest.dat");
        ASSERT_TRUE(table->Load());
        // Accepting 1/4 plays its dialogue: the flag that skips it is cleared.
        table->GetQuest(1, 4)->SetFlag(QUESTFLAG_REMOTE_BEGIN, false);
        table->GetQuest(1, 4)->SetFlag(QUESTFLAG_REMOTE_END, false);
        table->GetQuest(1, 5)->SetFlag(QUESTFLAG_REMOTE_END, false);
        table->GetQuest(1, 5)->SetFlag(QUESTFLAG_END_REMOTE_TALK, false);

        m_player.ApplyActiveObj();
        m_pWindowsBefore = SetQuestWindowLink(&m_windows);
        CNetMsgQuest::GetInstance()->AddMessage();
        m_hud = CQuestHUD::create();
        m_hud->retain();
    }
    void TearDown() override {
        m_hud->release();
        SetQuestWindowLink(m_pWindowsBefore);
        CObj2D::ClearActiveObj();
        CQuestManager::DestroyInstance();
        CAIAutoCollect::DestroyInstance();
        CPropQuest::DestroyInstance();
        CPropMover::DestroyInstance();
        CLocalQuest::DestroyInstance();
        CDailyQuest::DestroyInstance();
        CPropLocalQuest::DestroyInstance();
        CPropDailyQuest::DestroyInstance();
        CPropManager::DestroyInstance();
    }
    // Delivers the body as the game connection would; returns the bytes the handler left unread.
    unsigned long long Deliver(unsigned code, std::vector<uint8_t> body, CObj2D* target) {
        uint8_t none = 0;
        CAr ar(body.empty() ? &none : body.data(), static_cast<unsigned>(body.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, target);
        return ar.GetBytesLeft();
    }
    std::vector<std::string> RowTitles() const {
        std::vector<std::string> titles;
        for (const CQuestTracePanel* row : m_hud->GetQuestRows())
            titles.push_back(std::to_string(row->GetQuestId().GetId()) + ":" + std::to_string(row->GetKind()));
        return titles;
    }

    TempDir m_dir;
    CUser2D m_player;
    RecordingWindows m_windows;
    IQuestWindowLink* m_pWindowsBefore = nullptr;
    CQuestHUD* m_hud = nullptr;
};

} // namespace

TEST_F(QuestMessagesTest, CommandsChangeTheModelAndTheRows) {
    CQuestManager* quests = CQuestManager::GetInstance();
    quests->AddQuest(1, 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        bool targeted;
        int status13, status14;
    };
    const Case cases[] = {
        {"accept 1/4 without a target: nothing", {0x01, 0x01, 0x00, 0x04}, false, 1, -1},
        {"accept 1/4", {0x01, 0x01, 0x00, 0x04}, true, 1, 1},
        {"accept 1/4 again: nothing added", {0x01, 0x01, 0x00, 0x04}, true, 1, 1},
        {"unknown command 5", {0x05, 0x01, 0x00, 0x04}, true, 1, 1},
        {"complete 1/3", {0x03, 0x01, 0x00, 0x03}, true, 3, 1},
        {"give up 1/4", {0x02, 0x01, 0x00, 0x04}, true, 3, -1},
        {"remove all", {0x04, 0x00, 0x00, 0x00}, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliver(566, c.body, c.targeted ? &m_player : nullptr), 0u);
        EXPECT_EQ(quests->GetStatus(1, 3), c.status13);
        EXPECT_EQ(quests->GetStatus(1, 4), c.status14);
    }
}

TEST_F(QuestMessagesTest, StatusUpdatesCountersTogglesAndTurnsGreen) {
    CQuestManager* quests = CQuestManager::GetInstance();
    quests->AddQuest(1, 3);
    m_hud->UpdateStatus(nullptr, nullptr);
    ASSERT_FALSE(m_hud->GetQuestRows().empty());
    const CQuestTracePanel* row = m_hud->GetQuestRows().front();
    EXPECT_EQ(row->GetQuestId(), QuestId(1, 3));
    ASSERT_EQ(row->GetLines().size(), 2u);
    EXPECT_EQ(row->GetLines()[1], "0 / 5  Slime");

    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        unsigned long long left;
        std::vector<std::string> toasts;
        std::string line;
    };
    const Case cases[] = {
        {"a quest not held: only its id is read", {0x02, 0x00, 0x07, 0x01, 0x01, 0x00}, 3, {}, "0 / 5  Slime"},
        {"three kills", {0x01, 0x00, 0x03, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x00}, 0, {"Slime (3/5)"}, "3 / 5  Slime"},
        {"the same counters: no toast", {0x01, 0x00, 0x03, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x00}, 0, {}, "3 / 5  Slime"},
        {"succeeded at five", {0x01, 0x00, 0x03, 0x02, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x00}, 0, {"Slime (완료)"},
         "5 / 5  Slime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_windows.toasts.clear();
        EXPECT_EQ(Deliver(829, c.body, &m_player), c.left);
        EXPECT_EQ(m_windows.toasts, c.toasts);
        ASSERT_FALSE(m_hud->GetQuestRows().empty());
        EXPECT_EQ(m_hud->GetQuestRows().front()->GetLines()[1], c.line);
    }
    EXPECT_TRUE(quests->IsSucceed(1, 3));
    EXPECT_TRUE(m_hud->GetQuestRows().front()->IsCompleteShown()) << "the row turned green";
    EXPECT_TRUE(m_hud->HaveSuccedQuest());
}

TEST_F(QuestMessagesTest, TalkAnswerBeginsOrHandsInTheFirstCandidate) {
    CQuestManager* quests = CQuestManager::GetInstance();
    // 1/5 and 1/6 are held and succeeded; 1/3 is held in progress; 1/4 and 2/1 are not held.
    for (int index : {5, 6}) quests->SetQuestStatus(QuestId(1, index), 2);
    quests->AddQuest(1, 3);
    auto answer = [](unsigned functions, std::vector<std::pair<int, int>> ids) {
        std::vector<uint8_t> body{0x01, 0x03, 'N', 'p', 'c', 0, 0, 0};
        body.push_back(static_cast<uint8_t>(functions));
        body.push_back(static_cast<uint8_t>(functions >> 8));
        body.push_back(static_cast<uint8_t>(ids.size()));
        for (auto [c, i] : ids) body.insert(body.end(), {static_cast<uint8_t>(c), 0, static_cast<uint8_t>(i), 0});
        return body;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nothing and no functions: the talk closes", answer(0, {}), {"close"}},
        {"nothing but the bank function", answer(2, {}), {"bank"}},
        {"only a quest in progress", answer(0, {{1, 3}}), {}},
        {"begin 1/4: its dialogue", answer(0, {{1, 3}, {1, 4}}), {"dialog Npc 0 104 Take this."}},
        {"hand in 1/5 before beginning", answer(0, {{1, 4}, {1, 5}}), {"dialog Npc 2 105 Well done."}},
        {"hand in 1/6: its popup", answer(0, {{1, 6}}), {"popup 106"}},
        {"the walk stops at the second quest to begin", answer(0, {{1, 4}, {2, 1}, {1, 5}}),
         {"dialog Npc 0 104 Take this."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_windows.calls.clear();
        EXPECT_EQ(Deliver(828, c.body, nullptr), 0u);
        EXPECT_EQ(m_windows.calls, c.calls);
    }
    m_windows.calls.clear();
    std::vector<uint8_t> lying = answer(0, {});
    lying.back() = 200;
    EXPECT_EQ(Deliver(828, lying, nullptr), 0u) << "a count the bytes cannot hold is refused";
    EXPECT_TRUE(m_windows.calls.empty());
}

TEST_F(QuestMessagesTest, RowsAreKeptAcrossRebuildsAndSortedByCategoryKind) {
    CQuestManager* quests = CQuestManager::GetInstance();
    quests->AddQuest(2, 1);
    quests->AddQuest(1, 3);
    m_hud->MakeNowQuestList();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"103:0", "201:0"})) << "main quests before general ones";
    const int kept = m_hud->GetQuestRows().front()->getTag();
    m_hud->GetQuestRows().front()->setTag(777);
    quests->AddQuest(1, 4);
    m_hud->MakeNowQuestList();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"103:0", "104:0", "201:0"}));
    EXPECT_EQ(m_hud->GetQuestRows().front()->getTag(), 777) << "the row of a quest still listed is the same row";
    (void)kept;
    quests->DeleteQuest(1, 3);
    m_hud->MakeNowQuestList();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"104:0", "201:0"}));
    EXPECT_EQ(m_hud->getChildrenCount(), 2u) << "the row of a quest that went is removed";
}

TEST_F(QuestMessagesTest, RequestsReachTheServerInTheirBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    game.accept();
    CNetGameBase* connection = CNetGameBase::GetInstance();
    AddNetMsgHandler(connection);
    ASSERT_TRUE(connection->Connect(ScriptedServer::host(), game.port()));
    ASSERT_TRUE(waitUntil([&] {
        connection->ReceiveMessage();
        return connection->IsConnected();
    }));
    CQuestManager* quests = CQuestManager::GetInstance();
    quests->SetQuestStatus(QuestId(1, 3), 3);
    CNetMsgQuest* handler = CNetMsgQuest::GetInstance();
    handler->SendRequestNPCWithCharacterKey("", true);
    handler->SendRequestNPCWithCharacterKey("Elder", true);
    handler->SendQuestCommand(1, false, 1, 4);
    handler->SendQuestCommand(2, false, 1, 3); // a done quest is not given up
    handler->SendQuestCommand(2, true, 1, 3);
    handler->SendRequestQuest(0x102, 3);
    handler->SendQuestDialog(1, 5);
    handler->SendDailyQuestActivity(7);
    handler->SendDailyQuestRenewal();
    handler->SendDailyQuestAccumulateReward(2);
    handler->SendLocalQuestAccept(0x104);
    handler->SendLocalQuestComplete(4);
    // Tapped rows: 2/1 is not held and needs no talk, so it is accepted at once; 1/4 is held with nothing
    // left to do and is walked to (344 with mode 2).
    CPropQuest::GetInstance()->GetQuest(2, 1)->SetFlag(QUESTFLAG_REMOTE_BEGIN, true);
    quests->AddQuest(1, 4);
    for (const QuestId& id : {QuestId(2, 1), QuestId(1, 4)}) {
        CQuestTracePanel* row = CQuestTracePanel::create();
        row->MakeQuestTracePanel(id, 0, 0);
        row->SetSelectNav(true);
    }
    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {327, {0x05, 'E', 'l', 'd', 'e', 'r', 0x01}},
        {566, {0x00, 0x01, 0x01, 0x00, 0x04}},
        {566, {0x01, 0x02, 0x01, 0x00, 0x03}},
        {328, {0x02, 0x01, 0x03, 0x00}},
        {576, {0x01, 0x00, 0x05, 0x00}},
        {3088, {0x07}},
        {3091, {}},
        {3096, {0x02}},
        {1552, {0x04, 0x01}},
        {1554, {0x04, 0x00}},
        {566, {0x00, 0x01, 0x02, 0x00, 0x01}},
        {344, {0x01, 0x00, 0x04, 0x00, 0x02}},
    };
    ASSERT_TRUE(game.waitReceived(expected.size()));
    const std::vector<NetPacket> got = game.received();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(got[n].code, expected[n].first);
        EXPECT_EQ(got[n].body, expected[n].second);
    }
    connection->Disconnect(false);
}

TEST(QuestSendDelayTest, OncePerThreeTenths) {
    plat::core::Clock::useStepped();
    CNetMsgQuest handler;
    EXPECT_TRUE(handler.IsSendDelayMsgTimeOver());
    plat::core::Clock::advance(0.1);
    EXPECT_FALSE(handler.IsSendDelayMsgTimeOver());
    EXPECT_FALSE(handler.IsSendDelayMsgTimeOver()) << "a refused call does not restart the delay";
    // The delay is the single-precision 0.3 widened: a little over 0.3 s.
    plat::core::Clock::advance(0.2);
    EXPECT_FALSE(handler.IsSendDelayMsgTimeOver());
    plat::core::Clock::advance(0.001);
    EXPECT_TRUE(handler.IsSendDelayMsgTimeOver());
}

TEST_F(QuestMessagesTest, LocalQuestMessages) {
    // Local quest 4 needs 5 kills and rewards 300 gold and item 900 x 2.
    LocalQuestSpec hunt;
    hunt.id = 4, hunt.goal = 5, hunt.gold = 300, hunt.rewardItem = 900, hunt.rewardCount = 2;
    m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(3, 10, {hunt}));
    CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
    ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
    CLocalQuest* local = CLocalQuest::GetInstance();
    struct Case {
        const char* name;
        unsigned code;
        std::vector<uint8_t> body;
        int state4;  // -1: no entry
        int done;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a new entry in progress", 1555, {0x04, 0x00, 0x01, 0x02, 0x00, 0x0A, 0x00}, 1, 0, {}},
        {"a count for an entry not held", 1556, {0x07, 0x00, 0x05, 0x00}, 1, 0, {}},
        {"the target count reached", 1556, {0x04, 0x00, 0x05, 0x00}, 2, 0, {}},
        {"handed in", 1554, {0x04, 0x00}, -1, 1, {"reward 900x2 gold 300 exp 0 tier 0 cleared"}},
        {"an entry at its target turns 2 as it arrives", 1555, {0x04, 0x00, 0x01, 0x05, 0x00, 0x0A, 0x00}, 2, 1, {}},
        {"given up", 1553, {0x04, 0x00}, -1, 1, {}},
        {"handed in again: nothing held, the done count stays", 1554, {0x04, 0x00}, -1, 1,
         {"reward 900x2 gold 300 exp 0 tier 0 cleared"}},
        {"the day resets", 1557, {}, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_windows.calls.clear();
        EXPECT_EQ(Deliver(c.code, c.body, nullptr), 0u);
        const LocalQuestInfo* entry = local->GetLocalQuestInfo(4);
        EXPECT_EQ(entry ? entry->state : -1, c.state4);
        EXPECT_EQ(local->GetCompleteCount(), c.done);
        EXPECT_EQ(m_windows.calls, c.calls);
    }
}

TEST_F(QuestMessagesTest, LocalAndRaceSectionsFromBytes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int entries, done;
        unsigned long long left;
    };
    const Case cases[] = {
        {"done count 2, no entries: 2 bytes", {0x02, 0x00, 0xEE}, 0, 2, 1},
        {"one entry of 7 bytes", {0x00, 0x01, 0x04, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xEE}, 1, 0, 1},
        {"a count the bytes cannot hold", {0x00, 0xC8, 0x04, 0x00}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAr ar(const_cast<uint8_t*>(c.bytes.data()), static_cast<unsigned>(c.bytes.size()), 1);
        CLocalQuest::GetInstance()->SerializeClient(ar);
        EXPECT_EQ(static_cast<int>(CLocalQuest::GetInstance()->GetQuests().size()), c.entries);
        EXPECT_EQ(CLocalQuest::GetInstance()->GetCompleteCount(), c.done);
        EXPECT_EQ(ar.GetBytesLeft(), c.left);
    }
    // Race missions: the entry of index 9 is read and dropped, the next one is read in place.
    std::vector<uint8_t> race{0x02, 0x00, 0x09, 0x00, 0x05, 0x00, 0x01, 0x02, 0x00, 0x0A, 0x00, 0x02};
    CAr ar(race.data(), static_cast<unsigned>(race.size()), 1);
    CRaceMission* missions = CRaceMission::GetInstance();
    missions->SerializeClient(ar);
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    ASSERT_NE(missions->GetRaceMission(2), nullptr);
    EXPECT_EQ(missions->GetRaceMission(2)->count, 10);
    EXPECT_EQ(missions->GetRaceMission(2)->state, 2);
    EXPECT_EQ(missions->GetRaceMission(8), nullptr);
    EXPECT_FALSE(missions->IsActivity(8));
    missions->ChangeInfo(3, 4, 1);
    EXPECT_TRUE(missions->IsActivity(3));
    missions->ChangeInfo(9, 4, 1);
    CRaceMission::DestroyInstance();
}

TEST_F(QuestMessagesTest, DailyQuestMessages) {
    DailyQuestFileSpec spec;
    spec.dailyMaxNum = 5, spec.slots = 20;
    DailyQuestSpec walk;
    walk.id = 7, walk.goal = 3, walk.gold = 50, walk.rewardItem = 901, walk.rewardCount = 1;
    spec.quests = {walk};
    CompleteRewardSpec five;
    five.id = 2, five.requiredCount = 5, five.gold = 1000, five.tierPoints = 40;
    spec.rewards = {five};
    m_dir.write("configure/propdailyquest.dat", BuildDailyQuestFile(spec));
    CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
    ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
    auto slot = [](uint8_t id, uint8_t state, uint8_t count, uint8_t endHigh) {
        // WORD id, BYTE state, INT count, INT64 end time, INT level.
        return std::vector<uint8_t>{id, 0, state, count, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, endHigh, 0x0A, 0, 0, 0};
    };
    // The whole list: one renewal used, 1 done, slot 0 offered, slot 1 running quest 7 (1 of 3, ending
    // far in the future), flags 0b101.
    std::vector<uint8_t> all{0x01, 0x01};
    for (const auto& s : {slot(5, 1, 0, 0), slot(7, 2, 1, 0x7F), slot(0, 0, 0, 0), slot(0, 0, 0, 0)})
        all.insert(all.end(), s.begin(), s.end());
    all.insert(all.end(), {0x05, 0x00, 0x00, 0x00});
    EXPECT_EQ(all.size(), 82u);
    EXPECT_EQ(Deliver(3093, all, nullptr), 0u);
    CDailyQuest* daily = CDailyQuest::GetInstance();
    EXPECT_EQ(daily->GetFreeRenewalCnt(), 1);
    EXPECT_TRUE(daily->IsRenewal());
    EXPECT_TRUE(daily->GetRewardFlag(0));
    EXPECT_FALSE(daily->GetRewardFlag(1));
    EXPECT_TRUE(daily->GetRewardFlag(2));
    ASSERT_NE(daily->GetDailyQuestInfo(7), nullptr);
    EXPECT_EQ(daily->GetDailyQuestInfo(7)->state, 2);

    std::vector<uint8_t> outside{0x05};
    const std::vector<uint8_t> record = slot(9, 1, 0, 0);
    outside.insert(outside.end(), record.begin(), record.end());
    EXPECT_EQ(Deliver(3092, outside, nullptr), 19u) << "a position outside 0-3 reads no slot";
    EXPECT_EQ(Deliver(3095, {0x07, 0x03, 0x00, 0x00, 0x00}, nullptr), 0u);
    EXPECT_EQ(daily->GetDailyQuestInfo(7)->state, 3) << "the goal reached finishes the quest";
    EXPECT_EQ(Deliver(3094, {0x02, 0x03, 0x00, 0x00, 0x00, 0x80}, nullptr), 0u);
    EXPECT_EQ(daily->GetCompleteQuestCnt(), 3);
    EXPECT_TRUE(daily->GetRewardFlag(31));

    m_windows.calls.clear();
    EXPECT_EQ(Deliver(3090, {0x08, 0x00, 0x10, 0x00, 0x00, 0x00}, nullptr), 0u);
    EXPECT_TRUE(m_windows.calls.empty()) << "no record, no popup";
    EXPECT_EQ(Deliver(3090, {0x07, 0x00, 0x10, 0x00, 0x00, 0x00}, nullptr), 0u);
    EXPECT_EQ(Deliver(3096, {0x02, 0x00}, nullptr), 0u);
    EXPECT_EQ(Deliver(3096, {0x03, 0x00}, nullptr), 0u);
    EXPECT_EQ(m_windows.calls, (std::vector<std::string>{"reward 901x1 gold 50 exp 16 tier 0 cleared",
                                                         "reward 0x0 gold 1000 exp 0 tier 40"}));
}

TEST_F(QuestMessagesTest, AcceptedAndCompletedQuestsOfTrackedKindsReachThePublishersTracking) {
    CTargetSDK* before = CTargetSDK::GetInstance();
    auto* sdk = new TrackingSDK;
    CTargetSDK::SetInstance(sdk);
    // Category 1 is a main category (tracked), category 2 a general one (not); a give-up is not tracked.
    EXPECT_EQ(Deliver(566, {0x01, 0x01, 0x00, 0x04}, &m_player), 0u);
    EXPECT_EQ(Deliver(566, {0x01, 0x02, 0x00, 0x01}, &m_player), 0u);
    EXPECT_EQ(Deliver(566, {0x02, 0x02, 0x00, 0x01}, &m_player), 0u);
    EXPECT_EQ(Deliver(566, {0x03, 0x01, 0x00, 0x04}, &m_player), 0u);
    EXPECT_EQ(sdk->tracked, (std::vector<std::string>{"1_4=0", "1_4=1"}));
    CTargetSDK::SetInstance(before);
    sdk->release();
}
