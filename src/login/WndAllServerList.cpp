/*
 * Shows the servers as group rows and a grid of buttons, and turns a tap on a button into the
 * selected server. SetAllServerList stores the list and rebuilds the rows; a selected row arrives
 * in OnControlEventHandler and ends in MakeServerList, which replaces the grid. A grid button's
 * tag is the server's position in the stored list, and both picks and ping results use it to find
 * the record again. The button list holds plain pointers to children of the grid, so it has to be
 * emptied whenever that grid is removed.
 */
#include "login/WndAllServerList.h"

#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "controls/ScrollMenu.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndAllServerList, CFrameLayer)

CWndAllServerList::~CWndAllServerList() = default;

// ---- The list ---------------------------------------------------------------------------------------

void CWndAllServerList::SetAllServerList(const std::vector<SERVER_LIST_INFO>& list) {
    // The new list is stored first, because building the rows reads it to find empty groups and
    // marks.
    m_vServerListInfo = list;
    // The old buttons carry positions in the old list; once forgotten, they cannot match a ping
    // result to a wrong record.
    m_vServerButtons.clear();
    MakeServerGroupTab();
    CButtonControl* close = GetCloseButton();
    plat::scene::Node* anchor = GetNodeAt(IDC_CLOSE_ANCHOR);
    // With the anchor at y 100 and 40 high, the button goes to y 150.
    if (close && anchor) close->setPositionY(anchor->getPositionY() + anchor->getContentSize().height + 10);
}

// A named group matches by id. The unlisted row takes what is left: with groups 1 and 2, a server
// of group 7 belongs there. Without a publisher there are no named groups, so every server does.
bool CWndAllServerList::IsInGroup(const SERVER_LIST_INFO& server, int groupId) const {
    if (groupId != kUnlistedGroup) return server.m_nGroupId == groupId;
    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    if (!publisher) return true;
    for (const SERVER_GROUP_INFO& group : publisher->GetServerGroups())
        if (group.m_nGroupId == server.m_nGroupId) return false;
    return true;
}

// Goes through IsInGroup, as the two mark checks below and the grid do, so a row is shown exactly
// when its grid would have a button to hold. An empty list makes every group empty.
bool CWndAllServerList::IsEmptyServer(int groupId) const {
    for (const SERVER_LIST_INFO& server : m_vServerListInfo)
        if (IsInGroup(server, groupId)) return false;
    return true;
}

bool CWndAllServerList::IsNewServer(int groupId) const {
    for (const SERVER_LIST_INFO& server : m_vServerListInfo)
        if (IsInGroup(server, groupId) && server.m_bNew) return true;
    return false;
}

bool CWndAllServerList::IsReCommendServer(int groupId) const {
    for (const SERVER_LIST_INFO& server : m_vServerListInfo)
        if (IsInGroup(server, groupId) && server.m_bRecommend) return true;
    return false;
}

// Appends to the caller's own string and returns that same string, so "A" with 3 becomes "A [3]"
// in place. A caller that needs the plain name later has to pass a copy.
std::string& CWndAllServerList::GetServerName(std::string& name, int number, bool) {
    if (number != 0) name += " [" + std::to_string(number) + "]";
    return name;
}

// ---- Group rows -------------------------------------------------------------------------------------

void CWndAllServerList::MakeServerGroupTab() {
    auto* list = Control<CListControl>(IDC_GROUP_LIST);
    if (!list) {
        CLogText::LogMobile(plat::core::kInfo, "all servers: the window has no group list 1423; no groups shown");
        return;
    }
    list->ClearList();
    list->MakeScroll();
    std::vector<SERVER_GROUP_INFO> rows;
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) rows = publisher->GetServerGroups();
    SERVER_GROUP_INFO unlisted;
    unlisted.m_nGroupId = kUnlistedGroup;
    // Added last and put through the same empty check as the others, so this row appears only when
    // some server is in no named group.
    rows.push_back(unlisted);
    for (const SERVER_GROUP_INFO& group : rows) {
        if (IsEmptyServer(group.m_nGroupId)) continue;
        CServerSelectPanel* row = CServerSelectPanel::create();
        if (!row) continue;
        // The list takes over a reference of its own; the pool keeps the one create gave.
        row->retain();
        // The group id goes along with the row; OnButton_Group reads it back as the row's tag.
        list->AddPanelFrameEx(row, group.m_nGroupId, false);
        // Has to follow the adding: the list builds the row's controls at that point, and before
        // it Make would find neither name nor marks.
        row->Make(group.m_strName, IsNewServer(group.m_nGroupId), IsReCommendServer(group.m_nGroupId));
    }
    list->SetHeightInterval(5);
    list->UpdateList();
    if (list->GetListItemCount() > 0) {
        // As a touch on the first row: its group's grid.
        list->Select(0);
    } else if (m_pScrollControl) {
        // No row: the grid of the earlier list goes with it.
        m_pScrollControl->removeFromParentAndCleanup(true);
        // The removed grid may already be freed, and MakeServerList tests this pointer to decide
        // whether there is an old grid to remove.
        m_pScrollControl = nullptr;
        m_vServerButtons.clear();
    }
}

