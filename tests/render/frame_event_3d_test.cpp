/*
 * Checks the per-frame event objects: the factory that makes one from a kind number, the set that
 * holds them in one slot per kind, and the copying of their fields. Adding a kind to a set gives
 * back the event already in its slot if there is one, so callers can keep filling the same object.
 * Kind numbers outside 0 to 6 are refused by the factory and by the set alike.
 */
#include "render/FrameEvent3D.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(FrameEvents3D, NewEventsCarryTheirInitialValues) {
    for (int kind = 0; kind < FrameEvent3D::TYPE_COUNT; ++kind) {
        auto event = FrameEvent3Ds::CreateFrameEvent3D(kind);
        ASSERT_NE(event, nullptr) << kind;
        EXPECT_EQ(event->GetType(), kind);
    }
    // There are seven kinds, so 7 is the first number past the end.
    for (int kind : {-1, 7, 255}) EXPECT_EQ(FrameEvent3Ds::CreateFrameEvent3D(kind), nullptr) << kind;

    const FrameEvent3D_Hit hit;
    EXPECT_TRUE(hit.m_bHit);
    EXPECT_FLOAT_EQ(hit.m_fValue, 0.05f);
    const FrameEvent3D_Camera camera;
    for (float value : {camera.m_fA, camera.m_fB, camera.m_fC, camera.m_fD, camera.m_fE, camera.m_fF, camera.m_fG})
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(camera.m_nValue, 0);
    EXPECT_FALSE(camera.m_bFlag);
    const AttachedSfx sfx;
    EXPECT_FLOAT_EQ(sfx.fScale, 1.0f);
    EXPECT_EQ(sfx.nSkip, 0);
    EXPECT_EQ(sfx.nExtra, 0);
}

TEST(FrameEvents3D, ASetHoldsOneEventOfEachKind) {
    FrameEvent3Ds set;
    EXPECT_EQ(set.GetFrameEvent3DCount(), 7);
    set.AddFrameEvent3D(FrameEvent3D::TYPE_HIT);
    EXPECT_EQ(set.GetFrameEvent3DCount(), 7) << "slots, not events";

    auto* sound = set.Add<FrameEvent3D_Sound>();
    sound->m_strSound = "first.mp3";
    // The slot is already taken, so the second Add returns the first object, and writing through
    // either pointer changes the one sound.
    auto* again = set.Add<FrameEvent3D_Sound>();
    EXPECT_EQ(again, sound);
    again->m_strSound = "second.mp3";
    EXPECT_EQ(set.Get<FrameEvent3D_Sound>()->m_strSound, "second.mp3");

    EXPECT_TRUE(set.IsFrameEvent3D(FrameEvent3D::TYPE_HIT));
    EXPECT_FALSE(set.IsFrameEvent3D(FrameEvent3D::TYPE_TEXT));
    set.ClearFrameEvent3D(FrameEvent3D::TYPE_HIT);
    // Clearing a slot that is already empty must do nothing.
    set.ClearFrameEvent3D(FrameEvent3D::TYPE_HIT);
    EXPECT_FALSE(set.IsFrameEvent3D(FrameEvent3D::TYPE_HIT));
    for (int kind : {-1, 7, 1000}) {
        EXPECT_EQ(set.AddFrameEvent3D(kind), nullptr);
        EXPECT_FALSE(set.IsFrameEvent3D(kind));
        set.ClearFrameEvent3D(kind);
    }
    // The set's destructor frees the sound and whatever effects it holds (checked by the sanitizer).
    set.Add<FrameEvent3D_SFX>()->m_vecSfx.resize(3);
}

TEST(FrameEvents3D, CopyTakesEveryFieldOfTheSameKindOnly) {
    FrameEvent3D_Camera camera;
    camera.m_fA = 1, camera.m_fB = 2, camera.m_nValue = -3, camera.m_fC = 4, camera.m_fG = 8, camera.m_bFlag = true;
    FrameEvent3D_Camera copy;
    EXPECT_TRUE(copy.Copy(&camera));
    EXPECT_EQ(copy.m_fA, 1);
    EXPECT_EQ(copy.m_fB, 2);
    EXPECT_EQ(copy.m_nValue, -3);
    EXPECT_EQ(copy.m_fC, 4);
    EXPECT_EQ(copy.m_fG, 8);
    EXPECT_TRUE(copy.m_bFlag);

    FrameEvent3D_SFX effects;
    effects.m_vecSfx.push_back({"a.psb", "bone", "", "", 1, 2, 3, 0.5f, 1, 2});
    FrameEvent3D_SFX effectsCopy;
    EXPECT_TRUE(effectsCopy.Copy(&effects));
    EXPECT_EQ(effectsCopy.m_vecSfx, effects.m_vecSfx);

    FrameEvent3D_Trail trail;
    trail.m_byValue = 9;
    FrameEvent3D_Effect effect;
    // Both kinds have a field called m_byValue, so a copy that skipped the kind check could carry
    // the 9 over. The target has to keep its 0.
    EXPECT_FALSE(effect.Copy(&trail)) << "another kind";
    EXPECT_EQ(effect.m_byValue, 0);
    EXPECT_EQ(effect.GetType(), FrameEvent3D::TYPE_EFFECT);
    EXPECT_FALSE(effect.Copy(nullptr));
}

TEST(FrameEvents3D, AttachedEffectsCopyAndMoveAsValues) {
    const AttachedSfx source{"fx_grade_1.psb", "hand", "third", "fourth", 1.5f, -2.0f, 3.0f, 0.75f, 1, 42};
    const AttachedSfx copied(source);
    // The move is made from a spare copy, because a moved-from object can't serve for comparison
    // and source is still needed below.
    AttachedSfx moveFrom(source);
    const AttachedSfx moved(std::move(moveFrom));
    AttachedSfx assigned;
    assigned = source;
    EXPECT_EQ(copied, source);
    EXPECT_EQ(moved, source);
    EXPECT_EQ(assigned, source);
    AttachedSfx changed = source;
    // One differing field, the rest being equal, must be enough to make two values unequal.
    changed.nExtra = 0;
    EXPECT_FALSE(changed == source);
}

} // namespace
