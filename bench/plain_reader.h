#pragma once
// How a benchmark's bound reads outside bytes, written plainly: a cursor over a byte range, each value
// taken in little-endian order after a test of the bytes left (a short read gives zero and leaves the
// cursor where it was), and texts with the packets' length prefix (a byte below 255; else 255 and a
// 16-bit count, 0xFFFF and a 32-bit count beyond), cut at a zero byte and without the 4-byte UTF-8
// sequences the client does not keep.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace benchplain {

class Reader {
public:
    Reader(const void* bytes, size_t size)
        : m_begin(static_cast<const unsigned char*>(bytes)), m_at(m_begin), m_end(m_begin + size) {}

    template <class T> T Take() {
        T value{};
        if (static_cast<size_t>(m_end - m_at) < sizeof value) return value;
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    bool Flag() { return Take<uint8_t>() != 0; }

    std::string Text() {
        std::string text;
        ReadText(text);
        return text;
    }
    void ReadText(std::string& text) {
        text.clear();
        size_t length = Take<uint8_t>();
        if (length == 0xFF) {
            length = Take<uint16_t>();
            if (length == 0xFFFF) length = Take<uint32_t>();
        }
        if (static_cast<size_t>(m_end - m_at) < length) return;
        const unsigned char* from = m_at;
        m_at += length;
        const unsigned char* end = static_cast<const unsigned char*>(std::memchr(from, 0, length));
        if (!end) end = from + length;
        // Most texts hold no 4-byte sequence: they are taken whole.
        const unsigned char* four = std::find_if(from, end, [](unsigned char c) { return c >= 0xF0; });
        if (four == end) {
            text.assign(reinterpret_cast<const char*>(from), static_cast<size_t>(end - from));
            return;
        }
        text.assign(reinterpret_cast<const char*>(from), static_cast<size_t>(four - from));
        for (const unsigned char* c = four; c < end;) {
            if (*c >= 0xF0) {
                c += std::min<size_t>(4, static_cast<size_t>(end - c));
                continue;
            }
            text.push_back(static_cast<char>(*c++));
        }
    }

    void Skip(size_t n) { m_at += std::min(n, static_cast<size_t>(m_end - m_at)); }
    size_t Offset() const { return static_cast<size_t>(m_at - m_begin); }
    void Seek(size_t offset) { m_at = m_begin + std::min(offset, static_cast<size_t>(m_end - m_begin)); }
    size_t Left() const { return static_cast<size_t>(m_end - m_at); }

private:
    const unsigned char* m_begin;
    const unsigned char* m_at;
    const unsigned char* m_end;
};

} // namespace benchplain
