/*
 * Keeps the seconds left in three timed areas and the hell-garden war records, and serves them to
 * the world, target pane and minimap through hooks. The times are stored as received beside one
 * clock stamp, and Remain computes the current value on demand, so nothing has to tick. Message
 * readers parse into locals and store only after the last read. InstallLabyrinth connects the
 * hooks and the login reader; until it runs, they do not reach this state.
 */
#include "dungeon/Labyrinth.h"

#include "maps/WndMinimap.h"

#include <cmath>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "data/PropCtrl.h"
#include "features/PropLabyrinth.h"
#include "menus/TabLeftPaneTargetBack.h"
#include "messages/NetGameHooks.h"
#include "world/IdMgr.h"
#include "world/LoginRecordBlocks.h"
#include "world/Mover2D.h"

CLabyrinth* CLabyrinth::m_pInstance = nullptr;

namespace {
// 12 is three u32 times; 6 is a u32 zone, a race byte and a war byte.
constexpr unsigned kTimesBytes = 12, kWarRecordBytes = 6;
constexpr int kStatueKind = 43, kMaxStatues = 2;
constexpr int kNormalStance = 10, kCombatStance = 12;
} // namespace

IMPLEMENT_SINGLETON(CLabyrinth)

int32_t CLabyrinth::ClockNow() {
    // Going through 64 bits makes a large clock wrap instead of overflowing the conversion:
    // 4294967301 seconds becomes 5.
    const double now = std::floor(client_t());
    // The low 32 bits, as the server's stamps are kept.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(now)));
}

void CLabyrinth::InItTimeInfo() {
    m_timeStamp = ClockNow();
}

// With 3600 stored at stamp 1000, a clock of 1600 gives 3000 and a clock of 5000 gives -400.
// Because the arithmetic wraps, the result also holds when the clock passes the 32-bit limit after
// the stamp.
int32_t CLabyrinth::Remain(int32_t stored, bool running) const {
    if (!running) return stored;
    // Wrapping 32-bit arithmetic, as the stamps are kept.
    const uint32_t left =
        static_cast<uint32_t>(stored) + static_cast<uint32_t>(m_timeStamp) - static_cast<uint32_t>(ClockNow());
    return static_cast<int32_t>(left);
}

void CLabyrinth::SetRemainTimeMenegroth(int seconds) {
    m_menegrothTime = seconds;
    InItTimeInfo();
}
void CLabyrinth::SetRemainTimeHellgarden(int seconds) {
    m_hellgardenTime = seconds;
    InItTimeInfo();
}
void CLabyrinth::SetRemainTimeLostshalter(int seconds) {
    m_lostshalterTime = seconds;
    InItTimeInfo();
}

