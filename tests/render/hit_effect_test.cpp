// The floating numbers: which images of "hit_effect.bin" a number is built from and how they are laid
// out, how each kind moves, pops and fades frame by frame, the lines that show one gain at a time, the
// pool's reuse and bound, and the front layer's numbers without their window.
#include "effects/HitEffect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "effects/FrontEffect.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "shell/Resolution.h"
#include "support/Golden.h"
#include "support/HitEffectPack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using plat::scene::Node;

// Frame counts in the tests below are tied to this length: five steps are 5/30 = 0.167 s and ten
// are 0.333 s. Another value would shift the moments at which the motion tests expect a pop, a
// rise or a fade.
constexpr float kFrame = 1.0f / 30;

// The pack image a child of a number's node shows, found by its place in the sheet; -1 for none.
int ImageOf(const Node* child) {
    // A dynamic_cast of a null pointer gives null, so a null child and a child that is no sprite
    // both end as -1.
    const auto* sprite = dynamic_cast<const plat::scene::Sprite*>(child);
    if (!sprite) return -1;
    const plat::core::Rect rect = sprite->getTextureRect();
    const auto& images = umbtest::HitEffectImages();
    // The place in the sheet is the identity here: left, top and width must match, and the height
    // is not compared. The lowest matching index wins. The casts drop the float type of the
    // texture rectangle, because the table holds whole pixels.
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].x == static_cast<int>(rect.origin.x) && images[i].y == static_cast<int>(rect.origin.y) &&
            images[i].width == static_cast<int>(rect.size.width))
            return static_cast<int>(i);
    return -1;
}

// A null node gives the same empty list as a node without children, so an expected empty list does
// not tell a released node from an empty one. Children that are no pack image stay in the list as
// -1, so a stray child makes a comparison fail instead of vanishing.
std::vector<int> ImagesOf(const Node* node) {
    std::vector<int> images;
    if (node)
        for (const Node* child : node->getChildren()) images.push_back(ImageOf(child));
    return images;
}

// All three conditions are needed. A digit whose shader type went back to 0 counts as plain even
// if its hit flag is still set, which is how a digit looks after its flash has been turned off by
// SetShaderType(0).
bool Flashes(const Node* child) {
    const auto* digit = dynamic_cast<const CShaderSpriteColor*>(child);
    return digit && digit->GetShaderType() != 0 && digit->IsHitEffect();
}

// A zone with the player's character in it, a zone layer for the numbers and the image pack.
class HitEffectTest : public SpritePackSceneTest {
protected:
    // The pack file has to be on disk before the effect instance looks for it. A test that wants
    // another pack therefore destroys the instance, writes the file again and asks for a new
    // instance.
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        dir.write("interface/hit_effect.bin", umbtest::BuildHitEffectPack());
        layer = CZoneLayer2D::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        // The world and the user must both know the zone: an update given a user without a zone
        // moves nothing, so Step would have no effect without the second call.
        CWorld::GetInstance()->SetActZone(&zone);
        user.SetZone(&zone);
        // Numbers on a monster are placed with a random offset. A fixed seed makes that placement
        // the same in each run.
        srand48(7);
        fx = CHitEffect::GetInstance();
    }
    // The singletons go first, while the layer that holds their nodes still exists. The zone is a
    // member of the fixture and dies with it, so the user and the world have to drop their
    // pointers to it before that. The frame at the end drains the autorelease pool, so nodes
    // released here do not live on into the next test.
    void TearDown() override {
        CHitEffect::DestroyInstance();
        CFrontEffect::DestroyInstance();
        CClientOption::DestroyInstance();
        user.SetZone(nullptr);
        CWorld::GetInstance()->SetActZone(nullptr);
        scene->removeAllChildren();
        host.frame(0);
        SpritePackSceneTest::TearDown();
    }
    // One frame of the zone layer's update, the clock moved first.
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // The clock is moved before the update, so the first Step after an Add already sees a
            // number one frame old. Step does not render: tests that look at draws or at reference
            // counts call host.frame(0) themselves.
            plat::core::Clock::advance(dt);
            fx->OnUpdate(dt, &user);
        }
    }
    HitElem* Last() {
        HitElem* last = nullptr;
        // Numbers made without a Step between them share a start time, and the >= then picks the
        // one with the highest index. That is the newest only while no lower free element was
        // reused at the same moment, so a test that frees an element and adds again must keep this
        // in mind. With nothing in use the result is null.
        for (HitElem* e : fx->GetElems())
            if (e->m_use && (!last || e->m_startTime >= last->m_startTime)) last = e;
        return last;
    }
    // Where the element's anchor lies in zone-layer coordinates for a world position.
    static CVector3 Anchor(const CVector3& world) {
        // World z grows down the screen while layer y grows up it, and world y lifts the point.
        // For (400, 0, 300) the anchor is x = 400 and y = height - 300; with a world y of 50 it
        // would be height - 250, that is 50 higher.
        return CVector3(world.x, static_cast<float>(RES_ZONE.height) - (world.z - world.y), 0);
    }

    CZoneLayer2D* layer = nullptr;
    CZone2D zone;
    CUser2D user;
    CHitEffect* fx = nullptr;
};

// Goes through the general Add with one row for each combination of kind, side and colour, and
// compares the complete list of images, so a missing sign, an extra label or a wrong set all fail
// the same check.
TEST_F(HitEffectTest, EachKindIsBuiltFromTheImagesOfItsColourSet) {
    const uint32_t white = CHitEffect::HITCOLOR_WHITE, red = CHitEffect::HITCOLOR_RED, blue = CHitEffect::HITCOLOR_BLUE,
                   green = CHitEffect::HITCOLOR_GREEN, yellow = CHitEffect::HITCOLOR_YELLOW;
    struct Case {
        const char* what;
        int type;
        uint32_t value;
        bool onOther;
        uint32_t color;
        std::vector<int> images;
        bool flashing;
    };
    // A digit's image is the base of its set plus the digit: 0 for white, 15 for red, 30 for blue,
    // 45 for yellow, and 60 for the pet points. Within a set, 11 is the miss, 12 the plus and 13
    // the minus. So 90 taken in blue is 30 + 13 = 43, 30 + 9 = 39 and 30 + 0 = 30. Gold and badges
    // gained ask for green but use the set at 45: the plus is 45 + 12 = 57. A hit without a colour
    // falls back to white.
    const Case cases[] = {
        {"damage dealt, white", CHitEffect::HIT, 1234, true, white, {1, 2, 3, 4}, true},
        {"damage dealt, no colour", CHitEffect::HIT, 50, true, 0, {5, 0}, true},
        {"damage dealt, yellow", CHitEffect::HIT, 7, true, yellow, {52}, true},
        {"damage taken, red", CHitEffect::HIT, 1234, false, red, {28, 16, 17, 18, 19}, false},
        {"damage taken, blue", CHitEffect::HIT, 90, false, blue, {43, 39, 30}, false},
        {"a miss", CHitEffect::MISS, 0, true, white, {11}, false},
        {"a miss on the player", CHitEffect::MISS, 0, false, red, {26}, false},
        {"gold gained", CHitEffect::COIN, 50, true, green, {126, 57, 50, 45}, false},
        {"gold lost", CHitEffect::COIN, 8, true, red, {126, 28, 23}, false},
        {"badge gained", CHitEffect::BADGE, 3, true, green, {127, 57, 48}, false},
        {"sapphires lost", CHitEffect::SAPPHIRE, 12, true, red, {129, 28, 16, 17}, false},
        {"souls lost", CHitEffect::SOUL, 6, true, red, {28, 21}, false},
        {"pet points gained", CHitEffect::PETPOINT, 40, true, green, {64, 60}, false},
        {"crystal damage", CHitEffect::DAMAGE_CRYSTAL, 25, true, white, {162, 2, 5}, false},
        {"stun", CHitEffect::DEBUFF_STUN, 0, true, white, {163}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fx->Add(CVector3(400, 0, 300), c.type, c.value, c.onOther, 0, c.color, false, false, 0, false);
        HitElem* e = Last();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ImagesOf(e->m_node), c.images);
        for (const Node* child : e->m_node->getChildren()) EXPECT_EQ(Flashes(child), c.flashing);
        // Freeing the number here leaves the pool without live elements, so Last() finds the
        // number of the next row and not this one.
        fx->EraseDamageMsg(e);
    }
}

