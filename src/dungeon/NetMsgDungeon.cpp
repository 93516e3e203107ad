/*
 * Sends the general dungeon requests and turns the server's answers into message boxes, notices,
 * HUD updates and tracking events. Entry and re-entry answers pass through ResultAlert, which the
 * install step also lends to the siege handler, so one table of texts serves them all. Ending or
 * leaving a run goes through SendIntegrationClose or SendDestroyedSanctuaryExit, which report the
 * current zone to the SDK before they send their request. Several reward and card messages are
 * read or ignored without any visible effect.
 */
#include "dungeon/NetMsgDungeon.h"

#include <iterator>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "dungeon/UIBossDungeon.h"
#include "edition/TargetSDK.h"
#include "menus/WndRevival.h"
#include "net/NetGameBase.h"
#include "pvp/NetMsgSiege.h"
#include "shell/SystemNotice.h"
#include "social/WndChat.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {
// Long-lived instance behind GetInstance. Static callbacks such as OnEventDarkDungeonFail use it
// because they have no object of their own.
CNetMsgDungeon s_handler;

// Entry results 0-19; null shows no box.
const char* const kResultKeys[] = {
    nullptr,
    "레벨이 부족합니다",
    "파티원 레벨이 부족합니다",
    "무료 입장권 부족",
    "존이 없습니다",
    nullptr,
    "입장 준비 중입니다",
    "입장한 파티원이 있습니다",
    "리더가 아닙니다",
    "입장 시간이 아닙니다",
    "입장한 상태입니다",
    "현재 파티에 가입이 되어 있어 입장이 제한되었습니다",
    "이전 스테이지를 클리어 해주세요",
    "던전에 입장 중이 아니라서 재입장을 할 수 없습니다.",
    "일반 던전만 재입장이 가능합니다.",
    "다른 길드 맴버 또는 길드가 없는 맴버 참여중.",
    "최소 2인 이상 파티로 입장이 가능합니다.",
    "길드에 가입해야만 입장 할 수 있습니다.",
    "공성 던전 이용 횟수를 초과하였습니다.",
    "파티원의 이용 횟수가 초과하였습니다.",
};

// Pairs a zone id with the event name reported for it. The names are sent to the SDK as they
// stand, so changing one changes the reported event.
struct TrackingZone {
    int zoneId;
    const char* name;
};
const TrackingZone kTrackingZones[] = {
    {1055, "Enter Darkcloud Mountain"},
    {1056, "Enter Swamp Cave"},
    {1057, "Enter Collapsed Temple"},
    {1058, "Enter Scream Cave"},
    {1059, "Enter Sewer"},
    {1060, "Enter Pit of Hell"},
    {1061, "Enter Maze of Snake"},
    {1062, "Enter Hall of Secret"},
    {1063, "Enter King's Ruin"},
    {1070, "Enter Collapsed Temple (Elite)"},
    {1071, "Enter Scream Cave (Elite)"},
    {1072, "Enter Sewer (Elite)"},
    {1073, "Enter Pit of Hell (Elite)"},
    {1074, "Enter Maze of Snake (Elite)"},
    {1075, "Enter Hall of Secret (Elite)"},
    {1076, "Enter King's Ruin (Elite)"},
    {1100, "Enter Hellflame (Hell)"},
};

// The id of the zone the player's character stands in; 0 without the character or a zone.
int PlayerZoneId() {
    // Both checks come first because the world can exist without a player's character and the
    // other way round. The 0 returned in their absence matches no row of kTrackingZones, so
    // callers need no separate test.
    if (!CUser2D::GetActiveUser() || !CWorld::m_pInstance) return 0;
    CZone2D* zone = CWorld::m_pInstance->GetActZone();
    return zone ? zone->GetZoneId() : 0;
}

void OpenOkBox(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr, 300, 144, false, true, false, 0);
}
} // namespace

CNetMsgDungeon* CNetMsgDungeon::GetInstance() {
    return &s_handler;
}

