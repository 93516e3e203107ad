// The dungeon message handlers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them, addressed to the player's own character standing in a sanctuary
// zone. The first byte picks the code (modulo the list's size); the rest is the body. After each
// message the dungeon states must read back within what their bodies can carry.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "dungeon/DestroyedDungeonManager.h"
#include "dungeon/GiantDungeonMgr.h"
#include "dungeon/NetMsgBossRaid.h"
#include "dungeon/NetMsgDestroyedDungeon.h"
#include "dungeon/NetMsgDevilDungeon.h"
#include "dungeon/NetMsgDungeon.h"
#include "dungeon/NetMsgGiantDungeon.h"
#include "dungeon/NetMsgInfiniteTower.h"
#include "dungeon/NetMsgTreasureMap.h"
#include "dungeon/TreasureMapMgr.h"
#include "dungeon/UIBossDungeon.h"
#include "features/PropDevilDungeon.h"
#include "net/NetGameBase.h"
#include "platform/core/ref.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr unsigned short kCodes[] = {
    2480, 2627, 2489, 2490, 2479, 2491, 2492, 2493, 2624, 2625, 2635, 2636, 2501, // general dungeon
    2832, 2834, 2835, 2836,                                                       // giant dungeon
    2720,                                                                         // boss reward
    2817, 2819,                                                                   // destroyed dungeon
    3024, 3027, 3028, 3029, 3030, 3031, 3032, 3033, 3034, 3035, 3036, 3037, 3038, // devil dungeon
    2656, 2657, 2658, 2659, 2660, 2661, 2662, 2663, 2664,                         // infinite tower
    2912, 2913, 2915,                                                             // treasure map
};

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::RegisterOnce<CNetMsgDungeon, CNetMsgGiantDungeon, CNetMsgBossRaid, CNetMsgDestroyedDungeon,
                              CNetMsgDevilDungeon, CNetMsgInfiniteTower, CNetMsgTreasureMap>();
    fuzzsupport::PlayerInZone world(1055);
    world.record.m_nInstanceType = 3;
    CUIBossDungeon* hud = CUIBossDungeon::create();
    if (hud) hud->retain();

    const unsigned short code = fuzzsupport::Pick(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1,
                           [&](CAr& ar) { CNetGameBase::GetHandler(code).Call(ar, &world.player); });

    for (int index = 0; index < 4; ++index)
        Check(CGiantDungeonMgr::GetInstance()->GetUseCount(index) <= 0xFFFF, "a use count past a word");
    Check(CPropDevilDungeon::GetInstance()->GetZones().size() <= 255, "more zones than the count byte");
    const std::string left =
        CUIBossDungeon::FormatRemainTime(CDestroyedDungeonManager::GetInstance()->GetRemainTimeSec());
    Check(!left.empty() && left[0] != '-', "a negative time shown");
    (void)CTreasureMapMgr::GetInstance()->CheckFindTreasure();
    if (hud) hud->OnUpdate(0);

    if (hud) hud->release();
    plat::core::PoolManager::drain();
    CDestroyedDungeonManager::DestroyInstance();
    CGiantDungeonMgr::DestroyInstance();
    CTreasureMapMgr::DestroyInstance();
    fuzzsupport::EndTheInput();
    return 0;
}
