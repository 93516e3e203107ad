/*
 * Turns the siege messages of the game connection into state and screen changes, and builds the
 * player's siege requests. AddMessage ties each code to a handler; the handler reads its body,
 * checks that it was not cut short where it needs the values, and then writes to the siege
 * manager, the player, the guild or the chat. The Send methods run the other way, some of them
 * only after checking the player's side, rank or earlier claim. Apart from the member markers of
 * the last position message, the siege state lives outside the class.
 */
#include "pvp/NetMsgSiege.h"

#include <utility>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "edition/TargetSDK.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "maps/WndMapnav.h"
#include "messages/NetGameHooks.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shell/Config.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "ui/WndAlert.h"
#include "world/Siege.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

// The slot may be unset, so OnSiegeDungeonEnter tests it before the call.
IMPLEMENT_REGISTERED_SLOT(CNetMsgSiege::DungeonResultAlert, s_pfnDungeonResult, CNetMsgSiege::SetDungeonResultAlert)

namespace {
// The one instance. GetInstance hands out its address, which is never null, so the hooks and
// forwards call it without a test.
CNetMsgSiege s_handler;

// Index of the attribute that takes the altar's hit points, not an amount of hit points.
constexpr int kAltarHP = 10;
// The whole 21010 body: 1 byte of status, 8 of remaining time, 1 of flag.
constexpr unsigned kStatusBytes = 10;
// Both colours are non-zero, which lets SideColour use 0 for a side that has none.
constexpr unsigned kDefenceColour = 0xFF8282;
constexpr unsigned kAttackColour = 0xA0A0FF;
// Must match the reads in OnSiegeGuildMemberPos, a u64 and two i32, since the count is checked
// against it.
constexpr unsigned kMarkerBytes = 8 + 4 + 4;

// Returns void so that a handler can log and leave in one return statement.
void LogShort(const char* what) {
    CLogText::LogMobile(plat::core::kInfo, "siege: %s is cut short", what);
}

// Null when either the manager or the guild is missing, so callers need a single test.
CGuild* Guild() {
    CGuildManager* guilds = CGuildManager::GetInstance();
    return guilds ? guilds->GetGuild() : nullptr;
}

void Track(const char* name) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(std::string(name), 0);
}

// The side's colour: 1 defends, 3 attacks; 0 for any other side (nothing shown).
unsigned SideColour(int side) {
    return side == 1 ? kDefenceColour : side == 3 ? kAttackColour : 0;
}

// A null player counts as outside the siege, so callers can pass GetActiveUser's result untested.
bool PlayerInSiege(const CUser2D* player) {
    return player && (player->GetSiegeType() == 1 || player->GetSiegeType() == 3);
}

// A request of a one-byte count of ids: at most 255 go, the rest is cut (logged).
void PutIds(CNetRequest& packet, const std::vector<unsigned long long>& ids, unsigned short code) {
    // The cut must come before the count is written. With 300 ids the byte would otherwise wrap to
    // 44 while 300 ids followed it; cut first, it says 255 and exactly 255 follow.
    const size_t count = std::min(ids.size(), CNetMsgSiege::kMaxIds);
    if (count < ids.size())
        CLogText::LogMobile(plat::core::kInfo, "siege: request %u holds %zu ids, only the first %zu are sent", code,
                            ids.size(), count);
    PutRequestValues(packet, static_cast<unsigned char>(count));
    for (size_t i = 0; i < count; ++i) PutRequestValues(packet, ids[i]);
}

} // namespace

CNetMsgSiege* CNetMsgSiege::GetInstance() {
    return &s_handler;
}

