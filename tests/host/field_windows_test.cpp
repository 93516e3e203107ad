// The windows the field's HUD opens, played as a player opens and closes them: each shows its frame and
// controls and closes on the back key or its close button; and the back key with nothing to close asks
// whether to quit, in the game's exit window, whose quit button ends the game.
#include "road_fixture.h"

#include "hud/UILayer.h"
#include "platform/core/log.h"
#include "platform/scene/event.h"
#include "platform/spine/skeleton_animation.h"
#include "questwindows/WndMainQuestPromoPopup.h"
#include "shell/FRKParticleNode3D.h"
#include "support/WindowProbe.h"
#include "system/WndGameNotice.h"
#include "ui/Label.h"

namespace {

TEST(FieldWindows, TheHudsWindowsShowTheirControlsAndCloseAndTheBackKeyAsksBeforeQuitting) {
    roadtest::HostExitQuestion question;
    const size_t logMark = plat::core::Log::written();
    roadtest::Road road(std::vector<std::string>{"scripts/login-road.play", "scripts/roads/field-windows.play"});
    road.AfterEnd([logMark](plat::host::Host& host) {
        // The question was logged as it was shown.
        bool logged = false;
        for (const plat::core::LogEntry& line : plat::core::Log::entriesSince(logMark))
            logged = logged || (line.tag == "host" && line.text.find(umbhost::kExitQuestion) != std::string::npos);
        EXPECT_TRUE(logged);
        // The promotion popup, as a promotion opens it (the sample's character is past the step whose
        // button opens it): its frame, caption, buttons, the class's figure and the four particles show,
        // and the back key closes it.
        const bool drawn = host.enableRendering();
        ASSERT_TRUE(CUILayer::OpenPromoPopup(1));
        roadtest::Frames(host, 21);
        auto* promotion =
            dynamic_cast<CWndMainQuestPromoPopup*>(CRootLayer::GetInstance()->FindFrame("CWndMainQuestPromoPopup"));
        ASSERT_NE(promotion, nullptr);
        ASSERT_NE(promotion->GetCaption(), nullptr);
        EXPECT_EQ(promotion->GetCaption()->getString(), "전직");
        for (int id : {1043, 1054, 1686, 1690, 1691})
            EXPECT_TRUE(umbhost::ShowsOnScreen(promotion->GetNodeAt(id))) << id;
        EXPECT_EQ(umbtest::LabelControlText(promotion, CWndMainQuestPromoPopup::kDescription),
                  "빠른 몸놀림으로 적을 추격하는 사냥꾼.");
        ASSERT_NE(promotion->GetModel(), nullptr) << "the class's figure";
        EXPECT_TRUE(umbhost::ShowsOnScreen(promotion->GetModel()));
        for (int id : CWndMainQuestPromoPopup::kEffects) {
            auto* effect = dynamic_cast<FRKParticleNode3D*>(promotion->GetNodeAt(static_cast<unsigned>(id)));
            ASSERT_NE(effect, nullptr) << id;
            EXPECT_EQ(effect->GetState(), FRKParticleNode3D::STATE_RUNNING) << id;
        }
        if (drawn) { EXPECT_TRUE(host.screenshot(::testing::TempDir() + "field_promotion_popup.png")); }
        host.key(static_cast<int>(plat::scene::EventKeyboard::KeyCode::KEY_BACK));
        EXPECT_TRUE(roadtest::FramesUntil(
            host, [] { return CRootLayer::GetInstance()->FindFrame("CWndMainQuestPromoPopup") == nullptr; }));
        // Asked again and answered with quit, the game ends.
        host.key(static_cast<int>(plat::scene::EventKeyboard::KeyCode::KEY_BACK));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndGameOut::GetInstance() != nullptr; }));
        CWndGameOut* question = CWndGameOut::GetInstance();
        EXPECT_EQ(umbtest::LabelControlText(question, CWndGameOut::kText), umbhost::kExitQuestion);
        plat::scene::Node* quit = question->GetNodeAt(CWndGameOut::kQuit);
        ASSERT_TRUE(umbhost::ShowsOnScreen(quit));
        // The window's opening animation and the touch block run out before the player presses.
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, quit);
        EXPECT_TRUE(roadtest::FramesUntil(host, [&host] { return host.isEnded(); }));
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
