#pragma once
#include <string>

class CZone2D;

// The world: zones and their records. So far it only opens the world configuration file when the
// game data open; its zone records are not read yet (LoadBinaryConfig says so).
class CWorld {
public:
    static CWorld* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Reads the world configuration file (configure/world.dat, full path). The zone records are not
    // read yet: false (logged) even when the file opens; the path of an opened file is kept.
    bool LoadBinaryConfig(const char* path);
    // The path of the last configuration read, for the loading report.
    const std::string& GetConfigPath() const { return m_strConfigPath; }
    // The active zone; null when no zone is active. The zone is owned by whoever made it active.
    CZone2D* GetActZone() const { return m_pActZone; }
    void SetActZone(CZone2D* zone) { m_pActZone = zone; }
    // Removes the current zone: the world forgets it (its owner frees it and its objects).
    void DeleteZone() { m_pActZone = nullptr; }

    static CWorld* m_pInstance;

private:
    CWorld() = default;

    std::string m_strConfigPath;
    CZone2D* m_pActZone = nullptr;
};

extern CWorld* CWorldInstance;
