/*
 * Hands out the registered effects implementation, or a do-nothing one while none is registered,
 * so callers need no null test on WorldEffects() itself, only on the nodes and rings it returns.
 */
#include "world/WorldEffects.h"

#include "core/Registered.h"

namespace {

// Shows nothing: the world runs without the effects floor.
struct CNoWorldEffects final : IWorldEffects {
    void AddSfx(CZone2D*, int, int, CObj2D*, CObj2D*, const CVector3&, int, int, int, bool) override {}
    void AddInstantSfx(CZone2D*, int, const CVector3&) override {}
    void AddInstantSfxWithSpi(CZone2D*, int, int, const CVector3&) override {}
    void AddItemUseSfx(CZone2D*, int, CObj2D*, CObj2D*, const CVector3&, const CVector3&, int, int) override {}
    void AddFakeSkillSfx(CZone2D*, int, CObj2D*, CObj2D*, const CVector3&, const CVector3&, int, int) override {}
    // `onEnd` isn't called and `namedFiles` isn't written here, so a caller waiting for the end
    // must take the null result as its answer and initialise the flag itself.
    CModelNode* AddModelNodes(plat::scene::Node*, int, int, int, int, bool, bool*, std::function<void()>) override {
        return nullptr;
    }
    void RemoveModelNodes(plat::scene::Node*) override {}
    CFloorEffect* CreateFloorEffect(CMover2D*, int) override { return nullptr; }
    CFloorEffect* CreatePetFloorEffect(CMover2D*) override { return nullptr; }
    void DestroyFloorEffect(CFloorEffect*) override {}
    void AddAfterImage(CMover2D*, unsigned) override {}
    CEnvironmentalEff* AttachEnvironment(plat::scene::Node*, int) override { return nullptr; }
    void ReleaseEnvironment(CEnvironmentalEff*) override {}
    void AddDebuffMark(const CVector3&, int) override {}
    void UpdateHitNumbers(float, CUser2D*) override {}
};

} // namespace

IWorldEffects& WorldEffects() {
    // Static, so the returned reference stays valid after the call.
    static CNoWorldEffects none;
    return CRegistered<IWorldEffects>::Get(none);
}

void SetWorldEffects(IWorldEffects* effects) {
    CRegistered<IWorldEffects>::Set(effects);
}
