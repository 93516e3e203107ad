/*
 * Checks the registry that maps content numbers to CContents objects: the first object registered
 * under a number stays, a number without one answers a shared empty object, and Update reaches the
 * registered ones.
 */
#include "shell/ContentsManager.h"

#include <gtest/gtest.h>

#include "core/Ar.h"
#include "pvp/ContentsSiege.h"

namespace {

class CountingContents : public CContents {
public:
    void OnUpdate(float dt) override {
        ++m_nUpdates;
        m_fLast = dt;
    }
    int m_nUpdates = 0;
    float m_fLast = 0.0f;
};

TEST(ContentsManager, RegistryKeepsTheFirstContentAndAnswersTheEmptyOneOtherwise) {
    CContentsManager::RegisterAllContents();
    CContentsManager* manager = CContentsManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetContents(12), CContentsSiege::GetInstance());

    EXPECT_EQ(manager->GetContents(7), &CContentsManager::m_emptyConents);
    CAr ar;
    manager->GetContents(7)->Serialize(nullptr, ar); // does nothing
    manager->GetContents(7)->UpdateZone(nullptr, 0.1f);
    EXPECT_EQ(ar.GetOffset(), 0u);

    // The manager is given plain pointers to these locals, so it is destroyed below while they
    // still exist.
    CountingContents first, second;
    manager->AddContents(7, &first);
    manager->AddContents(7, &second);
    manager->AddContents(12, &second); // the siege stays
    manager->AddContents(8, nullptr);  // nothing to register
    EXPECT_EQ(manager->GetContents(7), &first);
    EXPECT_EQ(manager->GetContents(12), CContentsSiege::GetInstance());
    EXPECT_EQ(manager->GetContents(8), &CContentsManager::m_emptyConents);

    manager->Update(0.25f);
    EXPECT_EQ(first.m_nUpdates, 1);
    EXPECT_FLOAT_EQ(first.m_fLast, 0.25f);
    // Both attempts to register it met a taken number, so no update reaches it.
    EXPECT_EQ(second.m_nUpdates, 0);
    CContentsManager::DestroyInstance();
}

} // namespace
