/*
 * Lists players who may be invited to a party and sends the invitations. Choosing a tab gathers
 * candidates from the zone, the friend list or the guild hook into one vector, which goes to the
 * server; the answer comes back through a hook function, strips that vector down, may fill in
 * attack powers, and has one page of rows built from it. Ticks live in the rows' check boxes and
 * not in the candidates, so a page turn or a new answer drops them. The list control owns the
 * rows, and the window's pointers to them last only until the next page build.
 */
#include "social/WndPartyInvitationWindow.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/TargetPublisher.h"
#include "net/NetGameRequests.h"
#include "platform/core/ref.h"
#include "platform/scene/sprite.h"
#include "social/ChatBlock.h"
#include "social/Friends.h"
#include "social/Party.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndPartyInvitationWindow, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPartyInvitationListPanel, CFrameLayer)

IMPLEMENT_REGISTERED_SLOT_GETTER(CWndPartyInvitationWindow::GuildCandidatesHook, s_pfnGuildCandidates,
                                 CWndPartyInvitationWindow::SetGuildCandidatesHook,
                                 CWndPartyInvitationWindow::GetGuildCandidatesHook)

namespace {

constexpr const char* kWaitLayer = "SendPossibleParty";
// Half the side of the search square: a player at x 3000 finds objects from x 1976 to 4024, and
// likewise along z.
constexpr float kNearby = 1024.0f;

// Without a block list nobody is refused. Friends and guild members are filtered here, players
// nearby by IsBlockName in CollectCandidates.
bool Refused(const std::string& name) {
    CChatBlock* block = CChatBlock::GetInstance();
    return block && block->IsBlock(name.c_str());
}

void Alert(const std::string& text) {
    CWndAlert::OpenWindow(text, 1, nullptr);
}

// The server's answer reaches the window while it is open.
void OnInviteAnswer(bool withPower, const std::map<uint64_t, int>& powers) {
    // The hook is a plain function pointer and carries no window, so the window is looked up when
    // the answer arrives; once it has closed, the answer is dropped.
    if (CWndPartyInvitationWindow* window = CWndPartyInvitationWindow::GetInstance())
        window->OnPossibleList(withPower, powers);
}

} // namespace

// ---- a row ---------------------------------------------------------------------------------------

// The list control takes the row over.
CPartyInvitationListPanel* CPartyInvitationListPanel::create() {
    return new (std::nothrow) CPartyInvitationListPanel;
}

CPartyInvitationListPanel::~CPartyInvitationListPanel() {
    // Several rows exist at once, so destroying one must not clear a pointer that names another.
    if (m_pInstance == this) ClearInstance();
}

void CPartyInvitationListPanel::Make(const PartyInviteMember* member) {
    if (!member) return;
    // Id and name are copied because the row outlives the pointer: the candidate vector is rebuilt
    // or shortened later, while InviteTicked and the information button still need both.
    m_idPlayer = member->m_idPlayer;
    m_strName = member->m_strName;
    if (auto* icon = Control<plat::scene::Sprite>(kClassIcon)) {
        const std::string path = MakePathWithDir(PrefixPath::gui, CScript::GetTierClassFileName(member->m_nClass));
        // The made sprite only lends its texture and rectangle; the icon node of the frame stays
        // in place.
        if (plat::scene::Sprite* made =
                CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
            icon->setTexture(made->getTexture());
            icon->setTextureRect(made->getTextureRect());
        }
    }
    if (auto* name = Control<CLabelControl>(kName)) name->SetString(member->m_strName);
    char level[24];
    std::snprintf(level, sizeof level, "Lv.%d", member->m_nLevel);
    if (auto* label = Control<CLabelControl>(kLevel)) label->SetString(level);
    // -1 marks an attack power not known yet. It is shown as "-" with the thousands separator off,
    // which SetAttackPower turns on again for a number.
    if (member->m_nAttackPower == -1) {
        if (auto* label = Control<CLabelControl>(kAttackPower)) {
            label->SetSeperate1000(false);
            label->SetString(LocalText("-"));
        }
    } else {
        SetAttackPower(member->m_nAttackPower);
    }
}

void CPartyInvitationListPanel::SetAttackPower(int power) {
    if (auto* label = Control<CLabelControl>(kAttackPower)) {
        label->SetSeperate1000(true);
        label->SetNumber(power);
    }
}

