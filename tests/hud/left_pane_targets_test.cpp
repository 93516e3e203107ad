// The left pane's target list over movers made here: who gets a row, the order of the rows, what a row
// shows, and that every boss monster keeps its own row although monsters share user id 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "menus/PanelLeftPaneTargetList.h"
#include "menus/TabLeftPaneTargetBack.h"
#include "platform/core/clock.h"
#include "platform/scene/sprite.h"
#include "shell/ClientOption.h"
#include "support/HudPeriphery.h"
#include "support/TableWriter.h"
#include "ui/window_fixture.h"
#include "world/Attr.h"
#include "world/Buff.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

namespace {

constexpr int kGrade3 = 41, kGrade4 = 42;

class LeftPaneTargets : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        plat::core::Clock::useStepped();
        WriteLayouts({umbtest::TargetTabLayout(), umbtest::TargetRowLayout()});
        for (const auto& [name, bytes] : umbtest::PeripheryImages()) dir.write(name, bytes);
        std::vector<umbtest::MoverRecord> movers(2);
        movers[0].prop.index = kGrade3, movers[0].prop.monsterRank = 3;
        movers[1].prop.index = kGrade4, movers[1].prop.monsterRank = 4;
        dir.write("configure/propmover.dat", umbtest::BuildMoverFile({}, movers, 64));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());
        std::vector<umbtest::ItemRecord> items(1);
        items[0].prop.index = items[0].prop.groupId = CTabLeftPaneTargetBack::kHiddenBuffItem;
        dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        player.SetRace(1);
        player.InitPosition(CVector3(0, 0, 0));
        player.ApplyActiveObj();
        tab = dynamic_cast<CTabLeftPaneTargetBack*>(CFrameLayer::CreateByClassName("CTabLeftPaneTargetBack"));
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->InitializeFrame(scene, false, nullptr));
    }
    void TearDown() override {
        if (tab) {
            tab->removeFromParent();
            tab->release();
        }
        for (CMover2D* mover : made) {
            mover->RemoveGlobalId();
            mover->release();
        }
        CPropMover::GetInstance()->Clear();
        CPropItem::GetInstance()->Clear();
        WindowTest::TearDown();
    }
    CMover2D* Make(unsigned id, bool user, int race, int record, float x) {
        auto* mover = static_cast<CMover2D*>(CFactory::CreateObj(user ? OBJTYPE_USER : OBJTYPE_MOVER));
        mover->SetId(id);
        if (!user) mover->SetContentType(record < 0 ? CONTENT_PEACEFUL : CONTENT_MONSTER);
        if (user) mover->SetUserId(0x9000 + id);
        if (record > 0) mover->SetIndex(record, 0, 0);
        mover->SetRace(race);
        mover->SetName("M" + std::to_string(id));
        mover->InitPosition(CVector3(x, 0, 0));
        mover->AddToGlobalId();
        made.push_back(mover);
        return mover;
    }
    std::vector<unsigned> Rows() const {
        std::vector<unsigned> ids;
        for (CPanelLeftPaneTargetList* row : tab->GetRows()) ids.push_back(row->GetObjectId());
        return ids;
    }

    CUser2D player;
    CTabLeftPaneTargetBack* tab = nullptr;
    std::vector<CMover2D*> made;
};

