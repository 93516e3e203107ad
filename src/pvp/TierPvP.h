#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One PvP record of the player: the opponent's id and name, its kind (1: not an opponent one may put on
// the wanted list) and whether the player registered it as wanted.
struct CPvPInfo {
    uint64_t m_nId = 0;
    std::string m_strName;
    uint8_t m_byKind = 0;
    uint8_t m_byWanted = 0;
};

// The tier PvP state the death window reads: whether the last death was a tier PvP death, and the
// player's PvP records in list order.
class CTierPvP {
public:
    static CTierPvP* GetInstance();

    void SetPvPDeath(bool on) { m_bPvPDeath = on; }
    bool GetPvPDeath() const { return m_bPvPDeath; }
    void ClearPvPDeath() { m_bPvPDeath = false; }

    std::vector<CPvPInfo>& GetPvPList() { return m_vecPvP; }
    // The first record whose kind is not 1; null when none.
    CPvPInfo* GetLastPvP();

private:
    bool m_bPvPDeath = false;
    std::vector<CPvPInfo> m_vecPvP;
};
