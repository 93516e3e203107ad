/*
 * Keeps the client's arena state: the player's own record, the opponent's record, the settings and
 * the reward tier rows that the rank lookups search. The table load fills the settings and rows,
 * while the setters and the login block reader fill the records. m_nInfoState links the own record
 * to the arena badge: the badge check sends a request in state 0 and moves to 1, and storing the
 * record moves to 2 and has the badge checked again. The install function at the end ties the
 * table step, the badge checkers and the login reader to the one global manager.
 */
#include "pvp/BattleMatchMgr.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ContentsOpenMgr.h"
#include "data/ProjectTables.h"
#include "data/PropBase.h"
#include "maps/GameNoticeMng.h"
#include "pvp/NetMsgBattleMatch.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CBattleMatchMgr g_BattleMatchMgr;

namespace {

constexpr const char* kFileName = "configure/propbattlematch.dat";
// The fewest bytes a row can take: four 32-bit numbers (16) and one byte for the name, so 17. A
// field added to the row has to be added here too.
constexpr unsigned kMinRow = 4 * 4 + 1;

} // namespace

// The reads follow the wire order, which is not the order of the struct's fields: extras 3 and 4
// come before the wins and losses, and both strings come last. Swapping two lines shifts the
// values without an error.
void BattleUserInfo::Read(CAr& ar) {
    m_idUser = ar.GetId64();
    m_nClass = ar.GetInt();
    m_nClassType = ar.GetInt();
    m_nRank = ar.GetInt();
    m_nLevel = ar.GetInt();
    m_nScore = ar.GetInt();
    m_nExtra1 = ar.GetInt();
    m_nCount = ar.GetInt();
    m_nUsedCount = ar.GetInt();
    m_nExtra2 = ar.GetInt();
    m_nExtra3 = ar.GetInt();
    m_nExtra4 = ar.GetInt();
    m_nWin = ar.GetInt();
    m_nLose = ar.GetInt();
    m_bWeekReward = ar.GetBool();
    m_strName = ar.GetString();
    m_strExtra = ar.GetString();
    // A count of entries used is never below 0: the entries left (the daily count less it) fit an int.
    if (m_nUsedCount < 0) {
        CLogText::LogMobile(plat::core::kInfo, "arena: entries used sent as %d: taken as 0", m_nUsedCount);
        m_nUsedCount = 0;
    }
}

// Only the opponent's record is made here; Init makes the own one. Both allocations are nothrow
// and may leave a null pointer, which is why the methods test the pointers before use.
CBattleMatchMgr::CBattleMatchMgr() : m_pOtherInfo(new (std::nothrow) BattleUserInfo) {
    Init();
}

CBattleMatchMgr::~CBattleMatchMgr() = default;

// An own record that exists keeps its values; only the state falls back to 0, so that the next
// badge check may send a request.
void CBattleMatchMgr::Init() {
    if (!m_pMyInfo) m_pMyInfo.reset(new (std::nothrow) BattleUserInfo);
    m_nInfoState = 0;
}

// The records are overwritten in place, not allocated again, so pointers already handed out by the
// getters stay valid.
void CBattleMatchMgr::ResetState() {
    std::fill(std::begin(m_anSetting), std::end(m_anSetting), 0);
    m_nWindowValue = 0;
    m_vecReward.clear();
    if (m_pMyInfo) *m_pMyInfo = BattleUserInfo();
    if (m_pOtherInfo) *m_pOtherInfo = BattleUserInfo();
    m_nTopScore = 0;
    m_nBattleMatchState = 0;
    m_nMatchParam = 0;
    Init();
}

int CBattleMatchMgr::GetRemainCount() const {
    const long long used = m_pMyInfo ? m_pMyInfo->m_nUsedCount : 0;
    // The subtraction runs in 64 bits because the used count was widened first. A daily count of 5
    // with 7 used gives -2, held to 0.
    return static_cast<int>(std::clamp<long long>(GetDailyCount() - used, 0, INT_MAX));
}

void CBattleMatchMgr::SetMyBattleMatchInfo(const BattleUserInfo& info) {
    if (!m_pMyInfo) return;
    *m_pMyInfo = info;
    if (m_nInfoState == 2) return;
    // The state has to be 2 before the notices are checked: the badge check counts entries only in
    // that state, and in state 0 it would send another request.
    m_nInfoState = 2;
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(kArenaNotice, false);
}

void CBattleMatchMgr::SetOtherBattleMatchInfo(const BattleUserInfo& info) {
    if (!m_pOtherInfo) return;
    BattleUserInfo& other = *m_pOtherInfo;
    other.m_idUser = info.m_idUser;
    other.m_nClass = info.m_nClass;
    other.m_nClassType = info.m_nClassType;
    other.m_nRank = info.m_nRank;
    other.m_nLevel = info.m_nLevel;
    other.m_nScore = info.m_nScore;
    other.m_nExtra1 = info.m_nExtra1;
    other.m_nCount = info.m_nCount;
    other.m_nUsedCount = info.m_nUsedCount;
    other.m_nExtra2 = info.m_nExtra2;
    other.m_strName = info.m_strName;
    other.m_strExtra = info.m_strExtra;
}

// The info state stays as it is: these three values do not make the record a received one, so the
// badge check still asks for the whole of it.
void CBattleMatchMgr::SetLoginRecordValues(int extra4, bool weekReward, int extra3) {
    if (!m_pMyInfo) return;
    m_pMyInfo->m_nExtra4 = extra4;
    m_pMyInfo->m_bWeekReward = weekReward;
    m_pMyInfo->m_nExtra3 = extra3;
}

