/*
 * Keeps a mover's queue of actions and turns orders, from the player or from server records, into
 * walks, motions, attacks, skills and messages. A command method clears the queue, puts its own
 * action first, adds a walk or a motion behind it where one is needed, and lets SendCommand pass
 * the first action on. Server records wait in a second queue. Update moves the current command on
 * and then takes at most one record, which DoAction runs through the same command methods, marked
 * so that it is not sent back. Arrival turns the end of a walk into the attack, skill or use that
 * waits in front of it.
 */
#include "world/MoverCommand.h"

#include "world/ObjectEventHandler.h"
#include "world/UserAddInfo.h"
#include "world/World.h"

#include <cmath>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "net/NetGameRequests.h"
#include "render/EarthQuake.h"
#include "shell/Config.h"
#include "shell/SoundPlayer.h"
#include "world/AIBase.h"
#include "world/AIMsg.h"
#include "world/AutoPathFinder.h"
#include "world/AutoPlay.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/PathNode.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"

// One timer for the whole program, not one per mover: ResetCommandTimer, the waiting test and the
// time-out test in UpdateCommand all check IsLocal first, so another mover's commands cannot
// disturb the player's wait. kNoTimeOut as the interval means that no answer is awaited.
CTimer<double> CMoverCommand::m_resetCommandTimer(CMoverCommand::kNoTimeOut, false);

// Told of the player's own commands.
static CMoverCommand::PlayerCommandListener s_playerCommandListener = nullptr;

namespace {

// How an attack or a skill reaches its target, the record's use target: 7 walks there, 8 walks to the
// point, 3 arrives at once, 1 and 2 act on the user; 0 is used where the mover stands.
int UseType(const PropItem* record) {
    // A record that was not found and a record that names no use target both give 0, so callers
    // may pass a failed lookup straight in.
    return record ? record->useTarget : 0;
}

// A plain attack whose weapon names no use target (0, or no record: bare hands) strikes where the mover
// stands at once, as use target 3 does: its target becomes the destination, on which the server's
// decided hit then plays the attack motion (a decided attack on any other target is refused).
int AttackUseType(const PropItem* record) {
    const int use = UseType(record);
    return use == 0 ? 3 : use;
}

// How far a plain attack reaches from where the mover stands: its weapon record's range, or an arm's
// length for bare hands and a weapon that names none (about two bodies of the field's movers).
constexpr float kBareHandReach = 100;

// Measures on the ground plane, height left out, and compares squares to spare the root. With bare
// hands, a target 60 away in x and 80 in z gives 3600 + 6400 = 10000, which equals 100 * 100 and
// still counts as in reach.
bool InAttackReach(const CMover2D* mover, const CCtrl2D* target, const PropItem* record) {
    const float reach = record && record->range > 0 ? static_cast<float>(record->range) : kBareHandReach;
    const CVector3& from = mover->GetPosition();
    const CVector3& to = target->GetPosition();
    const float dx = to.x - from.x, dz = to.z - from.z;
    return dx * dx + dz * dz <= reach * reach;
}

// The first attack motion. StartAttack adds the tool motion to it, and a player's swings take this
// number and the two after it.
constexpr int kAttackMotion = 14;
constexpr int kAttackMotionCycle = 3;
constexpr int kMoverAttackSoundSlot = 0;
constexpr int kShakeScale = 30;
// A skill record's frozen-use value that lets it be used while frozen.
constexpr int kFrozenUse = 6;
// The skill record that moves without the line-of-sight arrival test.
constexpr int kMoveWithoutSightSkill = 2101;
// Bit 7 of a record's flag byte: using it makes the target the first attack target.
constexpr unsigned kFlagFirstAttackTarget = 0x80;

// An index of 0 or less means no record and answers null, as does a table that is not there yet.
PropItem* ItemRecord(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table && index > 0 ? table->GetPropItem(index) : nullptr;
}

// Ids of 0 or less stand for no sound, so record fields can be passed without a test of their own.
void PlaySound(int id) {
    if (id <= 0) return;
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play3d(id, CVector3(), 1.0f, false);
}

// The angle is cut to a whole number first (90.7 counts as 90), the same cut CmdMoveByAngle makes
// for the angle it queues, so point and angle agree. The height of the start is kept.
CVector3 FarPoint(const CVector3& from, float angle) {
    const CVector3 unit = AngleToVector(static_cast<float>(static_cast<int>(angle)));
    return CVector3(from.x + 256 * unit.x, from.y, from.z + 256 * unit.z);
}

} // namespace

// ---- the command record ---------------------------------------------------------------------------------

CMsgCommand::CMsgCommand(float x, float y, float z, const CAction* action, const CPathNode* path)
    : m_pAction(action), m_vPos(x, y, z) {
    if (!path) return;
    const int length = path->GetLength();
    // A path longer than the record can hold is cut at its far end: the record carries the first
    // kMaxNodes nodes still to be walked.
    m_nNodeCount = length < 0 ? 0 : (length > kMaxNodes ? kMaxNodes : length);
    // Reading starts at the path's head, so way points already passed are left out.
    for (int i = 0; i < m_nNodeCount; ++i) m_vNodes[i] = path->GetAt(path->GetHead() + i);
}

// Storing writes the action m_pAction points to, while loading fills the record's own m_action, so
// a loaded record must be read through m_action. Height is not part of the layout; AddMsgAction
// fills it in afterwards.
bool CMsgCommand::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutWord(CoordWord(m_vPos.x));
        ar.PutWord(CoordWord(m_vPos.z));
        // An empty action is written when none is set, because the reader expects an action
        // between the position and the node count.
        CAction none;
        const_cast<CAction*>(m_pAction ? m_pAction : &none)->Serialize(ar);
        ar.PutByte(static_cast<unsigned char>(m_nNodeCount));
        for (int i = 0; i < m_nNodeCount; ++i) {
            ar.PutWord(CoordWord(m_vNodes[i].x));
            ar.PutWord(CoordWord(m_vNodes[i].z));
        }
        return true;
    }
    m_vPos.x = ar.GetWord();
    m_vPos.z = ar.GetWord();
    m_action.Serialize(ar);
    // Tested before the count is read, so that a record cut short inside its action is not taken
    // to have nodes.
    if (ar.IsShortRead()) return false;
    const int count = ar.GetByte();
    if (count > kMaxNodes)
        CLogText::LogMobile(plat::core::kInfo, "command: a record of %d nodes (at most %d) is taken without", count,
                            kMaxNodes);
    // Too large a count drops the nodes as a whole instead of cutting them. The position and the
    // action are kept, and the loop below stays inside m_vNodes.
    m_nNodeCount = count > kMaxNodes ? 0 : count;
    for (int i = 0; i < m_nNodeCount; ++i) {
        const float x = ar.GetWord();
        const float z = ar.GetWord();
        m_vNodes[i] = CVector3(x, 0, z);
    }
    // DoAction takes the goal of a move from its arguments, not from the nodes, so the last way
    // point is handed to the move as a point as well.
    if (m_action.GetType() == CAction::TYPE_MOVE && m_nNodeCount > 0)
        m_action.AddActionArgWithPoint3(m_vNodes[m_nNodeCount - 1]);
    return !ar.IsShortRead();
}

// ---- the queue --------------------------------------------------------------------------------------------

CMoverCommand::CMoverCommand(CMover2D* mover) : m_pMover(mover) {
    ResetCommandTimer(kNoTimeOut);
}

// Actions are destroyed by hand, and m_nActionsMade is the bound rather than m_nActionCount:
// taking an action off the queue lowers the count but leaves its object standing in its slot.
CMoverCommand::~CMoverCommand() {
    for (int i = 0; i < m_nActionsMade; ++i) m_actions[i].~CAction();
}

bool CMoverCommand::IsLocal() const {
    return m_pMover && m_pMover->IsActiveObj();
}