// Codes 1391 and 1393 also arrive through the chatting connection with a null object, so their two
// handlers must not use the object.
void CNetMsgSiege::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgSiege> kTable[] = {
        {21010, &CNetMsgSiege::OnSiegeStatus},
        {1384, &CNetMsgSiege::OnSiegeTypeTeam},
        {1391, &CNetMsgSiege::OnSiegeGuildName},
        {1393, &CNetMsgSiege::OnSiegeGuildLeaderUserId},
        {1378, &CNetMsgSiege::OnSiegeGuildMemberCount},
        {21011, &CNetMsgSiege::OnSiegeOccupyTerritory},
        {21012, &CNetMsgSiege::OnSiegeAddAttackGuild},
        {1109, &CNetMsgSiege::OnChatGuildSiegeAttack},
        {1402, &CNetMsgSiege::OnSiegeChatMacro},
        {1401, &CNetMsgSiege::OnSiegeGuildMemberPos},
        {1403, &CNetMsgSiege::OnSiegeAltarHp},
        {1388, &CNetMsgSiege::OnSiegeStatueName},
        {1382, &CNetMsgSiege::OnSiegeGuildEquipInfo},
        {1380, &CNetMsgSiege::OnSiegeEnterGuildHall},
        {1376, &CNetMsgSiege::OnSiegeEnter},
        {1381, &CNetMsgSiege::OnSiegeMainInfo},
        {1383, &CNetMsgSiege::OnSiegeGuildPointList},
        {1400, &CNetMsgSiege::OnSiegePortal},
        {1395, &CNetMsgSiege::OnSiegeDungeonEnter},
        {1396, &CNetMsgSiege::OnSiegeDungeonResult},
        {1397, &CNetMsgSiege::OnSiegeDungeonGetReward},
        {1405, &CNetMsgSiege::OnSiegeRewardMailList},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// 21010 in: u8 status, f64 remaining time (seconds), bool flag.
void CNetMsgSiege::OnSiegeStatus(CAr& ar, CObj2D*) {
    // The length is tested before the read because SerializeClient works on the shared siege
    // manager itself. A body of 9 bytes is dropped whole.
    if (ar.GetBytesLeft() < kStatusBytes) {
        CLogText::LogMobile(plat::core::kInfo, "siege status: %llu bytes, %u wanted",
                            static_cast<unsigned long long>(ar.GetBytesLeft()), kStatusBytes);
        return;
    }
    g_SiegeManager.SerializeClient(ar);
}

// Sets the side of the object the message is addressed to. For the player's own character the
// guild's territory status takes the same value; for another player only the side and the icon
// change.
void CNetMsgSiege::OnSiegeTypeTeam(CAr& ar, CObj2D* obj) {
    const int side = ar.GetByte();
    if (ar.IsShortRead() || !obj) return;
    if (obj->IsActiveObj()) {
        CUser2D* player = CUser2D::GetActiveUser();
        if (!player) return;
        player->SetSiegeType(side);
        player->ClearCustomIcon();
        if (CGuild* guild = Guild()) guild->m_nTerritoryStatus = side;
        return;
    }
    // The class type is tested before the cast, as the addressed object need not be a player.
    if (obj->GetClassType() != OBJTYPE_USER) return;
    CUser2D* other = static_cast<CUser2D*>(obj);
    other->ClearCustomIcon();
    other->SetSiegeType(side);
}

// 1391 in: str the defending guild's name; empty when no guild holds the castle.
void CNetMsgSiege::OnSiegeGuildName(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    if (ar.IsShortRead()) return LogShort("the defending guild's name");
    // An empty name is replaced by a text saying that there is no defending guild, so code that
    // reads the field cannot learn from an empty string that the castle is free.
    g_SiegeManager.m_strDefenceGuildName = name.empty() ? LocalText("수성길드없음") : name;
}

// 1393 in: u64 the defending guild leader's user id.
void CNetMsgSiege::OnSiegeGuildLeaderUserId(CAr& ar, CObj2D*) {
    const unsigned long long id = ar.GetId64();
    if (ar.IsShortRead()) return LogShort("the defending guild leader's id");
    g_SiegeManager.m_idDefenceLeader = id;
}

void CNetMsgSiege::OnSiegeGuildMemberCount(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetUnsigned();
    if (ar.IsShortRead()) return LogShort("the member count");
    g_SiegeManager.m_nGuildMemberCount = static_cast<int>(count);
}

// The refusal text names an existing registration or some other reason, as the single bool does
// not tell which.
void CNetMsgSiege::OnSiegeOccupyTerritory(CAr& ar, CObj2D*) {
    const bool occupied = ar.GetBool();
    if (ar.IsShortRead()) return LogShort("the occupation's answer");
    ShowSystemText(occupied ? LocalText("성공적으로 영토획득")
                            : LocalText("이미 등록되어 있거나 기타 이유로 공성전 수비 등록 실패"));
}

// The five fields are read only to find out whether the body is whole; their values are not used.
void CNetMsgSiege::OnSiegeAddAttackGuild(CAr& ar, CObj2D*) {
    ar.GetId64();
    ar.GetUnsigned();
    ar.GetWord();
    ar.GetWord();
    ar.GetWord();
    if (ar.IsShortRead()) return LogShort("the application's answer");
    CWndAlert::OpenWindow(
        LocalText("신청이 완료되었습니다."), 1, [](CEvent*) {}, 300, 144, false, true, false, 0);
    if (CConfig::m_pInstance && CConfig::m_pInstance->m_eIPTarget == IP_TARGET_VORN) Track("Apply Siege War");
}

// Shows a line to a player who takes part in the siege. The colour follows the sender's side, not
// the reader's, so a defender sees an attacker's line in the attack colour.
void CNetMsgSiege::OnChatGuildSiegeAttack(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const unsigned id = ar.GetUnsigned();
    const std::string text = ar.GetString();
    const int side = ar.GetByte();
    // The four fields are read before the other tests, so a cut line is logged even when it would
    // not have been shown.
    if (ar.IsShortRead()) return LogShort("a siege chat line");
    const unsigned colour = SideColour(side);
    if (!colour || !PlayerInSiege(CUser2D::GetActiveUser())) return;
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat || chat->IsblockUserChat(id, name.c_str())) return;
    // The name is passed apart from the text, which therefore starts with the separator.
    // OnSiegeChatMacro joins the parts itself and passes an empty name.
    chat->AddChat(" : " + text, colour, CHAT_SIEGE, 0, name, 0, id, false, "", side, -1, false, false);
}

