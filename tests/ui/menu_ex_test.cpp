// Touch menus played through the host: one finger at a time across menus, sleep mode, the press
// feedback, the zone layer's touches and the items' user data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/SleepMode.h"
#include "ui/FactoryControl.h"
#include "ui/MenuEx.h"
#include "ui/Scale9SpriteEx.h"
#include "ui_node_fixture.h"
#include "world/ZoneLayer2D.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemImage;
using plat::scene::Node;
using plat::scene::Sprite;

namespace {

// Plays fingers against touch menus through the host and reads the outcome from three places: the
// names the item callbacks append, the global block flag, and the zone layer's touchable state. A
// test builds menus with the fixture's helper, turns an item's centre into a host pixel and
// touches there, so the whole path from touch to callback runs. The block flag is one global for
// all menus, which is why a finger on one menu shows up in what another accepts. The last test
// needs no scene and checks the items' keyed data directly.
class MenuExTest : public UiNodeTest {
protected:
    // The base fixture goes first, because the zone is added to the scene it provides.
    void SetUp() override {
        UiNodeTest::SetUp();
        zone = CZoneLayer2D::create();
        scene->addChild(zone);
    }
    // The zone instance is cleared before the base fixture is taken down, the reverse of the order
    // in SetUp.
    void TearDown() override {
        CZoneLayer2D::ClearInstance();
        UiNodeTest::TearDown();
    }

