// The quick menu's indicators round the auto-hunt button: the fire particle that circles it while a
// hunt runs, and while the player bot walks the player somewhere the distance left, the flash-move
// button and the auto-run button in the hunt buttons' place; a zone blocking HUD element 6 shows none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "data/PropBlockWnd.h"
#include "data/PropManager.h"
#include "menus/WndConvenientMenu.h"
#include "platform/scene/particle_system.h"
#include "quest/QuestHUD.h"
#include "quick_menu_stage.h"
#include "support/QuestTableWriter.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

class AutoPlayIndicators : public QuickMenuStage {
protected:
    void SetUp() override {
        QuickMenuStage::SetUp();
        CWndConvenientMenu::SetOrbitAngle(0);
    }
    void TearDown() override {
        CWndConvenientMenu::SetOrbitAngle(0);
        CWorld::GetInstance()->SetActZone(nullptr);
        QuickMenuStage::TearDown();
    }
    // The bot walking towards a monster spot (which allows a flash move) with that much left.
    void Walk(int distance, int zones) {
        CPlayerBot* bot = CPlayerBot::GetInstance();
        bot->SetNavMonNode(1, 400, 300);
        bot->SetAutoMove(true);
        bot->SetNavDistanceTarget(distance);
        bot->SetNavZoneCount(zones);
    }
    // An instance of type 8 blocks HUD element 6.
    void BlockElementSix() {
        dir.write("configure/propblockwnd.dat", umbtest::BuildBlockWndFile({0, {{6, 0, {8}}}}, {}, {}));
        CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
        ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
        m_zone.SetInstanceType(8);
        CWorld::GetInstance()->SetActZone(&m_zone);
    }
    int ChildrenTagged(int tag) const {
        int count = 0;
        for (plat::scene::Node* child : m_pMenu->getChildren())
            if (child->getTag() == tag) ++count;
        return count;
    }
    bool AnyHuntButtonShown() const {
        for (auto state : {CWndConvenientMenu::HUNT_OFF, CWndConvenientMenu::HUNT_FULL, CWndConvenientMenu::HUNT_HALF})
            if (m_pMenu->GetHuntButton(state)->isVisible()) return true;
        return false;
    }

    CZone2D m_zone;
};

} // namespace

TEST_F(AutoPlayIndicators, TheIndicatorsAreMadeHiddenWithTheHuntButtons) {
    ASSERT_NE(m_pMenu->GetDistanceLabel(), nullptr);
    ASSERT_NE(m_pMenu->GetFlashMoveButton(), nullptr);
    EXPECT_EQ(m_pMenu->GetFlashMoveButton()->getTag(), CWndConvenientMenu::kFlashMoveId);
    EXPECT_FALSE(m_pMenu->GetDistanceLabel()->isVisible());
    EXPECT_FALSE(m_pMenu->GetFlashMoveButton()->isVisible());
    EXPECT_EQ(m_pMenu->GetAutoRunButton(), nullptr) << "made only while a walk runs";
    Frames(3, 0.016f);
    EXPECT_EQ(m_pMenu->GetHuntParticle(), nullptr) << "no particle while the hunt is off";
}