void CPartyInvitationListPanel::SetInviteCheck(bool on) {
    if (auto* check = Control<CCheckControl>(kInviteCheck)) check->SetCheck(on);
}

bool CPartyInvitationListPanel::GetInviteCheck() const {
    auto* check = Control<CCheckControl>(kInviteCheck);
    return check && check->GetCheck();
}

// A row without the box counts as disabled, so CheckAll does not try to tick it.
bool CPartyInvitationListPanel::GetInviteEnable() const {
    auto* check = Control<CCheckControl>(kInviteCheck);
    return check && check->GetEnabled();
}

void CPartyInvitationListPanel::SetInviteEnable(bool on) {
    auto* check = Control<CCheckControl>(kInviteCheck);
    if (!check) return;
    check->SetEnabled(on);
    if (CLabel* label = check->GetLabel(); label && !on) label->setColor(plat::core::Color3B(128, 128, 128));
}

bool CPartyInvitationListPanel::OnControlEventHandler(CEvent* event) {
    // Only the information button is handled here; a press of the check box falls through to
    // false.
    if (event && event->GetControlId() == kInfo) {
        NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_idPlayer));
        return true;
    }
    return false;
}

// ---- the window ----------------------------------------------------------------------------------

CWndPartyInvitationWindow::~CWndPartyInvitationWindow() {
    if (m_pInstance == this) ClearInstance();
    // The hook is cleared only while it is still this file's function, so one installed by someone
    // else stays.
    if (CNetMsgParty::GetInviteAnswerHook() == &OnInviteAnswer) CNetMsgParty::SetInviteAnswerHook(nullptr);
}

bool CWndPartyInvitationWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The hook must be in place before the request below goes out, or its answer would find no
    // receiver.
    CNetMsgParty::SetInviteAnswerHook(&OnInviteAnswer);
    if (auto* tab = Control<CTabControl>(kTabNearby)) tab->CheckBtnState(kTabNearby);
    SendPossibleParty(kTabNearby);
    if (auto* edit = Control<CEditControl>(kNameEdit)) {
        CTargetPublisher* publisher = CTargetPublisher::GetInstance();
        // Without a publisher, typed names are limited to 8.
        edit->SetMaxLength(publisher ? publisher->GetNameMaxLength() : 8);
    }
    return built;
}

void CWndPartyInvitationWindow::CollectCandidates(int tab) {
    // Cleared before the early returns, so without an active user or a zone the list is empty
    // instead of keeping the last tab's players.
    m_vecInviteMember.clear();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    if (tab == kTabNearby) {
        CZone2D* zone = player->GetZone();
        if (!zone) return;
        const CVector3& at = player->GetPosition();
        CObjArray found;
        CObjSearcher::GetObjects(zone, found, CRectF(at.x - kNearby, at.z - kNearby, at.x + kNearby, at.z + kNearby));
        std::vector<CObj2D*> objects;
        for (int i = 0; i < found.GetCount(); ++i) objects.push_back(found.GetAt(i));
        // The order of this sort becomes the order of the candidates, and so of the rows and
        // pages.
        std::vector<DistanceTarget> sorted;
        CObjSearcher::SortTargetVector(player, objects, sorted);
        CChatBlock* block = CChatBlock::GetInstance();
        for (const DistanceTarget& target : sorted) {
            CObj2D* obj = target.pTarget;
            if (!obj || obj->GetClassType() != OBJTYPE_USER) continue;
            auto* user = static_cast<CUser2D*>(obj);
            // Leaves out the player, whom the square also covers, and users of another race.
            if (user->GetUserId() == player->GetUserId() || user->GetRace() != player->GetRace()) continue;
            const std::string name = user->GetName(true);
            if (block && block->IsBlockName(name.c_str())) continue;
            if (user->GetPartyInviteState() == 1 || user->GetPartyInviteState() == 2) continue;
            // No attack power is known for a user met in the zone, so -1 stands in until the
            // server's answer brings one.
            m_vecInviteMember.push_back({user->GetUserId(), user->GetClass(), name, user->GetLevel(), -1});
        }
    } else if (tab == kTabFriends) {
        for (const CFriends::Friend& entry : CFriends::GetInstance()->GetFriendList()) {
            // A mercenary friend is dropped only when both flags are set; one who is not
            // mercenary-only stays a candidate.
            if (entry.bEnemy || (entry.bMercenary && entry.bMercenaryOnly) || !entry.bOnline || Refused(entry.strName))
                continue;
            m_vecInviteMember.push_back({entry.nId, entry.nClass, entry.strName, entry.nLevel, entry.nBattleValue});
        }
    } else if (tab == kTabGuild && s_pfnGuildCandidates) {
        for (const PartyInviteMember& member : s_pfnGuildCandidates())
            if (member.m_idPlayer != player->GetUserId() && !Refused(member.m_strName))
                m_vecInviteMember.push_back(member);
    }
}

