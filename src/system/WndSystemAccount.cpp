/*
 * Handles the account page of the settings window, a coupon popup and a popup for the device class
 * and graphics quality. The page sends each tap through a table to a handler, which passes the
 * work to the SDK, the platform, the connect manager or the zone escape message. Logging out,
 * escaping from a phasing zone and changing the device class first ask in an alert, and their
 * callbacks go on only after a yes. The graphics popup keeps the device class in CConfig, which
 * takes a restart, and the quality in CClientOption, which is applied at once.
 */
#include "system/WndSystemAccount.h"

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "platform/store/user_default.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "system/WndNoticeSystem.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndSystemAccountSetting, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemCouponPopup, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndSystemLoginPopUp, CFrameLayer)

namespace {

// Used both by the direct path and by the alert's callback. It needs nothing from the page, so the
// callback can run it without holding a pointer to the window.
void SendZoneEscape() {
    if (CNetMsgUserAddInfo* info = CNetMsgUserAddInfo::GetInstance()) info->SendZoneEscape();
}

// The name itself selects the native function, so the strings passed in must match the native side
// exactly. Without an SDK the tap does nothing.
void SdkCall(const char* name) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall(name);
}

} // namespace

// --- account page -----------------------------------------------------------------------------------

CWndSystemAccountSetting::~CWndSystemAccountSetting() {
    // Cleared only when it still points here, so a newer window that has taken over the pointer
    // keeps it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSystemAccountSetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The controls are reached only after the base Initialize has built the layout.
    EnableControl(kAdvice, false);
    EnableControl(kLinking, true);
    const CUser2D* player = CUser2D::GetActiveUser();
    // Without an active player the label shows 0. The cast makes the argument match %llu whatever
    // type the id has.
    SetControlText<CLabelControl>(
        kUserIdLabel, StringFormat("%llu", static_cast<unsigned long long>(player ? player->GetUserId() : 0)));
    const CConfig* config = CConfig::GetInstance();
    SetControlText<CLabelControl>(kVersionLabel, config ? config->m_strVersion : "00.00.00.00");
    // The server name is read from the stored settings, not from the current connection.
    SetControlText<CLabelControl>(kServerLabel,
                                  plat::store::UserDefault::getInstance()->getStringForKey("LastServerName", ""));
    return built;
}

void CWndSystemAccountSetting::SetControlEnable(bool enable) {
    // These four take the player out of the current place, character or account. Help, homepage,
    // coupon and the other buttons are left as they are.
    for (int id : {kCharacterSelect, kWithdrawal, kLogout, kEscape}) EnableControl(id, enable);
}

void CWndSystemAccountSetting::ZoneEscape() {
    const CTimer<double>& wait = CUserAddInfo::GetInstance()->GetZoneEscapeTimer();
    // The wait is tested first: while it runs, only the remaining time is shown, and the phasing
    // question is not asked.
    if (!wait.IsTimeOut()) {
        CWndAlert::OpenWindow(CNetMsgUserAddInfo::ZoneEscapeText(wait.GetRemainingTime()), 1, nullptr, 300, 144, false,
                              true, false, 0);
        return;
    }
    // In a phasing zone the escape is sent only from the callback. The return below keeps it from
    // also going out before the player has answered.
    if (CZone2D* zone = CZone2D::GetInstance(); zone && zone->IsPhasingStatus()) {
        CWndAlert::OpenWindow(
            CScript::GetUseFunctionFromPhasingZoneString(), 3,
            [](CEvent* event) {
                if (event && event->GetControlId() == CWndAlert::ALERT_YES) SendZoneEscape();
            },
            300, 144, false, true, false, 0);
        return;
    }
    SendZoneEscape();
}

