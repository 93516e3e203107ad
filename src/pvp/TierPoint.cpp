/*
 * Reads the player's tier figures, the race war and the pending help call from server records and
 * keeps them for the getters. The login block goes through SerializeClient, which the install
 * function registers as its reader. Help calls are checked for a short read before anything is
 * stored.
 */
#include "pvp/TierPoint.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "features/PropTier.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

void CTierHelpCall::Init() {
    m_nState = m_nZoneId = m_nParam1 = m_nParam2 = m_nLevel1 = m_nLevel2 = 0;
    m_strName1.clear();
    m_strName2.clear();
    m_bVariant = true;
}

void CRaceWar::Init() {
    m_nState = m_nState2 = 0;
    for (int& total : m_nTotalPoint) total = 0;
    m_Timer1.Set(0.0, false);
    m_Timer2.Set(0.0, false);
}

void CRaceWar::SerializeClient(CAr& ar) {
    Init();
    m_nState = ar.GetByte();
    m_nState2 = ar.GetByte();
    m_Timer1.Set(static_cast<double>(ar.GetInt()), false);
    m_Timer2.Set(static_cast<double>(ar.GetInt()), false);
    SerializeTotalPoint(ar);
}

void CRaceWar::SerializeTotalPoint(CAr& ar) {
    m_nTotalPoint[1] = ar.GetInt();
    m_nTotalPoint[2] = ar.GetInt();
}

void CTierPoint::SerializeClient(CAr& ar) {
    ClearHelpCall();
    SerializeInfo(ar);
}

void CTierPoint::SerializeInfo(CAr& ar) {
    CUser2D* player = CUser2D::GetActiveUser();
    // Points into the active player and is not owned here. It is set anew at each read.
    m_pTierLevel = player ? &player->GetTierLevel() : nullptr;
    if (m_pTierLevel) {
        m_pTierLevel->SerializeClient(ar);
    } else {
        // Without a player the group and level bytes are still read, or the experience would start
        // two bytes early.
        ar.GetByte();
        ar.GetByte();
    }
    m_nExp = ar.GetUnsigned();
    m_nWeekPoint = static_cast<int>(ar.GetUnsigned());
    m_nWeekExp = static_cast<int>(ar.GetUnsigned());
}

IMPLEMENT_SINGLETON(CTierPoint)

bool CTierPoint::SerializeHelpCall(CAr& ar) {
    // Filled as a copy, so a record cut short leaves the pending call alone. The copy also carries
    // the return timer over.
    CTierHelpCall call = m_TierHelpCall;
    call.m_nZoneId = ar.GetInt();
    call.m_nParam1 = ar.GetWord();
    call.m_nParam2 = ar.GetWord();
    call.m_nLevel1 = ar.GetWord();
    call.m_strName1 = ar.GetString();
    call.m_nLevel2 = ar.GetWord();
    call.m_strName2 = ar.GetString();
    call.m_bVariant = ar.GetBool();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "tier: a help call (3084) shorter than its fields: dropped");
        return false;
    }
    call.m_nState = 1;
    m_TierHelpCall = std::move(call);
    return true;
}

bool CTierPoint::SerializeHelpCallBeforeZone(CAr& ar) {
    const bool offer = ar.GetBool();
    const int zone = ar.GetInt();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "tier: a return offer (3062) shorter than its fields: dropped");
        return false;
    }
    // The zone is stored with or without an offer.
    m_TierHelpCall.m_nZoneId = zone;
    if (!offer) {
        m_TierHelpCall.m_nState = 0;
        return true;
    }
    m_TierHelpCall.m_nState = 2;
    CPropTier* tier = CPropTier::GetInstance();
    // Without the tier table the wait is 0.
    m_TierHelpCall.m_ReturnTimer.Set(tier ? tier->GetHelpCallReturnTime() : 0, false);
    return true;
}

// ---- Installed by the floor list.
void InstallTierPoint() {
    // The tier block of the player's login record.
    SetLoginBlockReader(ELoginBlock::kTierPoints, [](CAr& ar) {
        // The fields are stored first; the result only tells whether the block was whole.
        CTierPoint::GetInstance()->SerializeClient(ar);
        return !ar.IsShortRead();
    });
}
