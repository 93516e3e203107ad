// The tier and wanted windows over their layouts, pressed as a player presses them: the wanted page and
// target bodies read from hand-written bytes (their smallest forms, their optional parts, bodies cut
// short), the record pages of each tab, the record popup's registration, the wanted target's move and
// its question, the help call's refusal, the tier window's weekly points and the race-war clock's texts;
// the requests as the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "core/Ar.h"
#include "core/LocalTime.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "features/PropCashItem.h"
#include "features/PropTier.h"
#include "growth/deliver.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "messages/NetGame.h"
#include "net/net_road_fixture.h"
#include "platform/core/clock.h"
#include "platform/scene/menu_item.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "pvp/TierPvP.h"
#include "pvp/WndTierHuds.h"
#include "pvp/WndTierPvPInfo.h"
#include "pvp/WndTierWindow.h"
#include "render/ShaderSprite.h"
#include "shell/Resolution.h"
#include "support/ArenaLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/LoginLayouts.h"
#include "support/TierAnswers.h"
#include "support/TierLayouts.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

using umbtest::ButtonEnabled;
using umbtest::NodeVisible;

constexpr int kRewardItem = 7; // the tier rows' reward items

// A string as the archive lays it out: one length byte, then the bytes.
Bytes Str(const std::string& text) {
    // The length is cut to one byte, so a text must not be longer than 255 bytes.
    Bytes out{static_cast<uint8_t>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Joins the parts in their order, so a body can mix plain bytes with the results of Str and Entry.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// One wanted entry by hand: u64 id | u8 class | u16 level | str name | u32 bounty | bool online.
Bytes Entry(uint8_t idLow, uint8_t cls, uint16_t level, const std::string& name, uint32_t bounty, bool online) {
    // Numbers go low byte first. The id has 0x01 as its top byte, so idLow 4 stands for
    // 0x0100000000000004 and a read of fewer than eight bytes would show. An entry takes 17 bytes
    // plus its name.
    return Cat({{idLow, 0, 0, 0, 0, 0, 0, 0x01},
                {cls, static_cast<uint8_t>(level), static_cast<uint8_t>(level >> 8)},
                Str(name),
                {static_cast<uint8_t>(bounty), static_cast<uint8_t>(bounty >> 8), static_cast<uint8_t>(bounty >> 16),
                 static_cast<uint8_t>(bounty >> 24), static_cast<uint8_t>(online)}});
}

TEST(TierWantedBodies, AWantedPageIsReadAsFarAsItsBytesGo) {
    // A page starts with the number of pages and the page shown, four bytes each, and a count of
    // one byte. In the cut entry the bytes 44 and 1 are level 300, and the name claims 9 bytes
    // where 2 follow.
    const struct {
        const char* what;
        Bytes body;
        bool read;
        int pages, page;
        std::vector<std::string> names;
    } cases[] = {
        {"no entries: the smallest page", {2, 0, 0, 0, 1, 0, 0, 0, 0}, true, 2, 1, {}},
        {"two entries",
         Cat({{3, 0, 0, 0, 2, 0, 0, 0, 2}, Entry(1, 7, 300, "Kai", 1500, true), Entry(2, 1, 9, "", 0, false)}),
         true,
         3,
         2,
         {"Kai", ""}},
        {"a count past the bytes",
         Cat({{3, 0, 0, 0, 2, 0, 0, 0, 5}, Entry(1, 7, 300, "Kai", 1500, true)}),
         false,
         0,
         0,
         {}},
        {"an entry cut short",
         Cat({{3, 0, 0, 0, 2, 0, 0, 0, 1}, Bytes{1, 0, 0, 0, 0, 0, 0, 1, 7, 44, 1, 9, 'K', 'a'}}),
         false,
         0,
         0,
         {}},
        {"no count", {3, 0, 0, 0, 2, 0, 0, 0}, false, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BodyReader in(c.body);
        int pages = 0, page = 0;
        std::vector<CWantedInfo> entries;
        EXPECT_EQ(ReadTierWantedList(in.ar, pages, page, entries), c.read);
        // The names are compared for failed reads too. With a count of 5 and one complete entry
        // the list must come back empty, so a caller does not get part of a page.
        std::vector<std::string> names;
        for (const CWantedInfo& entry : entries) names.push_back(entry.m_strName);
        EXPECT_EQ(names, c.names);
        // After a failed read the two page numbers are left unchecked; only the result and the
        // empty list count.
        if (!c.read) continue;
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(page, c.page);
    }
    // These values need their full width: level 0x1234 has two different bytes, and bounty 70000
    // does not fit in 16 bits, so a field read too narrow or in the wrong byte order fails here.
    BodyReader in(Cat({{1, 0, 0, 0, 1, 0, 0, 0, 1}, Entry(9, 8, 0x1234, "Mo", 70000, false)}));
    int pages = 0, page = 0;
    std::vector<CWantedInfo> entries;
    ASSERT_TRUE(ReadTierWantedList(in.ar, pages, page, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_nUserId, 0x0100000000000009ull);
    EXPECT_EQ(entries[0].m_nClass, 8);
    EXPECT_EQ(entries[0].m_nLevel, 0x1234);
    EXPECT_EQ(entries[0].m_nBounty, 70000);
    EXPECT_FALSE(entries[0].m_bOnline);
}

TEST(TierWantedBodies, AWantedTargetsOnlinePartIsReadOnlyWhenOnline) {
    // The two entries differ only in their last byte, the online flag, and that flag decides
    // whether a place is expected behind them.
    const Bytes online = Entry(4, 2, 50, "Rin", 900, true);
    const Bytes offline = Entry(4, 2, 50, "Rin", 900, false);
    // The zone's bytes 0x10 and 0x27 make 0x2710, which is 10000.
    const Bytes where = Cat({{1}, {0x10, 0x27, 0, 0}, Str("Owls"), {3, 0}}); // traceable, zone 10000, guild, mark 3
    // Each body starts with a found byte. Zero ends it there; otherwise an entry follows, and the
    // place only behind an online one. The cut cases end inside the place and inside the entry.
    const struct {
        const char* what;
        Bytes body;
        bool read, ok, traceable;
        int zone;
        std::string guild;
    } cases[] = {
        {"not found: one byte", {0}, true, false, false, 0, ""},
        {"offline: no place", Cat({{1}, offline}), true, true, false, 0, ""},
        {"online with its place", Cat({{1}, online, where}), true, true, true, 10000, "Owls"},
        {"online, its place cut short", Cat({{1}, online, Bytes{1, 0x10, 0x27}}), false, false, false, 0, ""},
        {"found, the entry cut short", {1, 4, 0, 0}, false, false, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BodyReader in(c.body);
        CWantedTarget target;
        EXPECT_EQ(ReadTierWantedTarget(in.ar, target), c.read);
        // These are checked after failed reads as well. With the place cut short the found byte
        // and the entry were complete, yet the target must still say not found, with no zone and
        // no guild.
        EXPECT_EQ(target.m_bOk, c.ok);
        EXPECT_EQ(target.m_bTraceable, c.traceable);
        EXPECT_EQ(target.m_nZone, c.zone);
        EXPECT_EQ(target.m_strGuild, c.guild);
        if (c.read && c.ok) { EXPECT_EQ(target.m_info.m_strName, "Rin"); }
        // For a good read nothing may be left over. For the offline case this shows that the body
        // really ends with the entry.
        if (c.read) { EXPECT_EQ(in.ar.GetBytesLeft(), 0u) << "read to its end"; }
    }
}

TEST(TierClock, TimesAndTheClocksTextsFollowThePeriods) {
    // Minutes are not turned into hours, so 6000 seconds read 100:00. A negative time, as after a
    // period has just run out, shows as 00:00.
    const struct {
        int seconds;
        const char* text;
    } times[] = {{6000, "100:00"}, {7200, "120:00"}, {59, "00:59"}, {0, "00:00"}, {-5, "00:00"}};
    for (const auto& t : times) EXPECT_EQ(CScript::TimeToDigitalString2(t.seconds), t.text) << t.seconds;

    // The first number is what is left of a running period, the second the time to the next start.
    // With both at 0 the clock is hidden; 480 seconds to the start give 08:00.
    const struct {
        int left, toStart;
        bool shown;
        std::string countdown, timeLeft;
    } ticks[] = {
        {0, 0, false, "", ""},
        {0, 480, true, LocalText("이벤트 시작까지 %s", "08:00"), ""},
        {1800, 0, true, "", "30:00"},
        {1, 300, true, "", "00:01"}, // a running period wins over the next one's countdown
    };
    for (const auto& t : ticks) {
        // One number names both inputs of a failing case: 1 left and 300 to the start give 10300.
        SCOPED_TRACE(t.left * 10000 + t.toStart);
        // Both texts start as "old", so a text that should be empty must really be cleared.
        // Otherwise the countdown would stay beside the time left.
        std::string countdown = "old", timeLeft = "old";
        EXPECT_EQ(CWndRaceWarHud::Texts(t.left, t.toStart, countdown, timeLeft), t.shown);
        EXPECT_EQ(countdown, t.countdown);
        EXPECT_EQ(timeLeft, t.timeLeft);
    }
}

// The base gives the stage, the host that runs frames and the game server. This class adds a
// player, a zone and a tier table, so a test can open a window, press its controls and compare
// what is sent and shown.
class TierWindowsTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgTier::GetInstance()->AddMessage();
        m_player.SetUserId(0x11);
        m_player.SetName("Ann");
        m_player.SetLevel(30);
        m_player.SetClass(1);
        m_player.SetRace(1);
        // The player and the zone are members of the fixture, while the active object and the
        // active zone are global. TearDown therefore unsets both before the members are destroyed.
        m_player.ApplyActiveObj();
        m_field.SetInstanceType(1);
        CWorld::GetInstance()->SetActZone(&m_field);
        ASSERT_TRUE(LoadClassRaces(m_dir));
        TierFile table = SampleTierFile(3);
        // The generated rows of the sample file come first and the tiers with the reward item
        // behind them. The strip test relies on this order for its positions.
        table.settings[0] = 5000;    // the wanted fee
        table.settings[1] = 2000000; // the weekly limit
        for (const PropTier& tier : SampleTiers(kRewardItem)) table.tiers.push_back(tier);
        // The table goes through a real file: it has to be written before Load, and the name set
        // before that. The windows opened later read their fee, limit and tiers from it.
        m_dir.write("configure/proptier.dat", BuildTierFile(table));
        CPropTier::GetInstance()->SetFileName("configure/proptier.dat");
        ASSERT_TRUE(CPropTier::GetInstance()->Load());
        CTierPvP::GetInstance()->Init();
    }
    void TearDown() override {
        // The names are copied first, because deleting a frame changes the map being walked. The
        // windows go before the singletons they show, which are destroyed next.
        std::vector<std::string> open;
        for (const auto& [name, window] : CRootLayer::GetInstance()->GetFrameMap()) open.push_back(name);
        for (const std::string& name : open) CRootLayer::GetInstance()->DeleteFrame(name.c_str());
        CTierPvP::DestroyInstance();
        CTierPoint::DestroyInstance();
        CPropTier::DestroyInstance();
        CPropCashItem::DestroyInstance();
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        NetRoadTest::TearDown();
    }
    std::vector<UiWindow> Layouts() const override {
        std::vector<UiWindow> windows = TierLayouts();
        // Of the arena windows only 1015 is taken over; the others stay out of this stage.
        for (const UiWindow& window : ArenaLayouts())
            if (window.id == 1015) windows.push_back(window);
        return windows;
    }
    std::map<std::string, std::string> StageFiles() const override {
        std::map<std::string, std::string> files = TierImages();
        // emplace keeps an entry that is already there, so where both sets have a file of the same
        // name the tier image wins.
        for (const auto& [name, bytes] : ArenaImages()) files.emplace(name, bytes);
        return files;
    }

    // A press as the player makes it: on a button's picture, on a tab or a check box itself.
    void Tap(CFrameLayer* window, int id) {
        // A missing window gives a null control as well and fails at the next line with the
        // control's number. That ASSERT ends only this helper; the test itself goes on.
        plat::scene::Node* control = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        ASSERT_NE(control, nullptr) << "no control " << id;
        stage->Settle();
        // A button control is pressed through its menu item, the part that takes the touch. The
        // frames afterwards let the press take effect before the test looks at the result.
        if (auto* button = dynamic_cast<CButtonControl*>(control))
            stage->Tap(button->GetMenuItem());
        else
            stage->Tap(control);
        host.frames(2, 1.0f / 30);
    }
    void TapRow(CFrameLayer* window, int list, int tag) {
        auto* rows = dynamic_cast<CListControl*>(window->GetNodeAt(static_cast<unsigned>(list)));
        ASSERT_NE(rows, nullptr);
        // The tag is the row's place in the list, from 0. In the record lists row 0 is the newest
        // record.
        CFrameLayer* row = rows->FindFrameLayerAt(tag);
        ASSERT_NE(row, nullptr) << "no row " << tag;
        stage->Settle();
        stage->Tap(row);
        host.frames(2, 1.0f / 30);
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<none>";
    }
    static std::string ButtonText(CFrameLayer* window, int id) {
        auto* button = dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return button && button->GetLabel() ? button->GetLabel()->getString() : "<none>";
    }
    static int Rows(CFrameLayer* window, int id) {
        auto* list = dynamic_cast<CListControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        // -1 stands for no list at all, so a missing control cannot pass for a list with 0 rows.
        return list ? list->GetListItemCount() : -1;
    }
    // `n` records through 3080, newest last; every `killEvery`-th a kill.
    static void AddRecords(int n, int kills) {
        for (int i = 0; i < n; ++i) {
            PvPRecord record;
            // Records are a minute apart, so the newest-first order is the reverse of i. Every
            // call starts again at the same time and the same name, Foe0.
            record.time = 1700000000 + 60 * i;
            record.cls = i % 2 ? 7 : 2;
            record.level = static_cast<uint32_t>(40 + i);
            record.name = "Foe" + std::to_string(i);
            // The first `kills` records, the oldest ones, are the kills. AddRecords(20, 8) makes
            // Foe0 to Foe7 kills and Foe8 to Foe19 deaths.
            record.kill = i < kills;
            Deliver(3080, TierPvPAddBody(record));
        }
    }

    CUser2D m_player;
    CZone2D m_field;
};

TEST_F(TierWindowsTest, RecordPagesFollowTheirKindsSevenAPage) {
    // Seven records fill one page, the eighth opens a second, and an empty kind still has one.
    // With 20 records and 8 kills that is 3 pages in all, 2 of kills and 2 for the 12 deaths.
    const struct {
        int records, kills, all, killPages, deathPages;
    } cases[] = {{0, 0, 1, 1, 1}, {7, 0, 1, 1, 1}, {8, 8, 2, 2, 1}, {20, 8, 3, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records * 100 + c.kills);
        // Init empties the records of the case before. After the last case nothing is cleared, and
        // the page opened below works on those 20 records.
        CTierPvP::GetInstance()->Init();
        AddRecords(c.records, c.kills);
        EXPECT_EQ(CTierPvP::GetInstance()->GetMaxPage(2), c.all);
        EXPECT_EQ(CTierPvP::GetInstance()->GetMaxPage(1), c.killPages);
        EXPECT_EQ(CTierPvP::GetInstance()->GetMaxPage(0), c.deathPages);
    }

    // On the page: 20 records, 8 kills; the wanted list asked for at once (filter off, page 1).
    ConnectGame();
    OPEN_UIFRAME("CTabTierPvPInfo", 0, true, true);
    CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance();
    ASSERT_NE(page, nullptr);
    game.expectPacket(3082, {0, 1, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
    // This test gives no answer to the request, so the refresh button stays off throughout. The
    // record tabs do not depend on it.
    EXPECT_TRUE(page->IsRequestPending());
    EXPECT_FALSE(ButtonEnabled(page, CTabTierPvPInfo::kRefresh));
    // The rows follow from 8 kills, 12 deaths and 20 records, cut into sevens with the rest on the
    // last page.
    const struct {
        int tab;
        const char* paging;
        std::vector<int> rows; // per page
        bool kills;
    } tabs[] = {{CTabTierPvPInfo::kKillTab, "1/2", {7, 1}, true},
                {CTabTierPvPInfo::kDeathTab, "1/2", {7, 5}, false},
                {CTabTierPvPInfo::kAllTab, "1/3", {7, 7, 6}, false}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        Tap(page, t.tab);
        EXPECT_EQ(Text(page, CTabTierPvPInfo::kRecordPaging), t.paging);
        for (size_t p = 0; p < t.rows.size(); ++p) {
            EXPECT_EQ(Rows(page, CTabTierPvPInfo::kRecordList), t.rows[p]) << "page " << p + 1;
            // Next is pressed on the last page too, so there is one press more than there are
            // pages to turn. The page number checked after the loop shows that this press did
            // nothing.
            Tap(page, CTabTierPvPInfo::kRecordNext);
        }
        EXPECT_EQ(page->GetRecordPage(), static_cast<int>(t.rows.size())) << "no page past the last";
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabTierPvPInfo::kRecordList));
        // Row 0 of the last page is looked at. On the all tab that page holds Foe5 down to Foe0,
        // so the row is a kill there as well, although only the kill tab insists on it.
        auto* row = dynamic_cast<CPanelTierPvPInfoList*>(list->FindFrameLayerAt(0));
        ASSERT_NE(row, nullptr);
        auto* name = dynamic_cast<CLabelControl*>(row->GetNodeAt(CPanelTierPvPInfoList::kName));
        ASSERT_NE(name, nullptr);
        const plat::core::Color3B colour = name->GetLabel()->getColor();
        const bool kill = row->GetRecord()->m_bKill;
        // A kill's name is light blue and a death's red. The expected colour and word come from
        // the row's own record, so one check serves all three tabs.
        EXPECT_EQ(colour, kill ? plat::core::Color3B(128, 128, 255) : plat::core::Color3B(230, 0, 18));
        EXPECT_EQ(Text(row, CPanelTierPvPInfoList::kKind), LocalText(kill ? "처치" : "사망"));
        if (t.kills) { EXPECT_TRUE(kill); }
    }
    // The newest first: the all tab's first row is the last record added.
    Tap(page, CTabTierPvPInfo::kAllTab);
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabTierPvPInfo::kRecordList));
    EXPECT_EQ(Text(list->FindFrameLayerAt(0), CPanelTierPvPInfoList::kName), "Foe19");
    // Levels start at 40 and grow by one with each record, so Foe19 has 59.
    EXPECT_EQ(Text(list->FindFrameLayerAt(0), CPanelTierPvPInfoList::kLevel), "Lv.59");

    // A new record arrives: the page is rebuilt on page 1 of its tab, the newest on top.
    PvPRecord late;
    // The time lies after all the others, so sorting puts this record first.
    late.time = 1800000000, late.name = "Late", late.kill = true;
    Deliver(3080, TierPvPAddBody(late));
    // The list is looked up again because the page has been rebuilt; the old pointer must not be
    // used any more.
    list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabTierPvPInfo::kRecordList));
    EXPECT_EQ(Text(list->FindFrameLayerAt(0), CPanelTierPvPInfoList::kName), "Late");
}

