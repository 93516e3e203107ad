// How a mover is drawn: its body's look and speed, its shadow, the name label, the HP bar and the icon
// over its head.
#include <algorithm>
#include <cmath>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropMover.h"
#include "data/Script.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "render/NodeSetters.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/NodeHelper.h"
#include "world/BuffElem.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

// Keeps a mover's child nodes in step with its state, mostly by calls repeated while it is shown.
// Render settles the body's look, then places the name label and the HP bar, which usually hangs
// on that label. The shadow is either a picture under the mover or a black copy of the body's
// frame on the ground layer; CreateShadow picks one, and the copy is then refreshed by the shadow
// update methods. Icons come from this one pack, shared by all movers, so LoadMoverSpritePack has
// to run before RenderMoverIcon can draw any.
CSprPack* CMover2D::m_pspMoverIcon = nullptr;

namespace {

constexpr int kIconTag = 100;
constexpr int kGuideArrowTag = 101;
constexpr int kHpProgressTag = 102;
constexpr const char* kHpBarName = "hpBar";
constexpr int kShadowImageZ = -997;
constexpr int kShadowNodeZ = 1;
constexpr int kShadowOpacity = 150;
// Applied to the height alone: a body drawn at scale 2.0 casts a copy 2.0 wide and 0.9 high.
constexpr float kShadowSquash = 0.45f;
constexpr float kShadowSkew = -45.0f;
constexpr float kIconWaveSpeed = 5.0f;
// Just under a full sine turn, so putting the wave back to 0 makes no visible jump. At speed 5 a
// turn takes 6.28 / 5, about 1.26 of dt's units.
constexpr float kIconWavePeriod = 6.28f;
constexpr float kIconWaveHeight = 7.0f;
constexpr int kGuideArrowLevel = 10;
// The NPC function of the auction keeper, whose icon shows only while the auction is open.
constexpr int kNpcAuction = 5;
constexpr int kNpcNoIcon = 17;
// Equals an m_nEventIcon of 1 plus the 15 that GetMoverIcon adds.
constexpr int kHiddenEventIcon = 16;
constexpr int kNoShadowKind = 43;

plat::scene::Node* GroundLayer() {
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    return layer ? layer->GetBkgrNode() : nullptr;
}

} // namespace

// ---- body ---------------------------------------------------------------------------------------------

void CMover2D::Render(float) {
    // An invisible mover skips the label and bar work too, so both keep their last state until it
    // shows again.
    if (!isVisible()) return;
    if (m_pSprPack) {
        // A temporary look (the placeholder of a model still loading) gives way to the own model once
        // its packs are in; part-drawn movers draw their equipment layers instead.
        const bool partsDrawn = IsPartsDrawn();
        const int action = m_command.GetPrimaryActionType();
        if (partsDrawn) {
            // A persona shows no weapon aura while morphed or transformed.
            const bool bare = IsPlayer() && IsPersona() && m_pPartsMap && m_pPartsMap->m_pAuraNode &&
                              (m_buff.IsMorph() || IsTransForm(true));
            // In this state RenderEquip is not called at all; the aura is only hidden.
            if (bare) {
                m_pPartsMap->m_pAuraNode->setVisible(false);
            } else if (m_pZone) {
                const CVector2 client = m_pZone->FieldToClient(GetPosition());
                RenderEquip(CPoint2(static_cast<int>(client.x), static_cast<int>(client.y)));
            }
        } else if (IsMorph() && action != 1 && action != 4) {
            CModelManager2D* models = CModelManager2D::GetInstance();
            // The index is switched only once the packs are in, so the temporary look stays up
            // until then. The motion parameters are set after the switch, as they have to follow
            // the new index.
            if (models && models->IsLoadedSprPack(GetCategory(), GetPrimaryIndex())) {
                m_wIndex = static_cast<unsigned short>(GetPrimaryIndex());
                SetMotionParam(GetActiveItem());
                if (m_command.IsPrimaryAction(8)) SetWalkMotion(VecToDir(m_vWayPoint, GetPosition()));
            }
        }
    }
    RenderText();
    RenderHPBar();
}

