#pragma once
#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/PropCtrl.h"
#include "world/AttackResult.h"
#include "world/AttrCtrl.h"
#include "world/Buff.h"
#include "world/Obj2D.h"

class CAttackInfo;
class CItem;
class CObjArray;
class CSkill;
class CTrigger;
struct PropItem;
struct PropMover;

// Content types of a control (GetContentType; the mover's value, 0 for a plain control).
enum EContentType {
    CONTENT_PLAYER = 1,
    CONTENT_PEACEFUL = 2,
    CONTENT_MONSTER = 3,
    CONTENT_SERVANT_A = 4,
    CONTENT_SUMMON = 4,
    CONTENT_CLONE = 5,
    CONTENT_PET = 6,
    CONTENT_SERVANT_C = 7,
    CONTENT_SERVANT = 7,
    CONTENT_SERVANT_B = 8,
    CONTENT_MERCENARY = 8,
    CONTENT_CARRIAGE = 9,
    CONTENT_SIEGE = 10,
    CONTENT_BATTLE_MATCH = 11,
    CONTENT_FIVE_BATTLE = 12,
};

// A world object with an identity the server knows and game data behind it: registered by object id,
// with its data record (by category: 1 control, 4 item, 5 mover table), attributes, an optional
// trigger, a string id by which the zone and other objects find it, and links to a next and a
// previous target. The base of dropped items, movers, players, triggers and the special objects.
//
// Surrounding record (SerializeAround, loading):
//   u16 category, u16 index (also the primary index), i16 x, i16 z, str string id, u8 frame,
//   bool playing, u8 AI kind, bool has attributes [CAttrCtrl::SerializeAround], bool has trigger
//   [CTrigger::SerializeAround]
// Storing writes the record from the frame on, with the attributes only when the control has its own
// and always without a trigger (a trigger's record is read only: it stores nothing).
class CCtrl2D : public CObj2D {
public:
    explicit CCtrl2D(int classType = OBJTYPE_CTRL);
    CCtrl2D(const CVector3& position, int category, int index, int motion, int frame);
    ~CCtrl2D() override;
    // Re-initialises a live control as the positioned constructor makes one: the object's state, the
    // control's defaults (no record, the primary index the index, not invincible, no trigger), then the
    // record, the AI and the look.
    void SetCtrl(const CVector3& position, int category, int index, int motion, int frame);

    void Serialize(CAr&) override {}
    void SerializeAround(CAr& ar) override;
    bool OnUpdate(float dt) override;
    void UpdateTarget() override;
    void AddToGlobalId() override;
    bool RemoveGlobalId() override;
    int GetType() const override;
    int GetHandlingType() const override {
        const PropCtrl* prop = GetKeptProp();
        return prop ? prop->handlingType : 0;
    }
    bool IsDeath() const override { return m_pAttr && m_pAttr->GetValue(CAttrCtrl::kHP) == 0; }
    bool IsLive() const override { return m_pAttr && m_pAttr->GetValue(CAttrCtrl::kHP) != 0; }
    bool IsPet() const override { return GetContentType() == CONTENT_PET; }
    std::string GetName(bool) const override;
    void DrawCollision(bool draw) override;
    int SetCategory(int category, int index, int motion, float frame) override;

    // Reads the data record of the primary index: the record's AI kind becomes the object's (no record:
    // the AI kind stays); then the attributes take their record values.
    virtual void InitProp(bool primary);
    virtual void SerializeAroundAppear(CAr&) {}
    virtual void ApplyInit() {}
    virtual void ClearId() { SetId(0); }
    // The colour of the look (category, index, motion) from the model table.
    virtual void SetSpriteColor();
    virtual int GetContentType() const { return m_nContentType; }
    void SetContentType(int type) {
        m_nContentType = type;
        CVelocityInputs::Touch();
    }
    virtual bool IsInvisible() const { return false; }
    virtual bool IsInvincible() const { return m_byInvincible != 0; }
    void SetInvincible(unsigned char invincible) { m_byInvincible = invincible; }
    virtual int GetLevel() const { return 0; }

