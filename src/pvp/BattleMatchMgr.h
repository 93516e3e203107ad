#pragma once
#include <memory>
#include <string>
#include <vector>

// One reward tier row of the battle match.
struct PropBattleMatchReward {
    int m_nType = 0; // 1 rank row, 2 score row
    int m_nLow = 0;
    int m_nHigh = 0;
    int m_nIcon = 0;
    std::string m_strName;
};

// The battle-match (arena) manager, the global g_BattleMatchMgr. So far it reads its settings and
// reward rows when the game data open.
//
// configure/propbattlematch.dat, little-endian:
//   13 x i32 settings
//   u16 not used
//   u16 row count n
//   n rows: 4 x i32 type, low, high, icon; string name
class CItem;
class CUser2D;

class CBattleMatchMgr {
public:
    static constexpr int kSettingCount = 13;

    // ---- An item's battle power (greater is stronger): the base part from its record's kind, second
    // kind and two base abilities at its enhance level, plus the option part from the record's three
    // and the item's ten options and its sockets' records. The seal table of enhance levels is not
    // read, so a seal's option part leaves its seal modifiers out.
    int GetBattleAttrItem(CItem* item) const;

    // ---- A character's battle power: the attribute part over the item-attribute table's battle rows
    // (up to the first row of character attribute 0), plus 200 a level for each counting skill; with the
    // weapon slot empty, less the base part of the built-in default weapon. 0 for a null user.
    int CalcBattleAttr(CUser2D* user) const;
    int GetBattlePowerCalcUserAttr(CUser2D* user) const;
    int GetBattlePowerCalcUserSkill(CUser2D* user) const;
    static float BattlePower_CalcUserAttr(int attrId, double value, int race);
    static int BattlePower_CalcUserSkill(int level) { return 200 * level; }
    int GetBattlePower_CalcItemBase(CItem* item) const;
    int GetBattlePower_CalcItemOption(CItem* item) const;
    static float BattlePower_CalcItemBase(int kind, int secondKind, float base1, float base2, int enhanceLevel);
    static float BattlePower_CalcItemOption(int kind, double value);

    // False when the file cannot be opened (nothing changes). A file that ends early keeps the rows
    // before the cut; what the cut leaves out reads as zeros (logged).
    bool LoadPropBattleMatch();

    int GetSetting(int index) const;
    const std::vector<std::unique_ptr<PropBattleMatchReward>>& GetRewards() const { return m_vecReward; }
    // The window value the login record and the battle-match window message set.
    int GetWindowValue() const { return m_nWindowValue; }
    void SetWindowValue(int value) { m_nWindowValue = value; }

private:
    int m_anSetting[kSettingCount] = {};
    int m_nWindowValue = 0;
    std::vector<std::unique_ptr<PropBattleMatchReward>> m_vecReward;
};

extern CBattleMatchMgr g_BattleMatchMgr;
