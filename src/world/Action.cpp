/*
 * Turns a mover's orders and their arguments into bytes and back, and resolves an argument to the
 * object or record it names. An argument holds only a kind with an id, a value or a position, so
 * nothing here keeps a pointer: each lookup goes to the id manager, the item table or the mover
 * passed in at the time of the call and may give null. An action writes its type, the hit order
 * where the type has one and a count, then lets each argument serialize itself.
 */
#include "world/Action.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "item/Item.h"
#include "world/Ctrl2D.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/Skill.h"

namespace {

PropItem* Record(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(index) : nullptr;
}

} // namespace

void CActionArg::Clear() {
    m_nKind = KIND_NONE;
    m_dwId = 0;
    StoreValue(kUnsetValue);
    m_vPoint = CVector3();
}

// Like the other setters, this changes the kind and its own member only; an id, value or position
// left by an earlier use stays until Clear.
void CActionArg::SetObj(const CCtrl2D* obj) {
    m_nKind = KIND_OBJ;
    m_dwId = obj ? obj->GetId() : 0;
}

void CActionArg::SetItem(const CItem* item) {
    SetItemId(item ? item->GetId() : 0);
}

void CActionArg::SetItemId(unsigned long id) {
    m_nKind = KIND_ITEM;
    m_dwId = static_cast<unsigned>(id);
}

void CActionArg::SetSkill(const CSkill* skill, CMover2D*) {
    SetSkillIndex(skill ? skill->GetCurrentIndex() : 0);
}

void CActionArg::SetSkillIndex(int index) {
    m_nKind = KIND_SKILL;
    // Narrowed to 16 bits: 40000 would be kept as -25536.
    StoreValue(static_cast<short>(index));
}

void CActionArg::SetPoint(const CVector3& point) {
    m_nKind = KIND_POINT;
    m_vPoint = point;
}

void CActionArg::SetValue(int value) {
    m_nKind = KIND_VALUE;
    StoreValue(static_cast<short>(value));
}

// Compares all four members whatever the kind, so a slot given SetValue(5) and then SetObj differs
// from a fresh argument holding the same object.
bool CActionArg::Compair(const CActionArg& other) const {
    return m_nKind == other.m_nKind && m_dwId == other.m_dwId && m_vPoint == other.m_vPoint &&
           m_nValueCode == other.m_nValueCode;
}

void CActionArg::Serialize(CAr& ar) {
    if (ar.IsLoading()) {
        // Reset first, because the wire carries just the members its kind uses and the target may
        // be a reused slot of an action; this is also what leaves y at 0.
        m_dwId = 0;
        StoreValue(kUnsetValue);
        m_vPoint = CVector3();
        m_nKind = static_cast<int8_t>(ar.GetChar());
        switch (m_nKind) {
        case KIND_OBJ:
        case KIND_ITEM: m_dwId = ar.GetUnsigned(); break;
        case KIND_SKILL:
        case KIND_VALUE: StoreValue(ar.GetShort()); break;
        case KIND_POINT:
            m_vPoint.x = ar.GetShort();
            m_vPoint.z = ar.GetShort();
            break;
        default: break;
        }
        return;
    }
    ar.PutChar(static_cast<char>(m_nKind));
    switch (m_nKind) {
    case KIND_OBJ:
    case KIND_ITEM: ar.PutUnsigned(m_dwId); break;
    case KIND_SKILL:
    case KIND_VALUE: ar.PutShort(StoredValue()); break;
    case KIND_POINT:
        // The cast drops the fraction: 12.9 goes out as 12 and -12.9 as -12.
        ar.PutShort(static_cast<short>(m_vPoint.x));
        ar.PutShort(static_cast<short>(m_vPoint.z));
        break;
    default: break;
    }
}

CCtrl2D* CActionArg::GetObj() const {
    CIdMgr* ids = CIdMgr::GetInstance();
    return IsObjId() && ids ? ids->GetObj(m_dwId) : nullptr;
}

PropItem* CActionArg::GetSkillRecord() const {
    return IsSkill() ? Record(StoredValue()) : nullptr;
}

CSkill* CActionArg::GetSkill(CMover2D* mover) const {
    const PropItem* record = GetSkillRecord();
    // An activeSkill of -1 names no slot, so the mover is not asked.
    if (!record || record->activeSkill == -1 || !mover) return nullptr;
    return mover->GetSkill()->GetActiveSkill(record->activeSkill);
}

PropItem* CActionArg::GetSkillProp(CMover2D* mover) const {
    if (!IsSkill()) return nullptr;
    if (const CSkill* skill = GetSkill(mover); skill && skill->GetCurrentProp()) return skill->GetCurrentProp();
    return GetSkillRecord();
}

CItem* CActionArg::GetItem(CMover2D* mover) const {
    return IsItemId() && mover ? mover->GetItem(m_dwId) : nullptr;
}

PropItem* CActionArg::GetItemProp(CMover2D* mover) const {
    if (CItem* item = GetItem(mover)) return item->GetProp();
    return IsValue() ? Record(StoredValue()) : nullptr;
}

PropItem* CActionArg::GetItemOrSkillProp(CMover2D* mover) const {
    if (IsSkill()) return GetSkillProp(mover);
    if (CItem* item = GetItem(mover)) return item->GetProp();
    return nullptr;
}

void CActionArgArray::SetSize(int size) {
    m_nSize = size < 0 ? 0 : (size > kMaxArgs ? kMaxArgs : size);
}

void CActionArgArray::Add(const CActionArg& arg) {
    if (m_nSize >= kMaxArgs) return;
    m_args[m_nSize++] = arg;
}

void CAction::Init() {
    m_byOrder = 0;
    m_dwHitOrder = 0;
    m_byType = TYPE_NONE;
    m_args.Clear();
}

void CAction::Serialize(CAr& ar) {
    if (ar.IsLoading()) {
        m_byType = ar.GetByte();
        m_args.Clear();
        if (HasHitOrder(m_byType)) m_dwHitOrder = ar.GetByte();
        const int count = ar.GetByte();
        if (count > CActionArgArray::kMaxArgs)
            CLogText::LogMobile(plat::core::kWarn, "action: %d arguments, the last %d are read and dropped", count,
                                count - CActionArgArray::kMaxArgs);
        // SetSize clamps, but the loop runs to the sent count: with 12, slots 0 to 9 are filled
        // and arguments 10 and 11 are parsed into a throwaway, since only parsing tells how many
        // bytes each one takes.
        m_args.SetSize(count);
        for (int i = 0; i < count; ++i) {
            if (i < CActionArgArray::kMaxArgs) {
                m_args[i].Serialize(ar);
            } else {
                CActionArg dropped;
                dropped.Serialize(ar);
            }
        }
        return;
    }
    ar.PutByte(m_byType);
    // Low byte only: an order of 300 arrives as 44.
    if (HasHitOrder(m_byType)) ar.PutByte(static_cast<unsigned char>(m_dwHitOrder));
    ar.PutByte(static_cast<unsigned char>(m_args.GetSize()));
    for (int i = 0; i < m_args.GetSize(); ++i) m_args[i].Serialize(ar);
}

void CAction::AddActionArgWithValue(int value) {
    CActionArg arg;
    arg.SetValue(value);
    m_args.Add(arg);
}

void CAction::AddActionArgWithPoint3(const CVector3& point) {
    CActionArg arg;
    arg.SetPoint(point);
    m_args.Add(arg);
}
