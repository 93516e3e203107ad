// The labyrinth windows as the player meets them: the area panels of each labyrinth, the weekly
// countdown, time charging and the entry popup's checks as the server receives the requests, and the
// drop and reward lists, over a labyrinth table written here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/WndLabyrinth.h"
#include "features/PropLabyrinth.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/WndMinimap.h"
#include "platform/core/clock.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "system/WndNoticeSystem.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using namespace umbtest;

namespace {

// In table order: Menegroth, hell garden, lost shelter. LoadTable gives each area the item at its
// own index.
constexpr int kChargeItems[3] = {9100, 9101, 9102};
constexpr int kTicket = 9200;

// Type 24 is Menegroth, 25 the hell garden and 28 the lost shelter. The two shown numbers are
// scaled differently, 10 and 100 for id 1, so swapped labels would be noticed. The image name also
// forms the picture file's name in the strip test.
PropLabyrinth Area(int id, int type, int zone) {
    PropLabyrinth record;
    record.id = id, record.instanceType = type, record.zoneId = zone;
    record.shown1 = id * 10, record.shown2 = id * 100;
    record.image = "area" + std::to_string(id);
    return record;
}

// Opens the labyrinth windows over a table that each test writes for itself, and drives them by
// button ids. Times and war records arrive as messages, as they do in play, and the results are
// read from labels, list keys, notices and the requests the server received.
class LabyrinthWindowsTest : public DungeonStage {
protected:
    void SetUp() override {
        DungeonStage::SetUp();
        CLabyrinth::DestroyInstance();
        m_user.SetRace(1);
        m_user.GetInventory()->SetPackSize(10);
        // The wallet is shared beyond this fixture, so its gold is kept here and put back in
        // TearDown.
        m_keptGold = CWallet::GetInstance()->GetGold();
    }
    // The windows are deleted first, because they show the state and the table that are destroyed
    // after them.
    void TearDown() override {
        for (const char* name : {"CWndLabyrinthMenegros", "CWndLabyrinthHellgarden", "CWndLabyrinthLostshalter",
                                 "CWndLabyrinthWindow", "CWndAlert", "CWndNoticeSystem"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        CWallet::GetInstance()->SetGold(m_keptGold);
        CLabyrinth::DestroyInstance();
        CPropLabyrinth::DestroyInstance();
        DungeonStage::TearDown();
    }

    // Menegroth 20 h, hell garden 30 h, lost shelter 30 h, each with its charge item.
    static void LoadTable(const std::vector<PropLabyrinth>& records,
                          const std::vector<PropLabyrinthReward>& rewards = {}) {
        // Builds a complete file and sends it through the real loader. Hours and charge items are
        // fixed here: the charging test's arithmetic rests on 20 hours for Menegroth and 30 for
        // the lost shelter.
        LabyrinthFile file;
        const int hours[3] = {20, 30, 30};
        for (int a = 0; a < 3; ++a) file.areas[a] = {hours[a], kChargeItems[a], 0, {0, 0}};
        file.labyrinths = records;
        file.rewards = rewards;
        const std::string bytes = BuildLabyrinthFile(file);
        Bytes body(bytes.begin(), bytes.end());
        BodyReader in(body);
        CPropLabyrinth::GetInstance()->Load(in.ar);
    }
    // Puts a stack into the next slot, with an id derived from that slot so that ids differ. A
    // test that empties the bag must also set m_nextSlot back to 0, or it would go on filling
    // later slots.
    void Hold(int itemIndex, int count) {
        CItem item(itemIndex);
        item.SetId(0x9000 + static_cast<unsigned>(m_nextSlot));
        item.SetItemNum(count);
        m_user.GetInventory()->SetItemAt(m_nextSlot++, &item);
    }
    // The times go through message 3171, so an open window is told of the change just as it would
    // be by the server.
    static void SetTimes(unsigned menegroth, unsigned hellgarden, unsigned lostshelter) {
        Deliver(3171, Body().u32(menegroth).u32(hellgarden).u32(lostshelter));
    }
    template <class T> static T* Open(const char* name) { return dynamic_cast<T*>(OPEN_UIFRAME(name, 0, true, true)); }
    // "(none)" stands for a missing gauge or label, so that a failed lookup can't be taken for an
    // empty text.
    static std::string GaugeText(CFrameLayer* window) {
        auto* gauge = dynamic_cast<CProgressBar*>(window->GetControlAt(1555));
        return gauge && gauge->GetLabel() ? gauge->GetLabel()->getString() : "(none)";
    }
    static CListControl* ListOf(CFrameLayer* window) { return dynamic_cast<CListControl*>(window->GetControlAt(1423)); }
    // Gives the tags of the rows in list order. A missing list yields an empty result, so tests
    // that expect no keys should first be sure of the window.
    static std::vector<int> Keys(CFrameLayer* window) {
        std::vector<int> keys;
        if (CListControl* list = ListOf(window))
            for (plat::scene::Node* row : list->GetListItems()) keys.push_back(row->getTag());
        return keys;
    }
    template <class T> static T* Panel(CFrameLayer* window, int key) {
        CListControl* list = ListOf(window);
        return list ? dynamic_cast<T*>(list->FindFrameLayerAt(key)) : nullptr;
    }
    // No notice window means no notices, so a test can compare with an empty list without checking
    // for the window.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        if (CWndNoticeSystem* window = CWndNoticeSystem::GetInstance())
            for (const auto& notice : window->GetNotices()) texts.push_back(notice.strText);
        return texts;
    }

    // Adds layouts to those of the base stage: the item tooltip for the tooltip test and the
    // add-on panel for the war test.
    std::vector<UiWindow> MoreLayouts() const override {
        std::vector<UiWindow> layouts = ItemTooltipLayouts();
        UiWindow addon; // the minimap's add-on panel, which reports the hell garden's war
        addon.id = static_cast<int16_t>(CWndMinimapAddinfo01::kFrameId);
        addon.width = 240, addon.height = 50;
        layouts.push_back(addon);
        return layouts;
    }

    int m_nextSlot = 0;
    uint64_t m_keptGold = 0;
};

TEST_F(LabyrinthWindowsTest, MenegrothListsItsAreasByTableIndexAndCountsDownOnlyInside) {
    PropLabyrinth ticketed = Area(1, 24, 1300);
    ticketed.entryItem = kTicket, ticketed.entryItemCount = 3, ticketed.rewardId = 0;
    PropLabyrinth golden = Area(3, 24, 1302);
    golden.goldCost = 12000, golden.rewardId = 5;
    // The table mixes the three types on purpose. Menegroth's areas are at indices 0 and 2, so
    // keys counted within the filtered list would come out as 0 and 1 and fail.
    LoadTable({ticketed, Area(2, 25, 1301), golden, Area(4, 28, 1303)});
    SetTimes(3600, 5000, 0);

    auto* window = Open<CWndLabyrinthMenegros>("CWndLabyrinthMenegros");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Keys(window), (std::vector<int>{0, 2})) << "only Menegroth areas, keyed by their table index";
    auto* first = Panel<CWndLabyrinthMenegrosInfo>(window, 0);
    auto* second = Panel<CWndLabyrinthMenegrosInfo>(window, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(LabelText(first, 1393), "100");
    EXPECT_EQ(LabelText(first, 1407), "10");
    EXPECT_EQ(LabelText(first, 1408), "3") << "tickets when there is no gold cost";
    EXPECT_EQ(LabelText(second, 1408), "12,000");
    EXPECT_FALSE(Shown(first, 1529)) << "no reward, no mark";
    EXPECT_TRUE(Shown(second, 1529));

    EXPECT_EQ(GaugeText(window), "남은 시간 : 1시간 0분");
    plat::core::Clock::advance(1.0);
    // One second has passed since the times arrived, yet the gauge still shows the full hour,
    // because the player is in no labyrinth zone.
    window->UpdateTime();
    EXPECT_EQ(GaugeText(window), "남은 시간 : 1시간 0분") << "outside the labyrinth the time stands still";
    EnterZone(1300, 24);
    window->UpdateTime();
    // On entering, the second spent outside is subtracted at once, since the time runs from the
    // stamp of the message: 3600 - 1 is 59 minutes 59 seconds.
    EXPECT_EQ(GaugeText(window), "남은 시간 : 59분 59초");

    // A new time from the server rebuilds the panels at once.
    SetTimes(61, 0, 0);
    // UpdateTime isn't called here, so the message itself must have refreshed the gauge. The
    // panels are rebuilt too, and the pointers taken above may only be compared from now on, not
    // followed.
    EXPECT_EQ(GaugeText(window), "남은 시간 : 1분 1초");
    EXPECT_NE(Panel<CWndLabyrinthMenegrosInfo>(window, 0), first);
}

TEST_F(LabyrinthWindowsTest, CountdownTextsAndNegativeTimes) {
    // From one hour on the text shows hours and minutes and drops the seconds: 90061 is 25 hours,
    // 1 minute and 1 second, and hours aren't turned into days. Below an hour it shows minutes and
    // seconds, and negative times read as zero.
    const std::pair<int, const char*> cases[] = {
        {3600, "남은 시간 : 1시간 0분"},   {3599, "남은 시간 : 59분 59초"}, {61, "남은 시간 : 1분 1초"},
        {90061, "남은 시간 : 25시간 1분"}, {0, "남은 시간 : 0분 0초"},      {-5, "남은 시간 : 0분 0초"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(LabyrinthTimeText(seconds), text);
    }
}

TEST_F(LabyrinthWindowsTest, ChargingSendsWhatTheItemsAndTheMissingHoursAllow) {
    LoadTable({Area(1, 24, 1300), Area(2, 28, 1303)});
    struct Case {
        const char* what;
        int contentType;
        unsigned left;
        int held;
        int button;
        Bytes sent; // empty: refused
        const char* notice;
    };
    // Only whole missing hours can be charged. With 17.5 of 20 hours left, 2.5 are missing, so
    // five items still send 2. With 39599 seconds left of 30 hours, 68401 are missing, which is 19
    // whole hours: seven items send 7, and twenty-five send 19. At 19 hours and one second, less
    // than an hour is missing and the charge is refused.
    const Case cases[] = {
        {"one of five", 24, 17 * 3600 + 1800, 5, 1043, {24, 1}, nullptr},
        {"most of five", 24, 17 * 3600 + 1800, 5, 1054, {24, 2}, nullptr},
        {"most of seven", 28, 39599, 7, 1054, {28, 7}, nullptr},
        {"most of twenty-five", 28, 39599, 25, 1054, {28, 19}, nullptr},
        {"under an hour missing",
         24,
         19 * 3600 + 1,
         5,
         1054,
         {},
         "이용 시간이 많이 남아 시간 충전을 진행 할 수 없습니다."},
        {"above the maximum", 24, 22 * 3600, 5, 1043, {}, "이용 시간이 많이 남아 시간 충전을 진행 할 수 없습니다."},
        {"no items", 28, 39599, 0, 1043, {}, "충전 아이템이 부족합니다."},
    };
    auto* window = Open<CWndLabyrinthMenegros>("CWndLabyrinthMenegros");
    ASSERT_NE(window, nullptr);
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the size to 0 and back empties the bag, so items from the case before don't
        // count towards this one.
        m_user.GetInventory()->SetPackSize(0);
        m_user.GetInventory()->SetPackSize(10);
        m_nextSlot = 0;
        if (c.held) Hold(kChargeItems[c.contentType == 24 ? 0 : 2], c.held);
        // The same time goes to Menegroth and the lost shelter, so a case works for either content
        // type.
        SetTimes(c.left, 0, c.left);
        window->CreateTimeChargingWindow();
        CWndLabyrinthMenegrosTime* charging = CWndLabyrinthMenegrosTime::GetInstance();
        ASSERT_NE(charging, nullptr);
        charging->SetContentType(c.contentType);
        // Old notices are removed before the click, so the list below holds only what this case
        // caused.
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        charging->OnButtonClickFunc(c.button);
        if (c.sent.empty()) {
            EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
        } else {
            ++sent;
            // The server receives on its own connection, so the test waits for the expected number
            // of requests before it looks at the last one.
            ASSERT_TRUE(m_game.waitReceived(sent));
            EXPECT_EQ(m_game.received().back().code, 3170);
            EXPECT_EQ(m_game.received().back().body, c.sent);
        }
    }
    // A refused charge sent nothing: the last request is still the last charge.
    EXPECT_EQ(m_game.received().size(), sent);
    window->CreateTimeChargingWindow();
    // The last case left the content type at 28. A return to 24 shows that the window was made
    // anew with Menegroth's type and not merely shown again.
    EXPECT_EQ(CWndLabyrinthMenegrosTime::GetInstance()->GetContentType(), 24) << "one window, made again";
}

// The labyrinths' items in the item tooltip: each opens its labyrinth's window, and the time-charging
// ones its time charging over it.
TEST_F(LabyrinthWindowsTest, TheTooltipsLabyrinthItemsOpenTheirWindowAndTheChargingOnesItsTimeCharging) {
    LoadTable({Area(1, 24, 1300), Area(2, 25, 1301), Area(3, 28, 1303)});
    m_dir.write("configure/propitem.dat", umbtest::items::BuildTable());
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    const struct {
        short kind2;
        const char* window;
        int charging; // the time charging's content type, 0: none opened
    } cases[] = {
        {909, "CWndLabyrinthMenegros", 24},    {912, "CWndLabyrinthMenegros", 0},
        {910, "CWndLabyrinthHellgarden", 25},  {914, "CWndLabyrinthHellgarden", 0},
        {915, "CWndLabyrinthLostshalter", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind2);
        // The same potion plays all five kinds: its record in the loaded table is changed before
        // the item is put into the bag and its tooltip opened.
        CPropItem::GetInstance()->GetPropItem(umbtest::items::kPotion)->itemKind2 = c.kind2;
        m_user.GetInventory()->SetPackSize(0);
        m_user.GetInventory()->SetPackSize(10);
        m_nextSlot = 0;
        Hold(umbtest::items::kPotion, 1);
        CWndItemTooltip* tooltip =
            CWndItemTooltip::OpenWindow(3, m_user.GetInventory()->GetItemAt(0), nullptr, nullptr, nullptr);
        ASSERT_NE(tooltip, nullptr);
        ASSERT_NE(tooltip->GetBody(), nullptr);
        tooltip->GetBody()->OnButton_Use(nullptr);
        CFrameLayer* window = CRootLayer::GetInstance()->FindFrame(c.window);
        ASSERT_NE(window, nullptr);
        CWndLabyrinthMenegrosTime* charging = CWndLabyrinthMenegrosTime::GetInstance();
        if (c.charging == 0) {
            // This also fails if the charging window of the case before is still there, so it
            // checks the clean-up between cases as well.
            EXPECT_EQ(charging, nullptr);
        } else {
            ASSERT_NE(charging, nullptr);
            EXPECT_EQ(charging->GetContentType(), c.charging);
            EXPECT_EQ(charging->getParent(), window) << "made under the labyrinth's window";
        }
        CRootLayer::GetInstance()->DeleteFrame(c.window);
        // Two frames run after the delete, so the closed window is gone before the next case looks
        // for its own.
        m_host.frames(2, 1.0f / 30);
    }
}

TEST_F(LabyrinthWindowsTest, EntryChecksGoldThenTicketsThenTheHoldingRace) {
    PropLabyrinth golden = Area(7, 24, 1300);
    golden.goldCost = 5000;
    PropLabyrinth ticketed = Area(8, 24, 1301);
    ticketed.entryItem = kTicket, ticketed.entryItemCount = 2;
    PropLabyrinth garden = Area(9, 25, 1302);
    LoadTable({golden, ticketed, garden});
    m_dir.write("configure/text.dat", BuildTextFile({{3586, 0, {}, "다른 종족이 점령한 지역입니다.", 0}}));
    ASSERT_TRUE(CPropText::GetInstance()->Load());
    // Race 2 holds zone 1302, without a war. The user's race then decides the two garden cases:
    // race 1 is turned away and race 2 gets in.
    Deliver(3173, Body().u32(1302).u8(2).b(false));
    auto* window = Open<CWndLabyrinthMenegros>("CWndLabyrinthMenegros");
    ASSERT_NE(window, nullptr);
    // Deletes an open popup before making the next one, so pointers from an earlier call must not
    // be used after another. The index is that of the table, not the area id.
    auto openPopup = [&](int tableIndex) {
        if (CWndLabyrinthMenegrosPopup* open = CWndLabyrinthMenegrosPopup::GetInstance()) open->Delete();
        auto* popup = dynamic_cast<CWndLabyrinthMenegrosPopup*>(
            CFrameLayer::CreateSubFrame("CWndLabyrinthMenegrosPopup", window, true));
        if (popup) popup->UpdateInfo(tableIndex);
        return popup;
    };

    struct Case {
        const char* what;
        int tableIndex;
        uint64_t gold;
        int tickets;
        int race;
        const char* notice; // null: none
        const char* box;    // "": none
        bool sends;
    };
    // The limits are tested on both sides: 4999 and 5000 gold for a cost of 5000, one and two
    // tickets for a need of two. Missing gold and tickets are told by a notice, the wrong race by
    // a message box with the text loaded above.
    const Case cases[] = {
        {"one gold short", 0, 4999, 0, 1, "골드가 부족합니다", "", false},
        {"exactly the gold", 0, 5000, 0, 1, nullptr, "", true},
        {"one ticket short", 1, 0, 1, 1, "입장권이 부족합니다", "", false},
        {"enough tickets", 1, 0, 2, 1, nullptr, "", true},
        {"garden of the other race", 2, 0, 0, 1, nullptr, "다른 종족이 점령한 지역입니다.", false},
        {"garden of the own race", 2, 0, 0, 2, nullptr, "", true},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWallet::GetInstance()->SetGold(c.gold);
        m_user.GetInventory()->SetPackSize(0);
        m_user.GetInventory()->SetPackSize(10);
        m_nextSlot = 0;
        if (c.tickets) Hold(kTicket, c.tickets);
        m_user.SetRace(c.race);
        CRootLayer::GetInstance()->DeleteFrame("CWndNoticeSystem");
        CWndLabyrinthMenegrosPopup* popup = openPopup(c.tableIndex);
        ASSERT_NE(popup, nullptr);
        popup->OnButtonClickFunc(1043);
        EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(BoxText(), c.box);
        CloseBox();
        // An accepted entry leaves the popup open after the request has been sent.
        EXPECT_EQ(CWndLabyrinthMenegrosPopup::GetInstance() != nullptr, c.sends) << "a refusal closes the popup";
        if (c.sends) {
            ++sent;
            ASSERT_TRUE(m_game.waitReceived(sent));
            // The request carries the area's id and not its table index: indices 0, 1 and 2 have
            // the ids 7, 8 and 9, sent as two bytes with the low byte first.
            const Bytes id = {static_cast<uint8_t>(LabyrinthRecord(c.tableIndex)->id), 0};
            EXPECT_EQ(m_game.received().back().code, 3168);
            EXPECT_EQ(m_game.received().back().body, id);
        }
    }
    EXPECT_EQ(m_game.received().size(), sent);

    // The cost shown against what the player has.
    CWallet::GetInstance()->SetGold(100);
    CWndLabyrinthMenegrosPopup* popup = openPopup(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(popup, 1393), "5,000");
    auto* cost = dynamic_cast<CLabelControl*>(popup->GetControlAt(1393));
    // The cost turns red because 100 gold is less than the 5000 needed.
    EXPECT_EQ(cost->GetColor(), plat::core::Color3B(255, 0, 0));
    popup = openPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup, 1382));
    EXPECT_FALSE(Shown(popup, 1393));
    CWndLabyrinthMenegrosPopup* plain = openPopup(0);
    ASSERT_NE(plain, nullptr);
    // The height is copied before the garden's popup opens, since opening it deletes this one.
    const float plainY = plain->GetControlAt(1371)->getPositionY();
    popup = openPopup(2);
    EXPECT_FLOAT_EQ(popup->GetControlAt(1371)->getPositionY(), plainY - 55.0f) << "the garden's question moves down";