void CWndPartyInvitationWindow::SendPossibleParty(int tab) {
    // The tab is stored first because OnTab compares with it to tell whether a tap changes
    // anything.
    m_nTab = tab;
    CollectCandidates(tab);
    CNetMsgParty::GetInstance()->SendPartyInvitePossible(m_vecInviteMember, true);
    CScript::MakeWaitLayer(this, kWaitLayer, plat::core::Color4B(0, 0, 0, 100));
}

void CWndPartyInvitationWindow::OnPossibleList(bool withPower, const std::map<uint64_t, int>& powers) {
    // The map's keys are the accepted players: candidates 7, 8 and 9 with the answer {7: 1200, 9:
    // 900} leave 7 and 9. This must come before the loop below, since at() throws for an id the
    // map lacks.
    std::erase_if(m_vecInviteMember, [&](const PartyInviteMember& member) { return !powers.count(member.m_idPlayer); });
    // Without powers in the answer, the values gathered with the candidates stay, such as a
    // friend's battle value or the -1 of a player nearby.
    if (withPower)
        for (PartyInviteMember& member : m_vecInviteMember) member.m_nAttackPower = powers.at(member.m_idPlayer);
    Make(m_nPage);
}

// Builds one page of rows from the candidates, with pages counted from 0. It asks the server
// nothing, so the previous and next buttons work on the list already received.
void CWndPartyInvitationWindow::Make(int page) {
    if (auto* check = Control<CCheckControl>(kCheckAll)) check->SetCheck(false);
    // The pointers are dropped before ClearList gives up the rows they point to.
    m_vecPanel.clear();
    auto* list = Control<CListControl>(kList);
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    const int count = static_cast<int>(m_vecInviteMember.size());
    // Page 1 covers candidates 10 to 19, cut short at the end of the vector; without a list
    // control the loop does not run.
    for (int i = std::max(0, page * kRowsPerPage); list && i < count && i < page * kRowsPerPage + kRowsPerPage; ++i) {
        CPartyInvitationListPanel* row = CPartyInvitationListPanel::create();
        if (!row || !list->AddPanelFrameEx(row, i, false)) continue;
        row->Make(&m_vecInviteMember[static_cast<size_t>(i)]);
        m_vecPanel.push_back(row);
    }
    if (list) list->UpdateList();
    m_nPage = page;
    // The last page, counted from 0: 10 candidates give 0, 11 give 1 and 21 give 2. The label adds
    // 1 to both numbers, so the first of two pages reads "1/2".
    m_nMaxPage = count > 0 ? (count - 1) / kRowsPerPage : 0;
    char label[32];
    std::snprintf(label, sizeof label, "%d/%d", m_nPage + 1, m_nMaxPage + 1);
    if (auto* pages = Control<CLabelControl>(kPageLabel)) pages->SetString(label);
    ShowControl(kPageLabel, m_nMaxPage >= 1);
    // The button handlers step the page without checking a range; hiding the buttons at both ends
    // is what keeps them within it.
    ShowControl(kPrevious, m_nPage > 0);
    ShowControl(kNext, m_nPage < m_nMaxPage);
}

void CWndPartyInvitationWindow::CheckAll(bool on) {
    // Ticking skips disabled rows, so players already invited from this page are not picked again;
    // unticking reaches every row.
    for (CPartyInvitationListPanel* row : m_vecPanel)
        if (!on || row->GetInviteEnable()) row->SetInviteCheck(on);
}

// Invites the ticked rows of the shown page, at most ten, as m_vecPanel holds no others.
void CWndPartyInvitationWindow::InviteTicked() {
    std::vector<uint64_t> ids;
    std::string name;
    for (CPartyInvitationListPanel* row : m_vecPanel) {
        if (!row->GetInviteCheck()) continue;
        ids.push_back(row->GetUserId());
        // Holds the last ticked name, which is used only when exactly one row was ticked.
        name = row->GetName();
        // An invited row stays disabled until Make builds the page anew.
        row->SetInviteEnable(false);
    }
    CheckAll(false);
    if (auto* check = Control<CCheckControl>(kCheckAll)) check->SetCheck(false);
    if (ids.empty()) {
        Alert(LocalText("유저 선택이 되어있지 않습니다"));
        return;
    }
    // One player goes through PartyInvite and its checks for the own name and a full party; two or
    // more go to the server as a list of ids.
    if (ids.size() == 1)
        PartyInvite(name);
    else
        CNetMsgParty::GetInstance()->SendPartyInviteArray(ids);
    Alert(LocalText("%d명에게 파티 초대를 보냈습니다.", static_cast<int>(ids.size())));
}

