// The growth windows as the rest of the game reaches them: their currency displays follow the game
// connection's gold (768) and cash (767) messages while open, and the item window's pet and transform
// items and the potion pane's summon scrolls open the quick popups at the left edge with their zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "growth_window_fixture.h"

#include "data/PropItem.h"
#include "growth/PetWindows.h"
#include "growth/TransformQuickPopup.h"
#include "hud/WndRightPotionPane.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "shell/Resolution.h"
#include "support/CurrencyMessages.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/ItemWindowLayouts.h"
#include "support/PetLayouts.h"
#include "support/SkillLayouts.h"
#include "support/TransformFixtures.h"
#include "support/WindowStage.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

namespace {

// The pet summon scroll (kind 56, second kind 844) and the transform summon scroll (second kind 979).
constexpr int kPetScroll = 21614, kTransformScroll = 31000;

class GrowthLinksTest : public GrowthWindowTest {
protected:
    void SetUp() override {
        GrowthWindowTest::SetUp();
        std::vector<umbtest::UiWindow> windows = umbtest::SkillLayouts();
        for (const std::vector<umbtest::UiWindow>& more :
             {umbtest::PetLayouts(), umbtest::CollectionBookLayouts(), umbtest::TransformLayouts(),
              umbtest::ItemTooltipLayouts(), umbtest::FieldWindowLayouts()})
            windows.insert(windows.end(), more.begin(), more.end());
        windows.push_back(umbtest::MessageBoxLayout());
        WriteLayouts(windows);
        WriteImage("interface/butt_alert.png", 330, 34);
        WriteImage("interface/check_alert.png", 180, 30);
        WriteImage("interface/ui_backback_01.png", 60, 30);
        umbtest::ItemRecord pet = umbtest::items::Record(kPetScroll, 56, 99, 1000);
        pet.prop.itemKind2 = 844;
        umbtest::ItemRecord card = umbtest::items::Record(kTransformScroll, 15, 99, 1001);
        card.prop.itemKind2 = 979;
        dir.write("configure/propitem.dat",
                  umbtest::BuildItemFile({{0, 1000, "Pet scroll"}, {0, 1001, "Card scroll"}}, {pet, card}));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_player.SetLevel(20);
        m_player.ApplyActiveObj();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
    }
    void TearDown() override {
        GrowthWindowTest::TearDown();
        if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->ClearQuickAuto();
        CWallet::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    CItem* Put(int slot, int index, unsigned id) {
        CItem item(index);
        item.SetId(id);
        item.SetItemNum(1);
        return m_player.GetContainer()->GetInventory()->SetItemAt(slot, &item);
    }

    CUser2D m_player;
};

} // namespace

TEST_F(GrowthLinksTest, TheDisplaysFollowTheGoldAndCashMessagesWhileTheWindowIsOpen) {
    umbtest::ExpectCurrencyDisplaysFollow(
        {{"CWndSkill", 1278, 1080, false},
         {"CWndPetWindow", 1080, 1278, true},
         {"CWndMainMonsterCollectWindow", 1278, 1080, true},
         {"CWndTransformRedrawingWindow", 1080, 1278, true}},
        [this](const char* name) {
            CFrameLayer* window = Open(name);
            host.frames(2, 1.0f / 30);
            return window;
        },
        [](CFrameLayer* window, int id) { return Text(window, id); },
        [this](const char* name) {
            root->DeleteFrame(name);
            host.frames(2, 1.0f / 30);
        });
}

// A gold change reaches the open windows one after the other in the wallet's order: the collection
// book, the skill window, then the pet window. Probes in two places between theirs raise the balance, so
// each window shows the balance as it stood when its turn came.
TEST_F(GrowthLinksTest, TheOpenWindowsHearAGoldChangeInTheWalletsOrder) {
    struct Raise final : IWalletListener {
        explicit Raise(uint64_t to) : gold(to) {}
        void OnBalanceChanged(EWalletBalance balance) override {
            if (balance == EWalletBalance::kGold) CWallet::GetInstance()->SetGold(gold);
        }
        uint64_t gold;
    };
    // Takes a place of a window this test leaves closed, and gives it back.
    struct Probe {
        Probe(CWallet::EView at, uint64_t to) : place(at), raise(to), kept(CWallet::SetListener(at, &raise)) {}
        ~Probe() { CWallet::SetListener(place, kept); }
        CWallet::EView place;
        Raise raise;
        IWalletListener* kept;
    };
    const struct {
        const char* window;
        int gold;
        const char* shown;
    } windows[] = {{"CWndMainMonsterCollectWindow", 1278, "5,555"},
                   {"CWndSkill", 1278, "6,666"},
                   {"CWndPetWindow", 1080, "7,777"}};
    std::vector<CFrameLayer*> opened;
    for (const auto& w : windows) {
        opened.push_back(Open(w.window));
        ASSERT_NE(opened.back(), nullptr) << w.window;
    }
    host.frames(2, 1.0f / 30);
    {
        const Probe afterBook(CWallet::kViewEnhance, 6666), afterSkill(CWallet::kViewCharacterInven, 7777);
        umbtest::BodyReader gold{umbtest::GoldMessage(5555)};
        g_NetGame.OnGold(gold.ar, nullptr);
    }
    for (size_t n = 0; n < opened.size(); ++n)
        EXPECT_EQ(Text(opened[n], windows[n].gold), windows[n].shown) << windows[n].window;
    for (const auto& w : windows) root->DeleteFrame(w.window);
    host.frames(2, 1.0f / 30);
}

// Used from the item window or touched on the potion pane, the pet and transform scrolls open their
// quick popup where its own set-up puts it, 20 in from the UI area's left edge, zooming in; an open one
// gives way to the new one.
TEST_F(GrowthLinksTest, TheScrollsOpenTheirQuickPopupAtTheLeftEdgeZoomingIn) {
    const struct {
        int index;
        const char* popup;
        bool fromPane;
    } cases[] = {{kPetScroll, "CWndPetQuickPopup", false},
                 {kTransformScroll, "CWndTransformQuickPopup", false},
                 {kPetScroll, "CWndPetQuickPopup", true},
                 {kTransformScroll, "CWndTransformQuickPopup", true}};
    CItem* scrolls[2] = {Put(0, kPetScroll, 1), Put(1, kTransformScroll, 2)};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + (c.fromPane ? " from the pane" : " from the item window"));
        CItem* scroll = scrolls[c.index == kPetScroll ? 0 : 1];
        if (c.fromPane) {
            CUserAddInfo::GetInstance()->ClearQuickAuto();
            CUserAddInfo::GetInstance()->SetQuickInfo(0, c.index, scroll->GetProp()->itemKind2);
            auto* pane = dynamic_cast<CWndRightPotionPane*>(Open("CWndRightPotionPane"));
            ASSERT_NE(pane, nullptr);
            pane->Make();
            ASSERT_EQ(pane->GetIcons().size(), 1u);
            PressNode(pane->GetIcons()[0]);
        } else {
            CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(3, scroll, nullptr, nullptr, nullptr);
            ASSERT_NE(tooltip, nullptr);
            ASSERT_NE(tooltip->GetBody(), nullptr);
            tooltip->GetBody()->OnButton_Use(nullptr);
        }
        CFrameLayer* popup = root->FindFrame(c.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_LT(popup->getScale(), 1.0f) << "the zoom starts";
        EXPECT_FLOAT_EQ(popup->getPositionX(), static_cast<float>(g_uiResolution.GetLeft()) + 20);
        host.frames(10, 1.0f / 30);
        EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(popup->getPositionX(), static_cast<float>(g_uiResolution.GetLeft()) + 20);
        for (const char* name : {"CWndPetQuickPopup", "CWndTransformQuickPopup", "CWndRightPotionPane"})
            root->DeleteFrame(name);
        host.frames(2, 1.0f / 30);
    }
}
