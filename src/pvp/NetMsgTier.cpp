/*
 * Handles the tier, race war, wanted list, help call and race mission messages of the game
 * connection and sends the matching requests. Incoming data goes first into shared state, such as
 * CTierPoint, CRaceMission, the wallet or the addressed player, and the open windows are refreshed
 * after that, so that they find the new values. Windows and HUD parts may be closed and are tested
 * before use. Callbacks registered by other features hear of tier and reward news, and the install
 * function at the end links menus and panels to the Send methods.
 */
#include "pvp/NetMsgTier.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "effects/HitEffect.h"
#include "features/PropLevelTable.h"
#include "features/PropRaceMission.h"
#include "hud/SkillShortcut.h"
#include "hud/UILayer.h"
#include "menus/WndConvenientMenu.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/TierPoint.h"
#include "pvp/TierPvP.h"
#include "pvp/WndTierPvPInfo.h"
#include "pvp/WndTierWindow.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/QuestHUD.h"
#include "questwindows/ChallengeLinks.h"
#include "questwindows/RaceMissionTab.h"
#include "render/AniSpritePack.h"
#include "shell/Resolution.h"
#include "shell/SystemNotice.h"
#include "social/ChatManager.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/HitDisplay.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {
CNetMsgTier s_handler;
// The three callbacks start null and are tested before each call, so the messages work with nobody
// registered.
CNetMsgTier::RaceMissionRewardHook s_pfnMissionReward = nullptr;
CNetMsgTier::TierInfoListener s_pfnTierInfo = nullptr;
CNetMsgTier::TierPointListener s_pfnTierPoint = nullptr;

constexpr unsigned kTierChatColour = 0xFFA201;

// The addressed object as a player, or null.
CUser2D* AddressedPlayer(CObj2D* obj) {
    // The class type is tested before the cast. Null comes back for a missing object as well as
    // for one that is not a player, so handlers need a single test.
    return obj && obj->GetClassType() == OBJTYPE_USER ? static_cast<CUser2D*>(obj) : nullptr;
}

// Without a chat manager the line is dropped.
void TierChatLine(const std::string& text) {
    if (CChatManager* chat = CChatManager::GetInstance())
        chat->AddChat(text, kTierChatColour, CHAT_SYSTEM, 0, "", 0, 0, false, "", 0, -1, false, false);
}

// NumberToComma is given unsigned values, so the sign is put in front by hand: -1234 becomes
// "-1,234". The callers pass an int or a widened int, so the negation cannot overflow.
std::string Comma(long long value) {
    return value < 0 ? "-" + NumberToComma(static_cast<unsigned long long>(-value))
                     : NumberToComma(static_cast<unsigned long long>(value));
}

} // namespace

// Like the two setters below, returns the callback it replaces, so a caller can put it back or
// call it from its own. One callback is held at a time, and null turns it off.
CNetMsgTier::RaceMissionRewardHook CNetMsgTier::SetRaceMissionRewardHook(RaceMissionRewardHook hook) {
    RaceMissionRewardHook before = s_pfnMissionReward;
    s_pfnMissionReward = hook;
    return before;
}

CNetMsgTier::TierInfoListener CNetMsgTier::SetTierInfoListener(TierInfoListener listener) {
    TierInfoListener before = s_pfnTierInfo;
    s_pfnTierInfo = listener;
    return before;
}

CNetMsgTier::TierPointListener CNetMsgTier::SetTierPointListener(TierPointListener listener) {
    TierPointListener before = s_pfnTierPoint;
    s_pfnTierPoint = listener;
    return before;
}

// The address of a static object, never null; the lambdas in InstallNetMsgTier rely on that.
CNetMsgTier* CNetMsgTier::GetInstance() {
    return &s_handler;
}

