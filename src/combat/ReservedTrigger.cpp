/*
 * Holds one request the player could not carry out yet and tries it again on each update. A static
 * Reserve checks its input, puts a new reservation in the single slot in place of the old one, and
 * then fills in its fields. CReservedTrigger::OnUpdate steps the reservation, whose own OnUpdate
 * decides whether Trigger may run. False from either keeps it waiting, and true drops it, whether
 * it fired or lapsed.
 */
#include "combat/ReservedTrigger.h"

#include <new>

#include "combat/CoolTime.h"
#include "controls/WndProgressBar.h"
#include "core/Singleton.h"
#include "data/PropItem.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

// A command of the player's character waits for the server's answer.
bool IsWaitingServer(CUser2D* player) {
    // A missing player counts as not waiting, so a caller that needs the player must test for null
    // itself.
    return player && player->GetCommand()->IsWaitingServerResponseCommand();
}

// The returned reservation already sits in the slot with default fields, and the previous one is
// gone. Callers therefore validate their input before calling this, so a refused request leaves
// the current reservation alone.
template <class Kind> Kind* NewReservation() {
    CReservedTrigger* reserved = CReservedTrigger::GetInstance();
    return reserved ? reserved->Reserve<Kind>() : nullptr;
}

} // namespace

// ---- CRTBase -------------------------------------------------------------------------------------------

bool CRTBase::OnUpdate(float dt) {
    // Time is taken off before the try, so the update that uses up the last of it lapses without
    // firing. With steps of 0.5 s, the 2 s are gone on the fourth update, which leaves three
    // chances to trigger.
    m_fTimeLeft -= dt;
    if (m_fTimeLeft <= 0) return true;
    CUser2D* player = CUser2D::GetActiveUser();
    // Without a player, or during a motion that cannot be cancelled, the reservation stays but its
    // time keeps running.
    return player && player->IsCancelableMotion() ? Trigger() : false;
}

// ---- CRTSkill ------------------------------------------------------------------------------------------

bool CRTSkill::Reserve(const CShortcut& shortcut) {
    CRTSkill* skill = NewReservation<CRTSkill>();
    if (!skill) return false;
    skill->m_shortcut = shortcut;
    return true;
}

CRTSkill* CRTSkill::GetTrigger() {
    CReservedTrigger* reserved = CReservedTrigger::m_pInstance ? CReservedTrigger::GetInstance() : nullptr;
    CRTBase* current = reserved ? reserved->GetTrigger() : nullptr;
    // The type tag is what makes the static_cast valid, so each kind must pass its own type to
    // CRTBase.
    return current && current->GetType() == TYPE_SKILL ? static_cast<CRTSkill*>(current) : nullptr;
}

// A skill shortcut finds its record through the player's active skill and that skill's current
// prop, while an index shortcut looks its value up directly in the item table and needs no player.
bool CRTSkill::IsCoolTimeOver(const CShortcut& shortcut) {
    const PropItem* record = nullptr;
    if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL) {
        CUser2D* player = CUser2D::GetActiveUser();
        const CSkill* skill = player ? player->GetSkill()->GetActiveSkill(shortcut.m_nValue) : nullptr;
        record = skill ? skill->GetCurrentProp() : nullptr;
    } else if (shortcut.m_nType == CShortcut::SHORTCUT_SKILL_INDEX) {
        CPropItem* table = CPropItem::GetInstance();
        record = table ? table->GetPropItem(shortcut.m_nValue) : nullptr;
    }
    CCoolTime* cool = CCoolTime::GetInstance();
    // The cool-time group of a record is its second kind, as for items.
    return record && cool && cool->IsTimeOut(record->itemKind2);
}

bool CRTSkill::Trigger() {
    // A shortcut value of 0 means there is nothing to press. False here only postpones the press;
    // the time limit in CRTBase::OnUpdate ends the waiting.
    if (m_shortcut.m_nValue == 0 || !IsCoolTimeOver() || IsWaitingServer(CUser2D::GetActiveUser())) return false;
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->UseShortcut(m_shortcut, true);
    m_shortcut.m_nValue = 0;
    return true;
}

// ---- CRTQuestTraceMove ---------------------------------------------------------------------------------

CRTQuestTraceMove::~CRTQuestTraceMove() {
    // Gives back the retain of a reservation that lapsed or was replaced before its turn. After a
    // completed Trigger the pointer is null and nothing is left to release.
    if (m_pPanel) m_pPanel->ReleaseMove();
}

