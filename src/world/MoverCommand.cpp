#include "world/MoverCommand.h"

#include "combat/AIBase.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "net/NetGame.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/PathNode.h"
#include "world/User2D.h"

CMsgCommand::CMsgCommand(float x, float y, float z, const CAction* action, const CPathNode* path)
    : m_pAction(action), m_vPos(x, y, z) {
    if (!path) return;
    const int length = path->GetLength();
    m_nNodeCount = length < 0 ? 0 : (length > kMaxNodes ? kMaxNodes : length);
    for (int i = 0; i < m_nNodeCount; ++i) m_vNodes[i] = path->GetAt(path->GetHead() + i);
}

bool CMsgCommand::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutWord(static_cast<unsigned short>(m_vPos.x));
        ar.PutWord(static_cast<unsigned short>(m_vPos.z));
        CAction none;
        const_cast<CAction*>(m_pAction ? m_pAction : &none)->Serialize(ar);
        ar.PutByte(static_cast<unsigned char>(m_nNodeCount));
        for (int i = 0; i < m_nNodeCount; ++i) {
            ar.PutWord(static_cast<unsigned short>(m_vNodes[i].x));
            ar.PutWord(static_cast<unsigned short>(m_vNodes[i].z));
        }
        return true;
    }
    m_vPos.x = ar.GetWord();
    m_vPos.z = ar.GetWord();
    m_action.Serialize(ar);
    if (ar.IsShortRead()) return false;
    const int count = ar.GetByte();
    m_nNodeCount = count > kMaxNodes ? 0 : count;
    for (int i = 0; i < m_nNodeCount; ++i) {
        const float x = ar.GetWord();
        const float z = ar.GetWord();
        m_vNodes[i] = CVector3(x, 0, z);
    }
    if (m_action.GetType() == CAction::TYPE_MOVE && m_nNodeCount > 0)
        m_action.AddActionArgWithPoint3(m_vNodes[m_nNodeCount - 1]);
    return !ar.IsShortRead();
}

void CMoverCommand::CmdStop(const CVector3& position, int direction) {
    ++m_nStopCount;
    m_nPrimaryAction = 0;
    m_vLastStop = position;
    m_nLastStopDirection = direction;
}

void CMoverCommand::DoStop(bool) {
    ++m_nStopCount;
    m_vActions.clear();
    m_nPrimaryAction = 0;
    if (!m_pMover) return;
    m_pMover->SetMoveStatus(0);
    m_pMover->GetPath()->Clear();
    // The mover stands again: the combat stand in combat mode, else the peaceful one.
    const int stand = m_pMover->IsCombatMode() ? MTI_STAND_COMBAT : MTI_STAND;
    if (m_pMover->GetBaseMotion() != m_pMover->GetMotionWithTool(stand))
        m_pMover->SetSectionWithDir(m_pMover->GetDirection(), m_pMover->GetMotionWithTool(stand), 0);
}

const CAction* CMoverCommand::FindAction(int type) const {
    for (const CAction& action : m_vActions)
        if (action.GetType() == type) return &action;
    return nullptr;
}

bool CMoverCommand::AddAction(const CAction& action) {
    if (GetActionCount() >= kMaxActions) return false;
    m_bFromServer = false;
    m_vActions.push_back(action);
    return true;
}

