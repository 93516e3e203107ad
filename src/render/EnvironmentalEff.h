#pragma once

// The zone's weather and day/night effect; exists while a zone is shown. So far the switch the chatting
// connection uses (the last weather kind asked for is kept) and the count of light-glow effects that
// follow the day and night.
namespace plat::scene {
class Node;
}

class CEnvironmentalEff {
public:
    // Null when no zone is shown.
    static CEnvironmentalEff* GetInstance() { return m_pInstance; }
    static CEnvironmentalEff* Create();
    static void DestroyInstance();

    void UpdateWeather(int kind) { m_nWeather = kind; }
    int GetWeather() const { return m_nWeather; }
    // A glow effect registers with -1 and gives its registration back with +1; the count starts at 1.
    void calcRefEnvTimeSprite(plat::scene::Node*, int delta) { m_nRefEnvTimeSprite += delta; }
    int GetRefEnvTimeSprite() const { return m_nRefEnvTimeSprite; }

    static CEnvironmentalEff* m_pInstance;

private:
    CEnvironmentalEff() = default;
    int m_nWeather = -1;
    int m_nRefEnvTimeSprite = 1;
};