// Handles only the picture shadow of mode 1. The copied shadow of mode 2 gets its visibility in
// ShowShadowNode.
void CMover2D::RenderShadow() {
    if (!m_pSprPack || !m_pShadowSprite) return;
    if (!m_bSpriteShadowView) {
        m_pShadowSprite->setVisible(false);
        return;
    }
    CClientOption* options = CClientOption::GetInstance();
    const bool optionOn = options && options->IsOptionBit(OPTION_BIT_SHADOW);
    m_pShadowSprite->setVisible(IsLive() && optionOn);
}

// Takes down both kinds of shadow before building at most one, so it can be called again whenever
// the pack or the option changes. Modes other than 1 and 2 leave the mover without a shadow.
void CMover2D::CreateShadow() {
    m_pShadowShownSprite = nullptr;
    if (m_pShadowSprite) {
        m_pShadowSprite->removeFromParent();
        m_pShadowSprite = nullptr;
    }
    if (m_pShadowNode) {
        m_pShadowNode->removeFromParent();
        // Gives back the reference taken by retain below; removing the node from its parent drops
        // only the parent's own.
        m_pShadowNode->release();
        m_pShadowNode = nullptr;
    }
    if (!m_pSprPack) return;
    // A still picture casts no shadow and draws no outline.
    const SprSection* section = m_pSprPack->GetSection(m_animation.GetSection());
    if (section && section->byPlayMode == 0 && section->wFrameCount <= 1) {
        m_bDrawOutLineShader = false;
        return;
    }
    if (const PropCtrl* prop = GetKeptProp(); prop && prop->ctrlKind == kNoShadowKind) return;
    CClientOption* options = CClientOption::GetInstance();
    const int mode = options ? options->m_nVisibleShadow : 0;
    if (mode == 1) {
        m_pShadowSprite =
            CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "shadow/char_shadow_image.png", true),
                                        plat::core::Vec2(0, 0), plat::core::Vec2(0.5f, 0.5f));
        if (m_pShadowSprite) addChild(m_pShadowSprite, kShadowImageZ);
    } else if (mode == 2 && (IsLive() || IsBattleMatchChar())) {
        CShaderSpriteColor* copy = CShaderSpriteColor::createSpriteWithTexture(m_pSprPack->GetTexture(), 0);
        if (!copy) return;
        m_pShadowNode = plat::scene::Node::create();
        // The node hangs on the ground layer, not on the mover, so the mover holds its own
        // reference. The pointer stays valid even if that layer is gone or was never there.
        m_pShadowNode->retain();
        m_pShadowNode->setName("shadow");
        m_pShadowNode->setCascadeOpacityEnabled(true);
        copy->setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        m_pShadowNode->addChild(copy);
        if (plat::scene::Node* ground = GroundLayer()) ground->addChild(m_pShadowNode, kShadowNodeZ);
        copy->setOpacity(kShadowOpacity);
        copy->setColor(plat::core::Color3B(0, 0, 0));
    }
}

void CMover2D::UpdateShadow() {
    CShaderSpriteColor* copy = ShowShadowNode();
    if (!copy) {
        m_pShadowShownSprite = nullptr;
        return;
    }
    // The ground layer does not pass on the mover's node scale, so it is multiplied in here:
    // m_fScale 1.5 with getScale() 2 gives 3.0.
    const float scale = m_fScale * getScale();
    ApplyTexture(copy, m_pSprPack, m_pSprite, scale);
    // Comes after ApplyTexture, which is handed the full scale, so that the flattened height is
    // the one that stays.
    copy->setScaleY(scale * kShadowSquash);
    copy->UpdateShadowRotation90();
    m_pShadowNode->setSkewX(kShadowSkew);
    // A copy that does not show was given nothing.
    m_pShadowShownSprite = copy->isVisible() ? m_pSprite : nullptr;
    m_fShadowShownScale = scale;
}

