/*
 * Turns the guild territory war's server messages into changes of shared game state, and sends the
 * requests that go with them. AddMessage ties each code to a method of one static handler, which
 * reads the body in wire order and then updates CAgitWarManager, the guild or the active user, or
 * shows an alert, chat line or notice. Those objects are looked up when a message arrives and may
 * be absent, in which case the update is skipped. Two handlers send a request themselves: a
 * successful application asks for the guild's applied territories, and an invisible player leaves
 * when the result arrives. Three codes can also come over the chatting connection, which calls the
 * same methods with a null object.
 */
#include "pvp/NetMsgAgitWar.h"

#include <utility>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "features/PropAgitWar.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "pvp/AgitWarManager.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {
CNetMsgAgitWar s_handler;

constexpr unsigned kWarChatColour = 0x00FF16;
constexpr unsigned kAllSidesColour = 0xFF8282;
constexpr unsigned kOwnSideColour = 0xA0A0FF;

// The least bytes of the lists' entries (strings empty: their one length byte).
constexpr unsigned kApplyInfoBytes = 8 + 4 + 1 + 16;
// Two bytes, an int, a 64-bit id and the member count make 18 bytes. The members are left out
// because their own count is checked against kResultUserBytes once it is known.
constexpr unsigned kResultGuildBytes = 1 + 1 + 4 + 8 + 4;
// One length byte for the name, an 8-byte id and four ints: 25 bytes a member.
constexpr unsigned kResultUserBytes = 1 + 8 + 16;
constexpr unsigned kTowerBytes = 2 + 2 + 1;
constexpr unsigned kMapUserBytes = 8 + 2 + 2;
constexpr unsigned kFightInfoBytes = 8 + 1 + 1;

void ShowAlert(const std::string& text) {
    CWndAlert::OpenWindow(
        text, 1, [](CEvent*) {}, 300, 144, false, true, false, 0);
}

CAgitWarManager* Manager() {
    return CAgitWarManager::GetInstance();
}

// A line of the war's chat in its colour, unless the sender is blocked.
void AddWarLine(const std::string& name, uint64_t id, const std::string& text, unsigned colour) {
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat || chat->IsblockUserChat(id, name.c_str())) return;
    chat->AddChat(name + " : " + text, colour, CHAT_TERRITORY, 0, "", 0, 0, false, "", 0, -1, false, false);
}

CAgitApplyInfo ReadApplyInfo(CAr& ar, int index) {
    // Each field goes into a local first because C++ does not fix the order in which constructor
    // arguments are evaluated; reads placed in the argument list could take the bytes out of
    // order.
    const unsigned long long id = ar.GetId64();
    const int value = ar.GetInt();
    std::string name = ar.GetString();
    int values[4];
    for (int& v : values) v = ar.GetInt();
    return CAgitApplyInfo(id, value, std::move(name), values[0], values[1], values[2], values[3], index);
}

// Writes straight into the nexus it is given, so state and position may already have changed when
// the tower count is refused. The caller checks the archive after each call.
void ReadNexus(CAr& ar, CAgitMapNexusInfo& nexus) {
    nexus.nState = ar.GetByte();
    nexus.nX = ar.GetWord();
    nexus.nY = ar.GetWord();
    // Emptied before the count is tested, so a refused count leaves no towers from an earlier map.
    // Each tower takes 5 bytes: 4 towers need at least 20.
    nexus.vecTower.clear();
    const unsigned towers = ar.GetByte();
    if (!ar.CountFits(towers, kTowerBytes, "territory war map", "towers", true)) return;
    for (unsigned i = 0; i < towers; ++i) {
        CAgitMapTowerInfo tower;
        tower.nX = ar.GetWord();
        tower.nY = ar.GetWord();
        tower.bFlag = ar.GetBool();
        nexus.vecTower.push_back(tower);
    }
}

} // namespace