void CWndSystemAccountSetting::OnAlertButtonLogOut(CEvent* event) {
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    // On the service servers the publisher's SDK logs its own login out (and sends the client back to
    // the title when it is done). A player who logged in there with an ID and a password has no SDK
    // session, and the edition's SDK does nothing for the logout: the client logs out itself.
    CConfig* config = CConfig::GetInstance();
    // Both conditions must hold. The same target with login type 2, or no config at all, goes on
    // to ConnectTo. The return keeps the two ways of logging out from both running.
    if (config && config->m_eIPTarget == IP_TARGET_CORVATINE && config->GetLoginType() == 1) {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogout();
        return;
    }
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

bool CWndSystemAccountSetting::OnControlEventHandler(CEvent* event) {
    using W = CWndSystemAccountSetting;
    static const TapRow<W> kTaps[] = {
        {kCharacterSelect, &W::OnButton_CharacterSelect},
        {kWithdrawal, &W::OnButton_Withdrawal},
        {kLogout, &W::OnButton_Logout},
        {kEscape, &W::OnButton_Escape},
        {kHelp, &W::OnButton_Help},
        {kHomepage, &W::OnButton_Homepage},
        {kEventView, &W::OnButton_EventView},
        {kCopyUserId, &W::OnButton_CopyUserId},
        {kLinking, &W::OnButton_Linking},
        {kVideo, &W::OnButton_Video},
        {kCoupon, &W::OnButton_Coupon},
    };
    // The result is true in every case, for a null event and for an id without a row as well.
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndSystemAccountSetting::OnButton_CharacterSelect() {
    if (CConnectManager* manager = CConnectManager::GetInstance()) {
        // Set before ConnectTo, so the flag is already in place when the connection to the game
        // starts.
        manager->m_bReturnToCharSelect = true;
        manager->ConnectTo(CONNECTTO_GAME);
    }
}

void CWndSystemAccountSetting::OnButton_Withdrawal() {
    OPEN_UIFRAME("CWndSecessionPopup", 0, true, true);
}

void CWndSystemAccountSetting::OnButton_Logout() {
    // Nothing is logged out here; OnAlertButtonLogOut does it once the answer is yes.
    CWndAlert::OpenWindow(LocalText("로그아웃 하시겠습니까?"), 3, &CWndSystemAccountSetting::OnAlertButtonLogOut, 300,
                          144, false, true, false, 0);
}

void CWndSystemAccountSetting::OnButton_Escape() {
    ZoneEscape();
}

void CWndSystemAccountSetting::OnButton_Help() {
    SdkCall("OnHelp");
}

void CWndSystemAccountSetting::OnButton_Homepage() {
    SdkCall("OnHomepage");
}

void CWndSystemAccountSetting::OnButton_EventView() {
    SdkCall("OnEventView");
}

void CWndSystemAccountSetting::OnButton_CopyUserId() {
    // Copies the label as shown, so it gives 0 if there was no active player when the page was
    // built.
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance())
        if (auto* label = Control<CLabelControl>(kUserIdLabel)) platform->SetPasteboard(label->GetString());
}

void CWndSystemAccountSetting::OnButton_Linking() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLinkingLogin();
}

void CWndSystemAccountSetting::OnButton_Video() {
    const CTargetPublisher* publisher = CTargetPublisher::GetInstance();
    // A missing publisher and an edition without a page both end as an empty address, which is
    // logged and not opened.
    const std::string url = publisher ? publisher->GetVideoPageURL() : "";
    if (url.empty())
        CLogText::LogMobile(plat::core::kInfo, "account: this edition has no video page");
    else if (CTargetPlatform* platform = CTargetPlatform::GetInstance())
        platform->OpenURL(url);
}

void CWndSystemAccountSetting::OnButton_Coupon() {
    OPEN_UIFRAME("CWndSystemCouponPopup", 0, true, true);
}

// --- coupon popup -----------------------------------------------------------------------------------

CWndSystemCouponPopup::~CWndSystemCouponPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSystemCouponPopup::OnControlEventHandler(CEvent* event) {
    // Events from other controls end here, so typing in the edit box sends nothing.
    if (!event || event->GetControlId() != kSend) return true;
    // The code goes as typed: the publisher's SDK checks and redeems it.
    auto* edit = Control<CEditControl>(kCode);
    // A missing edit box sends an empty code. The popup stays open after sending.
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendCoupon(edit ? edit->GetString() : std::string());
    return true;
}

// --- login graphics popup ---------------------------------------------------------------------------

