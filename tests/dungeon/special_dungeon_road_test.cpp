// The special and virtual dungeons against the game server's answers on 127.0.0.1: the server lets
// some friends be invited, lists its public rooms and joins one, lets a dungeon be created and reports
// its stage, and charges training time; every step succeeds on what the server received and answered.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "dungeon/WndVirtualDungeon.h"
#include "features/PropCashItem.h"
#include "features/PropSpecialDungeon.h"
#include "features/PropVirtualDungeon.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "social/Friends.h"
#include "support/DungeonAnswers.h"
#include "support/FeatureTableWriter.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using namespace umbtest;

namespace {

// The tests load a property table built in memory, script a local server's answers, open the real
// windows and press their controls by id. They then check what the windows and dungeon singletons
// show, and the packets the server received. Replies are handled while frames run, so a press
// whose effect depends on an answer is followed by a wait on that effect. The table, the friends
// and the server script have to be in place before a window opens, and the fixture clears the
// shared singletons around each test.
constexpr int kZone = 1300, kTicket = 9300;

class SpecialDungeonRoadTest : public DungeonStage {
protected:
    void SetUp() override {
        DungeonStage::SetUp();
        // The singletons outlive a single test, so stage, invite list and friends are dropped here
        // rather than inherited from the test before.
        CSpecialDungeon::DestroyInstance();
        CVirtualDungeon::DestroyInstance();
        CFriends::GetInstance()->Clear();
        // Level 50 clears the entry level of 30 that the first test writes into its table.
        m_user.SetLevel(50);
        m_user.GetInventory()->SetPackSize(10);
        // Moves the clock far beyond the five-second gap that holds back a repeated invite
        // request.
        plat::core::Clock::advance(1000.0);
    }
    void TearDown() override {
        // The frames go first, while the dungeon objects and tables behind them still exist.
        for (const char* name : {"CWndMainSpecialDungeon", "CWndMainVirtualDungeon", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        CWallet::GetInstance()->SetCash(m_keptCash);
        CSpecialDungeon::DestroyInstance();
        CVirtualDungeon::DestroyInstance();
        CPropSpecialDungeon::DestroyInstance();
        CPropVirtualDungeon::DestroyInstance();
        CPropCashItem::DestroyInstance();
        CFriends::GetInstance()->Clear();
        DungeonStage::TearDown();
    }
    // Needed after any press that sends: the answer is not there yet when Press returns. Callers
    // assert the result before they use what the answer creates.
    bool Until(const std::function<bool()>& done) { return FramesUntilAnswered(m_host, done); }
    // Hands the event straight to the window's handler, so no touch or hit test is involved. A
    // list row is a frame layer too and can be pressed in the same way.
    static void Press(CFrameLayer* window, int id) {
        CEvent event(id, window->GetNodeAt(static_cast<unsigned>(id)), 0);
        window->OnControlEventHandler(&event);
    }
    // Collects the frame layers of type T from the panels in list 1423, in list order, and skips
    // other items. A missing list gives an empty vector, so callers assert the size before they
    // index. The pointers are borrowed from the window.
    template <class T> static std::vector<T*> Rows(CFrameLayer* window) {
        std::vector<T*> rows;
        if (auto* list = dynamic_cast<CListControl*>(window->GetControlAt(1423)))
            for (plat::scene::Node* item : list->GetListItems())
                if (auto* panel = dynamic_cast<CPanelControl*>(item))
                    if (T* row = dynamic_cast<T*>(panel->GetFrameLayer())) rows.push_back(row);
        return rows;
    }
    // Read when the fixture is constructed, before a test body sets its own cash, so TearDown can
    // put the wallet back.
    uint64_t m_keptCash = CWallet::GetInstance()->GetCash();
};

TEST_F(SpecialDungeonRoadTest, CreateInvitesWhomTheServerAllowsListsRoomsAndJoins) {
    SpecialDungeonFile file;
    file.clearMax = 5, file.inviteMax = 4;
    PropSpecialDungeon easy;
    easy.zoneId = kZone, easy.entryLevel = 30, easy.entryItem = kTicket, easy.shown1 = 1, easy.spare = 1;
    // All eight entries share one zone, so the create request must name kZone whichever entry the
    // window has selected.
    file.dungeons = {easy, easy, easy, easy, easy, easy, easy, easy};
    const std::string bytes = BuildSpecialDungeonFile(file);
    BodyReader table(Bytes(bytes.begin(), bytes.end()));
    CPropSpecialDungeon::GetInstance()->Load(table.ar);
    // One item with the id the table gives as entryItem, placed in the first slot of the bag.
    CItem ticket(kTicket);
    ticket.SetId(0x9100);
    ticket.SetItemNum(1);
    m_user.GetInventory()->SetItemAt(0, &ticket);
    // Added out of order on purpose, so the ascending ids in the 3136 request prove that the
    // client sorts them.
    for (uint64_t id : {0x10u, 0x2u, 0x7u}) {
        CFriends::Friend entry;
        entry.nId = id, entry.nLevel = 40, entry.bOnline = true, entry.strName = "F" + std::to_string(id);
        CFriends::GetInstance()->AddFriend(entry);
    }
    DungeonAnswers::Setup setup;
    setup.zone = kZone;
    // Leaves out 0x7, the middle id. Plain id order would put it second, so finding it last shows
    // that invitable friends are listed first.
    setup.invitable = {0x2, 0x10};
    SpecialDungeonRoom six{41, {}};
    // Six members, one more than the 5 shown as the room's limit, so the label has to read 6/5
    // without clamping.
    for (int m = 0; m < 6; ++m) six.members.push_back({2, static_cast<uint16_t>(40 + m), "M" + std::to_string(m), m});
    setup.rooms = {six, {42, {{3, 55, "Solo", 0}}}};
    DungeonAnswers server(setup);
    server.Serve(m_game);

    ASSERT_NE(OPEN_UIFRAME("CWndMainSpecialDungeon", 0, true, true), nullptr);
    CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    Press(info, 1043);
    ASSERT_TRUE(Until([] { return CWndMainSpecialDungeonInfo2::GetInstance() != nullptr; })) << "3136 answered";
    CWndMainSpecialDungeonInfo2* page = CWndMainSpecialDungeonInfo2::GetInstance();
    const auto rows = Rows<CWndMainSpecialDungeonInfo2Panel>(page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->IsInvitable() && rows[1]->IsInvitable());
    EXPECT_FALSE(rows[2]->IsInvitable());
    EXPECT_EQ(rows[2]->GetUserId(), 0x7u) << "the friend the server did not return comes last";
    // Marks the two invitable friends. The create request checked below carries exactly these ids
    // and a true flag.
    Press(rows[0], 1144);
    Press(rows[1], 1144);
    Press(page, 1144);
    Press(page, 1043);
    ASSERT_TRUE(Until([] { return CSpecialDungeon::GetInstance()->GetStage() == 1; })) << "3137 answered with 3144";
    EXPECT_EQ(CSpecialDungeon::GetInstance()->GetRemainTime(), 600);

    Press(info, 1054);
    ASSERT_TRUE(Until([] { return CWndMainSpecialDungeonList::GetInstance() != nullptr; })) << "3138 answered";
    const auto roomRows = Rows<CWndMainSpecialDungeonListPanel>(CWndMainSpecialDungeonList::GetInstance());
    ASSERT_EQ(roomRows.size(), 2u);
    EXPECT_EQ(LabelText(roomRows[0], 1393), "6/5");
    // The second row is room 42, which is the id the join request has to carry.
    Press(roomRows[1], 1043);

    const std::vector<NetPacket> got = Received(4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].code, 3136);
    EXPECT_EQ(got[0].body, Body().u16(3).u64(0x2).u64(0x7).u64(0x10).operator Bytes()) << "ids ascending";
    EXPECT_EQ(got[1].code, 3137);
    // Zone, flag, a one-byte count, then the ids. The invite list request above uses a two-byte
    // count instead.
    EXPECT_EQ(got[1].body, Body().i32(kZone).b(true).u8(2).u64(0x2).u64(0x10).operator Bytes());
    EXPECT_EQ(got[2].code, 3138);
    EXPECT_EQ(got[3].code, 3142);
    EXPECT_EQ(got[3].body, (Bytes{42, 0, 0, 0}));
}

TEST_F(SpecialDungeonRoadTest, ChargedTrainingTimeComesBackFromTheServer) {
    VirtualDungeonFile file;
    file.dailyFree = 60, file.extensionCash = 5, file.extensionMax = 600;
    const std::string bytes = BuildVirtualDungeonFile(file);
    BodyReader table(Bytes(bytes.begin(), bytes.end()));
    CPropVirtualDungeon::GetInstance()->Load(table.ar);
    CWallet::GetInstance()->SetCash(10000);
    DungeonAnswers::Setup setup;
    setup.freeSeconds = 600, setup.cashSeconds = 0;
    DungeonAnswers server(setup);
    server.Serve(m_game);
    // Gives the client the same budgets the scripted server starts from, 600 s free and none
    // charged.
    CVirtualDungeon::GetInstance()->SetTimes(600, 0);

    auto* window = dynamic_cast<CWndMainVirtualDungeon*>(OPEN_UIFRAME("CWndMainVirtualDungeon", 0, true, true));
    ASSERT_NE(window, nullptr);
    window->ChargingTrainingTime();
    CWndMainVirtualDungeonPopup* popup = CWndMainVirtualDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    // Three presses raise the amount to 3 hours: the request carries the byte 3 and the server
    // adds 3 * 3600 = 10800 s.
    for (int i = 0; i < 3; ++i) Press(popup, 1055);
    Press(popup, 1043);
    ASSERT_TRUE(Until([] { return CWndMainVirtualDungeonPopup::GetInstance() == nullptr; })) << "3154 closes the popup";
    EXPECT_EQ(server.CashSeconds(), 3 * 3600);
    EXPECT_EQ(CVirtualDungeon::GetInstance()->GetremainCashTime(), 3 * 3600);
    // 10800 s is shown as 180 minutes and 0 seconds, not folded into hours, and the 600 free
    // seconds are not part of it.
    EXPECT_EQ(LabelText(window, 1409), "180분 0초");
    Press(window, 1057);
    // The enter request may still be on its way, so the comparison waits until the server holds
    // both packets.
    ASSERT_TRUE(Until([&] { return m_game.receivedCount() >= 2; }));
    ExpectReceived(m_game, {{3156, {3}}, {3152, {}}});
}

} // namespace