    // In a phasing zone the popup asks first; its question goes with it.
    m_zone.SetPhasingStatus(true);
    m_user.SetRace(2);
    popup->OnButtonClickFunc(1043);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(m_game.received().size(), sent) << "nothing before the answer";
    // The popup is closed with its question still open. The alert has to go too, because an answer
    // given later would have no popup to act for.
    popup->Delete();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    popup = openPopup(2);
    popup->OnButtonClickFunc(1043);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    // Only the answer sends the request. The count is one above the earlier total, so the question
    // that was dropped with its popup has sent nothing.
    CWndAlert::GetInstance()->OnButtonClickFunc(CWndAlert::ALERT_YES);
    ASSERT_TRUE(m_game.waitReceived(sent + 1));
    EXPECT_EQ(m_game.received().back().code, 3168);
    EXPECT_EQ(m_game.received().back().body, (Bytes{9, 0}));
    m_zone.SetPhasingStatus(false);
}

TEST_F(LabyrinthWindowsTest, DropsByTheirSlotsAndRewardsOfThePlayersRace) {
    PropLabyrinth record = Area(1, 24, 1300);
    // Three of the drop slots are filled, with gaps between them. The rows are keyed by slot, so
    // the expected keys are 0, 3 and 7 and not 0, 1 and 2.
    record.drops[0] = 501, record.drops[3] = 502, record.drops[7] = 503;
    record.rewardId = 44;
    PropLabyrinth bare = Area(2, 24, 1301);
    PropLabyrinthReward reward;
    reward.id = 44;
    // A 0 is an empty place and is skipped. The rewards are numbered through, unlike the drops:
    // two common items plus the five of race 1 give the keys 0 to 6. Had race 2 been taken, there
    // would be only four rows.
    reward.common = {601, 0, 602};
    reward.raceItems[1] = {701, 702, 0, 703, 704, 705};
    reward.raceItems[2] = {801, 802};
    LoadTable({record, bare}, {reward});
    auto* window = Open<CWndLabyrinthMenegros>("CWndLabyrinthMenegros");
    ASSERT_NE(window, nullptr);
    auto* panel = Panel<CWndLabyrinthMenegrosInfo>(window, 0);
    ASSERT_NE(panel, nullptr);
    panel->OnButtonClickFunc(1043);
    CWndLabyrinthMenegrosDrop* drops = CWndLabyrinthMenegrosDrop::GetInstance();
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(Keys(drops), (std::vector<int>{0, 3, 7}));
    EXPECT_TRUE(Shown(drops, 1690));
    drops->OnButtonClickFunc(1690);
    EXPECT_EQ(Keys(drops), (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "two common items, then five of race 1";
    // The row's address is kept to see whether choosing the tab that is already shown builds the
    // list again.
    plat::scene::Node* firstRow = ListOf(drops)->GetItemAt(0);
    drops->SetTab(1);
    EXPECT_EQ(ListOf(drops)->GetItemAt(0), firstRow) << "the shown tab is not rebuilt";

    // The second panel's drops replace the first window.
    auto* other = Panel<CWndLabyrinthMenegrosInfo>(window, 1);
    ASSERT_NE(other, nullptr);
    other->OnButtonClickFunc(1043);
    // The window is asked for again, because the second panel has replaced the first one's and the
    // old pointer no longer counts.
    drops = CWndLabyrinthMenegrosDrop::GetInstance();
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(drops->GetTableIndex(), 1);
    EXPECT_FALSE(Shown(drops, 1690)) << "no reward, no reward tab";
    EXPECT_TRUE(Keys(drops).empty());
}

TEST_F(LabyrinthWindowsTest, HellgardenMarksTheHoldingRaceAndCentresAShortList) {
    LoadTable({Area(1, 25, 1300), Area(2, 25, 1301), Area(3, 24, 1302)});
    // Zone 1300 is held by race 2 in peace, which shows mark 1540 and not 1529. Zone 1301 has a
    // holder too, but its war hides both marks.
    Deliver(3173, Body().u32(1300).u8(2).b(false));
    Deliver(3173, Body().u32(1301).u8(1).b(true));
    auto* window = Open<CWndLabyrinthHellgarden>("CWndLabyrinthHellgarden");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Keys(window), (std::vector<int>{0, 1}));
    auto* held = Panel<CWndLabyrinthHellgardenInfo>(window, 0);
    auto* atWar = Panel<CWndLabyrinthHellgardenInfo>(window, 1);
    ASSERT_TRUE(held && atWar);
    EXPECT_TRUE(Shown(held, 1540));
    EXPECT_FALSE(Shown(held, 1529));
    EXPECT_FALSE(Shown(atWar, 1529)) << "during a war neither mark shows";
    EXPECT_FALSE(Shown(atWar, 1540));
    // The middle of the list is 40 + 1200 / 2 = 640. The two panels are 760 wide together, so half
    // of that to the left puts the list at 260.
    CListControl* list = ListOf(window);
    // The layout puts the list at x 40, 1200 wide; two panels of 380 centre at 640.
    EXPECT_FLOAT_EQ(list->getPositionX(), 640.0f - 380.0f);

    // Three lost-shelter areas keep the layout's place.
    CRootLayer::GetInstance()->DeleteFrame("CWndLabyrinthHellgarden");
    // The new table is loaded only after the hell garden's window is gone, since loading replaces
    // the records that window was built from.
    LoadTable({Area(1, 28, 1300), Area(2, 28, 1301), Area(3, 28, 1302)});
    auto* shelter = Open<CWndLabyrinthLostshalter>("CWndLabyrinthLostshalter");
    ASSERT_NE(shelter, nullptr);
    EXPECT_EQ(Keys(shelter).size(), 3u);
    EXPECT_FLOAT_EQ(ListOf(shelter)->getPositionX(), 40.0f);
}

// Inside the hell garden the time counts down, stands while the minimap's add-on reports a war in the
// zone, and counts again once the add-on is gone.
TEST_F(LabyrinthWindowsTest, HellgardenTimeStandsStillWhileTheAddOnReportsAWar) {
    LoadTable({Area(1, 25, 1300)});
    // The player must be inside the hell garden; outside it the time would stand still anyway and
    // the war would prove nothing.
    EnterZone(1300, 25);
    SetTimes(0, 3600, 0);
    auto* window = Open<CWndLabyrinthHellgarden>("CWndLabyrinthHellgarden");
    ASSERT_NE(window, nullptr);
    plat::core::Clock::advance(1.0);
    window->UpdateTime();
    EXPECT_EQ(GaugeText(window), "남은 시간 : 59분 59초") << "inside, no war: it counts";

    auto* addon = dynamic_cast<CWndMinimapAddinfo01*>(OPEN_UIFRAME("CWndMinimapAddinfo01", 0, false, false));
    ASSERT_NE(addon, nullptr);
    // The add-on is prepared for type 25 and given no war yet, to show that its mere presence
    // doesn't stop the time.
    addon->InitInfo(25);
    window->UpdateTime();
    EXPECT_EQ(GaugeText(window), "남은 시간 : 59분 59초") << "an add-on without a war changes nothing";
    Deliver(3173, Body().u32(1300).u8(2).b(true));
    ASSERT_TRUE(addon->isHellgardenWar());
    window->UpdateTime();
    // The text is taken after the war has been reported, and each of the following three seconds
    // is compared with it.
    const std::string atWar = GaugeText(window);
    for (int second = 0; second < 3; ++second) {
        plat::core::Clock::advance(1.0);
        window->UpdateTime();
        EXPECT_EQ(GaugeText(window), atWar) << "during the war the shown time stands";
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndMinimapAddinfo01");
    ASSERT_EQ(CWndMinimapAddinfo01::GetInstance(), nullptr);
    window->UpdateTime();
    // Only the display stood still. The time kept running from its stamp, so the three seconds of
    // war are missing at once: 3600 - 1 - 3 = 3596, which is 59 minutes 56 seconds.
    EXPECT_EQ(GaugeText(window), "남은 시간 : 59분 56초") << "without the add-on it counts again";
}

TEST_F(LabyrinthWindowsTest, TheMenuHidesTheWorldAndOpensTheChosenLabyrinthUnderIt) {
    LoadTable({Area(1, 24, 1300), Area(2, 25, 1301), Area(3, 28, 1302)});
    // The count is compared with its value before the menu opened and not with a fixed number, so
    // the test doesn't depend on what the stage has already hidden.
    const int visible = CRootLayer::GetZoneVisibleCount();
    auto* menu = Open<CWndLabyrinthWindow>("CWndLabyrinthWindow");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible - 1);
    // The windows don't exist yet, so each button is paired with a function that fetches its
    // window after the click.
    const std::pair<int, std::function<CFrameLayer*()>> buttons[] = {
        {1043, [] { return CWndLabyrinthMenegros::GetInstance(); }},
        {1054, [] { return CWndLabyrinthHellgarden::GetInstance(); }},
        {1055, [] { return CWndLabyrinthLostshalter::GetInstance(); }},
    };
    for (const auto& [button, opened] : buttons) {
        SCOPED_TRACE(button);
        menu->OnButtonClickFunc(button);
        ASSERT_NE(opened(), nullptr);
        EXPECT_EQ(opened()->getParent(), menu) << "a sub-window of the menu";
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndLabyrinthWindow");
    // One frame runs after the delete, so that the menu and its sub-windows are gone before the
    // instances are checked.
    m_host.frame(0);
    EXPECT_EQ(CWndLabyrinthWindow::GetInstance(), nullptr);
    EXPECT_EQ(CWndLabyrinthMenegros::GetInstance(), nullptr) << "its labyrinth windows close with it";
    // The sub-windows close along with the menu. If one of them raised the count as well, it would
    // end above the starting value.
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible) << "restored exactly once";
}

TEST_F(LabyrinthWindowsTest, PictureStripsAreCutInThreeCellsAndAMissingOneKeepsTheLayouts) {
    LoadTable({Area(1, 24, 1300), Area(2, 24, 1301), Area(3, 25, 1302)});
    // A strip of 300 by 80 pixels with four bytes each. The file names end in the record's image
    // name, "area1" and "area3"; area 2 gets no file, so its panel has to fall back.
    std::vector<uint8_t> pixels(300 * 80 * 4, 255);
    m_dir.write("interface/base/menegros/ui_menegros_area1.png", encodePng(pixels, 300, 80, true));
    m_dir.write("interface/base/hellgarden/ui_hellgarden_area3.png", encodePng(pixels, 300, 80, true));
    // Collects left edge, width and height for the normal, selected and disabled image, in that
    // order. A missing button or an image that isn't a sprite gives an empty list, which matches
    // none of the expectations.
    auto cells = [](CFrameLayer* panel) {
        std::vector<float> xs;
        auto* button = panel ? dynamic_cast<CButtonControl*>(panel->GetNodeAt(1054)) : nullptr;
        plat::scene::MenuItemSprite* item = button ? button->GetMenuItem() : nullptr;
        if (!item) return xs;
        for (plat::scene::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            auto* sprite = dynamic_cast<plat::scene::Sprite*>(image);
            if (!sprite) return std::vector<float>{};
            xs.push_back(sprite->getTextureRect().origin.x);
            xs.push_back(sprite->getTextureRect().size.width);
            xs.push_back(sprite->getTextureRect().size.height);
        }
        return xs;
    };
    auto* window = Open<CWndLabyrinthMenegros>("CWndLabyrinthMenegros");
    ASSERT_NE(window, nullptr);
    // Three cells of 100 by 80, starting at 0, 100 and 200. The layout's own images have the same
    // edges but are 40 high, so the height tells which picture a button uses.
    const std::vector<float> strip = {0, 100, 80, 100, 100, 80, 200, 100, 80};
    EXPECT_EQ(cells(Panel<CWndLabyrinthMenegrosInfo>(window, 0)), strip);
    EXPECT_EQ(cells(Panel<CWndLabyrinthMenegrosInfo>(window, 1)),
              (std::vector<float>{0, 100, 40, 100, 100, 40, 200, 100, 40}))
        << "no strip: the layout's button images";
    auto* garden = Open<CWndLabyrinthHellgarden>("CWndLabyrinthHellgarden");
    ASSERT_NE(garden, nullptr);
    // The hell garden's only area here is the third record, so its panel has the key 2. Its strip
    // comes from another folder but is cut the same way.
    EXPECT_EQ(cells(Panel<CWndLabyrinthHellgardenInfo>(garden, 2)), strip);
}

} // namespace
