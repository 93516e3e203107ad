/*
 * Draws zone sprites through the GL back end and compares every pixel with the same formula
 * computed on the CPU in doubles. Each test picture is a function of x and y that serves twice,
 * painted into a texture for GL and sampled by the reference code, so both sides start from the
 * same texels. The distortion shader is tested on a plain sprite. The tile tests go through
 * CreateShaderImg, where the maps that are given decide the program, and then set light and time
 * on the tile. A change to a shader's constants has to be repeated in the reference here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/sprite.h"
#include "render/ShaderImg.h"
#include "render/ZoneShaderSources.h"
#include "shell/ClientOption.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using plat::core::Color4B;

// Serves as the side of both the frame and the textures, so one texel covers one pixel and a
// sample at a pixel's centre hits a texel's centre without any blending.
constexpr int kSide = 64;

// A picture both as a texture for the GL and as texels for the reference, sampled the way GL samples
// with linear filtering: clamped to the edge, or repeated.
struct Map {
    std::function<Color4B(int, int)> paint;
    // Decides both how the reference treats coordinates outside the picture and how the GL texture
    // is set, which keeps the two alike.
    bool repeat = false;

    struct Rgba {
        double r = 0, g = 0, b = 0, a = 0;
    };
    Rgba Texel(int x, int y) const {
        if (repeat) {
            // The remainder of a negative number is negative in C++, so the side is added and the
            // remainder taken again: -1 becomes 63. In the clamped case -1 becomes 0.
            x = ((x % kSide) + kSide) % kSide;
            y = ((y % kSide) + kSide) % kSide;
        } else {
            x = std::clamp(x, 0, kSide - 1);
            y = std::clamp(y, 0, kSide - 1);
        }
        const Color4B c = paint(x, y);
        return {c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0};
    }
    Rgba Sample(double u, double v) const {
        // Texel centres lie at half steps, hence the 0.5: u = 0.5 / 64 gives x = 0, exactly the
        // first texel, while u = 0 gives -0.5, half way between texels -1 and 0.
        const double x = u * kSide - 0.5, y = v * kSide - 0.5;
        // The cast alone rounds towards zero and would turn -0.5 into 0, which would make the
        // weight negative; floor gives -1 and a weight of 0.5.
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        auto mix = [](const Rgba& a, const Rgba& b, double t) {
            return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
        };
        // Blends along x in the upper and the lower row, then between the two rows along y.
        return mix(mix(Texel(x0, y0), Texel(x0 + 1, y0), fx), mix(Texel(x0, y0 + 1), Texel(x0 + 1, y0 + 1), fx), fy);
    }
};

struct Vec3d {
    double x = 0, y = 0, z = 0;
};
// The vector must not have zero length, as nothing guards the division.
Vec3d Normalised(Vec3d v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
// Follows GLSL's smoothstep, with e0 and e1 required to differ. For the edges 0.3 and 1.0, x =
// 0.65 gives t = 0.5 and a result of 0.5.
double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// The tiles' light factor for one channel's specular value.
double LightFactor(Vec3d normal, double spec, double u, double v, Vec3d light, double diffuse) {
    // A normal is stored as a colour in 0 to 1 and is spread to -1 to 1 here, so 0.5 means no tilt
    // along that axis.
    const Vec3d n = Normalised({normal.x * 2 - 1, normal.y * 2 - 1, normal.z * 2 - 1});
    // The light is given in a tile space 256 wide with y going up, while v goes down, hence 1 - v.
    // A light at (160, 96) stands over u = 0.625, v = 0.625.
    const Vec3d toLight = Normalised({light.x - u * 256, light.y - (1 - v) * 256, light.z});
    // A cosine of 0.3 or less gives no light at all, which takes in surfaces turned away from the
    // lamp.
    const double k = SmoothStep(0.3, 1.0, std::max(0.0, n.x * toLight.x + n.y * toLight.y + n.z * toLight.z));
    // An unlit pixel keeps 0.95 of its colour. The factor can go far above 1 and is not limited
    // here; Matches clamps the finished colour.
    return 0.95 + spec * k * diffuse;
}

// Sprites drawn on a 64 x 64 frame by the GL back end, each pixel checked against the shader's
// formula evaluated here.
class ZoneEffectsOnGl : public umbtest::PictureTest {
protected:
    void SetUp() override {
        umbtest::PictureTest::SetUp();
        m_renderer = umbtest::sharedRenderer(kSide, kSide);
        if (!m_renderer) GTEST_SKIP() << "no GL context";
        m_renderer->attachPrograms();
        SetResourcePath(m_dir.path().c_str());
        CWorld::GetInstance()->SetActZone(&m_zone);
        CClientOption::GetInstance()->m_nEnvEffect = 2;
    }
    void TearDown() override {
        // The world is a singleton and outlives the fixture, so it must let go of m_zone before
        // that member is destroyed.
        CWorld::GetInstance()->SetActZone(nullptr);
        for (plat::gfx::Texture2D* t : m_textures) t->release();
        m_textures.clear();
        root->removeAllChildren();
        // The cached programs and states go while the renderer is still attached, and detaching
        // comes after.
        plat::scene::GLProgramCache::destroyInstance();
        plat::scene::GLProgramStateCache::destroyInstance();
        if (m_renderer) m_renderer->detachPrograms();
        umbtest::PictureTest::TearDown();
    }
    plat::gfx::Texture2D* Texture(const Map& map) {
        m_textures.push_back(umbtest::paintedTexture(kSide, kSide, map.paint));
        m_textures.back()->setRepeat(map.repeat);
        return m_textures.back();
    }
    // Anchored at its corner, a 64 x 64 sprite covers the frame exactly, which Matches needs to
    // turn a pixel into texture coordinates.
    void Show(plat::scene::Sprite* sprite) {
        sprite->setAnchorPoint(plat::core::Vec2(0, 0));
        sprite->setPosition(0, 0);
        root->addChild(sprite);
    }
    // Every pixel (x, y from the top) against the reference, which gets the texture coordinates of the
    // pixel's centre and gives RGB in 0..1.
    ::testing::AssertionResult Matches(const std::function<Vec3d(double u, double v)>& reference, int tolerance,
                                       const std::string& name) {
        const umbtest::Picture picture = umbtest::renderNodes(root, kSide, kSide);
        if (picture.width != kSide) return ::testing::AssertionFailure() << "nothing drawn";
        int worst = 0, worstX = 0, worstY = 0, over = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Vec3d e = reference((x + 0.5) / kSide, (y + 0.5) / kSide);
                const double expected[3] = {e.x, e.y, e.z};
                for (int c = 0; c < 3; ++c) {
                    // Clamped before the comparison, because the frame's 8-bit channels can't hold
                    // a lit colour above 1 either.
                    const int want = static_cast<int>(std::lround(std::clamp(expected[c], 0.0, 1.0) * 255));
                    const int d = std::abs(picture.at(x, y)[c] - want);
                    if (d > tolerance) ++over;
                    if (d > worst) worst = d, worstX = x, worstY = y;
                }
            }
        if (over == 0) return ::testing::AssertionSuccess();
        // The picture is written only on a mismatch, so a call that is expected to fail writes its
        // file on a normal run.
        return ::testing::AssertionFailure()
               << over << " channel values off by more than " << tolerance << ", the worst by " << worst << " at ("
               << worstX << ", " << worstY << "); picture written to " << umbtest::writeActual(picture, name);
    }

    plat::gl::GlRenderer* m_renderer = nullptr;
    umbtest::TempDir m_dir;
    CZone2D m_zone;
    std::vector<plat::gfx::Texture2D*> m_textures;
};

// Smooth colours over the tile, so that a shifted sample shows as a shifted colour.
const Map kGround{[](int x, int y) {
    // No channel wraps round: the largest values are 63 x 3 = 189 for red and green, and 40 + 63 +
    // 63 = 166 for blue.
    return Color4B(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(40 + x + y), 255);
}};

TEST_F(ZoneEffectsOnGl, DistortionTypes) {
    plat::scene::GLProgram* program = plat::scene::GLProgram::createWithByteArrays(
        plat::scene::ccPositionTextureColor_noMVP_vert, distortionShader_frag);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->isCompiledByGL());
    const double time = 0.3;
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        plat::scene::Sprite* sprite = plat::scene::Sprite::createWithTexture(Texture(kGround));
        // Each type has a state of its own, so the uniforms of the first are not carried into the
        // second.
        plat::scene::GLProgramState* state = plat::scene::GLProgramState::create(program);
        state->setUniformInt("u_Type", type);
        state->setUniformFloat("u_time", static_cast<float>(time));
        sprite->setGLProgramState(state);
        Show(sprite);
        const auto shifted = [&](double u, double v) {
            const double px = -1 + 2 * u, py = -1 + 2 * v, len = std::sqrt(px * px + py * py);
            // In type 1 the wave depends on the distance from the centre and forms rings. In type
            // 0 it depends on the red of the unshifted texel, so the picture's own colours shape
            // it.
            const double wave = type == 1 ? 5.5 * std::cos(len / 10 * 50 - time * 10)
                                          : 2.5 * std::cos(kGround.Sample(u, v).r * 10 - time * 10);
            // The shift is nothing at the centre, grows outwards and fades as time nears 1. For
            // type 1 at time 0.3 it is at most about 1.41 x 5.5 x 0.01 x 0.7 = 0.054 of the side
            // at a corner, or 3.5 texels each way.
            const double k = len * wave * 0.01 * (1 - time);
            const Map::Rgba t = kGround.Sample(u + px * k, v + py * k);
            return Vec3d{t.r, t.g, t.b};
        };
        // Checks the shift first and then that the unshifted picture does not match, since a
        // shader that moved nothing could otherwise pass if the expected shift were small.
        EXPECT_TRUE(Matches(shifted, 2, "distortion_type" + std::to_string(type) + ".png"));
        // Not the picture as it is: the shift shows.
        EXPECT_FALSE(Matches(
            [&](double u, double v) {
                const Map::Rgba t = kGround.Sample(u, v);
                return Vec3d{t.r, t.g, t.b};
            },
            2, "distortion_unshifted.png"));
        root->removeAllChildren();
    }
}

// A tile of the zone through CreateShaderImg: its maps choose the program, the light and the time
// come as the zone renderer sends them.
class TileOnGl : public ZoneEffectsOnGl {
protected:
    cShaderSprite* Tile(const Map* normal, const Map* spec, const Map* mask) {
        // Every table is reset to one empty entry, so maps from an earlier call do not leak into
        // this tile. Tables 1, 2 and 3 carry the normal, specular and mask maps, and table 0 stays
        // empty.
        for (auto& table : m_tables) table.assign(1, nullptr);
        if (normal) m_tables[1][0] = Texture(*normal);
        if (spec) m_tables[2][0] = Texture(*spec);
        if (mask) m_tables[3][0] = Texture(*mask);
        auto* tile = dynamic_cast<cShaderSprite*>(CreateShaderImg(m_tables, Texture(kGround), 0));
        // A result that is not a shader sprite comes back as null, so callers check the pointer
        // before they use the tile.
        if (!tile) return nullptr;
        tile->SetShaderLightPosInLocalSpace(plat::scene::Vec3(
            static_cast<float>(m_light.x), static_cast<float>(m_light.y), static_cast<float>(m_light.z)));
        Show(tile);
        return tile;
    }
    // The light expected on a tile without normal and specular maps: a flat normal (128 / 255 is
    // about 0.5019) and a specular value of 0.125. In full light the factor is 0.95 + 0.125 x 9 =
    // 2.075.
    double Flat(double u, double v) const { return LightFactor({0.5019, 0.5019, 1.0}, 0.125, u, v, m_light, 9); }

    std::vector<plat::gfx::Texture2D*> m_tables[4];
    Vec3d m_light{160, 96, 100};
};

TEST_F(TileOnGl, NormalMappedLight) {
    // The normals lean differently at every pixel. Blue at 230 keeps z near 0.8, so they always
    // point out of the tile and have a length to divide by.
    const Map normal{[](int x, int y) {
        return Color4B(static_cast<uint8_t>(60 + x * 2), static_cast<uint8_t>(200 - y * 2), 230, 255);
    }};
    // Red varies across the tile while green and blue are fixed at different levels, so a shader
    // that used one specular value for all three channels would not match.
    const Map spec{[](int x, int) { return Color4B(static_cast<uint8_t>(x * 4), 64, 128, 255); }};
    ASSERT_NE(Tile(&normal, &spec, nullptr), nullptr);
    EXPECT_TRUE(Matches(
        [&](double u, double v) {
            const Map::Rgba t = kGround.Sample(u, v), n = normal.Sample(u, v), s = spec.Sample(u, v);
            const Vec3d nv{n.r, n.g, n.b};
            return Vec3d{t.r * LightFactor(nv, s.r, u, v, m_light, 9), t.g * LightFactor(nv, s.g, u, v, m_light, 9),
                         t.b * LightFactor(nv, s.b, u, v, m_light, 9)};
        },
        3, "tile_normal_map.png"));
}

// The water over the tile, with the rippling picture it samples and, when that picture's file is
// missing, with the still black map put in its place: no glint, never a second copy of the tile.
TEST_F(TileOnGl, WaterWhereTheMaskIsBlue) {
    // The rippling picture the water samples, repeated over the tile.
    const Map water{[](int x, int y) {
                        return Color4B(static_cast<uint8_t>(128 + 100 * std::sin(x * 0.2)),
                                       static_cast<uint8_t>(128 + 100 * std::cos(y * 0.3)),
                                       static_cast<uint8_t>(160 + 90 * std::sin((x + y) * 0.1)), 255);
                    },
                    true};
    // With black everywhere the glint is 0 and the lookups are not displaced. What remains is a
    // ripple of cos(1.5) x 0.03 = 0.002 of the side, about an eighth of a texel.
    const Map still{[](int, int) { return Color4B(0, 0, 0, 255); }, true};
    // The left 40 columns are water and the rest is bare, so one picture tests both branches of
    // the formula.
    const Map mask{[](int x, int) { return Color4B(0, 0, x < 40 ? 200 : 0, 255); }};
    for (const bool file : {true, false}) {
        SCOPED_TRACE(file ? "the water map" : "no water map file");
        // The tile of the previous turn has to go, or both would be drawn into the same frame.
        root->removeAllChildren();
        cShaderSprite* tile = Tile(nullptr, nullptr, &mask);
        ASSERT_NE(tile, nullptr);
        // The water map as the effect would have loaded it from its file.
        if (file) tile->getGLProgramState()->setUniformTexture("u_WaterMap", Texture(water));
        const Map& map = file ? water : still;
        const double time = 1.5;
        tile->SetShaderTime(static_cast<float>(time));
        EXPECT_TRUE(Matches(
            [&](double u, double v) {
                const Map::Rgba base = kGround.Sample(u, v);
                const double f = Flat(u, v), b = mask.Sample(u, v).b;
                // Without blue in the mask the pixel is the plain lit tile, whatever the time.
                if (b <= 0) return Vec3d{base.r * f, base.g * f, base.b * f};
                // The water map is read twice: this first sample, which drifts with time, supplies
                // the offsets that displace the second.
                const Map::Rgba dm = map.Sample(u + 0.01 * time, v + 0.02 * time);
                const double dx = dm.r * 0.3, dy = dm.b * 0.3;
                const Map::Rgba w = map.Sample(u + dx + 0.033 * time - 0.022 * time, v + dy - 0.022 * time);
                const double glint = std::pow(w.b, 6) * 5, j = std::cos(dx * 30 + time) * 0.03;
                // The rippled sample as the tile's texture gives it past its edge; the mask's share is twice
                // its blue, past 1 for the mask's 200 (the colour goes on beyond the ripple's).
                const Map::Rgba shifted = kGround.Sample(u + j, v + j);
                auto channel = [&](double t0, double t1, double wc) {
                    // The rippled tile moves 0.11 of the way towards the glinting water. With the
                    // black map this leaves 0.89 of the rippled colour.
                    const double c1 = t1 + (wc * glint - t1) * 0.11;
                    return (t0 + (c1 - t0) * b * 2) * f;
                };
                return Vec3d{channel(base.r, shifted.r, w.r), channel(base.g, shifted.g, w.g),
                             channel(base.b, shifted.b, w.b)};
            },
            6, file ? "tile_water.png" : "tile_water_still.png"))
            << "the glint (a sixth power, times 5) and the ripple (cos of 30 times a sample) magnify the GL's "
               "8-bit filter weights";
    }
}

TEST_F(TileOnGl, LavaWhereTheMaskIsRedInAHellGarden) {
    // Set before the tile is made, so that the tile is built for a zone of this type; the red mask
    // alone is not what the test relies on.
    m_zone.SetInstanceType(25);
    const Map mask{[](int, int y) { return Color4B(y < 40 ? 255 : 0, 0, 0, 255); }};
    cShaderSprite* tile = Tile(nullptr, nullptr, &mask);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->IsLava());
    tile->SetShaderTime(10.0f); // flows at 0.05 of it
    const double time = 0.5;
    EXPECT_TRUE(Matches(
        [&](double u, double v) {
            const double f = Flat(u, v), r = mask.Sample(u, v).r;
            Map::Rgba t = kGround.Sample(u, v);
            if (r > 0) {
                const double x = 8 * (u + time), y = 8 * (v + time);
                // The swing is at most 10.5 / 256 = 0.041 of the side, about 2.6 texels, before
                // the next factor reduces it.
                const double q = 10.5 / 256 * std::cos((x + y) * 3.14) * std::sin(y * 3.14);
                // The distance to the nearer side edge scales the swing. It is 0 at the edges and
                // 0.5 in the middle, so the displaced sample stays inside the tile and
                // neighbouring tiles still meet without a seam.
                const double e = u > 0.5 ? 1 - u : u;
                // Only u is displaced, and by the mask's red as well, so a weaker red would give a
                // smaller swing.
                t = kGround.Sample(u + q * e * r, v);
            }
            return Vec3d{t.r * f, t.g * f, t.b * f};
        },
        3, "tile_lava.png"));
}

} // namespace
