/*
 * Runs the install functions of the event features from a single entry point, InstallEventFloor.
 * The functions are declared here by hand rather than through headers, so a new feature needs both
 * a declaration and a call, and its definition must match the signature or the link fails.
 */
#include "event/EventInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAttendanceMgr();
void InstallCampaignEventManager();
void InstallConnectRewardMgr();
void InstallDungeonEventLink();
void InstallEventBuffMgr();
void InstallEventDungeonManager();
void InstallEventExchange();
void InstallGameNoticeLink();
void InstallGrowthRewardLink();
void InstallGuildRewardLink();
void InstallIntegrationEventChar();
void InstallItemEventLink();
void InstallMenuBarLink();
void InstallNetMsgCampaignEvent();
void InstallNetMsgChargeEvent();
void InstallNetMsgCollaboration();
void InstallNetMsgDailyMission();
void InstallNetMsgEventBuff();
void InstallNetMsgIntegrationEvent();
void InstallNetMsgReward();
void InstallPlayTimeEvent();
void InstallRaceMissionRewardLink();
void InstallRewardLinks();
void InstallRewardStateReset();
void InstallSpecialAttendEvent();
void InstallWndEventPopup();
void InstallWndEventPopupSupport();
void InstallWndRewardPopup();

// A function that is declared but not called still builds; its hooks simply stay unset. Without
// InstallEventExchange, for instance, nothing here would give the exchange login block its reader.
void InstallEventFloor() {
    InstallAttendanceMgr();
    InstallCampaignEventManager();
    InstallConnectRewardMgr();
    InstallDungeonEventLink();
    InstallEventBuffMgr();
    InstallEventDungeonManager();
    InstallEventExchange();
    InstallGameNoticeLink();
    InstallGrowthRewardLink();
    InstallGuildRewardLink();
    InstallIntegrationEventChar();
    InstallItemEventLink();
    InstallMenuBarLink();
    InstallNetMsgCampaignEvent();
    InstallNetMsgChargeEvent();
    InstallNetMsgCollaboration();
    InstallNetMsgDailyMission();
    InstallNetMsgEventBuff();
    InstallNetMsgIntegrationEvent();
    InstallNetMsgReward();
    InstallPlayTimeEvent();
    InstallRaceMissionRewardLink();
    InstallRewardLinks();
    // InstallEventExchange has already added its clear through AddRewardStateClear by now, so this
    // call must keep the clears registered before it.
    InstallRewardStateReset();
    InstallSpecialAttendEvent();
    InstallWndEventPopup();
    InstallWndEventPopupSupport();
    InstallWndRewardPopup();
}
