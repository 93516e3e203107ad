// The tier help call: the call (3084) and the return offer (3062) as the game connection delivers them,
// in bodies written here by hand from their layout, the quick menu's button they drive, and the answer
// the game server receives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/PropManager.h"
#include "features/PropTier.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "shell/SystemNotice.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/NoticeHook.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "ui/ButtonControl.h"
#include "ui/ui_node_fixture.h"
#include "world/HudEvents.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// A string as the archive lays it out: one length byte (below 255), then the bytes.
Bytes Text(const std::string& text) {
    Bytes bytes{static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// 3084: i32 zone, u16, u16, u16 level 1, string name 1, u16 level 2, string name 2, bool variant.
Bytes HelpCall(int zone, const std::string& name1, const std::string& name2, bool variant) {
    return Body().i32(zone).u16(7).u16(8).u16(41).raw(Text(name1)).u16(42).raw(Text(name2)).u8(variant ? 1 : 0);
}

std::vector<std::string> s_toasts;

class HelpCallTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        CNetMsgTier::GetInstance()->AddMessage();
        TierFile tier;
        tier.settings[10] = 30; // the return wait, in seconds
        dir.write("configure/proptier.dat", BuildTierFile(tier));
        CPropTier::GetInstance()->SetFileName("configure/proptier.dat");
        ASSERT_TRUE(CPropTier::GetInstance()->Load());
        s_toasts.clear();
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { s_toasts.push_back(text); });
    }
    void TearDown() override {
        m_notices.reset();
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CTierPoint::DestroyInstance();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    static size_t Deliver(unsigned code, const Bytes& bytes) {
        const size_t before = plat::core::Log::written();
        BodyReader in(bytes);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
        return plat::core::Log::entriesSince(before).size();
    }
    void MakeMenu() {
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        scene->addChild(m_pMenu);
    }
    static const CTierHelpCall& Call() { return CTierPoint::GetInstance()->GetTierHelpCall(); }

    CWndConvenientMenu* m_pMenu = nullptr;
    std::optional<umbtest::ScopedNoticeHook> m_notices;
};

} // namespace

TEST_F(HelpCallTest, ACallIsReadWholeOrNotAtAll) {
    const Bytes whole = HelpCall(100, "Brann", "Owls", false);
    struct Case {
        const char* name;
        Bytes body;
        size_t logged;
        int state, zone;
        std::string name1;
    };
    const Case cases[] = {
        {"the smallest call: empty names", HelpCall(55, "", "", true), 0, 1, 55, ""},
        {"a whole call", whole, 0, 1, 100, "Brann"},
        {"cut in the second name", Bytes(whole.begin(), whole.begin() + 18), 1, 1, 100, "Brann"},
        {"without the variant", Bytes(whole.begin(), whole.end() - 1), 1, 1, 100, "Brann"},
        {"a single byte", Bytes{0x64}, 1, 1, 100, "Brann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliver(3084, c.body), c.logged);
        EXPECT_EQ(Call().m_nState, c.state);
        EXPECT_EQ(Call().m_nZoneId, c.zone);
        EXPECT_EQ(Call().m_strName1, c.name1);
    }
    EXPECT_EQ(Call().m_nLevel1, 41);
    EXPECT_EQ(Call().m_strName2, "Owls");
    EXPECT_EQ(Call().m_nLevel2, 42);
    EXPECT_FALSE(Call().m_bVariant);

    // The return offer: a short one changes nothing, an offer starts the table's wait, a withdrawal
    // ends it and keeps the rest.
    EXPECT_EQ(Deliver(3062, Body().u8(1).u16(9)), 1u);
    EXPECT_EQ(Call().m_nState, 1);
    EXPECT_EQ(Deliver(3062, Body().u8(1).i32(200)), 0u);
    EXPECT_EQ(Call().m_nState, 2);
    EXPECT_EQ(Call().m_nZoneId, 200);
    EXPECT_NEAR(Call().m_ReturnTimer.GetRemainingTime(), 30, 0.5);
    EXPECT_EQ(Deliver(3062, Body().u8(0).i32(201)), 0u);
    EXPECT_EQ(Call().m_nState, 0);
    EXPECT_EQ(Call().m_nZoneId, 201);
    EXPECT_EQ(Call().m_strName2, "Owls");
}

TEST_F(HelpCallTest, TheButtonBlinksForACallAndForAnOfferAndNotWhereTheZoneBlocksIt) {
    MakeMenu();
    CButtonControl* button = m_pMenu->GetHelpCallButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    Deliver(3084, HelpCall(100, "Brann", "Owls", true));
    EXPECT_TRUE(button->isVisible());
    EXPECT_GT(button->getNumberOfRunningActions(), 0u) << "it blinks";

    // A tap on a call opens the help popup and takes the button away.
    m_pMenu->OnButtonClick(nullptr, CWndConvenientMenu::kHelpCallId);
    EXPECT_FALSE(button->isVisible());

    // A withdrawn offer forgets the call.
    Deliver(3084, HelpCall(100, "Brann", "Owls", true));
    Deliver(3062, Body().u8(0).i32(100));
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(Call().m_nState, 0);
    EXPECT_EQ(Call().m_strName1, "");

    // Where HUD element 30 is blocked the call keeps its button hidden.
    BlockSectionSpec huds;
    huds.entries = {{30, 0, {5}}};
    dir.write("configure/propblockwnd.dat", BuildBlockWndFile(huds, {}, {}));
    CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
    ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
    CZone2D zone;
    zone.SetInstanceType(5);
    CWorld::GetInstance()->SetActZone(&zone);
    Deliver(3084, HelpCall(100, "Brann", "Owls", true));
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(Call().m_nState, 1);
}

TEST_F(HelpCallTest, TheReturnWaitsItsTimeAndAnotherZoneDeclinesIt) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    MakeMenu();
    CButtonControl* button = m_pMenu->GetHelpCallButton();
    Deliver(3062, Body().u8(1).i32(100));
    ASSERT_TRUE(button->isVisible());
    struct Case {
        double after; // seconds stepped before the tap
        const char* toast;
    };
    // 30 s of wait: at 0 s, at 28.5 s (1.5 left) and at 29.5 s (0.5 left: still a second).
    for (const Case& c : {Case{0, "30"}, Case{28.5, "1"}, Case{1.0, "1"}}) {
        SCOPED_TRACE(c.toast);
        plat::core::Clock::advance(c.after);
        s_toasts.clear();
        m_pMenu->OnButtonClick(nullptr, CWndConvenientMenu::kHelpCallId);
        EXPECT_EQ(s_toasts, std::vector<std::string>{
                                LocalText("리턴 대기시간 %d초 동안 사용할 수 없습니다.", std::stoi(c.toast))});
        EXPECT_TRUE(button->isVisible()) << "the button stays while the wait runs";
    }
    // Entering a zone other than the offer's declines the return.
    CZone2D other;
    other.SetZoneId(101);
    CWorld::GetInstance()->SetActZone(&other);
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(Call().m_nState, 0);
    ExpectReceived(game, {{3062, {0x00}}});
    CNetGameBase::GetInstance()->Disconnect(false);
}