    // The attacker's side of a hit that lands; nothing for a plain control.
    virtual void ApplyAttackEffectWhenApplyHit(int) {}
    // What a control holds and who owns it: a plain control holds nothing and is its own master.
    virtual PropItem* GetActiveItemProp() { return nullptr; }
    virtual CItem* GetActiveItem() { return nullptr; }
    virtual PropItem* GetActiveShieldProp() { return nullptr; }
    virtual CItem* GetActiveAssistant() { return nullptr; }
    virtual PropItem* GetDefaultSkillProp() { return nullptr; }
    virtual CSkill* GetDefaultSkill() { return nullptr; }
    virtual const CCtrl2D* GetSelfMaster() const { return this; }
    virtual CCtrl2D* GetMaster() const { return nullptr; }
    virtual CCtrl2D* GetClone() const { return nullptr; }
    // The controls linked to this one, the items linked to it: none for a plain control.
    virtual void GetChildObj(CObjArray&) {}
    virtual void LinkingAllObj(CItem*) {}
    // Counts the control when it has an object id.
    virtual void CheckAllId(int& count) {
        if (m_dwId != 0) ++count;
    }
    virtual int Execute(int, bool, int) { return 0; }
    // The client decides no damage: -1, nothing taken.
    virtual int DoDamage(int, CAttackInfo*, bool) { return -1; }
    virtual void Revival() {}
    // The length of a walk between two points; a control that does not walk answers 1.
    virtual float TestGeneratePath(const CVector3&, const CVector3&, CCtrl2D*, bool, int, bool) { return 1.0f; }
    // The attributes stay as they are.
    void SetAttribute(CAttrCtrl*) {}
    // Whether showing frame `frame` would block: the pack has the frame, its rectangle or height is
    // not the current frame's, and the current area holds a blocked cell of the collision map.
    bool CheckFrameBlock(int frame);
    // A control executes itself while its next target id is set; SetSelfExecute points it at itself.
    bool CheckSelfExecute() const { return !m_strNextId.empty(); }
    void SetSelfExecute() {
        m_strNextId = m_strId;
        m_bTargetKeys = true;
    }
    bool CheckExecute(bool) const { return true; }
    int GetExecuteAnimFlag() const { return 0; }
    void MessageOut(const char*) {}
    void MessageOut(int, const char*) {}

    // The kind tests on the content type.
    bool IsPeaceful() const { return GetContentType() == CONTENT_PEACEFUL; }
    bool IsMonster() const { return GetContentType() == CONTENT_MONSTER; }
    bool IsServant() const {
        const int type = GetContentType();
        return type == CONTENT_SERVANT_A || type == CONTENT_PET || type == CONTENT_SERVANT_C ||
               type == CONTENT_SERVANT_B;
    }
    bool IsSummon() const { return GetContentType() == CONTENT_SUMMON; }
    bool IsClone() const { return GetContentType() == CONTENT_CLONE; }
    bool IsPetSimilar() const { return GetContentType() == CONTENT_PET; }
    bool IsMercenary() const { return GetContentType() == CONTENT_MERCENARY; }
    bool IsCarriage() const { return GetContentType() == CONTENT_CARRIAGE; }
    bool IsSiege() const { return GetContentType() == CONTENT_SIEGE; }
    bool IsBattleMatchChar() const { return GetContentType() == CONTENT_BATTLE_MATCH; }
    bool IsFiveBattle() const { return GetContentType() == CONTENT_FIVE_BATTLE; }
    bool IsPlayerSimilar() const {
        const int t = GetContentType();
        return t == CONTENT_PLAYER || t == CONTENT_CLONE || t == CONTENT_MERCENARY || t == CONTENT_BATTLE_MATCH;
    }
    bool IsCombatServant() const { return IsSummon() || IsMercenary(); }

