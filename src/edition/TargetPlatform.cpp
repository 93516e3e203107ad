/*
 * Answers the game's questions about the device, with neutral defaults in the base class and real
 * answers in the Android class. An Android method first asks whether a Java machine is present: if
 * so the call goes through AndroidBridge to a static manager method, otherwise to a field the host
 * filled in, the Android layer or the base's answer. Text answers end in CopyToBuffer, which keeps
 * them inside the caller's buffer. InstallTargetPlatform registers both classes and sets two hooks
 * that look the platform object up at the moment they are called.
 */
#include "edition/TargetPlatform.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/ProjectHooks.h"
#include "edition/AndroidBridge.h"
#include "platform/android/android_layer.h"
#include "platform/files/file_utils.h"
#include "platform/host/application.h"
#include "ui/EditControl.h"

CTargetPlatform* CTargetPlatform::m_pInstance = nullptr;
// This pointer hides the base's member of the same name, so there are two separate instances to
// set. CreateObject below fills this one, while CTargetPlatform::GetInstance reads the base's,
// which has to be set through SetInstance.
CTargetPlatform_Android* CTargetPlatform_Android::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetPlatform, CRTTI, &CTargetPlatform::CreateObject, &CTargetPlatform::ClearInstance)
RTTI_IMPLEMENT(CTargetPlatform_Android, CTargetPlatform, &CTargetPlatform_Android::CreateObject,
               &CTargetPlatform_Android::ClearInstance)

