// The player's quests in the host against the local servers: the login record's quests fill the
// model, the tracker lists the held quest with its kill progress and the daily, local and race-mission
// rows the server sends after the entry, the server's status messages move the counters and turn the
// row green, and the tapped row reaches the server.
#include "item_packets.h"
#include "road_fixture.h"

#include <algorithm>
#include <filesystem>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "menus/WndLeftPane.h"
#include "platform/host/inspector.h"
#include "quest/DailyMission.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "quest/QuestTracePanel.h"
#include "questwindows/QuestBookTabs.h"
#include "questwindows/WndChapterComplete.h"
#include "questwindows/WndNoticeQuestSystem.h"
#include "questwindows/WndQuest.h"
#include "questwindows/WndQuestPopup.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "support/SampleMovers.h"
#include "support/WindowProbe.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/IdMgr.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

namespace {

using itempackets::ToPlayer;

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_world_quests";
    std::filesystem::create_directories(shots);
    return shots;
}

// 829: SHORT category, BYTE index, BYTE status, 4 x WORD counters, BYTE.
umbtest::Bytes Status(uint8_t status, uint16_t kills) {
    return {0x01, 0x00, 0x02, status, static_cast<uint8_t>(kills), static_cast<uint8_t>(kills >> 8), 0, 0, 0,
            0,    0,    0,    0};
}

const CQuestTracePanel* WolvesRow() {
    CQuestHUD* hud = CQuestHUD::GetInstance();
    if (!hud) return nullptr;
    for (const CQuestTracePanel* row : hud->GetQuestRows())
        if (row->GetQuestId() == QuestId(1, 2)) return row;
    return nullptr;
}

} // namespace

namespace {

// A script played on the running client; false (with the failure) when it does not reach its end.
::testing::AssertionResult PlayText(plat::host::Host& host, const std::string& text, const std::string& shots) {
    umbhost::PlayScript script;
    std::string error;
    if (!script.Parse(text, error)) return ::testing::AssertionFailure() << error;
    script.SetShotFolder(shots);
    if (roadtest::Play(script, host, true) != umbhost::PlayScript::State::Done)
        return ::testing::AssertionFailure() << script.Failure();
    return ::testing::AssertionSuccess();
}

// A picture of the frame, where the host draws.
std::string Shot(bool drawn, const std::string& name) {
    return drawn ? "shot " + name + "\n" : std::string();
}

QuestDialogue Said(const std::string& name, const std::string& text, uint8_t trigger) {
    QuestDialogue line;
    line.strName = name;
    line.strText = text;
    line.byTrigger = trigger;
    return line;
}

// 828: talk, NPC key, three strings, function bits, one candidate (category, index).
umbtest::Bytes TalkAnswer(uint8_t index) {
    return umbtest::Body().b(true).str("elder").str("").str("").str("").u16(0).u8(1).i16(1).i16(index);
}

// A tracker row's place among the tracker's rows, counted top first as the script counts them.
long RowPlace(const plat::scene::Node* row) {
    std::vector<const plat::scene::Node*> rows(row->getParent()->getChildren().begin(),
                                               row->getParent()->getChildren().end());
    std::stable_sort(rows.begin(), rows.end(), [](const plat::scene::Node* a, const plat::scene::Node* b) {
        return a->getPositionY() > b->getPositionY();
    });
    return std::find(rows.begin(), rows.end(), row) - rows.begin();
}

std::string TapRow(const plat::scene::Node* row) {
    return "tap row CQuestHUD 1609 " + std::to_string(RowPlace(row)) + "\n";
}

} // namespace

