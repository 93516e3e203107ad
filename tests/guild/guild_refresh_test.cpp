// The guild window's open pages following the guild's messages: the information page after an
// attendance, a seal count, a member leaving, a rank and a rename; the member page after an attendance,
// a contribution and a tier; the window after a founding in sight; the window's currency buttons and
// displays.
#include <gtest/gtest.h>

#include "controls/RadioControl.h"
#include "data/Script.h"
#include "features/PropTier.h"
#include "guild/TabGuildInfo.h"
#include "guild/TabGuildMember.h"
#include "guild/WndGuild.h"
#include "guild/guild_window_stage.h"
#include "messages/NetGame.h"
#include "platform/scene/sprite.h"
#include "shop/WndCashShop.h"
#include "support/ImageFixtures.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using namespace nettest;
using namespace guildtest;

namespace {

class GuildRefresh : public GuildWindowStage {
protected:
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndCashShop");
        CPropTier::DestroyInstance();
        CWallet::DestroyInstance();
        GuildWindowStage::TearDown();
    }
    CWndGuild* Open() { return dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true)); }
    CTabGuildMember* OpenMemberPage() {
        CWndGuild* window = Open();
        if (!window) return nullptr;
        window->OnButtonClickFunc(CWndGuild::kTabMember);
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabMember);
        return CTabGuildMember::GetInstance();
    }
    static CPanelGuildMemeber* RowOf(CTabGuildMember* page, uint64_t id) {
        for (CPanelGuildMemeber* row : page->GetMemberRows())
            if (row->GetUserId() == id) return row;
        return nullptr;
    }
    // 1072: bool founded | u64 guild | name | u16 mark | notice | introduction | u16 mantle | u32 rank |
    // bool free join.
    static Bytes Founding(uint64_t guild, const std::string& name) {
        return Body().b(true).u64(guild).str(name).u16(4).str("").str("").u16(0).u32(3).b(false);
    }
    size_t SkillListRequests() { return BodiesSoFar(2097).size(); }
};

TEST_F(GuildRefresh, TheInformationPageFollowsAttendanceSealsALeaverARankAndTheRename) {
    ConnectGame();
    LoadRights({5});
    Join({{kSelf, "Ann", 9}, {0x61, "Bo", 1}, {0x62, "Cy", 8}});
    ASSERT_NE(Open(), nullptr);
    CTabGuildInfo* page = CTabGuildInfo::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kAttendCount), "0명");
    EXPECT_EQ(umbtest::ButtonCaption(page, CTabGuildInfo::kAttendCheck), "출석체크");

    // 2101: u64 the member who checked attendance, here the player.
    Deliver(2101, Body().u64(kSelf));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kAttendCount), "1명");
    EXPECT_EQ(umbtest::ButtonCaption(page, CTabGuildInfo::kAttendCheck), "출석완료");
    EXPECT_FALSE(umbtest::ButtonEnabled(page, CTabGuildInfo::kAttendCheck));
    // 2078: u32 seals | u32 contribution points.
    Deliver(2078, Body().u32(5678).u32(10));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kSeals), "5,678");
    // 1090: u64 guild | u64 the member who left | bool exiled. The sub-leader goes.
    Deliver(1090, Body().u64(kGuild).u64(0x62).b(false));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kMembers), "2/20");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kSubLeaders), "-");
    // 1097: i64 guild | u64 member | u8 rank. A new sub-leader asks for the waiters; a member's rank does not.
    Deliver(1097, Body().i64(kGuild).u64(0x61).u8(2));
    EXPECT_TRUE(BodiesSoFar(1089).empty());
    Deliver(1097, Body().i64(kGuild).u64(0x61).u8(8));
    EXPECT_EQ(BodiesOf(1089, 1).size(), 1u) << "the waiters of the new sub-leader";
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kSubLeaders), "Bo");
    // 370: bool renamed | u64 guild | name, addressed to the player.
    Deliver(370, Body().b(true).u64(kGuild).str("Hawks"), &m_self);
    ClearAlert();
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildInfo::kName), "Hawks");
}

