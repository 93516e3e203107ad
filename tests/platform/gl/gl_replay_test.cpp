/*
 * Replays recorded draw lists through the GL renderer and compares the pixels read back, together
 * with the renderer's counts of draw calls, quads, skipped commands and uploads. The usual path
 * hangs nodes under the fixture's root, and draw() records them, renders the list and returns the
 * picture. Some cases edit the recorded list or build commands by hand to reach states that nodes
 * do not easily produce. Textures made by paintedTexture or with new belong to the test, which
 * releases them. Cases that count uploads create their own renderer, since the shared one carries
 * its totals from test to test.
 */
#include <gtest/gtest.h>

#include <link.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/gfx/image.h"
#include "platform/gl/font_metrics.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/gl_textures.h"
#include "platform/scene/director.h"
#include "platform/scene/label.h"
#include "platform/scene/layer.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"
#include "support/TempDir.h"

using namespace plat::scene;
using plat::core::Color3B;
using plat::core::Color4B;
using plat::gfx::PixelFormat;
using plat::gfx::Texture2D;
using plat::gl::GlRenderer;
using umbtest::paintedTexture;
using umbtest::Picture;

namespace {

// The draw list of a node tree, as the director records it.
std::vector<DrawCommand> recordNodes(Node* root) {
    // The recorder lives only for this call and the list is returned by value, so a caller may
    // change the commands or render them after the nodes have left the root. It must still hold
    // the textures until the list has been rendered.
    Renderer recorder;
    root->visit(&recorder, AffineTransform::identity(), 0);
    recorder.finish();
    return recorder.drawList();
}

// A pixel of a picture by world position (y up from the bottom row).
Color3B worldPixel(const Picture& p, int x, int y) {
    // Rows are stored from the top: in a picture 16 high, world y 0 reads row 15 and world y 12
    // reads row 3.
    const uint8_t* v = p.at(x, p.height - 1 - y);
    return {v[0], v[1], v[2]};
}

::testing::AssertionResult near(const Color3B& actual, const Color3B& expected, int tolerance = 1) {
    // Each channel is judged by itself. The default tolerance of 1 leaves room for rounding when
    // blending and converting to 8 bits.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts print the channels as numbers; 8-bit values would be streamed as characters.
    return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

// Places a texture so that its lower-left corner is at (x, y) and it fills width x height. The
// scale is the wanted size over the texture's own, so a 2 x 2 texture shown at 16 x 16 is scaled
// by 8. The texture must have its pixels already, or the division is by zero.
Sprite* spriteAt(Texture2D* texture, float x, float y, float width, float height) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(x, y);
    sprite->setScale(width / static_cast<float>(texture->getPixelsWide()),
                     height / static_cast<float>(texture->getPixelsHigh()));
    return sprite;
}

} // namespace

// Every case builds nodes, records them as the game does and replays the list.
class GlReplay : public umbtest::PictureTest {
protected:
    // The nodes are recorded afresh on each call, so a change made to them between two calls shows
    // in the second picture. The default ground is opaque black.
    Picture draw(GlRenderer& renderer, const Color4B& clear = Color4B(0, 0, 0, 255)) {
        renderer.render(recordNodes(root), clear);
        return umbtest::readPicture(renderer);
    }
};

TEST(GlContext, RefusesFramebuffersItCannotMake) {
    // Zero in either direction, a negative size and one too large are all refused. Only the first
    // pair names its type, which the other braces then take on.
    for (auto [w, h] : {std::pair{0, 16}, {16, 0}, {-4, 16}, {16, 9000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Cleared for each size, so the message found below was logged for this one.
        plat::core::Log::clear();
        EXPECT_EQ(plat::gl::GlContext::create(w, h), nullptr);
        EXPECT_TRUE(plat::core::Log::contains("plat.gl", "refused pbuffer size"));
    }
    auto context = plat::gl::GlContext::create(32, 16);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->isCurrent());
    // This names Mesa's software rasteriser, so the test fails on a machine where a hardware
    // driver serves the context.
    EXPECT_NE(context->rendererName().find("llvmpipe"), std::string::npos) << context->rendererName();
}

TEST(GlContext, TheDriverModuleStaysLoadedAfterTheLastContextGoes) {
    // Unloaded at the display's end, the software rasteriser's allocations would be leaks of a
    // module the leak checker can no longer name.
    auto context = plat::gl::GlContext::create(8, 8);
    ASSERT_NE(context, nullptr);
    context.reset();
    bool loaded = false;
    // Walks the modules loaded in the process. Returning 0 carries on to the next module, and the
    // flag is only ever set, so one match anywhere in the list is enough.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) *static_cast<bool*>(found) = true;
            return 0;
        },
        &loaded);
    EXPECT_TRUE(loaded);
}

