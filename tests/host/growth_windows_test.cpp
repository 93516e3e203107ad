// The growth windows as a player meets them in the field, opened from the main menu's icons: the skill
// window lists the skill the player knows, an empty hot-key slot of its page asks which skill to put
// there, and the choice lands on the slot and reaches the game server; the traits window lists the
// page's traits, a touch on one shows its detail and the detail's button activates it on the server; the
// collection book shows the zone's monster, whose coin button spends a coin the player carries; the
// crafting window shows its first tab's recipe, and its make button has the server make it.
// Screenshots under the test's temp folder.
#include <filesystem>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "enhance/MakingPopups.h"
#include "enhance/WndMakeItem.h"
#include "enhance/WndMakingInfo.h"
#include "enhance/WndMakingList.h"
#include "event/EventExchange.h"
#include "growth/Characteristic.h"
#include "growth/CollectionManager.h"
#include "growth/collection/CollectionWindows.h"
#include "growth/skill/SkillWindow.h"
#include "growth/trait/TraitWindows.h"
#include "menus/WndMainMenu.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "road_fixture.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/Resolution.h"
#include "support/SampleFolder.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

namespace {

using roadtest::FramesUntil;

std::string Shot(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "umb_growth_windows";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

// The main menu opened, its icon of that page tapped, the menu closed again.
void OpenFromMainMenu(plat::host::Host& host, int page) {
    roadtest::TapMenuIcon(host, page);
    if (CWndMainMenu* open = CWndMainMenu::GetInstance()) open->MenuClose();
    roadtest::Frames(host, 2);
}

TEST(HostGrowthWindows, TheSkillWindowRegistersAKnownSkillOnAnEmptySlot) {
    roadtest::Road road("scripts/roads/growth-windows.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        roadtest::SettlePings(host);
        OpenFromMainMenu(host, umbtest::kSampleSkillPage);
        CWndSkill* window = CWndSkill::GetInstance();
        ASSERT_NE(window, nullptr);
        auto* page = dynamic_cast<CTabSkillList*>(window->GetCurTabLayer());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetRowCount(), 1) << "the hunting skill";
        ASSERT_TRUE(host.screenshot(Shot("skill-window.png")));

        // The first hot-key slot is empty: its "+" asks which skill, beside it.
        ASSERT_FALSE(page->HasHotKeyIcon(0));
        umbhost::TapNode(host, page->GetNodeAt(1054));
        roadtest::Frames(host, 21);
        CWndSkillRegisterPopup* popup = CWndSkillRegisterPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetListedRows(), std::vector<int>{0});
        EXPECT_TRUE(page->IsHotKeyEffectShown(0)) << "the slot asked about is highlighted";
        for (int slot = 1; slot < 8; ++slot) EXPECT_FALSE(page->IsHotKeyEffectShown(slot)) << slot;
        ASSERT_TRUE(host.screenshot(Shot("skill-register-popup.png")));
        umbhost::TapNode(host, popup->GetListedControl(0));
        ASSERT_TRUE(FramesUntil(host, [] { return CWndSkillRegisterPopup::GetInstance() == nullptr; }))
            << "the choice closes it";
        page = dynamic_cast<CTabSkillList*>(CWndSkill::GetInstance()->GetCurTabLayer());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->HasHotKeyIcon(0)) << "the skill is on the slot";
        EXPECT_FALSE(page->IsHotKeyEffectShown(0));
        // The slot emptied (331), then the skill put on it by its id (330: slot 0, kind 2, skill 0).
        ASSERT_TRUE(FramesUntil(host, [&road] { return road.servers->GameReceived(330); }));
        EXPECT_EQ(roadtest::GameBodies(road, 330), (std::vector<umbtest::Bytes>{{0x00, 0x02, 0x00, 0x00}}));
        EXPECT_EQ(roadtest::GameBodies(road, 331), (std::vector<umbtest::Bytes>{{0x00}}));
        roadtest::Frames(host, 3);
        ASSERT_TRUE(host.screenshot(Shot("skill-registered.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndSkill");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostGrowthWindows, ATraitTouchedInTheTraitsWindowIsActivatedFromItsDetail) {
    roadtest::Road road("scripts/roads/growth-windows.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        ASSERT_TRUE(FramesUntil(host, [] { return CCharacteristic::GetInstance()->GetTotalLevelUpPoint() == 30; }))
            << "the trait points after the entry";
        roadtest::SettlePings(host);
        OpenFromMainMenu(host, umbtest::kSampleTraitPage);
        CWndCharacteristicInfo* window = CWndCharacteristicInfo::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(FramesUntil(host, [&road] { return road.servers->GameReceived(3104); })) << "the page is asked for";
        EXPECT_EQ(roadtest::GameBodies(road, 3104), (std::vector<umbtest::Bytes>{{1}}));
        roadtest::Frames(host, 10);
        window = CWndCharacteristicInfo::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->GetRows().empty());
        ASSERT_FALSE(window->GetRows()[0]->GetSlots().empty());
        ASSERT_TRUE(host.screenshot(Shot("traits-window.png")));

        CWndCharacteristicSlotPanel* slot = window->GetRows()[0]->GetSlots()[0];
        const int key = slot->GetKey();
        umbhost::TapNode(host, slot);
        roadtest::Frames(host, 21);
        CWndCharacteristicPopup* popup = CWndCharacteristicPopup::GetInstance();
        ASSERT_NE(popup, nullptr) << "the detail of the touched trait";
        EXPECT_EQ(popup->GetKey(), key);
        // The detail stands whole on the screen, though its place beside the window runs past the edge.
        const plat::core::Vec2 corner = popup->convertToWorldSpace(plat::core::Vec2(0, 0));
        const plat::core::Size size = popup->getContentSize();
        EXPECT_GE(corner.x, 0.0f);
        EXPECT_GE(corner.y, 0.0f);
        EXPECT_LE(corner.x + size.width, static_cast<float>(RES_UI.width)) << "its right edge";
        EXPECT_LE(corner.y + size.height, static_cast<float>(RES_UI.height)) << "its top edge";
        ASSERT_TRUE(host.screenshot(Shot("trait-detail.png")));
        roadtest::TapControl(host, popup, CWndCharacteristicPopup::kButton);
        ASSERT_TRUE(FramesUntil(host, [&road] { return road.servers->GameReceived(3109); })) << "the activation";
        EXPECT_EQ(roadtest::GameBodies(road, 3109), (std::vector<umbtest::Bytes>{{0x01, static_cast<uint8_t>(key)}}));
        ASSERT_TRUE(FramesUntil(host, [key] {
            return CCharacteristic::GetInstance()->GetPageInfo().GetElement(key) != nullptr;
        })) << "the server's answer activates it";
        roadtest::Frames(host, 10);
        EXPECT_EQ(Text(CWndCharacteristicInfo::GetInstance(), CWndCharacteristicInfo::kPoints), "25")
            << "the points left after the server's answer";
        // Activated at level 0, the slot shows its level-0 record's level in the level colour.
        CWndCharacteristicSlotPanel* activated = nullptr;
        for (CWndCharacteristicPanel* row : CWndCharacteristicInfo::GetInstance()->GetRows())
            for (CWndCharacteristicSlotPanel* each : row->GetSlots())
                if (each->GetKey() == key) activated = each;
        ASSERT_NE(activated, nullptr);
        EXPECT_EQ(Text(activated, 1382), "Lv.0");
        auto* level = dynamic_cast<CLabelControl*>(activated->GetNodeAt(1382));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetColor(), plat::core::Color3B(255, 194, 0));
        ASSERT_TRUE(host.screenshot(Shot("trait-activated.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndCharacteristicPopup");
        CRootLayer::GetInstance()->DeleteFrame("CWndCharacteristicInfo");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostGrowthWindows, TheCollectionBookSpendsACarriedCoinOnItsMonster) {
    roadtest::Road road("scripts/roads/growth-windows.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        roadtest::SettlePings(host);
        OpenFromMainMenu(host, umbtest::kSampleCollectionPage);
        CWndMainMonsterCollectWindow* book = CWndMainMonsterCollectWindow::GetInstance();
        ASSERT_NE(book, nullptr);
        roadtest::Frames(host, 10);
        // Zone 1's group is the table's fourth, after the generic three: the carried coin marks its tab,
        // which the book opens on (a coin's tab comes before a whole group's).
        EXPECT_EQ(book->GetCurrentZone(), 3);
        EXPECT_EQ(book->GetTabBadge(3), 1);
        auto* bar = dynamic_cast<CProgressBar*>(book->GetNodeAt(CWndMainMonsterCollectWindow::kGroupBar));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->GetLabel(), nullptr);
        EXPECT_EQ(bar->GetLabel()->getString(), "0%") << "no level collected of the group's two";
        // The tabs: the shown one wears the pressed look (the image's middle third); a tap on another
        // moves the look there and plays the click effect on it once.
        auto look = [&book](int zone) {
            CButtonControl* tab = book->GetTab(zone);
            auto* image = tab && tab->GetMenuItem()
                              ? dynamic_cast<plat::scene::Sprite*>(tab->GetMenuItem()->getNormalImage())
                              : nullptr;
            return image ? image->getTextureRect().origin.x : -1.0f;
        };
        ASSERT_NE(book->GetTab(3), nullptr);
        bool named = false;
        for (plat::scene::Node* child : book->GetTab(3)->getChildren())
            if (auto* caption = dynamic_cast<CLabel*>(child)) named = named || caption->getString() == "Aurora Field";
        if (CLabel* caption = book->GetTab(3)->GetLabel()) named = named || caption->getString() == "Aurora Field";
        EXPECT_TRUE(named) << "zone 1's name on its tab";
        EXPECT_EQ(look(3), 400) << "pressed";
        EXPECT_EQ(look(0), 0) << "plain";
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndMainMonsterCollectWindow 1423 0\n"));
        roadtest::Frames(host, 5);
        book = CWndMainMonsterCollectWindow::GetInstance();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetCurrentZone(), 0);
        EXPECT_EQ(look(0), 400);
        EXPECT_EQ(look(3), 0);
        ASSERT_NE(book->GetTab(0), nullptr);
        EXPECT_NE(book->GetTab(0)->getChildByTag(CWndMainMonsterCollectWindow::kClickEffectTag), nullptr)
            << "the click effect";
        ASSERT_TRUE(host.screenshot(Shot("collection-tabs.png")));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndMainMonsterCollectWindow 1423 3\n"));
        roadtest::Frames(host, 10);
        book = CWndMainMonsterCollectWindow::GetInstance();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetCurrentZone(), 3) << "the group shown, by its place";
        CWndMainMonsterCollectCard* card = nullptr;
        for (CWndMainMonsterCollectCard* shown : book->GetCards())
            if (shown && shown->GetMonsterId() == umbtest::kSampleCollectionMonster) card = shown;
        ASSERT_NE(card, nullptr) << "zone 1's monster";
        ASSERT_TRUE(host.screenshot(Shot("collection-book.png")));
        roadtest::TapControl(host, card, CWndMainMonsterCollectCard::kCoin);
        ASSERT_TRUE(FramesUntil(host, [] {
            const MonsterCollectionInfo* held =
                CCollectionManager::GetInstance()->GetCollectionInfo(umbtest::kSampleCollectionMonster);
            return held && held->m_nCount == 1;
        })) << "the server counts the coin";
        EXPECT_EQ(roadtest::GameBodies(road, 2867), (std::vector<umbtest::Bytes>{{0x26, 0x0E, 0x00, 0x00}}));
        roadtest::Frames(host, 10);
        ASSERT_TRUE(host.screenshot(Shot("collection-coin.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndMainMonsterCollectWindow");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostGrowthWindows, TheCraftingWindowMakesTheChosenRecipe) {
    roadtest::Road road("scripts/roads/growth-windows.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        roadtest::SettlePings(host);
        OpenFromMainMenu(host, umbtest::kSampleMakingPage);
        ASSERT_NE(CWndMakeItem::GetInstance(), nullptr);
        roadtest::Frames(host, 10);
        CWndMakingInfo* browser = CWndMakingInfo::GetInstance();
        ASSERT_NE(browser, nullptr);
        // The first tab shows at once: the potions' group with its sub-group and the recipe chosen.
        auto* tree = dynamic_cast<CListControl*>(browser->GetNodeAt(CWndMakingInfo::kTree));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetListItemCount(), 2) << "the group and its sub-group";
        ASSERT_TRUE(host.screenshot(Shot("crafting-window.png")));
        roadtest::TapControl(host, browser, CWndMakingInfo::kMake);
        ASSERT_NE(CWndAlert::GetInstance(), nullptr);
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "Blue Potion 1개를 제작 하시겠습니까?");
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1715\n"));
        ASSERT_TRUE(FramesUntil(host, [&road] { return road.servers->GameReceived(2432); })) << "the making";
        // u32 recipe key, u16 count, i8 material choice (-1: the recipe's own).
        EXPECT_EQ(roadtest::GameBodies(road, 2432),
                  (std::vector<umbtest::Bytes>{{0x2A, 0x0E, 0x00, 0x00, 0x01, 0x00, 0xFF}}));
        ASSERT_TRUE(FramesUntil(host, [] {
            return CEventExchange::GetInstance()->GetMakeCount(umbtest::kSampleMakingRecipe) == 1;
        })) << "the server's made count";
        ASSERT_TRUE(FramesUntil(host, [] {
            CWndMainMakingResultPopup* result = CWndMainMakingResultPopup::GetInstance();
            return result && umbhost::ShowsOnScreen(result);
        })) << "the made item's result shows";
        // The made item's row sparkles: its particle shows and runs.
        ASSERT_TRUE(FramesUntil(host, [] {
            CWndMainMakingResultPopup* shown = CWndMainMakingResultPopup::GetInstance();
            return shown && shown->GetRevealed() >= 1;
        })) << "the bar fills in two seconds, then the item joins the list";
        CWndMainMakingResultPopup* result = CWndMainMakingResultPopup::GetInstance();
        auto* made = dynamic_cast<CListControl*>(result->GetNodeAt(CWndMainMakingResultPopup::kList));
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetListItemCount(), 1);
        auto* panel = dynamic_cast<CPanelControl*>(made->GetListItems()[0]);
        ASSERT_NE(panel, nullptr);
        auto* row = dynamic_cast<CWndMakingList*>(panel->GetFrameLayer());
        ASSERT_NE(row, nullptr);
        auto* sparkle = dynamic_cast<FRKParticleNode3D*>(row->GetNodeAt(CWndMakingList::kParticle));
        ASSERT_NE(sparkle, nullptr) << "the layout's particle effect";
        EXPECT_TRUE(sparkle->isVisible());
        EXPECT_EQ(sparkle->GetState(), FRKParticleNode3D::STATE_RUNNING);
        EXPECT_FALSE(sparkle->IsAutoRemove()) << "kept for the row";
        roadtest::Frames(host, 10);
        ASSERT_TRUE(host.screenshot(Shot("crafting-made.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndMakeItem");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
