// The tier message handlers and the two tier blocks of the login record over arbitrary bytes, read
// through an armed archive as the game connection's dispatch reads them, addressed to the player (or,
// when the first byte is odd, to nothing). The first byte picks the code (modulo the list's size; the
// last two entries are the login blocks); the rest is the body. The PvP records must keep to 100 a kind.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "pvp/TierPvP.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr unsigned short kCodes[] = {
    3060, 3061, 3062, 3072, 3073, 3074, 3075, 3077, 3078, 3079, 3080,
    3081, 3082, 3083, 3084, 3086, 3087, 3161, 3162, 3163, 1,    2, // 1, 2: the tier points and tier PvP login blocks
};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgTier>();
    fuzzsupport::PlayerInZone world;

    const unsigned short code = fuzzsupport::PickCode(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        if (code == 1)
            ReadLoginBlock(ELoginBlock::kTierPoints, ar);
        else if (code == 2)
            ReadLoginBlock(ELoginBlock::kTierPvP, ar);
        else
            CNetGameBase::GetHandler(code).Call(ar, fuzzsupport::PickAddressee(data[0], &world.player, nullptr));
    });

    CTierPvP* pvp = CTierPvP::GetInstance();
    Check(pvp->GetCount(false) <= CTierPvP::kMaxPerKind && pvp->GetCount(true) <= CTierPvP::kMaxPerKind,
          "more than 100 records of a kind");
    Check(pvp->GetPvPInfo().size() * CTierPvP::kRecordBytes <= size + 2 * CTierPvP::kRecordBytes,
          "more records than the bytes held");
    Check(pvp->GetMaxPage(2) >= 1, "no page");

    plat::core::PoolManager::drain();
    pvp->Init();
    CTierPoint::DestroyInstance();
    return 0;
}