TEST_F(TierWindowsTest, TheWantedPageShowsItsAnswerGreysTheOfflineAndAsksForATouchedRow) {
    ConnectGame();
    OPEN_UIFRAME("CTabTierPvPInfo", 0, true, true);
    CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance();
    ASSERT_NE(page, nullptr);
    // Pressed while the first request waits: nothing more goes.
    Tap(page, CTabTierPvPInfo::kFilter);
    Tap(page, CTabTierPvPInfo::kRefresh);
    game.expectPacket(3082, {0, 1, 0, 0, 0});

    // The answer: no entries, 2 pages.
    EXPECT_EQ(Consumed(3082, {2, 0, 0, 0, 1, 0, 0, 0, 0}), 9u);
    EXPECT_EQ(Text(page, CTabTierPvPInfo::kWantedPaging), "1/2");
    EXPECT_EQ(Rows(page, CTabTierPvPInfo::kWantedList), 0);
    EXPECT_TRUE(ButtonEnabled(page, CTabTierPvPInfo::kWantedNext));

    // The next page, with the filter box's state (checked before): page 2 of two entries.
    Tap(page, CTabTierPvPInfo::kWantedNext);
    game.expectPacket(3082, {1, 2, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
    Deliver(
        3082,
        Cat({{2, 0, 0, 0, 2, 0, 0, 0, 2}, Entry(1, 7, 1300, "Kai", 1234567, true), Entry(2, 1, 9, "Rin", 50, false)}));
    EXPECT_EQ(Text(page, CTabTierPvPInfo::kWantedPaging), "2/2");
    ASSERT_EQ(Rows(page, CTabTierPvPInfo::kWantedList), 2);
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabTierPvPInfo::kWantedList));
    // Takes a row and a label of it and gives the colour drawn. It looks the row up in `list` at
    // each call, so it may be used only while that list stands.
    auto colour = [&](int tag, int id) {
        auto* label = dynamic_cast<CLabelControl*>(list->FindFrameLayerAt(tag)->GetNodeAt(static_cast<unsigned>(id)));
        return label->GetLabel()->getColor();
    };
    EXPECT_EQ(Text(list->FindFrameLayerAt(0), CPanelWanted::kLevel), "Lv.1,300");
    EXPECT_EQ(Text(list->FindFrameLayerAt(0), CPanelWanted::kBounty), "1,234,567");
    // Name, level and bounty are grey for the offline entry in row 1 and must not be grey for the
    // online one in row 0.
    for (int id : {CPanelWanted::kName, CPanelWanted::kLevel, CPanelWanted::kBounty}) {
        EXPECT_NE(colour(0, id), plat::core::Color3B(128, 128, 128)) << id;
        EXPECT_EQ(colour(1, id), plat::core::Color3B(128, 128, 128)) << id;
    }

    // A cut answer is dropped: the rows stay, the buttons come back.
    Tap(page, CTabTierPvPInfo::kRefresh);
    game.expectPacket(3082, {1, 2, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
    // The count says 3 and one entry follows. The two old rows stay, and the wait must still end,
    // or the page's buttons would remain off.
    Deliver(3082, Cat({{2, 0, 0, 0, 2, 0, 0, 0, 3}, Entry(1, 7, 1300, "Kai", 1234567, true)}));
    EXPECT_EQ(Rows(page, CTabTierPvPInfo::kWantedList), 2);
    EXPECT_FALSE(page->IsRequestPending());

    // The offline row touched: its character asked for.
    TapRow(page, CTabTierPvPInfo::kWantedList, 1);
    // Row 1 is Rin, whose id has the low byte 2 and the top byte 1. Being offline does not keep a
    // row from being touched.
    game.expectPacket(3060, {2, 0, 0, 0, 0, 0, 0, 1});
    ASSERT_TRUE(Settle(game));
}

TEST_F(TierWindowsTest, ADeathRecordRegistersItsKillerOnceForTheFee) {
    ConnectGame();
    AddRecords(2, 1); // Foe0 a kill, Foe1 a death (the newest)
    // One gold less than the fee of 5000 that SetUp writes into the table.
    CWallet::GetInstance()->SetGold(4999);
    OPEN_UIFRAME("CTabTierPvPInfo", 0, true, true);
    CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance();
    ASSERT_NE(page, nullptr);
    game.expectPacket(3082, {0, 1, 0, 0, 0});

    // The kill: no fee, no button, no captions.
    TapRow(page, CTabTierPvPInfo::kRecordList, 1);
    CWndTierPvPInfoPopup* popup = CWndTierPvPInfoPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetRecord(), nullptr);
    EXPECT_TRUE(popup->GetRecord()->m_bKill);
    for (int id : {CWndTierPvPInfoPopup::kRegister, CWndTierPvPInfoPopup::kFee, CWndTierPvPInfoPopup::kCaption,
                   CWndTierPvPInfoPopup::kState})
        EXPECT_FALSE(NodeVisible(popup, id)) << id;
    Tap(popup, CWndTierPvPInfoPopup::kClose);
    EXPECT_EQ(CWndTierPvPInfoPopup::GetInstance(), nullptr);

    // The death: the fee shown; short of gold the charge popup, nothing sent.
    TapRow(page, CTabTierPvPInfo::kRecordList, 0);
    popup = CWndTierPvPInfoPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup, CWndTierPvPInfoPopup::kFee), "5,000");
    EXPECT_EQ(Text(popup, CWndTierPvPInfoPopup::kKind), LocalText("사망"));
    Tap(popup, CWndTierPvPInfoPopup::kRegister);
    EXPECT_NE(CWndTierPvPInfoPopup::GetInstance(), nullptr);
    // The record is not marked as wanted when the gold is short, so the same popup can be used for
    // the second try.
    EXPECT_FALSE(CTierPvP::GetInstance()->GetLastPvP()->m_bWanted);
    // The charge popup is removed so that the next press reaches the record popup behind it.
    CRootLayer::GetInstance()->DeleteFrame("CWndGoldChargePopup");

    // With the gold: 3081 with the name and the record's time; the popup goes.
    CWallet::GetInstance()->SetGold(5000);
    Tap(popup, CWndTierPvPInfoPopup::kRegister);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndTierPvPInfoPopup::GetInstance(), nullptr);
    // Foe1 was the second record added, 60 seconds after the first.
    const int64_t time = 1700000000 + 60;
    game.expectPacket(3081, Cat({Str("Foe1"), Body().i64(time)}));
    ASSERT_TRUE(Settle(game));

    // Opened again: registered, the button off.
    TapRow(page, CTabTierPvPInfo::kRecordList, 0);
    popup = CWndTierPvPInfoPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup, CWndTierPvPInfoPopup::kState), LocalText("수배 완료"));
    EXPECT_EQ(ButtonText(popup, CWndTierPvPInfoPopup::kRegister), LocalText("등록 완료"));
    EXPECT_FALSE(ButtonEnabled(popup, CWndTierPvPInfoPopup::kRegister));

    // The server's answer asks for the wanted list again; a record's arrival takes the popup.
    Consumed(3081, {});
    game.expectPacket(3082, {0, 1, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
    // Any new record will do here. The popup points at a record of the list that is being changed,
    // and it closes instead of staying open over it.
    AddRecords(1, 0);
    EXPECT_EQ(CWndTierPvPInfoPopup::GetInstance(), nullptr);
}

TEST_F(TierWindowsTest, TheWantedTargetShowsWhereTheCharacterIsAndMovesThereForRubies) {
    ConnectGame();
    // Offline: not connected, no guild, no mark, the move off.
    EXPECT_EQ(Consumed(3060, Cat({{1}, Entry(4, 2, 50, "Rin", 900, false)})), 1u + 8 + 1 + 2 + 4 + 4 + 1);
    CWndPvPWantedInfo* target = CWndPvPWantedInfo::GetInstance();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kZone), LocalText("미접속"));
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kGuild), "");
    EXPECT_FALSE(NodeVisible(target, CWndPvPWantedInfo::kGuildMark));
    EXPECT_EQ(ButtonText(target, CWndPvPWantedInfo::kMove), LocalText("추적 불가"));
    EXPECT_FALSE(ButtonEnabled(target, CWndPvPWantedInfo::kMove));
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kBounty), "900");

    // Online in zone 0: still not connected; a body cut short changes nothing.
    Deliver(3060, Cat({{1}, Entry(4, 2, 50, "Rin", 900, true), {1, 0, 0, 0, 0}, Str(""), {0, 0}}));
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kZone), LocalText("미접속"));
    EXPECT_TRUE(ButtonEnabled(target, CWndPvPWantedInfo::kMove));
    // The body carries another name and id and ends inside the zone. The window must keep Rin and
    // the id ending in 4, or a move would go to a target that was never fully read.
    Deliver(3060, Cat({{1}, Entry(5, 2, 60, "Cut", 900, true), {1, 0}}));
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kName), "Rin");
    EXPECT_EQ(target->GetTargetId(), 0x0100000000000004ull);

    // The move costs the ruby price of cash entry 106: short of it, nothing goes and nothing asks.
    CashItemFile cash;
    CashItemFile::Price price;
    price.record.id = CWndPvPWantedInfo::kMovePriceEntry;
    price.steps.push_back({300, {}, 0});
    cash.prices.push_back(price);
    m_dir.write("configure/propcoinitem.dat", BuildCashItemFile(cash));
    CPropCashItem::GetInstance()->SetFileName("configure/propcoinitem.dat");
    ASSERT_TRUE(CPropCashItem::GetInstance()->Load());
    Deliver(3060, Cat({{1}, Entry(4, 2, 50, "Rin", 900, true), {1, 0, 0, 0, 0}, Str(""), {0, 0}}));
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kFee), "300");
    // One ruby less than the price. The zone is set to phasing beforehand, so the missing question
    // comes from the missing rubies and not from the kind of zone.
    CWallet::GetInstance()->SetCash(299);
    m_field.SetPhasingStatus(true);
    Tap(target, CWndPvPWantedInfo::kMove);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "no question without the rubies";
    EXPECT_NE(CWndPvPWantedInfo::GetInstance(), nullptr);
    // Names are collected before anything is deleted, since deleting changes the map. The target
    // window is left out because it is pressed again below.
    std::vector<std::string> charge; // the charge popup, out of the way
    for (const auto& [name, window] : CRootLayer::GetInstance()->GetFrameMap())
        if (name != "CWndPvPWantedInfo") charge.push_back(name);
    for (const std::string& name : charge) CRootLayer::GetInstance()->DeleteFrame(name.c_str());

    // The move in a phasing zone asks; the window's end takes the question with it.
    CWallet::GetInstance()->SetCash(300);
    Tap(target, CWndPvPWantedInfo::kMove);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndPvPWantedInfo");
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

    // Again, with a yes: 3061 with the id, and both this window and the tier window close.
    OPEN_UIFRAME("CWndTierWindow", 0, true, true);
    ASSERT_NE(CWndTierWindow::GetInstance(), nullptr);
    game.expectPacket(3082, {0, 1, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
    Deliver(3060, Cat({{1}, Entry(4, 2, 50, "Rin", 900, true), {1, 1, 0, 0, 0}, Str("Owls"), {1, 0}}));
    target = CWndPvPWantedInfo::GetInstance();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Text(target, CWndPvPWantedInfo::kGuild), "Owls");
    Tap(target, CWndPvPWantedInfo::kMove);
    Press(CWndAlert::ALERT_YES);
    // The yes button sends the move and the windows close over the following frames.
    host.frames(3, 1.0f / 30);
    game.expectPacket(3061, {4, 0, 0, 0, 0, 0, 0, 1});
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(CWndPvPWantedInfo::GetInstance(), nullptr);
    EXPECT_EQ(CWndTierWindow::GetInstance(), nullptr);

    // Nobody found: the open window goes.
    Deliver(3060, Cat({{1}, Entry(4, 2, 50, "Rin", 900, false)}));
    ASSERT_NE(CWndPvPWantedInfo::GetInstance(), nullptr);
    // A single zero byte means not found. The offline target is opened first so that there is a
    // window to close.
    Deliver(3060, {0});
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndPvPWantedInfo::GetInstance(), nullptr);
}

