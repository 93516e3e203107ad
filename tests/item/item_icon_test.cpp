// The decorations an item icon's button gets, read back from its children.
#include "combat/AIAutoHunt.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "item/Container.h"
#include "item/ItemIconEffect.h"
#include "itemuse/ItemIcon.h"
#include "itemuse/NetMsgItem.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "support/ItemFixtures.h"
#include "support/SpriteFixtures.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/ui_node_fixture.h"
#include "world/User2D.h"

using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Sprite;
namespace items = umbtest::items;

namespace {

// Gives each test an 84 by 84 button in a scene, a loaded item table and the image files the
// decorations are made from. The decorating calls add, change or remove tagged children of that
// button, and the tests look those children up by tag.
class ItemIconTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        // Writes caps 00 to 13. Ui() returns a path that begins with the resource path, while
        // WriteImage takes the part after it, so the prefix is cut off here and in the calls
        // below.
        for (int n = 0; n <= 13; ++n) {
            char name[40];
            std::snprintf(name, sizeof name, "ui_item_grade_cap_%02d.png", n);
            WriteImage(Ui(name).substr(std::string(GetResourcePath()).size()), 84, 84);
        }
        // The two badges differ in size, so the position of a badge set into a corner also tells
        // which image it shows.
        WriteImage(Ui("enhancelevel/ui_item_enhance_grade_07.png").substr(std::string(GetResourcePath()).size()), 30,
                   20);
        WriteImage(Ui("enhancelevel/ui_item_enhance_grade_12.png").substr(std::string(GetResourcePath()).size()), 26,
                   18);
        WriteImage(Ui("base/ui_equip_new.png").substr(std::string(GetResourcePath()).size()), 24, 12);
        button = Node::create();
        // The corner positions expected in the tests are worked out from this size.
        button->setContentSize({84, 84});
        scene->addChild(button);
    }
    // A player made active by a test is a local of that test and is gone by now, so the active
    // object is cleared first, then the prop data, and the base fixture goes last.
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    static plat::gfx::Texture2D* BorderTexture(int n) { return CItemIcon::GetBorderSprite(n)->getTexture(); }
    // A missing child and a hidden one both give null, so a test comparing with null accepts
    // either. The cast is unchecked: the tag must belong to a sprite.
    plat::gfx::Texture2D* ChildTexture(int tag) const {
        auto* child = static_cast<Sprite*>(button->getChildByTag(tag));
        return child && child->isVisible() ? child->getTexture() : nullptr;
    }
    // Also unchecked, so use it only with the tags of labels. It returns hidden labels too, which
    // lets a test look at their text.
    CLabel* Label(int tag) const { return static_cast<CLabel*>(button->getChildByTag(tag)); }
    // How many children carry the tag.
    size_t Tagged(int tag) const {
        // getChildByTag returns a single child and would not reveal a duplicate, so the children
        // are counted.
        size_t n = 0;
        for (Node* child : button->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    Node* button = nullptr;
};

} // namespace

