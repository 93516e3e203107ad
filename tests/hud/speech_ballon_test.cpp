// Speech balloons: a balloon per text over its object, the replacement of an object's timed balloon,
// the free slots later balloons take, the sweep of expired, removed and orphaned balloons, the hiding
// rules, and the placement that keeps a shown balloon on screen with its arrow under the object.
#include "hud/SpeechBallonManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "support/HostScene.h"
#include "support/HudPeriphery.h"
#include "ui/TextureManager.h"
#include "world/Obj2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// A world object standing at a point of the field.
class Speaker : public CObj2D {
public:
    explicit Speaker(const CVector3& at) : CObj2D(0) { SetPosition(at); }
};

// Gives each test a field layer for the balloons to stand in, a zone at the origin and the zone
// resolution the expected positions are worked out from. The speakers belong to the fixture and
// are not part of the scene.
class SpeechBallonTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        for (const auto& [name, bytes] : umbtest::PeripheryImages()) dir.write(name, bytes);
        // The manager is not given this layer, but its balloons end up in the layer's balloon
        // layer, so the layer has to exist before the first text is added.
        layer = CZoneLayer2D::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        zone.SetFieldPos(CVector3(0, 0, 0));
        // The resolution is a global shared with other tests, so it is saved before the change and
        // restored in TearDown.
        m_savedResolution = g_zoneResolution;
        g_zoneResolution.SetResolution(RES_ZONE.width, RES_ZONE.height, true);
        manager = CSpeechBallonManager::GetInstance();
    }
    void TearDown() override {
        // Balloons point at their speakers, so the manager goes before the speakers are released.
        CSpeechBallonManager::DestroyInstance();
        for (Speaker* speaker : speakers) speaker->release();
        scene->removeAllChildren();
        host.frame(0);
        g_zoneResolution = m_savedResolution;
        // Textures are dropped only after the scene's nodes, which draw with them, have been
        // removed.
        CTextureManager::GetInstance()->ReleaseTexture();
        plat::gfx::TextureCache::getInstance()->removeAllTextures();
        ClearResourcePath();
        HostSceneTest::TearDown();
    }
    // The order of creation matters: Slots names a speaker by its index in this list, so the first
    // one made is 0.
    Speaker* MakeSpeaker(float x, float z) {
        auto* speaker = new Speaker(CVector3(x, 0, z));
        speakers.push_back(speaker);
        return speaker;
    }
    // The slot each balloon stands in, by the index of its speaker (-1: an empty slot).
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (const CSpeechBallon* ballon : manager->GetBallons()) {
            int who = -1;
            // An empty slot is a null pointer; testing ballon in the loop condition skips the
            // search and leaves -1.
            for (size_t i = 0; ballon && i < speakers.size(); ++i)
                if (ballon->GetObj() == speakers[i]) who = static_cast<int>(i);
            slots.push_back(who);
        }
        return slots;
    }
    // Gives null for an empty slot and does not check the index, so the slot must be within the
    // list.
    CSpeechBallon* At(size_t slot) const { return manager->GetBallons()[slot]; }

    CZoneLayer2D* layer = nullptr;
    CZone2D zone;
    CSpeechBallonManager* manager = nullptr;
    std::vector<Speaker*> speakers;

private:
    CResolution m_savedResolution;
};

TEST_F(SpeechBallonTest, TimedBalloonsReplaceTheirObjectsLastOneUntimedOnesStandBesideAndFreeSlotsAreReused) {
    Speaker* ann = MakeSpeaker(400, 300);
    Speaker* bo = MakeSpeaker(600, 300);
    manager->AddText(ann, nullptr, 8, true);
    EXPECT_TRUE(manager->GetBallons().empty()) << "no text, no balloon";

    manager->AddText(ann, "hello", 8, true);
    CSpeechBallon* first = At(0);
    manager->AddText(bo, "hi", 8, true);
    manager->AddText(ann, "again", 8, true);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1})) << "the second timed balloon took the first one's slot";
    EXPECT_NE(At(0), first);
    EXPECT_EQ(first->getParent(), nullptr) << "the replaced balloon left the scene";
    manager->AddText(ann, "pinned", 0, false);
    manager->AddText(ann, "once more", 8, true);
    // The new timed balloon went to slot 0, where the object's timed one stood, and passed over
    // its untimed one in slot 2.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 0}));
    EXPECT_FALSE(At(2)->IsTimed()) << "an untimed balloon is never replaced";
    EXPECT_EQ(At(0)->GetLifeTime(), 8);
    EXPECT_EQ(At(0)->getParent(), layer->GetBalloonLayer());
    EXPECT_TRUE(manager->IsMessage(bo));

    // Takes away both of the object's balloons, the timed one and the untimed one.
    manager->DeleteMessage(ann);
    EXPECT_EQ(Slots(), (std::vector<int>{-1, 1, -1}));
    EXPECT_FALSE(manager->IsMessage(ann));
    manager->DeleteAllMessage();
    EXPECT_EQ(Slots(), (std::vector<int>{-1, -1, -1})) << "the list keeps its length";
    manager->AddText(bo, "back", 8, true);
    EXPECT_EQ(Slots(), (std::vector<int>{1, -1, -1})) << "the first free slot is taken";
    // Unlike the deletions above, this takes the slot itself out: three entries become two and
    // later ones move down by one.
    manager->RemoveWithIndex(0);
    EXPECT_EQ(Slots(), (std::vector<int>{-1, -1}));
}

