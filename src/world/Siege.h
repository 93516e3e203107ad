#pragma once
#include <string>

#include "core/Timer.h"
#include "world/AttrCtrl.h"
#include "world/Ctrl2D.h"

class CLabel;

// The guild siege's three kinds of controls. Only the attackers (guild siege side 3) may attack or
// pick the altar and the gate, and only while the siege runs in its zone.
//
// Records after the control's own (little-endian):
//   altar own / around   nothing more
//   gate own             str (read and dropped) | u8 (kept)
//   gate around          u8 level
//   gate name            nothing
//   statue around        u8 (kept)
//   statue name          str name 1 | str name 2 | str name 3 (each kept to 63 characters)
bool IsSiegeAttackable();

// The altar (class type 26) the attackers must break: motion 0 intact, 1 broken (under half its hit
// points), 2 destroyed.
class CSiegeAltar : public CCtrl2D {
public:
    static constexpr int kClassType = 26;
    static constexpr int kIntact = 0, kBroken = 1, kDestroyed = 2;

    CSiegeAltar();
    CSiegeAltar(const CVector3& position, int index, int frame);
    ~CSiegeAltar() override;

    bool OnUpdate(float) override { return true; }
    bool IsHandleable() override { return false; }
    void OnJoinZone(CZone2D* zone) override;
    bool ApplyDamage(CCtrl2D* attacker, AttackResult& result) override;
    bool ApplyDeath(CCtrl2D* attacker, AttackResult& result) override;
    int GetLevel() const override { return 1; }
    bool IsPickable() override { return IsSiegeAttackable(); }
    bool IsAttackable() const override { return IsSiegeAttackable(); }
    // Fits the motion to the hit points (the server's heal or the altar's state on joining).
    void ChangeMotion();
    void Revival() override { SetMotion(kBroken, 0); }
    void Revival2();
    bool IsBroken() const { return m_bBroken; }

private:
    void ShowMotion(int motion) { SetMotion(motion, 0); }
    CAttrCtrl m_attrAltar{this, 4};
    bool m_bBroken = false;
};

// The gate (class type 27): it blocks the way with its collision until destroyed.
class CSiegeGate : public CCtrl2D {
public:
    static constexpr int kClassType = 27;

    CSiegeGate();
    CSiegeGate(const CVector3& position, int index, int frame);
    ~CSiegeGate() override;

    void Serialize(CAr& ar) override;
    void SerializeAround(CAr& ar) override;
    void SerializeAroundName(CAr& ar, int) override;
    bool OnUpdate(float dt) override;
    void DrawCollision(bool show) override;
    bool ApplyDamage(CCtrl2D* attacker, AttackResult& result) override;
    bool ApplyDeath(CCtrl2D* attacker, AttackResult& result) override;
    int GetLevel() const override { return m_nLevel; }
    bool IsPickable() override { return IsSiegeAttackable(); }
    bool IsAttackable() const override { return IsSiegeAttackable(); }
    // Level 0-2 motion 0, 3-4 motion 1, 5 motion 2, any other 0.
    int GetLevelToMotion() const;
    // Remembers the state, then shows or hides the collision and the gate whatever its life.
    void DrawCollisionEx(bool show);
    bool IsCollisionShown() const { return m_bCollisionShown; }
    bool IsNamed() const { return m_bNamed; }

private:
    CAttrCtrl m_attrGate{this, 4};
    int m_nLevel = 0;
    int m_nRecordByte = 0;
    bool m_bCollisionShown = true;
    bool m_bNamed = false;
};

// The statue (class type 28) that carries the names of the siege's holders.
class CSiegeStatue : public CCtrl2D {
public:
    static constexpr int kClassType = 28;
    static constexpr size_t kMaxName = 63;

    CSiegeStatue();
    CSiegeStatue(const CVector3& position, int index, int frame);

    void SerializeAround(CAr& ar) override;
    void SerializeAroundName(CAr& ar, int) override;
    // The statue's mark (a child of tag 400, made once: "t_bg_collect_effect_02.bin" from the sprite
    // folder, repeating), shown unless the player's client re-alert bit 6 is set (left as it is without
    // the player's record), then the control's update.
    bool OnUpdate(float dt) override;
    static constexpr int kMarkTag = 400;
    void ApplyInit() override;
    bool IsPickable() override { return true; }
    const std::string& GetName(int n) const { return m_strNames[n < 0 || n > 2 ? 0 : n]; }
    std::string GetName(bool) const override { return m_strNames[1]; }
    CLabel* GetUpperLabel() const { return m_pUpperLabel; }
    CLabel* GetLowerLabel() const { return m_pLowerLabel; }

private:
    CLabel* m_pUpperLabel = nullptr;
    CLabel* m_pLowerLabel = nullptr;
    std::string m_strNames[3];
    int m_nRecordByte = 0;
};

// The siege's status as the server sends it (21010: u8 status | f64 remaining seconds | bool flag), and
// what the siege messages fill in.
class CSiegeManager {
public:
    void SerializeClient(CAr& ar);
    int GetStatus() const { return m_nStatus; }
    void SetActiveSiegeUi() {}
    // Status 3, or 2 with the flag, or 4 for a defender (siege side 1).
    bool IsActiveEnter() const;

    int m_nStatus = 0;
    double m_dRemainTime = 0;
    bool m_bFlag = false;
    CTimer<double> m_tmCountdown;
    std::string m_strDefenceGuildName;
    int m_nGuildMemberCount = 0;
    bool m_bRewardMailBadge = false;
    bool m_bLastRewardMail = true;
    unsigned long long m_idDefenceLeader = 0;
};

extern CSiegeManager g_SiegeManager;