CNetMsgAgitWar* CNetMsgAgitWar::GetInstance() {
    return &s_handler;
}

void CNetMsgAgitWar::AddMessage() {
    // Codes 2960, 2961, 2966, 2974, 2992, 2995 and 2996 have no row: this class sends them and has
    // no method to receive them.
    static const CNetGameBase::HandlerRow<CNetMsgAgitWar> kTable[] = {
        {2962, &CNetMsgAgitWar::OnAgitWarStatus},
        {2963, &CNetMsgAgitWar::OnAgitWarApply},
        {2964, &CNetMsgAgitWar::OnAgitWarApplyGuildInfo},
        {2965, &CNetMsgAgitWar::OnAgitWarOccupyGuildInfo},
        {2967, &CNetMsgAgitWar::OnAgitWarOccupyBossSummonCnt},
        {2968, &CNetMsgAgitWar::OnAgitWarGameResult},
        {2969, &CNetMsgAgitWar::OnAgitWarSelectResult},
        {2970, &CNetMsgAgitWar::OnAgitWarStartGuildList},
        {2971, &CNetMsgAgitWar::OnAgitWarChangeScore},
        {2972, &CNetMsgAgitWar::OnAgitWarTowerCnt},
        {2973, &CNetMsgAgitWar::OnAgitWarGameInfo},
        {2975, &CNetMsgAgitWar::OnAgitWarGameEnterStatus},
        {2976, &CNetMsgAgitWar::OnAgitWarNexusHp},
        {2977, &CNetMsgAgitWar::OnAgitWarGameMatch},
        {2978, &CNetMsgAgitWar::OnAgitWarChat},
        {2979, &CNetMsgAgitWar::OnAgitWarChatMacro},
        {2980, &CNetMsgAgitWar::OnAgitWarSealRequireEnhanceItem},
        {2981, &CNetMsgAgitWar::OnAgitWarSealEnhanceItem},
        {2982, &CNetMsgAgitWar::OnAgitwarApplyMyGuild},
        {2983, &CNetMsgAgitWar::OnAgitWarGameMapInfo},
        {2984, &CNetMsgAgitWar::OnAgitWarGameBossInfo},
        {2985, &CNetMsgAgitWar::OnAgitWarGameNoFightFinish},
        {2993, &CNetMsgAgitWar::OnAgitHallRentalPoint},
        {2994, &CNetMsgAgitWar::OnAgitHallRentalInfo},
        {3002, &CNetMsgAgitWar::OnAgitWarGameObserverEnter},
        {3003, &CNetMsgAgitWar::OnAgitWarGameFightGuildInfo},
        {3004, &CNetMsgAgitWar::OnAgitWarObserverEnterList},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgAgitWar::OnAgitWarStatus(CAr& ar, CObj2D*) {
    const int status = ar.GetByte();
    if (ar.IsShortRead()) return;
    CAgitWarManager* agit = Manager();
    if (!agit) return;
    // The status is stored first so that OnUpdateStatus runs with the new value in place.
    agit->SetStatus(status);
    agit->OnUpdateStatus();
}

void CNetMsgAgitWar::OnAgitWarApply(CAr& ar, CObj2D*) {
    const int result = ar.GetInt();
    ar.GetInt();
    if (ar.IsShortRead()) return;
    // Results 1 to 10 each go to the alert window and end the message there; only 0 is followed by
    // an application record, and other values are ignored.
    if (result >= 1 && result <= 10) return CAgitWarManager::AgitApplyAlertWindow(result);
    if (result != 0) return;
    // Read to make sure the success body is whole before the request goes out. The index -1 marks
    // the guild's own application, which has no place in a list.
    const CAgitApplyInfo own = ReadApplyInfo(ar, -1);
    (void)own;
    if (ar.IsShortRead()) return;
    // The list of applied territories is not patched here but asked for again; it comes back as
    // 2982 and is stored by OnAgitwarApplyMyGuild.
    SendAgitwarApplyMyGuild();
}

void CNetMsgAgitWar::OnAgitWarApplyGuildInfo(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetWord();
    if (!ar.CountFits(count, kApplyInfoBytes, "territory war", "applications", true)) return;
    std::vector<CAgitApplyInfo> list;
    for (unsigned i = 0; i < count; ++i) list.push_back(ReadApplyInfo(ar, static_cast<int>(i)));
}

void CNetMsgAgitWar::OnAgitWarOccupyGuildInfo(CAr& ar, CObj2D*) {
    const bool clear = ar.GetBool();
    CAgitWarManager* agit = Manager();
    // SerializeAgitWinGuild reads the rest of the body. The clear flag stands before that list on
    // the wire, so it is read first, but it is acted on only once the list has been accepted.
    if (!agit || !agit->SerializeAgitWinGuild(ar)) return;
    if (!clear) return;
    if (CGuildManager* guilds = CGuildManager::GetInstance())
        if (CGuild* guild = guilds->GetGuild()) guild->ClearAgitWarInfo();
}

void CNetMsgAgitWar::OnAgitWarOccupyBossSummonCnt(CAr& ar, CObj2D*) {
    const int key = ar.GetInt();
    const int count = ar.GetByte();
    if (ar.IsShortRead()) return;
    CGuildManager* guilds = CGuildManager::GetInstance();
    if (CGuild* guild = guilds ? guilds->GetGuild() : nullptr) guild->UpdateAgitWarInfo(key, count);
}

void CNetMsgAgitWar::OnAgitWarGameResult(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    // An invisible active user sends the leave request at once and the rest of the body stays
    // unread.
    if (player && player->IsInvisible()) return SendAgitWarGameOut();
    const unsigned guilds = ar.GetByte();
    if (!ar.CountFits(guilds, kResultGuildBytes, "territory war result", "guilds", true)) return;
    for (unsigned g = 0; g < guilds; ++g) {
        ar.GetByte();
        ar.GetByte();
        ar.GetInt();
        ar.GetId64();
        const int members = ar.GetInt();
        // The count is signed on the wire, so negatives are turned away before the cast, which
        // would make 4294967295 out of -1.
        if (members < 0 ||
            !ar.CountFits(static_cast<unsigned>(members), kResultUserBytes, "territory war result", "members", true))
            return;
        for (int m = 0; m < members; ++m) {
            CAgitWarUser user;
            user.strName = ar.GetString();
            user.id = ar.GetId64();
            for (int& v : user.anValue) v = ar.GetInt();
        }
    }
}

void CNetMsgAgitWar::OnAgitWarSelectResult(CAr& ar, CObj2D*) {
    const bool show = ar.GetBool();
    if (ar.IsShortRead() || !show) return;
    CPropText* texts = CPropText::GetInstance();
    // Without record 3434 in the text table no alert appears, even when the flag is set.
    if (const PropText* text = texts ? texts->GetPropText(3434) : nullptr) ShowAlert(text->strText);
}

void CNetMsgAgitWar::OnAgitWarStartGuildList(CAr& ar, CObj2D*) {
    CGuildManager* guilds = CGuildManager::GetInstance();
    // Has to come before the next line, which uses GetGuild without a null test. A player without
    // a guild keeps the entry flag as it was.
    if (!guilds || !guilds->IsHaveGuild()) return;
    const uint64_t own = guilds->GetGuild()->m_nGuildId;
    const unsigned count = ar.GetWord();
    if (!ar.CountFits(count, 8, "territory war", "admitted guilds", true)) return;
    CAgitWarManager* agit = Manager();
    if (!agit) return;
    // The list is read up to the player's guild; the frame's length covers the rest.
    for (unsigned i = 0; i < count; ++i)
        if (ar.GetId64() == own) return agit->SetPossibleEnterAgitWar(true);
    // Reached when no entry matched, which includes an empty list. A count that does not fit has
    // returned earlier and leaves the flag alone.
    agit->SetPossibleEnterAgitWar(false);
}

void CNetMsgAgitWar::OnAgitWarChangeScore(CAr& ar, CObj2D*) {
    ar.GetInt();
    ar.GetInt();
}

void CNetMsgAgitWar::OnAgitWarTowerCnt(CAr& ar, CObj2D*) {
    const int first = ar.GetByte();
    const int second = ar.GetByte();
    if (ar.IsShortRead()) return;
    // Both bytes are read and checked before either is stored, so a cut message changes neither
    // count.
    if (CAgitWarManager* agit = Manager()) {
        agit->m_anTowerCount[0] = first;
        agit->m_anTowerCount[1] = second;
    }
}

void CNetMsgAgitWar::OnAgitWarGameInfo(CAr& ar, CObj2D*) {
    CAgitWarManager* agit = Manager();
    if (!agit) return;
    const int side = ar.GetByte();
    if (ar.IsShortRead()) return;
    if (CUser2D* player = CUser2D::GetActiveUser()) player->SetAgitSide(side);
    // Both sides' counters start again from zero here; messages 2972 and 2976 fill them in
    // afterwards.
    agit->m_anTowerCount[0] = agit->m_anTowerCount[1] = 0;
    agit->m_anNexusHp[0] = agit->m_anNexusHp[1] = 0;
    for (int& value : agit->m_anGameValue) value = ar.GetInt();
    agit->m_astrName[0] = ar.GetString();
    for (CAgitMapBossInfo& boss : agit->GetMap().aBoss) {
        const bool flag = ar.GetBool();
        const int x = ar.GetWord();
        const int y = ar.GetWord();
        boss.SetUp(flag, x, y);
    }
}

void CNetMsgAgitWar::OnAgitWarGameEnterStatus(CAr& ar, CObj2D*) {
    ar.GetInt();
    ar.GetBool();
}

void CNetMsgAgitWar::OnAgitWarNexusHp(CAr& ar, CObj2D*) {
    const int side = ar.GetByte();
    const int hp = ar.GetByte();
    CAgitWarManager* agit = Manager();
    if (ar.IsShortRead() || !agit) return;
    // The slots run opposite to the side numbers: side 2 is kept at index 0 and side 1 at index 1.
    // A message with side 2 and 80 sets m_anNexusHp[0] to 80. Other side numbers are ignored.
    if (side == 2)
        agit->m_anNexusHp[0] = hp;
    else if (side == 1)
        agit->m_anNexusHp[1] = hp;
}

void CNetMsgAgitWar::OnAgitWarGameMatch(CAr& ar, CObj2D*) {
    const int zone = ar.GetInt();
    // Read only so that the short-read check covers the whole body; the name in the alert comes
    // from the table record for the zone.
    ar.GetString();
    if (ar.IsShortRead()) return;
    const CPropAgitWar* table = CPropAgitWar::GetInstance();
    const PropAgit* agit = table ? table->GetPropAgitFromZoneId(zone) : nullptr;
    if (!agit) {
        // Without the territory its name cannot be filled in: the notice goes without it.
        CLogText::LogMobile(plat::core::kInfo, "territory war: the match's zone %d has no territory record", zone);
    }
    const std::string name = agit ? agit->name : std::string();
    ShowAlert(LocalText("아지트전 매칭이 되어 아지트전이 시작됩니다. 입장할 길드원들은 준비를 해주시기 바랍니다.\n %s",
                        name.c_str()));
}

void CNetMsgAgitWar::OnAgitWarChat(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const std::string text = ar.GetString();
    if (ar.IsShortRead()) return;
    // This message carries no sender id, so 0 is passed to the block check together with the name.
    AddWarLine(name, 0, text, kWarChatColour);
}

void CNetMsgAgitWar::OnAgitWarChatMacro(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    // The id is 32 bits wide in this message, unlike the 64-bit ids elsewhere, and is widened for
    // the chat check.
    const uint64_t id = ar.GetUnsigned();
    const std::string text = ar.GetString();
    const int side = ar.GetByte();
    const bool sideOnly = ar.GetBool();
    if (ar.IsShortRead()) return;
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // A line for all sides is shown whatever the sender's side. A side-only line needs a match:
    // sent from side 1, it is dropped for a player on side 2.
    if (!sideOnly) return AddWarLine(name, id, text, kAllSidesColour);
    if (side == player->GetAgitSide()) AddWarLine(name, id, text, kOwnSideColour);
}

void CNetMsgAgitWar::OnAgitWarSealRequireEnhanceItem(CAr& ar, CObj2D*) {
    ar.GetByte();
    for (int i = 0; i < 5; ++i) ar.GetInt();
}

void CNetMsgAgitWar::OnAgitWarSealEnhanceItem(CAr& ar, CObj2D*) {
    ar.GetUnsigned();
    ar.GetUnsigned();
}

void CNetMsgAgitWar::OnAgitwarApplyMyGuild(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, 4, "territory war", "applied territories", true)) return;
    std::vector<int> list;
    for (unsigned i = 0; i < count; ++i) list.push_back(static_cast<int>(ar.GetUnsigned()));
    // Answers the request OnAgitWarApply makes after a successful application. A count of zero is
    // passed on as an empty list.
    if (CAgitWarManager* agit = Manager()) agit->SetApplyGuildList(list);
}

