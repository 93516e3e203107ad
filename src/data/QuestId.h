#pragma once
#include <cstdint>
#include <functional>

// Names a quest: its category number and its index inside the category. Both are 0 in an empty id;
// category 0 and index 0 name no quest.
//
// Quest records are read again on every entry into a field scene (CPropQuest::Clear and Load), which frees
// every record handed out before. Keep a QuestId and look the record up when it is needed; never keep a
// record pointer across frames.
struct QuestId {
    uint16_t wCategory = 0;
    uint16_t wIndex = 0;

    constexpr QuestId() = default;
    constexpr QuestId(int category, int index)
        : wCategory(static_cast<uint16_t>(category)), wIndex(static_cast<uint16_t>(index)) {}

    constexpr bool IsEmpty() const { return wCategory == 0 && wIndex == 0; }
    constexpr bool operator==(const QuestId& other) const {
        return wCategory == other.wCategory && wIndex == other.wIndex;
    }
    constexpr bool operator!=(const QuestId& other) const { return !(*this == other); }
    constexpr uint32_t GetKey() const { return (static_cast<uint32_t>(wCategory) << 16) | wIndex; }
};

template <> struct std::hash<QuestId> {
    size_t operator()(const QuestId& id) const noexcept { return std::hash<uint32_t>()(id.GetKey()); }
};
