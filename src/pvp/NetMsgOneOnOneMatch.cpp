/*
 * Handles the messages of one-on-one duels: practice requests, results, rewards, rank and the
 * start of a fight. Values are read in wire order, checked by Cut, and then kept in
 * COneOnOneMatchInfo or applied directly to the player, the bot and the combat controls. A status
 * of 2 inside a duel zone turns automatic hunting and the controls on, and a result stops the
 * hunting and the character again. Practice requests wait in CWndAlramField, whose button answers
 * through the callback set at installation.
 */
#include "pvp/NetMsgOneOnOneMatch.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "edition/TargetSDK.h"
#include "features/PropOneOnOneMatch.h"
#include "hud/CombatUI.h"
#include "hud/SkillShortcut.h"
#include "menus/WndAlramField.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetGameBase.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "shell/Config.h"
#include "social/ChatBlock.h"
#include "world/MoverCommand.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {
CNetMsgOneOnOneMatch s_handler;

// Call this after the last read and before anything is stored: true means the message was short
// and the caller must return. The text completes the log line, as in "duel: a duel rank is cut
// short: dropped".
bool Cut(CAr& ar, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "duel: %s is cut short: dropped", what);
    return true;
}

} // namespace

CNetMsgOneOnOneMatch* CNetMsgOneOnOneMatch::GetInstance() {
    return &s_handler;
}

