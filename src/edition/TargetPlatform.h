#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Rtti.h"
#include "platform/core/ref.h"

// The platform layer: every question the game asks about the device and the operating system, and a
// few platform actions. The base class answers each with a neutral default, so that logic and data run
// without a device; the running client installs CTargetPlatform_Android. Made by name at start-up
// (CTargetManager) and reached through GetInstance afterwards; null before that.
//
// Answers written into caller buffers are cut to the buffer's size and always terminated.
class CTargetPlatform : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetPlatform)
public:
    // What every memory query of the base answers: 10 GiB.
    static constexpr int64_t kNeutralMemory = 10737418240LL;

    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetPlatform* GetInstance() { return m_pInstance; }
    static CTargetPlatform* SetInstance(CTargetPlatform* platform) { return m_pInstance = platform; }

    virtual void CheckVersionWithChange(const std::string&) {}
    // The engine application's open-URL operation.
    virtual void OpenURL(const std::string& url);
    virtual bool GetWifiState() { return false; }
    virtual bool GetNetworkState() { return false; }
    virtual int GetDeviceOSVersion() { return 0; }
    virtual void GetAppVersion(char* buffer, size_t size);
    virtual void GetDeviceName(char* buffer, size_t size);
    virtual void GetDevicePath(char* buffer, size_t size);
    virtual float GetDeviceDpi() { return 0.f; }
    virtual float GetDeviceDensity() { return 0.f; }
    virtual void GetWifiRSSI() {}
    // Leaves the buffer as it is: the base knows no GPU.
    virtual void GetGlRendererName(char* buffer, size_t size) {
        (void)buffer;
        (void)size;
    }
    virtual void SetAnimationInterval(double) {}
    virtual void SetWifiHandler() {}
    virtual void OnArgreeVersionChange() {}
    virtual int64_t GetDeviceTotalHeapAllocateMemory() { return kNeutralMemory; }
    virtual int64_t GetDeviceHeapAllocateMemory() { return kNeutralMemory; }
    virtual int64_t GetDeviceHeapFreeSize() { return kNeutralMemory; }
    virtual int64_t GetTotalInternalMemorySize() { return kNeutralMemory; }
    virtual int64_t GetInternalMemorySize() { return kNeutralMemory; }
    virtual int64_t GetTotalExternalMemorySize() { return kNeutralMemory; }
    virtual int64_t GetExternalMemorySize() { return kNeutralMemory; }
    virtual int64_t GetMaxRam() { return kNeutralMemory; }
    virtual int64_t GetFreeRam() { return kNeutralMemory; }
    virtual int GetMarketId() { return 0; }
    virtual bool IsStorage(bool) { return false; }
    virtual bool IsLowDevice() { return false; }
    // Removes what the folder holds at its top level: files and empty folders (a folder with content
    // and the entries whose name begins with "." stay, and so does the folder itself). Failures are
    // ignored.
    virtual void DeleteDir(const std::string& path);
    virtual float GetSystemFontScale() { return 1.0f; }
    // Lets the platform rewrite a resource path for a name ("icon" for icon images) and returns the
    // result; the base returns the path as it is.
    virtual std::string ReplacePathName(const std::string& name, std::string& path);
    virtual void ViewVideoLayer(const std::string&) {}
    virtual void SetPasteboard(const std::string&) {}
    virtual bool IsIphoneX() { return false; }

    // The client's language code for a device language text: 0 whatever the text.
    int GetConvertLanguageCodeFromDevice(const std::string&) { return 0; }

    // Folder names under the resource root, copied into PrefixPath at start-up.
    std::string m_strSpriteFolder = "sprite";
    std::string m_strGuiFolder = "interface";
    std::string m_strZoneFolder = "zone";

    static CTargetPlatform* m_pInstance;

protected:
    CTargetPlatform() = default;
    ~CTargetPlatform() override = default;
};

// The Android device: every question and action goes to a static method of the app's Java manager
// (the video to the activity's), with the answer the manager's table names when the method is
// missing. Without a Java machine the host plays the device: it fills in what the device would report
// (app version, device path, density and dpi; the model name too, or the Android layer's answers give
// it), the free memory is what the Android layer reports (plat::android::Device), the video plays in
// the host's player, and every other question has the base's neutral answer.
class CTargetPlatform_Android : public CTargetPlatform {
    RTTI_DECLARE(CTargetPlatform_Android)
public:
    // Also registers the platform's entry points with the host's Android layer (on the host).
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static void RegisterHostEntries();

    static constexpr const char* kManagerClass = "com/corvatine/umbrafel/manager/QuorinJniManager";
    static constexpr const char* kActivityClass = "com/corvatine/umbrafel/UmbrafelActivity";
    static constexpr const char* kBackgroundClass = "com/corvatine/umbrafel/Background";
    // The low-device line: at most this many kilobytes of memory (1 GiB).
    static constexpr int64_t kLowDeviceKilobytes = 1048576;

    bool GetWifiState() override;
    bool GetNetworkState() override;
    int GetDeviceOSVersion() override;
    void GetAppVersion(char* buffer, size_t size) override;
    // A null answer leaves the buffer as it was.
    void GetDeviceName(char* buffer, size_t size) override;
    void GetDevicePath(char* buffer, size_t size) override;
    float GetDeviceDpi() override;
    float GetDeviceDensity() override;
    void GetGlRendererName(char* buffer, size_t size) override;
    void SetAnimationInterval(double seconds) override;
    void SetWifiHandler() override;
    void OnArgreeVersionChange() override;
    int64_t GetDeviceTotalHeapAllocateMemory() override;
    int64_t GetDeviceHeapAllocateMemory() override;
    int64_t GetDeviceHeapFreeSize() override;
    int64_t GetTotalInternalMemorySize() override;
    int64_t GetInternalMemorySize() override;
    int64_t GetTotalExternalMemorySize() override;
    int64_t GetExternalMemorySize() override;
    int64_t GetMaxRam() override;
    int64_t GetFreeRam() override;
    int GetMarketId() override;
    // The argument is not passed: the manager answers for the device's storage.
    bool IsStorage(bool) override;
    // At most 1 GiB of memory by GetMaxRam (a missing answer, 0, counts as low).
    bool IsLowDevice() override;
    // Asks the Android side to remove the folder, only when it is an existing folder.
    void DeleteDir(const std::string& path) override;
    float GetSystemFontScale() override;
    void ViewVideoLayer(const std::string& name) override;
    void SetPasteboard(const std::string& text) override;

    // What the host reports in place of the device.
    std::string m_strAppVersion;
    std::string m_strDevicePath; // empty: the file utility's writable folder
    std::string m_strDeviceName; // empty: the Android layer's model name
    float m_fDeviceDensity = 1.0f;
    float m_fDeviceDpi = 160.f;

    static CTargetPlatform_Android* m_pInstance;

protected:
    CTargetPlatform_Android() = default;

private:
    // A manager query answering a String (as an Object) into the caller's buffer: "" when the method
    // is missing; a null answer writes "" too unless `nullKeeps`.
    void CopyManagerText(const char* method, char* buffer, size_t size, bool nullKeeps);
    int64_t ManagerCount(const char* method);
};

// Copies text into a caller buffer of `size` bytes, cut and terminated.
void CopyToBuffer(const std::string& text, char* buffer, size_t size);
