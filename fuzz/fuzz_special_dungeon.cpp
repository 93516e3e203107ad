// The special and virtual dungeons' message handlers and the punitive force's clear result over arbitrary bytes, read
// through an armed archive as the game connection's dispatch reads them, with the special dungeon window open (its info
// page receives the invite page and the room list) and the player in a normal zone. The first byte picks
// the code (modulo the list's size); the rest is the body. After each message what the state and the
// windows hold must fit in what the body could carry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzSupport.h"
#include "FuzzWorld.h"
#include "controls/ListControl.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/NetMsgVirtualDungeon.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "itemuse/ItemControl.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/ref.h"
#include "platform/host/host.h"
#include "support/DungeonLayouts.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr unsigned short kCodes[] = {3136, 3137, 3138, 3139, 3141, 3142, 3143, 3144, 3145, // special dungeon
                                     3152, 3153, 3154, 3155,                               // virtual dungeon
                                     3123};                                                // punitive-force clear

void Once() {
    static umbtest::TempDir dir;
    static plat::host::Host host;
    static std::unique_ptr<umbtest::WindowStage> stage;
    static bool once = [] {
        plat::core::Clock::useStepped();
        if (!host.launch(nullptr, {dir.path(), "", ""})) __builtin_trap();
        stage = std::make_unique<umbtest::WindowStage>(host, dir.path(), umbtest::SpecialDungeonLayouts());
        SetResourcePath(dir.path().c_str());
        CNetMsgSpecialDungeon::GetInstance()->AddMessage();
        CNetMsgVirtualDungeon::GetInstance()->AddMessage();
        CNetMsgPunitiveForce::GetInstance()->AddMessage();
        return true;
    }();
    (void)once;
}

using fuzzsupport::Check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each kept log line would hold memory past the input (and make the fuzzer look for a leak after
    // every input): the readers run unlogged.
    CLogText::m_bLogEnable = false;
    if (size == 0) return 0;
    Once();
    fuzzsupport::PlayerInZone world(1055);
    if (!CWndMainSpecialDungeon::GetInstance()) OPEN_UIFRAME("CWndMainSpecialDungeon", 0, true, true);

    const unsigned short code = fuzzsupport::Pick(data[0], kCodes);
    const size_t body = size - 1;
    fuzzsupport::ReadArmed(data + 1, body, [&](CAr& ar) { CNetGameBase::GetHandler(code).Call(ar, &world.player); });

    if (code == 3136) Check(CSpecialDungeon::GetInstance()->GetInvteData().size() * 8 <= body, "more ids than bytes");
    if (CWndMainSpecialDungeonList* list = CWndMainSpecialDungeonList::GetInstance())
        if (auto* rows = dynamic_cast<CListControl*>(list->GetControlAt(CWndMainSpecialDungeonList::kList)))
            Check(static_cast<size_t>(rows->GetListItemCount()) * 5 <= body || code != 3138, "more rooms than bytes");
    if (CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance(); popup && popup->GetGrid())
        Check(popup->GetGrid()->GetBagMap().size() <= 255, "more rewards than the count byte");
    (void)CSpecialDungeon::GetInstance()->GetRemainTime();
    (void)CVirtualDungeon::GetInstance()->GetRunningCashTime();
    (void)TimeToString(CVirtualDungeon::GetInstance()->GetRunningFreeTime());

    CRootLayer* root = CRootLayer::GetInstance();
    for (const char* name : {"CWndMainSpecialDungeonPopup", "CWndMainDungeonResultPopup", "CWndMainDungeonResultPopup2",
                             "CWndAlert", "CWndNoticeSystem"})
        root->DeleteFrame(name);
    fuzzsupport::EndTheInput();
    // Each input starts from a fresh state.
    CSpecialDungeon::ClearInstance();
    CVirtualDungeon::ClearInstance();
    return 0;
}
