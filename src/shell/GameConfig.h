#pragma once
#include "core/TemplateBitArray.h"
#include "data/PropBase.h"

// The game settings, configure/gameconfig.dat (little-endian, 45 bytes):
//   8 x i32 values 1..8, i32 coin-item value 1, i32 coin-item value 2, u8 byte value,
//   u8 soul-charge count maximum, u16 rage gauge maximum, u8 race-skill ratio limit
// The combo time and the disabled client functions are not in the file: the combo time keeps its
// default, and the servers fill the function bits. A file that ends early leaves the defaults.
class CGameConfig : public CPropBase {
    DECLARE_PROP_INSTANCE(CGameConfig)
public:
    static constexpr int kValueCount = 8;
    static constexpr unsigned kFileBytes = 4 * kValueCount + 4 + 4 + 1 + 1 + 2 + 1;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    // Back to the values used before the file is loaded; the function bits are kept.
    void Clear() override;
    int GetRecordCount() const override { return 1; }

    // Values 1..8; 0 for another number.
    int GetValue(int number) const;
    int GetRageGaugeMax() const { return m_values.nRageGaugeMax; }
    int GetComboTime() const { return m_values.nComboTime; }
    int GetCoinItemValue1() const { return m_values.nCoinItemValue1; }
    int GetCoinItemValue2() const { return m_values.nCoinItemValue2; }
    int GetByteValue() const { return m_values.nByteValue; }
    int GetSoulChargeCountMax() const { return m_values.nSoulChargeCountMax; }
    int GetRaceSkillRatioLimit() const { return m_values.nRaceSkillRatioLimit; }
    // Client functions the servers switched off (disable-functions message, zone environment).
    CTemplateBitArray<unsigned char>& GetDisableFunctions() { return m_disableFunctions; }

private:
    // The settings with the values used before the file is loaded.
    struct Values {
        int anValue[kValueCount] = {50, 10, 10, 17, 20, 0, 2, 5};
        int nRageGaugeMax = 999; // hit combo gauge and the skill bar's rage gauge
        int nComboTime = 2;      // seconds before the hit and damage combo counters time out
        int nCoinItemValue1 = 30;
        int nCoinItemValue2 = 18;
        int nByteValue = 0;
        int nSoulChargeCountMax = 0;
        int nRaceSkillRatioLimit = 100; // the race skill button compares an attribute ratio with it
    };

    Values m_values;
    CTemplateBitArray<unsigned char> m_disableFunctions;
};
DECLARE_PROP_GLOBAL(CGameConfig)
