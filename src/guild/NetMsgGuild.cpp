/*
 * Connects the guild feature to the game server: the Send functions write requests, and the On
 * functions read the messages that kTable binds to their codes. A typical handler reads its fields
 * into locals, drops the message if it was cut short, updates the guild record, the manager or the
 * player objects in the zone, and then announces the change through CGuild::TellChanged or hands
 * the data to an open window. Some exchanges span several messages, with ids parked in the guild
 * manager between them. The install function at the end registers the handler, the Band list reset
 * and a forward from the chatting connection.
 */
#include "guild/NetMsgGuild.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "edition/TargetSDKCorvatine.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/PropGuild.h"
#include "guild/TabGuildCreate.h"
#include "guild/TabGuildDungeon.h"
#include "guild/TabGuildInfo.h"
#include "guild/TabGuildList.h"
#include "guild/TabGuildMember.h"
#include "guild/TabGuildSkill.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildHistory.h"
#include "guild/WndGuildWar.h"
#include "maps/GameNoticeMng.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shell/SoundPlayer.h"
#include "shell/SystemNotice.h"
#include "social/ChatBlock.h"
#include "social/ChatManager.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The handler object that GetInstance returns. Connection takes the net manager from it too, so
// the requests depend on this object having been bound to the game connection.
CNetMsgGuild s_handler;

// Chat lines take their colour as one packed number, red in the high byte, while the notices below
// take a Color3B; the two kinds are not interchangeable in SystemChat and GuildNotice.
constexpr unsigned kColourGuildChat = 0xEABEFF; // (234, 190, 255)
constexpr unsigned kColourSystem = 0xFFA201;    // (255, 162, 1)
constexpr unsigned kColourFounded = 0xFFA200;   // (255, 162, 0)
const plat::core::Color3B kNoticeYellow(255, 255, 128);
const plat::core::Color3B kNoticeOrange(255, 162, 1);
// Game notice types handed to CheckNotice and CheckedNotice. The two mission types are handled as
// a pair when a guild is founded, joined, left or disbanded.
constexpr int kNoticeInvitation = 16;
constexpr int kNoticeMission = 24;
constexpr int kNoticeMissionReward = 25;
constexpr int kSoundFounded = 174;

// The registration table, in its order.
const CNetGameBase::HandlerRow<CNetMsgGuild> kTable[] = {
    {1072, &CNetMsgGuild::OnGuildCreate},
    {1073, &CNetMsgGuild::OnGuildDestroy},
    {1088, &CNetMsgGuild::OnGuildList},
    {1084, &CNetMsgGuild::OnGuildListSearch},
    {1074, &CNetMsgGuild::OnGuildRequireJoin},
    {1089, &CNetMsgGuild::OnGuildWaiterList},
    {1075, &CNetMsgGuild::OnGuildAccept},
    {1078, &CNetMsgGuild::OnGuildJoin},
    {1076, &CNetMsgGuild::OnGuildAcceptAdd},
    {1077, &CNetMsgGuild::OnGuildAcceptAround},
    {1090, &CNetMsgGuild::OnGuildLeave},
    {1108, &CNetMsgGuild::OnChatGuild},
    {1092, &CNetMsgGuild::OnGuildChangeNotice},
    {1095, &CNetMsgGuild::OnGuildMemberLevelUp},
    {1096, &CNetMsgGuild::OnGuildMemberZone},
    {1097, &CNetMsgGuild::OnGuildMemberAuth},
    {1067, &CNetMsgGuild::OnGuildAuthUpdate},
    {1098, &CNetMsgGuild::OnGuildMemberInOut},
    {1100, &CNetMsgGuild::OnGuildInvite},
    {1103, &CNetMsgGuild::OnGuildCheckName},
    {1064, &CNetMsgGuild::OnGuildCheckWaiter},
    {1065, &CNetMsgGuild::OnGuildCancelWaiter},
    {2083, &CNetMsgGuild::OnGuildMemberRankClass},
    {2084, &CNetMsgGuild::OnGuildWaiterRemove},
    {1081, &CNetMsgGuild::OnGuildWaiterAdd},
    {2056, &CNetMsgGuild::OnGuildWaiterAlarmCount},
    {1066, &CNetMsgGuild::OnGuildRefusal},
    {2089, &CNetMsgGuild::OnGuildDonateLog},
    {2070, &CNetMsgGuild::OnGuildLevelUp},
    {1061, &CNetMsgGuild::OnGuildChangePermission},
    {1063, &CNetMsgGuild::OnGuildInfomation},
    {1062, &CNetMsgGuild::OnGuildChangeIntroduction},
    {2068, &CNetMsgGuild::OnGuildChangeMantleColor},
    {2087, &CNetMsgGuild::OnGuildChangeMark},
    {2079, &CNetMsgGuild::OnMoveItemGuildBank},
    {2080, &CNetMsgGuild::OnItemNumberGuildBank},
    {2092, &CNetMsgGuild::OnGuildPray},
    {2094, &CNetMsgGuild::OnGuildLevelUpReward},
    {2093, &CNetMsgGuild::OnGuildReward},
    {1079, &CNetMsgGuild::OnGuildAddContribution},
    {2096, &CNetMsgGuild::OnGuildUseShop},
    {2095, &CNetMsgGuild::OnGuildAddSkillPoint},
    {2097, &CNetMsgGuild::OnGuildSkillList},
    {2098, &CNetMsgGuild::OnGuildHistory},
    {1082, &CNetMsgGuild::OnGuildMemberChangeName},
    {2101, &CNetMsgGuild::OnGuildAttendAddUser},
    {2100, &CNetMsgGuild::OnGuildAttendReward},
    {2102, &CNetMsgGuild::OnGuildAttendRewardSlashCmd},
    {2103, &CNetMsgGuild::OnGuildAttendRemainTime},
    {2105, &CNetMsgGuild::OnGuildWar},
    {2106, &CNetMsgGuild::OnGuildPushAlarmMsg},
    {2107, &CNetMsgGuild::OnGuildPushAlarmMsgCnt},
    {1083, &CNetMsgGuild::OnGuildChangeCreateCost},
    {2108, &CNetMsgGuild::OnGuildBandCreate},
    {2078, &CNetMsgGuild::OnGuildContribute},
    {2109, &CNetMsgGuild::OnGuildChatHistory},
    {1086, &CNetMsgGuild::OnGuildAutoJoinChange},
    {1087, &CNetMsgGuild::OnGuildMemberTier},
    {2112, &CNetMsgGuild::OnGuildMissionAccept},
    {2113, &CNetMsgGuild::OnGuildMissionChange},
    {2114, &CNetMsgGuild::OnGuildMissionReward},
    {2115, &CNetMsgGuild::OnGuildMissionReset},
    {2116, &CNetMsgGuild::OnGuildMissionDelete},
    {2118, &CNetMsgGuild::OnGuildDungeonEnter},
    {2120, &CNetMsgGuild::OnGuildDungeonState},
    {2121, &CNetMsgGuild::OnGuildDungeonReward},
};

// True (after one log line) when the message ran out before its end: the caller drops it.
bool CutShort(const CAr& ar, unsigned code) {
    // The reader is asked once after a run of reads, not after each field. Values read before this
    // test may therefore be meaningless, so keep them in locals and change guild, player or window
    // state after it has returned false.
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "guild message %u cut short: dropped", code);
    return true;
}

// Callers in this code use the result without a null test, so the guild manager has to exist
// before a guild request or message is handled.
CGuildManager* Manager() {
    return CGuildManager::GetInstance();
}

// The guild record the manager holds, which can be null. Handlers that have passed IsHaveGuild use
// it directly; the others test the pointer, and several also refuse a record whose id is 0, so
// that a message carrying id 0 does not match an empty record. Founding and joining start from
// CGuild::GetInstance instead, because they fill the record themselves and attach it through
// CreateGuild.
CGuild* AttachedGuild() {
    return Manager()->GetGuild();
}

// Null when there is no active user, which callers have to allow for: messages can still update
// the guild record then, but not a player object.
CUser2D* Player() {
    return CUser2D::GetActiveUser();
}

void Box(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}