// The cheap form of UpdateShadow. ShowShadowNode still runs on each call, so visibility and death
// are followed even while the frame stands still.
void CMover2D::UpdateShadowOfShownFrame() {
    CShaderSpriteColor* copy = ShowShadowNode();
    if (!copy) return;
    // The copy keeps the body's frame while the body keeps it, unless the mover's own scale moved.
    if (m_pShadowShownSprite != m_pSprite || m_fShadowShownScale != m_fScale * getScale()) UpdateShadow();
}

// Returns the copy to be drawn, or null when there is nothing to update. It also changes state: it
// sets the node's visibility and may drop the node for good.
CShaderSpriteColor* CMover2D::ShowShadowNode() {
    if (!m_pShadowNode) return nullptr;
    const CShaderSpriteColor* body = GetNodeSprite();
    // Copied by hand because the node is no child of the mover and does not inherit its
    // visibility.
    m_pShadowNode->setVisible(isVisible() && body && body->isVisible());
    // The slot itself: the set's length and table pointer lie a cache line past its values.
    if (m_attr.GetSlotValue(ATTR_HP) <= 0 && !IsPet() && !IsBattleMatchChar()) {
        if (m_nClassType == OBJTYPE_MOVER) {
            // A fallen monster's shadow goes for good.
            m_pShadowNode->removeFromParent();
            m_pShadowNode->release();
            // With the pointer null, later calls leave at the top until CreateShadow builds a new
            // node.
            m_pShadowNode = nullptr;
            return nullptr;
        }
        // Other kinds are only hidden. Visibility is worked out anew on each call, so the shadow
        // returns once HP is above 0.
        m_pShadowNode->setVisible(false);
    }
    // The child count is checked because front() on an empty list is undefined. The cast below
    // relies on CreateShadow adding the colour copy as the first child.
    if (!isVisible() || !m_pShadowNode->isVisible() || m_pShadowNode->getChildrenCount() == 0) return nullptr;
    return static_cast<CShaderSpriteColor*>(m_pShadowNode->getChildren().front());
}

// ---- looks --------------------------------------------------------------------------------------------

std::string CMover2D::GetBaseAvatarMotionString(int motion) {
    switch (motion) {
    case 10:
    case 12:
    case 20: return "stop";
    case 11:
    case 13: return "walk";
    case 14:
    case 15:
    case 16:
    case 21:
    case 24:
    case 25:
    case 26: return "atk";
    case 18: return "dmg";
    case 19: return "dead";
    default: return "";
    }
}

// Only standing and walking have names here; every other motion gives an empty string, which
// callers must expect.
std::string CMover2D::GetRideBaseMotionString(int motion) {
    switch (motion) {
    case 10:
    case 12: return "stop";
    case 11:
    case 13: return "walk";
    default: return "";
    }
}

// Personas use the fixed names above. Others take the name from their model's label for the
// motion, or an empty string when the manager, model or label is missing.
std::string CMover2D::GetBaseMotionString(int motion) const {
    if (IsPersona()) return GetBaseAvatarMotionString(motion);
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* model = models ? models->GetLabel(GetCategory(), GetIndex()) : nullptr;
    const CSpriteLabel* label = model ? model->GetChild(motion) : nullptr;
    return label ? label->GetName() : std::string();
}

