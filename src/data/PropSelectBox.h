#pragma once
#include <map>
#include <vector>

#include "data/PropBase.h"

// The items a player may pick from a selection box item, for one class.
struct PropSelectBox {
    int boxId = 0;
    int boxItem = 0;
    int boxClass = 0; // 0: any class
    std::vector<int> choiceItems;
    std::vector<int> choiceCounts;
    std::vector<bool> choiceBound; // the chosen item comes bound
};

// configure/propselectbox.dat:
//   u32 id-table size, u32 record count
//   per record: u32 box id, u32 box item, u8 class, u8 m, m x {u32 item, u32 count, bool bound}
// A record whose id is not below the id-table size is dropped; a later record of an id replaces the
// earlier one.
class CPropSelectBox : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSelectBox)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_mapBox.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_mapBox.size()); }

    // The first record in id order for the box item whose class is the given one or 0.
    PropSelectBox* GetData(int boxItem, int classValue);

private:
    CPropSelectBox() = default;

    std::map<int, PropSelectBox> m_mapBox; // by box id
};
DECLARE_PROP_GLOBAL(CPropSelectBox)