// Codes 3072, 3078, 3079 and 3086 also come through the chatting connection with a null object, so
// their handlers must not use the object.
void CNetMsgTier::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgTier> kTable[] = {
        {3060, &CNetMsgTier::OnTierWantedInfo},
        {3061, &CNetMsgTier::OnTierWantedMove},
        {3062, &CNetMsgTier::OnHelpCallBeforeZone},
        {3072, &CNetMsgTier::OnTierWeekPointClear},
        {3073, &CNetMsgTier::OnTierPoint},
        {3074, &CNetMsgTier::OnTierInfo},
        {3075, &CNetMsgTier::OnTierInfoAround},
        {3077, &CNetMsgTier::OnRaceInfo},
        {3078, &CNetMsgTier::OnRaceStatus},
        {3079, &CNetMsgTier::OnRaceTotalPoint},
        {3080, &CNetMsgTier::OnTierPvPAdd},
        {3081, &CNetMsgTier::OnTierWantedRegister},
        {3082, &CNetMsgTier::OnTierWantedList},
        {3083, &CNetMsgTier::OnTierWantedInfoAround},
        {3084, &CNetMsgTier::OnTierHelpCall},
        {3086, &CNetMsgTier::OnRaceWinRace},
        {3087, &CNetMsgTier::OnPushTierExpAdd},
        {3161, &CNetMsgTier::OnRaceMissionReward},
        {3162, &CNetMsgTier::OnRaceMissionChangeInfo},
        {3163, &CNetMsgTier::OnRaceMissionReset},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// CTierPoint reads the call first, and a false result leaves the menu untouched. With the menu
// closed the call stays in CTierPoint, where the help-call hooks read it.
void CNetMsgTier::OnTierHelpCall(CAr& ar, CObj2D*) {
    if (!CTierPoint::GetInstance()->SerializeHelpCall(ar)) return;
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHelpCall();
}

void CNetMsgTier::OnHelpCallBeforeZone(CAr& ar, CObj2D*) {
    if (!CTierPoint::GetInstance()->SerializeHelpCallBeforeZone(ar)) return;
    if (CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance()) menu->SetHelpCallBeforeZone();
}

// Answering ends the pending call: it is cleared as soon as the request is made, without waiting
// for a reply.
void CNetMsgTier::SendHelpCallBeforeZone(bool goBack) {
    SendRequest(GetNetManager(), 3062, goBack);
    CTierPoint::GetInstance()->ClearHelpCall();
}

void CNetMsgTier::SendTierHelpCall(bool first) {
    SendRequest(GetNetManager(), 3084, first);
}

void CNetMsgTier::SendTierWantedRegister(const std::string& name, unsigned long long id) {
    SendRequest(GetNetManager(), 3081, name, id);
}

void CNetMsgTier::OnRaceMissionChangeInfo(CAr& ar, CObj2D*) {
    // The body is a u16 index, a u16 count and a u8 state, 5 bytes. It is checked as a whole, so
    // ChangeInfo does not get a partly read record.
    if (ar.GetBytesLeft() < 5) {
        CLogText::LogMobile(plat::core::kInfo, "race mission change: %llu bytes, 5 needed: dropped", ar.GetBytesLeft());
        return;
    }
    const int index = ar.GetWord();
    const int count = ar.GetWord();
    const int state = ar.GetByte();
    // The index is read as an unsigned word, so only the upper bound needs a test; valid values
    // run from 0 to kSlots - 1.
    if (index >= CRaceMission::kSlots) {
        CLogText::LogMobile(plat::core::kInfo, "race mission change: index %d outside the %d slots: dropped", index,
                            CRaceMission::kSlots);
        return;
    }
    // The slot changes first, and the tab and the quest HUD are refreshed after it.
    CRaceMission::GetInstance()->ChangeInfo(index, count, state);
    if (CTabRaceMission* tab = CTabRaceMission::GetInstance()) tab->InitInfo();
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->UpdateStatus(nullptr, nullptr);
}

// After a reset the HUD's list is made anew with MakeNowQuestList, where a change of one slot only
// calls UpdateStatus.
void CNetMsgTier::OnRaceMissionReset(CAr&, CObj2D*) {
    CRaceMission::GetInstance()->Init();
    if (CTabRaceMission* tab = CTabRaceMission::GetInstance()) tab->InitInfo();
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->MakeNowQuestList();
}

// The hooks in InstallNetMsgTier send mode 0 to trace a mission and 1 to move to its field. The
// index is narrowed to 16 bits and the mode to 8.
void CNetMsgTier::SendRaceMissionNavTarget(int index, int mode) {
    SendRequest(GetNetManager(), 3164, static_cast<unsigned short>(index), static_cast<unsigned char>(mode));
}

void CNetMsgTier::SendRaceMissionActivity(int index) {
    SendRequest(GetNetManager(), 3160, static_cast<unsigned short>(index));
}

// The answer comes back under the same code to OnRaceMissionReward.
void CNetMsgTier::SendRaceMissionReward(int index) {
    SendRequest(GetNetManager(), 3161, static_cast<unsigned short>(index));
}

void CNetMsgTier::SendRaceMissionOut() {
    SendRequest(GetNetManager(), 3165);
}

void CNetMsgTier::OnTierWantedInfo(CAr& ar, CObj2D*) {
    // Read whole before any window opens: a body cut short shows nothing.
    CWantedTarget target;
    if (!ReadTierWantedTarget(ar, target)) return;
    if (!target.m_bOk) {
        // Nobody to show: an open window goes and the list is asked for again.
        if (CWndPvPWantedInfo* window = CWndPvPWantedInfo::GetInstance())
            window->SetTarget(target);
        else if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance())
            page->SendTierWantedList();
        return;
    }
    CWndPvPWantedInfo* window = CWndPvPWantedInfo::GetInstance();
    // An open window is reused. Otherwise the frame is made by its name, and the cast gives null
    // when none comes back or it is of another class; then nothing is shown.
    if (!window) window = dynamic_cast<CWndPvPWantedInfo*>(OPEN_UIFRAME("CWndPvPWantedInfo", 0, true, true));
    if (window) window->SetTarget(target);
}