    // The record by the primary index (or the model index); null for a category without a table.
    PropCtrl* GetProp(bool primary) const;
    // The record InitProp took. When a table has let its records go since, the same table's record of
    // the same index is taken again (null once it is gone), so the pointer never outlives its record.
    PropCtrl* GetKeptProp() const {
        if (m_keptProp.taken && m_keptProp.generation != CPropCtrl::GetRecordsGeneration()) RetakeProp();
        return m_keptProp.prop;
    }
    int GetPrimaryIndex() const { return m_nPrimaryIndex != 0 ? m_nPrimaryIndex : GetIndex(); }
    bool IsMorph() const { return GetPrimaryIndex() != GetIndex(); }
    CAttrCtrl* GetAttr() const { return m_pAttr; }
    double GetHP() const { return m_pAttr ? m_pAttr->GetHP() : 0.0; }
    CTrigger* GetTrigger() const { return m_pTrigger; }
    // The buffs on the control.
    CBuff* GetBuff() { return &m_buff; }
    bool IsQuestTarget() const { return m_bQuestTarget; }
    void SetQuestTarget(bool on) { m_bQuestTarget = on; }
    // Sets the quest-target flag (the outline of a quest's target) from the player's quests in
    // progress: for a control, a quest whose kill list names field objects names its primary index.
    virtual void UpdateQuestTarget();

    // String ids and target links, kept in the zone's map while the control is in a zone.
    const std::string& GetStrId() const { return m_strId; }
    void SetStrId(const std::string& id);
    void EmptyStrId();
    const std::string& GetStrNextId() const { return m_strNextId; }
    const std::string& GetStrPrevId() const { return m_strPrevId; }
    void SetNextId(CCtrl2D* ctrl) {
        m_strNextId = ctrl ? ctrl->m_strId : std::string();
        m_bTargetKeys = true;
    }
    void SetPrevId(CCtrl2D* ctrl) {
        m_strPrevId = ctrl ? ctrl->m_strId : std::string();
        m_bTargetKeys = true;
    }
    void EmptyStrNextId() { m_strNextId.clear(); }
    void EmptyStrPrevId() { m_strPrevId.clear(); }
    CCtrl2D* TargetObj() const;
    CCtrl2D* PrevTargetObj() const;
    void ClearTarget();

    // Moves by delta; with `check`, a move onto a blocked cell is undone and answers false.
    bool MovePos(const CVector3& delta, bool check);
    bool IsTouchObj(CCtrl2D* other, int range) const;

    // Rules the local player's actions ask of this control.
    virtual bool IsSelectableBase() const {
        const CCtrl2D* active = GetActiveCtrl();
        if (active && active->IsInvisible()) return false;
        return !(IsDeath() || IsInvisible() || IsActiveObj() || IsPet());
    }
    virtual bool IsPickable();
    virtual bool IsAttackable() const {
        return IsSelectableBase() && GetHandlingType() == 1 && GetBaseType() != 0 && (!IsInvincible() || IsPlayer());
    }
    // The AI runs every time the control's update asks.
    void UpdateAI() override;
    virtual bool IsHuntable(bool) const { return IsAttackable(); }

