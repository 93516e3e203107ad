/*
 * Fills an attack record in one of two ways, by skill and item or by two direct values. Both
 * setters reset the record, store their arguments and end with InitAttribute, which reads the
 * stored pointers and so has to come last.
 */
#include "combat/AttackInfo.h"

#include "item/Item.h"
#include "world/AttrCtrl.h"
#include "world/Ctrl2D.h"

namespace {

// Content types that fight like a player: the player, clones and two servant kinds.
bool IsPlayerSimilar(const CCtrl2D* ctrl) {
    if (!ctrl) return false;
    const int type = ctrl->GetContentType();
    return type == 1 || type == 5 || type == 8 || type == 11;
}

} // namespace

void CAttackInfo::SetSkill(bool skillFlag, int number, CCtrl2D* attacker, CSkill* skill, CItem* item, bool flag2,
                           bool flag3) {
    // Fields that this setter does not take, such as the direct values and the factor, fall back
    // to their defaults instead of keeping those of the previous attack.
    Reset();
    m_bHasAttacker = attacker != nullptr;
    m_bSkill = skillFlag;
    m_nNumber = number;
    m_pAttacker = attacker;
    m_pItem = item;
    m_pSkill = skill;
    m_bFlag2 = flag2;
    m_bFlag3 = flag3;
    m_bPlayerSimilar = IsPlayerSimilar(attacker);
    m_nAttackerLevel = attacker ? attacker->GetLevel() : 0;
    InitAttribute();
}

void CAttackInfo::SetDirect(int number, CCtrl2D* attacker, int direct1, int direct2, bool flag2, bool flag3) {
    Reset();
    m_bHasAttacker = attacker != nullptr;
    m_nNumber = number;
    m_pAttacker = attacker;
    m_nDirect1 = direct1;
    m_nDirect2 = direct2;
    m_bFlag2 = flag2;
    m_bFlag3 = flag3;
    m_bPlayerSimilar = IsPlayerSimilar(attacker);
    InitAttribute();
}

void CAttackInfo::InitAttribute() {
    m_dItemValue14 = m_pItem ? m_pItem->GetValue(14) : 0;
    m_dItemValue15 = m_pItem ? m_pItem->GetValue(15) : 0;
    const CAttrCtrl* attr = m_pAttacker ? m_pAttacker->GetAttr() : nullptr;
    // Without an attacker or its attribute set every snapshot is 0. Later changes to the attacker
    // do not reach the record.
    auto value = [attr](int id) { return attr ? attr->GetValue(id) : 0.0; };
    m_dAttr74 = m_dAttr74Copy = value(74);
    m_dAttr75 = m_dAttr75Copy = value(75);
    m_dAttr32 = m_dAttr32Copy = value(32);
    m_dAttr41 = m_dAttr41Copy = value(41);
    m_dAttr44 = value(44);
    m_dAttr45 = value(45);
    m_dReserved1 = m_dReserved2 = 0;
}
