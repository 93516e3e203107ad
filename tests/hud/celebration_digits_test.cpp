// The celebration's digit slots take a level only from 0 to 100 (100 puts "10" in the tens slot); any
// other value, a server's level past every table or a negative one, is refused and the slots keep
// their setup pose.
#include "hud/UILayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "shell/Resolution.h"

namespace {

TEST(CelebrationDigits, OnlyLevelsTheSlotsCanShowGetDigits) {
    const struct {
        int value;
        bool shown;
        const char* tens;
        const char* ones;
    } cases[] = {{0, true, "0", "0"},      {7, true, "0", "7"},  {45, true, "4", "5"}, {99, true, "9", "9"},
                 {100, true, "10", "0"},   {101, false, "", ""}, {255, false, "", ""}, {65535, false, "", ""},
                 {INT_MAX, false, "", ""}, {-1, false, "", ""},  {-45, false, "", ""}, {INT_MIN, false, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string tens = "untouched", ones = "untouched";
        EXPECT_EQ(CUILayer::DigitsOf(c.value, tens, ones), c.shown);
        if (c.shown) {
            EXPECT_EQ(tens, c.tens);
            EXPECT_EQ(ones, c.ones);
        } else {
            EXPECT_EQ(tens, "untouched");
            EXPECT_EQ(ones, "untouched");
        }
    }
}

} // namespace

namespace {

std::vector<std::pair<int, bool>> g_noticesChecked;
int g_mainMenuCleared = 0;

} // namespace

// After a class-up the promotion's notice badge (17) is judged again, whether or not the popup opened;
// the UI layer's going makes the main menu forget its instance; the layer stands in the UI area as the
// UI resolution fits it.
TEST(CelebrationLayer, TheClassUpRejudgesItsBadgeAndTheLayerFitsTheUiArea) {
    const CUILayer::PromoPopupOpener keptOpener = CUILayer::GetPromoPopupOpener();
    const CUILayer::NoticeCheck keptCheck = CUILayer::GetNoticeCheck();
    const CUILayer::MainMenuClear keptClear = CUILayer::GetMainMenuClear();
    CUILayer::SetPromoPopupOpener([](int) { return false; });
    CUILayer::SetNoticeCheck([](int type, bool setOn) { g_noticesChecked.emplace_back(type, setOn); });
    CUILayer::SetMainMenuClear([] { ++g_mainMenuCleared; });
    CUILayer::PromoUpPopup();
    EXPECT_EQ(g_noticesChecked, (std::vector<std::pair<int, bool>>{{17, false}}));

    const CResolution kept = g_uiResolution;
    CUILayer* layer = CUILayer::CreateInstance();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getScale(), static_cast<float>(g_uiResolution.GetScaleRate()));
    EXPECT_EQ(layer->getPosition(), plat::core::Vec2(static_cast<float>(g_uiResolution.GetPosWidth()),
                                                     static_cast<float>(g_uiResolution.GetPosHeight())));
    EXPECT_EQ(layer->getAnchorPoint(), plat::core::Vec2(0, 0));
    EXPECT_EQ(g_mainMenuCleared, 0);
    CWindowLayer::DestroyInstance();
    EXPECT_EQ(g_mainMenuCleared, 1);
    g_uiResolution = kept;
    CUILayer::SetPromoPopupOpener(keptOpener);
    CUILayer::SetNoticeCheck(keptCheck);
    CUILayer::SetMainMenuClear(keptClear);
}
