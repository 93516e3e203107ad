#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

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

// Hundreds of controls registered, some replaced and some removed: every id finds what the walk in id
// order shows, and a removed or never registered id finds nothing.
TEST_F(IdRegistryTest, LookUpsAndTheWalkInIdOrderAgreeAsControlsComeAndGo) {
    std::vector<std::unique_ptr<CCtrl2D>> controls;
    // Ids spread high and low (0x7000 players, 100.. monsters, a 32-bit top id), most rising.
    std::vector<unsigned> ids;
    for (unsigned i = 0; i < 300; ++i) ids.push_back(100 + i * 7);
    ids.push_back(0x7000);
    ids.push_back(0xFFFFFFFFu);
    // Some below the highest held, after it: they go into the middle of the walk.
    ids.push_back(50);
    ids.push_back(0x6FFF);
    ids.push_back(104);
    for (unsigned id : ids) {
        controls.push_back(std::make_unique<CCtrl2D>());
        controls.back()->SetId(id);
        this->ids().Add(controls.back().get());
    }
    // A later control takes every fifth id; every third id leaves.
    std::map<unsigned, CCtrl2D*> expected;
    for (size_t i = 0; i < ids.size(); ++i) expected[ids[i]] = controls[i].get();
    for (size_t i = 0; i < ids.size(); i += 5) {
        controls.push_back(std::make_unique<CCtrl2D>());
        controls.back()->SetId(ids[i]);
        this->ids().Add(controls.back().get());
        expected[ids[i]] = controls.back().get();
    }
    for (size_t i = 0; i < ids.size(); i += 3) {
        EXPECT_TRUE(this->ids().RemoveKey(ids[i]));
        expected.erase(ids[i]);
    }
    ASSERT_EQ(this->ids().size(), expected.size());
    auto walked = this->ids().begin();
    for (const auto& [id, ctrl] : expected) {
        EXPECT_EQ(this->ids().GetObj(id), ctrl) << id;
        ASSERT_NE(walked, this->ids().end());
        EXPECT_EQ(walked->first, id);
        EXPECT_EQ(walked->second, ctrl);
        ++walked;
    }
    for (size_t i = 0; i < ids.size(); i += 3) EXPECT_EQ(this->ids().GetObj(ids[i]), nullptr) << ids[i];
    for (unsigned long id : {0ul, 99ul, 101ul, 0x100000064ul}) EXPECT_EQ(this->ids().GetObj(id), nullptr) << id;
    this->ids().RemoveAll();
    EXPECT_TRUE(this->ids().empty());
    for (unsigned id : ids) EXPECT_EQ(this->ids().GetObj(id), nullptr) << id;
    // Filled again after emptying, it finds the new entries.
    this->ids().Add(controls[1].get());
    EXPECT_EQ(this->ids().GetObj(ids[1]), controls[1].get());
    this->ids().RemoveAll();
}

// A walk in id order made between changes shows each change: an id added below the others, a control
// taking an id's place, an id removed, all removed.
TEST_F(IdRegistryTest, EachWalkInIdOrderShowsTheChangesBeforeIt) {
    CCtrl2D a, b, c, later;
    a.SetId(30), b.SetId(10), c.SetId(20), later.SetId(20);
    const auto walk = [this] {
        std::vector<std::pair<unsigned long, CCtrl2D*>> entries;
        for (const auto& [id, ctrl] : ids()) entries.emplace_back(id, ctrl);
        return entries;
    };
    using Entries = std::vector<std::pair<unsigned long, CCtrl2D*>>;
    EXPECT_EQ(walk(), Entries{});
    ids().Add(&a);
    EXPECT_EQ(walk(), (Entries{{30, &a}}));
    ids().Add(&b);
    ids().Add(&c);
    EXPECT_EQ(walk(), (Entries{{10, &b}, {20, &c}, {30, &a}})) << "added below the highest";
    ids().Add(&later);
    EXPECT_EQ(walk(), (Entries{{10, &b}, {20, &later}, {30, &a}})) << "a control takes an id's place";
    EXPECT_TRUE(ids().RemoveKey(10));
    EXPECT_EQ(walk(), (Entries{{20, &later}, {30, &a}})) << "removed";
    EXPECT_FALSE(ids().RemoveKey(0x100000014ul)) << "a wider number names no 32-bit id";
    EXPECT_EQ(walk(), (Entries{{20, &later}, {30, &a}}));
    ids().RemoveAll();
    EXPECT_EQ(walk(), Entries{});
    ids().Add(&b);
    EXPECT_EQ(walk(), (Entries{{10, &b}})) << "filled again after emptying";
    ids().RemoveAll();
}

// A kept look-up answers what the registry answers after every kind of change: an entry added,
// replaced by another control, removed, all removed, the registry let go and another made.
TEST_F(IdRegistryTest, AKeptLookUpAnswersAsTheRegistryAfterEveryChange) {
    CCtrl2D first, second;
    first.SetId(7);
    second.SetId(7);
    CIdMemo memo;
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"nothing registered", [] {}},
        {"added", [&] { ids().Add(&first); }},
        {"asked again", [] {}},
        {"replaced", [&] { ids().Add(&second); }},
        {"removed", [&] { ids().RemoveKey(7); }},
        {"added back", [&] { ids().Add(&first); }},
        {"all removed", [&] { ids().RemoveAll(); }},
        {"added after", [&] { ids().Add(&second); }},
        {"registry let go", [] { CIdMgr::DestroyInstance(); }},
        {"a new registry holds it", [&] { ids().Add(&first); }},
        {"another id removed", [&] { ids().RemoveKey(8); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        const CIdMgr* registry = CIdMgr::m_pInstance;
        CCtrl2D* const now = registry ? registry->GetObj(7) : nullptr;
        EXPECT_EQ(memo.GetObj(7), now);
        EXPECT_EQ(memo.GetObj(7), now);
        EXPECT_EQ(memo.GetLastId(), 7u);
        EXPECT_EQ(memo.GetLastObj(), now);
    }
    EXPECT_EQ(memo.GetObj(0), nullptr);
}