TEST_F(ItemIconTest, TheCountShowsFromTwoWithCommas) {
    CItem potion(items::kPotion);
    // Zero is tried first, while the button has no label, and again at the end, when there is one
    // to hide. The two paths differ: the first creates nothing, the second keeps the child.
    potion.SetItemNum(0);
    CItemIcon::ItemNumLabel(button, &potion);
    EXPECT_EQ(Label(CItemIcon::kTagCount), nullptr) << "a count of 0 makes no label";
    struct Case {
        int count;
        const char* text;
        bool shown;
    };
    // The cases share one button, so each one has to rewrite the label left by the one before. A
    // count of 1 leaves a blank text and a hidden label, and the next count has to show it again.
    for (const Case& c : {Case{1, " ", false}, Case{1234567, "1,234,567", true}, Case{2, "2", true}}) {
        SCOPED_TRACE(c.count);
        potion.SetItemNum(c.count);
        CItemIcon::ItemNumLabel(button, &potion);
        ASSERT_NE(Label(CItemIcon::kTagCount), nullptr);
        EXPECT_EQ(Label(CItemIcon::kTagCount)->getString(), c.text);
        EXPECT_EQ(Label(CItemIcon::kTagCount)->isVisible(), c.shown);
        // One unit in from the right edge of the 84 wide button, whatever the length of the text.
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
    // The position is the badge's lower left corner with y counted upwards, so a 30 by 20 image
    // goes to (54, 64).
    EXPECT_EQ(badge->getPosition(), Vec2(84 - 30, 84 - 20)) << "top-right";
    int kept = 0;
    badge->setUserData(&kept); // a badge made again would not carry it
    CItemIcon::AddLevelEnhance(button, &sword);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEnhance)->getUserData(), &kept) << "the same level keeps its badge";
    // The image for level 12 is 26 by 18, so the new badge belongs at (58, 66); the old one must
    // go, or two children would carry the tag.
    sword.SetSpecialLevel(12);
    CItemIcon::AddLevelEnhance(button, &sword);
    Node* higher = button->getChildByTag(CItemIcon::kTagEnhance);
    ASSERT_NE(higher, nullptr);
    EXPECT_EQ(higher->getPosition(), Vec2(84 - 26, 84 - 18)) << "another level shows its own badge";
    EXPECT_EQ(Tagged(CItemIcon::kTagEnhance), 1u);
    // At level 0 the badge is removed from the button, not just hidden.
    sword.SetSpecialLevel(0);
    CItemIcon::AddLevelEnhance(button, &sword);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEnhance), nullptr);

    CItemIcon::AddNewItem(button, &sword);
    CItemIcon::AddNewItem(button, &sword);
    ASSERT_NE(button->getChildByTag(CItemIcon::kTagNew), nullptr);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagNew)->getPosition(), Vec2(0, 84 - 12)) << "top-left";
    EXPECT_EQ(Tagged(CItemIcon::kTagNew), 1u) << "refreshing leaves one mark";
    // Passing no item is how the mark is taken away.
    CItemIcon::AddNewItem(button, nullptr);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagNew), nullptr);
}

TEST_F(ItemIconTest, TheEquippedMarkShowsOnAWornItemOnlyAndStaysAcrossRedraws) {
    WriteImage(Ui("ui_item_tooltip_equip_ture.png").substr(std::string(GetResourcePath()).size()), 20, 10);
    CUser2D player;
    CContainer* c = player.GetContainer();
    // The packs get their sizes and counts before any item is placed; the assertions on worn and
    // carried below confirm that both slots accepted one.
    for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    c->GetEquipment()->SetPackCount(c->GetEquipment()->GetPackSize());
    c->GetInventory()->SetPackCount(10);
    // AddEquipItem receives no player, so the one whose equipment is filled below is made the
    // active object first.
    player.ApplyActiveObj();
    CItem sword(items::kSword);
    // Both items come from the same sword, so the prop cannot tell them apart; only the place they
    // are kept in does.
    CItem* worn = c->GetEquipment()->SetItemAt(15, &sword);
    CItem* carried = c->GetInventory()->SetItemAt(0, &sword);
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(carried, nullptr);

    CItemIcon::AddEquipItem(button, worn);
    Node* mark = button->getChildByTag(CItemIcon::kTagEquipped);
    ASSERT_NE(mark, nullptr);
    // An image 10 high would touch the top at 74; it sits 4 lower, at 70.
    EXPECT_EQ(mark->getPosition(), Vec2(0, 84 - 10 - 4)) << "top-left, below the new mark's row";
    int kept = 0;
    mark->setUserData(&kept); // a mark made again would not carry it
    CItemIcon::AddEquipItem(button, worn);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEquipped)->getUserData(), &kept) << "a redraw keeps the mark";
    EXPECT_EQ(Tagged(CItemIcon::kTagEquipped), 1u);
    for (const CItem* other : {carried, static_cast<CItem*>(nullptr)}) {
        // Drawing the worn item first puts the mark back in each pass, so what is checked is its
        // removal and not merely its absence.
        CItemIcon::AddEquipItem(button, worn);
        CItemIcon::AddEquipItem(button, other);
        EXPECT_EQ(button->getChildByTag(CItemIcon::kTagEquipped), nullptr) << "no mark on an item not worn";
    }
}

