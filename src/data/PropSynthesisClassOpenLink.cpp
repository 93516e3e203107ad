/*
 * Resolves a menu key and a class to a menu link. Load reads two tables in turn: entries grouped
 * by menu key, which hold link indexes, and then the links, placed in slots by index. A lookup
 * goes from key to group, from group to index and from index to slot. The slots point into the
 * owned rows, so links last until the next Load or Clear.
 */
#include "data/PropSynthesisClassOpenLink.h"

#include "core/Ar.h"

IMPLEMENT_PROP_INSTANCE(CPropSynthesisClassOpenLink)

namespace {

constexpr unsigned kEntrySize = 2 + 4 + 1 + 1;
constexpr unsigned kLinkSize = 1 + 2 + 1 + 4;
constexpr unsigned kMaxLinkSlots = 256; // a link index is one byte

} // namespace

void CPropSynthesisClassOpenLink::Clear() {
    m_vecLink.clear();
    m_vecLinkRows.clear();
    m_nLinkSlots = 0;
    m_mapGroup.clear();
}

void CPropSynthesisClassOpenLink::Load(CAr& ar) {
    Clear();
    ar.GetDWord();
    unsigned n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kEntrySize, "propsynthesismenulink entries");
    for (unsigned i = 0; i < n; ++i) {
        ar.GetShort();
        const int menuKey = ar.GetInt();
        const unsigned char linkIndex = ar.GetByte();
        const unsigned char cls = ar.GetByte();
        // Creates the group at the first entry of a key. Both lists grow together, in file order,
        // which decides the match when a class appears twice.
        PropClassOpenGroup& group = m_mapGroup[menuKey];
        group.linkIndexes.push_back(linkIndex);
        group.linkClasses.push_back(cls);
    }

    m_nLinkSlots = ar.GetDWord();
    // A huge claimed slot count costs at most 256 pointers. Slots that no link fills stay null.
    m_vecLink.assign(m_nLinkSlots < kMaxLinkSlots ? m_nLinkSlots : kMaxLinkSlots, nullptr);
    n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kLinkSize, "propsynthesismenulink links");
    for (unsigned i = 0; i < n; ++i) {
        auto link = std::make_unique<PropClassOpenLink>();
        link->linkIndex = ar.GetByte();
        link->linkValue = ar.GetShort();
        link->linkName = ar.GetString();
        link->linkParam = ar.GetInt();
        // If two links share an index, the later one takes the slot and the earlier stays only
        // among the rows.
        if (link->linkIndex < m_vecLink.size()) m_vecLink[link->linkIndex] = link.get();
        m_vecLinkRows.push_back(std::move(link));
    }
}

PropClassOpenLink* CPropSynthesisClassOpenLink::GetPropClassOpenLink(int menuKey, int classValue) {
    const auto it = m_mapGroup.find(menuKey);
    if (it == m_mapGroup.end() || it->second.linkIndexes.empty()) return nullptr;
    const PropClassOpenGroup& group = it->second;
    int index = -1;
    if (group.linkIndexes.size() == 1) {
        index = group.linkIndexes[0];
    } else {
        for (size_t i = 0; i < group.linkClasses.size(); ++i) {
            if (group.linkClasses[i] == classValue) {
                index = group.linkIndexes[i];
                break;
            }
        }
    }
    // -1 means that no entry fits the class; it has to be caught before the cast, which would turn
    // it into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= m_vecLink.size()) return nullptr;
    return m_vecLink[static_cast<size_t>(index)];
}
