/*
 * Loads the item sets and suggested-equipment groups and answers which set suits a level and
 * position. Load reads all sets before all groups, and the map by id points into the set vector,
 * so it is filled only when that vector is complete. A suggestion runs from level to group, from
 * group to set id and from there to the set, whose pieces are then compared with what the active
 * player wears. Pointers handed out last until the next Load or Clear.
 */
#include "data/PropSetItem.h"

#include <cstring>

#include "core/Ar.h"
#include "data/ActivePlayer.h"
#include "data/Project.h"
#include "data/PropItem.h"

IMPLEMENT_PROP_INSTANCE(CPropSetItem)

namespace {

// The smallest set (twelve empty names) and group (an empty name) in the file.
constexpr unsigned kSetSize = 2 + 12 + 22 + 1 + 12 + 2 + 50;
// A group is at least 31 bytes: four single bytes, nine u16 set ids, one length byte for the name
// and two i32 values. The set size above adds up the same way to 101.
constexpr unsigned kGroupSize = 4 + 18 + 1 + 8;

// Copies at most size - 1 bytes and never splits a UTF-8 character.
void CopyName(const std::string& name, char* out, size_t size) {
    // Needs a size of at least 1, for the closing zero.
    size_t length = name.size();
    if (length > size - 1) {
        // name[length] is the first byte left out. While it is a continuation byte the cut lies
        // inside a character, so it moves back. With a size of 128 and a character in bytes 126 to
        // 128, the length goes from 127 to 126 and the whole character is dropped.
        length = size - 1;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(out, name.data(), length);
    out[length] = '\0';
}

void ReadSet(CAr& ar, PropSetItem& set) {
    // The reads follow the order of the file, which differs from the order of the struct's fields,
    // so neither can be rearranged to match the other.
    set.setId = ar.GetWord();
    CopyName(CProject::ReadLangString(ar), set.setName, sizeof set.setName);
    for (int& piece : set.pieces) piece = ar.GetWord();
    set.setFlag = ar.GetBool();
    // Four bytes are read though one is kept; a narrower read would shift every field after it.
    set.setValue = static_cast<unsigned char>(ar.GetInt());
    set.auraEffect1 = static_cast<unsigned short>(ar.GetInt());
    set.auraEffect2 = static_cast<unsigned short>(ar.GetInt());
    set.effectCount = static_cast<unsigned char>(ar.GetWord());
    // All five effects are read whatever effectCount says, because the file has a fixed number of
    // them per set.
    for (int e = 0; e < PropSetItem::kEffects; ++e) {
        set.effectAttr[e] = ar.GetWord();
        set.effectValueType[e] = static_cast<unsigned char>(ar.GetWord());
        set.effectValue[e] = ar.GetFloat();
        set.effectPieces[e] = static_cast<unsigned char>(ar.GetWord());
    }
}

void ReadGroup(CAr& ar, PropSuggestGroup& group) {
    group.groupId = ar.GetByte();
    group.groupKind = ar.GetByte();
    group.minLevel = ar.GetByte();
    group.maxLevel = ar.GetByte();
    for (short& set : group.suggestSets) set = static_cast<short>(ar.GetWord());
    group.groupName = ar.GetString();
    group.groupValue1 = static_cast<short>(ar.GetInt());
    group.groupValue2 = static_cast<short>(ar.GetInt());
}

} // namespace

void CPropSetItem::Clear() {
    m_mapSet.clear();
    m_vecSet.clear();
    m_vecGroup.clear();
    m_nMinSuggestLevel = 0;
}

void CPropSetItem::Load(CAr& ar) {
    Clear();
    // The slot counts only cap the record counts: records are kept in vectors of what is really
    // there, so a huge claimed size allocates nothing.
    const unsigned setSlots = ar.GetDWord();
    const unsigned setCount = BoundedCount(ar.GetDWord(), RemainingBytes(ar), kSetSize, "propsetitem sets");
    m_vecSet.reserve(setCount < setSlots ? setCount : setSlots);
    for (unsigned i = 0; i < setCount; ++i) {
        PropSetItem set;
        ReadSet(ar, set);
        // A set past the slots is still read in full, so that the archive stands at the group
        // header when the loop ends.
        if (i < setSlots) m_vecSet.push_back(set);
    }
    for (PropSetItem& set : m_vecSet) m_mapSet.emplace(set.setId, &set); // the first set of an id stays

    const unsigned groupSlots = ar.GetDWord();
    const unsigned groupCount =
        BoundedCount(ar.GetDWord(), RemainingBytes(ar), kGroupSize, "propsetitem suggest groups");
    for (unsigned i = 0; i < groupCount; ++i) {
        PropSuggestGroup group;
        ReadGroup(ar, group);
        // Skipped only after the read, for the same reason as the sets.
        if (i >= groupSlots) continue;
        // 0 stands for no level found yet, and a group with a minimum of 0 never lowers a level
        // already found. Minimum levels of 0, 30 and 20 in file order give 0, then 30, then 20.
        if (m_nMinSuggestLevel == 0 || (group.minLevel != 0 && group.minLevel < m_nMinSuggestLevel))
            m_nMinSuggestLevel = group.minLevel;
        m_vecGroup.push_back(std::move(group));
    }
}

PropSetItem* CPropSetItem::GetPropSetItem(int setId) {
    if (setId <= 0) return nullptr;
    const auto it = m_mapSet.find(setId);
    return it == m_mapSet.end() ? nullptr : it->second;
}

PropSuggestGroup* CPropSetItem::GetPropSuggestGroup(int groupId) {
    for (PropSuggestGroup& group : m_vecGroup)
        if (group.groupId == groupId) return &group;
    return nullptr;
}

PropSetItem* CPropSetItem::GetPropSuggestEquip(int level, int position, int& groupId) {
    if (position < 0 || position >= PropSuggestGroup::kPositions) return nullptr;
    for (const PropSuggestGroup& group : m_vecGroup) {
        // Both ends of the level range belong to the group.
        if (group.groupKind != 0 || level < group.minLevel || level > group.maxLevel) continue;
        // The first matching group settles the answer, even if it has no set at this position.
        // groupId is therefore written although the result may be null, and stays untouched when
        // no group matches. With ranges 1-30 and 20-50 in that order, level 25 takes the first.
        groupId = group.groupId;
        return GetPropSetItem(group.suggestSets[position]);
    }
    return nullptr;
}

bool CPropSetItem::IsSuggestEquip(int level, int position) {
    IActivePlayer* player = GetActivePlayer();
    int groupId = 0;
    const PropSetItem* set = player ? GetPropSuggestEquip(level, position, groupId) : nullptr;
    if (!set) return false;
    CPropItem* items = CPropItem::GetInstance();
    for (int index : set->pieces) {
        // Empty piece slots and indexes without an item are passed over, so a set with gaps is
        // judged by its remaining pieces.
        const PropItem* piece = (index > 0 && items) ? items->GetPropItem(index) : nullptr;
        if (!piece) continue;
        const PropItem* wornProp = nullptr;
        // A false return counts as room for improvement at once; a true one without item data
        // leaves the piece out of the comparison.
        if (!player->GetWornItem(piece->equipPart, wornProp)) return true;
        if (!wornProp) continue;
        // A higher value at either end of the ability range is enough. Against a worn 10-20, a
        // piece of 10-25 passes this test but returns true at the next.
        if (wornProp->abilityMin < piece->abilityMin) return true;
        if (wornProp->abilityMax < piece->abilityMax) return true; // same or higher first value
    }
    return false;
}

bool CPropSetItem::IsCheckLevel() {
    const IActivePlayer* player = GetActivePlayer();
    // Without groups the minimum is 0, so a player of any level from 0 up passes.
    return player && player->GetLevel() >= m_nMinSuggestLevel;
}
