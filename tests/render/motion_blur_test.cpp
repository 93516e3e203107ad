// After-images: a copy of a mover's look fades out within 0.2 s whatever the frame rate, a tinted copy
// draws its one sprite in the tint, and a copy whose mover's pack is not there, or whose sheet is still
// on the sprite thread, is never added to the zone (it would never end, or show nothing).
#include "effects/MotionBlur.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/files/file_utils.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "support/Wait.h"
#include "support/ZoneFixture.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

constexpr int kWolf = 1, kGhost = 2, kOwl = 3; // the wolf and the owl have a pack, the ghost none

// Movers and after-images share one plain zone. The wolf's pack is on disk from the start, the
// ghost's is never written, and the owl's is written by the one test that needs the load thread.
class MotionBlurTest : public SpritePackSceneTest {
protected:
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
        umbtest::SpriteDatSpec catalogue;
        catalogue.typeSlots = 6;
        umbtest::SpriteDatType movers;
        movers.nameId = catalogue.Text("mvr");
        movers.index = 5;
        movers.modelSlots = 4;
        movers.models.push_back(catalogue.Model(kWolf, "wolf_00"));
        movers.models.push_back(catalogue.Model(kGhost, "ghost_00"));
        movers.models.push_back(catalogue.Model(kOwl, "owl_00"));
        catalogue.types.push_back(movers);
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
        models = CModelManager2D::GetInstance();
        models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(models->Load());
        // MakeString builds the file name from the numbers the mover is later given by
        // SetCategory, so the file and the lookup cannot drift apart. The pack has 16 sections of
        // one frame each.
        dir.write("sprite/" + models->MakeString(5, kWolf, 0, 0, -1),
                  umbtest::BuildSprPack(umbtest::GridSprPack(16, 16, 64)));
        ASSERT_TRUE(umbtest::LoadPlainZone(zone));
    }
    void TearDown() override {
        // The load thread goes first so that no sheet arrives while the objects are being taken
        // down. The zone and the scene then let go of their objects, and the manager with the
        // packs follows last.
        CSprPack::DeleteLoadThread();
        zone.Reset();
        scene->removeAllChildren();
        host.frame(0);
        CModelManager2D::DestroyInstance();
        SpritePackSceneTest::TearDown();
    }
    CMover2D* Mover(int index) {
        auto* mover = new CMover2D();
        mover->InitPosition(CVector3(100, 0, 100));
        mover->SetCategory(5, index, 0, 0);
        // The zone keeps the mover, so tests use the pointer without releasing it. The check is an
        // EXPECT because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(zone.AddObj(mover));
        return mover;
    }
    // After-images lie in object list 0 together with the movers, so the type of each object has
    // to be asked for.
    int Copies() const {
        int count = 0;
        for (int i = 0; i < zone.GetObjList(0).GetCount(); ++i)
            count += dynamic_cast<CMotionBlur*>(zone.GetObjList(0).GetAt(i)) != nullptr;
        return count;
    }

    CModelManager2D* models = nullptr;
    CZone2D zone;
};

// The step matches 255 * dt / 0.2 rounded down: 42.5 gives 42 at 30 frames a second, 21.25 gives
// 21 at 60. Six steps of 42 leave an opacity of 3, so the seventh update ends the copy; twelve
// steps of 21 also leave 3, so there it is the thirteenth.
TEST_F(MotionBlurTest, ACopyFadesOutWithinAFifthOfASecond) {
    struct Case {
        float dt;
        int step;
        int updates;
    };
    CMover2D* wolf = Mover(kWolf);
    for (const Case& c : {Case{1.0f / 30, 42, 7}, Case{1.0f / 60, 21, 13}}) {
        SCOPED_TRACE(c.updates);
        CMotionBlur copy;
        // The copy lives on the stack, so an extra reference is held while it is in use and given
        // back at the end, after its children have been removed.
        copy.retain();
        ASSERT_TRUE(copy.CopyMover(wolf, CVector3(110, 0, 100)));
        ASSERT_NE(copy.GetCopySprite(), nullptr);
        EXPECT_EQ(copy.GetPosition(), CVector3(110, 0, 100));
        EXPECT_EQ(copy.GetIndex(), kWolf);
        int updates = 0;
        // The limit of 100 ends the loop with a failed check if a copy never finishes.
        while (!copy.IsDestroy() && updates < 100) {
            const int before = copy.GetCopySprite()->getOpacity();
            copy.OnUpdate(c.dt);
            ++updates;
            // The last step is larger than the opacity left, so the expected value stops at 0.
            EXPECT_EQ(copy.GetCopySprite()->getOpacity(), std::max(0, before - c.step));
        }
        EXPECT_EQ(updates, c.updates);
        copy.removeAllChildren();
        copy.release();
    }
}

