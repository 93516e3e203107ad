#pragma once

// The device's Wi-Fi level and battery as the Android side reports them. The quick menu's phone row
// follows them: it registers itself here, and the editions tell it through the listener.
struct IPhoneStatusListener {
    virtual void OnWifiLevel(int level) = 0;
    // Stored only: the Android side may call from its own thread.
    virtual void OnBatteryLevel(int level) = 0;
    // On the main thread (the SDK layer's frame): stored and drawn at once.
    virtual void OnBatteryShown(int level) = 0;

protected:
    ~IPhoneStatusListener() = default;
};

void SetPhoneStatusListener(IPhoneStatusListener* listener);
IPhoneStatusListener* GetPhoneStatusListener();