void CBattleMatchMgr::GetRankInfo(int rank, int score, int& icon, std::string& name) {
    if (m_vecReward.empty()) return;
    // The top score is the largest low bound of the score rows, kept until the table is loaded
    // again or the state is reset. 0 also means "not worked out", so without a low bound above 0
    // the scan runs on each call.
    if (m_nTopScore == 0)
        for (const auto& row : m_vecReward)
            if (row->m_nType == 2) m_nTopScore = std::max(m_nTopScore, row->m_nLow);
    const PropBattleMatchReward* found = m_vecReward.back().get();
    for (const auto& row : m_vecReward) {
        // The score must be strictly above the top: with a top of 3000, a score of 3001 at rank 2
        // can take a rank row of 1 to 3, but a score of 3000 cannot.
        const bool rankRow = score > m_nTopScore && row->m_nType == 1 && row->m_nLow <= rank && rank <= row->m_nHigh;
        // A score row is judged by its high value alone, so the row order decides. With highs of
        // 3000, 2000 and 1000 in that order, a score of 2500 takes the 2000 row.
        const bool scoreRow = row->m_nType == 2 && row->m_nHigh <= score;
        if (rankRow || scoreRow) {
            found = row.get();
            break;
        }
    }
    icon = found->m_nIcon;
    name = found->m_strName;
}

int CBattleMatchMgr::GetNextRemainScore(int score) const {
    // Taken in 64 bits and held to an int: a server's score may be any int.
    const auto remain = [score](int high) {
        return static_cast<int>(std::clamp<int64_t>(int64_t{high} - score, INT_MIN, INT_MAX));
    };
    // With highs of 3000, 2000 and 1000 in table order and a score of 1500, the walk passes 1000
    // and stops at 2000, giving 500.
    for (auto it = m_vecReward.rbegin(); it != m_vecReward.rend(); ++it)
        if ((*it)->m_nType == 2 && (*it)->m_nHigh > score) return remain((*it)->m_nHigh);
    // This can be negative: a score of 5200 gives -200.
    return remain(5000);
}

bool CBattleMatchMgr::GameNotice_BattleMatch() {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (!contents || !contents->IsOpen(kArenaContent, false)) return false;
    const CUser2D* player = CUser2D::GetActiveUser();
    const CZone2D* zone = player ? player->GetZone() : nullptr;
    // Without a zone there is no instance to test (nor a game to ask the arena of).
    if (!zone || zone->IsBattleMatchInstance()) return false;
    switch (m_nInfoState) {
    case 2: return GetRemainCount() > 0;
    case 0:
        CNetMsgBattleMatch::GetInstance()->SendBattleMatchWindowInfo();
        // State 1 keeps repeated badge checks from sending the request again; the badge stays
        // unlit until SetMyBattleMatchInfo stores the answer.
        m_nInfoState = 1;
        return false;
    default: return false;
    }
}

bool CBattleMatchMgr::LoadPropBattleMatch() {
    TableBytes bytes;
    if (!ReadTableFile(kFileName, bytes)) return false;
    std::vector<std::unique_ptr<PropBattleMatchReward>> rows;
    // Settings and rows are gathered in locals, and the members are replaced together after the
    // parse.
    int settings[kSettingCount] = {};
    ReadTable(bytes, kFileName, [&](CAr& ar) {
        for (int& setting : settings) setting = ar.GetInt();
        ar.GetWord(); // not used
        const unsigned count = BoundedCount(ar, ar.GetWord(), kMinRow, kFileName);
        rows.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // A row of which no byte is left is no row (a cut one reads its missing fields as zeros).
            if (RemainingBytes(ar) == 0) break;
            auto row = std::make_unique<PropBattleMatchReward>();
            row->m_nType = ar.GetInt();
            row->m_nLow = ar.GetInt();
            row->m_nHigh = ar.GetInt();
            row->m_nIcon = ar.GetInt();
            row->m_strName = ar.GetString();
            rows.push_back(std::move(row));
        }
    });
    std::copy(std::begin(settings), std::end(settings), std::begin(m_anSetting));
    m_vecReward = std::move(rows);
    // The kept top score belongs to the old rows; 0 makes GetRankInfo work it out from the new
    // ones.
    m_nTopScore = 0;
    return true;
}

int CBattleMatchMgr::GetSetting(int index) const {
    return index >= 0 && index < kSettingCount ? m_anSetting[index] : 0;
}

// The arena reads its window value and three values of the own record from the player's login record.
// ---- Installed by the floor list.
void InstallBattleMatchMgr() {
    // The game-data context reads the settings while it opens.
    CProjectTables::AddStep(CProjectTables::kBattleMatchStep, [] { g_BattleMatchMgr.LoadPropBattleMatch(); });
    CGameNoticeMng::SetChecker(CBattleMatchMgr::kArenaNotice,
                               [](bool) { return g_BattleMatchMgr.GameNotice_BattleMatch(); });
    // The weekly reward's badge: lit while the own record holds the reward.
    CGameNoticeMng::SetChecker(CBattleMatchMgr::kWeekRewardNotice, [](bool) {
        const BattleUserInfo* mine = g_BattleMatchMgr.GetMyBattleMatchInfo();
        return mine && mine->m_bWeekReward;
    });
    // The four values must be read in this order. The window value goes to the manager itself, the
    // other three into the own record, which drops them if it could not be allocated.
    SetLoginBlockReader(ELoginBlock::kBattleMatchWindow, [](CAr& ar) {
        g_BattleMatchMgr.SetWindowValue(ar.GetInt());
        const int extra4 = ar.GetInt();
        const bool weekReward = ar.GetBool();
        const int extra3 = ar.GetInt();
        g_BattleMatchMgr.SetLoginRecordValues(extra4, weekReward, extra3);
        return true;
    });
}
