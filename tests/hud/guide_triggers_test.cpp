// The two guides whose triggers look at the field's menus: guide 32 waits for the quick menu's
// quick-move button to show, guide 51 for a player standing still before a quest of the tracker.
#include <gtest/gtest.h>

#include "guide/GuideManager.h"
#include "quick_menu_stage.h"
#include "support/GuideSample.h"
#include "ui/ButtonControl.h"

namespace {

class GuideMenuTriggers : public QuickMenuStage {
protected:
    void SetUp() override {
        QuickMenuStage::SetUp();
        m_player.SetLevel(10);
    }
    void TearDown() override {
        CGuideManager::DestroyInstance();
        CUser2D::m_guideStart.Clear();
        CUser2D::m_guideFinish.Clear();
        QuickMenuStage::TearDown();
    }
    // The guide of that id alone, real-time (it starts at once when its conditions hold), from level 1.
    static int Triggered(int id) {
        umbtest::SampleGuide guide;
        guide.id = id, guide.minLevel = 1, guide.realTime = 1;
        guide.steps = {{CGuideContent::KIND_LABEL, 4242, 0, 0, {5}, "", "", "label"}}; // shows once its window opens
        const umbtest::Bytes file = umbtest::BuildGuideFile({{guide}});
        CGuideManager::DestroyInstance();
        CGuideManager* manager = CGuideManager::GetInstance();
        EXPECT_TRUE(manager->LoadBytes(file.data(), file.size(), 1, "test"));
        manager->OnUpdate(0);
        return manager->GetId();
    }
};

TEST_F(GuideMenuTriggers, TheQuickMoveGuideWaitsForTheQuickMoveButtonToShow) {
    struct Case {
        const char* what;
        bool button, menu;
        bool starts;
    };
    const Case cases[] = {
        {"the button hidden", false, true, false},
        {"the button shown", true, true, true},
        {"the button shown in a hidden menu", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pMenu->GetFlashMoveButton()->setVisible(c.button);
        m_pMenu->setVisible(c.menu);
        EXPECT_EQ(Triggered(32), c.starts ? 32 : -1);
    }
    // Another id does not look at the button.
    m_pMenu->GetFlashMoveButton()->setVisible(false);
    EXPECT_EQ(Triggered(33), 33);
}

TEST_F(GuideMenuTriggers, TheTrackersGuideWaitsWhileThePlayerWalksOrTheTrackerShowsNoQuest) {
    ASSERT_EQ(m_pTracker->GetTotalRowCount(), 0);
    EXPECT_EQ(Triggered(51), -1) << "the tracker shows no quest";
    CPlayerBot::GetInstance()->SetNavMonNode(1, 400, 300);
    CPlayerBot::GetInstance()->SetAutoMove(true);
    EXPECT_EQ(Triggered(51), -1) << "auto-move runs";
    EXPECT_EQ(Triggered(50), 50) << "another id does not wait";
}

} // namespace
