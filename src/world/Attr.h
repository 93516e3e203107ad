#pragma once
#include <limits>
#include <memory>

class CAr;
class CObj2D;

// Attribute numbers the client itself reads.
enum EAttribute {
    ATTR_MAX_HP = 8,
    ATTR_MAX_MP = 9,
    ATTR_HP = 10,
    ATTR_MP = 11,
    ATTR_ATTACK_DELAY = 12,
    ATTR_ACTION_LOCK = 13,
    ATTR_SPEED = 16,
    ATTR_ACTION_LOCK2 = 20,
    ATTR_RIDE_SPEED = 24,
    ATTR_SLOT3 = 25,
    ATTR_HP_REDUCTION = 29,
    ATTR_ATTACK_RANGE = 76,
};

// An attribute set: a table of double values indexed by attribute number through AttributeToIndex,
// owned by its world object. The base gives every operation a neutral answer; the wire forms only read
// (a storing archive writes nothing) unless a class says otherwise.
class CAttr {
public:
    CAttr(CObj2D* owner, int length);
    virtual ~CAttr() = default;
    CAttr(const CAttr&) = delete;
    CAttr& operator=(const CAttr&) = delete;

    virtual void InitProp() {}
    virtual void ApplyInit() {}
    virtual int AttributeToIndex(int attr) const { return attr; }
    virtual void Serialize(CAr&) {}
    virtual void SerializeClient(CAr&) {}
    virtual void SerializeAround(CAr&) {}
    virtual void SerializeModified(CAr&) {}
    // One plain 4-byte float into the attribute.
    virtual void SerializeValueByFloat(CAr& ar, int attr);
    // One masked 4-byte float (kAttrValueMask) into the attribute.
    virtual void SerializeValueByFloatEncryption(CAr& ar, int attr);
    virtual double GetVelocity() const { return 100.0; }
    virtual double GetAttackSpeed() const { return 1.0; }
    virtual void UpdateLinkValue(int) {}
    virtual void UpdateAbility(int, int, bool) {}
    virtual double GetLinkMax(int) const { return std::numeric_limits<double>::max(); }
    virtual double GetLinkMin(int) const { return 0.0; }
    virtual double GetHP() const { return GetValue(ATTR_HP); }
    virtual double GetMP() const { return GetValue(ATTR_MP); }
    virtual double GetMaxHP() const { return GetValue(ATTR_MAX_HP); }
    virtual double GetMaxMP() const { return GetValue(ATTR_MAX_MP); }

    void Clear();
    // 0 for a negative number or one whose slot lies outside the table.
    double GetValue(int attr) const {
        if (attr < 0) return 0.0;
        const int slot = AttributeToIndex(attr);
        return slot >= 0 && slot < m_nLength ? m_pValues[slot] : 0.0;
    }
    double GetCurValue(int attr) const { return GetValue(attr); }
    // Stores and runs the reactions: UpdateLinkValue, then the owner's UpdateVelocity. Points (hit and
    // magic points, their maxima, the HP reduction) are stored within -kMaxPoints..kMaxPoints, a value
    // that is not a number as 0, so that whatever reads them as they come (the bars) reads an int; their
    // relation to the maximum is held once the whole record is read (HoldPoints). A number outside the
    // table changes nothing.
    void SetCurValue(int attr, double value);
    // Shows the change storing the value would make (UpdateAbility with the whole-number delta),
    // without storing it.
    void SetAbilityValue(int attr, double value, bool flag);
    void SerializeCurValue(CAr& ar, int attr) { SerializeValueByFloat(ar, attr); }
    // The value as a share of its link maximum, times scale; 0 when that maximum is 0.
    double GetValueWithRatio(int attr, int scale) const;
    // The largest number of points the bars and their labels print.
    static constexpr double kMaxPoints = 2147483647.0;
    // Holds the points within what the bars print: the maximum hit points within 1..kMaxPoints and the
    // hit points within 0..that maximum; magic points, where the set has slots of their own, within
    // 0..their maximum, itself within 0..kMaxPoints (a maximum of 0, not known yet, bounds them only by
    // kMaxPoints). A value that is not a number becomes the lowest.
    // True when a value was moved; then, with a `record` named, one log line names the owner and it.
    bool HoldPoints(const char* record = nullptr);
    int GetLength() const { return m_nLength; }
    CObj2D* GetObj() const { return m_pOwner; }
    CObj2D* GetMover() const { return m_pOwner; }
    void SetOwner(CObj2D* owner) { m_pOwner = owner; }

protected:
    // The set's own table of n zeroed values. Only constructors size a set: a set built over its
    // class's storage keeps it for its life.
    void AllocAttr(int n);
    // A set whose `length` values live in zeroed storage its class holds (no allocation of its own).
    CAttr(CObj2D* owner, int length, double* storage) : m_pOwner(owner), m_nLength(length), m_pValues(storage) {}
    bool HasSlot(int attr) const;
    // One masked 4-byte float; a value that is not a number reads as 0, with a log line naming `attr`.
    static double ReadMaskedValue(CAr& ar, int attr);
    // The bars' part of SetCurValue: the target bar when the owner is the selection, the character bar
    // when it is the player and `points` (a hit or magic point attribute changed).
    void NotifyBars(bool points);
    // The value a point attribute is stored as (see SetCurValue); any other value as it is.
    static double PointValue(int attr, double value);
    // PointValue, with a log line naming the owner when it is not the value sent.
    double TakePoint(int attr, double value) const;
    static bool IsPointAttr(int attr) {
        return attr == ATTR_MAX_HP || attr == ATTR_MAX_MP || attr == ATTR_HP || attr == ATTR_MP ||
               attr == ATTR_HP_REDUCTION;
    }

    CObj2D* m_pOwner;
    int m_nLength = 0;
    double* m_pValues = nullptr; // m_pOwnedValues, or the class's own storage
    std::unique_ptr<double[]> m_pOwnedValues;
};