TEST_F(GlReplay, TheStoreCountsThePixelsItFreesLeftToGlCopiesAndInCopiesDeleted) {
    // What the renderer weighs (and takes at each frame's end) before it gives the heap's free pages back.
    auto renderer = GlRenderer::create(16, 16);
    ASSERT_NE(renderer, nullptr);
    plat::gl::GlTextureStore& store = renderer->textures();
    // 64 x 32 texels of 4 bytes are 8192 bytes, the amount expected both when the pixels go to GL
    // and when the GL copy is deleted.
    const size_t bytes = 64 * 32 * 4;
    Texture2D* texture = paintedTexture(64, 32, [](int, int) { return Color4B(10, 200, 30, 255); });
    // Taking the count also resets it, so this call drops whatever was counted before and the next
    // one reports the upload alone.
    store.takeFreedBytes();
    ASSERT_NE(store.textureFor(texture), 0u);
    EXPECT_EQ(store.takeFreedBytes(), bytes) << "the texture's own pixels, left to its GL copy";
    ASSERT_NE(store.textureFor(texture), 0u);
    EXPECT_EQ(store.takeFreedBytes(), 0u) << "a copy bound again frees nothing";

    // This drops the test's reference, the last one, as no sprite was made from the texture. Its
    // destruction reaches the store, which deletes the GL copy and counts the same 8192 bytes a
    // second time.
    texture->release();
    EXPECT_EQ(store.takeFreedBytes(), bytes) << "the GL copy deleted with its texture";
    EXPECT_EQ(store.takeFreedBytes(), 0u) << "counted once";
}

TEST_F(GlReplay, TexturesAreUploadedOnceAgainWhenTheirPixelsChangeAndReleasedWithThem) {
    auto renderer = GlRenderer::create(16, 16);
    ASSERT_NE(renderer, nullptr);
    Texture2D* texture = paintedTexture(2, 2, [](int, int) { return Color4B(200, 0, 0, 255); });
    root->addChild(spriteAt(texture, 0, 0, 16, 16));
    // Three frames of the same sprite: the first uploads the texture, the other two use the copy.
    // uploads() is a running total, while residentCount() tells how many copies exist now.
    for (int frame = 0; frame < 3; ++frame) draw(*renderer);
    EXPECT_EQ(renderer->textures().uploads(), 1u);
    EXPECT_EQ(renderer->textures().residentCount(), 1u);

    // The sprite thread fills a placeholder in place: the next frame shows the new pixels.
    const std::vector<uint8_t> green(2 * 2 * 4, 0);
    std::vector<uint8_t> pixels = green;
    // Byte 1 of each group of four is green and byte 3 alpha, so every texel becomes (0, 180, 0,
    // 255).
    for (size_t i = 1; i < pixels.size(); i += 4) pixels[i] = 180;
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // The same Texture2D object takes the new pixels and the sprite is not touched, so the
    // renderer has to notice the change from the texture itself.
    ASSERT_TRUE(texture->initWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, 2, 2));
    EXPECT_TRUE(near(worldPixel(draw(*renderer), 8, 8), Color3B(0, 180, 0)));
    EXPECT_EQ(renderer->textures().uploads(), 2u);

    // The sprite and the texture go: so does the GL copy.
    root->removeAllChildren();
    texture->release();
    // The sprite came from a create function and may still be held by the autorelease pool, and
    // the sprite holds the texture. Without the drain the GL copy could still be resident at the
    // check below.
    plat::core::PoolManager::drain();
    EXPECT_EQ(renderer->textures().residentCount(), 0u);

    // A texture still alive when its renderer goes keeps nothing of it, and a new renderer uploads it.
    Texture2D* survivor = paintedTexture(1, 1, [](int, int) { return Color4B(0, 0, 255, 255); });
    root->addChild(spriteAt(survivor, 0, 0, 16, 16));
    draw(*renderer);
    // The texture outlives the renderer here. Its GL copy goes with the context, so the next
    // renderer can draw it only if the pixels were handed back first.
    renderer.reset();
    auto second = GlRenderer::create(16, 16);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(near(worldPixel(draw(*second), 8, 8), Color3B(0, 0, 255)));
    // A new renderer counts from zero, so this one upload is the survivor's.
    EXPECT_EQ(second->textures().uploads(), 1u);
    root->removeAllChildren();
    survivor->release();
}

TEST_F(GlReplay, EveryPixelFormatDrawsItsColour) {
    struct Case {
        const char* name;
        PixelFormat format;
        std::vector<uint8_t> texel;
        Color3B shown; // drawn with blending off over black
    };
    // In the 4444 case the bytes 0x0F, 0xF8 form the word 0xF80F, whose four-bit parts are F, 8, 0
    // and F; 8 widens to 8 x 17 = 136. In the 565 case the low five bits are full, which gives
    // blue 255. A8 carries no colour, so it samples as black.
    const Case cases[] = {
        {"RGBA8888", PixelFormat::RGBA8888, {200, 100, 50, 255}, {200, 100, 50}},
        {"RGB888", PixelFormat::RGB888, {10, 20, 30}, {10, 20, 30}},
        // 16-bit words, low byte first: red in the top bits, blue (565) or alpha (4444) in the low ones.
        {"RGBA4444", PixelFormat::RGBA4444, {0x0F, 0xF8}, {255, 136, 0}},
        {"RGB565", PixelFormat::RGB565, {0x1F, 0x00}, {0, 0, 255}},
        {"I8", PixelFormat::I8, {128}, {128, 128, 128}},
        {"AI88", PixelFormat::AI88, {90, 255}, {90, 90, 90}},
        {"A8", PixelFormat::A8, {255}, {0, 0, 0}},
    };
    // The shared renderer will do because only pixels are compared here; its counts include the
    // work of other tests.
    GlRenderer* renderer = umbtest::sharedRenderer(8, 8);
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData(c.texel.data(), c.texel.size(), c.format, 1, 1));
        Sprite* sprite = spriteAt(texture, 0, 0, 8, 8);
        // With blending off the texel is written as it is, so the result shows the format's
        // conversion and nothing of the ground or the alpha.
        sprite->setBlendFunc(BlendFunc::DISABLE);
        root->addChild(sprite);
        EXPECT_TRUE(near(worldPixel(draw(*renderer, Color4B(0, 0, 0, 255)), 4, 4), c.shown));
        root->removeAllChildren();
        // A texture made with new starts with one reference, the test's own, which this gives up.
        texture->release();
    }
}

