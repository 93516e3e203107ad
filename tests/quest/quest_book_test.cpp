// The quest book with its main and sub-quest tabs as a player meets them: opened through the window
// stack, tapped through the host, and judged on what a game server on 127.0.0.1 received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/ResourcePath.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyQuest.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropQuest.h"
#include "data/PropSubQuestSummary.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "quest/DailyQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestManager.h"
#include "quest/QuestWindowLink.h"
#include "quest/quest_window_stage.h"
#include "questwindows/QuestBookTabs.h"
#include "questwindows/WndQuest.h"
#include "questwindows/WndQuestPopup.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "support/QuestWindowLayouts.h"
#include "support/RecordingCashShopTabs.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Wallet.h"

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
        // The quest popup's layout too: a sub quest's summary may name its window.
        std::vector<UiWindow> layouts = QuestBookLayouts();
        for (const UiWindow& window : QuestTalkLayouts())
            if (window.id == 1750) layouts.push_back(window);
        Start(layouts, file);
        ASSERT_NE(CPropQuest::GetInstance()->GetQuestCategory(2), nullptr);
        CQuestManager* quests = CQuestManager::GetInstance();
        for (const QuestId& id : {QuestId(1, 2), QuestId(2, 2), QuestId(2, 3)})
            quests->AddQuest(id.GetCategory(), id.GetIndex());
        quests->SetQuestStatus(QuestId(2, 3), 2);
        quests->SetQuestStatus(QuestId(1, 1), 3);
        quests->SetQuestStatus(QuestId(2, 1), 3);
    }
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
        CRootLayer::GetInstance()->DeleteFrame("CWndQuestPopup");
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        CContentsOpenMgr::DestroyInstance();
        CPropSubQuestSummary::DestroyInstance();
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
    // A finger on the row's middle.
    void TapRow(CFrameLayer* page, const QuestId& id) {
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(1423));
        ASSERT_NE(list, nullptr);
        plat::scene::Node* row = list->FindItemAt(id.GetCategory() * 100 + id.GetIndex());
        ASSERT_NE(row, nullptr);
        m_stage->Tap(row);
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

// The open book's badge follows the daily quests as the server reports them: the list (3093), whose
// slots are checked with the completions it brings, and the summary (3094) with its taken flags.
TEST_F(QuestBookTest, TheOpenBooksBadgeFollowsTheDailyQuestMessages) {
    DailyQuestFileSpec daily;
    daily.slots = 4;
    daily.rewards = {{1, 2, 0, 0, 100, 0}, {2, 3, 0, 0, 200, 0}};
    m_dir.write("configure/propdailyquest.dat", BuildDailyQuestFile(daily));
    CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
    ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
    CWndQuest* book = OpenBook(CWndQuest::kTabMain);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetBadge(), 0);
    auto deliver = [this](unsigned code, const Bytes& body) {
        BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, &m_user);
    };
    // 3093: renewals 0, two done, four empty slots (id, state, count, end time), flags 0.
    Body list;
    list.u8(0).u8(2);
    for (int slot = 0; slot < 4; ++slot) list.u16(0).u8(0).u32(0).u64(0).u32(0);
    list.u32(0);
    deliver(3093, list);
    EXPECT_EQ(book->GetBadge(), 1) << "two done reach the first reward";
    deliver(3094, Body().u8(0).u8(3).u32((1u << 1) | (1u << 2)));
    EXPECT_EQ(book->GetBadge(), 0) << "both reached rewards taken";
    deliver(3094, Body().u8(0).u8(3).u32(1u << 1));
    EXPECT_EQ(book->GetBadge(), 1) << "the second waits";
}

