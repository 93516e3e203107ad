/*
 * Builds an effect node from the models of a catalogue entry, places it at a height taken from its
 * owner and decides when it goes. InitEffect comes first, as it stores the owner id and the pack
 * that placing, matching and updating read. SetBuffId then switches the per-frame update on;
 * without it the end handler of the first model node is what removes the effect. The destructor
 * undoes what was counted or listed outside the node.
 */
#include "effects/Effect.h"

#include <algorithm>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "effects/EnvironmentalEff.h"
#include "effects/FactorySfx.h"
#include "effects/ModelNode.h"
#include "platform/core/ref.h"
#include "platform/scene/blend.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "ui/ActionFactory.h"
#include "ui/FactoryControl.h"
#include "ui/NodeHelper.h"
#include "world/Buff.h"
#include "world/Ctrl2D.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"

std::vector<CEffect*> CEffect::m_sameEffectVector;

namespace {
CObj2D* ObjById(unsigned id) {
    CIdMgr* ids = CIdMgr::GetInstance();
    return ids ? ids->GetObj(id) : nullptr;
}
} // namespace

CEffect* CEffect::create() {
    return plat::core::createAutoreleased<CEffect>();
}

void CEffect::InitEffect(int effectId, int motion, CObj2D* owner, int value1, int value2, int) {
    m_dwOwnerId = owner ? owner->GetId() : 0;
    m_nValue1 = value1;
    m_nValue2 = value2;
    // The owner is looked up again by id, so one the id manager does not return leaves the effect
    // unplaced.
    CObj2D* target = ObjById(m_dwOwnerId);

    int direction = 0;
    if (owner && (owner->GetClassType() == OBJTYPE_MOVER || owner->GetClassType() == OBJTYPE_USER))
        direction = static_cast<CMover2D*>(owner)->GetDirection();
    std::vector<CModelNode*> nodes;
    // Without model nodes the pack stays null, and the effect gets no position, tag or glow.
    if (CModelNode::CreateModelNodes(nodes, kEffectModelType, effectId, motion, direction, false) <= 0) return;
    for (CModelNode* node : nodes) addChild(node);
    m_pFirstModelNode = nodes.front();
    // Only the first node's end counts; the other nodes go with the effect, finished or not.
    m_pFirstModelNode->SetEndHandler([this] { removeFromParentAndCleanup(true); });
    // Must be set before SetEffectPosByTarget, which does nothing without a pack.
    m_pSprPack = m_pFirstModelNode->GetSprPack();

    if (target) SetEffectPosByTarget(target);
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (const CSpriteLabel* label = models ? models->GetLabelWithMotion(kEffectModelType, effectId, motion) : nullptr) {
        setScale(label->m_fScale);
        m_bDayNightGlow = label->m_bEnvEffect;
    }
    setTag(kTag);

    if (!m_bDayNightGlow) return;
    if (CEnvironmentalEff* env = CEnvironmentalEff::GetInstance()) {
        env->calcRefEnvTimeSprite(this, -1);
        // Set only when the count was lowered, so that the destructor raises it again by the same
        // one.
        m_bGlowRegistered = true;
    }
    CFactorySfx::AddLightSprite(this);
}

void CEffect::SetEffectPosByTarget(CObj2D* target) {
    if (!target || !m_pSprPack) return;
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* label =
        models ? models->GetLabelWithMotion(m_pSprPack->m_nModelType, m_pSprPack->m_nModelIndex, m_pSprPack->m_nMotion)
               : nullptr;
    if (!label) return;
    const int offset = label->m_nHeightOffset;
    // Multiplying before dividing keeps the integer result exact to the unit: an offset of 50 on a
    // target 90 high gives 4500 / 100 = 45.
    const int y = label->m_bHeightPercent ? offset * target->GetHeight() / 100 : offset;
    setPosition(0, static_cast<float>(y));
}

bool CEffect::FindSameRepeatEffect(CObj2D* owner, int effectId, int motion) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    CSprPack* pack = models ? models->LoadSprPack(kEffectModelType, effectId, motion, -1, -1) : nullptr;
    if (!pack) return false;
    const SprSection* section = pack->GetSection(0);
    if (!section || (section->byPlayMode != 1 && section->byPlayMode != 2)) return false;
    const unsigned ownerId = owner ? owner->GetId() : 0;
    // Packs are compared by address and owners by id, with 0 standing for no owner.
    return std::any_of(m_sameEffectVector.begin(), m_sameEffectVector.end(),
                       [&](const CEffect* e) { return e->m_pSprPack == pack && e->m_dwOwnerId == ownerId; });
}

void CEffect::onEnter() {
    plat::scene::Node::onEnter();
}

void CEffect::onExit() {
    plat::scene::Node::onExit();
}

void CEffect::update(float) {
    if (m_nBuffId == 0) return;
    CObj2D* owner = ObjById(m_dwOwnerId);
    if (!owner) return;
    // A plain OBJTYPE_OBJ owner has no buff list to ask, so the effect fades as if the buff were
    // lost.
    CBuff* buffs = owner->GetClassType() != OBJTYPE_OBJ ? static_cast<CCtrl2D*>(owner)->GetBuff() : nullptr;
    if (buffs && buffs->Find(m_nBuffId, 0)) {
        SetEffectPosByTarget(owner);
        return;
    }
    // The fade acts on this node, and cascading carries its opacity down to the model nodes that
    // draw.
    SetCascadeOpacityEnabledUntilEndNode(this, true);
    plat::scene::Action* fade = CActionFactory::GetInstance()->FadeOut(
        this, kBuffFade, [](plat::scene::Node* node) { node->removeFromParentAndCleanup(true); });
    if (fade) fade->setTag(kFadeTag);
    // Clearing the id and stopping the updates keeps a second fade from starting while this one
    // runs.
    m_nBuffId = 0;
    unscheduleUpdate();
}

void CEffect::SetBuffId(int id) {
    m_nBuffId = id;
    if (id != 0)
        scheduleUpdate();
    else
        unscheduleUpdate();
}

CEffect::~CEffect() {
    unscheduleUpdate();
    if (m_bGlowRegistered)
        if (CEnvironmentalEff* env = CEnvironmentalEff::GetInstance()) env->calcRefEnvTimeSprite(this, +1);
    auto found = std::find(m_sameEffectVector.begin(), m_sameEffectVector.end(), this);
    // FindSameRepeatEffect reads through the listed pointers, so a destroyed effect must not stay
    // among them.
    if (found != m_sameEffectVector.end()) m_sameEffectVector.erase(found);
}
