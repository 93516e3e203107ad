#pragma once
#include <cstdint>

#include "platform/core/geometry.h"
#include "platform/scene/layer.h"

#include <string>

class CClientOption;

namespace plat::scene {
class Node;
}

// Tells the field what the sleep mode needs of it: whether the field shows, the power-save picture,
// and that the effect levels changed (the movers' shadows, the weather and the background tiles follow);
// the composition root answers from the zone.
struct ISleepModeField {
    virtual bool IsFieldShown() = 0;
    // The picture at that position and anchor, or null when it cannot be made.
    virtual plat::scene::Node* MakePicture(const std::string& path, const plat::core::Vec2& position,
                                           const plat::core::Vec2& anchor) = 0;
    virtual void OnEffectLevelsChanged() = 0;
    // The root layer the overlay covers, or null before it exists.
    virtual plat::scene::Node* GetRootLayer() = 0;

protected:
    ~ISleepModeField() = default;
};

// Sleep mode: the power-save screen after a spell without touches in the field (auto-hunting, say).
// Once the idle time passes the options' sleep-mode time, the frame rate falls to 10 a second, music
// and effects are muted, shadows, names and costumes are switched off, the effect levels go to 0, and
// a dark overlay (CSleepLayer, "sleepmode" on the root layer at z 999999) covers the screen. A drag of
// more than 170 points across it wakes the client: the option word comes back as it was when sleep
// began, the effect levels from the saved settings, and 30 frames a second. The root
// layer steps it once a frame; every touch menu restarts the idle time and is refused while sleeping.
class CSleepMode {
public:
    static constexpr int kOverlayZOrder = 999999;
    static constexpr const char* kOverlayName = "sleepmode";
    static constexpr float kSleepFrameInterval = 0.1f;
    // Waking runs at 30 frames a second, whatever ran before sleep.
    static constexpr float kAwakeFrameInterval = 1.0f / 30.0f;

    // Created on first use and registered with the teardown registry.
    static CSleepMode* GetInstance();
    static CSleepMode* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();

    // Counts the idle time while the option is on and the field (the zone layer) is shown; sleeps once
    // it passes the options' sleep-mode time.
    void OnUpdate(float dt);
    // Restarts the idle time and answers whether the client sleeps: a touch that begins on a touch menu
    // calls it, and is refused while sleeping.
    bool ResetSleepTime();
    // Enters or leaves the power-save screen; asking for the state the client is in does nothing.
    void SetSleepMode(bool sleep);
    bool IsSleepMode() const { return m_bSleeping; }
    CClientOption* GetClientOption();
    // The field the sleep mode asks (null: no field shows).
    static void SetField(ISleepModeField* field);

    int GetUpdateCount() const { return m_nUpdateCount; }
    float GetIdleTime() const { return m_fIdleTime; }
    // The option word as it was when sleep began.
    uint64_t GetSavedOption() const { return m_nSavedOption; }

private:
    CSleepMode() = default;

    CClientOption* m_pOption = nullptr;
    float m_fIdleTime = 0;
    bool m_bSleeping = false;
    uint64_t m_nSavedOption = 0;
    int m_nUpdateCount = 0;

    static CSleepMode* m_pInstance;
};

// The power-save overlay: black at alpha 200 over the screen with the power-save picture. It sees
// every touch without taking it from anyone else; a touch that ends more than 170 points from where it
// began wakes the client, a tap or a short drag does not.
class CSleepLayer : public plat::scene::LayerColor {
public:
    static constexpr float kWakeDistance = 170;

    static CSleepLayer* create();
    bool init() override;

private:
    bool OnTouchBegan(const plat::core::Vec2& location);
    void OnTouchEnded(const plat::core::Vec2& location);

    bool m_bPressed = false;
    plat::core::Vec2 m_vTouchStart;
};
