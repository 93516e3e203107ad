#include "combat/AIPlayer.h"

#include <new>

#include "world/Factory.h"

CAIPlayer::CAIPlayer(CObj2D* owner) : CAIBase(owner, false) {
    AddState(CFSMBattlePlayer::kStateId, &m_battle);
    SetState(CFSMBattlePlayer::kStateId);
}

CAIPet::CAIPet(CObj2D* owner) : CAIBase(owner, false) {
    AddState(CFSMIdle::kStateId, &m_idle);
    SetState(CFSMIdle::kStateId);
}

// The world's factory makes the player's and the pet's AI by their kinds.
// ---- Installed by the floor list.
void InstallAIPlayer() {
    CFactory::RegisterAI(CAIPlayer::kKind,
                         [](CObj2D* owner) -> CAIBase* { return new (std::nothrow) CAIPlayer(owner); });
    CFactory::RegisterAI(CAIPet::kKind, [](CObj2D* owner) -> CAIBase* { return new (std::nothrow) CAIPet(owner); });
}
