#pragma once
// The item messages the local game server sends the player in the host's item tests, built by the
// client's own item and bag forms.
#include <initializer_list>
#include <utility>

#include "core/Ar.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "support/WorldRecords.h"

namespace itempackets {

// An item in a slot: its record, server id, count and enhance level.
struct SlotItem {
    int slot = 0, index = 0;
    unsigned id = 0;
    int count = 0;
    int level = 0;
};

// A message addressed to the player's own character inside a zone packet (264).
inline std::pair<uint16_t, umbtest::Bytes> ToPlayer(uint16_t code, const umbtest::Bytes& body) {
    return {264, umbtest::ZonePacketBody({{code, true, 0, body}})};
}

inline void Fill(CItem& item, const SlotItem& s) {
    item.SetId(s.id);
    item.SetItemNum(s.count);
    item.SetSpecialLevel(s.level);
}

// 548: u8 pack | f32 weight | the bag's client form (`size` slots, `open` of them open).
inline umbtest::Bytes BagMessage(int pack, int size, int open, std::initializer_list<SlotItem> items) {
    CBag sent;
    sent.SetPackSize(size);
    sent.SetPackCount(open);
    for (const SlotItem& s : items) {
        CItem item(s.index);
        Fill(item, s);
        sent.SetItemAt(s.slot, &item);
    }
    CAr form;
    sent.SerializeClient(form);
    umbtest::Body bag;
    bag.u8(static_cast<uint8_t>(pack))
        .f32(0)
        .raw(umbtest::Bytes(form.GetBuffer(), form.GetBuffer() + form.GetOffset()));
    return umbtest::Bytes(bag);
}

// 536: u8 pack 1 | the item record (the slot is not sent: the client places it).
inline umbtest::Bytes ItemMessage(const SlotItem& s) {
    CItem item(s.index);
    Fill(item, s);
    CAr record;
    item.Serialize(record);
    umbtest::Body body;
    body.u8(1).raw(umbtest::Bytes(record.GetBuffer(), record.GetBuffer() + record.GetOffset()));
    return umbtest::Bytes(body);
}

} // namespace itempackets