void GuildNotice(const std::string& text, plat::core::Color3B colour) {
    ShowSystemNotice(text, colour, 6, plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// Without a chat manager the line is dropped silently; nothing is kept for later.
void SystemChat(const std::string& text, unsigned colour) {
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(text, colour, CHAT_SYSTEM, 0, "", 0, 0, false, "", 0, -1, false, false);
}

// With no chat manager nobody counts as blocked. Both id and name go into the lookup, so a caller
// that has only one of them cannot rely on this test.
bool Blocked(uint64_t id, const std::string& name) {
    const CChatManager* chat = CChatManager::GetInstance();
    return chat && chat->IsblockUserChat(id, name.c_str());
}

// Does nothing without a notice manager. CheckedNotice is the counterpart: it sets a type straight
// to GAME_NOTICE_CHECKED, as when the player no longer has a guild to take missions from.
void CheckNotice(int type) {
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(type, false);
}

void CheckedNotice(int type) {
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->SetGameNoticeType(type, GAME_NOTICE_CHECKED);
}

// The player objects of the current zone (none without one).
std::vector<CUser2D*> ZonePlayers() {
    // The result is a snapshot of plain pointers that owns nothing, so use it within the handler
    // that asked and do not store it. Without a world or an active zone it is empty, which callers
    // must expect.
    std::vector<CUser2D*> players;
    CWorld* world = CWorld::m_pInstance;
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) return players;
    // Object list 5 can hold more than players: an entry counts when it casts to CUser2D and its
    // class type is 6, the same type that AsPlayer asks for.
    const CObjArray& movers = zone->GetObjList(5);
    for (int i = 0; i < movers.GetCount(); ++i)
        if (auto* user = dynamic_cast<CUser2D*>(movers.GetAt(i)); user && user->GetClassType() == 6)
            players.push_back(user);
    return players;
}

// Turns the object a message came with into a player, or null when there is no object or it is of
// another kind. The null test comes first, so callers may pass obj on unchecked.
CUser2D* AsPlayer(CObj2D* obj) {
    return obj && obj->GetClassType() == 6 ? dynamic_cast<CUser2D*>(obj) : nullptr;
}

// The player object leaves its guild: its guild data go and its label with them.
void LeaveGuildObject(CUser2D* user) {
    user->DestroyGuild();
    user->UpdateGuildMark();
}

// The limit comes from the local guild table, not from the server. A missing table or level row
// gives 0, which OnGuildLevelUp takes as "unknown" and answers by keeping the previous limit.
int MemberLimitOf(int level) {
    const CPropGuild* table = CPropGuild::GetInstance();
    const PropGuildLevel* row = table ? table->GetPropGuild(level) : nullptr;
    return row ? row->memberLimit : 0;
}

} // namespace

// The date is packed as month times 100 plus day: 1225 gives 1225 / 100 = 12 and 1225 % 100 = 25,
// the 25th of December. No year is carried.
std::string GuildHistoryDate(int date) {
    return LocalText("( %d월 %d일 )", date / 100, date % 100);
}

// The thousands tell the kind of donation and the remainder the number of times. 1005 gives 1005 /
// 1000 = 1, so gold, 5 times; 7 gives 0, so an item donation, 7 times. Thousands other than 1
// count as items.
GuildDonation GuildHistoryDonation(int value) {
    return {value / 1000 == 1, value % 1000};
}

// Builds the sentence for one history entry, with nKind choosing the text and nValue meaning
// something different for each kind: a packed donation, a guild level or a number of seals. A kind
// outside 0 to 13 gives an empty string. The two name pointers point into the entry's own strings,
// so they hold only as long as the entry does.
std::string GuildHistoryText(const CGuildHistory& e) {
    const char* actor = e.strName.c_str();
    const char* second = e.strSecond.c_str();
    switch (e.nKind) {
    case 0: return LocalText("%s님이 길드에 가입하셨습니다.", actor);
    case 1: return LocalText("%s님이 길드를 탈퇴하셨습니다.", actor);
    case 2: {
        // Here nValue is not a plain count: used unsplit, a gold donation made 5 times would read
        // as 1005.
        const GuildDonation donation = GuildHistoryDonation(e.nValue);
        return donation.bGold ? LocalText("%s님이 골드 기부를 %d번 하였습니다.", actor, donation.nSteps)
                              : LocalText("%s님이 아이템 기부를 %d번 하였습니다.", actor, donation.nSteps);
    }
    case 3: return LocalText("길드레벨 %d이 되었습니다.", e.nValue);
    case 4: return LocalText("%s님이 %d길드 인장을 사용하였습니다.", actor, e.nValue);
    // In this kind and the next the second name opens the sentence and strName follows, the
    // reverse of kinds 12 and 13. For a rename, strSecond is the old name and strName the new one;
    // for a handover, strSecond gives up the leadership and strName receives it.
    case 5: return LocalText("%s님이 %s로 이름을 변경하였습니다.", second, actor);
    case 6: return LocalText("%s님이 %s님에게 길드장을 위임하였습니다.", second, actor);
    case 7: return LocalText("%s님이 신입길드원으로 변경되었습니다.", actor);
    case 8: return LocalText("%s님이 일반길드원으로 변경되었습니다.", actor);
    case 9: return LocalText("%s님이 우수길드원으로 변경되었습니다.", actor);
    case 10: return LocalText("%s님이 부길드장으로 변경되었습니다.", actor);
    case 11: return LocalText("%s님이 기부로 %d길드 인장이 길드에 적립되었습니다.", actor, e.nValue);
    case 12: return LocalText("%s님이 %s버프를 사용하였습니다.", actor, second);
    case 13: return LocalText("%s님이 %s버프를 레벨업하였습니다.", actor, second);
    default: return std::string();
    }
}

CNetMsgGuild* CNetMsgGuild::GetInstance() {
    return &s_handler;
}

// Registers the handlers straight from kTable, so a new message needs a row there as well as its
// On function; without the row it is not bound.
void CNetMsgGuild::AddMessage() {
    CNetGameBase::SetHandlers(this, kTable);
}

// Built from the same table as AddMessage, so the listed codes and the bound handlers cannot drift
// apart. Codes that are only sent, such as 1099 or 2069, do not appear.
std::vector<unsigned> CNetMsgGuild::GetCodes() {
    std::vector<unsigned> codes;
    for (const auto& row : kTable) codes.push_back(static_cast<unsigned>(row.code));
    return codes;
}

// ---- requests ------------------------------------------------------------------------------------------

namespace {

CNetMobile* Connection() {
    return s_handler.GetNetManager();
}

// Keeps the low eight bits: 300 becomes 44 and -1 becomes 255. Nothing is reported when a value is
// cut, so callers have to stay within 0 to 255.
uint8_t Byte(int value) {
    return static_cast<uint8_t>(value & 0xFF);
}

} // namespace

// Checks the gold locally before asking, using the cost the manager holds, which
// OnGuildChangeCreateCost updates. Nothing is deducted and no guild is made here: that waits for
// the server's answer in OnGuildCreate. A missing wallet is treated like too little gold.
void CNetMsgGuild::SendGuildCreate(const std::string& name, int mark, bool freeJoin) {
    if (!Player()) return;
    const CWallet* wallet = CWallet::GetInstance();
    const int cost = Manager()->GetGuildCreateCost();
    // The cost is signed and the gold unsigned. A cost of -1 cast directly would become
    // 18446744073709551615 and no wallet could meet it; std::max turns it into 0 first.
    if (!wallet || wallet->GetGold() < static_cast<uint64_t>(std::max(cost, 0))) {
        Box(LocalText("골드가 부족합니다."));
        return;
    }
    SendPlainRequest(Connection(), 1072, name, static_cast<uint16_t>(mark), freeJoin);
}

void CNetMsgGuild::SendGuildCheckName(const std::string& name) {
    SendPlainRequest(Connection(), 1103, name);
}
void CNetMsgGuild::SendGuildDestroy() {
    SendRequest(Connection(), 1073);
}
// The first position goes out as 16 bits and the count as one byte, so a page size has to fit in
// 255. The answer arrives in OnGuildList.
void CNetMsgGuild::SendGuildList(int first, int count) {
    SendRequest(Connection(), 1088, static_cast<int16_t>(first), Byte(count));
}
void CNetMsgGuild::SendGuildListSearch(const std::string& text) {
    SendPlainRequest(Connection(), 1084, text);
}
void CNetMsgGuild::SendGuildRequireJoin(uint64_t guildId) {
    SendRequest(Connection(), 1074, guildId);
}

// Middle step of changing a pending application: OnGuildCheckWaiter stores both ids and asks the
// player, a Yes sends them here, and OnGuildCancelWaiter then applies to the requested guild. The
// waiting guild's id goes first.
void CNetMsgGuild::SendGuildCancelWaiter(uint64_t waitingGuildId, uint64_t requestedGuildId) {
    SendRequest(Connection(), 1065, waitingGuildId, requestedGuildId);
}

void CNetMsgGuild::SendGuildWaiterList() {
    SendRequest(Connection(), 1089);
}
void CNetMsgGuild::SendGuildAccept(uint64_t userId) {
    SendRequest(Connection(), 1075, userId);
}
void CNetMsgGuild::SendGuildWaiterRemove(uint64_t userId) {
    SendRequest(Connection(), 2084, userId);
}

// Membership is tested here, so callers need not do it: without a guild no request goes out and
// the manager's waiting count stays as it was.
void CNetMsgGuild::SendWaiterAlarmCount() {
    if (Manager()->IsHaveGuild()) SendRequest(Connection(), 2056);
}

void CNetMsgGuild::SendGuildLeave() {
    SendRequest(Connection(), 1090);
}
void CNetMsgGuild::SendGuildMemberExile(uint64_t userId) {
    SendRequest(Connection(), 1099, userId);
}
void CNetMsgGuild::SendGuildChangeAuth(uint64_t userId, bool appoint) {
    SendRequest(Connection(), 1093, userId, appoint);
}
void CNetMsgGuild::SendGuildChangeLeader(uint64_t userId) {
    SendRequest(Connection(), 1094, userId);
}
void CNetMsgGuild::SendGuildInvite(const std::string& name) {
    SendPlainRequest(Connection(), 1100, name);
}

// Answers an invitation. The last flag tells a refusal made on the player's behalf by the chat
// block settings, accept false and blocked true, from one the player chose.
void CNetMsgGuild::SendGuildInviteAccept(uint64_t guildId, uint64_t userId, bool accept, bool blocked) {
    SendRequest(Connection(), 1102, guildId, userId, accept, blocked);
}

