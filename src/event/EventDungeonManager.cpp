/*
 * Holds the event dungeons, the player's entries into them and the run being played, filled from
 * the login block and later from single messages. The list and the entries are separate vectors
 * joined by dungeon id, and lookups return the first match. The run keeps its own copy of the kill
 * target and the moment its time was told, so the time left is worked out on demand and nothing
 * has to tick. InstallEventDungeonManager registers the login reader and the clear, and gives the
 * HUD its target and time.
 */
#include "event/EventDungeonManager.h"

#include <cmath>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "dungeon/WndMainEventDungeonIngameHud.h"
#include "event/RewardStateReset.h"
#include "world/LoginRecordBlocks.h"

CEventDungeonManager* CEventDungeonManager::m_pInstance = nullptr;

namespace {

// The clock's whole seconds in their low 32 bits, as the run's times are kept.
int32_t Now32() {
    // The small addition keeps a reading just under a whole second from losing it: 99.9999995
    // counts as 100, not 99.
    const int64_t now = static_cast<int64_t>(std::floor(client_t() + 1e-6));
    return static_cast<int32_t>(static_cast<uint32_t>(now));
}

// The same, sign-extended, for comparing with the dungeons' 64-bit times.
int64_t Now64() {
    return Now32();
}

} // namespace

IMPLEMENT_SINGLETON(CEventDungeonManager)

bool CEventDungeonManager::SerializeClient(CAr& ar) {
    initUserInfo();
    // The dungeon list is dropped only after the entries were read, so a failure here leaves the
    // old list standing.
    if (!SerializeUserInfo(ar)) return false;
    initDungeonInfo();
    return SerializeDungeonInfo(ar);
}

bool CEventDungeonManager::SerializeUserInfo(CAr& ar) {
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return false;
    }
    const unsigned count = ar.GetByte();
    // Each entry is exactly five bytes, so once the count fits, the loop cannot run short and
    // needs no test of its own.
    if (!ar.CountFits(count, 4 + 1, "event dungeons", "entries", true)) return false;
    for (unsigned n = 0; n < count; ++n) {
        auto entry = std::make_unique<UserEventDungeonInfo>();
        entry->nDungeonId = ar.GetInt();
        entry->nUsed = ar.GetByte();
        m_vecUser.push_back(std::move(entry));
    }
    return true;
}

bool CEventDungeonManager::SerializeDungeonInfo(CAr& ar) {
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return false;
    }
    const unsigned count = ar.GetByte();
    // The smallest dungeon: two ints, four empty strings, five ints, two times and no rewards.
    constexpr unsigned kSmallest = 4 + 4 + 4 * 1 + 5 * 4 + 8 + 8 + 1;
    // Only a lower bound, 49 bytes for each dungeon: longer strings can still use up the bytes,
    // hence the short-read test inside the loop.
    if (!ar.CountFits(count, kSmallest, "event dungeons", "dungeons", true)) return false;
    for (unsigned n = 0; n < count; ++n) {
        auto dungeon = std::make_unique<EventDungeonData>();
        dungeon->nId = ar.GetInt();
        dungeon->nZone = ar.GetInt();
        dungeon->strName = ar.GetString();
        dungeon->strText2 = ar.GetString();
        dungeon->strText3 = ar.GetString();
        dungeon->strImage = ar.GetString();
        dungeon->nDailyEntries = ar.GetInt();
        dungeon->nKillTarget = ar.GetInt();
        dungeon->nReserved = ar.GetInt();
        dungeon->nLowestLevel = ar.GetInt();
        dungeon->nHighestLevel = ar.GetInt();
        dungeon->tStart = ar.GetInt64();
        dungeon->tEnd = ar.GetInt64();
        const unsigned rewards = ar.GetByte();
        // Failing here drops the dungeon being read, while those already appended stay. Rewards
        // have a fixed 24 bytes, so past this test their loop cannot run short.
        if (ar.IsShortRead() || !ar.CountFits(rewards, 6 * 4, "event dungeons", "rewards", true)) return false;
        if (rewards > EventDungeonData::kRewards)
            CLogText::LogMobile(plat::core::kInfo, "event dungeon %d: %u rewards, the first %d kept", dungeon->nId,
                                rewards, EventDungeonData::kRewards);
        for (unsigned r = 0; r < rewards; ++r) {
            int values[6];
            for (int& value : values) value = ar.GetInt();
            // The six values are read before the skip because the next dungeon starts after them.
            // With five rewards, the last two are consumed but not stored.
            if (r >= static_cast<unsigned>(EventDungeonData::kRewards)) continue;
            dungeon->nRewardIndex[r][1] = values[0];
            dungeon->nRewardCount[r][1] = values[1];
            dungeon->nRewardIndex[r][2] = values[2];
            dungeon->nRewardCount[r][2] = values[3];
            dungeon->nCash[r] = values[4];
            dungeon->nGold[r] = values[5];
        }
        m_vecDungeon.push_back(std::move(dungeon));
    }
    return true;
}

bool CEventDungeonManager::UpdateUserInfo(int id, CAr& ar) {
    if (ar.GetBytesLeft() < 1) {
        ar.RefuseRest();
        return false;
    }
    const int used = ar.GetByte();
    // An existing entry is overwritten, since the byte is the day's total and not an increase.
    for (auto& entry : m_vecUser)
        if (entry->nDungeonId == id) {
            entry->nUsed = used;
            return true;
        }
    auto entry = std::make_unique<UserEventDungeonInfo>();
    entry->nDungeonId = id;
    entry->nUsed = used;
    m_vecUser.push_back(std::move(entry));
    return true;
}