TEST_F(LeftPaneTargets, OnlyEnemyPlayersAndEnemyBossesGetRowsMonstersFirstThenNearer) {
    struct Case {
        const char* what;
        bool user;
        int race, record;
        float x;
        bool listed;
    };
    const Case cases[] = {
        {"a player of the player's race", true, 1, 0, 10, false},
        {"an enemy player at 5", true, 2, 0, 5, true},
        {"an NPC", false, 2, -1, 3, false},
        {"a grade 3 monster", false, 2, kGrade3, 4, false},
        {"a grade 4 monster of another race at 10", false, 2, kGrade4, 10, true},
        {"a grade 4 monster of the player's race", false, 1, kGrade4, 2, false},
        {"a second grade 4 monster at 150", false, 2, kGrade4, 150, true},
    };
    unsigned id = 100;
    std::vector<unsigned> listed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMover2D* mover = Make(++id, c.user, c.race, c.record, c.x);
        EXPECT_EQ(CTabLeftPaneTargetBack::IsHaveTarget(mover), c.listed);
        tab->AddMover(mover);
    }
    // The bosses by distance, then the player: each boss its own entry and row.
    EXPECT_EQ(Rows(), (std::vector<unsigned>{105, 107, 102}));
    EXPECT_EQ(tab->GetRememberedCount(), 3u);
    made[6]->SetLevel(37);
    tab->OnUpdate(0.5f);
    EXPECT_EQ(tab->GetPlayerCount(), 1);
    const std::vector<CPanelLeftPaneTargetList*> rows = tab->GetRows();
    EXPECT_EQ(rows[1]->GetDistanceText(), "3M") << "150 world units";
    const CLabelControl* level = rows[1]->Control<CLabelControl>(CPanelLeftPaneTargetList::kLevel);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetString(), "Lv.37 ");

    // The second boss leaves: only its row goes, the first keeps its own.
    tab->RemoveMover(made[6]);
    EXPECT_EQ(Rows(), (std::vector<unsigned>{105, 102}));
    // The hiding buff takes the player's row at the next check and gives it back after it.
    made[1]->GetBuff()->Add(CTabLeftPaneTargetBack::kHiddenBuffItem, 30, 1, 0, false, false);
    tab->OnUpdate(0.5f);
    EXPECT_EQ(Rows(), (std::vector<unsigned>{105}));
    EXPECT_EQ(tab->GetPlayerCount(), 0);
    made[1]->GetBuff()->Delete(CTabLeftPaneTargetBack::kHiddenBuffItem, 1);
    tab->OnUpdate(0.5f);
    EXPECT_EQ(Rows(), (std::vector<unsigned>{105, 102}));
    // A new zone forgets everything.
    tab->RemoveMoverAll();
    EXPECT_EQ(Rows(), std::vector<unsigned>{});
    EXPECT_EQ(tab->GetRememberedCount(), 0u);
}

// Every half second the rows' players are drawn again within the options' limit of the other race:
// with a limit of one, the first listed enemy player shows and the next is hidden until the limit grows.
TEST_F(LeftPaneTargets, TheListedPlayersAreDrawnWithinTheOtherRacesLimit) {
    CClientOption* options = CClientOption::GetInstance();
    const int kept = options->m_calcOtherRaceCount;
    options->m_calcOtherRaceCount = 1;
    auto* near = static_cast<CUser2D*>(Make(201, true, 2, 0, 5));
    auto* far = static_cast<CUser2D*>(Make(202, true, 2, 0, 50));
    tab->AddMover(near);
    tab->AddMover(far);
    ASSERT_EQ(Rows(), (std::vector<unsigned>{201, 202}));
    options->ResetRenderCount();
    tab->OnUpdate(0.5f);
    EXPECT_TRUE(near->IsSprVisible());
    EXPECT_FALSE(far->IsSprVisible()) << "past the other race's limit";
    options->m_calcOtherRaceCount = -1;
    options->ResetRenderCount();
    tab->OnUpdate(0.5f);
    EXPECT_TRUE(far->IsSprVisible());
    options->m_calcOtherRaceCount = kept;
    options->ResetRenderCount();
}

TEST_F(LeftPaneTargets, AReducedMaximumNarrowsTheHpGaugeAndTheSilverPartShowsTheLoss) {
    CMover2D* enemy = Make(200, true, 2, 0, 50);
    enemy->GetAttr()->SetCurValue(ATTR_MAX_HP, 1000);
    enemy->GetAttr()->SetCurValue(ATTR_HP, 800);
    tab->AddMover(enemy);
    ASSERT_EQ(tab->GetRows().size(), 1u);
    CPanelLeftPaneTargetList* row = tab->GetRows().front();
    ASSERT_NE(row->GetHpGauge(), nullptr);
    const float full = 160;    // the gauge pictures' width
    row->SetHpGauge(800, 800); // a maximum of 80 % of the full one, all of it left
    EXPECT_NEAR(row->GetHpGauge()->getTextureRect().size.width, full * 0.8f, 1.0f);
    EXPECT_NEAR(row->GetSilverGauge()->getTextureRect().size.width, full * 0.2f, 1.0f);
}

} // namespace