void CNetMsgAgitWar::OnAgitWarGameMapInfo(CAr& ar, CObj2D*) {
    CAgitWarManager* agit = Manager();
    if (!agit) return;
    CAgitMapInfo& map = agit->GetMap();
    for (CAgitMapNexusInfo& nexus : map.aNexus) {
        ReadNexus(ar, nexus);
        // The nexuses are updated in place, one after the other. If the second is cut short, the
        // first keeps its new values and the member list below is still the previous one.
        if (ar.IsShortRead()) return;
    }
    map.vecUser.clear();
    const unsigned users = ar.GetByte();
    if (!ar.CountFits(users, kMapUserBytes, "territory war map", "members", true)) return;
    const CUser2D* player = CUser2D::GetActiveUser();
    for (unsigned i = 0; i < users; ++i) {
        CAgitMapUserInfo user;
        user.idUser = ar.GetId64();
        user.nX = ar.GetWord();
        user.nY = ar.GetWord();
        // The player's own entry is left out of the list. Its bytes have still been read, which
        // keeps the next entry aligned. With no active user, no entry is kept.
        if (player && user.idUser != player->GetUserId()) map.vecUser.push_back(user);
    }
}

void CNetMsgAgitWar::OnAgitWarGameBossInfo(CAr& ar, CObj2D*) {
    const bool which = ar.GetBool();
    const bool flag = ar.GetBool();
    const int x = ar.GetWord();
    const int y = ar.GetWord();
    CAgitWarManager* agit = Manager();
    if (ar.IsShortRead() || !agit) return;
    // A true flag selects boss 0 and false selects boss 1. OnAgitWarGameInfo fills the same two
    // entries in index order.
    agit->GetMap().aBoss[which ? 0 : 1].SetUp(flag, x, y);
}

