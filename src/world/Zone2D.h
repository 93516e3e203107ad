#pragma once
#include <atomic>
#include <string>

// A zone of the world. So far what the background tile loading needs (the grid size, the zone's id,
// the packing value of its tile-image header and the stem of its tile-image data files) and its
// instance type, the code that tells special zones apart (for example 8 battlefield, 12 siege, 26
// bible war; 0 an ordinary field).
class CZone2D {
public:
    static constexpr int kInstanceBibleWar = 26;

    // Background tile columns and rows. Loading a zone's tile table may change them on the main thread
    // while the zone worker reads them, hence atomic.
    static std::atomic<int> BKGR_WIDTH;
    static std::atomic<int> BKGR_HEIGHT;

    CZone2D() = default;
    virtual ~CZone2D() = default;
    CZone2D(const CZone2D&) = delete;
    CZone2D& operator=(const CZone2D&) = delete;

    unsigned short GetZoneId() const { return m_wZoneId; }
    void SetZoneId(unsigned short id) { m_wZoneId = id; }
    // Greater than 0: the tile table gives an offset and a size for every tile image, inside one data
    // file per layer.
    unsigned short GetPacking() const { return m_wPacking; }
    void SetPacking(unsigned short packing) { m_wPacking = packing; }
    void SetBackground(const std::string& name, const std::string& imageSuffix) {
        m_strBkgrName = name;
        m_strImageSuffix = imageSuffix;
    }

    // Resource root, zone folder, "/", background name, "/", background name, "_", image suffix. The
    // argument does not change the result. Empty (logged) when the names would climb out of the root.
    std::string GetImageHeaderName(int) const;

    int GetInstanceType() const { return m_nInstanceType; }
    void SetInstanceType(int type) { m_nInstanceType = type; }
    bool IsBibleWar() const { return m_nInstanceType == kInstanceBibleWar; }
    bool IsBattleMatchInstance() const { return m_nInstanceType == 6; }
    bool IsOneOnOneMatchInstance() const { return m_nInstanceType == 9; }
    bool IsIntroInstance() const { return m_nInstanceType == 14; }
    // A zone of a special instance: any instance type but 0 (an ordinary field).
    bool IsSpecialInstance() const { return m_nInstanceType != 0; }

protected:
    unsigned short m_wZoneId = 0;
    unsigned short m_wPacking = 0;
    std::string m_strBkgrName;
    std::string m_strImageSuffix;
    int m_nInstanceType = 0;
};
