/*
 * Walks the active player to a stored navigation target and, on arrival, hands over to an NPC
 * request, a control, hunting or collecting. The target has to be stored first; AutoMove then
 * arrives at once, starts the walk directly, or uses the ride skill and leaves the walk to
 * StartWalk, which the buff callback runs. OnArrival acts on the mode flags armed beforehand, for
 * example by ArrialvalAutoHuntSet. Hunting and collecting run behind AutoPlay() while the
 * auto-move flag lives here, so SetAutoMove and SetAutoHunt switch the rival modes off when they
 * turn their own on.
 */
#include "world/PlayerBot.h"

#include <new>

#include "core/Registered.h"
#include "core/Singleton.h"
#include "data/PropLocalQuest.h"
#include "data/PropQuest.h"
#include "shell/GuideService.h"
#include "world/AutoPlay.h"
#include "world/Buff.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/ItemUse.h"
#include "world/PathNode.h"
#include "world/PlayerQuests.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

// The ride buff callbacks read this pointer when they fire and test it for null, instead of
// holding on to a bot of their own.
CPlayerBot* CPlayerBot::m_pInstance = nullptr;

IMPLEMENT_REGISTERED_SLOT(CPlayerBot::HuntButtonHook, s_pfnHuntButton, CPlayerBot::SetHuntButtonHook)

namespace {

// A long walk (in metres) mounts the ride first.
constexpr int kRideDistance = 19;
constexpr int kNpcAdjoin = 96;

// Without a hook the mode switches still take effect; only the button is left alone.
void RefreshHuntButton() {
    if (s_pfnHuntButton) s_pfnHuntButton();
}

} // namespace

IMPLEMENT_SINGLETON(CPlayerBot)

void CPlayerBot::ClearInstance() {
    // Only the pointer is dropped; the object it named is not deleted here.
    m_pInstance = nullptr;
}

void CPlayerBot::Reset() {
    // Ending the walk through the setter, not by clearing the flag, also removes the move button
    // and stops the character when a tracker and an active player exist.
    SetAutoMove(false);
    ClearNavNode();
    ClearNavQuest();
    ClearNavMonNode();
    m_bArrivalAutoMove = false;
    m_strAutoMoveTitle.clear();
    m_pCurrentQuest = nullptr;
    m_bArrivalAutoHunting = m_bArrivalAutoCollecting = false;
    m_nNavDistance = 0;
    m_nNavZoneCount = 0;
}

// ---- navigation targets ------------------------------------------------------------------------------------

void CPlayerBot::SetNavNode(const std::string& key, unsigned id, float x, float z, int zones) {
    m_strNavNpcKey = key;
    m_dwNavNodeId = id;
    m_vNavPos = CVector3(x, 0, z);
    m_nNavZoneCount = zones;
}

// Id 0 together with x and z at 0 is what IsNavNode reads as no target, so id and position have to
// be cleared together.
void CPlayerBot::ClearNavNode() {
    m_strNavNpcKey.clear();
    m_dwNavNodeId = 0;
    m_vNavPos = CVector3();
    m_nNavZoneCount = 0;
}

void CPlayerBot::SetNavMonNode(int zone, float x, float z) {
    ClearNavMonNode();
    m_nNavMonZone = zone;
    m_vNavMonPos = CVector3(x, 0, z);
}

void CPlayerBot::ClearNavMonNode() {
    m_nNavMonZone = 0;
    m_vNavMonPos = CVector3();
}

// ---- auto-move ---------------------------------------------------------------------------------------------

void CPlayerBot::SelectTrackerRow() {
    IPlayerQuests& quests = PlayerQuests();
    if (!quests.HasTracker()) return;
    if (IsNavQuestNode())
        quests.SelectAutoMoveQuestPanel(m_navQuest);
    else if (m_nNavLocalQuest != 0)
        quests.SelectAutoMoveLocalQuestPanel(m_nNavLocalQuest);
}

