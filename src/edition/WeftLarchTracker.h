#pragma once
#include <string>

// Forwards tracking names to the SDK layer (as native calls) while it is enabled, which it is from
// construction on.
class CWeftLarchTracker {
public:
    static CWeftLarchTracker* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void SendTracking(std::string name);

    bool m_bEnable = true;

    static CWeftLarchTracker* m_pInstance;
};
