#pragma once

// The configuration singleton. Only the values the data tables and the start-up sprite list read live
// here so far; reading config.txt fills them.
class CConfig {
public:
    static CConfig* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // The language column every table reader keeps (0 to 11). Once the configuration is read it is 0
    // for the rest of the run: the edition layer takes the configured language instead.
    int GetLanguage() { return m_nLanguage; }
    bool IsLowDevice() { return m_bLowDevice; }
    void SetLowDevice(bool on, bool = false) { m_bLowDevice = on; }

    bool m_bLowDevice = false;
    int m_nLanguage = 0;

    static CConfig* m_pInstance;

protected:
    CConfig() = default;
    virtual ~CConfig() = default;
};

extern CConfig* CConfigInstance;
