// The punitive force's lobby as the player meets it (table records and progress bodies written here by
// hand): the difficulty it opens on, the tab badges and the glows over claimable rewards, a claim and an
// entry as the game server on 127.0.0.1 receives them, the refusals, the event-scaled completion reward
// and the drop popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "dungeon/DungeonRates.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "dungeon/WndPunitiveForce.h"
#include "features/PropPunitiveForce.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "platform/scene/menu_item.h"
#include "shell/SystemNotice.h"
#include "support/DungeonLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/ItemWindowLayouts.h"
#include "support/ListRows.h"
#include "support/MailLayouts.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/Badge.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// Only the wording matters to these tests, so the colour, copy flag and duration are not kept.
std::vector<std::string> g_toasts;
void KeepToast(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    g_toasts.push_back(text);
}
// Event hook that raises values of kind 12 by half in integer arithmetic, so 2 becomes 2 * 3 / 2 =
// 3. Other kinds pass through unchanged, which means a caller asking with the wrong kind would
// show the plain value.
int HalfAgain(int kind, int value) {
    return kind == 12 ? value * 3 / 2 : value;
}

// Four difficulties: levels 10-29, 30-49, 40-60 and 1-100 (the last never chosen on opening), zone 2000 + n,
// clear rewards after 3, 5 and 10 clears.
std::vector<PropPunitiveForce> Raids() {
    // The second and third ranges overlap from 40 to 49, so a level there fits two records and
    // tests which one wins. The last range covers every level used in the tests, so picking it on
    // opening would show up as difficulty 3.
    const int levels[4][2] = {{10, 29}, {30, 49}, {40, 60}, {1, 100}};
    std::vector<PropPunitiveForce> raids;
    for (int n = 0; n < 4; ++n) {
        PropPunitiveForce raid;
        raid.recordNumber = n;
        raid.minLevel = levels[n][0], raid.maxLevel = levels[n][1];
        // Requests carry this zone id and not the record number: 2000 is 0x07D0, sent as D0 07 00
        // 00.
        raid.zoneId = 2000 + n;
        // Three clear rewards are filled in below although this is 2, and the tests still reach
        // the third one. The 2 is the base amount that the completion reward test expects to see
        // scaled to 3.
        raid.clearRewardCount = 2;
        raid.recommendedPower = 1000 * (n + 1);
        // The first item fills the completion reward slots. The drop popup starts from the next
        // one, so its rows are 5432, 5433 and then 5434 from the last drop field, with the empty
        // drops skipped.
        raid.rewardItems[0] = 5431;
        raid.rewardItems[1] = 5432, raid.rewardItems[2] = 5433;
        raid.spare2[4] = 5434; // the ninth drop
        // The first number is the count of clears needed. With 5 clears the first two rewards are
        // reached and the third, at 10, is not.
        raid.clearRewards[0] = {3, 5431, 1};
        raid.clearRewards[1] = {5, 5431, 2};
        raid.clearRewards[2] = {10, 5431, 3};
        raids.push_back(raid);
    }
    return raids;
}

class PunitiveForceWindows : public ::testing::Test {
protected:
    // Prepares everything the lobby reads before any test opens it: window layouts and images, the
    // loaded difficulty table, an active player and the message handlers. Tests that depend on the
    // player's level set their own before opening; 35 is just the default.
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        // The tab badges' image and the glows' particles.
        std::map<std::string, std::string> files = MailImages();
        files[std::string("interface/") + kPromoParticle] = kPromoParticleText;
        for (const auto& [name, bytes] : ItemViewImages()) files[name] = bytes; // the slots' icons
        std::vector<UiWindow> layouts = PunitiveForceLayouts();
        for (const UiWindow& window : ItemTooltipLayouts()) layouts.push_back(window);
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), layouts, files);
        SetResourcePath(m_dir.path().c_str());
        m_dir.write("configure/proppunitiveforce.dat", BuildPunitiveForceFile(Raids()));
        CPropPunitiveForce* table = CPropPunitiveForce::GetInstance();
        table->SetFileName("configure/proppunitiveforce.dat");
        ASSERT_TRUE(table->Load());
        m_user.SetLevel(35);
        // Makes m_user the active player, whose level the lobby and the entry check use.
        m_user.ApplyActiveObj();
        CNetMsgPunitiveForce::GetInstance()->AddMessage();
        m_savedToast = SetSystemNoticeHook(&KeepToast);
        g_toasts.clear();
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    // Closes the windows first, while the item table, player, progress and difficulty table they
    // draw on still exist, and only then drops that data.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
        CRootLayer::GetInstance()->DeleteFrame("CWndMainPunitiveforceDungeon");
        CPropItem::DestroyInstance();
        SetSystemNoticeHook(m_savedToast);
        CNetGameBase::GetInstance()->Disconnect(false);
        CUserAddInfo::DestroyInstance();
        // m_user is a fixture member and is destroyed after this method, so it must stop being the
        // active object before then.
        CObj2D::ClearActiveObj();
        CPunitiveForce::DestroyInstance();
        CPropPunitiveForce::GetInstance()->Clear();
    }
    static void Deliver(unsigned code, const Bytes& body) {
        BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
    }
    // Opens the lobby through the root layer by its class name. The result is null if the frame
    // could not be opened or has another type, so tests assert on it.
    static CWndMainPunitiveforceDungeon* Lobby() {
        return dynamic_cast<CWndMainPunitiveforceDungeon*>(OPEN_UIFRAME("CWndMainPunitiveforceDungeon", 0, true, true));
    }
    static CWndMainPunitiveforceDungeonInfo* Page() { return CWndMainPunitiveforceDungeonInfo::GetInstance(); }
    // Sends a control event directly to the window's handler. It skips hit testing and the touch
    // path, so it works for a control id whatever its place or visibility.
    static void Press(CFrameLayer* window, int id) {
        CEvent event(id);
        window->OnControlEventHandler(&event);
    }
    // Returns -1 when the tab or its badge is missing, so an expected 0 also proves that the badge
    // exists and is merely out.
    static int BadgeOf(CFrameLayer* lobby, int tab) {
        auto* control = dynamic_cast<CBaseControl*>(lobby->GetControlAt(static_cast<unsigned>(tab)));
        return control && control->GetBadge() ? control->GetBadge()->GetCount() : -1;
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_user;
    ScriptedServer m_game;
    SystemNoticeHook m_savedToast = nullptr;
};