// An ability number is its label (image 90 + the ability index) and its signed digits; over the open
// strengthening tab (frame 1355), which shows the values itself, its node stays empty.
TEST_F(HitEffectTest, AnAbilityNumberStaysEmptyOverTheStrengtheningTab) {
    for (const bool tabOpen : {false, true}) {
        SCOPED_TRACE(tabOpen ? "the strengthening tab open" : "no tab");
        // The tab has to exist before the number is added, since the node's images are checked
        // straight after the Add, with no update between.
        CFrameLayer* tab = nullptr;
        if (tabOpen) {
            tab = new CFrameLayer();
            tab->SetFrameId(1355);
        }
        fx->Add(CVector3(400, 0, 300), CHitEffect::ABILITY, 7, true, 2, CHitEffect::HITCOLOR_RED, false, false, 0,
                false);
        HitElem* e = Last();
        ASSERT_NE(e, nullptr);
        // 92 is the label, 90 plus the ability index 2 that is passed to Add. The other two come
        // from a set that starts at 75: its minus is 75 + 13 = 88 and its 7 is 75 + 7 = 82. With
        // the tab open the element and its node still exist, only without children.
        const std::vector<int> images = tabOpen ? std::vector<int>() : std::vector<int>({92, 88, 82});
        EXPECT_EQ(ImagesOf(e->m_node), images);
        fx->EraseDamageMsg(e);
        // The tab was made with new, so the test owns its reference and has to give it back. A tab
        // left alive would still count as open for later ability numbers.
        if (tab) tab->release();
    }
}

TEST_F(HitEffectTest, OneLineSitsLeftToRightAndTwoLinesPutTheCrystalPartAboveRightAligned) {
    const auto& images = umbtest::HitEffectImages();
    fx->AddHit(CVector3(400, 0, 300), 1234, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    Node* node = Last()->m_node;
    // The expected place is the running sum of the full image widths, with no gap between digits.
    // After the loop the same sum is the node's content width.
    int x = 0;
    for (const Node* child : node->getChildren()) {
        EXPECT_EQ(child->getPosition().x, x);
        EXPECT_EQ(child->getPosition().y, 0);
        x += images[static_cast<size_t>(ImageOf(child))].width;
    }
    EXPECT_EQ(node->getContentSize().width, x);
    EXPECT_EQ(node->getContentSize().height, images[1].height);

    // The damage of 900 and the crystal part of 300 go into one node: three lower digits first,
    // then the label 162 and the digits 3, 0, 0. The loop below relies on this order when it
    // starts at child 3.
    fx->AddHit(CVector3(400, 0, 300), 900, true, 0, CHitEffect::HITCOLOR_WHITE, false, 300, false);
    node = Last()->m_node;
    ASSERT_EQ(ImagesOf(node), (std::vector<int>{9, 0, 0, 162, 3, 0, 0}));
    const auto& children = node->getChildren();
    const int lower = images[9].width + 2 * images[0].width;
    // Each image's scaled width is cut to a whole number before it is added. A width of 33 counts
    // as 19 and not 19.8, so three of them make 57 where scaling the sum would give 59. Scaling
    // the total once would put the upper line in another place.
    const int upper = static_cast<int>(images[162].width * 0.6f) + static_cast<int>(images[3].width * 0.6f) +
                      2 * static_cast<int>(images[0].width * 0.6f);
    // Only the lower line sets the content width; the crystal part hangs above it without widening
    // the node.
    EXPECT_EQ(node->getContentSize().width, lower);
    // The upper line: right-aligned 8 left of the lower line's right edge, 40 up, advancing by 0.7 of
    // each image's width; the label then scaled 0.9 and 5 further left.
    int upperX = 0;
    for (size_t i = 3; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i]->getTag(), CHitEffect::TAG_TOP_DAMAGE_CRYSTAL_EFFECT);
        EXPECT_EQ(children[i]->getPosition().y, 40);
        // The three leading terms place the start of the line and upperX the image within it. Only
        // the label, child 3, gets the extra 5 to the left, and that shift does not carry over to
        // the digits after it.
        EXPECT_FLOAT_EQ(children[i]->getPosition().x, lower - upper + upperX - 8 - (i == 3 ? 5 : 0));
        EXPECT_FLOAT_EQ(children[i]->getScale(), i == 3 ? 0.9f : 0.6f);
        // The line is measured at 0.6 of the widths but advances by 0.7, so the two sums cannot be
        // merged. The advance is cut to a whole number after each image: with widths of 25 it runs
        // 17, then 17 + 17.5 = 34, not 35.
        upperX = static_cast<int>(upperX + images[static_cast<size_t>(ImageOf(children[i]))].width * 0.7f);
    }

    // A critical hit on a monster carries the critical mark behind its digits.
    fx->AddHit(CVector3(400, 0, 300), 12, true, CHitEffect::kCriticalFlag, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    node = Last()->m_node;
    ASSERT_EQ(ImagesOf(node), (std::vector<int>{10, 1, 2})) << "the mark first in draw order";
    // The negative order puts the mark behind the digits, which stay at the default of 0 or above
    // in draw order.
    EXPECT_EQ(node->getChildren()[0]->getLocalZOrder(), -1);
    // The mark's place is worked out from the node's size, halfway across and 20 under the top
    // edge, so it depends on the digits having been laid out.
    EXPECT_FLOAT_EQ(node->getChildren()[0]->getPosition().x, node->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(node->getChildren()[0]->getPosition().y, node->getContentSize().height - 20);
}

// 2147483648 is the first value that does not fit a signed 32-bit integer and 4294967295 is the
// last unsigned one. Printed as signed they would read -2147483648 and -1.
TEST_F(HitEffectTest, CurrencyValuesPastTwoToTheThirtyOnePrintAsUnsigned) {
    struct Case {
        uint32_t value;
        const char* digits;
    };
    for (const Case& c : {Case{2147483648u, "2147483648"}, Case{4294967295u, "4294967295"}}) {
        SCOPED_TRACE(c.digits);
        fx->AddCoin(CVector3(300, 0, 300), c.value, CHitEffect::HITCOLOR_GREEN);
        HitElem* e = Last();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_text, c.digits);
        // The coin label and the plus of the set at 45 come before the digits. They are not part
        // of m_text, which holds the bare digits.
        std::vector<int> expected = {126, 57};
        // '2' gives 45 + 2 = 47. A minus sign put through the same sum would give 45 - 3 = 42, an
        // image below the set, which is what the message of the next check refers to.
        for (const char* d = c.digits; *d; ++d) expected.push_back(45 + (*d - '0'));
        EXPECT_EQ(ImagesOf(e->m_node), expected) << "no minus sign and no image below the set";
        fx->EraseDamageMsg(e);
    }
}

