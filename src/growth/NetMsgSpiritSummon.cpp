#include "growth/NetMsgSpiritSummon.h"

#include "net/NetGameBase.h"

namespace {
CNetMsgSpiritSummon s_handler;
} // namespace

CNetMsgSpiritSummon* CNetMsgSpiritSummon::GetInstance() {
    return &s_handler;
}

void CNetMsgSpiritSummon::AddMessage() {
    using P = CNetGameBase::NetTargetPair;
    CNetGameBase::SetHandler(2505, P::Make(this, &CNetMsgSpiritSummon::OnSpiritSummonReset));
    CNetGameBase::SetHandler(2507, P::Make(this, &CNetMsgSpiritSummon::OnSpiritSummonOpen));
    CNetGameBase::SetHandler(2508, P::Make(this, &CNetMsgSpiritSummon::OnSpiritSummonSelectType));
    CNetGameBase::SetHandler(2509, P::Make(this, &CNetMsgSpiritSummon::OnSpiritSummonStartLevelUp));
    CNetGameBase::SetHandler(2510, P::Make(this, &CNetMsgSpiritSummon::OnSpiritSummonResultLevelUp));
    CNetGameBase::SetHandler(2511, P::Make(this, &CNetMsgSpiritSummon::OnSpiritSummonUpdateAround));
}

// ---- Installed by the floor list.
void InstallNetMsgSpiritSummon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgSpiritSummon>(120);
}
