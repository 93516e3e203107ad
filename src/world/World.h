#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "world/ZoneId.h"

class CAr;
class CZone2D;

// A zone-info trigger record of the world file (18 values; the client keeps them unread).
struct CZoneInfoTrigger {
    unsigned short m_wValue1 = 0, m_wValue2 = 0;
    bool m_bFlag3 = false;
    unsigned short m_wValue4 = 0;
    unsigned char m_byValue5 = 0;
    bool m_abFlags[5] = {false, false, false, false, true};
    unsigned short m_wValue11 = 0, m_wValue12 = 0;
    unsigned m_dwValue13 = 0;
    unsigned short m_wValue14 = 0;
    bool m_bFlag15 = false;
    unsigned short m_wValue16 = 0;
    unsigned short m_wPointX = 0, m_wPointY = 0;

    void Read(CAr& ar);
};

// One zone of the world list: its display name, kind, instance type, town and revival zones, flags.
class CZoneInstance {
public:
    explicit CZoneInstance(CZone2D* zone = nullptr) : m_pZone(zone) {}

    bool IsGeneralZone() const { return m_nZoneKind == 0; }
    bool IsDummy() const { return m_bDummy; }
    bool IsGroupEntrance() const { return m_bGroupEntrance != 0; }
    bool IsDungeon() const { return (m_dwZoneFlags & 2) != 0; }
    bool IsTown() const { return (m_dwZoneFlags & 4) != 0; }
    bool IsPVP() const { return (m_dwZoneFlags & 2048) != 0; }
    int GetInstanceType() const { return m_nInstanceType; }
    bool IsNormalZoneInstance() const { return m_nInstanceType == 0; }
    bool IsSpecialInstance() const { return m_nInstanceType != 0; }
    bool IsPartyRaidInstance() const { return m_nInstanceType == 2; }
    bool IsDestroyedSanctuaryInstance() const { return m_nInstanceType == 3; }
    bool IsInfinityTowerInstance() const { return m_nInstanceType == 4; }
    bool IsIndividualInstance() const { return m_nInstanceType == 5; }
    bool IsBattleMatchInstance() const { return m_nInstanceType == 6; }
    bool IsBossRaidInstance() const { return m_nInstanceType == 7; }
    bool IsBattleFieldInstance() const { return m_nInstanceType == 8; }
    bool IsOneOnOneMatchInstance() const { return m_nInstanceType == 9; }
    bool IsGiantDungeonInstance() const { return m_nInstanceType == 10; }
    bool IsSiege() const { return m_nInstanceType == 12; }
    bool IsIntroInstance() const { return m_nInstanceType == 14; }
    bool IsSiegeDungeon() const { return m_nInstanceType == 16; }
    bool IsAgitWar() const { return m_nInstanceType == 18; }
    bool IsAgitHall() const { return m_nInstanceType == 19; }
    bool IsDevilDungeon() const { return m_nInstanceType == 20; }
    bool IsPunitiveforce() const { return m_nInstanceType == 21; }
    bool IsBibleWar() const { return m_nInstanceType == 26; }
    bool IsGuildDungeon() const { return m_nInstanceType == 30; }
    bool IsFiveBattle() const { return m_nInstanceType == 31; }

    std::string m_strName;
    int m_nChapter = 0;
    int m_nZoneKind = 0;
    int m_nInstanceType = 0;
    bool m_bZoneFlag = false;
    bool m_bDummy = false;
    int m_bGroupEntrance = 0;
    int m_anValue[5] = {};
    CPoint2 m_ptHuntPos;
    double m_dMapRatio = 1.0;
    bool m_bMapFlag = false;
    int m_nLimitLow = 0, m_nLimitHigh = 0;
    unsigned m_dwZoneFlags = 0;
    int m_nExtra = 0;
    bool m_bLoadAllBkgr = false;
    CZone2D* m_pZone;
    int m_anTownZone[3] = {};
    int m_anRevivalZone[3] = {};
    std::vector<CZoneInfoTrigger> m_triggerInfo;
};

