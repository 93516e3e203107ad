#pragma once

// The content registry: every game content (dungeons, PvP modes, events) registers itself here once
// at start-up so that zones and windows can ask for it by kind. The contents arrive with their
// features; until then the registry only records that registration ran.
class CContentsManager {
public:
    // Created on first use and registered with the teardown registry.
    static CContentsManager* GetInstance();
    static void DestroyInstance();

    void RegisterAllContents();
    int GetRegisterCount() const { return m_nRegisterCount; }

private:
    CContentsManager() = default;

    int m_nRegisterCount = 0;

    static CContentsManager* m_pInstance;
};
