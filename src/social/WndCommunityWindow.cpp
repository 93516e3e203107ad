/*
 * Runs the community window and its three pages of player rows: friends, suggestions and received
 * requests. The window hands each tab the class name of its page and, on a tab change, refreshes
 * the page from CFriends or, for suggestions, asks the server, whose answer comes back through the
 * hook set at install. A page empties its list, adds CPanelFriend rows and writes its count. A row
 * keeps its player's id and name, which its buttons use for their messages. CFriends is the shared
 * store of friends and requests, while the suggestion page holds its own list.
 */
#include "social/WndCommunityWindow.h"

#include <cstdio>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "maps/GameNoticeMng.h"
#include "net/NetGameRequests.h"
#include "platform/scene/sprite.h"
#include "social/NetMsgFriend.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/World.h"

FRAME_INSTANCE_IMPLEMENT(CPanelFriend, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabCommunityFriend, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabCommunityFriendRequest, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabCommunityFriendRecommend, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCommunityWindow, CFrameLayer)

IMPLEMENT_REGISTERED_SLOT_GETTER(CTabCommunityFriend::FriendInvitationHook, s_pfnFriendInvitation,
                                 CTabCommunityFriend::SetFriendInvitationHook,
                                 CTabCommunityFriend::GetFriendInvitationHook)

namespace {

// The request page does its work only with an active user; without one its methods stop early.
bool InWorld() {
    return CUser2D::GetActiveUser() != nullptr;
}

// Returns null when the frame has no such list. Callers go on in that case, so that their counts
// and labels are still brought up to date, and test the pointer before each use.
CListControl* EmptyList(CFrameLayer* frame, int id) {
    auto* list = frame->Control<CListControl>(id);
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    return list;
}

// A tab page is rebuilt by the server's news only while it is shown.
bool Visible(CFrameLayer* page) {
    // One hidden ancestor is enough to hide the page, so the walk goes up to the root and does not
    // stop at the page's own flag.
    for (plat::scene::Node* node = page; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Yes on the delete question: the deletion goes out and the entry leaves the list at once.
void DeleteFriendAnswer(CEvent* event, uint64_t id, const std::string& name) {
    // Any answer but Yes, or no event at all, leaves the friend in place.
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    // The server is told by name, while the local entry is removed by id.
    CNetMsgFriend::GetInstance()->SendFriendsDeleteUser(name, false);
    CFriends::GetInstance()->DeleteFriend(id);
    // The page may be gone by the time the question is answered. A hidden page is left alone,
    // since OnBnClickedTab1 rebuilds it when its tab is chosen again.
    CTabCommunityFriend* page = CTabCommunityFriend::GetInstance();
    if (page && Visible(page)) page->UpdateStatus();
}

} // namespace

// ---- a row -----------------------------------------------------------------------------------------

// The list control takes the row over.
CPanelFriend* CPanelFriend::create() {
    return new (std::nothrow) CPanelFriend;
}

CPanelFriend::~CPanelFriend() {
    // Many rows live at once but share one instance pointer, so a dying row clears it only if it
    // points to that row.
    if (m_pInstance == this) ClearInstance();
}

bool CPanelFriend::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Every button that depends on the row's kind starts hidden, and Take shows the ones wanted.
    // kInfo is not in this set and so stays on every row.
    for (int id : {kHidden, kInvite, kDelete, kAsk, kAccept, kRefuse}) ShowControl(id, false);
    return built;
}

// Buttons are only switched on here, never off, so the right set depends on Initialize having
// hidden them first. The name is kept as a copy because most buttons address the player by name.
void CPanelFriend::Take(uint64_t id, const std::string& name, std::initializer_list<int> buttons) {
    m_nId = id;
    m_strName = name;
    for (int button : buttons) ShowControl(button, true);
}

void CPanelFriend::SetFriend(const CFriends::Friend* entry) {
    if (!entry) return;
    Take(entry->nId, entry->strName, {kInvite, kDelete});
    UpdateInfo(entry->nLevel, entry->nClass, entry->nPortraitFlag, entry->nBattleValue, entry->nZoneId, entry->bOnline);
}

void CPanelFriend::SetFriendSuggestInfo(const CFriends::FriendsSuggestInfo* info) {
    if (!info) return;
    Take(info->nId, info->strName, {kAsk});
    // A suggestion carries no zone or login state here: zone 0 leaves the zone label empty, and
    // true for online keeps the labels from being greyed. Request rows do the same.
    UpdateInfo(info->nLevel, info->nClass, info->nPortraitFlag, info->nBattlePower, 0, true);
}

void CPanelFriend::SetFriendRequireInfo(const CFriends::RequireFriendInfo* info) {
    if (!info) return;
    Take(info->nId, info->strName, {kAccept, kRefuse});
    UpdateInfo(info->nLevel, info->nClass, info->nPortraitFlag, info->nBattlePower, 0, true);
}

// Fills the portrait and the four labels. It takes the name from m_strName, so Take has to run
// before it.
void CPanelFriend::UpdateInfo(int level, int cls, int portraitFlag, int battlePower, unsigned zoneId, bool online) {
    if (auto* picture = Control<plat::scene::Sprite>(kPortrait)) {
        const std::string path =
            MakePathWithDir(PrefixPath::gui, CScript::GetClassWithCirclePortrait(cls, portraitFlag));
        // The sprite made from the path only lends its picture. If none could be made, the
        // portrait control keeps what it showed.
        if (plat::scene::Sprite* made =
                CFactoryControl::MakeSprite(path, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0))) {
            picture->setTexture(made->getTexture());
            // The rectangle goes along with the texture, since an image can be just a part of a
            // larger texture.
            picture->setTextureRect(made->getTextureRect());
        }
    }
    SetControlText<CLabelControl>(kName, m_strName);
    SetControlText<CLabelControl>(kLevel, "Lv." + std::to_string(level));
    // A power of 0 is written as "-", so it does not read as a real value.
    SetControlText<CLabelControl>(
        kPower, battlePower == 0 ? std::string("-") : NumberToComma(static_cast<unsigned long long>(battlePower)));
    // Zone 0 means no zone to name, and the world is asked only from 1 up.
    SetControlText<CLabelControl>(kZone,
                                  zoneId >= 1 ? CWorld::GetInstance()->GetZoneNameString(zoneId) : std::string());
    // The rest is for offline players only: the labels turn grey and the zone text written just
    // above is replaced by the offline notice, so this has to come last.
    if (online) return;
    for (int id : {kName, kLevel, kPower, kZone})
        if (CLabelControl* label = Control<CLabelControl>(id)) label->SetColor(plat::core::Color3B(180, 180, 180));
    SetControlText<CLabelControl>(kZone, LocalText("미접속"));
}