TEST_F(AutoPlayIndicators, AWalkShowsTheDistanceLeftTheFlashMoveAndOneAutoRunButton) {
    const struct {
        int distance, zones;
        const char* text; // null: no label
    } cases[] = {{0, 1, "P1 0m"}, {35, 0, "35m"}, {1200, 2, "P2 1200m"}, {0, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Walk(c.distance, c.zones);
        Frames(2, 0.016f);
        CLabel* label = m_pMenu->GetDistanceLabel();
        EXPECT_EQ(label->isVisible(), c.text != nullptr);
        if (c.text) { EXPECT_EQ(label->getString(), c.text); }
        EXPECT_TRUE(m_pMenu->GetFlashMoveButton()->isVisible()) << "a walk to a monster spot may flash-move";
        ASSERT_NE(m_pMenu->GetAutoRunButton(), nullptr);
        EXPECT_TRUE(m_pMenu->GetAutoRunButton()->isVisible());
        EXPECT_EQ(ChildrenTagged(CWndConvenientMenu::kAutoRunId), 1) << "two frames of a walk make one button";
        EXPECT_FALSE(AnyHuntButtonShown()) << "the auto-run button stands in their place";
        ASSERT_NE(m_pMenu->GetHuntParticle(), nullptr) << "the particle circles the auto-run button";
        EXPECT_TRUE(m_pMenu->GetHuntParticle()->isVisible());
    }

    // The walk ends: its indicators go and the off-state button is back.
    CPlayerBot::GetInstance()->SetAutoMove(false);
    Frames(2, 0.016f);
    EXPECT_EQ(m_pMenu->GetAutoRunButton(), nullptr);
    EXPECT_EQ(ChildrenTagged(CWndConvenientMenu::kAutoRunId), 0);
    EXPECT_FALSE(m_pMenu->GetDistanceLabel()->isVisible());
    EXPECT_FALSE(m_pMenu->GetFlashMoveButton()->isVisible());
    EXPECT_TRUE(m_pMenu->GetHuntButton(CWndConvenientMenu::HUNT_OFF)->isVisible());
    EXPECT_FALSE(m_pMenu->GetHuntParticle()->isVisible());
}

TEST_F(AutoPlayIndicators, AZoneBlockingElementSixShowsNoIndicatorOfAWalk) {
    BlockElementSix();
    Walk(35, 0);
    Frames(2, 0.016f);
    EXPECT_FALSE(m_pMenu->GetDistanceLabel()->isVisible());
    EXPECT_FALSE(m_pMenu->GetFlashMoveButton()->isVisible());
    EXPECT_EQ(m_pMenu->GetAutoRunButton(), nullptr);
}

TEST_F(AutoPlayIndicators, TheParticleCirclesTheHuntButtonClockwiseFromTheTopAndRestartsAfterATurn) {
    CAIAutoHunt::GetInstance()->SetAutoHunt(true);
    m_pMenu->SetHuntBtnVisible();
    CButtonControl* off = m_pMenu->GetHuntButton(CWndConvenientMenu::HUNT_OFF);
    const plat::core::Vec2 centre(off->getPositionX() + off->getContentSize().width * 0.5f,
                                  off->getPositionY() + off->getContentSize().height * 0.5f);
    Frames(1, 0.25f);
    plat::scene::ParticleSystem* particle = m_pMenu->GetHuntParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(particle->isVisible());
    EXPECT_EQ(particle->getTotalParticles(), 150);
    EXPECT_FLOAT_EQ(particle->getLife(), 0.4f);
    // A quarter second: half a radian round, right of the top.
    const float angle = CWndConvenientMenu::GetOrbitAngle();
    EXPECT_NEAR(angle, 0.5f, 1e-5f);
    EXPECT_NEAR(particle->getPositionX(), centre.x + 24 * std::sin(angle), 1e-3f);
    EXPECT_NEAR(particle->getPositionY(), centre.y + 24 * std::cos(angle), 1e-3f);

    // The frame that completes the turn sets the angle to 0 and leaves the particle where it was.
    CWndConvenientMenu::SetOrbitAngle(6.27f);
    Frames(1, 0.016f);
    const plat::core::Vec2 kept = particle->getPosition();
    EXPECT_EQ(CWndConvenientMenu::GetOrbitAngle(), 0.0f);
    Frames(1, 0.0f);
    EXPECT_EQ(particle->getPosition(), kept);

    // A zone that keeps the hunt buttons off hides it; the hunt stopping does too.
    m_pMenu->SetShowHuntButtons(false);
    Frames(1, 0.016f);
    EXPECT_FALSE(particle->isVisible());
    m_pMenu->SetShowHuntButtons(true);
    Frames(1, 0.016f);
    EXPECT_TRUE(particle->isVisible());
    CAIAutoHunt::GetInstance()->SetAutoHunt(false);
    m_pMenu->SetHuntBtnVisible();
    Frames(1, 0.016f);
    EXPECT_FALSE(particle->isVisible());
}