void CNetMsgDungeon::AddMessage() {
    // The rows need no order by code. Requests 2500 and 2626 have no row, as no answer under those
    // codes is handled here.
    static const CNetGameBase::HandlerRow<CNetMsgDungeon> kTable[] = {
        {2480, &CNetMsgDungeon::OnDestroyedSanctuaryEnter},
        {2627, &CNetMsgDungeon::OnDungeonReEnter},
        {2489, &CNetMsgDungeon::OnDestroyedSanctuaryGroup},
        {2490, &CNetMsgDungeon::OnIntegrationOpen},
        {2479, &CNetMsgDungeon::OnIntegrationShuffle},
        {2491, &CNetMsgDungeon::OnIntegrationCardHide},
        {2492, &CNetMsgDungeon::OnIntegrationReward},
        {2493, &CNetMsgDungeon::OnIntegrationClose},
        {2624, &CNetMsgDungeon::OnDungeonMonsterCount},
        {2625, &CNetMsgDungeon::OnDungeonClearInfo},
        {2635, &CNetMsgDungeon::OnDungeonSweep},
        {2636, &CNetMsgDungeon::OnDungeonClear},
        {2501, &CNetMsgDungeon::OnDarkDungeonFail},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// The array index is the result code, so a new text must go at its own code's position. With 20
// entries, code 19 gives the last text and code 20 fails the bound and gives null; 0 and 5 are
// null inside the table.
const char* CNetMsgDungeon::ResultAlertKey(unsigned char code) {
    return code < std::size(kResultKeys) ? kResultKeys[code] : nullptr;
}

void CNetMsgDungeon::ResultAlert(unsigned char code) {
    if (const char* key = ResultAlertKey(code)) OpenOkBox(LocalText(key));
}

// This one rule serves two callers: it gates the entry request below and, once installed, answers
// the chat window's party-match links.
bool CNetMsgDungeon::IsJoinDungeon(int kind) {
    return kind == 0 || kind == 1 || kind == 2 || kind == 6;
}

// A linear search that needs no sorted table. Zone 1063 finds "Enter King's Ruin", while 1064
// falls in the gap before 1070 and gives null.
const char* CNetMsgDungeon::TrackingName(int zoneId) {
    for (const TrackingZone& zone : kTrackingZones)
        if (zone.zoneId == zoneId) return zone.name;
    return nullptr;
}

// The event name comes from the zone the player stands in at the moment of the call, so this must
// run before the zone changes. The clear status is set before SendTracking so that it is in place
// when the event goes out.
void CNetMsgDungeon::SendTrackingDestroyedSanctuary(bool clear) {
    const char* name = TrackingName(PlayerZoneId());
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!name || !sdk) return;
    sdk->SetTrackingClearStatus(clear);
    sdk->SendTracking(std::string(name), 0);
}

// A kind outside IsJoinDungeon is dropped without a box or a log line, and the caller isn't told.
// The extra value travels as one byte, so 256 would arrive as 0.
void CNetMsgDungeon::SendDestroyedSanctuaryEnter(int value, int kind, bool flag, int extra) {
    if (!IsJoinDungeon(kind)) return;
    SendRequest(GetNetManager(), 2480, value, kind, flag, static_cast<unsigned char>(extra));
}

void CNetMsgDungeon::SendDestroyedSanctuaryGroup(int value) {
    SendRequest(GetNetManager(), 2489, value);
}

void CNetMsgDungeon::SendIntegrationReward(int value) {
    SendRequest(GetNetManager(), 2492, value);
}

void CNetMsgDungeon::SendIntegrationSuffle() {
    SendRequest(GetNetManager(), 2479);
}

// Closing the reward stage counts as a cleared run, hence the true. Tracking comes first, while
// the player's zone still names the dungeon.
void CNetMsgDungeon::SendIntegrationClose() {
    SendTrackingDestroyedSanctuary(true);
    SendRequest(GetNetManager(), 2493);
}

// Leaving by this path is tracked as not cleared. The Yes answer of the dark-dungeon prompt ends
// here too.
void CNetMsgDungeon::SendDestroyedSanctuaryExit() {
    SendTrackingDestroyedSanctuary(false);
    SendRequest(GetNetManager(), 2500);
}

void CNetMsgDungeon::SendDungeonSoulCharge() {
    SendRequest(GetNetManager(), 2626);
}

// Automatic hunting is switched off before the request goes out, so the bot isn't left hunting
// while the re-entry is pending. Without a bot the request is still sent.
void CNetMsgDungeon::SendDungeonReEnter(int value, bool flag) {
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
    SendRequest(GetNetManager(), 2627, static_cast<unsigned char>(value), flag);
}

void CNetMsgDungeon::SendDungeonSweep(int first, int second, int third) {
    SendRequest(GetNetManager(), 2635, first, second, static_cast<unsigned char>(third));
}

// A result of 0 brings no box; other codes go to ResultAlert, which may still stay silent, as for
// 5.
void CNetMsgDungeon::OnDestroyedSanctuaryEnter(CAr& ar, CObj2D*) {
    if (const unsigned char result = ar.GetByte()) ResultAlert(result);
}

void CNetMsgDungeon::OnDungeonReEnter(CAr& ar, CObj2D*) {
    if (const unsigned char result = ar.GetByte()) ResultAlert(result);
}

void CNetMsgDungeon::OnDestroyedSanctuaryGroup(CAr&, CObj2D*) {}

void CNetMsgDungeon::OnIntegrationOpen(CAr&, CObj2D*) {}

void CNetMsgDungeon::OnIntegrationShuffle(CAr& ar, CObj2D*) {
    (void)ar.GetBool();
}

// The null test matters: with no active character, a null object would otherwise compare equal to
// it. For another character's object the word stays unread.
void CNetMsgDungeon::OnIntegrationCardHide(CAr& ar, CObj2D* obj) {
    if (obj && obj == CUser2D::GetActiveUser()) (void)ar.GetWord();
}

void CNetMsgDungeon::OnIntegrationReward(CAr& ar, CObj2D*) {
    (void)ar.GetByte();
    (void)ar.GetInt64();
    (void)ar.GetUnsigned();
    (void)ar.GetUnsigned();
}

// The byte limits the announced delay to 0-255 seconds. A value of 10 is put in place of %d in the
// notice; no timer is started here.
void CNetMsgDungeon::OnIntegrationClose(CAr& ar, CObj2D*) {
    const int seconds = ar.GetByte();
    ShowSystemNotice(LocalText("%d초 후에 마을로 돌아갑니다", seconds), plat::core::Color3B(255, 255, 128), 0,
                     plat::core::Color3B(0, 0, 0), true, 3.0f, false);
}

// The alert box is shared by many prompts, so its key is checked before it is closed. A box opened
// for something else stays on screen.
void CloseDungeonDeathPrompts() {
    if (CWndRevival* revival = CWndRevival::GetInstance()) revival->Delete();
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey("WndRevivalPop")) box->Delete();
}

