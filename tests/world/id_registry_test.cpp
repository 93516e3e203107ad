#include <gtest/gtest.h>

#include "world/Ctrl2D.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

struct IdRegistryTest : ::testing::Test {
    void TearDown() override { CIdMgr::DestroyInstance(); }
    CIdMgr& ids() { return *CIdMgr::GetInstance(); }
};

} // namespace

TEST_F(IdRegistryTest, IdZeroIsNeverRegistered) {
    CCtrl2D ctrl;
    EXPECT_TRUE(ids().Add(&ctrl));
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(ids().RemoveKey(0));
}

TEST_F(IdRegistryTest, ALaterControlTakesTheId) {
    CCtrl2D first, second;
    first.SetId(7);
    second.SetId(7);
    ids().Add(&first);
    ids().Add(&second);
    EXPECT_EQ(ids().GetObj(7), &second);
    EXPECT_EQ(first.GetId(), 7u) << "the first keeps its number";
    EXPECT_TRUE(ids().RemoveKey(7));
    EXPECT_FALSE(ids().RemoveKey(7));
}

TEST_F(IdRegistryTest, MoverAndUserLookupsByClassType) {
    CCtrl2D item(OBJTYPE_ITEMRES);
    CMover2D monster;
    CUser2D player;
    item.SetId(1), monster.SetId(2), player.SetId(3);
    for (CCtrl2D* c : {&item, static_cast<CCtrl2D*>(&monster), static_cast<CCtrl2D*>(&player)}) ids().Add(c);
    EXPECT_EQ(ids().GetMover(1), nullptr);
    EXPECT_EQ(ids().GetMover(2), &monster);
    EXPECT_EQ(ids().GetUser(2), nullptr);
    EXPECT_EQ(ids().GetUser(3), &player);
    ids().RemoveAll();
    EXPECT_EQ(ids().GetObj(3), nullptr);
    EXPECT_EQ(player.GetId(), 3u) << "controls keep their ids";
}

TEST_F(IdRegistryTest, AControlLeavesTheRegistryWhenUnregisteredOrGone) {
    CCtrl2D kept;
    kept.SetId(5);
    kept.AddToGlobalId();
    EXPECT_TRUE(kept.RemoveGlobalId());
    EXPECT_EQ(kept.GetId(), 0u);
    EXPECT_FALSE(kept.RemoveGlobalId()) << "a second call does nothing";
    {
        CCtrl2D gone;
        gone.SetId(6);
        gone.AddToGlobalId();
        EXPECT_EQ(ids().GetObj(6), &gone);
    }
    EXPECT_EQ(ids().GetObj(6), nullptr);
}
