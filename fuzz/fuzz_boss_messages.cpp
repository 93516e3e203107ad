// The field bosses' and the punitive force's message handlers over arbitrary bytes, read through an armed
// archive as the game connection's dispatch reads them, with the player in a normal zone, the punitive
// force's lobby and the boss list open (the page follows the progress, the list the alive mask) and the ranking panel
// and the clear result able to open. The first byte picks the code (modulo the list's size); the rest is the body.
// After each message what the state and the windows hold must fit in what the body could carry.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "dungeon/WndFieldBoss.h"
#include "dungeon/WndPunitiveForce.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "support/DungeonLayouts.h"
#include "support/ListRows.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr unsigned short kCodes[] = {2155, 2156, 2157, 2159,        // field bosses
                                     3123, 3124, 3125, 3126, 3127}; // punitive force

void Once() {
    static umbtest::TempDir dir;
    static plat::host::Host host;
    static std::unique_ptr<umbtest::WindowStage> stage;
    static bool once = [] {
        plat::core::Clock::useStepped();
        if (!host.launch(nullptr, {dir.path(), "", ""})) __builtin_trap();
        std::vector<umbtest::UiWindow> layouts = umbtest::FieldBossLayouts();
        for (const umbtest::UiWindow& window : umbtest::SpecialDungeonLayouts()) layouts.push_back(window);
        for (const umbtest::UiWindow& window : umbtest::PunitiveForceLayouts()) layouts.push_back(window);
        stage = std::make_unique<umbtest::WindowStage>(host, dir.path(), layouts);
        SetResourcePath(dir.path().c_str());
        CNetMsgFieldBoss::GetInstance()->AddMessage();
        CNetMsgPunitiveForce::GetInstance()->AddMessage();
        return true;
    }();
    (void)once;
}

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Once();
    CUser2D player;
    player.SetName("Aria");
    player.ApplyActiveObj();
    CZone2D zone;
    zone.SetZoneId(1);
    CZoneInstance record(&zone);
    zone.SetZoneInstance(&record);
    CWorld::GetInstance()->SetActZone(&zone);
    if (!CWndMainPunitiveforceDungeon::GetInstance()) OPEN_UIFRAME("CWndMainPunitiveforceDungeon", 0, true, true);
    if (!CWndFieldBoss::GetInstance()) OPEN_UIFRAME("CWndFieldBoss", 0, true, true);

    const unsigned short code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    const size_t body = size - 1;
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(body), 1);
    ar.SetException(&guard);
    try {
        CNetGameBase::GetHandler(code).Call(ar, &player);
    } catch (CArException*) {}

    // A ranking entry takes at least 10 bytes, a result member 8.
    if (CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance()) {
        Check(panel->GetEntries().size() * 10 <= body || code != 2156, "more ranking entries than bytes");
        Check(umbtest::ListRows<CWndFieldbossContributionList>(panel).size() == panel->GetEntries().size(),
              "ranking rows apart from the entries");
    }
    if (CWndFieldbossClearResult* result = CWndFieldbossClearResult::GetInstance())
        Check(umbtest::ListRows<CWndFieldbossClearResultList>(result).size() * 8 <= body || code != 2157,
              "more result members than bytes");
    if (CPunitiveForce* force = CPunitiveForce::m_pInstance) {
        Check(static_cast<size_t>(force->GetDungeonCount()) * 8 <= body || code != 3124, "more dungeons than bytes");
        (void)force->IsRemainReward();
    }

    CRootLayer* root = CRootLayer::GetInstance();
    for (const char* name : {"CWndFieldbossContribution", "CWndFieldbossClearResult", "CWndMainDungeonResultPopup"})
        root->DeleteFrame(name);
    plat::core::PoolManager::drain();
    // Each input starts from a fresh state.
    CPunitiveForce::ClearInstance();
    CWndFieldbossClearResult::SetFieldBossIndex(0);
    CWorld::GetInstance()->SetActZone(nullptr);
    CObj2D::ClearActiveObj();
    fuzzsupport::EndTheInput();
    return 0;
}