// A control reacts to a tap only if its id has an entry in this table. The result is true in every
// case, also for a null event or an id without an entry.
bool CWndAllServerList::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndAllServerList> kTaps[] = {
        {IDC_CLOSE, &CWndAllServerList::OnButton_Close},
        {IDC_GROUP_LIST, &CWndAllServerList::OnButton_Group},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndAllServerList::OnButton_Close() {
    OnTouchClose(this);
}

// The sender is the row itself and its tag the group id, -1 for the unlisted servers. A sender
// that is not a node is ignored.
void CWndAllServerList::OnButton_Group(CEvent* event) {
    if (auto* row = dynamic_cast<plat::scene::Node*>(event->GetSender())) MakeServerList(row->getTag());
}

// The close button and a pick both end here, so the login button comes back either way.
void CWndAllServerList::OnTouchClose(plat::core::Ref* sender) {
    CFrameLayer::OnTouchClose(sender);
    if (CWndLogin* login = CWndLogin::GetInstance()) login->EnabledLoginButton(true);
}

// ---- The grid ---------------------------------------------------------------------------------------

void CWndAllServerList::MakeServerList(int groupId) {
    m_vServerButtons.clear();
    // Positions in the full list are collected, not records, because they become the button tags.
    std::vector<size_t> positions;
    for (size_t i = 0; i < m_vServerListInfo.size(); ++i)
        if (IsInGroup(m_vServerListInfo[i], groupId)) positions.push_back(i);

    // Rounds up to whole rows of three: 7 servers give 2 by integer division, and 2.33 is above
    // 2.001, so a third row is added; 6 servers stay at 2. A group without servers still counts as
    // one row.
    int rows = static_cast<int>(positions.size()) / 3;
    if (static_cast<float>(positions.size()) / 3.0f > static_cast<float>(rows) + 0.001f) ++rows;
    if (rows < 1) rows = 1;
    if (m_pScrollControl) {
        m_pScrollControl->removeFromParentAndCleanup(true);
        // Cleared at once, so that if no new scroll control can be made below, the member does not
        // point at the removed one.
        m_pScrollControl = nullptr;
    }
    const Size view(kViewWidth, kViewHeight);
    Size content = view;
    // Three rows are 378 high, just the view, so up to nine servers fit without scrolling; four
    // rows make the content 504 high.
    if (static_cast<float>(rows) * kRowHeight > content.height) content.height = static_cast<float>(rows) * kRowHeight;
    plat::scene::Node* list = GetNodeAt(IDC_GROUP_LIST);
    const float listY = list ? list->getPositionY() : 0;
    CScrollControl* scroll =
        CFactoryControl::MakeScrollControl(Vec2(305, listY - 8), content, view, CScrollControl::kDirectionVertical,
                                           false, false, plat::core::Color4B(0, 0, 0, 0));
    if (!scroll) return;
    // The scroll menu must exist before the first button is made, since the buttons are added to
    // it.
    scroll->CreateScrollMenu();
    if (CScrollMenu* menu = scroll->GetScrollMenu()) menu->SetScrollView(scroll);
    scroll->setVisible(true);
    addChild(scroll);
    // Set before the loop, because CreateServerListBtn adds to this member and gives null without
    // it.
    m_pScrollControl = scroll;

    // The first row at the top of the content, also when the group fills less than the view.
    float y = content.height - 118;
    // Here j gives the place and positions[j] the tag. With a content height of 378 the rows lie
    // at y 260, 134 and 8; j = 4 is the middle column of the second row, at x 326 and y 134.
    for (size_t j = 0; j < positions.size(); ++j) {
        const SERVER_LIST_INFO& server = m_vServerListInfo[positions[j]];
        const std::string icon = CTargetPublisher::GetStateIconFileName(server.m_nState);
        plat::scene::MenuItemImage* button =
            CreateServerListBtn(server.m_strName, server.m_nCharNumber, static_cast<int>(positions[j]), icon,
                                server.m_bActive, server.m_nServerIndex, server.m_bRecommend, server.m_bNew);
        if (button) button->setPosition(Vec2(kColumnX[j % 3], y));
        if (j % 3 == 2) y -= kRowHeight;
    }
    // The ping labels, so that the ping results the publisher layer passes on show.
    SetAllServerPingLabel();
}

// Makes one button, adds it to the grid's menu and hangs labels and icons on it. Null when there
// is no grid or the button cannot be made; a label or icon that cannot be made is just left out.
plat::scene::MenuItemImage* CWndAllServerList::CreateServerListBtn(const std::string& name, int number, int tag,
                                                                   const std::string& iconFile, bool active,
                                                                   int serverIndex, bool recommend, bool isNew) {
    if (!m_pScrollControl) return nullptr;
    plat::scene::MenuItemImage* button =
        CFactoryControl::MakeStyleButton(this, MakePathWithDir(PrefixPath::gui, "ui_server_select_btt.png"), Vec2(0, 0),
                                         Size(313, 118), 0, 3, tag, Vec2(0, 0));
    if (!button) return nullptr;
    // An inactive server keeps its place in the grid but cannot be tapped.
    button->setEnabled(active);
    // The window is looked up at the time of the tap rather than captured, so the callback holds
    // no pointer that could outlive it.
    button->setCallback([](plat::core::Ref* sender) {
        if (CWndAllServerList* window = CWndAllServerList::GetInstance()) window->OnServerClicked(sender);
    });
    m_pScrollControl->AddScrollMenuItem(button, 1, tag);
    m_vServerButtons.push_back(button);
    const Size size = button->getContentSize();

    CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // Without a publisher the limit is 0. Values other than 1, 2 and -1 leave the text below null,
    // and the button keeps the default wording and blue colour.
    const int limit = publisher ? publisher->GetRaceLimit(serverIndex) : 0;
    std::string race = LocalText("생성 가능");
    Color3B raceColour(128, 128, 255);
    const char* limited = limit == 1    ? "슬레이어 생성 제한"
                          : limit == 2  ? "뱀파이어 생성 제한"
                          : limit == -1 ? "신규 생성 제한"
                                        : nullptr;
    if (limited) {
        race = LocalText(limited);
        raceColour = Color3B(230, 0, 18);
    }
    CLabel* raceLabel =
        CFactoryControl::MakeLabel(race, Vec2(size.width / 2, 36), 1, 18, Vec2(0.5f, 0.5f), false, false);
    // A copy, because GetServerName changes the string it is given.
    std::string shown = name;
    CLabel* nameLabel = CFactoryControl::MakeLabel(GetServerName(shown, number), Vec2(size.width / 2, 76), 1, 20,
                                                   Vec2(0.5f, 0.5f), false, false);
    if (nameLabel) {
        nameLabel->setTag(tag);
        button->addChild(nameLabel);
    }
    if (raceLabel) {
        raceLabel->SetColor(raceColour);
        raceLabel->setTag(kRaceLabelTag);
        button->addChild(raceLabel);
    }
    if (plat::scene::Sprite* state =
            CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, iconFile), Vec2(301, 36), Vec2(1, 0.5f)))
        button->addChild(state);
    // There is one corner icon at most: a server that is both recommended and new shows the
    // recommended one.
    const char* corner = recommend ? "base/ui_server_recommend_icon.png"
                         : isNew   ? "base/ui_server_new_icon.png"
                                   : nullptr;
    if (corner)
        if (plat::scene::Sprite* icon =
                CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, corner), Vec2(0, size.height), Vec2(0, 1)))
            button->addChild(icon);
    return button;
}