    // A menu at `at` (pixels of the frame's lower-left origin) with one item whose pressed image is a
    // sprite of the image's size; presses are noted under the name.
    CMenuEx* MenuAt(const Vec2& at, const std::string& name, const Size& image = Size(80, 40)) {
        // The size is part of the file name, so images of different sizes cannot overwrite each
        // other: 80 by 40 becomes interface/menu_80x40.png. Fractions of a pixel are cut off by
        // the casts.
        const std::string file = "interface/menu_" + std::to_string(static_cast<int>(image.width)) + "x" +
                                 std::to_string(static_cast<int>(image.height)) + ".png";
        WriteImage(file, static_cast<int>(image.width), static_cast<int>(image.height));
        // Normal and pressed image need a sprite each, since a node can have just one parent.
        Sprite* normal = CFactoryControl::MakeSprite(Root(file), Vec2(0, 0), Vec2(0, 0));
        Sprite* down = CFactoryControl::MakeSprite(Root(file), Vec2(0, 0), Vec2(0, 0));
        MenuItemImage* item = MenuItemImage::create();
        item->setNormalImage(normal);
        item->setSelectedImage(down);
        // The name is captured by value because the callback runs long after the caller's string
        // may be gone. The captured fixture must outlive the menu.
        item->setCallback([this, name](plat::core::Ref*) { pressed.push_back(name); });
        CMenuEx* menu = CMenuEx::createWithItem(item);
        menu->setPosition(at);
        scene->addChild(menu);
        return menu;
    }
    // The pixel of the centre of a menu's item.
    static Vec2 ItemPixel(CMenuEx* menu) {
        Node* item = menu->getChildren()[0];
        // The point handed over is in the item's own space, so half its content size is the centre
        // wherever the menu stands.
        const Vec2 world =
            item->convertToWorldSpace(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
        // World y grows upwards and the host's y downwards, in a frame 720 high: world y 100 is
        // host y 620.
        return {world.x, 720 - world.y};
    }
    // The cast is unchecked. It holds for these menus because their first child is the
    // MenuItemImage they were created with.
    static Node* PressedImage(CMenuEx* menu) {
        return static_cast<MenuItemImage*>(menu->getChildren()[0])->getSelectedImage();
    }

    CZoneLayer2D* zone = nullptr;
    // Names in the order of the presses, so a test can check both who answered and in which
    // sequence.
    std::vector<std::string> pressed;
};

TEST_F(MenuExTest, ASecondFingerOnAnotherMenuIsRefusedWhileTheFirstIsHeld) {
    CMenuEx* a = MenuAt(Vec2(100, 100), "a");
    CMenuEx* b = MenuAt(Vec2(400, 100), "b");
    const Vec2 atA = ItemPixel(a), atB = ItemPixel(b);
    host.touchDown(1, atA.x, atA.y);
    host.touchDown(2, atB.x, atB.y);
    // The second finger lifts on b while the first still holds a. Had its touch been accepted,
    // this lift would have noted "b".
    host.touchUp(2, atB.x, atB.y);
    EXPECT_TRUE(pressed.empty()) << "the second finger pressed nothing";
    host.touchUp(1, atA.x, atA.y);
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
    // Once the first finger is up, a new touch on the other menu works.
    host.tap(atB.x, atB.y);
    EXPECT_EQ(pressed, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(g_MultiTouchBlock_MenuEx);
}

TEST_F(MenuExTest, ASleepingClientRefusesTouchesUntilItWakes) {
    CMenuEx* menu = MenuAt(Vec2(100, 100), "a");
    CSleepMode* sleep = CSleepMode::GetInstance();
    // Sleep mode lives in a shared instance, so it has to be switched off again before the test
    // ends or later tests would run asleep.
    sleep->SetSleepMode(true);
    host.tap(ItemPixel(menu).x, ItemPixel(menu).y);
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(g_MultiTouchBlock_MenuEx) << "a refused touch holds nothing";
    EXPECT_TRUE(zone->IsTouchableMenuEx());
    sleep->SetSleepMode(false);
    // The same tap at the same place now works, which shows that sleep alone had stopped the first
    // one.
    host.tap(ItemPixel(menu).x, ItemPixel(menu).y);
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
}

// The pressed image's copy grows to 1.2, to 1.05 for an image whose width and height add up to more
// than 500, or to the menu's own scale; it fades out and is gone after 0.1 s. While the finger is down
// the zone layer takes no touches.
TEST_F(MenuExTest, PressFeedbackScalesByImageSizeOrTheMenusScale) {
    // A menuScale of 0 means the menu sets no scale of its own, and the image size decides.
    struct Case {
        Size image;
        float menuScale{};
        float grows{};
    };
    // The sums around the bound are 300 + 200 = 500, which still gives 1.2, and 300 + 201 = 501,
    // which gives 1.05. The last two rows add up to 300 and 550, one on each side, and both give
    // 0.9: the menu's scale wins over the size.
    const Case cases[] = {
        {Size(200, 100), 0, 1.2f},    {Size(300, 200), 0, 1.2f}, // 500 exactly is not past the bound
        {Size(300, 201), 0, 1.05f},   {Size(300, 250), 0, 1.05f},
        {Size(200, 100), 0.9f, 0.9f}, {Size(300, 250), 0.9f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.width << "x" << c.image.height << " scale " << c.menuScale);
        CMenuEx* menu = MenuAt(Vec2(100, 100), "a", c.image);
        menu->SetHapticEffectScale(c.menuScale);
        const Vec2 at = ItemPixel(menu);
        host.touchDown(1, at.x, at.y);
        EXPECT_FALSE(zone->IsTouchableMenuEx());
        Node* image = PressedImage(menu);
        // This has to stop the test on failure, because the next line indexes the first child.
        ASSERT_EQ(image->getChildrenCount(), 1u);
        Node* copy = image->getChildren()[0];
        EXPECT_EQ(copy->getContentSize(), c.image);
        EXPECT_EQ(copy->getPosition(), Vec2(c.image.width / 2, c.image.height / 2));
        // One step to just short of the 0.1 s end. Linear growth from 1 to 1.2 would stand at
        // 1.198 here, within the tolerance, and the fade is almost through.
        Frames(1, 0.099f);
        EXPECT_NEAR(copy->getScale(), c.grows, 0.01f);
        EXPECT_LT(copy->getOpacity(), 10);
        // The total is now 0.109 s, past the end. The copy pointer must not be used from here on.
        Frames(1, 0.01f);
        EXPECT_EQ(image->getChildrenCount(), 0u) << "the copy removes itself";
        // The finger lifts after the copy has gone, so ending the touch must not depend on the
        // copy.
        host.touchUp(1, at.x, at.y);
        EXPECT_TRUE(zone->IsTouchableMenuEx());
        // Each case puts its menu at the same spot, so the old one has to leave before the next is
        // touched.
        menu->removeFromParentAndCleanup(true);
    }
}

TEST_F(MenuExTest, ANineSlicePressedImageClaimsWithoutFeedbackAndLeavesTheZoneTouchable) {
    CMenuEx* other = MenuAt(Vec2(400, 100), "other");
    WriteImage("interface/sheet.png", 90, 30);
    UseTextureInfo({});
    CScale9SpriteEx* normal = CFactoryControl::MakeScale9SpriteEx(
        Ui("sheet.png"), Vec2(0, 0), Size(120, 40), Vec2(0, 0), Vec2(0, 0), 0, 3, true, SCALE9EX_HORIZONTAL);
    CScale9SpriteEx* down = CFactoryControl::MakeScale9SpriteEx(Ui("sheet.png"), Vec2(0, 0), Size(120, 40), Vec2(0, 0),
                                                                Vec2(0, 0), 1, 3, true, SCALE9EX_HORIZONTAL);
    ASSERT_NE(down, nullptr);
    MenuItemImage* item = MenuItemImage::create();
    item->setNormalImage(normal);
    item->setSelectedImage(down);
    item->setCallback([this](plat::core::Ref*) { pressed.push_back("sheet"); });
    CMenuEx* menu = CMenuEx::createWithItem(item);
    menu->setPosition(Vec2(100, 100));
    scene->addChild(menu);
    // The count before the touch is the baseline, since a nine-slice sprite may have children of
    // its own.
    const size_t children = down->getChildrenCount();

    host.touchDown(1, ItemPixel(menu).x, ItemPixel(menu).y);
    EXPECT_TRUE(g_MultiTouchBlock_MenuEx) << "the touch is claimed";
    EXPECT_EQ(down->getChildrenCount(), children) << "no feedback copy";
    EXPECT_TRUE(zone->IsTouchableMenuEx()) << "without feedback the zone is not told";
    // Finger 1 still holds the sheet menu, so this tap must be refused. It shows that a claim
    // without feedback blocks other menus just as well.
    host.tap(ItemPixel(other).x, ItemPixel(other).y);
    host.touchUp(1, ItemPixel(menu).x, ItemPixel(menu).y);
    EXPECT_EQ(pressed, std::vector<std::string>{"sheet"});
}

TEST_F(MenuExTest, DestroyingAnyMenuLiftsTheBlock) {
    CMenuEx* held = MenuAt(Vec2(100, 100), "held");
    CMenuEx* other = MenuAt(Vec2(400, 100), "other");
    CMenuEx* idle = MenuAt(Vec2(700, 100), "idle");
    host.touchDown(1, ItemPixel(held).x, ItemPixel(held).y);
    // Both preconditions are asserted; without a block in place the checks after the removal would
    // pass without proving anything.
    ASSERT_TRUE(g_MultiTouchBlock_MenuEx);
    ASSERT_FALSE(zone->IsTouchableMenuEx());
    idle->removeFromParentAndCleanup(true); // a menu that never held a touch
    Frames(1, 0);                           // the frame's end lets it go
    EXPECT_FALSE(g_MultiTouchBlock_MenuEx);
    EXPECT_TRUE(zone->IsTouchableMenuEx());
    // The first finger is still down here, yet the other menu answers, because the block went away
    // with the idle menu.
    host.tap(ItemPixel(other).x, ItemPixel(other).y);
    EXPECT_EQ(pressed, std::vector<std::string>{"other"});
    // The lift comes after the last check, so what the held menu does with it is not part of this
    // test.
    host.touchUp(1, ItemPixel(held).x, ItemPixel(held).y);
}

TEST(MenuItemData, AKeyKeepsItsFirstPointer) {
    CMenuItemImageEx* item = CMenuItemImageEx::create();
    ASSERT_NE(item, nullptr);
    // Without a parent the item would belong to the autorelease pool alone. The extra reference
    // keeps it through the test and is paid back by the release below.
    item->retain();
    int p = 0, q = 0;
    item->SetData(5, &p);
    // The second pointer for key 5 is dropped, not swapped in: the lookup still returns the
    // address of p.
    item->SetData(5, &q);
    EXPECT_EQ(item->GetData(5), &p);
    item->SetData(6, nullptr);
    item->SetData(6, &q);
    EXPECT_EQ(item->GetData(6), nullptr) << "an entry with a null pointer is kept too";
    // An unknown key gives null as well, so a caller cannot tell it from a key stored with null.
    EXPECT_EQ(item->GetData(7), nullptr);
    item->release();

    CMenuEx* menu = CMenuEx::create();
    menu->retain();
    menu->setTouchPriority(-256);
    // The requested -256 does not stick; the priority reads back as 0.
    EXPECT_EQ(menu->getTouchPriority(), 0);
    menu->release();
    // This test has no fixture to empty the pool, so it drops the pool's references to the item
    // and the menu itself.
    plat::core::PoolManager::drain();
}

} // namespace
