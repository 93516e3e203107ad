/*
 * Queues login results and events for the game and hands out one event an update, with neutral
 * answers where an edition has no SDK. PushEventMsg and OnBattery fill the event queue, PopEvent
 * empties it from OnUpdate, and one mutex guards both queues. Editions change the outcome by
 * overriding the virtual operations that OnUpdate and the callers reach through the single
 * instance. InstallTargetSDK connects that instance to the exit question and makes the class known
 * to the RTTI registry.
 */
#include "edition/TargetSDK.h"

#include <algorithm>
#include <new>

#include "controls/KeyReleasedManager.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "edition/PhoneStatus.h"
#include "edition/PlayerFacts.h"
#include "edition/StartScreens.h"
#include "edition/TargetPublisher.h"
#include "platform/core/log.h"
#include "platform/text/utf8.h"
#include "ui/WndAlert.h"

// A plain pointer set by SetInstance; ClearInstance only nulls it and deletes nothing.
CTargetSDK* CTargetSDK::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetSDK, CRTTI, &CTargetSDK::CreateObject, &CTargetSDK::ClearInstance)

CRTTI* CTargetSDK::CreateObject() {
    return new (std::nothrow) CTargetSDK;
}

void CTargetSDK::PushLoginMsg(Login_Desc result) {
    std::lock_guard<std::mutex> lock(m_mtxQueue);
    m_dqLoginMsg.push_back(result);
}

void CTargetSDK::PushEventMsg(int code) {
    // Takes no lock here: the two-argument form locks m_mtxQueue itself, and a std::mutex must not
    // be locked twice by one thread.
    PushEventMsg(code, "");
}

void CTargetSDK::PushEventMsg(int code, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mtxQueue);
    m_dqEventMsg.push_back({code, text});
}

size_t CTargetSDK::GetEventCount() const {
    std::lock_guard<std::mutex> lock(m_mtxQueue);
    return m_dqEventMsg.size();
}

std::deque<Login_Desc> CTargetSDK::GetLoginMsgs() const {
    std::lock_guard<std::mutex> lock(m_mtxQueue);
    // Returns a copy made under the lock, so the caller can walk it while other threads push; the
    // queue itself keeps its entries.
    return m_dqLoginMsg;
}

bool CTargetSDK::PopEvent(Event& event) {
    std::lock_guard<std::mutex> lock(m_mtxQueue);
    if (m_dqEventMsg.empty()) return false;
    event = std::move(m_dqEventMsg.front());
    m_dqEventMsg.pop_front();
    return true;
}

void CTargetSDK::OnUpdate(float) {
    // One event a frame: a burst is spread over consecutive frames in arrival order.
    Event event;
    // The lock is already released when a handler runs, so a handler may push a new event without
    // deadlocking. That event waits behind those already queued.
    if (!PopEvent(event)) return;
    switch (event.code) {
    case EVENT_PING_RESULT:
        if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->OnPingResult();
        break;
    case EVENT_MESSAGE: CWndAlert::OpenWindow(event.text, 1, nullptr, 300, 144, false, true, false, 0); break;
    case EVENT_BATTERY:
        // Hands on the member as it is now, not the queued text: after OnBattery(1) and
        // OnBattery(2) within one frame, both events report 2.
        if (IPhoneStatusListener* phone = GetPhoneStatusListener()) phone->OnBatteryShown(m_nBatteryState);
        break;
    case EVENT_INIT_TERM: SaveInitTerm(); break;
    default: CLogText::LogMobile(plat::core::kInfo, "sdk: event %d has no handler; dropped", event.code); break;
    }
}

bool CTargetSDK::GetPushStatus() {
    return GetPlayerFacts().GetPushAlarm();
}

void CTargetSDK::SetPushStatus(bool on) {
    GetPlayerFacts().SetPushAlarm(on);
}

bool CTargetSDK::GetPushOptionStatus() {
    return GetPushStatus();
}

void CTargetSDK::SetPushOptionStatus(bool on) {
    SetPushStatus(on);
}

void CTargetSDK::SendCheckPermission() {
    GetStartScreens().StartIntroFTP("CWndIntro");
}

void CTargetSDK::InitSDK() {
    GetStartScreens().StartIntroLogo("CWndIntroNone");
}

void CTargetSDK::OnBattery(int state) {
    m_nBatteryState = state;
    PushEventMsg(EVENT_BATTERY, StringFormat("batteryState = %d", state));
}

bool CTargetSDK::IsSdkText(const std::string& text, size_t maxBytes, const char* what) {
    // The limit counts bytes, not characters, and is inclusive: "é" takes two bytes, so it passes
    // with maxBytes 2 and is refused with 1.
    if (text.size() > maxBytes) {
        CLogText::LogMobile(plat::core::kWarn, "sdk: %s of %zu bytes is longer than %zu: refused", what, text.size(),
                            maxBytes);
        return false;
    }
    const auto control = std::find_if(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20.
        // Without the cast the 0xC3 that starts "é" would be refused as a control byte.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control != text.end()) {
        CLogText::LogMobile(plat::core::kWarn, "sdk: %s holds the control byte 0x%02X at %zu: refused", what,
                            static_cast<unsigned>(static_cast<unsigned char>(*control)),
                            static_cast<size_t>(control - text.begin()));
        return false;
    }
    if (!plat::text::isValidUtf8(text)) {
        CLogText::LogMobile(plat::core::kWarn, "sdk: %s is not clean UTF-8: refused", what);
        return false;
    }
    return true;
}

// ---- Installed by the floor list.
void InstallTargetSDK() {
    // Back on the start screens, or with no window open, asks the Android side for the exit question.
    CKeyReleasedManager::SetExitQuestion([] {
        // The instance is looked up when the question is asked, so this can be installed before
        // any layer exists. The base SendNativeCall does nothing, so only an edition that
        // overrides it passes the request on.
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnExitPopup");
    });
    INSTALL_RTTI_CLASS(CTargetSDK);
}
