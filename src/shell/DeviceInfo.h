#pragma once
#include <cstddef>

// Tells the application's services what the device answers (its writable path, model name, density and
// dpi); the edition's platform object answers, wired by the composition root.
struct IDeviceInfo {
    virtual void GetDevicePath(char* buffer, size_t size) = 0;
    virtual void GetDeviceName(char* buffer, size_t size) = 0;
    virtual float GetDeviceDensity() = 0;
    virtual float GetDeviceDpi() = 0;

protected:
    ~IDeviceInfo() = default;
};

// The device, or null while there is none (before the start-up picks the platform).
using DeviceInfoHook = IDeviceInfo* (*)();
void SetDeviceInfoHook(DeviceInfoHook hook);
IDeviceInfo* GetDeviceInfo();
