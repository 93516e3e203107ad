/*
 * Checks how CreateShaderImg picks a shader effect for a zone tile. It looks up the tile's index
 * in the tables of normal, specular and mask maps, and the maps found there, together with the
 * zone's instance type, decide the program, its defines and the uniforms. Tiles with the same
 * choice share one program from the cache but have their own state. The zone must be the world's
 * active one and the environment effect switched on before a tile is made; otherwise the choice
 * comes out differently.
 */
#include "render/ShaderImg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "shell/ClientOption.h"
#include "support/Golden.h"
#include "support/HostScene.h"
#include "support/SpriteFixtures.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using plat::gfx::Texture2D;

// Tiles made as the zone renderer makes them, over painted maps, in a zone of a chosen instance type.
class TileEffectTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        // (128, 128, 255) is the usual colour of a flat normal map, a normal pointing straight out
        // of the surface.
        auto flat = [](int, int) { return plat::core::Color4B(128, 128, 255, 255); };
        m_base = umbtest::paintedTexture(4, 4, flat);
        m_map = umbtest::paintedTexture(4, 4, flat);
        CWorld::GetInstance()->SetActZone(&m_zone);
        // Any tile test but the one for plain tiles needs the effect on; that test sets 0 itself.
        CClientOption::GetInstance()->m_nEnvEffect = 2;
    }
    void TearDown() override {
        // The zone is a member of the fixture, so the world must let go of it before it is
        // destroyed.
        CWorld::GetInstance()->SetActZone(nullptr);
        m_base->release();
        m_map->release();
        HostSceneTest::TearDown();
    }
    // Tables of `size` entries; the layers given hold the map at every entry.
    void Tables(bool normal, bool spec, bool mask, size_t size = 4) {
        // Every table is emptied first, so no map is left over from the case before. Slot 1 is the
        // normal map, 2 the specular and 3 the mask; slot 0 stays without maps.
        for (auto& table : m_tables) table.assign(size, nullptr);
        if (normal) m_tables[1].assign(size, m_map);
        if (spec) m_tables[2].assign(size, m_map);
        if (mask) m_tables[3].assign(size, m_map);
    }
    // The program key of the tile's effect, "" for a tile without one ("plain" for a plain sprite).
    static std::string KeyOf(plat::scene::Sprite* sprite) {
        auto* tile = dynamic_cast<cShaderSprite*>(sprite);
        if (!tile) return "plain";
        if (!tile->GetShaderEff()) return "";
        return tile->GetShaderEff()->getGLProgramState()->getGLProgram()->getKey();
    }
    static float DiffuseOf(plat::scene::Sprite* sprite) {
        const auto* value = sprite->getGLProgramState()->value("_diffuse");
        // -1 marks an unset uniform; no case expects it, so a missing value fails the comparison.
        return value ? value->v[0] : -1;
    }

    CZone2D m_zone;
    Texture2D* m_base = nullptr;
    Texture2D* m_map = nullptr;
    std::vector<Texture2D*> m_tables[4];
};

