// The training windows as the player meets them: both budgets and the rates, entering, the charge step
// with its chargeable hours, the charge popup paid with tickets or rubies as the server receives it,
// and the running display inside the zone, over tables written here.
#include <gtest/gtest.h>

#include <string>

#include "controls/ProgressBar.h"
#include "core/Ar.h"
#include "data/ContentsOpenMgr.h"
#include "dungeon/NetMsgVirtualDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndVirtualDungeon.h"
#include "features/PropCashItem.h"
#include "features/PropVirtualDungeon.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "platform/core/clock.h"
#include "support/FeatureTableWriter.h"
#include "support/NoticeHook.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using namespace umbtest;

namespace {

// Links the two tables: the training table names this id as the price of an extension, and the
// price table has its one record under it.
constexpr int kPriceId = 5;

// The notice hook is a plain function and can carry no state, so the texts are kept in a static
// list. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& Refusals() {
    static std::vector<std::string> texts;
    return texts;
}
void RecordNotice(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    Refusals().push_back(text);
}

class VirtualDungeonWindowsTest : public DungeonStage {
protected:
    void SetUp() override {
        DungeonStage::SetUp();
        CVirtualDungeon::DestroyInstance();
        Refusals().clear();
        m_user.GetInventory()->SetPackSize(10);
        // The wallet singleton is not destroyed between tests, so its cash is remembered here and
        // put back in TearDown.
        m_keptCash = CWallet::GetInstance()->GetCash();
        LoadTables(180);
        plat::core::Clock::advance(1000.0);
    }
    void TearDown() override {
        for (const char* name : {"CWndMainVirtualDungeon", "CWndMainVirtualDungeonTime", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        CWallet::GetInstance()->SetCash(m_keptCash);
        CVirtualDungeon::DestroyInstance();
        CPropVirtualDungeon::DestroyInstance();
        CPropCashItem::DestroyInstance();
        DungeonStage::TearDown();
    }
    // 60 free minutes a day, the charged time up to `maxMinutes`; a step costs 100 rubies or 2 tickets.
    static void LoadTables(int maxMinutes) {
        VirtualDungeonFile file;
        // The table counts in minutes while the server's messages count in seconds: the 180 of
        // SetUp is compared with charged times up to 10800.
        file.dailyFree = 60, file.extensionCash = kPriceId, file.extensionTime = 60, file.extensionMax = maxMinutes;
        const std::string bytes = BuildVirtualDungeonFile(file);
        BodyReader in(Bytes(bytes.begin(), bytes.end()));
        CPropVirtualDungeon::GetInstance()->Load(in.ar);
        CashItemFile prices;
        CashItemFile::Price price;
        price.record.id = kPriceId;
        CashItemFile::Step step;
        // The price has a single step, and it serves for each hour bought: three hours cost 300
        // rubies or 6 tickets.
        step.base = 100, step.coins = 2;
        price.steps = {step};
        prices.prices = {price};
        const std::string priceBytes = BuildCashItemFile(prices);
        BodyReader priceIn(Bytes(priceBytes.begin(), priceBytes.end()));
        CPropCashItem::GetInstance()->Load(priceIn.ar);
    }
    void HoldTickets(int count) {
        m_user.GetInventory()->SetPackSize(0);
        m_user.GetInventory()->SetPackSize(10);
        // With 0 the bag stays empty after the resize, rather than holding a stack of no tickets.
        if (count == 0) return;
        CItem item(kVirtualChargeTicket);
        item.SetId(0x9200);
        item.SetItemNum(count);
        m_user.GetInventory()->SetItemAt(0, &item);
    }
    static void Press(CFrameLayer* window, int id) {
        CEvent event(id, window->GetNodeAt(static_cast<unsigned>(id)), 0);
        window->OnControlEventHandler(&event);
    }
    // The "(none)" for a missing bar or label keeps it apart from the empty text, which is what a
    // bar shows once its time has run out.
    static std::string BarText(CFrameLayer* window, int id) {
        auto* bar = dynamic_cast<CProgressBar*>(window->GetControlAt(static_cast<unsigned>(id)));
        return bar && bar->GetLabel() ? bar->GetLabel()->getString() : "(none)";
    }
    static CWndMainVirtualDungeon* Open() {
        return dynamic_cast<CWndMainVirtualDungeon*>(OPEN_UIFRAME("CWndMainVirtualDungeon", 0, true, true));
    }

    // The hook is a fixture member, so it is in place before SetUp runs and stays through
    // TearDown.
    ScopedNoticeHook m_notices{&RecordNotice};
    uint64_t m_keptCash = 0;
};

TEST_F(VirtualDungeonWindowsTest, TrainingWindowShowsTheStoredBudgetsAndEntersWithTimeLeft) {
    Deliver(3154, Body().i32(600).i32(3600));
    CWndMainVirtualDungeon* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LabelText(window, 1408), "10분 0초");
    // This window writes an hour as 60 minutes; the running display further down writes the same
    // 3600 s as one hour and 0 minutes.
    EXPECT_EQ(LabelText(window, 1409), "60분 0초");
    EXPECT_EQ(LabelText(window, 1374), "100%") << "no event: the table's figure plus 100";
    plat::core::Clock::advance(700.0);
    Deliver(3154, Body().i32(0).i32(-5));
    EXPECT_EQ(LabelText(window, 1409), "0분 0초") << "a negative time shows 0";
    // Buttons 1057 and 1055 both ask to enter, and each checks the time itself: two refusals here,
    // and two requests further down.
    Press(window, 1057);
    Press(window, 1055);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"가상수련 시간이 부족하므로 입장할 수 없습니다.",
                                                    "가상수련 시간이 부족하므로 입장할 수 없습니다."}));
    // One second of free time is enough to enter, even with no charged time.
    Deliver(3154, Body().i32(1).i32(0));
    Press(window, 1057);
    Press(window, 1055);
    ExpectReceived(m_game, {{3152, {}}, {3152, {}}});
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    // The badge is looked up before the window closes, so that there is a state for the closing to
    // change to checked.
    notices->CheckGameNotice(21, true);
    window->Delete();
    m_host.frame(0);
    EXPECT_EQ(notices->GetGameNoticeType(21), GAME_NOTICE_CHECKED) << "closing marks the badge seen";
}

