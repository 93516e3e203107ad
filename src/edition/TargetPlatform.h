#pragma once
#include <cstddef>
#include <cstdint>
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
    // The free memory in bytes (the base platform does not know: 0).
    virtual int64_t GetFreeRam() { return 0; }
    // Plays a video over the game; the base platform has no player and plays nothing.
    virtual void ViewVideoLayer(const std::string& name) { (void)name; }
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

// The Android device. Without the Android layer the writable folder is the file utility's; the model name
// and the free memory are what the Android layer reports (plat::android::Device), unless the host filled
// the model name in; the video plays through the activity's "ViewVideo".
class CTargetPlatform_Android : public CTargetPlatform {
    RTTI_DECLARE(CTargetPlatform_Android)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }

    // The Java class of the activity the video calls go to.
    static constexpr const char* kActivityClass = "com/corvatine/umbrafel/UmbrafelActivity";

    void GetDevicePath(char* buffer, size_t size) override;
    void GetDeviceName(char* buffer, size_t size) override;
    int64_t GetFreeRam() override;
    void ViewVideoLayer(const std::string& name) override;

    static CTargetPlatform_Android* m_pInstance;

protected:
    CTargetPlatform_Android();
};

// Copies text into a caller buffer of `size` bytes, cut and terminated.
void CopyToBuffer(const std::string& text, char* buffer, size_t size);