bool CPanelFriend::OnControlEventHandler(CEvent* event) {
    // Ties each button's control id to its method. The ids must match the enum in the header, and
    // a new button needs an entry here as well as in the hidden set of Initialize.
    static const TapRow<CPanelFriend> kTaps[] = {
        {kInvite, &CPanelFriend::OnButton_Button1}, {kInfo, &CPanelFriend::OnButton_Button2},
        {kDelete, &CPanelFriend::OnButton_Button3}, {kAsk, &CPanelFriend::OnButton_Button4},
        {kAccept, &CPanelFriend::OnButton_Button5}, {kRefuse, &CPanelFriend::OnButton_Button6},
    };
    return DispatchTap(this, event, kTaps);
}

// The party invitation is sent as a chat command followed by the player's name, not as a message
// of its own.
void CPanelFriend::OnButton_Button1(CEvent*) {
    NetGame().SendChat("/파티초청 " + m_strName);
}

// This request goes by id, where the row's other messages use the name.
void CPanelFriend::OnButton_Button2(CEvent*) {
    NetGame().SendCharacterInfo(static_cast<unsigned long long>(m_nId));
}

void CPanelFriend::OnButton_Button3(CEvent*) {
    // The answer looks the friend up by the id and name kept here, never by this row, which a rebuild
    // may have freed by then.
    const uint64_t id = m_nId;
    const std::string name = m_strName;
    // The callback captures copies of id and name and goes to a free function, so it holds no
    // pointer to the row.
    CWndAlert* box = CWndAlert::OpenWindow(LocalText("%s를 목록에서 제거하시겠습니까?", name.c_str()), 3,
                                           [id, name](CEvent* event) { DeleteFriendAnswer(event, id, name); });
    // The key lets the window's destructor recognise this question among other alerts and close
    // it.
    if (box) box->SetKey(kDeleteKey);
}

