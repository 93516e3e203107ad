/*
 * Keeps the server's event buffs by id and scales game values by those that run and fit the
 * player. A list read from the archive fills the map, from which RebuildValues derives a flat
 * vector that the value and rate sums walk; the other tests read the map. Both containers have to
 * change together, or sums and tests would disagree. The public calls without a viewer take the
 * local player and the clock and pass them to the overloads that do the work. InstallEventBuffMgr
 * hooks the manager into the enhance windows and the login record.
 */
#include "event/EventBuffMgr.h"

#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "enhance/EnhanceHooks.h"
#include "features/PropEventPopUp.h"
#include "world/LoginRecordBlocks.h"
#include "world/User.h"
#include "world/UserAddInfo.h"

CEventBuffMgr* CEventBuffMgr::m_pInstance = nullptr;

namespace {

// u32 id, three empty strings, u8 kind, u8 race, six floats, four 64-bit times.
constexpr unsigned kSmallestBuffBytes = 4 + 3 + 1 + 1 + 6 * 4 + 4 * 8;

// A float truncated toward zero, held at an int's ends (a server's level of 1e20 must not overflow).
int TruncToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2147483520 is the largest float below 2^31; the next one up no longer fits an int, and
    // casting it would be undefined.
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

long long Now() {
    return static_cast<long long>(client_t());
}

std::optional<CEventBuffMgr::Viewer> LocalViewer() {
    if (!User::IsUser()) return std::nullopt;
    return CEventBuffMgr::Viewer{User::GetLevel(), User::GetRace()};
}

} // namespace

IMPLEMENT_SINGLETON(CEventBuffMgr)

bool CEventBuffMgr::EventBuffAdd(CAr& ar) {
    m_mapBuff.clear();
    m_vecValue.clear();
    const unsigned count = ar.GetByte();
    // Both containers are already empty here, so a refused count leaves no buffs at all.
    if (!ar.CountFits(count, kSmallestBuffBytes, "event buffs", "buffs", true)) return false;
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        CEventBuff buff;
        buff.m_nId = static_cast<int>(ar.GetUnsigned());
        buff.m_strName = ar.GetString();
        buff.m_nKind = ar.GetByte();
        buff.m_strDesc = ar.GetString();
        buff.m_strNotice = ar.GetString();
        buff.m_nRace = ar.GetByte();
        for (float& value : buff.m_fValue) value = ar.GetFloat();
        buff.m_nStart = ar.GetInt64();
        buff.m_nEnd = ar.GetInt64();
        for (long long& reserved : buff.m_nReserved) reserved = ar.GetInt64();
        // A buff cut off partway is dropped before it reaches the map; the whole ones before it
        // stay.
        if (ar.IsShortRead()) break;
        m_mapBuff[buff.m_nId] = std::move(buff);
    }
    // Runs after a short read too, so that the vector matches whatever the map kept.
    RebuildValues();
    return !ar.IsShortRead();
}

void CEventBuffMgr::RebuildValues() {
    m_vecValue.clear();
    m_vecValue.reserve(m_mapBuff.size());
    for (const auto& [id, buff] : m_mapBuff) m_vecValue.push_back(MakeValueEntry(buff));
}

CEventBuffMgr::ValueEntry CEventBuffMgr::MakeValueEntry(const CEventBuff& buff) {
    // A buff with 10 and 30 in slots 4 and 5 gets no test on slots 1 and 2, and IsUsableBy then
    // looks at its race alone. The second window is tested only in UsableEventCheckLevel.
    const bool levelTest = buff.m_nKind != 20 && buff.m_fValue[4] == 0.0f && buff.m_fValue[5] == 0.0f;
    return {buff.m_nKind,     buff.m_nRace,  levelTest,  TruncToInt(buff.m_fValue[1]), TruncToInt(buff.m_fValue[2]),
            buff.m_fValue[0], buff.m_nStart, buff.m_nEnd};
}

const CEventBuff* CEventBuffMgr::GetInfo(int id) const {
    auto found = m_mapBuff.find(id);
    return found == m_mapBuff.end() ? nullptr : &found->second;
}

bool CEventBuffMgr::IsUsableBy(const CEventBuff& buff, const Viewer& viewer) {
    return MakeValueEntry(buff).IsUsableBy(viewer);
}

std::optional<CEventBuffMgr::Viewer> CEventBuffMgr::GetLocalViewer() {
    return LocalViewer();
}

bool CEventBuffMgr::IsCanEvent(int id) const {
    const CEventBuff* buff = GetInfo(id);
    const std::optional<Viewer> viewer = LocalViewer();
    return buff && viewer && IsUsableBy(*buff, *viewer);
}

bool CEventBuffMgr::IsEventBuff(int id) const {
    const CEventBuff* buff = GetInfo(id);
    return buff && IsCanEvent(id) && buff->IsRunning(Now());
}

// Rates add up instead of multiplying: 1.5 and 2.0 give 0.5 + 1.0 = 1.5, which turns a value of
// 100 into 250. The result is returned apart from the sum because a running buff of rate 1.0 also
// leaves the sum at 0.
bool CEventBuffMgr::SumBonus(int kind, const Viewer& viewer, long long now, float& sum) const {
    bool any = false;
    sum = 0.0f;
    for (const ValueEntry& buff : m_vecValue) {
        if (buff.nKind != kind || now < buff.nStart || now >= buff.nEnd || !buff.IsUsableBy(viewer)) continue;
        any = true;
        sum += buff.fRate - 1.0f;
    }
    return any;
}

