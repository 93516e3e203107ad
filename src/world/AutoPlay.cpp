/*
 * Gives callers one auto-play object to talk to at all times: the registered one, or a shared
 * fallback whose actions do nothing and whose queries answer false or 0.
 */
#include "world/AutoPlay.h"

#include "core/Registered.h"

namespace {

// Never hunts nor collects: the world runs without the combat floor.
struct CNoAutoPlay final : IAutoPlay {
    void UpdateHunt() override {}
    void UpdateCollect() override {}
    void SetAutoHunt(bool) override {}
    void SetAutoHuntHalf(bool) override {}
    bool IsAutoHunting(bool) override { return false; }
    void SetStartAutoHuntPos(const CVector3&) override {}
    void AddAggro(CCtrl2D*, int) override {}
    void InitAggro() override {}
    void DeleteAggro(CCtrl2D*) override {}
    void ResetPKTimer() override {}
    void SetAutoCollect(bool) override {}
    bool IsAutoCollect() override { return false; }
    void SetCollectQuest(CQuest*) override {}
    // False reports the touch as refused, so the caller knows no replay will follow from
    // UpdateReserved.
    bool ReserveTouch(const CVector3&) override { return false; }
    bool ReserveTouch(CCtrl2D*) override { return false; }
    bool ReserveCounterAttack(CCtrl2D*) override { return false; }
    void UpdateReserved(float) override {}
    int GetRideSkillIndex() override { return 0; }
};

} // namespace

IAutoPlay& AutoPlay() {
    // Built on the first call and kept until the program ends, so the returned reference outlives
    // that call.
    static CNoAutoPlay none;
    return CRegistered<IAutoPlay>::Get(none);
}

void SetAutoPlay(IAutoPlay* autoPlay) {
    CRegistered<IAutoPlay>::Set(autoPlay);
}