// Does the same as the question's callback but reads the id and name from the row, so the row must
// still exist when it is called.
void CPanelFriend::DeleteFriendPop(CEvent* event) {
    DeleteFriendAnswer(event, m_nId, m_strName);
}

// Only sends the request; the row stays until the page is rebuilt. MarkRequested is what takes an
// asked player out of the suggestions.
void CPanelFriend::OnButton_Button4(CEvent*) {
    CNetMsgFriend::GetInstance()->SendFriendsRequireAddUserNoAlert(m_strName);
}

void CPanelFriend::OnButton_Button5(CEvent*) {
    CNetMsgFriend::GetInstance()->SendFriendsAddUser(m_strName, false, false);
}

// Refuses this one player with the same message that the request page's refuse-all sends for each
// held request.
void CPanelFriend::OnButton_Button6(CEvent*) {
    CNetMsgFriend::GetInstance()->SendFriendsCancelUser(m_strName);
}

// ---- the friend page -------------------------------------------------------------------------------

void CTabCommunityFriend::OpenFriendInvitation() {
    // Static, so the suggestion page can open the invitation as well without needing a friend
    // page.
    if (s_pfnFriendInvitation) {
        s_pfnFriendInvitation();
        return;
    }
    CLogText::LogMobile(plat::core::kInfo, "friends: the invitation window has no friend mode here; opened as it is");
    OPEN_UIFRAME("CWndGuildInvitation", 0, true, true);
}

CTabCommunityFriend::~CTabCommunityFriend() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabCommunityFriend::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The page fills itself as it is made. The window starts with the friend tab already marked
    // current, so a tap on that tab returns early and would not fill it.
    UpdateStatus();
    return built;
}

bool CTabCommunityFriend::OnControlEventHandler(CEvent* event) {
    // Tapping the online-only check rebuilds the list, and UpdateStatus then reads the new state
    // of the check.
    static const TapRow<CTabCommunityFriend> kTaps[] = {
        {kOnlineOnly, &CTabCommunityFriend::UpdateStatus},
        {kInvite, &CTabCommunityFriend::OnButton_Invite},
    };
    return DispatchTap(this, event, kTaps);
}

void CTabCommunityFriend::OnButton_Invite() {
    OpenFriendInvitation();
}

bool CTabCommunityFriend::GetConnectCheck() {
    auto* check = Control<CCheckControl>(kOnlineOnly);
    // A missing check control counts as off, so all friends are listed.
    return check && check->GetCheck();
}

std::vector<CPanelFriend*> CTabCommunityFriend::GetRows() {
    std::vector<CPanelFriend*> rows;
    auto* list = Control<CListControl>(kList);
    if (!list) return rows;
    // Passing true has the list build the rows it has not made yet, so the result does not depend
    // on how far the player has scrolled. Frames of another type are left out.
    for (CFrameLayer* frame : list->GetRowFrames(true))
        if (auto* row = dynamic_cast<CPanelFriend*>(frame)) rows.push_back(row);
    return rows;
}

// Rebuilds the rows and the count together. With five entries, one an enemy and one
// mercenary-only, three are listed; if one of those is online and the check is on, the label reads
// "1 / 3".
void CTabCommunityFriend::UpdateStatus() {
    CListControl* list = EmptyList(this, kList);
    const bool onlineOnly = GetConnectCheck();
    int listed = 0, shown = 0;
    const std::vector<CFriends::Friend>& friends = CFriends::GetInstance()->GetFriendList();
    for (size_t n = 0; n < friends.size(); ++n) {
        const CFriends::Friend& entry = friends[n];
        if (entry.bEnemy || entry.bMercenaryOnly) continue;
        // Counted before the online filter, so the second number stays the same when the check is
        // switched.
        ++listed;
        if (onlineOnly && !entry.bOnline) continue;
        // Built when it comes into view, from its own copy of the entry: the friend list may be
        // replaced by then.
        if (!list || !list->AddLazyPanelFrameEx(
                         static_cast<int>(n), [] { return static_cast<CFrameLayer*>(CPanelFriend::create()); },
                         [entry](CFrameLayer* frame) {
                             // SetFriend copies the id and name the row keeps, so the pointer into
                             // the closure's copy is needed only during this call.
                             if (auto* row = dynamic_cast<CPanelFriend*>(frame)) row->SetFriend(&entry);
                         }))
            continue;
        // Reached only when the list accepted the row, so a refused row, or a missing list, does
        // not raise the first number.
        ++shown;
    }
    if (list) list->UpdateList();
    // Two ints of at most 11 characters, the 3 between them and the terminator make 26, so 32 is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", shown, listed);
    SetControlText<CLabelControl>(kCount, text);
}