CWndSystemLoginPopUp::~CWndSystemLoginPopUp() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSystemLoginPopUp::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CConfig* config = CConfig::GetInstance();
    // Without a config the device counts as high.
    const bool low = config && config->IsLowDevice();
    // Any quality other than 0 ticks the high box. OnQuality stores 2 or 0, but a stored 1 would
    // show as high too.
    const bool high = CClientOption::GetInstance()->m_nGraphicquality != 0;
    const struct {
        int id;
        bool on;
    } checks[] = {{kHighDevice, !low}, {kLowDevice, low}, {kHighQuality, high}, {kLowQuality, !high}};
    for (const auto& c : checks)
        if (auto* check = Control<CCheckControl>(c.id)) check->SetCheck(c.on);
    return built;
}

void CWndSystemLoginPopUp::DevicePopUp(CEvent* event) {
    // Uses no member of the popup, which matters because the popup deletes itself a frame after
    // the tap, while the question may still be open.
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    CConfig* config = CConfig::GetInstance();
    if (!config) return;
    // This flips the stored class instead of setting a given one. It is right because OnDevice
    // asks only when the choice differs from the stored class.
    config->SetLowDevice(!config->IsLowDevice());
    // Saved before the exit, since the new class has to be read back at the next start.
    config->SaveConfig();
    CRootLayer::GameExit();
}

void CWndSystemLoginPopUp::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndSystemLoginPopUp> kTaps[] = {
        {kHighDevice, &CWndSystemLoginPopUp::OnButton_HighDevice},
        {kLowDevice, &CWndSystemLoginPopUp::OnButton_LowDevice},
        {kHighQuality, &CWndSystemLoginPopUp::OnButton_HighQuality},
        {kLowQuality, &CWndSystemLoginPopUp::OnButton_LowQuality},
    };
    // An id without a row leaves the popup open. A handled tap closes it even when the choice
    // changed nothing.
    if (!DispatchTap(this, id, kTaps)) return;
    // Closed a frame later: the touch that chose is still running in it.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndSystemLoginPopUp::Close");
}

void CWndSystemLoginPopUp::OnButton_HighDevice() {
    OnDevice(true);
}

void CWndSystemLoginPopUp::OnButton_LowDevice() {
    OnDevice(false);
}

// With the class stored as low, a tap on high finds the low box still ticked and asks. A tap on
// low fails the !low test, so no box opens.
void CWndSystemLoginPopUp::OnDevice(bool toHigh) {
    CConfig* config = CConfig::GetInstance();
    const bool low = config && config->IsLowDevice();
    // A missing check box counts as not ticked, and then no question is asked.
    auto checked = [this](int check) {
        auto* control = Control<CCheckControl>(check);
        return control && control->GetCheck();
    };
    // A box only when the choice changes the device class; the other check shows the old one.
    if (toHigh ? low && checked(kLowDevice) : !low && checked(kHighDevice))
        CWndAlert::OpenWindow(LocalText(toHigh ? "고사양에 맞게 그래픽을 재조정합니다. 게임을 재실행해야 합니다."
                                               : "저사양에 맞게 그래픽을 재조정합니다. 게임을 재실행해야 합니다."),
                              3, &CWndSystemLoginPopUp::DevicePopUp, 300, 144, false, true, false, 0);
}

void CWndSystemLoginPopUp::OnButton_HighQuality() {
    OnQuality(2);
}

void CWndSystemLoginPopUp::OnButton_LowQuality() {
    OnQuality(0);
}

void CWndSystemLoginPopUp::OnQuality(int quality) {
    // Takes effect without a question or a restart. The notice appears even when the same quality
    // is chosen again.
    CClientOption::GetInstance()->SetGraphicQualityOption(quality, true);
    CWndNoticeSystem::OpenWindow(LocalText("그래픽 설정이 적용되었습니다."), plat::core::Color3B(255, 255, 128), 6,
                                 plat::core::Color3B(0, 0, 0), true, 2.0f, false);
}

// ---- Installed by the floor list.
void InstallWndSystemAccount() {
    // The ids come from the classes' own kFrameId, so a changed id needs no edit here.
    INSTALL_FRAME_WINDOW(CWndSystemAccountSetting, CWndSystemAccountSetting::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemCouponPopup, CWndSystemCouponPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemLoginPopUp, CWndSystemLoginPopUp::kFrameId);
}
