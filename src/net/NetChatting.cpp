#include "net/NetChatting.h"

#include <new>

#include "app/shell/Config.h"
#include "core/DestroyInstance.h"
#include "app/shell/GameConfig.h"
#include "core/Script.h"
#include "dungeon/NetMsgDevilDungeon.h"
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/NetMsgLabyrinth.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/IntegrationEventChar.h"
#include "event/NetMsgChargeEvent.h"
#include "event/NetMsgReward.h"
#include "guild/Guild.h"
#include "guild/NetMsgGuild.h"
#include "net/NetAccount.h"
#include "net/NetDispatch.h"
#include "net/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "net/ZoneEffects.h"
#include "pvp/NetMsgAgitWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/NetMsgSiege.h"
#include "pvp/NetMsgTier.h"
#include "shop/NetMsgAuction.h"
#include "shop/NetMsgCashShop.h"
#include "social/ChatManager.h"
#include "system/NetMsgText.h"
#include "system/NetMsgUserAddInfo.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

CNetChatting* CNetChatting::m_pInstance = nullptr;
CNetChatting* CNetChattingInstance = nullptr;
TNetTargetMap<CNetChatting::NetTargetPair> CNetChatting::m_pfnEntries;

namespace {

constexpr unsigned kColourWhite = 0xFFFFFF;
constexpr unsigned kColourOwn = 0x00FF00;
constexpr unsigned kColourRace = 0xFF4040;
constexpr int kChatGeneral = 1;
constexpr int kChatRace = 13;

// The player's own character stands in a bible-war zone.
bool InBibleWarZone() {
    CUser2D* user = CUser2D::GetActiveUser();
    return user && user->GetZone() && user->GetZone()->IsBibleWar();
}

} // namespace

CNetChatting* CNetChatting::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = CNetChattingInstance = new (std::nothrow) CNetChatting(false);
        AddDestroyInstance(&CNetChatting::DestroyInstance);
    }
    return m_pInstance;
}

void CNetChatting::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}

void CNetChatting::ClearInstance() {
    m_pInstance = CNetChattingInstance = nullptr;
}

CNetChatting::CNetChatting(bool) : CNetMobile(false) {
    const std::pair<unsigned long, void (CNetChatting::*)(CAr&)> table[] = {
        {543, &CNetChatting::OnChat},
        {599, &CNetChatting::OnRaceChat},
        {21842, &CNetChatting::OnSystemMessage},
        {863, &CNetChatting::OnSystemMessageEx},
        {21844, &CNetChatting::OnSystemMessageGM},
        {535, &CNetChatting::OnDisableClientFunctions},
        {594, &CNetChatting::OnTextBroadCasting},
        {2396, &CNetChatting::OnAttendEventPropInfo},
        {2880, &CNetChatting::OnChargeEventData},
        {1391, &CNetChatting::OnSiegeGuildName},
        {1393, &CNetChatting::OnSiegeGuildLeaderUserId},
        {516, &CNetChatting::OnText},
        {2054, &CNetChatting::OnCashShopReLoad},
        {2162, &CNetChatting::OnEventBuffReset},
        {2886, &CNetChatting::OnEnterPushAlarm},
        {2155, &CNetChatting::OnFieldBossRespawn},
        {2901, &CNetChatting::OnTextBroadCastingLegacy},
        {2158, &CNetChatting::OnFieldBossEventBossAlram},
        {2592, &CNetChatting::OnAsyncTransporFever},
        {2920, &CNetChatting::OnSpecialAttendEventInfo},
        {1813, &CNetChatting::OnDailyEventChangeInfo},
        {1083, &CNetChatting::OnGuildChangeCreateCost},
        {1799, &CNetChatting::OnAuctionContentsUse},
        {2938, &CNetChatting::OnPlayTimeEventData},
        {2962, &CNetChatting::OnAgitWarStatus},
        {2965, &CNetChatting::OnAgitWarOccupyGuildInfo},
        {2970, &CNetChatting::OnAgitWarStartGuildList},
        {3030, &CNetChatting::OnDevilDungeonStartStatus},
        {1934, &CNetChatting::OnVipDailyRewardList},
        {3038, &CNetChatting::OnDevilDungeonPropInfo},
        {3057, &CNetChatting::OnIntegrationEventUpdateEvent},
        {3072, &CNetChatting::OnTierWeekPointClear},
        {3078, &CNetChatting::OnRaceStatus},
        {3079, &CNetChatting::OnRaceTotalPoint},
        {3086, &CNetChatting::OnRaceWinRace},
        {3097, &CNetChatting::OnChangeWeather},
        {3125, &CNetChatting::OnPunitiveForceEnterStatus},
        {3127, &CNetChatting::OnPunitiveForceStart},
        {1802, &CNetChatting::OnAuctionPriceReLoad},
        {3145, &CNetChatting::OnSpecialDungeonCreate},
        {3174, &CNetChatting::OnWeekResetProcess},
        {3173, &CNetChatting::OnHellgardenWarInfo},
        {2916, &CNetChatting::OnEventExchangeList},
        {3206, &CNetChatting::OnBibleWarState},
        {3214, &CNetChatting::OnBibleWarChat},
        {3208, &CNetChatting::OnBibleWarBIbleChange},
        {3209, &CNetChatting::OnBibleWarRegenTowerChange},
        {3212, &CNetChatting::OnBibleWarBuffInfo},
        {3198, &CNetChatting::OnBibleWarBossLive},
        {3240, &CNetChatting::OnBibleWarUserPos},
        {3221, &CNetChatting::OnEventDungeonChangeList},
        {3224, &CNetChatting::OnContentConfig},
        {3235, &CNetChatting::OnCampaignEventTitleUpdate},
        {3236, &CNetChatting::OnCampaignEventUpdate},
    };
    for (const auto& [code, handler] : table) m_pfnEntries[code] = NetTargetPair::Make(this, handler);
}

