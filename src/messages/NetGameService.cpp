// The game connection's account and service messages: the guild rename broadcast, the rename item, the
// allowed-address check, event tracking, the log-time echo, the blocked-user notice, moves to the
// combination server or another game server, the service-centre inquiries; and a few world notices that
// each set one piece of state (a mover's master, key and content type, a control's motion, a trigger's
// activity, the weekly labyrinth reset, an auto-hunt restart, the race head counts).
#include "combat/AIAutoHunt.h"
#include "core/Ar.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "messages/NetGame.h"
#include "messages/NetGameHooks.h"
#include "net/NetAccount.h"
#include "net/NetGameNotice.h"
#include "shell/Config.h"
#include "shell/SystemNotice.h"
#include "ui/RootLayer.h"
#include "world/IdMgr.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"
#include "world/PlayerBot.h"
#include "world/TriggerController.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

bool UserFilter(CObj2D* obj);

IMPLEMENT_REGISTERED_SLOT(WeekResetHook, s_pfnWeekReset, SetWeekResetHook)
IMPLEMENT_REGISTERED_SLOT(OwnGuildRenameHook, s_pfnOwnGuildRename, SetOwnGuildRenameHook)
IMPLEMENT_REGISTERED_SLOT(OwnGuildRenamedHook, s_pfnOwnGuildRenamed, SetOwnGuildRenamedHook)

namespace {

using netgame::AsUser;

void SetGuildName(CUser2D* user, const std::string& name) {
    user->SetUserGuildName(name);
    user->UpdateGuildMark();
}

int IpTarget() {
    CConfig* config = CConfig::GetInstance();
    return config ? config->m_eIPTarget : 0;
}

} // namespace

// ---- Guild rename -------------------------------------------------------------------------------------

// 370 record: bool success | when true: u64 guild id | string new name. The new name goes to the
// player's own guild record and to every player of that guild within 500 units of the addressed one.
void CNetGame::OnGuildNameChange(CAr& ar, CObj2D* obj) {
    if (!ar.GetBool()) return;
    const uint64_t guildId = ar.GetUInt64();
    const std::string name = ar.GetString();
    if (netgame::ShortRead(ar, "guild rename") || !obj) return;
    CUser2D* player = CUser2D::GetActiveUser();
    CUser2D* target = AsUser(obj);
    if (target && player && target->GetUserId() == player->GetUserId() && s_pfnOwnGuildRename &&
        s_pfnOwnGuildRename(guildId, name)) {
        netgame::ShowOkBox(LocalText("길드 이름이 변경되었습니다"));
        SetGuildName(player, name);
        if (s_pfnOwnGuildRenamed) s_pfnOwnGuildRenamed();
    }
    CUser2D* named = AsUser(CIdMgr::GetInstance()->GetUser(obj->GetId()));
    if (!named) return;
    SetGuildName(named, name);
    CZone2D* zone = player ? player->GetZone() : nullptr;
    if (!zone) return;
    const CVector3& at = named->GetPosition();
    const CRectF area(
        static_cast<float>(static_cast<int>(at.x - 500)), static_cast<float>(static_cast<int>(at.z - 500)),
        static_cast<float>(static_cast<int>(at.x + 500)), static_cast<float>(static_cast<int>(at.z + 500)));
    CObjArray players;
    CObjSearcher::CollectObj(zone, players, area, UserFilter);
    for (int i = 0; i < players.GetSize(); ++i) {
        CUser2D* member = AsUser(players.GetAt(i));
        if (member && member->GetGuildId() == guildId) SetGuildName(member, name);
    }
}

// ---- The rename item ------------------------------------------------------------------------------

