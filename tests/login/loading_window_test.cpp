// The loading window over a zone load, played through the host: the loading manager opens it and
// steps its gauge, the scripted game server's join-zone answer (265) closes it.
#include <algorithm>
#include <cmath>
#include <set>

#include "controls/ProgressBar.h"
#include "controls/ScrollControl.h"
#include "login/WndLoading.h"
#include "net/net_road_fixture.h"
#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "support/LoginLayouts.h"
#include "ui/Event.h"
#include "ui/FrameLayer.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"
#include "world/LoadManager.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;

namespace {

class LoadingWindowTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::LoadingLayouts(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        for (const auto& [name, bytes] : umbtest::LoadingPages()) m_dir.write(name, bytes);
    }
    void TearDown() override {
        if (CWorld* world = CWorld::m_pInstance) world->SetActZone(nullptr);
        NetRoadTest::TearDown();
    }

    CWndLoading* Open() {
        CLoadManager::GetInstance()->StartLoad();
        host.frame(1.0f / 30);
        return CWndLoading::GetInstance();
    }
    // The tips shown on the pages' labels.
    static std::vector<std::string> TipLabels(const CWndLoading* window) {
        std::vector<std::string> texts;
        for (plat::scene::Node* node : window->GetPages()->GetLayer()->getChildren())
            if (auto* label = dynamic_cast<CLabel*>(node)) texts.push_back(label->getString());
        return texts;
    }

    CZone2D zone;
};

TEST_F(LoadingWindowTest, BeginnersPageThroughSixPicturesOthersFiveEachWithATip) {
    CUser2D user;
    struct Case {
        const char* label;
        int activeLevel; // -1: no active player
        int rememberedLevel;
        size_t pages;
    };
    const Case cases[] = {
        {"level 10", 10, 0, 6},
        {"level 11", 11, 0, 5},
        {"no player, no characters", -1, 0, 5},
        {"no player, first character at 7", -1, 7, 6},
        {"no player, first character at 11", -1, 11, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.activeLevel >= 0) {
            user.SetLevel(c.activeLevel);
            user.ApplyActiveObj();
        } else {
            CObj2D::ClearActiveObj();
        }
        NetGame().m_nFirstCharLevel = c.rememberedLevel;
        CWndLoading* window = Open();
        ASSERT_NE(window, nullptr);
        std::vector<int> order = window->GetPageOrder();
        ASSERT_EQ(order.size(), c.pages);
        std::sort(order.begin(), order.end());
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i)) << "each page once";
        // A picture and a tip label per page, the scroll content that many screens wide.
        const std::vector<std::string> tips = TipLabels(window);
        EXPECT_EQ(tips.size(), c.pages);
        const std::vector<std::string>& all = CLoadManager::GetInstance()->GetGameTips();
        ASSERT_EQ(all.size(), 24u);
        for (const std::string& tip : tips) EXPECT_NE(std::find(all.begin(), all.end(), tip), all.end());
        EXPECT_EQ(window->GetPages()->GetLayer()->getContentSize().width, 1280.0f * static_cast<float>(c.pages));
        EXPECT_EQ(window->getLocalZOrder(), 900);
        window->Delete();
        host.frame(0);
    }
    CObj2D::ClearActiveObj();
}

// The pages' pictures on the pages' layer, as "x:picture", left to right.
std::vector<std::string> PagePictures(const CWndLoading* window) {
    std::vector<std::pair<float, std::string>> found;
    for (plat::scene::Node* node : window->GetPages()->GetLayer()->getChildren())
        if (auto* sprite = dynamic_cast<plat::scene::Sprite*>(node); sprite && sprite->getTexture())
            found.emplace_back(sprite->getPosition().x, sprite->getTexture()->getDebugName());
    std::sort(found.begin(), found.end());
    std::vector<std::string> pictures;
    for (const auto& [x, name] : found) pictures.push_back(std::to_string(static_cast<int>(x)) + ":" + name);
    return pictures;
}