std::string CMover2D::GetAvatarPartsFileName(int motion) const {
    const std::string name = GetBaseMotionString(motion);
    CModelManager2D* models = CModelManager2D::GetInstance();
    std::string file;
    // The persona of the record, else that of a persona buff (kind 833, its value the look).
    CBuffElem* buff = m_nPersona > 0 ? nullptr : const_cast<CBuff&>(m_buff).FindWithKind2(kBuffKindPersona);
    if (models && m_nPersona > 0)
        file = "m_" + models->GetLabelName(4, m_nPersona) + "_" + name + ".bin";
    else if (models && buff)
        file = "m_" + models->GetLabelName(4, buff->GetRecordValue()) + "_" + name + ".bin";
    // The lord of a siege guild wears the lord's sheets.
    if (IsPlayer()) {
        const auto* player = static_cast<const CUser2D*>(this);
        // Runs last and so replaces a persona's file: for a persona in motion 11 the result is
        // "m_m_siege_lord_walk.bin".
        if (player->GetSiegeType() == 1 && player->IsGuildLeader()) file = "m_m_siege_lord_" + name + ".bin";
    }
    return file;
}

// Works out a playback factor where 1.0 is the sheet's own pace. Motions and movers that no branch
// covers keep 1.0.
void CMover2D::CalcMotionSpeed() {
    float speed = 1.0f;
    const int motion = GetBaseMotion();
    const PropMover* prop = GetPropMover(true);
    if ((motion == MTI_WALK || motion == MTI_WALK_COMBAT) && !IsMorph()) {
        if (IsPlayer() || IsMonster() || IsPet()) {
            const int base = prop ? prop->moveSpeed : 0;
            // A velocity of 200 over a base of 100 plays the walk at 2.0. A missing or zero base
            // gives 0.1 and avoids a division by zero.
            speed = base != 0 ? static_cast<float>(m_attr.GetVelocity() / base) : 0.1f;
        }
    } else if ((motion >= 14 && motion <= 16) || (motion >= 23 && motion <= 27)) {
        if (IsPlayer()) {
            CModelManager2D* models = CModelManager2D::GetInstance();
            CSprPack* pack =
                models ? models->LoadSprPackByThread(GetCategory(), GetPrimaryIndex(), motion, GetPromotion() - 1, -1)
                       : nullptr;
            const SprSection* section = pack ? pack->GetSection(0) : nullptr;
            const double attackSpeed = m_attr.GetAttackSpeed();
            const float rate = pack ? pack->GetFramePer(1.0f) : 0;
            // Frames over rate is the sheet's own length, and attackSpeed acts as the wanted
            // length: 12 frames at rate 10 last 1.2, so 0.6 gives 2.0. Until the pack and its
            // section are there the factor stays 1.0.
            if (section && rate > 0 && attackSpeed > 0)
                speed = static_cast<float>(section->wFrameCount / rate / attackSpeed);
        } else if (IsMonster()) {
            const int base = prop ? prop->attackSpeed : 0;
            // For monsters a larger value plays faster, the reverse of the player's branch above.
            speed = base != 0 ? static_cast<float>(m_attr.GetValue(12) / base) : 0.1f;
        }
    }
    // The floor of 0.1 keeps a zero or negative speed from freezing the animation.
    m_animation.SetAniSpeed(std::max(speed, 0.1f));
}

// With checkOption false the answer is the bare state. With true, the client's options can hide
// it, with separate switches for the player's own character and for others; without options
// nothing is hidden.
bool CMover2D::IsTransForm(bool checkOption) const {
    if (m_nTransFormKind <= 0) return false;
    if (!checkOption) return true;
    CClientOption* options = CClientOption::GetInstance();
    if (!options) return true;
    return !(IsActiveObj() ? options->m_hideMyTransForm : options->m_hideOtherTransForm);
}

void CMover2D::SetSpriteColor() {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return;
    // A morph wins over a transformation, so a mover with both takes the colour of its current
    // index.
    const bool transform = !IsMorph() && IsTransForm(true);
    m_dwColor = models->GetColor(GetCategory(), transform ? m_nTransFormKind : GetIndex(), 11);
    if (CShaderSpriteColor* body = GetNodeSprite()) body->ClearOriginColorFixed();
}

// ---- labels -------------------------------------------------------------------------------------------