// The callback side of a pick: it reads the list position from the button's tag and ignores a
// sender that is not a node or has a negative tag.
void CWndAllServerList::OnServerClicked(plat::core::Ref* sender) {
    auto* node = dynamic_cast<plat::scene::Node*>(sender);
    if (!node || node->getTag() < 0) return;
    // The pick closes this window: it lives until the pick is handled.
    retain();
    OnClickServer(node->getTag());
    release();
}

void CWndAllServerList::OnClickServer(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_vServerListInfo.size()) {
        CLogText::LogMobile(plat::core::kInfo, "all servers: position %d is not in the list of %zu; ignored", position,
                            m_vServerListInfo.size());
        return;
    }
    // A copy rather than a reference, so the record stays valid for all the calls below even if
    // one of them replaces the list.
    const SERVER_LIST_INFO server = m_vServerListInfo[static_cast<size_t>(position)];
    // Checked before anything is stored, so a refused pick leaves the earlier selection alone and
    // the window open.
    if (server.m_nServerIndex < 0) return;
    g_NetAccount.SetSelectedServer(server.m_nServerIndex, server.m_strName);
    if (CWndLogin* login = CWndLogin::GetInstance())
        login->SetSelectServer(server.m_nServerIndex, server.m_strName, server.m_strCharName, server.m_nCharNumber,
                               CTargetPublisher::GetStateIconFileName(server.m_nState), true);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking("Choose Server", server.m_strName, "");
    // Disabled before the close, so a second tap cannot pick another server while the window goes
    // away.
    for (plat::scene::MenuItemImage* button : m_vServerButtons) button->setEnabled(false);
    OnTouchClose(this);
}