// ---- the request page ------------------------------------------------------------------------------

CTabCommunityFriendRequest::~CTabCommunityFriendRequest() {
    // The request notice (type 6) is marked as checked when the page is destroyed, not when it is
    // first shown.
    if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->SetGameNoticeType(6, GAME_NOTICE_CHECKED);
    if (m_pInstance == this) ClearInstance();
}

bool CTabCommunityFriendRequest::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    MakeRequestFriendList();
    return built;
}

bool CTabCommunityFriendRequest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabCommunityFriendRequest> kTaps[] = {
        {kRefuseAll, &CTabCommunityFriendRequest::OnButton_Button1},
        {kAcceptAll, &CTabCommunityFriendRequest::OnButton_Button2},
    };
    return DispatchTap(this, event, kTaps);
}

void CTabCommunityFriendRequest::OnButton_Button1(CEvent*) {
    // Without an active user nothing is sent and the requests stay held.
    if (!InWorld()) return;
    // The answers (935) remove the requests one by one; a copy, as nothing here may change the list.
    const std::vector<CFriends::RequireFriendInfo> requests = CFriends::GetInstance()->GetRequireList();
    for (const CFriends::RequireFriendInfo& request : requests)
        CNetMsgFriend::GetInstance()->SendFriendsCancelUser(request.strName);
}

// Accepts all requests in one message. Unlike refuse-all it does not wait for answers: the held
// requests are cleared and the page rebuilt at once, which leaves "0 / 10" and no badge.
void CTabCommunityFriendRequest::OnButton_Button2(CEvent*) {
    if (!InWorld()) return;
    CFriends* friends = CFriends::GetInstance();
    std::vector<std::string> names;
    // The names are copied out first, as ClearRequire below drops the records they come from.
    for (const CFriends::RequireFriendInfo& request : friends->GetRequireList()) names.push_back(request.strName);
    // With no requests held no message goes out, but the page is still rebuilt.
    if (!names.empty()) CNetMsgFriend::GetInstance()->SendFriendsAddUserAll(names);
    friends->ClearRequire();
    MakeRequestFriendList();
}

void CTabCommunityFriendRequest::MakeRequestFriendList() {
    CListControl* list = EmptyList(this, kList);
    m_nRows = 0;
    // The old rows are already gone at this point, so without an active user the list is left
    // empty.
    if (!InWorld()) return;
    // These rows are built at once, not when they come into view, so a reference to the stored
    // list is enough: it is read only inside this loop.
    const std::vector<CFriends::RequireFriendInfo>& requests = CFriends::GetInstance()->GetRequireList();
    for (size_t n = 0; n < requests.size(); ++n) {
        CPanelFriend* row = CPanelFriend::create();
        if (!row || !list || !list->AddPanelFrameEx(row, static_cast<int>(n), false)) continue;
        // Filled only after the list has accepted the row. The request is read during the call and
        // not kept by the row.
        row->SetFriendRequireInfo(&requests[n]);
        ++m_nRows;
    }
    if (list) list->UpdateList();
    char text[32];
    // The number comes from the held requests, not from m_nRows, so it does not depend on how many
    // rows the list accepted.
    std::snprintf(text, sizeof text, "%d / 10", static_cast<int>(requests.size()));
    SetControlText<CLabelControl>(kCount, text);
    // The tab's badge depends on the same request list, so each rebuild refreshes it too. The page
    // can also exist without the window.
    if (CWndCommunityWindow* window = CWndCommunityWindow::GetInstance()) window->UpdateBadge();
}

// ---- the suggestion page ---------------------------------------------------------------------------

