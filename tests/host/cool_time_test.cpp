// A cool-time overlay on an icon, in the host on its stepped clock, refreshed every frame as the HUD's
// icons are: the dark clock hand unwinds from the share still to run, the remaining time counts down
// on it, the icon stays dimmed and is bright again once the hand has run out.
#include <gtest/gtest.h>

#include <vector>

#include "combat/CoolTime.h"
#include "core/Language.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "ui/LangManager.h"

namespace {

TEST(HostCoolTime, TheOverlayAndItsTimeFollowTheClockAndTheIconBrightensAtTheEnd) {
    umbtest::TempDir dir;
    plat::host::Host host;
    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    const bool drawn = host.enableRendering();
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = 230, pixels[i + 1] = 180, pixels[i + 2] = 40, pixels[i + 3] = 255;
    dir.write("icon.png", umbtest::encodePng(pixels, 64, 64, true));
    // The remaining time is written in the language's font 1.
    SetResourcePath(dir.path().c_str());
    umbtest::LangEntry language;
    language.code = static_cast<int16_t>(GetLanguage());
    language.name = "test";
    language.slots = 2;
    language.fonts = {{1, "font1.ttf", 25}};
    dir.write("config_ui/lang.dat", umbtest::BuildLangDat({language}));
    ASSERT_TRUE(CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false));
    plat::scene::Scene* scene = plat::scene::Scene::create();
    plat::scene::Director::getInstance()->runWithScene(scene);
    plat::scene::Sprite* icon = plat::scene::Sprite::create(dir.file("icon.png"));
    ASSERT_NE(icon, nullptr);
    icon->setPosition(plat::scene::Vec2(640, 360));
    scene->addChild(icon);

    // A potion of cool-time group 33: 12 s, of which 3 have run when the icon is first drawn.
    PropItem potion;
    potion.itemKind2 = 33;
    CCoolTime::GetInstance()->SetTimer(33, 12);
    host.frames(90, 1.0f / 30);
    const int hook = plat::host::Host::addFrameHook("cool time icon", [icon, &potion](float) {
        CCoolTime::GetInstance()->ItemCoolTimeUpdate(icon, icon, &potion, true, 1.0f, false);
    });

    struct Moment {
        double at;        // seconds since the cool time began
        float percent;    // of the hand still dark
        const char* time; // the label, or nullptr once the overlay is gone
        uint8_t opacity;  // the icon's
    };
    const Moment moments[] = {{3.1, 74, "8", 200}, {6.5, 46, "5", 200}, {11.5, 4, "0.5", 200}, {12.2, 0, nullptr, 255}};
    double at = 3.0;
    plat::scene::ProgressTimer* overlay = nullptr;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        while (at < m.at - 1e-6) {
            host.frame(1.0f / 30);
            at += 1.0 / 30;
        }
        auto* shown = dynamic_cast<plat::scene::ProgressTimer*>(icon->getChildByTag(CCoolTime::kOverlayTag));
        if (!m.time) {
            EXPECT_EQ(shown, nullptr) << host.inspector().treeText();
            EXPECT_EQ(icon->getOpacity(), m.opacity);
            continue;
        }
        ASSERT_NE(shown, nullptr) << host.inspector().treeText();
        if (overlay) { EXPECT_EQ(shown, overlay) << "one overlay for the whole cool time"; }
        overlay = shown;
        EXPECT_NEAR(shown->getPercentage(), m.percent, 1.0f);
        auto* label = dynamic_cast<plat::scene::Label*>(shown->getChildByTag(CCoolTime::kLabelTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), m.time);
        EXPECT_EQ(icon->getOpacity(), m.opacity);
        if (drawn && m.at == 6.5) { EXPECT_TRUE(host.screenshot(dir.file("cool_time_half.png"))); }
    }
    plat::host::Host::removeFrameHook(hook);
    CLangManager::DestroyInstance();
}

} // namespace