std::string PictureOf(int page, int number) {
    return std::to_string(1280 * page) + ":interface/loading/loading_background_0" + std::to_string(number) + ".png";
}

// The window's first frame decodes the page that shows; the others' pictures come as later frames pass,
// each on its page; a page whose file is no picture stays without one (a log line says so). The
// pictures go from the texture cache with the window.
TEST_F(LoadingWindowTest, TheFirstFrameShowsTheFirstPageAndTheOthersComeLater) {
    enum Broken { kNone, kPage03, kEvery };
    struct Case {
        const char* label;
        Broken broken; // the page files that hold no picture
    };
    const std::string picture = umbtest::LoadingPages().begin()->second;
    for (const Case& c : {Case{"every page a picture", kNone}, Case{"page 03 no picture", kPage03},
                          Case{"no page a picture, the one that shows too", kEvery}}) {
        SCOPED_TRACE(c.label);
        const auto isBroken = [&](int number) { return c.broken == kEvery || (c.broken == kPage03 && number == 3); };
        for (int number = 0; number < 6; ++number)
            m_dir.write("interface/loading/loading_background_0" + std::to_string(number) + ".png",
                        isBroken(number) ? std::string("not a picture") : picture);
        plat::core::Log::clear();
        // The load opens the window in the frame it starts in: before that frame ends, the pictures are
        // the first page's alone.
        CLoadManager::GetInstance()->StartLoad();
        CWndLoading* window = CWndLoading::GetInstance();
        ASSERT_NE(window, nullptr);
        const std::vector<int> order = window->GetPageOrder();
        // The page order is drawn at random: the broken page may be the one that shows.
        EXPECT_EQ(PagePictures(window),
                  isBroken(order[0]) ? std::vector<std::string>{} : std::vector<std::string>{PictureOf(0, order[0])})
            << "only the page that shows";

        std::vector<std::string> expected;
        for (size_t j = 0; j < order.size(); ++j)
            if (!isBroken(order[j])) expected.push_back(PictureOf(static_cast<int>(j), order[j]));
        ASSERT_TRUE(Until([&] {
            host.frame(1.0f / 30);
            return PagePictures(window).size() == expected.size() &&
                   !window->isScheduled("CWndLoading::TakeDecodedPages");
        })) << "the other pages' pictures did not come";
        EXPECT_EQ(PagePictures(window), expected);
        EXPECT_EQ(plat::core::Log::contains("QUORINHALLS", "loading_background_03.png is no picture"),
                  c.broken != kNone);

        window->Delete();
        host.frame(0);
        for (int number : order) {
            const std::string name = "interface/loading/loading_background_0" + std::to_string(number) + ".png";
            EXPECT_EQ(CTextureManager::GetInstance()->Find(name), nullptr) << name << " stays cached";
        }
    }
}

TEST_F(LoadingWindowTest, AnEmptyTipListShowsNoTip) {
    CLoadManager::GetInstance()->SetGameTips({});
    CWndLoading* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(TipLabels(window).empty());
    EXPECT_FALSE(window->GetPageOrder().empty()) << "the pictures still show";
}

