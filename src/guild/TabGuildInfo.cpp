/*
 * Fills the guild page from the shared CGuild and CGuildManager state and turns its buttons into
 * windows or server requests. UpdateStatus can be called again whenever that state changes, while
 * SetUiAuth separately decides which buttons the player's rank may see. A change of join mode is a
 * round trip: SetAutoJoin sends it and covers the page with a wait layer, and OnAutoJoin removes
 * the layer and shows the new mode. Leaving and disbanding go through a question first, and the
 * request is sent only on OK. The small editor at the end sends one text and closes.
 */
#include "guild/TabGuildInfo.h"

#include "controls/LabelControl.h"
#include "controls/ProgressBar.h"
#include "controls/RadioControl.h"
#include "controls/TextBox.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/GuildMark.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "guild/TabGuildMember.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildNameChange.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildInfo, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildInfoChange, CFrameLayer)

namespace {

// A missing button, or one without a label, is passed over, so callers need not check that the
// frame has the control.
void Caption(CFrameLayer* frame, int id, const std::string& text) {
    if (auto* button = frame->Control<CButtonControl>(id))
        if (CLabel* label = button->GetLabel()) label->setString(text);
}

// A missing member or table counts as not holding the content, so a button gated by this stays
// hidden rather than shown by mistake.
bool Holds(const CGuildMember* self, int content) {
    const CPropGuild* table = CPropGuild::GetInstance();
    return self && table && table->IsUseContent(self->m_nAuthority, content);
}

// The Korean words (free, approval) are keys for LocalText, so callers pass the result through it
// before showing it.
const char* JoinModeKey(bool freeJoin) {
    return freeJoin ? "자유" : "승인";
}

// Which windows the buttons open by class name.
const struct {
    // OnButtonClick searches this table before its own taps, so an id listed in both would only
    // open the window. The class names are plain strings, which the compiler does not check
    // against the classes.
    int id;
    const char* window;
} kOpeners[] = {
    {CTabGuildInfo::kNoticeEdit, "CWndNoticeModify"},     {CTabGuildInfo::kInvite, "CWndGuildInvitation"},
    {CTabGuildInfo::kDonate, "CWndMainGuildDonatePopup"}, {CTabGuildInfo::kHistory, "CWndGuildHistory"},
    {CTabGuildInfo::kMarkChange, "CWndGuildMarkChange"},  {CTabGuildInfo::kLevelSet, "CWndGuildLevelsetPopup"},
    {CTabGuildInfo::kPosition, "CWndGuildPosition"},      {CTabGuildInfo::kAttendList, "CWndGuildAttendance"}};

} // namespace

CTabGuildInfo::~CTabGuildInfo() {
    // The disband question never answers into a page that is gone.
    CRootLayer* root = CRootLayer::PeekInstance();
    // The key tells the disband question from other alerts, which stay open. The alert is deleted
    // only if the root layer also has this same object under that name.
    if (CWndAlert* alert = CWndAlert::GetInstance();
        root && alert && alert->IsSameKey(kDestroyKey) && root->FindFrame("CWndAlert") == alert)
        root->DeleteFrame("CWndAlert");
    // Clears the shared pointer only while it still refers to this page, so that destroying an old
    // page does not unregister a newer one.
    if (m_pInstance == this) ClearInstance();
}

bool CTabGuildInfo::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The base class has to build the frame first, since both calls look controls up by id.
    UpdateStatus();
    SetUiAuth();
    return built;
}

// Does not touch the rank-gated buttons other than rename; after a change of the player's rank
// SetUiAuth has to run as well.
void CTabGuildInfo::UpdateStatus() {
    UpdateGuildInfo();
    SetNotice();
    SetContributionGage();
    UpdateAlarm();
}

