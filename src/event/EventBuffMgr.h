#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CAr;

// One event buff as the server sends it: while it runs (start <= now < end) every value of its kind the
// game computes is scaled by its rate.
struct CEventBuff {
    int m_nId = 0;
    std::string m_strName;
    int m_nKind = 0;
    std::string m_strDesc;
    std::string m_strNotice;
    int m_nRace = 0; // 0: every race
    // 0: the rate; 1 and 2: the lowest and highest level (highest 0: no bound); 4 and 5: a second level
    // window (kinds 23 and 24). Kind 21 keeps a world id in 1 and a point in 2 and 3.
    float m_fValue[6] = {};
    long long m_nStart = 0;
    long long m_nEnd = 0;
    long long m_nReserved[2] = {};

    bool IsRunning(long long now) const { return m_nStart <= now && now < m_nEnd; }
};

// The server's event buffs, keyed by buff id, and the growth-support switch of the chatting server.
// Made on the first GetInstance; every list the server sends replaces the whole map.
class CEventBuffMgr {
public:
    static CEventBuffMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    // Buff list, little-endian:
    //   u8 count, count x {u32 id | string name | u8 kind | string description | string notice | u8 race |
    //                      6 x f32 values | i64 start | i64 end | 2 x i64 reserved}
    // A later buff of an id replaces the earlier. A count the bytes left cannot hold keeps nothing and
    // refuses the rest; false then, or on a short read (the buffs read before it stay).
    bool SerializeClient(CAr& ar) { return EventBuffAdd(ar); }
    bool EventBuffAdd(CAr& ar);
    void EventBuffRemove(CAr&) {} // the server's removal carries nothing the client reads
    void ClearEventBuffs() {
        m_mapBuff.clear();
        m_vecValue.clear();
    }

    void SetContentOpenSupport(bool on) { m_bContentOpenSupport = on; }
    // The switch is on and some growth-support goal is not yet rewarded.
    bool IsContentOpenSupport() const;
    bool IsContentOpenSupportOn() const { return m_bContentOpenSupport; }

    const std::map<int, CEventBuff>& GetEventBuffMap() const { return m_mapBuff; }
    const CEventBuff* GetInfo(int id) const;
    // The buff exists and the local player may use it (level and race).
    bool IsCanEvent(int id) const;
    // IsCanEvent and the buff runs now.
    bool IsEventBuff(int id) const;
    // The value times (1 + the sum of (rate - 1) over the running usable buffs of the kind), in single
    // precision and truncated toward zero; the value itself while none runs.
    int GetInGameEventValue(int kind, int value) const;
    // 1 + that sum; 0 while none runs.
    float GetInGameEventRate(int kind) const;
    // Kinds 23 and 24 show only inside the level window of the first buff of the kind; others pass.
    bool UsableEventCheckLevel(int kind) const;
    bool IsEventDisplay() const;
    bool IsEventDisplay(int) const { return IsEventDisplay(); }
    // The main menu's summary pages of the running usable buffs.
    std::set<int> GetSummaryPageIndex() const;

    // Who asks: the local player's level and race. The tests on it are the public ones' bodies.
    struct Viewer {
        int nLevel = 0;
        int nRace = 0;
    };
    static bool IsUsableBy(const CEventBuff& buff, const Viewer& viewer);
    // The local player as a viewer; none while no player is in play (then no buff is usable).
    static std::optional<Viewer> GetLocalViewer();
    int GetInGameEventValue(int kind, int value, const Viewer& viewer, long long now) const;
    float GetInGameEventRate(int kind, const Viewer& viewer, long long now) const;

    static CEventBuffMgr* m_pInstance;

private:
    CEventBuffMgr() = default;
    // The sum of (rate - 1) over the running usable buffs of the kind; false when none runs.
    bool SumBonus(int kind, const Viewer& viewer, long long now, float& sum) const;

    bool m_bContentOpenSupport = false;
    std::map<int, CEventBuff> m_mapBuff;
    // What the value of a kind reads of each buff, in ascending id, side by side and with its level
    // window already truncated: the costs of the enhance and crafting windows ask on every refresh, and
    // the map's records are large.
    struct ValueEntry {
        int nKind;
        int nRace;
        bool bLevelTest; // kind 20 and the buffs with a second window skip the first
        int nLowest;
        int nHighest; // 0: no upper bound
        float fRate;
        long long nStart;
        long long nEnd;

        bool IsUsableBy(const Viewer& viewer) const {
            if (bLevelTest && (viewer.nLevel < nLowest || (nHighest != 0 && viewer.nLevel > nHighest))) return false;
            return nRace == 0 || nRace == viewer.nRace;
        }
    };
    static ValueEntry MakeValueEntry(const CEventBuff& buff);
    std::vector<ValueEntry> m_vecValue;
    void RebuildValues();
};