void CNetMsgOneOnOneMatch::AddMessage() {
    // 2850 and 2855 have no row because they are only sent: the answer to a practice request, and
    // the cancel.
    static const CNetGameBase::HandlerRow<CNetMsgOneOnOneMatch> kTable[] = {
        {2848, &CNetMsgOneOnOneMatch::OnOneOnOneMatchJoin},
        {2849, &CNetMsgOneOnOneMatch::OnOneOnOneMatchRequest},
        {2851, &CNetMsgOneOnOneMatch::OnOneOnOneMatchRankerInfo},
        {2852, &CNetMsgOneOnOneMatch::OnOneOnOneMatchEquipInfo},
        {2853, &CNetMsgOneOnOneMatch::OnOneOnOneMatchResult},
        {2854, &CNetMsgOneOnOneMatch::OnOneOnOneMatchGetReward},
        {2856, &CNetMsgOneOnOneMatch::OnOneOnOneMatchUpdateRank},
        {2857, &CNetMsgOneOnOneMatch::OnOneOnOneMatchStatus},
        {2858, &CNetMsgOneOnOneMatch::OnOneOnOneMatchRewardStatus},
        {2859, &CNetMsgOneOnOneMatch::OnOneOnOneMatchCountDown},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchRequest(CAr& ar, CObj2D*) {
    CWndAlramField* alarms = CWndAlramField::GetInstance();
    // One request at a time: another that comes while one waits is dropped unread.
    if (!alarms || !alarms->GetPracticeRequester().empty()) return;
    const std::string name = ar.GetString();
    if (Cut(ar, "a practice request")) return;
    const CChatBlock* blocks = CChatBlock::GetInstance();
    // A blocked player is refused at once under the same name, and the request never reaches the
    // alarm pane.
    if (blocks && blocks->IsBlock(name.c_str())) return SendOneOnOneMatchRequestBack(name, false);
    // The request waits for the player's answer by the button, for the duel table's request time.
    if (!alarms->TakePracticeRequest(name)) return;
    // The time is set only once the pane has taken the request. Without the table it is 0.
    const CPropOneOnOneMatch* table = CPropOneOnOneMatch::GetInstance();
    alarms->SetPracticeRequestTime(table ? table->GetRequestTime() : 0);
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchEquipInfo(CAr& ar, CObj2D*) {
    // These six values are not used, but the opponent's record starts right after them, so they
    // must be read in exactly this order and width.
    ar.GetInt();
    ar.GetId64();
    ar.GetInt();
    ar.GetInt();
    ar.GetInt();
    ar.GetString();
    if (Cut(ar, "a duel opponent")) return;
    // The record is read into a local user that is gone when the method returns, so nothing of it
    // reaches the zone.
    CUser2D opponent;
    opponent.SerializeInfo(ar);
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchResult(CAr& ar, CObj2D*) {
    int r[8];
    // All eight integers must be read to reach the flag behind them, though only the second and
    // third, r[1] and r[2], are kept.
    for (int& value : r) value = ar.GetInt();
    const bool matching = ar.GetBool();
    if (Cut(ar, "a duel result")) return;
    COneOnOneMatchInfo* duel = COneOnOneMatchInfo::GetInstance();
    duel->m_nValue2 = r[2];
    duel->m_nValue1 = r[1];
    duel->m_bFinished = true;
    duel->m_bMatching = matching;
    if (CWndAlramField* alarms = CWndAlramField::GetInstance()) alarms->SetVisibleOneOnOneMatchBtn(matching);
    CZone2D::SetSelectObj(nullptr);
    // Automatic hunting ends before the character's commands are cleared, so the bot is no longer
    // hunting when the stop is given.
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
    if (CUser2D* player = CUser2D::GetActiveUser()) {
        CMoverCommand* command = player->GetCommand();
        command->ClearAction();
        command->StopAutoAttack();
        command->CmdStop(CVector3(), -1);
    }
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchGetReward(CAr& ar, CObj2D*) {
    const bool daily = ar.GetBool();
    const bool weekly = ar.GetBool();
    if (Cut(ar, "a duel reward")) return;
    COneOnOneMatchInfo* duel = COneOnOneMatchInfo::GetInstance();
    // OnOneOnOneMatchRewardStatus writes the same two flags, so the message that arrives last
    // decides.
    duel->m_bDailyReward = daily;
    duel->m_bWeeklyReward = weekly;
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchUpdateRank(CAr& ar, CObj2D*) {
    const int rank = ar.GetInt();
    if (Cut(ar, "a duel rank")) return;
    COneOnOneMatchInfo::GetInstance()->m_nRank = rank;
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchStatus(CAr& ar, CObj2D*) {
    const int status = ar.GetInt();
    // Neither number is used. They are read so that the short-read test covers the whole message.
    ar.GetDWord();
    ar.GetDWord();
    if (Cut(ar, "a duel status")) return;
    CUser2D* player = CUser2D::GetActiveUser();
    CZone2D* zone = player ? player->GetZone() : nullptr;
    // Only status 2, received while the player stands in a duel instance, goes further. Any other
    // status, or the same one elsewhere, changes nothing.
    if (!zone || !zone->IsOneOnOneMatchInstance() || status != 2) return;
    // Each part of the screen is looked up and tested separately, so a missing one does not keep
    // the others from being switched on.
    if (CZoneLayer2D* layer = CZoneLayer2D::GetInstance()) layer->SetTouchableOneAndOne(true);
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(true);
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHuntBtnVisible();
    if (CSkillShortcut* shortcuts = CSkillShortcut::GetInstance()) shortcuts->setVisible(true);
    if (CCombatUI* combat = CCombatUI::GetInstance()) combat->setVisible(true);
    CConfig* config = CConfig::GetInstance();
    // The tracking event is sent for this one target only, and only after the fight has been set
    // up.
    if (config && config->m_eIPTarget == IP_TARGET_VORN)
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(std::string("Fight in Duel Tournament"), 0);
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchRewardStatus(CAr& ar, CObj2D*) {
    const int value = ar.GetInt();
    const bool daily = ar.GetBool();
    const bool weekly = ar.GetBool();
    if (Cut(ar, "a duel reward status")) return;
    COneOnOneMatchInfo* duel = COneOnOneMatchInfo::GetInstance();
    // This is the same field that a duel result fills from r[1], so either message replaces the
    // other's value.
    duel->m_nValue1 = value;
    duel->m_bDailyReward = daily;
    duel->m_bWeeklyReward = weekly;
}

void CNetMsgOneOnOneMatch::OnOneOnOneMatchCountDown(CAr&, CObj2D*) {
    // The countdown's content is not read. Its arrival alone ends automatic movement, while
    // automatic hunting is left as it is.
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
}

void CNetMsgOneOnOneMatch::SendOneOnOneMatchJoin(bool value) {
    SendRequest(GetNetManager(), 2848, value);
}

void CNetMsgOneOnOneMatch::SendOneOnOneMatchRequest(const std::string& name) {
    SendRequest(GetNetManager(), 2849, name);
}

void CNetMsgOneOnOneMatch::SendOneOnOneMatchRequestBack(const std::string& name, bool accept) {
    // The wire order is the reverse of the parameters: the answer goes first, then the name.
    SendRequest(GetNetManager(), 2850, accept, name);
}

void CNetMsgOneOnOneMatch::SendOneOnOneMatchRankerInfo(int value) {
    SendRequest(GetNetManager(), 2851, value);
}

// The argument is ignored and the request goes out without fields.
void CNetMsgOneOnOneMatch::SendOneOnOneMatchResult(int) {
    SendRequest(GetNetManager(), 2853);
}

void CNetMsgOneOnOneMatch::SendOneOnOneMatchGetReward(bool value) {
    SendRequest(GetNetManager(), 2854, value);
}

void CNetMsgOneOnOneMatch::SendOneOnOneMatchCancel() {
    SendRequest(GetNetManager(), 2855);
}

// ---- Installed by the floor list.
void InstallNetMsgOneOnOneMatch() {
    // The alarm pane's practice button answers through this handler.
    CWndAlramField::SetPracticeAnswer([](const std::string& name, bool accept) {
        // The player's own answer takes the same way out as the automatic refusal in
        // OnOneOnOneMatchRequest, so both produce message 2850.
        CNetMsgOneOnOneMatch::GetInstance()->SendOneOnOneMatchRequestBack(name, accept);
    });
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgOneOnOneMatch>(240);
}