// 2922 in: bool success. Success opens the rename window; a refusal is a red notice (text 3243).
void CNetGame::OnUseItemNameChange(CAr& ar, CObj2D*) {
    const bool success = ar.GetBool();
    if (netgame::ShortRead(ar, "rename item")) return;
    if (success) {
        CRootLayer::GetInstance()->OpenUIFrame("CWndCharacterNameChange2", 0, true, true);
        return;
    }
    CPropText* texts = CPropText::GetInstance();
    ShowSystemNotice(texts ? texts->GetText(3243) : std::string("No Text"), plat::core::Color3B(255, 162, 2), 6,
                     plat::core::Color3B(0, 0, 0), false, 3.0f, true);
}

// ---- Allowed address, tracking, log time, blocked user -------------------------------------------------

// 2908 in: bool allowed. A refusal asks the SDK layer for its own allowed-address check.
void CNetGame::OnCheckVornIp(CAr& ar, CObj2D*) {
    const bool allowed = ar.GetBool();
    if (netgame::ShortRead(ar, "address check") || allowed) return;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendCheckAllowIP();
}

// 2924 in: string event name | bool clear status. Only the Vorn edition tracks it; a name the SDK could
// not take is refused (one log line) and nothing is tracked.
void CNetGame::OnEventTracking(CAr& ar, CObj2D*) {
    const std::string name = ar.GetString();
    const bool clear = ar.GetBool();
    if (netgame::ShortRead(ar, "event tracking") || IpTarget() != IP_TARGET_VORN) return;
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk || !CTargetSDK::IsSdkText(name, kMaxTrackingNameBytes, "the tracking event name (2924)")) return;
    sdk->SetTrackingClearStatus(clear);
    sdk->SendTracking(name, 0);
}

// 2942 in: nothing; echoed at once.
void CNetGame::OnLogSyncTime(CAr&, CObj2D*) {
    SendLogSyncTime();
}

// 2925 in: nothing. The account is blocked: the publisher logs out, or the client goes back to the title.
void CNetGame::OnBlockUser(CAr&, CObj2D*) {
    const int target = IpTarget();
    CConfig* config = CConfig::GetInstance();
    const bool publisherLogout = target == IP_TARGET_CORVATINE || target == IP_TARGET_VORN ||
                                 target == IP_TARGET_QUINTARBROOK || (config && config->GetLoginType() == 1);
    if (publisherLogout) {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnLogout");
        return;
    }
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

// ---- Server moves -------------------------------------------------------------------------------------

// 20998 in: u8 result | when 4: string host | u16 game port | u16 chatting port. With an address stored
// (now or by an earlier answer) the client moves to the combination server.
void CNetGame::OnCombinationServerInfo(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    if (result == 4) {
        const std::string host = ar.GetString();
        const unsigned short game = ar.GetWord();
        const unsigned short chatting = ar.GetWord();
        if (netgame::ShortRead(ar, "combination server")) return;
        g_NetAccount.m_strCombinationAddress = host;
        g_NetAccount.m_nCombinationGamePort = game;
        g_NetAccount.m_nCombinationChattingPort = chatting;
    }
    if (g_NetAccount.m_strCombinationAddress.empty()) return;
    g_NetAccount.m_bCombinationMode = true;
    SendDisconnect();
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->SetMoverServer(true);
}

// 20999 in: nothing. The client leaves and reconnects (combination mode keeps its value).
void CNetGame::OnMoveGameServer(CAr&, CObj2D*) {
    SendDisconnect();
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->SetMoverServer(true);
}

// ---- Service-centre inquiries ---------------------------------------------------------------------------

// 3130 in: bool success.
void CNetGame::OnQuestionInsert(CAr& ar, CObj2D*) {
    const bool success = ar.GetBool();
    if (netgame::ShortRead(ar, "inquiry answer")) return;
    netgame::ShowOkBox(success ? LocalText("문의가 접수되었습니다.\n문의의 처리 상황은 [고객센터]-\n[내 문의 "
                                           "내역]에서 확인할 수 있습니다.")
                               : LocalText("문의가 접수를 실패했습니다."));
}

// 3131 in: u8 page | u8 n | n x (i32 id, i64 time, string title, string second text, u8 state) |
//          i32 total count. Five inquiries a page; an empty page changes nothing.
void CNetGame::OnQuestionSelectList(CAr& ar, CObj2D*) {
    const int page = ar.GetByte();
    const unsigned count = ar.GetByte();
    if (netgame::ShortRead(ar, "inquiry list") || count == 0) return;
    std::vector<QuestionAnswerInfo> entries;
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        QuestionAnswerInfo entry;
        entry.nId = ar.GetInt();
        entry.nTime = ar.GetInt64();
        entry.strTitle = ar.GetString();
        entry.strSecond = ar.GetString();
        entry.nState = ar.GetByte();
        entries.push_back(std::move(entry));
    }
    const int total = ar.GetInt();
    if (netgame::ShortRead(ar, "inquiry list")) return;
    int pages = total / 5 + (total % 5 != 0 ? 1 : 0);
    if (pages < 1) pages = 1;
    NetGameInquiries().ShowInquiryList(pages, page, entries);
}

