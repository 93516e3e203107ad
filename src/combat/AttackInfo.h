#pragma once

class CCtrl2D;
class CItem;
class CSkill;

// The description of one attack for a damage calculation: who attacks, with which skill or item, and
// a snapshot of the attacker's attack attributes (74, 75, 32, 41, 44, 45) taken when it is set. The
// server decides all damage, so the record only stands ready for the damage hooks of world objects.
class CAttackInfo {
public:
    CAttackInfo() { InitAttribute(); }
    CAttackInfo(bool skillFlag, int number, CCtrl2D* attacker, CSkill* skill, CItem* item, bool flag2, bool flag3) {
        SetSkill(skillFlag, number, attacker, skill, item, flag2, flag3);
    }
    CAttackInfo(int number, CCtrl2D* attacker, int direct1, int direct2, bool flag2, bool flag3) {
        SetDirect(number, attacker, direct1, direct2, flag2, flag3);
    }

    void SetSkill(bool skillFlag, int number, CCtrl2D* attacker, CSkill* skill, CItem* item, bool flag2, bool flag3);
    void SetDirect(int number, CCtrl2D* attacker, int direct1, int direct2, bool flag2, bool flag3);
    // Takes the item values and the attribute snapshots.
    void InitAttribute();

    bool m_bHasAttacker = false;
    bool m_bSkill = false;
    float m_fFactor = 1.0f;
    int m_nNumber = 0;
    CCtrl2D* m_pAttacker = nullptr;
    CItem* m_pItem = nullptr;
    CSkill* m_pSkill = nullptr;
    int m_nDirect1 = 0;
    int m_nDirect2 = 0;
    bool m_bFlag2 = false;
    bool m_bFlag3 = false;
    bool m_bPlayerSimilar = false;
    int m_nAttackerLevel = 0;
    double m_dItemValue14 = 0;
    double m_dItemValue15 = 0;
    double m_dAttr44 = 0;
    double m_dAttr45 = 0;
    double m_dReserved1 = 0;
    double m_dReserved2 = 0;
    double m_dAttr74 = 0;
    double m_dAttr75 = 0;
    double m_dAttr74Copy = 0;
    double m_dAttr75Copy = 0;
    double m_dAttr32Copy = 0;
    double m_dAttr32 = 0;
    double m_dAttr41Copy = 0;
    double m_dAttr41 = 0;

private:
    void Reset() { *this = CAttackInfo(); }
};
