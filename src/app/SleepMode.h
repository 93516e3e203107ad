#pragma once

// Sleep mode: the power-save screen after a spell without touches. The root layer steps it once a frame
// once the game data are open. So far it keeps the idle time and whether it sleeps; the power-save
// screen itself (frame rate, sounds, the overlay that wakes it) comes with its own work, and until then
// SetSleepMode only switches the state (logged).
class CSleepMode {
public:
    // Created on first use and registered with the teardown registry.
    static CSleepMode* GetInstance();
    static CSleepMode* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();

    void OnUpdate(float dt);
    // Restarts the idle time and answers whether the client sleeps: a touch that begins on a touch menu
    // calls it, and is refused while sleeping.
    bool ResetSleepTime();
    void SetSleepMode(bool sleep);
    bool IsSleepMode() const { return m_bSleeping; }

    int GetUpdateCount() const { return m_nUpdateCount; }
    double GetIdleTime() const { return m_dIdleTime; }

private:
    CSleepMode() = default;

    int m_nUpdateCount = 0;
    double m_dIdleTime = 0.0;
    bool m_bSleeping = false;

    static CSleepMode* m_pInstance;
};
