// The opening cut scene over the loading window, played through the host as a new character sees it:
// the sample's script fades its sky in and out while the first words are typed, the player's end notice
// comes once, and the skip button ends the scene at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edition/TargetPublisher.h"
#include "guide/CutScene.h"
#include "guide/SceneItem.h"
#include "login/WndLoading.h"
#include "net/net_road_fixture.h"
#include "platform/scene/menu_item.h"
#include "support/CutSceneSample.h"
#include "support/LoginLayouts.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "world/LoadManager.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;

namespace {

// Both playing tests and the already-seen test go through Play(), which fills the shared window
// pointer and returns the player. The notices counter lives in the fixture, so it runs on across
// the whole test, and a test that expects one notice must call Play() only once.
class CutSceneLoadingTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::LoadingLayouts(); }

    // The base set-up runs first because the pages and the sample script are written into the
    // m_dir it provides. Clearing the played mark makes the scene due; a test that wants it
    // already seen sets the mark again before Play().
    void SetUp() override {
        NetRoadTest::SetUp();
        for (const auto& [name, bytes] : umbtest::LoadingPages()) m_dir.write(name, bytes);
        ASSERT_TRUE(umbtest::WriteCutSceneSample(m_dir.path()));
        ASSERT_NE(CTargetPublisher::GetInstance(), nullptr);
        // A character just created: its opening cut scene is due.
        CTargetPublisher::GetInstance()->m_bCutScenePlayed = false;
    }

    // The active zone is dropped before the base tears down, since a test may have made a zone on
    // its own stack active and left early on a failed assertion, which would leave the world
    // pointing at a dead object.
    void TearDown() override {
        if (CWorld* world = CWorld::m_pInstance) world->SetActZone(nullptr);
        NetRoadTest::TearDown();
    }

    // The loading window of a zone load, showing the cut scene as the loading manager starts it; the
    // notices the window hears are counted on their way to it.
    CCutScene* Play() {
        CLoadManager::GetInstance()->StartLoad();
        // A frame of zero length lets the load start be handled without using up any of the
        // scene's time, so the tests can count their frames from zero.
        host.frame(0);
        window = CWndLoading::GetInstance();
        if (!window) return nullptr;
        window->SetCutScene();
        CCutScene* player = CCutScene::GetInstance();
        if (!player) return nullptr;
        // This takes the place of the player's event target, so the notice must be passed on: the
        // window's own handler is what ends the scene. The count goes up first, because that
        // handler takes the player away.
        player->SetEventTarget([this](CEvent* event) {
            ++notices;
            window->OnEventLinstner(event);
        });
        return player;
    }

    CWndLoading* window = nullptr;
    int notices = 0;
};