TEST_F(ItemIconTest, TheGradeChoosesTheBorder) {
    struct Case {
        int grade, border;
    };
    // Grades 3, 4, 5 and 6 have borders 0, 1, 2 and 4, while the grades tried outside that range,
    // 1, 2 and 7, share border 9. All are drawn on one button, so each must replace the border
    // before it.
    for (const Case& c : {Case{3, 0}, Case{4, 1}, Case{5, 2}, Case{6, 4}, Case{1, 9}, Case{2, 9}, Case{7, 9}}) {
        SCOPED_TRACE(c.grade);
        CItem sword(items::kSword);
        sword.GetProp()->grade = c.grade;
        CItemIcon::GetBorderSprite(button, &sword, false);
        EXPECT_EQ(ChildTexture(CItemIcon::kTagGradeBorder), BorderTexture(c.border));
    }
    // The borders drawn above are still children of the button, so this call has something to
    // hide.
    CItemIcon::GetBorderSprite(button, nullptr, false);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagGradeBorder), nullptr) << "without an item the borders are hidden";
}

TEST_F(ItemIconTest, AnItemAboveThePlayersLevelIsMarkedWithItsLevel) {
    CUser2D player;
    player.SetLevel(40);
    player.ApplyActiveObj();
    CItem sword(items::kSword);
    // 45 against the player's 40 puts the item out of reach. That gives border 7 and a red label
    // naming the required level.
    sword.GetProp()->reqLevel = 45;
    CItemIcon::GetBorderSprite(button, &sword, true);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagUnusable), BorderTexture(7));
    ASSERT_NE(Label(CItemIcon::kTagRequiredLevel), nullptr);
    EXPECT_EQ(Label(CItemIcon::kTagRequiredLevel)->getString(), "Lv45");
    EXPECT_TRUE(Label(CItemIcon::kTagRequiredLevel)->isVisible());
    EXPECT_EQ(Label(CItemIcon::kTagRequiredLevel)->getColor(), plat::core::Color3B(230, 0, 18));

    // Only the last argument changes, which shows that it is what asks for the level check. The
    // label stays a child of the button, emptied and hidden.
    CItemIcon::GetBorderSprite(button, &sword, false);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagUnusable), nullptr);
    EXPECT_EQ(Label(CItemIcon::kTagRequiredLevel)->getString(), "");
    EXPECT_FALSE(Label(CItemIcon::kTagRequiredLevel)->isVisible());

    // The level check is on again, but now border 6 marks the item and its grade border
    // disappears.
    sword.SetUnidentified(true);
    CItemIcon::GetBorderSprite(button, &sword, true);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagUnidentified), BorderTexture(6));
    EXPECT_EQ(ChildTexture(CItemIcon::kTagGradeBorder), nullptr) << "an unidentified item shows no grade";
}

// The quick-slot refresh: hidden without an item or a record; an empty stack keeps its decoration
// hidden; the new mark is added or taken away.
TEST_F(ItemIconTest, AQuickSlotShowsItsItemsDecorationsOrHides) {
    CFactoryControl::UpdateShortcut(button, nullptr, true, false, 1, false, false, false, false, false, false);
    EXPECT_FALSE(button->isVisible());
    // This index has no row in the table, so the item exists but has no record; the slot hides
    // just as it does for no item.
    CItem unknown(987654);
    CFactoryControl::UpdateShortcut(button, &unknown, true, false, 1, false, false, false, false, false, false);
    EXPECT_FALSE(button->isVisible()) << "an item without a record";

    CItem potion(items::kPotion);
    potion.SetItemNum(12);
    // The last argument asks for the new mark. The slot was hidden by the calls above, so this one
    // must also make it visible again.
    CFactoryControl::UpdateShortcut(button, &potion, true, false, 1, false, false, true, false, false, true);
    EXPECT_TRUE(button->isVisible());
    ASSERT_NE(Label(CItemIcon::kTagCount), nullptr);
    EXPECT_EQ(Label(CItemIcon::kTagCount)->getString(), "12");
    EXPECT_NE(button->getChildByTag(CItemIcon::kTagGradeBorder), nullptr);
    EXPECT_NE(button->getChildByTag(CItemIcon::kTagNew), nullptr);

    potion.SetItemNum(0);
    // Same call as before but for the empty stack and the last argument. The slot hides, yet the
    // new mark is still brought up to date.
    CFactoryControl::UpdateShortcut(button, &potion, true, false, 1, false, false, true, false, false, false);
    EXPECT_FALSE(button->isVisible()) << "an empty stack hides the slot";
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagNew), nullptr) << "no new mark asked: the old one goes";
    // These two calls have no expectation of their own: they pass by returning, the first without
    // an item and the second without a button.
    CFactoryControl::UpdateShortcut(button, nullptr, false, false, 1, false, false, false, false, false, false);
    CFactoryControl::UpdateShortcut(nullptr, &potion, true, false, 1, false, false, false, false, false, false);
}