TEST_F(LoadingWindowTest, TheGaugeShowsTheShareOfStepsDone) {
    CWndLoading* window = Open();
    ASSERT_NE(window, nullptr);
    struct Case {
        int done, total;
        const char* text;
        int gauge;
    };
    const Case cases[] = {
        {1, 3, "33.33% ", 33}, {3, 3, "100%", 100},  {0, 0, "0%", 0},       {5, 0, "0%", 0},
        {7, 3, "100%", 100},   {-2, 3, "0.00% ", 0}, {1, 8, "12.50% ", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        window->ProgressBarAni(c.done, c.total);
        EXPECT_EQ(window->GetGaugeText(), c.text);
        EXPECT_EQ(window->m_nGauge, c.gauge);
        ASSERT_NE(window->GetProgress(), nullptr);
        EXPECT_EQ(window->GetProgress()->GetLabel()->getString(), c.text);
    }
}

// The tip each page shows stands clear of the gauge's percentage, and of the page indicator: a
// player reads all three.
TEST_F(LoadingWindowTest, ThePagesTipsStandClearOfTheGaugesLabel) {
    CWndLoading* window = Open();
    ASSERT_NE(window, nullptr);
    window->ProgressBarAni(1, 3);
    const auto box = [](const plat::scene::Node* node) {
        const plat::core::Size size = node->getContentSize();
        const plat::core::Vec2 low = node->convertToWorldSpace({0, 0});
        const plat::core::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return plat::core::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const auto apart = [](const plat::core::Rect& a, const plat::core::Rect& b) {
        return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
               b.getMaxY() <= a.getMinY();
    };
    ASSERT_NE(window->GetProgress(), nullptr);
    const plat::core::Rect gauge = box(window->GetProgress()->GetLabel());
    int tips = 0;
    for (plat::scene::Node* node : window->GetPages()->GetLayer()->getChildren())
        if (auto* tip = dynamic_cast<CLabel*>(node); tip && !tip->getString().empty()) {
            ++tips;
            // Every page's tip, as it stands when its page is the one shown.
            plat::core::Rect shown = box(tip);
            shown.origin.x = std::fmod(shown.origin.x, 1280.0f);
            EXPECT_TRUE(apart(shown, gauge)) << tip->getString();
        }
    EXPECT_GT(tips, 0);
}

TEST_F(LoadingWindowTest, ALoadRunsItsStepsCompletesOnceAndTheJoinZoneAnswerClosesTheWindow) {
    ConnectGame();
    CLoadManager* loads = CLoadManager::GetInstance();
    loads->ResetCount();
    for (int i = 1; i <= 23; ++i) loads->AddSoundId(i); // three frames of sounds
    loads->AddSpriteFile("missing.bin", false);
    loads->AddSpriteObj(0, 3, -1, -1, false); // type 0: nothing
    std::vector<int> heard;
    loads->SetCompleteEventLister([&](CEvent* event) { heard.push_back(event->GetEventValue()); });
    loads->StartLoad();
    // The first load of the process counts the language's seven fonts too.
    EXPECT_EQ(loads->GetTotal(), 31);
    EXPECT_EQ(loads->GetLoadStatus(), 1);
    CWndLoading* window = CWndLoading::GetInstance();
    ASSERT_NE(window, nullptr);
    host.frame(1.0f / 30);
    // The sprite file ends its list part-way: the sounds start in the same frame, ten of them.
    EXPECT_EQ(window->GetGaugeText(), "35.48% ") << "eleven of 31 after the first frame";
    for (int i = 0; i < 5; ++i) host.frame(1.0f / 30);
    EXPECT_EQ(loads->GetLoadStatus(), 2);
    EXPECT_EQ(heard, std::vector<int>{0}) << "once, with value 0";
    EXPECT_EQ(window->GetGaugeText(), "100%");

    // The join completes the entry into the zone the environment loaded.
    CWorld::GetInstance()->SetActZone(&zone);
    game.sendPacket(265);
    ASSERT_TRUE(Until([] { return CWndLoading::GetInstance() == nullptr; }));
}

TEST_F(LoadingWindowTest, AMatchZoneShowsItsPanelAndKeepsTheWindowThreeSecondsAfterTheJoin) {
    ConnectGame();
    zone.SetInstanceType(6);
    CWorld::GetInstance()->SetActZone(&zone);
    CWndLoading* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetBattleLoading(), nullptr);
    EXPECT_EQ(window->GetBattleLoading()->getParent(), window);
    EXPECT_EQ(window->GetBattleLoading()->getLocalZOrder(), 100);

    game.sendPacket(265);
    ASSERT_TRUE(Until([&] { return window->isScheduled("CWndLoading::OnLoadingDelayEnd"); }));
    host.frames(88, 1.0f / 30);
    EXPECT_NE(CWndLoading::GetInstance(), nullptr) << "2.9 s after the join";
    host.frames(4, 1.0f / 30);
    EXPECT_EQ(CWndLoading::GetInstance(), nullptr) << "3 s after it";
}

} // namespace
