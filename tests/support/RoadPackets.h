#pragma once
// Packet bodies of the login road, built with the archive's own encodings: what the scripted servers
// of the tests and the local servers of the run send.
#include <string>
#include <utility>
#include <vector>

#include "core/Ar.h"
#include "support/ScriptedServer.h"

namespace umbtest {

// Builds a packet body with the archive's own encodings (strings with their length prefix).
class Body {
public:
    Body& u8(unsigned v) {
        m_ar.PutByte(static_cast<unsigned char>(v));
        return *this;
    }
    Body& b(bool v) {
        m_ar.PutBool(v);
        return *this;
    }
    Body& u16(unsigned v) {
        m_ar.PutWord(static_cast<unsigned short>(v));
        return *this;
    }
    Body& i16(int v) {
        m_ar.PutShort(static_cast<short>(v));
        return *this;
    }
    Body& u32(unsigned v) {
        m_ar.PutUnsigned(v);
        return *this;
    }
    Body& raw(const Bytes& bytes) {
        if (!bytes.empty()) m_ar.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        return *this;
    }
    Body& i32(int v) {
        m_ar.PutInt(v);
        return *this;
    }
    Body& u64(unsigned long long v) {
        m_ar.PutUInt64(v);
        return *this;
    }
    Body& i64(long long v) {
        m_ar.PutInt64(v);
        return *this;
    }
    Body& f32(float v) {
        m_ar.PutFloat(v);
        return *this;
    }
    Body& f64(double v) {
        m_ar.PutDouble(v);
        return *this;
    }
    Body& str(const std::string& v) {
        m_ar.PutString(v.c_str());
        return *this;
    }
    operator Bytes() const {
        int len = 0;
        unsigned char* data = m_ar.GetBuffer(&len);
        return Bytes(data, data + len);
    }

private:
    CAr m_ar;
};

// The little-endian integer of `size` bytes at `at` of a received body (the caller checks the length).
inline uint64_t ReadLittleEndian(const Bytes& body, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint64_t>(body[at + i]) << (8 * i);
    return value;
}

// A message body held together with the archive that reads it, for handlers that take a CAr.
struct BodyReader {
    explicit BodyReader(Bytes b) : bytes(std::move(b)), ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1) {}
    Bytes bytes;
    CAr ar;
};

// One record of the character list 4096, in wire order.
struct CharRecord {
    int slot = 0;
    std::string name = "Aria";
    unsigned long long id = 0x5007;
    int sex = 1, cls = 2, level = 55, promotion = 1;
    int deletePending = 0;
    double deleteRemain = 0;
    unsigned long long option = 0x1234;
    int nameState = 0;
    unsigned lastPlay = 99;
    int zone = 10, tier = 1, tierGrade = 2, merge = 0;

    void Write(Body& body) const {
        body.u8(slot).str(name).u64(id).u8(sex).u8(cls).u16(level).u8(promotion).u32(0).u32(0).u8(0);
        body.u8(deletePending).f64(deleteRemain).u8(0).u8(0).f64(0).u64(option).i32(0).u8(nameState);
        body.u32(lastPlay).i32(zone).u8(tier).u8(tierGrade).u8(merge);
    }
};

// An item record without a prop record (no tail): id, index, count, flags, expiry, extra, lock; then
// its pack form of `packSize` slots with the `children` (slot, record body) in it.
inline void ItemBody(Body& body, unsigned id, unsigned index, int packSize = 0,
                     const std::vector<std::pair<int, Bytes>>& children = {}) {
    body.u32(id).u16(index).u16(1).u16(0).i64(0).i32(0).b(false).u8(packSize);
    if (packSize == 0) return;
    body.u8(static_cast<unsigned>(children.size()));
    for (const auto& [slot, child] : children) {
        body.u8(slot);
        for (uint8_t byte : child) body.u8(byte);
    }
}

// The equipment pack in its bag form: bag flag, the bag's own record with its open count after the pack
// size, and one item record (id `itemId`) in slot 0 when `itemId` is not 0.
inline void EquipmentBagBody(Body& body, unsigned itemId = 0) {
    body.b(false).u32(0).u16(0).u16(0).u16(0).i64(0).i32(0).b(false);
    if (itemId == 0) {
        body.u8(0).u8(0);
        return;
    }
    Body item;
    ItemBody(item, itemId, 0);
    const Bytes bytes = item;
    body.u8(25).u8(25).u8(1).u8(0);
    for (uint8_t byte : bytes) body.u8(byte);
}

// 4096: count, open slots, records, open race, equipment count, per equipment entry its slot byte and
// an equipment bag (with an item of id 100 + slot).
inline Bytes CharList(const std::vector<CharRecord>& records, int openSlots, int openRace,
                      const std::vector<int>& equipmentSlots) {
    Body body;
    body.u8(static_cast<unsigned>(records.size())).u8(openSlots);
    for (const CharRecord& record : records) record.Write(body);
    body.u8(openRace).u8(static_cast<unsigned>(equipmentSlots.size()));
    for (int slot : equipmentSlots) {
        body.u8(slot);
        EquipmentBagBody(body, 100u + static_cast<unsigned>(slot));
    }
    return body;
}

inline Bytes Key(uint8_t seed) {
    Bytes key(16);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(seed + 17 * i);
    return key;
}

} // namespace umbtest
