/*
 * Holds the special attendance event in two parallel sides, the regular one and the one for
 * returning players. Each side pairs the event's description and rewards with the player's
 * progress: the event id, a reward count and the last reward date. A login block brings the
 * progress and then the descriptions; a live update replaces the descriptions and restarts the
 * progress of a side whose event changed. A side counts as running while its two ids agree and its
 * end date has not passed, which also decides whether the popup opens on entering a zone.
 */
#include "event/SpecialAttendEvent.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "data/Script.h"
#include "event/RewardStateReset.h"
#include "ui/FrameLayer.h"
#include "world/LoginRecordBlocks.h"

CSpecialAttendEvent* CSpecialAttendEvent::m_pInstance = nullptr;

bool CSpecialAttendEventData::SerializeClient(CAr& ar) {
    Init();
    if (ar.GetBytesLeft() < 4) {
        ar.RefuseRest();
        return false;
    }
    const int id = static_cast<int>(ar.GetUnsigned());
    std::string name = ar.GetString();
    // The name has a variable length, so the fixed part can be checked only after it: two dates,
    // two flags, the level and the reward count, 12 bytes in all.
    if (ar.IsShortRead() || ar.GetBytesLeft() < 4 + 4 + 1 + 1 + 1 + 1) {
        ar.RefuseRest();
        return false;
    }
    // The fields are gathered in a local object and moved into this one at the end, so a refused
    // reward list leaves the empty state set by Init, not a half-filled event.
    CSpecialAttendEventData data;
    data.m_nId = id;
    data.m_strName = std::move(name);
    data.m_nStartDate = static_cast<int>(ar.GetUnsigned());
    data.m_nEndDate = static_cast<int>(ar.GetUnsigned());
    data.m_bOpenAtLogin = ar.GetBool();
    data.m_byMinLevel = ar.GetByte();
    data.m_bSecondFlag = ar.GetBool();
    const unsigned count = ar.GetByte();
    // Each reward is six 4-byte values, so 7 rewards need 168 bytes.
    if (!ar.CountFits(count, 6 * 4, "special attendance", "rewards", true)) return false;
    data.m_vecReward.resize(count);
    for (CSpecialAttendEventReward& reward : data.m_vecReward) {
        // Races are numbered from 1 here; slot 0 of both arrays is not filled.
        for (int race = 1; race <= 2; ++race) {
            reward.nItemIndex[race] = static_cast<int>(ar.GetUnsigned());
            reward.nCount[race] = static_cast<int>(ar.GetUnsigned());
        }
        reward.nCash = static_cast<int>(ar.GetUnsigned());
        reward.nGold = static_cast<int>(ar.GetUnsigned());
    }
    *this = std::move(data);
    return true;
}

IMPLEMENT_SINGLETON(CSpecialAttendEvent)

bool CSpecialAttendEvent::SerializeClient(CAr& ar) {
    // Both sides are emptied before the length check, so a block that is too short leaves nothing
    // of an earlier login.
    ClearReward();
    m_EventData.Init();
    ClearReturnReward();
    m_ReturnEventData.Init();
    constexpr unsigned kProgressBytes = 4 + 1 + 4;
    if (ar.GetBytesLeft() < 2 * kProgressBytes) {
        ar.RefuseRest();
        return false;
    }
    m_nEventId = static_cast<int>(ar.GetUnsigned());
    m_byRewardCount = ar.GetByte();
    m_nLastRewardDate = static_cast<int>(ar.GetUnsigned());
    m_nReturnEventId = static_cast<int>(ar.GetUnsigned());
    m_byReturnRewardCount = ar.GetByte();
    m_nLastReturnRewardDate = static_cast<int>(ar.GetUnsigned());
    // Not live: the progress just read belongs to the ids sent with it and is kept even if a
    // description carries another id. Such a side simply does not count as running.
    return SerializeClientProp(ar, false);
}

