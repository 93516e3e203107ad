/*
 * Passes the server's phasing-zone changes to the zone layer and sends the request to leave one.
 * OnPhasingZone keeps nothing itself: it reads the whole body, then calls the layer.
 */
#include "world/NetMsgPhasing.h"

#include <string>

#include "core/Ar.h"
#include "core/LogText.h"
#include "net/NetGameBase.h"
#include "world/ZoneLayer2D.h"

namespace {
CNetMsgPhasing s_handler;
} // namespace

CNetMsgPhasing* CNetMsgPhasing::GetInstance() {
    return &s_handler;
}

void CNetMsgPhasing::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgPhasing> kTable[] = {
        {380, &CNetMsgPhasing::OnPhasingZone},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgPhasing::OnPhasingZone(CAr& ar, CObj2D*) {
    // The unused byte must still be read, or the name would start one byte early.
    ar.GetByte();
    const std::string name = ar.GetString();
    const int mode = ar.GetByte();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "phasing: message 380 is cut short; nothing changes");
        return;
    }
    CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
    // Nothing is queued for a layer created later; the change is dropped with a warning.
    if (!layer) {
        CLogText::LogMobile(plat::core::kWarn, "phasing: \"%s\" arrived without a zone layer", name.c_str());
        return;
    }
    layer->ChangePhasingZone(name, mode);
}

void CNetMsgPhasing::SendExitPhasingZone() {
    SendRequest(GetNetManager(), 381);
}

// ---- Installed by the floor list.
void InstallNetMsgPhasing() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgPhasing>(390);
}