TEST_F(GlReplay, UploadedTexturesLeaveTheirPixelsToTheGlCopyAndReadThemBack) {
    struct Case {
        const char* name;
        PixelFormat format;
        // Three texels across give rows of 9 bytes in RGB888, 6 in RGBA4444 and 3 in A8. None is a
        // multiple of 4, GL's default row alignment, so an upload or read-back that assumed it
        // would get the second row wrong.
        std::vector<uint8_t> pixels; // 3 x 2
        bool released;               // held by the GL copy alone once drawn
    };
    // Several texels have colour values above a low alpha, such as (1, 2, 3, 4) and (9, 8, 7,
    // 128). They have to come back byte for byte, which blending or a multiplication by alpha on
    // the way would spoil.
    const std::vector<uint8_t> rgba = {200, 100, 50,  255, 0, 0, 0, 0,   1,  2,   3,   4,
                                       255, 255, 255, 255, 9, 8, 7, 128, 60, 120, 180, 240};
    const Case cases[] = {
        {"RGBA8888", PixelFormat::RGBA8888, rgba, true},
        {"RGB888", PixelFormat::RGB888, {10, 20, 30, 0, 0, 0, 255, 255, 255, 1, 2, 3, 99, 100, 101, 7, 8, 9}, true},
        {"RGBA4444",
         PixelFormat::RGBA4444,
         {0x0F, 0xF8, 0x00, 0x00, 0xFF, 0xFF, 0x34, 0x12, 0xA5, 0x5A, 0x01, 0x80},
         true},
        // Not read back through a framebuffer: the texture keeps its own.
        {"A8", PixelFormat::A8, {0, 1, 2, 127, 128, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One renderer per case, so uploads() below starts from zero and the renderer can be
        // destroyed at the end.
        auto renderer = GlRenderer::create(8, 8);
        ASSERT_NE(renderer, nullptr);
        auto* texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData(c.pixels.data(), c.pixels.size(), c.format, 3, 2));
        root->addChild(spriteAt(texture, 0, 0, 8, 8));
        draw(*renderer);
        // Asked before pixels(), because that call brings the bytes back to the texture and the
        // answer would then be false for every format.
        EXPECT_EQ(texture->pixelsOnDevice(), c.released);
        EXPECT_EQ(texture->pixels(), c.pixels) << "read back";
        // Read back, the texture keeps them; drawn again, nothing is uploaded.
        EXPECT_FALSE(texture->pixelsOnDevice());
        draw(*renderer);
        // Still the first upload: reading pixels back does not count as changing them.
        EXPECT_EQ(renderer->textures().uploads(), 1u);

        // New pixels are uploaded and left to the copy again; a renderer going gives them back first.
        std::vector<uint8_t> changed = c.pixels;
        // 255 - byte never equals byte, so every byte differs and pixels left over from the first
        // upload cannot pass the comparison below.
        for (uint8_t& byte : changed) byte = static_cast<uint8_t>(255 - byte);
        ASSERT_TRUE(texture->initWithData(changed.data(), changed.size(), c.format, 3, 2));
        draw(*renderer);
        EXPECT_EQ(texture->pixelsOnDevice(), c.released);
        // The device copy is about to vanish with its context, so the pixels must be fetched while
        // that context still exists.
        renderer.reset();
        EXPECT_FALSE(texture->pixelsOnDevice());
        EXPECT_EQ(texture->pixels(), changed) << "given back by the renderer going";
        root->removeAllChildren();
        texture->release();
    }
}

TEST_F(GlReplay, ATextureWhoseGlCopyIsReplacedTakesItsPixelsBackFirst) {
    auto renderer = GlRenderer::create(16, 16);
    ASSERT_NE(renderer, nullptr);
    Texture2D* texture = paintedTexture(2, 2, [](int, int) { return Color4B(30, 160, 90, 255); });
    // Copied by value before the first draw, so the comparison later does not lean on storage the
    // texture gives up when it is uploaded.
    const plat::gfx::PixelBuffer painted = texture->pixels();
    root->addChild(spriteAt(texture, 0, 0, 16, 16));
    draw(*renderer);
    // A precondition of the test: if the texture still held its own pixels, replacing the device
    // data would have nothing to bring back.
    ASSERT_TRUE(texture->pixelsOnDevice());
    // What another back end does when it takes the texture over.
    texture->setDeviceData(nullptr);
    EXPECT_FALSE(texture->pixelsOnDevice());
    EXPECT_EQ(texture->pixels(), painted);
    // The store has to forget the replaced copy as well, or it would go on counting a GL texture
    // that no longer belongs to anything.
    EXPECT_EQ(renderer->textures().residentCount(), 0u);
    EXPECT_TRUE(near(worldPixel(draw(*renderer), 8, 8), Color3B(30, 160, 90))) << "uploaded again";
    root->removeAllChildren();
    texture->release();
}

// A texture drawn by one live renderer and then by another: the second takes it over, and the first
// deletes its copy in its own context, leaving the second's current for its upload and draw.
TEST_F(GlReplay, ATextureTakenOverByASecondLiveRendererDrawsInIt) {
    auto first = GlRenderer::create(16, 16);
    auto second = GlRenderer::create(16, 16);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Texture2D* texture = paintedTexture(2, 2, [](int, int) { return Color4B(200, 40, 120, 255); });
    root->addChild(spriteAt(texture, 0, 0, 16, 16));
    // After this draw the pixels are held by the first renderer's copy alone, so the second has to
    // get them back from there before it can upload its own.
    EXPECT_TRUE(near(worldPixel(draw(*first), 8, 8), Color3B(200, 40, 120)));
    EXPECT_TRUE(near(worldPixel(draw(*second), 8, 8), Color3B(200, 40, 120))) << "drawn in the second";
    // The copy in the first renderer is already gone while that renderer is still alive, so a
    // texture has one GL copy at a time.
    EXPECT_EQ(first->textures().residentCount(), 0u);
    root->removeAllChildren();
    texture->release();
}

TEST_F(GlReplay, ColourOpacityAndBlendFunctions) {
    // Each case draws one texel over a ground and names the result. In the first, 255 x 128 / 255
    // = 128. In the second, the white ground keeps 255 - 64 = 191, and blue gets 64 more, which
    // makes 255. In the third, 128 x 128 / 255 is about 64, and the blue ground keeps about 150 of
    // its 200, which gives 214. The additive case is a plain sum, such as 100 + 50 = 150.
    struct Case {
        const char* name{};
        Color4B texel;
        bool premultipliedPicture{};
        BlendFunc blend;
        Color3B color;
        uint8_t opacity{};
        Color4B ground;
        Color3B shown;
    };
    // clang-format off
    const Case cases[] = {
        {"straight alpha, half opacity", {255, 255, 255, 255}, false, BlendFunc::ALPHA_NON_PREMULTIPLIED,
         {255, 0, 0}, 128, {0, 0, 0, 255}, {128, 0, 0}},
        {"straight alpha texel over white", {0, 0, 255, 64}, false, BlendFunc::ALPHA_NON_PREMULTIPLIED,
         {255, 255, 255}, 255, {255, 255, 255, 255}, {191, 191, 255}},
        {"premultiplied picture, half opacity", {128, 128, 128, 128}, true, BlendFunc::ALPHA_PREMULTIPLIED,
         {255, 255, 255}, 128, {0, 0, 200, 255}, {64, 64, 214}},
        {"additive", {255, 255, 255, 255}, false, BlendFunc::ADDITIVE,
         {50, 60, 70}, 255, {100, 100, 100, 255}, {150, 160, 170}},
        {"blending off ignores alpha", {10, 20, 30, 0}, false, BlendFunc::DISABLE,
         {255, 255, 255}, 255, {255, 255, 255, 255}, {10, 20, 30}},
    };
    // clang-format on
    GlRenderer* renderer = umbtest::sharedRenderer(8, 8);
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* texture = paintedTexture(1, 1, [&](int, int) { return c.texel; });
        // Tells that the texel's colour is already multiplied by its alpha. Opacity then has to
        // scale the colour along with the alpha; otherwise the third case would add 128 and not
        // 64.
        texture->setPremultipliedAlpha(c.premultipliedPicture);
        Sprite* sprite = spriteAt(texture, 0, 0, 8, 8);
        // Set by hand so that the case's own function is used, whatever the sprite took for its
        // texture when it was created.
        sprite->setBlendFunc(c.blend);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        root->addChild(sprite);
        EXPECT_TRUE(near(worldPixel(draw(*renderer, c.ground), 4, 4), c.shown));
        root->removeAllChildren();
        texture->release();
    }
}

