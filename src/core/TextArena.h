#pragma once
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

// The bytes of many texts kept in a few large blocks, for tables that hold thousands of short texts:
// keeping a text copies it behind the last one, and only a full block costs an allocation. A kept
// text stays where it is until the arena is destroyed, so views of it can be handed out.
class CTextArena {
public:
    // The first block holds `firstBlock` bytes (the reader's guess of what it keeps); later ones at
    // least kBlock.
    explicit CTextArena(size_t firstBlock = kBlock) : m_nNextBlock(firstBlock ? firstBlock : 1) {}
    CTextArena(const CTextArena&) = delete;
    CTextArena& operator=(const CTextArena&) = delete;

    // A view of the arena's copy of the text; an empty text takes no room. When memory runs out the
    // view is empty.
    std::string_view Keep(std::string_view text) {
        if (text.empty()) return {};
        if (text.size() > m_nRoom && !Grow(text.size())) return {};
        char* at = m_pFree;
        std::memcpy(at, text.data(), text.size());
        m_pFree += text.size();
        m_nRoom -= text.size();
        return std::string_view(at, text.size());
    }

private:
    static constexpr size_t kBlock = 64 << 10;

    bool Grow(size_t need) {
        const size_t size = need > m_nNextBlock ? need : m_nNextBlock;
        std::unique_ptr<char[]> block(new (std::nothrow) char[size]);
        if (!block) return false;
        m_pFree = block.get();
        m_nRoom = size;
        m_vecBlocks.push_back(std::move(block));
        m_nNextBlock = kBlock;
        return true;
    }

    std::vector<std::unique_ptr<char[]>> m_vecBlocks;
    char* m_pFree = nullptr;
    size_t m_nRoom = 0;
    size_t m_nNextBlock;
};
