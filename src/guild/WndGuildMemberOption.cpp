/*
 * Runs the popups that act on one guild member and the window that sums up the member list. A
 * caller hands the member menu or the authorization popup a record and the player's own rank
 * through SetMember, which keeps the user id and sets the buttons by that rank. A tap goes through
 * a table to its handler, most of which look the member up again by id before sending a request,
 * and a handled tap then closes the popup. The statistics window fills its texts from the member
 * list while it is being initialized, then copies them to its labels.
 */
#include "guild/WndGuildMemberOption.h"

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "data/LocalText.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "net/NetGameRequests.h"
#include "shell/Resolution.h"
#include "social/ChatPopups.h"
#include "social/NetMsgFriend.h"
#include "social/WndChat.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuildMemberOption, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndAuthorization, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuildMemberStatus, CFrameLayer)

namespace {

constexpr int kRightSubLeader = 5;
constexpr int kRightExile = 6;
constexpr int kRightLeader = 12;
// The order matters: Initialize stores one height per entry in m_vecButtonY, and SetMember reads
// the heights back by the same index.
constexpr int kMenuButtons[5] = {CWndGuildMemberOption::kInfo, CWndGuildMemberOption::kFriend,
                                 CWndGuildMemberOption::kAuthority, CWndGuildMemberOption::kExile,
                                 CWndGuildMemberOption::kParty};

// Without the guild table no rank holds a right, so the controls that depend on it end up hidden
// or disabled.
bool Holds(int rank, int right) {
    const CPropGuild* table = CPropGuild::GetInstance();
    return table && table->IsUseContent(rank, right);
}

// The player's own member record; without one the popup closes.
const CGuildMember* SelfOrClose(CFrameLayer* popup) {
    // A null result means Delete has already been called on the popup, so the caller must not go
    // on to refresh it.
    const CUser2D* player = CUser2D::GetActiveUser();
    const CGuildMember* self = player ? CGuildManager::GetInstance()->GetMember(player->GetUserId()) : nullptr;
    if (!self) popup->Delete();
    return self;
}

} // namespace

// Drops the request silently for a zero id, an id that is no longer in the member list, the leader
// or the player himself. The last two comparisons apply only when a leader record and an active
// user exist.
void ExileGuildMember(uint64_t userId) {
    const CGuild* guild = CGuild::GetGuild();
    const CGuildMember* leader = guild ? guild->GetLeader() : nullptr;
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!userId || !CGuildManager::GetInstance()->GetMember(userId) || (leader && leader->m_idUser == userId) ||
        (player && player->GetUserId() == userId))
        return;
    CNetMsgGuild::GetInstance()->SendGuildMemberExile(userId);
}

void InviteGuildMemberToParty(const std::string& name) {
    // The invitation travels as a chat line, with the space parting command and name: for "Foo" it
    // is "/파티초청 Foo".
    NetGame().SendChat("/파티초청 " + name);
}

// ---- the member menu -----------------------------------------------------------------------------

CWndGuildMemberOption::~CWndGuildMemberOption() {
    // The shared pointer is cleared only by the window it points to; a window destroyed after
    // another has taken its place must leave the newer one reachable.
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildMemberOption::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The base class has to build the layout first, because the full height and the button heights
    // are read from it here. SetMember later works from these stored values.
    const bool built = CFrameLayer::Initialize(parent, value);
    ApplyPopupMenu(0);
    m_fFullHeight = getContentSize().height;
    for (int id : kMenuButtons) {
        plat::scene::Node* button = GetNodeAt(static_cast<unsigned>(id));
        // A button missing from the layout still adds an entry, 0, so the later heights keep their
        // indexes.
        m_vecButtonY.push_back(button ? button->getPosition().y : 0);
    }
    return built;
}

// Looks the record up at each use instead of keeping a pointer, so a member who has gone yields
// null even while the id is still set. Callers must test the result.
const CGuildMember* CWndGuildMemberOption::Target() const {
    return m_idTarget ? CGuildManager::GetInstance()->GetMember(m_idTarget) : nullptr;
}