void CNetMsgGuild::SendGuildMemberRankClass() {
    SendRequest(Connection(), 2083);
}
void CNetMsgGuild::SendGuildChangeIntroduction(const std::string& text) {
    SendPlainRequest(Connection(), 1062, text);
}
void CNetMsgGuild::SendGuildChangeNotice(const std::string& text) {
    SendPlainRequest(Connection(), 1092, text);
}
void CNetMsgGuild::SendGuildAddSkillPoint(int skill, int cost) {
    SendRequest(Connection(), 2095, Byte(skill), int32_t{cost});
}
void CNetMsgGuild::SendGuildSkillList(uint64_t guildId) {
    SendRequest(Connection(), 2097, static_cast<int64_t>(guildId));
}
void CNetMsgGuild::SendGuildChangeMark(int mark) {
    SendRequest(Connection(), 2087, static_cast<int16_t>(mark));
}
void CNetMsgGuild::SendGuildHistory(int page, int category) {
    SendRequest(Connection(), 2098, int32_t{page}, Byte(category));
}

// Written by hand because its length varies: the value, a one-byte count, then that many numbers.
// Count and numbers must agree, or the reader would take the wrong number of values.
void CNetMsgGuild::SendGuildAddContribution(int value, const std::vector<unsigned>& values) {
    CNetRequest packet(Connection(), 2069);
    PutRequestValues(packet, static_cast<unsigned>(value));
    // The count travels in one byte, so at most 255 values go out. With 300 values the first 255
    // are sent and the rest dropped; without the limit the byte would say 44 while 300 numbers
    // followed.
    const size_t count = std::min<size_t>(values.size(), 255);
    PutRequestValues(packet, static_cast<unsigned char>(count));
    for (size_t i = 0; i < count; ++i) PutRequestValues(packet, values[i]);
    packet.Send();
}

void CNetMsgGuild::SendGuildDonateLog() {
    SendRequest(Connection(), 2089);
}
void CNetMsgGuild::SendGuildLevelUp() {
    SendRequest(Connection(), 2070);
}

void CNetMsgGuild::SendGuildChangePermission(uint64_t userId, int permission, bool on) {
    SendRequest(Connection(), 1061, userId, Byte(permission), on);
}

void CNetMsgGuild::SendGuildReplace(int value) {
    SendRequest(Connection(), 1060, Byte(value));
}
void CNetMsgGuild::SendGuildGoldIn(int amount) {
    // The amount goes out unsigned, here and in SendGuildGoldOut, so callers must pass zero or
    // more: -1 would be sent as 4294967295.
    SendRequest(Connection(), 2073, static_cast<uint32_t>(amount));
}
void CNetMsgGuild::SendGuildGoldOut(int amount) {
    SendRequest(Connection(), 2074, static_cast<uint32_t>(amount));
}
void CNetMsgGuild::SendGuildInfomation(uint64_t guildId) {
    SendRequest(Connection(), 1063, guildId);
}
void CNetMsgGuild::SendGuildPray(unsigned value) {
    SendRequest(Connection(), 2092, static_cast<int32_t>(value));
}
void CNetMsgGuild::SendGuildLevelUpReward(unsigned level) {
    SendRequest(Connection(), 2094, static_cast<int32_t>(level));
}
void CNetMsgGuild::SendGuildChangeMantleColor(int colour) {
    SendRequest(Connection(), 2068, Byte(colour));
}
void CNetMsgGuild::SendGuildUseShop(int first, int second) {
    SendRequest(Connection(), 2096, int32_t{first}, int32_t{second});
}
void CNetMsgGuild::SendGuildAttendCheck() {
    SendRequest(Connection(), 2099);
}
void CNetMsgGuild::SendGuildAttendReward() {
    SendRequest(Connection(), 2100);
}
void CNetMsgGuild::SendGuildBandCreate(const std::string& key) {
    SendPlainRequest(Connection(), 2108, key);
}
void CNetMsgGuild::SendGuildWar(uint64_t guildId, bool declare) {
    SendRequest(Connection(), 2105, guildId, declare);
}

// The announcement gets its localised heading and a space in front, so callers pass the bare text
// and any length limit has to leave room for the heading. The push flag goes before the text in
// the message. The server's verdict is shown by OnGuildPushAlarmMsg.
void CNetMsgGuild::SendGuildPushAlarmMsg(const std::string& text, bool push) {
    SendPlainRequest(Connection(), 2106, push, LocalText("[길드공지]") + " " + text);
}

void CNetMsgGuild::SendGuildChatHistory(int page) {
    SendRequest(Connection(), 2109, int32_t{page});
}
void CNetMsgGuild::SendGuildDonate(bool gold, int count) {
    SendRequest(Connection(), 1085, gold, Byte(count));
}
void CNetMsgGuild::SendGuildAutoJoinChange(bool freeJoin) {
    SendRequest(Connection(), 1086, freeJoin);
}
void CNetMsgGuild::SendGuildUseBuff(int skill) {
    SendRequest(Connection(), 2110, Byte(skill));
}
// Mission ids are 16 bits wide in the requests and in the mission messages, which read them with
// GetWord. An id above 65535 would reach the server as a different mission.
void CNetMsgGuild::SendGuildMissionAccept(int missionId) {
    SendRequest(Connection(), 2112, static_cast<uint16_t>(missionId));
}
void CNetMsgGuild::SendGuildMissionReward(int missionId) {
    SendRequest(Connection(), 2114, static_cast<uint16_t>(missionId));
}
void CNetMsgGuild::SendGuildMissionDelete(int missionId) {
    SendRequest(Connection(), 2116, static_cast<uint16_t>(missionId));
}

void CNetMsgGuild::SendGuildDungeonCreate(int dungeonId, bool flag) {
    SendRequest(Connection(), 2117, static_cast<uint32_t>(dungeonId), flag);
}

void CNetMsgGuild::SendGuildDungeonEnter(int dungeonId) {
    SendRequest(Connection(), 2118, static_cast<uint32_t>(dungeonId));
}
void CNetMsgGuild::SendGuildDungeonExit() {
    SendRequest(Connection(), 2119);
}

// ---- founding, list and joining ------------------------------------------------------------------------

void CNetMsgGuild::OnGuildCreate(CAr& ar, CObj2D* obj) {
    // A refusal carries nothing else of use here, so the rest of the message is left unread and
    // nothing is shown.
    if (!ar.GetBool()) return;
    CUser2D* founder = AsPlayer(obj);
    if (!founder) return;
    const uint64_t id = ar.GetId64();
    const std::string name = ar.GetString();
    const int mark = ar.GetWord();
    const std::string notice = ar.GetString();
    const std::string introduction = ar.GetString();
    const int mantle = ar.GetWord();
    const int rank = static_cast<int>(ar.GetDWord());
    const bool freeJoin = ar.GetBool();
    if (CutShort(ar, 1072)) return;
    // Done before the player is told apart from others, because the founder may be anybody in
    // sight; the guild id on the object is what later mark, mantle and disband messages match
    // against.
    founder->SetGuildId(id);
    CUser2D* player = Player();
    // User ids are compared, not pointers. Only the player's own founding fills the guild record;
    // for somebody else's, just the name and mark on that object change.
    if (player && founder->GetUserId() == player->GetUserId()) {
        player->SetGuildGrade(CGuild::kRankLeader);
        CGuild* guild = CGuild::GetInstance();
        // The record is a shared object that may still hold an earlier guild, so it is emptied
        // before it is filled. Fields set before this call would be at risk of being wiped.
        guild->ClearGuild();
        guild->Guild(id, name, 1, 0, mark, notice);
        guild->m_strIntroduction = introduction;
        guild->m_nMantleColor = mantle;
        guild->m_nGuildRank = rank;
        // The message carries no member limit. It is looked up for level 1, the level a new guild
        // starts with, and is 0 if the table has no such row.
        guild->m_nMemberLimit = MemberLimitOf(1);
        guild->m_bFreeJoin = freeJoin;
        guild->m_bNameChange = false;
        // The server sends no member list with a founding, so the first member is assembled from
        // the player object, online and with leader rank. Name, class and level come from the same
        // user the id check has just matched.
        auto member = std::make_unique<CGuildMember>();
        member->m_idUser = founder->GetUserId();
        member->m_strName = founder->GetName(true);
        member->m_nClass = founder->GetClass();
        member->m_nLevel = founder->GetLevel();
        member->m_bOnline = true;
        member->m_nAuthority = CGuild::kRankLeader;
        member->m_nSex = player->GetSex();
        member->m_nTierGroup = player->GetTierLevel().GetGroup();
        member->m_nTierLevel = player->GetTierLevel().GetLevel();
        // Ownership of the member passes to the manager here and the local pointer is empty
        // afterwards. Everything about the founder has to be set before this line.
        Manager()->CreateGuild(guild, std::move(member));
        SystemChat(LocalText("%s 길드가 창설되었습니다. 축하합니다.", name.c_str()), kColourFounded);
        Box(LocalText("%s 길드가 창설되었습니다.", name.c_str()));
    }
    // What follows runs for every founder, the player or another in sight; the open window of a player
    // without a guild keeps its list and founding tabs.
    founder->SetUserGuildMark(mark);
    founder->SetUserGuildName(name);
    founder->UpdateGuildMark();
    if (Manager()->IsHaveGuild()) CGuild::TellChanged(EGuildChange::kFounded);
    CheckNotice(kNoticeMission);
    CheckNotice(kNoticeMissionReward);
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->PlayEffect(kSoundFounded, 1.0f, false);
}