TEST_F(PunitiveForceWindows, TheLobbyOpensOnTheFirstDifficultyThatFitsThePlayersLevel) {
    // Level 45 fits records 1 and 2 and gets the first of them. Levels 5 and 99 fit only the 1-100
    // record, which is not considered, so they fall back to difficulty 0.
    const struct { int level, difficulty; } cases[] = {{20, 0}, {35, 1}, {45, 1}, {55, 2}, {5, 0}, {99, 0}};
    for (const auto& c : cases) {
        m_user.SetLevel(c.level);
        EXPECT_EQ(CWndMainPunitiveforceDungeon::StartingDifficulty(c.level), c.difficulty) << c.level;
    }
    m_user.SetLevel(45);
    ASSERT_NE(Lobby(), nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->GetDifficulty(), 1) << "records 1 and 2 fit: the first";
}

TEST_F(PunitiveForceWindows, BadgesAndGlowsFollowTheProgressAndATouchClaims) {
    m_user.SetLevel(20);
    CWndMainPunitiveforceDungeon* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(BadgeOf(lobby, 1686), 0);
    // Clears 5, 1, 0, 0; the first difficulty's reward 0 not yet taken, its third reward wants 10.
    Deliver(3124, Body().u8(4).u32(5).u32(0).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0));
    // Two rewards are claimable at 5 clears, yet the badge shows 1: it signals that something is
    // due and does not count the rewards.
    EXPECT_EQ(BadgeOf(lobby, 1686), 1);
    // The second difficulty has one clear, still short of the 3 its first reward needs, and the
    // others have none.
    for (int tab : {1690, 1691, 1692}) EXPECT_EQ(BadgeOf(lobby, tab), 0) << tab;
    CWndMainPunitiveforceDungeonInfo* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsGlowing(0));
    EXPECT_TRUE(page->IsGlowing(1));
    EXPECT_FALSE(page->IsGlowing(2)) << "10 clears wanted";
    auto* reward1 = dynamic_cast<CItemControl*>(page->GetNodeAt(1353));
    ASSERT_NE(reward1, nullptr);
    EXPECT_FALSE(reward1->IsTooltip()) << "a claimable reward claims on a touch";

    Press(page, 1353);
    // Slots 1352, 1353 and 1354 belong to rewards 0, 1 and 2, so this touch claims index 1 in zone
    // 2000.
    ExpectReceived(m_game, {{3122, {0xD0, 0x07, 0, 0, 0x01}}});

    // Reward 0 taken: its mark shows, its tooltip is back; the badge stays for reward 1.
    Deliver(3124, Body().u8(4).u32(5).u32(0b001).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0));
    // Bit n of the taken flags stands for reward n, so 0b001 ends the glow of reward 0 alone. The
    // open page follows the record without being reopened.
    EXPECT_FALSE(page->IsGlowing(0));
    EXPECT_TRUE(page->GetNodeAt(1529)->isVisible());
    EXPECT_TRUE(dynamic_cast<CItemControl*>(page->GetNodeAt(1352))->IsTooltip());
    EXPECT_EQ(BadgeOf(lobby, 1686), 1);
    // Both taken: the badge goes out at the next record.
    Deliver(3124, Body().u8(4).u32(5).u32(0b011).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0));
    EXPECT_EQ(BadgeOf(lobby, 1686), 0);
}