// Queues an action of the type at the end and returns it, or null when the queue is full. With
// clear set the queue is emptied first, which makes the new action the primary one. The pointer
// leads into the queue, so it holds just until actions are removed or moved.
CAction* CMoverCommand::AddAction(int type, bool clear) {
    if (clear) InitCommand();
    // The arguments of a refused action are dropped, not added to an unrelated one.
    m_bArgsTaken = m_nActionCount < kMaxActions;
    // The room test comes before the search for an earlier action of the type, so a full queue
    // refuses even a type that it already holds.
    if (!m_bArgsTaken) {
        CLogText::LogMobile(plat::core::kWarn, "command: %d actions queued: an action of type %d is refused",
                            m_nActionCount, type);
        return nullptr;
    }
    // An earlier action of the same type gives way; the actions after it move up.
    for (int i = m_nActionCount - 1; i >= 0; --i) {
        // With skill, move, motion queued, a new move first leaves skill, motion and then gives
        // skill, motion, move. Going from the back keeps the indexes still to be visited valid
        // while later actions shift.
        if (m_actions[i].GetType() != type) continue;
        for (int j = i; j + 1 < m_nActionCount; ++j) m_actions[j] = m_actions[j + 1];
        --m_nActionCount;
    }
    CAction& action = ActionSlot(m_nActionCount);
    // The slot may still hold an action that was removed earlier, so its arguments and marks are
    // wiped before it is used again.
    action.Init();
    // The first action gets order 1 while a server record is being run and 0 otherwise, and later
    // ones copy it from the first. SendCommand passes on nothing but order 0, which keeps a server
    // command from being echoed to the server.
    action.SetOrder(m_nActionCount == 0 ? (m_bServerAction ? 1 : 0) : m_actions[0].GetOrder());
    action.SetType(type);
    ++m_nActionCount;
    m_bFromServer = false;
    return &action;
}

bool CMoverCommand::AddAction(const CAction& action) {
    CAction* queued = AddAction(action.GetType(), false);
    if (!queued) return false;
    // The assignment below overwrites the whole action, so the order given by the queue is saved
    // here and put back after it.
    const int flag = queued->GetOrder();
    *queued = action;
    queued->SetOrder(flag);
    return true;
}

// Returns the first match or null. The pointer leads into the queue, and a later AddAction or
// DeleteAction may move another action into its place.
const CAction* CMoverCommand::FindAction(int type) const {
    for (int i = 0; i < m_nActionCount; ++i)
        if (m_actions[i].GetType() == type) return &m_actions[i];
    return nullptr;
}

// Removes the first action of the type and closes the gap. If it stood in slot 0, the next action
// becomes the one that decides what the command is.
bool CMoverCommand::DeleteAction(int type) {
    for (int i = 0; i < m_nActionCount; ++i) {
        if (m_actions[i].GetType() != type) continue;
        for (int j = i; j + 1 < m_nActionCount; ++j) m_actions[j] = m_actions[j + 1];
        --m_nActionCount;
        return true;
    }
    return false;
}

// Leaves the first action of the type as the sole one, moved to the front. When there is none the
// queue ends up empty and the answer is false.
bool CMoverCommand::ClearActionWithout(int type) {
    for (int i = 0; i < m_nActionCount; ++i) {
        if (m_actions[i].GetType() != type) continue;
        if (i != 0) m_actions[0] = m_actions[i];
        m_nActionCount = 1;
        return true;
    }
    m_nActionCount = 0;
    return false;
}

// Arguments go to the action queued last, so they have to be added right after its AddAction and
// before anything else is queued.
void CMoverCommand::AddActionArg(const CActionArg& arg) {
    if (m_bArgsTaken && m_nActionCount > 0) m_actions[m_nActionCount - 1].AddActionArg(arg);
}

// The order of these calls sets the argument index that other methods read back. CmdStop, for
// example, adds the point first and the direction second, and DoAction reads the direction from
// argument 1.
void CMoverCommand::AddActionArg(CCtrl2D* obj) {
    CActionArg arg;
    arg.SetObj(obj);
    AddActionArg(arg);
}

void CMoverCommand::AddActionArg(const CVector3& point) {
    CActionArg arg;
    arg.SetPoint(point);
    AddActionArg(arg);
}

void CMoverCommand::AddActionArg(int value) {
    CActionArg arg;
    arg.SetValue(value);
    AddActionArg(arg);
}

PropItem* CMoverCommand::Arg2SkillProp(const CActionArg& arg) const {
    return arg.IsSkill() ? arg.GetSkillProp(m_pMover) : nullptr;
}

// ---- commands -----------------------------------------------------------------------------------------------

bool CMoverCommand::CmdAttack(CCtrl2D* target) {
    // A missing or dead target and a freezing mover are turned away before the queue is touched,
    // so the command in progress goes on.
    CMover2D* mover = m_pMover;
    if (!mover || !target || target->IsDeath() || mover->IsFreezing()) return false;
    // The player's plain attack that strikes where it stands never reaches across the field: out of
    // its reach the character walks up to the target first, and the battle state attacks once it
    // stands (the server refuses a blow from afar).
    if (IsLocal() && AttackUseType(mover->GetActiveItemProp()) == 3 && UseType(mover->GetActiveItemProp()) == 0 &&
        !InAttackReach(mover, target, mover->GetActiveItemProp())) {
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
        SetFirstAttackTarget(target);
        // Sent as a move of its own: it clears the queue, and no attack action is left behind the
        // walk.
        return CmdMoveToObj(target, true, false);
    }
    ResetCommandTimer(kNoTimeOut);
    CObjectEventHandler::GetInstance()->OnCommand(this, mover, nullptr, 0);
    if (IsLocal())
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
    m_bPathMove = false;
    SetFirstAttackTarget(target);
    // Clearing here makes the attack the primary action. A walk added later with send false goes
    // behind it, so Arrival still finds an attack to carry out.
    AddAction(CAction::TYPE_ATTACK, true);
    AddActionArg(target);
    if (mover->IsPlayer()) mover->SetCombatMode(true, false);
    CItem* weapon = mover->GetActiveItem();
    if (!weapon) return false;
    const PropItem* record = mover->GetActiveItemProp();
    // The player's own hits are counted here and the count travels with the action. For a server
    // record, DoAction has already set m_nHitOrder from the record.
    if (IsLocal() && m_nActionCount > 0)
        m_actions[0].SetHitOrder(static_cast<unsigned>(CountHitOrder(mover->GetHitCount(record))));
    // Move status is 0 for standing, 1 for following a path and 2 for heading by an angle. It
    // starts at 0 here, and the walk below raises it if there is a way to go.
    mover->SetMoveStatus(0);
    const int use = AttackUseType(record);
    if (use == 7) {
        // The walk is added without being sent, so that one message, the attack, covers both. If
        // no way is found, the attack is given up along with the walk.
        if (!CmdMoveToObj(target, false, false)) {
            DoStop(true);
            return false;
        }
    } else if (use == 3) {
        mover->SetDst(target);
        Arrival(target, CVector3());
    }
    // Sent last, so that the message carries the hit order and the path that were just set.
    SendCommand();
    return true;
}

// The form for a point on the ground takes the same steps without the reach test, the hit order
// and the first attack target, and it does not send the attack itself.
bool CMoverCommand::CmdAttack(const CVector3& point) {
    CMover2D* mover = m_pMover;
    if (!mover || mover->IsFreezing()) return false;
    ResetCommandTimer(kNoTimeOut);
    CObjectEventHandler::GetInstance()->OnCommand(this, mover, nullptr, 0);
    m_bPathMove = false;
    AddAction(CAction::TYPE_ATTACK, true);
    AddActionArg(point);
    if (mover->IsPlayer()) mover->SetCombatMode(true, false);
    if (!mover->GetActiveItem()) return false;
    mover->SetMoveStatus(0);
    const int use = AttackUseType(mover->GetActiveItemProp());
    if (use == 7) {
        if (!CmdMoveToTarget(point, false, false)) {
            DoStop(true);
            return false;
        }
    } else if (use == 3) {
        mover->SetDst(point);
        Arrival(nullptr, point);
    }
    return true;
}

bool CMoverCommand::CmdMoveForControl(CCtrl2D* target) {
    CMover2D* mover = m_pMover;
    if (!mover || !target || mover->IsFreezing()) return false;
    // A dropped item the player may not pick up gets its notice, and the player stays: the server
    // would refuse the use.
    if (!CObjectEventHandler::GetInstance()->OnCommand(this, mover, target, 2)) return false;
    // Set after the handler's answer, so a refused use leaves the present command and its timer
    // alone.
    ResetCommandTimer(kNoTimeOut);
    m_bPathMove = false;
    AddAction(CAction::TYPE_USE_CTRL, true);
    AddActionArg(target);
    // A live target of base type 5, other than index 69, is used from where the mover stands: it
    // arrives at once. Everything else is walked to first.
    if (target->GetBaseType() == 5 && target->IsLive() && target->GetIndex() != 69) {
        mover->SetDst(target);
        Arrival(target, CVector3());
        SendCommand();
        return true;
    }
    return WalkToUse(target);
}

