#pragma once

// The zone's weather and day/night effect; exists while a zone is shown. So far the switch the chatting
// connection uses: the last weather kind asked for is kept.
class CEnvironmentalEff {
public:
    // Null when no zone is shown.
    static CEnvironmentalEff* GetInstance() { return m_pInstance; }
    static CEnvironmentalEff* Create();
    static void DestroyInstance();

    void UpdateWeather(int kind) { m_nWeather = kind; }
    int GetWeather() const { return m_nWeather; }

    static CEnvironmentalEff* m_pInstance;

private:
    CEnvironmentalEff() = default;
    int m_nWeather = -1;
};