TEST_F(PunitiveForceWindows, EnteringIsRefusedOutsideTheLevelsAndTheOpeningTimeElseSent) {
    m_user.SetLevel(20);
    ASSERT_NE(Lobby(), nullptr);
    // The lobby was opened at level 20, so the page stays on difficulty 0 with levels 10 to 29
    // while the player's level changes under it. Level 5 is below the range and 30 is the first
    // level above it.
    const struct {
        int level;
        bool open;
        const char* toast; // "" for the request
    } cases[] = {{5, true, "레벨이 부족합니다."},
                 {30, true, "입장 제한 레벨을 초과해서 입장할 수 없습니다."},
                 {20, false, "토벌대 오픈 시간이 아니라 입장할 수 없습니다."},
                 {20, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g_toasts.clear();
        m_user.SetLevel(c.level);
        // The opening state is delivered afresh for each case, so the level refusals are seen with
        // the entry open and the time refusal with a level that fits.
        Deliver(3125, Body().b(c.open));
        Press(Page(), 1043);
        if (*c.toast) {
            ASSERT_EQ(g_toasts.size(), 1u);
            EXPECT_EQ(g_toasts[0], c.toast);
        } else {
            EXPECT_TRUE(g_toasts.empty());
        }
    }
    // Four presses lead to a single request, so the three refused ones sent nothing.
    ExpectReceived(m_game, {{3120, {0xD0, 0x07, 0, 0}}});
}

TEST_F(PunitiveForceWindows, TheCompletionRewardIsScaledByTheEventsOfItsKind) {
    // The hook is set before the lobby opens, because the page's text and slots are read as they
    // stand after opening.
    const DungeonEventValueHook saved = SetDungeonEventValueHook(&HalfAgain);
    m_user.SetLevel(20);
    ASSERT_NE(Lobby(), nullptr);
    CWndMainPunitiveforceDungeonInfo* page = Page();
    ASSERT_NE(page, nullptr);
    auto* text = dynamic_cast<CLabelControl*>(page->GetControlAt(1378));
    ASSERT_NE(text, nullptr);
    // The base amount 2 is raised by half: 2 * 3 / 2 = 3. The slots below must show the same
    // scaled number as this text.
    EXPECT_EQ(text->GetString(), "토벌 완료 보상 3개 획득");
    for (int id : {1320, 1331, 1342}) {
        auto* slot = dynamic_cast<CItemControl*>(page->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetItem()->GetItemNum(), 3) << id;
    }
    SetDungeonEventValueHook(saved);
}

TEST_F(PunitiveForceWindows, TheDropPopupListsTheDropsAndTheSameTabKeepsIt) {
    m_user.SetLevel(20);
    CWndMainPunitiveforceDungeon* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    Press(Page(), 1054);
    CWndMainPunitiveforceDungeonPopup* popup = CWndMainPunitiveforceDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ListRows<CWndMainPunitiveforceDungeonPanel>(popup).size(), 3u) << "the non-zero drops";
    Press(lobby, 1686); // the tab already shown
    EXPECT_NE(CWndMainPunitiveforceDungeonPopup::GetInstance(), nullptr);
    // The second tab switches the page to difficulty 1 and closes the popup, whose list belonged
    // to the difficulty left behind.
    Press(lobby, 1690);
    EXPECT_EQ(CWndMainPunitiveforceDungeonPopup::GetInstance(), nullptr) << "another difficulty closes it";
    EXPECT_EQ(Page()->GetDifficulty(), 1);
    Press(Page(), 1054);
    // The same button opens and closes the popup, so two presses in a row leave none.
    Press(Page(), 1054);
    EXPECT_EQ(CWndMainPunitiveforceDungeonPopup::GetInstance(), nullptr) << "the button closes it again";
}

} // namespace

namespace {

// In a phasing zone the entry asks first; the question belongs to the page and goes with the lobby.
TEST_F(PunitiveForceWindows, ThePhasingZonesEntryQuestionGoesWithTheWindow) {
    // The zone lives on this test's stack while the world refers to it, which is why the active
    // zone is set back to null at the end.
    CZone2D zone;
    zone.SetPhasingStatus(true);
    CWorld::GetInstance()->SetActZone(&zone);
    m_user.SetLevel(20);
    // The entry must be open and the level must fit, otherwise the press would end in a refusal
    // toast and no question would appear.
    Deliver(3125, Body().b(true));
    ASSERT_NE(Lobby(), nullptr);
    Press(Page(), 1043);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    // The first question is left unanswered. Closing the lobby must take it along, or it could
    // still be answered after its page is gone.
    CWndMainPunitiveforceDungeon::GetInstance()->Delete();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "closed with its window";
    ASSERT_NE(Lobby(), nullptr);
    Press(Page(), 1043);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    CWndAlert::GetInstance()->OnButtonClickFunc(CWndAlert::ALERT_YES);
    // Only the answered question sends.
    ExpectReceived(m_game, {{3120, {0xD0, 0x07, 0, 0}}});
    CWorld::GetInstance()->SetActZone(nullptr);
}

} // namespace

