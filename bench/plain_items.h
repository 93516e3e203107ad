#pragma once
// An item's record as the packets carry it, read plainly by the bounds of the item readers: the fixed
// head (id, index, count, flags, expiry, an extra value, the lock), then, for an item whose table
// record is of an equipment kind, its tail (the name, the colour, the level, three base attributes and
// ten options, the slate's experience and two values); and a pack form read into plain items, each
// allocated on its own and read into again, their ids registered in a hash map.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "plain_reader.h"

namespace benchplain {

struct ItemRecord {
    uint32_t id = 0;
    uint16_t index = 0, count = 0, flags = 0;
    int64_t expiry = 0;
    int32_t extra = 0;
    bool lock = false;
    std::string name;
    uint32_t colour = 0;
    uint8_t level = 0;
    struct Attribute {
        uint8_t id = 0, type = 0, grade = 0;
        float value = 0;
    } attrs[13];
    uint64_t slate = 0, extra1 = 0, extra2 = 0;
};

inline bool IsEquipmentKind(int kind) {
    return kind == 8 || kind == 9 || kind == 39 || kind == 54 || kind == 58 || kind == 68;
}

// Reads the record into `item`; `kinds` gives the item kind of each index the table holds.
inline void ReadItemRecord(Reader& in, const std::unordered_map<int, int>& kinds, ItemRecord& item) {
    item.id = in.Take<uint32_t>();
    item.index = in.Take<uint16_t>();
    item.count = in.Take<uint16_t>();
    item.flags = in.Take<uint16_t>();
    item.expiry = in.Take<int64_t>();
    item.extra = in.Take<int32_t>();
    item.lock = in.Flag();
    const auto kind = kinds.find(item.index);
    if (!IsEquipmentKind(kind == kinds.end() ? 0 : kind->second)) return;
    in.ReadText(item.name);
    item.colour = in.Take<uint32_t>();
    item.level = in.Take<uint8_t>();
    for (int i = 0; i < 3; ++i) {
        item.attrs[i].id = in.Take<uint8_t>();
        item.attrs[i].type = 3;
        item.attrs[i].value = in.Take<float>();
    }
    for (int i = 3; i < 13; ++i) {
        item.attrs[i].id = in.Take<uint8_t>();
        item.attrs[i].type = in.Take<uint8_t>();
        item.attrs[i].grade = in.Take<uint8_t>();
        item.attrs[i].value = in.Take<float>();
    }
    item.slate = in.Take<uint64_t>();
    item.extra1 = in.Take<uint64_t>();
    item.extra2 = in.Take<uint64_t>();
}

// An item with the slots of its pack.
struct PlainItem : ItemRecord {
    std::vector<std::unique_ptr<PlainItem>> slots;
};

// The five bags of a character.
struct PlainContainer {
    std::vector<std::unique_ptr<PlainItem>> bags[5];
    int open[5] = {};
    std::unordered_map<uint32_t, PlainItem*> ids;
};

// Reads pack forms: the size, the open count where the form has one, the count of filled slots, and
// per filled slot its place and its item (its record and its own pack form).
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): every reader is made with its bytes
struct PackReader {
    Reader in;
    const std::unordered_map<int, int>& kinds; // item index: item kind
    std::unordered_map<uint32_t, PlainItem*>& ids;

    void Item(PlainItem& item) {
        ReadItemRecord(in, kinds, item);
        if (item.id != 0) ids[item.id] = &item;
        Pack(item.slots, nullptr);
    }
    void Pack(std::vector<std::unique_ptr<PlainItem>>& slots, int* open) {
        const unsigned size = in.Take<uint8_t>();
        if (open) *open = in.Take<uint8_t>();
        if (size == 0) return;
        if (slots.size() != size) slots.resize(size);
        for (auto& slot : slots)
            if (slot) slot->id = 0, slot->count = 0;
        const unsigned n = in.Take<uint8_t>();
        for (unsigned i = 0; i < n && in.Left() > 0; ++i) {
            const unsigned at = in.Take<uint8_t>();
            if (at >= size) break;
            if (!slots[at]) slots[at] = std::make_unique<PlainItem>();
            Item(*slots[at]);
        }
    }
};

} // namespace benchplain
