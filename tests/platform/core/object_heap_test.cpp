#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/object_heap.h"
#include "platform/scene/node.h"
#include "platform/scene/sprite.h"

using plat::core::ObjectHeap;

namespace {

struct Block {
    unsigned char* bytes;
    size_t size;
    unsigned char mark;
};

void Fill(const Block& block) {
    std::memset(block.bytes, block.mark, block.size);
}

// Every byte of the block still holds its mark: no other block was laid over it.
bool Intact(const Block& block) {
    return std::all_of(block.bytes, block.bytes + block.size, [&](unsigned char b) { return b == block.mark; });
}

Block Take(ObjectHeap& heap, size_t size, unsigned char mark) {
    Block block{static_cast<unsigned char*>(heap.allocate(size)), size, mark};
    Fill(block);
    return block;
}

} // namespace

// Blocks of many sizes, made and freed in a shuffled order and made again: each aligned, none laid
// over another, and the heap empty again at the end but for the regions kept for the next blocks.
TEST(ObjectHeap, BlocksOfManySizesNeverOverlapAndAllGoBack) {
    ObjectHeap heap;
    std::mt19937 random(5);
    const size_t sizes[] = {1, 8, 16, 17, 216, 336, 536, 856, 10488, ObjectHeap::kLargestBlock};
    std::vector<Block> blocks;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i)
            blocks.push_back(Take(heap, sizes[random() % std::size(sizes)], static_cast<unsigned char>(random())));
        std::shuffle(blocks.begin(), blocks.end(), random);
        // Half go, in that order; the rest stay over the next round.
        for (size_t i = 0; i < blocks.size() / 2; ++i) {
            ASSERT_TRUE(Intact(blocks[i])) << "block of " << blocks[i].size;
            heap.deallocate(blocks[i].bytes, blocks[i].size);
        }
        blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(blocks.size() / 2));
    }
    EXPECT_EQ(heap.usage().blocks, blocks.size());
    const size_t regions = heap.usage().regions;
    EXPECT_GT(regions, 1u);
    for (const Block& block : blocks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.bytes) % 16, 0u);
        ASSERT_TRUE(Intact(block)) << "block of " << block.size;
        heap.deallocate(block.bytes, block.size);
    }
    const ObjectHeap::Usage left = heap.usage();
    EXPECT_EQ(left.blocks, 0u);
    EXPECT_EQ(left.runs, 0u);
    EXPECT_EQ(left.regions, std::min(regions, ObjectHeap::kKeptEmptyRegions));
}

// A freed block serves the next block of its size; a run emptied serves another size; blocks of one
// size lie one after another.
TEST(ObjectHeap, FreedRoomIsReused) {
    ObjectHeap heap;
    void* first = heap.allocate(100);
    void* second = heap.allocate(100);
    EXPECT_EQ(static_cast<char*>(second) - static_cast<char*>(first), 112);
    heap.deallocate(first, 100);
    EXPECT_EQ(heap.allocate(100), first);
    heap.deallocate(first, 100);
    heap.deallocate(second, 100);
    EXPECT_EQ(heap.usage().runs, 0u);
    // The run went back to its region and now holds blocks of another size.
    void* other = heap.allocate(4000);
    EXPECT_EQ(other, first);
    heap.deallocate(other, 4000);
}

// A block of four cache lines or more starts on a line and takes whole lines (so that the same field
// of every object lies on the same line of it); a smaller one keeps the 16-byte grain.
TEST(ObjectHeap, BlocksFromFourLinesStartOnALine) {
    struct Case {
        size_t bytes;
        ptrdiff_t step; // between two blocks made one after the other
    };
    const Case cases[] = {
        {100, 112}, {240, 240}, {255, 256},     {256, 256},
        {257, 320}, {536, 576}, {10504, 10560}, {ObjectHeap::kLargestBlock, ObjectHeap::kLargestBlock}};
    for (const Case& c : cases) {
        ObjectHeap heap;
        std::vector<Block> blocks;
        for (int i = 0; i < 5; ++i) blocks.push_back(Take(heap, c.bytes, static_cast<unsigned char>(i + 1)));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const auto at = reinterpret_cast<uintptr_t>(blocks[i].bytes);
            EXPECT_EQ(at % (c.bytes >= ObjectHeap::kWholeLinesFrom ? ObjectHeap::kCacheLine : 16), 0u)
                << "block " << i << " of " << c.bytes;
            EXPECT_TRUE(Intact(blocks[i])) << "block " << i << " of " << c.bytes;
        }
        // Runs hand blocks out from their start: consecutive blocks of one run lie a step apart.
        EXPECT_EQ(blocks[1].bytes - blocks[0].bytes, c.step) << "blocks of " << c.bytes;
        for (const Block& block : blocks) heap.deallocate(block.bytes, block.size);
        EXPECT_EQ(heap.usage().blocks, 0u);
    }
}