// Freezing is not tested here but in CmdMoveToObj, after the queue was cleared; WalkToUse then
// empties it again, so a refused trade leaves nothing queued.
bool CMoverCommand::CmdTrade(CCtrl2D* target) {
    if (!m_pMover || !target) return false;
    ResetCommandTimer(kNoTimeOut);
    m_bPathMove = false;
    AddAction(CAction::TYPE_TRADE, true);
    AddActionArg(target);
    return WalkToUse(target);
}

// Finishes a use or a trade that its caller has queued as the primary action. The walk goes behind
// it unsent, and the message follows once the walk has been accepted. On failure the queue is
// emptied, so that no use is left without its walk.
bool CMoverCommand::WalkToUse(CCtrl2D* target) {
    if (CmdMoveToIdDst(target->GetId(), false)) {
        SendCommand();
        return true;
    }
    InitCommand();
    return false;
}

bool CMoverCommand::CmdWaiting(CCtrl2D* target) {
    if (!m_pMover) return false;
    ResetCommandTimer(kNoTimeOut);
    m_bPathMove = false;
    AddAction(CAction::TYPE_WAITING, true);
    AddActionArg(target);
    DoStop(true);
    m_pMover->SetDst(target);
    SendCommand();
    return true;
}

// Walks to an object as a command of its own (send true) or as the walking part of an attack,
// skill or use that is already queued (send false). A target in another zone is refused before
// anything changes.
bool CMoverCommand::CmdMoveToObj(CCtrl2D* target, bool send, bool straightFirst) {
    CMover2D* mover = m_pMover;
    if (!mover || !target || mover->IsFreezing() || target->GetZone() != mover->GetZone()) return false;
    ResetCommandTimer(kNoTimeOut);
    // The flag send is also the clear flag of AddAction. When the walk joins a queued command,
    // that command's motion is taken out first, since walking sets a motion of its own.
    if (!send) DeleteAction(CAction::TYPE_MOTION);
    AddAction(CAction::TYPE_MOVE, send);
    AddActionArg(target);
    CPathNode* path = mover->GetPath();
    if (mover->IsBotMode()) {
        // An empty path makes a mover in bot mode arrive at once below, without walking.
        path->Clear();
    } else if (IsLocal()) {
        // Just the player's own character plans a way here. Other movers follow the nodes that
        // DoAction put into their path from the server's record.
        if (!mover->GeneratePath(mover->GetPosition(), target->GetPosition(), target, true, 0, m_bUseLowCollision,
                                 straightFirst)) {
            DoStop(true);
            return false;
        }
    }
    mover->SetDst(target);
    // Nothing to walk, because the mover is already there or no nodes were given: it stands still
    // and the arrival is handled within this call. A caller that passed send false then sends its
    // own command.
    if (path->IsEmpty()) {
        mover->SetWayPoint(mover->GetPosition());
        mover->SetMoveStatus(0);
        Arrival(target, CVector3());
        return true;
    }
    mover->SetWayPoint(path->GetHeadNode());
    mover->SetMoveStatus(1);
    // Faces the first way point rather than the target, because the path may start out in another
    // direction.
    mover->SetWalkMotion(mover->VecToDir(mover->GetWayPoint(), mover->GetPosition()));
    if (send) SendCommand();
    return true;
}

// Looks the target up anew by its id, so an object that the id manager no longer knows is refused
// instead of being walked to.
bool CMoverCommand::CmdMoveToIdDst(unsigned id, bool send) {
    CIdMgr* ids = CIdMgr::m_pInstance;
    CCtrl2D* target = ids ? ids->GetObj(id) : nullptr;
    return target && CmdMoveToObj(target, send, false);
}

// Walks to a point on the ground, with the same meaning of send as in CmdMoveToObj. An empty point
// is refused.
bool CMoverCommand::CmdMoveToTarget(const CVector3& point, bool send, bool straightFirst) {
    CMover2D* mover = m_pMover;
    if (!mover || point.IsEmpty() || mover->IsFreezing()) return false;
    ResetCommandTimer(kNoTimeOut);
    CObjectEventHandler::GetInstance()->OnCommand(this, mover, nullptr, 0);
    if (!send) DeleteAction(CAction::TYPE_MOTION);
    AddAction(CAction::TYPE_MOVE, send);
    AddActionArg(point);
    CPathNode* path = mover->GetPath();
    // The player's way is planned anew each time. Another mover keeps the path it was given and
    // plans one itself only if that path is empty.
    if (IsLocal() || path->IsEmpty()) {
        if (!mover->GeneratePath(mover->GetPosition(), point, nullptr, true, 0, m_bUseLowCollision, straightFirst)) {
            DoStop(true);
            return false;
        }
    }
    // With an action of type 5 queued, a mover that already covers the point drops its path and so
    // arrives at once.
    const bool onItself = FindAction(5) && mover->ObjIntersectVector3(point);
    if (onItself) path->Clear();
    mover->SetDst(point);
    // The way point begins at the mover's own place and the walk keeps the present direction,
    // unlike CmdMoveToObj, which aims at the first node right away.
    mover->SetWayPoint(mover->GetPosition());
    if (!path->IsEmpty()) {
        mover->SetMoveStatus(1);
        mover->SetWalkMotion(mover->GetDirection());
        if (send) SendCommand();
        return true;
    }
    mover->SetMoveStatus(0);
    Arrival(nullptr, point);
    return true;
}

bool CMoverCommand::CmdMoveToTargetByTouch(const CVector3& point) {
    return m_pMover && m_pMover->IsPathFidingCondition() && CmdMoveToTarget(point, true, false);
}

// Walks a long way with the help of the zone's own route nodes. Success sets m_bPathMove, which
// tells Recommand to plan such a walk again by this method and not as a plain move.
bool CMoverCommand::CmdMoveToPath(const CVector3& goal, bool lowMap) {
    CMover2D* mover = m_pMover;
    if (!mover || mover->IsFreezing()) return false;
    ResetCommandTimer(kNoTimeOut);
    CObjectEventHandler::GetInstance()->OnCommand(this, mover, nullptr, 0);
    AddAction(CAction::TYPE_MOVE, true);
    AddActionArg(goal);
    CPathNode* path = mover->GetPath();
    bool planned = false;
    if (CZone2D* zone = mover->GetZone()) {
        std::vector<CAutoPathNode*> nodes;
        const CVector3& at = mover->GetPosition();
        // The way is built in three parts: a detailed path to the first route node, the other
        // route nodes as they are, and a detailed path from the last node to the goal.
        if (zone->GetPathFinder().GeneratePathNode(nodes, at.x, at.z, goal.x, goal.z) && !nodes.empty() &&
            mover->GeneratePath(at, nodes.front()->GetPosition(), nullptr, true, 1000, lowMap, false)) {
            for (size_t i = 1; i < nodes.size(); ++i) path->Push(nodes[i]->GetPosition());
            planned = mover->GeneratePath(nodes.back()->GetPosition(), goal, nullptr, false, 10000, lowMap, false);
        }
    }
    // Without a zone or a route, or when one of the parts fails, a single path straight from the
    // mover to the goal is tried before giving up.
    if (!planned) planned = mover->GeneratePath(mover->GetPosition(), goal, nullptr, true, 10000, lowMap, false);
    if (!planned) {
        DoStop(true);
        return false;
    }
    if (FindAction(5) && mover->ObjIntersectVector3(goal)) path->Clear();
    if (path->IsEmpty()) {
        mover->SetDst(goal);
        mover->SetMoveStatus(0);
        mover->SetWayPoint(mover->GetPosition());
        Arrival(nullptr, goal);
        return true;
    }
    // Set only now, because an arrival on the spot or a failed plan is no long walk that would
    // need planning again.
    m_bPathMove = true;
    // The walk ends 64 short of its last way point, on the line from the one before it.
    const CVector3 last = path->GetTailNode();
    // The tail is one past the last node. With a head of 0 and three nodes the tail is 3, so the
    // last node is index 2 and the one before it index 1. A path of one node has none before it,
    // and the mover's position takes its place.
    const CVector3 before = path->GetLength() > 1 ? path->GetAt(path->GetTail() - 2) : mover->GetPosition();
    CProgressVector3 pull;
    pull.SetLine(CVector3(before.x, 0, before.z), CVector3(last.x, 0, last.z));
    pull.Update(-1, 64);
    path->SetAt(path->GetTail() - 1, pull.GetPosition());
    // The destination remains the full last point: last is a copy made before the path's final
    // node was pulled back.
    mover->SetDst(last);
    mover->SetWayPoint(mover->GetPosition());
    mover->SetMoveStatus(1);
    mover->SetWalkMotion(mover->VecToDir(path->GetHeadNode(), mover->GetPosition()));
    SendCommand();
    return true;
}

