// The bible-war message handlers and the bible-war block of the login record over arbitrary bytes,
// read through an armed archive as the game connection's dispatch reads them, for a player of race 1.
// The first byte picks the code (modulo the list's size; the last entry is the login block); the rest
// is the body. The regen towers are no more than the bytes could carry and every group but 0 stays
// without state.
#include <cstddef>
#include <cstdint>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

namespace {

constexpr unsigned short kCodes[] = {3200, 3204, 3206, 3208, 1,    3198, 3207, 3209, 3210, 3211,
                                     3212, 3197, 3199, 3203, 3214, 3215, 3240, 3241, 3243};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgBibleWar>();
    CUser2D player;
    player.SetRace(1);
    player.ApplyActiveObj();
    const unsigned short code = fuzzsupport::Pick(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        if (code == 1)
            ReadLoginBlock(ELoginBlock::kBibleWar, ar);
        else
            CNetGameBase::GetHandler(code).Call(ar, nullptr);
    });
    CBibleWar* war = CBibleWar::GetInstance();
    Check(war->GetRegenTowerInfoArray().size() * 5 <= size, "more regen towers than the bytes held");
    Check(war->GetNeutralBibles().size() * 8 <= size, "more neutral bibles than the bytes held");
    Check(war->GetUserPos().size() * 12 <= size, "more positions than the bytes held");
    Check(war->GetbeforeGameInfo(0)->m_vecRankInfo.size() * 34 <= size, "more rank rows than the bytes held");
    Check(war->GetBibleWarState(1) == 0 && war->GetbeforeGameInfo(1) == nullptr, "a second war group");
    Check(war->GetCurrentGroup() == -1 || war->GetCurrentGroup() == 0 || war->GetCurrnetGameInfo() == nullptr,
          "a current game of a group that does not exist");

    plat::core::PoolManager::drain();
    CBibleWar::DestroyInstance();
    CObj2D::ClearActiveObj();
    return 0;
}
