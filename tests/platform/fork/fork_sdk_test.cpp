/*
 * Follows particle effects from their text to the vertices drawn. The parser is tested alone
 * first; the other tests write an effect's text to a file, load it through a test host that owns
 * the effect system, then step time with frame() and render with draw(). A frame moves the
 * particles and sets each emitter's vertex count, so counts can be read before any draw; the
 * renderer's own vertices are read after one. The expected numbers follow from burst, rate, life
 * and the time stepped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/fork/fork_sdk.h"
#include "support/ParticleKitHost.h"

using namespace plat::fork;

namespace {

TEST(ParticleEffectSpec, ReadsEmitterSectionsAndKeepsDefaultsForBadValues) {
    // A line that starts with "emitter" opens a new section, and the lines after it belong to that
    // section. Pairs such as size and colour give the value at birth and then at the end of life:
    // "size 12 2" shrinks from 12 to 2, and the eight colour numbers are two sets of four.
    const EffectSpec spec = readEffectSpec("duration 2\n\n"
                                           "emitter flame\n"
                                           "texture fire.png\n"
                                           "blend 6\n"
                                           "rate 40\n"
                                           "life 0.5 0.1\n"
                                           "velocity 0 60 0 5 5 0\n"
                                           "size 12 2\n"
                                           "colour 255 200 80 255 255 40 0 0\n"
                                           "\n"
                                           "emitter sparks\n"
                                           "shape model\n"
                                           "model ball.psb\n"
                                           "rate lots\n"
                                           "max 999999\n"
                                           "blend 12\n");
    EXPECT_FLOAT_EQ(spec.duration, 2);
    ASSERT_EQ(spec.emitters.size(), 2u);
    const EmitterSpec& flame = spec.emitters[0];
    EXPECT_EQ(flame.name, "flame");
    EXPECT_EQ(flame.texture, "fire.png");
    EXPECT_EQ(flame.blend, 6);
    EXPECT_FLOAT_EQ(flame.rate, 40);
    EXPECT_FLOAT_EQ(flame.lifeVar, 0.1f);
    EXPECT_FLOAT_EQ(flame.velocity[1], 60);
    EXPECT_FLOAT_EQ(flame.sizeEnd, 2);
    EXPECT_FLOAT_EQ(flame.colourEnd[3], 0);
    const EmitterSpec& sparks = spec.emitters[1];
    EXPECT_TRUE(sparks.model);
    EXPECT_EQ(sparks.modelFile, "ball.psb");
    EXPECT_FLOAT_EQ(sparks.rate, 10) << "not a number: the default";
    EXPECT_EQ(sparks.max, 4096) << "clamped";
    EXPECT_EQ(sparks.blend, 7);

    // "emitters" with a count is another key than "emitter" with a name: it makes that many
    // emitters without describing them, up to 128.
    EXPECT_EQ(readEffectSpec("emitters 3\n").emitters.size(), 3u) << "default emitters";
    EXPECT_TRUE(readEffectSpec("\x01\x02 binary").emitters.empty());
    EXPECT_EQ(readEffectSpec("emitters 100000\n").emitters.size(), 128u);
}

class ForkSdkTest : public SceneFilesTest {
protected:
    void TearDown() override {
        // Effects go before the host, because they were created from its particle system. Each is
        // destroyed and then deleted, and the base class clears up last.
        for (frkiParticleEffect* e : m_effects) {
            e->Destroy();
            delete e;
        }
        m_effects.clear();
        m_host.reset();
        SceneFilesTest::TearDown();
    }
    // Writes the text under the test's folder and loads it by its relative name. Returns null when
    // the effect can't be made; otherwise TearDown() frees it, so tests must not delete it.
    frkiParticleEffect* effect(const std::string& name, const std::string& text) {
        // The host is made on the first call and shared by later ones, so a test that needs
        // another quad budget must set m_quads before it.
        if (!m_host) m_host = std::make_unique<umbtest::ParticleKitHost>(m_quads);
        dir.write(name, text);
        frkiParticleEffect* e = frkiParticleEffect::Create(name.c_str(), nullptr, m_host->system());
        if (e) m_effects.push_back(e);
        return e;
    }
    std::unique_ptr<umbtest::ParticleKitHost> m_host;
    std::vector<frkiParticleEffect*> m_effects;
    int m_quads = 1024;
};

TEST_F(ForkSdkTest, AnEmitterBornsAtItsRateLivesItsLifeAndDrawsThroughTheHandler) {
    writeImage("glow.png", 8, 8);
    frkiParticleEffect* e = effect("fx/glow.psb", "duration 1\n\n"
                                                  "emitter glow\n"
                                                  "texture glow.png\n"
                                                  "blend 1\n"
                                                  "rate 10\n"
                                                  "burst 2\n"
                                                  "life 0.5\n"
                                                  "velocity 100 0 0\n"
                                                  "size 10 20\n"
                                                  "colour 255 0 0 255 0 0 255 0\n");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetNumEmitters(), 1);
    frkiParticleEmitter* glow = e->GetEmitter(0);
    ASSERT_NE(glow->GetRenderer(), nullptr) << "the quad renderer the game made";
    // The duration of 1 plus a life of 0.5: a particle born at the last moment of emission ends at
    // 1.5 s.
    EXPECT_EQ(frkPEffectGetMaxLife(e->GetHandle()), 1.5f);
    // 0.25 s: the burst of 2 and 2 of the rate, each 24-byte vertices in the display list.
    for (int i = 0; i < 5; ++i) m_host->frame(0.05f);
    EXPECT_EQ(glow->GetParticleCount(), 4);
    // Four vertices a particle; the draw below uses six indices for each, so 4 particles give 16
    // and 24.
    EXPECT_EQ(glow->GetVertexCount(), 16);
    // Forgets what was called while loading and stepping, so that the list below holds the calls
    // of one draw.
    m_host->calls().clear();
    m_host->draw(e);
    EXPECT_EQ(m_host->calls(), (std::vector<std::string>{"texture " + dir.file("glow.png"), "alpha 1",
                                                         "render kind=0 first=0 count=16 indices=24 3d=1"}));
    // The renderer got the vertices: the oldest particles have moved 100 units a second for 0.2 s.
    auto* renderer = static_cast<umbtest::ParticleMeshNode*>(glow->GetRenderer());
    EXPECT_EQ(renderer->vertexCount(), 16);

    // Past the duration nothing is born; past the last life the effect is no longer alive.
    for (int i = 0; i < 30; ++i) m_host->frame(0.05f);
    EXPECT_EQ(glow->GetParticleCount(), 0);
    EXPECT_FALSE(frkPEffectIsAlive(e->GetHandle()));
    frkPEffectRestart(e->GetHandle());
    EXPECT_TRUE(frkPEffectIsAlive(e->GetHandle()));
    // At 10 a second, 0.05 s is worth only half a particle, so the count shows the burst alone.
    m_host->frame(0.05f);
    EXPECT_EQ(glow->GetParticleCount(), 2) << "the burst again";
}

TEST_F(ForkSdkTest, QuadsFollowVelocitySizeAndColourOverLife) {
    frkiParticleEffect* e = effect("fx/one.psb", "emitter one\n"
                                                 "burst 1\n"
                                                 "rate 0\n"
                                                 "life 1\n"
                                                 "position 10 20 0\n"
                                                 "velocity 100 0 0\n"
                                                 "size 10 30\n"
                                                 "colour 255 0 0 255 0 0 255 0\n");
    ASSERT_NE(e, nullptr);
    frkiParticleEmitter* one = e->GetEmitter(0);
    one->Set3dMode(false); // in the effect's plane: x right, y up
    // The translation stands in the last four numbers: this matrix only moves the effect 500 to
    // the right.
    const float place[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 500, 0, 0, 1};
    frkPEffectSetMatrix(e->GetHandle(), place);
    frkPEffectSetScale(e->GetHandle(), 2);
    m_host->frame(0);    // born at its start
    m_host->frame(0.5f); // half its life
    m_host->draw(e);
    auto* renderer = static_cast<umbtest::ParticleMeshNode*>(one->GetRenderer());
    ASSERT_EQ(renderer->vertexCount(), 4);
    // Half way: side 20 scaled by 2, centred on (10 + 50, 20) x 2 moved by (500, 0); red to blue half
    // way, half transparent; v flipped (the top of the texture at the top of the quad).
    struct Expected {
        float x, y, u, v;
    };
    // The centre is (60, 20) x 2 + (500, 0) = (620, 40) and the scaled side is 40, so x runs from
    // 600 to 640 and y from 20 to 60. The corners come bottom left, bottom right, top left, top
    // right.
    const Expected corners[4] = {{600, 20, 0, 1}, {640, 20, 1, 1}, {600, 60, 0, 0}, {640, 60, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const umbtest::ParticleVertex& v = renderer->vertices()[i];
        EXPECT_NEAR(v.x, corners[i].x, 1e-3);
        EXPECT_NEAR(v.y, corners[i].y, 1e-3);
        EXPECT_EQ(v.z, 0);
        EXPECT_EQ(v.u, corners[i].u);
        EXPECT_EQ(v.v, corners[i].v);
        // Half way between 255 and 0 is 127.5, which is rounded up to 128 before it becomes a
        // fraction.
        EXPECT_FLOAT_EQ(v.r, 128 / 255.0f);
        EXPECT_FLOAT_EQ(v.g, 0);
        EXPECT_FLOAT_EQ(v.b, 128 / 255.0f);
        EXPECT_FLOAT_EQ(v.a, 128 / 255.0f);
    }
}

TEST_F(ForkSdkTest, StateFlagsHoldStopAndActivateAnEffect) {
    frkiParticleEffect* e = effect("fx/loop.psb", "emitter a\nrate 20\nlife 0.2\n");
    ASSERT_NE(e, nullptr);
    frkPEffect* h = e->GetHandle();
    // The text gives no duration, so emission has no end and the longest life is the largest
    // float.
    EXPECT_EQ(frkPEffectGetMaxLife(h), std::numeric_limits<float>::max()) << "emits for ever";
    frkPEffectSetState(h, kEffectActive, false);
    m_host->frame(0.5f);
    EXPECT_EQ(e->GetEmitter(0)->GetParticleCount(), 0) << "inactive: not simulated";
    frkPEffectSetState(h, kEffectActive, true);
    // 20 a second for 0.1 s gives 2. The half second spent inactive is not made up for, or more
    // would be born here.
    m_host->frame(0.1f);
    EXPECT_EQ(e->GetEmitter(0)->GetParticleCount(), 2);
    frkPEffectSetState(h, kEffectPaused, true);
    m_host->frame(0.1f);
    EXPECT_EQ(e->GetEmitter(0)->GetParticleCount(), 2) << "paused: held";
    EXPECT_EQ(e->GetEmitter(0)->GetVertexCount(), 8) << "and still drawn";
    frkPEffectSetState(h, kEffectPaused, false);
    frkPEffectSetState(h, kEffectStopped, true);
    // Stopping ends the births only: the two particles already there keep the effect alive until
    // their life of 0.2 s is over, which the 0.4 s below covers.
    EXPECT_TRUE(frkPEffectIsAlive(h));
    for (int i = 0; i < 4; ++i) m_host->frame(0.1f);
    EXPECT_EQ(e->GetEmitter(0)->GetParticleCount(), 0);
    EXPECT_FALSE(frkPEffectIsAlive(h)) << "stopped and every particle gone";
}

TEST_F(ForkSdkTest, AnEmitterOverTheQuadBudgetShowsNothingThatFrame) {
    // Must come before effect(), which makes the host with this budget.
    m_quads = 4;
    frkiParticleEffect* big =
        effect("fx/big.psb", "emitter a\nburst 3\nrate 0\nlife 5\n\nemitter b\nburst 3\nrate 0\nlife 5\n");
    ASSERT_NE(big, nullptr);
    m_host->frame(0.1f);
    EXPECT_EQ(big->GetEmitter(0)->GetVertexCount(), 12);
    // The first emitter takes 3 of the 4 quads. The one left is not used for part of the second:
    // an emitter is shown whole or not at all.
    EXPECT_EQ(big->GetEmitter(1)->GetVertexCount(), 0) << "3 more quads do not fit in 4";
    EXPECT_EQ(big->GetEmitter(1)->GetParticleCount(), 3) << "it still simulates";
}

TEST_F(ForkSdkTest, TheSimulationIsTheSameOnEveryRun) {
    // Life, velocity and position are all given a spread, so the counts depend on the numbers
    // drawn and would differ if two runs drew different ones.
    const std::string text = "emitter a\nrate 50\nlife 1 0.5\nvelocity 0 10 0 40 40 0\nposition 0 0 0 5 5 0\n";
    auto run = [&](const std::string& name) {
        frkiParticleEffect* e = effect(name, text);
        std::vector<int> counts;
        for (int i = 0; i < 30; ++i) {
            m_host->frame(1 / 30.0f);
            counts.push_back(e->GetEmitter(0)->GetParticleCount());
        }
        m_host->draw(e);
        const auto* r = static_cast<umbtest::ParticleMeshNode*>(e->GetEmitter(0)->GetRenderer());
        counts.push_back(r->vertexCount());
        return counts;
    };
    const std::vector<int> first = run("fx/same.psb");
    // The first effect is taken out before the second run but stays in m_effects, so TearDown()
    // calls Destroy() on it once more and then deletes it.
    m_effects.back()->Destroy();
    EXPECT_EQ(run("fx/same.psb"), first);
}

TEST_F(ForkSdkTest, EffectsNeedTheIntegrationLayerAndAReadableFile) {
    EXPECT_EQ(frkiParticleEffect::Create("fx/none.psb", nullptr, nullptr), nullptr);
    // Although no effect comes of it, this call makes the host that the next line needs.
    EXPECT_EQ(effect("fx/empty.psb", ""), nullptr) << "an empty file";
    frkiParticleSystem* system = m_host->system();
    EXPECT_EQ(frkiParticleEffect::Create("fx/missing.psb", nullptr, system), nullptr);
    // Letting the host go closes the integration layer. No effect was made in this test, so none
    // outlives it.
    m_host.reset();
    EXPECT_FALSE(frkiIntegrationLibIsOpen());
    EXPECT_EQ(frkiIntegrationLibOpen(nullptr, nullptr, nullptr, nullptr), -1);
}

} // namespace
