// The quest messages as the game connection delivers them (bodies written here by hand from their
// layout), the tracker rows and toasts they leave, and the requests as the game server receives them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/AIAutoCollect.h"
#include "controls/ScrollControl.h"
#include "core/Ar.h"
#include "core/Language.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyQuest.h"
#include "data/PropLocalQuest.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "edition/TargetSDK.h"
#include "features/PropRaceMission.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/scene/menu_item.h"
#include "pvp/NetMsgTier.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "quest/QuestWindowLink.h"
#include "support/FeatureTableWriter.h"
#include "support/QuestTableWriter.h"
#include "support/ScriptedServer.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "support/Wait.h"
#include "ui/LangManager.h"
#include "world/LoginRecordBlocks.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// Passes hand-written message bodies to the handlers registered with CNetGameBase and checks what
// they leave behind: the quest, daily, local and race singletons, the tracker rows of CQuestHUD
// and the window calls noted by RecordingWindows. The other direction runs over a real connection
// to a ScriptedServer, whose received packets are compared byte by byte. The fixture writes and
// loads the tables, installs the recording window link, registers the handlers and only then
// creates the tracker. Many case lists build on the state left by the case before, so their order
// is part of the test.
constexpr int kSlime = 20;

// What the quest messages ask of the windows, as they asked it.
struct RecordingWindows final : IQuestWindowLink {
    void CloseTalkWindows() override { calls.push_back("close"); }
    // Notes the NPC, the kind of dialogue, the quest id as one number and the first line. Category
    // 1 with index 4 reads as 104, so beginning it gives "dialog Npc 0 104 Take this."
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
    // This and the next method leave no trace, so the expected call lists need not count list and
    // book refreshes.
    void ShowQuestList() override {}
    void RefreshQuestBook() override {}
    // The text carries the amounts as the handler resolved them, so a test sees which came from
    // the table and which from the message. The suffix " cleared" appears only when the flag is
    // set.
    void OpenReward(int item, int number, int gold, int exp, int tierPoints, bool clear) override {
        calls.push_back("reward " + std::to_string(item) + "x" + std::to_string(number) + " gold " +
                        std::to_string(gold) + " exp " + std::to_string(exp) + " tier " + std::to_string(tierPoints) +
                        (clear ? " cleared" : ""));
    }
    // Toasts go into a list of their own, so a test of the counters can compare them without the
    // window calls.
    void ShowQuestToast(const std::string& text) override { toasts.push_back(text); }
    bool OpenDailyQuestTab() override {
        calls.push_back("daily tab");
        return true;
    }
    bool OpenLocalQuest(int id) override {
        calls.push_back("local " + std::to_string(id));
        return true;
    }
    bool OpenRaceMission(int index) override {
        calls.push_back("race " + std::to_string(index));
        return true;
    }
    std::vector<std::string> calls;
    std::vector<std::string> toasts;
};

