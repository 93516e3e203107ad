/*
 * Turns requests for effects from the world, the network messages and the hit display into calls
 * on the effect factory, the scene nodes and the hit-number layers. Three classes without fields
 * of their own implement the interfaces, and each call looks up the factory, environment or layer
 * it needs at that moment. InstallWorldEffectsMaker registers one static object of each class, and
 * callers reach this code only through those registrations. The environment's lifetime spans
 * several calls: AttachEnvironment takes a reference that ReleaseEnvironment must give back.
 */
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "effects/EnvironmentalEff.h"
#include "effects/FactorySfx.h"
#include "effects/FloorEffect.h"
#include "effects/FrontEffect.h"
#include "effects/HitEffect.h"
#include "effects/ModelNode.h"
#include "effects/MotionBlur.h"
#include "effects/SfxEmitter.h"
#include "net/ZoneEffects.h"
#include "platform/scene/actions.h"
#include "world/Ctrl2D.h"
#include "world/HitDisplay.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"

namespace {

// The effects the world and the combat model start, made by this floor's factory and layers.
class CWorldEffectsMaker final : public IWorldEffects {
public:
    // Without a factory the request is dropped and the caller is not told, so an effect must not
    // be relied on to drive game logic. The four factory methods after this one keep the same
    // rule.
    void AddSfx(CZone2D* zone, int id, int motion, CObj2D* owner, CObj2D* other, const CVector3& position,
                int attackIndex, int direction, int buffId, bool flag) override {
        if (CFactorySfx* factory = CFactorySfx::GetInstance())
            factory->AddSfx(zone, id, motion, owner, other, position, attackIndex, direction, buffId, flag);
    }
    void AddInstantSfx(CZone2D* zone, int id, const CVector3& position) override {
        if (CFactorySfx* factory = CFactorySfx::GetInstance()) factory->AddInstantSfx(zone, id, position);
    }
    void AddInstantSfxWithSpi(CZone2D* zone, int id, int motion, const CVector3& position) override {
        if (CFactorySfx* factory = CFactorySfx::GetInstance())
            factory->AddInstantSfxWithSpi(zone, id, motion, position);
    }
    void AddItemUseSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                       const CVector3& userPosition, int attackIndex, int direction) override {
        if (CFactorySfx* factory = CFactorySfx::GetInstance())
            factory->AddItemUseSfx(zone, item, target, user, targetPosition, userPosition, attackIndex, direction);
    }
    void AddFakeSkillSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                         const CVector3& userPosition, int attackIndex, int direction) override {
        if (CFactorySfx* factory = CFactorySfx::GetInstance())
            factory->AddFakeSkillSfx(zone, item, target, user, targetPosition, userPosition, attackIndex, direction);
    }

    // Makes every node of the model under one parent and returns the first as the handle. A count
    // of zero or less means nothing was made: the caller gets null, and onEnd is never called.
    CModelNode* AddModelNodes(plat::scene::Node* parent, int type, int index, int motion, int direction, bool skipFirst,
                              bool* namedFiles, std::function<void()> onEnd) override {
        std::vector<CModelNode*> nodes;
        if (CModelNode::CreateModelNodes(nodes, type, index, motion, direction, skipFirst, namedFiles) <= 0)
            return nullptr;
        for (CModelNode* node : nodes) parent->addChild(node);
        // Only the first node carries the end handler, so a model of three nodes reports its end
        // through one handler and not three. The callback is moved, so it is empty here
        // afterwards.
        nodes.front()->SetEndHandler(std::move(onEnd));
        return nodes.front();
    }
    // Shows one named model, for a limited time when seconds is above 0. With 0 or less the node
    // stays until someone else removes it, and the removed callback is never called.
    CModelNode* AddNamedModelNode(plat::scene::Node* parent, const std::string& name, int direction, int z,
                                  float seconds, std::function<void()> removed) override {
        CModelNode* node = CModelNode::CreateModelNode(name, direction, nullptr);
        if (!node) return nullptr;
        node->setPosition(plat::core::Vec2(0, 0));
        parent->addChild(node, z);
        // The sequence runs in order: with 1.5 seconds it waits that long, calls the callback, and
        // then takes the node out of its parent. The callback therefore still runs while the node
        // is attached. The lambda owns the callback because this method has returned long before
        // it is used.
        if (seconds > 0)
            node->runAction(plat::scene::Sequence::create(
                {plat::scene::DelayTime::create(seconds), plat::scene::CallFunc::create([removed = std::move(removed)] {
                     if (removed) removed();
                 }),
                 plat::scene::RemoveSelf::create()}));
        return node;
    }
    // The lookup gives one child at a time, and AddModelNodes can put several under a parent, so
    // it is repeated until no child with the model tag is left. Each pass must detach the child it
    // found, or the loop would not end. Children with other tags stay.
    void RemoveModelNodes(plat::scene::Node* parent) override {
        while (plat::scene::Node* model = parent->getChildByTag(CModelNode::kTag)) model->removeFromParent();
    }

    CFloorEffect* CreateFloorEffect(CMover2D* mover, int index) override {
        CFloorEffect* ring = CFloorEffect::create();
        if (!ring) return nullptr;
        // Indices 12 and 13 take the guard pictures and every other index the blue ones: 12 loads
        // guardbase.png and guardsub.png, 5 loads bluebase.png and bluesub.png. The index itself
        // is handed on unchanged in both cases.
        const bool guard = index == 12 || index == 13;
        ring->SetEffect(
            MakePathWithDir(PrefixPath::gui, guard ? "flooreffect/guardbase.png" : "flooreffect/bluebase.png"),
            MakePathWithDir(PrefixPath::gui, guard ? "flooreffect/guardsub.png" : "flooreffect/bluesub.png"), index,
            mover);
        return ring;
    }
    CFloorEffect* CreatePetFloorEffect(CMover2D* pet) override { return CFloorEffect::CreatePetEffect(pet); }
    void DestroyFloorEffect(CFloorEffect* ring) override {
        if (ring) ring->Destroy();
    }
    void SetFloorEffectVisible(CFloorEffect* ring, bool visible) override {
        // Touches the node only when its visibility really changes, so it can be called repeatedly
        // with the same value.
        if (ring && ring->isVisible() != visible) ring->setVisible(visible);
    }
    void AddAfterImage(CMover2D* mover, unsigned tint) override { CMotionBlur::AddAfterImage(mover, tint); }
    void AddFragment(CZone2D* zone, const CVector3& position, int category, int index, int motion, int frame,
                     float life) override {
        if (!zone) return;
        auto* fragment = new CSfxFragment(position, category, index, motion, frame, life);
        // A zone that refuses the fragment does not take it over, so the reference from new is
        // given up here; otherwise the fragment would leak. After a successful AddObj this method
        // must not release it.
        if (!zone->AddObj(fragment)) fragment->release();
    }

    // Returns the environment with an extra reference for the caller, besides the one its parent
    // holds. The caller pairs this with ReleaseEnvironment. When creation fails it returns null
    // and adds nothing to the parent.
    CEnvironmentalEff* AttachEnvironment(plat::scene::Node* parent, int z) override {
        CEnvironmentalEff* environment = CEnvironmentalEff::create();
        if (environment) {
            environment->retain();
            parent->addChild(environment, z);
        }
        return environment;
    }
    void ReleaseEnvironment(CEnvironmentalEff* environment) override {
        if (!environment) return;
        // The shared instance is cleared only if it is this very environment, so releasing an old
        // one does not unregister a newer one. This comes before the release because the object
        // may be gone afterwards, and CZoneEffectsLink would still find it through the instance.
        if (CEnvironmentalEff::GetInstance() == environment) CEnvironmentalEff::ClearInstance();
        environment->release();
    }
    void RemoveWeather(CEnvironmentalEff* environment) override {
        if (environment) environment->RemoveWeather();
    }
    void ApplyWeather(CEnvironmentalEff* environment) override {
        if (environment) environment->UpdateWeather();
    }
    // Moves the same object to another parent, so its state goes with it. The reference taken in
    // AttachEnvironment keeps it alive between leaving the old parent and joining the new one.
    // With either pointer null it stays where it is.
    void MoveEnvironment(CEnvironmentalEff* environment, plat::scene::Node* parent, int z) override {
        if (!environment || !parent) return;
        environment->removeFromParent();
        parent->addChild(environment, z);
    }
    void AddDebuffMark(const CVector3& position, int kind) override {
        // Reads the instance pointer directly and skips the mark when there is no hit layer, where
        // UpdateHitNumbers asks GetInstance.
        if (CHitEffect* hits = CHitEffect::m_pInstance) hits->AddDebuff(position, kind);
    }
    void UpdateHitNumbers(float dt, CUser2D* activeUser) override {
        CHitEffect::GetInstance()->OnUpdate(dt, activeUser);
        CFrontEffect::GetInstance()->OnUpdate(dt, activeUser);
    }
};

