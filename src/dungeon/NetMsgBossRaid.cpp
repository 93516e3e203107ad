#include "dungeon/NetMsgBossRaid.h"

#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "net/NetGameBase.h"
#include "questwindows/WndChapterComplete.h"
#include "ui/FrameLayer.h"

namespace {
CNetMsgBossRaid s_handler;

// Values above the int range are clamped for the popup's cells.
int Cell(unsigned value) {
    return value > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(value);
}
} // namespace

CNetMsgBossRaid* CNetMsgBossRaid::GetInstance() {
    return &s_handler;
}

void CNetMsgBossRaid::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgBossRaid> kTable[] = {
        {2720, &CNetMsgBossRaid::OnBossCombatRewardInfo},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgBossRaid::OnBossCombatRewardInfo(CAr& ar, CObj2D*) {
    const int gold = Cell(ar.GetUnsigned()), exp = Cell(ar.GetUnsigned()), cash = Cell(ar.GetUnsigned());
    const int extra = ar.GetByte();
    const unsigned n = ar.GetByte();
    // Read whole before anything opens: a reward cut short shows nothing.
    if (ar.GetBytesLeft() < 8ull * n) {
        CLogText::LogMobile(plat::core::kInfo, "boss reward: %u items in %llu bytes: dropped", n, ar.GetBytesLeft());
        return;
    }
    std::vector<int> ids, counts;
    for (unsigned i = 0; i < n; ++i) {
        ids.push_back(Cell(ar.GetUnsigned()));
        counts.push_back(Cell(ar.GetUnsigned()));
    }
    OPEN_UIFRAME("CWndChapterComplete", 0, true, true);
    if (CWndChapterComplete* popup = CWndChapterComplete::GetInstance())
        popup->OnItemResult(0, extra, exp, gold, cash, ids, counts);
}

// ---- Installed by the floor list.
void InstallNetMsgBossRaid() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgBossRaid>(140);
}
