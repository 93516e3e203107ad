#pragma once
#include <cstdint>

#include "core/Timer.h"

class CAr;

// One star: bytes 1-10 the value recorded for each level reached, byte 11 the level (0-10).
struct ConstellationSubInfo {
    static constexpr int kMaxLevel = 10;
    static constexpr int kLevelByte = 11;
    uint8_t m_Data[12] = {};
    int GetLevel() const { return m_Data[kLevelByte]; }
};

// One constellation: stars 0-11.
struct ConstellationMainInfo {
    static constexpr int kStars = 12;
    ConstellationSubInfo m_Sub[kStars];
    // Null outside 0-11.
    ConstellationSubInfo* GetSub(int star) { return star >= 0 && star < kStars ? &m_Sub[star] : nullptr; }
};

// The twelve constellations and their star levels. Present in outline only: nothing in the client makes
// or fills it yet; its record is read exactly so that it can be once its place is known.
class CConstellationMgr {
public:
    static constexpr int kConstellations = 12;

    static CConstellationMgr* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CConstellationMgr* m_pInstance;

    // u16 n, n x (u8 constellation, u8 star, u8 level L, L x u8 value). Everything is zeroed first. An
    // entry naming a star outside 0-11 x 0-11 or a level above 10 is read and dropped (logged). A count
    // the bytes left cannot hold is refused (logged, the rest of the archive refused); false then.
    bool Serialize(CAr& ar);

    ConstellationSubInfo* GetConstellation(int constellation, int star);
    int GetLevel(int constellation, int star);
    bool IsEnable(int constellation, int star) { return GetLevel(constellation, star) != 0; }
    bool IsMaxLevel(int constellation, int star) {
        return GetLevel(constellation, star) == ConstellationSubInfo::kMaxLevel;
    }
    // Whether the star can be prayed: below the top level, and the first star or one whose predecessor
    // (the star before, or star 11 of the constellation before) has a level.
    bool IsOpen(int constellation, int star);
    // A level outside 0-10 is refused (logged).
    void ConstellationComplete(int constellation, int star, int level, int value);

    int GetTotalLevel() const { return m_nTotalLevel; }
    int GetMaxConstellation() const { return m_nMaxConstellation; }

private:
    CConstellationMgr() = default;

    ConstellationMainInfo m_Main[kConstellations];
    int m_nTotalLevel = 0;
    int m_nMaxConstellation = 0;
};

// A summoned spirit, in outline: its record is read exactly; nothing owns or fills it yet.
struct SpiritSummonInfo {
    static constexpr int kValues = 15;
    int m_nValue1 = 0; // the value IsChangeEffect compares
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_anValues[kValues] = {};
    bool m_bLevelUp = false; // the level-up time read last had not run out
    int m_nLevelUpTime = 0;
    bool m_bFlag = false;
    int m_nCompareValue = 0; // nothing sets it
};

class CSpiritSummonMgr {
public:
    // i32 first, i32 third, i32 second, 15 x i32, bool manager flag, i32 level-up seconds, bool flag.
    void SerializeClient(CAr& ar);
    void SetLevelUpTime(int seconds);
    bool IsLevelUpTimeOut() const;
    bool IsChangeEffect() const { return m_Info.m_nValue1 != m_Info.m_nCompareValue; }
    bool IsSpiritPetMaxLevel() const { return false; }
    const SpiritSummonInfo& GetInfo() const { return m_Info; }

private:
    SpiritSummonInfo m_Info;
    CTimer<double> m_LevelUpTimer;
    bool m_bManagerFlag = false;
    [[maybe_unused]] bool m_bSecondFlag = false; // the manager's second flag: nothing sets or reads it yet
};