void CNetMsgSiege::OnSiegeChatMacro(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const unsigned id = ar.GetUnsigned();
    const std::string text = ar.GetString();
    const int side = ar.GetByte();
    const bool sideOnly = ar.GetBool();
    if (ar.IsShortRead()) return LogShort("a siege chat macro");
    const unsigned colour = SideColour(side);
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!colour || !PlayerInSiege(player)) return;
    // PlayerInSiege has already refused a null player. With sideOnly set, a macro of side 3 is
    // dropped for a player of side 1.
    if (sideOnly && side != player->GetSiegeType()) return;
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat || chat->IsblockUserChat(id, name.c_str())) return;
    const std::string prefix = side == 1 ? LocalText("[ 수성 ]") : LocalText("[ 공성 ]");
    chat->AddChat(prefix + name + " : " + text, colour, CHAT_SIEGE, 0, "", 0, id, false, "", 0, -1, false, false);
}

// Replaces the whole marker set, so a member who is not in the new message disappears. The new set
// is built apart and moved in at the end; a count that does not fit leaves the old markers as they
// were.
void CNetMsgSiege::OnSiegeGuildMemberPos(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetWord();
    // Checked before the loop, so that the count cannot drive reads past the body: 10 markers need
    // 160 bytes.
    if (!ar.CountFits(count, kMarkerBytes, "siege", "member markers", true)) return;
    const CUser2D* player = CUser2D::GetActiveUser();
    const CGuild* guild = Guild();
    std::map<std::string, SiegeMemberMarker> markers;
    for (unsigned i = 0; i < count; ++i) {
        const uint64_t user = ar.GetId64();
        SiegeMemberMarker marker;
        marker.fX = static_cast<float>(ar.GetInt());
        marker.fY = static_cast<float>(ar.GetInt());
        // The record is read before this lookup, so the reader stays in step even without a player
        // or a guild. An id with no member found leaves the name empty; such markers share the
        // empty key and the last one is kept.
        const CGuildMember* member = player && guild ? guild->FindGuildMember(user) : nullptr;
        if (member) marker.strName = member->m_strName;
        markers[marker.strName] = marker;
    }
    m_mapMarkers = std::move(markers);
    // With the detail map closed the markers wait in m_mapMarkers. The message does not set nWord,
    // which goes on as its default of -1.
    if (CTabMapnavDetailmap* detail = CTabMapnavDetailmap::GetInstance()) {
        std::map<std::string, MapPartyInfo> table;
        for (const auto& [name, marker] : m_mapMarkers)
            table[name] = {name, marker.nWord, marker.fX, marker.fY, nullptr, 0};
        detail->SetGuildMemberMarkers(table);
    }
}