// Damage has a narrower range than the currencies: 0 and anything from 2147483648 up make no
// element, while a coin of the same size is shown. The five calls after the loop are accepted by
// this class but make no number in it.
TEST_F(HitEffectTest, DamageOfZeroOrPastTheSignedRangeAndTheSilentKindsMakeNoElement) {
    for (uint32_t value : {0u, 2147483648u, 4294967295u})
        fx->AddHit(CVector3(300, 0, 300), value, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    fx->AddAbility(CVector3(), 1, 2, 3);
    fx->AddExp(CVector3(), 100, 0);
    fx->AddCritical(CVector3(), true, 0, false, false);
    fx->AddDebuff(CVector3(), 1);
    fx->AddRecovery(CVector3(), 10, false, 0, 0);
    EXPECT_EQ(fx->LiveCount(), 0);

    // The value 10 would make a number with the option on, so the zero count below comes from the
    // option alone. TearDown destroys the option instance, and the change does not reach the next
    // test.
    CClientOption::GetInstance()->m_bVisibleDamage = 0;
    fx->AddHit(CVector3(300, 0, 300), 10, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    EXPECT_EQ(fx->LiveCount(), 0) << "the damage option is off";
}

TEST_F(HitEffectTest, AnImagePastThePackIsRefusedAndTheRestOfTheNumberStands) {
    // A short pack: images 0 to 2 only.
    fx->Clear();
    // The instance has to go before the file is replaced, because the one made in SetUp may
    // already work with the full pack. Only the new instance is sure to read the short one.
    CHitEffect::DestroyInstance();
    dir.write("interface/hit_effect.bin", umbtest::BuildSprPack(umbtest::GridSprPack(3, 1, 64)));
    fx = CHitEffect::GetInstance();
    // Marks the place in the log, so that a line written before the hit cannot satisfy the search
    // below.
    const size_t before = plat::core::Log::written();
    fx->AddHit(CVector3(300, 0, 300), 1234, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    HitElem* e = Last();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->m_node, nullptr);
    // In the white set a digit is its own image, so 1234 asks for images 1, 2, 3 and 4. The pack
    // ends at 2, and the last two digits are left out while the first two stay.
    ASSERT_EQ(e->m_node->getChildrenCount(), 2u) << "digits 1 and 2 only";
    plat::scene::Sprite* none = nullptr;
    // 3 is the first index past the pack and -1 the first below it. Both have to leave the
    // caller's pointer as it was, here null.
    fx->SetNodeSprite(3, &none);
    EXPECT_EQ(none, nullptr);
    fx->SetNodeSprite(-1, &none);
    EXPECT_EQ(none, nullptr);
    bool logged = false;
    for (const auto& line : plat::core::Log::entriesSince(before))
        logged = logged || line.text.find("lies outside the 3 images") != std::string::npos;
    EXPECT_TRUE(logged);
    // The number still runs its course and ends.
    Step(40);
    // The 40 frames are 1.33 s, well past the 0.867 s at which a hit on a monster is over, so a
    // number with missing digits ends like a complete one.
    EXPECT_EQ(fx->LiveCount(), 0);
}

TEST_F(HitEffectTest, ADamageNumberOnAMonsterPopsRisesAndEndsAtItsEndTime) {
    const CVector3 world(400, 0, 300);
    fx->AddHit(world, 77, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    HitElem* e = Last();
    Node* node = e->m_node;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), layer->GetEffectLayer());
    EXPECT_FALSE(node->isVisible()) << "shown from its first rendered frame";
    // Above and beside the monster: x - 50 .. x - 1, y + 180 .. y + 199.
    const CVector3 anchor = Anchor(world);
    // The offsets are random within a half-open range, so the test checks the bounds and reads the
    // later expected places from m_pos instead of computing them.
    EXPECT_GE(e->m_pos.x, anchor.x - 50);
    EXPECT_LT(e->m_pos.x, anchor.x);
    EXPECT_GE(e->m_pos.y, anchor.y + 180);
    EXPECT_LT(e->m_pos.y, anchor.y + 200);

    // The first update does two things at once: it makes the node visible and starts the pop at
    // 1.8 times its size. Until then the number is hidden, so it cannot appear unscaled for one
    // frame.
    Step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScale(), 1.8f);
    EXPECT_EQ(node->getOpacity(), 255);
    // The position is cut to whole pixels before it is set on the node, so the expected value
    // needs the same cast.
    EXPECT_EQ(node->getPosition().y, static_cast<int>(e->m_pos.y));
    Step(4); // 0.167 s
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    // The pop is over and the scale back at 1, yet the node stands at another height than in the
    // first frame. m_offsetY is still 0, so this shift is separate from the rise and depends on
    // the height of the node.
    EXPECT_FLOAT_EQ(node->getPosition().y, static_cast<int>(e->m_pos.y) + 10.5f - node->getContentSize().height / 2);
    EXPECT_EQ(e->m_offsetY, 0) << "no rise before 0.23 s";
    Step(5); // 0.333 s
    EXPECT_EQ(e->m_offsetY, 10) << "risen to its height";
    EXPECT_FALSE(Flashes(node->getChildren()[0])) << "the digits are plain again";
    EXPECT_EQ(node->getOpacity(), 255) << "fully opaque until its end time";
    // 1 + 4 + 5 + 15 frames make 25, or 0.833 s, the last frame in which the number is still
    // shown.
    Step(15); // 0.833 s
    EXPECT_TRUE(e->m_use);
    Step(); // 0.867 s: past its end time
    EXPECT_FALSE(node->isVisible());
    // Ending takes two updates: the one at 0.867 s hides the node, and after the next one the
    // element is free and its node pointer null. That is why the local node pointer is not read
    // after this call.
    Step();
    EXPECT_EQ(fx->LiveCount(), 0);
    EXPECT_EQ(e->m_node, nullptr);
}

TEST_F(HitEffectTest, DamageOnThePlayerFallsFourAFrameWithoutPopAndFadesOnceFiftyBelow) {
    fx->AddHit(CVector3(300, 0, 300), 45, false, 0, CHitEffect::HITCOLOR_RED, false, 0, false);
    HitElem* e = Last();
    Node* node = e->m_node;
    // On the player the start height is fixed at 40 under the anchor, without the random part that
    // a hit on a monster gets.
    EXPECT_EQ(e->m_pos.y, Anchor(CVector3(300, 0, 300)).y - 40);
    for (int frame = 1; frame <= 13; ++frame) {
        // After 12 frames the offset is -48 and after 13 it is -52. The fade looks at where the
        // number stood before this frame's move, so alpha is still 1 in frame 13, although 50 has
        // been passed.
        Step();
        EXPECT_EQ(e->m_offsetY, -4 * frame);
        EXPECT_FLOAT_EQ(node->getScale(), 0.75f);
        // It fades from the frame after it passed 50 below.
        EXPECT_FLOAT_EQ(e->m_alpha, 1.0f) << frame;
    }
    Step();
    // Alpha falls by 3 per second, or 0.1 in one frame of 1/30 s, so frame 14 shows 0.9.
    EXPECT_FLOAT_EQ(e->m_alpha, 1.0f - 3 * kFrame);
    // The opacity is cut and not rounded: 0.9 * 255 = 229.5 becomes 229.
    EXPECT_EQ(node->getOpacity(), static_cast<uint8_t>(e->m_alpha * 255));
    // Out of alpha after ten fading frames, at 92 below (it would stop at 100).
    Step(9);
    // Frame 23 is the tenth fading frame, and the offset is -4 * 23 = -92. The element is still in
    // use here; the two steps after it are enough to free it.
    EXPECT_TRUE(e->m_use);
    EXPECT_EQ(e->m_offsetY, -92);
    Step(2);
    EXPECT_EQ(fx->LiveCount(), 0);
}