TEST_F(TierWindowsTest, TheTierWindowShowsTheWeekAgainstTheLimitAndFollowsTheTierMessages) {
    ConnectGame();
    // Bytes 0x87, 0xD6, 0x12 and 0 make 0x0012D687, which is 1,234,567. The four zeros before them
    // are the exp and the four behind them the weekly exp.
    Deliver(3074, {10, 2, 0, 0, 0, 0, 0x87, 0xD6, 0x12, 0, 0, 0, 0, 0}); // group 10 level 2, 1,234,567 points
    OPEN_UIFRAME("CWndTierWindow", 0, true, true);
    CWndTierWindow* window = CWndTierWindow::GetInstance();
    ASSERT_NE(window, nullptr);
    // The second number is the weekly limit, settings[1] of the table written in SetUp.
    EXPECT_EQ(Text(window, CWndTierWindow::kWeekPoint), "1,234,567/2,000,000");
    EXPECT_FALSE(NodeVisible(window, CWndTierWindow::kThirdTab));
    ASSERT_NE(CTabTierPvPInfo::GetInstance(), nullptr) << "the first tab's page";
    // Changing the tab hides the first page but keeps it: its instance is still there, and the
    // first tab shows the same page again.
    Tap(window, CWndTierWindow::kSecondTab);
    EXPECT_FALSE(CTabTierPvPInfo::GetInstance()->isVisible());
    Tap(window, CWndTierWindow::kPvPTab);
    EXPECT_TRUE(CTabTierPvPInfo::GetInstance()->isVisible());
    // The page's own buttons under the window: its record pages.
    AddRecords(8, 0);
    Tap(CTabTierPvPInfo::GetInstance(), CTabTierPvPInfo::kRecordNext);
    EXPECT_EQ(Text(CTabTierPvPInfo::GetInstance(), CTabTierPvPInfo::kRecordPaging), "2/2");
    // The open window redraws at the message itself; the limit behind the stroke is unchanged.
    Deliver(3072, {});
    EXPECT_EQ(Text(window, CWndTierWindow::kWeekPoint), "0/2,000,000");
    // 12,345 medals and a million points: the week and the medal balance redrawn.
    Deliver(3073, {0x39, 0x30, 0, 0, 0x40, 0x42, 0x0F, 0}, &m_player);
    EXPECT_EQ(Text(window, CWndTierWindow::kWeekPoint), "1,000,000/2,000,000");
    EXPECT_EQ(Text(window, CWndTierWindow::kWallet3), "12,345");
    // The game connection's gold and cash updates reach the balances while the window is open.
    CWallet::GetInstance()->SetGold(4321);
    CNetGame::UpdateGold();
    EXPECT_EQ(Text(window, CWndTierWindow::kWallet1), "4,321");
    CWallet::GetInstance()->SetCash(765);
    CNetGame::UpdateCash();
    EXPECT_EQ(Text(window, CWndTierWindow::kWallet2), "765");
}