// The zone's effects as the connections' messages and the application's services ask for them.
class CZoneEffectsLink final : public IZoneEffects {
public:
    // Tells whether an environment exists at all, not which weather it shows. The other weather
    // methods of this class do nothing while this is false.
    bool HasWeather() override { return CEnvironmentalEff::GetInstance() != nullptr; }
    void UpdateWeather(int kind) override {
        if (CEnvironmentalEff* environment = CEnvironmentalEff::GetInstance()) environment->UpdateWeather(kind);
    }
    void ReapplyWeather() override {
        if (CEnvironmentalEff* environment = CEnvironmentalEff::GetInstance()) environment->UpdateWeather();
    }
    void UpdateEnvTime(int time) override {
        if (CEnvironmentalEff* environment = CEnvironmentalEff::GetInstance()) environment->UpdateEnvTime(time);
    }
    void SetRavenpotion() override {
        if (CEnvironmentalEff* environment = CEnvironmentalEff::GetInstance()) environment->SetRavenpotion();
    }
    // Both layers are tested separately, so one is cleared even when the other does not exist.
    void ClearHitNumbers() override {
        if (CHitEffect* numbers = CHitEffect::m_pInstance) numbers->Clear();
        if (CFrontEffect* front = CFrontEffect::m_pInstance) front->Clear();
    }
};

