// The quest book with its main and sub-quest tabs as a player meets them: opened through the window
// stack, tapped through the host, and judged on what a game server on 127.0.0.1 received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "data/PropDailyQuest.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropQuest.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "quest/DailyQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestManager.h"
#include "quest/windows/QuestBookTabs.h"
#include "quest/windows/WndQuest.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "quest/quest_window_stage.h"
#include "ui/RootLayer.h"
#include "ui/controls/ListControl.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

UiControl Label(int16_t id, int16_t left, int16_t top) {
    return Control(id, 4, left, top, 300, 24, "", "");
}
UiControl Node(int16_t id, int16_t left, int16_t top) {
    UiControl node = Control(id, 5, left, top, 20, 20, "", "");
    node.style = 0x40000;
    return node;
}
UiControl Tab(int16_t id, int16_t left, bool leader) {
    UiControl tab = Control(id, 10, left, 10, 100, 40, "butt_alert.png", "tab");
    tab.group = leader;
    return tab;
}

// 1411 book 1280 x 720: tabs 1574, 1571, 1019, 1034, 1686 along the top, gold 1278 and cash 1080, the
// pages' place 1087 at (0, 60). 1755 main tab 1200 x 640: list 1423 over most of it, chapter tabs
// 1686, 1690 ... 1694, notice 1548, completion back 1549, the image's place 1035. 1856 row 1100 x 80.
// 1289 sub tab 1200 x 640: list 1423 at the left, the detail at the right with state 1043 and go 1054.
// 1294 sub row 500 x 80.
std::vector<UiWindow> Layouts() {
    UiWindow book;
    book.id = 1411, book.width = 1280, book.height = 720;
    book.controls = {Tab(1574, 10, true), Tab(1571, 120, false), Tab(1019, 230, false), Tab(1034, 340, false),
                     Tab(1686, 450, false), Label(1278, 800, 10), Label(1080, 1000, 10),
                     Control(1087, 18, 0, 710, 10, 10, "", "")};
    UiWindow main;
    main.id = 1755, main.width = 1200, main.height = 640;
    main.controls = {Control(1423, 12, 10, 60, 1100, 560, "", ""),
                     Tab(1686, 10, true), Tab(1690, 120, false), Tab(1691, 230, false), Tab(1692, 340, false),
                     Tab(1693, 450, false), Tab(1694, 560, false), Node(1548, 500, 300), Node(1549, 500, 300),
                     Control(1035, 18, 100, 100, 400, 300, "", "")};
    UiWindow row;
    row.id = 1856, row.width = 1100, row.height = 80;
    row.controls = {Label(1371, 10, 5), Label(1382, 10, 40), Control(1320, 27, 500, 5, 64, 64, "", ""),
                    Control(1331, 27, 580, 5, 64, 64, "", ""), Label(1278, 700, 5), Label(1293, 700, 40)};
    for (int16_t mark : {1548, 1529, 1551, 1553, 1550, 1552, 1518}) row.controls.push_back(Node(mark, 1000, 30));
    UiWindow sub;
    sub.id = 1289, sub.width = 1200, sub.height = 640;
    sub.controls = {Control(1423, 12, 10, 10, 500, 600, "", ""), Label(1371, 600, 10), Label(1382, 600, 50),
                    Label(1404, 600, 90), Label(1393, 600, 130), Node(1407, 600, 170),
                    Control(1320, 27, 600, 200, 64, 64, "", ""), Control(1331, 27, 680, 200, 64, 64, "", ""),
                    Control(1342, 27, 760, 200, 64, 64, "", ""), Control(1350, 27, 840, 200, 64, 64, "", ""),
                    Control(1043, 7, 600, 560, 100, 40, "butt_alert.png", "state"),
                    Control(1054, 7, 800, 560, 100, 40, "butt_alert.png", "go")};
    UiWindow subRow;
    subRow.id = 1294, subRow.width = 480, subRow.height = 80;
    subRow.controls = {Label(1371, 10, 5), Label(1382, 10, 40), Label(1393, 300, 5), Label(1404, 300, 40)};
    for (int16_t mark : {1518, 1529, 1548, 1540}) subRow.controls.push_back(Node(mark, 450, 30));
    return {book, main, row, sub, subRow};
}

