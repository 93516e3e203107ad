#include "edition/TargetPlatform.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/StringUtil.h"
#include "platform/android/android_layer.h"
#include "platform/files/file_utils.h"

CTargetPlatform* CTargetPlatform::m_pInstance = nullptr;
CTargetPlatform_Android* CTargetPlatform_Android::m_pInstance = nullptr;

RTTI_IMPLEMENT(CTargetPlatform, CRTTI, &CTargetPlatform::CreateObject, &CTargetPlatform::ClearInstance)
RTTI_IMPLEMENT(CTargetPlatform_Android, CTargetPlatform, &CTargetPlatform_Android::CreateObject,
               &CTargetPlatform_Android::ClearInstance)

void CopyToBuffer(const std::string& text, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

CRTTI* CTargetPlatform::CreateObject() {
    return new (std::nothrow) CTargetPlatform;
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
    const std::string folder = path.empty() || path.back() == '/' ? path : path + "/";
    for (const std::string& name : names) std::remove((folder + name).c_str());
}

std::string CTargetPlatform::ReplacePathName(const std::string&, std::string& path) {
    return path;
}

CRTTI* CTargetPlatform_Android::CreateObject() {
    CTargetPlatform_Android* platform = new (std::nothrow) CTargetPlatform_Android;
    m_pInstance = platform;
    return platform;
}

void CTargetPlatform_Android::GetAppVersion(char* buffer, size_t size) {
    CopyToBuffer(m_strAppVersion, buffer, size);
}

void CTargetPlatform_Android::GetDeviceName(char* buffer, size_t size) {
    CopyToBuffer(m_strDeviceName.empty() ? plat::android::Device::modelName() : m_strDeviceName, buffer, size);
}

int64_t CTargetPlatform_Android::GetFreeRam() {
    return plat::android::Device::freeMemory();
}

void CTargetPlatform_Android::ViewVideoLayer(const std::string& name) {
    plat::android::AndroidLayer::getInstance()->viewVideo(kActivityClass, "ViewVideo", name);
}

void CTargetPlatform_Android::GetDevicePath(char* buffer, size_t size) {
    if (!m_strDevicePath.empty()) {
        CopyToBuffer(m_strDevicePath, buffer, size);
        return;
    }
    // The writable folder without its closing "/", as the Android layer reports it.
    std::string path = plat::files::FileUtils::getInstance()->getWritablePath();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    CopyToBuffer(path, buffer, size);
}
