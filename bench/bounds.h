#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// The source and destination of a memcpy bound, carved out of one block so that they lie half a page
// apart. Two buffers whose addresses differ by little more than a multiple of 4 KB make the processor
// take each load of the copy for one that depends on a store just made (4K aliasing): the copy runs
// several times slower and flatters whatever is compared with it.
class CopyBuffers {
public:
    explicit CopyBuffers(size_t bytes, uint8_t fill = 0x5A)
        : m_block(new uint8_t[Rounded(bytes) * 2 + kPage + kPage / 2]), m_bytes(bytes) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_block.get());
        m_from = reinterpret_cast<uint8_t*>((start + kPage - 1) & ~uintptr_t{kPage - 1});
        m_to = m_from + Rounded(bytes) + kPage / 2;
        std::memset(m_from, fill, bytes);
        std::memset(m_to, 0, bytes);
    }

    uint8_t* from() const { return m_from; }
    uint8_t* to() const { return m_to; }
    void copy() const { std::memcpy(m_to, m_from, m_bytes); }

private:
    static constexpr size_t kPage = 4096;
    static size_t Rounded(size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

    std::unique_ptr<uint8_t[]> m_block;
    size_t m_bytes;
    uint8_t* m_from;
    uint8_t* m_to;
};