TEST_F(HitEffectTest, TwoGoldGainsInOneFrameRiseOneAfterTheOther) {
    fx->AddCoin(CVector3(300, 0, 300), 10, CHitEffect::HITCOLOR_GREEN);
    fx->AddCoin(CVector3(300, 0, 300), 20, CHitEffect::HITCOLOR_GREEN);
    // The pool is empty at the start, so the two coins take the elements 0 and 1 in the order they
    // were added.
    HitElem* first = fx->GetElems()[0];
    HitElem* second = fx->GetElems()[1];
    int frames = 0;
    // The first coin holds the line until it has risen past 40. The frame limit only ends the loop
    // if it never gets there.
    while (first->m_offsetY <= 40 && frames < 100) {
        Step();
        ++frames;
        // The height is read again after the step, because the step that takes the first coin past
        // 40 also releases the line, and the second coin's waiting is only promised before that.
        if (first->m_offsetY <= 40) {
            EXPECT_EQ(second->m_offsetY, 0);
            EXPECT_FALSE(second->m_node->isVisible()) << "waits hidden";
        }
    }
    EXPECT_TRUE(first->m_gainReleased);
    EXPECT_EQ(fx->GetGainSlot(), -1);
    // The line changes hands over two updates: one releases it and leaves the slot at -1, and the
    // next gives it to the waiting coin.
    Step();
    EXPECT_EQ(fx->GetGainSlot(), second->m_index);
    EXPECT_TRUE(second->m_node->isVisible());
    // The first climbs on to its height, then keeps climbing by 1 a frame.
    while (first->m_offsetY < 120 && frames < 200) Step(), ++frames;
    const float top = first->m_offsetY;
    Step();
    EXPECT_EQ(first->m_offsetY, top + 1);
}