// Whatever the result, the info window closes and an open page asks for a fresh list. Result 3
// alone adds an alert that the area cannot be moved to. A cut body changes nothing.
void CNetMsgTier::OnTierWantedMove(CAr& ar, CObj2D*) {
    const int result = ar.GetByte();
    if (ar.IsShortRead()) return;
    if (CRootLayer* root = CRootLayer::GetInstance()) root->DeleteFrame("CWndPvPWantedInfo");
    if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance()) page->SendTierWantedList();
    if (result == 3)
        CWndAlert::OpenWindow(
            LocalText("이동할 수 없는 지역입니다."), 1, [](CEvent*) {}, 300, 144, false, true, false, 0);
}

// The week's points and experience are both zeroed before the window is refreshed. The message
// itself is the signal; its body is not read.
void CNetMsgTier::OnTierWeekPointClear(CAr&, CObj2D*) {
    CTierPoint* tier = CTierPoint::GetInstance();
    tier->SetWeekPoint(0);
    tier->SetWeekExp(0);
    if (CWndTierWindow* window = CWndTierWindow::GetInstance()) window->UpdateWeekPoint();
}

// Carries two separate values: the new balance, used only for an addressed player with a wallet,
// and the week's points, stored from every complete message.
void CNetMsgTier::OnTierPoint(CAr& ar, CObj2D* obj) {
    const unsigned balance = ar.GetUnsigned();
    const unsigned weekly = ar.GetUnsigned();
    if (ar.IsShortRead()) return;
    CUser2D* player = AddressedPlayer(obj);
    CWallet* wallet = CWallet::GetInstance();
    if (player && wallet) {
        // Taken before SetTierValue overwrites it, since the message holds only the new total and
        // the gain or loss is worked out here.
        const int before = static_cast<int>(static_cast<uint32_t>(wallet->GetTierValue()));
        const int after = static_cast<int>(balance);
        wallet->SetTierValue(static_cast<uint64_t>(static_cast<int64_t>(after)));
        // The subtraction runs on unsigned values, where wrapping is defined, and the result is
        // read as signed. From 500 to 650 it gives 150, a gain; from 650 to 600 it gives -50, a
        // spending. A difference of 0 shows nothing.
        const int difference = static_cast<int>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before));
        CHitEffect* hits = CHitEffect::GetInstance();
        if (difference > 0) {
            if (hits)
                hits->AddBadge(player->GetPosition(), static_cast<uint32_t>(difference), CHitDisplay::HITCOLOR_GREEN);
            TierChatLine(LocalText("%s 계급 훈장을 획득하였습니다.", Comma(difference).c_str()));
            if (CSkillShortcut* bar = CSkillShortcut::GetInstance())
                bar->MessageBalloon(nullptr, CSkillShortcut::BALLOON_TIER_POINT, "+" + Comma(difference), 3.0f, false);
        } else if (difference < 0) {
            // Widened before the sign is turned, because the lowest int has no positive int
            // counterpart. For -50 the red badge and the text both get 50.
            const long long spent = -static_cast<long long>(difference);
            if (hits) hits->AddBadge(player->GetPosition(), static_cast<uint32_t>(spent), CHitDisplay::HITCOLOR_RED);
            ShowSystemText(LocalText("%s 계급 훈장을 사용되었습니다.", Comma(spent).c_str()));
        }
    }
    // Stored before the refreshes and the listener's call below, so they find the new points.
    CTierPoint::GetInstance()->SetWeekPoint(static_cast<int>(weekly));
    if (CWndTierWindow* window = CWndTierWindow::GetInstance()) window->UpdateWeekPoint();
    if (s_pfnTierPoint) s_pfnTierPoint();
    if (CTabTierInfo* page = CTabTierInfo::GetInstance()) page->UpdateWeekPoint();
    if (CWndTierWindow* window = CWndTierWindow::GetInstance()) window->UpdateWallet();
}