// The rank is that of the player using the menu, not of the member shown. A null member sets the
// id to 0, with which the button handlers send nothing. The size and positions start from the
// values stored by Initialize, so repeated calls do not add one shrink to another.
void CWndGuildMemberOption::SetMember(const CGuildMember* member, int rank) {
    m_idTarget = member ? member->m_idUser : 0;
    plat::scene::Node* authority = GetNodeAt(kAuthority);
    plat::scene::Node* exile = GetNodeAt(kExile);
    if (authority) authority->setVisible(Holds(rank, kRightSubLeader) || Holds(rank, kRightLeader));
    if (exile) exile->setVisible(Holds(rank, kRightExile));
    float shrink = 0;
    // Each hidden button gives up its height plus 8, cut to a whole number at every step. Two
    // hidden buttons 40.5 high give 48.5, cut to 48, then 96.5, cut to 96.
    for (plat::scene::Node* button : {authority, exile})
        if (button && !button->isVisible())
            shrink = static_cast<float>(static_cast<int>(shrink + button->getContentSize().height + 8));
    m_fShrink = shrink;
    const float width = getContentSize().width;
    const float height = m_fFullHeight - shrink;
    setContentSize(plat::core::Size(width, height));
    if (plat::scene::Node* background = GetNodeAt(kBackground))
        background->setContentSize(plat::core::Size(width, height));
    // Lowering each button by the same shrink keeps its distance from the top edge. With a full
    // height of 300 and a shrink of 48, a button at 250 moves to 202 in a menu now 252 high: 50
    // below the top both times.
    for (size_t i = 0; i < m_vecButtonY.size(); ++i)
        if (plat::scene::Node* button = GetNodeAt(static_cast<unsigned>(kMenuButtons[i])))
            button->setPosition(button->getPosition().x, m_vecButtonY[i] - shrink);
    // The touch area is scaled against the full height, 252 / 300 = 0.84 for instance; the test
    // for a height above 0 prevents a division by zero.
    if (plat::scene::Node* touch = GetFrameTouchBtn(); touch && m_fFullHeight > 0)
        touch->setScaleY(height / m_fFullHeight);
}

// Reads the menu's current size, so SetMember has to shrink it before this call. The horizontal
// offset brings the menu's right edge in line with the anchor's.
void CWndGuildMemberOption::SetPopUpPosition(plat::scene::Node* anchor) {
    if (!anchor) return;
    const plat::core::Vec2 p = anchor->convertToWorldSpace(plat::core::Vec2(0, 0));
    const plat::core::Size own = getContentSize(), at = anchor->getContentSize();
    // A menu that would reach below 0 goes up from the anchor instead of down. For a menu 300 high
    // and an anchor 40 high, an anchor at y 400 gives 145, while one at y 100 gives 95.
    if (p.y - own.height < 0)
        setPosition(p.x - own.width + at.width, p.y - 5);
    else
        setPosition(p.x - own.width + at.width, p.y - own.height + at.height + 5);
}

// The rank passed in is ignored: what the buttons allow depends on the player's own rank, read
// afresh from his record.
void CWndGuildMemberOption::UpdateStatus(const CGuildMember* member, int) {
    if (const CGuildMember* self = SelfOrClose(this)) SetMember(member, self->m_nAuthority);
}

// The id alone is enough here, so no member record is needed, unlike the friend request and the
// party invitation, which need the name.
void CWndGuildMemberOption::OnButton_Button1() {
    if (m_idTarget) NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_idTarget));
}

void CWndGuildMemberOption::OnButton_Button2() {
    if (const CGuildMember* target = Target())
        CNetMsgFriend::GetInstance()->SendFriendsRequireAddUser(target->m_strName);
}

void CWndGuildMemberOption::OnButton_Button3() {
    const CGuildMember* target = Target();
    const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf();
    if (!target || !self) return;
    // The new popup takes its own copy of the id in SetMember, so it does not depend on this menu,
    // which closes as soon as the handler returns.
    OPEN_UIFRAME("CWndAuthorization", 0, true, true);
    if (CWndAuthorization* popup = CWndAuthorization::GetInstance()) popup->SetMember(target, self->m_nAuthority);
}

void CWndGuildMemberOption::OnButton_Button4() {
    ExileGuildMember(m_idTarget);
}

void CWndGuildMemberOption::OnButton_Button5() {
    if (const CGuildMember* target = Target()) InviteGuildMemberToParty(target->m_strName);
}

bool CWndGuildMemberOption::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGuildMemberOption> kTaps[] = {
        {kInfo, &CWndGuildMemberOption::OnButton_Button1},      {kFriend, &CWndGuildMemberOption::OnButton_Button2},
        {kAuthority, &CWndGuildMemberOption::OnButton_Button3}, {kExile, &CWndGuildMemberOption::OnButton_Button4},
        {kParty, &CWndGuildMemberOption::OnButton_Button5},
    };
    // A tap on anything outside the table leaves the menu open. A tap in the table closes it even
    // if the handler sent nothing, for instance because the member has gone.
    if (!DispatchTap(this, event, kTaps)) return false;
    Delete();
    return true;
}