TEST_F(GlReplay, TextureRectanglesFlipsAndTheFirstRowOnTop) {
    // Red top-left, green top-right, blue bottom-left, white bottom-right.
    Texture2D* quarters = paintedTexture(2, 2, [](int x, int y) {
        // The painter's y counts from the top row, unlike the world positions read back below.
        if (y == 0) return x == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
        return x == 0 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
    });
    // Nearest filtering keeps the single-texel case pure. Screen column 3 samples at 1 + 3.5 / 16,
    // about 1.22, which is left of that texel's centre at 1.5, so linear filtering would mix in
    // the red neighbour.
    quarters->setAliasTexParameters();
    GlRenderer* renderer = umbtest::sharedRenderer(16, 16);
    ASSERT_NE(renderer, nullptr);
    const Color3B red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    struct Case {
        const char* name{};
        // In texels from the picture's top-left corner, so Rect(0, 1, 2, 1) is the bottom row.
        Rect part;
        bool flipX{}, flipY{};
        Color3B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"whole", Rect(0, 0, 2, 2), false, false, red, green, blue, white},
        {"flipped across", Rect(0, 0, 2, 2), true, false, green, red, white, blue},
        {"flipped upside down", Rect(0, 0, 2, 2), false, true, blue, white, red, green},
        {"the top-right texel", Rect(1, 0, 1, 1), false, false, green, green, green, green},
        {"the bottom row", Rect(0, 1, 2, 1), false, false, blue, white, blue, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(quarters, c.part);
        sprite->setAnchorPoint(Vec2(0, 0));
        // Stretches each part over the whole 16 x 16 picture: the bottom row, 2 x 1 texels, is
        // scaled by 8 across and 16 up.
        sprite->setScale(16 / c.part.size.width, 16 / c.part.size.height);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        root->addChild(sprite);
        const Picture p = draw(*renderer);
        // One sample in each quarter; world y 12 is in the upper half and y 3 in the lower.
        EXPECT_TRUE(near(worldPixel(p, 3, 12), c.topLeft)) << "top left";
        EXPECT_TRUE(near(worldPixel(p, 12, 12), c.topRight)) << "top right";
        EXPECT_TRUE(near(worldPixel(p, 3, 3), c.bottomLeft)) << "bottom left";
        EXPECT_TRUE(near(worldPixel(p, 12, 3), c.bottomRight)) << "bottom right";
        root->removeAllChildren();
    }
    quarters->release();
}