void CTabGuildInfo::UpdateGuildInfo() {
    CGuild* guild = CGuild::GetGuild();
    CGuildManager* manager = CGuildManager::GetInstance();
    // Without a guild the labels keep what they last showed; nothing is blanked.
    if (!guild || !manager->IsHaveGuild()) return;
    SetControlText<CLabelControl>(kName, guild->m_strName);
    SetControlText<CLabelControl>(kMembers, IntToStr(static_cast<int>(guild->GetMembers().size())) + "/" +
                                                IntToStr(guild->m_nMemberLimit));
    SetControlText<CLabelControl>(kLevel, "Lv." + IntToStr(guild->m_nLevel));
    SetControlText<CLabelControl>(kLeader, guild->GetLeader() ? guild->GetLeader()->m_strName : std::string());
    std::string subs;
    // Joins the names with a comma before all but the first, as in "A, B"; with no sub-leader the
    // label shows "-".
    for (const CGuildMember* sub : guild->GetSubLeaders()) subs += (subs.empty() ? "" : ", ") + sub->m_strName;
    SetControlText<CLabelControl>(kSubLeaders, subs.empty() ? "-" : subs);
    SetControlText<CLabelControl>(kJoinMode, LocalText(JoinModeKey(guild->m_bFreeJoin)));
    SetGuildMark(guild->m_nMark);
    SetGuildMantle(guild->m_nMantleColor);
    SetControlText<CLabelControl>(kRank, LocalText("%d 위", guild->m_nGuildRank));
    if (auto* seals = Control<CLabelControl>(kSeals)) {
        seals->SetSeperate1000(true);
        seals->SetString(std::to_string(guild->m_nSeal));
    }
    const int today = guild->GetTodayAttendUserlist();
    SetControlText<CLabelControl>(kAttendCount, LocalText("%d명", today));
    auto* check = Control<CButtonControl>(kAttendCheck);
    // IsCheckAttend is true while the player can still check in; false means today's attendance is
    // done, and the button is then greyed.
    if (!manager->IsCheckAttend()) {
        Caption(this, kAttendCheck, LocalText("출석완료"));
        if (check) check->SetEnabled(false);
    } else {
        Caption(this, kAttendCheck, LocalText("출석체크"));
    }
    // Picks the first step that needs more people than came today, so the table has to be in
    // ascending order. With steps at 10 and 20 and 13 attendees, the 10 is passed, 20 is chosen
    // and the label asks for 7 more. If no step is left, it shows the MAX text.
    const PropGuildAttend* next = nullptr;
    if (const CPropGuild* table = CPropGuild::GetInstance())
        for (const PropGuildAttend* step : table->GetPropGuildAttendVector())
            if (step && step->attendees > today) {
                next = step;
                break;
            }
    SetControlText<CLabelControl>(kAttendProgress, next
                                                       ? LocalText("%d명 더 출석 시 보상 상승", next->attendees - today)
                                                       : LocalText("출석 달성률 MAX"));
    // Hidden first, so it stays hidden when there is no member record or the guild has no name
    // change open; otherwise content 4 decides.
    ShowControl(kRename, false);
    if (const CGuildMember* self = manager->GetMemberSelf(); self && guild->m_bNameChange)
        ShowControl(kRename, Holds(self, 4));
    if (CWndGuild* window = CWndGuild::GetInstance()) window->UpdateGuildPoint();
}

void CTabGuildInfo::SetNotice() {
    CGuild* guild = CGuild::GetGuild();
    if (!guild || !CGuildManager::GetInstance()->IsHaveGuild()) return;
    if (auto* box = Control<CTextBox>(kNotice)) {
        box->SetAlign(plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::TOP);
        // The text is broken into lines with a width argument of 20 before it reaches the box.
        box->SetString(CScript::GetLineBreak(guild->m_strNotice, 20));
    }
}

void CTabGuildInfo::SetContributionGage() {
    CGuild* guild = CGuild::GetGuild();
    CGuildManager* manager = CGuildManager::GetInstance();
    if (!guild || !manager->IsHaveGuild() || !manager->GetMemberSelf()) return;
    auto* gauge = Control<CProgressBar>(kGauge);
    if (!gauge) return;
    bool isMax = false;
    // Asks for the total of the next level, not the current one: a guild at level 4 is measured
    // against level 5. The call also sets isMax when there is no further level to fill.
    const int total = manager->GetLevelContributionTotal(guild->m_nLevel + 1, isMax);
    if (isMax) {
        // A gauge of 1 out of 1 is simply full, and the label then replaces the figures.
        gauge->SetGauge(1, 1, PROGRESS_TYPE_VALUE, true);
        if (CLabel* label = gauge->GetLabel()) label->setString("MAX");
    } else {
        gauge->SetGauge(guild->m_nContribution, total, PROGRESS_TYPE_VALUE);
    }
}