// ---- the authorization popup ---------------------------------------------------------------------

CWndAuthorization::~CWndAuthorization() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndAuthorization::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    return built;
}

const CGuildMember* CWndAuthorization::Target() const {
    return m_idTarget ? CGuildManager::GetInstance()->GetMember(m_idTarget) : nullptr;
}

// Two ranks are at work: the player's decides which buttons are enabled, the member's decides the
// caption of the sub-leader button.
void CWndAuthorization::SetMember(const CGuildMember* member, int rank) {
    m_idTarget = member ? member->m_idUser : 0;
    if (auto* leader = Control<CButtonControl>(kLeader)) leader->SetEnabled(Holds(rank, kRightLeader));
    auto* sub = Control<CButtonControl>(kSubLeader);
    if (!sub) return;
    sub->SetEnabled(Holds(rank, kRightSubLeader));
    const int targetRank = member ? member->m_nAuthority : 0;
    CLabel* caption = sub->GetLabel();
    if (!caption) return;
    // The caption names what a tap will do: release for a sub-leader, appoint for ranks 0 to 7.
    // The cast turns a negative rank into a huge number, so it fails the range test and, like a
    // rank above the sub-leader's, keeps the caption as it was. A null member counts as rank 0.
    if (targetRank == CGuild::kRankSubLeader)
        caption->setString(LocalText("부길드장 해제"));
    else if (static_cast<unsigned>(targetRank) <= 7)
        caption->setString(LocalText("부길드장 임명"));
}

void CWndAuthorization::UpdateStatus(const CGuildMember* member, int) {
    if (const CGuildMember* self = SelfOrClose(this)) SetMember(member, self->m_nAuthority);
}

void CWndAuthorization::OnButtonClick(plat::core::Ref*, int id) {
    // The ids belong to this window alone: 1043 is exile here but character information in the
    // member menu, so the constants of the two classes must not be mixed.
    static const TapRow<CWndAuthorization> kTaps[] = {
        {kExile, &CWndAuthorization::OnButton_Exile},       {kInfo, &CWndAuthorization::OnButton_Info},
        {kLeader, &CWndAuthorization::OnButton_Leader},     {kSubLeader, &CWndAuthorization::OnButton_SubLeader},
        {kSettings, &CWndAuthorization::OnButton_Settings}, {kParty, &CWndAuthorization::OnButton_Party},
        {kWhisper, &CWndAuthorization::OnButton_Whisper},
    };
    if (!DispatchTap(this, id, kTaps)) return;
    Delete();
}

void CWndAuthorization::OnButton_Exile() {
    ExileGuildMember(m_idTarget);
}

void CWndAuthorization::OnButton_Info() {
    if (m_idTarget) NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_idTarget));
}

void CWndAuthorization::OnButton_Leader() {
    // The rank is read at the tap, since it may have changed after the popup opened. A member who
    // has gone also ends in the alert.
    const CGuildMember* target = Target();
    if (target && target->m_nAuthority == CGuild::kRankSubLeader)
        CNetMsgGuild::GetInstance()->SendGuildChangeLeader(m_idTarget);
    else
        CWndAlert::OpenWindow(LocalText("부길드장에게만 길드장 권한을 넘길수 있습니다."), 2, nullptr);
}

void CWndAuthorization::OnButton_SubLeader() {
    // The flag asks for the opposite of the present state: a member of rank 1 sends true to
    // appoint, a sub-leader sends false to release.
    if (const CGuildMember* target = Target())
        CNetMsgGuild::GetInstance()->SendGuildChangeAuth(m_idTarget, target->m_nAuthority != CGuild::kRankSubLeader);
}

void CWndAuthorization::OnButton_Settings() {
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteAllMainSummaryPages("");
    if (CFrameLayer* settings = root->OpenUIFrame("CWndSystem", 2, true, true))
        if (auto* tab = settings->Control<CTabControl>(1686)) tab->CheckBtnState(1686);
}

void CWndAuthorization::OnButton_Party() {
    if (const CGuildMember* target = Target()) InviteGuildMemberToParty(target->m_strName);
}