CTabCommunityFriendRecommend::~CTabCommunityFriendRecommend() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabCommunityFriendRecommend::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kInvite) {
        CTabCommunityFriend::OpenFriendInvitation();
        return true;
    }
    return false;
}

void CTabCommunityFriendRecommend::MakeSuggestFriendList(const std::vector<CFriends::FriendsSuggestInfo>& list) {
    // The copy lets MakeList run again later without another answer from the server.
    m_vecSuggest = list;
    MakeList();
}

// Rebuilds the rows from the kept suggestions, testing each one anew, so a player befriended since
// the last build drops out. Of five suggestions with one already a friend and one already asked,
// three rows remain and the label reads "3 / 5".
void CTabCommunityFriendRecommend::MakeList() {
    CListControl* list = EmptyList(this, kList);
    m_nRows = 0;
    CFriends* friends = CFriends::GetInstance();
    for (size_t n = 0; n < m_vecSuggest.size(); ++n) {
        const CFriends::FriendsSuggestInfo& info = m_vecSuggest[n];
        if (friends->IsFriendWithName(info.strName) || info.bRequested) continue;
        CPanelFriend* row = CPanelFriend::create();
        // The key is the place in m_vecSuggest, so keys may have gaps where a suggestion was
        // skipped.
        if (!row || !list || !list->AddPanelFrameEx(row, static_cast<int>(n), false)) continue;
        row->SetFriendSuggestInfo(&info);
        ++m_nRows;
    }
    if (list) list->UpdateList();
    char text[32];
    std::snprintf(text, sizeof text, "%d / 5", m_nRows);
    SetControlText<CLabelControl>(kCount, text);
}

// Takes down the rows only. m_vecSuggest stays until the next answer replaces it, so a MakeList
// before then shows the former suggestions again.
void CTabCommunityFriendRecommend::ClearList() {
    if (CListControl* list = EmptyList(this, kList)) list->UpdateList();
    m_nRows = 0;
}

void CTabCommunityFriendRecommend::MarkRequested(const std::string& name) {
    // Goes through the whole list without stopping, so an entry that appears twice is marked
    // twice.
    for (CFriends::FriendsSuggestInfo& info : m_vecSuggest)
        if (info.strName == name) info.bRequested = true;
    MakeList();
}

// ---- the window ------------------------------------------------------------------------------------

CWndCommunityWindow::~CWndCommunityWindow() {
    // A delete question still open closes with the window. The key test keeps an alert opened by
    // something else from being removed.
    if (CWndAlert* box = CWndAlert::GetInstance(); box && box->IsSameKey(CPanelFriend::kDeleteKey)) box->Delete();
    if (m_pInstance == this) ClearInstance();
}

plat::scene::Node* CWndCommunityWindow::MakeCustomControl(CPropWndCtrl* record) {
    // Only the position of the placeholder is noted, and null is returned for every record.
    // Initialize reads m_vPagePos after the base has run, so the record must have come through
    // here by then.
    if (record && record->m_nId == kTabPlace) m_vPagePos = GetControlPos(record);
    return nullptr;
}

bool CWndCommunityWindow::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Pairs each tab with its page class by name. The names must be spelled as the classes
    // registered in InstallWndCommunityWindow.
    const struct {
        int id;
        const char* page;
    } tabs[] = {{kTabFriend, "CTabCommunityFriend"},
                {kTabSuggest, "CTabCommunityFriendRecommend"},
                {kTabRequest, "CTabCommunityFriendRequest"}};
    for (const auto& tab : tabs)
        if (CTabControl* control = Control<CTabControl>(tab.id)) {
            control->SetClassName(tab.page, this, m_vPagePos, true, nullptr);
            control->setLocalZOrder(3);
        }
    // Comes after the loop, so the first tab already knows its page class when it is selected.
    SetBeginTab();
    SetBaseTabControl(Control<CTabControl>(kTabFriend));
    if (CTabControl* requests = Control<CTabControl>(kTabRequest)) {
        // The badge is placed by the size of the friend tab; without that tab a size of 0 by 0 is
        // used.
        plat::scene::Node* first = GetNodeAt(kTabFriend);
        requests->CreateBadge("badge/badge_num02.png", first ? first->getContentSize() : plat::core::Size(0, 0),
                              plat::core::Vec2(0.95f, 0.15f), 1, 99);
    }
    UpdateBadge();
    return built;
}