TEST_F(GuildRefresh, TheMemberPageFollowsAttendanceContributionAndTiers) {
    ConnectGame();
    LoadRights();
    // Bo's class gives the race whose tier 3-4 has its own icon.
    umbtest::TierFile tiers;
    PropTier tier;
    tier.race = CScript::GetRace(2), tier.group = 3, tier.level = 4, tier.icon = "t34";
    tiers.tiers = {tier};
    m_dir.write("configure/proptier.dat", umbtest::BuildTierFile(tiers));
    m_dir.write("interface/icon/tier/t34.png",
                umbtest::encodePng(std::vector<uint8_t>(17 * 13 * 4, 200), 17, 13, true));
    CPropTier::GetInstance()->SetFileName("configure/proptier.dat");
    ASSERT_TRUE(CPropTier::GetInstance()->Load());
    Join({{kSelf, "Ann", 9}, {0x61, "Bo", 1}});
    CTabGuildMember* page = OpenMemberPage();
    ASSERT_NE(page, nullptr);
    CPanelGuildMemeber* bo = RowOf(page, 0x61);
    ASSERT_NE(bo, nullptr);
    EXPECT_FALSE(umbtest::NodeVisible(bo, CPanelGuildMemeber::kAttend));

    Deliver(2101, Body().u64(0x61));
    EXPECT_TRUE(umbtest::NodeVisible(bo, CPanelGuildMemeber::kAttend)) << "Bo checked attendance";
    // 1087: u64 member | u8 tier group | u8 tier level.
    Deliver(1087, Body().u64(0x61).u8(3).u8(4));
    auto* icon = dynamic_cast<plat::scene::Sprite*>(bo->GetNodeAt(CPanelGuildMemeber::kTier));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureRect().size, plat::core::Size(17, 13)) << "the tier's icon";
    // 1079: u64 member | u32 now | u32 total | u32 guild points | u32 period. The rows are made anew.
    Deliver(1079, Body().u64(0x61).u32(7).u32(2500).u32(999).u32(40));
    bo = RowOf(page, 0x61);
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(bo, CPanelGuildMemeber::kTotal), "2,500");
    EXPECT_EQ(umbtest::LabelControlText(bo, CPanelGuildMemeber::kPeriod), "40");
}

// Another player in sight founds a guild: the window of a member shows its pages anew (and asks for the
// skill list again); the window of a player without a guild keeps its list and founding tabs.
TEST_F(GuildRefresh, AFoundingInSightRefreshesAMembersWindowAndLeavesTheWindowOfAPlayerWithoutAGuild) {
    ConnectGame();
    LoadRights();
    CUser2D founder;
    founder.SetId(0x4444);
    founder.SetUserId(0x9000);
    ASSERT_NE(Open(), nullptr);
    const size_t before = SkillListRequests();
    Deliver(1072, Founding(0x88, "Ravens"), &founder);
    EXPECT_FALSE(CWndGuild::GetInstance()->IsGuildLayout()) << "no member layout without a guild";
    EXPECT_EQ(SkillListRequests(), before);
    EXPECT_EQ(founder.GetUserGuildName(), "Ravens");
    CRootLayer::GetInstance()->DeleteFrame("CWndGuild");

    Join({{kSelf, "Ann", 9}});
    CWndGuild* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnButtonClickFunc(CWndGuild::kTabMember);
    const size_t opened = SkillListRequests();
    Deliver(1072, Founding(0x89, "Crows"), &founder);
    EXPECT_EQ(SkillListRequests(), opened + 2) << "the member layout's request and the founding's own";
    EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo) << "back on the information tab";
}

TEST_F(GuildRefresh, TheCurrencyButtonsOpenTheShopOnItsTabsAndTheDisplaysFollowTheWallet) {
    ConnectGame();
    Join({{kSelf, "Ann", 9}});
    CWndGuild* window = Open();
    ASSERT_NE(window, nullptr);
    for (int button : {CWndGuild::kRubyShop, CWndGuild::kGoldShop}) {
        SCOPED_TRACE(button);
        window->OnButtonClickFunc(button);
        CWndCashShop* shop = CWndCashShop::GetInstance();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetSelectedTab(), CWndCashShop::kTabMoney);
        CRootLayer::GetInstance()->DeleteFrame("CWndCashShop");
    }
    CWallet::GetInstance()->SetGold(12345);
    CNetGame::UpdateGold();
    EXPECT_EQ(umbtest::LabelControlText(window, CWndGuild::kGold), "12,345");
}

} // namespace
