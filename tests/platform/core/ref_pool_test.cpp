#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ref.h"

using plat::core::PoolManager;
using plat::core::Ref;

namespace {

// An object that notes its number when it goes.
class Probe : public Ref {
public:
    Probe(std::vector<int>* gone, int number) : m_gone(gone), m_number(number) {}
    ~Probe() override { m_gone->push_back(m_number); }

private:
    std::vector<int>* m_gone;
    int m_number;
};

std::vector<int> Numbers(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(i);
    return numbers;
}

} // namespace

// A drain lets every object go once, in the order they were autoreleased, however many the pool holds
// (the drain reads ahead of the one it releases: the last few and a pool shorter than its reach too).
TEST(AutoreleasePool, ADrainReleasesEachObjectOnceInOrder) {
    PoolManager::drain();
    for (int count : {0, 1, 2, 7, 8, 9, 16, 17, 300}) {
        SCOPED_TRACE(count);
        std::vector<int> gone;
        for (int i = 0; i < count; ++i) (new Probe(&gone, i))->autorelease();
        EXPECT_EQ(PoolManager::pending(), static_cast<size_t>(count));
        PoolManager::drain();
        EXPECT_EQ(gone, Numbers(count));
        EXPECT_EQ(PoolManager::pending(), 0u);
    }
}

// The pool holds one reference per autorelease: an object held elsewhere, or autoreleased twice, stays
// until its last reference goes; one autoreleased while the pool drains waits for the next drain.
TEST(AutoreleasePool, ADrainDropsOnlyThePoolsReferences) {
    PoolManager::drain();
    std::vector<int> gone;
    std::vector<Probe*> held;
    for (int i = 0; i < 12; ++i) {
        auto* probe = new Probe(&gone, i);
        probe->autorelease();
        if (i % 3 == 0) {
            probe->retain();
            held.push_back(probe);
        }
        if (i % 4 == 1) {
            probe->retain();
            probe->autorelease();
        }
    }
    PoolManager::drain();
    EXPECT_EQ(gone, (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11})) << "1 and 5 go at their second entry";
    gone.clear();
    for (Probe* probe : held) probe->release();
    EXPECT_EQ(gone, (std::vector<int>{0, 3, 6, 9}));

    gone.clear();
    struct Later : Ref {
        explicit Later(std::vector<int>* gone) : m_gone(gone) {}
        // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): a failed allocation ends the test program
        ~Later() override { (new Probe(m_gone, 100))->autorelease(); }
        std::vector<int>* m_gone;
    };
    (new Later(&gone))->autorelease();
    PoolManager::drain();
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(PoolManager::pending(), 1u);
    PoolManager::drain();
    EXPECT_EQ(gone, (std::vector<int>{100}));
}
