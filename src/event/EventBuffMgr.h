#pragma once
#include <utility>
#include <vector>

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

    // An in-game event buff: costs of its kind are scaled by its rate while the server's clock lies in
    // [begin, end) (seconds of the client's server-corrected clock).
    struct InGameBuff {
        int nKind = 0;
        float fRate = 1.0f;
        double dBegin = 0;
        double dEnd = 0;
    };
    void SetInGameBuffs(std::vector<InGameBuff> buffs) { m_vecInGame = std::move(buffs); }
    // The value times (1 + the sum over the buffs of that kind active now of (rate - 1)), in single
    // precision and truncated toward zero; the value itself while none is active.
    int GetInGameEventValue(int kind, int value) const;
    int GetInGameEventValue(int kind, int value, double now) const;

    int m_nSerialized = 0;
    static CEventBuffMgr* m_pInstance;

private:
    CEventBuffMgr() = default;
    bool m_bContentOpenSupport = false;
    std::vector<InGameBuff> m_vecInGame;
};
