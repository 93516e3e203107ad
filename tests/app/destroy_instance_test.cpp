#include "core/DestroyInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// A singleton in the shape every manager has: GetInstance registers the destroyer on creation.
template <int Tag> struct CTestSingleton {
    static CTestSingleton* m_pInstance;
    static std::vector<std::string>* m_pLog;
    static CTestSingleton* GetInstance() {
        if (!m_pInstance) {
            m_pInstance = new CTestSingleton;
            AddDestroyInstance(&CTestSingleton::DestroyInstance);
        }
        return m_pInstance;
    }
    static void DestroyInstance() {
        if (m_pInstance && m_pLog) m_pLog->push_back("destroy " + std::to_string(Tag));
        delete m_pInstance;
        m_pInstance = nullptr;
    }
};
template <int Tag> CTestSingleton<Tag>* CTestSingleton<Tag>::m_pInstance = nullptr;
template <int Tag> std::vector<std::string>* CTestSingleton<Tag>::m_pLog = nullptr;

TEST(DestroyInstance, RunsInRegistrationOrderAndSkipsWhatIsGone) {
    std::vector<std::string> log;
    CTestSingleton<1>::m_pLog = CTestSingleton<2>::m_pLog = CTestSingleton<3>::m_pLog = &log;
    AddDestroyInstance(std::function<void()>()); // an empty destroyer is not kept
    CTestSingleton<1>::GetInstance();
    CTestSingleton<2>::GetInstance();
    CTestSingleton<3>::GetInstance();
    CTestSingleton<2>::DestroyInstance(); // gone before shutdown
    log.clear();

    DestroyAllocInstances();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 1", "destroy 3"}));

    // A second run finds every pointer null.
    log.clear();
    DestroyAllocInstances();
    EXPECT_TRUE(log.empty());
}

// Tears down one singleton and, as some managers do, makes another on the way out.
struct CChainSingleton {
    static CChainSingleton* m_pInstance;
    static std::vector<std::string>* m_pLog;
    static void DestroyInstance() {
        if (!m_pInstance) return;
        m_pLog->push_back("destroy chain");
        delete m_pInstance;
        m_pInstance = nullptr;
        CTestSingleton<4>::GetInstance(); // registers while the registry runs
    }
};
CChainSingleton* CChainSingleton::m_pInstance = nullptr;
std::vector<std::string>* CChainSingleton::m_pLog = nullptr;

TEST(DestroyInstance, ADestroyerMayCreateAnotherSingleton) {
    std::vector<std::string> log;
    CChainSingleton::m_pLog = &log;
    CTestSingleton<4>::m_pLog = &log;
    CChainSingleton::m_pInstance = new CChainSingleton;
    AddDestroyInstance(&CChainSingleton::DestroyInstance);

    DestroyAllocInstances(); // would deadlock if the list were locked while destroyers run
    EXPECT_EQ(log, (std::vector<std::string>{"destroy chain", "destroy 4"}));
    EXPECT_EQ(CTestSingleton<4>::m_pInstance, nullptr);
}

TEST(DestroyInstance, RegistrationsFromManyThreadsAreAllKept) {
    // Static: the registry outlives the test and may be run again by a later one.
    static std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) AddDestroyInstance([] { ++calls; });
        });
    for (auto& thread : threads) thread.join();
    DestroyAllocInstances();
    EXPECT_EQ(calls.load(), 800);
}

} // namespace