void CNetMsgTier::OnTierInfo(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CTierLevel& level = player->GetTierLevel();
    // Group and level are copied before the message is read. The reference stays on the live
    // level, so after SerializeInfo these copies hold the old tier for the comparison.
    const int group = level.GetGroup();
    const int step = level.GetLevel();
    CTierPoint::GetInstance()->SerializeInfo(ar);
    if (ar.IsShortRead()) return;
    if (s_pfnTierInfo) s_pfnTierInfo();
    if (CTabTierInfo* page = CTabTierInfo::GetInstance()) {
        page->UpdateInfo();
        page->UpdatePanel(0);
    }
    if (CWndTierWindow* window = CWndTierWindow::GetInstance()) window->UpdateWeekPoint();
    // With neither part changed the work ends here. From group 1 level 3 to group 2 level 1, the
    // pair 1 and 3 is stored as the before values and TierUpAni gets 1.
    if (level.GetGroup() == group && level.GetLevel() == step) return;
    level.SetBeforeGroup(group);
    level.SetBeforeLevel(step);
    if (CUILayer* layer = CUILayer::GetInstance()) layer->TierUpAni(level.GetLevel());
}

// Works on whichever player the message is addressed to; the title is updated after the new tier
// is read. For any other object the body stays unread.
void CNetMsgTier::OnTierInfoAround(CAr& ar, CObj2D* obj) {
    CUser2D* player = AddressedPlayer(obj);
    if (!player) return;
    player->GetTierLevel().SerializeClient(ar);
    player->UpdateTitle();
}

// The code is registered, but its body is ignored.
void CNetMsgTier::OnRaceInfo(CAr&, CObj2D*) {}

void CNetMsgTier::OnRaceStatus(CAr& ar, CObj2D*) {
    CTierPoint::GetInstance()->SerializeClientRaceWar(ar);
}

void CNetMsgTier::OnRaceTotalPoint(CAr& ar, CObj2D*) {
    CTierPoint::GetInstance()->SerializeTotalPoint(ar);
}

void CNetMsgTier::OnTierPvPAdd(CAr& ar, CObj2D*) {
    // The record follows one leading byte. The length is checked before AddPvP reads, so a short
    // record is not handed on.
    if (ar.GetBytesLeft() < 1 + CTierPvP::kRecordBytes) {
        CLogText::LogMobile(plat::core::kInfo, "tier: a PvP record (3080) of %llu bytes: dropped", ar.GetBytesLeft());
        return;
    }
    if (CTierPvP* pvp = CTierPvP::GetInstance()) pvp->AddPvP(ar);
}

// The answer serves only as a signal: an open page asks for the whole list again and no entry is
// added here.
void CNetMsgTier::OnTierWantedRegister(CAr&, CObj2D*) {
    if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance()) page->SendTierWantedList();
}

