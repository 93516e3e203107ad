#include "shell/GameConfig.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"
#include "net/NetChatting.h"

IMPLEMENT_PROP_INSTANCE(CGameConfig)

void CGameConfig::Clear() {
    m_values = Values();
}

void CGameConfig::Load(CAr& ar) {
    // The values not in the file (the combo time) keep their defaults; a file cut short gives the
    // values past the cut 0.
    Values values;
    for (int& value : values.anValue) value = ar.GetInt();
    values.nCoinItemValue1 = ar.GetInt();
    values.nCoinItemValue2 = ar.GetInt();
    values.nByteValue = ar.GetByte();
    values.nSoulChargeCountMax = ar.GetByte();
    values.nRageGaugeMax = ar.GetWord();
    values.nRaceSkillRatioLimit = ar.GetByte();
    m_values = values;
}

int CGameConfig::GetValue(int number) const {
    return number >= 1 && number <= kValueCount ? m_values.anValue[number - 1] : 0;
}

// ---- Installed by the floor list.
void InstallGameConfig() {
    AddProjectTable<CGameConfig>("configure/gameconfig.dat");
    // The servers switch client functions off through the chatting connection: 535 carries the bit set.
    SetChattingForwards({
        {535, [](CAr& ar) { CGameConfig::GetInstance()->GetDisableFunctions().Serialize(ar); }},
    });
}