// The game's own hit display: the hit-effect layer's numbers and labels, the factory's hit layers.
class CEffectsHitDisplay : public CHitDisplay {
public:
    // Damage and flags arrive signed and are handed on as unsigned 32-bit values. A damage of 250
    // stays 250, but -1 would become 4294967295, so callers must pass the amount without a minus
    // sign.
    void AddHit(const CVector3& position, int damage, bool onOther, int flags, unsigned colour, bool queued,
                int subValue, bool bossRaid) override {
        CHitEffect::GetInstance()->AddHit(position, static_cast<uint32_t>(damage), onOther,
                                          static_cast<uint32_t>(flags), colour, queued, subValue, bossRaid);
    }
    void AddCritical(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) override {
        CHitEffect::GetInstance()->AddCritical(position, onOther, colour, queued, bossRaid);
    }
    void AddMiss(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) override {
        CHitEffect::GetInstance()->AddMiss(position, onOther, colour, queued, bossRaid);
    }
    void AddCurrency(ECurrency kind, const CVector3& position, unsigned value, unsigned colour) override {
        CHitEffect* numbers = CHitEffect::GetInstance();
        // There is no default case: a kind other than these three shows nothing.
        switch (kind) {
        case CURRENCY_COIN: numbers->AddCoin(position, value, colour); break;
        case CURRENCY_SOUL: numbers->AddSoul(position, value, colour); break;
        case CURRENCY_SAPPHIRE: numbers->AddSapphire(position, value, colour); break;
        }
    }
    void AddHitSfx(int sfxId, CCtrl2D* target, CCtrl2D* attacker) override {
        // Both ends are needed: the zone and the first position come from the target, the second
        // position and the direction from the attacker.
        if (!target || !attacker) return;
        CFactorySfx::GetInstance()->AddHitSfx(target->GetZone(), sfxId, target, attacker, target->GetPosition(),
                                              attacker->GetPosition(), 0, attacker->GetDirection());
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallWorldEffectsMaker() {
    // Installs them when its floor is installed, so that every caller (tests included) sees the game's effects.
    {
        // The objects are static because only their addresses are registered, and those must stay
        // valid after this function returns. They are built on the first call; a second call
        // registers the same objects again.
        static CWorldEffectsMaker maker;
        static CEffectsHitDisplay display;
        static CZoneEffectsLink zone;
        SetWorldEffects(&maker);
        CHitDisplay::SetEffectsDisplay(&display);
        SetZoneEffects(&zone);
    }
}