// Heads towards a point far out in the direction of the angle, with no path. An angle of exactly 0
// counts as no heading and is refused before the queue is touched.
bool CMoverCommand::CmdMoveByAngle(float angle) {
    CMover2D* mover = m_pMover;
    if (!mover || mover->IsFreezing() || angle == 0.0f) return false;
    ResetCommandTimer(kNoTimeOut);
    CObjectEventHandler::GetInstance()->OnCommand(this, mover, nullptr, 0);
    const CVector3 far = FarPoint(mover->GetPosition(), angle);
    AddAction(CAction::TYPE_MOVE_ANGLE, true);
    // The far point goes in as argument 0 and the whole angle as argument 1; UpdateCommand reads
    // them back by these places on every update.
    AddActionArg(far);
    AddActionArg(static_cast<int>(angle));
    // SendCommand copies the mover's path into the message, so nodes left from an earlier walk
    // have to go first.
    mover->GetPath()->Clear();
    mover->SetMoveStatus(2);
    mover->SetDst(far);
    mover->SetWalkMotion(mover->VecToDir(far, mover->GetPosition()));
    SendCommand();
    // The joystick's far point is where auto-hunting now stays around.
    if (IsLocal()) AutoPlay().SetStartAutoHuntPos(far);
    return true;
}

// Stops the mover at a place and facing. An empty position keeps the present place, and a
// direction of -1 keeps the present facing.
bool CMoverCommand::CmdStop(const CVector3& position, int direction) {
    CMover2D* mover = m_pMover;
    if (!mover || mover->IsFreezing()) return false;
    // The stop is noted as it was asked for, so m_vLastStop may hold an empty position and
    // m_nLastStopDirection -1, not the values that are worked out below.
    ++m_nStopCount;
    m_vLastStop = position;
    m_nLastStopDirection = direction;
    ResetCommandTimer(kNoTimeOut);
    const CVector3 point = position.IsEmpty() ? mover->GetPosition() : position;
    const int dir = direction == -1 ? mover->GetDirection() : direction;
    AddAction(CAction::TYPE_STOP, true);
    AddActionArg(point);
    AddActionArg(dir);
    mover->SetPosition(point);
    mover->SetDirection(dir);
    // The stand motion goes behind the stop, which therefore stays the action that is sent. It is
    // left out when it already plays, so that it does not start over.
    if (NeedsStandMotion()) CmdMotion(StandMotion(), false);
    mover->ClearMove();
    mover->ClearDst();
    SendCommand();
    return true;
}

int CMoverCommand::StandMotion() const {
    return m_pMover->GetMotionWithTool(m_pMover->IsCombatMode() ? MTI_STAND_COMBAT : MTI_STAND);
}

// A stand motion that has run out counts as needed too, since a mover with the right motion but a
// stopped animation would stay on its last picture.
bool CMoverCommand::NeedsStandMotion() const {
    return m_pMover->GetBaseMotion() != StandMotion() || !m_pMover->GetAnimation().GetStatus();
}

// Switching the animation off and on again makes a motion start from the beginning even if it is
// the one that plays now. Without a sprite it stays off, which UpdateCommand allows for by testing
// the sprite before it takes a motion as ended.
void CMoverCommand::PlayMotion(int motion) {
    CMover2D* mover = m_pMover;
    mover->GetAnimation().SetStatus(false);
    mover->SetSectionWithDir(mover->GetDirection(), motion, 0);
    if (mover->GetCurrentSprite()) mover->GetAnimation().SetStatus(true);
}

bool CMoverCommand::CmdMotion(int motion, bool send) {
    CMover2D* mover = m_pMover;
    if (!mover || motion == 0 || mover->IsFreezing()) return false;
    ResetCommandTimer(kNoTimeOut);
    // UpdateCommand looks for a move before a motion. A walk left in the queue would keep the
    // motion's action points and its end from being handled.
    if (!send) DeleteAction(CAction::TYPE_MOVE);
    m_bPathMove = false;
    AddAction(CAction::TYPE_MOTION, send);
    AddActionArg(motion);
    PlayMotion(motion);
    mover->ClearMove();
    if (send) SendCommand();
    return true;
}

// Argument 0 names the skill, or an item by its value, and argument 1, if given, is the target or
// a point. Walking skills add a walk behind the skill; the others act on the spot.
bool CMoverCommand::CmdSkill(CActionArgArray& args) {
    CMover2D* mover = m_pMover;
    if (!mover || args.GetSize() < 1) return false;
    PropItem* prop = Arg2SkillProp(args[0]);
    if (!prop && args[0].IsValue()) prop = args[0].GetItemProp(mover);
    if (!prop) return false;
    // While the player's last attack or skill still waits for the server, a further skill is
    // refused unless it is a special one. The wait ends with the server's answer, a new command or
    // the time-out.
    if (!prop->IsSpecialSkill() && IsWaitingServerResponseCommand()) return false;
    if (mover->IsFreezing() && prop->GetFrozenUse() != kFrozenUse) return false;
    m_bPathMove = false;
    if (IsLocal())
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
    ResetCommandTimer(kNoTimeOut);
    CObjectEventHandler::GetInstance()->OnCommand(this, mover, nullptr, 0);
    // A skill of no form of its own ends a morph; one with a form stops the player's hunt and its AI's
    // target.
    if (prop->GetFormValue() <= 0 && mover->IsMorph()) mover->RecoveryMorph();
    // The two form tests overlap below zero: for the player, a form value of -1 ends a morph and
    // also stops the hunt, 0 just ends the morph, and 5 just stops the hunt.
    if (IsLocal() && prop->GetFormValue() != 0) {
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
        SendAIMessage(kAIMsgExecute, kAIExecuteSetTarget, 0, nullptr);
    }
    const bool attackStyle = prop->IsAttackStyle();
    if (attackStyle)
        mover->SetCombatMode(true, false);
    else
        CUser2D::m_combatModeTimer.Reset();
    AddAction(CAction::TYPE_SKILL, true);
    for (int i = 0; i < args.GetSize(); ++i) AddActionArg(args[i]);
    if (IsLocal() && prop->GetHitCountFlag() != 0 && m_nActionCount > 0)
        m_actions[0].SetHitOrder(static_cast<unsigned>(CountHitOrder(mover->GetHitCount(prop))));
    // Argument 1 is read both as an object and as a point. Walking prefers the point and turning
    // on the spot prefers the target.
    CCtrl2D* target = args.GetSize() > 1 ? Arg2Obj(args[1]) : nullptr;
    const CVector3 point = args.GetSize() > 1 ? Arg2Point3(args[1]) : CVector3();
    const int use = UseType(prop);
    if (use == 7 || use == 8) {
        // The one skill that moves without the line-of-sight arrival test.
        if (prop->index != kMoveWithoutSightSkill) mover->SetCheckAdjoin(true);
        // Every skill but the exempt one has just switched the sight test on, so trying the
        // straight way first is possible for that one skill alone.
        const bool straight = !mover->IsCheckAdjoin();
        if (!point.IsEmpty()) {
            if (!CmdMoveToTarget(point, false, straight)) {
                DoStop(true);
                return false;
            }
        } else if (target) {
            // Done before the walk is planned, so the target is noted as first attack target even
            // when no way to it is found.
            if (prop->flags & kFlagFirstAttackTarget) SetFirstAttackTarget(target);
            if (!CmdMoveToObj(target, false, straight)) {
                DoStop(true);
                return false;
            }
        }
    } else {
        if (target)
            mover->SetDirToDst(target->GetPosition());
        else if (!point.IsEmpty())
            mover->SetDirToDst(point);
        // Use targets 1 and 2 sound at once. DoUseSkill leaves these two out, so the sound is not
        // played a second time when the skill is carried out.
        if (use == 1 || use == 2) PlaySkillSound(prop);
        // An attack shows its effect later, when DoUseSkill carries it out; a skill that is no
        // attack shows it now.
        if (!attackStyle) ShowSkillEffect(prop, target);
        // An attack waits up to 3 seconds for the server, after which UpdateCommand stops it.
        // Another skill plays its motion, or with no motion ends on the next update. A teleport
        // skill without a motion stays queued.
        if (attackStyle)
            ResetCommandTimer(3.0);
        else if (prop->motion != 0)
            CmdMotion(prop->motion, false);
        else if (!prop->IsTeleportSkill())
            m_bStopOnUpdate = true;
    }
    SendCommand();
    return true;
}

