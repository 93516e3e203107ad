#pragma once

class CAr;

// The server's event buffs. Exists once the player is in the game (null before). So far it counts the
// event-buff lists it was handed and keeps the content-open support flag; their records come with the
// event feature.
class CEventBuffMgr {
public:
    static CEventBuffMgr* GetInstance() { return m_pInstance; }
    static CEventBuffMgr* Create();
    static void DestroyInstance();

    void SerializeClient(CAr&) { ++m_nSerialized; }
    void SetContentOpenSupport(bool on) { m_bContentOpenSupport = on; }
    bool IsContentOpenSupport() const { return m_bContentOpenSupport; }

    int m_nSerialized = 0;
    static CEventBuffMgr* m_pInstance;

private:
    CEventBuffMgr() = default;
    bool m_bContentOpenSupport = false;
};