// The publisher's mission tracking as the quest commands report it.
struct TrackingSDK final : CTargetSDK {
    // Joins text and value into one string: accepting quest 1/4 is recorded as "1_4=0" and
    // completing it as "1_4=1".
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
        // The rows' fonts: a label is as high as its font size.
        LangEntry language;
        // The entry is written for the language in force, so the fonts are found whichever
        // language the build uses.
        language.code = static_cast<int16_t>(GetLanguage());
        language.slots = 7;
        // Seven font ids fill the seven slots with one and the same size, which makes the row
        // heights checked below predictable.
        for (int16_t n = 0; n <= 6; ++n) language.fonts.push_back({n, "font.ttf", 14});
        m_dir.write("config_ui/lang.dat", BuildLangDat({language}));
        // An instance that already exists may hold another language table; destroying it makes the
        // load start from an empty one.
        CLangManager::DestroyInstance();
        ASSERT_TRUE(CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false));
        MoverRecord slime;
        slime.prop.index = kSlime;
        // The name id refers to the text entry "Slime" in the same file; the tracker's kill line
        // and the toasts take their name from there.
        slime.ids.name = kSlime;
        m_dir.write("configure/propmover.dat", BuildMoverFile({{0xFF, kSlime, "Slime"}}, {slime}, 32));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());

        QuestFileSpec spec;
        QuestCategorySpec main;
        main.slot = main.number = 1;
        // The kind decides the order in the tracker: kind 0 is listed before kind 1, whatever the
        // order in which the quests were added.
        main.kind = 0;
        QuestRecordSpec hunt;
        hunt.index = 3, hunt.title = "Slimes", hunt.killTargets = {{kSlime, 5}}, hunt.endTargetName = "Elder";
        QuestRecordSpec begin;
        begin.index = 4, begin.title = "Letter", begin.beginLines = {Line("Take this.")};
        QuestRecordSpec end;
        end.index = 5, end.title = "Return", end.endLines = {Line("Well done.")};
        QuestRecordSpec bare;
        // With no kill targets and no dialogue lines this quest takes the other path at hand-in: a
        // popup instead of a dialogue.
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
        // The flags are changed on the loaded records in memory, so this has to follow Load. Quest
        // 1/5 loses its end flags for the same reason as 1/4: its closing line is to be played.
        // Quests 1/3 and 1/6 keep the flags they were loaded with.
        table->GetQuest(1, 4)->SetFlag(QUESTFLAG_REMOTE_END, false);
        table->GetQuest(1, 5)->SetFlag(QUESTFLAG_REMOTE_END, false);
        table->GetQuest(1, 5)->SetFlag(QUESTFLAG_END_REMOTE_TALK, false);

        m_player.ApplyActiveObj();
        // The link in force before is kept, because TearDown has to put it back.
        m_pWindowsBefore = SetQuestWindowLink(&m_windows);
        CNetMsgQuest::GetInstance()->AddMessage();
        m_hud = CQuestHUD::create();
        // The tracker is held with a reference of the fixture's own for the length of the test;
        // the release in TearDown is its counterpart.
        m_hud->retain();
    }
    void TearDown() override {
        // The tracker goes first, while the singletons its rows read from still exist.
        m_hud->release();
        // The recording link is a member of this fixture, so it must not stay installed after the
        // fixture is gone.
        SetQuestWindowLink(m_pWindowsBefore);
        CObj2D::ClearActiveObj();
        CQuestManager::DestroyInstance();
        CAIAutoCollect::DestroyInstance();
        CPropQuest::DestroyInstance();
        CPropMover::DestroyInstance();
        CLocalQuest::DestroyInstance();
        CDailyQuest::DestroyInstance();
        CRaceMission::DestroyInstance();
        CPropLocalQuest::DestroyInstance();
        CPropDailyQuest::DestroyInstance();
        CPropRaceMission::DestroyInstance();
        CContentsOpenMgr::DestroyInstance();
        // The offset is shared by the whole process and one test shifts it by two minutes; left in
        // place it would move the end times in later tests.
        SetServerTimeOffset(0);
        CPropManager::DestroyInstance();
        CLangManager::DestroyInstance();
    }
    // Delivers the body as the game connection would; returns the bytes the handler left unread.
    unsigned long long Deliver(unsigned code, std::vector<uint8_t> body, CObj2D* target) {
        // The data pointer of an empty vector may be null, so a message without a body is read
        // from a real byte with a length of zero.
        uint8_t none = 0;
        CAr ar(body.empty() ? &none : body.data(), static_cast<unsigned>(body.size()), 1);
        // The target is the object the message is for. Some handlers act only when there is one,
        // while others are tested with null.
        CNetGameBase::GetHandler(code).Call(ar, target);
        return ar.GetBytesLeft();
    }
    // The game connection to a local server, on the stepped clock's time.
    static void ConnectGame(ScriptedServer& game) {
        // The server is told to accept before the client connects, so that the attempt finds
        // someone to answer it.
        game.accept();
        CNetGameBase* connection = CNetGameBase::GetInstance();
        AddNetMsgHandler(connection);
        ASSERT_TRUE(connection->Connect(ScriptedServer::host(), game.port()));
        // The connection is completed by polling, so the wait itself calls ReceiveMessage until
        // the state changes. A failed ASSERT here only leaves this helper, which is why the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitUntil([&] {
            connection->ReceiveMessage();
            return connection->IsConnected();
        }));
    }
    // What the server received, in order, against what was expected; then the connection closes.
    static void ExpectReceivedThenDisconnect(ScriptedServer& game,
                                             const std::vector<std::pair<uint16_t, Bytes>>& expected) {
        // Waits for the expected number of packets before the copy is taken, since they arrive
        // over a real connection and not at the moment they are sent.
        EXPECT_TRUE(game.waitReceived(expected.size()));
        const std::vector<NetPacket> got = game.received();
        EXPECT_EQ(got.size(), expected.size());
        // Stops at the shorter of the two lists, so a missing packet is reported by the size check
        // above and not by an access past the end.
        for (size_t n = 0; n < expected.size() && n < got.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(got[n].code, expected[n].first);
            EXPECT_EQ(got[n].body, expected[n].second);
        }
        CNetGameBase::GetInstance()->Disconnect(false);
    }
    // The daily, local and race-mission tables of the tracker's rows: daily quests 7, 9, 12 (goal 3, at
    // most `dailyMax` a day), local quests 4 to 8 (goal 10, level 1, race 1, at most `localMax` a day),
    // race missions 0 to 3.
    void LoadMissionTables(int dailyMax = 5, int localMax = 3) {
        DailyQuestFileSpec daily;
        daily.dailyMaxNum = dailyMax, daily.slots = 20;
        // The ids have gaps, so a row or record that is found by position and not by id would show
        // up wrong.
        for (uint16_t id : {7, 9, 12}) {
            DailyQuestSpec quest;
            quest.id = id, quest.goal = 3, quest.name = "Daily " + std::to_string(id), quest.description = "Hunt";
            daily.quests.push_back(quest);
        }
        m_dir.write("configure/propdailyquest.dat", BuildDailyQuestFile(daily));
        CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
        ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
        std::vector<LocalQuestSpec> locals;
        for (uint16_t id = 4; id <= 8; ++id) {
            LocalQuestSpec local;
            // Zone 30 and target 40 come back in the walking request of the row test as the body
            // 30, 0, 40, 0. Level 1 and race 1 are met by the player set up at the end of this
            // method.
            local.id = id, local.level = 1, local.race = 1, local.goal = 10, local.zone = 30, local.target = 40;
            local.name = "Area " + std::to_string(id), local.description = "Boars";
            locals.push_back(local);
        }
        locals.front().groupName = "Meadow";
        m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(static_cast<uint16_t>(localMax), 10, locals));
        CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
        ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
        std::vector<PropRaceMission> races = SampleRaceMissions(4);
        // The sample records get their position as id, so the index sent in a tier message meets
        // the record of the same number.
        for (int i = 0; i < 4; ++i) races[i].id = i;
        m_dir.write("configure/propracemission.dat", BuildRaceMissionFile(races, 8));
        CPropRaceMission::GetInstance()->SetFileName("configure/propracemission.dat");
        ASSERT_TRUE(CPropRaceMission::GetInstance()->Load());
        m_player.SetRace(1);
        m_player.SetLevel(10);
        m_player.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    }
    // A daily slot record: WORD id, BYTE state, INT count, INT64 end time, INT level.
    static std::vector<uint8_t> DailySlot(uint16_t id, uint8_t state, uint8_t count, uint64_t end) {
        // Builds 19 bytes (2 + 1 + 4 + 8 + 4), low byte first. The count has one byte of its own
        // and three zeros, so it reaches 255 at most. Quest 9, state 2, count 1 begins 09 00 02 01
        // 00 00 00, then come the end time and level 1.
        std::vector<uint8_t> bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), state, count, 0, 0, 0};
        for (int n = 0; n < 8; ++n) bytes.push_back(static_cast<uint8_t>(end >> (8 * n)));
        bytes.insert(bytes.end(), {1, 0, 0, 0});
        return bytes;
    }
    // 3093: BYTE free renewals, BYTE done today, four slots, DWORD flags.
    static std::vector<uint8_t> DailyList(uint8_t done, const std::vector<std::vector<uint8_t>>& slots) {
        // The record has a fixed size: 2 bytes, four slots of 19 and 4 bytes of flags make 82.
        // Places not given are filled with a slot of id 0, and slots after the fourth are ignored.
        std::vector<uint8_t> bytes{0, done};
        for (size_t n = 0; n < 4; ++n) {
            const std::vector<uint8_t> slot = n < slots.size() ? slots[n] : DailySlot(0, 0, 0, 0);
            bytes.insert(bytes.end(), slot.begin(), slot.end());
        }
        bytes.insert(bytes.end(), {0, 0, 0, 0});
        return bytes;
    }
    // The rows of one group as "id:state" ("invite" for an invitation row), in display order.
    template <class Row> static std::vector<std::string> Subjects(const std::vector<Row*>& rows) {
        std::vector<std::string> out;
        for (const Row* row : rows) {
            // Compiled only for row types that have IsInvitation, so the same helper also serves
            // types without it.
            if constexpr (requires { row->IsInvitation(); })
                if (row->IsInvitation()) {
                    out.push_back("invite");
                    continue;
                }
            out.push_back(std::to_string(row->GetSubjectId()) + ":" + std::to_string(row->GetSubjectState()));
        }
        return out;
    }
    std::vector<std::string> RowTitles() const {
        // Joins the numeric quest id and the kind of the row, so quest 1/3 reads as "103:0".
        std::vector<std::string> titles;
        for (const CQuestTracePanel* row : m_hud->GetQuestRows())
            titles.push_back(std::to_string(row->GetQuestId().GetId()) + ":" + std::to_string(row->GetKind()));
        return titles;
    }

    TempDir m_dir;
    CUser2D m_player;
    RecordingWindows m_windows;
    // Holds the link that was installed before SetUp, for TearDown to restore.
    IQuestWindowLink* m_pWindowsBefore = nullptr;
    CQuestHUD* m_hud = nullptr;
};

} // namespace

