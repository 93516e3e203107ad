/*
 * Adapts the base publisher rules for three editions: one spaces out chat lines, one reshapes each
 * server entry from its publisher's own list, and two hand events to the native SDK. The chat
 * check and the chat recording share one timer: the check only reads it and the recording restarts
 * it, so the limit works only if the caller records the lines it sends. The SDK's login flag is
 * shared state too: opening the SDK intro uses it up.
 */
#include "edition/TargetPublisherEditions.h"

#include <new>

#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "edition/PublisherServerInfo.h"
#include "edition/TargetSDK.h"
#include "net/NetAccount.h"
#include "shell/Config.h"
#include "shell/SystemNotice.h"

namespace {

// The Vorn rules keep their own copy of these three values, so a change here has to be made there
// as well.
constexpr int kChatWhisper = 2;
constexpr int kChatParty = 3;
constexpr int kChatGuild = 4;
constexpr double kCorvatineChatGap = 5.0;

bool IsExempt(int chatType) {
    return chatType == kChatWhisper || chatType == kChatParty || chatType == kChatGuild;
}

// Without a configuration object play counts as Korean, so the chat timing still applies.
bool IsKorean() {
    CConfig* config = CConfig::GetInstance();
    return !config || config->GetLanguage() == 0;
}

// With no SDK object the event is dropped silently, which spares the callers a null check.
void NativeCall(const std::string& name) {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall(name.c_str());
}

} // namespace

// ---- Corvatine --------------------------------------------------------------------------------------

RTTI_IMPLEMENT(CTargetPublisher_CorvaTine, CTargetPublisher, &CTargetPublisher_CorvaTine::CreateObject,
               &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher_CorvaTine::CreateObject() {
    return new (std::nothrow) CTargetPublisher_CorvaTine;
}

void CTargetPublisher_CorvaTine::OpenSDKIntro() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->m_bLogin = false;
}

bool CTargetPublisher_CorvaTine::CheckChatAntiSpam(std::string&, int chatType) {
    // Say a general line was recorded at second 0: a try at second 2 leaves 3 seconds and shows
    // the notice, one at 4.5 leaves 0.5 and is refused silently. The check does not restart the
    // timer, so refused tries do not lengthen the wait.
    if (!IsKorean() || IsExempt(chatType) || m_tmChat.IsTimeOut()) return true;
    // A refusal in the last second says nothing: the line can be sent again a moment later.
    if (m_tmChat.GetRemainingTime() >= 1.0)
        ShowSystemNotice(LocalText("채팅 입력은 5초에 한번씩만 가능합니다."), plat::core::Color3B(255, 162, 2), 6,
                         plat::core::Color3B(0, 0, 0), true, 3.0f, false);
    return false;
}

void CTargetPublisher_CorvaTine::RecordSendChatTime(int chatType) {
    // The conditions have to match those of CheckChatAntiSpam: if a whisper started the timer, it
    // would hold back the next general line.
    if (IsKorean() && !IsExempt(chatType)) m_tmChat.Set(kCorvatineChatGap, false);
}

// ---- Quintarbrook -----------------------------------------------------------------------------------

RTTI_IMPLEMENT(CTargetPublisher_Quintarbrook, CTargetPublisher, &CTargetPublisher_Quintarbrook::CreateObject,
               &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher_Quintarbrook::CreateObject() {
    return new (std::nothrow) CTargetPublisher_Quintarbrook;
}

void CTargetPublisher_Quintarbrook::SendTracking(const std::string& name) {
    NativeCall(name);
}

void CTargetPublisher_Quintarbrook::OnSdkResume() {
    NativeCall("SendMsgOnResume");
}

void CTargetPublisher_Quintarbrook::OnSdkPause() {
    NativeCall("SendMsgOnPause");
}

void CTargetPublisher_Quintarbrook::OpenSDKIntro() {
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // The flag is cleared below once the event page was asked for, so a second call ends here
    // until a new login sets it again.
    if (!sdk || !sdk->m_bLogin) return;
    sdk->SendNativeCall("OnEventView");
    sdk->m_bLogin = false;
}

bool CTargetPublisher_Quintarbrook::SetServerList_Publisher(int serverIndex, bool& recommended, int& load,
                                                            std::string& name, std::string& versionText,
                                                            std::string& keyText) {
    // Both values are reset before the search, so a server that is then turned down has lost them
    // too.
    versionText.clear();
    recommended = false;
    const std::string id = IntToStr(serverIndex);
    const CPublisherServerInfo* entry = nullptr;
    // The ids are compared as text: index 12 matches "12" but not "012". With a duplicate id the
    // first entry wins.
    for (const CPublisherServerInfo& listed : CPublisherServerInfoList::m_vServerList)
        if (listed.m_strServerId == id) {
            entry = &listed;
            break;
        }
    if (!entry) return false;

    name = entry->m_strServerName;
    versionText = entry->m_strVersion;
    keyText = entry->m_strServerId;
    // Each accepted call appends one entry, and a server the publisher does not list never gets
    // this far.
    g_NetAccount.m_vecEnterInfo.emplace_back(serverIndex, keyText);
    // The publisher's state is the load class of an open server; a closed one stays closed.
    if (load <= 254) {
        static constexpr int kLoadOfState[] = {40, 60, 40, 90};
        // GetServerState turns loads 40, 60 and 90 into states 0, 1 and 2. A publisher state
        // outside 0 to 3 keeps the account server's load, and the range test also guards the array
        // index.
        if (entry->m_nServerState >= 0 && entry->m_nServerState <= 3) load = kLoadOfState[entry->m_nServerState];
    }
    if (entry->m_nServerFlag == 1) recommended = true;
    return true;
}

// ---- Glimmerox --------------------------------------------------------------------------------------

RTTI_IMPLEMENT(CTargetPublisher_Glimmerox, CTargetPublisher, &CTargetPublisher_Glimmerox::CreateObject,
               &CTargetPublisher::ClearInstance)

CRTTI* CTargetPublisher_Glimmerox::CreateObject() {
    return new (std::nothrow) CTargetPublisher_Glimmerox;
}

void CTargetPublisher_Glimmerox::SendTracking(const std::string& name) {
    NativeCall(name);
}

// ---- Installed by the floor list.
void InstallTargetPublisherEditions() {
    INSTALL_RTTI_CLASS(CTargetPublisher_CorvaTine);
    INSTALL_RTTI_CLASS(CTargetPublisher_Quintarbrook);
    INSTALL_RTTI_CLASS(CTargetPublisher_Glimmerox);
}
