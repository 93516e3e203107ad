/*
 * Applies the arena's messages to the records in g_BattleMatchMgr and to the arena windows, and
 * sends the arena's requests. A typical handler reads its values, checks for a short body, writes
 * the manager and then refreshes a window. What is stored this way steers later requests: the
 * match parameter goes back out when a battle is skipped, and the week reward flag decides whether
 * a claim is sent. The ranking is the exception, as its window reads the message itself.
 */
#include "pvp/NetMsgBattleMatch.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropMover.h"
#include "login/WndLoading.h"
#include "maps/GameNoticeMng.h"
#include "menus/WndAlramField.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetGameBase.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "pvp/WndBattleMatch.h"
#include "pvp/WndBattleMatchScreens.h"
#include "pvp/WndBattleRanking.h"
#include "pvp/WndBattleResult.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

namespace {
CNetMsgBattleMatch s_handler;

constexpr int kWeekRewardNotice = CBattleMatchMgr::kWeekRewardNotice;

// Belongs after a handler's last read and before its first write: once a read has run past the
// end, the values are not what was sent.
bool Cut(CAr& ar, const char* what) {
    if (!ar.IsShortRead()) return false;
    CLogText::LogMobile(plat::core::kInfo, "arena: %s is cut short: dropped", what);
    return true;
}
} // namespace

CNetMsgBattleMatch* CNetMsgBattleMatch::GetInstance() {
    return &s_handler;
}

