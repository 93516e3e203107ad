/*
 * Shows models and dressed characters inside UI windows. CAniSpriteMoverUI::init builds a node
 * tree round a hidden animation, and its scheduled OnUpdate copies the current frame to a shader
 * sprite and draws that off screen for the visible output sprite. CalcScale and CreateSkewShadow
 * work on the current frame, so they need a successful model init before them. CCharShaderAniView
 * picks an avatar or a class picture, adds it to the parent control and keeps plain pointers for
 * scaling, placing and removal; Initalize and SetClassSex have to come first.
 */
#include "render/CharacterViews.h"

#include <algorithm>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/PropMisc.h"
#include "item/Item.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "ui/BaseControl.h"
#include "ui/FactoryControl.h"
#include "ui/NodeHelper.h"

using plat::core::Vec2;

// --- mover view ------------------------------------------------------------------------------------

CAniSpriteMoverUI* CAniSpriteMoverUI::create() {
    return plat::core::createAutoreleased<CAniSpriteMoverUI>();
}

CAniSpriteMoverUI::~CAniSpriteMoverUI() {
    if (m_pRenderTexture) m_pRenderTexture->release();
    if (m_pSprPack) m_pSprPack->release();
}

bool CAniSpriteMoverUI::init(int type, int index, int motion) {
    m_nType = type, m_nIndex = index, m_nMotion = motion;
    CModelManager2D* models = CModelManager2D::GetInstance();
    const std::string name = models ? models->MakeString(type, index, motion, -1, -1) : std::string();
    CSprPack* pack =
        name.empty() ? nullptr : CSprPack::Load(MakePathWithDir(PrefixPath::sprite, name).c_str(), false, true);
    if (pack) pack->autorelease(); // the loader's reference; the view takes its own below
    if (!pack)
        CLogText::LogMobile(plat::core::kWarn,
                            "CAniSpriteMoverUI: model (%d, %d, %d) has no sprite pack: nothing is shown", type, index,
                            motion);

    // Everything of a model shown before goes (the render texture stays).
    if (m_pHolder) m_pHolder->removeFromParentAndCleanup(true);
    // These nodes all hung under the holder, the shadow too, since it is added to the animation's
    // parent. Removal may free them, so no pointer to them may stay.
    m_pHolder = nullptr, m_pAnimation = nullptr, m_pShaderSprite = nullptr, m_pOutput = nullptr;
    m_pShadow = nullptr, m_pShadowSprite = nullptr;
    unscheduleUpdate();
    // The new pack is retained before the old one is released, so showing the same pack again
    // cannot drop its last reference in between.
    if (pack) pack->retain();
    if (m_pSprPack) m_pSprPack->release();
    m_pSprPack = pack;

    m_pAnimation = CAniSpritePack::CreateWithSprPack(pack, 0, true, false, false);
    if (!m_pAnimation) return true;
    m_pHolder = plat::scene::Node::create();
    m_pHolder->addChild(m_pAnimation);
    addChild(m_pHolder);
    m_pAnimation->SetSectionWithFrame(5, 0);
    m_pAnimation->OnUpdate(0.03f);
    m_pAnimation->setVisible(false);
    m_pAnimation->setColor(plat::core::Color3B(255, 255, 255));
    schedule([this](float dt) { OnUpdate(dt); }, "CAniSpriteMoverUI::OnUpdate");
    if (!pack) return true;

    m_pShaderSprite = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(pack->GetTexture(), 0);
    if (m_pShaderSprite) {
        m_pHolder->addChild(m_pShaderSprite, 0);
        // A colour of 0 leaves the shader and tint alone. Otherwise it is read as 0xRRGGBB:
        // 0xFF8040 gives red 255, green 128, blue 64.
        if (const unsigned colour = models ? models->GetColor(type, index, motion) : 0) {
            m_pShaderSprite->SetShader(1);
            m_pShaderSprite->SetOriginColor(plat::core::Color3B(
                static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)));
        }
    }
    if (!m_pRenderTexture) {
        m_pRenderTexture = plat::scene::RenderTexture::create(kTextureWidth, kTextureHeight);
        if (m_pRenderTexture) {
            m_pRenderTexture->retain();
            if (plat::gfx::Texture2D* texture = m_pRenderTexture->getSprite()->getTexture())
                texture->setAntiAliasTexParameters();
        }
    }
    if (m_pRenderTexture) {
        m_pOutput = plat::scene::Sprite::createWithTexture(m_pRenderTexture->getSprite()->getTexture());
        if (m_pOutput) {
            m_pOutput->setAnchorPoint(Vec2(0.5f, 0));
            m_pOutput->setFlippedY(true);
            m_pHolder->addChild(m_pOutput, 1);
            m_pOutput->setPositionY(-30);
        }
    }
    return true;
}

