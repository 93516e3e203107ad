#pragma once
#include <string>

// The world: zones and their records. So far it only takes the world configuration file when the
// game data open; its zone records are not read yet.
class CWorld {
public:
    static CWorld* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Reads the world configuration file (configure/world.dat, full path); false when it cannot be
    // opened.
    bool LoadBinaryConfig(const char* path);
    // The path of the last configuration read, for the loading report.
    const std::string& GetConfigPath() const { return m_strConfigPath; }

    static CWorld* m_pInstance;

private:
    CWorld() = default;

    std::string m_strConfigPath;
};

extern CWorld* CWorldInstance;