int CMover2D::GetNameHeight() {
    int height = CCtrl2D::GetNameHeight();
    // A persona's name rides over its avatar sheet: the first frame of slot 4's row pack.
    if (m_pPartsMap && IsPersona()) {
        const int entry = PartsMap::Entry(GetEquipToRenderable(4), IsRiding() ? 1 : 0, GetBaseMotion());
        CSprPack* pack = entry >= 0 ? m_pPartsMap->m_apRowPack[entry] : nullptr;
        // A first frame 80 high gives 90; riding and a shown HP bar add 15 each, up to 120. If the
        // entry is negative or its pack or frame is missing, the control's own height stays.
        if (const CSprite* first = pack ? pack->GetCheckAt(0) : nullptr) height = first->m_wHeight + 10;
    }
    if (IsRiding()) height += 15;
    if (m_bHpBarView) height += 15;
    return height;
}

// GetNameHeight is unscaled, and the scale is applied here once: 120 at scale 1.5 becomes 180.
int CMover2D::GetNameLabelHeight() {
    return static_cast<int>(static_cast<float>(GetNameHeight()) * getScale());
}

// Stacks the balloon over whatever is shown: a name height of 90, a visible label 20 high and an
// icon give 90 + 30 + 50 = 170.
int CMover2D::GetSpeechBallonHeight() {
    int height = GetNameHeight();
    if (m_pNameLabel && m_pNameLabel->isVisible())
        height += static_cast<int>(m_pNameLabel->getContentSize().height) + 10;
    if (GetMoverIcon() != -1) height += 50;
    return height;
}

// Positions come first, then visibility. For movers that are neither pet nor monster the label is
// only ever hidden here, never shown, so showing it again is left to other code.
void CMover2D::RenderText() {
    if (!m_pZone || !m_pNameLabel) return;
    // The label rides over the head of the frame shown (its sheet may have come after the label).
    int height = GetNameLabelHeight();
    if (IsMonster() || IsPet()) height += GetHeightMax();
    // Set only when they change: a standing mover's labels keep their transforms and their draws.
    SetPositionOf(m_pNameLabel, plat::core::Vec2(0, static_cast<float>(height)));
    if (m_pGuildLabel) SetPositionOf(m_pGuildLabel, plat::core::Vec2(0, static_cast<float>(GetGuildLabelHeight())));
    if (!m_pZone->IsNameView() || IsDisappear()) {
        SetVisibleOf(m_pNameLabel, false);
        return;
    }
    if (IsPet()) {
        SetVisibleOf(m_pNameLabel, IsMyPet());
        return;
    }
    if (IsMonster()) {
        const PropMover* prop = GetPropMover(true);
        const int kind = prop ? prop->GetFloorEffectKind() : 0;
        // Kinds 12 and 13 show their name at all times, other monsters only while selected. A
        // missing prop counts as kind 0.
        SetVisibleOf(m_pNameLabel, kind == 12 || kind == 13 || CZone2D::GetSelectObj() == static_cast<CCtrl2D*>(this));
    }
}