TEST_F(VirtualDungeonWindowsTest, ChargeStepOpensThePopupOnlyWithRoomUnderTheMaximum) {
    struct Case {
        int maxMinutes, charged;
        int hours; // -1: refused
    };
    // The room left must be more than one hour. 180 min are 10800 s: less 7200 leaves exactly 3600
    // and is refused, less 7199 leaves 3601 and gives 1. 600 min are 36000 s: less 5400 leaves
    // 30600, or 8.5 hours, cut to 8. A maximum of 60 min is refused even with nothing charged.
    const Case cases[] = {{180, 7200, -1}, {180, 7199, 1}, {600, 5400, 8}, {600, 0, 10}, {60, 0, -1}};
    CWndMainVirtualDungeon* window = Open();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charged);
        LoadTables(c.maxMinutes);
        Refusals().clear();
        Deliver(3154, Body().i32(0).i32(c.charged));
        // From the third case on, this closes the popup that the case before had left open, so the
        // popup checked below belongs to the new budgets.
        EXPECT_EQ(CWndMainVirtualDungeonPopup::GetInstance(), nullptr) << "new budgets close the popup";
        // As the charge ticket's use does once it opened the window.
        ASSERT_NE(CWndItemTooltipWindowBase::GetTrainingOpenedHook(), nullptr);
        CWndItemTooltipWindowBase::GetTrainingOpenedHook()(window);
        CWndMainVirtualDungeonPopup* popup = CWndMainVirtualDungeonPopup::GetInstance();
        if (c.hours < 0) {
            EXPECT_EQ(popup, nullptr);
            EXPECT_EQ(Refusals(), (std::vector<std::string>{"충전이 더이상 불가능합니다."}));
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetMaxCount(), c.hours);
        EXPECT_EQ(LabelText(popup, 1404), "0 / " + std::to_string(c.hours) + " 시간");
    }
}