TEST_F(TierWindowsTest, TheTierStripStartsAtThePlayersTierAndPagesWithItsArrows) {
    // Race 1: a generated tier at index 0, then groups 10-12 levels 1-3 at 1-9; the player at 10-2.
    m_player.GetTierLevel().Set(10, 2);
    OPEN_UIFRAME("CTabTierInfo", 0, true, true);
    CTabTierInfo* strip = CTabTierInfo::GetInstance();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Text(strip, CTabTierInfo::kName), CPropTier::GetInstance()->GetPropTier(1, 10, 2)->title);
    // The table has ten tiers for this race, positions 0 to 9. Starting from position 2 leaves
    // eight rows, and the last position the arrows reach is 8, one before the last tier.
    ASSERT_EQ(strip->GetRows().size(), 8u);
    EXPECT_EQ(strip->GetFirstPosition(), 2);
    EXPECT_EQ(strip->GetLastPosition(), 8);
    EXPECT_FALSE(NodeVisible(strip, CTabTierInfo::kPrev));
    EXPECT_TRUE(NodeVisible(strip, CTabTierInfo::kNext));
    CPanelTierInfoList* own = strip->GetRows()[0];
    CPanelTierInfoList* next = strip->GetRows()[1];
    EXPECT_EQ(Text(own, CPanelTierInfoList::kCaption), LocalText("현재 계급 능력치"));
    EXPECT_TRUE(NodeVisible(own, CPanelTierInfoList::kOwnMark));
    EXPECT_EQ(Text(next, CPanelTierInfoList::kCaption), LocalText("다음 계급 능력치"));
    EXPECT_FALSE(NodeVisible(next, CPanelTierInfoList::kOwnMark));
    // -1 marks an icon that is missing or of another class, so it cannot be taken for shader type
    // 0, the one of a tier already held.
    auto shader = [](CPanelTierInfoList* row) {
        auto* icon = dynamic_cast<CShaderSprite*>(row->GetTierIcon());
        return icon ? icon->GetShaderType() : -1;
    };
    EXPECT_EQ(shader(own), 0);
    EXPECT_EQ(shader(next), 7) << "a tier not reached is grey";
    // 11-1's four bonuses, by name and value, in the table's order.
    CPanelTierInfoList* four = strip->GetRows()[2];
    // The label numbers are not in sequence, so the order in this array is what ties each label to
    // its value: 10, 20, 30 and 40.
    const int values[] = {1411, 1372, 1373, 1374};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Text(four, values[j]), std::to_string(10 * (j + 1))) << values[j];
    // Six steps lead from position 2 to 8. There the next arrow hides, and the extra press below
    // must change nothing.
    for (int i = 0; i < 6; ++i) Tap(strip, CTabTierInfo::kNext);
    EXPECT_EQ(strip->GetCurrentPosition(), 8);
    EXPECT_FALSE(NodeVisible(strip, CTabTierInfo::kNext));
    EXPECT_TRUE(NodeVisible(strip, CTabTierInfo::kPrev));
    Tap(strip, CTabTierInfo::kNext);
    EXPECT_EQ(strip->GetCurrentPosition(), 8) << "no step past the last";

    // At 10-1, whose record pays gold and three items: the gold first, then only the first two items.
    m_player.GetTierLevel().Set(10, 1);
    // The rows are made anew after the change of tier. They now start at position 1, which gives
    // nine of them.
    strip->MakePanelFrame();
    ASSERT_EQ(strip->GetRows().size(), 9u);
    EXPECT_EQ(strip->GetFirstPosition(), 1);
    CPanelTierInfoList* first = strip->GetRows()[0];
    // Slot, item index and amount. Gold is shown as an item too, with index 5431 and its amount
    // 5000, and takes the first of the three slots, which leaves two for items.
    const struct {
        int slot, index, count;
    } rewards[] = {{1320, 5431, 5000}, {1331, kRewardItem, 1}, {1342, kRewardItem, 2}};
    for (const auto& r : rewards) {
        SCOPED_TRACE(r.slot);
        auto* slot = dynamic_cast<CItemControl*>(first->GetNodeAt(static_cast<unsigned>(r.slot)));
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(slot->GetItem()->GetIndex(), r.index);
        EXPECT_EQ(slot->GetItem()->GetItemNum(), r.count);
    }
}

