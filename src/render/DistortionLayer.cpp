/*
 * Replaces three zone nodes on screen with a sprite that shows a captured picture of them through
 * a shader. RenderSprite with start set builds the display on first use, resets the clock and
 * schedules update; update then advances the clock and calls RenderSprite again without start, for
 * a new capture only. Each capture shows the nodes, draws them and hides them again, so an active
 * effect must end through Stop, which makes them visible.
 */
#include "render/DistortionLayer.h"

#include "core/LogText.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "render/WorldView.h"
#include "render/ZoneShaderSources.h"
#include "shell/Resolution.h"

CDistortionLayer* CDistortionLayer::create() {
    return plat::scene::createWith<CDistortionLayer>(
        [](CDistortionLayer* l) { return l->initWithColor(plat::core::Color4B(0, 0, 0, 0)); });
}

CDistortionLayer* CDistortionLayer::create(const plat::core::Color4B& colour, float width, float height) {
    return plat::scene::createWith<CDistortionLayer>(
        [&](CDistortionLayer* l) { return l->initWithColor(colour, width, height); });
}

bool CDistortionLayer::MakeDisplay() {
    m_pRenderTexture =
        plat::scene::RenderTexture::create(RES_GAME.width, RES_GAME.height, plat::gfx::PixelFormat::RGB888);
    if (!m_pRenderTexture) return false;
    // The texture object is not a child of this layer, so it needs its own reference, given back
    // in the destructor.
    m_pRenderTexture->retain();
    m_pRenderTexture->getTexture()->setAntiAliasTexParameters();
    m_pSprite = plat::scene::Sprite::createWithTexture(m_pRenderTexture->getTexture());
    if (!m_pSprite) return false;
    // A render texture holds its rows bottom up in OpenGL, so the sprite is flipped to stand
    // upright.
    m_pSprite->setFlippedY(true);
    m_pSprite->setAnchorPoint(plat::core::Vec2(0, 0));
    addChild(m_pSprite);
    // One program for every distortion layer, kept by the program cache (which rebuilds it when the
    // renderer is re-created).
    plat::scene::GLProgramCache* cache = plat::scene::GLProgramCache::getInstance();
    plat::scene::GLProgram* program = cache->getGLProgram(kProgramKey);
    if (!program) {
        program = plat::scene::GLProgram::createWithByteArrays(plat::scene::ccPositionTextureColor_noMVP_vert,
                                                               distortionShader_frag);
        if (!program) {
            CLogText::LogMobile(plat::core::kWarn,
                                "CDistortionLayer: the distortion program does not build: the capture shows as it is");
            // This still counts as success: the sprite keeps the program it was created with, and
            // the effect runs without the wobble.
            return true;
        }
        cache->addGLProgram(program, kProgramKey);
    }
    m_pSprite->setGLProgram(program);
    return true;
}

void CDistortionLayer::RenderSprite(bool start, int type) {
    if (start) {
        if (!m_pRenderTexture && !MakeDisplay()) {
            CLogText::LogMobile(plat::core::kWarn, "CDistortionLayer: no render texture: no distortion");
            return;
        }
        if (plat::scene::GLProgramState* state = m_pSprite ? m_pSprite->getGLProgramState() : nullptr)
            if (state->getGLProgram() && state->getGLProgram()->getUniformLocation("u_Type") >= 0) {
                state->setUniformInt("u_Type", type);
                state->setUniformFloat("u_time", 0.0f);
            }
        // This is the share of the effect left, not seconds: it falls from 1 to 0 by dt /
        // m_fDuration.
        m_fRemaining = 1.0f;
        m_fDuration = 1.0f;
        m_fTime = 0.0f;
        m_bActive = true;
        scheduleUpdate();
    }
    // The first capture is taken at once, so the sprite has a picture before the first update.
    if (m_bActive) Capture();
}

void CDistortionLayer::Capture() {
    const IWorldView::SZoneNodes zone = WorldView().GetZoneNodes();
    if (!zone.pLayer || !m_pRenderTexture) return;
    // The last capture left the nodes hidden, and visit skips an invisible node, so they must be
    // shown before drawing.
    ShowZoneNodes(true);
    m_pRenderTexture->beginWithClear(0, 0, 0, 0);
    for (plat::scene::Node* node : {zone.pBkgr, zone.pObjLayer, zone.pPhasing})
        if (node) node->visit();
    m_pRenderTexture->end();
    // The capture runs outside the draw pass: finish it now.
    plat::scene::Director::getInstance()->getRenderer()->render();
    ShowZoneNodes(false);
}

void CDistortionLayer::ShowZoneNodes(bool visible) {
    const IWorldView::SZoneNodes zone = WorldView().GetZoneNodes();
    if (!zone.pLayer) return;
    for (plat::scene::Node* node : {zone.pBkgr, zone.pObjLayer, zone.pPhasing})
        if (node) node->setVisible(visible);
}

void CDistortionLayer::update(float dt) {
    if (!m_bActive) return;
    m_fRemaining -= dt / m_fDuration;
    m_fTime += dt;
    if (plat::scene::GLProgramState* state = m_pSprite ? m_pSprite->getGLProgramState() : nullptr)
        if (state->getGLProgram() && state->getGLProgram()->getUniformLocation("u_time") >= 0)
            state->setUniformFloat("u_time", m_fTime);
    // Without start the clock and the type stay as they are; the 0 passed as type is not used.
    RenderSprite(false, 0);
    // The capture just above hid the nodes again, so the end is handled after it and Stop has the
    // last word on visibility.
    if (m_fRemaining < 0.0f) {
        retain(); // leaving the parent may let the last reference go
        removeFromParentAndCleanup(false);
        // Leaving the parent can already have run Stop through onExit; this call then returns at
        // once because m_bActive is false.
        Stop();
        release();
    }
}

void CDistortionLayer::Stop() {
    if (!m_bActive) return;
    m_bActive = false;
    unscheduleUpdate();
    ShowZoneNodes(true);
}

void CDistortionLayer::onExit() {
    // Cut short (a new start, or the zone leaving the scene): the zone gets its nodes back.
    Stop();
    plat::scene::LayerColor::onExit();
}

CDistortionLayer::~CDistortionLayer() {
    unscheduleUpdate();
    if (m_pRenderTexture) m_pRenderTexture->release();
}
