#pragma once
#include <memory>

#include "combat/Shortcut.h"
#include "core/Geometry.h"
#include "data/QuestId.h"

class CCtrl2D;

// What a reserved quest trace move asks of the row that was touched; quest/QuestTracePanel implements it.
struct IQuestTraceMove {
    virtual void RetainMove() = 0; // the row stays alive while its move is reserved
    virtual void ReleaseMove() = 0;
    virtual QuestId GetMoveQuestId() const = 0;
    // The reserved move's turn: the row moves unless the quest it must still hold is gone.
    virtual void OnReservedMove(const QuestId& id) = 0;

protected:
    ~IQuestTraceMove() = default;
};

// A request the player made while the character could not carry it out yet. Each frame it is given
// another chance; true from OnUpdate or Trigger means it is done (fired or lapsed).
class CRTBase {
public:
    enum { TYPE_BASE = 0, TYPE_SKILL = 1, TYPE_QUEST_TRACE_MOVE = 2, TYPE_TOUCH_CONTROL = 3, TYPE_COUNTER_ATTACK = 4 };
    // Seconds a reservation waits before it lapses (the counter-attack waits without limit).
    static constexpr float kLifeSeconds = 2.0f;

    virtual ~CRTBase() = default;
    // Lapses after 2 s; fires as soon as the character's motion may be interrupted.
    virtual bool OnUpdate(float dt);
    virtual bool Trigger() { return false; }

    int GetType() const { return m_nType; }
    float GetTimeLeft() const { return m_fTimeLeft; }

protected:
    explicit CRTBase(int type = TYPE_BASE) : m_nType(type) {}

private:
    int m_nType;
    float m_fTimeLeft = kLifeSeconds;
};

// A skill or item shortcut pressed too early: pressed again, forced, once its cool time is over.
class CRTSkill : public CRTBase {
public:
    CRTSkill() : CRTBase(TYPE_SKILL) {}
    static bool Reserve(const CShortcut& shortcut);
    // The current reservation when it is a skill, else null.
    static CRTSkill* GetTrigger();

    bool Trigger() override;
    // The cool-time group of the shortcut's skill record has run out; false without a record or for a
    // shortcut that is no skill.
    bool IsCoolTimeOver() const { return IsCoolTimeOver(m_shortcut); }
    static bool IsCoolTimeOver(const CShortcut& shortcut);
    const CShortcut& GetShortcut() const { return m_shortcut; }

private:
    CShortcut m_shortcut;
};

// A touch on a quest trace panel: the panel's move starts when the character may move.
class CRTQuestTraceMove : public CRTBase {
public:
    CRTQuestTraceMove() : CRTBase(TYPE_QUEST_TRACE_MOVE) {}
    ~CRTQuestTraceMove() override;
    static bool Reserve(IQuestTraceMove* panel);

    bool Trigger() override;

private:
    // Retained while reserved.
    IQuestTraceMove* m_pPanel = nullptr;
    QuestId m_questId;
};

// A touch on the ground (a position) or on an object (its id), replayed when the character may walk.
class CRTTouchControl : public CRTBase {
public:
    CRTTouchControl() : CRTBase(TYPE_TOUCH_CONTROL) {}
    // False for the zero vector.
    static bool Reserve(const CVector3& position);
    // False for a control without an id.
    static bool Reserve(CCtrl2D* control);

    bool Trigger() override;
    const CVector3& GetPosition() const { return m_vPos; }
    unsigned GetObjId() const { return m_dwObjId; }

private:
    CVector3 m_vPos;
    unsigned m_dwObjId = 0;
};

// A hit taken while busy: the attacker is attacked back once the character is free again.
class CRTCounterAttack : public CRTBase {
public:
    CRTCounterAttack() : CRTBase(TYPE_COUNTER_ATTACK) {}
    // False for an attacker without an id.
    static bool Reserve(CCtrl2D* attacker);

    // Waits without a time limit while the character is frozen, attacks or uses a skill, or while a
    // progress bar runs.
    bool OnUpdate(float dt) override;
    bool Trigger() override;
    unsigned GetAttackerId() const { return m_dwAttackerId; }

private:
    unsigned m_dwAttackerId = 0;
};

// At most one reserved request, advanced by the zone layer every frame.
class CReservedTrigger {
public:
    static CReservedTrigger* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // A new reservation of the kind replaces the current one, whatever its kind; returned for filling.
    template <class Kind> Kind* Reserve() {
        auto kind = std::make_unique<Kind>();
        Kind* reserved = kind.get();
        m_pTrigger = std::move(kind);
        return reserved;
    }

    CRTBase* GetTrigger() const { return m_pTrigger.get(); }
    int GetType() const { return m_pTrigger ? m_pTrigger->GetType() : CRTBase::TYPE_BASE; }
    void Clear() { m_pTrigger.reset(); }
    // The reservation's step; it is deleted once done.
    void OnUpdate(float dt);

    static CReservedTrigger* m_pInstance;

private:
    CReservedTrigger() = default;

    std::unique_ptr<CRTBase> m_pTrigger;
};
