#include "net/NetChatting.h"

#include <map>
#include <new>
#include <utility>

#include "core/Singleton.h"
#include "data/Script.h"
#include "net/ChatService.h"
#include "net/ChatSpeaker.h"
#include "net/NetAccount.h"
#include "net/NetConfig.h"
#include "net/NetConnectListener.h"
#include "net/NetDispatch.h"
#include "net/NetGameBase.h"
#include "net/NetGameRequests.h"
#include "net/NetMsgHandler.h"
#include "net/NetPublisher.h"
#include "net/ZoneEffects.h"

CNetChatting* CNetChatting::m_pInstance = nullptr;
CNetChatting* CNetChattingInstance = nullptr;
TNetTargetMap<CNetChatting::NetTargetPair> CNetChatting::m_pfnEntries;

namespace {

constexpr unsigned kColourWhite = 0xFFFFFF;
constexpr unsigned kColourOwn = 0x00FF00;
constexpr unsigned kColourRace = 0xFF4040;
constexpr int kChatGeneral = 1;
constexpr int kChatRace = 13;

std::map<unsigned short, ChattingForward>& Forwards() {
    static std::map<unsigned short, ChattingForward> forwards;
    return forwards;
}

// Hands an announcement to the feature that registered its code.
void Forward(unsigned short code, CAr& ar) {
    const auto it = Forwards().find(code);
    if (it == Forwards().end() || !it->second) {
        CLogText::LogMobile(plat::core::kDebug, "chatting: message %u has no feature to take it", code);
        return;
    }
    it->second(ar);
}

} // namespace

void SetChattingForward(unsigned short nCode, ChattingForward pfnForward) {
    Forwards()[nCode] = pfnForward;
}

CNetChatting* CNetChatting::GetInstance() {
    if (!m_pInstance)
        CNetChattingInstance = MakeSingleton(m_pInstance, &CNetChatting::DestroyInstance,
                                             [] { return new (std::nothrow) CNetChatting(false); });
    return m_pInstance;
}

void CNetChatting::DestroyInstance() {
    CNetChattingInstance = nullptr;
    delete std::exchange(m_pInstance, nullptr);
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
        INetPublisher* publisher = GetNetPublisher();
        if (!publisher) {
            CLogText::LogMobile(plat::core::kError, "chatting: no edition to certify with");
            break;
        }
        NetGame().SendCertifyUser(publisher->GetAccount(), publisher->GetPassword(), g_NetAccount.GetSelectedServer(),
                                  publisher->GetToken());
        break;
    }
    case NETSYS_CLOSED:
        CNetGameBase::GetInstance()->Disconnect(true);
        CScript::SaveDisconnectLog(2);
        break;
    case NETSYS_CONNECT_FAILED:
        CNetGameBase::GetInstance()->Disconnect(true);
        CScript::SaveDisconnectLog(1);
        if (INetConnectListener* manager = GetNetConnectListener()) manager->OnGameServerConnectFailed();
        break;
    default: break;
    }
}

bool CNetChatting::ConnectToChattingServer(const std::string& host, int port) {
    if (port <= 0 || port > 0xFFFF) return false;
    if (!Connect(host.c_str(), static_cast<unsigned short>(port), BUFFER_LARGE, BUFFER_LARGE)) return false;
    INetConfig* config = GetNetConfig();
    SetKeepAlive(5.0, config ? config->GetKeepAliveTime() : 0);
    return true;
}

// ---- Chat lines -------------------------------------------------------------------------------------

// 543 out, plain: u32 object id | u16 level | string guild name | string name | string text |
//                 u8 language filter (0) | u8 race
void CNetChatting::SendChat(const std::string& text) {
    SChatSpeaker user;
    if (!GetChatSpeaker(user)) {
        CLogText::LogMobile(plat::core::kWarn, "chatting: no character to chat as");
        return;
    }
    SendPlainRequest(this, 543, user.nId, static_cast<unsigned short>(user.nLevel), GetChatGuildName().c_str(),
                     user.strName, text, uint8_t{0}, static_cast<unsigned char>(user.nRace));
}

// 599 out, plain: u32 object id | u8 race | string name | string text | i32 language filter (0)
void CNetChatting::SendRaceChat(const std::string& text) {
    SChatSpeaker user;
    if (!GetChatSpeaker(user)) {
        CLogText::LogMobile(plat::core::kWarn, "chatting: no character to chat as");
        return;
    }
    SendPlainRequest(this, 599, user.nId, static_cast<unsigned char>(user.nRace), user.strName, text, int32_t{0});
}

void CNetChatting::AddChatLine(const std::string& text, unsigned colour, int type, int value, const std::string& name,
                               unsigned senderId, int extra) {
    IChatSenders* senders = GetChatSenders();
    bool own = false;
    const bool inView = senders && senders->FindSender(senderId, own);
    if (inView && own) colour = kColourOwn;
    IChatService& chat = GetChatService();
    if (chat.IsblockUserChat(senderId, name.c_str())) return;
    const bool added =
        chat.AddChat(" : " + text, colour, type, value, name, 0, senderId, true, "", 0, extra, false, false);
    if (added && inView) senders->ShowBalloon(senderId, text);
}