TEST_F(HitEffectTest, ALineFindsItsNextOwnerAfterWaitersWereFreedOrHaveRisen) {
    const CVector3 at(300, 0, 300);
    // Three ordinary hits that never ask for a line. They are added before and after the case's
    // own step, so that they fill the low indices and then take over any element that was freed.
    auto plainHits = [&] {
        for (int i = 0; i < 3; ++i) fx->AddHit(at, 50 + i, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    };
    struct Case {
        const char* name;
        // What happens before the last number asks for its line.
        std::function<void()> before;
        bool gain; // the last number is a coin (gain line), else a queued hit (queued line)
    };
    // In the first row the hits take 0 to 2 and the coin 3. The coin is freed, the next hits take
    // 3 to 5 and the last coin gets 6. Index 3 now belongs to a number that never claims the line,
    // so a search that still waited for the old coin there would not reach the new one.
    const Case cases[] = {
        {"a coin freed before it rose",
         [&] {
             fx->AddCoin(at, 10, CHitEffect::HITCOLOR_GREEN);
             fx->EraseDamageMsg(Last());
         },
         true},
        {"a queued hit freed while it held its line",
         [&] {
             fx->AddHit(at, 7, true, 0, CHitEffect::HITCOLOR_WHITE, true, 0, false);
             Step();
             fx->EraseDamageMsg(Last());
         },
         false},
        {"a coin that rose and ended",
         [&] {
             fx->AddCoin(at, 10, CHitEffect::HITCOLOR_GREEN);
             Step(200);
         },
         true},
        {"plain numbers only", [&] { Step(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx->Clear();
        plainHits();
        c.before();
        plainHits();
        if (c.gain)
            fx->AddCoin(at, 20, CHitEffect::HITCOLOR_GREEN);
        else
            fx->AddHit(at, 9, true, 0, CHitEffect::HITCOLOR_WHITE, true, 0, false);
        // Each new number stands at a higher index than the hits added just before it, so Last()
        // returns it even though they share a start time.
        HitElem* last = Last();
        ASSERT_NE(last, nullptr);
        Step();
        // One update is enough for the last number to own its line, and the slot holds its index
        // in the pool.
        EXPECT_EQ(c.gain ? fx->GetGainSlot() : fx->GetQueuedSlot(), last->m_index);
        EXPECT_TRUE(last->m_node->isVisible());
        // The bound lies below 0 on purpose: after a single frame the number may not have moved up
        // yet.
        EXPECT_GT(last->m_offsetY, -1.0f);
        // Once it has risen far enough it gives the line up, and nothing else waits.
        Step(60);
        // Both lines are checked in all rows, so a number that released its own line but blocked
        // the other would be noticed as well.
        EXPECT_EQ(fx->GetGainSlot(), -1);
        EXPECT_EQ(fx->GetQueuedSlot(), -1);
    }
}

// Everything a number's node and its images show of themselves and of their last draw, in words.
std::string Portrait(const Node* node) {
    // A default stream prints about six significant digits, so smaller differences do not show in
    // the text. Tests that need exact values compare the fields directly besides this.
    std::ostringstream out;
    // Programs are named by looking them up in the cache, which keeps the text readable when two
    // portraits differ and gives nodes with the same program the same words.
    auto program = [](const plat::scene::GLProgram* p) -> std::string {
        if (!p) return "none";
        auto* cache = plat::scene::GLProgramCache::getInstance();
        if (p == cache->getGLProgram("STC")) return "STC";
        if (p == cache->getGLProgram(plat::scene::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP))
            return "standard";
        return "other";
    };
    auto one = [&](const Node* n) {
        out << n->describe() << " at " << n->getPosition().x << "," << n->getPosition().y << " scale " << n->getScaleX()
            << "," << n->getScaleY() << " anchor " << n->getAnchorPoint().x << "," << n->getAnchorPoint().y
            << " opacity " << int(n->getOpacity()) << " visible " << n->isVisible() << " size "
            << n->getContentSize().width << "x" << n->getContentSize().height << " tag " << n->getTag() << " z "
            << n->getLocalZOrder() << " cascade " << n->isCascadeOpacityEnabled() << " running " << n->isRunning()
            << " refs " << n->getReferenceCount();
        if (const auto* sprite = dynamic_cast<const plat::scene::Sprite*>(n)) {
            const plat::core::Rect& r = sprite->getTextureRect();
            out << " rect " << r.origin.x << "," << r.origin.y << "," << r.size.width << "," << r.size.height
                << " rotated " << sprite->isTextureRectRotated() << " blend " << sprite->getBlendFunc().src << "/"
                << sprite->getBlendFunc().dst << " texture " << (sprite->getTexture() != nullptr) << " state "
                << program(sprite->getGLProgramState() ? sprite->getGLProgramState()->getGLProgram() : nullptr);
        }
        if (const auto* digit = dynamic_cast<const CShaderSpriteColor*>(n)) {
            out << " type " << digit->GetShaderType() << " program " << program(digit->GetShaderProgram())
                << " colour type " << digit->GetColorType() << " flash " << digit->IsHitEffect() << " fixed "
                << digit->IsOriginColorFixed() << " image " << digit->m_nImageIndex << " outline "
                << digit->m_nOutlineColorIndex << " colours";
            for (int i = 0; i < 4; ++i) out << " " << digit->GetOriginColor()[i] << "/" << digit->GetDynamicColor()[i];
        }
        // Draws are matched by node address, so this list must not contain draws of a node that
        // has since been freed: a new node could be made at that address and would be credited
        // with them.
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList()) {
            if (c.node != n) continue;
            out << " drawn " << static_cast<int>(c.kind) << " blend " << c.blend.src << "/" << c.blend.dst
                << " opacity " << int(c.opacity);
            for (const plat::core::Vec2& v : c.corners) out << " " << v.x << "," << v.y;
            for (const plat::core::Vec2& v : c.uv) out << " " << v.x << "," << v.y;
            for (const auto& u : c.extras().uniforms) out << " " << u.text();
        }
        out << "\n";
    };
    // Only the node and its direct children are described; anything deeper would go unnoticed.
    one(node);
    for (const Node* child : node->getChildren()) one(child);
    return out.str();
}

TEST_F(HitEffectTest, AFreedNumbersNodeTakenOverByTheNextLooksAndDrawsAsANewOne) {
    // The flashing digits' program, as the launch makes it.
    CShaderSprite::CreateCustomShader();
    const CVector3 at(400, 0, 300);
    struct Case {
        const char* name;
        uint32_t firstColor, firstValue;
        bool firstOnOther;
        int lived; // frames drawn before it is freed; -1: to its end
        uint32_t color, value;
        bool onOther;
        bool takenOver; // the second number takes over the first one's node
    };
    // The second number takes over a node only when it has the same colour set, side, digit count
    // and critical flag: 456 after 123 fits, 4567 does not. The node must also be out of the
    // autorelease pool, so one freed in the frame it was made in is not reused.
    const Case cases[] = {
        {"a flashing number freed mid-flash", CHitEffect::HITCOLOR_WHITE, 123, true, 2, CHitEffect::HITCOLOR_WHITE, 456,
         true, true},
        {"a number that turned plain and ended", CHitEffect::HITCOLOR_WHITE, 123, true, -1, CHitEffect::HITCOLOR_WHITE,
         908, true, true},
        {"a number freed after one frame", CHitEffect::HITCOLOR_YELLOW, 55, true, 1, CHitEffect::HITCOLOR_YELLOW, 55,
         true, true},
        {"a number freed in the frame it was made in (the frame's pool still holds it)", CHitEffect::HITCOLOR_YELLOW,
         55, true, 0, CHitEffect::HITCOLOR_YELLOW, 55, true, false},
        {"a falling number on the player", CHitEffect::HITCOLOR_RED, 45, false, 20, CHitEffect::HITCOLOR_RED, 67, false,
         true},
        {"another colour set", CHitEffect::HITCOLOR_WHITE, 123, true, -1, CHitEffect::HITCOLOR_YELLOW, 456, true,
         false},
        {"more digits", CHitEffect::HITCOLOR_WHITE, 123, true, -1, CHitEffect::HITCOLOR_WHITE, 4567, true, false},
        {"the player's side after a monster's", CHitEffect::HITCOLOR_WHITE, 12, true, -1, CHitEffect::HITCOLOR_RED, 34,
         false, false},
        {"a critical hit", CHitEffect::HITCOLOR_WHITE, 123, true, -1, CHitEffect::HITCOLOR_WHITE, 456, true, false},
        {"after the program cache filed a program", CHitEffect::HITCOLOR_WHITE, 123, true, -1,
         CHitEffect::HITCOLOR_WHITE, 456, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx->Clear();
        // The case's name switches the flag on, here and again further down for the program cache.
        // Renaming such a row without changing the comparison would turn it into an ordinary one.
        const bool critical = std::string(c.name) == "a critical hit";
        fx->AddHit(at, c.firstValue, c.firstOnOther, 0, c.firstColor, false, 0, false);
        HitElem* first = Last();
        ASSERT_NE(first, nullptr);
        // The serial is kept instead of the pointer, because a new node can be given the address
        // of a freed one and would then look like a reused node.
        const uint64_t firstSerial = first->m_node->serial();
        if (c.lived < 0) {
            // Each turn moves the numbers and then renders a frame, so the node has really been
            // drawn before it is freed. The limit of 200 only stops a number that never ends; the
            // assertion after the branches reports it.
            for (int i = 0; i < 200 && first->m_use; ++i) Step(), host.frame(0);
        } else {
            for (int i = 0; i < c.lived; ++i) Step(), host.frame(0);
            fx->EraseDamageMsg(first);
        }
        ASSERT_FALSE(first->m_use);
        host.frame(0);
        if (std::string(c.name) == "after the program cache filed a program") {
            auto* cache = plat::scene::GLProgramCache::getInstance();
            // Filing the same program again under the same name is enough for this row: the second
            // number is then expected to get a new node.
            cache->addGLProgram(cache->getGLProgram("STC"), "STC");
        }

        // The same number from the reused pool and from a pool of its own, placed alike.
        CHitEffect fresh;
        // The generator is seeded again before each of the two adds, so both numbers draw the same
        // random offsets and their places can be compared.
        srand48(11);
        fx->AddHit(at, c.value, c.onOther, critical ? CHitEffect::kCriticalFlag : 0, c.color, false, 0, false);
        srand48(11);
        fresh.AddHit(at, c.value, c.onOther, critical ? CHitEffect::kCriticalFlag : 0, c.color, false, 0, false);
        HitElem* again = Last();
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(fresh.LiveCount(), 1);
        HitElem* other = fresh.GetElems()[0];
        // Checks that the row really tests what it says. Without it, a number that quietly got a
        // new node would pass the comparison with no reuse having taken place.
        EXPECT_EQ(again->m_node->serial() == firstSerial, c.takenOver);
        // The new node is in the autorelease pool until the frame ends; the taken-over one is not.
        host.frame(0);
        for (int frame = 0; frame < 40 && other->m_use; ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(again->m_use);
            ASSERT_EQ(Portrait(again->m_node), Portrait(other->m_node));
            // The clock is advanced once for both pools. Using Step here would move it for the
            // shared instance only inside its own call, and a second Step for the other pool would
            // age both numbers twice.
            plat::core::Clock::advance(kFrame);
            fx->OnUpdate(kFrame, &user);
            fresh.OnUpdate(kFrame, &user);
            host.frame(0);
        }
        EXPECT_EQ(again->m_use, other->m_use);
        fresh.Clear();
    }
}

// A flashing digit of the pack's image, made as a number's build makes one.
CShaderSpriteColor* FlashingDigit(CSprPack* pack, int index) {
    CShaderSpriteColor* digit =
        CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(pack->GetTexture(), 1);
    // These calls have to follow the way a number builds its digits. If that build changes, the
    // comparison of the two ways to turn plain would start from a state no number has.
    digit->SetOriginColor(plat::core::Color3B(255, 255, 255));
    digit->setScale(1.0f);
    digit->setTexture(pack->GetTexture());
    digit->setTextureRect(pack->GetCheckAt(index)->GetTextureRect());
    digit->setAnchorPoint(plat::core::Vec2(0, 0));
    digit->m_nImageIndex = index;
    digit->SetHitEffect();
    return digit;
}

// A digit's turn to the plain image, one setter after another.
void TurnPlainBySetters(CShaderSpriteColor* digit, plat::gfx::Texture2D* texture, const plat::core::Rect* rect) {
    // This is the reference that TurnPlain is measured against, so a change to what turning plain
    // means has to be made in both places.
    digit->SetShaderType(0);
    digit->SetShader(0);
    digit->SetOriginColor(plat::core::Color3B(255, 255, 255));
    // A null texture or the one already shown leaves the texture alone, and a null rectangle keeps
    // the image that is showing.
    if (texture && digit->getTexture() != texture) digit->setTexture(texture);
    if (rect) digit->setTextureRect(*rect);
    digit->setAnchorPoint(plat::core::Vec2(0, 0));
}

// The quad a sprite draws from, every value, and where its node transform puts a corner.
std::string QuadOf(const plat::scene::Sprite* sprite) {
    // Portrait describes where a sprite was last drawn; this describes what it would draw from
    // next, so the two can differ until a frame is rendered. The colour bytes are cast to int
    // because a stream would print them as characters.
    std::ostringstream out;
    const plat::scene::V3F_C4B_T2F_Quad& q = sprite->getQuad();
    for (const plat::scene::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br})
        out << v->vertices.x << "," << v->vertices.y << "," << v->vertices.z << " " << int(v->colors.r) << ","
            << int(v->colors.g) << "," << int(v->colors.b) << "," << int(v->colors.a) << " " << v->texCoords.u << ","
            << v->texCoords.v << "; ";
    const plat::scene::AffineTransform& t = sprite->getNodeToParentTransform();
    out << "transform " << t.a << "," << t.b << "," << t.c << "," << t.d << "," << t.tx << "," << t.ty;
    return out.str();
}

TEST_F(HitEffectTest, AFlashingDigitTurnedPlainInOneCallLooksAndDrawsAsOneTurnedSetterBySetter) {
    CShaderSprite::CreateCustomShader();
    CSprPack* pack = CSprPack::Load((dir.path() + "/interface/hit_effect.bin").c_str(), false, true);
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->GetTexture(), nullptr);
    plat::gfx::Texture2D* other =
        umbtest::paintedTexture(64, 32, [](int x, int) { return plat::core::Color4B(uint8_t(x * 4), 0, 0, 255); });
    // The rectangle is copied and not kept by reference, because one row makes the test release
    // the pack and load it again, and later rows still use this value.
    const plat::core::Rect sevenRect = pack->GetCheckAt(7)->GetTextureRect();
    // The ones a number shows last (its minus sign, its labels) have sizes of their own.
    int otherSize = -1;
    // Takes the first image from 8 up whose size differs from that of 7. The assertion after it
    // stops the test if the pack has none, since the row that needs one would prove nothing.
    for (int i = 8; i < pack->GetFrameCount() && otherSize < 0; ++i)
        if (!(pack->GetCheckAt(i)->GetTextureRect().size == sevenRect.size)) otherSize = i;
    ASSERT_GE(otherSize, 0);
    struct Case {
        const char* name;
        int shown;       // the image the digit flashes in
        int plain;       // the image it turns into; -1: none (no rectangle)
        int drawsBefore; // frames drawn before the turn
        // Done to each digit before the turn.
        std::function<void(CShaderSpriteColor*)> between;
        // Done once, to what both digits show, before the turn.
        std::function<void()> once = nullptr;
        bool packLoadedAnew = false; // the turn is given a pack loaded again (another sheet)
    };
    // The sums spell out set base plus digit: 15 + 3 is the red 3 and 45 + 1 the yellow 1. The
    // lambdas capture by reference, so they see the pack that is current when they run, even after
    // it was loaded again.
    const Case cases[] = {
        {"a white digit", 7, 7, 4, nullptr},
        {"a red digit", 15 + 3, 15 + 3, 4, nullptr},
        {"a blue digit", 30 + 9, 30 + 9, 4, nullptr},
        {"a yellow digit", 45 + 1, 45 + 1, 4, nullptr},
        {"a green digit", 60 + 5, 60 + 5, 4, nullptr},
        {"turned mid-flash", 7, 7, 1, nullptr},
        {"turned before it was drawn", 7, 7, 0, nullptr},
        {"turned into an image of another size", 7, otherSize, 4, nullptr},
        {"turned into another digit of the same size", 7, 3, 4, nullptr},
        {"no plain image", 7, -1, 4, nullptr},
        {"a digit showing another texture", 7, 7, 4, [&](CShaderSpriteColor* d) { d->setTexture(other); }},
        {"the pack's sheet filled anew in place at another size", 7, 7, 4, nullptr,
         [&] {
             std::vector<uint8_t> pixels(256 * 128 * 4, 200);
             pack->GetTexture()->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 256, 128);
         }},
        {"a pack loaded anew", 7, 7, 4, nullptr, nullptr, true},
        {"a re-created renderer", 7, 7, 4, nullptr,
         [&] {
             host.loseContext();
             host.frame(0);
         }},
        {"a quad written through the polygon info", 7, 7, 4,
         [](CShaderSpriteColor* d) { d->GetPolygonInfo().triangles.verts[0].vertices.x += 3; }},
        {"a centred anchor", 7, 7, 4, [](CShaderSpriteColor* d) { d->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f)); }},
        {"an anchor of minus zero", 7, 7, 4,
         [](CShaderSpriteColor* d) { d->setAnchorPoint(plat::core::Vec2(-0.0f, 0)); }},
        {"another opacity", 7, 7, 4, [](CShaderSpriteColor* d) { d->setOpacity(90); }},
        {"another colour", 7, 7, 4, [](CShaderSpriteColor* d) { d->setColor(plat::core::Color3B(10, 200, 30)); }},
        {"a size of its own", 7, 7, 4, [](CShaderSpriteColor* d) { d->setContentSize(plat::core::Size(20, 30)); }},
        {"flipped", 7, 7, 4, [](CShaderSpriteColor* d) { d->setFlippedX(true); }},
        {"its origin colour free again", 7, 7, 4, [](CShaderSpriteColor* d) { d->ClearOriginColorFixed(); }},
        {"an outline program instead", 7, 7, 4, [](CShaderSpriteColor* d) { d->SetShader(2); }},
        {"shown rotated", 7, 7, 4, [&](CShaderSpriteColor* d) { d->setTextureRect(sevenRect, true, sevenRect.size); }},
        {"its texture's own rectangle again", 7, 7, 4, [&](CShaderSpriteColor* d) { d->setTextureRect(sevenRect); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parents[2];
        CShaderSpriteColor* digits[2];
        // Both digits get the same treatment at the same place. The first is then turned by the
        // single call and the second by the setters.
        for (int i = 0; i < 2; ++i) {
            parents[i] = Node::create();
            parents[i]->setPosition(plat::core::Vec2(300, 200));
            digits[i] = FlashingDigit(pack, c.shown);
            digits[i]->setPosition(plat::core::Vec2(4, 2));
            parents[i]->addChild(digits[i]);
            scene->addChild(parents[i]);
        }
        for (int i = 0; i < c.drawsBefore; ++i) host.frame(0);
        // What the two digits share, such as the sheet or the renderer, is changed once. Running
        // that for each digit would do it twice and is kept apart from the changes made to each
        // digit.
        if (c.once) c.once();
        if (c.between)
            for (CShaderSpriteColor* d : digits) c.between(d);
        CSprPack* from =
            c.packLoadedAnew ? CSprPack::Load((dir.path() + "/interface/hit_effect.bin").c_str(), false, true) : pack;
        ASSERT_NE(from, nullptr);
        const plat::core::Rect rect = c.plain >= 0 ? from->GetCheckAt(c.plain)->GetTextureRect() : plat::core::Rect();
        // Starts as null, and TurnPlain is expected to leave the standard program state in it, the
        // same one the setters put on the other digit.
        plat::scene::GLProgramState* standard = nullptr;
        digits[0]->TurnPlain(standard, from->GetTexture(), c.plain >= 0 ? &rect : nullptr);
        TurnPlainBySetters(digits[1], from->GetTexture(), c.plain >= 0 ? &rect : nullptr);
        EXPECT_EQ(standard, digits[1]->getGLProgramState());
        // The first comparison comes before any new frame and the later ones after one and two
        // frames, so a difference that only appears once the sprite is drawn is caught too.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(Portrait(parents[0]), Portrait(parents[1]));
            EXPECT_EQ(QuadOf(digits[0]), QuadOf(digits[1]));
            EXPECT_EQ(digits[0]->getGLProgram(), digits[1]->getGLProgram());
            EXPECT_EQ(digits[0]->getTexture(), digits[1]->getTexture());
            host.frame(0);
        }
        for (Node* parent : parents) parent->removeFromParent();
        // A frame without them, so that the renderer's list of draws names none of these freed nodes: the
        // next case's digits may be made at their addresses, and would take their draws for their own.
        host.frame(0);
        // Only the row that loads a pack anew owns a second pack. In the other rows from is the
        // shared pack, which later rows still need.
        if (from != pack) from->release();
        // That row changed the sheet itself to 256 by 128 pixels of one value. The pack is loaded
        // again so that the rows after it start from the real sheet.
        if (std::string(c.name) == "the pack's sheet filled anew in place at another size") {
            pack->release();
            pack = CSprPack::Load((dir.path() + "/interface/hit_effect.bin").c_str(), false, true);
            ASSERT_NE(pack, nullptr);
        }
    }
    other->release();
    pack->release();
}