// Answers SendGuildCheckName. A usable name is passed on only if the founding tab is still open;
// if it was closed in the meantime, the answer has no effect.
void CNetMsgGuild::OnGuildCheckName(CAr& ar, CObj2D*) {
    const bool free = ar.GetBool();
    if (CutShort(ar, 1103)) return;
    if (!free) {
        Box(LocalText("사용 불가능한 이름입니다."));
        return;
    }
    if (CTabGuildCreate* page = CTabGuildCreate::GetInstance()) page->AcceptGuildName();
}

void CNetMsgGuild::OnGuildDestroy(CAr& ar, CObj2D*) {
    const std::vector<CUser2D*> players = ZonePlayers();
    if (players.empty()) return;
    CheckedNotice(kNoticeMission);
    CheckedNotice(kNoticeMissionReward);
    const uint64_t id = ar.GetId64();
    if (CutShort(ar, 1073)) return;
    CUser2D* self = Player();
    // Each player object of the disbanded guild loses its guild data and label, while the message
    // box, the Band key and the event are for the active player alone. Players of other guilds are
    // skipped by id.
    for (CUser2D* user : players) {
        if (user->GetGuildId() != id) continue;
        LeaveGuildObject(user);
        Manager()->DestroyGuild(id);
        if (user == self) {
            // Fetched again and tested because the manager's DestroyGuild has already run and may
            // have detached the record.
            if (CGuild* guild = AttachedGuild()) guild->m_strBandKey.clear();
            Box(LocalText("길드가 해산되었습니다."));
            CGuild::TellChanged(EGuildChange::kDisbanded);
        }
    }
}

// Reads the guild entries shared by the full list and the search result. The two layouts differ in
// one trailing byte, the free-join flag, which only the list form has; reading it in the search
// form would shift every entry after the first. On success the sorted list replaces m_vecLastList,
// and on failure the previous one stays.
bool CNetMsgGuild::ReadList(CAr& ar, int count, bool listForm) {
    // The smallest entry: the fixed fields and three empty names.
    const unsigned minEntry = 8 + 1 + 2 + 1 + 2 + 4 + 2 + 1 + 2 + 8 + 1 + 1 + 8 + (listForm ? 1 : 0);
    // The count is a signed short, so a negative one is refused before the cast would turn it into
    // a huge number. An entry takes at least 41 bytes, or 42 in list form, so 10 listed guilds
    // need 420 bytes to be left; otherwise the loop does not start.
    if (count < 0 || !ar.CountFits(static_cast<unsigned>(count), minEntry, "guild list", "guilds")) return false;
    std::vector<GuildInfoElem> list;
    for (int i = 0; i < count; ++i) {
        GuildInfoElem e;
        e.idGuild = ar.GetId64();
        e.strName = ar.GetString();
        e.nLevel = ar.GetShort();
        e.strLeader = ar.GetString();
        e.nMemberCount = ar.GetShort();
        e.nWireValue = ar.GetUnsigned();
        e.nRank = ar.GetShort();
        e.nJoinRequested = ar.GetByte();
        e.nMark = ar.GetWord();
        e.idWarGuild = ar.GetId64();
        e.strWarGuild = ar.GetString();
        e.bWarEnd = ar.GetBool();
        e.nWarTime = ar.GetInt64();
        if (listForm) e.bFreeJoin = ar.GetBool();
        // Derived from the level just read, since the entry carries the member count but no limit.
        // A level missing from the local table shows as 0.
        e.nMemberLimit = MemberLimitOf(e.nLevel);
        list.push_back(e);
    }
    // Needed although CountFits passed: that test assumed empty names, and real ones can still use
    // up the message part way through the list.
    if (ar.IsShortRead()) return false;
    // A GuildInfoElem doubles as the comparison. The sort is stable, so guilds that compare equal
    // keep the order the server sent them in.
    std::stable_sort(list.begin(), list.end(), GuildInfoElem());
    m_vecLastList = std::move(list);
    return true;
}

// Carries the total number of guilds and the size of this page separately. The same page feeds the
// list tab and an open guild war window, each of which shows it only if it exists.
void CNetMsgGuild::OnGuildList(CAr& ar, CObj2D*) {
    const int total = ar.GetShort();
    const int count = ar.GetShort();
    if (CutShort(ar, 1088)) return;
    Manager()->m_nListTotal = total;
    if (!ReadList(ar, count, true)) {
        CLogText::LogMobile(plat::core::kInfo, "guild message 1088 refused");
        return;
    }
    if (CTabGuildList* page = CTabGuildList::GetInstance()) page->SetList(m_vecLastList, false);
    if (CWndGuildWar* war = CWndGuildWar::GetInstance()) war->SetList(m_vecLastList);
}

// A search result has no separate total, so the number of hits serves as one. The true passed to
// SetList marks the list as a search result, and the war window is left alone.
void CNetMsgGuild::OnGuildListSearch(CAr& ar, CObj2D*) {
    const int count = ar.GetShort();
    if (CutShort(ar, 1084)) return;
    Manager()->m_nListTotal = count;
    if (!ReadList(ar, count, false)) {
        CLogText::LogMobile(plat::core::kInfo, "guild message 1084 refused");
        return;
    }
    if (CTabGuildList* page = CTabGuildList::GetInstance()) page->SetList(m_vecLastList, true);
}

// The flag decides the layout as well as the meaning. When true, a guild id follows and that
// guild's row is marked as applied for; when false, the application was withdrawn, no id is read,
// and 0 is passed to the tab instead.
void CNetMsgGuild::OnGuildRequireJoin(CAr& ar, CObj2D*) {
    const bool asked = ar.GetBool();
    if (asked) {
        const uint64_t id = ar.GetId64();
        if (CutShort(ar, 1074)) return;
        Box(LocalText("길드에 가입요청 하였습니다."));
        if (CTabGuildList* page = CTabGuildList::GetInstance()) page->UpdateJoinGuild(id, false);
    } else if (!CutShort(ar, 1074)) {
        Box(LocalText("길드가입이 취소되었습니다."));
        if (CTabGuildList* page = CTabGuildList::GetInstance()) page->UpdateJoinGuild(0, false);
    }
}

void CNetMsgGuild::OnGuildCheckWaiter(CAr& ar, CObj2D*) {
    const uint64_t waiting = ar.GetId64();
    const uint64_t requested = ar.GetId64();
    const std::string name = ar.GetString();
    if (CutShort(ar, 1064)) return;
    // The question is answered later, from the alert's callback, when this message is gone. The
    // manager keeps both ids until then, and a further message of this kind would overwrite them.
    Manager()->m_idWaitingGuild = waiting;
    Manager()->m_idRequestedGuild = requested;
    CWndAlert::OpenWindow(name + LocalText("길드에 가입 신청중입니다. 길드 신청을 변경하시겠습니까?"), 3,
                          [this](CEvent* event) { OnGuildCheckWaiterAlert(event); });
}

void CNetMsgGuild::OnGuildCheckWaiterAlert(CEvent* event) {
    // Any answer but Yes ends the exchange here: the existing application stands and the server is
    // told nothing.
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    SendGuildCancelWaiter(Manager()->m_idWaitingGuild, Manager()->m_idRequestedGuild);
}

void CNetMsgGuild::OnGuildCancelWaiter(CAr& ar, CObj2D*) {
    const bool done = ar.GetBool();
    const long long id = ar.GetInt64();
    // The second id is not needed, but it is read so that the short-read test covers the whole
    // message.
    ar.GetInt64();
    if (CutShort(ar, 1065)) return;
    // Cancelling was only the first half of the change: the application to the other guild goes
    // out once the server confirms that the old one is gone. If it was not cancelled, no new
    // application is made.
    if (done) SendGuildRequireJoin(static_cast<uint64_t>(id));
    // Either way the list tab shows its first page again, with the pending marks as they stand now.
    if (CTabGuildList::GetInstance()) SendGuildList(1, CTabGuildList::kPerPage);
}

void CNetMsgGuild::OnGuildJoin(CAr& ar, CObj2D*) {
    CGuild* guild = CGuild::GetInstance();
    CUser2D* player = Player();
    // The manager holds the record before it is read: what its listeners rebuild, once it is read (the
    // open member page), sees the guild.
    Manager()->CreateGuild(guild, nullptr);
    // The user id lets the record recognise the player among the members; 0 is passed when there
    // is no active user.
    const bool read = guild->SerializeClient(ar, player ? player->GetUserId() : 0);
    if (!read) {
        // A record that cannot be read leaves no guild behind rather than half of one.
        CLogText::LogMobile(plat::core::kInfo, "guild message 1078 cut short: no guild joined");
        guild->ClearGuild();
        return;
    }
    // The player object keeps its own copy of id, name and mark for its label. The copies are
    // filled from the record first and the label updated last, so it shows the new guild.
    if (player) {
        player->SetGuildId(guild->m_nGuildId);
        player->SetUserGuildName(guild->m_strName);
        player->SetUserGuildMark(guild->m_nMark);
        player->UpdateGuildMark();
    }
    Box(LocalText("길드에 가입 되었습니다."));
    CGuild::TellChanged(EGuildChange::kJoined);
    CheckNotice(kNoticeMission);
    CheckNotice(kNoticeMissionReward);
}