TEST_F(TileEffectTest, TheMapsChooseTheEffect) {
    struct Case {
        const char* label;
        bool normal, spec, mask;
        int instance;
        const char* key;
        float diffuse;
    };
    // Four combinations have an effect of their own: all three maps, normal with specular,
    // specular alone and mask alone. The others fall back to the base, even when two maps are
    // present. The instance type then changes details: 25 swaps water for lava, and 27 lowers the
    // diffuse from 9 to 1. A key is the source followed by its defines, joined with plus signs.
    const Case cases[] = {
        {"all three maps: water with the maps", true, true, true, 0, "Tile:water+USE_WATER+NOR_USE_TEX", 9},
        {"normal and specular", true, true, false, 0, "Tile:normalMap", 9},
        {"specular alone", false, true, false, 0, "Tile:normalMap+SPE_USE_TEX", 9},
        {"mask alone: water, flat normal", false, false, true, 0, "Tile:water+USE_WATER", 9},
        {"normal and mask, no specular: the base", true, false, true, 0, "Tile:normalMap+NON_USE_TEX", 9},
        {"normal alone: the base", true, false, false, 0, "Tile:normalMap+NON_USE_TEX", 9},
        {"specular and mask: the base", false, true, true, 0, "Tile:normalMap+NON_USE_TEX", 9},
        {"no map: the base", false, false, false, 0, "Tile:normalMap+NON_USE_TEX", 9},
        {"mask in a hell garden: lava", false, false, true, 25, "Tile:water+USE_LAVA", 9},
        {"all maps in a hell garden: lava with the maps", true, true, true, 25, "Tile:water+USE_LAVA+NOR_USE_TEX", 9},
        {"event dungeon: diffuse 1", false, false, false, 27, "Tile:normalMap+NON_USE_TEX", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the tile is made, because the choice between water and lava is taken during
        // creation.
        m_zone.SetInstanceType(c.instance);
        Tables(c.normal, c.spec, c.mask);
        plat::scene::Sprite* tile = CreateShaderImg(m_tables, m_base, 2);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(KeyOf(tile), c.key);
        EXPECT_EQ(DiffuseOf(tile), c.diffuse);
        EXPECT_EQ(tile->getTexture(), m_base);
        // The cast holds because the effect is on, and the lava flag must follow the instance type
        // even where no mask is given.
        EXPECT_EQ(static_cast<cShaderSprite*>(tile)->IsLava(), c.instance == 25);
    }
}

TEST_F(TileEffectTest, LavaTimeRunsAtOneTwentieth) {
    for (int instance : {0, 25}) {
        SCOPED_TRACE(instance);
        m_zone.SetInstanceType(instance);
        Tables(false, false, true);
        auto* tile = static_cast<cShaderSprite*>(CreateShaderImg(m_tables, m_base, 0));
        tile->SetShaderTime(10.0f);
        tile->SetShaderLightPosInLocalSpace(plat::scene::Vec3(640, 360, 100));
        const auto* time = tile->getGLProgramState()->value("_Time");
        ASSERT_NE(time, nullptr);
        // The same 10 seconds give 10 / 20 = 0.5 on lava and stay 10 on water.
        EXPECT_FLOAT_EQ(time->v[0], instance == 25 ? 0.5f : 10.0f);
        const auto* light = tile->getGLProgramState()->value("u_lightPosInLocalSpace");
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->v[2], 100);
    }
}