TEST_F(QuestMessagesTest, CommandsChangeTheModelAndTheRows) {
    CQuestManager* quests = CQuestManager::GetInstance();
    // Gives the cases a held quest to start from: 1/3 stands at status 1 until the completing
    // command.
    quests->AddQuest(1, 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        bool targeted;
        int status13, status14;
    };
    // The cases run on one model without a reset. Quest 1/4 goes from -1 (not held) to 1 when
    // accepted and back to -1 when given up, while 1/3 turns 3 when completed and stays so until
    // everything is removed.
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
        // Nothing may be left unread, even when the command is unknown or has no target to act on.
        EXPECT_EQ(Deliver(566, c.body, c.targeted ? &m_player : nullptr), 0u);
        EXPECT_EQ(quests->GetStatus(1, 3), c.status13);
        EXPECT_EQ(quests->GetStatus(1, 4), c.status14);
    }
}

TEST_F(QuestMessagesTest, StatusUpdatesCountersTogglesAndTurnsGreen) {
    CQuestManager* quests = CQuestManager::GetInstance();
    quests->AddQuest(1, 3);
    // The quest was added straight to the model and not by a message, so the tracker has to be
    // told to build its rows.
    m_hud->UpdateStatus(nullptr, nullptr);
    ASSERT_FALSE(m_hud->GetQuestRows().empty());
    const CQuestTracePanel* row = m_hud->GetQuestRows().front();
    EXPECT_EQ(row->GetQuestId(), QuestId(1, 3));
    // The first line is the title and the second the kill count, which the cases below watch as it
    // changes.
    ASSERT_EQ(row->GetLines().size(), 2u);
    EXPECT_EQ(row->GetLines()[1], "0 / 5  Slime");

    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        // Bytes the handler leaves unread. For a quest not held it stops after the three id bytes,
        // so 3 of the 6 remain.
        unsigned long long left;
        std::vector<std::string> toasts;
        std::string line;
    };
    // The counters carry over from case to case. A count of 3 after 0 raises a toast, the same 3
    // again raises none, and status 2 with 5 turns toast and line to the completed form.
    const Case cases[] = {
        {"a quest not held: only its id is read", {0x02, 0x00, 0x07, 0x01, 0x01, 0x00}, 3, {}, "0 / 5  Slime"},
        {"three kills", {0x01, 0x00, 0x03, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x00}, 0, {"Slime (3/5)"}, "3 / 5  Slime"},
        {"the same counters: no toast",
         {0x01, 0x00, 0x03, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x00},
         0,
         {},
         "3 / 5  Slime"},
        // Succeeded: the counts give way to whom the quest goes back to.
        {"succeeded at five",
         {0x01, 0x00, 0x03, 0x02, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x00},
         0,
         {"Slime (완료)"},
         "완료: Elder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_windows.toasts.clear();
        EXPECT_EQ(Deliver(829, c.body, &m_player), c.left);
        EXPECT_EQ(m_windows.toasts, c.toasts);
        // The rows are fetched again after the message, as an update may rebuild the list.
        ASSERT_FALSE(m_hud->GetQuestRows().empty());
        ASSERT_EQ(m_hud->GetQuestRows().front()->GetLines().size(), 2u);
        EXPECT_EQ(m_hud->GetQuestRows().front()->GetLines()[1], c.line);
    }
    EXPECT_TRUE(quests->IsSucceed(1, 3));
    EXPECT_TRUE(m_hud->GetQuestRows().front()->IsCompleteShown()) << "the row turned green";
    // Asks the tracker as a whole, where the check before it looked at the one row.
    EXPECT_TRUE(m_hud->HaveSuccedQuest());
}

