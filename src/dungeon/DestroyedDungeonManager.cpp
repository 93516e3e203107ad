/*
 * Keeps the run's deadline and last result. Seconds left are turned into an absolute end time on
 * arrival, and the remainder is worked out from the same clock at each query, so nothing has to
 * count down.
 */
#include "dungeon/DestroyedDungeonManager.h"

#include <cmath>
#include <limits>
#include <new>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"

CDestroyedDungeonManager* CDestroyedDungeonManager::m_pInstance = nullptr;

namespace {
int64_t ClientSeconds() {
    return static_cast<int64_t>(std::floor(client_t()));
}
} // namespace

IMPLEMENT_SINGLETON(CDestroyedDungeonManager)

int CDestroyedDungeonManager::GetRemainTimeSec() const {
    // With an end time of 1600 and a clock of 1010, 590 seconds are left.
    const int64_t left = m_nEndTime - ClientSeconds();
    if (left < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (left > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(left);
}

void CDestroyedDungeonManager::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    // Read into locals first, because C++ does not fix the order in which call arguments are
    // evaluated.
    const int run = ar.GetInt();
    const int64_t seconds = ar.GetInt64();
    SetUpdate(run, seconds);
    m_nResultValue = ar.GetInt64();
    for (uint32_t& value : m_adwResult) value = ar.GetUnsigned();
}

void CDestroyedDungeonManager::SetUpdate(int runValue, int64_t secondsLeft) {
    m_nRunValue = runValue;
    // A wild figure from the server saturates rather than wraps.
    const int64_t now = ClientSeconds();
    // Only a positive clock lowers the limit; subtracting a negative one would itself overflow.
    const int64_t limit = std::numeric_limits<int64_t>::max() - (now > 0 ? now : 0);
    m_nEndTime = secondsLeft > limit ? std::numeric_limits<int64_t>::max() : secondsLeft + now;
}

void CDestroyedDungeonManager::SetResult(const uint32_t values[4], int64_t value) {
    for (int i = 0; i < 4; ++i) m_adwResult[i] = values[i];
    m_nResultValue = value;
}

void CDestroyedDungeonManager::ClearResult() {
    for (uint32_t& value : m_adwResult) value = 0;
    m_nResultValue = 0;
}
