// The territory-war and siege message handlers over arbitrary bytes, read through an armed archive as
// the game connection's dispatch reads them, for the player in a guild. The first byte picks the code
// (modulo the list's size; the last entry hands the rest to the dispatch as a whole plain 2979 frame);
// the rest is the body. The player's zone holds the siege altar, so that its hit points (1403) reach its
// motion. After each message the kept lists must fit what their bodies could carry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "pvp/AgitWarManager.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgSiege.h"
#include "world/AttrCtrl.h"
#include "world/Siege.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr unsigned short kCodes[] = {
    2962,  2963, 2964, 2965, 2967, 2968,  2969,  2970, 2971, 2972, 2973, 2975, 2976, 2977,
    2978,  2979, 2980, 2981, 2982, 2983,  2984,  2985, 2993, 2994, 3002, 3003, 3004, // territory war
    21010, 1384, 1391, 1393, 1378, 21011, 21012, 1109, 1402, 1401, 1403, 1388, 1382, 1380,
    1376,  1381, 1383, 1400, 1395, 1396,  1397,  1405, // siege
    0,                                                 // a plain 2979 frame
};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgAgitWar, CNetMsgSiege>();
    fuzzsupport::PlayerInZone world;
    world.player.SetUserId(0x5E1F);
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    guild->m_nGuildId = 0x77;
    auto self = std::make_unique<CGuildMember>();
    self->m_idUser = 0x5E1F;
    self->m_nAuthority = 9;
    CGuildManager::GetInstance()->CreateGuild(guild, std::move(self));

    // The altar at its full points, as a siege zone holds it.
    world.player.SetZone(&world.zone);
    CSiegeAltar altar;
    altar.GetAttr()->SetCurValue(CAttrCtrl::kMaxHP, 1000);
    altar.GetAttr()->SetCurValue(CAttrCtrl::kHP, 1000);
    world.zone.SetObjKey("id_altar", &altar);

    CNetMsgSiege::GetInstance()->Clear();
    const unsigned short code = fuzzsupport::Pick(data[0], kCodes);
    if (code == 0) {
        std::unique_ptr<uint8_t[]> frame(new uint8_t[size + 1]);
        frame[0] = 2979 & 0xFF;
        frame[1] = 2979 >> 8;
        for (size_t i = 1; i < size; ++i) frame[i + 1] = data[i];
        CNetGameBase::GetInstance()->UserMessageHandler(frame.get(), static_cast<unsigned long>(size + 1), 0);
    } else {
        fuzzsupport::ReadArmed(data + 1, size - 1,
                               [&](CAr& ar) { CNetGameBase::GetHandler(code).Call(ar, &world.player); });
    }

    CAgitWarManager* war = CAgitWarManager::GetInstance();
    Check(war->GetAgitWinGuilds().size() * 18 <= size, "more holding guilds than the bytes held");
    Check(war->GetApplyGuildList().size() * 4 <= size, "more applications than the bytes held");
    Check(war->GetMap().vecUser.size() * 12 <= size, "more war-map members than the bytes held");
    Check(CNetMsgSiege::GetInstance()->GetMemberMarkers().size() * 16 <= size, "more markers than the bytes held");
    Check(altar.GetMotion() >= CSiegeAltar::kIntact && altar.GetMotion() <= CSiegeAltar::kDestroyed,
          "the altar shows a motion it does not have");
    world.zone.EraseObjKey("id_altar");
    world.player.SetZone(nullptr);

    plat::core::PoolManager::drain();
    CAgitWarManager::DestroyInstance();
    guild->ClearGuild();
    CGuildManager::GetInstance()->Clear();
    return 0;
}