// Switches the auto-move state and its side effects; the walk itself is commanded by AutoMove or
// StartWalk. Nothing changes while there is no quest tracker.
void CPlayerBot::SetAutoMove(bool on) {
    if (!PlayerQuests().HasTracker()) return;
    std::string title;
    if (IsNavQuestNode()) {
        CPropQuest* quests = CPropQuest::GetInstance();
        if (const PROPQUEST* record = quests ? quests->GetQuest(m_navQuest) : nullptr) title = record->strTitle;
    } else if (m_nNavLocalQuest != 0) {
        CPropLocalQuest* locals = CPropLocalQuest::GetInstance();
        if (const PropLocalQuest* record = locals ? locals->GetLocalQuest(m_nNavLocalQuest) : nullptr)
            title = record->strName;
    }
    // Both flags fall before the test for an unchanged state, so even a repeated call clears them.
    // Callers that want m_bArrivalAutoMove raised must do it after this call, as OnArrival does.
    m_bArrivalAutoMove = false;
    m_bTryingAutoMoveRide = false;
    // With the state unchanged, only a new target matters: if the walk was for one quest and is
    // now for another, the title and the tracker row follow. An equal or empty title changes
    // nothing.
    if (m_bAutoMove == on) {
        if (on && !title.empty() && title != m_strAutoMoveTitle) {
            m_strAutoMoveTitle = title;
            SelectTrackerRow();
        }
        return;
    }
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        if (!on) {
            PlayerQuests().DeleteMoveBtn();
            RefreshHuntButton();
            player->GetCommand()->CmdStop(CVector3(-1, -1, -1), -1);
        } else {
            player->GetCommand()->StopAutoAttack();
            if (AutoPlay().IsAutoHunting(true)) SetAutoHunt(false);
            SetAutoCollect(false);
            CZone2D::SetSelectObj(nullptr);
            SelectTrackerRow();
            m_strAutoMoveTitle = title;
        }
    }
    m_bAutoMove = on;
}

// Starts or restarts the walk to the stored node. With mounted true the checks below are skipped
// and StartWalk takes over. False means that no walk was started, for instance for a frozen player
// or an empty node.
bool CPlayerBot::AutoMove(bool mounted) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || player->IsFreezing()) return false;
    if (mounted) {
        StartWalk(true);
        return true;
    }
    if (!IsNavNode()) return false;
    player->ClearDst();
    const CVector3 target(m_vNavPos.x, 0, m_vNavPos.z);
    // Being near enough is sufficient only for a node with an NPC key; other targets are walked to
    // until the path is empty.
    if (!m_strNavNpcKey.empty() && player->CheckAdjoinTarget(target, kNpcAdjoin)) {
        Arrive();
        return true;
    }
    CMoverCommand* command = player->GetCommand();
    if (!command->CmdMoveToPath(target, true)) {
        command->CmdMoveToPath(target, true);
        return false;
    }
    // The command succeeded yet left no path, which counts as standing on the target already.
    if (player->GetPath()->IsEmpty()) {
        Arrive();
        return true;
    }
    UpdateNavDistance();
    CBuff* buffs = player->GetBuff();
    const int ride = GetRideSkillIndex();
    // A node with an id asks for the ride at any distance, other targets only beyond
    // kRideDistance: 19 still goes without mounting, 20 tries to mount.
    if (m_dwNavNodeId != 0 || m_nNavDistance > kRideDistance) {
        // Mount first, and walk once the ride's buff is on. Without a ride skill (slot 15 empty) there
        // is no buff to wait for: the walk goes on foot.
        if (ride != 0 && player->GetAttr()->GetVelocity() != 0 && !buffs->IsMorph()) {
            // Any callback already registered for this skill is removed first, so that one use of
            // the ride does not set off an older reaction as well.
            buffs->RemoveApplyCallbackFunc(ride);
            buffs->AddApplyCallbackFunc(ride, [](bool applied) {
                if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->StartWalk(applied);
            });
            if (UseRideSkill(ride)) {
                m_bTryingAutoMoveRide = true;
                // The removal above may have dropped the callback through which Ride lowers this
                // flag. Left raised, it would make Ride refuse every later call.
                m_bRidePending = false;
                return true;
            }
        }
    }
    SetAutoMove(true);
    buffs->RemoveApplyCallbackFunc(ride);
    m_bTryingAutoMoveRide = false;
    return true;
}

void CPlayerBot::Arrive() {
    // Auto-move stays on for a node with an id, because OnArrival still has to send the character
    // to that control; for other targets the walk is over.
    SetAutoMove(m_dwNavNodeId != 0);
    OnArrival(m_strNavNpcKey, m_dwNavNodeId, m_vNavPos.x, m_vNavPos.z);
}