// The world: the list of every zone, read once from "configure/world.dat", and the one zone that is
// loaded (the active zone, owned by the world).
//
// World file (an archive; little-endian, strings with the archive's length prefix):
//   u16 zone count, u8 pair count n (at most 3 are kept)
//   per zone: u16 zone id, bool dummy, str file name, language string (12 str) display name,
//     u16 chapter, u16 zone kind, u16 instance type, bool flag, u16 dropped, i32 value 1, i32 value 2,
//     i32 value 3, f32 map ratio, i32 value 4, i32 value 5, i32 hunt x, i32 hunt z, bool map flag,
//     u16 limit low, u16 limit high (0: limit low), u32 zone flags, u16 extra,
//     n x (u16 town zone id, u16 revival zone id), bool whole background, bool dropped,
//     u8 trigger count, trigger records of 30 bytes:
//       u16, u16, bool, u16, u8, 5 x bool, u16, u16, u32, u16, bool, u16, u16 x, u16 y
// The zone file of a zone lies at zone/<file name>/<file name>.zon under the resource root.
class CWorld {
public:
    static CWorld* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // False when the file cannot be opened (the lists stay as they were). A record cut short ends the
    // reading (logged); the records before it stay. A zone id named twice keeps the later record.
    bool LoadBinaryConfig(const char* path);
    bool LoadBinaryConfigBytes(const unsigned char* bytes, unsigned length);
    // The path of the last configuration read, for the loading report.
    const std::string& GetConfigPath() const { return m_strConfigPath; }

    // Loads the zone of the id: the active zone, or null (logged) when the load failed. An id without
    // a record keeps the active zone as it is.
    CZone2D* LoadZone(unsigned id, const std::string& phasingZone, float x, float z);
    CZone2D* LoadZone(const std::string& path, const std::string& phasingZone, float x, float z, bool wholeBackground);
    // The active zone; null when no zone is active.
    CZone2D* GetActZone() const { return m_pActZone; }
    CZone2D* GetZone() const { return m_pActZone; }
    // Makes a zone the caller keeps owning the active one (the world never deletes it).
    void SetActZone(CZone2D* zone);
    // Deletes the active zone when the world owns it, and forgets it.
    void DeleteZone();
    void Free();

    CZone2D* GetZone(const ZoneId& id) const;
    CZoneInstance* GetZoneInstance(unsigned id) const;
    CZoneInstance* GetZoneInstance(const ZoneId& id) const;
    const std::string& GetZoneName(int id) const;
    const std::string& GetZoneNameString(const ZoneId& id) const;
    const std::string& GetZoneNameString(unsigned id) const;
    bool IsGeneralZone(unsigned id) const;
    bool IsDummyZone(unsigned id) const;
    bool IsPartyRaidInstance(unsigned id) const;
    bool IsGroupEntrance(unsigned id) const;
    bool IsPartyPlayInstance(unsigned id) const;
    bool IsAreaAttr(int id, unsigned attr) const;
    std::map<int, CZoneInstance*> GetZoneList() const;
    std::map<int, CZoneInstance*> GetZoneListNotDummy() const;
    int GetTownZoneNameId(int id, int race) const;
    int GetRevivalZoneNameId(int id, int race) const;
    int GetBeginZoneId(int race) const;
    int GetTutorialZoneId(int race) const;
    int GetZoneCount() const { return static_cast<int>(m_zones.size()); }

    static CWorld* m_pInstance;

private:
    CWorld() = default;
    ~CWorld();

    std::vector<CZoneInstance*> m_zones;
    CZone2D* m_pActZone = nullptr;
    bool m_bOwnsActZone = false;
    // Begin and tutorial zone per race; race 0 has none (0).
    int m_aRaceZone[3][2] = {{0, 0}, {10, 10}, {11, 11}};
    std::vector<std::string> m_zoneNames;
    std::string m_strConfigPath;
};

extern CWorld* CWorldInstance;
