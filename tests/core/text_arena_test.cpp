#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextArena.h"

// Texts kept one after another across full blocks (a text larger than a block gets one of its own): each
// view keeps its bytes however many are kept after it; an empty text takes no room.
TEST(TextArena, ViewsKeepTheirBytesAcrossBlocks) {
    CTextArena arena(16);
    std::vector<std::string> texts;
    for (size_t size : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{70000}, size_t{5}})
        texts.push_back(std::string(size, static_cast<char>('a' + texts.size())));
    for (int i = 0; i < 5000; ++i) texts.push_back("text " + std::to_string(i));
    std::vector<std::string_view> kept;
    for (const std::string& text : texts) kept.push_back(arena.Keep(text));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(kept[i], texts[i]) << i;
        if (!texts[i].empty()) {
            EXPECT_NE(kept[i].data(), texts[i].data()) << i; // a copy, not the caller's
        }
    }
    EXPECT_TRUE(arena.Keep("").empty());
}