// 543 in: string text | string sender name | u32 sender id | i32 value | u8 value
void CNetChatting::OnChat(CAr& ar) {
    std::string text = ar.GetString();
    if (INetPublisher* publisher = GetNetPublisher()) publisher->BlindIllegalText(text);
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
    SChatSpeaker user;
    if (!GetChatSpeaker(user) || user.nRace != race) return;
    std::string text = ar.GetString();
    if (INetPublisher* publisher = GetNetPublisher()) publisher->BlindIllegalText(text);
    const std::string name = ar.GetString();
    const int value = ar.GetInt();
    AddChatLine(text, kColourRace, kChatRace, value, name, senderId, race);
}

// ---- Announcements passed on ------------------------------------------------------------------------

// Each of these goes to the feature that registered its code (SetChattingForward).
#define CHATTING_FORWARD(handler, code)                                                                                \
    void CNetChatting::handler(CAr& ar) {                                                                              \
        Forward(code, ar);                                                                                             \
    }

CHATTING_FORWARD(OnSystemMessage, 21842)
CHATTING_FORWARD(OnSystemMessageEx, 863)
CHATTING_FORWARD(OnSystemMessageGM, 21844)
CHATTING_FORWARD(OnTextBroadCasting, 594)
CHATTING_FORWARD(OnTextBroadCastingLegacy, 2901)
CHATTING_FORWARD(OnAttendEventPropInfo, 2396)
CHATTING_FORWARD(OnSpecialAttendEventInfo, 2920)
CHATTING_FORWARD(OnDailyEventChangeInfo, 1813)
CHATTING_FORWARD(OnPlayTimeEventData, 2938)
CHATTING_FORWARD(OnEventExchangeList, 2916)
CHATTING_FORWARD(OnEventDungeonChangeList, 3221)
CHATTING_FORWARD(OnChargeEventData, 2880)
CHATTING_FORWARD(OnSiegeGuildName, 1391)
CHATTING_FORWARD(OnSiegeGuildLeaderUserId, 1393)
CHATTING_FORWARD(OnCashShopReLoad, 2054)
CHATTING_FORWARD(OnEnterPushAlarm, 2886)
CHATTING_FORWARD(OnFieldBossRespawn, 2155)
CHATTING_FORWARD(OnGuildChangeCreateCost, 1083)
CHATTING_FORWARD(OnAuctionContentsUse, 1799)
CHATTING_FORWARD(OnAuctionPriceReLoad, 1802)
CHATTING_FORWARD(OnAgitWarStatus, 2962)
CHATTING_FORWARD(OnAgitWarOccupyGuildInfo, 2965)
CHATTING_FORWARD(OnAgitWarStartGuildList, 2970)
CHATTING_FORWARD(OnDevilDungeonStartStatus, 3030)
CHATTING_FORWARD(OnDevilDungeonPropInfo, 3038)
CHATTING_FORWARD(OnTierWeekPointClear, 3072)
CHATTING_FORWARD(OnRaceStatus, 3078)
CHATTING_FORWARD(OnRaceTotalPoint, 3079)
CHATTING_FORWARD(OnRaceWinRace, 3086)
CHATTING_FORWARD(OnSpecialDungeonCreate, 3145)
CHATTING_FORWARD(OnHellgardenWarInfo, 3173)
CHATTING_FORWARD(OnBibleWarState, 3206)
CHATTING_FORWARD(OnBibleWarBIbleChange, 3208)
CHATTING_FORWARD(OnBibleWarChat, 3214)
CHATTING_FORWARD(OnBibleWarRegenTowerChange, 3209)
CHATTING_FORWARD(OnBibleWarBuffInfo, 3212)
CHATTING_FORWARD(OnBibleWarBossLive, 3198)
CHATTING_FORWARD(OnBibleWarUserPos, 3240)
CHATTING_FORWARD(OnText, 516)
CHATTING_FORWARD(OnDisableClientFunctions, 535)
CHATTING_FORWARD(OnEventBuffReset, 2162)
CHATTING_FORWARD(OnIntegrationEventUpdateEvent, 3057)
CHATTING_FORWARD(OnPunitiveForceEnterStatus, 3125)
CHATTING_FORWARD(OnPunitiveForceStart, 3127)
CHATTING_FORWARD(OnContentConfig, 3224)
CHATTING_FORWARD(OnCampaignEventTitleUpdate, 3235)
CHATTING_FORWARD(OnCampaignEventUpdate, 3236)
// The weekly reset goes to the game connection's handler of the same message.
CHATTING_FORWARD(OnWeekResetProcess, 3174)

#undef CHATTING_FORWARD

void CNetChatting::OnFieldBossEventBossAlram(CAr&) {}

void CNetChatting::OnAsyncTransporFever(CAr&) {}

void CNetChatting::OnVipDailyRewardList(CAr&) {}

// 3097: u8 weather kind
void CNetChatting::OnChangeWeather(CAr& ar) {
    const int kind = ar.GetByte();
    ZoneEffects().UpdateWeather(kind);
}
