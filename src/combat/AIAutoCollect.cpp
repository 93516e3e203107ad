/*
 * Runs a small state machine that sends the player's character to one collectable object after
 * another. Update leaves the step out while the character is busy, otherwise CheckCollectState
 * runs the search or the wait. FindTarget picks an object, orders the walk and enters kCollect;
 * CollectTarget goes back to kFind once the wait is over and nothing is being collected.
 */
#include "combat/AIAutoCollect.h"

#include <new>
#include <vector>

#include "controls/WndProgressBar.h"
#include "core/Registered.h"
#include "core/Singleton.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemRes2D.h"
#include "world/ObjSearcher.h"
#include "world/PlayerBot.h"
#include "world/Trigger.h"
#include "world/TriggerController.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CAIAutoCollect* CAIAutoCollect::m_pInstance = nullptr;

namespace {
constexpr int kClassTrigger = 20, kClassMover = 5, kClassPlayer = 6;
constexpr int kActUseCtrl = 2;
} // namespace

IMPLEMENT_SINGLETON(CAIAutoCollect)

CCtrl2D* CAIAutoCollect::GetTarget() const {
    CIdMgr* ids = CIdMgr::m_pInstance;
    // Id 0 means that no object was chosen yet.
    return ids && m_dwTargetId != 0 ? ids->GetObj(m_dwTargetId) : nullptr;
}

void CAIAutoCollect::SetAutoCollect(bool on) {
    if (on)
        if (CPlayerBot* bot = CPlayerBot::m_pInstance; bot && bot->IsAutoMove(false)) bot->SetAutoMove(false);
    // Switching on starts with a search; switching off leaves the last target id in place, which
    // only EndCollect clears.
    m_bCollecting = on;
    SetState(on ? kFind : kIdle);
}

void CAIAutoCollect::SetState(int state) {
    m_nState = state;
    // Each entry into kCollect arms the wait again, so every chosen object gets its full 3 s.
    if (state == kCollect) m_waitTimer.Set(3.0, false);
}

void CAIAutoCollect::Update() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_bCollecting) return;
    CMoverCommand* command = player->GetCommand();
    CPlayerBot* bot = CPlayerBot::m_pInstance;
    if (player->IsFreezing() || command->IsPrimaryAction(kActUseCtrl) || command->IsAutoAttack() ||
        (bot && bot->IsActiveUserAction())) {
        // A busy character gets no new order. A running wait in kCollect is kept, because using
        // the object is itself one of these busy actions.
        if (m_nState != kCollect) SetState(kFind);
        return;
    }
    CheckCollectState(m_nState);
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CAIAutoCollect::QuestCompleteHook, s_pfnQuestComplete,
                                 CAIAutoCollect::SetQuestCompleteHook, CAIAutoCollect::GetQuestCompleteHook)

void CAIAutoCollect::CheckCollectState(int state) {
    // Both the quest and the hook are optional; without either, collecting goes on until it is
    // switched off.
    if (m_pQuest && s_pfnQuestComplete && s_pfnQuestComplete(m_pQuest)) {
        SetAutoCollect(false);
        m_nState = kIdle;
    }
    // The action of the state read before the quest test still runs once.
    if (state == kFind)
        FindTarget();
    else if (state == kCollect)
        CollectTarget();
}

// Field items pass at once, trigger controllers only while active, and everything else is refused.
bool CAIAutoCollect::CollectingTargetFilter(CObj2D* obj) {
    if (!obj || obj->GetClassType() < 1) return false;
    if (dynamic_cast<CItemRes2D*>(obj)) return true;
    if (obj->GetClassType() != kClassTrigger) return false;
    auto* controller = dynamic_cast<CTriggerController*>(obj);
    return controller && controller->IsActivity();
}

void CAIAutoCollect::FindTarget() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CZone2D* zone = player->GetZone();
    const CVector3& at = player->GetPosition();
    // A square around the player on the ground plane, its edges cut towards zero to whole units.
    // At x = 100.7 it runs from -411 (from -411.3) to 612 (from 612.7).
    const CRectF box(static_cast<float>(static_cast<int>(at.x - kSearchHalf)),
                     static_cast<float>(static_cast<int>(at.z - kSearchHalf)),
                     static_cast<float>(static_cast<int>(at.x + kSearchHalf)),
                     static_cast<float>(static_cast<int>(at.z + kSearchHalf)));
    m_found.RemoveAll();
    if (zone) CObjSearcher::GetObjects(zone, m_found, box);
    if (m_found.GetCount() == 0) return;
    std::vector<CObj2D*> candidates;
    for (int i = 0; i < m_found.GetCount(); ++i) candidates.push_back(m_found.GetAt(i));
    std::vector<DistanceTarget> ranked;
    CObjSearcher::SortTargetVector(player, candidates, ranked);
    CCtrl2D* chosen = nullptr;
    // Goes through the ranking in order and stops at the first object whose trigger condition the
    // player meets, so a better ranked one that fails is passed over.
    for (const DistanceTarget& entry : ranked) {
        CCtrl2D* control = entry.pTarget;
        if (!control || !CollectingTargetFilter(control) || !control->GetTrigger()) continue;
        if (control->GetTrigger()->DecideCondition(player, nullptr)) {
            chosen = control;
            break;
        }
    }
    if (!chosen) return; // still searching: the next step looks again
    m_dwTargetId = chosen->GetId();
    CHudEvents::SetTarget(chosen);
    player->GetCommand()->CmdMoveForControl(chosen);
    SetState(kCollect);
}

void CAIAutoCollect::CollectTarget() {
    CUser2D* player = CUser2D::GetActiveUser();
    // Until the timer runs out nothing is judged, which gives the character time to arrive and
    // start.
    if (!player || !m_waitTimer.IsTimeOut()) return;
    CCtrl2D* selected = CZone2D::GetSelectObj();
    const int type = selected ? selected->GetClassType() : 0;
    // While a suitable object is selected and the progress bar is up, the state stays kCollect.
    // The timer is not armed again, so this test then repeats on each step.
    if (!selected || type == kClassMover || type == kClassPlayer || !CWndProgressBar::GetInstance()) SetState(kFind);
}

void CAIAutoCollect::EndCollect() {
    SetAutoCollect(false);
    m_dwTargetId = 0;
    m_found.RemoveAll();
    if (CUser2D* player = CUser2D::GetActiveUser()) player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
}