void CTabGuildInfo::SetGuildMark(int mark) {
    m_pMarkPack = SharedGuildMarkPack();
    // If no sprite can be made for the mark, the icon control is left as it was.
    if (auto* icon = Control<CItemControl>(kMark))
        if (plat::scene::Sprite* sprite = MakeGuildMarkSprite(m_pMarkPack, mark)) icon->SetIcon(sprite);
}

void CTabGuildInfo::CheckJoinRadio() {
    const CGuild* guild = CGuild::GetGuild();
    auto* radio = Control<CRadioControl>(kFreeJoin);
    if (!guild || !radio) return;
    // Both are switched off before the right one is switched on, so the pair never keeps two
    // checks. The state comes from the guild, not from the tap, so a tap alone does not settle it.
    radio->SetCheckWithCtrlTag(kFreeJoin, false);
    radio->SetCheckWithCtrlTag(kByApproval, false);
    radio->SetCheckWithCtrlTag(guild->m_bFreeJoin ? kFreeJoin : kByApproval, true);
}

void CTabGuildInfo::SetUiAuth() {
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    // Without a member record the buttons keep their present visibility.
    if (!self) return;
    ShowControl(kNoticeEdit, Holds(self, 2));
    ShowControl(kMarkChange, Holds(self, 3));
    ShowControl(kInvite, Holds(self, 8));
    ShowControl(kDonate, Holds(self, 9));
    for (int id : {kFreeJoin, kByApproval, kJoinPicture, kJoinCaption}) ShowControl(id, Holds(self, 10));
    ShowControl(kAttendCheck, Holds(self, 11));
    CheckJoinRadio();
    // Only the caption follows content 1; LeaveOrDestroy chooses its action by whether the player
    // is the leader.
    Caption(this, kLeave, LocalText(Holds(self, 1) ? "해산" : "탈퇴"));
}

void CTabGuildInfo::OnButtonClick(plat::core::Ref*, int id) {
    // The buttons of the openers' table open their window.
    for (const auto& opener : kOpeners)
        if (opener.id == id) {
            OPEN_UIFRAME(opener.window, 0, true, true);
            return;
        }
    static const TapRow<CTabGuildInfo> kTaps[] = {
        {kRename, &CTabGuildInfo::OnButton_Rename},           {kLeave, &CTabGuildInfo::LeaveOrDestroy},
        {kAttendCheck, &CTabGuildInfo::OnButton_AttendCheck}, {kFreeJoin, &CTabGuildInfo::OnButton_FreeJoin},
        {kByApproval, &CTabGuildInfo::OnButton_ByApproval},
    };
    DispatchTap(this, id, kTaps);
}

void CTabGuildInfo::OnButton_Rename() {
    OPEN_UIFRAME("CWndGuildNameChange", 0, true, true);
    // The window must be open before it can be set up. Here it gets item id 0 and its description
    // is hidden.
    if (CWndGuildNameChange* rename = CWndGuildNameChange::GetInstance()) {
        rename->SetItemId(0);
        rename->SetVisibleDesc(false);
    }
}

void CTabGuildInfo::OnButton_AttendCheck() {
    CNetMsgGuild::GetInstance()->SendGuildAttendCheck();
}

void CTabGuildInfo::OnButton_FreeJoin() {
    SetAutoJoin(true);
}

void CTabGuildInfo::OnButton_ByApproval() {
    SetAutoJoin(false);
}

void CTabGuildInfo::LeaveOrDestroy() {
    CGuildManager* manager = CGuildManager::GetInstance();
    const CGuild* guild = CGuild::GetGuild();
    const CUser2D* player = CUser2D::GetActiveUser();
    if (player && manager->GetMemberSelf() && manager->IsLeader(player->GetUserId())) {
        // A guild at war cannot be disbanded, so the leader gets a notice with a single button and
        // no question is asked.
        if (guild && guild->m_idWarGuild != 0) {
            CWndAlert::OpenWindow(LocalText("길드전쟁 중에는 길드 해산이 불가능합니다."), 1, nullptr);
            return;
        }
        if (CWndAlert* alert = CWndAlert::OpenWindow(LocalText("길드를 해산하시겠습니까?"), 2, [](CEvent* event) {
                if (event && event->GetControlId() == CWndAlert::ALERT_OK)
                    CNetMsgGuild::GetInstance()->SendGuildDestroy();
            }))
            alert->SetKey(kDestroyKey);
        return;
    }
    const int hours = manager->m_nLeavePenaltyHours;
    // The longer text warns how many hours creating or joining a guild stays barred; with 0 hours
    // the plain question is used.
    const std::string question =
        hours > 0
            ? LocalText("길드 탈퇴 후, %d시간 동안 길드 생성 및 가입이 제한됩니다. 길드를 탈퇴하시겠습니까?", hours)
            : LocalText("길드를 탈퇴하시겠습니까?");
    CWndAlert::OpenWindow(question, 2, [](CEvent* event) {
        if (event && event->GetControlId() == CWndAlert::ALERT_OK) CNetMsgGuild::GetInstance()->SendGuildLeave();
    });
}

