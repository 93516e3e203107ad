#pragma once
#include <cstdint>
#include <string>

#include "combat/AttrMover.h"
#include "combat/Skill.h"
#include "item/Container.h"
#include "world/MoverCommand.h"
#include "world/Ctrl2D.h"

// A world object that moves: monsters, NPCs, servants and players. So far what the client options and
// the chatting connection ask of it.
class CMover2D : public CCtrl2D {
public:
    explicit CMover2D(int classType = OBJTYPE_MOVER) : CCtrl2D(classType) {}

    // The player's own object when it is a mover (or a player), else null.
    static CMover2D* GetActiveMover() {
        CObj2D* active = CObj2D::m_pActiveObj;
        return active && (active->GetClassType() == OBJTYPE_MOVER || active->GetClassType() == OBJTYPE_USER)
                   ? static_cast<CMover2D*>(active)
                   : nullptr;
    }

    int GetHitSlotCount() const override { return kMaxHitSlots; }

    // The 64-bit user id of a player; 0 for other movers.
    uint64_t GetUserId() const { return m_nUserId; }
    void SetUserId(uint64_t id) { m_nUserId = id; }
    // The character's 16-bit number that arrives with its user id.
    int GetCharacterNumber() const { return m_nCharacterNumber; }
    void SetCharacterNumber(int number) { m_nCharacterNumber = number; }
    // A servant's master (an object id); 0 for none.
    unsigned GetMasterId() const { return m_dwMasterId; }
    void SetMasterId(unsigned id) { m_dwMasterId = id; }
    // Race code (1 slayer, 2 vampire), class (job) 0 to 8 and level of the character.
    int GetRace() const { return m_nRace; }
    void SetRace(int race) { m_nRace = race; }
    int GetClass() const { return m_nClass; }
    void SetClass(int job) { m_nClass = job; }
    virtual int GetLevel() const { return m_nLevel; }
    // The attribute set; the sex comes from it.
    CAttrMover* GetAttr() { return &m_attr; }
    const CAttrMover* GetAttr() const { return &m_attr; }
    int GetSex() const { return m_attr.GetSex(); }
    void SetLevel(int level) { m_nLevel = level; }
    virtual std::string GetName(bool) const { return m_strName; }
    // The party the mover belongs to; 0 for none (only players have one).
    virtual int GetPartyId() const { return 0; }
    void SetName(const std::string& name) { m_strName = name; }
    // One of 16 directions, 0 to 15, clockwise.
    void SetDirection(int direction) { m_nDirection = direction; }
    int GetDirection() const { return m_nDirection; }
    // The rotation (degrees) of a child node that a mover rotate action turns, every step: the mover
    // faces the direction at or below that angle.
    virtual void OnUpdateSeqRotation(float degrees) {
        int direction = static_cast<int>(16 * degrees / 360) % 16;
        if (direction < 0) direction += 16;
        SetDirection(direction);
    }
    // The equipment pack: its child slots are the equipment slots (by equipment part).
    CBag* GetEquipment() { return m_container.GetEquipment(); }
    CContainer* GetContainer() { return &m_container; }
    CMoverCommand* GetCommand() { return &m_command; }
    // Combat mode; the player's own change is sent to the server when `send` is set.
    void SetCombatMode(bool on, bool send);
    bool IsCombatMode() const { return m_bCombatMode; }
    // The skills; only the player's own character fills them.
    CSkillManager* GetSkill() { return &m_skill; }

protected:
    uint64_t m_nUserId = 0;
    std::string m_strName;
    int m_nCharacterNumber = 0;
    unsigned m_dwMasterId = 0;
    int m_nRace = 0;
    int m_nClass = 0;
    int m_nLevel = 0;
    int m_nDirection = 0;
    CContainer m_container{this};
    CMoverCommand m_command;
    CAttrMover m_attr;
    CSkillManager m_skill;
    bool m_bCombatMode = false;
};
