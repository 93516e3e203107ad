#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "net/NetMobile.h"
#include "net/NetTargetPair.h"

class CAr;

// The connection to the chatting server beside each game server. It carries chat lines both ways and
// the server-wide announcements, which it passes on to the feature handlers. Its "connected" is the
// signal to certify on the game connection; losing it (or failing to connect) drops the game
// connection too. A singleton made on first use.
class CNetChatting : public CNetMobile {
public:
    using NetTargetPair = TNetTargetPair<CAr&>;

    static CNetChatting* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    explicit CNetChatting(bool unused);
    ~CNetChatting() override;

    void SysMessageHandler(unsigned char* data, unsigned long len, unsigned) override;
    const char* ConnectionName() const override { return "chatting"; }
    void UserMessageHandler(unsigned char* data, unsigned long len, unsigned) override;

    static NetTargetPair GetHandler(unsigned long code);

    // Connects (keep-alive 5 s, the configuration's ping time-out); no waiting popup.
    bool ConnectToChattingServer(const std::string& host, int port);

    // Chat lines of the player, always plain (they carry what the player typed).
    void SendChat(const std::string& text);
    void SendRaceChat(const std::string& text);

    void OnChat(CAr& ar);
    void OnRaceChat(CAr& ar);
    void OnSystemMessage(CAr& ar);
    void OnSystemMessageEx(CAr& ar);
    void OnSystemMessageGM(CAr& ar);
    void OnDisableClientFunctions(CAr& ar);
    void OnTextBroadCasting(CAr& ar);
    void OnAttendEventPropInfo(CAr& ar);
    void OnChargeEventData(CAr& ar);
    void OnSiegeGuildName(CAr& ar);
    void OnSiegeGuildLeaderUserId(CAr& ar);
    void OnText(CAr& ar);
    void OnCashShopReLoad(CAr& ar);
    void OnEventBuffReset(CAr& ar);
    void OnEnterPushAlarm(CAr& ar);
    void OnFieldBossRespawn(CAr& ar);
    void OnTextBroadCastingLegacy(CAr& ar);
    void OnFieldBossEventBossAlram(CAr& ar);
    void OnAsyncTransporFever(CAr& ar);
    void OnSpecialAttendEventInfo(CAr& ar);
    void OnDailyEventChangeInfo(CAr& ar);
    void OnGuildChangeCreateCost(CAr& ar);
    void OnAuctionContentsUse(CAr& ar);
    void OnPlayTimeEventData(CAr& ar);
    void OnAgitWarStatus(CAr& ar);
    void OnAgitWarOccupyGuildInfo(CAr& ar);
    void OnAgitWarStartGuildList(CAr& ar);
    void OnDevilDungeonStartStatus(CAr& ar);
    void OnVipDailyRewardList(CAr& ar);
    void OnDevilDungeonPropInfo(CAr& ar);
    void OnIntegrationEventUpdateEvent(CAr& ar);
    void OnTierWeekPointClear(CAr& ar);
    void OnRaceStatus(CAr& ar);
    void OnRaceTotalPoint(CAr& ar);
    void OnRaceWinRace(CAr& ar);
    void OnChangeWeather(CAr& ar);
    void OnPunitiveForceEnterStatus(CAr& ar);
    void OnPunitiveForceStart(CAr& ar);
    void OnAuctionPriceReLoad(CAr& ar);
    void OnSpecialDungeonCreate(CAr& ar);
    void OnWeekResetProcess(CAr& ar);
    void OnHellgardenWarInfo(CAr& ar);
    void OnEventExchangeList(CAr& ar);
    void OnBibleWarState(CAr& ar);
    void OnBibleWarChat(CAr& ar);
    void OnBibleWarBIbleChange(CAr& ar);
    void OnBibleWarRegenTowerChange(CAr& ar);
    void OnBibleWarBuffInfo(CAr& ar);
    void OnBibleWarBossLive(CAr& ar);
    void OnBibleWarUserPos(CAr& ar);
    void OnEventDungeonChangeList(CAr& ar);
    void OnContentConfig(CAr& ar);
    void OnCampaignEventTitleUpdate(CAr& ar);
    void OnCampaignEventUpdate(CAr& ar);

    static CNetChatting* m_pInstance;

private:
    // Adds a received line to the chat log unless its sender is blocked, with a balloon over the sender.
    void AddChatLine(const std::string& text, unsigned colour, int type, int value, const std::string& name,
                     unsigned senderId, int extra);

    static TNetTargetMap<NetTargetPair> m_pfnEntries;
};

extern CNetChatting* CNetChattingInstance;

// What a feature does with an announcement the chatting connection passes on (the body after the code).
using ChattingForward = void (*)(CAr& ar);
// Tells the chatting connection which feature takes the announcement of nCode; each feature registers
// its own (a later registration of a code replaces the earlier one).
void SetChattingForward(unsigned short nCode, ChattingForward pfnForward);

// A static object in a feature's .cpp registers its announcements when the library loads.
class CChattingForwardRegistrar {
public:
    CChattingForwardRegistrar(std::initializer_list<std::pair<unsigned short, ChattingForward>> forwards) {
        for (const auto& [code, forward] : forwards) SetChattingForward(code, forward);
    }
};