void CNetMsgBattleMatch::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgBattleMatch> kTable[] = {
        {2600, &CNetMsgBattleMatch::OnDailyRewardUpdate},         {2601, &CNetMsgBattleMatch::OnWeeklyRewardUpdate},
        {2608, &CNetMsgBattleMatch::OnBattleMatchInfo},           {2609, &CNetMsgBattleMatch::OnBattleMatchState},
        {2610, &CNetMsgBattleMatch::OnBattleMatchWindowInfo},     {2612, &CNetMsgBattleMatch::OnBattleMatchResult},
        {2614, &CNetMsgBattleMatch::OnBattleMatchUpdateAttrBase}, {2616, &CNetMsgBattleMatch::OnBattleMatchWeekReward},
        {2617, &CNetMsgBattleMatch::OnBattleMatchAttr},           {2618, &CNetMsgBattleMatch::OnBattleRank},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgBattleMatch::OnDailyRewardUpdate(CAr& ar, CObj2D*) {
    const bool daily = ar.GetBool();
    if (Cut(ar, "a daily reward")) return;
    if (COneOnOneMatchInfo* duel = COneOnOneMatchInfo::PeekInstance()) duel->m_bDailyReward = daily;
}

void CNetMsgBattleMatch::OnWeeklyRewardUpdate(CAr& ar, CObj2D*) {
    const bool arena = ar.GetBool();
    const bool duel = ar.GetBool();
    if (Cut(ar, "a weekly reward")) return;
    // The record may be missing. The flag is then not kept and the alarm button is set to hidden
    // below, though the notice is still raised.
    BattleUserInfo* mine = g_BattleMatchMgr.GetMyBattleMatchInfo();
    if (mine) mine->m_bWeekReward = arena;
    // Only true raises the notice; false does not call for it to be taken back.
    if (arena)
        if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(kWeekRewardNotice, true);
    if (COneOnOneMatchInfo* info = COneOnOneMatchInfo::PeekInstance()) info->m_bWeeklyReward = duel;
    if (CWndAlramField* alarms = CWndAlramField::GetInstance())
        alarms->SetVisibleBattleMatchRewardAlarmBtn(mine && mine->m_bWeekReward);
}

void CNetMsgBattleMatch::OnBattleMatchInfo(CAr& ar, CObj2D*) {
    BattleUserInfo mine;
    mine.Read(ar);
    const int param = ar.GetInt();
    const bool computer = ar.GetBool();
    int moverIndex = 0;
    int value = 0;
    BattleUserInfo other;
    // The flag decides the layout of the tail: two integers and a string for a computer opponent,
    // a second full record for a player. Both branches consume their part completely before the
    // shared Cut check.
    if (computer) {
        moverIndex = ar.GetInt();
        value = ar.GetInt();
        ar.GetString();
    } else {
        other.Read(ar);
    }
    if (Cut(ar, "a match info")) return;
    // Own record and parameter are stored for either kind of opponent, even when the computer
    // opponent turns out to be unknown.
    g_BattleMatchMgr.SetMyBattleMatchInfo(mine);
    g_BattleMatchMgr.SetMatchParam(param);
    if (!computer) {
        g_BattleMatchMgr.SetOtherBattleMatchInfo(other);
    } else {
        CPropMover* movers = CPropMover::GetInstance();
        // A computer opponent the monster table does not know leaves the opponent shown before.
        if (const PropMover* prop = movers ? movers->GetPropMover(moverIndex) : nullptr) {
            // No record is sent for a computer opponent, so one is built: name and level from the
            // monster table, the received value in m_nExtra1.
            BattleUserInfo bot;
            bot.m_nLevel = prop->level;
            bot.m_nExtra1 = value;
            bot.m_strName = prop->name;
            g_BattleMatchMgr.SetOtherBattleMatchInfo(bot);
        }
    }
    // Comes last, so the loading screen is set up after the records are stored. The cast passes
    // over a loading screen of another type.
    if (CWndLoading* loading = CWndLoading::GetInstance())
        if (auto* screen = dynamic_cast<CWndBattleMatchLoading*>(loading->GetBattleLoading())) screen->OnInitWindow();
}

void CNetMsgBattleMatch::OnBattleMatchState(CAr& ar, CObj2D*) {
    const int state = ar.GetInt();
    if (Cut(ar, "a match state")) return;
    g_BattleMatchMgr.SetBattleMatchState(state);
}

void CNetMsgBattleMatch::OnBattleMatchWindowInfo(CAr& ar, CObj2D*) {
    ar.GetInt();
    BattleUserInfo mine;
    mine.Read(ar);
    ar.GetInt();
    if (Cut(ar, "a window info")) return;
    // InitWindow is handed no data, so the record has to be in the manager before the lobby is set
    // up again.
    g_BattleMatchMgr.SetMyBattleMatchInfo(mine);
    if (CWndBattleMatch* lobby = CWndBattleMatch::GetInstance()) lobby->InitWindow();
}

void CNetMsgBattleMatch::OnBattleMatchResult(CAr& ar, CObj2D*) {
    // The cast makes the result a signed 16-bit number whatever type GetShort returns: the bits
    // 0xFFFF become -1.
    const int result = static_cast<short>(ar.GetShort());
    CWndBattleResultBase::Values values{};
    for (int& v : values) v = ar.GetInt();
    if (Cut(ar, "a match result")) return;
    // The start window is closed for any result, including those that open no result window.
    if (CWndBattleMatchStart::GetInstance())
        if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndBattleMatchStart");
    // Results other than 1 and 2 give a null name and open nothing, yet the bot's auto hunt below
    // is still stopped.
    const char* name = result == 1 ? "CWndBattleResultWin" : result == 2 ? "CWndBattleResultLose" : nullptr;
    if (name)
        if (auto* window = dynamic_cast<CWndBattleResultBase*>(OPEN_UIFRAME(name, 0, true, true)))
            window->SetBattleMatchResult(result, values);
    if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoHunt(false);
}

void CNetMsgBattleMatch::OnBattleMatchUpdateAttrBase(CAr& ar, CObj2D* obj) {
    const int value = ar.GetInt();
    if (Cut(ar, "a battle-power base")) return;
    // static_cast does no check of its own, so the class type test is what makes it valid. A
    // message addressed to no object or to another kind is read and ignored.
    if (obj && obj->GetClassType() == OBJTYPE_USER) static_cast<CUser2D*>(obj)->SetBattleMatchAttrBase(value);
}

void CNetMsgBattleMatch::OnBattleMatchWeekReward(CAr& ar, CObj2D*) {
    const bool reward = ar.GetBool();
    if (Cut(ar, "a week reward")) return;
    // SendBattleMatchWeekReward tests this flag, so while it is false no claim goes out.
    if (BattleUserInfo* mine = g_BattleMatchMgr.GetMyBattleMatchInfo()) mine->m_bWeekReward = reward;
}

void CNetMsgBattleMatch::OnBattleMatchAttr(CAr& ar, CObj2D*) {
    ar.GetInt();
}

void CNetMsgBattleMatch::OnBattleRank(CAr& ar, CObj2D*) {
    // The window is looked up again after opening, because the open may fail. The stream goes to
    // the window directly, so any check for a short body is up to InitInfo.
    if (!CWndBattle03Ranking::GetInstance()) OPEN_UIFRAME("CWndBattle03Ranking", 0, true, true);
    // Without the window the body goes unread: the frame's length covers it.
    if (CWndBattle03Ranking* ranking = CWndBattle03Ranking::GetInstance()) ranking->InitInfo(ar);
}

void CNetMsgBattleMatch::SendBattleMatchWindowInfo() {
    SendRequest(GetNetManager(), 2610);
}

void CNetMsgBattleMatch::SendBattleMatchStart() {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    // A missing contents manager counts as closed, so no start request is sent.
    if (!contents || !contents->IsOpen(CBattleMatchMgr::kArenaContent, true)) return;
    SendRequest(GetNetManager(), 2611);
}

void CNetMsgBattleMatch::SendBattleMatchResult() {
    // The mark is set before the request leaves, so a zone change that follows finds it. A missing
    // menu does not hold the request back.
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetReopenBattleMatch(true);
    SendRequest(GetNetManager(), 2612);
}

void CNetMsgBattleMatch::SendBattleMatchBattleSkip() {
    // Returns the parameter stored by the last match info, so that message has to arrive before a
    // skip carries a meaningful value.
    SendRequest(GetNetManager(), 2613, g_BattleMatchMgr.GetMatchParam());
}

void CNetMsgBattleMatch::SendUpdateBattleAttrAchievement() {
    SendRequest(GetNetManager(), 2615);
}

void CNetMsgBattleMatch::SendBattleMatchWeekReward() {
    const BattleUserInfo* mine = g_BattleMatchMgr.GetMyBattleMatchInfo();
    // Without a record, or with the flag down, the claim ends here without a request.
    if (!mine || !mine->m_bWeekReward) return;
    SendRequest(GetNetManager(), 2616);
}

void CNetMsgBattleMatch::SendBattleMatchAttr(unsigned long long id) {
    SendRequest(GetNetManager(), 2617, id);
}

void CNetMsgBattleMatch::SendBattleRank(int tab) {
    // Goes out as one byte, so tab has to lie between 0 and 255 to arrive unchanged.
    SendRequest(GetNetManager(), 2618, static_cast<unsigned char>(tab));
}

// ---- Installed by the floor list.
void InstallNetMsgBattleMatch() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgBattleMatch>(80);
    // The quick menu's combat-power achievements are reported through the battle-match messages.
    CWndConvenientMenu::SetAttackPowerAchievementSender(
        [] { CNetMsgBattleMatch::GetInstance()->SendUpdateBattleAttrAchievement(); });
}