TEST_F(TierWindowsTest, RefusingAHelpCallSendsFalseAndClosesThePopup) {
    ConnectGame();
    // The call has to be stored before the popup opens, because the popup takes its levels, names
    // and flag from it.
    Deliver(3084, TierHelpCallBody(1, 1200, "Kai", 35, "Rin", true));
    OPEN_UIFRAME("CWndTierPvpHelpPopup", 0, true, true);
    CWndTierPvpHelpPopup* popup = CWndTierPvpHelpPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup, CWndTierPvpHelpPopup::kLevel1), "Lv.1,200");
    EXPECT_EQ(Text(popup, CWndTierPvpHelpPopup::kName2), "Rin");
    // The last value of the call picks one of two pictures: true shows kFlagOn here, and the
    // second call with false shows kFlagOff.
    EXPECT_FALSE(NodeVisible(popup, CWndTierPvpHelpPopup::kFlagOff));
    EXPECT_TRUE(NodeVisible(popup, CWndTierPvpHelpPopup::kFlagOn));
    Tap(popup, CWndTierPvpHelpPopup::kRefuse);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndTierPvpHelpPopup::GetInstance(), nullptr);
    // The call's state falls back to 0 with the refusal itself; the server's side is checked only
    // afterwards.
    EXPECT_EQ(CTierPoint::GetInstance()->GetTierHelpCall().m_nState, 0);
    game.expectPacket(3085, {0});
    ASSERT_TRUE(Settle(game));

    // A move from a phasing zone asks first; the popup's end takes the question with it, nothing sent.
    Deliver(3084, TierHelpCallBody(1, 1200, "Kai", 35, "Rin", false));
    OPEN_UIFRAME("CWndTierPvpHelpPopup", 0, true, true);
    popup = CWndTierPvpHelpPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(NodeVisible(popup, CWndTierPvpHelpPopup::kFlagOff));
    // The zone status decides whether a move is confirmed first. It stays on for the rest of the
    // test, so the second try below asks as well.
    m_field.SetPhasingStatus(true);
    Tap(popup, CWndTierPvpHelpPopup::kMove);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    // Closing the popup is not a refusal: the state stays at 1, and the same call can be opened
    // again below without a new 3084.
    CRootLayer::GetInstance()->DeleteFrame("CWndTierPvpHelpPopup");
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CTierPoint::GetInstance()->GetTierHelpCall().m_nState, 1) << "the call still pending";

    // Again with a yes: 3085 true, then the call is forgotten and the popup goes.
    OPEN_UIFRAME("CWndTierPvpHelpPopup", 0, true, true);
    Tap(CWndTierPvpHelpPopup::GetInstance(), CWndTierPvpHelpPopup::kMove);
    Press(CWndAlert::ALERT_YES);
    // The frames let the popup close after the yes. The answer differs from the refusal only in
    // its one byte, 1 in place of 0.
    host.frames(3, 1.0f / 30);
    game.expectPacket(3085, {1});
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(CWndTierPvpHelpPopup::GetInstance(), nullptr);
    EXPECT_EQ(CTierPoint::GetInstance()->GetTierHelpCall().m_nState, 0);
}