void CNetMsgAgitWar::OnAgitWarGameNoFightFinish(CAr&, CObj2D*) {
    ShowAlert(LocalText("아지트전이 종료되었습니다.\n참여 길드가 1개인 관계로 아지트전을 승리하셨습니다."));
}

void CNetMsgAgitWar::OnAgitHallRentalPoint(CAr& ar, CObj2D*) {
    CGuildManager* guilds = CGuildManager::GetInstance();
    CGuild* guild = guilds ? guilds->GetGuild() : nullptr;
    if (!guild) return;
    // Taken before the total is overwritten, because the message carries the new total and the
    // award is the difference between the two.
    const unsigned before = guild->m_nHallPoint;
    const unsigned points = ar.GetUnsigned();
    if (ar.IsShortRead()) return;
    // Stored before kind and user are read, so the new total holds even if the message ends after
    // it.
    guild->m_nHallPoint = points;
    const int kind = ar.GetByte();
    const uint64_t user = ar.GetId64();
    if (ar.IsShortRead()) return;
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // The unsigned subtraction wraps and the cast brings the sign back: from 500 to 300 gives
    // 4294967096, which becomes -200.
    const int award = static_cast<int>(points - before);
    // The two alerts, for kinds 1 and 2, go to the guild leader only. Other members still have the
    // new total stored above.
    if (guilds->IsLeader(player->GetUserId())) {
        if (kind == 1)
            ShowAlert(LocalText(
                "아지트 선정에 떨어지셨습니다. 선정 제외된 길드에게는 아지트 대여포인트 %d점이 지급됩니다.", award));
        else if (kind == 2)
            ShowAlert(LocalText(
                "아지트 점령에 실패하셨습니다. 점령 실패한 길드에게는 아지트 대여포인트 %d점이 지급됩니다.", award));
    }
    // The notice below is for kind 0 alone, and only for the player whose id the message names.
    if (user != player->GetUserId() || kind != 0) return;
    CPropText* texts = CPropText::GetInstance();
    const PropText* text = texts ? texts->GetPropText(3483) : nullptr;
    if (!text) return;
    // The data's text takes the award in place of its first "%s"; it is never used as a format.
    std::string notice = text->strText;
    // NumberToComma is given an unsigned value, so the minus sign is added by hand: -200 becomes
    // "-" and 200. Widening to long long before negating avoids overflow for the lowest int.
    const std::string number =
        award < 0 ? "-" + NumberToComma(static_cast<unsigned long long>(-static_cast<long long>(award)))
                  : NumberToComma(static_cast<unsigned long long>(award));
    const size_t at = notice.find("%s");
    if (at != std::string::npos) notice.replace(at, 2, number);
    ShowSystemText(notice);
}