bool CLabyrinth::SerializeClient(CAr& ar, bool withWar) {
    if (ar.GetBytesLeft() < kTimesBytes) {
        CLogText::LogMobile(plat::core::kInfo, "labyrinth times: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kTimesBytes);
        ar.RefuseRest();
        return false;
    }
    // Braced initialisers are evaluated left to right, so the three reads follow the byte order of
    // the message.
    const int32_t times[3] = {static_cast<int32_t>(ar.GetUnsigned()), static_cast<int32_t>(ar.GetUnsigned()),
                              static_cast<int32_t>(ar.GetUnsigned())};
    std::map<int32_t, HellgardenWarInfo> wars;
    if (withWar) {
        // The count byte itself may be missing, so its presence is tested before it is read.
        const bool counted = ar.GetBytesLeft() >= 1;
        const unsigned count = counted ? ar.GetByte() : 0;
        // Checks the whole list before the first record: with 17 bytes left, 17 / 6 allows 2
        // records, so a count of 3 is refused, while 18 bytes would pass.
        if (!counted || count > ar.GetBytesLeft() / kWarRecordBytes) {
            CLogText::LogMobile(plat::core::kInfo, "labyrinth war list: %u records, %llu bytes left", count,
                                ar.GetBytesLeft());
            ar.RefuseRest();
            return false;
        }
        for (unsigned i = 0; i < count; ++i) {
            HellgardenWarInfo info;
            info.zone = static_cast<int32_t>(ar.GetUnsigned());
            info.race = ar.GetByte();
            info.isWar = ar.GetBool();
            // If a zone appears twice in the list, the later record wins.
            wars[info.zone] = info;
        }
    }
    // All reads are done and nothing below can fail, so old and new values never mix.
    m_menegrothTime = times[0];
    m_hellgardenTime = times[1];
    m_lostshalterTime = times[2];
    // Without the list, the records already held stay as they are.
    if (withWar) m_hellgardenWar = std::move(wars);
    InItTimeInfo();
    return true;
}

bool CLabyrinth::SetHellgardenWarInfo(CAr& ar) {
    if (ar.GetBytesLeft() < kWarRecordBytes) {
        CLogText::LogMobile(plat::core::kInfo, "hell-garden war record: %llu bytes, %u wanted", ar.GetBytesLeft(),
                            kWarRecordBytes);
        ar.RefuseRest();
        return false;
    }
    HellgardenWarInfo info;
    info.zone = static_cast<int32_t>(ar.GetUnsigned());
    info.race = ar.GetByte();
    info.isWar = ar.GetBool();
    // Goes through the other overload, so storing a record and telling the minimap happen in one
    // place.
    SetHellgardenWarInfo(info);
    return true;
}

const HellgardenWarInfo* CLabyrinth::GetHellgardenWarInfo(int zone) const {
    auto found = m_hellgardenWar.find(zone);
    return found == m_hellgardenWar.end() ? nullptr : &found->second;
}

// A zone without a record counts as not at war.
bool CLabyrinth::IsHellgardenWar(int zone) const {
    const HellgardenWarInfo* info = GetHellgardenWarInfo(zone);
    return info && info->isWar;
}

void CLabyrinth::OnUpdateStatue(bool warOn) {
    CIdMgr* registry = CIdMgr::m_pInstance;
    if (!registry) return;
    int seen = 0;
    for (const auto& [id, ctrl] : *registry) {
        if (!ctrl) continue;
        const PropCtrl* prop = ctrl->GetProp(true);
        if (!prop || prop->ctrlKind != kStatueKind) continue;
        // Counted before the checks below, so a statue that is not live still uses up one of the
        // two places; the third one met ends the scan.
        if (++seen > kMaxStatues) break;
        auto* statue = dynamic_cast<CMover2D*>(ctrl);
        if (!statue || !statue->IsLive()) continue;
        const int motion = statue->GetMotion();
        // Only a statue standing exactly in the opposite stance is switched; one in any other
        // motion is left alone.
        if (warOn && motion == kNormalStance)
            statue->SetSectionWithDir(statue->GetDirection(), statue->GetMotionWithTool(kCombatStance), 0);
        else if (!warOn && motion == kCombatStance)
            statue->SetSectionWithDir(statue->GetDirection(), statue->GetMotionWithTool(kNormalStance), 0);
    }
}

namespace {

// The weekly reset: each area's weekly hours from the table; an area without a summary keeps its time.
void StartWeek() {
    CPropLabyrinth* table = CPropLabyrinth::GetInstance();
    if (!table) return;
    CLabyrinth* labyrinth = CLabyrinth::GetInstance();
    if (!labyrinth) return;
    // Summaries 0, 1 and 2 match the three areas in setter order. Hours become seconds, so 10
    // weekly hours store 36000, and each setter also restarts the stamp.
    if (const PropLabyrinthSummary* area = table->GetSummary(0))
        labyrinth->SetRemainTimeMenegroth(area->weeklyHours * 3600);
    if (const PropLabyrinthSummary* area = table->GetSummary(1))
        labyrinth->SetRemainTimeHellgarden(area->weeklyHours * 3600);
    if (const PropLabyrinthSummary* area = table->GetSummary(2))
        labyrinth->SetRemainTimeLostshalter(area->weeklyHours * 3600);
}

// Reads the pointer directly instead of calling GetInstance, so merely asking about a war does not
// create the state.
bool IsZoneAtWar(int zone) {
    return CLabyrinth::m_pInstance && CLabyrinth::m_pInstance->IsHellgardenWar(zone);
}

} // namespace

void CLabyrinth::SetHellgardenWarInfo(const HellgardenWarInfo& info) {
    // Stored before the panel is told, so a panel that asks back through IsWar already finds the
    // new record.
    m_hellgardenWar[info.zone] = info;
    if (CWndMinimapAddinfo01* panel = CWndMinimapAddinfo01::GetInstance())
        panel->OnHellgardenWarInfo(info.zone, info.isWar);
}

namespace {

// The labyrinths' clocks as the minimap's add-info panel reads them.
struct CLabyrinthAreas final : CWndMinimapAddinfo01::ITimedAreas {
    // -1 means an unknown type or no state. A running time can itself fall below 0, so the sign
    // alone does not tell the cases apart.
    int RemainSeconds(int type) const override {
        const CLabyrinth* state = CLabyrinth::GetInstance();
        if (!state) return -1;
        if (type == 24) return state->GetRemainTimeMenegroth(true);
        if (type == 25) return state->GetRemainTimeHellgarden(true);
        if (type == 28) return state->GetRemainTimeLostshalter(true);
        return -1;
    }
    bool IsWar(int zone) const override {
        const CLabyrinth* state = CLabyrinth::GetInstance();
        const HellgardenWarInfo* info = state ? state->GetHellgardenWarInfo(zone) : nullptr;
        return info && info->isWar;
    }
    void UpdateStatues(bool war) const override { CLabyrinth::OnUpdateStatue(war); }
};

// The minimap is given this object's address, hence the static storage.
CLabyrinthAreas s_labyrinthAreas;

} // namespace

// ---- Installed by the floor list.
void InstallLabyrinth() {
    SetWeekResetHook(&StartWeek);
    CMover2D::SetHellgardenWarHook(&IsZoneAtWar);
    // Adapts the signature only: this hook takes an unsigned zone and wants 1 or 0.
    CTabLeftPaneTargetBack::SetHellgardenWarHook(
        [](unsigned zone) { return IsZoneAtWar(static_cast<int>(zone)) ? 1 : 0; });
    CWndMinimapAddinfo01::SetTimedAreas(&s_labyrinthAreas);
    // The login record carries the hell garden's war list after the three times.
    SetLoginBlockReader(ELoginBlock::kLabyrinth, [](CAr& ar) {
        CLabyrinth* labyrinth = CLabyrinth::GetInstance();
        // The block counts as read only if the state exists, the body was whole and the archive
        // never ran short.
        return labyrinth && labyrinth->SerializeClient(ar, true) && !ar.IsShortRead();
    });
}