QuestRecordSpec Quest(uint8_t index, const std::string& title, uint16_t order) {
    QuestRecordSpec quest;
    quest.index = index, quest.title = title, quest.sortOrder = order;
    quest.flagBits = 0; // nothing begins or ends from afar
    return quest;
}

// Category 1 (main, chapter 1): 1/1 done (order 2), 1/2 in progress (order 1), 1/3 not taken (order 2,
// after 1/1 by its id), 1/4 (order 3) begins once 1/3 is done. Category 2 (sub): 2/1 done, 2/2 in
// progress, 2/3 objectives met, 2/4 may begin (1/1 is done), 2/5 begins once 1/3 is done.
class QuestBookTest : public QuestWindowStage {
protected:
    void SetUp() override {
        QuestFileSpec file;
        QuestCategorySpec main;
        main.slot = main.number = 1, main.kind = 0, main.chapter = 1;
        QuestRecordSpec later = Quest(4, "Later", 3);
        later.beginConds = {{false, 1, 3}};
        main.quests = {Quest(1, "Done", 2), Quest(2, "Now", 1), Quest(3, "Next", 2), later};
        QuestCategorySpec side;
        side.slot = side.number = 2, side.kind = 1;
        QuestRecordSpec locked = Quest(5, "Locked", 0);
        locked.beginConds = {{false, 1, 3}};
        QuestRecordSpec open = Quest(4, "Open", 0);
        open.beginConds = {{false, 1, 1}};
        side.quests = {Quest(1, "Old", 0), Quest(2, "Going", 0), Quest(3, "Met", 0), open, locked};
        file.categories = {main, side};
        Start(Layouts(), file);
        ASSERT_NE(CPropQuest::GetInstance()->GetQuestCategory(2), nullptr);
        CQuestManager* quests = CQuestManager::GetInstance();
        for (const QuestId& id : {QuestId(1, 2), QuestId(2, 2), QuestId(2, 3)}) quests->AddQuest(id.GetCategory(), id.GetIndex());
        quests->SetQuestStatus(QuestId(2, 3), 2);
        quests->SetQuestStatus(QuestId(1, 1), 3);
        quests->SetQuestStatus(QuestId(2, 1), 3);
    }
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        CDailyQuest::DestroyInstance();
        CPropDailyQuest::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    CWndQuest* OpenBook(int tab) {
        auto* book = dynamic_cast<CWndQuest*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuest", 0, true, false));
        if (!book) return nullptr;
        m_stage->Settle();
        m_stage->Tap(book->GetNodeAt(static_cast<unsigned>(tab)));
        m_stage->Settle();
        return book;
    }
    static std::vector<QuestId> Rows(CFrameLayer* page) {
        std::vector<QuestId> rows;
        if (auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(1423)))
            for (plat::scene::Node* item : list->GetListItems()) rows.push_back(QuestId(item->getTag()));
        return rows;
    }
    // The row's touch as the list reports it (the list's own touch path has its tests).
    void TapRow(CFrameLayer* page, const QuestId& id) {
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(1423));
        ASSERT_NE(list, nullptr);
        plat::scene::Node* row = list->FindItemAt(id.GetCategory() * 100 + id.GetIndex());
        ASSERT_NE(row, nullptr);
        list->Select(list->IndexOf(row));
        m_stage->Settle();
    }
};

} // namespace

TEST_F(QuestBookTest, TheBookHidesTheZoneOnceAndShowsItOnceOnEveryWayOut) {
    const int before = CRootLayer::GetZoneVisibleCount();
    CWndQuest* book = OpenBook(CWndQuest::kTabMain);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before - 1);
    CRootLayer::GetInstance()->SetZoneVisible(false); // another full-screen window meanwhile
    CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before - 1) << "only the book's own hide is undone";
    CRootLayer::GetInstance()->SetZoneVisible(true);
    // Closed from its page (the current quest's row) it shows the zone again too.
    book = OpenBook(CWndQuest::kTabMain);
    ASSERT_NE(CTabMainQuest::GetInstance(), nullptr);
    TapRow(CTabMainQuest::GetInstance(), QuestId(1, 2));
    EXPECT_EQ(CWndQuest::GetInstance(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), before);
}