// Numbers moved the general way: every frame through RenderEffect and UpdateElem, each setter given
// what the node shows now.
class GeneralNumbers : public CHitEffect {
protected:
    // This answer is the only thing that differs from CHitEffect, so a difference between the two
    // pools comes from the way the numbers are moved and not from how they are built or placed.
    bool OverridesElemUpdate() const override { return true; }
};

TEST_F(HitEffectTest, ADamageNumberMovedDirectlyLooksAndDrawsAsTheGeneralWayMovesIt) {
    CShaderSprite::CreateCustomShader();
    const CVector3 at(400, 0, 300);
    struct Case {
        const char* name;
        bool crystal; // crystal damage instead of a hit
        uint32_t value, color, flags;
        bool onOther, queued;
        int subValue;
        // Set on the node before the first frame, as something outside the numbers might.
        std::function<void(Node*)> touch;
    };
    const Case cases[] = {
        {"white on a monster", false, 123, CHitEffect::HITCOLOR_WHITE, 0, true, false, 0, nullptr},
        {"red on the player", false, 45, CHitEffect::HITCOLOR_RED, 0, false, false, 0, nullptr},
        {"blue on the player", false, 9876, CHitEffect::HITCOLOR_BLUE, 0, false, false, 0, nullptr},
        {"a critical hit on a monster", false, 321, CHitEffect::HITCOLOR_WHITE, CHitEffect::kCriticalFlag, true, false,
         0, nullptr},
        {"a critical hit on the player", false, 321, CHitEffect::HITCOLOR_RED, CHitEffect::kCriticalFlag, false, false,
         0, nullptr},
        {"a white number falling", false, 77, CHitEffect::HITCOLOR_WHITE, 0, false, false, 0, nullptr},
        {"a red number rising", false, 77, CHitEffect::HITCOLOR_RED, 0, true, false, 0, nullptr},
        {"yellow with a crystal part above", false, 500, CHitEffect::HITCOLOR_YELLOW, 0, true, false, 40, nullptr},
        {"a queued hit, first on its line", false, 64, CHitEffect::HITCOLOR_WHITE, 0, true, true, 0, nullptr},
        {"crystal damage on a monster", true, 88, CHitEffect::HITCOLOR_WHITE, 0, true, false, 0, nullptr},
        {"crystal damage on the player", true, 88, CHitEffect::HITCOLOR_RED, 0, false, false, 0, nullptr},
        {"a node shown at the pop's start scale", false, 123, CHitEffect::HITCOLOR_WHITE, 0, true, false, 0,
         [](Node* n) { n->setScale(0.75f); }},
        {"a node scaled unevenly", false, 45, CHitEffect::HITCOLOR_RED, 0, false, false, 0,
         [](Node* n) { n->setScale(1.0f, 0.5f); }},
        {"a falling number's node shown, moved and faded", false, 45, CHitEffect::HITCOLOR_RED, 0, false, false, 0,
         [](Node* n) {
             n->setVisible(true), n->setPosition(plat::core::Vec2(3, 4)), n->setScale(0.75f), n->setOpacity(90);
         }},
        {"a rising number's node anchored at its top and faded", false, 123, CHitEffect::HITCOLOR_WHITE,
         CHitEffect::kCriticalFlag, true, false, 0,
         [](Node* n) { n->setAnchorPoint(plat::core::Vec2(0, 1)), n->setOpacity(7), n->setVisible(true); }},
        {"a rising number's node given another size", false, 123, CHitEffect::HITCOLOR_WHITE, 0, true, false, 0,
         [](Node* n) { n->setContentSize(plat::core::Size(61, 37)); }},
        {"a falling number's node shown at its end scale and place", false, 45, CHitEffect::HITCOLOR_BLUE, 0, false,
         false, 0, [](Node* n) { n->setVisible(true), n->setScale(0.75f), n->setPosition(plat::core::Vec2(400, 0)); }},
    };
    // Frames of the usual length, shorter ones, long ones that jump past the motion's steps, and frames
    // of changing lengths, which meet each step at other moments.
    const std::vector<std::vector<float>> lengths = {
        {kFrame}, {1.0f / 60}, {0.07f}, {0.05f, 0.004f, 1.0f / 60, 0.09f, 0.02f}};
    // With 0.07 s, the third frame stands at 0.21 s and the fourth at 0.28 s, so the start of the
    // rise at 0.23 s falls between two updates. Both ways of moving must handle such a skipped
    // moment alike.
    for (const std::vector<float>& frameLengths : lengths) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(frameLengths.front());
            fx->Clear();
            GeneralNumbers general;
            auto add = [&](CHitEffect& numbers) {
                // Seeding inside the helper gives both pools the same random offsets, whatever was
                // drawn before.
                srand48(5);
                if (c.crystal)
                    numbers.AddCrystalDamage(at, c.value, c.onOther, c.flags, c.color);
                else
                    numbers.AddHit(at, c.value, c.onOther, c.flags, c.color, c.queued, c.subValue, false);
            };
            // A number before it in each pool, so that the element taken is not the first.
            fx->AddHit(at, 5, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
            general.AddHit(at, 5, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
            add(*fx);
            add(general);
            ASSERT_EQ(fx->LiveCount(), 2);
            ASSERT_EQ(general.LiveCount(), 2);
            // Element 0 is the plain hit added first in each pool; element 1 is the number being
            // compared.
            HitElem* direct = fx->GetElems()[1];
            HitElem* other = general.GetElems()[1];
            // The change is made to both nodes alike. It tests that the direct way does not assume
            // the node still has the values it was built with.
            if (c.touch) c.touch(direct->m_node), c.touch(other->m_node);
            host.frame(0);
            int frames = 0;
            for (; frames < 80 && other->m_use; ++frames) {
                SCOPED_TRACE(frames);
                ASSERT_TRUE(direct->m_use);
                ASSERT_EQ(Portrait(direct->m_node), Portrait(other->m_node));
                // These fields are compared exactly, because the portrait only shows the opacity
                // as a byte and rounds the positions.
                EXPECT_EQ(direct->m_alpha, other->m_alpha);
                EXPECT_EQ(direct->m_offsetY, other->m_offsetY);
                EXPECT_EQ(direct->m_step, other->m_step);
                EXPECT_EQ(direct->m_plainDigits, other->m_plainDigits);
                // The lengths repeat in turn: with five of them, frame 5 uses the first again. One
                // clock step serves both pools.
                const float frame = frameLengths[static_cast<size_t>(frames) % frameLengths.size()];
                plat::core::Clock::advance(frame);
                fx->OnUpdate(frame, &user);
                general.OnUpdate(frame, &user);
                host.frame(0);
            }
            // Guards against a loop that ended at once and compared next to nothing. Even at 0.07
            // s a frame, a hit that is over by 0.867 s lasts about a dozen frames.
            EXPECT_GT(frames, 10);
            EXPECT_EQ(direct->m_use, other->m_use);
            general.Clear();
        }
    }
}

