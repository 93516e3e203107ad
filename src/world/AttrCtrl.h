#pragma once
#include "world/Attr.h"

// The attribute set of a plain world object: a few slots, HP (10, and every number but 8 and 25) in
// slot 0, maximum HP (8) in slot 1, attribute 25 in slot 2. Built with HP and maximum HP at 1 where
// the slots exist.
class CAttrCtrl : public CAttr {
public:
    static constexpr int kHP = ATTR_HP;
    static constexpr int kMaxHP = ATTR_MAX_HP;

    CAttrCtrl(CObj2D* owner, int length);
    void Initialize(CObj2D* owner) { m_pOwner = owner; }

    int AttributeToIndex(int attr) const override;
    // Loading: HP, then maximum HP, each a masked 4-byte float. Storing writes the same two values (the
    // object copy round-trips through it).
    void SerializeAround(CAr& ar) override;
    // Refreshes the target bar when it shows the owner (the bar comes with the combat HUD).
    void UpdateLinkValue(int) override {}
    double GetLinkMax(int attr) const override;

protected:
    // The values in zeroed storage the derived class holds.
    CAttrCtrl(CObj2D* owner, int length, double* storage);
};

// A structure's own attributes (2 slots): its record carries the hit points as one plain float.
class CAttrStructure : public CAttrCtrl {
public:
    explicit CAttrStructure(CObj2D* owner) : CAttrCtrl(owner, 2) {}
    // Loading: one 4-byte float into the hit points; storing writes nothing.
    void Serialize(CAr& ar) override;
};