TEST_F(GlReplay, RunsOfOneTextureAndBlendAreOneDrawCall) {
    Texture2D* a = paintedTexture(4, 4, [](int, int) { return Color4B(255, 0, 0, 255); });
    Texture2D* b = paintedTexture(4, 4, [](int, int) { return Color4B(0, 0, 255, 255); });
    enum Kind { A, B, A_ADDITIVE, LAYER };
    struct Case {
        const char* name;
        std::vector<Kind> nodes;
        // A new draw call starts wherever texture or blend differs from the command before.
        // Commands are not sorted to save calls, since overlapping pictures have to keep their
        // order: A, B, A, B stays at 4.
        unsigned drawCalls;
    };
    const Case cases[] = {
        {"150 sprites of one texture", std::vector<Kind>(150, A), 1},
        {"two textures in runs", {A, A, A, B, B}, 2},
        {"two textures taking turns", {A, B, A, B}, 4},
        {"a blend change ends the run", {A, A, A_ADDITIVE, A_ADDITIVE, A}, 3},
        {"colour layers share the white texel", {LAYER, LAYER, LAYER}, 1},
        {"a layer between sprites", {A, LAYER, A}, 3},
    };
    auto renderer = GlRenderer::create(64, 64);
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0;
        for (Kind kind : c.nodes) {
            Node* node = nullptr;
            if (kind == LAYER) {
                node = LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
            } else {
                // A_ADDITIVE uses the same texture as A, so in that case only the blend function
                // can end the run.
                Sprite* sprite = Sprite::createWithTexture(kind == B ? b : a);
                if (kind == A_ADDITIVE) sprite->setBlendFunc(BlendFunc::ADDITIVE);
                node = sprite;
            }
            node->setPosition(x, 8);
            // A step of 0.4 keeps 150 sprites inside the 64 pixel picture, the last at about 59.6,
            // and makes neighbours overlap.
            x += 0.4f;
            root->addChild(node);
        }
        draw(*renderer);
        EXPECT_EQ(renderer->lastFrame().drawCalls, c.drawCalls);
        // Sharing a draw call must not lose any node: each still gives one quad.
        EXPECT_EQ(renderer->lastFrame().quads, c.nodes.size());
        root->removeAllChildren();
    }
    // The two painted textures over all the cases together. The white texel behind the colour
    // layers does not come into this count.
    EXPECT_EQ(renderer->textures().uploads(), 2u);
    a->release();
    b->release();
}

TEST_F(GlReplay, TheScissorClipsAndEndsTheRun) {
    Texture2D* white = paintedTexture(1, 1, [](int, int) { return Color4B(255, 255, 255, 255); });
    GlRenderer* renderer = umbtest::sharedRenderer(32, 32);
    ASSERT_NE(renderer, nullptr);
    // Two full-size sprites: the first clipped to the left half's lower half, the second unclipped
    // and half transparent.
    std::vector<DrawCommand> list = [&] {
        // Recorded from a node first, so that the command has a real texture and quad, then
        // changed by hand below.
        root->addChild(spriteAt(white, 0, 0, 32, 32));
        return recordNodes(root);
    }();
    root->removeAllChildren();
    ASSERT_EQ(list.size(), 1u);
    list[0].scissor = true;
    list[0].scissorRect = Rect(0, 0, 16, 16);
    // Copied after the clip was set, so the clip has to be switched off again here. The rest,
    // texture and quad included, stays the same as in the first command.
    DrawCommand faint = list[0];
    faint.scissor = false;
    faint.opacity = 64;
    faint.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    list.push_back(faint);
    renderer->render(list, Color4B(0, 0, 0, 255));
    const Picture p = umbtest::readPicture(*renderer);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2u);
    // White over white stays 255 inside the clip. Outside it the faint sprite alone covers black,
    // which gives 255 x 64 / 255 = 64. Column and row 15 are still inside and 16 is outside, so
    // the clip's far edges are exclusive.
    EXPECT_TRUE(near(worldPixel(p, 8, 8), Color3B(255, 255, 255)));
    EXPECT_TRUE(near(worldPixel(p, 15, 15), Color3B(255, 255, 255)));
    EXPECT_TRUE(near(worldPixel(p, 16, 8), Color3B(64, 64, 64)));
    EXPECT_TRUE(near(worldPixel(p, 8, 16), Color3B(64, 64, 64)));

    // A list that ends clipped leaves nothing of its scissor to the next frame's clear.
    renderer->render({list[0]}, Color4B(0, 0, 0, 255));
    // In GL the scissor also limits a clear. If the clip of the frame before were still on, only
    // the lower-left 16 x 16 would turn blue and the pixel at (24, 24) would not.
    renderer->render({}, Color4B(0, 0, 90, 255));
    const Picture next = umbtest::readPicture(*renderer);
    EXPECT_TRUE(near(worldPixel(next, 8, 8), Color3B(0, 0, 90)));
    EXPECT_TRUE(near(worldPixel(next, 24, 24), Color3B(0, 0, 90)));
    white->release();
}