TEST_F(QuestMessagesTest, TalkAnswerBeginsOrHandsInTheFirstCandidate) {
    CQuestManager* quests = CQuestManager::GetInstance();
    // 1/5 and 1/6 are held and succeeded; 1/3 is held in progress; 1/4 and 2/1 are not held.
    for (int index : {5, 6}) quests->SetQuestStatus(QuestId(1, index), 2);
    // The statuses set up here serve all the cases below; the talk answers open windows but leave
    // the quests as they are.
    quests->AddQuest(1, 3);
    // The name is preceded by its length, 3 for "Npc". After the fixed bytes come the functions in
    // two bytes, a count in one byte, and then category and index in two bytes each, low byte
    // first.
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
    // Dialogue kind 0 begins a quest and 2 hands one in. With 1/4 then 1/5 the hand-in wins
    // although it comes second. With 1/4, 2/1, 1/5 the walk ends at 2/1, the second quest to
    // begin, so 1/5 is not reached and 1/4 is begun.
    const Case cases[] = {
        {"nothing and no functions: the talk closes", answer(0, {}), {"close"}},
        {"nothing but the bank function", answer(2, {}), {"bank"}},
        {"only a quest in progress", answer(0, {{1, 3}}), {}},
        {"begin 1/4: its dialogue", answer(0, {{1, 3}, {1, 4}}), {"dialog Npc 0 104 Take this."}},
        {"hand in 1/5 before beginning", answer(0, {{1, 4}, {1, 5}}), {"dialog Npc 2 105 Well done."}},
        {"hand in 1/6: its popup", answer(0, {{1, 6}}), {"popup 106"}},
        {"the walk stops at the second quest to begin",
         answer(0, {{1, 4}, {2, 1}, {1, 5}}),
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
    // With no ids the count is the last byte of the body, so this claims 200 quests with nothing
    // behind the number.
    lying.back() = 200;
    EXPECT_EQ(Deliver(828, lying, nullptr), 0u) << "a count the bytes cannot hold is refused";
    EXPECT_TRUE(m_windows.calls.empty());
}

TEST_F(QuestMessagesTest, RowsAreKeptAcrossRebuildsAndSortedByCategoryKind) {
    CQuestManager* quests = CQuestManager::GetInstance();
    // The general quest is added first, so the expected order can only come from sorting.
    quests->AddQuest(2, 1);
    quests->AddQuest(1, 3);
    m_hud->MakeNowQuestList();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"103:0", "201:0"})) << "main quests before general ones";
    const int kept = m_hud->GetQuestRows().front()->getTag();
    // The tag marks this very object. If it is still there after the rebuild, the row was kept and
    // not created anew with the same content.
    m_hud->GetQuestRows().front()->setTag(777);
    quests->AddQuest(1, 4);
    m_hud->MakeNowQuestList();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"103:0", "104:0", "201:0"}));
    EXPECT_EQ(m_hud->GetQuestRows().front()->getTag(), 777) << "the row of a quest still listed is the same row";
    (void)kept;
    quests->DeleteQuest(1, 3);
    m_hud->MakeNowQuestList();
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"104:0", "201:0"}));
    // Counts the nodes in the scroll layer and not only the entries of the list, so a row that was
    // dropped from the list but still drawn would be noticed.
    EXPECT_EQ(m_hud->GetScrollControl()->GetLayer()->getChildrenCount(), 2u)
        << "the row of a quest that went is removed";

    // Rows of 46 (1/3: a title of 16 and a kill line of 15, 5 between them and the margins of 5; 1/6: a
    // title and the line of whom to talk to) with a gap of 2 after each make a list of 96, which hangs
    // from the top of the tracker: the view is as large as the list.
    quests->DeleteQuest(1, 4);
    quests->DeleteQuest(2, 1);
    quests->AddQuest(1, 3);
    quests->AddQuest(1, 6);
    m_hud->MakeNowQuestList();
    ASSERT_EQ(RowTitles(), (std::vector<std::string>{"103:0", "106:0"}));
    CScrollControl* scroll = m_hud->GetScrollControl();
    // 5 + 16 + 5 + 15 + 5 = 46: margin, title, space, line, margin.
    EXPECT_EQ(m_hud->GetQuestRows()[0]->GetRowHeight(), 46);
    EXPECT_EQ(m_hud->GetQuestRows()[1]->GetRowHeight(), 46);
    // Two rows of 46 with a gap of 2 each: 2 * (46 + 2) = 96.
    EXPECT_EQ(scroll->GetViewSize(), plat::core::Size(300, 96));
    // The position is the lower edge, so the top stays at 292 however high the list is.
    EXPECT_EQ(scroll->getPositionY(), 292 - 96);
    // Positions are counted from the bottom. The last row stands above its gap at 2, and the first
    // at 2 + 46 + 2 = 50.
    EXPECT_EQ(m_hud->GetQuestRows()[0]->getPosition(), plat::core::Vec2(0, 50));
    EXPECT_EQ(m_hud->GetQuestRows()[1]->getPosition(), plat::core::Vec2(0, 2));
    // The cover button, hidden and off, keeps the list's size and place with its backdrop.
    plat::scene::MenuItem* cover = m_hud->GetCoverButton();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_FALSE(cover->isEnabled());
    EXPECT_EQ(cover->getContentSize(), plat::core::Size(300, 96));
    EXPECT_EQ(cover->getPositionY(), 292 - 96);
    // Tag 100 is the backdrop inside the button; it has to follow the size of the list too.
    ASSERT_NE(cover->getChildByTag(100), nullptr);
    EXPECT_EQ(cover->getChildByTag(100)->getContentSize(), plat::core::Size(300, 96));
}

TEST_F(QuestMessagesTest, RequestsReachTheServerInTheirBytes) {
    // On the stepped clock time moves only when a test advances it, so the requests do not depend
    // on how fast the machine runs.
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_NO_FATAL_FAILURE(ConnectGame(game));
    CQuestManager* quests = CQuestManager::GetInstance();
    // Quest 1/3 is done, which lets the two give-up calls below differ only in their flag.
    quests->SetQuestStatus(QuestId(1, 3), 3);
    CNetMsgQuest* handler = CNetMsgQuest::GetInstance();
    // An empty character key sends nothing, so the first packet expected is the one for "Elder".
    handler->SendRequestNPCWithCharacterKey("", true);
    handler->SendRequestNPCWithCharacterKey("Elder", true);
    // The flag goes out before the command: 00 01, then category 1 in two bytes and index 4.
    handler->SendQuestCommand(1, false, 1, 4);
    handler->SendQuestCommand(2, false, 1, 3); // a done quest is not given up
    // With the flag set the same give-up is sent although the quest is done, as 01 02 01 00 03.
    handler->SendQuestCommand(2, true, 1, 3);
    // A value above 255 shows the byte order: 0x102 goes out as 02 01 and 3 as 03 00.
    handler->SendRequestQuest(0x102, 3);
    handler->SendQuestDialog(1, 5);
    handler->SendDailyQuestActivity(7);
    handler->SendDailyQuestRenewal();
    handler->SendDailyQuestAccumulateReward(2);
    // 0x104 has two different bytes and arrives as 04 01, so an id cut to one byte or sent in the
    // other order would be noticed.
    handler->SendLocalQuestAccept(0x104);
    handler->SendLocalQuestComplete(4);
    // Tapped rows: 2/1 is not held and needs no talk, so it is accepted at once; 1/4 is held with nothing
    // left to do and is walked to (344 with mode 2).
    CPropQuest::GetInstance()->GetQuest(2, 1)->SetFlag(QUESTFLAG_REMOTE_BEGIN, true);
    quests->AddQuest(1, 4);
    for (const QuestId& id : {QuestId(2, 1), QuestId(1, 4)}) {
        CQuestTracePanel* row = CQuestTracePanel::create();
        // The row is made on its own and not added to the tracker; selecting it below is enough to
        // send its request.
        row->MakeQuestTracePanel(id, 0, 0);
        row->SetSelectNav(true);
    }
    // Twelve packets in the order of sending: ten from the twelve handler calls above, as the
    // empty key and the refused give-up send nothing, and two from the rows.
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
    ExpectReceivedThenDisconnect(game, expected);
}