namespace {

// The lobby's balances follow the game connection's gold and cash messages (written by hand) while it is open.
TEST_F(PunitiveForceWindows, TheLobbysBalancesFollowTheGoldAndCashMessages) {
    CWndMainPunitiveforceDungeon* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    // Reads a label from the open lobby at the time of the call. A missing label gives "(none)",
    // which cannot be mistaken for an empty or zero balance.
    auto shown = [lobby](int id) {
        auto* label = dynamic_cast<CLabelControl*>(lobby->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : std::string("(none)");
    };
    BodyReader gold(Body().u64(1234567).u32(0));
    // The handler is called directly on the game connection's message object, without a lookup by
    // message code.
    g_NetGame.OnGold(gold.ar, nullptr);
    EXPECT_EQ(shown(1278), "1,234,567");
    BodyReader cash(Body().u64(4321).u8(0));
    g_NetGame.OnCoin(cash.ar, nullptr);
    EXPECT_EQ(shown(1080), "4,321");
    // The cash message must leave the gold shown before it untouched.
    EXPECT_EQ(shown(1278), "1,234,567");
    // The shared TearDown does not drop the wallet, so the balances set here are cleared by the
    // test itself.
    CWallet::DestroyInstance();
}

} // namespace

namespace {

// A touch on a slot of the page or of the drop popup's rows shows the item's tooltip; a claimable clear
// reward claims instead.
TEST_F(PunitiveForceWindows, ASlotsTouchShowsItsItemsTooltipAndAClaimableRewardClaimsInstead) {
    // The tooltip test needs real item records, which the other tests do without. The table is
    // loaded before the lobby opens, and TearDown drops it.
    m_dir.write("configure/propitem.dat", items::BuildPotionTable({5431, 5432, 5433}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    m_user.SetLevel(20);
    ASSERT_NE(Lobby(), nullptr);
    CWndMainPunitiveforceDungeonInfo* page = Page();
    ASSERT_NE(page, nullptr);
    // Gives the index of the item in the open tooltip, or -1 when there is no tooltip or it holds
    // no item.
    auto tooltipItem = [] {
        CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        return tooltip && tooltip->GetItem() ? tooltip->GetItem()->GetIndex() : -1;
    };
    // Unlike Press, this touches the slot through the stage, so the slot itself decides between
    // tooltip and claim. A failed assertion inside the lambda leaves only the lambda, and the test
    // goes on to its next check.
    auto tap = [this](CFrameLayer* window, int id) {
        auto* slot = dynamic_cast<CItemControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_TRUE(slot && slot->GetBtn()) << id;
        m_stage->Tap(slot);
        m_stage->Settle();
    };
    tap(page, 1320);
    EXPECT_EQ(tooltipItem(), 5431) << "the completion reward";
    // Removes the tooltip so that the next check cannot pass on the one already open.
    CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");

    Press(page, 1054);
    ASSERT_NE(CWndMainPunitiveforceDungeonPopup::GetInstance(), nullptr);
    const auto rows = ListRows<CWndMainPunitiveforceDungeonPanel>(CWndMainPunitiveforceDungeonPopup::GetInstance());
    ASSERT_GE(rows.size(), 2u);
    // Each popup row is a window of its own with its own slot 1320, so the same id names a
    // different item here than on the page. The second row is 5433, after 5432.
    tap(rows[1], 1320);
    EXPECT_EQ(tooltipItem(), 5433) << "the second drop";
    CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
    // Closes the popup again before the page's own clear rewards are touched.
    Press(page, 1054);

    // Five clears: reward 0 (3 clears) is claimable and claims; reward 2 (10 clears) shows its tooltip.
    Deliver(3124, Body().u8(4).u32(5).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0));
    m_stage->Settle();
    tap(page, 1352);
    // A claimable slot has its tooltip switched off, so the touch must produce the request below
    // and no tooltip.
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);
    ExpectReceived(m_game, {{3122, {0xD0, 0x07, 0, 0, 0x00}}});
    // Reward 2 needs 10 clears and there are 5, so its slot keeps the ordinary tooltip behaviour.
    tap(page, 1354);
    EXPECT_EQ(tooltipItem(), 5431);
}

} // namespace
