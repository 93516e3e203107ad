// What a player shows over and around its body each frame: its visibility and opacity, the PvP mark,
// its name and guild labels, the set-item aura, the legacy item's effect with its two fires and the
// treasure-map effect; and the height of the player's speech balloon.
#include <algorithm>
#include <cmath>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropSetItem.h"
#include "item/Item.h"
#include "platform/scene/actions.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

// The lowest z order used among these effects, so the mark lies beneath them.
constexpr int kPvpMarkZ = -1000;
// The two aura numbers serve as child tag and as z order. 55 puts the front aura just above the
// legacy effect's upper place (54), and 3 puts the back aura under its lower one (10).
constexpr int kSetAuraFrontTag = 55;
constexpr int kSetAuraBackTag = 3;
constexpr int kTreasureZ = 81;
constexpr int kLegacyFireZ = 10;
constexpr int kLegacySlot = 14;
constexpr int kCustomIconTag = 103;
constexpr int kFadeActionTag = 10;

// Where the legacy fires burn, by the direction the player faces (0..7): the left and right fire's
// position and emission angle.
struct FirePlace {
    float lx, ly, langle, rx, ry, rangle;
};
// Directions 1 and 5 give both fires the same place and angle, so they burn as one flame.
// Directions 3 and 7 use the same two places with left and right exchanged.
constexpr FirePlace kFirePlaces[8] = {
    {-30, 55, 125, 0, 45, 305}, {-20, 65, 170, -20, 65, 170}, {5, 65, 70, -30, 55, 180}, {20, 65, 10, -20, 65, 170},
    {30, 65, 0, -5, 65, 120},   {20, 65, 10, 20, 65, 10},     {0, 55, 200, 20, 70, 30},  {-20, 65, 170, 20, 65, 10},
};

// Works one way: it can hide a visible node, but a node that is already hidden stays hidden even
// when show is true.
void ShowIfVisible(plat::scene::Node* node, bool show) {
    if (node && node->isVisible()) node->setVisible(show);
}

} // namespace

// ---- visibility -----------------------------------------------------------------------------------

void CUser2D::UpdateOpacity() {
    const CUser2D* active = GetActiveUser();
    // Players of another race are left as they are by this call. The active player itself, and
    // everyone while there is no active player, goes on to the update.
    if (active && active != this && GetRace() != active->GetRace()) return;
    UpdateSprVisible(true);
}

// Settles visibility in order of strength: invisibility first, then the client's option to hide
// players, then the limit on drawn players. The flag is handed to that limit, and it also decides
// whether a player hidden by the option is updated at all.
void CUser2D::UpdateSprVisible(bool flag) {
    int bodyOpacity = 255, shadowOpacity = 255;
    bool hidden = false;
    if (IsInvisible()) {
        // The active player still sees itself when invisible, faintly, at 50 of 255 with the
        // shadow at 80. For the others the whole node is hidden, labels and effects included.
        if (IsActiveObj()) {
            bodyOpacity = 50;
            shadowOpacity = 80;
        } else {
            hidden = true;
        }
    } else if (IsCover()) {
        bodyOpacity = 130;
        shadowOpacity = 80;
    }
    if (hidden) {
        setVisible(false);
        return;
    }
    CShaderSpriteColor* body = GetNodeSprite();
    CClientOption* options = CClientOption::GetInstance();
    const bool selected = CZone2D::GetSelectObj() == static_cast<CCtrl2D*>(this);
    auto showParts = [&](bool show) {
        if (body) body->setVisible(show);
        ShowIfVisible(m_pShadowSprite, show);
        ShowIfVisible(m_pShadowNode, show);
        ShowIfVisible(m_pWeaponTrack, show);
        m_bSprVisible = show;
    };
    if (!options || !options->IsPlayerHide(this)) {
        setVisible(true);
        // While the tagged fade action runs on the body, the opacity belongs to it. Writing 255 or
        // 130 below would break the fade on each call.
        if (body && body->getActionByTag(kFadeActionTag)) return;
        bool show = true;
        // The active player and the selected one are not put to the count, so they are shown
        // whatever its answer.
        if (!IsActiveObj() && !selected && options) show = options->IsRenderRaceCount(flag);
        if (!show) {
            const CObj2D* active = CObj2D::m_pActiveObj;
            // A player the count leaves out is shown after all when it targets the active object.
            // The test against 0 keeps a player without a target from matching an object whose id
            // is 0.
            if (active && m_idTarget != 0 && m_idTarget == active->GetId()) show = true;
            if (m_pZone && m_pZone->IsBibleWar() && m_pBibleEffect) show = true;
        }
        showParts(show);
        if (body) body->setOpacity(static_cast<uint8_t>(bodyOpacity));
        if (m_pShadowSprite) m_pShadowSprite->setOpacity(static_cast<uint8_t>(shadowOpacity));
        if (m_pShadowNode) m_pShadowNode->setOpacity(static_cast<uint8_t>(shadowOpacity));
    } else if (flag) {
        // Only the body parts are switched here. The node's own visibility is not touched, so this
        // does not hide its other children, such as the labels.
        showParts(selected);
    }
}