TEST(QuestSendDelayTest, OncePerThreeTenths) {
    plat::core::Clock::useStepped();
    // A handler of its own is used and not the singleton, so no earlier request has started the
    // delay and the first call is allowed.
    CNetMsgQuest handler;
    EXPECT_TRUE(handler.IsSendDelayMsgTimeOver());
    plat::core::Clock::advance(0.1);
    EXPECT_FALSE(handler.IsSendDelayMsgTimeOver());
    EXPECT_FALSE(handler.IsSendDelayMsgTimeOver()) << "a refused call does not restart the delay";
    // The delay is the single-precision 0.3 widened: a little over 0.3 s.
    plat::core::Clock::advance(0.2);
    EXPECT_FALSE(handler.IsSendDelayMsgTimeOver());
    // 0.301 s have passed since the allowed call, but the last refused one was only a moment ago.
    // That this succeeds shows again that the delay counts from the allowed call.
    plat::core::Clock::advance(0.001);
    EXPECT_TRUE(handler.IsSendDelayMsgTimeOver());
}

TEST_F(QuestMessagesTest, LocalQuestMessages) {
    // Local quest 4 needs 5 kills and rewards 300 gold and item 900 x 2.
    LocalQuestSpec hunt;
    // The goal of 5 is what turns the entry to state 2 below. Gold and item are taken from here
    // for the reward window, as the hand-in message carries only the id.
    hunt.id = 4, hunt.goal = 5, hunt.gold = 300, hunt.rewardItem = 900, hunt.rewardCount = 2;
    m_dir.write("configure/proplocalquest.dat", BuildLocalQuestFile(3, 10, {hunt}));
    CPropLocalQuest::GetInstance()->SetFileName("configure/proplocalquest.dat");
    ASSERT_TRUE(CPropLocalQuest::GetInstance()->Load());
    CLocalQuest* local = CLocalQuest::GetInstance();
    struct Case {
        const char* name;
        unsigned code;
        std::vector<uint8_t> body;
        int state4; // -1: no entry
        int done;
        std::vector<std::string> calls;
    };
    // The cases share one model. An arriving entry is id, state, count and one more field, the
    // state in one byte and the others in two. In the fifth case it comes with state 1 and count
    // 5; as 5 is the goal, it is stored as state 2 at once.
    const Case cases[] = {
        {"a new entry in progress", 1555, {0x04, 0x00, 0x01, 0x02, 0x00, 0x0A, 0x00}, 1, 0, {}},
        {"a count for an entry not held", 1556, {0x07, 0x00, 0x05, 0x00}, 1, 0, {}},
        {"the target count reached", 1556, {0x04, 0x00, 0x05, 0x00}, 2, 0, {}},
        {"handed in", 1554, {0x04, 0x00}, -1, 1, {"reward 900x2 gold 300 exp 0 tier 0 cleared"}},
        {"an entry at its target turns 2 as it arrives", 1555, {0x04, 0x00, 0x01, 0x05, 0x00, 0x0A, 0x00}, 2, 1, {}},
        {"given up", 1553, {0x04, 0x00}, -1, 1, {}},
        {"handed in again: nothing held, the done count stays",
         1554,
         {0x04, 0x00},
         -1,
         1,
         {"reward 900x2 gold 300 exp 0 tier 0 cleared"}},
        {"the day resets", 1557, {}, -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_windows.calls.clear();
        EXPECT_EQ(Deliver(c.code, c.body, nullptr), 0u);
        // Looked up anew after each message, because a hand-in or a give-up removes the entry and
        // a pointer kept from before could no longer be used.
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
    // The byte 0xEE stands behind the section as a marker: 1 byte left means the reader stopped
    // exactly at its end. In the last case 0xC8 announces 200 entries with only two bytes to
    // follow, and the reader refuses and leaves nothing.
    const Case cases[] = {
        {"done count 2, no entries: 2 bytes", {0x02, 0x00, 0xEE}, 0, 2, 1},
        {"one entry of 7 bytes", {0x00, 0x01, 0x04, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xEE}, 1, 0, 1},
        {"a count the bytes cannot hold", {0x00, 0xC8, 0x04, 0x00}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader takes a pointer to changeable bytes while the case table is const, hence the
        // cast.
        CAr ar(const_cast<uint8_t*>(c.bytes.data()), static_cast<unsigned>(c.bytes.size()), 1);
        // As the login record's local quests block reads them; a refused count stops the record.
        EXPECT_EQ(ReadLoginBlock(ELoginBlock::kLocalQuests, ar), c.left != 0);
        // The case before leaves one entry and the refused section expects none, so a read also
        // has to clear what was held.
        EXPECT_EQ(static_cast<int>(CLocalQuest::GetInstance()->GetQuests().size()), c.entries);
        EXPECT_EQ(CLocalQuest::GetInstance()->GetCompleteCount(), c.done);
        EXPECT_EQ(ar.GetBytesLeft(), c.left);
    }
    // Race missions: the entry of index 9 is read and dropped, the next one is read in place.
    std::vector<uint8_t> race{0x02, 0x00, 0x09, 0x00, 0x05, 0x00, 0x01, 0x02, 0x00, 0x0A, 0x00, 0x02};
    // Two entries of 5 bytes follow the count: index, count, state. 09 00 05 00 01 is dropped but
    // still consumed, so 02 00 0A 00 02 is read as mission 2 with count 10 and state 2.
    CAr ar(race.data(), static_cast<unsigned>(race.size()), 1);
    EXPECT_TRUE(ReadLoginBlock(ELoginBlock::kRaceMissions, ar));
    CRaceMission* missions = CRaceMission::GetInstance();
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    ASSERT_NE(missions->GetRaceMission(2), nullptr);
    EXPECT_EQ(missions->GetRaceMission(2)->count, 10);
    EXPECT_EQ(missions->GetRaceMission(2)->state, 2);
    EXPECT_EQ(missions->GetRaceMission(8), nullptr);
    EXPECT_FALSE(missions->IsActivity(8));
    // Mission 3 in state 1 counts as active, in contrast to index 8, which holds nothing.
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
    // This reward is claimed by its id, 2, and not by the number of finished quests it asks for.
    five.id = 2, five.requiredCount = 5, five.gold = 1000, five.tierPoints = 40;
    spec.rewards = {five};
    m_dir.write("configure/propdailyquest.dat", BuildDailyQuestFile(spec));
    CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
    ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
    // Only the highest byte of the end time can be set. 0x7F gives a time far ahead whose sign bit
    // is still clear, so it stays positive as a signed 64-bit number.
    auto slot = [](uint8_t id, uint8_t state, uint8_t count, uint8_t endHigh) {
        // WORD id, BYTE state, INT count, INT64 end time, INT level.
        return std::vector<uint8_t>{id, 0, state, count, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, endHigh, 0x0A, 0, 0, 0};
    };
    // The whole list: one renewal used, 1 done, slot 0 offered, slot 1 running quest 7 (1 of 3, ending
    // far in the future), flags 0b101.
    std::vector<uint8_t> all{0x01, 0x01};
    for (const auto& s : {slot(5, 1, 0, 0), slot(7, 2, 1, 0x7F), slot(0, 0, 0, 0), slot(0, 0, 0, 0)})
        all.insert(all.end(), s.begin(), s.end());
    // 0x05 has bits 0 and 2 set, which is why the reward flags 0 and 2 are true below and flag 1
    // is not.
    all.insert(all.end(), {0x05, 0x00, 0x00, 0x00});
    // 2 bytes, four slots of 19 and 4 bytes of flags: 2 + 76 + 4 = 82.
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
    // The login record's daily quests block is the same record; cut short, it stops the record.
    CDailyQuest::DestroyInstance();
    CAr block(all.data(), static_cast<unsigned>(all.size()), 1);
    EXPECT_TRUE(ReadLoginBlock(ELoginBlock::kDailyQuests, block));
    EXPECT_EQ(block.GetBytesLeft(), 0u);
    // The old pointer went with the destroyed instance, so it has to be fetched again before use.
    daily = CDailyQuest::GetInstance();
    ASSERT_NE(daily->GetDailyQuestInfo(7), nullptr);
    EXPECT_EQ(daily->GetDailyQuestInfo(7)->count, 1);
    // 40 bytes end in the middle of the second slot: 2 + 19 = 21 bytes are complete and the next
    // slot would need 40 in full, leaving two more slots and the flags without data.
    CAr cut(all.data(), 40, 1);
    EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kDailyQuests, cut));
    // The complete record is read once more, because the checks that follow need quest 7 running
    // again after the shortened read.
    CAr whole(all.data(), static_cast<unsigned>(all.size()), 1);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kDailyQuests, whole));

    // The body is a position byte and a slot of 19 bytes. Position 5 is refused after its own
    // byte, so exactly the slot remains.
    std::vector<uint8_t> outside{0x05};
    const std::vector<uint8_t> record = slot(9, 1, 0, 0);
    outside.insert(outside.end(), record.begin(), record.end());
    EXPECT_EQ(Deliver(3092, outside, nullptr), 19u) << "a position outside 0-3 reads no slot";
    // One byte for the id and four for the count: quest 7 reaches 3, its goal in the table.
    EXPECT_EQ(Deliver(3095, {0x07, 0x03, 0x00, 0x00, 0x00}, nullptr), 0u);
    EXPECT_EQ(daily->GetDailyQuestInfo(7)->state, 3) << "the goal reached finishes the quest";
    // Renewals 2, done 3, then the flags 0x80000000. Only the highest bit is set, so reward flag
    // 31 is checked, the last one that fits.
    EXPECT_EQ(Deliver(3094, {0x02, 0x03, 0x00, 0x00, 0x00, 0x80}, nullptr), 0u);
    EXPECT_EQ(daily->GetCompleteQuestCnt(), 3);
    EXPECT_TRUE(daily->GetRewardFlag(31));

    m_windows.calls.clear();
    EXPECT_EQ(Deliver(3090, {0x08, 0x00, 0x10, 0x00, 0x00, 0x00}, nullptr), 0u);
    EXPECT_TRUE(m_windows.calls.empty()) << "no record, no popup";
    // Gold and item come from the table's record for quest 7, while the experience is in the
    // message: 0x10 is 16.
    EXPECT_EQ(Deliver(3090, {0x07, 0x00, 0x10, 0x00, 0x00, 0x00}, nullptr), 0u);
    EXPECT_EQ(Deliver(3096, {0x02, 0x00}, nullptr), 0u);
    // There is no reward with id 3 in the table, so this adds no entry to the calls compared
    // below.
    EXPECT_EQ(Deliver(3096, {0x03, 0x00}, nullptr), 0u);
    EXPECT_EQ(m_windows.calls, (std::vector<std::string>{"reward 901x1 gold 50 exp 16 tier 0 cleared",
                                                         "reward 0x0 gold 1000 exp 0 tier 40"}));
}