bool CSpecialAttendEvent::SerializeClientProp(CAr& ar, bool live) {
    m_EventData.Init();
    m_ReturnEventData.Init();
    // The references let one loop work on the members of either side; writing storedId changes the
    // object itself.
    struct Side {
        CSpecialAttendEventData& data;
        int& storedId;
        void (CSpecialAttendEvent::*clear)();
    };
    Side sides[] = {{m_EventData, m_nEventId, &CSpecialAttendEvent::ClearReward},
                    {m_ReturnEventData, m_nReturnEventId, &CSpecialAttendEvent::ClearReturnReward}};
    for (Side& side : sides) {
        if (ar.GetBytesLeft() < 1) {
            ar.RefuseRest();
            return false;
        }
        // A false flag means that this side has no event, so its progress goes too.
        if (!ar.GetBool()) {
            (this->*side.clear)();
            continue;
        }
        if (!side.data.SerializeClient(ar)) return false;
        // Progress made in one event must not count for the next: stored id 7 with count 3 becomes
        // id 8 with count 0 when event 8 arrives, while a resend of event 7 keeps the 3. The id is
        // stored after the clear, which sets it to 0.
        if (live && side.data.m_nId != side.storedId) {
            (this->*side.clear)();
            side.storedId = side.data.m_nId;
        }
    }
    return true;
}

void CSpecialAttendEvent::SetData(int id, int count, int date) {
    m_nEventId = id;
    m_byRewardCount = static_cast<uint8_t>(count);
    m_nLastRewardDate = date;
}

void CSpecialAttendEvent::SetReturnData(int id, int count, int date) {
    m_nReturnEventId = id;
    m_byReturnRewardCount = static_cast<uint8_t>(count);
    m_nLastReturnRewardDate = date;
}

void CSpecialAttendEvent::ClearReward() {
    m_nEventId = 0;
    m_byRewardCount = 0;
    m_nLastRewardDate = 0;
}

void CSpecialAttendEvent::ClearReturnReward() {
    m_nReturnEventId = 0;
    m_byReturnRewardCount = 0;
    m_nLastReturnRewardDate = 0;
}

// An id of 0 means no event. The end date itself still counts, and waitingOnly narrows the answer
// to a player whose last reward is from before today: with today 120, a last date of 119 passes
// and 120 does not.
bool CSpecialAttendEvent::IsRunning(int storedId, const CSpecialAttendEventData& data, int lastDate, bool waitingOnly) {
    if (storedId == 0 || storedId != data.m_nId) return false;
    const int today = CScript::DateToInt();
    if (today > data.m_nEndDate) return false;
    return !waitingOnly || lastDate < today;
}

bool CSpecialAttendEvent::IsAttendEvent(bool waitingOnly) const {
    return IsRunning(m_nEventId, m_EventData, m_nLastRewardDate, waitingOnly);
}

bool CSpecialAttendEvent::IsAttendReturnEvent(bool waitingOnly) const {
    return IsRunning(m_nReturnEventId, m_ReturnEventData, m_nLastReturnRewardDate, waitingOnly);
}

void CSpecialAttendEvent::OpenEventPopupUI() {
    if (!m_bOpenPopupPending) return;
    // Dropped before the test, so a zone join that finds nothing to show uses up the request as
    // well.
    m_bOpenPopupPending = false;
    if (m_EventData.m_bOpenAtLogin && IsAttendEvent(true)) OPEN_UIFRAME("CWndEventPopup");
}

// The pending popup request is left as it is, so it outlasts a clear that falls between character
// selection and the zone join.
void CSpecialAttendEvent::Clear() {
    ClearReward();
    ClearReturnReward();
    m_EventData.Init();
    m_ReturnEventData.Init();
}

// ---- Installed by the floor list.
void InstallSpecialAttendEvent() {
    SetLoginBlockReader(ELoginBlock::kSpecialAttendance, [](CAr& ar) {
        CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance();
        if (!event || !event->SerializeClient(ar)) return false;
        NoteRewardBlockRead(ERewardState::kSpecialAttend);
        return true;
    });
    AddRewardStateClear(ERewardState::kSpecialAttend, [] {
        // Uses the instance pointer directly, since clearing has nothing to do when no object
        // exists yet.
        if (CSpecialAttendEvent* event = CSpecialAttendEvent::m_pInstance) event->Clear();
    });
}
