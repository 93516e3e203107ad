#pragma once
#include <array>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One entry of the auction category tree.
// The ids are held in place, so that a table of entries costs one allocation.
struct PropAuctionData {
    int kind = 0;
    std::array<int, 3> pathIds{}; // the ids that place it in the tree, depth by depth; pathLength of them
    unsigned char pathLength = 0;
    std::array<int, 4> key{}; // (id 1, id 2, id 3, item index), zeros where absent
    int gold = 0;             // registration fee
    std::span<const int> Path() const { return {pathIds.data(), pathLength}; }
    bool operator==(const PropAuctionData&) const = default;
};

// configure/propauction.dat:
//   u32 size word (not used) | u32 count | {u8 | i32 node id | i32 depth | 12 strings name}
//   u32 size word (not used) | u32 count | {u8 kind | i32 id 1 | i32 id 2 | u8 id 3 | u32 gold}
//   u32 size word (not used) | u32 count | {u16 kind | u32 item index | u32 gold}
// Names are keyed by (node id, depth), a later name replacing the earlier; item entries of item index
// 0 are dropped.
class CPropAuction : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAuction)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecText.clear();
        m_vecData.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecData.size()); }

    const std::vector<PropAuctionData>& GetData() const { return m_vecData; }
    std::string GetText(int nodeId, int depth) const;
    // The key of the first entry whose path is a prefix of the ids; empty when none.
    std::vector<int> GetAllKey(const std::deque<int>& ids) const;
    int GetRegGold(const std::deque<int>& ids) const;
    int GetRegNoPayItemGold(const std::deque<int>& ids) const;
    bool IsPayItem(int itemIndex) const;

private:
    CPropAuction() = default;

    // The names sorted by (node id, depth), one per pair.
    struct NodeText {
        int nodeId = 0;
        int depth = 0;
        std::string text;
    };
    std::vector<NodeText> m_vecText;
    std::vector<PropAuctionData> m_vecData;
};
DECLARE_PROP_GLOBAL(CPropAuction)
