/*
 * Checks how the model manager turns a catalogue entry or a file name into a cached sprite pack,
 * and when it gives that pack up again. Each test writes a catalogue and a few packs to a
 * temporary folder, then loads, looks up, preloads or unloads through the manager. The pack's name
 * is the cache key, so the plain and the threaded loaders share one entry, and deleting a file
 * after the first load proves that a later call did not read it. With the load thread running, a
 * pack is usable before its sheet arrives, and UpdateLoadThread must be called until it does.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "shell/ModelId.h"
#include "support/SpriteDatWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/Wait.h"

using umbtest::SpriteDatModel;
using umbtest::SpriteDatMotion;
using umbtest::SpriteDatSpec;

namespace {

// Type 5 "mon": 0 goblin_00 with motions 1 walk, 2 attack, 3 fx/aura (full name); 1 solo_00 without
// motion slots; 2 hero.json, 3 boss.csb,x.json, 4 ghost.json (no info file), 5 ../../outside.bin,
// 6 /abs/pack (all full names).
SpriteDatSpec Catalogue() {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    umbtest::SpriteDatType mon;
    mon.nameId = catalogue.Text("mon");
    mon.index = 5;
    // The models use indexes 0 to 6 of these eight slots. Index 7 has a slot but no entry, and the
    // tests below use it as the model that does not exist.
    mon.modelSlots = 8;
    // The 4 is the number of motion slots, 0 to 3. Slot 0 stays empty, so the goblin has three
    // motions to load and not four.
    SpriteDatModel goblin = catalogue.Model(0, "goblin_00", false, 4);
    goblin.motions = {catalogue.Motion(1, "walk"), catalogue.Motion(2, "attack"), catalogue.Motion(3, "fx/aura", true)};
    mon.models.push_back(goblin);
    mon.models.push_back(catalogue.Model(1, "solo_00"));
    uint32_t index = 2;
    // The index goes up with each name from 2, so the order of this list fixes the numbers the
    // tests use: hero.json is 2, boss.csb,x.json is 3 and /abs/pack is 6.
    for (const char* name : {"hero.json", "boss.csb,x.json", "ghost.json", "../../outside", "/abs/pack"})
        mon.models.push_back(catalogue.Model(index++, name, true));
    catalogue.types.push_back(mon);
    return catalogue;
}

// The set-up leaves a loaded catalogue and an empty cache. Tests write the packs they need
// afterwards, which works because loading the catalogue does not read them.
class ModelPackCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        CSprPack::StaticConstructor();
        // The log is shared by the whole process. It is cleared here so that Logged() cannot find
        // a message from an earlier test.
        plat::core::Log::clear();
        m_dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(Catalogue()));
        m_models = CModelManager2D::GetInstance();
        m_models->SetFileName("configure/sprite.dat");
        ASSERT_TRUE(m_models->Load());
    }
    void TearDown() override {
        // The order is the reverse of use: the manager drops its packs, then the load thread
        // stops, then the static state of the packs goes. DeleteLoadThread is called after each
        // test, also after those that never created a thread.
        CModelManager2D::DestroyInstance();
        CSprPack::DeleteLoadThread();
        CSprPack::StaticDestructor();
        plat::files::FileUtils::destroyInstance();
    }
    void WritePack(const std::string& name, int frames = 4) {
        m_dir.write("sprite/" + name, umbtest::BuildSprPack(umbtest::GridSprPack(frames, 1, 64)));
    }
    void RemovePack(const std::string& name) { std::filesystem::remove(m_dir.file("sprite/" + name)); }
    static bool Logged(const std::string& text) { return plat::core::Log::contains("QUORINHALLS", text); }

    umbtest::TempDir m_dir;
    CModelManager2D* m_models = nullptr;
};

// The model's cache key is put together from the type, model and motion names: type 5, model 0,
// motion 1 is mon_goblin_00_walk.bin.
TEST_F(ModelPackCacheTest, OneModelNameIsOnePackReadOnce) {
    WritePack("mon_goblin_00_walk.bin", 4);
    CSprPack* pack = m_models->LoadSprPack(5, 0, 1, -1, -1);
    ASSERT_NE(pack, nullptr);
    // The loader returns the pointer without a reference for the caller. Code that keeps the pack
    // must retain it, or an unload can take it away.
    EXPECT_EQ(pack->getReferenceCount(), 1u) << "the cache's own reference";
    EXPECT_EQ(pack->m_nModelType, 5);
    EXPECT_EQ(pack->m_nModelIndex, 0);
    EXPECT_EQ(pack->m_nMotion, 1);

    RemovePack("mon_goblin_00_walk.bin"); // a second read would fail now
    EXPECT_EQ(m_models->LoadSprPack(5, 0, 1, -1, -1), pack);
    EXPECT_EQ(m_models->LoadSprPackByThread(5, 0, 1, -1, -1), pack);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 1, -1, -1), pack);
    EXPECT_EQ(m_models->GetSprite(5, 0, 1, 0), pack->GetAt(0));
    EXPECT_EQ(m_models->GetSprite(5, 0, 1, 4), nullptr) << "index equal to the frame count";
    EXPECT_EQ(m_models->GetCachedPackCount(), 1);

    // A missing file caches nothing; a model without a name loads nothing.
    EXPECT_EQ(m_models->LoadSprPack(5, 0, 2, -1, -1), nullptr);
    EXPECT_EQ(m_models->LoadSprPack(5, 7, 0, -1, -1), nullptr);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), nullptr);
    EXPECT_EQ(m_models->GetCachedPackCount(), 1);
}

// All these models read sprite/format.bin, then overwrite the frame of their own copy with the
// values of their info file. The pack keeps the generic file's name although it is cached under
// the model's.
TEST_F(ModelPackCacheTest, ScenesAndSkeletonsGetTheGenericPackWithTheirInfoFrame) {
    WritePack("format.bin", 1);
    m_dir.write("sprite/spine/hero.info", "duration 0.75\nsize 100 200\nanchor 0.5 0.25\nheight 90\n");
    m_dir.write("sprite/csb/boss.info", "size 30 40\n");
    m_dir.write("sprite/spine/boss.info", "size 1 1\n");

    CSprPack* hero = m_models->LoadSprPack(5, 2, 0, -1, -1);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetName(), "sprite/format.bin");
    EXPECT_FLOAT_EQ(hero->m_fDuration, 0.75f);
    EXPECT_EQ(hero->GetAt(0)->GetOrgSpr()->m_nWidth, 100);
    EXPECT_EQ(hero->GetAt(0)->GetOrgSpr()->m_nHeight, 200);
    EXPECT_FLOAT_EQ(hero->GetAt(0)->GetAnchor().y, 0.25f);
    EXPECT_EQ(hero->GetAt(0)->m_wHeight, 90);
    EXPECT_EQ(m_models->LookupSprPack(5, 2, 0, -1, -1), hero) << "cached under hero.json.bin";

    // ".csb" wins over ".json": the studio-scene folder.
    CSprPack* boss = m_models->LoadSprPack(5, 3, 0, -1, -1);
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(boss, hero) << "each model has its own copy";
    // The two boss.info files differ in size on purpose: 30 wide comes from the csb folder, 1
    // would have come from the spine folder.
    EXPECT_EQ(boss->GetAt(0)->GetOrgSpr()->m_nWidth, 30);
    // Reading the boss's info must not reach the hero's frame, as it would if both used one
    // generic pack.
    EXPECT_EQ(hero->GetAt(0)->GetOrgSpr()->m_nWidth, 100);

    // No info file: the generic frame stays.
    CSprPack* ghost = m_models->LoadSprPack(5, 4, 0, -1, -1);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetAt(0)->GetOrgSpr()->m_nWidth, 16);
    EXPECT_TRUE(Logged("ghost.info cannot be read"));
}

TEST_F(ModelPackCacheTest, NamesThatLeaveTheSpriteFolderAreRefused) {
    WritePack("ok.bin");
    // A real pack lies just outside the sprite folder, so a null for "../outside.bin" comes from
    // the refusal and not from a missing file.
    m_dir.write("outside.bin", umbtest::BuildSprPack(umbtest::GridSprPack(1, 1, 16)));
    EXPECT_EQ(m_models->LoadSprPack(5, 5, 0, -1, -1), nullptr);
    EXPECT_TRUE(Logged("\"../../outside.bin\" is not a path under its folder: refused"));
    EXPECT_EQ(m_models->LoadSprPack(5, 6, 0, -1, -1), nullptr);
    // The third name climbs out only after entering a folder, so checking how a name begins would
    // not be enough. An empty name is refused as well.
    for (const char* name : {"../outside.bin", "a/../../outside.bin", "/outside.bin", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_models->LoadSprPackWithFileName(name, false, false), nullptr);
        EXPECT_EQ(m_models->LoadSprPackWithFileNameByThread(name, true, false), nullptr);
    }
    EXPECT_EQ(m_models->GetCachedPackCount(), 0);
    // The same call with a plain name succeeds, so the nulls above are due to the names.
    EXPECT_NE(m_models->LoadSprPackWithFileName("ok.bin", false, false), nullptr);
}

// The second argument says where the name starts: false puts "sprite/" in front, true takes it
// from the resource root. The key is the name before that step, so the two spellings of one file
// are two entries.
TEST_F(ModelPackCacheTest, FileNamePacksAreKeyedByTheNameAsGiven) {
    WritePack("ui/a.bin");
    m_dir.write("interface/b.bin", umbtest::BuildSprPack(umbtest::GridSprPack(2, 1, 32)));
    CSprPack* a = m_models->LoadSprPackWithFileName("ui/a.bin", false, false);
    CSprPack* b = m_models->LoadSprPackWithFileName("interface/b.bin", true, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetName(), "sprite/ui/a.bin");
    EXPECT_EQ(b->GetName(), "interface/b.bin");
    RemovePack("ui/a.bin");
    // The file is gone by now, so only the cache can answer, and the threaded loader finds what
    // the plain one stored.
    EXPECT_EQ(m_models->LoadSprPackWithFileNameByThread("ui/a.bin", false, false), a);
    EXPECT_EQ(m_models->LoadSprPackWithFileName("sprite/ui/a.bin", true, false), nullptr)
        << "another name is another key: the removed file is read again";
}

TEST_F(ModelPackCacheTest, LoadedOnlyOnceEveryCachedPackHasItsSheet) {
    // The placeholder is drawn until the real sheet arrives, so it is written before the thread is
    // started.
    umbtest::WritePlaceholder(m_dir.path());
    CSprPack::CreateLoadThread();
    WritePack("mon_goblin_00_walk.bin");
    WritePack("mon_goblin_00_attack.bin");
    WritePack("mon_solo_00.bin");
    // The thread's finished work is taken over in UpdateLoadThread, on this thread. Waiting
    // without calling it would never see the model become loaded, so each poll does both.
    auto drained = [this](int index) {
        return umbtest::waitUntil([&] {
            CSprPack::UpdateLoadThread();
            return m_models->IsLoadedSprPack(5, index);
        });
    };

    // A model with no cached pack counts as not loaded. "Nothing is outstanding" is not enough for
    // a yes.
    EXPECT_FALSE(m_models->IsLoadedSprPack(5, 0)) << "nothing cached";
    EXPECT_FALSE(m_models->IsLoadedSprPack(5, 7)) << "no such model";
    CSprPack* walk = m_models->LoadSprPackByThread(5, 0, 1, -1, -1);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetFrameCount(), 4) << "usable at once";
    EXPECT_FALSE(walk->IsLoadedTexture());
    EXPECT_FALSE(m_models->IsLoadedSprPack(5, 0)) << "the placeholder is still the texture";
    ASSERT_TRUE(drained(0));

    ASSERT_NE(m_models->LoadSprPackByThread(5, 0, 2, -1, -1), nullptr);
    // The answer covers all the cached motions of the model, so it can go back from true to false
    // when another motion is requested.
    EXPECT_FALSE(m_models->IsLoadedSprPack(5, 0)) << "one of the two is still a placeholder";
    ASSERT_TRUE(drained(0));

    // A model without motion slots is its own pack.
    ASSERT_NE(m_models->LoadSprPackByThread(5, 1, -1, -1, -1), nullptr);
    EXPECT_FALSE(m_models->IsLoadedSprPack(5, 1));
    ASSERT_TRUE(drained(1));
}

// The goblin has motions in three slots and gets three packs; its empty slot 0 adds none. The solo
// model has no motion slots and gets the one pack named after the model.
TEST_F(ModelPackCacheTest, PreloadLoadsEveryMotionOrTheModelAlone) {
    WritePack("mon_goblin_00_walk.bin");
    WritePack("mon_goblin_00_attack.bin");
    WritePack("fx/aura.bin");
    WritePack("mon_solo_00.bin");
    m_models->PreloadSprPack(5, 0, -1, -1);
    EXPECT_NE(m_models->LookupSprPack(5, 0, 1, -1, -1), nullptr);
    EXPECT_NE(m_models->LookupSprPack(5, 0, 2, -1, -1), nullptr);
    EXPECT_NE(m_models->LookupSprPack(5, 0, 3, -1, -1), nullptr);
    EXPECT_EQ(m_models->GetCachedPackCount(), 3);

    // Parts and tag do not reach a model without motion slots.
    m_models->PreloadSprPackByThread(5, 1, 3, 4);
    // The preload was asked for with 3 and 4, yet the pack is found under -1 and -1.
    EXPECT_NE(m_models->LookupSprPack(5, 1, -1, -1, -1), nullptr);
    m_models->PreloadSprPack(5, 7, -1, -1);
    // Three goblin packs and one solo pack make four; the preload of the missing model 7 added
    // nothing.
    EXPECT_EQ(m_models->GetCachedPackCount(), 4);
}

// A pack stays if its name is listed or if someone besides the cache holds a reference. The walk
// is kept by its reference, the attack by its name, and the solo pack has neither.
TEST_F(ModelPackCacheTest, UnloadingKeepsListedPacksAndPacksHeldElsewhere) {
    for (const char* name : {"mon_goblin_00_walk.bin", "mon_goblin_00_attack.bin", "mon_solo_00.bin"}) WritePack(name);
    CSprPack* walk = m_models->LoadSprPack(5, 0, 1, -1, -1);
    CSprPack* attack = m_models->LoadSprPack(5, 0, 2, -1, -1);
    ASSERT_NE(m_models->LoadSprPack(5, 1, 0, -1, -1), nullptr);
    walk->retain(); // a node shows it

    m_models->UnloadSprPackWithExcludeVector({"mon_goblin_00_attack.bin"});
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 1, -1, -1), walk);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), attack);
    EXPECT_EQ(m_models->LookupSprPack(5, 1, 0, -1, -1), nullptr);

    m_models->UnloadSprPackWithExcludeVector({});
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 1, -1, -1), walk);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), nullptr);
    // One reference is the cache's and one the test's. An unload that spares a pack must leave the
    // cache's reference in place, and only after the release below does the next unload drop it.
    EXPECT_EQ(walk->getReferenceCount(), 2u);
    walk->release();
    m_models->UnloadSprPackWithExcludeVector({});
    EXPECT_EQ(m_models->GetCachedPackCount(), 0);
}

// A pack is looked for under the name the catalogue gives now: one not loaded yet is found once it
// is, a catalogue read anew renames the pack, and a cache emptied forgets it.
TEST_F(ModelPackCacheTest, APackIsLookedForUnderTheNameTheCatalogueGivesNow) {
    WritePack("mon_goblin_00_walk.bin");
    CSprPack* walk = m_models->LoadSprPack(5, 0, 1, -1, -1);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(m_models->LoadSprPackByThread(5, 0, 1, -1, -1), walk);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 1, -1, -1), walk);

    // The failed lookup must not be remembered, or the attack would stay missing after it has been
    // loaded below.
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), nullptr) << "the attack is not loaded yet";
    WritePack("mon_goblin_00_attack.bin");
    CSprPack* attack = m_models->LoadSprPack(5, 0, 2, -1, -1);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), attack) << "found once loaded";

    // The walk becomes a run: the walk's pack stays cached under its old name only.
    SpriteDatSpec catalogue = Catalogue();
    // Only the first motion of the goblin is renamed. Its number stays 1, so the same call now
    // leads to another name while motion 2 keeps its pack.
    catalogue.types[0].models[0].motions[0] = catalogue.Motion(1, "run");
    m_dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
    ASSERT_TRUE(m_models->Load());
    // The walk's pack is still in the cache here. A null shows that the lookup goes by the new
    // name and does not reuse the pack it found for these numbers before.
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 1, -1, -1), nullptr);
    WritePack("mon_goblin_00_run.bin");
    CSprPack* run = m_models->LoadSprPack(5, 0, 1, -1, -1);
    ASSERT_NE(run, nullptr);
    EXPECT_NE(run, walk);
    EXPECT_NE(run->GetName().find("mon_goblin_00_run"), std::string::npos) << run->GetName();
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), attack) << "the attack keeps its name";
    EXPECT_EQ(m_models->LoadSprPackWithFileName("mon_goblin_00_walk.bin", false, true), walk) << "still cached";

    m_models->UnloadSprPackWithExcludeVector({});
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 1, -1, -1), nullptr);
    EXPECT_EQ(m_models->LookupSprPack(5, 0, 2, -1, -1), nullptr);
    EXPECT_EQ(m_models->GetCachedPackCount(), 0);
}

// An id stands for a whole model, so the goblin's one id yields its three motion files, with
// fx/aura kept as a full name. The third value of the second id ends up in the name: 1 gives
// mon_solo_01, where -1 gave mon_solo_00. The unknown type 9 and the unknown model 7 add no name.
TEST_F(ModelPackCacheTest, ExcludeNamesListEveryMotionPackOfTheListedModels) {
    std::set<std::string> names;
    m_models->GetExcludeNameVector({MakeModelId(5, 0, -1, -1), MakeModelId(5, 1, 1, -1), MakeModelId(5, 2, -1, -1),
                                    MakeModelId(9, 0, -1, -1), MakeModelId(5, 7, -1, -1)},
                                   names);
    const std::set<std::string> expected = {"mon_goblin_00_walk.bin", "mon_goblin_00_attack.bin", "fx/aura.bin",
                                            "mon_solo_01.bin", "mon_hero.json.bin"};
    EXPECT_EQ(names, expected);
}

} // namespace