// A picture wholly outside its clip (a list's row below its view, a pager's page beside the one shown)
// is neither drawn nor uploaded; one that reaches a pixel into it, or one touching it from outside, is
// judged by its box: the first drawn, the second not.
TEST_F(GlReplay, PicturesWhollyOutsideTheirClipAreNeitherDrawnNorUploaded) {
    auto renderer = GlRenderer::create(32, 32);
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* label{};
        // The clip is always (0, 0, 16, 16). A box starting at x = 15 shares column 15 with it,
        // while one starting at 16 shares only the edge and covers no pixel.
        Rect box;
        bool drawn{};
    };
    const Case cases[] = {
        {"inside", Rect(4, 4, 8, 8), true},
        {"reaching one pixel in", Rect(15, 0, 8, 8), true},
        {"touching the right edge", Rect(16, 0, 8, 8), false},
        {"above", Rect(0, 20, 8, 8), false},
        {"far below", Rect(0, -500, 8, 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new texture for each case, since one already uploaded would show no upload whether it
        // was drawn or not.
        Texture2D* red = paintedTexture(2, 2, [](int, int) { return Color4B(255, 0, 0, 255); });
        root->addChild(spriteAt(red, c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height));
        std::vector<DrawCommand> list = recordNodes(root);
        root->removeAllChildren();
        ASSERT_EQ(list.size(), 1u);
        list[0].scissor = true;
        list[0].scissorRect = Rect(0, 0, 16, 16);
        // The total runs on over the cases, so each case is judged by its difference.
        const uint64_t uploads = renderer->textures().uploads();
        renderer->render(list, Color4B(0, 0, 0, 255));
        EXPECT_EQ(renderer->lastFrame().quads, c.drawn ? 1u : 0u);
        // Clipped commands have a count of their own, so leaving a picture out of view is told
        // apart from being unable to draw it.
        EXPECT_EQ(renderer->lastFrame().clipped, c.drawn ? 0u : 1u);
        EXPECT_EQ(renderer->textures().uploads() - uploads, c.drawn ? 1u : 0u);
        red->release();
    }
}

TEST_F(GlReplay, CommandsThatCannotBeDrawnAreSkipped) {
    // Comparisons with NaN are false, so a test such as width <= 0 does not catch it; it needs a
    // check of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Texture2D* red = paintedTexture(1, 1, [](int, int) { return Color4B(255, 0, 0, 255); });
    auto* empty = new Texture2D(); // never given pixels
    std::vector<DrawCommand> list;
    // Makes a command with neither texture nor label, which draws as a plain coloured quad.
    auto colour = [](float x, float y, float w, float h) {
        DrawCommand c;
        c.setQuad(AffineTransform::identity(), Rect(x, y, w, h));
        return c;
    };
    list.push_back(colour(0, 0, 0, 4));        // no width
    list.push_back(colour(nan, 0, 4, 4));      // not a number
    list.push_back(colour(0, 0, inf, 4));      // endless
    DrawCommand noPixels = colour(0, 0, 4, 4); // a texture without pixels
    noPixels.texture = empty;
    list.push_back(noPixels);
    DrawCommand textWithoutLabel = colour(0, 0, 4, 4);
    textWithoutLabel.text = "x";
    list.push_back(textWithoutLabel);
    DrawCommand badCoords = colour(0, 0, 4, 4);
    badCoords.texture = red;
    // One bad corner of four is enough for the whole command to be dropped, though its position is
    // fine.
    badCoords.uv[2] = Vec2(nan, 0);
    list.push_back(badCoords);
    DrawCommand good = colour(4, 4, 4, 4); // drawn: plain white
    list.push_back(good);
    // Large but finite, so it must be drawn: being far bigger than the framebuffer is no reason to
    // skip.
    DrawCommand huge = colour(-1e9f, -1e9f, 2e9f, 2e9f); // drawn: covers everything, clipped by GL
    huge.color = Color3B(0, 0, 255);
    huge.opacity = 128;
    huge.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    list.push_back(huge);

    auto renderer = GlRenderer::create(16, 16);
    ASSERT_NE(renderer, nullptr);
    renderer->render(list, Color4B(0, 0, 0, 255));
    EXPECT_EQ(renderer->lastFrame().commands, list.size());
    // Of the eight commands, the six bad ones are zero width, NaN, infinity, no pixels, text
    // without a label and a bad texture coordinate. That leaves two quads.
    EXPECT_EQ(renderer->lastFrame().skipped, 6u);
    EXPECT_EQ(renderer->lastFrame().quads, 2u);
    const Picture p = umbtest::readPicture(*renderer);
    // The half-opaque blue lies over the white square here: white keeps 255 - 128 = 127 and blue
    // adds 128, which makes 255. At (1, 1) there is only the black ground beneath, so blue is 128.
    EXPECT_TRUE(near(worldPixel(p, 6, 6), Color3B(127, 127, 255)));
    EXPECT_TRUE(near(worldPixel(p, 1, 1), Color3B(0, 0, 128)));
    red->release();
    empty->release();
}

TEST_F(GlReplay, GlyphsSitInTheCellsTheLayoutGave) {
    GlRenderer* renderer = umbtest::sharedRenderer(64, 32);
    ASSERT_NE(renderer, nullptr);
    // The grid metric: a Hangul syllable is a 20 x 20 cell, a space 10 wide.
    Label* label = Label::createWithSystemFont("가 가", "sans-serif", 20);
    // With its lower-left corner at (2, 6), the label's cells are x 2 to 22 for the first
    // syllable, 22 to 32 for the space and 32 to 52 for the second, all at y 6 to 26.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(2, 6);
    root->addChild(label);
    // Ink per column and row of the label's area.
    auto ink = [](const Picture& p, int x0, int x1, int y0, int y1) {
        // Counts pixels with red above 64, so the faintest edges of smoothed glyphs do not count
        // as ink. The upper bounds x1 and y1 are exclusive.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += worldPixel(p, x, y).r > 64 ? 1 : 0;
        return count;
    };
    const Picture whole = draw(*renderer);
    EXPECT_GT(ink(whole, 2, 22, 6, 26), 40) << "the first syllable";
    // One pixel is left out at either side of the space, so a soft edge of a neighbouring glyph
    // does not fail the check.
    EXPECT_EQ(ink(whole, 23, 31, 0, 32), 0) << "the space";
    EXPECT_GT(ink(whole, 32, 52, 6, 26), 40) << "the second syllable";
    EXPECT_EQ(ink(whole, 0, 64, 0, 5) + ink(whole, 0, 64, 27, 32) + ink(whole, 53, 64, 0, 32), 0)
        << "ink outside the label's cells";

    // A letter taken out and hidden is not drawn; the other still sits in its cell.
    label->getLetter(0)->setVisible(false);
    const Picture letters = draw(*renderer);
    EXPECT_EQ(ink(letters, 0, 31, 0, 32), 0);
    // The second syllable must not move or be set anew because its neighbour is hidden. Three
    // pixels of difference are allowed where edges lie near the threshold.
    EXPECT_NEAR(ink(letters, 32, 52, 6, 26), ink(whole, 32, 52, 6, 26), 3);
}

TEST_F(GlReplay, WithoutItsFontTextIsSkippedAndTheRestDrawn) {
    plat::core::Log::clear();
    // A missing font does not stop the renderer from being made; it is logged once here, and text
    // is then skipped frame by frame.
    auto renderer = GlRenderer::create(16, 16, "/nonexistent/font.ttf");
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(plat::core::Log::contains("plat.gl", "cannot open the font"));
    root->addChild(Label::createWithSystemFont("가", "sans-serif", 12));
    root->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 4, 4));
    draw(*renderer);
    // The label counts as one skipped command, and the layer recorded after it still gives its
    // quad, so a skip does not end the frame.
    EXPECT_EQ(renderer->lastFrame().skipped, 1u);
    EXPECT_EQ(renderer->lastFrame().quads, 1u);
}