void CNetMsgGuild::OnGuildAcceptAround(CAr& ar, CObj2D* obj) {
    CUser2D* named = AsPlayer(obj);
    if (!named) return;
    for (CUser2D* user : ZonePlayers()) {
        if (user->GetUserId() != named->GetUserId()) continue;
        // The fields are read inside the loop, once the named player has been found in the zone,
        // and the function returns right after. A message can be read through only once, so going
        // on to another match would read past its end.
        const uint64_t id = ar.GetId64();
        const std::string name = ar.GetString();
        const int mark = ar.GetWord();
        if (CutShort(ar, 1077)) return;
        user->SetGuildId(id);
        user->SetUserGuildName(name);
        user->SetUserGuildMark(mark);
        user->UpdateGuildMark();
        return;
    }
}

// ---- membership ----------------------------------------------------------------------------------------

void CNetMsgGuild::OnGuildWaiterList(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    // The smallest waiter: the fixed fields and an empty name.
    constexpr unsigned kMinWaiter = 8 + 1 + 2 + 2 + 1 + 1 + 1;
    // A waiter takes at least 16 bytes, so 10 of them need 160. The test runs before the vector is
    // sized, and with a one-byte count the product stays at 255 * 16 = 4080 or less, far from
    // overflow.
    if (CutShort(ar, 1089) || count * kMinWaiter > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "guild message 1089 refused: %u waiters do not fit", count);
        return;
    }
    std::vector<WaiterInfoElem> waiters(count);
    for (WaiterInfoElem& waiter : waiters)
        if (!waiter.Serialize(ar)) {
            // Called for its log line alone, since Serialize has already reported the failure. The
            // page and the waiting count are still untouched here, because both are set after the
            // last waiter has been read.
            CutShort(ar, 1089);
            return;
        }
    Manager()->m_nWaitingCount = static_cast<int>(count);
    if (CTabGuildMember* page = CTabGuildMember::GetInstance()) page->SetWaitList(waiters);
}

void CNetMsgGuild::OnGuildWaiterAdd(CAr& ar, CObj2D*) {
    WaiterInfoElem waiter;
    if (!waiter.Serialize(ar)) {
        CutShort(ar, 1081);
        return;
    }
    if (CTabGuildMember* page = CTabGuildMember::GetInstance()) page->AddWaitMember(waiter);
}

void CNetMsgGuild::OnGuildWaiterRemove(CAr& ar, CObj2D*) {
    ar.GetBool();
    const uint64_t id = ar.GetId64();
    const bool notify = ar.GetBool();
    // The name is in the message only when the flag is set. Reading it regardless would run past
    // the end and get a valid message dropped.
    const std::string name = notify ? ar.GetString() : std::string();
    if (CutShort(ar, 2084)) return;
    if (notify) GuildNotice(LocalText("%s 님이 길드가입을 취소하였습니다.", name.c_str()), kNoticeYellow);
    if (CTabGuildMember* page = CTabGuildMember::GetInstance()) page->DeleteWaitMember(id);
    if (CWndGuild* window = CWndGuild::GetInstance()) window->UpdateAlarm();
}

void CNetMsgGuild::OnGuildWaiterAlarmCount(CAr& ar, CObj2D*) {
    const int count = ar.GetByte();
    const bool notify = ar.GetBool();
    const std::string name = notify ? ar.GetString() : std::string();
    if (CutShort(ar, 2056)) return;
    if (notify) GuildNotice(LocalText("%s 님이 길드가입을 신청하였습니다.", name.c_str()), kNoticeYellow);
    // The count is stored whether or not a notice was wanted, and before the event, so that
    // listeners find the new number.
    Manager()->m_nWaitingCount = count;
    CGuild::TellChanged(EGuildChange::kWaiters);
}

void CNetMsgGuild::OnGuildAccept(CAr& ar, CObj2D*) {
    const bool done = ar.GetBool();
    const uint64_t id = ar.GetId64();
    if (CutShort(ar, 1075)) return;
    if (!done) return;
    Box(LocalText("새로운 길드원의 가입을 허가했습니다."));
    if (CTabGuildMember* page = CTabGuildMember::GetInstance()) page->DeleteWaitMember(id);
}

void CNetMsgGuild::OnGuildAcceptAdd(CAr& ar, CObj2D*) {
    // Without a guild there is no record to add to, so the message is dropped unread. Otherwise
    // the record reads the new member itself, and the CutShort on failure only logs.
    if (!Manager()->IsHaveGuild()) return;
    if (!AttachedGuild()->SerializeAddMember(ar)) {
        CutShort(ar, 1076);
        return;
    }
    CGuild::TellChanged(EGuildChange::kMemberAdded);
}

void CNetMsgGuild::OnGuildLeave(CAr& ar, CObj2D* obj) {
    const uint64_t guildId = ar.GetId64();
    const uint64_t userId = ar.GetId64();
    const bool exiled = ar.GetBool();
    if (CutShort(ar, 1090)) return;
    CUser2D* player = Player();
    CGuild* guild = AttachedGuild();
    // Two cases: somebody else left, which matters if it was the player's own guild, or the player
    // left and the whole guild goes. A missing player object falls into the first case, so the
    // guild is not torn down then.
    if (!player || player->GetUserId() != userId) {
        if (guild && guild->m_nGuildId != 0 && guild->m_nGuildId == guildId) {
            if (const CGuildMember* member = guild->FindGuildMember(userId)) {
                // A reference into the member record, not a copy. The notice is made before
                // LeaveMember because the reference must not be used once that record is removed.
                const std::string& name = member->m_strName;
                GuildNotice(exiled ? LocalText("%s 님을 길드에서 추방했습니다.", name.c_str())
                                   : LocalText("%s 님이 길드에서 탈퇴했습니다.", name.c_str()),
                            kNoticeYellow);
                Manager()->LeaveMember(userId);
            }
        }
    } else if (guild) {
        guild->m_strBandKey.clear();
        Box(exiled ? LocalText("길드에서 추방되었습니다.") : LocalText("길드에서 탈퇴했습니다."));
        // The leader is looked up while the record is still whole; after DestroyGuild below it
        // could not be relied on. A leader who leaves takes the guild along, hence the second box.
        const CGuildMember* leader = guild->GetLeader();
        if (leader && leader->m_idUser == player->GetUserId()) Box(LocalText("길드가 해산되었습니다."));
        player->DestroyGuild();
        player->UpdateGuildMark();
        Manager()->DestroyGuild(guildId);
        CGuild::TellChanged(EGuildChange::kLeft);
        CheckedNotice(kNoticeMission);
        CheckedNotice(kNoticeMissionReward);
    }
    // Covers players in sight whatever guild they were in, and the player when no guild record was
    // attached. The id comparison keeps the label of an object that is not the one leaving.
    if (CUser2D* named = AsPlayer(obj); named && named->GetUserId() == userId) LeaveGuildObject(named);
    // Whoever left: the count, the sub-leaders and the rows show the record as it is now.
    CGuild::TellChanged(EGuildChange::kMemberLeft, userId);
}

void CNetMsgGuild::OnGuildMemberAuth(CAr& ar, CObj2D*) {
    const long long guildId = ar.GetInt64();
    const uint64_t userId = ar.GetId64();
    const int rank = ar.GetByte();
    if (CutShort(ar, 1097)) return;
    // The rank belongs to a member of one guild, so a message about any other guild is ignored, as
    // is one that comes when the player has none.
    if (!Manager()->IsHaveGuild() || AttachedGuild()->m_nGuildId != static_cast<uint64_t>(guildId)) return;
    Manager()->UpdateAuthMember(userId, rank);
    CGuild::TellChanged(EGuildChange::kMemberRank, userId);
    // A new sub-leader or leader sees the players waiting to join.
    if (CTabGuildInfo::GetInstance() && rank >= CGuild::kRankSubLeader) SendGuildWaiterList();
}

// Sets the rank on the player object in the zone, where OnGuildMemberAuth sets it in the guild's
// member list. The user id in the message is skipped because obj already names the user; the guild
// id must match the object's own.
void CNetMsgGuild::OnGuildAuthUpdate(CAr& ar, CObj2D* obj) {
    const long long guildId = ar.GetInt64();
    ar.GetId64();
    const int rank = ar.GetByte();
    if (CutShort(ar, 1067)) return;
    if (CUser2D* user = AsPlayer(obj); user && user->GetGuildId() == static_cast<uint64_t>(guildId))
        user->SetGuildGrade(rank);
}

void CNetMsgGuild::OnGuildMemberLevelUp(CAr& ar, CObj2D*) {
    // Like the zone and presence messages below, this one is left unread without a guild, since
    // there is no member list to update.
    if (!Manager()->IsHaveGuild()) return;
    const uint64_t id = ar.GetId64();
    const int level = ar.GetWord();
    if (!CutShort(ar, 1095)) Manager()->UpdateLevelUpMember(id, level);
}

void CNetMsgGuild::OnGuildMemberZone(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const uint64_t id = ar.GetId64();
    const unsigned zone = ar.GetUnsigned();
    if (!CutShort(ar, 1096)) Manager()->UpdateZoneMember(id, static_cast<int>(zone));
}

