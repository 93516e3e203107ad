#pragma once
#include <map>

class CAr;
class CObj2D;

// The attribute values of a control: hit points are attribute 10, maximum hit points attribute 8.
// So far what the world objects read and ask; the mover's full set comes with combat.
class CAttrCtrl {
public:
    static constexpr int kHP = 10;
    static constexpr int kMaxHP = 8;

    CAttrCtrl(CObj2D* owner, int kind) : m_pOwner(owner), m_nKind(kind) {}
    virtual ~CAttrCtrl() = default;

    virtual void InitProp() {}
    virtual void ApplyInit() {}
    double GetValue(int attribute) const;
    void SetCurValue(int attribute, double value) { m_mapValues[attribute] = value; }
    virtual double GetHP() const { return GetValue(kHP); }
    virtual double GetMaxHP() const { return GetValue(kMaxHP); }
    // Loading: hit points, then maximum hit points, each a masked 4-byte float. Storing writes both.
    virtual void SerializeAround(CAr& ar);
    CObj2D* GetOwner() const { return m_pOwner; }
    int GetKind() const { return m_nKind; }

protected:
    CObj2D* m_pOwner;
    int m_nKind;
    std::map<int, double> m_mapValues;
};

// A structure's own attributes: its record carries the hit points as one plain float.
class CAttrStructure : public CAttrCtrl {
public:
    explicit CAttrStructure(CObj2D* owner) : CAttrCtrl(owner, 2) {}
    // Loading: one 4-byte float into the hit points; storing writes nothing.
    void Serialize(CAr& ar);
};