void CWndAuthorization::OnButton_Whisper() {
    const CGuildMember* target = Target();
    // The name is copied before any window is closed or opened, so nothing below uses the record.
    // If the member has gone, the chat still opens, with an empty name.
    const std::string name = target ? target->m_strName : std::string();
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteAllMainSummaryPages("");
    OPEN_UIFRAME("CWndChat", 0, true, true);
    if (CWndChat* chat = CWndChat::GetInstance()) {
        chat->setPosition(g_uiResolution.GetLeftBottom());
        chat->SetChatList(2);
    }
    if (CWndChatWishper* whisper = CWndChatWishper::GetInstance()) whisper->SetWhisperUserName(name);
}

// ---- the member statistics -----------------------------------------------------------------------

CWndGuildMemberStatus::~CWndGuildMemberStatus() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndGuildMemberStatus::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CGuildManager* guilds = CGuildManager::GetInstance();
    // A player without a guild sees the sums of no members (the texts of an empty list), and nothing is
    // asked of the server for a guild he is not in.
    if (guilds && guilds->IsHaveGuild())
        CheckMemberStatus(guilds->GetMembers());
    else
        SumUp({});
    // The sums fill only m_astrText; the labels change here. Code that calls CheckMemberStatus
    // later must call SetLayout too, or the old texts stay on screen.
    SetLayout();
    return built;
}

void CWndGuildMemberStatus::CheckMemberStatus(std::vector<const CGuildMember*> members) {
    if (SumUp(members)) CNetMsgGuild::GetInstance()->SendGuildMemberRankClass();
}

// Everything is gathered in local variables and written to m_astrText after the loop, which is why
// a null entry halfway through cannot leave a mix of old and new texts.
bool CWndGuildMemberStatus::SumUp(const std::vector<const CGuildMember*>& members) {
    // Starting at -1 lets a member with a contribution of 0 become the top one. Ties keep the
    // earlier member: contributions of 0, 50 and 50 name the second.
    long long highest = -1, levels = 0;
    int leaderMarks = 0, class1 = 0, class7 = 0, class6 = 0;
    std::string top;
    for (const CGuildMember* member : members) {
        if (!member) return false;
        if (static_cast<long long>(member->m_nContributionTotal) > highest) {
            highest = member->m_nContributionTotal;
            top = member->m_strName;
        }
        leaderMarks += member->m_bLeaderMark ? 1 : 0;
        levels += member->m_nLevel;
        class1 += member->m_nClass == 1 ? 1 : 0;
        class7 += member->m_nClass == 7 ? 1 : 0;
        class6 += member->m_nClass == 6 ? 1 : 0;
    }
    const long long n = static_cast<long long>(members.size());
    // The average is rounded down, so levels 10, 15, 20 and 22 give 67 / 4 = 16. An empty list
    // shows 0 instead of dividing by zero.
    m_astrText[0] = std::to_string(n ? levels / n : 0);
    m_astrText[1] = std::to_string(leaderMarks) + "/";
    m_astrText[2] = std::to_string(class1);
    m_astrText[3] = std::to_string(class7);
    m_astrText[4] = std::to_string(class6);
    m_astrText[5] = top;
    for (int i = 6; i < kTexts; ++i) m_astrText[i].clear();
    return true;
}

void CWndGuildMemberStatus::SetLayout() {
    // Text i belongs to kLabels[i], so the order of that array must match the order in which SumUp
    // writes: index 0, the average, goes to label 1393 and index 5, the top contributor, to 1376.
    for (int i = 0; i < kTexts; ++i)
        if (auto* label = Control<CLabelControl>(kLabels[i])) label->SetString(m_astrText[i]);
}

// ---- Installed by the floor list.
void InstallWndGuildMemberOption() {
    // The open rights popup shows a rank change anew, and closes when the player leaves the guild.
    static struct CAuthorizationListener final : IGuildListener {
        void OnGuildChanged(EGuildChange change, uint64_t member) override {
            CWndAuthorization* popup = CWndAuthorization::GetInstance();
            if (!popup) return;
            // After this Delete the next test returns, as the change is not a rank change, so the
            // popup is not used again.
            if (change == EGuildChange::kLeft) popup->Delete();
            if (change != EGuildChange::kMemberRank) return;
            const CGuildMember* record = CGuildManager::GetInstance()->GetMember(member);
            popup->UpdateStatus(record, record ? record->m_nAuthority : 0);
        }
    } listener;
    // The listener is registered by address; being static, it outlives this function.
    CGuild::AddListener(&listener);
    INSTALL_FRAME_WINDOW(CWndGuildMemberOption, CWndGuildMemberOption::kFrameId);
    INSTALL_FRAME_WINDOW(CWndAuthorization, CWndAuthorization::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuildMemberStatus, CWndGuildMemberStatus::kFrameId);
}
