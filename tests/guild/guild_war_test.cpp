// The guild war window: the page it opens on, each row's war state, the declaration's refusals and its
// question, and the war request as the game server receives it.
#include <gtest/gtest.h>

#include "guild/WndGuildWar.h"
#include "guild/guild_window_stage.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "controls/LabelControl.h"

using namespace nettest;
using namespace guildtest;

namespace {

class GuildWar : public GuildWindowStage {
protected:
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndGuildWar");
        GuildWindowStage::TearDown();
    }
    CWndGuildWar* Open(int rank, int guildRank, int level) {
        Join({{kSelf, "Ann", rank}, {0x61, "Bo", rank == 9 ? 1 : 9}});
        CGuild::GetInstance()->m_nGuildRank = guildRank;
        CGuild::GetInstance()->m_nLevel = level;
        OPEN_UIFRAME("CWndGuildWar", 0, true, true);
        return CWndGuildWar::GetInstance();
    }
};

TEST_F(GuildWar, ItOpensOnThePageOfTheGuildsRankAndEachRowTellsItsWarState) {
    ConnectGame();
    CWndGuildWar* war = Open(9, 13, 5);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->GetPage(), 3);
    EXPECT_EQ(war->GetFirstIndex(), 11);
    EXPECT_EQ(BodiesOf(1088, 1), (std::vector<Bytes>{Bytes(Body().i16(11).u8(5))}));
    ASSERT_EQ(war->GetRows().size(), 5u);
    CPanelGuildWar* row = war->GetRows()[0];
    const struct {
        uint64_t enemy;
        bool ended;
        int level;
        const char* state;
        plat::core::Color3B colour;
    } cases[] = {{0, false, 5, "전쟁불가", {255, 0, 0}},   {0, false, 6, "전쟁가능", {255, 255, 0}},
                 {0, false, 10, "전쟁불가", {255, 0, 0}},  {7, false, 6, "전쟁 중", {255, 0, 0}},
                 {7, true, 6, "종전 중", {255, 255, 255}}, {0, true, 6, "종전 중", {255, 255, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        row->SetStatusString(c.enemy, 3600, c.ended, c.level);
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildWar::kState), c.state);
        const plat::core::Color3B colour =
            dynamic_cast<CLabelControl*>(row->GetNodeAt(CPanelGuildWar::kState))->GetColor();
        EXPECT_TRUE(colour.r == c.colour.r && colour.g == c.colour.g && colour.b == c.colour.b);
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildWar::kTime).empty(), c.enemy == 0 && !c.ended);
    }
}

TEST_F(GuildWar, TheDeclarationRefusesMembersAndAMissingTargetAndAsksBeforeItGoesOut) {
    ConnectGame();
    CWndGuildWar* war = Open(1, 0, 5);
    ASSERT_NE(war, nullptr);
    war->OnButtonClickFunc(CWndGuildWar::kDeclare);
    EXPECT_EQ(umbtest::AlertText(), "길드장과 부길드장이 신청 가능합니다.");
    ClearAlert();
    CRootLayer::GetInstance()->DeleteFrame("CWndGuildWar");

    war = Open(9, 0, 5);
    ASSERT_NE(war, nullptr);
    war->OnButtonClickFunc(CWndGuildWar::kDeclare);
    EXPECT_EQ(umbtest::AlertText(), "길드를 선택하여 주십시오.");
    ClearAlert();
    // The list answer (1088: i16 total, i16 n, the guilds) fills the rows; the own guild cannot be chosen.
    CGuildManager::GetInstance()->m_nListTotal = 2;
    GuildInfoElem own{kGuild, 1, 5};
    own.strName = "Owls";
    GuildInfoElem rivals{0x99, 2, 6};
    rivals.strName = "Rivals";
    war->SetList({own, rivals});
    EXPECT_EQ(war->GetPages(), 1);
    war->SelectRow(0);
    EXPECT_EQ(war->GetSelected(), 0u);
    war->SelectRow(1);
    EXPECT_EQ(war->GetSelected(), 0x99u);
    war->OnButtonClickFunc(CWndGuildWar::kDeclare);
    EXPECT_NE(umbtest::AlertText().find("Rivals 길드에 전쟁을 선포하시겠습니까?"), std::string::npos);
    Press(CWndAlert::ALERT_NO);
    war->OnButtonClickFunc(CWndGuildWar::kDeclare);
    Press(CWndAlert::ALERT_YES);
    EXPECT_EQ(BodiesOf(2105, 1), (std::vector<Bytes>{Bytes(Body().u64(0x99).b(true))}));
}

} // namespace