// ---- Pings ------------------------------------------------------------------------------------------

void CWndAllServerList::PushPingResult(int serverIndex, int milliseconds) {
    for (plat::scene::MenuItemImage* button : m_vServerButtons) {
        const int tag = button->getTag();
        // The tag is used as an index below, so a value outside the list has to be skipped first.
        if (tag < 0 || static_cast<size_t>(tag) >= m_vServerListInfo.size()) continue;
        if (m_vServerListInfo[static_cast<size_t>(tag)].m_nServerIndex != serverIndex) continue;
        if (auto* label = dynamic_cast<CLabel*>(button->getChildByTag(kPingLabelTag)))
            label->setString(LocalText("(%d ms)", milliseconds));
    }
}

// Buttons that already have the label are passed over, so a repeated call neither stacks a second
// label nor wipes a ping already shown.
void CWndAllServerList::SetAllServerPingLabel() {
    for (plat::scene::MenuItemImage* button : m_vServerButtons) {
        if (button->getChildByTag(kPingLabelTag)) continue;
        CLabel* label = CFactoryControl::MakeLabel(LocalText("(??? ms)"), Vec2(-22, 0), 1, 14, button->getContentSize(),
                                                   2, 1, false, false);
        if (!label) continue;
        label->setTag(kPingLabelTag);
        button->addChild(label);
    }
}

void CWndAllServerList::SendPingTest() {
    g_NetAccount.SendSelectServerIP();
}

// ---- A row ------------------------------------------------------------------------------------------

RTTI_IMPLEMENT(CServerSelectPanel, CFrameLayer, &CServerSelectPanel::CreateObject, nullptr)

CRTTI* CServerSelectPanel::CreateObject() {
    return new (std::nothrow) CServerSelectPanel;
}

CServerSelectPanel* CServerSelectPanel::create() {
    // Only made here: the list's panel builds the row from its layout when the row is added.
    auto* row = new (std::nothrow) CServerSelectPanel;
    if (!row) return nullptr;
    // The pool will drop the reference that new gave, so whoever keeps the row longer needs one of
    // its own, as MakeServerGroupTab takes.
    row->autorelease();
    return row;
}

void CServerSelectPanel::Make(const std::string& name, bool isNew, bool isRecommend) {
    // Both marks are hidden first, so calling Make again on the same row cannot leave an old mark
    // showing.
    for (int id : {IDC_RECOMMEND_MARK, IDC_NEW_MARK})
        if (plat::scene::Node* mark = GetNodeAt(id)) mark->setVisible(false);
    if (auto* label = Control<CLabelControl>(IDC_NAME)) label->SetString(name);
    // Recommended wins over new, as on the server buttons; 0 stands for no mark.
    const int shown = isRecommend ? IDC_RECOMMEND_MARK : isNew ? IDC_NEW_MARK : 0;
    if (plat::scene::Node* mark = shown ? GetNodeAt(static_cast<unsigned>(shown)) : nullptr) mark->setVisible(true);
}

// ---- Installed by the floor list.
void InstallWndAllServerList() {
    // The numbers equal what GetFrameId returns for each class.
    INSTALL_FRAME_WINDOW(CWndAllServerList, 1474);
    INSTALL_FRAME_WINDOW(CServerSelectPanel, 1443);
}
