#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One battlefield.
struct PropBattleField {
    int kind = 0;
    int headCount = 0;
    int value2 = 0;
    int winningScore = 0;
    int duration = 0; // minutes
    int capacity = 0;
    int value6 = 0;
    int winReward = 0, drawReward = 0, lossReward = 0;
    int waitingTime = 0; // seconds before the game starts
    std::string text1, text2;
    bool operator==(const PropBattleField&) const = default;
};

// configure/propbattlefield.dat:
//   u32 size word S | u32 count N | N x {u8 kind | 10 x i32 | text 1, text 2 (12 strings each)},
//   record i in entry i of a list of S | 2 x i32 | i32 exit time (minutes)
class CPropBattleField : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBattleField)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecField.clear();
        m_nSetting1 = m_nSetting2 = m_nExitTime = 0;
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecField.size()); }

    // Entry 1, the small battlefield; null when the list is shorter.
    const PropBattleField* GetPropSmallBattleField() const { return EntryAt(m_vecField, 1); }
    const std::vector<PropBattleField>& GetData() const { return m_vecField; }
    int GetExitTime() const { return m_nExitTime; }
    int GetSetting(int n) const { return n == 0 ? m_nSetting1 : m_nSetting2; }

private:
    CPropBattleField() = default;

    std::vector<PropBattleField> m_vecField;
    int m_nSetting1 = 0, m_nSetting2 = 0;
    int m_nExitTime = 0;
};
DECLARE_PROP_GLOBAL(CPropBattleField)
