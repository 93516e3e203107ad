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

void Enable(CFrameLayer* page, int id, bool on) {
    if (auto* control = page->Control<CBaseControl>(id)) control->SetEnabled(on);
}

void SendZoneEscape() {
    if (CNetMsgUserAddInfo* info = CNetMsgUserAddInfo::GetInstance()) info->SendZoneEscape();
}

void SdkCall(const char* name) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall(name);
}

} // namespace

// --- account page -----------------------------------------------------------------------------------

CWndSystemAccountSetting::~CWndSystemAccountSetting() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSystemAccountSetting::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    Enable(this, kAdvice, false);
    Enable(this, kLinking, true);
    const CUser2D* player = CUser2D::GetActiveUser();
    SetControlText<CLabelControl>(
        kUserIdLabel, StringFormat("%llu", static_cast<unsigned long long>(player ? player->GetUserId() : 0)));
    const CConfig* config = CConfig::GetInstance();
    SetControlText<CLabelControl>(kVersionLabel, config ? config->m_strVersion : "00.00.00.00");
    SetControlText<CLabelControl>(kServerLabel,
                                  plat::store::UserDefault::getInstance()->getStringForKey("LastServerName", ""));
    return built;
}

void CWndSystemAccountSetting::SetControlEnable(bool enable) {
    for (int id : {kCharacterSelect, kWithdrawal, kLogout, kEscape}) Enable(this, id, enable);
}

void CWndSystemAccountSetting::ZoneEscape() {
    const CTimer<double>& wait = CUserAddInfo::GetInstance()->GetZoneEscapeTimer();
    if (!wait.IsTimeOut()) {
        CWndAlert::OpenWindow(CNetMsgUserAddInfo::ZoneEscapeText(wait.GetRemainingTime()), 1, nullptr, 300, 144, false,
                              true, false, 0);
        return;
    }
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
    if (config && config->m_eIPTarget == IP_TARGET_CORVATINE && config->GetLoginType() == 1) {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLogout();
        return;
    }
    if (CConnectManager* manager = CConnectManager::GetInstance()) manager->ConnectTo(CONNECTTO_TITLE);
}

bool CWndSystemAccountSetting::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    switch (event->GetControlId()) {
    case kCharacterSelect:
        if (CConnectManager* manager = CConnectManager::GetInstance()) {
            manager->m_bReturnToCharSelect = true;
            manager->ConnectTo(CONNECTTO_GAME);
        }
        break;
    case kWithdrawal: OPEN_UIFRAME("CWndSecessionPopup", 0, true, true); break;
    case kLogout:
        CWndAlert::OpenWindow(LocalText("로그아웃 하시겠습니까?"), 3, &CWndSystemAccountSetting::OnAlertButtonLogOut,
                              300, 144, false, true, false, 0);
        break;
    case kEscape: ZoneEscape(); break;
    case kHelp: SdkCall("OnHelp"); break;
    case kHomepage: SdkCall("OnHomepage"); break;
    case kEventView: SdkCall("OnEventView"); break;
    case kCopyUserId:
        if (CTargetPlatform* platform = CTargetPlatform::GetInstance())
            if (auto* label = Control<CLabelControl>(kUserIdLabel)) platform->SetPasteboard(label->GetString());
        break;
    case kLinking:
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendLinkingLogin();
        break;
    case kVideo: {
        const CTargetPublisher* publisher = CTargetPublisher::GetInstance();
        const std::string url = publisher ? publisher->GetVideoPageURL() : "";
        if (url.empty())
            CLogText::LogMobile(plat::core::kInfo, "account: this edition has no video page");
        else if (CTargetPlatform* platform = CTargetPlatform::GetInstance())
            platform->OpenURL(url);
        break;
    }
    case kCoupon: OPEN_UIFRAME("CWndSystemCouponPopup", 0, true, true); break;
    default: break;
    }
    return true;
}

// --- coupon popup -----------------------------------------------------------------------------------

CWndSystemCouponPopup::~CWndSystemCouponPopup() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndSystemCouponPopup::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kSend) return true;
    // The code goes as typed: the publisher's SDK checks and redeems it.
    auto* edit = Control<CEditControl>(kCode);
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
    const bool low = config && config->IsLowDevice();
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
    if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
    CConfig* config = CConfig::GetInstance();
    if (!config) return;
    config->SetLowDevice(!config->IsLowDevice());
    config->SaveConfig();
    CRootLayer::GameExit();
}

void CWndSystemLoginPopUp::OnButtonClick(plat::core::Ref*, int id) {
    CConfig* config = CConfig::GetInstance();
    const bool low = config && config->IsLowDevice();
    auto checked = [this](int check) {
        auto* control = Control<CCheckControl>(check);
        return control && control->GetCheck();
    };
    switch (id) {
    case kHighDevice:
    case kLowDevice: {
        // A box only when the choice changes the device class; the other check shows the old one.
        const bool toHigh = id == kHighDevice;
        if (toHigh ? low && checked(kLowDevice) : !low && checked(kHighDevice))
            CWndAlert::OpenWindow(LocalText(toHigh ? "고사양에 맞게 그래픽을 재조정합니다. 게임을 재실행해야 합니다."
                                                   : "저사양에 맞게 그래픽을 재조정합니다. 게임을 재실행해야 합니다."),
                                  3, &CWndSystemLoginPopUp::DevicePopUp, 300, 144, false, true, false, 0);
        break;
    }
    case kHighQuality:
    case kLowQuality:
        CClientOption::GetInstance()->SetGraphicQualityOption(id == kHighQuality ? 2 : 0, true);
        CWndNoticeSystem::OpenWindow(LocalText("그래픽 설정이 적용되었습니다."), plat::core::Color3B(255, 255, 128), 6,
                                     plat::core::Color3B(0, 0, 0), true, 2.0f, false);
        break;
    default: return;
    }
    // Closed a frame later: the touch that chose is still running in it.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndSystemLoginPopUp::Close");
}

// ---- Installed by the floor list.
void InstallWndSystemAccount() {
    INSTALL_FRAME_WINDOW(CWndSystemAccountSetting, CWndSystemAccountSetting::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemCouponPopup, CWndSystemCouponPopup::kFrameId);
    INSTALL_FRAME_WINDOW(CWndSystemLoginPopUp, CWndSystemLoginPopUp::kFrameId);
}
