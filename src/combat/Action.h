#pragma once
#include <vector>

#include "core/Geometry.h"

class CAr;

// One argument of an action: what it names and the value.
struct CActionArg {
    enum EKind { kNone = 0, kObjectId = 1, kItemId = 2, kSkill = 3, kPoint = 4, kValue = 5 };
    int nKind = kNone;
    unsigned dwId = 0;  // object or item id
    int nValue = 0;     // skill index or plain value
    CVector3 vPoint;    // ground point (x, 0, z)
};

// An action of a mover's command queue: its type (1 attack, 4 skill, 7 stand, 8 move, 9 idle, 10
// move by angle...), the hit order of attacks and skills, and up to 10 arguments.
//
// Wire form (both directions):
//   u8 type | u8 hit order (types 1 and 4 only) | u8 argument count (0..10) |
//   arguments: u8 kind, then kinds 1 and 2 u32 id, kinds 3 and 5 i16 value, kind 4 i16 x, i16 z
//   (truncated), other kinds nothing
// A count above 10 is refused: the rest of the archive is not read.
class CAction {
public:
    static constexpr int kMaxArgs = 10;

    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    int GetHitOrder() const { return m_nHitOrder; }
    void SetHitOrder(int order) { m_nHitOrder = order; }
    int GetArgCount() const { return static_cast<int>(m_vArgs.size()); }
    const CActionArg* GetArg(int i) const { return i >= 0 && i < GetArgCount() ? &m_vArgs[i] : nullptr; }
    bool AddArg(const CActionArg& arg);
    void AddPointArg(const CVector3& point);
    void Clear();
    bool IsFromServer() const { return m_bFromServer; }
    void SetFromServer(bool on) { m_bFromServer = on; }

    // False (the rest refused) for a bad argument count or a short read.
    bool Serialize(CAr& ar);

private:
    int m_nType = 0;
    int m_nHitOrder = 0;
    std::vector<CActionArg> m_vArgs;
    bool m_bFromServer = false;
};