TEST_F(SpeechBallonTest, TheSweepDropsExpiredRemovedAndOrphanedBalloons) {
    Speaker* ann = MakeSpeaker(400, 300);
    Speaker* bo = MakeSpeaker(600, 300);
    Speaker* cy = MakeSpeaker(800, 300);
    manager->AddText(ann, "short", 8, true);
    manager->AddText(bo, "stays", 0, false);
    manager->AddText(cy, "gone", 8, true);
    // Only marks the object; its balloon goes at the next OnUpdate.
    cy->SetDestroy();
    manager->OnUpdate(0, &zone);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, -1})) << "its object was destroyed";

    // Eight seconds of the stepped clock: the timed balloon runs out, the untimed one stays.
    for (int frame = 0; frame < 8 * 30 - 2; ++frame) host.frame(1.0f / 30);
    // 238 frames of 1/30 s are about 7.93 s, just short of the life of 8.
    manager->OnUpdate(0, &zone);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, -1}));
    // Four more frames make 242, about 8.07 s. Two frames of margin on either side keep rounding
    // from deciding the result.
    for (int frame = 0; frame < 4; ++frame) host.frame(1.0f / 30);
    manager->OnUpdate(0, &zone);
    EXPECT_EQ(Slots(), (std::vector<int>{-1, 1, -1}));

    // An explicit removal works on an untimed balloon too, which no passing of time would take
    // away.
    At(1)->Remove();
    manager->OnUpdate(0, &zone);
    EXPECT_EQ(Slots(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(SpeechBallonTest, PlacementHidesForAnInvisibleOrMarkedObjectAndPinsAShownBalloonToTheNearestEdge) {
    // The names follow what is seen on screen. Screen height is RES_ZONE.height minus the field's
    // z, so the smallest z, from GetBottom, is the top edge and GetTop gives the bottom one.
    const int left = g_zoneResolution.GetLeft(), top = g_zoneResolution.GetBottom();
    const int right = g_zoneResolution.GetRight(), bottom = g_zoneResolution.GetTop();
    Speaker* ann = MakeSpeaker(640, 400);
    manager->AddText(ann, "hello there", 8, true);
    CSpeechBallon* ballon = At(0);
    ASSERT_NE(ballon->GetBackground(), nullptr);
    ASSERT_NE(ballon->GetArrow(), nullptr);
    // Cut to whole numbers because the expected positions use integer division: a width of 101
    // gives a half of 50.
    const int w = static_cast<int>(ballon->GetBackground()->getContentSize().width);
    const int h = static_cast<int>(ballon->GetBackground()->getContentSize().height);
    EXPECT_EQ(ballon->GetArrow()->getPositionY(), 1 - ballon->GetArrow()->getContentSize().height);

    // Where the speaker stands (field x, z) and where the balloon's bottom-left corner and its arrow go.
    struct Case {
        const char* what;
        float x, z;
        bool shown;
        // Measured from the balloon's left side. With w = 100 and the speaker at left + 10, the
        // balloon would start at left - 40; it is pinned to left, 40 further right, so the arrow
        // moves back from 50 to 10, which is under the speaker again.
        int ballonX, ballonY, arrowX;
    };
    const Case cases[] = {
        {"in the middle", 640, 400, true, 640 - w / 2, RES_ZONE.height - 400, w / 2},
        {"near the left edge", static_cast<float>(left + 10), 400, true, left, RES_ZONE.height - 400,
         w / 2 - (left - (left + 10 - w / 2))},
        {"past the right edge", static_cast<float>(right + 500), 400, true, right - w, RES_ZONE.height - 400,
         w / 2 - (right - (right + 500 - w / 2 + w))},
        {"above the top", 640, static_cast<float>(top - 300), true, 640 - w / 2, RES_ZONE.height - top - h, w / 2},
        {"below the bottom", 640, static_cast<float>(bottom + 300), true, 640 - w / 2, RES_ZONE.height - bottom, w / 2},
    };
    // The same balloon goes through all the cases, and the one in the middle has to come first: a
    // balloon must have been on screen once before it is pinned to an edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ann->SetPosition(CVector3(c.x, 0, c.z));
        manager->OnUpdate(0, &zone);
        EXPECT_EQ(ballon->isVisible(), c.shown);
        EXPECT_EQ(ballon->getPositionX(), c.ballonX);
        EXPECT_EQ(ballon->getPositionY(), c.ballonY);
        EXPECT_EQ(ballon->GetArrow()->getPositionX(), c.arrowX);
    }

    // An object marked by a child of tag 101 hides its balloon until the mark goes; so does an
    // invisible object.
    ann->SetPosition(CVector3(640, 0, 400));
    plat::scene::Node* mark = plat::scene::Node::create();
    // The tag is what counts; the node itself is empty.
    ann->addChild(mark, 0, CSpeechBallonManager::kHiddenByTag);
    manager->OnUpdate(0, &zone);
    EXPECT_FALSE(ballon->isVisible());
    ann->removeChild(mark);
    manager->OnUpdate(0, &zone);
    EXPECT_TRUE(ballon->isVisible());
    ann->setVisible(false);
    manager->OnUpdate(0, &zone);
    EXPECT_FALSE(ballon->isVisible());
    EXPECT_EQ(At(0), ballon) << "hidden, not removed";

    // A balloon that has never been on screen stays hidden while its object is off it.
    Speaker* bo = MakeSpeaker(static_cast<float>(right + 500), 400);
    manager->AddText(bo, "far", 8, true);
    manager->OnUpdate(0, &zone);
    // The first balloon was shown with its speaker at this same x, but only because it had been on
    // screen before.
    EXPECT_FALSE(At(1)->isVisible());
    EXPECT_FALSE(At(1)->IsShowOnce());
}

} // namespace