void CNetMsgAgitWar::OnAgitHallRentalInfo(CAr& ar, CObj2D*) {
    CGuildManager* guilds = CGuildManager::GetInstance();
    CGuild* guild = guilds ? guilds->GetGuild() : nullptr;
    // The guild reads the body itself; without a guild the message is left unread.
    if (guild) guild->SerializeAgitHallRental(ar, true);
}

void CNetMsgAgitWar::OnAgitWarGameObserverEnter(CAr& ar, CObj2D*) {
    CAgitWarManager* agit = Manager();
    if (!agit) return;
    int values[3];
    for (int& v : values) v = ar.GetInt();
    std::string second = ar.GetString();
    std::string third = ar.GetString();
    // m_anGameValue is shared with OnAgitWarGameInfo, so the later of the two messages wins. The
    // names do not collide: that handler fills index 0, this one 1 and 2.
    for (int i = 0; i < 3; ++i) agit->m_anGameValue[i] = values[i];
    agit->m_astrName[1] = std::move(second);
    agit->m_astrName[2] = std::move(third);
}

void CNetMsgAgitWar::OnAgitWarGameFightGuildInfo(CAr& ar, CObj2D*) {
    ar.GetInt();
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, kFightInfoBytes, "territory war", "fighting guilds", true)) return;
    for (unsigned i = 0; i < count; ++i) {
        CAgitWarFightInfo info;
        info.id = ar.GetId64();
        info.str1 = ar.GetString();
        info.str2 = ar.GetString();
    }
}