TEST(WorldQuests, TheHeldQuestIsTrackedTheElderOffersASecondItsKillsCountAndTheRowsAskTheWay) {
    roadtest::Road road("scripts/roads/quests.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        // The road tapped the held quest's row: the server was asked the way to its hunt (344: SHORT
        // category, SHORT index, BYTE mode 1).
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(344); }));
        EXPECT_EQ(road.servers->GamePackets(344).front().body, (umbtest::Bytes{0x01, 0x00, 0x02, 0x00, 0x01}));

        // What the server sent after the entry: a running daily quest, a local quest under way and an
        // active race mission, each a row under the quests.
        CQuestHUD* tracker = CQuestHUD::GetInstance();
        ASSERT_NE(tracker, nullptr);
        ASSERT_EQ(tracker->GetDailyRows().size(), 1u);
        EXPECT_EQ(tracker->GetDailyRows()[0]->GetLines(),
                  (std::vector<std::string>{"[일일] Daily hunt", "0/10 Hunt ten."}));
        ASSERT_EQ(tracker->GetLocalRows().size(), 1u);
        EXPECT_EQ(tracker->GetLocalRows()[0]->GetLines(), (std::vector<std::string>{"[지역] Boars", "2/10 "}));
        ASSERT_EQ(tracker->GetRaceRows().size(), 1u);
        EXPECT_EQ(tracker->GetRaceRows()[0]->GetSubjectState(), 1);
        CQuestManager* quests = CQuestManager::GetInstance();
        EXPECT_EQ(quests->GetStatus(1, 2), 1) << "the login record's quest";
        EXPECT_EQ(quests->GetStatus(2, 5), 3) << "the login record's done flag";
        ASSERT_NE(CDailyMission::GetInstance()->GetDailyMissionAt(1), nullptr);
        EXPECT_EQ(CDailyMission::GetInstance()->GetDailyMissionAt(1)->progress, 2);

        // The entry read the quest table: the held wolves quest stands first with its counted kills.
        ASSERT_EQ(tracker->GetQuestRows().size(), 1u);
        const CQuestTracePanel* row = WolvesRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(RowPlace(row), 0);
        EXPECT_EQ(row->GetLines(), (std::vector<std::string>{"[메인] Wolves", "3 / 5  Wolf"}));

        // The local quest's count reaches its target (1556): its row turns green with the completion
        // effect, and tapped it shows the local quest in the quest popup (the row stands third, above the
        // party list).
        road.servers->PushGame({ToPlayer(1556, {0x01, 0x00, 0x0A, 0x00})});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CQuestHUD* hud = CQuestHUD::GetInstance();
            return hud && !hud->GetLocalRows().empty() && hud->GetLocalRows()[0]->IsLinesDone();
        }));
        EXPECT_NE(CQuestHUD::GetInstance()->GetLocalRows()[0]->getChildByName(CQuestTracePanel::kCompleteEffectName),
                  nullptr)
            << "its effect plays";
        ASSERT_TRUE(PlayText(host,
                             TapRow(CQuestHUD::GetInstance()->GetLocalRows()[0]) +
                                 "wait window CWndQuestPopup\nframes 10\n" + Shot(drawn, "local_quest_popup") + "end\n",
                             Shots()));
        EXPECT_EQ(umbtest::LabelControlText(CWndQuestPopup::GetInstance(), CWndQuestPopup::kTitle), "Boars");
        CRootLayer::GetInstance()->DeleteFrame("CWndQuestPopup");

        // The elder's talk (828) offers the first quest, which begins from afar: the client accepts at
        // once (566: command 1, BOOL, SHORT category, BYTE index); the server's 566 adds a second row and
        // brings the pane's quest list back, whatever the pane showed.
        PROPQUEST* first = CPropQuest::GetInstance()->GetQuest(1, 1);
        ASSERT_NE(first, nullptr);
        first->SetFlag(QUESTFLAG_REMOTE_BEGIN, true);
        CNetMsgQuest::GetInstance()->ResetSendDelay();
        tracker->setVisible(false);
        road.servers->PushGame({{828, TalkAnswer(1)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(566); }));
        EXPECT_EQ(road.servers->GamePackets(566).back().body, (umbtest::Bytes{0x00, 0x01, 0x01, 0x00, 0x01}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return quests->IsActivity(1, 1); }));
        EXPECT_EQ(CQuestHUD::GetInstance()->GetQuestRows().size(), 2u);
        EXPECT_TRUE(CQuestHUD::GetInstance()->isVisible()) << "the pane's quest list";
        CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");

        // A kill counted (829) moves the row and shows its toast, for a second.
        road.servers->PushGame({ToPlayer(829, Status(1, 4))});
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return WolvesRow() && WolvesRow()->GetLines()[1] == "4 / 5  Wolf"; }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const CWndNoticeQuestSystem* toast = CWndNoticeQuestSystem::GetInstance();
            return toast && !toast->GetNotices().empty() && toast->GetNotices().front().strText == "Wolf (4/5)";
        }));
        const auto* toastLabel = dynamic_cast<CLabelControl*>(CWndNoticeQuestSystem::GetInstance()->GetControlAt(1702));
        ASSERT_NE(toastLabel, nullptr);
        EXPECT_EQ(toastLabel->GetString(), "Wolf (4/5)");
        host.frames(3, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/quest_toast.png")); }
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndNoticeQuestSystem::GetInstance() == nullptr; }))
            << "the toast closes once its second ran out";

        // An item the first quest gathers arrives (536): its toast counts what the bag holds of it.
        first->aGatherItems[0].Add(umbtest::kSamplePotion2, 4);
        const std::string potion = CItem(umbtest::kSamplePotion2).GetProp()->GetNameString();
        road.servers->PushGame({ToPlayer(536, itempackets::ItemMessage({0, umbtest::kSamplePotion2, 0x9001, 3}))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            const CWndNoticeQuestSystem* toast = CWndNoticeQuestSystem::GetInstance();
            return toast && !toast->GetNotices().empty() && toast->GetNotices().front().strText == potion + " (3/4)";
        })) << "the gathered item's toast";
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndNoticeQuestSystem::GetInstance() == nullptr; }));

        // Its objectives met (829 status 2) the row turns green; tapped, it asks the way to the quest's
        // end (344: SHORT category, SHORT index, BYTE mode 2).
        road.servers->PushGame({ToPlayer(829, Status(2, 5))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return WolvesRow() && WolvesRow()->IsCompleteShown(); }));
        EXPECT_NE(WolvesRow()->getChildByName(CQuestTracePanel::kCompleteEffectName), nullptr) << "its effect plays";
        EXPECT_TRUE(quests->IsSucceed(1, 2));
        // Nobody named to hand it to: the counts give way to the title alone, green, and the badge.
        EXPECT_EQ(WolvesRow()->GetLines(), (std::vector<std::string>{"[메인] Wolves"}));
        ASSERT_NE(WolvesRow()->GetTitle(), nullptr);
        EXPECT_EQ(WolvesRow()->GetTitle()->getColor(), CQuestTracePanel::kGreen);
        EXPECT_NE(WolvesRow()->GetCompleteBadge(), nullptr);
        host.frames(5, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/quest_tracker.png")); }
        const size_t asked = road.servers->GamePackets(344).size();
        ASSERT_TRUE(PlayText(host, TapRow(WolvesRow()) + "end\n", Shots()));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(344).size() > asked; }));
        EXPECT_EQ(road.servers->GamePackets(344).back().body, (umbtest::Bytes{0x01, 0x00, 0x02, 0x00, 0x02}));

        // A local quest accepted again (1552) arrives as its entry anew (1555: in progress, no kills); a
        // daily quest accepted (3088) as its running slot (3092).
        CNetMsgQuest::GetInstance()->SendLocalQuestAccept(1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const LocalQuestInfo* entry = CLocalQuest::GetInstance()->GetLocalQuestInfo(1);
            return entry && entry->state == 1 && entry->count == 0;
        }));
        CNetMsgQuest::GetInstance()->SendDailyQuestActivity(1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(3088); }));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CDailyQuest::GetInstance()->GetDailyQuestInfo(1) != nullptr; }));
        EXPECT_EQ(CDailyQuest::GetInstance()->GetDailyQuestInfo(1)->state, 2);

        // A quest with a daily menu link opens the linked window once it is accepted (the sample's
        // link 1: the quest book) in place of the walk to it: given up (566 command 2) and taken again.
        first->sFrameLink = 1;
        CNetMsgQuest::GetInstance()->SendQuestCommand(2, false, 1, 1);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !quests->IsActivity(1, 1); }));
        CNetMsgQuest::GetInstance()->ResetSendDelay();
        road.servers->PushGame({{828, TalkAnswer(1)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndQuest::GetInstance() != nullptr; }))
            << "the linked window";
        EXPECT_TRUE(quests->IsActivity(1, 1));
        EXPECT_FALSE(CPlayerBot::GetInstance()->IsSameNavQuest(QuestId(1, 1)));
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        CPropQuest::GetInstance()->Clear();
    });
    ASSERT_TRUE(road.Walk());
}