void CNetMsgGuild::OnGuildMemberInOut(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const uint64_t id = ar.GetId64();
    const bool online = ar.GetBool();
    if (CutShort(ar, 1098)) return;
    // The record and its listeners are updated before the tests below, so a blocked member still
    // shows as online or offline in the member list. Only the chat line is withheld.
    Manager()->UpdateInOutMember(id, online);
    CGuild::TellChanged(EGuildChange::kPresence, id);
    const CGuildMember* member = Manager()->GetMember(id);
    const std::string name = member ? member->m_strName : std::string();
    const CUser2D* player = Player();
    // The player's own coming and going is not announced, and neither is that of a blocked member.
    if ((player && player->GetUserId() == id) || Blocked(id, name)) return;
    // Set before the chat line is added and for departures too, despite its name; it holds the id
    // of the member the line is about.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetLoginUserId(id);
    SystemChat(online ? LocalText("%s님이 접속하셨습니다.", name.c_str())
                      : LocalText("%s님이 접속을 종료하셨습니다.", name.c_str()),
               kColourSystem);
}

void CNetMsgGuild::OnChatGuild(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const uint64_t id = ar.GetId64();
    const std::string text = ar.GetString();
    if (CutShort(ar, 1108) || Blocked(id, name)) return;
    const CUser2D* player = Player();
    // The speaker's name is passed apart from the text, so the text starts with the separator. The
    // race is the local player's, not the speaker's, and is -1 without an active user.
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(" : " + text, kColourGuildChat, CHAT_GUILD, 0, name, 0, id, true, "", 0,
                      player ? player->GetRace() : -1, false, false);
}

void CNetMsgGuild::OnGuildInvite(CAr& ar, CObj2D*) {
    const uint64_t guildId = ar.GetId64();
    ar.GetId64();
    const std::string guildName = ar.GetString();
    const std::string invited = ar.GetString();
    if (CutShort(ar, 1100)) return;
    const CUser2D* player = Player();
    // The same message reaches the one who invited and the one invited, and the name tells them
    // apart. If it is not the player's own name, the player is the one who sent the invitation and
    // sees a confirmation.
    if (!player || invited != player->GetName(true)) {
        GuildNotice(LocalText("%s님을 길드에 초청하였습니다.", invited.c_str()), kNoticeOrange);
        return;
    }
    const CChatBlock* blocks = CChatBlock::GetInstance();
    if (blocks && blocks->IsBlock("")) {
        // A refusal goes back at once and the function returns, so the player sees no notice and
        // no invitation is stored.
        SendGuildInviteAccept(guildId, player->GetUserId(), false, true);
        return;
    }
    GuildNotice(guildName + " " + LocalText("길드에서 당신을 초청합니다."), kNoticeOrange);
    // Nothing is answered yet. The manager keeps the id and name of the last inviting guild, so a
    // second invitation replaces the first.
    Manager()->m_idInvitingGuild = guildId;
    Manager()->m_strInvitingGuild = guildName;
    CheckNotice(kNoticeInvitation);
}

void CNetMsgGuild::OnGuildMemberRankClass(CAr& ar, CObj2D*) {
    // All four ids are read into a local array first. A message cut short after the second would
    // otherwise leave the record with two new ids and two old ones.
    uint64_t ids[4];
    for (uint64_t& id : ids) id = ar.GetId64();
    if (CutShort(ar, 2083)) return;
    if (CGuild* guild = AttachedGuild()) std::copy(ids, ids + 4, guild->m_aidRankClass);
}

// ---- economy and progression ---------------------------------------------------------------------------

void CNetMsgGuild::OnGuildAddContribution(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const uint64_t id = ar.GetId64();
    const unsigned now = ar.GetUnsigned();
    const unsigned total = ar.GetUnsigned();
    const unsigned points = ar.GetUnsigned();
    const unsigned period = ar.GetUnsigned();
    if (CutShort(ar, 1079)) return;
    // A member missing from the list is no reason to stop: the guild's points, carried in the same
    // message, are still updated below.
    if (CGuildMember* member = Manager()->GetMember(id)) {
        member->m_nContributionNow = now;
        member->m_nContributionTotal = total;
        member->m_nContributionPeriod = period;
    }
    Manager()->UpdateGuildContribution(static_cast<int>(points));
    CGuild::TellChanged(EGuildChange::kContribution, id);
}

void CNetMsgGuild::OnGuildDonateLog(CAr& ar, CObj2D*) {
    ar.GetShort();
    CutShort(ar, 2089);
}

void CNetMsgGuild::OnGuildLevelUp(CAr& ar, CObj2D* obj) {
    const uint64_t id = ar.GetId64();
    const int level = ar.GetShort();
    const unsigned points = ar.GetUnsigned();
    if (CutShort(ar, 2070)) return;
    CGuild* guild = AttachedGuild();
    if (guild && guild->m_nGuildId != 0 && guild->m_nGuildId == id) {
        guild->m_nLevel = level;
        // A limit of 0 means the local table has no row for this level, and the old limit is then
        // kept.
        if (const int limit = MemberLimitOf(level)) guild->m_nMemberLimit = limit;
        Manager()->UpdateGuildContribution(static_cast<int>(points));
        GuildNotice(LocalText("길드레벨이 상승하였습니다."), kNoticeYellow);
        CGuild::TellChanged(EGuildChange::kLevel);
    }
    // Separate from the record above: the named object may belong to another guild in sight, and
    // its level then changes without touching the player's guild.
    if (CUser2D* user = AsPlayer(obj); user && user->GetGuildId() == id) user->SetGuildLevel(level);
}

void CNetMsgGuild::OnGuildChangePermission(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    ar.GetId64();
    ar.GetByte();
    ar.GetBool();
    CutShort(ar, 1061);
}

void CNetMsgGuild::OnGuildInfomation(CAr& ar, CObj2D*) {
    const std::string introduction = ar.GetString();
    ar.GetUnsigned();
    ar.GetUnsigned();
    if (CutShort(ar, 1063)) return;
    if (CGuild* guild = AttachedGuild()) guild->m_strIntroduction = introduction;
}

namespace {

// bool changed | text, when changed: the guild's text of that field, and the notice either way.
void ChangeGuildText(CAr& ar, unsigned code, std::string CGuild::*field, const char* notice) {
    if (!Manager()->IsHaveGuild()) return;
    const bool changed = ar.GetBool();
    const std::string text = changed ? ar.GetString() : std::string();
    if (CutShort(ar, code)) return;
    // The call binds before ->*, so this assigns to the chosen text of the attached guild. The
    // pointer needs no test because IsHaveGuild was checked at the top.
    if (changed) AttachedGuild()->*field = text;
    GuildNotice(LocalText(notice), kNoticeYellow);
}

} // namespace

void CNetMsgGuild::OnGuildChangeIntroduction(CAr& ar, CObj2D*) {
    ChangeGuildText(ar, 1062, &CGuild::m_strIntroduction, "길드소개가 변경 되었습니다.");
}

void CNetMsgGuild::OnGuildChangeNotice(CAr& ar, CObj2D*) {
    ChangeGuildText(ar, 1092, &CGuild::m_strNotice, "길드공지가 변경 되었습니다.");
    // Sent whatever became of the message, since ChangeGuildText returns no result. Listeners
    // therefore may be called with the notice text unchanged.
    CGuild::TellChanged(EGuildChange::kNotice);
}

void CNetMsgGuild::OnGuildReward(CAr& ar, CObj2D*) {
    if (!Manager()->SerializeClient(ar)) {
        CLogText::LogMobile(plat::core::kInfo, "guild message 2093 cut short");
        return;
    }
    CGuild::TellChanged(EGuildChange::kRewards);
}

namespace {

// u8 n | n x (u8 id | u8 level | u32 value | i64 time); false (logged) when it is cut short.
bool ReadSkills(CAr& ar, unsigned code, std::vector<CGuildSkillInfo>& list) {
    const unsigned count = ar.GetByte();
    // A skill takes 1 + 1 + 4 + 8 = 14 bytes with no variable part, so 20 skills need exactly 280.
    // On false the list may be partly filled, and callers must discard it.
    if (!ar.CountFits(count, 14, ("guild message " + std::to_string(code)).c_str(), "skills")) return false;
    for (unsigned i = 0; i < count; ++i) {
        CGuildSkillInfo skill;
        skill.nSkillId = ar.GetByte();
        skill.nLevel = ar.GetByte();
        skill.nValue = ar.GetUnsigned();
        skill.nTime = ar.GetInt64();
        list.push_back(skill);
    }
    return !CutShort(ar, code);
}

} // namespace

void CNetMsgGuild::OnGuildAddSkillPoint(CAr& ar, CObj2D*) {
    std::vector<CGuildSkillInfo> list;
    // The membership test stands first so that, without a guild, nothing is read and nothing
    // logged.
    if (!Manager()->IsHaveGuild() || !ReadSkills(ar, 2095, list)) return;
    if (CTabGuildSkill* page = CTabGuildSkill::GetInstance()) page->UpdateGuildSkillPanel(list);
}

void CNetMsgGuild::OnGuildSkillList(CAr& ar, CObj2D*) {
    std::vector<CGuildSkillInfo> list;
    // No membership test, unlike OnGuildAddSkillPoint: SendGuildSkillList asks by guild id, so the
    // list need not be that of the player's own guild.
    if (!ReadSkills(ar, 2097, list)) return;
    if (CTabGuildSkill* page = CTabGuildSkill::GetInstance()) page->SetGuildSkillList(list);
}

