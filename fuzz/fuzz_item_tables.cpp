// The readers of the item tables over arbitrary bytes. The first byte picks the table (modulo nine, in
// the order of kReaders); the rest is the table file, read through an armed archive as the table base
// reads a file. A few lookups follow so that whatever was read is walked.
#include <cstddef>
#include <cstdint>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "data/PropItemAttribute.h"
#include "data/PropItemBlock.h"
#include "data/PropMisc.h"
#include "data/PropSelectBox.h"
#include "data/PropSetItem.h"
#include "data/PropSynthesis.h"
#include "data/PropSynthesisClassOpenLink.h"
#include "data/PropTooltipUseItem.h"
#include "features/PropGem.h"

namespace {

template <class Table, class Walk> void Read(CAr& ar, Walk walk) {
    Table* table = Table::GetInstance();
    CArException guard("fuzz");
    ar.SetException(&guard);
    try {
        table->Load(ar);
    } catch (CArException*) {
        table->Clear(); // a broken file empties the table, as the base does
    }
    walk(*table);
    table->Clear();
}

using Reader = void (*)(CAr&);
constexpr Reader kReaders[] = {
    [](CAr& ar) {
        Read<CPropMisc>(ar, [](CPropMisc& t) {
            for (int level = -1; level < 4; ++level) t.GetIncreaseRate(level, 8), t.GetEnhanceSeal(0, level);
        });
    },
    [](CAr& ar) {
        Read<CPropItemAttribute>(ar, [](CPropItemAttribute& t) {
            bool isInteger = false;
            for (int id = 0; id < 4; ++id)
                t.GetItemAttrMaxValue(0, id, id, isInteger, 3), t.GetPropOptionChangeLevel(id);
        });
    },
    [](CAr& ar) {
        Read<CPropSetItem>(ar, [](CPropSetItem& t) {
            int group = 0;
            for (int position = 0; position < 9; ++position) t.GetPropSuggestEquip(10, position, group);
        });
    },
    [](CAr& ar) { Read<CPropGem>(ar, [](CPropGem& t) { t.GetMaxSlotNum(8, 1), t.GetGemCost(38, 1); }); },
    [](CAr& ar) { Read<CPropItemBlock>(ar, [](CPropItemBlock& t) { t.IsBlock(1, 1, true, true, true, false); }); },
    [](CAr& ar) {
        Read<CPropSynthesis>(ar, [](CPropSynthesis& t) {
            std::vector<int> list;
            t.GetSubCategoryList(1, list);
            t.GetItemByKey(1);
        });
    },
    [](CAr& ar) {
        Read<CPropSynthesisClassOpenLink>(ar, [](CPropSynthesisClassOpenLink& t) {
            for (int key = 0; key < 4; ++key) t.GetPropClassOpenLink(key, 1);
        });
    },
    [](CAr& ar) { Read<CPropTooltipUseItem>(ar, [](CPropTooltipUseItem& t) { t.IsUseItem(nullptr, false); }); },
    [](CAr& ar) { Read<CPropSelectBox>(ar, [](CPropSelectBox& t) { t.GetData(1, 0); }); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Each kept log line would hold memory past the input, and the fuzzer would scan the heap for a leak
    // after every such input: the readers run unlogged.
    CLogText::m_bLogEnable = false;
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    kReaders[data[0] % std::size(kReaders)](ar);
    return 0;
}