bool CMoverCommand::SerializeCommand(CAr& ar) {
    CMover2D* mover = m_pMover;
    if (ar.IsStoring()) {
        ar.PutByte(static_cast<unsigned char>(m_vActions.size()));
        for (CAction& action : m_vActions) action.Serialize(ar);
        if (!mover) return true;
        if (FindAction(8)) {
            CPathNode* path = mover->GetPath();
            ar.PutWord(static_cast<unsigned short>(mover->GetWayPoint().x));
            ar.PutWord(static_cast<unsigned short>(mover->GetWayPoint().z));
            ar.PutByte(static_cast<unsigned char>(mover->GetDirection()));
            ar.PutByte(static_cast<unsigned char>(mover->GetMoveStatus()));
            ar.PutByte(static_cast<unsigned char>(path->GetTail()));
            ar.PutByte(static_cast<unsigned char>(path->GetHead()));
            for (int i = path->GetHead(); i < path->GetTail(); ++i) {
                ar.PutShort(static_cast<short>(path->GetAt(i).x));
                ar.PutShort(static_cast<short>(path->GetAt(i).z));
            }
        } else if (FindAction(10)) {
            ar.PutByte(static_cast<unsigned char>(mover->GetDirection()));
            ar.PutByte(static_cast<unsigned char>(mover->GetMoveStatus()));
        }
        return true;
    }
    m_vActions.clear();
    const unsigned count = ar.GetByte();
    // The smallest action is two bytes (type, argument count).
    if (count > kMaxActions || count * 2ull > ar.GetBytesLeft()) {
        CLogText::LogMobile(4, "command: %u queued actions (at most %d, %llu bytes left): refused", count, kMaxActions,
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        CAction action;
        action.Serialize(ar);
        if (ar.IsShortRead()) {
            m_vActions.clear();
            return false;
        }
        m_vActions.push_back(action);
    }
    m_bFromServer = true;
    if (!mover) return !ar.IsShortRead();
    if (const CAction* move = FindAction(CAction::TYPE_MOVE)) {
        if (move->GetActionArgSize() > 0) {
            const CActionArg& arg = move->GetActionArgAt(0);
            if (arg.IsPoint()) {
                mover->SetDst(arg.GetPoint());
            } else if (arg.IsObjId()) {
                CIdMgr* ids = CIdMgr::m_pInstance;
                if (CObj2D* target = ids ? ids->GetObj(arg.GetObjId()) : nullptr) mover->SetDst(target->GetPosition());
            }
        }
        const float x = ar.GetWord();
        const float z = ar.GetWord();
        const int dir = ar.GetByte();
        const int status = ar.GetByte();
        const int tail = ar.GetByte();
        const int head = ar.GetByte();
        CPathNode* path = mover->GetPath();
        if (tail > CPathNode::kMaxNodes || head > tail ||
            static_cast<unsigned long long>(tail - head) * 4 > ar.GetBytesLeft()) {
            CLogText::LogMobile(4, "command: a path from %d to %d (%llu bytes left): refused", head, tail,
                                ar.GetBytesLeft());
            m_vActions.clear();
            ar.RefuseRest();
            return false;
        }
        mover->SetWayPoint(CVector3(x, 0, z));
        mover->SetMoveStatus(status);
        path->SetRange(head, tail);
        for (int i = head; i < tail; ++i) {
            const float px = ar.GetShort();
            const float pz = ar.GetShort();
            path->SetAt(i, CVector3(px, 0, pz));
        }
        mover->SetDir(dir);
        mover->SetWalkMotion(mover->VecToDir(mover->GetWayPoint(), mover->GetPosition()));
    } else if (FindAction(10)) {
        const int dir = ar.GetByte();
        mover->SetWalkMotion(dir);
        mover->SetMoveStatus(ar.GetByte());
    }
    return !ar.IsShortRead();
}

bool CMoverCommand::AddMsgAction(CAr& ar) {
    if (GetMsgActionCount() >= kMaxMsgCommands) return false;
    CMsgCommand command;
    if (!command.Serialize(ar)) return false;
    m_msgCommands.push_back(command);
    return true;
}

void CMoverCommand::UpdateMsgAction(float) {
    static bool logged = false;
    if (!m_msgCommands.empty() && !logged) {
        logged = true;
        CLogText::LogMobile(4, "command: server commands are queued; their replay comes with movement");
    }
}

void CMoverCommand::SendCommand() {
    const CAction* primary = GetPrimaryAction();
    if (!primary || m_bFromServer || !m_pMover) return;
    g_NetGame.SendCommand(m_pMover);
}

// ---- attacks, motions and auto attack --------------------------------------------------------------

int CMoverCommand::SendAIMessage(unsigned type, unsigned first, unsigned second, CObj2D* obj1) {
    CAIBase* ai = m_pMover ? m_pMover->GetAIBAse() : nullptr;
    return ai ? ai->SendAIMessage(type, first, second, obj1, nullptr) : 0;
}

void CMoverCommand::RecordAttack(int skill, unsigned targetId, int slot) {
    ++m_nAttackCount;
    m_nPrimaryAction = skill == 0 ? CAction::TYPE_ATTACK : CAction::TYPE_SKILL;
    m_nLastSkill = skill;
    m_dwLastTarget = targetId;
    m_nLastSlot = slot;
    if (!m_pMover || !m_pMover->IsActiveObj()) return;
    if (skill != 0) {
        CPropItem* table = CPropItem::GetInstance();
        const PropItem* record = table ? table->GetPropItem(skill) : nullptr;
        if (!record || !record->IsAttackStyle()) return;
    }
    CIdMgr* ids = CIdMgr::m_pInstance;
    if (CCtrl2D* target = ids ? ids->GetObj(targetId) : nullptr) SendAIMessage(kAIMsgAttackBegin, 0, 0, target);
}

bool CMoverCommand::CmdAttack(CCtrl2D* target) {
    if (!m_pMover || !target || target->IsDeath() || m_pMover->GetAttr()->IsFreezing(false)) return false;
    CAction attack;
    attack.SetType(CAction::TYPE_ATTACK);
    CActionArg arg;
    arg.SetObj(target);
    attack.AddActionArg(arg);
    m_vActions.clear();
    AddAction(attack);
    if (m_pMover->IsPlayer()) m_pMover->SetCombatMode(true, false);
    m_pMover->SetMoveStatus(0);
    SendCommand();
    return true;
}

bool CMoverCommand::DoMotion(int motion, bool clearMove) {
    if (!m_pMover || motion == 0) return false;
    CAction play;
    play.SetType(CAction::TYPE_MOTION);
    play.AddActionArgWithValue(motion);
    m_vActions.clear();
    AddAction(play);
    m_pMover->SetSectionWithDir(m_pMover->GetDirection(), motion, 0);
    if (clearMove) {
        m_pMover->SetMoveStatus(0);
        m_pMover->GetPath()->Clear();
    }
    return true;
}

bool CMoverCommand::AutoAttack(CCtrl2D* target) {
    if (!m_pMover || !target || m_pMover->GetAttr()->IsFreezing(false) || !target->IsAttackable()) return false;
    if (!m_pMover->GetAIBAse() || !m_pMover->IsActiveObj()) return false;
    SendAIMessage(kAIMsgExecute, kAIExecuteSetTarget, target->GetId(), nullptr);
    return true;
}

void CMoverCommand::StopAutoAttack() {
    SendAIMessage(kAIMsgAttackEnd, 0, 0, nullptr);
}

bool CMoverCommand::IsAutoAttack() {
    return SendAIMessage(kAIMsgExecute, kAIExecuteGetTarget, 0, nullptr) != 0;
}
