/*
 * Keeps the free and charged training seconds with the clock time at which they arrived, and works
 * out from these what is left while the player trains. Free time runs down first and charged time
 * only after it. SetTimes stores both amounts and restarts the stamp; the running getters subtract
 * the time passed since then without changing the stored values. The rest of the code creates the
 * time display, formats durations and installs the login reader and the badge check.
 */
#include "dungeon/VirtualDungeon.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "dungeon/Labyrinth.h"
#include "dungeon/WndSpecialDungeon.h"
#include "dungeon/WndVirtualDungeon.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndConvenientMenu.h"
#include "world/LoginRecordBlocks.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

CVirtualDungeon* CVirtualDungeon::m_pInstance = nullptr;

namespace {
constexpr unsigned kTimesBytes = 8;
constexpr int kDaySeconds = 86400;
} // namespace

IMPLEMENT_SINGLETON(CVirtualDungeon)

bool CVirtualDungeon::SerializeClient(CAr& ar) {
    // Checked before anything is read, so a cut block leaves the earlier times and their stamp in
    // place.
    if (ar.GetBytesLeft() < kTimesBytes) {
        CLogText::LogMobile(plat::core::kInfo, "virtual dungeon times: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kTimesBytes);
        ar.RefuseRest();
        return false;
    }
    const int32_t freeTime = ar.GetInt();
    const int32_t cashTime = ar.GetInt();
    SetTimes(freeTime, cashTime);
    return true;
}

void CVirtualDungeon::SetTimes(int freeSeconds, int cashSeconds) {
    m_freeTime = freeSeconds;
    m_cashTime = cashSeconds;
    // The stamp has to be renewed with the amounts; with an older one, time already passed would
    // be taken off the new values.
    InItTimeInfo();
}

void CVirtualDungeon::InItTimeInfo() {
    m_timeStamp = CLabyrinth::ClockNow();
}

// Free seconds minus the time passed since the stamp. The result goes below 0 once the free time
// is used up, and GetRunningCashTime takes that overrun from the charged time.
int CVirtualDungeon::GetRemainTime() const {
    const uint32_t left = static_cast<uint32_t>(m_freeTime) + static_cast<uint32_t>(m_timeStamp) -
                          static_cast<uint32_t>(CLabyrinth::ClockNow());
    return static_cast<int32_t>(left);
}

int CVirtualDungeon::GetRunningFreeTime() const {
    const int left = GetRemainTime();
    return left < 0 ? 0 : left;
}

int CVirtualDungeon::GetRunningCashTime() const {
    const int left = GetRemainTime();
    if (left >= 0) return m_cashTime;
    // With 60 free and 3600 charged seconds, 100 seconds after the stamp the remainder is -40:
    // free time reads 0 and charged time 3600 - 40 = 3560.
    const int cash = static_cast<int>(static_cast<uint32_t>(m_cashTime) + static_cast<uint32_t>(left));
    return cash < 0 ? 0 : cash;
}

void CVirtualDungeon::CreateIngameHud() {
    CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
    if (!menu) return;
    // A display left from before is removed, so the new one starts alone and with experience and
    // gold at 0.
    if (CWndMainVirtualDungeonTime* open = CWndMainVirtualDungeonTime::GetInstance())
        CFrameLayer::DeleteSubFrame(menu, open);
    if (auto* display = dynamic_cast<CWndMainVirtualDungeonTime*>(
            CFrameLayer::CreateSubFrame("CWndMainVirtualDungeonTime", menu, true))) {
        display->InitTimeInfo();
        display->UpdateExpGoldInfo(0, 0);
    }
}

// Shows the two largest units: 3725 seconds read as 1 hour 2 minutes with the 5 seconds dropped,
// and 125 as 2 minutes 5 seconds. Zero or a negative time gives an empty text.
std::string TimeToString(int seconds) {
    if (seconds <= 0) return "";
    const int s = seconds % kDaySeconds;
    const int h = s / 3600, m = s % 3600 / 60, x = s % 60;
    if (h > 0) return LocalText("%d시간", h) + " " + LocalText("%d분", m);
    if (m > 0) return LocalText("%d분", m) + " " + LocalText("%d초", x);
    if (x > 0) return LocalText("%d초", x);
    return "";
}

namespace {
constexpr int kVirtualBadge = 21, kVirtualContent = 7, kVirtualInstance = 23;
} // namespace

// ---- Installed by the floor list.
void InstallVirtualDungeon() {
    // The badge: the content open, the player outside the training zone, and time left to train.
    CGameNoticeMng::SetChecker(kVirtualBadge, [](bool) {
        CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
        const CVirtualDungeon* state = CVirtualDungeon::GetInstance();
        const CWorld* world = CWorld::m_pInstance;
        const CZone2D* zone = world ? world->GetActZone() : nullptr;
        if (!contents || !state || !contents->IsOpen(kVirtualContent, false)) return false;
        // Without an active zone the player counts as outside, and the times alone decide.
        if (zone && zone->GetInstanceType() == kVirtualInstance) return false;
        return state->GetremainFreeTime() > 0 || state->GetremainCashTime() > 0;
    });
    SetLoginBlockReader(ELoginBlock::kVirtualDungeon, [](CAr& ar) {
        CVirtualDungeon* state = CVirtualDungeon::GetInstance();
        return state && state->SerializeClient(ar);
    });
}
