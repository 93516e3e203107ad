/*
 * Lets the player pick a server and passes the choice to the network account. Servers are appended
 * one by one with AddServerList; SetServerListGroup must follow, as it picks the recommended and
 * last-used entries and fills their shortcut buttons. A tap on either shortcut ends in
 * OnClickServer, which locks the buttons, stores the choice and sends it. The recommended and
 * last-used members hold positions in the list, while the selected and stored values are server
 * indices, so the two must not be mixed.
 */
#include "login/WndServerSelect.h"

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/LocalText.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "login/WndAllServerList.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "platform/store/user_default.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndServerSelect, CFrameLayer)

namespace {

// The back button is not offered in the Corvatine and Quintarbrook SDK logins.
bool BackButtonBlocked() {
    // Asked again wherever the button is shown or enabled, so neither SetVisible nor
    // SetButtonEnableState can bring it back in these logins.
    return CWndLogin::IsSdkLogin(4) || CWndLogin::IsSdkLogin(6);
}

} // namespace

CWndServerSelect::~CWndServerSelect() {
    unscheduleUpdate();
    plat::gfx::TextureCache::getInstance()->removeUnusedTextures();
}

bool CWndServerSelect::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    const bool built = CFrameLayer::Initialize(parent, anchor);
    CRootLayer* root = CRootLayer::GetInstance();
    root->DeleteFrame("CWndLoading");
    // The login window is only hidden, not deleted like the other windows closed here.
    if (CWndLogin* login = CWndLogin::GetInstance()) login->setVisible(false);
    for (int id : {IDC_LAST_MARK, IDC_RECOMMEND_MARK})
        if (plat::scene::Node* node = GetNodeAt(id)) node->setLocalZOrder(10);
    for (int id : {IDC_ALL_SERVERS, IDC_BACK, IDC_RECOMMEND_MARK, IDC_RECOMMEND_NODE, IDC_FIRST})
        if (plat::scene::Node* node = GetNodeAt(id)) node->setLocalZOrder(1);
    if (plat::scene::Node* node = GetNodeAt(IDC_LAST_NODE)) node->setLocalZOrder(-1);
    ShowControl(IDC_BACK, !BackButtonBlocked());
    // The shortcuts stay hidden until SetServerListGroup knows which servers they stand for.
    for (int id : {IDC_RECOMMEND_NODE, IDC_LAST_NODE, IDC_FIRST, IDC_RECOMMEND, IDC_LAST}) ShowControl(id, false);
    scheduleUpdate();
    root->DeleteFrame("CWndRaceSelect");
    root->DeleteFrame("CWndCharacterCreation");
    return built;
}

// ---- The list ---------------------------------------------------------------------------------------

int CWndServerSelect::GetServerConnectState(int traffic) {
    // Both ranges include their upper limit: 50 gives 0, 51 and 70 give 1, 71 and 100 give 2, and
    // 101 gives 0 again.
    if (traffic > 50 && traffic <= 70) return 1;
    if (traffic > 70 && traffic <= 100) return 2;
    return 0;
}

std::string CWndServerSelect::GetStateIconFileName(int state) {
    switch (state) {
    case 1: return "ui_server_status_normal.png";
    case 2: return "ui_server_status_busy.png";
    // State 0 lands here and gets the "normal1" icon, which differs from the "normal" icon of
    // state 1.
    default: return "ui_server_status_normal1.png";
    }
}

void CWndServerSelect::AddServerList(int groupId, int traffic, int serverIndex, const std::string& name, int info,
                                     bool isNew, int charNumber, bool info1, bool info2, bool recommend,
                                     bool lastConnect, const std::string& version) {
    // The state is fixed here from the traffic at this moment; the shortcut icons later read the
    // stored state, not the traffic.
    m_vServerListInfo.push_back(MakeServerListInfo(groupId, traffic, serverIndex, name, info, isNew, charNumber, info1,
                                                   info2, recommend, lastConnect, version,
                                                   GetServerConnectState(traffic)));
}

