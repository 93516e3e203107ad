#pragma once

class CAr;

// The giant dungeon's use counts, as the server last sent them (message 2835); all 0 until then. The
// login record does not carry them.
class CGiantDungeonMgr {
public:
    static CGiantDungeonMgr* GetInstance();
    static void DestroyInstance();
    // A root-layer reset: the counts go with the manager (deleted); the next GetInstance starts at 0.
    static void ClearInstance() { DestroyInstance(); }

    // Four u16 counts, widened.
    void SerializeClient(CAr& ar);
    // Counts 0 to 3; 0 for any other index.
    int GetUseCount(int index) const { return index >= 0 && index < 4 ? m_nUseCount[index] : 0; }

private:
    CGiantDungeonMgr() = default;

    int m_nUseCount[4] = {};

    static CGiantDungeonMgr* m_pInstance;
};