// ---- execution ----------------------------------------------------------------------------------------------

bool CMoverCommand::DoStop(bool clear) {
    CMover2D* mover = m_pMover;
    if (!mover) return false;
    // With more server records waiting, the stop is skipped and reported as done, so the mover
    // passes from one record into the next without standing in between.
    if (m_nMsgCommandCount != 0) return true;
    ++m_nStopCount;
    ResetCommandTimer(kNoTimeOut);
    AddAction(CAction::TYPE_STOP, clear);
    m_bPathMove = false;
    if (NeedsStandMotion())
        DoMotion(StandMotion(), false);
    else
        AddAction(CAction::TYPE_MOTION, clear);
    // The destination is dropped just for a full stop. Arrival stops with clear false and so keeps
    // it, which StartAttack relies on when it compares its target with GetTargetObj.
    if (clear) {
        mover->ClearMove();
        mover->ClearDst();
    }
    return true;
}

// Unlike CmdMotion, this sends nothing, leaves a queued walk in place and works on a freezing
// mover too, so that DoStop can bring such a mover to stand.
bool CMoverCommand::DoMotion(int motion, bool clear) {
    if (!m_pMover || motion == 0) return false;
    m_bPathMove = false;
    ResetCommandTimer(kNoTimeOut);
    AddAction(CAction::TYPE_MOTION, clear);
    AddActionArg(motion);
    PlayMotion(motion);
    if (clear) m_pMover->ClearMove();
    return true;
}

// Tells Arrival whether a use is over once the target is reached. For an item on the ground used
// by the player the answer is false, so the use stays queued instead of being stopped on the next
// update.
bool CMoverCommand::DoControl(CCtrl2D* target) {
    if (!target || !m_pMover || !m_pMover->IsPlayer()) return false;
    if (target->GetBaseType() == 4) return !(IsLocal() && target->GetClassType() == OBJTYPE_ITEMRES);
    return true;
}

// Ends the walking part of a command and starts what was waiting for it. With neither a target nor
// a point there is nothing to arrive at, and the mover just stops.
void CMoverCommand::Arrival(CCtrl2D* target, const CVector3& point) {
    CMover2D* mover = m_pMover;
    if (!mover) return;
    if (!target && point.IsEmpty()) {
        DoStop(true);
        return;
    }
    // Read before the move is deleted: for a plain walk the move is itself the primary action, and
    // OnArrival still has to be told of it.
    const int type = GetPrimaryActionType();
    DeleteAction(CAction::TYPE_MOVE);
    if (target) mover->SetDirection(mover->VecToDir(target->GetPosition(), mover->GetPosition()));
    SendAIMessage(kAIMsgArrival, 0, 0, target);
    // The stop brings the mover into its stand motion while the attack, skill or use stays in
    // front. The stop action itself is then taken out again, having done its work.
    DoStop(false);
    DeleteAction(CAction::TYPE_STOP);
    // Clears a stop left over from an earlier command, which would wipe the waiting action on the
    // next update. The cases below ask for one again where the command is over.
    m_bStopOnUpdate = false;
    switch (type) {
    case CAction::TYPE_SKILL: {
        // Comes before DoUseSkill, which switches the timer off again once it has carried the
        // skill out.
        ResetCommandTimer(3.0);
        // A skill that is no attack is used on arrival.
        const CAction* primary = GetPrimaryAction();
        const PropItem* skill =
            primary && primary->GetActionArgSize() > 0 ? Arg2SkillProp(primary->GetActionArgAt(0)) : nullptr;
        // An order of -1 skips the hit order test, as no server decision is involved, and without
        // a target the effect is shown on the user alone.
        if (skill && !skill->IsAttackStyle()) DoUseSkill(skill->index, nullptr, -1);
        break;
    }
    case CAction::TYPE_ATTACK: ResetCommandTimer(3.0); break;
    case CAction::TYPE_USE_CTRL:
        if (DoControl(target)) m_bStopOnUpdate = true;
        break;
    default: m_bStopOnUpdate = true; break;
    }
    // After a walk of the player's own character the auto-play driver goes on with its navigation.
    CObjectEventHandler::GetInstance()->OnArrival(this, mover, type);
}

// Gives a queued attack, use or move again so that its path is planned anew. Other types, skills
// among them, are not repeated and end in a stop at the present place.
void CMoverCommand::Recommand(CAction& action) {
    CMover2D* mover = m_pMover;
    if (!mover) return;
    // The argument is copied out because the action may stand in the very queue that the commands
    // below clear.
    const CActionArg arg = action.GetActionArgSize() > 0 ? action.GetActionArgAt(0) : CActionArg();
    CCtrl2D* target = Arg2Obj(arg);
    const CVector3 point = Arg2Point3(arg);
    // CmdMoveToObj and CmdMoveToTarget read this flag when they plan. It is off for this call
    // alone and must be switched on again on every way out.
    m_bUseLowCollision = false;
    bool taken = false;
    switch (action.GetType()) {
    case CAction::TYPE_ATTACK: taken = target && CmdAttack(target); break;
    case CAction::TYPE_USE_CTRL: taken = target && CmdMoveForControl(target); break;
    case CAction::TYPE_MOVE:
        if (!m_bPathMove)
            taken =
                target ? CmdMoveToObj(target, true, false) : !point.IsEmpty() && CmdMoveToTarget(point, true, false);
        else
            taken = !point.IsEmpty() && CmdMoveToPath(point, false);
        break;
    default: break;
    }
    if (!taken) {
        m_bPathMove = false;
        CmdStop(mover->GetPosition(), -1);
    }
    m_bUseLowCollision = true;
}

// ---- server commands ----------------------------------------------------------------------------------------