TEST_F(TierWindowsTest, AMoveAnswerClosesTheTargetAsksForTheListAndTellsOfAClosedArea) {
    ConnectGame();
    OPEN_UIFRAME("CTabTierPvPInfo", 0, true, true);
    game.expectPacket(3082, {0, 1, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
    // The first request is answered with an empty page, so the request expected at the end is a
    // new one caused by the move's answer.
    Deliver(3082, {1, 0, 0, 0, 1, 0, 0, 0, 0});
    Deliver(3060, Cat({{1}, Entry(4, 2, 50, "Rin", 900, false)}));
    ASSERT_NE(CWndPvPWantedInfo::GetInstance(), nullptr);
    // The body is one result byte. The value 3 closes the target window, asks for the list again
    // and tells the player that the area cannot be entered.
    EXPECT_EQ(Consumed(3061, {3}), 1u);
    EXPECT_EQ(CWndPvPWantedInfo::GetInstance(), nullptr);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), LocalText("이동할 수 없는 지역입니다."));
    game.expectPacket(3082, {0, 1, 0, 0, 0});
    ASSERT_TRUE(Settle(game));
}

} // namespace

namespace {

// The clock moved on to the next `hour`:`minute`:00 of the game's day.
void AdvanceTo(int hour, int minute) {
    // Hour and minute are those of the game's local time, taken from local_t, so the test does not
    // depend on when it is run.
    const tm now = local_t();
    const int at = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
    // The clock moves only forward. From 21:00 to 20:00 the difference is -3600, and as % keeps
    // the sign in C++, adding 86400 and taking the rest again gives 82800, which is 20:00 on the
    // next day. A target equal to now gives 0.
    plat::core::Clock::advance(((hour * 3600 + minute * 60 - at) % 86400 + 86400) % 86400);
}

TEST_F(TierWindowsTest, TheRaceWarClockCountsToThePeriodThenItsTimeLeftAndHidesAfter) {
    // The table's periods: 60 minutes from 20:00 and from 22:30.
    AdvanceTo(19, 52);
    OPEN_UIFRAME("CWndRaceWarHud", 0, true, true);
    CWndRaceWarHud* clock = CWndRaceWarHud::GetInstance();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(NodeVisible(clock, CWndRaceWarHud::kCountdown));
    EXPECT_EQ(Text(clock, CWndRaceWarHud::kCountdown), LocalText("이벤트 시작까지 %s", "08:00"));
    EXPECT_EQ(Text(clock, CWndRaceWarHud::kTimeLeft), "");
    // Right-aligned, 235 below the top of the HUD area, from the first tick on.
    host.frames(40, 1.0f / 30);
    const plat::core::Vec2 corner = g_hudResolution.GetRightTop();
    // The window's position is its lower left corner, so its own width and height are taken off
    // the area's right top corner, and then the 235.
    EXPECT_EQ(clock->getPositionX(), corner.x - clock->getContentSize().width);
    EXPECT_EQ(clock->getPositionY(), corner.y - clock->getContentSize().height - 235);

    // At the start itself the countdown gives way to the time left, which begins with the full 60
    // minutes, written 60:00.
    AdvanceTo(20, 0);
    host.frames(40, 1.0f / 30);
    EXPECT_FALSE(NodeVisible(clock, CWndRaceWarHud::kCountdown));
    EXPECT_EQ(Text(clock, CWndRaceWarHud::kTimeLeft), "60:00");
    // The end belongs to no period: at 21:00 sharp the clock is hidden. The next start, 22:30, is
    // 90 minutes away, and no countdown to it is shown at that distance.
    AdvanceTo(21, 0);
    host.frames(40, 1.0f / 30);
    EXPECT_FALSE(clock->isVisible());
}

} // namespace