void CMover2D::RenderHPBar() {
    if (IsPet()) return;
    CMover2D* active = GetActiveMover();
    // The bar is wanted when this mover targets the player's character or m_bHpBarView is set. The
    // test against 0 keeps a mover without a target from matching.
    const bool wanted = IsLive() && !IsBattleMatchChar() &&
                        ((active && m_idTarget != 0 && m_idTarget == active->GetId()) || m_bHpBarView);
    if (!wanted) {
        if (m_pHpBar) {
            m_pHpBar->removeFromParent();
            m_pHpBar = nullptr;
        }
        return;
    }
    CZoneInstance* instance = m_pZone ? m_pZone->GetZoneInstance() : nullptr;
    const bool battleMatch = m_pZone && m_pZone->IsBattleMatchInstance();
    const bool tower = instance && instance->IsInfinityTowerInstance();
    // The call that builds the bar leaves it hidden and returns; the next call decides on showing
    // it and fills the gauge.
    if (!m_pHpBar) {
        const std::string dir = MakePathWithDir(PrefixPath::gui, "progress_bar/", true);
        plat::scene::Sprite* bar = CFactoryControl::MakeSprite(dir + "first_strike_hp_back.png", plat::core::Vec2(0, 0),
                                                               plat::core::Vec2(0, 0));
        plat::scene::Sprite* progress = CFactoryControl::MakeSprite(dir + "first_strike_hp_prgs.png",
                                                                    plat::core::Vec2(1, 1), plat::core::Vec2(0, 0));
        if (!bar || !progress) return;
        bar->addChild(progress, 0, kHpProgressTag);
        // The full size is kept because the gauge is cut from it on each update.
        m_sizeHpBar = progress->getContentSize();
        bar->setName(kHpBarName);
        bar->setAnchorPoint(plat::core::Vec2(0, 0));
        const float labelWidth = m_pNameLabel ? m_pNameLabel->getContentSize().width : 0;
        // Centres the bar on the label: a label 100 wide and a bar 60 wide give x = 20.
        bar->setPosition(plat::core::Vec2((labelWidth - bar->getContentSize().width) / 2, -8));
        bar->setVisible(false);
        // In the tower a mover that cannot be hunted carries the bar itself, centred at name
        // height, instead of on its label.
        if (tower && !IsHuntable(false)) {
            bar->setPosition(
                plat::core::Vec2(-bar->getContentSize().width / 2, static_cast<float>(GetNameHeight()) * getScale()));
            addChild(bar);
        } else if (m_pNameLabel) {
            m_pNameLabel->addChild(bar);
        } else {
            // Without a label there is no parent. m_pHpBar stays null, so the next call tries
            // again.
            return;
        }
        m_pHpBar = bar;
        return;
    }
    if (IsSummon() && battleMatch) {
        m_pHpBar->setVisible(false);
        return;
    }
    // Outside a battle match or the tower the bar exists but stays hidden.
    if (!battleMatch && !tower) {
        m_pHpBar->setVisible(false);
        return;
    }
    m_pHpBar->setVisible(true);
    auto* progress = static_cast<plat::scene::Sprite*>(m_pHpBar->getChildByTag(kHpProgressTag));
    if (progress)
        CScript::SetGaugeRect(progress, m_sizeHpBar, static_cast<int>(m_attr.GetValue(ATTR_HP)),
                              static_cast<int>(m_attr.GetMaxHP()), false, 0);
}

// An event icon beats a quest mark, which beats the NPC function: event 1 gives 16, mark 4 gives
// 3, function 6 gives 11. -1 means no icon.
int CMover2D::GetMoverIcon() const {
    if (m_nEventIcon != 0) return m_nEventIcon + 15;
    if (m_nQuestMark != 0) return m_nQuestMark - 1;
    if (m_nNpcFunction != 0 && m_nNpcFunction != kNpcNoIcon) return m_nNpcFunction + 5;
    return -1;
}