void CNetMsgTier::OnTierWantedList(CAr& ar, CObj2D*) {
    if (CTabTierPvPInfo* page = CTabTierPvPInfo::GetInstance()) {
        page->OnTierWantedList(ar);
        return;
    }
    // No page to show it: checked and dropped.
    int pages = 0, page = 0;
    std::vector<CWantedInfo> entries;
    ReadTierWantedList(ar, pages, page, entries);
}

void CNetMsgTier::OnTierWantedInfoAround(CAr& ar, CObj2D* obj) {
    CUser2D* player = AddressedPlayer(obj);
    if (!player) return;
    const bool wanted = ar.GetBool();
    if (ar.IsShortRead()) return;
    // The flag is stored before the label is updated, so the label finds the new state.
    player->SetTierWanted(wanted);
    player->UpdateWantedLabel();
}

// Shows the victory picture only when the winning race is the player's own; otherwise the message
// has no effect.
void CNetMsgTier::OnRaceWinRace(CAr& ar, CObj2D*) {
    CUser2D* player = CUser2D::GetActiveUser();
    CUILayer* layer = CUILayer::GetInstance();
    if (!player || !layer) return;
    const int race = ar.GetByte();
    if (ar.IsShortRead() || race != player->GetRace()) return;
    CAniSpritePack* win = CFactoryControl::MakeAniSpritePack(
        MakePathWithDir(PrefixPath::gui, "anisprite/tribe_win.bin"), 0.2f, false, true, true);
    if (!win) return;
    // With the anchor in the middle of the picture, the position below centres it whatever its
    // size.
    win->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    win->setPosition(g_uiResolution.GetCenter());
    layer->addChild(win, 900);
}

// The gain is only announced here, not added to a total: 1200 appears as "+1,200". Without the
// shortcut bar the chat line is left out too, while an open tier page is still renewed.
void CNetMsgTier::OnPushTierExpAdd(CAr& ar, CObj2D* obj) {
    if (!AddressedPlayer(obj)) return;
    const int gain = ar.GetInt();
    if (ar.IsShortRead()) return;
    if (CTabTierInfo* page = CTabTierInfo::GetInstance()) page->MakePanelFrame();
    CSkillShortcut* bar = CSkillShortcut::GetInstance();
    if (!bar) return;
    TierChatLine(LocalText("계급 경험치 %s를 획득하였습니다.", Comma(gain).c_str()));
    bar->MessageBalloon(nullptr, CSkillShortcut::BALLOON_TIER_EXP, "+" + Comma(gain), 3.0f, false);
}

// Pieces the reward together for the callback. The message gives the mission's index and the tier
// experience; the rest comes from the local mission and level tables. An index without a record
// ends the method before the callback.
void CNetMsgTier::OnRaceMissionReward(CAr& ar, CObj2D*) {
    const int index = ar.GetWord();
    const int tierExp = ar.GetInt();
    if (ar.IsShortRead()) return;
    CPropRaceMission* missions = CPropRaceMission::GetInstance();
    const PropRaceMission* record = missions ? missions->GetRaceMission(index) : nullptr;
    if (!record) return;
    std::vector<std::pair<int, int>> items;
    // An item counts only with both an id and an amount, so the list holds one entry or none.
    if (record->rewardItem != 0 && record->rewardCount != 0)
        items.emplace_back(static_cast<int>(record->rewardItem), static_cast<int>(record->rewardCount));
    int exp = 0;
    CUser2D* player = CUser2D::GetActiveUser();
    CPropLevelTable* levels = CPropLevelTable::GetInstance();
    // The base value for the player's level times the mission's factor, cut to a whole number: a
    // base of 333 and a factor of 0.5 give 166. It stays 0 without a positive factor, a player, a
    // level table or a row for the level.
    if (record->expFactor > 0 && player && levels)
        if (const PropQuestReward* row = levels->GetPropQuestReward(player->GetLevel()))
            exp = static_cast<int>(static_cast<float>(row->values[PropQuestReward::kExpBase]) * record->expFactor);
    if (s_pfnMissionReward)
        s_pfnMissionReward(items, static_cast<int>(record->gold), exp, static_cast<int>(record->tierPoints), tierExp);
}