void CWndServerSelect::SetServerListGroup() {
    // With no servers there is no entry 0 to fall back on below, so the player gets the alert and
    // the shortcuts are left as they were.
    if (m_vServerListInfo.empty()) {
        NeedUpdateClientPop();
        return;
    }
    m_bLastServer = false;
    m_bRecommendServer = false;
    m_nLastServer = -1;
    std::string recommendName, recommendIcon, lastName, lastIcon;
    // If several entries carry the same flag, the last one wins: with recommended entries at 1 and
    // 3, position 3 is kept. One entry may be both recommended and last used.
    for (size_t i = 0; i < m_vServerListInfo.size(); ++i) {
        const SERVER_LIST_INFO& server = m_vServerListInfo[i];
        if (server.m_bRecommend) {
            m_nRecommendServer = static_cast<int>(i);
            recommendName = server.m_strName;
            recommendIcon = GetStateIconFileName(server.m_nState);
            m_bRecommendServer = true;
        }
        if (server.m_bLastConnect) {
            m_nLastServer = static_cast<int>(i);
            lastName = server.m_strName;
            lastIcon = GetStateIconFileName(server.m_nState);
            m_bLastServer = true;
        }
    }
    // Without a flagged entry the first server stands in, so from here on the recommended shortcut
    // has a valid position, which OnButton_Last also relies on as its fallback.
    if (!m_bRecommendServer) {
        m_nRecommendServer = 0;
        recommendName = m_vServerListInfo[0].m_strName;
        recommendIcon = GetStateIconFileName(m_vServerListInfo[0].m_nState);
        m_bRecommendServer = true;
    }
    MakeShortcut(IDC_RECOMMEND, m_nRecommendServer, recommendName, recommendIcon, m_bRecommendServer);
    ShowControl(IDC_RECOMMEND_NODE, false);
    if (m_nLastServer != -1) MakeShortcut(IDC_LAST, m_nLastServer, lastName, lastIcon, m_bLastServer);
    ShowControl(IDC_LAST_NODE, false);
    // Decides which shortcut shows, overriding the visibility MakeShortcut has just set.
    ChangeBtn();
    // Must come after ChangeBtn, which shows one of the two shortcuts again; while the all-servers
    // window is open neither should appear.
    if (CWndAllServerList::GetInstance()) {
        ShowControl(IDC_LAST, false);
        ShowControl(IDC_RECOMMEND, false);
    }
}

void CWndServerSelect::MakeShortcut(int buttonId, int position, const std::string& name, const std::string& icon,
                                    bool visible) {
    auto* button = Control<CButtonControl>(buttonId);
    if (!button) return;
    const SERVER_LIST_INFO& server = m_vServerListInfo[static_cast<size_t>(position)];
    std::string caption = name;
    // A server "Alpha" with 3 characters reads "Alpha [3]"; with none, the name stands alone.
    if (server.m_nCharNumber > 0) caption += " [" + std::to_string(server.m_nCharNumber) + "]";
    if (CLabel* label = button->GetLabel()) label->setString(caption);
    button->SetEnabled(server.m_bActive);
    button->setLocalZOrder(1);
    button->setVisible(visible);
    if (!visible || icon.empty()) return;
    // The icon is found by its name and removed first, so filling the button again replaces the
    // icon instead of stacking a second one.
    if (plat::scene::Node* old = button->getChildByName(kSignName)) old->removeFromParent();
    plat::scene::Sprite* sign = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, icon), plat::core::Vec2(15, button->getContentSize().height / 2 - 11),
        plat::core::Vec2(0, 0));
    if (!sign) return;
    sign->setName(kSignName);
    button->addChild(sign);
}

void CWndServerSelect::ChangeBtn() {
    // Exactly one set shows: the last-used server takes precedence, and the recommended one
    // appears only when there is none.
    const bool last = m_bLastServer && m_nLastServer != -1;
    for (int id : {IDC_RECOMMEND, IDC_RECOMMEND_MARK, IDC_RECOMMEND_TEXT}) ShowControl(id, !last);
    for (int id : {IDC_LAST, IDC_LAST_MARK, IDC_LAST_TEXT}) ShowControl(id, last);
}

void CWndServerSelect::SetVisible(bool visible) {
    for (int id : {IDC_ALL_SERVERS, IDC_RECOMMEND_MARK, IDC_LAST_MARK}) ShowControl(id, visible);
    ShowControl(IDC_BACK, visible && !BackButtonBlocked());
    ShowControl(IDC_RECOMMEND, m_bRecommendServer);
    // ChangeBtn runs last and ignores the argument, so a shortcut and its mark can show even after
    // a call with false. A caller that wants them gone hides them afterwards, as
    // OnBnClickedAllServerList does.
    ChangeBtn();
}

void CWndServerSelect::SetButtonEnableState(bool enabled) {
    for (int id : {IDC_ALL_SERVERS, IDC_RECOMMEND, IDC_LAST})
        if (auto* button = Control<CButtonControl>(id)) button->SetEnabled(enabled);
    // Back ignores the argument: it stays usable while the other buttons are locked after a
    // choice, so the player can still leave.
    if (auto* back = Control<CButtonControl>(IDC_BACK)) back->SetEnabled(!BackButtonBlocked());
}

void CWndServerSelect::AllServerBtnEnabled() {
    if (auto* button = Control<CButtonControl>(IDC_ALL_SERVERS)) button->SetEnabled(true);
}