void CNetMsgAgitWar::OnAgitWarObserverEnterList(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    if (!ar.CountFits(count, 4, "territory war", "observer zones", true)) return;
    for (unsigned i = 0; i < count; ++i) ar.GetInt();
}

namespace {
void SendInt(CNetMobile* connection, unsigned short code, int value) {
    SendRequest(connection, code, value);
}
// unsigned long is 8 bytes on 64-bit Unix-like systems and 4 on others. The cast fixes the value
// at the 4 bytes this request carries.
void SendDWord(CNetMobile* connection, unsigned short code, unsigned long value) {
    SendRequest(connection, code, static_cast<uint32_t>(value));
}
} // namespace

void CNetMsgAgitWar::SendAgitWarGameEnter(int value) {
    SendInt(GetNetManager(), 2960, value);
}
// Sent without a body. OnAgitWarGameResult also calls this for an invisible player.
void CNetMsgAgitWar::SendAgitWarGameOut() {
    SendRequest(GetNetManager(), 2961);
}
void CNetMsgAgitWar::SendAgitWarApply(int first, int second) {
    SendRequest(GetNetManager(), 2963, first, second);
}
void CNetMsgAgitWar::SendAgitWarApplyGuildInfo(int value) {
    SendInt(GetNetManager(), 2964, value);
}
void CNetMsgAgitWar::SendAgitWarOccupyBossSummon(int value) {
    SendInt(GetNetManager(), 2966, value);
}
void CNetMsgAgitWar::SendAgitWarEnterHall(int value) {
    SendInt(GetNetManager(), 2974, value);
}
void CNetMsgAgitWar::SendAgitWarGameEnterStatus(int value) {
    SendInt(GetNetManager(), 2975, value);
}
// The body is a single byte, so number has to lie within 0 to 255; 256 would go out as 0.
void CNetMsgAgitWar::SendAgitWarChatMacro(int number) {
    SendPlainRequest(GetNetManager(), 2979, static_cast<unsigned char>(number));
}
void CNetMsgAgitWar::SendAgitWarSealRequireEnhanceItem(unsigned long value) {
    SendDWord(GetNetManager(), 2980, value);
}
void CNetMsgAgitWar::SendAgitWarSealEnhanceItem(unsigned long value) {
    SendDWord(GetNetManager(), 2981, value);
}
void CNetMsgAgitWar::SendAgitwarApplyMyGuild() {
    SendRequest(GetNetManager(), 2982);
}
// No handler is registered for 2992; rental news comes in through 2993 and 2994.
void CNetMsgAgitWar::SendAgitHallRental(int value) {
    SendInt(GetNetManager(), 2992, value);
}
void CNetMsgAgitWar::SendRentalAgitEnterHall() {
    SendRequest(GetNetManager(), 2995);
}
void CNetMsgAgitWar::SendAgitWarRentalBossSummon() {
    SendRequest(GetNetManager(), 2996);
}
// The argument order is the wire order: the int first, then the 64-bit id.
void CNetMsgAgitWar::SendAgitWarGameObserverEnter(int value, unsigned long long id) {
    SendRequest(GetNetManager(), 3002, value, id);
}
void CNetMsgAgitWar::SendAgitWarGameFightGuildInfo(int value) {
    SendInt(GetNetManager(), 3003, value);
}
// Code 3004 is used in both directions: the request has no body, and OnAgitWarObserverEnterList
// reads the incoming list.
void CNetMsgAgitWar::SendAgitWarObserverEnterList() {
    SendRequest(GetNetManager(), 3004);
}

// ---- Installed by the floor list.
void InstallNetMsgAgitWar() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgAgitWar>(330);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {2962, [](CAr& ar) { CNetMsgAgitWar::GetInstance()->OnAgitWarStatus(ar, nullptr); }},
        {2965, [](CAr& ar) { CNetMsgAgitWar::GetInstance()->OnAgitWarOccupyGuildInfo(ar, nullptr); }},
        {2970, [](CAr& ar) { CNetMsgAgitWar::GetInstance()->OnAgitWarStartGuildList(ar, nullptr); }},
    });
}