void CNetMsgGuild::OnGuildRefusal(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetId64();
    if (CutShort(ar, 1066)) return;
    GuildNotice(LocalText("길드가입이 거부되었습니다."), kNoticeYellow);
    // The true marks a refusal by the guild; OnGuildRequireJoin passes false for an application
    // made or withdrawn by the player.
    if (CTabGuildList* page = CTabGuildList::GetInstance()) page->UpdateJoinGuild(id, true);
}

void CNetMsgGuild::OnGuildChangeMantleColor(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetId64();
    const int colour = ar.GetByte();
    if (CutShort(ar, 2068)) return;
    for (CUser2D* user : ZonePlayers())
        if (user->GetGuildId() == id) user->SetGuildMantleColor(colour);
    CGuild* guild = AttachedGuild();
    if (!guild || guild->m_nGuildId == 0 || guild->m_nGuildId != id) return;
    guild->m_nMantleColor = colour;
    CGuild::TellChanged(EGuildChange::kMantle);
    // The player is set here as well as in the loop, because the loop reaches only objects of the
    // active zone that already carry the guild's id.
    if (CUser2D* player = Player()) player->SetGuildMantleColor(colour);
}

void CNetMsgGuild::OnGuildChangeMark(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetId64();
    const int mark = ar.GetShort();
    if (CutShort(ar, 2087)) return;
    const std::vector<CUser2D*> players = ZonePlayers();
    if (players.empty()) return;
    for (CUser2D* user : players)
        if (user->GetGuildId() == id) {
            // The number is stored first and the label updated after it, so the label is rebuilt
            // with the new mark.
            user->SetUserGuildMark(mark);
            user->UpdateGuildMark();
        }
    CGuild* guild = AttachedGuild();
    if (!guild || guild->m_nGuildId == 0 || guild->m_nGuildId != id) return;
    guild->m_nMark = mark;
    if (CUser2D* player = Player()) player->SetUserGuildMark(mark);
    CGuild::TellChanged(EGuildChange::kMark);
}

void CNetMsgGuild::OnMoveItemGuildBank(CAr&, CObj2D*) {}
void CNetMsgGuild::OnItemNumberGuildBank(CAr&, CObj2D*) {}
void CNetMsgGuild::OnGuildPray(CAr&, CObj2D*) {}
void CNetMsgGuild::OnGuildLevelUpReward(CAr&, CObj2D*) {}

void CNetMsgGuild::OnGuildUseShop(CAr& ar, CObj2D*) {
    ar.GetByte();
    CutShort(ar, 2096);
}

void CNetMsgGuild::OnGuildHistory(CAr& ar, CObj2D*) {
    const int pages = ar.GetInt();
    ar.GetByte();
    const unsigned count = ar.GetByte();
    // u8 kind | name | i32 value | i32 date | second name.
    constexpr unsigned kMinEntry = 1 + 1 + 4 + 4 + 1;
    // The header is tested on its own first: a count from a message that ended early says nothing,
    // so it must not reach CountFits.
    if (CutShort(ar, 2098)) return;
    if (!ar.CountFits(count, kMinEntry, "guild message 2098", "entries")) return;
    std::vector<CGuildHistory> list;
    for (unsigned i = 0; i < count; ++i) {
        CGuildHistory entry;
        entry.nKind = ar.GetByte();
        entry.strName = ar.GetString();
        entry.nValue = ar.GetInt();
        entry.nDate = ar.GetInt();
        entry.strSecond = ar.GetString();
        list.push_back(entry);
    }
    // CountFits reckoned with empty names, 11 bytes an entry, so the names can still have overrun
    // the message. The stored history is replaced only after this test.
    if (CutShort(ar, 2098)) return;
    m_vecLastHistory = std::move(list);
    if (CWndGuildHistory* window = CWndGuildHistory::GetInstance()) window->SetList(m_vecLastHistory, pages);
}

void CNetMsgGuild::OnGuildMemberChangeName(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetId64();
    const std::string name = ar.GetString();
    if (CutShort(ar, 1082)) return;
    if (CGuild* guild = AttachedGuild())
        if (CGuildMember* member = guild->FindGuildMember(id)) member->m_strName = name;
}

// ---- activity ------------------------------------------------------------------------------------------

void CNetMsgGuild::OnGuildAttendAddUser(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const uint64_t id = ar.GetId64();
    if (CutShort(ar, 2101)) return;
    AttachedGuild()->AttendAddUser(id);
    // One message serves for the whole guild: the id is added to the attendance list, and the
    // player's own flag is set only when that id is the player's.
    if (const CUser2D* player = Player(); player && player->GetUserId() == id) Manager()->m_bAttendToday = true;
    CGuild::TellChanged(EGuildChange::kAttendance, id);
}

void CNetMsgGuild::OnGuildAttendReward(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const bool taken = ar.GetBool();
    if (CutShort(ar, 2100)) return;
    Manager()->m_bAttendRewardTaken = taken;
    CGuild::TellChanged(EGuildChange::kRewards);
}

void CNetMsgGuild::OnGuildAttendRewardSlashCmd(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const int count = ar.GetWord();
    const uint64_t id = ar.GetId64();
    if (CutShort(ar, 2102)) return;
    CGuild* guild = AttachedGuild();
    guild->m_nPrevAttendCount = count;
    // Set when the id is the player's and left alone otherwise; a message about another member
    // does not clear it.
    if (const CUser2D* player = Player(); player && player->GetUserId() == id) guild->m_bPrevAttend = true;
    CGuild::TellChanged(EGuildChange::kRewards);
}

void CNetMsgGuild::OnGuildAttendRemainTime(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    ar.GetUnsigned();
    if (CutShort(ar, 2103)) return;
    Manager()->m_nAttendRemainTime = 0;
    Manager()->m_attendTimer.Set(0.0, false);
}

void CNetMsgGuild::OnGuildWar(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    CGuild* guild = AttachedGuild();
    const uint64_t id = ar.GetId64();
    if (CutShort(ar, 2105)) return;
    // The rest of the message is read only for the player's own guild, since the record holds that
    // guild's war alone. For another guild the remaining fields stay unread and just the event
    // goes out; if the own war cannot be read, no event is sent.
    if (id == guild->m_nGuildId && !ReadGuildWar(ar, guild)) return;
    // Whatever guild the war is of, an open war window shows the states anew.
    CGuild::TellChanged(EGuildChange::kWar);
}

bool CNetMsgGuild::ReadGuildWar(CAr& ar, CGuild* guild) {
    const uint64_t enemy = ar.GetId64();
    const uint64_t declarer = ar.GetId64();
    const std::string name = ar.GetString();
    const long long seconds = ar.GetInt64();
    const bool ended = ar.GetBool();
    if (CutShort(ar, 2105)) return false;
    // The end of a war arrives with enemy id 0 and its own name field, which overwrites the stored
    // one. The old name is copied first, because the closing box has to say whom the war was
    // against.
    const std::string before = guild->m_strWarGuildName;
    guild->m_idWarGuild = enemy;
    guild->m_idWarDeclarer = declarer;
    guild->m_strWarGuildName = name;
    guild->m_nWarTime = seconds;
    guild->m_bWarEnd = ended;
    guild->m_warTimer.Set(static_cast<double>(seconds), false);
    // An enemy id of 0 with the end flag announces the end, and any other enemy id announces a
    // start. An id of 0 without the flag changes the record but shows nothing.
    if (enemy == 0 && ended)
        Box(LocalText("%s 길드와 전쟁이 종료되었습니다. 삼일동안은 더 이상 전쟁이 발생하지 않습니다.", before.c_str()));
    if (enemy != 0) {
        const CPropGuild* table = CPropGuild::GetInstance();
        Box(LocalText("%s 길드와 전쟁이 시작되었습니다. %d일동안 전쟁이 지속되므로 조심하시기 바랍니다.", name.c_str(),
                      table ? table->GetGuildWarDay() : 0));
    }
    return true;
}

void CNetMsgGuild::OnGuildPushAlarmMsg(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const int result = ar.GetByte();
    const std::string text = ar.GetString();
    if (CutShort(ar, 2106)) return;
    // Results 0 and 1 show the text that came with the message, 2 and 3 have fixed texts, and any
    // other value shows nothing.
    if (result == 0 || result == 1) Box(text);
    if (result == 2) Box(LocalText("성공적으로 메시지를 보냈습니다."));
    if (result == 3) Box(LocalText("푸시 메시지는 하루에 한번 밖에 보낼 수 없습니다."));
}

void CNetMsgGuild::OnGuildPushAlarmMsgCnt(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const int count = ar.GetByte();
    if (!CutShort(ar, 2107)) AttachedGuild()->m_nPushAlarm = count;
}

// Reached on two ways: through kTable on the game connection and through the forward set up in
// InstallNetMsgGuild, which passes a null object. It must therefore not start to use its second
// parameter untested.
void CNetMsgGuild::OnGuildChangeCreateCost(CAr& ar, CObj2D*) {
    const unsigned cost = ar.GetUnsigned();
    if (!CutShort(ar, 1083)) Manager()->SetGuildCreateCost(static_cast<int>(cost));
}