void CPlayerBot::StartWalk(bool applied) {
    if (!applied) return;
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // In move mode 1 no path is commanded here and only the auto-move state is switched on. In
    // other modes a refused path leaves auto-move and the callback as they were.
    if (GetGuideService().GetMoveMode() != 1)
        if (!player->GetCommand()->CmdMoveToPath(CVector3(m_vNavPos.x, 0, m_vNavPos.z), true)) return;
    SetAutoMove(true);
    player->GetBuff()->RemoveApplyCallbackFunc(GetRideSkillIndex());
    m_bTryingAutoMoveRide = false;
}

// The coordinates are only tested, and the walk goes to the node stored earlier. Both must be
// nonzero: (120, 0) is refused here although IsNavNode would accept it.
bool CPlayerBot::OnNavTarget(const std::string&, unsigned, float x, float z) {
    return CUser2D::GetActiveUser() && x != 0 && z != 0 && AutoMove(false);
}

// An id leads to the control with that id, and the armed modes are left for later. Without one the
// navigation quest is finished: the NPC is asked for if a key is given, then the armed mode
// starts.
void CPlayerBot::OnArrival(const std::string& key, unsigned id, float, float) {
    if (id != 0) {
        CIdMgr* ids = CIdMgr::m_pInstance;
        CCtrl2D* control = ids ? ids->GetObj(id) : nullptr;
        CUser2D* player = CUser2D::GetActiveUser();
        if (control && player)
            player->GetCommand()->CmdMoveForControl(control);
        else
            SetAutoMove(false);
        m_bArrivalAutoMove = true;
        return;
    }
    if (!key.empty()) PlayerQuests().SendRequestNPCWithCharacterKey(key, true);
    ClearNavQuest();
    SetAutoMove(false);
    // Raised after SetAutoMove, which clears it. It survives only if no armed mode follows, since
    // starting the hunt or the collecting lowers it again.
    m_bArrivalAutoMove = true;
    if (m_bArrivalAutoHunting) {
        SetAutoCollect(false);
        SetAutoHunt(true);
    }
    if (m_bArrivalAutoCollecting) {
        SetAutoHunt(false);
        SetAutoCollect(true);
    }
}

void CPlayerBot::OnJoinZone() {
    // A walk still on when a zone is joined is commanded anew from the player's position there.
    if (m_bAutoMove) AutoMove(false);
}

void CPlayerBot::UpdateNavDistance() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    int total = 0;
    CVector3 at = player->GetPosition();
    auto add = [&](const CVector3& next) {
        // The sum is cut to a whole number after each leg: two legs of 10.7 give 10, then 20.
        total = static_cast<int>(static_cast<float>(total) + GetDistanceWithPoint(at, next));
        at = next;
    };
    if (!player->GetDst().IsEmpty()) add(player->GetDst());
    const CPathNode* path = player->GetPath();
    for (int i = path->GetHead(); i < path->GetTail(); ++i) add(path->GetAt(i));
    // Converts the summed length to the unit kRideDistance is compared in, rounding down: 999
    // gives 19 and 1000 gives 20, the first value that counts as a long walk.
    m_nNavDistance = total * 2 / 100;
}

void CPlayerBot::OnUpdate(float) {
    IAutoPlay& autoPlay = AutoPlay();
    autoPlay.UpdateHunt();
    autoPlay.UpdateCollect();
    if (IsAutoMove(false)) UpdateNavDistance();
}

// ---- hunting and collecting -----------------------------------------------------------------------------

void CPlayerBot::SetAutoHunt(bool on) {
    if (on) {
        // The hunt takes the character over at once: no stop command.
        m_bAutoMove = false;
        m_bArrivalAutoMove = false;
        m_bArrivalAutoHunting = false;
        AutoPlay().SetAutoCollect(false);
        m_bStickAction = m_bClickAction = false;
        // The hunt is fought unmounted; on foot this call returns without using the skill.
        Ride(false);
    } else {
        SetAutoHuntHalf(false);
    }
    AutoPlay().SetAutoHunt(on);
    RefreshHuntButton();
}

void CPlayerBot::SetAutoHuntHalf(bool on) {
    AutoPlay().SetAutoHuntHalf(on);
    RefreshHuntButton();
}

bool CPlayerBot::IsAutoHunting() const {
    return AutoPlay().IsAutoHunting(false);
}

void CPlayerBot::SetAutoCollect(bool on) {
    AutoPlay().SetAutoCollect(on);
    if (on) m_bArrivalAutoMove = false;
}

bool CPlayerBot::IsAutoCollect() const {
    return AutoPlay().IsAutoCollect();
}