TEST_F(GlReplay, ScreenshotsAreOpaquePngsOfTheFramebuffer) {
    umbtest::TempDir dir;
    GlRenderer* renderer = umbtest::sharedRenderer(16, 16);
    ASSERT_NE(renderer, nullptr);
    // The layer covers the left half over the full height, so the row that is sampled makes no
    // difference.
    root->addChild(LayerColor::create(Color4B(10, 200, 30, 255), 8, 16));
    draw(*renderer, Color4B(90, 0, 0, 0)); // a clear alpha of 0 is still a visible colour on a screen
    ASSERT_TRUE(renderer->saveScreenshot(dir.file("shot.png")));
    plat::gfx::Image image;
    ASSERT_TRUE(image.initWithImageFile(dir.file("shot.png")));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 16);
    // Three channels: the clear's alpha of 0 does not reach the file, where a viewer would show it
    // as transparent.
    ASSERT_EQ(image.getPixelFormat(), PixelFormat::RGB888);
    // Rows are 16 x 3 = 48 bytes without padding, so row 5, column 2 is at byte 246 and column 12
    // at byte 276.
    const uint8_t* left = image.getData() + (5 * 16 + 2) * 3;
    const uint8_t* right = image.getData() + (5 * 16 + 12) * 3;
    EXPECT_EQ(std::vector<uint8_t>(left, left + 3), (std::vector<uint8_t>{10, 200, 30}));
    EXPECT_EQ(std::vector<uint8_t>(right, right + 3), (std::vector<uint8_t>{90, 0, 0}));

    plat::core::Log::clear();
    // The missing folder is not created: the save returns false and the image code logs the
    // reason.
    EXPECT_FALSE(renderer->saveScreenshot(dir.file("no/such/folder/shot.png")));
    EXPECT_TRUE(plat::core::Log::contains("plat.image", "cannot write"));
}

