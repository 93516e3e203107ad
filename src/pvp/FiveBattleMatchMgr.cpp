#include "pvp/FiveBattleMatchMgr.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"

CFiveBattleMatchMgr g_FiveBattleMatchMgr;

namespace {
bool Cut(CAr& ar, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(4, "five-battle: %s is cut short: dropped", what);
    return true;
}
} // namespace

void FiveBattleRankInfo::Init(CAr& ar) {
    m_strName = ar.GetString();
    m_nValue1 = ar.GetByte();
    m_nValue2 = ar.GetWord();
    for (unsigned& value : m_anValue) value = ar.GetUnsigned();
}

bool CFiveBattleMatchMgr::AddUserInfo(CAr& ar, FiveBattleUserInfo& user) {
    user.m_idUser = ar.GetId64();
    user.m_nValue1 = ar.GetWord();
    user.m_strName = ar.GetString();
    user.m_nClass = ar.GetByte();
    user.m_nValue2 = ar.GetWord();
    user.m_nValue3 = ar.GetUnsigned();
    return !ar.IsShortRead();
}

bool CFiveBattleMatchMgr::ReadUsers(CAr& ar, std::vector<FiveBattleUserInfo>& into, const char* what) {
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kUserBytes, "five-battle", what, true)) return false;
    std::vector<FiveBattleUserInfo> users(count);
    for (FiveBattleUserInfo& user : users) AddUserInfo(ar, user);
    if (Cut(ar, what)) return false;
    into = std::move(users);
    return true;
}

void CFiveBattleMatchMgr::SetMyBattleMatchInfo(CAr& ar) {
    m_myInfo = MyFiveBattleInfo();
    if (!ar.GetBool()) return;
    MyFiveBattleInfo info;
    info.m_nUsedCount = ar.GetByte();
    info.m_nValue1 = ar.GetUnsigned();
    info.m_nValue2 = ar.GetUnsigned();
    info.m_nValue3 = ar.GetWord();
    info.m_nRank = ar.GetUnsigned();
    info.m_nValue4 = ar.GetUnsigned();
    info.m_nWin = ar.GetUnsigned();
    info.m_nLose = ar.GetUnsigned();
    info.m_nCount = ar.GetUnsigned();
    info.m_nValue5 = ar.GetWord();
    if (Cut(ar, "the own record")) return;
    m_myInfo = info;
}

void CFiveBattleMatchMgr::SetCreateParty(CAr& ar) {
    m_vecMembers.clear();
    m_strPartyName.clear();
    const int kind = ar.GetByte();
    std::string name = ar.GetString();
    if (Cut(ar, "a new party")) return;
    m_nPartyKind = kind;
    m_strPartyName = std::move(name);
}

void CFiveBattleMatchMgr::SetJoinPartyInfo(CAr& ar) {
    m_vecMembers.clear();
    m_strPartyName.clear();
    const int kind = ar.GetByte();
    std::string name = ar.GetString();
    std::vector<FiveBattleUserInfo> members;
    if (!ReadUsers(ar, members, "party members")) return;
    m_nPartyKind = kind;
    m_strPartyName = std::move(name);
    m_vecMembers = std::move(members);
}

void CFiveBattleMatchMgr::SetMemberChange(CAr& ar) {
    const bool added = ar.GetBool();
    FiveBattleUserInfo user;
    if (!AddUserInfo(ar, user)) return void(Cut(ar, "a member change"));
    if (added) {
        m_vecMembers.push_back(user);
        return;
    }
    const auto gone = std::find_if(m_vecMembers.begin(), m_vecMembers.end(),
                                   [&user](const FiveBattleUserInfo& member) { return member.m_idUser == user.m_idUser; });
    if (gone != m_vecMembers.end()) m_vecMembers.erase(gone);
}

void CFiveBattleMatchMgr::SetAllUserMatchInfo(CAr& ar) {
    m_vecMatchUsers.clear();
    m_bMatchReady = false;
    const int value1 = ar.GetByte();
    const int value2 = ar.GetByte();
    std::vector<FiveBattleUserInfo> users;
    if (!ReadUsers(ar, users, "match players")) return;
    m_nMatchValue1 = value1;
    m_nMatchValue2 = value2;
    m_vecMatchUsers = std::move(users);
    m_bMatchReady = true;
}
