/*
 * Reads the selection boxes into a map by box id and finds one by walking that map for an item and
 * class. Loading empties the map first, so a pointer from GetData does not outlive a reload.
 */
#include "data/PropSelectBox.h"

#include "core/Ar.h"
#include "core/LogText.h"

IMPLEMENT_PROP_INSTANCE(CPropSelectBox)

namespace {
constexpr unsigned kRecordSize = 10;
} // namespace

void CPropSelectBox::Load(CAr& ar) {
    m_mapBox.clear();
    const unsigned slots = ar.GetDWord();
    unsigned n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kRecordSize, "propselectbox");
    if (n > slots) {
        CLogText::LogMobile(plat::core::kWarn, "table propselectbox: %u records for %u slots, the rest is dropped", n,
                            slots);
        n = slots;
    }
    for (unsigned i = 0; i < n; ++i) {
        PropSelectBox box;
        const unsigned id = ar.GetDWord();
        box.boxId = static_cast<int>(id);
        box.boxItem = static_cast<int>(ar.GetDWord());
        box.boxClass = ar.GetByte();
        const int choices = ar.GetByte();
        for (int c = 0; c < choices; ++c) {
            box.choiceItems.push_back(static_cast<int>(ar.GetDWord()));
            box.choiceCounts.push_back(static_cast<int>(ar.GetDWord()));
            box.choiceBound.push_back(ar.GetBool());
        }
        // Comes after the choices are read: their number varies, and the next record starts right
        // behind them.
        if (id >= slots) {
            CLogText::LogMobile(plat::core::kWarn, "table propselectbox: box id %u is outside %u slots", id, slots);
            continue;
        }
        m_mapBox[box.boxId] = std::move(box);
    }
}

PropSelectBox* CPropSelectBox::GetData(int boxItem, int classValue) {
    // The lowest id wins, even over an exact class: with box 2 for class 0 and box 5 for class 3,
    // class 3 gets box 2.
    for (auto& [id, box] : m_mapBox)
        if (box.boxItem == boxItem && (box.boxClass == classValue || box.boxClass == 0)) return &box;
    return nullptr;
}
