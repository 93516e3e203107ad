#pragma once
#include "net/NetMsgHandler.h"
#include "world/AttackResult.h"

class CAr;
class CCtrl2D;
class CMover2D;
class CObj2D;
class CZoneRecordRun;

// The game connection's handler of the server's hit decisions: it starts the attacker's attack or
// skill on the target, queues the results on the attacker's hit slot, applies damage and death, and
// sends the client's one hit report (333). The object each message is given is the attacker; it may
// be null (an id the zone does not have), and every handler still reads its whole body.
//
// Bodies (little-endian; "x, z" is two u16 present only when flags bit 1 is set):
//   773  u8 slot, u32 target, u16 skill, u8 flags, x, z
//   774  u8 slot, u32 target, u16 skill, u8 flags, x, z, u32 select id
//   775  u8 slot, u32 main target, u16 skill, u8 n, n × (u32 target, bool hit, u8 flags, x, z)
//   776  u8 slot, u32 main target, u16 skill, u32 select id, u8 n, n × (u32 target, bool hit, u8 flags, x, z)
//   800  u8 slot, u32 target, u16 skill, u8 n, n × (u16 skill, bool hit, u8 flags, x, z)
//   777  u8 slot, u32 target, u16 skill
//   778  u32 target, u32 HP after, u8 flags, u16 skill, u16 damage type
//   850  u32 target, u32 HP after, u16 skill, u16 damage type
//   853  u32 target, u32 HP after, u8 flags, u16 skill, u16 damage type, u16 x, u16 z (always)
//   779  u32 target, u8 flags, u16 skill, u16 (unused), x, z
//   847  u8 result code, only when the addressed object is a mover
//   519, 520  i16 combo value
// Out: 333  u8 slot, u32 attacker id.
class CNetMsgHitDecision : public CNetMsgHandler {
public:
    static constexpr int kNoSlot = 255;

    static CNetMsgHitDecision* GetInstance();

    void AddMessage() override;

    void OnHitDecision(CAr& ar, CObj2D* obj);
    void OnHitDecisionWithSelect(CAr& ar, CObj2D* obj);
    void OnHitDecisionArray(CAr& ar, CObj2D* obj);
    void OnHitDecisionArrayWithSelect(CAr& ar, CObj2D* obj);
    void OnRepeatedlyHitDecision(CAr& ar, CObj2D* obj);
    void OnMissDecision(CAr& ar, CObj2D* obj);
    void OnApplyDamageType(CAr& ar, CObj2D* obj);
    void OnApplyDamageNoType(CAr& ar, CObj2D* obj);
    void OnApplyDamageDotKnockback(CAr& ar, CObj2D* obj);
    void OnApplyDeath(CAr& ar, CObj2D* obj);
    void OnResetCommand(CAr& ar, CObj2D* obj);
    void OnDamageComboExp(CAr& ar, CObj2D* obj);
    void OnHitComboExp(CAr& ar, CObj2D* obj);

    // The hit report: the attacker's slot landed at least one hit on a living target.
    void SendHit(int slot, CObj2D* attacker);
    void DoUseSkill(CMover2D* attacker, CCtrl2D* target, int skill, int slot);
    void ApplyDamage(AttackResult& result, CObj2D* attacker);
    bool IsBossRaidSkill(AttackResult&, CCtrl2D*) const { return false; }

    // The last combo values shown (damage combo by 519, hit combo by 520).
    int GetDamageCombo() const { return m_nDamageCombo; }
    int GetHitCombo() const { return m_nHitCombo; }
    void Clear() override { m_nDamageCombo = m_nHitCombo = 0; }

    // 773 for a run of zone records (net/ZoneRecordRun.h): each record read straight from its bytes
    // and played as OnHitDecision plays it; a record shorter than its fields is left to the packet loop.
    void OnHitDecisionRun(CZoneRecordRun& run);

private:
    // The head of 773 and 774 as read, and the objects it names (set by FindHit).
    struct HitHead {
        int slot;
        unsigned targetId;
        int skill;
        int flags;
        unsigned x, z;
        unsigned selectId;
        CCtrl2D* attacker;
        CMover2D* mover;
        CCtrl2D* target;
    };
    bool ReadHit(CAr& ar, bool withSelect, HitHead& head);
    static bool FindHit(CObj2D* obj, CCtrl2D* target, HitHead& head);
    static void QueueHit(const HitHead& head);
    static void QueueRecordHit(CMover2D& mover, const unsigned char* body);
    void PlayHit(CObj2D* obj, CCtrl2D* target, HitHead& head);
    void ReadDamage(CAr& ar, CObj2D* obj, bool hasFlags, bool hasPosition);

    int m_nDamageCombo = 0;
    int m_nHitCombo = 0;
};
