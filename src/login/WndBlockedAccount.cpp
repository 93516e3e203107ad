/*
 * Runs three account and server popups: the notice of a blocked account, the server check notice
 * whose button quits the game, and the withdrawal popup, which wants a phrase typed before it
 * passes the request on. They share no state with one another; the SDK calls go through CTargetSDK
 * and are skipped when it has no instance.
 */
#include "login/WndBlockedAccount.h"

#include <ctime>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "data/PropText.h"
#include "edition/ConnectManager.h"
#include "edition/TargetSDK.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CWndBlockedAccount, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCheckServer, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSecessionPopup, CFrameLayer)

// ---- Blocked account --------------------------------------------------------------------------------

std::string CWndBlockedAccount::FormatBlockEnd(int64_t end) {
    // The cast is compared with the input below, so an end too large for time_t is refused instead
    // of shown as a wrong date; the empty result then leaves the date label blank.
    const std::time_t time = static_cast<std::time_t>(end);
    std::tm local{};
    if (static_cast<int64_t>(time) != end || !localtime_r(&time, &local)) {
        CLogText::LogMobile(plat::core::kInfo, "blocked account: the end %lld is no local date",
                            static_cast<long long>(end));
        return "";
    }
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 are shown as year 2025, month 1.
    return LocalText("%d년 %d월 %d일 %d시 %d분까지", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min);
}

void CWndBlockedAccount::SetBlockedExpaireTime(int64_t end, const std::string& reason) {
    m_nBlockEnd = end;
    m_strReason = reason;
    SetControlText<CLabelControl>(1393, FormatBlockEnd(end));
    SetControlText<CLabelControl>(1371, reason);
}

void CWndBlockedAccount::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndBlockedAccount> kTaps[] = {
        {1016, &CWndBlockedAccount::OnButton_Confirm},
        {1043, &CWndBlockedAccount::OnButton_Help},
    };
    DispatchTap(this, id, kTaps);
}

// The window closes even when there is no SDK to send the logout to; the help button, by contrast,
// leaves it open.
void CWndBlockedAccount::OnButton_Confirm() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogout();
    Delete();
}

void CWndBlockedAccount::OnButton_Help() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnHelp");
}

// ---- Server check -----------------------------------------------------------------------------------

bool CWndCheckServer::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    // Cleared only after the base has initialized, so a failed start leaves the flag as it was.
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->m_bServerCheck = false;
    setLocalZOrder(2000);
    return true;
}

void CWndCheckServer::OnButtonClick(plat::core::Ref*, int id) {
    if (id != 1119) return;
    // GameQuit takes an alert's event, so an OK answer is made up here. It lives on the stack and
    // is valid only during the call.
    CEvent quit(CWndAlert::ALERT_OK, nullptr, 0);
    CRootLayer::GetInstance()->GameQuit(&quit);
    Delete();
}

// ---- Withdrawal -------------------------------------------------------------------------------------

bool CWndSecessionPopup::Initialize(plat::scene::Node* parent, unsigned long flags) {
    if (!CFrameLayer::Initialize(parent, flags)) return false;
    if (auto* edit = Control<CEditControl>(1206)) edit->SetEditType(1, 0);
    return true;
}

void CWndSecessionPopup::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndSecessionPopup> kTaps[] = {
        {1043, &CWndSecessionPopup::OnBnClickedButton1},
        {1054, &CWndSecessionPopup::Delete},
    };
    DispatchTap(this, id, kTaps);
}

namespace {
// Returns a reference, so the setter can assign through it; the query is null until one is set.
CWndSecessionPopup::GuildLeaderQuery& GuildLeader() {
    static CWndSecessionPopup::GuildLeaderQuery query = nullptr;
    return query;
}
} // namespace

void CWndSecessionPopup::SetGuildLeaderQuery(GuildLeaderQuery query) {
    GuildLeader() = query;
}

// The guild leader check comes first and closes the popup, whatever was typed. A wrong phrase, or
// a missing edit control, only raises an alert and leaves the popup open for another try.
void CWndSecessionPopup::OnBnClickedButton1() {
    const GuildLeaderQuery leads = GuildLeader();
    // Without a query this check is skipped, and the phrase alone decides.
    if (leads && leads()) {
        CPropText* texts = CPropText::GetInstance();
        if (CWndAlert* alert = CWndAlert::OpenWindow(texts ? texts->GetText(16) : std::string(), 1, nullptr))
            alert->SetRepeat();
        Delete();
        return;
    }
    auto* edit = Control<CEditControl>(1206);
    if (!edit || edit->GetString() != LocalText("전서버회원탈퇴")) {
        CWndAlert::OpenWindow(LocalText("입력한 문구가 맞지 않습니다."), 1, nullptr);
        return;
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndSystem");
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnUnregister");
}

// ---- Installed by the floor list.
void InstallWndBlockedAccount() {
    INSTALL_FRAME_WINDOW(CWndBlockedAccount, 1207);
    INSTALL_FRAME_WINDOW(CWndCheckServer, 1168);
    INSTALL_FRAME_WINDOW(CWndSecessionPopup, 1180);
}