TEST_F(GlReplay, RenderTexturesAreDrawnIntoWhenTheirCaptureChanges) {
    GlRenderer* renderer = umbtest::sharedRenderer(16, 16);
    ASSERT_NE(renderer, nullptr);
    RenderTexture* target = RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    target->setPosition(8, 8); // its sprite covers the middle 8 x 8
    root->addChild(target);
    // What it captures is gone before the texture is shown a second time: its picture stays.
    {
        Texture2D* green = paintedTexture(1, 1, [](int, int) { return Color4B(0, 200, 0, 255); });
        // Covers the left half of the 8 x 8 target. As the target is centred on (8, 8), that half
        // appears at world x 4 to 8 and the cleared half at 8 to 12.
        Sprite* inside = spriteAt(green, 0, 0, 4, 8);
        // The sprite is never added to a parent, so the test holds it through the capture and the
        // first draw. The texture can be released at once because the sprite keeps it.
        inside->retain();
        green->release();
        // Between begin and end, visit() records into the target and not into the frame; nothing
        // is drawn until the renderer replays the capture. The clear's 0.8 shows as 0.8 x 255 =
        // 204.
        target->beginWithClear(0.8f, 0, 0, 1);
        inside->visit();
        target->end();
        Picture p = draw(*renderer);
        EXPECT_EQ(renderer->lastFrame().captures, 1u);
        EXPECT_TRUE(near(worldPixel(p, 5, 8), Color3B(0, 200, 0)));
        EXPECT_TRUE(near(worldPixel(p, 10, 8), Color3B(204, 0, 0)));
        EXPECT_TRUE(near(worldPixel(p, 1, 1), Color3B(0, 0, 0)));
        // Gives up the test's hold on the sprite, and the drain lets go of what the pool still
        // holds. The second draw therefore relies on the picture already in the target.
        inside->release();
        plat::core::PoolManager::drain();
    }
    Picture kept = draw(*renderer);
    EXPECT_EQ(renderer->lastFrame().captures, 0u) << "an unchanged capture is not drawn again";
    EXPECT_TRUE(near(worldPixel(kept, 5, 8), Color3B(0, 200, 0)));

    // A new clear: drawn into again.
    target->clear(0, 0, 1, 1);
    // The clear counts as a changed capture and replaces the old picture, so the pixel that was
    // green is now blue.
    Picture cleared = draw(*renderer);
    EXPECT_EQ(renderer->lastFrame().captures, 1u);
    EXPECT_TRUE(near(worldPixel(cleared, 5, 8), Color3B(0, 0, 255)));

    // A render texture that shows itself is drawn without itself, and says so.
    plat::core::Log::clear();
    // Drawing into a texture while sampling from it is undefined in GL, so the renderer has to
    // notice that the target's own sprite is in its capture.
    target->begin();
    target->getSprite()->visit();
    target->end();
    draw(*renderer);
    EXPECT_TRUE(plat::core::Log::contains("plat.gl", "shows itself"));
    root->removeAllChildren();
    Director::destroyInstance();
}

TEST(FontTextMetrics, MeasuresWithTheFontAndFallsBackToTheGrid) {
    auto metrics = plat::gl::FontTextMetrics::create(GlRenderer::defaultFontPath());
    ASSERT_NE(metrics, nullptr);
    // Without its font there is nothing to measure with, so create returns null, whereas the
    // renderer carries on without text.
    EXPECT_EQ(plat::gl::FontTextMetrics::create("/nonexistent/font.ttf"), nullptr);
    plat::text::FontSpec font{"sans-serif", 20, false};
    // On the grid a character's width does not follow its shape, so i being narrower than W shows
    // that the font itself was measured.
    EXPECT_LT(metrics->advance(U'i', font), metrics->advance(U'W', font));
    EXPECT_GT(metrics->advance(U'가', font), metrics->advance(U'a', font));
    EXPECT_NEAR(metrics->advance(U'가', font), 20, 4) << "Hangul is about square";
    EXPECT_EQ(metrics->advance(U'\n', font), 0);
    // A size between whole pixels scales the measure of the nearest whole size; a character the font
    // lacks is a grid cell.
    plat::text::FontSpec half{"sans-serif", 20.5f, false}, whole{"sans-serif", 21, false};
    // 20.5 is measured at 21 and scaled back by 20.5 / 21, so widths still grow smoothly between
    // whole sizes.
    EXPECT_FLOAT_EQ(metrics->advance(U'W', half), metrics->advance(U'W', whole) * 20.5f / 21);
    // Half the font size, the same width the grid gives a space at size 20.
    EXPECT_EQ(metrics->advance(U'\U0001F600', font), 10) << "an emoji the font does not have";
    // Bounds and not an exact value, since the height comes from the font file: more than the size
    // of 20, but less than one and a half times it.
    EXPECT_GT(metrics->lineHeight(font), 20);
    EXPECT_LT(metrics->lineHeight(font), 30);
}
