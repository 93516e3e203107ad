/*
 * Makes a frozen, tinted copy of a mover and fades it out. AddAfterImage creates the copy, sets
 * its colour, lets CopyMover take over the pack, frame and sprite, and gives it to the mover's
 * zone. From then on OnUpdate lowers the opacity until the copy asks to be destroyed. The stored
 * copy sprite links the two halves: without it OnUpdate does nothing at all.
 */
#include "effects/MotionBlur.h"

#include <algorithm>

#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "world/Mover2D.h"
#include "world/Zone2D.h"

bool CMotionBlur::CopyMover(CMover2D* mover, const CVector3& position) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!mover || !models) return false;
    const int category = mover->GetCategory(), motion = mover->GetMotion();
    // Promotions 0 and 1 both ask for 0 here, and promotion 3 asks for 2.
    CSprPack* pack =
        models->LoadSprPackByThread(category, mover->GetIndex(), motion, std::max(0, mover->GetPromotion() - 1), -1);
    // A sheet still on the sprite thread shows nothing yet: no copy of it.
    if (!pack || !pack->IsLoadedTexture()) return false;
    float frame = mover->GetAnimation().GetFrame();
    int index = mover->GetIndex();

    // A player in another form shows that form's look unless the options hide it.
    const bool own = mover->IsActiveObj();
    CClientOption* options = CClientOption::GetInstance();
    const bool hidden = options && (own ? options->m_hideMyTransForm : options->m_hideOtherTransForm);
    if (mover->IsPlayer() && (mover->GetPersona() != 0 || mover->GetTransFormKind() != 0) &&
        mover->GetTransFormId() > 0 && !hidden) {
        if (CSprPack* form = models->LoadSprPackByThread(category, mover->GetTransFormId(), motion, -1, -1)) {
            const int count = pack->GetFrameCount(), formCount = form->GetFrameCount();
            // Keeps the same relative place in the animation when the two packs differ in length:
            // frame 8 of 20 becomes 8 / (20 / 10) = 4 in a form of 10 frames.
            if (formCount > 0 && count != formCount)
                frame = frame / (static_cast<float>(count) / static_cast<float>(formCount));
            pack = form;
            index = mover->GetTransFormId();
        }
    }

    // The caller's tint outlives the object's reset.
    const unsigned tint = m_dwColor;
    SetObj(position, category, index, motion, 0);
    if (tint != 0) m_dwColor = tint;
    m_pSprPack = pack;
    m_animation.Set(frame, false, 0, false);
    if (CSprite* image = pack->GetCheckAt(static_cast<int>(frame))) {
        m_animation.SetSection(pack->IdxToSection(static_cast<int>(frame)));
        SetSpriteInfo(image);
    }
    m_dFactor1 = 0.5;

    // The copy draws through the object's own sprite, so the object update finds it built and adds no
    // second, untinted one.
    SetSpriteTexture(static_cast<int>(frame));
    CShaderSpriteColor* sprite = GetNodeSprite();
    if (!sprite) return false;
    if (m_dwColor != 0)
        sprite->setColor(plat::core::Color3B(static_cast<uint8_t>(m_dwColor >> 16),
                                             static_cast<uint8_t>(m_dwColor >> 8), static_cast<uint8_t>(m_dwColor)));
    m_pCopySprite = sprite;
    return true;
}

bool CMotionBlur::AddAfterImage(CMover2D* mover, unsigned color) {
    CZone2D* zone = mover ? mover->GetZone() : nullptr;
    if (!zone) return false;
    auto* copy = new CMotionBlur();
    // The colour has to be set before CopyMover, which reads it to tint the sprite.
    copy->SetShaderColor(color);
    // A failed copy never reaches the zone. In both failure cases the reference from new is still
    // ours, and releasing it disposes of the copy.
    if (!copy->CopyMover(mover, mover->GetPosition()) || !zone->AddObj(copy)) {
        copy->release();
        return false;
    }
    return true;
}

bool CMotionBlur::OnUpdate(float dt) {
    if (!m_pCopySprite) return true;
    CObj2D::OnUpdate(dt);
    // At 60 updates a second a step is 0.0167 / 0.2 * 255 = 21 after truncation, so 255 reaches 0
    // on the 13th update. A frame of 0.2 s or more ends the fade at once, clamped at 0.
    const int fade = static_cast<int>(GetProgressValue(1.0f, dt, kFadeSeconds) * 255);
    const int opacity = std::max(0, static_cast<int>(m_pCopySprite->getOpacity()) - fade);
    for (plat::scene::Node* child : getChildren()) child->setOpacity(static_cast<uint8_t>(opacity));
    // The sprite's own opacity is the fade's only memory: the next update reads it back and
    // subtracts from it.
    m_pCopySprite->setOpacity(static_cast<uint8_t>(opacity));
    if (opacity < 1) SetDestroy();
    return true;
}