void CAniSpriteMoverUI::OnUpdate(float elapsed) {
    if (!m_pAnimation) return;
    if (m_pShaderSprite) m_pShaderSprite->setVisible(true);
    m_pAnimation->OnUpdate(elapsed);
    UpdateShadow();
    // Whatever its section's mode, the picture keeps playing.
    if (!m_pAnimation->GetStatus()) m_pAnimation->SetStatus(true);
    if (!m_pShaderSprite || !m_pRenderTexture || !m_pSprPack) return;
    ApplyTextureWithSprPack(m_pShaderSprite, m_pSprPack, m_pAnimation->GetSprite(), m_pAnimation->getScale());
    m_pRenderTexture->beginWithClear(0, 0, 0, 0);
    m_pShaderSprite->visit();
    m_pRenderTexture->end();
    // Runs the queued drawing now, before the sprite is hidden and moved below.
    if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->getRenderer()->render();
    // Only the copy in the texture is meant to be seen; left visible, the sprite would also be
    // drawn with the holder's other children.
    m_pShaderSprite->setVisible(false);
    // The point (100, 30) of the texture matches the output sprite, which is anchored at its
    // middle bottom and sits at y -30: 30 - 30 = 0, the view's origin.
    m_pShaderSprite->setPosition(static_cast<float>(kTextureWidth) / 2, 30);
}

// Only the current frame is measured, so a larger one later may exceed the box. A 100 x 200 frame
// at model scale 1.5 counts as 150 x 300; a 120 x 150 box gives 0.8 and 0.5, and the smaller, 0.5,
// fits both ways and keeps the proportions.
void CAniSpriteMoverUI::CalcScale(const plat::core::Size& box) {
    if (!m_pAnimation) return;
    const CSprite* frame = m_pAnimation->GetSprite();
    if (!frame) return;
    CModelManager2D* models = CModelManager2D::GetInstance();
    const float scale = models ? models->GetScale(m_nType, m_nIndex, m_nMotion) : 1.0f;
    const plat::core::Rect region = frame->GetTextureRect();
    const int w = static_cast<int>(region.size.width * scale), h = static_cast<int>(region.size.height * scale);
    // A frame of no size fits any box.
    const float sx = w > 0 && box.width < static_cast<float>(w) ? box.width / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 && box.height < static_cast<float>(h) ? box.height / static_cast<float>(h) : 1.0f;
    m_pAnimation->setScale(std::min(sx, sy));
}

// A frame without the skew mark leaves an earlier shadow in place; otherwise the new shadow
// replaces it. The position is copied once here, while UpdateShadow follows the frame and the
// scale.
void CAniSpriteMoverUI::CreateSkewShadow() {
    if (!m_pAnimation || !m_pSprPack) return;
    const CSprite* frame = m_pAnimation->GetSprite();
    if (!frame || !frame->IsSkewShadow()) return;
    if (m_pShadow) m_pShadow->removeFromParentAndCleanup(true);
    m_pShadow = nullptr, m_pShadowSprite = nullptr;
    m_pShadowSprite = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(m_pSprPack->GetTexture(), 0);
    if (!m_pShadowSprite) return;
    m_pShadowSprite->setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    m_pShadowSprite->setOpacity(80);
    m_pShadowSprite->setColor(plat::core::Color3B(0, 0, 0));
    m_pShadow = plat::scene::Node::create();
    m_pShadow->addChild(m_pShadowSprite);
    m_pShadow->setPosition(m_pAnimation->getPosition());
    m_pAnimation->getParent()->addChild(m_pShadow, -9999);
}

void CAniSpriteMoverUI::UpdateShadow() {
    if (!m_pShadow || !m_pShadowSprite || !m_pAnimation) return;
    const float scale = m_pAnimation->getScale();
    // m_pSprPack is set while a shadow exists: CreateSkewShadow requires it, and init drops the
    // shadow before changing the pack. At scale 0.5 the frame is applied with 0.225, then the X
    // scale is set to 0.5.
    ApplyTextureWithSprPack(m_pShadowSprite, m_pSprPack, m_pAnimation->GetSprite(), 0.45f * scale);
    m_pShadowSprite->setScaleX(scale);
    m_pShadowSprite->UpdateShadowRotation90();
    m_pShadow->setSkewX(-45);
}

// --- character view --------------------------------------------------------------------------------

namespace {

bool AvatarShown() {
    const CClientOption* options = CClientOption::GetInstance();
    return options && (options->GetUInt64() & CCharShaderAniView::kAvatarOptionBit) != 0;
}

} // namespace

IMPLEMENT_REGISTERED_SLOT(CCharShaderAniView::UserLookQuery, s_pfnUserLook, CCharShaderAniView::SetUserLookQuery)

