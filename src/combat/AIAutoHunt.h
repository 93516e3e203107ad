#pragma once
#include "core/Geometry.h"

class CAr;

// The auto-hunt settings and mode. So far what the game connection stores and sends: the option flags,
// three limit values and the crystal index of the settings record, the monster to hunt and whether
// auto-hunting runs in its half mode. The hunting itself comes with the auto-play machine.
class CAIAutoHunt {
public:
    static CAIAutoHunt* GetInstance(); // made on first use
    static void DestroyInstance();

    // The settings record (953), storing only:
    //   u32 option flags | u16 first limit | u16 second limit | u16 third limit | 10 x u16 0 | u32 crystal
    void SerializeClient(CAr& ar) const;

    bool IsAutoHuntingHalf() const { return m_bHalf; }
    void SetAutoHuntingHalf(bool on) { m_bHalf = on; }
    void SetTargetMonIndex(int index) { m_nTargetMonIndex = index; }
    int GetTargetMonIndex() const { return m_nTargetMonIndex; }
    // The place auto-hunting started from (and returns to).
    void SetStartAutoHuntPos(const CVector3& position) { m_vStartPos = position; }
    const CVector3& GetStartAutoHuntPos() const { return m_vStartPos; }

    unsigned m_dwOptionFlags = 0;
    unsigned short m_awLimit[3] = {};
    unsigned m_dwCrystalIndex = 0;

    static CAIAutoHunt* m_pInstance;

private:
    bool m_bHalf = false;
    int m_nTargetMonIndex = 0;
    CVector3 m_vStartPos;
};