void CopyToBuffer(const std::string& text, char* buffer, size_t size) {
    // A size of 0 has to leave here, because size - 1 would wrap to the largest size_t and lift
    // the limit.
    if (!buffer || size == 0) return;
    // One byte is kept for the terminator: a text of 10 bytes in a buffer of 8 gives 7 bytes and
    // the zero at index 7. The cut counts bytes, not characters.
    size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

CRTTI* CTargetPlatform::CreateObject() {
    // The object is not stored in m_pInstance; that is left to the caller, who may also receive
    // null.
    return new (std::nothrow) CTargetPlatform;
}

void CTargetPlatform::OpenURL(const std::string& url) {
    // The caller gets no result; a refused URL shows up in the log alone.
    if (!plat::host::Application::openURL(url))
        CLogText::LogMobile(plat::core::kInfo, "platform: %s was not opened", url.c_str());
}

void CTargetPlatform::GetAppVersion(char* buffer, size_t size) {
    CopyToBuffer("", buffer, size);
}

void CTargetPlatform::GetDeviceName(char* buffer, size_t size) {
    CopyToBuffer("", buffer, size);
}

void CTargetPlatform::GetDevicePath(char* buffer, size_t size) {
    CopyToBuffer("", buffer, size);
}

void CTargetPlatform::DeleteDir(const std::string& path) {
    std::vector<std::string> names;
    ScanDirectory(path.c_str(), &names);
    // An empty path gets no slash, since "/" in front of a name would point at the root. "cache"
    // becomes "cache/", and "cache/" stays as it is.
    const std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
    for (const std::string& name : names) std::remove((folder + name).c_str());
}

std::string CTargetPlatform::ReplacePathName(const std::string&, std::string& path) {
    // The base returns a copy and leaves the referenced path untouched.
    return path;
}

CRTTI* CTargetPlatform_Android::CreateObject() {
    CTargetPlatform_Android* platform = new (std::nothrow) CTargetPlatform_Android;
    m_pInstance = platform;
    // The host entries are registered even when the allocation above failed and null is returned.
    RegisterHostEntries();
    return platform;
}

namespace {

constexpr const char* kManager = CTargetPlatform_Android::kManagerClass;

// Asked again on each call rather than remembered, so the answers follow the bridge's current
// state.
bool Java() {
    return AndroidBridge::HasJava();
}

} // namespace

bool CTargetPlatform_Android::GetWifiState() {
    // The first argument of Call is the answer for a missing Java method, and its type matches the
    // JNI signature: "()Z" takes nothing and returns a boolean.
    return Java() ? AndroidBridge::Call(false, kManager, "getWifiState", "()Z") : CTargetPlatform::GetWifiState();
}

bool CTargetPlatform_Android::GetNetworkState() {
    return Java() ? AndroidBridge::Call(false, kManager, "getNetworkState", "()Z") : CTargetPlatform::GetNetworkState();
}

int CTargetPlatform_Android::GetDeviceOSVersion() {
    return Java() ? AndroidBridge::Call(0, kManager, "getAndroidOSVersion", "()I")
                  : CTargetPlatform::GetDeviceOSVersion();
}

void CTargetPlatform_Android::CopyManagerText(const char* method, char* buffer, size_t size, bool nullKeeps) {
    // JNI finds a method by its name and exact signature, so the declared return type must be
    // Object on the Java side too, although the result is read as a string.
    plat::android::StaticMethod query(kManager, method, "()Ljava/lang/Object;");
    if (!query.found()) {
        CopyToBuffer("", buffer, size);
        return;
    }
    // An empty optional stands for a null answer and is kept apart from an empty text, which is
    // copied like other texts.
    std::optional<std::string> text = query.callString();
    if (text)
        CopyToBuffer(*text, buffer, size);
    else if (!nullKeeps)
        CopyToBuffer("", buffer, size);
}

// Method names are looked up exactly as spelled, so a change to this literal has to be made
// together with the Java manager.
void CTargetPlatform_Android::GetAppVersion(char* buffer, size_t size) {
    if (Java())
        CopyManagerText("getAndroidApkVerion", buffer, size, false);
    else
        CopyToBuffer(m_strAppVersion, buffer, size);
}

void CTargetPlatform_Android::GetDeviceName(char* buffer, size_t size) {
    // The last argument is true, so a text the caller put into the buffer beforehand survives a
    // null answer.
    if (Java())
        CopyManagerText("getAndroidModelName", buffer, size, true);
    else
        CopyToBuffer(m_strDeviceName.empty() ? plat::android::Device::modelName() : m_strDeviceName, buffer, size);
}

// Without Java the path set by the host wins over the writable folder. Closing slashes are
// stripped down to a length of one: "/data/files//" becomes "/data/files", while "/" alone is
// kept.
void CTargetPlatform_Android::GetDevicePath(char* buffer, size_t size) {
    if (Java()) {
        CopyManagerText("getAndroidModelPath", buffer, size, false);
        return;
    }
    if (!m_strDevicePath.empty()) {
        CopyToBuffer(m_strDevicePath, buffer, size);
        return;
    }
    // The writable folder without its closing "/", as the Android layer reports it.
    std::string path = plat::files::FileUtils::getInstance()->getWritablePath();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    CopyToBuffer(path, buffer, size);
}

float CTargetPlatform_Android::GetDeviceDpi() {
    return Java() ? AndroidBridge::Call(0.f, kManager, "getAndroidDeviceDpi", "()F") : m_fDeviceDpi;
}

float CTargetPlatform_Android::GetDeviceDensity() {
    return Java() ? AndroidBridge::Call(0.f, kManager, "getAndroidDeviceDensity", "()F") : m_fDeviceDensity;
}

void CTargetPlatform_Android::GetGlRendererName(char* buffer, size_t size) {
    // Without Java the base writes nothing, so the caller has to initialise the buffer before
    // asking.
    if (Java())
        CopyManagerText("getGlRenderlName", buffer, size, false);
    else
        CTargetPlatform::GetGlRendererName(buffer, size);
}

void CTargetPlatform_Android::SetAnimationInterval(double seconds) {
    if (Java()) AndroidBridge::CallVoid(kManager, "setEngineAnimationInterval", "(D)V", seconds);
}

void CTargetPlatform_Android::SetWifiHandler() {
    if (Java()) AndroidBridge::CallVoid(kManager, "setWifiHandler", "()V");
}

void CTargetPlatform_Android::OnArgreeVersionChange() {
    if (Java()) AndroidBridge::CallVoid(kManager, "onArgreeVersionChange", "()V");
}

int64_t CTargetPlatform_Android::ManagerCount(const char* method) {
    // The template argument is spelled out because the literal 0 would otherwise make this an int
    // call, while "()J" returns a 64-bit long.
    return AndroidBridge::Call<int64_t>(0, kManager, method, "()J");
}

int64_t CTargetPlatform_Android::GetDeviceTotalHeapAllocateMemory() {
    return Java() ? ManagerCount("getTotalHeapAllocateMemory") : CTargetPlatform::GetDeviceTotalHeapAllocateMemory();
}

int64_t CTargetPlatform_Android::GetDeviceHeapAllocateMemory() {
    return Java() ? ManagerCount("getHeapAllocateMemory") : CTargetPlatform::GetDeviceHeapAllocateMemory();
}

int64_t CTargetPlatform_Android::GetDeviceHeapFreeSize() {
    return Java() ? ManagerCount("getHeapFreeSize") : CTargetPlatform::GetDeviceHeapFreeSize();
}

int64_t CTargetPlatform_Android::GetTotalInternalMemorySize() {
    return Java() ? ManagerCount("getTotalInternalMemorySize") : CTargetPlatform::GetTotalInternalMemorySize();
}

int64_t CTargetPlatform_Android::GetInternalMemorySize() {
    return Java() ? ManagerCount("getInternalMemorySize") : CTargetPlatform::GetInternalMemorySize();
}

int64_t CTargetPlatform_Android::GetTotalExternalMemorySize() {
    return Java() ? ManagerCount("getTotalExternalMemorySize") : CTargetPlatform::GetTotalExternalMemorySize();
}

int64_t CTargetPlatform_Android::GetExternalMemorySize() {
    return Java() ? ManagerCount("getExternalMemorySize") : CTargetPlatform::GetExternalMemorySize();
}

int64_t CTargetPlatform_Android::GetMaxRam() {
    return Java() ? ManagerCount("getMaxRam") : CTargetPlatform::GetMaxRam();
}

int64_t CTargetPlatform_Android::GetFreeRam() {
    return Java() ? ManagerCount("getFreeRam") : plat::android::Device::freeMemory();
}

int CTargetPlatform_Android::GetMarketId() {
    return Java() ? AndroidBridge::Call(0, kManager, "getMarketId", "()I") : CTargetPlatform::GetMarketId();
}

bool CTargetPlatform_Android::IsStorage(bool onExternal) {
    return Java() ? AndroidBridge::Call(false, kManager, "isStorage", "()Z") : CTargetPlatform::IsStorage(onExternal);
}

bool CTargetPlatform_Android::IsLowDevice() {
    // Kept 64-bit: cut to 32 bits, a huge or garbled count would wrap into the low range.
    const int64_t kilobytes = GetMaxRam() / 1024;
    // Exactly 1 GiB gives 1073741824 / 1024 = 1048576 and is low; 2 GiB gives 2097152 and is not.
    // Without Java the base's 10 GiB gives 10485760, so the host does not count as a low device.
    return kilobytes <= kLowDeviceKilobytes;
}

void CTargetPlatform_Android::DeleteDir(const std::string& path) {
    if (!Java()) {
        CTargetPlatform::DeleteDir(path);
        return;
    }
    // The folder test guards the Java call; the host's way above goes straight to the base, which
    // removes entries one by one.
    if (!FindDirectory(path)) {
        CLogText::LogMobile(plat::core::kInfo, "platform: %s is no folder; nothing to delete", path.c_str());
        return;
    }
    AndroidBridge::CallVoid(kManager, "DeleteDirAndroid", "(Ljava/lang/String;)V", path);
}

float CTargetPlatform_Android::GetSystemFontScale() {
    return Java() ? AndroidBridge::Call(0.f, kManager, "getSystemFontScale", "()F")
                  : CTargetPlatform::GetSystemFontScale();
}

void CTargetPlatform_Android::ViewVideoLayer(const std::string& name) {
    // No Java test here: the Android layer takes the request in both cases, and the target is the
    // activity class instead of the manager.
    plat::android::AndroidLayer::getInstance()->viewVideo(kActivityClass, "ViewVideo", name);
}

void CTargetPlatform_Android::SetPasteboard(const std::string& text) {
    if (Java()) AndroidBridge::CallVoid(kManager, "SetPasteboard", "(Ljava/lang/String;)V", text);
}

// ---- Installed by the floor list.
void InstallTargetPlatform() {
    // The game-data context's icon paths go through the platform object, once the edition made one.
    CProjectHooks::SetReplacePathHook([](const std::string& tag, std::string& path) {
        // The returned string is dropped, so an override has an effect here only by changing
        // `path` in place.
        if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) platform->ReplacePathName(tag, path);
    });
    // The edit boxes divide the device's font scale out; no platform object is the base platform's 1.
    SetSystemFontScaleHook([] {
        CTargetPlatform* platform = CTargetPlatform::GetInstance();
        return platform ? platform->GetSystemFontScale() : 1.0f;
    });
    INSTALL_RTTI_CLASS(CTargetPlatform);
    INSTALL_RTTI_CLASS(CTargetPlatform_Android);
}
