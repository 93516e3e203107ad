#pragma once
#include <map>
#include <memory>

#include "data/PropBase.h"

// A rule that blocks enhancement, socketing or option change of an item or of an item sub-kind.
struct PropItemBlock {
    int blockId = 0;
    int blockItem = 0;      // item index
    int blockItemKind2 = 0; // item sub-kind, 0: none
    bool blockEnhance = false;
    bool blockSocket = false;
    bool blockOption = false;
    int blockTextId = 0; // text shown when the rule blocks (configure/text.dat)
};

// configure/propitemblock.dat:
//   u32 id-table size (not used), u32 n
//   n x {u16 id, u16 item, u16 item sub-kind, bool enhance, bool socket, bool option, u16 text id}
// A later rule with the same id replaces the earlier one.
class CPropItemBlock : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropItemBlock)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_mapBlock.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_mapBlock.size()); }

    PropItemBlock* GetInfo(int blockId);
    // Whether the first rule (in id order) that matches the item index or its sub-kind blocks one of
    // the asked uses; with `alert` the blocking rule's text is shown in an OK box first.
    bool IsBlock(int itemIndex, int itemKind2, bool enhance, bool socket, bool option, bool alert);

private:
    CPropItemBlock() = default;

    std::map<int, std::unique_ptr<PropItemBlock>> m_mapBlock;
};
DECLARE_PROP_GLOBAL(CPropItemBlock)
