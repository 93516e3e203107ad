#pragma once
#include <cstdint>

#include "world/Ctrl2D.h"

// A world object that moves: monsters, NPCs, servants and players. So far only what the client options
// ask of it.
class CMover2D : public CCtrl2D {
public:
    explicit CMover2D(int classType = OBJTYPE_MOVER) : CCtrl2D(classType) {}

    // The 64-bit user id of a player; 0 for other movers.
    uint64_t GetUserId() const { return m_nUserId; }
    void SetUserId(uint64_t id) { m_nUserId = id; }
    // The character's 16-bit number that arrives with its user id.
    int GetCharacterNumber() const { return m_nCharacterNumber; }
    void SetCharacterNumber(int number) { m_nCharacterNumber = number; }
    // A servant's master (an object id); 0 for none.
    unsigned GetMasterId() const { return m_dwMasterId; }
    void SetMasterId(unsigned id) { m_dwMasterId = id; }

protected:
    uint64_t m_nUserId = 0;
    int m_nCharacterNumber = 0;
    unsigned m_dwMasterId = 0;
};
