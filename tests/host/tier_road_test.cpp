// The tier windows on the host against the local servers, as a player plays them: the game server's tier
// (group 10, level 2, 1,234,567 weekly points) and 20 PvP records (8 kills) arrive; the tier window
// reached by its frame id shows the week against the limit, the new tier's reward is tapped away, and
// the records are paged under each tab, one press a step; a death record registers its killer for the fee; the wanted
// list's first page comes empty of 2 pages, the second with an online and an offline character, whose row asks for its
// details and shows it not connected with the move refused; a help call is refused from the quick menu; the tier strip
// pages to the race's last tier. What the game server received judges each step; pictures of the wanted page and of the
// tier strip are taken.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "event/WndRewardPopup.h"
#include "menus/WndConvenientMenu.h"
#include "platform/scene/menu_item.h"
#include "pvp/TierPvP.h"
#include "pvp/WndTierHuds.h"
#include "pvp/WndTierPvPInfo.h"
#include "pvp/WndTierWindow.h"
#include "support/TierAnswers.h"
#include "ui/ButtonControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"

namespace {

std::string Hex(const umbtest::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}

constexpr int64_t kFirstTime = 1767000000;

} // namespace

TEST(TierRoad, RecordsTheWantedListAndAHelpCallAsThePlayerPlaysThem) {
    roadtest::Road road("scripts/roads/quickmenu.play", [](umbtest::Scenario& scenario) {
        scenario.gold = 100000;
        scenario.tiers.pages = 2;
        umbtest::WantedRecord kai;
        kai.id = 0x7B01, kai.cls = 7, kai.level = 1300, kai.name = "Kai", kai.bounty = 1234567, kai.online = true;
        kai.traceable = true, kai.zone = 1, kai.guild = "Owls", kai.mark = 2;
        umbtest::WantedRecord rin;
        rin.id = 0x7B02, rin.cls = 2, rin.level = 48, rin.name = "Rin", rin.bounty = 5000;
        scenario.tiers.wanted[2] = {kai, rin};
    });
    const std::string shots = ::testing::TempDir() + "tier-road";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        // The tier and the records, as the game server sends them; the newest a death by Foe19.
        std::vector<std::pair<uint16_t, umbtest::Bytes>> pushed = {
            {3074, umbtest::Body().u8(10).u8(2).u32(0).u32(1234567).u32(0)}};
        for (int i = 0; i < 20; ++i) {
            umbtest::PvPRecord record;
            record.time = kFirstTime + 60 * i, record.cls = i % 2 ? 7 : 2, record.level = static_cast<uint32_t>(40 + i);
            record.name = "Foe" + std::to_string(i), record.kill = i < 8;
            if (i % 3 == 0) record.guild = "Owls", record.mark = static_cast<uint16_t>(i % 4);
            pushed.push_back({3080, umbtest::TierPvPAddBody(record)});
        }
        road.servers->PushGame(pushed);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTierPvP::GetInstance()->GetPvPInfo().size() == 20; }));

        // The window by its frame id; the page asks for the first wanted page (filter off).
        const std::string tierWindow = CFrameLayerFinder::FindClass(CWndTierWindow::kFrameId);
        ASSERT_EQ(tierWindow, "CWndTierWindow");
        ASSERT_NE(OPEN_UIFRAME(tierWindow, 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CTabTierPvPInfo\n"
                                              "wait label CWndTierWindow 1393 \"1,234,567/2,000,000\"\n"
                                              "wait sent 3082 \"0001000000\"\n"
                                              "wait label CTabTierPvPInfo 1393 \"1/2\"\n"
                                              "wait label CTabTierPvPInfo 1411 \"1/3\"\n"));
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/records.png"));
        }
        // The new tier plays its tier-up and then shows its reward over the window: the player taps it away.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRewardPopup::GetInstance() != nullptr; }));
        umbhost::TapNode(host, CWndRewardPopup::GetInstance());
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndRewardPopup\n"));

        // The record tabs and pages, one press each.
        const struct {
            int id;
            const char* paging;
        } presses[] = {{1690, "1/2"}, {1059, "2/2"}, {1691, "1/2"}, {1059, "2/2"}, {1686, "1/3"},
                       {1059, "2/3"}, {1059, "3/3"}, {1058, "2/3"}, {1686, "1/3"}};
        for (const auto& press : presses) {
            SCOPED_TRACE(press.id);
            ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabTierPvPInfo " + std::to_string(press.id) +
                                                      "\nwait label CTabTierPvPInfo 1411 \"" + press.paging + "\"\n"));
        }

        // The newest record, a death: registered for the fee with the killer's name and the record's time.
        const umbtest::Bytes registration = umbtest::Body().str("Foe19").i64(kFirstTime + 60 * 19);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CTabTierPvPInfo 1423 0\n"
                                              "wait window CWndTierPvPInfoPopup\n"
                                              "wait label CWndTierPvPInfoPopup 1372 \"사망\"\n"
                                              "wait label CWndTierPvPInfoPopup 1278 \"5,000\"\n"
                                              "tap CWndTierPvPInfoPopup 1043\n"
                                              "wait sent 3081 \"" +
                                                  Hex(registration) +
                                                  "\"\n"
                                                  "wait closed CWndTierPvPInfoPopup\n"));
        EXPECT_TRUE(CTierPvP::GetInstance()->GetLastPvP()->m_bWanted);
        // The server's answer to the registration asks for the wanted page again.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(3082).size() >= 2; }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance();
            return page && !page->IsRequestPending();
        }));

        // The second wanted page: an online and an offline character.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabTierPvPInfo 1056\n"
                                              "wait sent 3082 \"0002000000\"\n"
                                              "wait label CTabTierPvPInfo 1393 \"2/2\"\n"));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CTabTierPvPInfo::GetInstance()->GetWantedEntries().size() == 2; }));
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/wanted-page.png"));
        }

        // The offline row: its id asked for; not connected, and the move refused.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CTabTierPvPInfo 1424 1\n"
                                              "wait sent 3060 \"027b000000000000\"\n"
                                              "wait window CWndPvPWantedInfo\n"
                                              "wait label CWndPvPWantedInfo 1393 \"미접속\"\n"
                                              "wait label CWndPvPWantedInfo 1407 \"Rin\"\n"
                                              "wait label CWndPvPWantedInfo 1080 \"300\"\n"));
        CWndPvPWantedInfo* target = CWndPvPWantedInfo::GetInstance();
        ASSERT_NE(target, nullptr);
        auto* move = dynamic_cast<CButtonControl*>(target->GetNodeAt(CWndPvPWantedInfo::kMove));
        ASSERT_NE(move, nullptr);
        EXPECT_FALSE(move->IsEnabled());
        ASSERT_NE(move->GetLabel(), nullptr);
        EXPECT_EQ(move->GetLabel()->getString(), "추적 불가");
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/wanted-target.png"));
        }
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndPvPWantedInfo 1054\nwait closed CWndPvPWantedInfo\n"));
        EXPECT_FALSE(road.servers->GameReceived(3061)) << "no move asked for";
        CRootLayer::GetInstance()->DeleteFrame("CWndTierWindow");

        // A call for help: the quick menu's button opens it, and the player refuses.
        road.servers->PushGame({{3084, umbtest::TierHelpCallBody(1, 1200, "Kai", 48, "Rin", true)}});
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return umbhost::ShowsOnScreen(menu->GetHelpCallButton()); }));
        umbhost::TapNode(host, menu->GetHelpCallButton());
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndTierPvpHelpPopup\n"
                                              "wait label CWndTierPvpHelpPopup 1382 \"Lv.1,200\"\n"
                                              "tap CWndTierPvpHelpPopup 1043\n"
                                              "wait sent 3085 \"00\"\n"
                                              "wait closed CWndTierPvpHelpPopup\n"));

        // The tier strip from the player's tier (10-2) to the race's last: the arrows page it.
        ASSERT_NE(OPEN_UIFRAME("CTabTierInfo", 0, true, true), nullptr);
        CTabTierInfo* strip = CTabTierInfo::GetInstance();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetRows().size(), 8u) << "10-2 to 12-3";
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/tier-strip.png"));
        }
        for (int i = 0; i < 7 && strip->GetCurrentPosition() < strip->GetLastPosition(); ++i)
            ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabTierInfo 1054\n"));
        EXPECT_EQ(strip->GetCurrentPosition(), strip->GetLastPosition());
        EXPECT_FALSE(strip->GetNodeAt(CTabTierInfo::kNext)->isVisible());
        EXPECT_TRUE(strip->GetNodeAt(CTabTierInfo::kPrev)->isVisible());
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/tier-strip-end.png")); }
    });
    ASSERT_TRUE(road.Walk());
    const auto refusals = road.servers->GamePackets(3085);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals.front().body, umbtest::Bytes{0x00});
}