bool CMoverCommand::SerializeCommand(CAr& ar) {
    // Storing and loading must keep the same order: the actions first, then the walk state, which
    // is there only if a move or a move by angle is queued. Without a mover, neither side handles
    // the walk state.
    CMover2D* mover = m_pMover;
    if (ar.IsStoring()) {
        ar.PutByte(static_cast<unsigned char>(m_nActionCount));
        for (int i = 0; i < m_nActionCount; ++i) m_actions[i].Serialize(ar);
        if (!mover) return true;
        if (FindAction(CAction::TYPE_MOVE)) {
            CPathNode* path = mover->GetPath();
            ar.PutWord(CoordWord(mover->GetWayPoint().x));
            ar.PutWord(CoordWord(mover->GetWayPoint().z));
            ar.PutByte(static_cast<unsigned char>(mover->GetDirection()));
            ar.PutByte(static_cast<unsigned char>(mover->GetMoveStatus()));
            // The tail goes before the head, and just the nodes between them follow. With head 2
            // and tail 5 three nodes are written, and the loader puts them back at indexes 2, 3
            // and 4.
            ar.PutByte(static_cast<unsigned char>(path->GetTail()));
            ar.PutByte(static_cast<unsigned char>(path->GetHead()));
            for (int i = path->GetHead(); i < path->GetTail(); ++i) {
                ar.PutShort(static_cast<short>(path->GetAt(i).x));
                ar.PutShort(static_cast<short>(path->GetAt(i).z));
            }
        } else if (FindAction(CAction::TYPE_MOVE_ANGLE)) {
            ar.PutByte(static_cast<unsigned char>(mover->GetDirection()));
            ar.PutByte(static_cast<unsigned char>(mover->GetMoveStatus()));
        }
        return true;
    }
    // The count stays 0 until every action has been read, so a record that breaks off leaves an
    // empty queue and not half of one.
    m_nActionCount = 0;
    const unsigned count = ar.GetByte();
    // The smallest action is two bytes (type, argument count).
    if (count > kMaxActions || count * 2ull > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "command: %u queued actions (at most %d, %llu bytes left): refused",
                            count, kMaxActions, ar.GetBytesLeft());
        ar.RefuseRest();
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        CAction& action = ActionSlot(static_cast<int>(i));
        action.Init();
        action.Serialize(ar);
        if (ar.IsShortRead()) {
            m_nActionCount = 0;
            return false;
        }
    }
    m_nActionCount = static_cast<int>(count);
    // Marks the queue as read from an archive; the next action queued by AddAction takes the mark
    // away.
    m_bFromServer = true;
    if (!mover) return !ar.IsShortRead();
    if (const CAction* move = FindAction(CAction::TYPE_MOVE)) {
        if (move->GetActionArgSize() > 0) {
            const CActionArg& arg = move->GetActionArgAt(0);
            if (arg.IsPoint())
                mover->SetDst(arg.GetPoint());
            else if (arg.IsObjId())
                mover->SetDstId(arg.GetObjId());
        }
        const float x = ar.GetWord();
        const float z = ar.GetWord();
        const int dir = ar.GetByte();
        const int status = ar.GetByte();
        // The limits are tested before anything is stored: the tail within the path's size, the
        // head not past it, and 4 bytes left for each node, so 12 for head 2 and tail 5. Testing
        // the head first keeps the difference from going below zero.
        const int tail = ar.GetByte();
        const int head = ar.GetByte();
        CPathNode* path = mover->GetPath();
        if (tail > CPathNode::kMaxNodes || head > tail ||
            static_cast<unsigned long long>(tail - head) * 4 > ar.GetBytesLeft()) {
            CLogText::LogMobile(plat::core::kInfo, "command: a path from %d to %d (%llu bytes left): refused", head,
                                tail, ar.GetBytesLeft());
            // The actions were already accepted above, so they are taken back: a move without its
            // path is not kept.
            m_nActionCount = 0;
            ar.RefuseRest();
            return false;
        }
        mover->SetWayPoint(CVector3(x, 0, z));
        mover->SetMoveStatus(status);
        mover->GetProgress().SetLine(mover->GetWayPoint(), mover->GetPosition());
        path->SetRange(head, tail);
        for (int i = head; i < tail; ++i) {
            const float px = ar.GetShort();
            const float pz = ar.GetShort();
            path->SetAt(i, CVector3(px, 0, pz));
        }
        mover->SetDir(dir);
        mover->SetWalkMotion(mover->VecToDir(mover->GetWayPoint(), mover->GetPosition()));
    } else if (FindAction(CAction::TYPE_MOVE_ANGLE)) {
        const int dir = ar.GetByte();
        mover->SetWalkMotion(dir);
        mover->SetMoveStatus(ar.GetByte());
    }
    return !ar.IsShortRead();
}

// Reads one server record into the waiting queue. When the queue is full, nothing is read from the
// archive and the answer is false.
bool CMoverCommand::AddMsgAction(CAr& ar) {
    if (m_nMsgCommandCount >= kMaxMsgCommands) {
        CLogText::LogMobile(plat::core::kInfo, "command: %d server commands wait: the record is dropped",
                            m_nMsgCommandCount);
        return false;
    }
    // Made when the first record comes, so movers that get none take no memory for it.
    if (!m_msgCommands) m_msgCommands = std::make_unique<CMsgCommand[]>(kMaxMsgCommands);
    CMsgCommand& command = m_msgCommands[m_nMsgCommandCount];
    // The slot may have held an earlier record, whose nodes and action must not show through.
    command = CMsgCommand();
    if (!command.Serialize(ar)) {
        CLogText::LogMobile(plat::core::kInfo, "command: a server command record cut short: dropped");
        return false;
    }
    // Counted only after it was read whole, so a record cut short stays outside the queue and its
    // slot is used again.
    ++m_nMsgCommandCount;
    CMover2D* mover = m_pMover;
    if (!mover) return false;
    // The record has no height, so the mover's own is used, cut to a whole number: 12.7 becomes
    // 12.
    const float y = static_cast<float>(static_cast<int>(mover->GetPosition().y));
    command.m_vPos.y = y;
    for (int i = 0; i < command.m_nNodeCount; ++i) command.m_vNodes[i].y = y;
    return true;
}

// Runs the oldest waiting record, one per update, after catching up if the mover has fallen too
// far behind.
void CMoverCommand::UpdateMsgAction(float) {
    CMover2D* mover = m_pMover;
    if (m_nMsgCommandCount == 0 || !mover) return;
    const CMsgCommand& newest = m_msgCommands[m_nMsgCommandCount - 1];
    // Copied out now, since newest refers to a slot that the shifting below overwrites.
    const CVector3 point(newest.m_vPos.x, mover->GetPosition().y, newest.m_vPos.z);
    const float dx = point.x - mover->GetPosition().x, dz = point.z - mover->GetPosition().z;
    // The fraction is dropped, so 512.9 still counts as 512 and does not trigger the jump.
    const int distance = static_cast<int>(std::sqrt(dx * dx + dz * dz));
    if (m_nMsgCommandCount > 3 || distance > 512) {
        // Fallen behind: the older half goes, and the mover stands where the newest one starts.
        int removed = 0;
        // The count falls while removed rises, so they meet in the middle: of 5 records 2 go, of 4
        // also 2, and a single one stays. At least one is left for the step below.
        while (removed < m_nMsgCommandCount - 1) {
            for (int i = 0; i + 1 < m_nMsgCommandCount; ++i) m_msgCommands[i] = m_msgCommands[i + 1];
            --m_nMsgCommandCount;
            ++removed;
        }
        if (!mover->IsBotMode()) {
            mover->DrawCollision(false);
            mover->SetPosition(point);
        }
    }
    CMsgCommand oldest = m_msgCommands[0];
    for (int i = 0; i + 1 < m_nMsgCommandCount; ++i) m_msgCommands[i] = m_msgCommands[i + 1];
    // Lowered before the record runs, because DoStop does nothing while records wait. The last
    // record must find a count of 0 for its stops to take effect.
    --m_nMsgCommandCount;
    // Set just for the length of the call, so that every queue started within it gets order 1 and
    // is not sent back.
    m_bServerAction = true;
    DoAction(&oldest.m_action, oldest.m_vNodes, oldest.m_nNodeCount);
    m_bServerAction = false;
}

// Carries out one action, with the record's nodes as the mover's path. It answers whether the
// command was accepted, and a dead mover accepts none.
bool CMoverCommand::DoAction(const CAction* action, const CVector3* nodes, int count) {
    CMover2D* mover = m_pMover;
    if (!mover || !action || mover->IsDeath()) return false;
    const CActionArg arg0 = action->GetActionArgSize() > 0 ? action->GetActionArgAt(0) : CActionArg();
    CCtrl2D* target = Arg2Obj(arg0);
    const CVector3 point = Arg2Point3(arg0);
    const int value = Arg2Value(arg0);
    CPathNode* path = mover->GetPath();
    if (nodes && count > 0) {
        path->Clear();
        for (int i = 0; i < count; ++i) path->Push(nodes[i]);
    }
    const int type = action->GetType();
    CCtrl2D* used = target;
    // A skill carries its target in argument 1, since argument 0 names the skill; the other types
    // have it in argument 0.
    if (type == CAction::TYPE_SKILL && action->GetActionArgSize() > 1) used = Arg2Obj(action->GetActionArgAt(1));
    const bool usesTarget = type == CAction::TYPE_ATTACK || type == CAction::TYPE_USE_CTRL ||
                            type == CAction::TYPE_MOVE || type == CAction::TYPE_SKILL;
    // The object may have moved since the record was made, so the last node is replaced by its
    // present position. A servant's plain move keeps the nodes as they were sent.
    if (usesTarget && used && !(type == CAction::TYPE_MOVE && mover->IsServant())) {
        path->DeleteTail();
        path->Push(used->GetPosition());
    }
    // A count above 0 requires nodes to be given. This point stands in where the target's id leads
    // to no object.
    const CVector3 lastNode = count > 0 ? nodes[count - 1] : CVector3();
    switch (type) {
    case CAction::TYPE_ATTACK:
        m_nHitOrder = static_cast<int>(action->GetHitOrder());
        if (target) return CmdAttack(target);
        return count > 0 && CmdAttack(lastNode);
    case CAction::TYPE_USE_CTRL:
        if (target) return CmdMoveForControl(target);
        return count > 0 && CmdMoveToTarget(lastNode, true, false);
    case CAction::TYPE_TRADE: return target && CmdTrade(target);
    case CAction::TYPE_SKILL: {
        // Worked on as a copy, because an argument may be replaced below and the action passed in
        // must stay unchanged.
        CAction copy = *action;
        CActionArgArray& args = copy.GetArgs();
        if (args.GetSize() > 1 && args[1].IsObjId() && !args[1].GetObj() && count > 0) args[1].SetPoint(lastNode);
        // The player's own count is kept, since CmdSkill raises it itself; for any other mover the
        // order in the record is the one DoUseSkill will compare with.
        if (!mover->IsActiveObj()) m_nHitOrder = static_cast<int>(action->GetHitOrder());
        return CmdSkill(args);
    }
    case CAction::TYPE_WAITING: return target && CmdWaiting(target);
    case CAction::TYPE_STOP: {
        // An x of -1 marks a stop that names no place.
        if (arg0.IsPoint() && point.x != -1) mover->SetPosition(point);
        const int dir = action->GetActionArgSize() > 1 ? Arg2Value(action->GetActionArgAt(1)) : -1;
        if (dir != -1) mover->SetDirection(dir);
        // Place and facing were set above, so the stop is asked for without them and CmdStop takes
        // the mover's present ones.
        return CmdStop(CVector3(-1, -1, -1), -1);
    }
    case CAction::TYPE_MOVE:
        if (target) return CmdMoveToObj(target, true, false);
        return !point.IsEmpty() && CmdMoveToTarget(point, true, false);
    case CAction::TYPE_MOTION: return CmdMotion(value, true);
    case CAction::TYPE_MOVE_ANGLE:
        return CmdMoveByAngle(static_cast<float>(static_cast<int>(GetAngleWithPointXZ(point, mover->GetPosition()))));
    default: return false;
    }
}