void CWndPartyInvitationWindow::PartyInvite(const std::string& typed) {
    if (typed.empty()) return;
    const std::string name = TrimUTF8(typed);
    CUser2D* player = CUser2D::GetActiveUser();
    std::string lower = name, own = player ? player->GetName(true) : std::string();
    // Both names are lowered so that the own name is recognised in any letter case: "ALICE" typed
    // by Alice is refused.
    MakeLower(lower);
    MakeLower(own);
    if (player && lower == own) {
        Alert(LocalText("자신을 파티원으로 초청할 수 없습니다."));
        return;
    }
    // A party of five or more is full; without a party this check is passed over.
    if (CParty* party = CParty::GetParty(); party && party->GetCount() > 4) {
        Alert(LocalText("파티원이 가득찼습니다."));
        return;
    }
    // The invitation travels as a chat command, so the name Bob is sent as "/파티초청 Bob".
    NetGame().SendChat("/파티초청 " + name);
}

bool CWndPartyInvitationWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndPartyInvitationWindow> kTaps[] = {
        {kTabNearby, &CWndPartyInvitationWindow::OnTab},
        {kTabFriends, &CWndPartyInvitationWindow::OnTab},
        {kTabGuild, &CWndPartyInvitationWindow::OnTab},
        {kPrevious, &CWndPartyInvitationWindow::OnButton_Previous},
        {kNext, &CWndPartyInvitationWindow::OnButton_Next},
        {kCheckAll, &CWndPartyInvitationWindow::OnButton_CheckAll},
        {kInviteTicked, &CWndPartyInvitationWindow::InviteTicked},
        {kInviteName, &CWndPartyInvitationWindow::OnButton_InviteName},
        {kList, &CWndPartyInvitationWindow::OnList},
    };
    return DispatchTap(this, event, kTaps);
}

void CWndPartyInvitationWindow::OnTab(int tab) {
    // Tapping the tab already shown sends no new request and keeps the ticks.
    if (tab != m_nTab) SendPossibleParty(tab);
}

void CWndPartyInvitationWindow::OnButton_Previous() {
    Make(m_nPage - 1);
}

void CWndPartyInvitationWindow::OnButton_Next() {
    Make(m_nPage + 1);
}

void CWndPartyInvitationWindow::OnButton_CheckAll() {
    auto* check = Control<CCheckControl>(kCheckAll);
    // The rows follow the state the box has now; without the box they are all unticked.
    CheckAll(check && check->GetCheck());
}

void CWndPartyInvitationWindow::OnButton_InviteName() {
    if (auto* edit = Control<CEditControl>(kNameEdit)) {
        PartyInvite(edit->GetString());
        // The field is emptied whether or not PartyInvite sent anything.
        edit->SetString("");
    }
}

void CWndPartyInvitationWindow::OnList(CEvent* event) {
    // A row's own buttons are the row's.
    auto* touched = dynamic_cast<CEventListControl*>(event);
    // Each cast yields null for an event that did not come from a row, and a non-null row implies
    // that touched is non-null too.
    auto* panel = touched ? dynamic_cast<CPanelControl*>(touched->GetSender()) : nullptr;
    auto* row = panel ? dynamic_cast<CPartyInvitationListPanel*>(panel->GetFrameLayer()) : nullptr;
    if (!row || !touched->pSubControl) return;
    // The press is rebuilt with the touched control's own tag and given to the row, because ids
    // repeat between the two frames: 1043 is the information button in a row but the invite button
    // in the window.
    CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
    row->OnControlEventHandler(&press);
}

// ---- Installed by the floor list.
void InstallWndPartyInvitationWindow() {
    INSTALL_FRAME_WINDOW(CWndPartyInvitationWindow, CWndPartyInvitationWindow::kFrameId);
    INSTALL_RTTI_CLASS(CPartyInvitationListPanel);
}