TEST_F(VirtualDungeonWindowsTest, PopupPaysWithTicketsWhenAnyAreOwnedElseRubies) {
    LoadTables(600);
    Deliver(3154, Body().i32(0).i32(0));
    CWndMainVirtualDungeon* window = Open();
    ASSERT_NE(window, nullptr);
    // Five tickets are one short of the 6 that three hours cost, while the rubies would easily do.
    // The refusal thus shows that owning any ticket fixes the means of payment.
    HoldTickets(5);
    CWallet::GetInstance()->SetCash(10000);
    window->ChargingTrainingTime();
    CWndMainVirtualDungeonPopup* popup = CWndMainVirtualDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    // The slider's position is rounded to the nearest hour: 2.4 gives 2 and 2.6 gives 3.
    popup->SelectFromSlider(2.4f);
    EXPECT_EQ(popup->GetSelectCount(), 2);
    popup->SelectFromSlider(2.6f);
    EXPECT_EQ(popup->GetSelectCount(), 3);
    EXPECT_EQ(LabelText(popup, 1411), "6");
    EXPECT_TRUE(Shown(popup, 1408));
    EXPECT_FALSE(Shown(popup, 1076));
    Press(popup, 1043);
    m_host.frame(0);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{"가상수련장 시간충전권이 부족합니다"})) << "rubies are not asked";
    EXPECT_EQ(CWndMainVirtualDungeonPopup::GetInstance(), nullptr);

    HoldTickets(0);
    window->ChargingTrainingTime();
    popup = CWndMainVirtualDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    Press(popup, 1054);
    EXPECT_EQ(popup->GetSelectCount(), 0) << "never below 0";
    Press(popup, 1043);
    // The one text is still the ticket refusal from before, so confirming 0 hours adds no notice.
    EXPECT_TRUE(Refusals().size() == 1) << "nothing selected: nothing happens";
    for (int i = 0; i < 3; ++i) Press(popup, 1055);
    EXPECT_TRUE(Shown(popup, 1076));
    Press(popup, 1043);
    // The request holds only the number of hours, in one byte; the price is not sent.
    ExpectReceived(m_game, {{3156, {0x03}}});
    EXPECT_NE(CWndMainVirtualDungeonPopup::GetInstance(), nullptr) << "open until new budgets arrive";
    // One ruby less than the 300 that three hours cost. The popup is still open with 3 selected,
    // so the same press now fails on the price alone.
    CWallet::GetInstance()->SetCash(299);
    Press(popup, 1043);
    m_host.frame(0);
    EXPECT_EQ(Refusals().back(), "루비가 부족합니다");
}

TEST_F(VirtualDungeonWindowsTest, DisplayRunsTheFreeTimeDownThenTheChargedTime) {
    Deliver(3154, Body().i32(600).i32(3600));
    Deliver(3155, Body().i32(5).i32(6)); // no display: read and dropped
    auto* display =
        dynamic_cast<CWndMainVirtualDungeonTime*>(OPEN_UIFRAME("CWndMainVirtualDungeonTime", 0, true, true));
    ASSERT_NE(display, nullptr);
    display->InitTimeInfo();
    EXPECT_EQ(BarText(display, 1556), "10분 0초");
    EXPECT_EQ(BarText(display, 1557), "1시간 0분");
    EXPECT_FALSE(Shown(display, 1393));
    // 700 s of quarter-second frames: the first 600 use up the free time and the other 100 come
    // off the charged 3600, leaving 3500 s, or 58 min 20 s.
    for (int frame = 0; frame < 700 * 4; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(BarText(display, 1556), "");
    EXPECT_EQ(BarText(display, 1557), "58분 20초") << "3500 s: the charged time less the overrun";
    Deliver(3155, Body().i32(1234).i32(99));
    CNetMsgVirtualDungeon* handler = CNetMsgVirtualDungeon::GetInstance();
    handler->SendVirtualDungeonOut();
    m_host.frame(0);
    EXPECT_EQ(CWndMainVirtualDungeonTime::GetInstance(), nullptr) << "leaving closes the display first";
    ExpectReceived(m_game, {{3153, {}}});
}

TEST_F(VirtualDungeonWindowsTest, BadgeLightsWithTrainingTimeLeftOutsideTheTrainingHall) {
    // The training content opens at level 20, which lies between the levels 10 and 30 used in the
    // cases.
    std::vector<ContentsOpenRecord> contents(1);
    contents[0].index = 7, contents[0].openLevel = 20;
    m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile(contents));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    // Each unlit case differs from a lit one in a single value: no time, too low a level, or
    // instance 23. Instance 22 stays lit, so it is the training hall that puts the badge out and
    // not instances as such.
    const struct {
        const char* what;
        int level, free, cash, instance;
        bool lit;
    } cases[] = {
        {"free time left", 30, 10, 0, 0, true},
        {"charged time left", 30, 0, 5, 0, true},
        {"no time left", 30, 0, 0, 0, false},
        {"the content not open", 10, 10, 0, 0, false},
        {"inside the training hall", 30, 10, 0, 23, false},
        {"inside another instance", 30, 10, 0, 22, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_user.SetLevel(c.level);
        EnterZone(1055, c.instance);
        CVirtualDungeon::GetInstance()->SetTimes(c.free, c.cash);
        EXPECT_EQ(notices->CheckGameNotice(21, false), c.lit);
    }
    // The fixture's TearDown does not clear this manager, so the table loaded here is dropped by
    // the test itself.
    CContentsOpenMgr::DestroyInstance();
}

} // namespace