TEST(WorldQuests, AnNpcTalksTheQuestIsTakenRemindsFromAfarIsHandedInAndTheBookWalksOn) {
    roadtest::Road road("scripts/roads/quests.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        // The entry read the quest table. The sample's first quest, 1/1, begins with three lines of the elder's, played
        // from afar again once it is taken, and is handed in from afar.
        CPropQuest* table = CPropQuest::GetInstance();
        PROPQUEST* record = table->GetQuest(1, 1);
        ASSERT_NE(record, nullptr);
        record->vecBeginDialogues = {Said("Elder", "Hello", 1), Said("", "Wolves", 0), Said("Elder", "Go", 0)};
        record->vecEndDialogues = {Said("Elder", "Thanks", 2)};
        record->SetFlag(QUESTFLAG_REMOTE_BEGIN, false);
        record->SetFlag(QUESTFLAG_BEGIN_REMOTE_TALK, true);
        record->SetFlag(QUESTFLAG_END_REMOTE_TALK, true);
        CNetMsgQuest::GetInstance()->ResetSendDelay();

        road.servers->PushGame({{828, TalkAnswer(1)}});
        // Three taps of the command button read on (a tap while a line types completes it) and end the
        // talk; taps within 0.3 s of an accepted one would be dropped.
        ASSERT_TRUE(PlayText(host,
                             "wait window CWndCharacterDialog\nframes 2\ntap CWndCharacterDialog 16\nframes 12\n" +
                                 Shot(drawn, "quest_dialogue") +
                                 "tap CWndCharacterDialog 16\nframes 12\ntap CWndCharacterDialog 16\n"
                                 "wait closed CWndCharacterDialog\nend\n",
                             Shots()));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(576); }));
        EXPECT_EQ(road.servers->GamePackets(576).back().body, (umbtest::Bytes{0x01, 0x00, 0x01, 0x00}));
        // The server's accept (566) plays the begin talk from afar, a line every four seconds.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndQuestRemoteTalk::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndQuestRemoteTalk::GetInstance()->GetText(), "Hello");
        host.frames(150, 1.0f / 30);
        ASSERT_NE(CWndQuestRemoteTalk::GetInstance(), nullptr);
        EXPECT_EQ(CWndQuestRemoteTalk::GetInstance()->GetText(), "Wolves");
        // The field's left pane stands aside while the talk shows.
        CWndLeftPane* pane = CWndLeftPane::GetInstance();
        ASSERT_NE(pane, nullptr);
        ASSERT_GT(pane->getContentSize().width, 0.0f);
        EXPECT_FLOAT_EQ(pane->getPositionX(), pane->GetHomePosition().x - pane->getContentSize().width);
        EXPECT_TRUE(CQuestManager::GetInstance()->IsActivity(1, 1));

        // Its objectives met (829), the elder's talk offers the hand-in: the popup, whose button talks
        // from afar and completes (566 command 3); the server's 596 shows the chapter's rewards.
        road.servers->PushGame({ToPlayer(829, {0x01, 0x00, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CQuestManager::GetInstance()->IsSucceed(1, 1); }));
        road.servers->PushGame({{828, TalkAnswer(1)}});
        ASSERT_TRUE(PlayText(host,
                             "wait window CWndQuestPopup\nframes 20\n" + Shot(drawn, "quest_popup") +
                                 "tap CWndQuestPopup 1054\nwait window CWndChapterComplete\nframes 20\n" +
                                 Shot(drawn, "chapter_complete") + "end\n",
                             Shots()));
        std::vector<umbtest::NetPacket> commands = road.servers->GamePackets(566);
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.back().body, (umbtest::Bytes{0x00, 0x03, 0x01, 0x00, 0x01}));
        CWndChapterComplete* chapter = CWndChapterComplete::GetInstance();
        ASSERT_NE(chapter, nullptr);
        EXPECT_EQ(umbtest::LabelControlText(chapter, CWndChapterComplete::kTitle), "[메인] 챕터 1 완료");
        CRootLayer::GetInstance()->DeleteFrame("CWndChapterComplete");
        CRootLayer::GetInstance()->DeleteFrame("CWndQuestRemoteTalk");
        host.frames(15, 1.0f / 30);
        EXPECT_FLOAT_EQ(pane->getPositionX(), pane->GetHomePosition().x) << "back once the talk went";

        // The tracker's daily row opens the book on its daily tab, which has no page yet: none shows.
        CQuestHUD* tracker = CQuestHUD::GetInstance();
        ASSERT_NE(tracker, nullptr);
        ASSERT_FALSE(tracker->GetDailyRows().empty());
        ASSERT_TRUE(PlayText(host,
                             TapRow(tracker->GetDailyRows()[0]) + "wait window CWndQuest\nframes 20\n" +
                                 Shot(drawn, "quest_book_daily") + "end\n",
                             Shots()));
        ASSERT_NE(CWndQuest::GetInstance(), nullptr);
        EXPECT_EQ(CWndQuest::GetInstance()->GetSelectTab(), CWndQuest::kTabDaily);
        EXPECT_EQ(CTabMainQuest::GetInstance(), nullptr);
        // Its main tab lists chapter 1; the row of the quest under way (1/2, the wolves) asks the way
        // (344) and closes the book.
        ASSERT_TRUE(
            PlayText(host, "tap CWndQuest 1574\nframes 20\n" + Shot(drawn, "quest_book_main") + "end\n", Shots()));
        CTabMainQuest* page = CTabMainQuest::GetInstance();
        ASSERT_NE(page, nullptr);
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabMainQuest::kList));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetListItemCount(), 2);
        ASSERT_TRUE(PlayText(host, "tap row CTabMainQuest 1423 tag 102\nwait closed CWndQuest\nend\n", Shots()));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(344); }));
        EXPECT_EQ(road.servers->GamePackets(344).back().body, (umbtest::Bytes{0x01, 0x00, 0x02, 0x00, 0x01}));
        table->Clear();
    });
    ASSERT_TRUE(road.Walk());
}