// The ghost is in the catalogue but has no pack file, so copying it fails. AddAfterImage must then
// return false and leave the zone's count alone.
TEST_F(MotionBlurTest, OnlyACopyWithALookIsAddedToTheZone) {
    CMover2D* wolf = Mover(kWolf);
    CMover2D* ghost = Mover(kGhost);
    EXPECT_TRUE(CMotionBlur::AddAfterImage(wolf));
    EXPECT_EQ(Copies(), 1);
    CMotionBlur failed;
    failed.retain();
    EXPECT_FALSE(failed.CopyMover(ghost, ghost->GetPosition()));
    failed.release();
    EXPECT_FALSE(CMotionBlur::AddAfterImage(ghost));
    EXPECT_EQ(Copies(), 1) << "a copy without a look is not added";
    // A player's schedule leaves one a step (none on the frame's own call) and stops at its end; a
    // monster's leaves none.
    auto* player = new CUser2D();
    player->InitPosition(CVector3(100, 0, 100));
    // The player gets the wolf's model, so the only difference between the two movers in the loop
    // is IsPlayer().
    player->SetCategory(5, kWolf, 0, 0);
    ASSERT_TRUE(zone.AddObj(player));
    for (CMover2D* who : {wolf, static_cast<CMover2D*>(player)}) {
        SCOPED_TRACE(who->IsPlayer() ? "a player" : "a monster");
        // The count is taken anew for each mover, since copies made earlier are still in the zone.
        const int before = Copies();
        who->RunMotionBlurSchedule(0, nullptr, nullptr);
        who->OnUpdateMotionBlurEffect(1.0f / 30);
        who->OnUpdateMotionBlurEffect(1.0f / 30);
        who->OnUpdateMotionBlurEffect(CMover2D::kMotionBlurFrameStep);
        // Three calls leave a player two copies, because the first is the frame's own call and
        // leaves none.
        EXPECT_EQ(Copies() - before, who->IsPlayer() ? 2 : 0);
        who->OnEndMotionBlurEffect(nullptr);
        EXPECT_FALSE(who->isScheduled(CMover2D::kMotionBlurKey));
    }
}

TEST_F(MotionBlurTest, ATintedCopyDrawsOneSpriteInItsTint) {
    CMover2D* wolf = Mover(kWolf);
    CMotionBlur copy;
    copy.retain();
    // The tint is set before CopyMover, which makes the sprite. The lowest byte of the colour is
    // blue: 0x8080FF reads as red 0x80, green 0x80 and blue 0xFF.
    copy.SetShaderColor(0x8080FF);
    ASSERT_TRUE(copy.CopyMover(wolf, wolf->GetPosition()));
    // The object update must not add a second, untinted copy of the look over the tinted one.
    copy.OnUpdate(1.0f / 30);
    copy.OnUpdate(1.0f / 30);
    int sprites = 0;
    for (plat::scene::Node* child : copy.getChildren()) sprites += dynamic_cast<plat::scene::Sprite*>(child) != nullptr;
    EXPECT_EQ(sprites, 1);
    ASSERT_NE(copy.GetCopySprite(), nullptr);
    EXPECT_EQ(copy.GetCopySprite()->getParent(), &copy);
    const plat::core::Color3B tint = copy.GetCopySprite()->getColor();
    EXPECT_EQ((std::array<int, 3>{tint.r, tint.g, tint.b}), (std::array<int, 3>{0x80, 0x80, 0xFF}));
    // Two updates of 1/30 s take 42 each from 255, which leaves 171: a tinted copy fades at the
    // same rate as an untinted one.
    EXPECT_EQ(copy.GetCopySprite()->getOpacity(), 255 - 2 * 42);
    copy.removeAllChildren();
    copy.release();
}

TEST_F(MotionBlurTest, NoCopyIsMadeWhileTheSheetIsOnTheSpriteThread) {
    umbtest::WritePlaceholder(dir.path());
    CSprPack::CreateLoadThread();
    // The owl's pack is written only after the load thread exists, so its first request goes
    // through the thread and starts with the placeholder.
    dir.write("sprite/" + models->MakeString(5, kOwl, 0, 0, -1),
              umbtest::BuildSprPack(umbtest::GridSprPack(16, 16, 64)));
    CMover2D* owl = Mover(kOwl);
    EXPECT_FALSE(CMotionBlur::AddAfterImage(owl)) << "the placeholder is still the sheet";
    EXPECT_EQ(Copies(), 0);
    // This asks for the same name as the refused attempt above, with motion 0 and part 0, and
    // gives the test a pointer to wait on.
    CSprPack* look = models->LoadSprPackByThread(5, kOwl, 0, 0, -1);
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(umbtest::waitUntil([&] {
        CSprPack::UpdateLoadThread();
        return look->IsLoadedTexture();
    }));
    EXPECT_TRUE(CMotionBlur::AddAfterImage(owl));
    EXPECT_EQ(Copies(), 1);
}

} // namespace