// The book's balances follow the wallet while it is open; its charge buttons open the cash shop on the
// ruby tab from a button (1043), on the gold tab (1054) and on the ruby tab (1055).
TEST_F(QuestBookTest, TheBalancesFollowTheWalletAndTheChargeButtonsChooseTheShopsTab) {
    umbtest::RecordingCashShopTabs tabs;
    CWndQuest* book = OpenBook(CWndQuest::kTabMain);
    ASSERT_NE(book, nullptr);
    BodyReader gold(Body().u64(1234567).u32(0));
    g_NetGame.OnGold(gold.ar, nullptr);
    auto* shown = dynamic_cast<CLabelControl*>(book->GetNodeAt(CWndQuest::kGold));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetString(), "1,234,567");
    for (int button : {1043, 1054, 1055}) {
        m_stage->Tap(book->GetNodeAt(static_cast<unsigned>(button)));
        m_stage->Settle();
    }
    EXPECT_EQ(tabs.calls, (std::vector<std::string>{"ruby, from a button", "gold", "ruby"}));
    CWallet::DestroyInstance();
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
    // The rows fill the list from its top, the current one scrolled into view among them.
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabMainQuest::kList));
    ASSERT_NE(list, nullptr);
    const plat::core::Rect& view = list->GetScrollRect();
    const float listTop = list->convertToWorldSpace(plat::core::Vec2(0, view.origin.y + view.size.height)).y;
    plat::scene::Node* top = list->GetItemAt(0);
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->convertToWorldSpace(plat::core::Vec2(0, top->getContentSize().height)).y, listTop);
    // Every row's title and target are white, whatever the layout's colour.
    for (plat::scene::Node* item : list->GetListItems())
        for (int id : {1371, 1382}) {
            auto* panel = dynamic_cast<CPanelControl*>(item);
            CFrameLayer* row = panel ? panel->GetFrameLayer() : nullptr;
            ASSERT_NE(row, nullptr);
            auto* label = dynamic_cast<CLabelControl*>(row->GetNodeAt(static_cast<unsigned>(id)));
            ASSERT_NE(label, nullptr) << id;
            const plat::core::Color3B colour = label->GetColor();
            EXPECT_EQ(std::make_tuple(colour.r, colour.g, colour.b), std::make_tuple(255, 255, 255)) << id;
        }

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

TEST_F(QuestBookTest, TheSubTabsGoButtonWalksOrOpensTheSummarysWindowAndClosesTheBook) {
    m_dir.write("configure/propsubquestsummary.dat", BuildSubQuestSummaryFile({{0, 7, 1750, 0}, {0, 8, 4321, 0}}));
    CPropSubQuestSummary::GetInstance()->SetFileName("configure/propsubquestsummary.dat");
    ASSERT_TRUE(CPropSubQuestSummary::GetInstance()->Load());
    struct Case {
        const char* name{};
        QuestId quest;
        uint8_t summary{};
        bool closes{};
        const char* opens{};
    };
    // Only the last case sends: the server then holds its packet alone.
    const Case cases[] = {
        {"may begin: the button is disabled", {2, 4}, 0, false, nullptr},
        {"objectives met: the button is disabled", {2, 3}, 0, false, nullptr},
        {"in progress, its summary names a window: that window", {2, 2}, 7, true, "CWndQuestPopup"},
        {"in progress, its summary's frame names no window: closed all the same", {2, 2}, 8, true, nullptr},
        {"in progress without a summary: the way is asked", {2, 2}, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPropQuest::GetInstance()->GetQuest(2, 2)->bySummaryLink = c.summary;
        CWndQuest* book = OpenBook(CWndQuest::kTabSub);
        ASSERT_NE(book, nullptr);
        CTabSubQuest* page = CTabSubQuest::GetInstance();
        ASSERT_NE(page, nullptr);
        TapRow(page, c.quest);
        ASSERT_EQ(page->GetSelectQuest(), c.quest);
        m_stage->Tap(page->GetNodeAt(CTabSubQuest::kGoButton));
        m_stage->Settle();
        EXPECT_EQ(CWndQuest::GetInstance() == nullptr, c.closes);
        EXPECT_EQ(CWndQuestPopup::GetInstance() != nullptr, c.opens != nullptr);
        CRootLayer::GetInstance()->DeleteFrame("CWndQuestPopup");
        CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
    }
    // 2/2 has no end condition: the way to its end (mode 2).
    ASSERT_TRUE(m_game.waitReceived(1));
    const std::vector<NetPacket> got = m_game.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 344);
    EXPECT_EQ(got[0].body, (Bytes{0x02, 0x00, 0x02, 0x00, 0x02}));
}