// The count is read before the HUD is looked up. Without a HUD the method ends there, so a count
// of 0 closes the death prompts only while the HUD exists.
void CNetMsgDungeon::OnDungeonMonsterCount(CAr& ar, CObj2D*) {
    const int count = ar.GetWord();
    CUIBossDungeon* hud = CUIBossDungeon::GetInstance();
    if (!hud) return;
    hud->SetLabelCount(count);
    if (count == 0) CloseDungeonDeathPrompts();
}

void CNetMsgDungeon::OnDungeonClearInfo(CAr&, CObj2D*) {}

void CNetMsgDungeon::OnDungeonSweep(CAr& ar, CObj2D*) {
    (void)ar.GetUnsigned();
    (void)ar.GetUnsigned();
    // Each pair is two words: a count beyond the bytes left ends at the read failure, not in a long loop.
    const unsigned pairs = ar.GetByte();
    for (unsigned i = 0; i < pairs; ++i) {
        (void)ar.GetUnsigned();
        (void)ar.GetUnsigned();
    }
}

// Passes the cleared dungeon's id to the player's extra state; tracking is not touched here but
// when the run is closed.
void CNetMsgDungeon::OnDungeonClear(CAr& ar, CObj2D*) {
    const int id = ar.GetInt();
    CUserAddInfo::GetInstance()->AddDungeonClear(id);
}

// The text comes from property text 2970; if that record is absent no prompt opens and nothing is
// sent. The player's choice arrives later in OnEventDarkDungeonFail.
void CNetMsgDungeon::OnDarkDungeonFail(CAr&, CObj2D*) {
    const PropText* record = CPropText::GetInstance()->GetPropText(2970);
    if (!record) return;
    CWndAlert::OpenWindow(record->strText, 3, &CNetMsgDungeon::OnEventDarkDungeonFail, 300, 144, false, true, false, 0);
}

// Static so that it can be handed to the alert box as a callback. An answer other than Yes, or a
// null event, sends nothing and leaves the player in the dungeon.
void CNetMsgDungeon::OnEventDarkDungeonFail(CEvent* event) {
    if (event && event->GetControlId() == CWndAlert::ALERT_YES) GetInstance()->SendDestroyedSanctuaryExit();
}

// ---- Installed by the floor list.
void InstallNetMsgDungeon() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgDungeon>(110);
    // The siege dungeon's entry answer shows the same result messages.
    CNetMsgSiege::SetDungeonResultAlert(&CNetMsgDungeon::ResultAlert);
    // The chat window's party-match links ask which dungeon kinds a party may be matched into.
    SetDungeonJoinCheck(&CNetMsgDungeon::IsJoinDungeon);
}