// 1403 in: u32 the altar's hit points. The altar is the player's zone's object keyed "id_altar".
void CNetMsgSiege::OnSiegeAltarHp(CAr& ar, CObj2D*) {
    const unsigned hp = ar.GetUnsigned();
    if (ar.IsShortRead()) return LogShort("the altar's hit points");
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    CCtrl2D* altar = zone ? zone->GetObjWithKey("id_altar") : nullptr;
    if (!altar) return;
    // The value is stored before ChangeMotion runs, so the altar already holds the new hit points
    // at that moment. A u32 fits a double exactly.
    if (CAttr* attr = altar->GetAttr()) attr->SetCurValue(kAltarHP, static_cast<double>(hp));
    // The test guards the cast; another kind of object under this key gets the value only.
    if (altar->GetClassType() == CSiegeAltar::kClassType) static_cast<CSiegeAltar*>(altar)->ChangeMotion();
}

void CNetMsgSiege::OnSiegeStatueName(CAr& ar, CObj2D* obj) {
    if (obj) obj->SerializeAroundName(ar, 0);
}

// The id must be read first to bring the reader to the start of the record. The record goes into a
// temporary player that ends with the method.
void CNetMsgSiege::OnSiegeGuildEquipInfo(CAr& ar, CObj2D*) {
    ar.GetId64();
    CUser2D shown;
    shown.SerializeInfo(ar);
}

void CNetMsgSiege::OnSiegeEnterGuildHall(CAr& ar, CObj2D*) {
    ar.GetByte();
}

// These four codes are registered but have no effect, and their bodies are not read.
void CNetMsgSiege::OnSiegeEnter(CAr&, CObj2D*) {}
void CNetMsgSiege::OnSiegeMainInfo(CAr&, CObj2D*) {}
void CNetMsgSiege::OnSiegeGuildPointList(CAr&, CObj2D*) {}
void CNetMsgSiege::OnSiegePortal(CAr&, CObj2D*) {}

void CNetMsgSiege::OnSiegeDungeonEnter(CAr& ar, CObj2D*) {
    const int result = ar.GetInt();
    const int count = ar.GetInt();
    if (ar.IsShortRead()) return LogShort("the siege dungeon's entry");
    // Stored before the alert runs, so its receiver finds the new count in the guild manager.
    if (CGuildManager* guilds = CGuildManager::GetInstance()) guilds->m_nSiegeDungeonEnterCount = count;
    // Only the low byte of the result is passed on: 258 would arrive as 2.
    if (s_pfnDungeonResult) s_pfnDungeonResult(static_cast<unsigned char>(result & 0xFF));
}

void CNetMsgSiege::OnSiegeDungeonResult(CAr& ar, CObj2D*) {
    ar.GetInt();
    ar.GetInt();
    if (ar.IsShortRead()) return LogShort("the siege dungeon's result");
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
        // The status is set before the event goes out. SendSiegeDungeonExit sends the same event
        // name with false, so the status is what tells the two apart.
        sdk->SetTrackingClearStatus(true);
        sdk->SendTracking(std::string("Enter Siege Dungeon"), 0);
    }
}

void CNetMsgSiege::OnSiegeDungeonGetReward(CAr& ar, CObj2D*) {
    const bool taken = ar.GetBool();
    if (ar.IsShortRead()) return LogShort("the siege dungeon's reward");
    const CUser2D* player = CUser2D::GetActiveUser();
    CGuild* guild = Guild();
    if (!player || !guild) return;
    // Only the player's own entry in the member list is changed; without one the answer has no
    // effect.
    if (CGuildMember* self = guild->FindGuildMember(player->GetUserId())) self->m_bSiegeDungeonReward = taken;
}

void CNetMsgSiege::OnSiegeRewardMailList(CAr& ar, CObj2D*) {
    if (!CUser2D::GetActiveUser()) return;
    ar.GetUnsigned();
    const bool received = ar.GetBool();
    if (ar.IsShortRead()) return LogShort("the reward mail answer");
    // Only a change moves the badge. After a last answer of false, true switches it off, and a
    // later false switches it on again; a repeated answer leaves it alone.
    if (received == g_SiegeManager.m_bLastRewardMail) return;
    g_SiegeManager.m_bRewardMailBadge = !received;
    g_SiegeManager.m_bLastRewardMail = received;
}