TEST_F(QuestMessagesTest, AcceptedAndCompletedQuestsOfTrackedKindsReachThePublishersTracking) {
    // Kept to be put back at the end, since the instance is shared by the whole process.
    CTargetSDK* before = CTargetSDK::GetInstance();
    auto* sdk = new TrackingSDK;
    CTargetSDK::SetInstance(sdk);
    // Category 1 is a main category (tracked), category 2 a general one (not); a give-up is not tracked.
    EXPECT_EQ(Deliver(566, {0x01, 0x01, 0x00, 0x04}, &m_player), 0u);
    EXPECT_EQ(Deliver(566, {0x01, 0x02, 0x00, 0x01}, &m_player), 0u);
    EXPECT_EQ(Deliver(566, {0x02, 0x02, 0x00, 0x01}, &m_player), 0u);
    EXPECT_EQ(Deliver(566, {0x03, 0x01, 0x00, 0x04}, &m_player), 0u);
    // Two entries for four commands: the accept and the completion of 1/4. Neither the accept nor
    // the give-up of 2/1 appears.
    EXPECT_EQ(sdk->tracked, (std::vector<std::string>{"1_4=0", "1_4=1"}));
    CTargetSDK::SetInstance(before);
    // Released only after the former instance is back, so no call can reach the recorder once it
    // is gone.
    sdk->release();
}