// The level badge of the kinds that carry one: "level.png" of its folder, tinted by the grade, and the
// record's level in digit images, one, two or three of them at their places.
TEST_F(ItemIconTest, TheLevelBadgeShowsTheRecordsLevelInDigits) {
    for (const char* folder : {"itemlevel/", "draftlevel/"}) {
        WriteImage(Ui(std::string(folder) + "level.png").substr(std::string(GetResourcePath()).size()), 30, 14);
        // Every digit gets its own file, so the texture of a child tells which digit it shows.
        for (int d = 0; d <= 9; ++d)
            WriteImage(
                Ui(std::string(folder) + std::to_string(d) + ".png").substr(std::string(GetResourcePath()).size()), 6,
                8);
    }
    struct Case {
        const char* label;
        int index;
        short kind;
        int level, grade;
        Vec2 badge;
        std::vector<std::pair<int, float>> digits; // (digit, x) at y = base y + 32
        float digitY;
        plat::core::Color3B tint;
    };
    const plat::core::Color3B white(255, 255, 255);
    // Digits stand 5 apart and are centred by their number: three start at -2, two at 0 and one at
    // 3. The draft's pair starts 4 further left, at -4, and its badge sits at y 5 instead of 31.
    // Among the grades tried, 1 tints red, 3 yellow and 7 cyan, while 8 stays white.
    const Case cases[] = {
        {"a weapon of level 123", items::kSword, 8, 123, 3, Vec2(-5, 31), {{1, -2}, {2, 3}, {3, 8}}, 34, {255, 255, 0}},
        {"armour of level 45", items::kArmor, 9, 45, 1, Vec2(-5, 31), {{4, 0}, {5, 5}}, 34, {255, 0, 0}},
        {"a ring of level 7", items::kRing, 39, 7, 8, Vec2(-5, 31), {{7, 3}}, 34, white},
        {"a draft of level 12", items::kCard, 51, 12, 7, Vec2(-5, 5), {{1, -4}, {2, 1}}, 32, {0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CItem item(c.index);
        // Kind, level and grade are overwritten before drawing, so the expectations rest on the
        // case and not on the sample row.
        item.GetProp()->itemKind = c.kind;
        item.GetProp()->level = static_cast<short>(c.level);
        item.GetProp()->grade = c.grade;
        CItemIcon::AddLevelDraft(button, &item);
        auto* badge = static_cast<Sprite*>(button->getChildByTag(CItemIcon::kTagLevelBadge));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getPosition(), c.badge);
        EXPECT_EQ(badge->getColor(), c.tint);
        // All three digit tags are checked, not only those in use. The button is reused, so after
        // 123 the level 45 must drop the third digit, and 7 the second as well.
        for (size_t n = 0; n < 3; ++n) {
            Node* digit = button->getChildByTag(CItemIcon::kTagLevelDigit + static_cast<int>(n));
            if (n >= c.digits.size()) {
                EXPECT_EQ(digit, nullptr) << n;
                continue;
            }
            ASSERT_NE(digit, nullptr) << n;
            EXPECT_EQ(digit->getPosition(), Vec2(c.digits[n].second, c.digitY)) << n;
            const std::string folder = c.kind == 51 ? "draftlevel/" : "itemlevel/";
            // Sprites made from the same file share a texture, so comparing pointers identifies
            // the digit image.
            EXPECT_EQ(
                static_cast<Sprite*>(digit)->getTexture(),
                CFactoryControl::MakeSprite(Ui(folder + std::to_string(c.digits[n].first) + ".png"), Vec2(), Vec2())
                    ->getTexture())
                << n;
        }
    }
    CItem potion(items::kPotion);
    CItemIcon::AddLevelDraft(button, &potion);
    // The loop runs from the badge's tag through the third digit's, and so relies on the digit
    // tags following the badge's.
    for (int tag = CItemIcon::kTagLevelBadge; tag <= CItemIcon::kTagLevelDigit + 2; ++tag)
        EXPECT_EQ(button->getChildByTag(tag), nullptr) << "a potion carries no badge: the last one went";
}

// The arrow against what the player wears at the item's part: better or worse by battle power, the
// weaker of two parts compared, an empty second part always better, equal power or a worn item none.
TEST_F(ItemIconTest, TheArrowComparesTheItemWithWhatThePlayerWears) {
    CUser2D player;
    CContainer* c = player.GetContainer();
    for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
    c->GetEquipment()->SetPackCount(c->GetEquipment()->GetPackSize());
    player.ApplyActiveObj();
    // The battle power of these test items is their enhance level.
    auto& hooks = CNetMsgItem::GetHooks();
    // The hook is shared state, so its value is kept for the last line to put back.
    const auto kept = hooks.pfnItemPower;
    hooks.pfnItemPower = [](CItem* item) { return item->GetEnhanceLevel(); };
    PropItem* armour = CPropItem::GetInstance()->GetPropItem(items::kArmor);
    // Both slots are read from the armour's record. The cases need two different places to wear
    // it, hence the check on the second.
    const int part = armour->equipPart, second = armour->equipPart2;
    ASSERT_GE(second, 0) << "the sample armour has a second part";
    // Puts an armour of the given level into a slot, with an id derived from that slot, and
    // returns the item the container holds, which outlives the local one.
    auto wear = [c](int slot, int level) {
        CItem worn(items::kArmor);
        worn.SetId(static_cast<unsigned>(0x900 + slot));
        worn.SetSpecialLevel(level);
        return c->GetEquipment()->SetItemAt(slot, &worn);
    };
    struct Case {
        const char* label;
        int first, second; // enhance levels worn, -1: nothing worn
        int mine;
        int border; // 12 better, 13 worse, 0 none
    };
    // With 5 and 3 worn the weaker is 3, so 4 is better, 2 is worse and 3 is equal. With the
    // second part empty even 1 beats a worn 5. With the first part empty there is no arrow, though
    // 9 exceeds the 3 worn at the second.
    const Case cases[] = {
        {"stronger than the weaker of two", 5, 3, 4, 12}, {"weaker than the weaker of two", 5, 3, 2, 13},
        {"as strong as the weaker", 5, 3, 3, 0},          {"the second part empty", 5, -1, 1, 12},
        {"nothing worn at the first part", -1, 3, 9, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Both slots are emptied first, so that a level of -1 really means nothing worn and no
        // item of the previous case is compared.
        c->GetEquipment()->SetItemAt(part, nullptr);
        c->GetEquipment()->SetItemAt(second, nullptr);
        if (k.first >= 0) wear(part, k.first);
        if (k.second >= 0) wear(second, k.second);
        CItem mine(items::kArmor);
        mine.SetId(0x77);
        mine.SetSpecialLevel(k.mine);
        CItemIcon::GetBorderSprite(button, &mine, false);
        EXPECT_EQ(ChildTexture(CItemIcon::kTagCompare), k.border ? BorderTexture(k.border) : nullptr);
    }
    // A redraw's CWornPowers asks the worn items' powers once each, and the arrows stay the same.
    wear(part, 5);
    wear(second, 3);
    // Static, so that the hook's lambda can count in it without capturing anything.
    static int asked;
    asked = 0;
    hooks.pfnItemPower = [](CItem* item) {
        ++asked;
        return item->GetEnhanceLevel();
    };
    {
        // The powers are shared for as long as the outer object lives. The surrounding braces end
        // both objects before the count is read and before the next item is drawn without them.
        const CItemIcon::CWornPowers powers;
        const CItemIcon::CWornPowers inner; // uses the outer one's
        // Measured against the weaker worn 3 again: 4 is better, 2 is worse and 3 is equal, the
        // same answers as without the shared powers.
        for (const auto& [level, border] : {std::pair{4, 12}, std::pair{2, 13}, std::pair{3, 0}}) {
            CItem mine(items::kArmor);
            mine.SetId(0x78);
            mine.SetSpecialLevel(level);
            CItemIcon::GetBorderSprite(button, &mine, false);
            EXPECT_EQ(ChildTexture(CItemIcon::kTagCompare), border ? BorderTexture(border) : nullptr) << level;
        }
    }
    EXPECT_EQ(asked, 2 + 3) << "the two worn items once, each compared item once";
    asked = 0;
    CItem later(items::kArmor);
    later.SetSpecialLevel(4);
    CItemIcon::GetBorderSprite(button, &later, false);
    // One for the new item, one each for the worn 5 and 3, and one more for the 3.
    EXPECT_EQ(asked, 4) << "after the redraw every power is asked again (the weaker worn one twice)";
    // With the second part empty any other armour would count as better, as in the fourth case
    // above, so the missing arrow can only come from the item being the worn one.
    c->GetEquipment()->SetItemAt(second, nullptr);
    CItem* worn = wear(part, 5);
    CItemIcon::GetBorderSprite(button, worn, false);
    EXPECT_EQ(ChildTexture(CItemIcon::kTagCompare), nullptr) << "the worn item itself";
    hooks.pfnItemPower = kept;
}

// The crystal the hunt uses carries its mark when the slot asks for it; the rank sprite and the grade
// border of icon 839 follow their images and rule.
TEST_F(ItemIconTest, TheHuntsCrystalAndTheRankSpriteShowTheirImages) {
    WriteImage(Ui("crystal/ui_crystal_shortcut.png").substr(std::string(GetResourcePath()).size()), 20, 20);
    WriteImage(Ui("optionrank/ui_optionrank03.png").substr(std::string(GetResourcePath()).size()), 16, 16);
    CItem crystal(items::kDamageCrystal);
    crystal.SetItemNum(3);
    // The mark depends on this choice matching the index of the item drawn.
    CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()->m_dwDamageCrystal = items::kDamageCrystal;
    // The last argument but one asks for the crystal mark.
    CFactoryControl::UpdateShortcut(button, &crystal, false, false, 1, false, false, false, false, true, false);
    Node* mark = button->getChildByTag(CItemIcon::kTagCrystal);
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.9f);
    EXPECT_EQ(Tagged(CItemIcon::kTagCrystal), 1u);
    CFactoryControl::UpdateShortcut(button, &crystal, false, false, 1, false, false, false, false, true, false);
    EXPECT_EQ(Tagged(CItemIcon::kTagCrystal), 1u) << "redrawn, one mark";
    // The item is unchanged but the hunt now uses another crystal, so drawing again must take the
    // mark away.
    CAIAutoHunt::GetInstance()->GetAutoHuntingInfo()->m_dwDamageCrystal = items::kCrystal;
    CItemIcon::AddDamageCrystalLabel(button, &crystal);
    EXPECT_EQ(button->getChildByTag(CItemIcon::kTagCrystal), nullptr) << "another crystal is chosen";
    // Drops the hunt's singleton, and with it the crystal chosen here, before other tests run.
    CAIAutoHunt::DestroyInstance();

    Sprite* rank = CItemIcon::GetRankSprite(3);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->getAnchorPoint(), Vec2(0, 0));
    // Only the image for rank 3 was written, and a rank without a file gives null rather than an
    // empty sprite.
    EXPECT_EQ(CItemIcon::GetRankSprite(4), nullptr) << "no image";
    // Icon 839 gets border 0 whatever the grade tried; at grade 5 another icon, such as 12, gets
    // border 2.
    for (int grade : {1, 5, 7}) EXPECT_EQ(CItemIcon::GradeBorder(839, grade), 0) << grade;
    EXPECT_EQ(CItemIcon::GradeBorder(12, 5), 2);
}

