// The decorations an item icon's button gets, read back from its children.
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "item/Container.h"
#include "item/use/ItemIcon.h"
#include "platform/scene/sprite.h"
#include "support/ItemFixtures.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/ui_node_fixture.h"
#include "world/User2D.h"

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Sprite;
namespace items = umbtest::items;

namespace {

class ItemIconTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        for (int n = 0; n <= 13; ++n) {
            char name[40];
            std::snprintf(name, sizeof name, "ui_item_grade_cap_%02d.png", n);
            WriteImage(Ui(name).substr(std::string(GetResourcePath()).size()), 84, 84);
        }
        WriteImage(
            Ui("enhancelevel/ui_item_enhance_grade_07.png").substr(std::string(GetResourcePath()).size()), 30,
            20);
        WriteImage(
            Ui("enhancelevel/ui_item_enhance_grade_12.png").substr(std::string(GetResourcePath()).size()), 26,
            18);
        WriteImage(Ui("base/ui_equip_new.png").substr(std::string(GetResourcePath()).size()), 24, 12);
        button = Node::create();
        button->setContentSize({84, 84});
        scene->addChild(button);
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    static plat::gfx::Texture2D* BorderTexture(int n) { return CItemIcon::GetBorderSprite(n)->getTexture(); }
    plat::gfx::Texture2D* ChildTexture(int tag) const {
        auto* child = static_cast<Sprite*>(button->getChildByTag(tag));
        return child && child->isVisible() ? child->getTexture() : nullptr;
    }
    CLabel* Label(int tag) const { return static_cast<CLabel*>(button->getChildByTag(tag)); }
    // How many children carry the tag.
    size_t Tagged(int tag) const {
        size_t n = 0;
        for (Node* child : button->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    Node* button = nullptr;
};

} // namespace

TEST_F(ItemIconTest, TheCountShowsFromTwoWithCommas) {
    CItem potion(items::kPotion);
    potion.SetItemNum(0);
    CItemIcon::ItemNumLabel(button, &potion);
    EXPECT_EQ(Label(CItemIcon::kTagCount), nullptr) << "a count of 0 makes no label";
    struct Case {
        int count;
        const char* text;
        bool shown;
    };
    for (const Case& c : {Case{1, " ", false}, Case{1234567, "1,234,567", true}, Case{2, "2", true}}) {
        SCOPED_TRACE(c.count);
        potion.SetItemNum(c.count);
        CItemIcon::ItemNumLabel(button, &potion);
        ASSERT_NE(Label(CItemIcon::kTagCount), nullptr);
        EXPECT_EQ(Label(CItemIcon::kTagCount)->getString(), c.text);
        EXPECT_EQ(Label(CItemIcon::kTagCount)->isVisible(), c.shown);
        EXPECT_EQ(Label(CItemIcon::kTagCount)->getPositionX(), 83.0f);
    }
    potion.SetItemNum(0);
    CItemIcon::ItemNumLabel(button, &potion);
    EXPECT_FALSE(Label(CItemIcon::kTagCount)->isVisible()) << "an existing label is hidden";
}

TEST_F(ItemIconTest, TheEnhanceBadgeAndTheNewMarkSitInTheirCorners) {
    CItem sword(items::kSword);
    sword.SetSpecialLevel(7);
    CItemIcon::AddLevelEnhance(button, &sword);
    Node* badge = button->getChildByTag(CItemIcon::kTagEnhance);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(84 - 30, 84 - 20)) << "top-right";
    int kept = 0;
    badge->setUserData(&kept); // a badge made again would not carry it
    CItemIcon::AddLevelEnhance(button, &sword);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEnhance)->getUserData(), &kept) << "the same level keeps its badge";
    sword.SetSpecialLevel(12);
    CItemIcon::AddLevelEnhance(button, &sword);
    Node* higher = button->getChildByTag(CItemIcon::kTagEnhance);
    ASSERT_NE(higher, nullptr);
    EXPECT_EQ(higher->getPosition(), Vec2(84 - 26, 84 - 18)) << "another level shows its own badge";
    EXPECT_EQ(Tagged(CItemIcon::kTagEnhance), 1u);
    sword.SetSpecialLevel(0);
    CItemIcon::AddLevelEnhance(button, &sword);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEnhance), nullptr);

    CItemIcon::AddNewItem(button, &sword);
    CItemIcon::AddNewItem(button, &sword);
    ASSERT_NE(button->getChildByTag(CItemIcon::kTagNew), nullptr);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagNew)->getPosition(), Vec2(0, 84 - 12)) << "top-left";
    EXPECT_EQ(Tagged(CItemIcon::kTagNew), 1u) << "refreshing leaves one mark";
    CItemIcon::AddNewItem(button, nullptr);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagNew), nullptr);
}