TEST_F(QuestMessagesTest, TheTrackerListsDailyLocalAndRaceRowsInTheirOrders) {
    LoadMissionTables();
    CNetMsgTier::GetInstance()->AddMessage();
    // An hour ahead of the client's time, so quest 9 does not run out while the test is working.
    const uint64_t later = static_cast<uint64_t>(client_t()) + 3600;
    // Daily slots finished (7), running (9) and finished (12), in slot order: the finished ones first,
    // the highest id first.
    EXPECT_EQ(Deliver(3093, DailyList(1, {DailySlot(7, 3, 3, 0), DailySlot(9, 2, 1, later), DailySlot(12, 3, 3, 0)}),
                      nullptr),
              0u);
    EXPECT_EQ(Subjects(m_hud->GetDailyRows()), (std::vector<std::string>{"12:3", "7:3", "9:2"}));
    // Local quests (4 running), (6 at its target), (5 running), (7 offered), (8 in the model's state 3,
    // which the tracker leaves out): the done one, then the running ones, then the offered, highest id
    // first.
    for (auto [id, state] : {std::pair{4, 1}, {6, 2}, {5, 1}, {7, 0}, {8, 3}})
        EXPECT_EQ(Deliver(1555, {static_cast<uint8_t>(id), 0, static_cast<uint8_t>(state), 2, 0, 1, 0}, nullptr), 0u);
    EXPECT_EQ(Subjects(m_hud->GetLocalRows()), (std::vector<std::string>{"6:2", "5:1", "4:1", "7:0"}));
    // Race missions 1 active and 2 done through the tier messages; 3 not accepted; index 9 has no slot.
    EXPECT_EQ(Deliver(3162, {1, 0, 3, 0, 1}, nullptr), 0u);
    // Mission index and count take two bytes each and the state one. Five bytes make a whole
    // change, which is why the body of two below is left unread.
    EXPECT_EQ(Deliver(3162, {2, 0, 10, 0, 2}, nullptr), 0u);
    EXPECT_EQ(Deliver(3162, {3, 0, 0, 0, 0}, nullptr), 0u);
    EXPECT_EQ(Deliver(3162, {9, 0, 1, 0, 1}, nullptr), 0u);
    EXPECT_EQ(Deliver(3162, {1, 0}, nullptr), 2u) << "a short change is dropped whole";
    EXPECT_EQ(Subjects(m_hud->GetRaceRows()), (std::vector<std::string>{"2:2", "1:1"}));
    // Three daily, four local and two race rows. The local quest in state 3 and the race missions
    // 3 and 9 add none.
    EXPECT_EQ(m_hud->GetTotalRowCount(), 3 + 4 + 2);

    // The lines: title head and name, then the objective; done rows green.
    const CDailyQuestTracePanel* running = m_hud->GetDailyRows()[2];
    EXPECT_EQ(running->GetLines(), (std::vector<std::string>{"[일일] Daily 9", "1/3 Hunt"}));
    const CLocalQuestTracePanel* area = m_hud->GetLocalRows()[0];
    EXPECT_EQ(area->GetLines(), (std::vector<std::string>{"[지역] Area 6", "2/10 Boars"}));
    const CRaceMissionTracePanel* race = m_hud->GetRaceRows()[1];
    ASSERT_EQ(race->GetLines().size(), 2u);
    // The names come from the sample missions, so only the head of the title and the beginning of
    // the count are compared.
    EXPECT_EQ(race->GetLines()[0].rfind("[종족] ", 0), 0u);
    EXPECT_EQ(race->GetLines()[1].rfind("3/", 0), 0u) << race->GetLines()[1];

    // A rebuild keeps every row object (marked by tag); a count change reaches the kept row's line.
    int tag = 500;
    // Numbers all nine rows from 500 to 508 in display order, so the comparison below notices a
    // replaced row as well as a moved one.
    for (CQuestTracePanel* row : m_hud->GetAllRows()) row->setTag(tag++);
    // Local quest 5 goes to 9 of 10. It stays below its goal, so its state and its place among the
    // rows do not change.
    EXPECT_EQ(Deliver(1556, {5, 0, 9, 0}, nullptr), 0u);
    std::vector<int> tags;
    for (CQuestTracePanel* row : m_hud->GetAllRows()) tags.push_back(row->getTag());
    EXPECT_EQ(tags, (std::vector<int>{500, 501, 502, 503, 504, 505, 506, 507, 508}));
    EXPECT_EQ(m_hud->GetLocalRows()[1]->GetLines()[1], "9/10 Boars");
    // The reset of the race missions drops their rows, and only theirs.
    EXPECT_EQ(Deliver(3163, {}, nullptr), 0u);
    EXPECT_TRUE(m_hud->GetRaceRows().empty());
    EXPECT_EQ(m_hud->GetDailyRows().size(), 3u);
}

