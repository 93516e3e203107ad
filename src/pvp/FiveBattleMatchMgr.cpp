/*
 * Keeps the client's five-battle party, matched players and personal record in one global object,
 * filled from server messages read through CAr. The message readers parse into locals and store
 * them once the archive reports no short read. Party messages change a map keyed by user id, while
 * the match message replaces a separate vector whole and raises the loading flag. The text, table
 * row and completeness queries are worked out on request from the stored match type, state and
 * map.
 */
#include "pvp/FiveBattleMatchMgr.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "features/PropFiveBattleMatch.h"

CFiveBattleMatchMgr g_FiveBattleMatchMgr;

namespace {
// True is the bad case here, the reverse of ReadUserInfo and ReadUsers, so a caller can leave
// directly on it.
bool Cut(CAr& ar, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "five-battle: %s is cut short: dropped", what);
    return true;
}
} // namespace

// The reads follow the wire order and must not be rearranged. Nothing is checked here, so the
// caller has to test the archive for a short read.
void FiveBattleRankInfo::Init(CAr& ar) {
    m_strName = ar.GetString();
    m_nClass = ar.GetByte();
    m_nLevel = ar.GetWord();
    m_nMonthRank = ar.GetInt();
    m_nMonthPoint = ar.GetInt();
    m_nWeekRank = ar.GetInt();
    m_nWeekPoint = ar.GetInt();
}

CFiveBattleMatchMgr::CFiveBattleMatchMgr() {
    Init();
}

CFiveBattleMatchMgr::~CFiveBattleMatchMgr() {
    Clear();
}

void CFiveBattleMatchMgr::Init() {
    m_bBattleLoading = false;
    m_nMatchingState = MATCHING_NONE;
    m_strText.clear();
    m_nMatchType = 0;
}

void CFiveBattleMatchMgr::Clear() {
    m_mapSameRace.clear();
    m_vecAllUser.clear();
}

// All three steps are needed: Clear empties only the two lists, Init resets only flag, state, text
// and match type, and neither touches the own record.
void CFiveBattleMatchMgr::ResetState() {
    Clear();
    Init();
    m_myInfo.Init();
}

// The fields are written even when the bytes run out, so the result must be tested before the user
// is stored.
bool CFiveBattleMatchMgr::ReadUserInfo(CAr& ar, FiveBattleUserInfo& user) {
    user.m_idUser = ar.GetId64();
    user.m_nValue1 = ar.GetWord();
    user.m_strName = ar.GetString();
    user.m_nClass = ar.GetByte();
    user.m_nValue2 = ar.GetWord();
    user.m_nValue3 = ar.GetUnsigned();
    return !ar.IsShortRead();
}

bool CFiveBattleMatchMgr::AddUserInfo(CAr& ar) {
    FiveBattleUserInfo user;
    if (!ReadUserInfo(ar, user)) return !Cut(ar, "a party member");
    m_mapSameRace[user.m_idUser] = std::move(user);
    return true;
}

bool CFiveBattleMatchMgr::ReadUsers(CAr& ar, std::vector<FiveBattleUserInfo>& into, const char* what) {
    const unsigned count = ar.GetByte();
    // The bound counts names as empty: 3 players need at least 3 x 18 = 54 bytes. Longer names can
    // still run out, hence the second check after the loop.
    if (!ar.CountFits(count, kUserBytes, "five-battle", what, true)) return false;
    std::vector<FiveBattleUserInfo> users(count);
    for (FiveBattleUserInfo& user : users) ReadUserInfo(ar, user);
    if (Cut(ar, what)) return false;
    into = std::move(users);
    return true;
}