    // Pending hits by hit slot: a mover has six (0-5), other controls none. A slot outside the table
    // queues nothing (logged).
    static constexpr int kMaxHitSlots = 6;
    virtual int GetHitSlotCount() const { return 0; }
    void ClearDamage(int slot);
    void AddDamage(int slot, const AttackResult& result);
    // ClearDamage then AddDamage: the slot holds this one result (a single hit decision's). The queue
    // keeps its room, so a slot used again allocates nothing.
    void SetDamage(int slot, const AttackResult& result) {
        if (AttackResult* one = TakeOneDamage(*this, slot)) *one = result;
    }
    // SetDamage with the result made in place: the control's slot is left holding one value-initialised
    // result, which the caller fills. Null for a slot outside the table (logged as AddDamage logs it).
    template <class Control> static AttackResult* SetOneDamage(Control& control, int slot) {
        AttackResult* one = TakeOneDamage(control, slot);
        return one ? new (one) AttackResult() : nullptr;
    }
    // SetOneDamage for a caller that makes the whole result itself (new (one) AttackResult{...}), so
    // that it is written once: the slot's one result is left as it was. A caller holding a mover (whose
    // slot count is final) asks the count without a virtual call. The usual case, a slot that held one
    // result before, is answered inline; the rest out of line.
    template <class Control> static AttackResult* TakeOneDamage(Control& control, int slot) {
        if (static_cast<unsigned>(slot) < static_cast<unsigned>(control.GetHitSlotCount()) && control.m_pendingHits) {
            std::vector<AttackResult>& queue = (*control.m_pendingHits)[static_cast<size_t>(slot)];
            if (queue.size() == 1) return &queue.front();
        }
        return control.TakeOneDamageAnew(slot);
    }
    // TakeOneDamage on a slot holding none or several results, or outside the table.
    AttackResult* TakeOneDamageAnew(int slot);
    // The results queued on the slot; empty for a slot outside the table.
    const std::vector<AttackResult>& GetDamage(int slot) const;
    // Plays the results queued on a slot, called on the attacker when its attack lands (the hit frame
    // of its motion, or the arrival of its moving effect): hit effect `sfxId` (150 below 1), critical
    // and miss labels, knockback and hit sound per result, then the hit report when this client makes
    // it. Results whose target is gone or dead, or whose attacker is gone, are dropped. The slot is
    // emptied either way. Answers the last target hit, or null.
    CCtrl2D* ApplyAttackEffect(int slot, int sfxId);
    // This control, the attacker, lets the target take the result at once: damage, then death when the
    // hit points after are 0.
    virtual void UpdateDamage(CCtrl2D* target, AttackResult& result);
    // The control takes a result: its hit points become the result's. False when not applied.
    virtual bool ApplyDamage(CCtrl2D* attacker, AttackResult& result);
    // The control dies: hit points 0, drawn under the living. False when not applied.
    virtual bool ApplyDeath(CCtrl2D* attacker, AttackResult& result);
    // The colour of a critical or miss label of a result of this attacker on a target.
    unsigned GetEffectColor(const AttackResult& result, unsigned selectId, CCtrl2D* target, CCtrl2D* attacker) const;
    void AddHitEffectDamageCritical(CCtrl2D* attacker, CCtrl2D* target, unsigned colour, bool bossRaid);
    void AddHitEffectDamageMiss(CCtrl2D* attacker, CCtrl2D* target, unsigned colour, bool bossRaid);
    // Reports a landed hit to the server (333): a player when it is the local player's character, any
    // other control when the result named the local player's character as its reporter.
    virtual void OnSendHit(unsigned selectId, int slot);
    // Sends the hit report of OnSendHit: the combat floor's hit messages register it when the library
    // loads; without one, nothing is sent.
    using SendHitHook = void (*)(int slot, CCtrl2D* attacker);
    static void SetSendHitHook(SendHitHook hook);
    // Flashes the HUD alarm over the screen when the local player is hit: while the zone is hidden or
    // the mail window is open and the alarm option of the attacker's kind (1 players, 2 monsters) is
    // on, or whenever the player's hit points are at or below 30 % of its maximum. One alarm at a time.
    static void HudPlayerAttackAlarm(CCtrl2D* victim, CCtrl2D* attacker);
    static constexpr int kHudAlarmTag = 100001;
    // Pushes the control to (to.x, 0, to.z): over `seconds` (0: 0.7 s per 128 units of distance),
    // eased out with `rate` (0: 4). Answers the duration used.
    virtual float Knockback(CCtrl2D* attacker, const CVector3& to, float seconds, float rate, bool);
    bool IsKnockback() const { return m_bKnockback; }
    virtual void OnEndKnockbackSfx();
    virtual void OnUpdateKnockbackSfx(float);
    // Throws a fragment of the record's fragment model near the control; the frame grows with the
    // damage (relative to the maximum hit points). Records carry no fragment model yet, so no fragment
    // is thrown; a maximum of 0 hit points picks a random frame.
    void DropFragment(int damage, int spread);
    // The fragment model of the control's record: records have no such field, so 0 (none).
    int GetFragmentModel() const { return 0; }
    virtual void PlayHitSound(int, bool) {}
    // The hit flash of the node sprite, counted.
    void SetHitEffect() override {
        ++m_nHitFlashes;
        CObj2D::SetHitEffect();
    }
    int GetHitFlashCount() const { return m_nHitFlashes; }
    // Whether the control has an attribute set of its own (the shared default is never written).
    bool HasOwnAttr() const { return m_pAttr && m_pAttr != &m_attrCtrl; }