// ---- body pack and footprint ----------------------------------------------------------------------

CSprPack* CUser2D::LoadSprPack(int category, int index, int motion) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models) return nullptr;
    // No buff record names a mover index to morph into (the item table has no such field): the
    // promotion's variant always holds.
    const int variant = std::max(0, GetPromotion() - 1);
    // The transformed look is rendered in addition: the ordinary body pack is still requested and
    // returned.
    if (m_nTransFormKind != 0) RenderTransForm(category, index, motion);
    return models->LoadSprPackByThread(category, index, motion, variant, -1);
}

void CUser2D::DrawCollision(bool draw) {
    if (!m_pSprite || !m_pZone) return;
    // Only drawing is refused for a dead player. A call with draw false still reaches the zone, so
    // a footprint drawn while the player lived can be taken away.
    if (draw && IsDeath()) return;
    const CVector3& at = GetPosition();
    m_pZone->DrawCtrlCollision(CPoint3(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.z)), draw);
}

// ---- PvP mark -------------------------------------------------------------------------------------

void CUser2D::MakePvpModeSprite() {
    if (m_pPvpModeSprite) return;
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* pack = models ? models->LoadSprPackWithFileName("s_pvpdown.bin", false, true) : nullptr;
    // A pack that could not be loaded is passed on as null, and only the created sprite is tested.
    // The pointer then stays null, so a later call tries again.
    m_pPvpModeSprite = CAniSpritePack::CreateWithSprPack(pack, 0, true, false, false);
    if (!m_pPvpModeSprite) return;
    m_pPvpModeSprite->Play();
    addChild(m_pPvpModeSprite, kPvpMarkZ);
}

void CUser2D::UpdatePvpModeSprite(float dt) {
    if (!m_pPvpModeSprite) return;
    if (IsPVPEnvironment() && m_bPVPMode) {
        m_pPvpModeSprite->setVisible(true);
        // The animation is advanced here only while the mark is shown; outside PvP it is hidden
        // and gets no update from this method.
        m_pPvpModeSprite->OnUpdate(dt);
    } else {
        m_pPvpModeSprite->setVisible(false);
    }
}

// ---- labels ---------------------------------------------------------------------------------------

void CUser2D::RenderText() {
    if (!m_pZone) return;
    auto show = [](plat::scene::Node* node, bool on) {
        if (node) node->setVisible(on);
    };
    // A zone without name view overrides everything below, the selection included.
    if (!m_pZone->IsNameView()) {
        show(m_pNameLabel, false);
        show(m_pGuildLabel, false);
        show(m_pWantedLabel, false);
        return;
    }
    CClientOption* options = CClientOption::GetInstance();
    // Without the options object the names count as switched off.
    const bool names = options && options->IsOptionBit(OPTION_BIT_NAME);
    show(m_pNameLabel, names);
    show(m_pGuildLabel, names);
    if (names) {
        if (m_pNameLabel) m_pNameLabel->setPosition(plat::core::Vec2(0, static_cast<float>(GetNameLabelHeight())));
        const plat::core::Vec2 guild(0, static_cast<float>(GetGuildLabelHeight()));
        if (m_pGuildLabel) m_pGuildLabel->setPosition(guild);
        if (m_pWantedLabel) m_pWantedLabel->setPosition(guild);
    }
    // Hidden on each call and shown again only by the last line, so the label disappears as soon
    // as the player is deselected or is no longer wanted.
    show(m_pWantedLabel, false);
    const CUser2D* active = GetActiveUser();
    const bool selected = CZone2D::GetSelectObj() == static_cast<CCtrl2D*>(this);
    // For the own race, or without an active player, selecting a player brings up its name and
    // guild even when the name option is off.
    if (!active || GetRace() == active->GetRace()) {
        if (selected) {
            show(m_pNameLabel, true);
            show(m_pGuildLabel, true);
        }
        return;
    }
    // For another race the option no longer counts: the name shows only while the player is
    // selected and the guild not at all. That frees the guild's place for the wanted label, which
    // was moved to the same position above.
    show(m_pGuildLabel, false);
    show(m_pNameLabel, selected);
    if (selected && m_bTierWanted) show(m_pWantedLabel, true);
}