// The answer comes back under the same code to OnTierWantedInfo, which fills or opens the window.
void CNetMsgTier::SendTierWantedInfo(unsigned long long target) {
    SendRequest(GetNetManager(), 3060, target);
}

// OnTierWantedMove closes the info window once the answer arrives, so the window stays up until
// then.
void CNetMsgTier::SendTierWantedMove(unsigned long long target) {
    SendRequest(GetNetManager(), 3061, target);
}

void CNetMsgTier::SendRaceInfo() {
    SendRequest(GetNetManager(), 3077);
}

// Pages count from 1, and a smaller number is raised: page 0 asks for page 1. The filter goes out
// before the page, the reverse of the parameter order.
void CNetMsgTier::SendTierWantedList(int page, bool filter) {
    SendRequest(GetNetManager(), 3082, filter, page < 1 ? 1 : page);
}

// Either answer ends the pending call: a refusal clears it before the request goes out, an
// acceptance after it.
void CNetMsgTier::SendTierHelpCallMove(bool move) {
    if (!move) CTierPoint::GetInstance()->ClearHelpCall();
    SendRequest(GetNetManager(), 3085, move);
    if (move) CTierPoint::GetInstance()->ClearHelpCall();
}

// ---- Installed by the floor list.
void InstallNetMsgTier() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgTier>(380);
    // The tracker's race-mission rows ask the way through the tier messages.
    {
        CRaceMissionTracePanel::SetNavTargetSender(
            [](int index, int mode) { CNetMsgTier::GetInstance()->SendRaceMissionNavTarget(index, mode); });
        // Starts from the hooks already in place and writes the whole set back, so those set
        // elsewhere survive; a fresh set would drop them.
        ChallengeHooks hooks = GetChallengeHooks();
        hooks.acceptRaceMission = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionActivity(index); };
        hooks.claimRaceMission = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionReward(index); };
        // Tracing and moving share one request and differ only in the mode, 0 here and 1 for the
        // move.
        hooks.traceRaceMission = [](int index) { CNetMsgTier::GetInstance()->SendRaceMissionNavTarget(index, 0); };
        hooks.leaveRaceMissionField = [] { CNetMsgTier::GetInstance()->SendRaceMissionOut(); };
        hooks.moveToRaceMissionField = [](int index) {
            CNetMsgTier::GetInstance()->SendRaceMissionNavTarget(index, 1);
        };
        // Worked out anew at each call, and 0 when there is no active player.
        hooks.battlePower = [] {
            CUser2D* player = CUser2D::GetActiveUser();
            return player ? g_BattleMatchMgr.CalcBattleAttr(player) : 0;
        };
        SetChallengeHooks(hooks);
    }
    // The quick menu's help-call button reads and answers the pending call through the tier state.
    {
        // Unlike the challenge hooks above, this set starts empty and does not take over hooks
        // installed earlier.
        CWndConvenientMenu::HelpCallHooks hooks{};
        // Gives the menu a snapshot of the call. The remaining time is read from the timer at this
        // moment, so the menu has to ask again to follow the countdown.
        hooks.get = [] {
            const CTierHelpCall& call = CTierPoint::GetInstance()->GetTierHelpCall();
            CWndConvenientMenu::HelpCallView view;
            view.nState = call.m_nState;
            view.nZone = call.m_nZoneId;
            view.bVariant = call.m_bVariant;
            view.dReturnLeft = call.m_ReturnTimer.GetRemainingTime();
            return view;
        };
        hooks.clear = [] { CTierPoint::GetInstance()->ClearHelpCall(); };
        // SendHelpCallBeforeZone clears the call itself, so the menu needs no separate clear after
        // answering.
        hooks.answerReturn = [](bool goBack) { CNetMsgTier::GetInstance()->SendHelpCallBeforeZone(goBack); };
        CWndConvenientMenu::SetHelpCallHooks(hooks);
    }
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {3072, [](CAr& ar) { CNetMsgTier::GetInstance()->OnTierWeekPointClear(ar, nullptr); }},
        {3078, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceStatus(ar, nullptr); }},
        {3079, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceTotalPoint(ar, nullptr); }},
        {3086, [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceWinRace(ar, nullptr); }},
    });
}