void CFiveBattleMatchMgr::SetMyBattleMatchInfo(CAr& ar) {
    m_myInfo.Init();
    if (!ar.GetBool()) return;
    // Read into a local so that a cut record leaves the own record zeroed instead of half filled.
    MyFiveBattleInfo info;
    info.m_nUsedCount = ar.GetByte();
    info.m_nMonthRank = ar.GetInt();
    info.m_nMonthPoint = ar.GetInt();
    info.m_nWeekReward = ar.GetWord();
    info.m_nWeekRank = ar.GetInt();
    info.m_nWeekPoint = ar.GetInt();
    info.m_nWin = ar.GetInt();
    info.m_nLose = ar.GetInt();
    info.m_nCount = ar.GetInt();
    info.m_nMonthReward = ar.GetWord();
    if (Cut(ar, "the own record")) return;
    m_myInfo = info;
}

void CFiveBattleMatchMgr::SetCreateParty(CAr& ar) {
    Clear();
    const int type = ar.GetByte();
    std::string text = ar.GetString();
    if (Cut(ar, "a new party")) return;
    m_nMatchType = type;
    m_strText = std::move(text);
}

void CFiveBattleMatchMgr::SetJoinPartyInfo(CAr& ar) {
    Clear();
    const int type = ar.GetByte();
    std::string text = ar.GetString();
    std::vector<FiveBattleUserInfo> members;
    if (!ReadUsers(ar, members, "party members")) return;
    m_nMatchType = type;
    m_strText = std::move(text);
    // Should an id occur twice, the later entry replaces the earlier one.
    for (FiveBattleUserInfo& member : members) m_mapSameRace[member.m_idUser] = std::move(member);
}

void CFiveBattleMatchMgr::SetMemberChange(CAr& ar) {
    const bool joined = ar.GetBool();
    FiveBattleUserInfo user;
    // A leaving member also comes as a full record, so one read serves both cases. Cut is called
    // just for its log line, and the cast drops its result.
    if (!ReadUserInfo(ar, user)) return void(Cut(ar, "a member change"));
    if (joined)
        m_mapSameRace[user.m_idUser] = std::move(user);
    else
        m_mapSameRace.erase(user.m_idUser);
}

void CFiveBattleMatchMgr::SetAllUserMatchInfo(CAr& ar) {
    Clear();
    ar.GetByte();
    ar.GetByte();
    std::vector<FiveBattleUserInfo> users;
    if (!ReadUsers(ar, users, "match players")) return;
    if (users.size() > kMaxMatchUsers) {
        CLogText::LogMobile(plat::core::kInfo, "five-battle: %u match players for %u places: the first are kept",
                            static_cast<unsigned>(users.size()), kMaxMatchUsers);
        users.resize(kMaxMatchUsers);
    }
    m_vecAllUser = std::move(users);
    // Reached only after a whole list; a list of zero players sets the flag too.
    m_bBattleLoading = true;
}

PropFiveBattleMatchInfo* CFiveBattleMatchMgr::GetCurMatchInfo() const {
    CPropFiveBattleMatch* table = CPropFiveBattleMatch::GetInstance();
    return table ? table->GetMatchInfo(m_nMatchType) : nullptr;
}

std::string CFiveBattleMatchMgr::GetCurMatchString() const {
    switch (m_nMatchType) {
    case 1: return LocalText("일반");
    case 2: return LocalText("숙련자");
    default: return "";
    }
}

void CFiveBattleMatchMgr::GetMachingStateString(std::string& text, int dots) const {
    switch (m_nMatchingState) {
    case MATCHING_PARTY: text = LocalText("같이 할 동료를 모집중입니다"); break;
    case MATCHING_OTHER_RACE: text = LocalText("타 종족 파티와 매칭 중입니다"); break;
    case MATCHING_READY: text = LocalText("곧 전투를 시작합니다.준비하세요"); break;
    default: text.clear(); return;
    }
    // A count of zero or less adds nothing, and states without a text have already returned, so
    // they never show bare dots.
    for (int n = 0; n < dots; ++n) text += '.';
}

bool CFiveBattleMatchMgr::IsPartyComplete() const {
    const PropFiveBattleMatchInfo* info = GetCurMatchInfo();
    // The map leaves out the player, hence the + 1: with players at 5, four entries complete the
    // party.
    return info && static_cast<int>(m_mapSameRace.size()) + 1 == info->players;
}
