#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"

// One menu link of the making window.
struct PropClassOpenLink {
    unsigned char linkIndex = 0;
    short linkValue = 0;
    std::string linkName;
    int linkParam = 0;
};

// The links of one menu key, one entry per class (parallel lists).
struct PropClassOpenGroup {
    std::vector<unsigned char> linkIndexes;
    std::vector<unsigned char> linkClasses;
};

// configure/propsynthesismenulink.dat:
//   u32 id-table size (not used), u32 n; n x {i16 not used, i32 menu key, u8 link index, u8 class}
//   u32 link slots, u32 n; n x {u8 link index, i16 value, string name, i32 param}
// A link is stored in the slot of its index; one whose index is not below the slots is dropped.
class CPropSynthesisClassOpenLink : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSynthesisClassOpenLink)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecLinkRows.size()); }

    // The link of a menu key for a class: a key with one entry gives it for every class, otherwise the
    // first entry of the class. Null without one, or when its index is past the slots.
    PropClassOpenLink* GetPropClassOpenLink(int menuKey, int classValue);

private:
    CPropSynthesisClassOpenLink() = default;

    std::vector<std::unique_ptr<PropClassOpenLink>> m_vecLinkRows;
    unsigned m_nLinkSlots = 0;                 // as the file says
    std::vector<PropClassOpenLink*> m_vecLink; // by link index; at most 256 (the index is a byte)
    std::map<int, PropClassOpenGroup> m_mapGroup;
};
DECLARE_PROP_GLOBAL(CPropSynthesisClassOpenLink)