TEST_F(TileEffectTest, AnIndexOutsideAMapTableIsNoMap) {
    // With 3 entries index 2 is the last valid one, so 3 tests the first place past the end and -1
    // the place before the start.
    Tables(true, true, true, 3);
    EXPECT_EQ(KeyOf(CreateShaderImg(m_tables, m_base, 2)), "Tile:water+USE_WATER+NOR_USE_TEX");
    for (int index : {3, 1000000, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(KeyOf(CreateShaderImg(m_tables, m_base, index)), "Tile:normalMap+NON_USE_TEX");
    }
    // Each table is checked against its own length: index 2 is now outside the normal maps but
    // still inside the other two. Specular with mask has no effect of its own, hence the base.
    m_tables[1].resize(1); // the normal map table alone is short: specular and mask remain
    EXPECT_EQ(KeyOf(CreateShaderImg(m_tables, m_base, 2)), "Tile:normalMap+NON_USE_TEX");
    EXPECT_EQ(KeyOf(CreateShaderImg(nullptr, m_base, 0)), "Tile:normalMap+NON_USE_TEX") << "no tables";
    // Missing tables still give a tile, whereas a missing texture gives none.
    EXPECT_EQ(CreateShaderImg(m_tables, nullptr, 0), nullptr) << "no texture";
}

TEST_F(TileEffectTest, WithTheEnvironmentEffectOffTilesArePlain) {
    CClientOption::GetInstance()->m_nEnvEffect = 0;
    Tables(true, true, true);
    plat::scene::Sprite* tile = CreateShaderImg(m_tables, m_base, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(KeyOf(tile), "plain");
    EXPECT_EQ(tile->getTexture(), m_base);
}

// One program per source and defines, however many tiles; each tile its own state with its own maps.
TEST_F(TileEffectTest, TilesShareTheProgramOfTheirSourceAndDefines) {
    Tables(true, true, true);
    plat::scene::GLProgramCache* cache = plat::scene::GLProgramCache::getInstance();
    plat::scene::Sprite* first = CreateShaderImg(m_tables, m_base, 0);
    // Counted after the first tile, so its program is already in the cache and further tiles with
    // the same maps must add nothing.
    const size_t programs = cache->count();
    std::vector<plat::scene::Sprite*> tiles;
    for (int i = 0; i < 3; ++i) tiles.push_back(CreateShaderImg(m_tables, m_base, i));
    EXPECT_EQ(cache->count(), programs);
    for (plat::scene::Sprite* tile : tiles) {
        EXPECT_EQ(tile->getGLProgramState()->getGLProgram(), first->getGLProgramState()->getGLProgram());
        // The state holds the uniforms of one tile. If it were shared, setting the time or the
        // maps on one tile would change the others.
        EXPECT_NE(tile->getGLProgramState(), first->getGLProgramState());
        EXPECT_NE(tile->getGLProgramState()->value("u_MaskMap"), nullptr);
    }
    Tables(false, false, false);
    CreateShaderImg(m_tables, m_base, 0);
    // Without maps the key is the base program's. The count grows by one provided that program was
    // not in the cache before.
    EXPECT_EQ(cache->count(), programs + 1) << "another define set is another program";
}

// The GL context lost and made again: the shared program is built once more and every tile keeps its
// state, its maps and its values.
TEST_F(TileEffectTest, TilesKeepTheirMapsWhenTheRendererIsMadeAgain) {
    Tables(true, true, true);
    auto* a = static_cast<cShaderSprite*>(CreateShaderImg(m_tables, m_base, 0));
    auto* b = static_cast<cShaderSprite*>(CreateShaderImg(m_tables, m_base, 1));
    // The tiles have no parent, so the test keeps them alive itself across the loss of the context
    // and releases them at the end.
    a->retain();
    b->retain();
    plat::scene::GLProgram* program = a->getGLProgramState()->getGLProgram();
    const unsigned builds = program->getBuildCount();
    plat::scene::GLProgramState* state = a->getGLProgramState();
    host.loseContext();
    // Two tiles use the program, yet the count rises by 1 and not by 2: the rebuild goes by
    // program, not by tile.
    EXPECT_EQ(program->getBuildCount(), builds + 1) << "one rebuild for the shared program";
    EXPECT_TRUE(program->isLinked());
    for (cShaderSprite* tile : {a, b}) {
        EXPECT_NE(tile->getGLProgramState()->value("u_normalMap"), nullptr);
        EXPECT_NE(tile->getGLProgramState()->value("u_MaskMap"), nullptr);
        EXPECT_EQ(tile->getGLProgramState()->value("_diffuse")->v[0], 9);
    }
    EXPECT_EQ(a->getGLProgramState(), state);
    // A value written after the rebuild has to arrive in the same state object as before.
    a->SetShaderTime(2);
    EXPECT_EQ(a->getGLProgramState()->value("_Time")->v[0], 2);
    a->release();
    b->release();
}

TEST_F(TileEffectTest, SettingTheEffectAlreadySetChangesNothing) {
    Tables(false, false, false);
    auto* tile = static_cast<cShaderSprite*>(CreateShaderImg(m_tables, m_base, 0));
    CShaderEffect* effect = tile->GetShaderEff();
    plat::scene::GLProgramState* state = tile->getGLProgramState();
    const int references = effect->getReferenceCount();
    // Passing the effect already in place is the risky case for a counted pointer: releasing the
    // old one before retaining the new could destroy the very object being set. Count, effect and
    // state must all come out unchanged.
    tile->SetShaderEff(effect);
    EXPECT_EQ(tile->GetShaderEff(), effect);
    EXPECT_EQ(tile->getGLProgramState(), state);
    EXPECT_EQ(effect->getReferenceCount(), references);
}

TEST_F(TileEffectTest, TheWaterMapRepeatsAndItsAbsenceIsLogged) {
    // A mask alone selects the water program, the one that reads u_WaterMap.
    Tables(false, false, true);
    plat::core::Log::clear();
    plat::scene::Sprite* dry = CreateShaderImg(m_tables, m_base, 0);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "sprite/pkm/water.png is missing"));
    // Without its file the water reads a still black map, never the sampler's default, the tile itself.
    const auto* stillMap = dry->getGLProgramState()->value("u_WaterMap");
    ASSERT_NE(stillMap, nullptr);
    ASSERT_NE(stillMap->texture, nullptr);
    EXPECT_EQ(stillMap->texture->getPixelsWide(), 1);
    EXPECT_EQ(stillMap->texture->pixels(), (std::vector<uint8_t>{0, 0, 0, 255}));

    // The file is written between two tiles, so the second shows that an earlier miss is not
    // remembered.
    dir.write("sprite/pkm/water.png", umbtest::SheetPng(8, 8));
    plat::scene::Sprite* wet = CreateShaderImg(m_tables, m_base, 0);
    const auto* water = wet->getGLProgramState()->value("u_WaterMap");
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->texture, nullptr);
    // Repeating lets the water be read at coordinates beyond 0 to 1, where a clamped map would
    // smear its edge.
    EXPECT_TRUE(water->texture->isRepeat());
    EXPECT_FALSE(water->texture->isAlias());
}

} // namespace