// Adds 20 to the mover's height to clear the guild label: a height of 100 becomes 120. The label's
// visibility is what RenderText last set, so the balloon follows the name option and the
// selection.
int CUser2D::GetSpeechBallonHeight() {
    int height = CMover2D::GetSpeechBallonHeight();
    if (m_pGuildLabel && m_pGuildLabel->isVisible() && !m_pGuildLabel->getString().empty()) height += 20;
    return height;
}

void CUser2D::ClearCustomIcon() {
    if (m_pNameLabel && m_pNameLabel->getChildByTag(kCustomIconTag))
        m_pNameLabel->removeChildByTag(kCustomIconTag, true);
}

// ---- body effects -----------------------------------------------------------------------------------

void CUser2D::Render(float dt) {
    // A player hidden as a whole skips the mover's rendering as well as the aura.
    if (!isVisible()) return;
    CMover2D::Render(dt);
    RenderSetItemAura();
}

void CUser2D::RenderSetItemAura() {
    if (!m_pPartsMap) return;
    CClientOption* options = CClientOption::GetInstance();
    auto hide = [](CAniSpritePack* aura) {
        if (!aura) return;
        aura->setVisible(false);
        aura->Stop();
    };
    // Hidden auras are stopped but stay attached, so PlaySetAura can start them again without
    // loading their packs anew.
    if ((options && options->IsPlayerEffectHide(nullptr, this)) || m_nFullSetItemEffect < 1 || IsDeath()) {
        hide(m_pSetAuraFront);
        hide(m_pSetAuraBack);
        return;
    }
    CPropSetItem* sets = CPropSetItem::GetInstance();
    const PropSetItem* row = sets ? sets->GetPropSetItem(m_nFullSetItemEffect) : nullptr;
    if (!row) return;
    PlaySetAura(m_pSetAuraFront, m_nSetAuraFront, row->auraEffect1, kSetAuraFrontTag);
    PlaySetAura(m_pSetAuraBack, m_nSetAuraBack, row->auraEffect2, kSetAuraBackTag);
}

// Keeps one aura child in step with the wanted number. Both references are the caller's members:
// aura receives the created sprite, and shown remembers which number its pack belongs to. A number
// of 0 changes nothing.
void CUser2D::PlaySetAura(CAniSpritePack*& aura, int& shown, int number, int tag) {
    if (number == 0) return;
    CModelManager2D* models = CModelManager2D::GetInstance();
    // The tag lookup, not the pointer, decides whether an aura must be created, so a second child
    // with the same tag is not added.
    if (!getChildByTag(tag)) {
        aura = CAniSpritePack::CreateWithSprPack(models ? models->LoadSprPack(3, number, -1, -1, -1) : nullptr, 0, true,
                                                 true, false);
        if (!aura) return;
        shown = number;
        addChild(aura, tag, tag);
    } else if (aura) {
        aura->SetScheduler(true);
    }
    if (!aura) return;
    aura->Play();
    // A changed number swaps the pack inside the existing sprite. After a creation above shown
    // already equals number, so the pack is not loaded twice.
    if (shown != number) {
        aura->Reset();
        aura->SetSpritePack(models ? models->LoadSprPack(3, number, -1, -1, -1) : nullptr);
        shown = number;
        aura->Play();
    }
}

