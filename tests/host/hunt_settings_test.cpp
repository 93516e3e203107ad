// The auto-hunting settings in the host against the local servers, as a player uses them: the settings
// window opens on the auto-hunting page, a tap puts lower-grade potions first, a drag sets the HP
// threshold, and the close button sends the options record (953, 34 bytes) and then the option word
// (345), which the game server logs decoded and keeps. Then the hunt button starts the hunt and the
// fire circles it with the hunting banner above the bottom centre. Judged on what the game server
// received and what the screen shows.
#include "road_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "controls/RadioControl.h"
#include "controls/SlideBar.h"
#include "controls/TabControl.h"
#include "menus/WndAutoHunting.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/particle_system.h"
#include "render/AniSpritePack.h"
#include "support/WorldRecords.h"
#include "system/WndSystem.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "world/PlayerBot.h"

namespace {

using Page = CWndAutoHunting;

plat::scene::Node* PageNode(int id) {
    Page* page = Page::GetInstance();
    return page ? page->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
}

// The road of the held quest's row (scripts/roads/quests.play), the server answering the way with a
// spot east of the player (866 in a zone packet: an empty key, id 0, x 600, z 300, no zone to cross).
void AnswerTheWay(umbtest::Scenario& scenario) {
    umbtest::Scenario::Push way;
    way.code = 264;
    way.body = umbtest::ZonePacketBody({{866, true, 0, umbtest::Body().str("").u32(0).u16(600).u16(300).u8(0)}});
    way.after = 344;
    way.once = true;
    scenario.pushes.push_back(way);
}

// Where a point of a node shows on the frame (pixels, top-left origin).
plat::core::Vec2 Pixel(const plat::scene::Node* node, const plat::core::Vec2& local) {
    const plat::core::Vec2 world = node->convertToWorldSpace(local);
    const plat::core::Size frame = plat::scene::Director::getInstance()->getOpenGLView()->getFrameSize();
    const plat::core::Size design = plat::scene::Director::getInstance()->getWinSize();
    return {world.x * frame.width / design.width, (design.height - world.y) * frame.height / design.height};
}

TEST(HostHuntSettings, ThePageChangedByTapAndDragSendsItsRecordThenTheOptionWordOnCloseAndTheHuntShowsItsFire) {
    roadtest::Road road("scripts/roads/hunt-settings.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        const std::string shots = ::testing::TempDir();
        // The settings button of the menu opens the window by its class name.
        CRootLayer::GetInstance()->OpenUIFrame("CWndSystem", 2, true, true);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Page::GetInstance() != nullptr; }))
            << "the settings window opens on the auto-hunting page";
        CWndSystem* window = CWndSystem::GetInstance();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->GetBaseTab()->IsSelected());
        roadtest::Frames(host, 20);
        EXPECT_TRUE(umbhost::ShowsOnScreen(PageNode(Page::kLowGradeFirst)));
        EXPECT_TRUE(host.screenshot(shots + "hunt_settings_page.png"));

        // Lower grades first, by a tap on its radio.
        umbhost::TapNode(host, PageNode(Page::kLowGradeFirst));
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return CAIAutoHunt::GetInstance()->IsAbleAutoHuntFlag(AutoHuntingInfo::kLowGradeFirst); }));
        EXPECT_EQ(dynamic_cast<CRadioControl*>(PageNode(Page::kHighGradeFirst))->GetSelectTag(), Page::kLowGradeFirst);

        // The HP threshold dragged from 30 to 55 on its slider.
        auto* hp = dynamic_cast<CSlideBar*>(PageNode(Page::kHpSlider));
        ASSERT_NE(hp, nullptr);
        plat::scene::ControlSlider* bar = hp->GetSlider();
        ASSERT_EQ(hp->GetSliderValue(), 30) << "the slider shows the stored threshold";
        roadtest::Frames(host, 10);
        host.drag(Pixel(bar, bar->locationForValue(30)), Pixel(bar, bar->locationForValue(55.2f)), 6);
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()->m_nHpPercent == 55; }))
            << "the threshold is " << CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()->m_nHpPercent;
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(shots + "hunt_settings_changed.png"));
        EXPECT_FALSE(road.servers->GameReceived(953)) << "nothing is sent while the page is open";

        // The close button: the record, then the option word.
        roadtest::Frames(host, 10);
        ASSERT_NE(window->GetCloseButton(), nullptr);
        umbhost::TapNode(host, window->GetCloseButton());
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(345); }));
        EXPECT_EQ(CWndSystem::GetInstance(), nullptr);
        EXPECT_EQ(Page::GetInstance(), nullptr);
        EXPECT_TRUE(road.ReceivedInOrder({"game 953", "game 345"}));
        const auto records = road.servers->GamePackets(953);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records.front().body.size(), 34u);
        EXPECT_EQ(roadtest::Logged(*road.servers, "953"),
                  std::vector<std::string>{"auto-hunt settings flags 0x300000 hp 55 mp 30 pet mp 30 crystal 0x0"});
        const std::vector<std::string> words = roadtest::Logged(*road.servers, "345");
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words.front().rfind("option word 0x", 0), 0u) << words.front();
        umbtest::LocalServers::HuntSettings kept;
        kept.flags = 0x300000, kept.hp = 55;
        EXPECT_EQ(road.servers->KeptHuntSettings(), kept) << "the server keeps the options for the next entry";

        // The hunt button starts the hunt: the fire circles it and the hunting banner shows.
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        roadtest::Frames(host, 10);
        umbhost::TapNode(host, menu->GetHuntButton(CWndConvenientMenu::HUNT_OFF));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [menu] { return menu->GetHuntBtnState() == CWndConvenientMenu::HUNT_FULL; }));
        roadtest::Frames(host, 5);
        plat::scene::ParticleSystem* fire = menu->GetHuntParticle();
        ASSERT_NE(fire, nullptr);
        EXPECT_TRUE(umbhost::ShowsOnScreen(fire));
        const CButtonControl* off = menu->GetHuntButton(CWndConvenientMenu::HUNT_OFF);
        const plat::core::Vec2 centre(off->getPositionX() + off->getContentSize().width * 0.5f,
                                      off->getPositionY() + off->getContentSize().height * 0.5f);
        EXPECT_NEAR(std::hypot(fire->getPositionX() - centre.x, fire->getPositionY() - centre.y),
                    CWndConvenientMenu::kOrbitRadius, 0.01f);
        ASSERT_NE(menu->GetAutoAttackAnimation(), nullptr);
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetAutoAttackAnimation()));
        EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetFlashMoveButton())) << "hunting is not walking somewhere";
        EXPECT_TRUE(host.screenshot(shots + "hunt_button_indicators.png"));
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostHuntSettings, AQuestWalkShowsTheWalkingBannerTheDistanceLeftTheFlashMoveAndTheAutoRunButton) {
    roadtest::Road road("scripts/roads/quests.play", AnswerTheWay);
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        // The row's tap asked the way; the answer sends the player walking there.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(344); }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CPlayerBot::GetInstance()->IsAutoMove(false); }));
        roadtest::Frames(host, 3);
        const int left = CPlayerBot::GetInstance()->GetNavDistance();
        ASSERT_GT(left, 0);
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetDistanceLabel()));
        EXPECT_EQ(menu->GetDistanceLabel()->getString().back(), 'm') << menu->GetDistanceLabel()->getString();
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetFlashMoveButton())) << "a held quest's walk may flash-move";
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetAutoRunButton()));
        ASSERT_NE(menu->GetAutoMoveAnimation(), nullptr);
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetAutoMoveAnimation()));
        for (auto state : {CWndConvenientMenu::HUNT_OFF, CWndConvenientMenu::HUNT_FULL, CWndConvenientMenu::HUNT_HALF})
            EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetHuntButton(state)))
                << "the auto-run button stands in their place";
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "auto_move_indicators.png"));
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