bool CEventDungeonManager::UpdateDungeonInfo(CAr& ar) {
    // Frees the old dungeons, so a pointer from GetEventDungeonInfo must not be kept across this
    // call. If the read then fails, only the dungeons read before the failure are in the list.
    initDungeonInfo();
    return SerializeDungeonInfo(ar);
}

bool CEventDungeonManager::UpdateUserInDungeonKillCount(CAr& ar) {
    if (ar.GetBytesLeft() < 4) {
        ar.RefuseRest();
        return false;
    }
    // Goes through the int overload so that the HUD is told as well.
    UpdateUserInDungeonKillCount(ar.GetInt());
    return true;
}

// Starts the run afresh with no kills. The target is copied out of the list, so replacing the list
// later does not change the run in progress.
bool CEventDungeonManager::UpdateUserInDungeonRemainTime(int id, CAr& ar) {
    if (ar.GetBytesLeft() < 4) {
        ar.RefuseRest();
        return false;
    }
    const int seconds = ar.GetInt();
    const EventDungeonData* dungeon = GetEventDungeonInfo(id);
    if (!dungeon) CLogText::LogMobile(plat::core::kInfo, "event dungeon %d: not in the list, no kill target", id);
    m_Run.nDungeonId = id;
    m_Run.nSeconds = seconds;
    // The seconds mean something only together with this moment; GetRemainTime counts from it, so
    // the two are set as a pair here and in SetCurrentDungeon.
    m_Run.nTold = Now32();
    m_Run.nKills = 0;
    m_Run.nKillTarget = dungeon ? dungeon->nKillTarget : 0;
    return true;
}

void CEventDungeonManager::ResetUserInfo() {
    // Entries are zeroed rather than removed, so GetUserDungeonInfo still finds them.
    for (auto& entry : m_vecUser) entry->nUsed = 0;
}

bool CEventDungeonManager::IsEvent() {
    const int64_t now = Now64();
    // A dungeon with end time 200 is already dropped at 200. Those that have not started stay in
    // the list but do not count as open. Dropping frees the dungeon, so pointers to an ended one
    // die here.
    std::erase_if(m_vecDungeon, [now](const std::unique_ptr<EventDungeonData>& d) { return d->tEnd <= now; });
    for (const auto& dungeon : m_vecDungeon)
        if (dungeon->tStart <= now && now <= dungeon->tEnd) return true;
    return false;
}

const UserEventDungeonInfo* CEventDungeonManager::GetUserDungeonInfo(int id) const {
    for (const auto& entry : m_vecUser)
        if (entry->nDungeonId == id) return entry.get();
    return nullptr;
}

const EventDungeonData* CEventDungeonManager::GetEventDungeonInfo(int id) const {
    for (const auto& dungeon : m_vecDungeon)
        if (dungeon->nId == id) return dungeon.get();
    return nullptr;
}

// The dungeon id is left alone; only UpdateUserInDungeonRemainTime and Clear change it.
void CEventDungeonManager::SetCurrentDungeon(int targetKillCount, int killCount, int seconds) {
    m_Run.nKillTarget = targetKillCount;
    m_Run.nKills = killCount;
    m_Run.nSeconds = seconds;
    m_Run.nTold = Now32();
}

void CEventDungeonManager::UpdateUserInDungeonKillCount(int killCount) {
    m_Run.nKills = killCount;
    // The HUD gets the kills still needed: a target of 50 with 12 kills shows 38. The count is
    // stored first, so it is kept even when no HUD exists.
    if (CWndMainEventDungeonIngameHud* hud = CWndMainEventDungeonIngameHud::GetInstance())
        hud->UpdateKillcount(m_Run.nKillTarget - m_Run.nKills);
}

// Told 300 seconds at clock 1000, it gives 200 at 1100 and -10 at 1310.
int CEventDungeonManager::GetRemainTime() const {
    // 32-bit arithmetic that wraps as the clock's low bits do, without signed overflow.
    const uint32_t left =
        static_cast<uint32_t>(m_Run.nSeconds) + static_cast<uint32_t>(m_Run.nTold) - static_cast<uint32_t>(Now32());
    return static_cast<int32_t>(left);
}

void CEventDungeonManager::Clear() {
    m_vecDungeon.clear();
    m_vecUser.clear();
    m_Run = RunState();
}

// ---- Installed by the floor list.
void InstallEventDungeonManager() {
    SetLoginBlockReader(ELoginBlock::kEventDungeons, [](CAr& ar) {
        CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
        if (!dungeons || !dungeons->SerializeClient(ar)) return false;
        // Reached only when both the entries and the dungeon list were read whole.
        NoteRewardBlockRead(ERewardState::kDungeons);
        return true;
    });
    AddRewardStateClear(ERewardState::kDungeons, [] {
        // A manager that was never made has nothing to forget, so m_pInstance is tested instead of
        // calling GetInstance, which would make one.
        if (CEventDungeonManager* dungeons = CEventDungeonManager::m_pInstance) dungeons->Clear();
    });
    // The event-dungeon HUD reads the current run from here.
    CWndMainEventDungeonIngameHud::SetSource({
        [] {
            // The manager is looked up on each call, so the HUD's source holds no pointer that
            // DestroyInstance could leave dangling.
            const CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
            return dungeons ? dungeons->GetTargetKillCount() : 0;
        },
        [] {
            const CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
            return dungeons ? dungeons->GetRemainTime() : 0;
        },
    });
}