void CWndServerSelect::NeedUpdateClientPop() {
    CWndAlert::OpenWindow(
        LocalText("클라이언트버전과 일치하는 서버가 없습니다. 클라이언트를 다시 실행해 주세요"), 1,
        [](CEvent* event) {
            if (CWndServerSelect* select = CWndServerSelect::GetInstance()) {
                select->OnNeedUpdateClientPop(event);
            } else if (event && event->GetControlId() == CWndAlert::ALERT_OK) {
                // The window went while the box was up: the answer still ends the game.
                CRootLayer::GameExit();
            }
        },
        300, 144, false, true, false, 0);
}

void CWndServerSelect::OnNeedUpdateClientPop(CEvent* event) {
    if (event && event->GetControlId() == CWndAlert::ALERT_OK) CRootLayer::GameExit();
}

void CWndServerSelect::SetLastServerIndex(int index) {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setIntegerForKey("LastServerIndex", index);
    // Written out at once, so the choice is not left waiting for a later save.
    store->flush();
}

int CWndServerSelect::GetLastServerIndex() {
    // Returns -1 when no choice has been stored yet.
    return plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex", -1);
}

// ---- Choices ----------------------------------------------------------------------------------------

void CWndServerSelect::OnClickServer(int position) {
    if (position < 0 || static_cast<size_t>(position) >= m_vServerListInfo.size()) {
        CLogText::LogMobile(plat::core::kInfo, "server select: position %d is not in the list of %zu; ignored",
                            position, m_vServerListInfo.size());
        return;
    }
    // Works on a copy, so the name used for tracking at the end does not depend on the list
    // staying unchanged during the calls in between.
    const SERVER_LIST_INFO server = m_vServerListInfo[static_cast<size_t>(position)];
    // Leaves before the buttons are locked, so an entry with a negative index does nothing and the
    // window stays usable.
    if (server.m_nServerIndex < 0) return;
    SetButtonEnableState(false);
    m_nSelectServer = server.m_nServerIndex;
    g_NetAccount.SetSelectedServerName(server.m_strName);
    SetLastServerIndex(m_nSelectServer);
    g_NetAccount.SendSelectServer(m_nSelectServer);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking("Choose Server", server.m_strName, "");
}

void CWndServerSelect::OnBnClickedServerAccessButton() {
    // Sends the server chosen earlier once more, without locking the buttons or storing anything.
    if (m_nSelectServer >= 0) g_NetAccount.SendSelectServer(m_nSelectServer);
}

void CWndServerSelect::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndServerSelect> kTaps[] = {
        {IDC_ALL_SERVERS, &CWndServerSelect::OnBnClickedAllServerList},
        {IDC_BACK, &CWndServerSelect::OnBnClickedLoginscreenBackButton},
        {IDC_LAST, &CWndServerSelect::OnButton_Last},
        {IDC_RECOMMEND, &CWndServerSelect::OnButton_Recommend},
        {IDC_FIRST, &CWndServerSelect::SetDefaultSelect},
    };
    DispatchTap(this, id, kTaps);
}

void CWndServerSelect::OnButton_Last() {
    // Falls back to the recommended position when no last-used server is known.
    OnClickServer(m_bLastServer && m_nLastServer != -1 ? m_nLastServer : m_nRecommendServer);
}

void CWndServerSelect::OnButton_Recommend() {
    OnClickServer(m_nRecommendServer);
}

void CWndServerSelect::OnBnClickedAllServerList() {
    CRootLayer* root = CRootLayer::GetInstance();
    // An open all-servers window is closed first, so the list below goes to a newly opened one.
    if (CWndAllServerList::GetInstance()) root->DeleteFrame("CWndAllServerList");
    root->OpenUIFrame("CWndAllServerList", 0, true, true);
    SetVisible(false);
    // Needed after SetVisible, whose ChangeBtn call has just shown one of the shortcuts again.
    ShowControl(IDC_LAST, false);
    ShowControl(IDC_RECOMMEND, false);
    if (CWndAllServerList* all = CWndAllServerList::GetInstance()) all->SetAllServerList(m_vServerListInfo);
    for (int id : {IDC_RECOMMEND_MARK, IDC_RECOMMEND_TEXT, IDC_LAST_MARK, IDC_LAST_TEXT}) ShowControl(id, false);
}

void CWndServerSelect::OnBnClickedLoginscreenBackButton() {
    // Other publishers go straight to the title. For code 5 the SDK is told to log out first, and
    // the title follows half a second later through OnLogOut.
    if (CWndLogin::PublisherCode() != 5) {
        if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
        return;
    }
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnLogout");
    runAction(plat::scene::Sequence::create(plat::scene::DelayTime::create(0.5f),
                                            plat::scene::CallFunc::create([this] { OnLogOut(); }), nullptr));
}

void CWndServerSelect::OnLogOut() {
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

// ---- Installed by the floor list.
void InstallWndServerSelect() {
    INSTALL_FRAME_WINDOW(CWndServerSelect, 1473);
}
