/*
 * Joins the auto-play interface of the world code to the combat singletons, so that its callers
 * need not know the combat classes. Each method forwards to the hunt, the collection, the aggro
 * list, the reserved triggers or the shortcuts. Commands go through GetInstance, while several
 * queries and the reserved update look at the instance pointer directly and do nothing, or answer
 * false, when it is null.
 */
#include "combat/AIAutoCollect.h"
#include "combat/AIAutoHunt.h"
#include "combat/Aggro.h"
#include "combat/ReservedTrigger.h"
#include "combat/Shortcut.h"
#include "world/AutoPlay.h"

namespace {

// The automatic hunt, collection and shortcuts as the auto-play driver and the movers ask for them.
class CAutoPlayLink final : public IAutoPlay {
public:
    void UpdateHunt() override { CAIAutoHunt::GetInstance()->Update(); }
    void UpdateCollect() override { CAIAutoCollect::GetInstance()->Update(); }
    void SetAutoHunt(bool on) override { CAIAutoHunt::GetInstance()->SetAutoHunt(on); }
    void SetAutoHuntHalf(bool on) override { CAIAutoHunt::GetInstance()->SetAutoHuntHalf(on); }
    bool IsAutoHunting(bool make) override {
        // With make false the question is answered from the existing hunt alone, and no hunt at
        // all counts as not hunting.
        CAIAutoHunt* hunt = make ? CAIAutoHunt::GetInstance() : CAIAutoHunt::m_pInstance;
        return hunt && hunt->IsAutoHunting();
    }
    void SetStartAutoHuntPos(const CVector3& position) override {
        CAIAutoHunt::GetInstance()->SetStartAutoHuntPos(position);
    }
    void AddAggro(CCtrl2D* attacker, int points) override {
        // GetInstance can give null here, as the list is allocated without throwing; the hit then
        // goes unrecorded.
        if (CAggro* aggro = CAggro::GetInstance()) aggro->Add(attacker, points);
    }
    void InitAggro() override {
        if (CAggro* aggro = CAggro::GetInstance()) aggro->InitAggro();
    }
    void DeleteAggro(CCtrl2D* control) override {
        if (CAggro* aggro = CAggro::GetInstance()) aggro->DeleteAggro(control);
    }
    void ResetPKTimer() override { CAIAutoHunt::GetInstance()->resetPKTimer(); }
    void SetAutoCollect(bool on) override { CAIAutoCollect::GetInstance()->SetAutoCollect(on); }
    bool IsAutoCollect() override {
        CAIAutoCollect* collect = CAIAutoCollect::m_pInstance;
        return collect && collect->IsAutoCollect();
    }
    void SetCollectQuest(CQuest* quest) override { CAIAutoCollect::GetInstance()->SetQuest(quest); }
    bool ReserveTouch(const CVector3& position) override { return CRTTouchControl::Reserve(position); }
    bool ReserveTouch(CCtrl2D* control) override { return CRTTouchControl::Reserve(control); }
    bool ReserveCounterAttack(CCtrl2D* attacker) override { return CRTCounterAttack::Reserve(attacker); }
    void UpdateReserved(float dt) override {
        if (CReservedTrigger* reserved = CReservedTrigger::m_pInstance) reserved->OnUpdate(dt);
    }
    int GetRideSkillIndex() override {
        CShortcutManager* shortcuts = CShortcutManager::GetInstance();
        const CShortcut* slot = shortcuts ? shortcuts->GetAt(CShortcutManager::kRidingSlot) : nullptr;
        // An empty riding slot, or no shortcut manager, gives 0.
        return slot ? slot->m_nValue : 0;
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallAutoPlayLink() {
    // Installs the link when its floor is installed, so that every caller (tests included) reaches the hunt.
    {
        // The static object lives until the program ends, so the pointer handed over stays valid,
        // and a repeated install passes the same object again.
        static CAutoPlayLink link;
        SetAutoPlay(&link);
    }
}