// Takes down the effect and both fires. RenderLegacy reads the null pointers as the sign to build
// them again, so each must be cleared along with its node.
void CUser2D::LegacyEffectRemove() {
    if (m_pLegacyEffect) {
        m_pLegacyEffect->Stop();
        m_pLegacyEffect->removeFromParentAndCleanup(true);
        m_pLegacyEffect = nullptr;
    }
    for (plat::scene::ParticleSystem** fire : {&m_pLegacyFireLeft, &m_pLegacyFireRight}) {
        if (!*fire) continue;
        (*fire)->removeFromParent();
        *fire = nullptr;
    }
}

// Brings the legacy effect in line with the equipped item on each call: it removes everything when
// the effect may not show, rebuilds it when the item's file changes, and otherwise only turns it
// to the player's direction and adjusts the fires.
void CUser2D::RenderLegacy(float) {
    if (!m_pPartsMap) return;
    CClientOption* options = CClientOption::GetInstance();
    CBag* equipment = GetEquipment();
    CItem* legacy = equipment ? equipment->GetItemAt(kLegacySlot) : nullptr;
    // A slot object that is empty or has index 0 counts as no item, so the code below can rely on
    // a real index.
    if (legacy && (legacy->IsEmpty() || legacy->GetIndex() == 0)) legacy = nullptr;
    if ((options && options->IsPlayerEffectHide(nullptr, this)) || m_bHideLegacy || IsDeath() || !legacy ||
        legacy->IsExpireTimeOver()) {
        LegacyEffectRemove();
        return;
    }
    // The effect has a section per facing of the body (eight).
    int dir = DirToSection(GetDirection());
    CConfig* config = CConfig::GetInstance();
    // Low devices use only the odd sections: 0 becomes 1, 6 becomes 7. This comes before the
    // choice of z, so a direction of 4 is treated as 5 and gets z 54 instead of 10.
    if (config && config->IsLowDevice() && dir >= 0 && dir < 8 && dir % 2 == 0) dir += 1;
    const int z = (dir == 2 || dir == 3 || dir == 4) ? 10 : 54;
    CModelManager2D* models = CModelManager2D::GetInstance();
    const std::string file = (models ? models->GetLabelName(4, legacy->GetIndex()) : std::string()) + ".bin";
    // Another item means another pack and colour, so the old effect and fires go and are created
    // afresh further down in this same call.
    if (file != m_strLegacyEffectFile) {
        m_strLegacyEffectFile = file;
        LegacyEffectRemove();
    }
    // Starts two independent loops: a glow that rises and fades in 5 seconds, and a slow bob
    // between y -12 and y -5 that takes 3 seconds.
    auto endless = [](CAniSpritePack* effect) {
        using namespace plat::scene;
        effect->runAction(
            RepeatForever::create(Sequence::create(FadeIn::create(2.5f), FadeOut::create(2.5f), nullptr)));
        effect->runAction(RepeatForever::create(
            Sequence::create(EaseSineIn::create(MoveTo::create(1.5f, plat::core::Vec2(0, -12))),
                             EaseSineIn::create(MoveTo::create(1.5f, plat::core::Vec2(0, -5))), nullptr)));
    };
    if (m_pLegacyEffect) {
        // The loops are started again only when none is running; without the test each call would
        // stack another pair on the sprite.
        if (m_pLegacyEffect->getNumberOfRunningActions() == 0) endless(m_pLegacyEffect);
        m_pLegacyEffect->SetScheduler(true);
        m_pLegacyEffect->SetSection(dir);
        m_pLegacyEffect->Play();
        m_pLegacyEffect->setLocalZOrder(z);
    } else {
        // The mask keeps the 24 colour bits. A colour of 0 stands for none and becomes white,
        // which leaves the sprite untinted; black would make it vanish under the additive blend
        // below.
        unsigned colour = models ? models->GetColor(4, legacy->GetIndex(), 0) & 0xFFFFFF : 0;
        if (colour == 0) colour = 0xFFFFFF;
        CSprPack* pack = models ? models->LoadSprPackWithFileName(file, false, true) : nullptr;
        m_pLegacyEffect = CAniSpritePack::CreateWithSprPack(pack, 0, true, true, false);
        if (m_pLegacyEffect) {
            m_pLegacyEffect->SetSection(dir);
            addChild(m_pLegacyEffect, z);
            m_pLegacyEffect->Play();
            // Starting at 0 lets the first fade-in rise from nothing instead of jumping.
            m_pLegacyEffect->setOpacity(0);
            // Splits the colour into its bytes: 0xFF8000 becomes red 255, green 128, blue 0.
            m_pLegacyEffect->setColor(plat::core::Color3B((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
            m_pLegacyEffect->setBlendFunc(plat::scene::BlendFunc{plat::scene::kBlendOne, plat::scene::kBlendOne});
            endless(m_pLegacyEffect);
        }
    }
    // Each fire is created on its own, so one that failed is tried again on the next call while
    // the other burns on.
    for (int side = 0; side < 2; ++side) {
        plat::scene::ParticleSystem*& fire = side == 0 ? m_pLegacyFireLeft : m_pLegacyFireRight;
        if (fire) continue;
        fire = plat::scene::ParticleFire::createWithTotalParticles(200);
        if (!fire) continue;
        fire->setTexture(CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "particles/fire.png", true).c_str(), 8));
        fire->setLife(1.2f);
        fire->setStartSize(1);
        fire->setStartSizeVar(5);
        // This angle, the position and the z order are only starting values; the end of this
        // method replaces them from kFirePlaces and z before it returns.
        fire->setAngle(side == 0 ? 10.0f : 170.0f);
        fire->setAngleVar(45);
        fire->setPosition(plat::core::Vec2(0, 0));
        fire->setPosVar(plat::core::Vec2(10, 10));
        addChild(fire, kLegacyFireZ);
    }
    if (m_pLegacyEffect) {
        // The flames breathe with the glow: opacity 255 gives a life of about 1.22 seconds, 155
        // about 0.66, and at 36 it reaches 0.
        for (plat::scene::ParticleSystem* fire : {m_pLegacyFireLeft, m_pLegacyFireRight})
            if (fire) fire->setLife(m_pLegacyEffect->getOpacity() / 180.0f - 0.2f);
        // Only the first row node that exists is looked at. When it is translucent the glow is
        // capped at 155, so it does not outshine a faded body. The fires' life was set just
        // before, from the uncapped value.
        for (CShaderSpriteColor* row : m_pPartsMap->m_apRowNode) {
            if (!row) continue;
            if (row->getOpacity() != 255 && m_pLegacyEffect->getOpacity() > 155) m_pLegacyEffect->setOpacity(155);
            break;
        }
    }
    // A direction outside 0..7 falls back to the first place, which keeps the index inside the
    // table.
    const FirePlace& place = kFirePlaces[dir >= 0 && dir < 8 ? dir : 0];
    if (m_pLegacyFireLeft) {
        m_pLegacyFireLeft->setPosition(plat::core::Vec2(place.lx, place.ly));
        m_pLegacyFireLeft->setAngle(place.langle);
        m_pLegacyFireLeft->setLocalZOrder(z);
    }
    if (m_pLegacyFireRight) {
        m_pLegacyFireRight->setPosition(plat::core::Vec2(place.rx, place.ry));
        m_pLegacyFireRight->setAngle(place.rangle);
        m_pLegacyFireRight->setLocalZOrder(z);
    }
}

void CUser2D::AddTreasureEffect() {
    // The one-shot effect leaves the player when it ends; the player holds a reference so that it can
    // tell, and forgets it then.
    if (m_pTreasureEffect && (!m_pTreasureEffect->getParent() || !m_pTreasureEffect->GetStatus())) {
        m_pTreasureEffect->removeFromParent();
        m_pTreasureEffect->release();
        m_pTreasureEffect = nullptr;
    }
    // An effect that is still playing is left to finish; the new request is dropped.
    if (m_pTreasureEffect) return;
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* pack = models ? models->LoadSprPackWithFileName("s_treasure_map.bin", false, true) : nullptr;
    m_pTreasureEffect = CAniSpritePack::CreateWithSprPack(pack, 0, false, true, false);
    if (!m_pTreasureEffect) return;
    // Paired with the release above. Without it the sprite could be freed on leaving the player,
    // and the next call would read a dead pointer.
    m_pTreasureEffect->retain();
    addChild(m_pTreasureEffect, kTreasureZ);
    m_pTreasureEffect->Play();
}
