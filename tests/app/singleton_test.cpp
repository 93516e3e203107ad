#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;

} // namespace

// A plain singleton whose destructor is private, as most managers' are, and looks at its own pointer.
class CPlainOne {
public:
    static CPlainOne* GetInstance();
    static void DestroyInstance();
    static CPlainOne* m_pInstance;
    int m_nSerial = 0;

private:
    CPlainOne() : m_nSerial(++s_nMade) {}
    ~CPlainOne() { g_log.push_back(m_pInstance ? "plain sees itself" : "plain gone"); }
    static inline int s_nMade = 0;
};
CPlainOne* CPlainOne::m_pInstance = nullptr;
IMPLEMENT_SINGLETON(CPlainOne)

// Two singletons made only by the order test: the registry holds nothing of them before it.
class COrderA {
public:
    static COrderA* GetInstance();
    static void DestroyInstance();
    static COrderA* m_pInstance;
    ~COrderA() { g_log.push_back("A gone"); }
};
COrderA* COrderA::m_pInstance = nullptr;
IMPLEMENT_SINGLETON(COrderA)

class COrderB {
public:
    static COrderB* GetInstance();
    static void DestroyInstance();
    static COrderB* m_pInstance;
    ~COrderB() { g_log.push_back("B gone"); }
};
COrderB* COrderB::m_pInstance = nullptr;
IMPLEMENT_SINGLETON(COrderB)

// A singleton also kept in its global pointer.
class CMirrored {
public:
    static CMirrored* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();
    static CMirrored* m_pInstance;
};
extern CMirrored* CMirroredInstance;
IMPLEMENT_SINGLETON_WITH_GLOBAL(CMirrored)

// A reference-counted node: DestroyInstance drops its reference.
class CCountedNode {
public:
    static CCountedNode* GetInstance();
    static void DestroyInstance();
    static CCountedNode* m_pInstance;
    void release() {
        g_log.push_back("node released");
        delete this;
    }
};
CCountedNode* CCountedNode::m_pInstance = nullptr;
IMPLEMENT_SINGLETON_NODE(CCountedNode)

TEST(Singleton, MadeOnceThenAnewAfterItsTeardown) {
    g_log.clear();
    CPlainOne* first = CPlainOne::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CPlainOne::GetInstance(), first);
    const int serial = first->m_nSerial;

    CPlainOne::DestroyInstance();
    EXPECT_EQ(CPlainOne::m_pInstance, nullptr);
    // The destructor runs once the pointer is cleared: nothing it calls reaches a half-destroyed instance.
    EXPECT_EQ(g_log, std::vector<std::string>{"plain gone"});
    CPlainOne::DestroyInstance(); // a second teardown finds nothing

    CPlainOne* second = CPlainOne::GetInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_nSerial, serial + 1);
    CPlainOne::DestroyInstance();
}

TEST(Singleton, TheRegistryTearsDownInTheOrderOfFirstUse) {
    COrderB::GetInstance();
    COrderA::GetInstance();
    COrderB::GetInstance(); // used again: its place stays the first
    g_log.clear();
    DestroyAllocInstances();
    std::vector<std::string> order;
    for (const std::string& line : g_log)
        if (line == "A gone" || line == "B gone") order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"B gone", "A gone"}));
    EXPECT_EQ(COrderA::m_pInstance, nullptr);
    EXPECT_EQ(COrderB::m_pInstance, nullptr);
}

TEST(Singleton, TheGlobalPointerFollowsTheInstance) {
    CMirrored* made = CMirrored::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CMirroredInstance, made);

    // ClearInstance lets go of both pointers and leaves the instance to its holder.
    CMirrored::ClearInstance();
    EXPECT_EQ(CMirrored::m_pInstance, nullptr);
    EXPECT_EQ(CMirroredInstance, nullptr);
    delete made;

    CMirrored::GetInstance();
    CMirrored::DestroyInstance();
    EXPECT_EQ(CMirrored::m_pInstance, nullptr);
    EXPECT_EQ(CMirroredInstance, nullptr);
}

TEST(Singleton, ANodeIsReleasedNotDeleted) {
    g_log.clear();
    ASSERT_NE(CCountedNode::GetInstance(), nullptr);
    CCountedNode::DestroyInstance();
    CCountedNode::DestroyInstance();
    EXPECT_EQ(g_log, std::vector<std::string>{"node released"});
    EXPECT_EQ(CCountedNode::m_pInstance, nullptr);
}
