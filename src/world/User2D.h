#pragma once
#include <cstdint>
#include <set>

#include "world/BitArray.h"
#include "world/Mover2D.h"

class CAr;

// A player character. So far only what the client options ask of it.
class CUser2D : public CMover2D {
public:
    CUser2D() : CMover2D(OBJTYPE_USER) {}

    bool IsPlayer() const override { return true; }
    // The player's own character, or null.
    static CUser2D* GetActiveUser() {
        CObj2D* active = CObj2D::m_pActiveObj;
        return (active && active->GetClassType() == OBJTYPE_USER) ? static_cast<CUser2D*>(active) : nullptr;
    }

    // Reads another player's information record; the record's fields come with the players.
    virtual void SerializeInfo(CAr&) {}

    // Whether the character's sprite is drawn.
    bool IsSprVisible() const { return m_bSprVisible; }
    void SetSprVisible(bool visible) { m_bSprVisible = visible; }

    // The id of the character's party; 0 without one.
    int GetPartyId() const override { return m_idParty; }
    void SetPartyId(int id) { m_idParty = id; }
    // The id of the character's guild; 0 without one.
    unsigned GetGuildId() const { return m_idGuild; }
    void SetGuildId(unsigned id) { m_idGuild = id; }

    // The player's PvP mode (282).
    void SetPVPMode(bool on) { m_bPVPMode = on; }
    bool IsPVPMode() const { return m_bPVPMode; }

    // The tutorial guides the player's character started and finished, by guide id.
    static C96BitArray m_guideStart;
    static C96BitArray m_guideFinish;
    // While set, the field takes no action of the player (a cut scene or a server freeze holds him).
    static inline bool m_bFreeze = false;
    // The user ids of the players who attacked the player's character.
    static std::set<uint64_t> m_setAttackedMeUsers;

protected:
    bool m_bSprVisible = true;
    int m_idParty = 0;
    unsigned m_idGuild = 0;
    bool m_bPVPMode = false;
};