TEST_F(QuestMessagesTest, InvitationRowsStandWhileAQuestCanBeTaken) {
    // Small limits bring the end of the day within reach: two daily quests and one local quest.
    LoadMissionTables(/*dailyMax=*/2, /*localMax=*/1);
    // Opens the contents regardless of the player's progress, so only the quests held and done
    // decide about the invitations.
    CContentsOpenMgr::GetInstance()->SetOverrideAllOpen(true);
    // No daily quest running, one of two done today: one invitation row, the same object on every build.
    EXPECT_EQ(Deliver(3093, DailyList(1, {DailySlot(7, 1, 0, 0)}), nullptr), 0u);
    ASSERT_EQ(Subjects(m_hud->GetDailyRows()), (std::vector<std::string>{"invite"}));
    const CDailyQuestTracePanel* invitation = m_hud->GetDailyRows()[0];
    EXPECT_EQ(invitation->GetLines(), (std::vector<std::string>{"[일일] 퀘스트 받기"}));
    // A line of 16, 24 more and two margins of 5 make 50.
    EXPECT_FLOAT_EQ(invitation->GetRowHeight(), 16.0f + 24.0f + 10.0f) << "its line, 24 more and the margins";
    m_hud->GetDailyRows()[0]->setTag(321);
    m_hud->MakeNowQuestList();
    ASSERT_EQ(m_hud->GetDailyRows().size(), 1u);
    EXPECT_EQ(m_hud->GetDailyRows()[0]->getTag(), 321) << "the same invitation row";
    // The local quests invite as well while none is held and today's maximum is not reached.
    EXPECT_EQ(Subjects(m_hud->GetLocalRows()), (std::vector<std::string>{"invite"}));
    EXPECT_EQ(m_hud->GetLocalRows()[0]->GetLines(), (std::vector<std::string>{"[지역] 퀘스트 받기"}));

    // The day's maximum reached (3094): no invitation. A running quest replaces the local invitation.
    EXPECT_EQ(Deliver(3094, {0, 2, 0, 0, 0, 0}, nullptr), 0u);
    EXPECT_TRUE(m_hud->GetDailyRows().empty());
    EXPECT_EQ(Deliver(1555, {4, 0, 1, 0, 0, 1, 0}, nullptr), 0u);
    EXPECT_EQ(Subjects(m_hud->GetLocalRows()), (std::vector<std::string>{"4:1"}));
    // Only the row of local quest 4 is left, as the daily invitation went and no race mission is
    // held.
    EXPECT_EQ(m_hud->GetTotalRowCount(), 1);
}

TEST_F(QuestMessagesTest, RowTapsOpenTheirWindowsOrAskTheWay) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_NO_FATAL_FAILURE(ConnectGame(game));
    LoadMissionTables();
    CNetMsgTier::GetInstance()->AddMessage();
    // One minute ahead: still running at the first check and passed once the offset below is
    // applied.
    const uint64_t soon = static_cast<uint64_t>(client_t()) + 60;
    EXPECT_EQ(Deliver(3093, DailyList(0, {DailySlot(9, 2, 1, soon)}), nullptr), 0u);
    EXPECT_EQ(Deliver(1555, {4, 0, 1, 0, 0, 1, 0}, nullptr), 0u);
    EXPECT_EQ(Deliver(1555, {6, 0, 2, 10, 0, 1, 0}, nullptr), 0u);
    EXPECT_EQ(Deliver(3162, {1, 0, 3, 0, 1}, nullptr), 0u);
    EXPECT_EQ(Deliver(3162, {2, 0, 9, 0, 2}, nullptr), 0u);

    // The running daily row turns green once its end time has passed, at its once-a-second check.
    CDailyQuestTracePanel* daily = m_hud->GetDailyRows().at(0);
    // A full second is handed in because the row looks at the end time only once a second; a
    // smaller step might not reach the check.
    daily->OnUpdate(1.0f);
    EXPECT_EQ(daily->GetSubjectState(), 2);
    EXPECT_FALSE(daily->IsLinesDone());
    // The quest has 60 seconds left, so a shift of 120 puts its end in the past without waiting.
    SetServerTimeOffset(-120);
    daily->OnUpdate(1.0f);
    // The row changes the model too and not only its own colour: the record of quest 9 is
    // finished.
    EXPECT_EQ(CDailyQuest::GetInstance()->GetDailyQuestInfo(9)->state, 3);
    EXPECT_TRUE(daily->IsLinesDone());

    struct Tap {
        const char* name;
        // The pointers are taken before the first tap and used one after another, so the rows have
        // to stay the same objects throughout.
        CQuestTracePanel* row;
        const char* call; // what the windows were asked, or "" for none
    };
    const Tap taps[] = {
        {"a daily row opens the book's daily tab", daily, "daily tab"},
        {"a local quest at its target opens its popup", m_hud->GetLocalRows().at(0), "local 6"},
        {"a local quest in progress walks (266): the character stands, so at once", m_hud->GetLocalRows().at(1), ""},
        {"a done race mission opens the challenge window on it", m_hud->GetRaceRows().at(0), "race 2"},
        {"an active race mission asks the way (3164, mode 0)", m_hud->GetRaceRows().at(1), ""},
    };
    // The player was made on the real clock: its freezing ends now on the stepped one.
    m_player.GetAttr()->SetFreezingTime(0);
    // Walking needs a character that can leave its present motion; checked here, so a failure
    // points at the setup and not at the tap.
    ASSERT_TRUE(m_player.IsCancelableMotion());
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.name);
        m_windows.calls.clear();
        tap.row->OnTouchedPanel();
        EXPECT_EQ(m_windows.calls, tap.call[0] ? std::vector<std::string>{tap.call} : std::vector<std::string>{});
    }
    // The tap on the quest in progress is remembered by its id, 4, beside the request it sent.
    EXPECT_EQ(m_hud->GetAutoMoveLocalQuest(), 4);
    // Only the row that asked the way is selected; the finished mission opened its window and
    // stays unselected.
    EXPECT_TRUE(m_hud->GetRaceRows().at(1)->IsHudSelected());
    EXPECT_FALSE(m_hud->GetRaceRows().at(0)->IsHudSelected());
    // Only two of the five taps reach the server: zone 30 with target 40 for the local quest, and
    // mission 1 with mode 0 for the race mission.
    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {266, {30, 0, 40, 0}},
        {3164, {1, 0, 0}},
    };
    ExpectReceivedThenDisconnect(game, expected);
    // The clock is shared by the whole process, so the real one is switched back on for whatever
    // runs next.
    plat::core::Clock::useReal();
}