void CCharShaderAniView::ApplyCharEquipment(CContainer*) {
    if (m_nAvatarIndex > 0 && AvatarShown())
        ApplyAvatar(m_nAvatarIndex);
    else
        GetPartsSpritePack(m_nClass, m_nSex);
}

void CCharShaderAniView::ApplyCharEquipment(CUser2D* user) {
    // A null user or an unset query gives an empty look, which ends in the container variant.
    const UserLook look = user && s_pfnUserLook ? s_pfnUserLook(user) : UserLook{};
    // Tested before the display option, so the siege leader's avatar shows even with avatars
    // turned off. Further down, the user's own avatar wins over one from a buff.
    if (look.siegeLord) {
        ApplyAvatar(kSiegeLordAvatar);
    } else if (AvatarShown() && look.avatar > 0) {
        ApplyAvatar(look.avatar);
    } else if (AvatarShown() && look.buffAvatar > 0) {
        ApplyAvatar(look.buffAvatar);
    } else {
        // This can still end in an avatar, when m_nAvatarIndex is set and the option is on.
        ApplyCharEquipment(look.container);
    }
}

CAniSpritePack* CCharShaderAniView::GetPartsSpritePack(int cls, int sex) {
    if (m_pAvatarSprite && m_bFirstDress) {
        m_bFirstDress = false;
        if (m_pParent) m_pParent->removeChild(m_pAvatarSprite, true);
        m_pAvatarSprite = nullptr;
    }
    if (!m_pParent) {
        CLogText::LogMobile(plat::core::kWarn, "CCharShaderAniView: no parent control to show the picture on");
        return nullptr;
    }
    CPropMisc* misc = CPropMisc::GetInstance();
    const PROPCLASS* record = misc ? misc->GetClass(cls) : nullptr;
    // `sex` indexes modelIds below, so anything but 0 or 1 has to stop here.
    if (!record || sex < 0 || sex > 1) {
        CLogText::LogMobile(plat::core::kWarn, "CCharShaderAniView: no picture for class %d, sex %d", cls, sex);
        return nullptr;
    }
    CModelManager2D* models = CModelManager2D::GetInstance();
    std::string name = models ? models->MakeString(5, record->modelIds[sex], 10, -1, -1) : std::string();
    if (name.empty()) return nullptr;
    ReplaceString(name, "_stop", "_equip", true);
    const std::string path = MakePathWithDir(PrefixPath::gui, "equipped_mover/" + name);
    CAniSpritePack* part = CFactoryControl::MakeAniSpritePack(path, 0.1f, true, true, true);
    if (!part) return nullptr;
    // Each successful call adds one more part to the earlier ones. The parent owns it, so the
    // pointer is good only while the parent keeps the child.
    m_vecParts.push_back(part);
    m_pParent->addChild(part, m_nZOrder);
    return part;
}

void CCharShaderAniView::ApplyAvatar(int avatar) {
    // The old costume goes before the new item is looked up, so an unknown item leaves no avatar
    // shown.
    if (m_pAvatarSprite) {
        if (m_pParent) m_pParent->removeChild(m_pAvatarSprite, true);
        m_pAvatarSprite = nullptr;
    }
    if (!m_pParent) return;
    CItem item;
    item.SetIndex(avatar);
    if (!item.GetProp()) return;
    m_pAvatarSprite =
        CFactoryControl::MakeAniSpritePack(item.GetAvatarPartsFileNamePngEx(m_nSex), 0.1f, true, true, true);
    if (!m_pAvatarSprite) return;
    m_pAvatarSprite->setVisible(true);
    m_pParent->addChild(m_pAvatarSprite, m_nZOrder);
}

// The pictures are detached through the parent, so call this while the control still lives. The
// pointers are forgotten even without a parent.
void CCharShaderAniView::RemoveSprite() {
    if (m_pParent) {
        for (CAniSpritePack* part : m_vecParts) m_pParent->removeChild(part, true);
        if (m_pAvatarSprite) m_pParent->removeChild(m_pAvatarSprite, true);
    }
    m_vecParts.clear();
    m_pAvatarSprite = nullptr;
}

// Reaches only the pictures present now; one added later does not take over the scale, so call
// this after dressing. SetEquipPosition works the same way.
void CCharShaderAniView::SetScale(float scale) {
    for (CAniSpritePack* part : m_vecParts) part->setScale(scale);
    if (m_pAvatarSprite) m_pAvatarSprite->setScale(scale);
}

void CCharShaderAniView::SetEquipPosition(const Vec2& position) {
    for (CAniSpritePack* part : m_vecParts) part->setPosition(position);
    if (m_pAvatarSprite) m_pAvatarSprite->setPosition(position);
}
