#pragma once

// Sleep mode: dims the screen after a spell without touches. The root layer steps it once a frame
// once the game data are open; until the dimming itself is built it counts what it was given.
class CSleepMode {
public:
    // Created on first use and registered with the teardown registry.
    static CSleepMode* GetInstance();
    static CSleepMode* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();

    void OnUpdate(float dt);

    int GetUpdateCount() const { return m_nUpdateCount; }
    double GetIdleTime() const { return m_dIdleTime; }

private:
    CSleepMode() = default;

    int m_nUpdateCount = 0;
    double m_dIdleTime = 0.0;

    static CSleepMode* m_pInstance;
};