int CEventBuffMgr::GetInGameEventValue(int kind, int value, const Viewer& viewer, long long now) const {
    float sum = 0.0f;
    // Returning early also spares the value the trip through float, which holds whole numbers
    // exactly only up to 2^24.
    if (!SumBonus(kind, viewer, now, sum)) return value;
    return TruncToInt(static_cast<float>(value) * (sum + 1.0f));
}

float CEventBuffMgr::GetInGameEventRate(int kind, const Viewer& viewer, long long now) const {
    float sum = 0.0f;
    // 0 means that no buff applies, not that the rate is zero; a caller that multiplies has to
    // test for it first.
    return SumBonus(kind, viewer, now, sum) ? sum + 1.0f : 0.0f;
}

int CEventBuffMgr::GetInGameEventValue(int kind, int value) const {
    const std::optional<Viewer> viewer = LocalViewer();
    return viewer ? GetInGameEventValue(kind, value, *viewer, Now()) : value;
}

float CEventBuffMgr::GetInGameEventRate(int kind) const {
    const std::optional<Viewer> viewer = LocalViewer();
    return viewer ? GetInGameEventRate(kind, *viewer, Now()) : 0.0f;
}

bool CEventBuffMgr::UsableEventCheckLevel(int kind) const {
    if (kind != 23 && kind != 24) return true;
    const std::optional<Viewer> viewer = LocalViewer();
    if (!viewer) return false;
    for (const auto& [id, buff] : m_mapBuff) {
        // The map runs in ascending id, so the buff with the lowest id of the kind decides alone.
        // Both ends count: with 10 to 30, level 30 passes and 31 does not.
        if (buff.m_nKind != kind) continue;
        const float level = static_cast<float>(viewer->nLevel);
        return buff.m_fValue[4] <= level && level <= buff.m_fValue[5];
    }
    return false;
}

bool CEventBuffMgr::IsEventDisplay() const {
    const std::optional<Viewer> viewer = LocalViewer();
    if (!viewer) return false;
    const long long now = Now();
    for (const auto& [id, buff] : m_mapBuff)
        if (IsUsableBy(buff, *viewer) && buff.IsRunning(now)) return true;
    return false;
}

std::set<int> CEventBuffMgr::GetSummaryPageIndex() const {
    std::set<int> pages;
    const std::optional<Viewer> viewer = LocalViewer();
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    if (!viewer || !table) return pages;
    const long long now = Now();
    for (const auto& [id, buff] : m_mapBuff) {
        if (!IsUsableBy(buff, *viewer) || !UsableEventCheckLevel(buff.m_nKind) || !buff.IsRunning(now)) continue;
        // Kinds without a popup record add nothing, and kinds that share a page give it once.
        if (const PropEventPopUp* record = table->GetInfo(buff.m_nKind)) pages.insert(record->summaryPage);
    }
    return pages;
}

bool CEventBuffMgr::IsContentOpenSupport() const {
    if (!m_bContentOpenSupport) return false;
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    const CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!table) return false;
    size_t rewarded = 0;
    for (const auto& [goal, record] : table->GetSupportMap())
        if (info && info->GetDataEventSupportFlag(goal)) ++rewarded;
    // With three goals and two of them flagged, 2 != 3 keeps support open. An empty table gives 0
    // != 0 and closes it, and without the user info no goal counts as rewarded.
    return rewarded != table->GetSupportMap().size();
}

namespace {

// Whether this login record reached the buffs and the switch: what it did not reach is the last
// character's and is forgotten once the record has been read.
bool s_bBuffsRead = false;
bool s_bSupportRead = false;

} // namespace

// ---- Installed by the floor list.
void InstallEventBuffMgr() {
    // The enhance and crafting windows read their costs through the event buffs.
    CEnhanceHooks::Get().pfnEventValue = [](int kind, int value) {
        const CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        return buffs ? buffs->GetInGameEventValue(kind, value) : value;
    };
    SetLoginBlockReader(ELoginBlock::kEventBuffs, [](CAr& ar) {
        // Set before the read, so a block that fails partway still counts as reached and the tail
        // listener leaves its buffs alone.
        s_bBuffsRead = true;
        return CEventBuffMgr::GetInstance()->SerializeClient(ar);
    });
    SetLoginBlockReader(ELoginBlock::kContentOpenSupport, [](CAr& ar) {
        const bool on = ar.GetBool();
        // A short read returns before the flag is set, so the tail listener then turns the switch
        // off.
        if (ar.IsShortRead()) return false;
        s_bSupportRead = true;
        CEventBuffMgr::GetInstance()->SetContentOpenSupport(on);
        return true;
    });
    AddLoginTailListener([] {
        if (CEventBuffMgr* buffs = CEventBuffMgr::m_pInstance) {
            if (!s_bBuffsRead) buffs->ClearEventBuffs();
            if (!s_bSupportRead) buffs->SetContentOpenSupport(false);
        }
        // Both flags start over for the next login record; left set, they would keep the old
        // character's state alive when a later record lacks the blocks.
        s_bBuffsRead = s_bSupportRead = false;
    });
}
