#include "pvp/TierPvP.h"

#include "hud/menus/WndRevival.h"
#include "pvp/NetMsgTier.h"

CTierPvP* CTierPvP::GetInstance() {
    static CTierPvP instance;
    return &instance;
}

CPvPInfo* CTierPvP::GetLastPvP() {
    for (CPvPInfo& record : m_vecPvP)
        if (record.m_byKind != 1) return &record;
    return nullptr;
}

namespace {

// The death window's help calls and wanted registration after a tier PvP death.
const struct CTierPvPRegistrar {
    CTierPvPRegistrar() {
        CWndRevival::TierHooks& hooks = CWndRevival::GetTierHooks();
        hooks.pfnTakePvPDeath = [] {
            CTierPvP* tier = CTierPvP::GetInstance();
            const bool death = tier->GetPvPDeath();
            tier->ClearPvPDeath();
            return death;
        };
        hooks.pfnHasLastPvP = [] { return CTierPvP::GetInstance()->GetLastPvP() != nullptr; };
        hooks.pfnRegisterWanted = [] {
            CPvPInfo* record = CTierPvP::GetInstance()->GetLastPvP();
            if (!record) return;
            record->m_byWanted = 1;
            CNetMsgTier::GetInstance()->SendTierWantedRegister(record->m_strName, record->m_nId);
        };
        hooks.pfnHelpCall = [](bool first) { CNetMsgTier::GetInstance()->SendTierHelpCall(first); };
    }
} g_tierPvPRegistrar;

} // namespace