CNetChatting::~CNetChatting() = default;

CNetChatting::NetTargetPair CNetChatting::GetHandler(unsigned long code) {
    return NetFindTarget(m_pfnEntries, code);
}

void CNetChatting::UserMessageHandler(unsigned char* data, unsigned long len, unsigned) {
    CPacketException guard("Chat Packet Exception");
    NetDispatchPacket(m_pfnEntries, data, len, &guard, "chatting",
                      [](const NetTargetPair& entry, CAr& ar) { entry.Call(ar); });
}

void CNetChatting::SysMessageHandler(unsigned char* data, unsigned long len, unsigned) {
    if (!data || len < 2) return;
    const unsigned short code = static_cast<unsigned short>(data[0] | (data[1] << 8));
    switch (code) {
    case NETSYS_CONNECTED: {
        CTargetPublisher* publisher = CTargetPublisher::GetInstance();
        if (!publisher) {
            CLogText::LogMobile(plat::core::kError, "chatting: no edition to certify with");
            break;
        }
        g_NetGame.SendCertifyUser(publisher->GetAccount(), publisher->GetPassword(),
                                  g_NetAccount.GetSelectedServer(), publisher->GetToken());
        break;
    }
    case NETSYS_CLOSED:
        CNetGameBase::GetInstance()->Disconnect(true);
        CScript::SaveDisconnectLog(2);
        break;
    case NETSYS_CONNECT_FAILED:
        CNetGameBase::GetInstance()->Disconnect(true);
        CScript::SaveDisconnectLog(1);
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectFailureToGameServer();
        break;
    default:
        break;
    }
}

bool CNetChatting::ConnectToChattingServer(const std::string& host, int port) {
    if (port <= 0 || port > 0xFFFF) return false;
    if (!Connect(host.c_str(), static_cast<unsigned short>(port), BUFFER_LARGE, BUFFER_LARGE)) return false;
    CConfig* config = CConfig::GetInstance();
    SetKeepAlive(5.0, config ? config->GetKeepAliveTime() : 0);
    return true;
}

// ---- Chat lines -------------------------------------------------------------------------------------

// 543 out, plain: u32 object id | u16 level | string guild name | string name | string text |
//                 u8 language filter (0) | u8 race
void CNetChatting::SendChat(const std::string& text) {
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) {
        CLogText::LogMobile(plat::core::kWarn, "chatting: no character to chat as");
        return;
    }
    CGuild* guild = CGuild::GetInstance();
    CNetPlainRequest packet(this, 543);
    packet.PutUnsigned(user->GetId());
    packet.PutWord(static_cast<unsigned short>(user->GetLevel()));
    packet.PutString(guild->m_nGuildId != 0 ? guild->m_strName.c_str() : "");
    packet.PutString(user->GetName(true));
    packet.PutString(text);
    packet.PutByte(0);
    packet.PutByte(static_cast<unsigned char>(user->GetRace()));
    packet.Send();
}