TEST_F(QuestBookTest, TheDailyBadgeIsOneWhileAReachedRewardWaitsNeverACount) {
    DailyQuestFileSpec daily;
    daily.slots = 4;
    daily.rewards = {{1, 2, 0, 0, 100, 0}, {2, 3, 0, 0, 200, 0}, {3, 9, 0, 0, 300, 0}};
    m_dir.write("configure/propdailyquest.dat", BuildDailyQuestFile(daily));
    CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
    ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
    struct Case {
        const char* name;
        int done;
        uint32_t taken;
        int badge;
    };
    const Case cases[] = {
        {"nothing reached", 1, 0, 0},
        {"two reached, none taken", 3, 0, 1},
        {"both reached rows taken", 3, (1u << 1) | (1u << 2), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDailyQuest::GetInstance()->OnDailyQuestSummaryCnt(0, c.done, c.taken);
        CWndQuest* book = OpenBook(CWndQuest::kTabMain);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetBadge(), c.badge);
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
    }
}

TEST_F(QuestBookTest, TheMainTabListsTheChapterInOrderAndOnlyTheCurrentRowWalks) {
    CWndQuest* book = OpenBook(CWndQuest::kTabMain);
    ASSERT_NE(book, nullptr);
    CTabMainQuest* page = CTabMainQuest::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetChapter(), 1);
    EXPECT_EQ(page->GetNowQuestId(), QuestId(1, 2));
    EXPECT_EQ(Rows(page), (std::vector<QuestId>{{1, 2}, {1, 1}, {1, 3}, {1, 4}})) << "display order, then the id";
    EXPECT_EQ(Rows(CTabMainQuest::GetInstance()).size(), 4u);

    // Another row only selects; the completed one sends nothing either.
    for (const QuestId& id : {QuestId(1, 3), QuestId(1, 1)}) {
        TapRow(page, id);
        EXPECT_NE(CWndQuest::GetInstance(), nullptr);
    }
    EXPECT_TRUE(m_game.received().empty());
    // The current quest's row asks the way (344; it has no end condition: mode 2) and closes the book.
    TapRow(page, QuestId(1, 2));
    EXPECT_EQ(CWndQuest::GetInstance(), nullptr);
    ASSERT_TRUE(m_game.waitReceived(1));
    const std::vector<NetPacket> got = m_game.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 344);
    EXPECT_EQ(got[0].body, (Bytes{0x01, 0x00, 0x02, 0x00, 0x02}));
    EXPECT_TRUE(CPlayerBot::GetInstance()->IsSameNavQuest(QuestId(1, 2)));
}

TEST_F(QuestBookTest, TheSubTabRanksWhatWantsAttentionFirstAndItsStateButtonAccepts) {
    CWndQuest* book = OpenBook(CWndQuest::kTabSub);
    ASSERT_NE(book, nullptr);
    CTabSubQuest* page = CTabSubQuest::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Rows(page), (std::vector<QuestId>{{2, 3}, {2, 2}, {2, 4}, {2, 5}, {2, 1}}));
    EXPECT_EQ(page->GetSelectQuest(), QuestId(2, 3)) << "the first row is selected";
    EXPECT_EQ(page->GetSelectState(), 4);
    EXPECT_EQ(ButtonCaption(page, CTabSubQuest::kStateButton), "완료");
    EXPECT_FALSE(ButtonEnabled(page, CTabSubQuest::kGoButton));

    TapRow(page, QuestId(2, 4));
    EXPECT_EQ(page->GetSelectQuest(), QuestId(2, 4));
    EXPECT_EQ(ButtonCaption(page, CTabSubQuest::kStateButton), "수락");
    m_stage->Tap(page->GetNodeAt(CTabSubQuest::kStateButton));
    m_stage->Settle();
    ASSERT_TRUE(m_game.waitReceived(1));
    const std::vector<NetPacket> got = m_game.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 566);
    EXPECT_EQ(got[0].body, (Bytes{0x00, 0x01, 0x02, 0x00, 0x04}));
    EXPECT_NE(CWndQuest::GetInstance(), nullptr) << "the state button leaves the book open";
}