TEST_F(CutSceneLoadingTest, TheSkyFadesTheWordsAreTypedAndTheSceneEndsOnce) {
    CCutScene* player = Play();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getParent(), window);
    EXPECT_EQ(player->getLocalZOrder(), CWndLoading::kCutSceneZOrder);
    EXPECT_TRUE(CTargetPublisher::GetInstance()->m_bCutScenePlayed) << "the mark is set once the scene shows";
    for (int id : {CWndLoading::kProgressId, CWndLoading::kLabelId, CWndLoading::kHiddenLabelId})
        EXPECT_FALSE(window->GetNodeAt(id)->isVisible()) << id;
    ASSERT_EQ(player->GetItems().size(), 2u);
    CSceneItem* sky = player->GetItems()[0];
    auto* words = dynamic_cast<CSceneItemTypeWriter*>(player->GetItems()[1]);
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->GetLabels().size(), 1u);
    CLabel* label = words->GetLabels()[0];
    ASSERT_NE(label, nullptr);
    label->retain(); // read after its item is dropped
    sky->retain();

    ASSERT_TRUE(host.enableRendering());
    const std::string shots = ::testing::TempDir() + "cut_scene";
    std::filesystem::create_directories(shots);
    std::vector<std::pair<int, std::string>> typed;
    bool sawD = false;
    int endFrame = 0;
    // Six seconds is the limit, well past the expected end at 4.5 s, and the loop does not stop at
    // the first notice, so a repeated one would be counted too.
    for (int frame = 1; frame <= 6 * 60 && !host.isEnded(); ++frame) {
        host.frame(1.0f / 60);
        const std::string text = label->getString();
        // Checked on every frame, so a letter shown only briefly is still caught.
        sawD = sawD || text.find('d') != std::string::npos;
        if (frame == 41 || frame == 82 || frame == 123) typed.emplace_back(frame, text);
        if (frame == 90) {
            EXPECT_EQ(sky->GetPicture()->getOpacity(), 255) << "fully in from 1.5 s";
            EXPECT_TRUE(host.screenshot(shots + "/sky-1.5s.png"));
        }
        if (frame == 180) {
            EXPECT_EQ(sky->GetPicture()->getOpacity(), 255) << "held until 3.5 s";
            EXPECT_TRUE(host.screenshot(shots + "/words-3s.png"));
        }
        // Frames start at 1, so 0 means no notice yet and only the first one is recorded.
        if (notices && !endFrame) endFrame = frame;
    }
    EXPECT_EQ(typed, (std::vector<std::pair<int, std::string>>{{41, "a"}, {82, "ab"}, {123, "abc"}}));
    EXPECT_FALSE(sawD) << "the text after \"/\" is never shown";
    EXPECT_EQ(notices, 1);
    // 4.5 s is frame 270 at 60 frames a second, with about three frames of slack. A scene that
    // never ends leaves endFrame at 0 and fails here.
    EXPECT_NEAR(endFrame / 60.0, 4.5, 0.05) << "the sky's fade-out ends the scene";
    EXPECT_TRUE(window->GetCutsceneEnd());
    EXPECT_EQ(CCutScene::GetInstance(), nullptr) << "the window took the player away";
    label->release();
    sky->release();
}

TEST_F(CutSceneLoadingTest, TheSkipButtonEndsTheSceneAtOnce) {
    CCutScene* player = Play();
    ASSERT_NE(player, nullptr);
    CButtonControl* skip = nullptr;
    for (plat::scene::Node* node : player->getChildren())
        if (auto* button = dynamic_cast<CButtonControl*>(node)) skip = button;
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(skip->GetLabel(), nullptr);
    EXPECT_EQ(skip->GetLabel()->getString(), "건너뛰기");
    ASSERT_NE(skip->GetMenuItem(), nullptr);
    EXPECT_EQ(skip->GetMenuItem()->getTag(), CCutScene::kSkipTag);
    host.frames(30, 1.0f / 60);
    // Half a second in, nothing has ended by itself, so the notice counted below comes from the
    // tap.
    ASSERT_EQ(notices, 0);
    ASSERT_FALSE(player->GetItems().empty());
    const plat::core::Size size = skip->GetMenuItem()->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(skip->GetMenuItem(), {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    host.frame(1.0f / 60);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(window->GetCutsceneEnd());
    EXPECT_EQ(CCutScene::GetInstance(), nullptr);
    // Runs past the 4.5 s at which the sky's fade-out would have ended the scene.
    host.frames(6 * 60, 1.0f / 60);
    EXPECT_EQ(notices, 1) << "nothing is left to end a second time";
}

TEST_F(CutSceneLoadingTest, ASceneAlreadySeenIsNotPlayedAgainAndOnlyZone40KeepsTheSkipButton) {
    struct Case {
        int zone;
        bool skip;
    };
    // Zone 0 stands for no active zone at all, and 39 for an ordinary zone.
    for (const Case& c : {Case{0, false}, Case{39, false}, Case{CWndLoading::kSkipZoneId, true}}) {
        SCOPED_TRACE(c.zone);
        CTargetPublisher::GetInstance()->m_bCutScenePlayed = true;
        CZone2D zone;
        zone.SetZoneId(static_cast<unsigned short>(c.zone));
        CWorld::GetInstance()->SetActZone(c.zone ? &zone : nullptr);
        CCutScene* player = Play();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->GetItems().empty()) << "no script for a scene already seen";
        bool skip = false;
        for (plat::scene::Node* node : player->getChildren()) skip = skip || dynamic_cast<CButtonControl*>(node);
        EXPECT_EQ(skip, c.skip);
        window->Delete();
        host.frame(0);
        // The zone is local to this pass, so the world must let go of it before the pass ends.
        CWorld::GetInstance()->SetActZone(nullptr);
    }
}

} // namespace