TEST_F(QuestBookTest, ALockedTabExplainsItselfAndPutsTheTabBeforeItBack) {
    // Daily quests (16) open, local quests (14) not released yet.
    ContentsOpenRecord daily, local;
    daily.index = CWndQuest::kContentDaily;
    local.index = CWndQuest::kContentLocal, local.available = false;
    m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile({daily, local}));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
    auto mainPageShows = [] {
        CTabMainQuest* page = CTabMainQuest::GetInstance();
        return page && page->isVisible();
    };
    auto tap = [&](CWndQuest* book, int tab) {
        m_stage->Tap(book->GetNodeAt(static_cast<unsigned>(tab)));
        m_stage->Settle();
    };
    auto dismissAlert = [&] {
        const bool shown = CWndAlert::GetInstance() != nullptr;
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        m_stage->Settle();
        return shown;
    };

    CWndQuest* book = OpenBook(CWndQuest::kTabMain);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(mainPageShows());
    tap(book, CWndQuest::kTabLocal);
    EXPECT_TRUE(dismissAlert()) << "the lock is explained";
    EXPECT_TRUE(mainPageShows()) << "the page before stays";
    EXPECT_EQ(book->GetSelectTab(), CWndQuest::kTabMain);
    // The open daily tab is taken (its page comes later: none shows); the locked one goes back to it.
    tap(book, CWndQuest::kTabDaily);
    EXPECT_FALSE(dismissAlert());
    EXPECT_EQ(book->GetSelectTab(), CWndQuest::kTabDaily);
    EXPECT_FALSE(mainPageShows());
    tap(book, CWndQuest::kTabLocal);
    EXPECT_TRUE(dismissAlert());
    EXPECT_EQ(book->GetSelectTab(), CWndQuest::kTabDaily);
    EXPECT_FALSE(mainPageShows());
    tap(book, CWndQuest::kTabMain);
    EXPECT_TRUE(mainPageShows());
    CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
    m_stage->Settle();

    // A book on no tab yet: the locked tab leaves it showing no page.
    book = dynamic_cast<CWndQuest*>(CRootLayer::GetInstance()->OpenUIFrame("CWndQuest", 0, true, false));
    ASSERT_NE(book, nullptr);
    m_stage->Settle();
    tap(book, CWndQuest::kTabLocal);
    EXPECT_TRUE(dismissAlert());
    EXPECT_EQ(CTabMainQuest::GetInstance(), nullptr);
    EXPECT_EQ(book->GetSelectTab(), 0);
}

// The tracker's local rows: a local quest opens the quest popup on it, the invitation row (no quest)
// the book on its local tab.
TEST_F(QuestBookTest, ALocalRowOpensItsQuestsPopupAndTheInvitationTheBooksLocalTab) {
    EXPECT_TRUE(QuestWindows().OpenLocalQuest(0));
    m_stage->Settle();
    ASSERT_NE(CWndQuest::GetInstance(), nullptr);
    EXPECT_EQ(CWndQuest::GetInstance()->GetSelectTab(), CWndQuest::kTabLocal);
    EXPECT_EQ(CWndQuest::m_selectQuestIndex, 0);
    CRootLayer::GetInstance()->DeleteFrame("CWndQuest");

    EXPECT_TRUE(QuestWindows().OpenLocalQuest(3));
    m_stage->Settle();
    ASSERT_NE(CWndQuestPopup::GetInstance(), nullptr);
    EXPECT_EQ(CWndQuestPopup::GetInstance()->GetPopupKind(), 1) << "the local quest form";
    EXPECT_EQ(CWndQuest::GetInstance(), nullptr);
}