void CNetMsgGuild::OnGuildBandCreate(CAr& ar, CObj2D*) {
    const std::string key = ar.GetString();
    CGuild* guild = AttachedGuild();
    // The key has been read by now, so a message cut short is logged even when there is no guild
    // to keep the key for.
    if (CutShort(ar, 2108) || !guild) return;
    // The key goes on to the publisher's SDK: a key it could not take is neither kept nor passed on.
    if (!CTargetSDK::IsSdkText(key, kMaxBandKeyBytes, "the guild's Band key (2108)")) return;
    guild->m_strBandKey = key;
    Box(LocalText("길드 밴드 생성되었습니다."));
    // The publisher's SDK brings the Band's list for the key.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendBandList(key);
}

void CNetMsgGuild::OnGuildContribute(CAr& ar, CObj2D*) {
    if (!Manager()->IsHaveGuild()) return;
    const unsigned seals = ar.GetUnsigned();
    const unsigned points = ar.GetUnsigned();
    if (CutShort(ar, 2078)) return;
    // Seals and points arrive as current values and replace the stored ones; they are not amounts
    // to add.
    AttachedGuild()->m_nSeal = seals;
    AttachedGuild()->m_nContribution = points;
    CGuild::TellChanged(EGuildChange::kSeals);
}

// Reads one page of guild chat history. The caller's page, pages and lines are written together at
// the end, so on false they are exactly as they were passed in.
bool ReadGuildChatLog(CAr& ar, int& page, int& pages, std::vector<CGuildChatLog>& lines) {
    // The smallest line: the date and two empty strings.
    constexpr unsigned kMinLine = 4 + 1 + 1;
    const int readPage = ar.GetInt();
    const int readPages = ar.GetInt();
    const unsigned count = ar.GetWord();
    // A line takes at least 6 bytes, so 50 lines need 300. The count is a 16-bit word, and without
    // this test a short message could ask for up to 65535 lines.
    if (CutShort(ar, 2109) || !ar.CountFits(count, kMinLine, "guild message 2109", "lines")) return false;
    std::vector<CGuildChatLog> read;
    for (unsigned i = 0; i < count; ++i) {
        CGuildChatLog line;
        line.nDate = ar.GetInt();
        line.strSpeaker = ar.GetString();
        line.strText = ar.GetString();
        read.push_back(std::move(line));
    }
    if (CutShort(ar, 2109)) return false;
    page = readPage;
    pages = readPages;
    lines = std::move(read);
    return true;
}

void CNetMsgGuild::OnGuildChatHistory(CAr& ar, CObj2D*) {
    int page = 0, pages = 0;
    std::vector<CGuildChatLog> lines;
    if (!ReadGuildChatLog(ar, page, pages, lines)) return;
    if (CWndGuildHistory* window = CWndGuildHistory::GetInstance()) window->SetChatList(lines, page, pages);
}

void CNetMsgGuild::OnGuildAutoJoinChange(CAr& ar, CObj2D*) {
    const bool freeJoin = ar.GetBool();
    if (CutShort(ar, 1086) || !Manager()->IsHaveGuild()) return;
    AttachedGuild()->m_bFreeJoin = freeJoin;
    CGuild::TellChanged(EGuildChange::kJoinRule);
}

void CNetMsgGuild::OnGuildMemberTier(CAr& ar, CObj2D*) {
    const uint64_t id = ar.GetId64();
    const int group = ar.GetByte();
    const int level = ar.GetByte();
    if (CutShort(ar, 1087)) return;
    Manager()->UpdateTier(id, group, level);
    CGuild::TellChanged(EGuildChange::kTiers, id);
}

void CNetMsgGuild::OnGuildMissionAccept(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    if (CutShort(ar, 2112)) return;
    Manager()->OnGuildMissionAccept(id);
    CGuild::TellChanged(EGuildChange::kMissions);
    const CPropGuild* table = CPropGuild::GetInstance();
    // The new mission is already in the list when it is counted. With a maximum of 3, the third
    // acceptance marks the mission notice as checked, as no further mission can be taken.
    if (table && static_cast<int>(Manager()->GetVecMission().size()) >= table->GetGuildMissionMaxNum())
        CheckedNotice(kNoticeMission);
}

void CNetMsgGuild::OnGuildMissionChange(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    const int progress = ar.GetWord();
    const int state = ar.GetByte();
    if (CutShort(ar, 2113)) return;
    // The manager is updated before the event, because listeners rebuild their rows from it.
    Manager()->UpdateGuildMission(id, progress, state);
    // A finished mission moves to the top: the list sorts again.
    CGuild::TellChanged(state == GuildMissionInfo::kRewardWaiting ? EGuildChange::kMissionOrder
                                                                  : EGuildChange::kMissions);
    CheckNotice(kNoticeMissionReward);
}

void CNetMsgGuild::OnGuildMissionReward(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    if (CutShort(ar, 2114)) return;
    Manager()->OnReward(id);
    CGuild::TellChanged(EGuildChange::kMissionOrder);
    CheckNotice(kNoticeMissionReward);
}

void CNetMsgGuild::OnGuildMissionReset(CAr&, CObj2D*) {
    // The message code alone is the order: nothing is read from the body. The missions are reset
    // first, so that the event and both notice checks work on the emptied state.
    Manager()->GuildMissionReset();
    CGuild::TellChanged(EGuildChange::kMissions);
    CheckNotice(kNoticeMission);
    CheckNotice(kNoticeMissionReward);
}

void CNetMsgGuild::OnGuildMissionDelete(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    if (CutShort(ar, 2116)) return;
    Manager()->OnGuildMissionDelete(id);
    CGuild::TellChanged(EGuildChange::kMissions);
}

void CNetMsgGuild::OnGuildDungeonEnter(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    CGuild* guild = AttachedGuild();
    // Test order matters for the log: a short message is reported even without a guild, and the id
    // is stored only when both conditions hold.
    if (!CutShort(ar, 2118) && guild) guild->m_nEnteredDungeon = id;
}

void CNetMsgGuild::OnGuildDungeonState(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    GuildDungeonInfo info;
    info.nSummonCount = ar.GetInt();
    info.bKilled = ar.GetBool();
    info.tExpire = ar.GetInt64();
    CGuild* guild = AttachedGuild();
    if (CutShort(ar, 2120) || !guild) return;
    // Each message describes one dungeon. Its entry is added or replaced as a whole under the
    // dungeon id, and the other dungeons keep theirs.
    guild->m_mapBossDungeon[id] = info;
    CGuild::TellChanged(EGuildChange::kDungeons);
}

// Reads a list within a list: entries, each with its own reward items. Both counts are checked
// against the bytes left before their loops run, and the caller's vector is replaced only when
// everything has been read.
bool ReadGuildDungeonResults(CAr& ar, std::vector<GuildDungeonResult>& entries) {
    // The smallest entry: an empty name, the class, the damage and no items.
    constexpr unsigned kMinEntry = 1 + 1 + 4 + 1;
    constexpr unsigned kItemBytes = 8;
    std::vector<GuildDungeonResult> read;
    const unsigned count = ar.GetByte();
    if (CutShort(ar, 2121) || !ar.CountFits(count, kMinEntry, "guild message 2121", "entries")) return false;
    for (unsigned i = 0; i < count; ++i) {
        GuildDungeonResult entry;
        entry.strName = ar.GetString();
        entry.nClass = ar.GetByte();
        entry.nDamage = ar.GetUnsigned();
        const unsigned items = ar.GetByte();
        // The item count comes after a name of any length, so the outer check cannot vouch for it.
        // Items have a fixed 8 bytes: 3 rewards need 24 to be left.
        if (CutShort(ar, 2121) || !ar.CountFits(items, kItemBytes, "guild message 2121", "rewards")) return false;
        for (unsigned k = 0; k < items; ++k) {
            DungeonResultItem item;
            item.nItem = ar.GetUnsigned();
            item.nCount = ar.GetUnsigned();
            entry.vecItems.push_back(item);
        }
        read.push_back(std::move(entry));
    }
    if (CutShort(ar, 2121)) return false;
    entries = std::move(read);
    return true;
}

void CNetMsgGuild::OnGuildDungeonReward(CAr& ar, CObj2D*) {
    // The window is opened first and fetched afterwards, since it is the place the results go to.
    OPEN_UIFRAME("CWndGuildDungeonResult", 0, true, true);
    CWndGuildDungeonResult* window = CWndGuildDungeonResult::GetInstance();
    // Without the window there is nowhere to show it: the body is not read.
    if (!window) return;
    std::vector<GuildDungeonResult> entries;
    if (!ReadGuildDungeonResults(ar, entries)) return;
    // All entries are pushed before Make is called once, so the window is built from the complete
    // list.
    for (const GuildDungeonResult& entry : entries) window->Push(entry);
    window->Make();
}

// ---- Installed by the floor list.
void InstallNetMsgGuild() {
    // The edition's Band list reset: a guild without a Band key keeps no Band texts.
    CTargetSDK_Corvatine::SetBandListReset([] {
        // The Band texts are cleared only when the key is empty. Leaving or disbanding a guild
        // clears the key, so a later reset drops the old list, while a guild with a key keeps its
        // own.
        const CGuild* guild = CGuild::GetInstance();
        if (guild && guild->m_strBandKey.empty()) CGuildManager::GetInstance()->m_vecBand.clear();
    });
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgGuild>(70);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {1083, [](CAr& ar) { CNetMsgGuild::GetInstance()->OnGuildChangeCreateCost(ar, nullptr); }},
    });
}
