#include <gtest/gtest.h>

#include <vector>

#include "core/RecordBlocks.h"

namespace {

// Records that count their destructions, one of each kind: plain, telling when they hold nothing, and
// marking their block when they come to hold something.
std::vector<int> g_destroyed;

struct PlainRecord {
    int id;
    explicit PlainRecord(int n) : id(n) {}
    ~PlainRecord() { g_destroyed.push_back(id); }
};

struct TellingRecord : PlainRecord {
    using PlainRecord::PlainRecord;
    bool holds = false;
    bool OwnsNothing() const { return !holds; }
};

struct MarkingRecord : TellingRecord {
    using TellingRecord::TellingRecord;
    unsigned char* mark = nullptr;
    void KeepBlockMark(unsigned char* blockMark) noexcept { mark = blockMark; }
    void Hold() {
        holds = true;
        *mark = 1;
    }
};

} // namespace

// Every record of plain blocks is destroyed, the last built first within a block; a record that holds
// nothing is not; a block whose mark no record set is let go without its records being read, and a marked
// block's records are each asked. Clear leaves the blocks empty and ready for more.
TEST(RecordBlocks, DestroysWhatHoldsSomethingAndLetsUnmarkedBlocksGo) {
    g_destroyed.clear();
    {
        CRecordBlocks<PlainRecord, 2> plain;
        for (int id = 1; id <= 5; ++id) ASSERT_NE(plain.New(id), nullptr);
    }
    EXPECT_EQ(g_destroyed, (std::vector<int>{1, 2, 3, 4, 5}));

    g_destroyed.clear();
    {
        CRecordBlocks<TellingRecord, 2> telling;
        for (int id = 1; id <= 5; ++id) telling.New(id)->holds = id % 2 == 0;
    }
    EXPECT_EQ(g_destroyed, (std::vector<int>{2, 4}));

    g_destroyed.clear();
    CRecordBlocks<MarkingRecord, 3> marking;
    std::vector<MarkingRecord*> records;
    for (int id = 1; id <= 8; ++id) records.push_back(marking.New(id));
    records[4]->Hold(); // the second block
    records[7]->Hold(); // the last, part-filled block
    // Held without telling the mark: its block goes unread, as the mark says it holds nothing.
    records[0]->holds = true;
    marking.Clear();
    EXPECT_EQ(g_destroyed, (std::vector<int>{5, 8}));

    g_destroyed.clear();
    marking.New(9)->Hold();
    marking.New(10);
    marking.Clear();
    EXPECT_EQ(g_destroyed, (std::vector<int>{9}));
    g_destroyed.clear();
}
