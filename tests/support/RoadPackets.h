#pragma once
// Packet bodies of the login road, built with the archive's own encodings: what the scripted servers
// of the tests and the local servers of the run send.
#include <string>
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
    Body& u32(unsigned v) {
        m_ar.PutUnsigned(v);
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

// 4096: count, open slots, records, open race, equipment count, one slot byte per equipment entry (the
// equipment blocks themselves are left empty).
inline Bytes CharList(const std::vector<CharRecord>& records, int openSlots, int openRace,
                      const std::vector<int>& equipmentSlots) {
    Body body;
    body.u8(static_cast<unsigned>(records.size())).u8(openSlots);
    for (const CharRecord& record : records) record.Write(body);
    body.u8(openRace).u8(static_cast<unsigned>(equipmentSlots.size()));
    for (int slot : equipmentSlots) body.u8(slot);
    return body;
}

inline Bytes Key(uint8_t seed) {
    Bytes key(16);
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(seed + 17 * i);
    return key;
}

} // namespace umbtest