TEST_F(ItemIconTest, TheEquippedMarkShowsOnAWornItemOnlyAndStaysAcrossRedraws) {
    WriteImage(Ui("ui_item_tooltip_equip_ture.png").substr(std::string(GetResourcePath()).size()), 20, 10);
    CUser2D player;
    CContainer* c = player.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    c->GetEquipment()->SetPackCount(c->GetEquipment()->GetPackSize());
    c->GetInventory()->SetPackCount(10);
    player.ApplyActiveObj();
    CItem sword(items::kSword);
    CItem* worn = c->GetEquipment()->SetItemAt(15, &sword);
    CItem* carried = c->GetInventory()->SetItemAt(0, &sword);
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(carried, nullptr);

    CItemIcon::AddEquipItem(button, worn);
    Node* mark = button->getChildByTag(CItemIcon::kTagEquipped);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), Vec2(0, 84 - 10 - 4)) << "top-left, below the new mark's row";
    int kept = 0;
    mark->setUserData(&kept); // a mark made again would not carry it
    CItemIcon::AddEquipItem(button, worn);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEquipped)->getUserData(), &kept) << "a redraw keeps the mark";
    EXPECT_EQ(Tagged(CItemIcon::kTagEquipped), 1u);
    for (const CItem* other : {carried, static_cast<CItem*>(nullptr)}) {
        CItemIcon::AddEquipItem(button, worn);
        CItemIcon::AddEquipItem(button, other);
        EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEquipped), nullptr) << "no mark on an item not worn";
    }
}

TEST_F(ItemIconTest, TheGradeChoosesTheBorder) {
    struct Case {
        int grade, border;
    };
    for (const Case& c :
         {Case{3, 0}, Case{4, 1}, Case{5, 2}, Case{6, 4}, Case{1, 9}, Case{2, 9}, Case{7, 9}}) {
        SCOPED_TRACE(c.grade);
        CItem sword(items::kSword);
        sword.GetProp()->grade = c.grade;
        CItemIcon::GetBorderSprite(button, &sword, false);
        EXPECT_EQ(ChildTexture(CItemIcon::kTagGradeBorder), BorderTexture(c.border));
    }
    CItemIcon::GetBorderSprite(button, nullptr, false);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagGradeBorder), nullptr) << "without an item the borders are hidden";
}

TEST_F(ItemIconTest, AnItemAboveThePlayersLevelIsMarkedWithItsLevel) {
    CUser2D player;
    player.SetLevel(40);
    player.ApplyActiveObj();
    CItem sword(items::kSword);
    sword.GetProp()->reqLevel = 45;
    CItemIcon::GetBorderSprite(button, &sword, true);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagUnusable), BorderTexture(7));
    ASSERT_NE(Label(CItemIcon::kTagRequiredLevel), nullptr);
    EXPECT_EQ(Label(CItemIcon::kTagRequiredLevel)->getString(), "Lv45");
    EXPECT_TRUE(Label(CItemIcon::kTagRequiredLevel)->isVisible());
    EXPECT_EQ(Label(CItemIcon::kTagRequiredLevel)->getColor(), plat::core::Color3B(230, 0, 18));

    CItemIcon::GetBorderSprite(button, &sword, false);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagUnusable), nullptr);
    EXPECT_EQ(Label(CItemIcon::kTagRequiredLevel)->getString(), "");
    EXPECT_FALSE(Label(CItemIcon::kTagRequiredLevel)->isVisible());

    sword.SetUnidentified(true);
    CItemIcon::GetBorderSprite(button, &sword, true);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagUnidentified), BorderTexture(6));
    EXPECT_EQ(ChildTexture(CItemIcon::kTagGradeBorder), nullptr) << "an unidentified item shows no grade";
}

// The quick-slot refresh: hidden without an item or a record; an empty stack keeps its decoration
// hidden; the new mark is added or taken away.
TEST_F(ItemIconTest, AQuickSlotShowsItsItemsDecorationsOrHides) {
    CFactoryControl::UpdateShortcut(button, nullptr, true, false, 1, false, false, false, false, false,
                                    false);
    EXPECT_FALSE(button->isVisible());
    CItem unknown(987654);
    CFactoryControl::UpdateShortcut(button, &unknown, true, false, 1, false, false, false, false, false,
                                    false);
    EXPECT_FALSE(button->isVisible()) << "an item without a record";

    CItem potion(items::kPotion);
    potion.SetItemNum(12);
    CFactoryControl::UpdateShortcut(button, &potion, true, false, 1, false, false, true, false, false, true);
    EXPECT_TRUE(button->isVisible());
    ASSERT_NE(Label(CItemIcon::kTagCount), nullptr);
    EXPECT_EQ(Label(CItemIcon::kTagCount)->getString(), "12");
    EXPECT_NE(button->getChildByTag(CItemIcon::kTagGradeBorder), nullptr);
    EXPECT_NE(button->getChildByTag(CItemIcon::kTagNew), nullptr);

    potion.SetItemNum(0);
    CFactoryControl::UpdateShortcut(button, &potion, true, false, 1, false, false, true, false, false, false);
    EXPECT_FALSE(button->isVisible()) << "an empty stack hides the slot";
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagNew), nullptr) << "no new mark asked: the old one goes";
    CFactoryControl::UpdateShortcut(button, nullptr, false, false, 1, false, false, false, false, false,
                                    false);
    CFactoryControl::UpdateShortcut(nullptr, &potion, true, false, 1, false, false, false, false, false,
                                    false);
}
