#pragma once
#include <cstddef>
#include <string>

#include "core/Rtti.h"
#include "platform/core/ref.h"

// The edition's platform object: what the device tells about itself (app version, writable folder,
// model name, screen density) and the resource folder names the edition uses. Made by name at start-up
// (CTargetManager) and reached through GetInstance afterwards; null before that.
//
// The answers written into caller buffers are cut to the buffer's size and always terminated.
class CTargetPlatform : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetPlatform)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetPlatform* GetInstance() { return m_pInstance; }
    static CTargetPlatform* SetInstance(CTargetPlatform* platform) { return m_pInstance = platform; }

    virtual void GetAppVersion(char* buffer, size_t size);
    virtual void GetDevicePath(char* buffer, size_t size);
    virtual void GetDeviceName(char* buffer, size_t size);
    virtual float GetDeviceDensity() { return m_fDeviceDensity; }
    virtual int GetDeviceDpi() { return m_nDeviceDpi; }
    virtual int GetMarketId() { return 0; }
    virtual float GetSystemFontScale() { return 1.0f; }
    // Lets the platform rewrite a resource path in place for a tag ("icon" for icon images) and returns
    // a copy of the result. This platform leaves the path as it is.
    virtual std::string ReplacePathName(const std::string& tag, std::string& path);

    // Folder names under the resource root.
    std::string m_strSpriteFolder = "sprite";
    std::string m_strGuiFolder = "interface";
    std::string m_strZoneFolder = "zone";

    // What the device reports; the host fills these before start-up.
    std::string m_strAppVersion;
    std::string m_strDevicePath;
    std::string m_strDeviceName;
    float m_fDeviceDensity = 1.0f;
    int m_nDeviceDpi = 160;

    static CTargetPlatform* m_pInstance;

protected:
    CTargetPlatform() = default;
    ~CTargetPlatform() override = default;
};

// The Android device. Without the Android layer the writable folder is the file utility's, and the model
// name that of the host.
class CTargetPlatform_Android : public CTargetPlatform {
    RTTI_DECLARE(CTargetPlatform_Android)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }

    void GetDevicePath(char* buffer, size_t size) override;

    static CTargetPlatform_Android* m_pInstance;

protected:
    CTargetPlatform_Android();
};

// Copies text into a caller buffer of `size` bytes, cut and terminated.
void CopyToBuffer(const std::string& text, char* buffer, size_t size);