// Passes the primary action on, with the mover's place and path. A queue started by a server
// record has order 1 and ends here, so it restarts no idle time and does not reach the listener
// either.
void CMoverCommand::SendCommand() {
    const CAction* primary = GetPrimaryAction();
    if (!primary || primary->GetOrder() != 0 || !m_pMover) return;
    // A message goes out just for the active user and an action of a type other than 0 with one to
    // five arguments. What follows does not depend on that.
    if (m_pMover == CUser2D::GetActiveUser() && primary->GetType() != 0 && primary->GetActionArgSize() >= 1 &&
        primary->GetActionArgSize() <= 5) {
        const CVector3& at = m_pMover->GetPosition();
        // The message keeps a pointer to the queued action, so it has to be sent before the queue
        // changes.
        CMsgCommand message(at.x, at.y, at.z, primary, m_pMover->GetPath());
        NetGame().SendCommand(message);
    }
    // Any command of the player restarts the idle time of a content that kicks idle players out.
    if (m_pMover->IsActiveObj())
        if (CUserAddInfo* info = CUserAddInfo::m_pInstance) {
            CWorld* world = CWorld::m_pInstance;
            CZone2D* zone = world ? world->GetActZone() : nullptr;
            const CZoneInstance* instance = zone ? zone->GetZoneInstance() : nullptr;
            if (instance) info->ResetContentsKickOutTimer(instance->GetInstanceType());
        }
    if (m_pMover->IsActiveObj() && s_playerCommandListener) {
        CWorld* world = CWorld::m_pInstance;
        s_playerCommandListener(world ? world->GetActZone() : nullptr);
    }
}

// Hands back the listener that was set before, so that the caller can put it back later. Null
// switches the notice off.
CMoverCommand::PlayerCommandListener CMoverCommand::SetPlayerCommandListener(PlayerCommandListener listener) {
    const PlayerCommandListener before = s_playerCommandListener;
    s_playerCommandListener = listener;
    return before;
}

// The mover is told while the old target is still stored, and just when the target changes, so
// repeated attacks on one target cause a single notice.
void CMoverCommand::SetFirstAttackTarget(CCtrl2D* target) {
    if (target == m_pFirstAttackTarget) return;
    if (m_pMover) m_pMover->OnFirstAttack(target);
    m_pFirstAttackTarget = target;
}

// ---- counters and timer -------------------------------------------------------------------------------------

int CMoverCommand::CountHitOrder(int n) {
    // Counts in a ring of 0 to 3 and returns the new value, the number of the last hit. From 3, an
    // attack of 2 hits takes the numbers 0 and 1 and gives (3 + 2) % 4 = 1.
    m_nHitOrder = (m_nHitOrder + n) % 4;
    return m_nHitOrder;
}

// Returns the value from before the step, unlike CountHitOrder: from 3 with n = 1 it answers 3 and
// stores 0.
int CMoverCommand::CountServerActionOrder(int n) {
    const int old = m_nServerActionOrder;
    m_nServerActionOrder = (old + n) % 4;
    return old;
}

void CMoverCommand::ResetCommandTimer(double seconds) {
    if (IsLocal()) m_resetCommandTimer.Set(seconds, false);
}

bool CMoverCommand::IsWaitingServerResponseCommand() const {
    return IsLocal() && m_resetCommandTimer.GetInterval() != static_cast<float>(kNoTimeOut) &&
           !m_resetCommandTimer.IsTimeOut();
}

// ---- per frame --------------------------------------------------------------------------------------------

void CMoverCommand::Update(float dt) {
    // The current command moves on before a record is taken, so a walk that a record starts now
    // makes its first step on the next update.
    UpdateCommand(dt);
    UpdateMsgAction(dt);
}

void CMoverCommand::UpdateCommand(float dt) {
    CMover2D* mover = m_pMover;
    if (!mover) return;
    // A waiting command holds everything else: while it is queued, no walk, angle or motion is
    // moved on, though the stop and time-out tests below still run.
    if (FindAction(CAction::TYPE_WAITING)) {
    } else if (FindAction(CAction::TYPE_MOVE)) {
        mover->MoveToTarget(dt);
    } else if (const CAction* angle = FindAction(CAction::TYPE_MOVE_ANGLE)) {
        const CAction* primary = GetPrimaryAction();
        const CActionArg a0 = primary && primary->GetActionArgSize() > 0 ? primary->GetActionArgAt(0) : CActionArg();
        const CActionArg a1 = primary && primary->GetActionArgSize() > 1 ? primary->GetActionArgAt(1) : CActionArg();
        (void)angle;
        mover->MoveToTargetByAngle(dt, Arg2Point3(a0), static_cast<float>(Arg2Value(a1)));
    } else if (FindAction(CAction::TYPE_MOTION)) {
        // Handled before the test for the motion's end, because the stop clears the queue and a
        // hit that falls on the last picture would be lost with it.
        UpdateActionPoint();
        // A mover without a model has no animation to end: its motion holds until the next command.
        if (mover->GetCurrentSprite() && !mover->GetAnimation().GetStatus()) {
            // A dead mover gets no stand motion after its last one; its queue is just emptied.
            if (mover->IsDeath())
                InitCommand();
            else
                DoStop(true);
        }
    }
    // A stop asked for by Arrival or CmdSkill is put off until here, so that the command could
    // still be sent with its action in place.
    if (m_bStopOnUpdate) {
        m_bStopOnUpdate = false;
        DoStop(true);
    }
    if (IsLocal() && m_resetCommandTimer.GetInterval() != static_cast<float>(kNoTimeOut) &&
        m_resetCommandTimer.IsTimeOut()) {
        // Switched off here and not left to DoStop, which returns before its own reset when server
        // records wait; the time-out would then strike again on every update.
        ResetCommandTimer(kNoTimeOut);
        DoStop(true);
    }
}

// ---- attacks and auto attack ----------------------------------------------------------------------------

int CMoverCommand::SendAIMessage(unsigned type, unsigned first, unsigned second, CObj2D* obj1) {
    // Returns the AI's answer, or 0 for a mover without one, which IsAutoAttack reads as no
    // target.
    CAIBase* ai = m_pMover ? m_pMover->GetAIBAse() : nullptr;
    return ai ? ai->SendAIMessage(type, first, second, obj1, nullptr) : 0;
}

