#pragma once
#include <cstdint>
#include <functional>

class CAr;

// Names a quest: its category number and its index inside the category. Both are 0 in an empty id;
// category 0 and index 0 name no quest. The quest number is category x 100 + index.
//
// Quest records are read again on every entry into a field scene (CPropQuest::Clear and Load), which frees
// every record handed out before. Keep a QuestId and look the record up when it is needed; never keep a
// record pointer across frames.
struct QuestId {
    int16_t wCategory = 0;
    int16_t wIndex = 0;

    constexpr QuestId() = default;
    constexpr QuestId(int category, int index)
        : wCategory(static_cast<int16_t>(category)), wIndex(static_cast<int16_t>(index)) {}
    // From a quest number: category = number / 100, index = number % 100.
    constexpr explicit QuestId(unsigned int number)
        : wCategory(static_cast<int16_t>(number / 100)), wIndex(static_cast<int16_t>(number % 100)) {}

    constexpr int GetCategory() const { return wCategory; }
    constexpr int GetIndex() const { return wIndex; }
    constexpr int GetId() const { return wCategory * 100 + wIndex; }
    constexpr bool IsEmpty() const { return wCategory == 0 && wIndex == 0; }
    constexpr void Clear() { wCategory = wIndex = 0; }
    constexpr bool operator==(const QuestId& other) const {
        return wCategory == other.wCategory && wIndex == other.wIndex;
    }
    constexpr bool operator!=(const QuestId& other) const { return !(*this == other); }
    // A total order of ids (category first), also the key of hashed containers.
    constexpr uint32_t GetKey() const {
        return (static_cast<uint32_t>(static_cast<uint16_t>(wCategory)) << 16) | static_cast<uint16_t>(wIndex);
    }
    // The id record: BYTE category, BYTE index (each cut to its low 8 bits when written).
    void Serialize(CAr& ar);
};

template <> struct std::hash<QuestId> {
    size_t operator()(const QuestId& id) const noexcept { return std::hash<uint32_t>()(id.GetKey()); }
};
