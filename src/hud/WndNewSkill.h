#pragma once
#include <string>

#include "ui/FrameLayer.h"

namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class ParticleSystem;
class Sprite;
} // namespace plat::scene
class CLabel;

// The notice of a newly learned skill: a picture in the middle of the HUD's visible area with the heading
// "새로운 스킬 습득" and the skill's name over it. The skill panel makes one per notice, adds it to itself
// and names it with the notice's index; the window fades out while a star burst covers it.
class CWndNewSkill : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndNewSkill)
public:
    static constexpr int kFrameId = 27;
    ~CWndNewSkill() override;

    // A new notice window, autoreleased and made the instance; null when it cannot be made.
    static CWndNewSkill* create();
    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void InitGuideFrame(const CGuideContent*, bool) override {}

    // The heading and the skill's name on the notice picture (the texture is not shown: the panel passes
    // none).
    void SetNewSkillInfo(plat::gfx::Texture2D* texture, const std::string& name);
    // A star burst for the notice picture, not added anywhere; it removes itself when it is over.
    static plat::scene::ParticleSystem* LaunchExplosionParticle();
    // Hides the two labels and fades the picture out over 0.7 s.
    void RunFadeOut();

    plat::scene::Sprite* GetNotice() const { return m_pNotice; }
    CLabel* GetHeading() const { return m_pHeading; }
    CLabel* GetSkillName() const { return m_pName; }

private:
    plat::scene::Sprite* m_pNotice = nullptr;
    CLabel* m_pHeading = nullptr;
    CLabel* m_pName = nullptr;
};