TEST_F(HitEffectTest, TheFirstFreeElementIsReusedAndThePoolIsBounded) {
    for (int i = 0; i < 3; ++i) fx->AddMiss(CVector3(300, 0, 300), false, 0, false);
    // Element 1 is freed before element 0, so the check below tells the lowest free index apart
    // from the one freed first.
    fx->EraseDamageMsg(fx->GetElems()[1]);
    fx->EraseDamageMsg(fx->GetElems()[0]);
    fx->AddCoin(CVector3(300, 0, 300), 5, CHitEffect::HITCOLOR_GREEN);
    EXPECT_TRUE(fx->GetElems()[0]->m_use) << "the lowest free index first";
    EXPECT_FALSE(fx->GetElems()[1]->m_use);
    EXPECT_EQ(fx->GetElems().size(), 3u);

    const size_t before = plat::core::Log::written();
    // Over frames (one frame makes at most its share), with no time between them.
    for (int i = 0; i < CHitEffect::kMaxElems + 5; ++i) {
        // An update of length 0 starts a new frame's share without ageing anything, so no number
        // ends while the pool fills. It also runs at i = 0, which keeps the four numbers made
        // above out of the first share.
        if (i % CHitEffect::kMaxMadePerFrame == 0) fx->OnUpdate(0, &user);
        fx->AddMiss(CVector3(300, 0, 300), false, 0, false);
    }
    // Two numbers are still alive when the loop starts and it asks for five more than the pool
    // holds, so seven are refused. The pool does not grow for them.
    EXPECT_EQ(fx->GetElems().size(), static_cast<size_t>(CHitEffect::kMaxElems));
    EXPECT_EQ(fx->LiveCount(), CHitEffect::kMaxElems);
    int lines = 0;
    for (const auto& line : plat::core::Log::entriesSince(before))
        lines += line.text.find("numbers alive at once") != std::string::npos;
    // The refusals of the whole burst are reported once, so a flood of numbers does not flood the
    // log.
    EXPECT_EQ(lines, 1) << "one line for the burst";
    Step(120);
    EXPECT_EQ(fx->LiveCount(), 0);

    fx->Clear();
    // Clear drops the elements themselves, not just their use, and the next number grows the pool
    // from nothing again.
    EXPECT_TRUE(fx->GetElems().empty());
    Step(); // nothing to do
    fx->AddMiss(CVector3(300, 0, 300), false, 0, false);
    EXPECT_EQ(fx->GetElems().size(), 1u);
}