// An NPC of the kind the field picks only for a quest there (peaceful, handling type 1) lists the
// wolves quest: while the quest is under way no touch picks it; once its objectives are met (829) it
// offers the hand-in and a touch picks it. A double tap on it then asks the server once (327), as the
// talk button does: the second tap falls within the quest messages' send delay.
TEST(WorldQuests, AnNpcOfferingAHandInIsPickedAndADoubleTapOnItAsksOnce) {
    roadtest::Road road("scripts/roads/quests.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CPropQuest* table = CPropQuest::GetInstance();
        constexpr unsigned kSage = 0x7105;
        umbtest::MoverAroundRecord sage;
        sage.index = umbtest::kSampleElder, sage.contentType = 2, sage.npcFunction = 1, sage.handlingType = 1;
        sage.x = 300, sage.z = 220;
        sage.characterKey = "npc_sage";
        sage.quests = {{1, 2}};
        sage.name = "Sage";
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{771, false, kSage, umbtest::MoverAroundBody(sage)}})}});
        CMover2D* npc = nullptr;
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [&] { return (npc = dynamic_cast<CMover2D*>(CIdMgr::GetInstance()->GetObj(kSage))) != nullptr; }));
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->IsStop(); }));
        roadtest::Frames(host, 2);
        plat::host::Inspector::WorldTouch what;
        what.id = kSage;
        float x = 0, y = 0;
        EXPECT_EQ(npc->GetQuestMark(), 6) << "the wolves quest under way";
        EXPECT_FALSE(plat::host::Inspector::worldTouchPixel(what, x, y)) << "no touch picks it";

        road.servers->PushGame({ToPlayer(829, Status(2, 5))});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return npc->GetQuestMark() == 4; })) << "the hand-in offered";
        ASSERT_TRUE(plat::host::Inspector::worldTouchPixel(what, x, y)) << "a touch picks it";

        CNetMsgQuest::GetInstance()->ResetSendDelay();
        const size_t before = road.servers->GamePackets(327).size();
        host.tap(x, y);
        host.tap(x, y);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(327).size() > before; }))
            << "the server heard the tap";
        roadtest::Frames(host, 15);
        const std::vector<umbtest::NetPacket> asked = road.servers->GamePackets(327);
        ASSERT_EQ(asked.size(), before + 1) << "one request for the double tap";
        EXPECT_EQ(asked.back().body, umbtest::Bytes(umbtest::Body().str("npc_sage").b(true)));
        table->Clear();
    });
    ASSERT_TRUE(road.Walk());
}
