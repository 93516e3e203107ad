#include "pvp/OneOnOneMatchInfo.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "hud/UIJoystick.h"
#include "messages/NetGameHooks.h"
#include "world/LoginRecordBlocks.h"

COneOnOneMatchInfo* COneOnOneMatchInfo::m_pInstance = nullptr;

namespace {

// A zone entry ends the last duel; a duel's zone gives its join value.
struct CDuelZone final : IDuelZoneListener {
    void OnZoneJoined() override {
        if (COneOnOneMatchInfo* duel = COneOnOneMatchInfo::PeekInstance()) duel->m_bFinished = false;
    }
    void OnDuelJoinValue(uint32_t value) override {
        if (COneOnOneMatchInfo* duel = COneOnOneMatchInfo::GetInstance()) duel->m_nJoinValue = value;
    }
} s_duelZone;
} // namespace

IMPLEMENT_SINGLETON(COneOnOneMatchInfo)

void COneOnOneMatchInfo::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_nValue1 = ar.GetInt();
    m_nValue2 = ar.GetInt();
    m_nRank = ar.GetInt();
    m_nValue3 = ar.GetInt();
    m_bDailyReward = ar.GetBool();
    m_bWeeklyReward = ar.GetBool();
}

// ---- Installed by the floor list.
void InstallOneOnOneMatchInfo() {
    // The movement pad lets go of a held knob once the duel's result has come.
    CUIJoystick::SetMatchResultQuery([] {
        const COneOnOneMatchInfo* duel = COneOnOneMatchInfo::PeekInstance();
        return duel && duel->m_bFinished;
    });
    SetLoginBlockReader(ELoginBlock::kOneOnOneMatch, [](CAr& ar) {
        COneOnOneMatchInfo::GetInstance()->SerializeClient(ar);
        return !ar.IsShortRead();
    });
    SetDuelZoneListener(&s_duelZone);
}