void CPlayerBot::SetAutoCollectQuest(CQuest* quest) {
    AutoPlay().SetCollectQuest(quest);
}

// Arms what OnArrival will start for this quest, and starts nothing itself. Earlier modes are
// dropped first, so a quest that is not held, already succeeded or of another kind leaves nothing
// armed and returns false.
bool CPlayerBot::ArrialvalAutoHuntSet(const QuestId& quest) {
    m_bArrivalAutoHunting = m_bArrivalAutoCollecting = false;
    SetAutoCollectQuest(nullptr);
    SetAutoCollect(false);
    m_pCurrentQuest = nullptr;
    IPlayerQuests& quests = PlayerQuests();
    CQuest* held = quests.FindQuest(quest);
    if (!held || quests.IsSucceed(*held)) return false;
    CPropQuest* table = CPropQuest::GetInstance();
    const PROPQUEST* record = table ? table->GetQuest(quest) : nullptr;
    if (!record) return false;
    switch (record->GetQuestIKind()) {
    case 0:
    case 1: m_bArrivalAutoHunting = true; return true;
    case 2:
        m_bArrivalAutoCollecting = true;
        SetAutoCollectQuest(held);
        // A plain pointer to the held quest; ForgetQuest has to be called before that object goes
        // away.
        m_pCurrentQuest = held;
        return true;
    default: return false;
    }
}

void CPlayerBot::StopAllAuto() {
    SetAutoMove(false);
    SetAutoHunt(false);
    SetAutoCollect(false);
    m_bArrivalAutoHunting = m_bArrivalAutoCollecting = false;
}

bool CPlayerBot::IsActiveUserAction() const {
    IJoystickListener* joystick = CRegistered<IJoystickListener>::Find();
    return m_bStickAction || m_bClickAction || (joystick && joystick->IsMovedPad());
}

// Unlike SetAutoHunt, this neither dismounts, nor stops collecting, nor refreshes the button.
void CPlayerBot::OnAutoHunt(bool on) {
    if (on) m_bAutoMove = false;
    AutoPlay().SetAutoHunt(on);
}

// Resumes collecting for the remembered quest, but only for flag 0 and a quest of kind 2.
void CPlayerBot::SetCheckWithAutoCollect(unsigned flag) {
    if (flag != 0 || !m_pCurrentQuest) return;
    const PROPQUEST* record = PlayerQuests().GetPropQuest(*m_pCurrentQuest);
    if (!record || record->GetQuestIKind() != 2) return;
    SetArrivalAutoCollectingMode(true);
    SetAutoCollectQuest(m_pCurrentQuest);
    SetAutoCollect(true);
}

// ---- the ride ------------------------------------------------------------------------------------------

int CPlayerBot::GetRideSkillIndex() const {
    return AutoPlay().GetRideSkillIndex();
}

bool CPlayerBot::IsRiding() const {
    CUser2D* player = CUser2D::GetActiveUser();
    const int ride = GetRideSkillIndex();
    return player && ride != 0 && player->GetBuff()->IsBuff(ride);
}

// Mounts or dismounts by using the same skill. True means that the use was accepted; the change is
// complete only when the callback lowers m_bRidePending, and until then further calls are refused.
bool CPlayerBot::Ride(bool mount) {
    const int ride = GetRideSkillIndex();
    CUser2D* player = CUser2D::GetActiveUser();
    if (ride == 0 || !player || m_bRidePending) return false;
    const bool morphed = player->GetBuff()->IsMorph();
    // Already in the wanted state. Using the skill now would be a needless request.
    if (mount == morphed) return false;
    // Raised before the skill is used, so that a callback firing during the use is not overwritten
    // afterwards.
    m_bRidePending = true;
    CBuff* buffs = player->GetBuff();
    buffs->RemoveApplyCallbackFunc(ride);
    buffs->AddApplyCallbackFunc(ride, [](bool) {
        if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->m_bRidePending = false;
    });
    if (UseRideSkill(ride)) return true;
    // A refused use brings no buff: nothing is pending.
    m_bRidePending = false;
    buffs->RemoveApplyCallbackFunc(ride);
    return false;
}

bool CPlayerBot::UseRideSkill(int skill) {
    IItemUser* user = CRegistered<IItemUser>::Find();
    // Having no registered item user counts as a refusal, which callers must handle like any
    // other.
    return user && user->UseSkill(skill, true);
}