void CTabGuildInfo::SetAutoJoin(bool freeJoin) {
    const CGuild* guild = CGuild::GetGuild();
    // Tapping the mode already in force sends nothing and raises no wait layer, which no answer
    // would then take away.
    if (!guild || guild->m_bFreeJoin == freeJoin) return;
    CNetMsgGuild::GetInstance()->SendGuildAutoJoinChange(freeJoin);
    // The layer goes up under the key that OnAutoJoin uses to remove it; the two must stay the
    // same.
    CScript::MakeWaitLayer(this, kWaitLayer, plat::core::Color4B(0, 0, 0, 100));
    CNetMsgGuild::GetInstance()->SendGuildWaiterList();
}

void CTabGuildInfo::OnAutoJoin(bool freeJoin) {
    // Comes before the early returns, since otherwise a player without a member record would stay
    // behind the wait layer.
    CScript::DeleteWaitLayer(kWaitLayer);
    if (CTabGuildMember* members = CTabGuildMember::GetInstance()) members->UpdateJoinChange();
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    if (!self) return;
    SetControlText<CLabelControl>(kJoinMode, LocalText(JoinModeKey(freeJoin)));
    // Other ranks only get the new label; the alert, the radio and the fresh waiter list are for
    // the leader.
    if (self->m_nAuthority != CGuild::kRankLeader) return;
    if (freeJoin) {
        CWndAlert::OpenWindow(LocalText("가입 승인이 자유방식으로 변경되었습니다."), 1, nullptr);
        if (CTabGuildMember* members = CTabGuildMember::GetInstance()) members->BeginTab();
    } else {
        CWndAlert::OpenWindow(LocalText("가입 승인이 승인방식으로 변경되었습니다."), 1, nullptr);
    }
    SetControlText<CLabelControl>(kJoinMode, LocalText(JoinModeKey(freeJoin)));
    // Reads the mode from the guild rather than from the argument, so the guild's own flag must be
    // updated before this method is called.
    CheckJoinRadio();
    CNetMsgGuild::GetInstance()->SendGuildWaiterList();
}

// ---- the notice and introduction editor ----------------------------------------------------------

CWndGuildInfoChange::~CWndGuildInfoChange() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildInfoChange::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kUnused, false);
    // Moves the send button 50 units left from where the frame places it. The shift is relative,
    // so it must run once per built frame.
    if (plat::scene::Node* send = GetNodeAt(kSend))
        send->setPosition(send->getPosition().x - 50, send->getPosition().y);
    return built;
}

void CWndGuildInfoChange::OnButtonClick(plat::core::Ref*, int id) {
    if (id != kSend) return;
    auto* edit = Control<CEditControl>(kText);
    const std::string text = edit ? edit->GetString() : std::string();
    // A kind other than 0 or 1 sends nothing but still closes the window. SetType has to be called
    // before the tap, or the text goes out as a notice. An absent edit control sends an empty
    // text.
    if (m_nKind == 1)
        CNetMsgGuild::GetInstance()->SendGuildChangeIntroduction(text);
    else if (m_nKind == 0)
        CNetMsgGuild::GetInstance()->SendGuildChangeNotice(text);
    Delete();
}

// ---- Installed by the floor list.
void InstallTabGuildInfo() {
    INSTALL_RTTI_CLASS(CTabGuildInfo);
    INSTALL_FRAME_WINDOW(CWndGuildInfoChange, CWndGuildInfoChange::kFrameId);
}
