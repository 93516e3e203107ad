#pragma once
#include <cstdint>

#include "core/Geometry.h"

class CAr;
class CCtrl2D;
class CItem;
class CMover2D;
class CSkill;
struct PropItem;

// One argument of a mover's order: an object, an item, a skill, a position or a plain value.
//
// Wire form (both directions):
//   i8  kind: 0 none, 1 object id, 2 item id, 3 skill, 4 position, 5 plain value
//   u32 id                                   kinds 1 and 2
//   i16 value                                kinds 3 and 5
//   i16 x, i16 z (truncated toward zero)     kind 4; y is never sent and reads as 0
// Any other kind carries nothing after the kind byte.
class CActionArg {
public:
    enum EKind { KIND_NONE = 0, KIND_OBJ = 1, KIND_ITEM = 2, KIND_SKILL = 3, KIND_POINT = 4, KIND_VALUE = 5 };
    static constexpr short kUnsetValue = 32767;

    // The members start as Clear leaves them (a mover's queue makes over a hundred at once).
    CActionArg() = default;
    CActionArg(const CActionArg&) = default;
    CActionArg& operator=(const CActionArg&) = default;
    void SetCmdFactor(const CActionArg& other) { *this = other; }

    void Clear();
    void SetObj(const CCtrl2D* obj);
    void SetItem(const CItem* item);
    void SetItemId(unsigned long id);
    // The skill's record index at its current level; the mover is not used.
    void SetSkill(const CSkill* skill, CMover2D* mover);
    void SetSkillIndex(int index);
    void SetPoint(float x, float y, float z) { SetPoint(CVector3(x, y, z)); }
    void SetPoint(const CVector3& point);
    // Stored as 16 bits.
    void SetValue(int value);

    int GetKind() const { return m_nKind; }
    bool IsObjId() const { return m_nKind == KIND_OBJ; }
    bool IsItemId() const { return m_nKind == KIND_ITEM; }
    bool IsSkill() const { return m_nKind == KIND_SKILL; }
    bool IsPoint() const { return m_nKind == KIND_POINT; }
    bool IsValue() const { return m_nKind == KIND_VALUE; }
    unsigned GetObjId() const { return m_dwId; }
    unsigned GetItemId() const { return m_dwId; }
    int GetValue() const { return StoredValue(); }
    CVector3 GetPoint() const { return m_vPoint; }
    bool Compair(const CActionArg& other) const;

    void Serialize(CAr& ar);

    // Kind 1: the control registered under the id; otherwise null.
    CCtrl2D* GetObj() const;
    // Kind 3: the record of the value, or null.
    PropItem* GetSkillRecord() const;
    // Kind 3: the record of the mover's active skill in the slot the value's record names when the
    // mover has it at a level; otherwise the value's record itself; other kinds null.
    PropItem* GetSkillProp(CMover2D* mover) const;
    // Kind 3: the mover's active skill in the slot the value's record names; null without one.
    CSkill* GetSkill(CMover2D* mover) const;
    // Kind 2: the mover's item with the id; otherwise (or without such an item) null.
    CItem* GetItem(CMover2D* mover) const;
    // The record of the item GetItem finds; otherwise, for kind 5, the item record whose index is the
    // value; otherwise null.
    PropItem* GetItemProp(CMover2D* mover) const;
    // Kind 3: GetSkillProp; kind 2: the record of the mover's item with the id (null without such an
    // item); other kinds null.
    PropItem* GetItemOrSkillProp(CMover2D* mover) const;

private:
    // The value is kept XORed with kUnsetValue, so that an argument of all zero bytes is a cleared one
    // and a queue of them is made by filling zeros.
    void StoreValue(short value) { m_nValueCode = static_cast<short>(value ^ kUnsetValue); }
    short StoredValue() const { return static_cast<short>(m_nValueCode ^ kUnsetValue); }

    int8_t m_nKind = KIND_NONE;
    unsigned m_dwId = 0;
    CVector3 m_vPoint;
    short m_nValueCode = 0; // kUnsetValue
};

// The fixed ten arguments of an action and how many of them count. Clearing sets the count to 0 and
// leaves the slots as they were.
class CActionArgArray {
public:
    static constexpr int kMaxArgs = 10;

    void Clear() { m_nSize = 0; }
    // Clamped to 0..10.
    void SetSize(int size);
    int GetSize() const { return m_nSize; }
    // Index 0..9; anything else gives slot 0 so that a bad index never reaches past the array.
    CActionArg& operator[](int index) { return m_args[Bound(index)]; }
    const CActionArg& GetAt(int index) const { return m_args[Bound(index)]; }
    // Appends a copy; nothing when ten are held.
    void Add(const CActionArg& arg);

private:
    static int Bound(int index) { return index >= 0 && index < kMaxArgs ? index : 0; }

    CActionArg m_args[kMaxArgs];
    int m_nSize = 0;
};

// One order of a mover: its type, the attack's hit order and its arguments.
//
// Wire form (both directions):
//   u8  type: 0 none, 1 attack, 2 move to use a control, 3 trade, 4 skill, 6 waiting, 7 stop,
//       8 move, 9 motion, 10 move by angle
//   u8  hit order (low byte)                 types 1 and 4 only
//   u8  argument count n
//   n × argument (CActionArg)
// A count above ten is read whole (the extra arguments are read and dropped, logged) so that the
// stream stays aligned.
class CAction {
public:
    enum EType {
        TYPE_NONE = 0,
        TYPE_ATTACK = 1,
        TYPE_USE_CTRL = 2,
        TYPE_TRADE = 3,
        TYPE_SKILL = 4,
        TYPE_WAITING = 6,
        TYPE_STOP = 7,
        TYPE_MOVE = 8,
        TYPE_MOTION = 9,
        TYPE_MOVE_ANGLE = 10,
    };

    // The members start as Init leaves them.
    CAction() = default;
    ~CAction() { Clear(); }
    CAction(const CAction&) = default;
    CAction& operator=(const CAction&) = default;

    void Init();
    // The type only.
    void Clear() { m_byType = TYPE_NONE; }
    void Serialize(CAr& ar);

    int GetType() const { return m_byType; }
    void SetType(int type) { m_byType = static_cast<uint8_t>(type); }
    unsigned GetHitOrder() const { return m_dwHitOrder; }
    void SetHitOrder(unsigned order) { m_dwHitOrder = order; }
    int GetOrder() const { return m_byOrder; }
    void SetOrder(int order) { m_byOrder = static_cast<uint8_t>(order); }

    int GetActionArgSize() const { return m_args.GetSize(); }
    CActionArg& GetActionArgAt(int index) { return m_args[index]; }
    const CActionArg& GetActionArgAt(int index) const { return m_args.GetAt(index); }
    void AddActionArg(const CActionArg& arg) { m_args.Add(arg); }
    void AddActionArgWithValue(int value);
    void AddActionArgWithPoint3(const CVector3& point);
    CActionArgArray& GetArgs() { return m_args; }

private:
    static bool HasHitOrder(int type) { return type == TYPE_ATTACK || type == TYPE_SKILL; }

    uint8_t m_byOrder = 0;
    unsigned m_dwHitOrder = 0;
    uint8_t m_byType = TYPE_NONE;
    CActionArgArray m_args;
};