// 3132 in: string first text | string second text.
void CNetGame::OnQuestionSelect(CAr& ar, CObj2D*) {
    std::string first = ar.GetString();
    std::string second = ar.GetString();
    if (netgame::ShortRead(ar, "inquiry")) return;
    NetGameInquiries().ShowInquiry(std::move(first), std::move(second));
}

// ---- World notices ------------------------------------------------------------------------------------

// 826 record: u32 master object id | string character key | u8 content type (6 pet, 4 and 8 servants).
void CNetGame::OnNPCInfo(CAr& ar, CObj2D* obj) {
    const unsigned master = ar.GetUnsigned();
    const std::string key = ar.GetString();
    const int type = ar.GetByte();
    if (netgame::ShortRead(ar, "mover information") || !obj) return;
    if (obj->GetClassType() != OBJTYPE_MOVER && obj->GetClassType() != OBJTYPE_USER) return;
    CMover2D* mover = static_cast<CMover2D*>(obj);
    mover->SetMasterId(master);
    mover->SetCharacterKey(key);
    mover->SetContentType(type);
}

// 855 record: u8 motion.
void CNetGame::OnControllerMotion(CAr& ar, CObj2D* obj) {
    const int motion = ar.GetByte();
    if (netgame::ShortRead(ar, "controller motion") || !obj) return;
    obj->SetMotion(motion, 0.0f);
}

// 856 record: bool active, for a trigger control.
void CNetGame::OnTriggerActivity(CAr& ar, CObj2D* obj) {
    auto* trigger = dynamic_cast<CTriggerController*>(obj);
    if (!trigger) return;
    const bool active = ar.GetBool();
    if (netgame::ShortRead(ar, "trigger activity")) return;
    trigger->SetActivity(active);
}

// 3174 in: nothing. The features start their week (the labyrinth areas their weekly hours).
void CNetGame::OnWeekResetProcess(CAr&, CObj2D*) {
    if (s_pfnWeekReset) s_pfnWeekReset();
}

// 954 in: nothing. Auto-hunt starts again (from off when it ran in its half mode).
void CNetGame::OnAutoHuntFlag(CAr&, CObj2D*) {
    CPlayerBot* bot = CPlayerBot::GetInstance();
    if (CAIAutoHunt::GetInstance()->IsAutoHuntingHalf()) bot->SetAutoHunt(false);
    bot->SetAutoHunt(true);
}

// 901 in: 3 x u16 the players of each race in the zone.
void CNetGame::OnRaceUserCount(CAr& ar, CObj2D*) {
    CZone2D* zone = CZone2D::GetInstance();
    if (!zone) return;
    int counts[3];
    for (int& count : counts) count = ar.GetWord();
    if (netgame::ShortRead(ar, "race head counts")) return;
    for (int race = 0; race < 3; ++race) zone->SetRaceUserCount(race, counts[race]);
}
