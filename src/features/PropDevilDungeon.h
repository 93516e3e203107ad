#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

class CItem;

// One slate at one level.
struct PropSlateInfo {
    int slateId = 0; // the slate item's index
    int group = 0;
    int level = 0;
    int exp = 0;           // to rise from this level to the next
    int cumulativeExp = 0; // of all lower levels, computed at load
    int materialExp = 0;
    int spare = 0;
    ItemAttrModif bonuses[5];
    bool operator==(const PropSlateInfo&) const = default;
};

// Every level of one slate.
struct SlateDataWithLevel {
    std::map<int, PropSlateInfo> levels;
    int topLevel = 0;
    // Raises the top level; a level already present keeps its first record.
    void SetMapData(int level, const PropSlateInfo& info) {
        if (level > topLevel) topLevel = level;
        levels.emplace(level, info);
    }
};

struct PropSlateShop {
    int values[3] = {};
    bool operator==(const PropSlateShop&) const = default;
};

struct PropSlateSynthesis {
    int synthesisId = 0;
    int values[3] = {};
    int itemKey1 = 0, itemKey2 = 0;
    int parentId = 0;
    int parentValue = 0;
    std::string name;
    bool operator==(const PropSlateSynthesis&) const = default;
};

struct PropSlateSynthesisParent {
    int parentId = 0;
    int parentValue = 0;
    std::string name;
    bool operator==(const PropSlateSynthesisParent&) const = default;
};

// A devil-dungeon zone as the server sends it.
struct PropDevilDungeonZone {
    int values[3] = {};
    std::string name;
    bool operator==(const PropDevilDungeonZone&) const = default;
};

// The slates of the devil dungeon, their shop and synthesis recipes, and the server's zone list.
//
// configure/propdevildungeon.dat:
//   u32 header | u32 shop count | {3 x i32}
//   u32 slate-level count | {i32 slate | i32 group | i32 level | i32 exp | i32 material exp | i32 |
//                            5 x (i32 attribute, i32 kind, f32 value)}
//   u32 recipe count | {i32 id | 3 x i32 | i32 key 1 | i32 key 2 | i32 parent | i32 parent value | name (12 strings)}
// Zones (the player's extra block, message 3038): u8 count | {3 x i32 | string}
class CPropDevilDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDevilDungeon)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_mapSlate.size() + m_mapSynthesis.size()); }
    // Replaces the zone list.
    void SerializeClient(CAr& ar);

    const PropSlateInfo* GetSlateInfo(int slateId, int level) const;
    const PropSlateInfo* GetSlateInfoMaxLevel(int slateId) const;
    bool IsSlateInfoMaxLevel(int slateId, int level) const;
    int GetExpAllLevel(int slateId) const;
    int GetExpCumulatLevel(int slateId, int level, int exp) const;
    bool CanSelectMtrlSlateItem(int material, int slateId, int level, int exp) const;
    // Both items' (index, enhancement level) records exist and share a group.
    bool IsSameGroup(CItem* a, CItem* b) const;
    const PropSlateSynthesis* GetSlateSynthesis(int id) const { return MapFind(m_mapSynthesis, id); }
    const PropSlateSynthesisParent* GetSlateSynthesisParent(int id) const { return MapFind(m_mapParent, id); }
    const PropSlateSynthesis* GetSlateSynthesisItem(int key1, int key2) const;
    const std::vector<PropSlateSynthesis>& GetGroupRecipes() const { return m_vecGroupRecipe; }
    const std::vector<PropSlateShop>& GetShop() const { return m_vecShop; }
    const std::vector<PropDevilDungeonZone>& GetZones() const { return m_vecZone; }
    unsigned GetHeader() const { return m_nHeader; }

private:
    CPropDevilDungeon() = default;

    unsigned m_nHeader = 0;
    std::vector<PropDevilDungeonZone> m_vecZone;
    std::vector<PropSlateShop> m_vecShop;
    std::map<int, SlateDataWithLevel> m_mapSlate;
    std::map<int, PropSlateSynthesis> m_mapSynthesis;
    std::map<int, PropSlateSynthesisParent> m_mapParent;
    std::vector<PropSlateSynthesis> m_vecGroupRecipe;
};
DECLARE_PROP_GLOBAL(CPropDevilDungeon)