// Grades 5 and 6 borrow the icon effects' animations for their caps: the purple outline, the orange
// outline and the orange sweep that rests 4 s between runs; another grade hides and stops them. A cap
// playing already plays on through a redraw.
TEST_F(ItemIconTest, TheTopGradesCapsPlayTheIconEffectsAnimations) {
    // The effect files must exist before Make is called, as the animations checked below are built
    // from them. Each pack holds four frames.
    for (const char* file : CItemIconEffect::kFiles)
        dir.write(Ui(file).substr(std::string(GetResourcePath()).size()),
                  umbtest::BuildSprPack(umbtest::GridSprPack(4, 1, 16)));
    CItemIconEffect* effects = CItemIconEffect::create();
    ASSERT_NE(effects, nullptr);
    // Holds the effects for the whole test; the release at the end pairs with it.
    effects->retain();
    effects->Make();
    for (int n = 0; n < CItemIconEffect::EFFECT_COUNT; ++n) {
        SCOPED_TRACE(n);
        const CItemGuideEffect* effect = effects->GetEffect(static_cast<CItemIconEffect::EEffect>(n));
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->GetAnimation(), nullptr);
        EXPECT_EQ(effect->GetAnimation()->getFrames().size(), 4u);
        EXPECT_FLOAT_EQ(effect->GetAnimation()->getDelayPerUnit(), 0.1f);
        EXPECT_FALSE(effect->GetSprite()->isVisible()) << "the effects themselves stay hidden";
    }
    // True only for a cap that exists, is visible and has an action running, so a cap that was
    // never made, is hidden or has stopped counts as not playing.
    auto playing = [this](int tag) {
        Node* cap = button->getChildByTag(tag);
        return cap && cap->isVisible() && cap->getNumberOfRunningActions() > 0;
    };
    struct Case {
        int grade;
        bool purple, orange, sweep;
    };
    // The order matters on a shared button: grade 6 has to stop the purple cap that 5 started, and
    // grade 3 has to stop both orange ones.
    for (const Case& c : {Case{5, true, false, false}, Case{6, false, true, true}, Case{3, false, false, false}}) {
        SCOPED_TRACE(c.grade);
        CItem sword(items::kSword);
        sword.GetProp()->grade = c.grade;
        CItemIcon::GetBorderSprite(button, &sword, false);
        EXPECT_EQ(playing(CItemIcon::kTagPurpleCap), c.purple);
        EXPECT_EQ(playing(CItemIcon::kTagOrangeCap), c.orange);
        EXPECT_EQ(playing(CItemIcon::kTagOrangeSweep), c.sweep);
    }
    CItem sword(items::kSword);
    // Grade 3 was drawn last and left every cap still, so going back to 5 starts the purple one
    // anew.
    sword.GetProp()->grade = 5;
    CItemIcon::GetBorderSprite(button, &sword, false);
    // The cap's animation runs under the cap's own tag.
    Node* cap = button->getChildByTag(CItemIcon::kTagPurpleCap);
    ASSERT_NE(cap->getActionByTag(CItemIcon::kTagPurpleCap), nullptr);
    // The serial is compared instead of the pointer, since a new action could be allocated at the
    // address of one just freed.
    const uint64_t running = cap->getActionByTag(CItemIcon::kTagPurpleCap)->serial();
    CItemIcon::GetBorderSprite(button, &sword, false);
    ASSERT_NE(cap->getActionByTag(CItemIcon::kTagPurpleCap), nullptr);
    EXPECT_EQ(cap->getActionByTag(CItemIcon::kTagPurpleCap)->serial(), running) << "the same animation plays on";
    // The test gives up its own reference before the shared instance is cleared.
    effects->release();
    CItemIconEffect::ClearInstance();
}
