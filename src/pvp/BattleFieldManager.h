#pragma once

class CAr;

// The battlefield state the player's login record carries: whether the player applied, and the re-entry
// value. The field alarm's battlefield button follows the apply flag once that window is built.
//
// Login-record block (SerializeClient, loading):
//   bool applied | i32 (not used) | u32 re-enter | i32 (not used)
class CBattleFieldManager {
public:
    static CBattleFieldManager* GetInstance(); // made on first use, registered with the teardown registry
    static void DestroyInstance();

    void SerializeClient(CAr& ar);
    bool IsApply() const { return m_bApply; }
    unsigned GetReEnter() const { return m_nReEnter; }

private:
    CBattleFieldManager() = default;

    bool m_bApply = false;
    unsigned m_nReEnter = 0;

    static CBattleFieldManager* m_pInstance;
};