void CNetMsgSiege::SendSiegeEnter() {
    SendRequest(GetNetManager(), 1376);
    // Tracked right after the request, without waiting for an answer.
    Track("Battle Siege War");
}
void CNetMsgSiege::SendSiegeObserverEnter() {
    SendRequest(GetNetManager(), 1377);
}
void CNetMsgSiege::SendSiegeEnterGuildHall() {
    SendRequest(GetNetManager(), 1380);
}
void CNetMsgSiege::SendSiegeMainInfo(int) {
    SendRequest(GetNetManager(), 1381);
}

// An empty list sends nothing here, while SendSiegeRewardMail sends a count of 0. Neither method
// changes the caller's list.
void CNetMsgSiege::SendSiegeGuildEquipInfo(std::vector<unsigned long long>& ids) {
    if (ids.empty()) return;
    CNetRequest packet(GetNetManager(), 1382);
    PutIds(packet, ids, 1382);
    packet.Send();
}

void CNetMsgSiege::SendSiegeGuildPointList() {
    SendRequest(GetNetManager(), 1383);
}
void CNetMsgSiege::SendSiegeExit() {
    SendRequest(GetNetManager(), 1387);
}
void CNetMsgSiege::SendSiegeGuildMemberPos() {
    SendRequest(GetNetManager(), 1401);
}

// The number goes out as one byte, so only 0 to 255 arrive unchanged.
void CNetMsgSiege::SendSiegeChatMacro(int number) {
    SendRequest(GetNetManager(), 1402, static_cast<unsigned char>(number));
}

void CNetMsgSiege::SendSiegeAddAttackGuild(int value) {
    SendRequest(GetNetManager(), 21012, static_cast<unsigned>(value));
}

void CNetMsgSiege::SendSiegeDungeonEnter(bool value) {
    SendRequest(GetNetManager(), 1395, value);
}

void CNetMsgSiege::SendSiegeDungeonExit() {
    SendRequest(GetNetManager(), 1396);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
        sdk->SetTrackingClearStatus(false);
        sdk->SendTracking(std::string("Enter Siege Dungeon"), 0);
    }
}

void CNetMsgSiege::SendSiegeDungeonGetReward() {
    SendRequest(GetNetManager(), 1397);
}
void CNetMsgSiege::SendSiegeRewardWinItem() {
    SendRequest(GetNetManager(), 1399);
}

void CNetMsgSiege::SendSiegeRewardMail(std::vector<unsigned long long>& ids) {
    CNetRequest packet(GetNetManager(), 1404);
    PutIds(packet, ids, 1404);
    packet.Send();
}

// Runs at zone entry through the join-zone hook, so for a player who does not qualify it ends
// without a request or a message. The answer comes to OnSiegeRewardMailList.
void CNetMsgSiege::SendSiegeRewardMailList() {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player || player->GetSiegeType() != 1) return;
    CGuildManager* guilds = CGuildManager::GetInstance();
    if (!guilds || !guilds->IsHaveGuild()) return;
    const CGuildMember* self = guilds->GetMemberSelf();
    if (!self || self->m_nAuthority != CGuild::kRankLeader) return;
    SendRequest(GetNetManager(), 1405);
}

void CNetMsgSiege::SendSiegeWorshipReward() {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return;
    if (info->GetDataClientReAlert(6)) {
        CPropText* texts = CPropText::GetInstance();
        // The fixed string is the fallback for an absent text table.
        ShowSystemText(texts ? texts->GetText(3083) : std::string("No Text"));
        return;
    }
    // The explicit type keeps the field at the one byte that the request's layout has.
    SendRequest(GetNetManager(), 1407, uint8_t{6});
}

// ---- Installed by the floor list.
void InstallNetMsgSiege() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgSiege>(270);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {1391, [](CAr& ar) { CNetMsgSiege::GetInstance()->OnSiegeGuildName(ar, nullptr); }},
        {1393, [](CAr& ar) { CNetMsgSiege::GetInstance()->OnSiegeGuildLeaderUserId(ar, nullptr); }},
    });
    // Every zone entered with a player asks for the holding guild leader's reward mail.
    SetJoinZoneSiegeHook([] { CNetMsgSiege::GetInstance()->SendSiegeRewardMailList(); });
}
