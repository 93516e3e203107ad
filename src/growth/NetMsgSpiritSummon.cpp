#include "growth/NetMsgSpiritSummon.h"

#include "net/NetGameBase.h"

namespace {
CNetMsgSpiritSummon s_handler;
} // namespace

CNetMsgSpiritSummon* CNetMsgSpiritSummon::GetInstance() {
    return &s_handler;
}

void CNetMsgSpiritSummon::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgSpiritSummon> kTable[] = {
        {2505, &CNetMsgSpiritSummon::OnSpiritSummonReset},
        {2507, &CNetMsgSpiritSummon::OnSpiritSummonOpen},
        {2508, &CNetMsgSpiritSummon::OnSpiritSummonSelectType},
        {2509, &CNetMsgSpiritSummon::OnSpiritSummonStartLevelUp},
        {2510, &CNetMsgSpiritSummon::OnSpiritSummonResultLevelUp},
        {2511, &CNetMsgSpiritSummon::OnSpiritSummonUpdateAround},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// ---- Installed by the floor list.
void InstallNetMsgSpiritSummon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgSpiritSummon>(120);
}
