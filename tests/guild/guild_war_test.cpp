// The guild war window: the page it opens on, each row's war state, the declaration's refusals and its
// question, and the war request as the game server receives it.
#include <gtest/gtest.h>

#include "controls/LabelControl.h"
#include "guild/WndGuildWar.h"
#include "guild/guild_window_stage.h"
#include "platform/scene/sprite.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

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
        uint64_t enemy = 0;
        bool ended = false;
        int level = 0;
        const char* state = nullptr;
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

// The rows' own looks: the first three ranks by their icon in place of the number, the player's guild on
// its bar, the chosen row under its cover, and the state words where the state puts them.
TEST_F(GuildWar, TheRowsMarkTheTopThreeTheOwnGuildAndTheChoiceAndPlaceTheirStateWords) {
    ConnectGame();
    CWndGuildWar* war = Open(9, 1, 5);
    ASSERT_NE(war, nullptr);
    CGuildManager::GetInstance()->m_nListTotal = 3;
    GuildInfoElem own{kGuild, 1, 5};
    GuildInfoElem rivals{0x99, 2, 6};
    rivals.idWarGuild = 0x55;
    GuildInfoElem far{0x9A, 7, 6};
    war->SetList({own, rivals, far});
    const std::vector<CPanelGuildWar*>& rows = war->GetRows();
    ASSERT_EQ(rows.size(), 5u);
    const auto shown = [](plat::scene::Node* node) { return node && node->isVisible(); };
    const auto place = [](CPanelGuildWar* row, int id) {
        return row->GetNodeAt(static_cast<unsigned>(id))->getPosition();
    };
    const struct {
        bool icon = false, number = false, ownBar = false;
        plat::core::Vec2 state;
    } cases[] = {{true, false, true, {582, 20}}, {true, false, false, {582, 31}}, {false, true, false, {582, 20}}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CPanelGuildWar* row = rows[i];
        EXPECT_EQ(shown(row->GetRankIcon()), cases[i].icon);
        EXPECT_EQ(umbtest::NodeVisible(row, CPanelGuildWar::kRank), cases[i].number);
        EXPECT_EQ(shown(row->GetOwnGuildBar()), cases[i].ownBar);
        EXPECT_EQ(place(row, CPanelGuildWar::kState), cases[i].state);
        for (int id : {CPanelGuildWar::kName, CPanelGuildWar::kState, CPanelGuildWar::kTime})
            EXPECT_EQ(row->GetNodeAt(static_cast<unsigned>(id))->getLocalZOrder(), 2) << id;
        ASSERT_NE(row->GetSelectCover(), nullptr);
        EXPECT_EQ(row->GetSelectCover()->getLocalZOrder(), 1);
        EXPECT_FALSE(row->GetSelectCover()->isVisible());
    }
    EXPECT_EQ(place(rows[1], CPanelGuildWar::kTime), plat::core::Vec2(582, 11)) << "the war's time below its word";
    ASSERT_NE(rows[0]->GetRankIcon(), nullptr);
    EXPECT_EQ(rows[0]->GetRankIcon()->getPosition(), plat::core::Vec2(5, 2.5f));
    EXPECT_EQ(rows[0]->GetRankIcon()->getLocalZOrder(), 3);
    EXPECT_EQ(rows[0]->GetOwnGuildBar()->getLocalZOrder(), 0);

    // The cover follows the choice; the own guild cannot be chosen and leaves the choice as it is.
    war->SelectRow(1);
    EXPECT_TRUE(rows[1]->GetSelectCover()->isVisible());
    war->SelectRow(0);
    EXPECT_TRUE(rows[1]->GetSelectCover()->isVisible());
    EXPECT_FALSE(rows[0]->GetSelectCover()->isVisible());
    war->SelectRow(2);
    EXPECT_FALSE(rows[1]->GetSelectCover()->isVisible());
    EXPECT_TRUE(rows[2]->GetSelectCover()->isVisible());
    // A page without the own guild and the top three: no bar, no icon.
    war->SetList({far});
    EXPECT_FALSE(shown(rows[0]->GetOwnGuildBar()));
    EXPECT_FALSE(shown(rows[0]->GetRankIcon()));
    EXPECT_TRUE(umbtest::NodeVisible(rows[0], CPanelGuildWar::kRank));
    EXPECT_FALSE(rows[2]->GetSelectCover()->isVisible()) << "a new page clears the choice";
}

// 2105 of another guild: u64 guild (the rest of the body is another guild's). The open window still shows
// its button anew and asks for its page again.
TEST_F(GuildWar, AWarMessageOfAnotherGuildStillRefreshesTheOpenWindow) {
    ConnectGame();
    CWndGuildWar* war = Open(9, 13, 5);
    ASSERT_NE(war, nullptr);
    ASSERT_EQ(BodiesOf(1088, 1).size(), 1u);
    Deliver(2105, Body().u64(0x99).u64(0x55).u64(0x99).str("Rivals").i64(3600).b(false));
    EXPECT_EQ(BodiesOf(1088, 2).size(), 2u);
    EXPECT_EQ(BodiesOf(1088, 2).back(), Bytes(Body().i16(11).u8(5)));
    EXPECT_EQ(CGuild::GetInstance()->m_idWarGuild, 0u) << "another guild's war";
    EXPECT_EQ(umbtest::ButtonCaption(war, CWndGuildWar::kDeclare), "전쟁 선포");
}

} // namespace
