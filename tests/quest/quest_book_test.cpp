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
#include "support/QuestWindowLayouts.h"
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
        Start(QuestBookLayouts(), file);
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
    // A field entry reads the quest table anew: the page keeps the quest's id, not its old record.
    CPropQuest::GetInstance()->Clear();
    ASSERT_TRUE(CPropQuest::GetInstance()->Load());
    m_stage->Tap(page->GetNodeAt(CTabSubQuest::kStateButton));
    m_stage->Settle();
    ASSERT_TRUE(m_game.waitReceived(1));
    const std::vector<NetPacket> got = m_game.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 566);
    EXPECT_EQ(got[0].body, (Bytes{0x00, 0x01, 0x02, 0x00, 0x04}));
    EXPECT_NE(CWndQuest::GetInstance(), nullptr) << "the state button leaves the book open";
}