// Plays a blow that was decided for the current target. It is refused when the target is no longer
// the mover's destination, when a skill is under way, or when such a blow already plays. It needs
// a mover and a target.
bool CMoverCommand::StartAttack(CCtrl2D* target, int order) {
    CMover2D* mover = m_pMover;
    if (mover->GetTargetObj() != target || mover->IsFreezing() || IsPrimaryAction(CAction::TYPE_SKILL)) return false;
    m_nServerActionOrder = order;
    mover->SetNextId(target);
    const PropItem* weapon = mover->GetActiveItemProp();
    // A negative tool motion counts as 0, so such a mover uses motion 14. With a tool motion of
    // 20, a player's swings are 34, 35 and 36.
    const int attack = std::max(0, mover->GetToolMotion()) + kAttackMotion;
    const int motion = mover->GetBaseMotion();
    if (weapon && weapon->GetAttackMotionFlag() == -1) {
        // The weapon plays a motion of its own.
        if (motion == weapon->motion) return false;
        CmdMotion(weapon->motion, false);
    } else if (mover->IsPlayer()) {
        if (motion >= attack && motion <= attack + 2) return false;
        CmdMotion(attack + m_nAttackMotionCount, false);
        CConfig* config = CConfig::m_pInstance;
        const int cycle = config && config->IsLowDevice() ? 1 : kAttackMotionCycle;
        // The swings go round in turn, 0, 1, 2 and back to 0. On a low device the cycle is 1, so
        // the count returns to 0 at once and the first swing repeats.
        if (++m_nAttackMotionCount >= cycle) m_nAttackMotionCount = 0;
    } else {
        if (motion == attack) return false;
        CmdMotion(attack, false);
    }
    mover->SetDirToDst(target->GetPosition());
    // A player's weapon sounds unless its use effect carries the hit; every mover's own attack sound.
    if (mover->IsPlayer() && weapon && weapon->GetWeaponSound() != 0 && weapon->GetRangeType() != 2)
        PlaySound(weapon->GetWeaponSound());
    if (const PropMover* prop = mover->GetPropMover(true)) PlaySound(prop->soundIds[kMoverAttackSoundSlot]);
    if (IsLocal()) SendAIMessage(kAIMsgAttackBegin, 0, 0, target);
    // The blow has come, so the wait that Arrival started is over. The refusals above leave it
    // running.
    ResetCommandTimer(kNoTimeOut);
    return true;
}

// Carries out the skill that stands as the primary action. An order of -1 means that there is no
// hit order to compare.
void CMoverCommand::DoUseSkill(int skill, CCtrl2D* target, int order) {
    CMover2D* mover = m_pMover;
    if (!mover) return;
    // Recorded before any test, so uses that are refused below are noted as well.
    RecordAttack(skill, target ? target->GetId() : 0, order);
    PropItem* prop = ItemRecord(skill);
    PropItem* active = prop ? prop->ActiveSkillProp() : nullptr;
    if (!active || mover->IsFreezing() || !IsPrimaryAction(CAction::TYPE_SKILL)) return;
    if (order != -1) {
        // Works back from the last hit's number to the first. With m_nHitOrder 1 and 3 hits, 1 - 2
        // = -1 becomes 3, so the hits are 3, 0 and 1, and an order other than 3 belongs to another
        // use and is dropped.
        int expected = m_nHitOrder - (mover->GetHitCount(active) - 1);
        if (expected < 0) expected += 4;
        if (order != expected) return;
    }
    if (active->motion > 0) {
        mover->SetCategory(mover->GetCategory(), mover->GetPrimaryIndex(), mover->GetMotion(), -1);
        CmdMotion(active->motion, false);
        if (target) mover->SetDirToDst(target->GetPosition());
    }
    m_nServerActionOrder = order;
    const int use = UseType(prop);
    // CmdSkill has already played the sound for use targets 1 and 2.
    if (use != 1 && use != 2) PlaySkillSound(active);
    ShowSkillEffect(prop, target);
    if (IsLocal() && active->IsAttackStyle()) SendAIMessage(kAIMsgAttackBegin, 0, 0, mover->GetTargetObj());
    ResetCommandTimer(kNoTimeOut);
}

void CMoverCommand::PlaySkillSound(const PropItem* skill) {
    if (!skill) return;
    // The voice of the mover record's voice flag, when the record has one; then the record's sound.
    const PropMover* speaker = m_pMover ? m_pMover->GetPropMover(true) : nullptr;
    const int voice = skill->GetVoiceSound(speaker && speaker->GetVoiceFlag() != 0 ? 1 : 0);
    if (voice != 0) PlaySound(voice);
    PlaySound(skill->sound1);
}

// Shows the skill's effect on the user and, if there is one, a second time on the target, in the
// target's own zone and facing. An effect id of 0 or less means that the skill has none.
void CMoverCommand::ShowSkillEffect(const PropItem* skill, CCtrl2D* target) {
    CMover2D* mover = m_pMover;
    if (!mover || !skill || skill->sfx <= 0) return;
    IWorldEffects& effects = WorldEffects();
    effects.AddSfx(mover->GetZone(), skill->sfx, 1, mover, mover, mover->GetPosition(), -1, mover->GetDirection(), 0,
                   false);
    if (target)
        effects.AddSfx(target->GetZone(), skill->sfx, 2, target, mover, target->GetPosition(), -1,
                       target->GetDirection(), 0, false);
}

bool CMoverCommand::GetSkillPropOfPrimaryAction(PropItem** prop, PropItem** active) const {
    const CAction* primary = GetPrimaryAction();
    if (!primary || primary->GetType() != CAction::TYPE_SKILL || primary->GetActionArgSize() < 1) return false;
    return GetSkillPropOfPrimaryAction(primary->GetActionArgAt(0), prop, active);
}

// A skill argument gives two records, the skill and the active one it leads to; an item value
// gives the same record for both. The outputs are written only when both were found, and either
// may be null if it is not wanted.
bool CMoverCommand::GetSkillPropOfPrimaryAction(const CActionArg& arg, PropItem** prop, PropItem** active) const {
    PropItem* skill = nullptr;
    PropItem* record = nullptr;
    if (arg.IsSkill()) {
        skill = arg.GetSkillProp(m_pMover);
        record = skill ? skill->ActiveSkillProp() : nullptr;
    } else if (arg.IsValue()) {
        skill = record = arg.GetItemProp(m_pMover);
    }
    if (!skill || !record) return false;
    if (prop) *prop = skill;
    if (active) *active = record;
    return true;
}

// Turns the marked points of an attack or skill motion into hits. Each call handles at most one
// point, and motions under any other primary action are ignored.
void CMoverCommand::UpdateActionPoint() {
    CMover2D* mover = m_pMover;
    const int primary = GetPrimaryActionType();
    if (!mover || (primary != CAction::TYPE_ATTACK && primary != CAction::TYPE_SKILL)) return;
    CAnimation& animation = mover->GetAnimation();
    const int point = animation.GetActionPoint(mover->GetCurrentSprite() ? mover->GetSprPack() : nullptr);
    if (point == -1) return;
    // Taken off before it is acted on, so one point does not hit again on the next update.
    animation.InvalidateActionPoint();
    if (primary == CAction::TYPE_ATTACK) {
        // A plain attack strikes with its weapon at point 0 alone; later points are just reported
        // to the mover.
        if (point == 0) mover->HitWithItem(mover->GetActiveItem());
        mover->OnActionPoint(point);
        return;
    }
    PropItem* skill = nullptr;
    GetSkillPropOfPrimaryAction(&skill, nullptr);
    // A skill of 3 hits is applied at points 0, 1 and 2, while a point 3 is reported without a
    // hit.
    if (point < mover->GetHitCount(skill)) mover->ApplyUseSkill();
    mover->OnActionPoint(point);
    // The shake value of the motion is scaled by 30, so a value of 2 plays a quake of 60; 0 or
    // less means none.
    const int shake = animation.GetEarthQuakePoint(mover->GetCurrentSprite());
    if (shake > 0)
        if (CEarthQuake* quake = CEarthQuake::GetInstance()) quake->Play(shake * kShakeScale, 2, 1.0f, 1, false);
}

// Starts no attack itself: it gives the target's id to the AI of the player's own character. True
// means that the target was handed over, not that a blow was struck.
bool CMoverCommand::AutoAttack(CCtrl2D* target) {
    if (!m_pMover || !target || m_pMover->IsFreezing() || !target->IsAttackable()) return false;
    if (!m_pMover->GetAIBAse() || !m_pMover->IsActiveObj()) return false;
    SendAIMessage(kAIMsgExecute, kAIExecuteSetTarget, target->GetId(), nullptr);
    return true;
}

void CMoverCommand::StopAutoAttack() {
    SendAIMessage(kAIMsgAttackEnd, 0, 0, nullptr);
}

// Asks the AI for its target and takes any answer but 0 as attacking, so a mover without an AI
// answers false.
bool CMoverCommand::IsAutoAttack() {
    return SendAIMessage(kAIMsgExecute, kAIExecuteGetTarget, 0, nullptr) != 0;
}
