#pragma once
#include "shell/ContentsManager.h"

// The siege content, registered under id 12: whether the player stands in the siege's zone and the
// siege's status as the siege messages set it (3: the siege is over).
class CContentsSiege : public CContents {
public:
    static constexpr int kStatusOver = 3;

    // The player stands in a siege zone.
    static bool IsPlayingZone();
    bool IsStatus(int status) const { return m_nStatus == status; }
    void SetStatus(int status) { m_nStatus = status; }

    // Created on first use and registered with the teardown registry.
    static CContentsSiege* GetInstance();
    static void DestroyInstance();

private:
    CContentsSiege() = default;

    int m_nStatus = 0;

    static CContentsSiege* m_pInstance;
};
