// The main menu's page table as a player taps it: an open page opens its window and the menu stays; a
// locked page opens nothing (page 228 opens all the same); the dungeon and event pages are refused in
// the zones that forbid them, each with its notice; page 1043 only tells that the content is to come.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/ContentsOpenMgr.h"
#include "data/PropMainSummaryPage.h"
#include "guide/GuideManager.h"
#include "hud/UIJoystick.h"
#include "menus/WndMainMenu.h"
#include "shell/SystemNotice.h"
#include "support/HudPeriphery.h"
#include "support/NoticeHook.h"
#include "support/QuestTableWriter.h"
#include "support/TableWriter.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/WndAlert.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The window that all five page records name by frame id 32670. The tests look it up by class name
// to tell whether a tap opened anything.
TEST_WINDOW(CWndPageOpened, 32670)

std::vector<std::string> s_notices;

// Each test gets its own page table, content table, zone and player. The tables are loaded into
// shared instances, so SetUp fills them from files written for the test and TearDown clears them
// again.
class MainMenuPages : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/butt_alert.png", 300, 40);
        WriteImage("interface/badge/badge_num01.png", 24, 24);
        WriteLayouts({umbtest::MainMenuLayout(), Window(32670, 300, 200, 0), umbtest::MessageBoxLayout()});
        // (page index, picture, page id, frame id, tab, x, y, content index): content 5 is locked.
        dir.write("configure/propmainsummarypage.dat",
                  umbtest::BuildMainSummaryPageFile({{0, "butt_alert.png", 30, 32670, 0, 0, 20, 0},
                                                     {0, "butt_alert.png", 31, 32670, 0, 110, 20, 5},
                                                     {0, "butt_alert.png", 215, 32670, 0, 220, 20, 0},
                                                     {0, "butt_alert.png", 216, 32670, 0, 330, 20, 0},
                                                     {0, "butt_alert.png", 228, 32670, 0, 440, 20, 5}}));
        // Only content 5 has a record, and it is locked. Pages 31 and 228 carry that index, so
        // they meet the same lock; the other three pages carry content 0.
        umbtest::ContentsOpenRecord locked;
        locked.index = 5, locked.available = false;
        dir.write("configure/propcontentsopen.dat", umbtest::BuildContentsOpenFile({locked}, 8));
        CPropMainSummaryPage::GetInstance()->SetFileName("configure/propmainsummarypage.dat");
        ASSERT_TRUE(CPropMainSummaryPage::GetInstance()->Load());
        CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
        ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());
        // The list lives at namespace scope and outlasts the fixture, so notices from an earlier
        // test must go before the hook starts adding new ones.
        s_notices.clear();
        // Only the text is kept; the colours, flags and duration are dropped. The lambda needs no
        // capture because the list it fills is not a fixture member.
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { s_notices.push_back(text); });
        // The world is given the fixture's own zone, so a test can change the zone's type in place
        // without setting it active again.
        CWorld::GetInstance()->SetActZone(&zone);
        player.ApplyActiveObj(); // the unlock check asks the player's level
    }
    void TearDown() override {
        // The zone is a member of the fixture and dies with it, so the world must let go of it
        // here or keep a dangling pointer.
        CWorld::GetInstance()->SetActZone(nullptr);
        m_notices.reset();
        CContentsOpenMgr::GetInstance()->Clear();
        CPropMainSummaryPage::GetInstance()->Clear();
        WindowTest::TearDown();
    }
    // Runs 20 frames, two thirds of a second, before handing the menu back. The result is null
    // when the frame is missing or of another class, so callers assert on it.
    CWndMainMenu* Open() {
        CFrameLayer* menu = root->OpenUIFrame("CWndMainMenu", 0, false, false);
        host.frames(20, 1.0f / 30);
        return dynamic_cast<CWndMainMenu*>(menu);
    }
    // Taps the middle of the icon through the host's input instead of calling the click handler. A
    // failed assertion here leaves only this helper, and the calling test runs on.
    void TapPage(int page) {
        CButtonControl* icon = CWndMainMenu::GetInstance()->GetSummaryButton(page);
        ASSERT_NE(icon, nullptr);
        const plat::core::Size& size = icon->getContentSize();
        const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(icon, {size.width / 2, size.height / 2});
        host.tap(at.x, at.y);
        host.frames(20, 1.0f / 30);
    }

    CZone2D zone;
    CUser2D player;
    // Optional so that the hook can begin in SetUp and end in TearDown, before the base fixture is
    // taken down.
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