// Each new run of a size starts its blocks a cache line further on, round through the room its blocks
// leave: the same field of objects in different runs falls in different sets of a cache.
TEST(ObjectHeap, RunsOfASizeStartTheirBlocksALineApartRound) {
    struct Case {
        size_t bytes;
        size_t perRun;  // blocks of a run
        size_t colours; // the room left, in lines, and one
    };
    // 10,560 bytes a block: 6 in 65,472 leave 2,112, 33 lines; 4,032: 16 leave 960, 15 lines; 16: none.
    const Case cases[] = {{10504, 6, 34}, {4000, 16, 16}, {16, 4092, 1}};
    for (const Case& c : cases) {
        ObjectHeap heap;
        std::vector<Block> blocks;
        const size_t runs = c.colours + 3;
        for (size_t i = 0; i < runs * c.perRun; ++i)
            blocks.push_back(Take(heap, c.bytes, static_cast<unsigned char>(i)));
        EXPECT_EQ(heap.usage().runs, runs) << "blocks of " << c.bytes;
        for (size_t r = 0; r < runs; ++r) {
            const auto offset = reinterpret_cast<uintptr_t>(blocks[r * c.perRun].bytes) & (ObjectHeap::kRunBytes - 1);
            EXPECT_EQ(offset, ObjectHeap::kCacheLine * (1 + r % c.colours)) << "run " << r << " of " << c.bytes;
        }
        for (const Block& block : blocks) {
            ASSERT_TRUE(Intact(block)) << "block of " << c.bytes;
            heap.deallocate(block.bytes, block.size);
        }
        EXPECT_EQ(heap.usage().runs, 0u);
    }
}

// Blocks bigger than the heap's largest come from the general heap, uncounted; a heap's emptied
// regions are kept up to their bound, and the regions beyond it go back.
TEST(ObjectHeap, LargeBlocksPassThroughAndEmptyRegionsGoBack) {
    ObjectHeap heap;
    void* large = heap.allocate(ObjectHeap::kLargestBlock + 1);
    std::memset(large, 1, ObjectHeap::kLargestBlock + 1);
    EXPECT_EQ(heap.usage().blocks, 0u);
    EXPECT_EQ(heap.usage().regions, 0u);
    heap.deallocate(large, ObjectHeap::kLargestBlock + 1);

    // Three regions more than are kept, filled with the largest blocks (three a run).
    const size_t perRegion = ObjectHeap::kRegionBytes / ObjectHeap::kRunBytes * 3;
    const size_t regions = ObjectHeap::kKeptEmptyRegions + 3;
    std::vector<void*> blocks;
    for (size_t i = 0; i < regions * perRegion; ++i) blocks.push_back(heap.allocate(ObjectHeap::kLargestBlock));
    EXPECT_EQ(heap.usage().regions, regions);
    for (void* block : blocks) heap.deallocate(block, ObjectHeap::kLargestBlock);
    EXPECT_EQ(heap.usage().regions, ObjectHeap::kKeptEmptyRegions);
    // The kept regions serve again.
    for (void*& block : blocks) block = heap.allocate(ObjectHeap::kLargestBlock);
    EXPECT_EQ(heap.usage().regions, regions);
    for (void* block : blocks) heap.deallocate(block, ObjectHeap::kLargestBlock);
    void* again = heap.allocate(64);
    EXPECT_EQ(heap.usage().regions, ObjectHeap::kKeptEmptyRegions);
    heap.deallocate(again, 64);
    heap.deallocate(nullptr, 64);
}

// Four threads make and free blocks at once: none is laid over another, the counts add up, and each
// thread's count of blocks given is its own.
TEST(ObjectHeap, ThreadsShareOneHeap) {
    ObjectHeap heap;
    constexpr int kThreads = 4, kBlocks = 4000;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    std::vector<uint64_t> given(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const uint64_t before = ObjectHeap::blocksGivenOnThisThread();
            std::mt19937 random(static_cast<unsigned>(t));
            std::vector<Block> blocks;
            for (int i = 0; i < kBlocks; ++i) {
                blocks.push_back(Take(heap, 16 + random() % 700, static_cast<unsigned char>(t * 50 + i)));
                if (random() % 3 == 0) {
                    const size_t k = random() % blocks.size();
                    failures[t] += !Intact(blocks[k]);
                    heap.deallocate(blocks[k].bytes, blocks[k].size);
                    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(k));
                }
            }
            for (const Block& block : blocks) {
                failures[t] += !Intact(block);
                heap.deallocate(block.bytes, block.size);
            }
            given[t] = ObjectHeap::blocksGivenOnThisThread() - before;
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
        EXPECT_EQ(given[t], static_cast<uint64_t>(kBlocks)) << "thread " << t;
    }
    EXPECT_EQ(heap.usage().blocks, 0u);
}

// Nodes of every kind come from the nodes' heap and go back to it with their own size, whatever type
// deletes them (under the address sanitizer they keep the general heap, where it watches them).
TEST(ObjectHeap, NodesLiveOnTheNodesHeap) {
    plat::core::PoolManager::drain();
    ObjectHeap& nodes = ObjectHeap::nodes();
    const size_t before = nodes.usage().blocks;
    std::vector<plat::scene::Node*> made;
    for (int i = 0; i < 50; ++i) {
        made.push_back(plat::scene::Node::create());
        made.push_back(plat::scene::Sprite::create());
    }
    for (plat::scene::Node* node : made) node->retain();
    plat::core::PoolManager::drain();
    EXPECT_EQ(nodes.usage().blocks - before, plat::scene::Node::kOnNodesHeap ? made.size() : 0u);
    for (plat::scene::Node* node : made) node->release();
    EXPECT_EQ(nodes.usage().blocks, before);

    // One aligned past the heap's 16 bytes keeps the general heap, and its alignment.
    struct alignas(128) Wide : plat::scene::Node {};
    auto* wide = new Wide;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 128, 0u);
    EXPECT_EQ(nodes.usage().blocks, before);
    wide->release();
}
