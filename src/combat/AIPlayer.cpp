#include "combat/AIPlayer.h"

CAIPlayer::CAIPlayer(CObj2D* owner) : CAIBase(owner, false) {
    AddState(CFSMBattlePlayer::kStateId, &m_battle);
    SetState(CFSMBattlePlayer::kStateId);
}

CAIPet::CAIPet(CObj2D* owner) : CAIBase(owner, false) {
    AddState(CFSMIdle::kStateId, &m_idle);
    SetState(CFSMIdle::kStateId);
}