// onEnter hides the zone and onExit shows it again, so a change to one needs its match in the
// other, or the zone stays hidden after the window is gone.
void CWndCommunityWindow::onEnter() {
    CFrameLayer::onEnter();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

void CWndCommunityWindow::onExit() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    CFrameLayer::onExit();
}

void CWndCommunityWindow::OnUpdate(float) {
    AlramUpdate();
}

bool CWndCommunityWindow::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndCommunityWindow> kTaps[] = {
        {kTabFriend, &CWndCommunityWindow::OnBnClickedTab1},
        {kTabRequest, &CWndCommunityWindow::OnBnClickedTab2},
        {kTabSuggest, &CWndCommunityWindow::OnBnClickedTab6},
        {kPicture, &CWndCommunityWindow::OnBnClickedPicture1},
    };
    return DispatchTap(this, event, kTaps);
}

// Sets m_nCurrentTab directly and does not go through OnBnClickedTab1; the friend page loads its
// own list in Initialize.
void CWndCommunityWindow::SetBeginTab() {
    if (CTabControl* tab = Control<CTabControl>(kTabFriend)) tab->CheckBtnState(kTabFriend);
    m_nCurrentTab = kTabFriend;
}

// The friend tab's control takes the id of whichever tab is to be chosen. m_nCurrentTab is not set
// here.
void CWndCommunityWindow::SetTab(int id) {
    if (CTabControl* tab = Control<CTabControl>(kTabFriend)) tab->CheckBtnState(id);
}

void CWndCommunityWindow::OnBnClickedTab1() {
    // A tap on the tab already open does nothing, so it causes no rebuild.
    if (m_nCurrentTab == kTabFriend) return;
    m_nCurrentTab = kTabFriend;
    // The friends may have changed while the page was hidden. If the page does not exist yet, its
    // Initialize does this work.
    if (CTabCommunityFriend* page = CTabCommunityFriend::GetInstance()) page->UpdateStatus();
}

void CWndCommunityWindow::OnBnClickedTab2() {
    if (m_nCurrentTab == kTabRequest) return;
    m_nCurrentTab = kTabRequest;
    if (CTabCommunityFriendRequest* page = CTabCommunityFriendRequest::GetInstance()) page->MakeRequestFriendList();
}

void CWndCommunityWindow::OnBnClickedTab6() {
    if (m_nCurrentTab == kTabSuggest) return;
    m_nCurrentTab = kTabSuggest;
    // The old suggestions are taken down before the new ones are asked for, so they are not on
    // view while the answer is on its way.
    if (CTabCommunityFriendRecommend* page = CTabCommunityFriendRecommend::GetInstance()) page->ClearList();
    CNetMsgFriend::GetInstance()->SendFriendsSuggestList();
}

void CWndCommunityWindow::UpdateBadge() {
    CTabControl* requests = Control<CTabControl>(kTabRequest);
    if (!requests) return;
    // The badge tells only that requests are waiting, not how many: seven requests still give a
    // count of 1.
    requests->SetBadgeCount(0);
    if (!CFriends::GetInstance()->GetRequireList().empty()) requests->SetBadgeCount(1);
}

// ---- Installed by the floor list.
void InstallWndCommunityWindow() {
    // The suggestion page takes the server's suggestions while it exists.
    CNetMsgFriend::SetSuggestListHook([](const std::vector<CFriends::FriendsSuggestInfo>& list) {
        // The page is looked up when the answer arrives, since it may have been closed in the
        // meantime; the suggestions are then dropped.
        if (CTabCommunityFriendRecommend* page = CTabCommunityFriendRecommend::GetInstance())
            page->MakeSuggestFriendList(list);
    });
    // The window's tabs name their pages by string, so each page class is registered here under
    // that name, while the window itself is installed with its frame id.
    INSTALL_RTTI_CLASS(CPanelFriend);
    INSTALL_RTTI_CLASS(CTabCommunityFriend);
    INSTALL_RTTI_CLASS(CTabCommunityFriendRequest);
    INSTALL_RTTI_CLASS(CTabCommunityFriendRecommend);
    INSTALL_FRAME_WINDOW(CWndCommunityWindow, CWndCommunityWindow::kFrameId);
}