void CMover2D::RenderMoverIcon(float dt) {
    int height = GetMoverIconHeight();
    // The flag spares movers that never had an icon the search through their children. It is
    // cleared below when the child turns out to be gone.
    plat::scene::Node* iconNode = m_bIconChildMade ? getChildByTag(kIconTag) : nullptr;
    if (!iconNode) m_bIconChildMade = false;
    int icon = -1;
    if (IsLive()) {
        icon = GetMoverIcon();
        // The auction's keeper shows no icon while the auction contents are off.
        if (IsPeaceful() && m_nNpcFunction == kNpcAuction) {
            const CUserAddInfo* info = CUserAddInfo::m_pInstance;
            if (!info || !info->GetAuctionContentsUse()) icon = -1;
        }
        // The minimap is told only when the number changes, not on every call.
        if (icon != m_nIconShown) {
            m_nIconShown = icon;
            // The minimap marks the mover by its icon.
            if (IMinimapListener* minimap = CRegistered<IMinimapListener>::Find()) minimap->OnObjChanged(this);
        }
        if (icon == -1) {
            if (iconNode) SetVisibleOf(iconNode, false);
        } else {
            if (IsMonster() || IsPlayer()) height -= 10;
            CSprite* frame = m_pspMoverIcon ? m_pspMoverIcon->GetCheckAt(icon) : nullptr;
            auto* sprite = static_cast<plat::scene::Sprite*>(iconNode);
            // The pack is loaded by thread, so the sprite is made only once both the frame and the
            // texture are there; until then each call tries again.
            if (!sprite && frame && m_pspMoverIcon->GetTexture()) {
                sprite = plat::scene::Sprite::create();
                if (sprite && !IsPlayerSimilar()) {
                    addChild(sprite, kIconTag, kIconTag);
                    m_bIconChildMade = true;
                }
            }
            if (sprite && frame && m_pspMoverIcon->GetTexture()) {
                sprite->setVisible(true);
                ApplyTextureWithSprPack(sprite, m_pspMoverIcon, frame, 1.0f);
                sprite->setPositionY(static_cast<float>(height));
                // Icon 16 keeps its number, which the minimap listener has been told of, but its
                // sprite stays hidden.
                sprite->setVisible(icon != kHiddenEventIcon);
            }
        }
    } else if (iconNode) {
        SetVisibleOf(iconNode, false);
    }
    plat::scene::Node* arrow = m_bArrowChildMade ? getChildByTag(kGuideArrowTag) : nullptr;
    if (!arrow) m_bArrowChildMade = false;
    CMover2D* active = GetActiveMover();
    // Only players up to level 10 see the arrow, and only over icons 0, 1, 3 and 4, which are the
    // begin and complete marks. The in-progress mark gives icon 5 and no arrow.
    const bool guide = IsLive() && active && active->GetLevel() <= kGuideArrowLevel &&
                       (icon == 0 || icon == 1 || icon == 3 || icon == 4);
    if (guide) {
        // For monsters and players this comes on top of the 10 already taken off for the icon, so
        // their arrow sits 20 below the icon height.
        if (IsMonster() || IsPlayer()) height -= 10;
        if (!arrow) {
            arrow = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "ui_guide_arrow_03_south.png", true),
                                                plat::core::Vec2(0, 0), plat::core::Vec2(0.5f, 0));
            if (arrow) {
                addChild(arrow, kGuideArrowTag, kGuideArrowTag);
                m_bArrowChildMade = true;
            }
        }
        m_fIconWave += dt * kIconWaveSpeed;
        if (m_fIconWave > kIconWavePeriod) m_fIconWave = 0;
        // Swings the arrow 7 above and below its height: a wave of 1.57 is the top, 4.71 the
        // bottom.
        if (arrow) arrow->setPositionY(static_cast<float>(height) + kIconWaveHeight * std::sin(m_fIconWave));
    } else if (arrow) {
        // m_bArrowChildMade is still set here; the next call finds no child and clears it.
        arrow->removeFromParent();
    }
}

void CMover2D::LoadMoverSpritePack() {
    // Calls after the first successful one do nothing. After a failed load the pointer is still
    // null, so the next call tries again.
    if (m_pspMoverIcon) return;
    m_pspMoverIcon =
        CSprPack::LoadByThread(MakePathWithDir(PrefixPath::gui, "sprite/ui_movericon.bin", true).c_str(), false, false);
    if (!m_pspMoverIcon)
        CLogText::LogMobile(plat::core::kWarn, "mover: the icon pack sprite/ui_movericon.bin is missing");
}

void CMover2D::FreeMoverSpritePack() {
    if (!m_pspMoverIcon) return;
    m_pspMoverIcon->release();
    // Must be null after the release: RenderMoverIcon tests it before drawing, and
    // LoadMoverSpritePack loads again only when it is null.
    m_pspMoverIcon = nullptr;
}