// 599 out, plain: u32 object id | u8 race | string name | string text | i32 language filter (0)
void CNetChatting::SendRaceChat(const std::string& text) {
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user) {
        CLogText::LogMobile(plat::core::kWarn, "chatting: no character to chat as");
        return;
    }
    CNetPlainRequest packet(this, 599);
    packet.PutUnsigned(user->GetId());
    packet.PutByte(static_cast<unsigned char>(user->GetRace()));
    packet.PutString(user->GetName(true));
    packet.PutString(text);
    packet.PutInt(0);
    packet.Send();
}

void CNetChatting::AddChatLine(const std::string& text, unsigned colour, int type, int value,
                               const std::string& name, unsigned senderId, int extra) {
    CObj2D* sender = CIdMgr::GetInstance()->GetMover(senderId);
    if (sender && sender->IsActiveObj()) colour = kColourOwn;
    CChatManager* chat = CChatManager::GetInstance();
    if (!chat || chat->IsblockUserChat(senderId, name.c_str())) return;
    const bool added =
        chat->AddChat(" : " + text, colour, type, value, name, 0, senderId, true, "", 0, extra, false, false);
    if (added && sender) sender->SpeechBallon(text.c_str());
}

// 543 in: string text | string sender name | u32 sender id | i32 value | u8 value
void CNetChatting::OnChat(CAr& ar) {
    std::string text = ar.GetString();
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
        publisher->OnReplaceIlligalTextToBlind(text);
    const std::string name = ar.GetString();
    const unsigned senderId = ar.GetUnsigned();
    const int value = ar.GetInt();
    const int extra = ar.GetByte();
    AddChatLine(text, kColourWhite, kChatGeneral, value, name, senderId, extra);
}

// 599 in: i32 sender id | u8 race | then, for the receiver's own race only:
//         string text | string sender name | i32 value
void CNetChatting::OnRaceChat(CAr& ar) {
    const unsigned senderId = static_cast<unsigned>(ar.GetInt());
    const int race = ar.GetByte();
    CUser2D* user = CUser2D::GetActiveUser();
    if (!user || user->GetRace() != race) return;
    std::string text = ar.GetString();
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance())
        publisher->OnReplaceIlligalTextToBlind(text);
    const std::string name = ar.GetString();
    const int value = ar.GetInt();
    AddChatLine(text, kColourRace, kChatRace, value, name, senderId, race);
}

// ---- Announcements passed on ------------------------------------------------------------------------

#define CHATTING_FORWARD(handler, feature)                                                                   \
    void CNetChatting::handler(CAr& ar) {                                                                    \
        feature::GetInstance()->handler(ar, nullptr);                                                        \
    }

CHATTING_FORWARD(OnSystemMessage, CNetMsgText)
CHATTING_FORWARD(OnSystemMessageEx, CNetMsgText)
CHATTING_FORWARD(OnSystemMessageGM, CNetMsgText)
CHATTING_FORWARD(OnTextBroadCasting, CNetMsgText)
CHATTING_FORWARD(OnTextBroadCastingLegacy, CNetMsgText)
CHATTING_FORWARD(OnAttendEventPropInfo, CNetMsgReward)
CHATTING_FORWARD(OnSpecialAttendEventInfo, CNetMsgReward)
CHATTING_FORWARD(OnDailyEventChangeInfo, CNetMsgReward)
CHATTING_FORWARD(OnPlayTimeEventData, CNetMsgReward)
CHATTING_FORWARD(OnEventExchangeList, CNetMsgReward)
CHATTING_FORWARD(OnEventDungeonChangeList, CNetMsgReward)
CHATTING_FORWARD(OnChargeEventData, CNetMsgChargeEvent)
CHATTING_FORWARD(OnSiegeGuildName, CNetMsgSiege)
CHATTING_FORWARD(OnSiegeGuildLeaderUserId, CNetMsgSiege)
CHATTING_FORWARD(OnCashShopReLoad, CNetMsgCashShop)
CHATTING_FORWARD(OnEnterPushAlarm, CNetMsgUserAddInfo)
CHATTING_FORWARD(OnFieldBossRespawn, CNetMsgFieldBoss)
CHATTING_FORWARD(OnGuildChangeCreateCost, CNetMsgGuild)
CHATTING_FORWARD(OnAuctionContentsUse, CNetMsgAuction)
CHATTING_FORWARD(OnAuctionPriceReLoad, CNetMsgAuction)
CHATTING_FORWARD(OnAgitWarStatus, CNetMsgAgitWar)
CHATTING_FORWARD(OnAgitWarOccupyGuildInfo, CNetMsgAgitWar)
CHATTING_FORWARD(OnAgitWarStartGuildList, CNetMsgAgitWar)
CHATTING_FORWARD(OnDevilDungeonStartStatus, CNetMsgDevilDungeon)
CHATTING_FORWARD(OnDevilDungeonPropInfo, CNetMsgDevilDungeon)
CHATTING_FORWARD(OnTierWeekPointClear, CNetMsgTier)
CHATTING_FORWARD(OnRaceStatus, CNetMsgTier)
CHATTING_FORWARD(OnRaceTotalPoint, CNetMsgTier)
CHATTING_FORWARD(OnRaceWinRace, CNetMsgTier)
CHATTING_FORWARD(OnSpecialDungeonCreate, CNetMsgSpecialDungeon)
CHATTING_FORWARD(OnHellgardenWarInfo, CNetMsgLabyrinth)
CHATTING_FORWARD(OnBibleWarState, CNetMsgBibleWar)
CHATTING_FORWARD(OnBibleWarBIbleChange, CNetMsgBibleWar)

