#pragma once
#include "core/Geometry.h"
#include "world/Obj2D.h"

namespace plat::scene {
class Sprite;
}
class CMover2D;

// A still copy of a mover's current look, left in the zone where the mover was, fading out within
// 0.2 s; one made each frame while a mover dashes draws its trail. Base type 0 keeps it out of the
// zone's effect and control lists. A copy whose mover's pack is not there, or whose sheet is still on
// the sprite thread, has nothing to show (and the first would never fade): AddAfterImage does not add it.
class CMotionBlur : public CObj2D {
public:
    static constexpr float kFadeSeconds = 0.2f;

    CMotionBlur() = default;
    CMotionBlur(int category, int index, int motion, int frame, const CVector3& position)
        : CObj2D(position, category, index, motion, frame) {}

    // Takes the mover's look at `position`; false while its sprite pack is not available.
    bool CopyMover(CMover2D* mover, const CVector3& position);
    // A copy of the mover at its position added to its zone; false (nothing added) when the copy failed.
    // `color`, when not 0, is the copy's tint (0xRRGGBB in the low bytes).
    static bool AddAfterImage(CMover2D* mover, unsigned color = 0);

    bool OnUpdate(float dt) override;
    int GetBaseType() const override { return 0; }
    int GetType() const override { return 0; }
    void ApplySprite() override {}
    void DrawCollision(bool) override {}

    static float GetProgressValue(float a, float b, float c) { return a * (b / c); }
    plat::scene::Sprite* GetCopySprite() const { return m_pCopySprite; }
    void SetShaderColor(unsigned color) { m_dwColor = color; }

private:
    plat::scene::Sprite* m_pCopySprite = nullptr; // a child of the copy
};