    static CCtrl2D* GetActiveCtrl() { return static_cast<CCtrl2D*>(CObj2D::m_pActiveObj); }
    // The attributes every control shares until it has its own.
    static CAttrCtrl m_attrCtrl;

protected:
    void ApplyModelColor() override;
    // What the rules ask of every control around, many times a frame, side by side and right after
    // the object's zone, category and index: a monster's verdict reads two or three cache lines of it.
    // The mover's own such fields live here too (a plain control leaves them as they are made). The
    // race fills the object's last line, and the kind lies beside the attributes: a frame's update
    // asks the kind, the hit points and the disappearance of every mover, and not the race.
    // A mover's race as set (0: its class's).
    int m_nRace = 0;
    CAttrCtrl* m_pAttr = &m_attrCtrl;
    int m_nPrimaryIndex = 0;
    // The handling type the server gave a mover (-1: its record's).
    int m_nHandlingType = -1;
    bool m_bOwnAttr = false;
    unsigned char m_byInvincible = 0;
    // False while both target keys below are empty: every frame's target check asks this, not the
    // strings, which lie lines away.
    bool m_bTargetKeys = false;
    int m_nContentType = 0;
    double m_dDisappearTime = -1.0;
    // The last mover record CMover2D::GetPropMover found, with the table and records generation it
    // was found under.
    struct PropMoverCache {
        const void* table = nullptr;
        unsigned generation = 0;
        int index = -1;
        PropMover* prop = nullptr;
    };
    mutable PropMoverCache m_propMoverCache;
    // The record InitProp took: its table kind and index, and the records generation it was taken in.
    struct KeptProp {
        bool taken = false;
        int kind = 0;
        int index = 0;
        unsigned generation = 0;
        PropCtrl* prop = nullptr;
    };
    void RetakeProp() const;
    mutable KeptProp m_keptProp;
    // A player's party and guild (CUser2D's; 0 for none), which its attack rule reads next.
    int m_idParty = 0;
    unsigned long long m_idGuild = 0;
    // A player's rule asks whether its buff list is empty: the list's ends follow the fields above.
    CBuff m_buff{this};
    std::string m_strId;
    std::string m_strNextId;
    std::string m_strPrevId;
    CTrigger* m_pTrigger = nullptr;
    bool m_bFragmentsOnKnockback = false;
    bool m_bKnockback = false;
    int m_nHitFlashes = 0;
    bool m_bQuestTarget = false;
    // The queues of the hits this control's attacks are to play, by slot: made with the first one
    // queued (most monsters never attack, and a control destroyed reads one pointer of them).
    using HitQueues = std::array<std::vector<AttackResult>, kMaxHitSlots>;
    std::unique_ptr<HitQueues> m_pendingHits;
    std::vector<AttackResult>& HitQueue(int slot) {
        if (!m_pendingHits) m_pendingHits = std::make_unique<HitQueues>();
        return (*m_pendingHits)[static_cast<size_t>(slot)];
    }
};

// A control with attributes of its own (one plain float of hit points in its record). Nothing creates
// structures yet: the factory has no row for their class type.
class CStructure2D : public CCtrl2D {
public:
    CStructure2D();
    CStructure2D(const CVector3& position, int category, int index, int frame);
    ~CStructure2D() override;

private:
    CAttrStructure m_attrStructure{this};
};