// A flood of hits in one receive makes at most one frame's share of numbers; the rest are dropped and
// counted in one line at the next frame, which may make its share again.
TEST_F(HitEffectTest, OneFrameMakesAtMostItsShareOfNumbers) {
    const size_t before = plat::core::Log::written();
    for (int i = 0; i < CHitEffect::kMaxMadePerFrame + 10; ++i)
        fx->AddHit(CVector3(300, 0, 300), 5, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    // The numbers past the share are dropped, not kept for later: the count after the updates
    // below is still the share plus the one new hit.
    EXPECT_EQ(fx->LiveCount(), CHitEffect::kMaxMadePerFrame);
    fx->OnUpdate(0, &user);
    // The second update shows that the count of dropped numbers starts over once it is logged;
    // otherwise the same line would appear twice.
    fx->OnUpdate(0, &user);
    int lines = 0;
    for (const auto& line : plat::core::Log::entriesSince(before))
        lines += line.text.find("10 numbers past the") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the frame";
    fx->AddHit(CVector3(300, 0, 300), 5, true, 0, CHitEffect::HITCOLOR_WHITE, false, 0, false);
    EXPECT_EQ(fx->LiveCount(), CHitEffect::kMaxMadePerFrame + 1);
}

TEST_F(HitEffectTest, WithoutAPlayerOrOutsideAZoneNothingMoves) {
    fx->AddMiss(CVector3(300, 0, 300), false, 0, false);
    HitElem* e = Last();
    // A whole second passes, enough for a visible move, but the first update has no user and the
    // second a user without a zone. The number stays where it was and hidden, since showing it is
    // also the update's work.
    plat::core::Clock::advance(1);
    fx->OnUpdate(1, nullptr);
    user.SetZone(nullptr);
    fx->OnUpdate(1, &user);
    EXPECT_EQ(e->m_offsetY, 0);
    EXPECT_FALSE(e->m_node->isVisible());
}

TEST_F(HitEffectTest, TheFrontLayerFreesANumberItHasNoWindowFor) {
    CFrontEffect* front = CFrontEffect::GetInstance();
    front->AddMiss(CVector3(300, 0, 300), false, 0, false);
    ASSERT_EQ(front->GetElems().size(), 1u);
    // The element is already free right after the Add, without any update. It stays in the pool,
    // which is why the size is 1 while nothing is in use.
    EXPECT_FALSE(front->GetElems()[0]->m_use) << "the enhance window is not open";
    EXPECT_EQ(front->GetElems()[0]->m_node, nullptr) << "its node is released";
    front->AddMiss(CVector3(300, 0, 300), false, 0, false);
    EXPECT_EQ(front->GetElems().size(), 1u) << "and its element reused";
}

TEST_F(HitEffectTest, ThePotionEffectPlaysOverThePlayerOutsideThePool) {
    // The two packs have different frame counts, 4 and 6, so the count alone tells which of them
    // the effect loaded.
    dir.write("sprite/s_it_potion_hp.bin", umbtest::BuildSprPack(umbtest::GridSprPack(4, 1, 64)));
    dir.write("sprite/s_it_potion_mp.bin", umbtest::BuildSprPack(umbtest::GridSprPack(6, 1, 64)));
    fx->RecoveryEffect(false);
    EXPECT_EQ(layer->GetEffectLayer()->getChildrenCount(), 0u) << "no player, no potion";
    user.InitPosition(CVector3(300, 0, 250));
    // Makes the user the active object. The call before it found none and added nothing, although
    // the zone and the layer were already there.
    user.ApplyActiveObj();
    for (bool mp : {false, true}) {
        SCOPED_TRACE(mp);
        // The potion of the previous turn is removed first, so that child 0 is the new one and the
        // count of one is meaningful.
        layer->GetEffectLayer()->removeAllChildren();
        fx->RecoveryEffect(mp);
        ASSERT_EQ(layer->GetEffectLayer()->getChildrenCount(), 1u);
        auto* potion = dynamic_cast<CAniSpritePack*>(layer->GetEffectLayer()->getChildren()[0]);
        ASSERT_NE(potion, nullptr);
        ASSERT_NE(potion->GetSpritePack(), nullptr);
        EXPECT_EQ(potion->GetSpritePack()->GetFrameCount(), mp ? 6 : 4);
        const CVector3 anchor = Anchor(CVector3(300, 0, 250));
        EXPECT_EQ(potion->getPosition(), plat::core::Vec2(anchor.x, anchor.y));
        EXPECT_EQ(potion->getAnchorPoint(), plat::core::Vec2(0.5f, 0.5f));
    }
    // The potion is a child of the effect layer only; it takes no element and so does not count
    // against the pool's limit.
    EXPECT_EQ(fx->LiveCount(), 0);
    // The user is a member of the fixture and is destroyed with it, so it must not stay registered
    // as the active object for the next test.
    CObj2D::ClearActiveObj();
}

} // namespace
