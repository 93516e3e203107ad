/*
 * Fills the battlefield list from its data file, each record landing in the entry of its own
 * position, with three loose integers read after the list. Loading clears first, so no old rows
 * survive a reload.
 */
#include "features/PropBattleField.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropBattleField)

void CPropBattleField::Load(CAr& ar) {
    Clear();
    // The smallest record: a kind byte and ten 4-byte ints make 41, two texts of 12 empty strings
    // make 24.
    const TableHead head = ReadHead(ar, 41 + 24, "propbattlefield");
    m_vecField.assign(head.size, PropBattleField());
    for (unsigned i = 0; i < head.count; ++i) {
        PropBattleField field;
        field.kind = ar.GetByte();
        for (int* value : {&field.headCount, &field.value2, &field.winningScore, &field.duration, &field.capacity,
                           &field.value6, &field.winReward, &field.drawReward, &field.lossReward, &field.waitingTime})
            *value = ar.GetInt();
        field.text1 = ReadLangText(ar);
        field.text2 = ReadLangText(ar);
        PlaceAt(m_vecField, i, std::move(field), "propbattlefield");
    }
    m_nSetting1 = ar.GetInt();
    m_nSetting2 = ar.GetInt();
    m_nExitTime = ar.GetInt();
}

// ---- Installed by the floor list.
void InstallPropBattleField() {
    AddProjectTable<CPropBattleField>("configure/propbattlefield.dat");
}
