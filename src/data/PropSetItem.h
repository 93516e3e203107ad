#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropBase.h"

// One item set: its pieces, its aura effects and up to five bonus effects by number of pieces worn.
struct PropSetItem {
    static constexpr int kPieces = 11;
    static constexpr int kEffects = 5;
    static constexpr int kNameSize = 128;

    unsigned short setId = 0;
    char setName[kNameSize] = {}; // configured language, at most 127 bytes, cut at a whole character
    bool setFlag = false;
    unsigned char setValue = 0;
    unsigned short auraEffect1 = 0; // sprite-pack ids; 0: none
    unsigned short auraEffect2 = 0;
    int pieces[kPieces] = {}; // item indexes; 0 or less: none
    unsigned char effectCount = 0;
    unsigned short effectAttr[kEffects] = {};
    unsigned char effectValueType[kEffects] = {};
    float effectValue[kEffects] = {};
    unsigned char effectPieces[kEffects] = {}; // pieces worn from which the effect applies; 0: none
};

// A suggested-equipment group: for characters of a level range, the set suggested at each of nine
// positions. Only groups of kind 0 are suggested.
struct PropSuggestGroup {
    static constexpr int kPositions = 9;

    unsigned char groupId = 0;
    unsigned char groupKind = 0;
    unsigned char minLevel = 0;
    unsigned char maxLevel = 0;
    short suggestSets[kPositions] = {};
    std::string groupName;
    short groupValue1 = 0;
    short groupValue2 = 0;
};

// configure/propsetitem.dat:
//   u32 set slots, u32 set count (sets past the slots are read and dropped)
//   per set: u16 id, 12 strings name, 11 x u16 pieces, bool flag, i32 value (low byte),
//            i32 aura 1, i32 aura 2 (low 16 bits), u16 effect count (low byte),
//            5 x {u16 attribute, u16 value type (low byte), f32 value, u16 pieces (low byte)}
//   u32 group slots, u32 group count (groups past the slots are read and dropped)
//   per group: u8 id, u8 kind, u8 min level, u8 max level, 9 x u16 set ids, string name,
//              i32 value 1, i32 value 2 (low 16 bits)
class CPropSetItem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSetItem)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecSet.size() + m_vecGroup.size()); }

    // Null for an id of 0 or less and an id without a set.
    PropSetItem* GetPropSetItem(int setId);
    PropSuggestGroup* GetPropSuggestGroup(int groupId);
    // The set suggested at a position (0..8) for the level by the first kind-0 group whose range holds
    // the level; that group's id goes to `groupId`.
    PropSetItem* GetPropSuggestEquip(int level, int position, int& groupId);
    // Whether some piece of the suggested set would improve the active player's equipment.
    bool IsSuggestEquip(int level, int position);
    // Whether the active player has reached the lowest level any group suggests for.
    bool IsCheckLevel();
    int GetMinSuggestLevel() const { return m_nMinSuggestLevel; }

private:
    CPropSetItem() = default;

    std::vector<PropSetItem> m_vecSet;
    std::map<int, PropSetItem*> m_mapSet;
    std::vector<PropSuggestGroup> m_vecGroup; // file order
    int m_nMinSuggestLevel = 0;
};
DECLARE_PROP_GLOBAL(CPropSetItem)
