// The zone packet (264) over arbitrary bytes: every record framed by its length, the objects it makes
// read from their records and added to an active zone, which is emptied after each input. The hit
// decisions are bound too, so that their runs of records are read as a fight's packet has them.
#include <cstddef>
#include <cstdint>

#include "FuzzObjectMessages.h"
#include "combat/NetMsgHitDecision.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "messages/NetGame.h"
#include "platform/core/ref.h"
#include "support/WorldFileWriter.h"
#include "world/IdMgr.h"
#include "world/Obj2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

CZone2D& Zone() {
    static CZone2D* zone = [] {
        auto* made = new CZone2D;
        const std::string bytes = umbtest::BuildZoneFile(umbtest::ZoneFileSpec());
        made->LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                            "base");
        made->Build();
        CWorld::GetInstance()->SetActZone(made);
        NetGame().AddMessage();
        static fuzzsupport::NoHitDisplay display;
        CHitDisplay::Set(&display);
        CNetMsgHitDecision::GetInstance()->SetNetManager(CNetGameBase::GetInstance(), true);
        return made;
    }();
    return *zone;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CZone2D& zone = Zone();
    CIdMgr::GetInstance();
    CAr ar(const_cast<uint8_t*>(data), static_cast<unsigned>(size), 1);
    CPacketException guard("fuzz");
    ar.SetException(&guard);
    try {
        g_NetGame.OnZonePacket(ar, nullptr);
    } catch (CArException*) {}
    for (int i = 0; i < 4; ++i) {
        zone.Update(0.1f);
        zone.UpdateDeletion();
    }
    CObj2D::ClearActiveObj();
    zone.Reset();
    CIdMgr::GetInstance()->RemoveAll();
    // The nodes the objects made (a player's PvP mark) were autoreleased: they go now, as at a frame's end.
    plat::core::PoolManager::drain();
    return 0;
}