bool CRTQuestTraceMove::Reserve(IQuestTraceMove* panel) {
    CRTQuestTraceMove* move = NewReservation<CRTQuestTraceMove>();
    if (!move) return false;
    // A null panel still takes the slot; its Trigger then finishes without moving anything.
    if (panel) {
        panel->RetainMove();
        move->m_pPanel = panel;
        move->m_questId = panel->GetMoveQuestId();
    }
    return true;
}

bool CRTQuestTraceMove::Trigger() {
    if (IsWaitingServer(CUser2D::GetActiveUser())) return false;
    if (m_pPanel) {
        m_pPanel->OnReservedMove(m_questId);
        m_pPanel->ReleaseMove();
        m_pPanel = nullptr;
    }
    return true;
}

// ---- CRTTouchControl -----------------------------------------------------------------------------------

bool CRTTouchControl::Reserve(const CVector3& position) {
    // An empty position is how Trigger recognises a touch on an object, so the zero vector cannot
    // be stored as a ground touch.
    if (position.IsEmpty()) return false;
    CRTTouchControl* touch = NewReservation<CRTTouchControl>();
    if (!touch) return false;
    touch->m_vPos = position;
    return true;
}

bool CRTTouchControl::Reserve(CCtrl2D* control) {
    if (!control || control->GetId() == 0) return false;
    CRTTouchControl* touch = NewReservation<CRTTouchControl>();
    if (!touch) return false;
    // The id is kept instead of the pointer, so an object that disappears during the wait is
    // simply not found later.
    touch->m_dwObjId = control->GetId();
    return true;
}

bool CRTTouchControl::Trigger() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || IsWaitingServer(player) || !player->IsPathFidingCondition()) return false;
    // The touch is replayed as the field takes one.
    CZoneLayer2D* field = CZoneLayer2D::GetInstance();
    if (!m_vPos.IsEmpty()) {
        if (field) field->UpdateTouchDown(m_vPos);
    } else if (CIdMgr* ids = CIdMgr::m_pInstance) {
        // If the object is gone, nothing is replayed, yet the reservation still counts as done.
        if (CCtrl2D* target = ids->GetObj(m_dwObjId); target && field) field->UpdateTouchDown(target);
    }
    return true;
}

// ---- CRTCounterAttack ----------------------------------------------------------------------------------

bool CRTCounterAttack::Reserve(CCtrl2D* attacker) {
    if (!attacker || attacker->GetId() == 0) return false;
    CRTCounterAttack* counter = NewReservation<CRTCounterAttack>();
    if (!counter) return false;
    counter->m_dwAttackerId = attacker->GetId();
    return true;
}

// Replaces the base step without calling it, so the time left never goes down and this kind does
// not lapse by itself. A missing player also just keeps it waiting.
bool CRTCounterAttack::OnUpdate(float) {
    // A running progress bar holds the counter-attack back unless it allows one.
    if (CWndProgressBar* bar = CWndProgressBar::GetInstance(); bar && !bar->IsCounterattack()) return false;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return false;
    const CMoverCommand* command = player->GetCommand();
    if (player->GetAttr()->IsFreezing(false) || command->IsPrimaryAction(CAction::TYPE_ATTACK) ||
        command->IsPrimaryAction(CAction::TYPE_SKILL))
        return false;
    return Trigger();
}

bool CRTCounterAttack::Trigger() {
    // The order of the tests matters: a fallen player drops the counter-attack even while a
    // command still waits for the server, whereas a living one keeps it until the answer is in.
    CUser2D* player = CUser2D::GetActiveUser();
    // A character that fell since the blow answers nothing: the counter-attack is dropped.
    if (player && !player->IsLive()) return true;
    if (IsWaitingServer(player)) return false;
    CIdMgr* ids = CIdMgr::m_pInstance;
    CCtrl2D* attacker = ids ? ids->GetObj(m_dwAttackerId) : nullptr;
    // An attacker that no longer exists ends the reservation without an attack or a change of
    // selection.
    if (player && attacker) {
        player->GetCommand()->AutoAttack(attacker);
        CZone2D::SetSelectObj(attacker);
    }
    return true;
}

// ---- CReservedTrigger ----------------------------------------------------------------------------------

CReservedTrigger* CReservedTrigger::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CReservedTrigger)

void CReservedTrigger::ClearInstance() {
    // Only the pointer is forgotten; the object and its reservation are not deleted here.
    m_pInstance = nullptr;
}

void CReservedTrigger::OnUpdate(float dt) {
    if (!m_pTrigger) return;
    // The trigger may reserve anew while it fires: only the reservation that finished is dropped.
    CRTBase* current = m_pTrigger.get();
    if (current->OnUpdate(dt) && m_pTrigger.get() == current) m_pTrigger.reset();
}
