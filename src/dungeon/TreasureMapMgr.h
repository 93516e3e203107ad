#pragma once
#include <cstdint>

#include "core/Timer.h"

class CAr;

// The running treasure hunt: the map, the zone and spot of the treasure, and its time limit. The login
// record and message 2912 give it; message 2913 ends it. While it runs the field alarm list shows the
// treasure-map button.
//
// Treasure record: u32 map id, u32 zone number, i32 x, i32 z, i32 seconds left.
class CTreasureMapMgr {
public:
    static constexpr double kFindDistance = 300.0;

    static CTreasureMapMgr* GetInstance();
    static void DestroyInstance();
    // A root-layer reset: the hunt goes with the manager (deleted).
    static void ClearInstance() { DestroyInstance(); }

    // The five numbers to 0 (the timer keeps its end).
    void Clear();
    // Clear, then the record; the timer runs the seconds left from now; the button shows for a live hunt.
    void SerializeClient(CAr& ar);
    bool IsDoingTreasure() const;
    // The player's character stands in the treasure's zone, nearer than 300 units to the spot.
    bool CheckFindTreasure() const;

    uint32_t GetMapId() const { return m_mapId; }
    uint32_t GetZoneNumber() const { return m_zoneNumber; }
    int32_t GetPosX() const { return m_posX; }
    int32_t GetPosZ() const { return m_posZ; }
    int32_t GetRemainSeconds() const { return m_remainSeconds; }

private:
    CTreasureMapMgr();
    ~CTreasureMapMgr() { Clear(); }

    uint32_t m_mapId = 0;
    uint32_t m_zoneNumber = 0;
    int32_t m_posX = 0;
    int32_t m_posZ = 0;
    int32_t m_remainSeconds = 0;
    CTimer<double> m_timer;

    static CTreasureMapMgr* m_pInstance;
};