#undef CHATTING_FORWARD

// Bible-war messages that only mean something inside the bible-war zone.
#define CHATTING_FORWARD_IN_BIBLE_WAR(handler)                                                               \
    void CNetChatting::handler(CAr& ar) {                                                                    \
        if (InBibleWarZone()) CNetMsgBibleWar::GetInstance()->handler(ar, nullptr);                          \
    }

CHATTING_FORWARD_IN_BIBLE_WAR(OnBibleWarChat)
CHATTING_FORWARD_IN_BIBLE_WAR(OnBibleWarRegenTowerChange)
CHATTING_FORWARD_IN_BIBLE_WAR(OnBibleWarBuffInfo)
CHATTING_FORWARD_IN_BIBLE_WAR(OnBibleWarBossLive)
CHATTING_FORWARD_IN_BIBLE_WAR(OnBibleWarUserPos)

#undef CHATTING_FORWARD_IN_BIBLE_WAR

void CNetChatting::OnText(CAr& ar) {
    if (CUser2D::GetActiveUser()) CNetMsgText::GetInstance()->OnText(ar, nullptr);
}

// The servers switch client functions off through the game settings' bit set.
void CNetChatting::OnDisableClientFunctions(CAr& ar) {
    CGameConfig::GetInstance()->GetDisableFunctions().Serialize(ar);
}

void CNetChatting::OnEventBuffReset(CAr& ar) {
    if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->SerializeClient(ar);
}

void CNetChatting::OnFieldBossEventBossAlram(CAr&) {}

void CNetChatting::OnAsyncTransporFever(CAr&) {}

void CNetChatting::OnVipDailyRewardList(CAr&) {}

void CNetChatting::OnIntegrationEventUpdateEvent(CAr& ar) {
    CIntegrationEventChar::GetInstance()->SerializeClientEvent(ar);
}

// 3097: u8 weather kind
void CNetChatting::OnChangeWeather(CAr& ar) {
    const int kind = ar.GetByte();
    ZoneEffects().UpdateWeather(kind);
}

void CNetChatting::OnPunitiveForceEnterStatus(CAr& ar) {
    if (ZoneEffects().HasWeather())
        CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceEnterStatus(ar, nullptr);
}

void CNetChatting::OnPunitiveForceStart(CAr& ar) {
    if (ZoneEffects().HasWeather())
        CNetMsgPunitiveForce::GetInstance()->OnPunitiveForceStart(ar, nullptr);
}

void CNetChatting::OnWeekResetProcess(CAr& ar) {
    g_NetGame.OnWeekResetProcess(ar, nullptr);
}

// 3224: u8 flag
void CNetChatting::OnContentConfig(CAr& ar) {
    const bool on = ar.GetByte() != 0;
    if (CEventBuffMgr* buffs = CEventBuffMgr::GetInstance()) buffs->SetContentOpenSupport(on);
}

void CNetChatting::OnCampaignEventTitleUpdate(CAr& ar) {
    CCampaignEventManager::GetInstance()->SerializeCampaignEventDataTitle(ar);
}

void CNetChatting::OnCampaignEventUpdate(CAr& ar) {
    CCampaignEventManager::GetInstance()->SerializeCampaignEventDataList(ar);
}
