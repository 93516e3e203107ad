/*
 * Binds the two constellation answers to the game connection and sends the pray request. The
 * answers are read through and their values dropped, so no star level changes here.
 */
#include "growth/NetMsgConstellation.h"

#include "core/Ar.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgConstellation s_handler;
} // namespace

CNetMsgConstellation* CNetMsgConstellation::GetInstance() {
    return &s_handler;
}

void CNetMsgConstellation::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgConstellation> kTable[] = {
        {2352, &CNetMsgConstellation::OnConstellationPray},
        {2353, &CNetMsgConstellation::OnConstellationComplete},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgConstellation::OnConstellationPray(CAr& ar, CObj2D*) {
    ar.GetBool();
    ar.GetByte();
    ar.GetByte();
}

void CNetMsgConstellation::OnConstellationComplete(CAr& ar, CObj2D*) {
    for (int n = 0; n < 4; ++n) ar.GetByte();
}

// Star 3 of constellation 1 goes out as the bytes 1 and 3. Neither index is checked, and the casts
// keep only the low eight bits, so the caller must pass a valid star.
void CNetMsgConstellation::SendConstellationPray(int constellation, int star) {
    SendRequest(GetNetManager(), 2352, static_cast<unsigned char>(constellation), static_cast<unsigned char>(star));
}

// ---- Installed by the floor list.
void InstallNetMsgConstellation() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgConstellation>(420);
}
