// A frame of the draw result's card show with the GL back end: eleven face-down cards of the stand-in
// card model, each with its front and back textured, filmed by the show's perspective camera (25
// degrees, flag 256) into its 1600 x 900 frame buffer with depth, whose picture a sprite shows over the
// 1280 x 720 screen at 0.8 scale; beside it the floor of that work with direct GL calls: the 1600 x 900
// target cleared (colour and depth) and blitted once onto the screen as one textured quad. Both wait for
// the software rasteriser to finish the frame. Goal: the show at most 2 times the clear and blit.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <vector>

#include "direct_gl.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "itemwindows/GachaSprite3d.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "support/GachaShowFiles.h"
#include "support/TempDir.h"

namespace {

// Measures one frame drawn two ways, each benchmark building its own GL context and scene of work
// once and then timing only its drawFrame. The first records through the scene graph: the director
// visits the scene for its cameras, and the GL renderer replays the resulting draw list. The
// second calls GL directly on the program, texture and buffers that DirectGlSetUp leaves bound.
// Both draw one frame before the timed loop, so first-use costs such as uploads stay out of the
// figures.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTargetWidth = 1600, kTargetHeight = 900;

void BM_GachaShowFrame(benchmark::State& state) {
    auto renderer = plat::gl::GlRenderer::create(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no GL back end");
        return;
    }
    umbtest::TempDir dir;
    umbtest::WriteGachaShow(dir);
    using namespace plat::scene;
    Scene* scene = Scene::create();
    // Holds the scene across pool drains; the release on the failed card path and the one at the
    // end each balance it.
    scene->retain();
    FrameBuffer* buffer = FrameBuffer::create(10, kTargetWidth, kTargetHeight);
    buffer->attachRenderTarget(RenderTarget::create(kTargetWidth, kTargetHeight, plat::gfx::PixelFormat::RGB888));
    buffer->attachDepthStencilTarget(RenderTargetDepthStencil::create(kTargetWidth, kTargetHeight));
    // The aspect is written out, so it must change together with kTargetWidth and kTargetHeight,
    // or the cards come out stretched.
    Camera* camera = Camera::createPerspective(25, 1600.0f / 900.0f, 10, 80000);
    camera->setCameraFlag(CameraFlag::USER8);
    camera->setFrameBufferObject(buffer);
    camera->setPosition3D(Vec3(0, 0, 480));
    // Aimed only after the position is set, since the view direction runs from where the camera
    // stands.
    camera->lookAt(Vec3(0, 0, 0));
    scene->addChild(camera);
    for (int slot = 0; slot < CGachaItemSelectAniLayer::kCards; ++slot) {
        CGachaSprite3d* card = CGachaSprite3d::create(dir.file("model/gui/s_equip_select_cardclick.c3b"));
        if (!card) {
            state.SkipWithError("the card model does not load");
            scene->release();
            return;
        }
        card->setMeshTexture(1, dir.file("model/gui/card01_front.png"));
        card->setMeshTexture(2, dir.file("model/gui/card01_back.png"));
        card->setPosition3D(CGachaItemSelectAniLayer::CardPosition(slot, CGachaItemSelectAniLayer::kCards));
        // The mask ties the cards to the camera above. The picture sprite is given no such mask,
        // as filming it would draw the frame buffer into itself.
        card->setCameraMask(CGachaItemSelectAniLayer::kCameraMask, true);
        scene->addChild(card);
    }
    Sprite* picture = Sprite::createWithTexture(buffer->getTexture());
    picture->setAnchorPoint(plat::core::Vec2(0, 0));
    // GL stores a rendered texture with its bottom row first, so the picture would stand upside
    // down without the flip.
    picture->setFlippedY(true);
    // 1600 x 0.8 = 1280 and 900 x 0.8 = 720: anchored at its lower left corner, the picture covers
    // the screen exactly.
    picture->setScale(0.8f);
    scene->addChild(picture, 5);
    // The director only visits this scene and does not run it, so entering and leaving are called
    // by hand.
    scene->onEnter();
    Director* director = Director::getInstance();
    const plat::core::Color4B clear(0, 0, 0, 255);
    auto drawFrame = [&] {
        // Starts each frame from an empty list; finish must come before drawList is read.
        director->getRenderer()->clear();
        director->visitWithCameras(scene);
        director->getRenderer()->finish();
        renderer->render(director->getRenderer()->drawList(), clear);
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();
    // Had the cards not been filmed, the frame would be cheap and the comparison worthless, so
    // exactly one frame buffer is required.
    if (renderer->lastFrame().frameBuffers != 1) state.SkipWithError("the show's frame buffer was not drawn");
    state.counters["draw_calls"] = renderer->lastFrame().drawCalls;
    // The recorded commands go first, then the scene, then the pooled objects, and the director
    // last, since the steps before it still rely on it.
    director->getRenderer()->clear();
    scene->onExit();
    scene->cleanup();
    scene->release();
    plat::core::PoolManager::drain();
    umbtest::ForgetGachaShow();
    Director::destroyInstance();
}

void BM_DirectGlClearAndBlit(benchmark::State& state) {
    auto context = plat::gl::GlContext::create(kWidth, kHeight);
    if (!context) {
        state.SkipWithError("no GL context");
        return;
    }
    const char* vertex = "attribute vec4 p; attribute vec2 t; attribute vec4 c; varying vec2 vt;"
                         "void main() { gl_Position = p; vt = t; }";
    const char* fragment = "precision mediump float; varying vec2 vt; uniform sampler2D s;"
                           "void main() { gl_FragColor = texture2D(s, vt); }";
    const std::vector<uint8_t> blank(static_cast<size_t>(kTargetWidth) * kTargetHeight * 4, 0);
    const DirectGlSetUp gl(vertex, fragment, kTargetWidth, kTargetHeight, blank.data(), {0, 1, 2, 2, 1, 3},
                           GL_ONE_MINUS_SRC_ALPHA, plat::core::Color4B(0, 0, 0, 255));
    // The set-up's texture is found through its binding; it becomes the colour attachment below
    // and stays bound for the blit to sample.
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    GLint screen = 0;
    // Read before the target is bound: the context's own frame buffer need not be number 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    GLuint target = 0, depth = 0;
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kTargetWidth, kTargetHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) state.SkipWithError("no frame buffer");
    // The picture over the design area at 0.8 scale: the whole screen.
    struct Vertex {
        // Nine floats, a stride of 36 bytes: the texture coordinates start at byte 12 and the
        // colour at byte 20.
        float x, y, z, u, v, r, g, b, a;
    };
    // v grows with y, matching the target's bottom-up rows, so no flip is needed here.
    const Vertex quad[4] = {{-1, -1, 0, 0, 0, 1, 1, 1, 1},
                            {1, -1, 0, 1, 0, 1, 1, 1, 1},
                            {-1, 1, 0, 0, 1, 1, 1, 1, 1},
                            {1, 1, 0, 1, 1, 1, 1, 1, 1}};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(20));
    auto drawFrame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, kTargetWidth, kTargetHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The target must be unbound before the draw, because sampling a texture while rendering
        // into it is undefined in GL.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();
    // Deleted while the context, which lives until the function returns, still exists.
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(1, &depth);
}

} // namespace

// Wall time is used because the rasteriser may work on other threads, whose work the calling
// thread's CPU time would miss.
BENCHMARK(BM_GachaShowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DirectGlClearAndBlit)->Unit(benchmark::kMicrosecond)->UseRealTime();