TEST_F(MainMenuPages, APageOpensItsWindowUnlessItsContentOrTheZoneForbidsIt) {
    struct Case {
        const char* what;
        int zoneType, page;
        bool opens;
        std::vector<std::string> notices;
        bool explained = false; // the unlock condition's message box
    };
    // Pages 31 and 228 share locked content 5, yet only 31 is stopped, and by a message box
    // instead of a notice. Zone type 26 refuses page 215 but lets 216 through, while type 27
    // refuses both with the same text.
    const std::vector<Case> cases = {
        {"an open page", 0, 30, true, {}},
        {"a locked page", 0, 31, false, {}, true},
        {"page 228 while locked", 0, 228, true, {}},
        {"the dungeon page in a field", 0, 215, true, {}},
        {"the dungeon page in the bible war", 26, 215, false, {"던전을 생성할 수 없는 장소 입니다."}},
        {"the dungeon page in an event dungeon", 27, 215, false, {"이벤트 던전 종료 후 선택이 가능합니다."}},
        {"page 216 in an event dungeon", 27, 216, false, {"이벤트 던전 종료 후 선택이 가능합니다."}},
        {"page 216 in the bible war", 26, 216, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zone.SetInstanceType(c.zoneType);
        s_notices.clear();
        ASSERT_NE(Open(), nullptr);
        TapPage(c.page);
        EXPECT_EQ(root->FindFrame("CWndPageOpened") != nullptr, c.opens);
        // Compares the whole list, so a refused page must give exactly one notice and a page that
        // opens must give none.
        EXPECT_EQ(s_notices, c.notices);
        EXPECT_EQ(CWndAlert::GetInstance() != nullptr, c.explained);
        EXPECT_NE(CWndMainMenu::GetInstance(), nullptr) << "the menu stays open";
        // The cases share one root, so the page window, menu and message box are removed after
        // each; a leftover window would make the next refused page look opened.
        root->DeleteFrame("CWndPageOpened");
        root->DeleteFrame("CWndMainMenu");
        if (CWndAlert* box = CWndAlert::GetInstance()) box->Delete();
        host.frames(2, 1.0f / 30);
    }
}

TEST_F(MainMenuPages, AGuidesEndShowsTheMainMenuAndTheMovementPadAgain) {
    CWndMainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    CUIJoystick* pad = CUIJoystick::create();
    ASSERT_NE(pad, nullptr);
    root->addChild(pad);
    CGuideContent step;
    step.m_nKind = CGuideContent::KIND_NOTICE;
    const struct {
        const char* what;
        void (*end)(CGuideManager*);
    } ends[] = {
        {"its last step done", [](CGuideManager* guide) { guide->Pop(); }},
        {"cleared", [](CGuideManager* guide) { guide->Clear(); }},
        {"cancelled", [](CGuideManager* guide) { guide->CancelGuide(); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.what);
        CGuideManager* guide = CGuideManager::GetInstance();
        // The guide has a single step, so one Pop is enough to end it.
        guide->Start({step}, true, 20);
        // Hidden only after the guide has started, so that being visible afterwards can come only
        // from the way the guide ended.
        menu->setVisible(false);
        pad->setVisible(false);
        e.end(guide);
        EXPECT_EQ(guide->GetId(), -1);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(pad->isVisible());
    }
    pad->removeFromParent();
    CUIJoystick::ClearInstance(); // as the HUD layer does when it goes
    // This member is static and the guide manager is a shared instance, so both are reset here to
    // keep the finished guide out of later tests.
    CUser2D::m_guideFinish.Clear();
    CGuideManager::DestroyInstance();
}

TEST_F(MainMenuPages, AZoneBoxGuideStepDisablesEveryIconButItsTargetAndItsEndEnablesThemAgain) {
    CWndMainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The icons in their order: pages 30, 31, 215, 216, 228.
    const int pages[] = {30, 31, 215, 216, 228};
    struct Case {
        const char* what;
        int kind;
        std::vector<int> ids;
        int target; // the page whose icon stays enabled; 0: every icon changes, -1: none does
    };
    // Places count from zero: {2, 0} is the third icon, page 215, and {1} alone is the second,
    // page 31. With a second value of 1 the first is matched against the page number, so {216, 1}
    // picks page 216.
    const Case cases[] = {
        {"by place", CGuideContent::KIND_ZONE_BOX, {2, 0}, 215},
        {"by tag", CGuideContent::KIND_ZONE_BOX, {216, 1}, 216},
        {"a lone value is a place", CGuideContent::KIND_ZONE_BOX, {1}, 31},
        {"a tag no icon has", CGuideContent::KIND_ZONE_BOX, {999, 1}, 0},
        {"a label step", CGuideContent::KIND_LABEL, {2, 0}, -1},
        {"no values", CGuideContent::KIND_ZONE_BOX, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGuideContent step;
        step.m_nKind = c.kind;
        step.m_vecTargetId = c.ids;
        menu->InitGuideFrame(&step, false);
        for (int page : pages) {
            ASSERT_NE(menu->GetSummaryButton(page), nullptr) << page;
            // Target 0 equals no page, so the expectation is disabled for all five icons; -1
            // expects all of them to stay enabled.
            EXPECT_EQ(menu->GetSummaryButton(page)->IsEnabled(), c.target == -1 || page == c.target) << page;
        }
        // Passing true ends the step. It is checked even for the steps that changed nothing, and
        // it leaves every icon enabled for the next case.
        menu->InitGuideFrame(&step, true);
        for (int page : pages) EXPECT_TRUE(menu->GetSummaryButton(page)->IsEnabled()) << page;
    }
}

TEST_F(MainMenuPages, EveryPageIconHasABadgeAndTheComingSoonButtonOnlyTells) {
    CWndMainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetSummaryButtons().size(), 5u);
    for (const auto& [id, icon] : menu->GetSummaryButtons()) EXPECT_NE(icon->GetBadge(), nullptr) << id;
    // Calls the click handler directly with the button's id, so no tap position is involved. The
    // answer must be a message box and no page window.
    menu->OnButtonClickFunc(CWndMainMenu::kComingSoonButton);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(root->FindFrame("CWndPageOpened"), nullptr);
}

} // namespace
