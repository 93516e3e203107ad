/*
 * Adds a bloom glow to a sprite. Create builds a chain of three small render textures: the
 * target's picture is shrunk through the blur program, then passed through two bloom programs, and
 * the third texture is bound as a second picture to the tone-mapping or distortion program set on
 * the target. Until Create succeeds, render() does nothing; afterwards it has to run again
 * whenever the picture changes. CFakeHDR_UI makes its own picture: a camera draws a layer into an
 * off-screen buffer, a sprite shows that buffer, and the layer's update calls render().
 */
#include "effects/FakeHDR.h"

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "platform/store/user_default.h"
#include "shell/ClientOption.h"

namespace {

// The result is autoreleased, so a caller that stores it must wrap the call in Keep or lose it
// when the pool drains. A program that does not build gives null.
template <class T> T* MakeFromFile(const char* file) {
    T* effect = new T();
    if (!effect->initGLProgramState(MakePath(file))) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

void SetResolution(CShaderEffect* effect, plat::scene::Sprite* sprite) {
    plat::gfx::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || !effect->getGLProgramState()) return;
    effect->getGLProgramState()->setUniformVec2(
        "resolution",
        plat::core::Vec2(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
}

void SetSampler1(CShaderEffect* effect, plat::scene::Sprite* sprite) {
    if (sprite && sprite->getTexture() && effect->getGLProgramState())
        effect->getGLProgramState()->setUniformTexture("u_sampler1", sprite->getTexture());
}

// Takes the pointer by reference and nulls it, so a second Release finds nothing to drop.
template <class T> void Drop(T*& object) {
    if (object) object->release();
    object = nullptr;
}

template <class T> T* Keep(T* object) {
    if (object) object->retain();
    return object;
}

} // namespace

// ---- the programs --------------------------------------------------------------------------------------

EffectBlurring* EffectBlurring::create() {
    return MakeFromFile<EffectBlurring>(kFile);
}
void EffectBlurring::setTarget(plat::scene::Sprite* sprite) {
    SetResolution(this, sprite);
}
EffectBloomV* EffectBloomV::create() {
    return MakeFromFile<EffectBloomV>(kFile);
}
void EffectBloomV::setTarget(plat::scene::Sprite* sprite) {
    SetResolution(this, sprite);
}
EffectBloom* EffectBloom::create() {
    return MakeFromFile<EffectBloom>(kFile);
}
void EffectBloom::setTarget(plat::scene::Sprite* sprite) {
    SetResolution(this, sprite);
}
EffectToneMapping* EffectToneMapping::create() {
    return MakeFromFile<EffectToneMapping>(kFile);
}
void EffectToneMapping::setTarget(plat::scene::Sprite* sprite) {
    SetSampler1(this, sprite);
}
Effectdistortion* Effectdistortion::create() {
    return MakeFromFile<Effectdistortion>(kFile);
}
void Effectdistortion::setTarget(plat::scene::Sprite* sprite) {
    SetSampler1(this, sprite);
}

// ---- FrameBuffer_EX ------------------------------------------------------------------------------------

FrameBuffer_EX* FrameBuffer_EX::create(uint8_t fid, unsigned width, unsigned height) {
    auto* buffer = new FrameBuffer_EX();
    if (!buffer->init(fid, width, height)) {
        buffer->release();
        return nullptr;
    }
    buffer->autorelease();
    return buffer;
}

void FrameBuffer_EX::clearFB(const plat::core::Color4F& colour) {
    clear(colour, 1.0f, 0);
}

// ---- CFakeHDR ------------------------------------------------------------------------------------------

CFakeHDR::~CFakeHDR() {
    Release();
}

void CFakeHDR::Release() {
    // The layer may outlive our reference, as the picture holds it as a child, so it is cut off
    // and stopped first; a later update would otherwise reach a released chain.
    if (m_pLayer) {
        m_pLayer->Detach();
        m_pLayer->unscheduleUpdate();
    }
    Drop(m_pLayer);
    Drop(m_pSource);
    for (int i = 0; i < 3; ++i) {
        Drop(m_pSprites[i]);
        Drop(m_pTextures[i]);
    }
    Drop(m_pTarget);
    Drop(m_pBlur);
    Drop(m_pBloomV);
    Drop(m_pBloom);
    Drop(m_pToneMapping);
    Drop(m_pDistortion);
    m_fDistortionTime = 0;
}

// Starts from empty, so it can be called again for a new target, and a failure ends with nothing
// held. The caller needs its own reference to the target, because Release drops the one kept from
// an earlier call before the picture is read.
bool CFakeHDR::Create(plat::scene::Sprite* target) {
    Release();
    plat::gfx::Texture2D* picture = target ? target->getTexture() : nullptr;
    if (!picture || picture->getPixelsWide() <= 0 || picture->getPixelsHigh() <= 0) {
        CLogText::LogMobile(plat::core::kWarn, "CFakeHDR: no picture to bloom");
        return false;
    }
    m_pBlur = Keep(EffectBlurring::create());
    m_pBloomV = Keep(EffectBloomV::create());
    m_pBloom = Keep(EffectBloom::create());
    if (!m_pBlur || !m_pBloomV || !m_pBloom) {
        CLogText::LogMobile(plat::core::kWarn, "CFakeHDR: the bloom programs do not build: no bloom");
        Release();
        return false;
    }
    // The target's picture shrunk to 128 x 128 through the blur (a bright pass). Each pass of an
    // unflipped sprite into a render texture turns the rows over (GL rows go up); the source is
    // flipped so that the third texture's rows run as the target's and the glow lies where its light is.
    m_pSource = Keep(plat::scene::Sprite::createWithTexture(picture));
    m_pSource->setAnchorPoint(plat::core::Vec2(0, 0));
    m_pSource->setFlippedY(true);
    // Width and height scale separately to fill the square: a 1280 x 720 picture gets 0.1 and
    // about 0.178, and both sides become 128.
    m_pSource->setScale(static_cast<float>(kSize) / picture->getPixelsWide(),
                        static_cast<float>(kSize) / picture->getPixelsHigh());
    m_pBlur->setTarget(m_pSource);
    m_pSource->setGLProgramState(m_pBlur->getGLProgramState());
    SetBloomIntensity(100);
    // Sprite i draws texture i: the first feeds the second texture through m_pBloomV, the second
    // feeds the third through m_pBloom. The third has no program because render() does not draw
    // it; it just carries the finished glow.
    CShaderEffect* passes[3] = {m_pBloomV, m_pBloom, nullptr};
    for (int i = 0; i < 3; ++i) {
        m_pTextures[i] = Keep(plat::scene::RenderTexture::create(kSize, kSize, plat::gfx::PixelFormat::RGBA8888));
        plat::scene::Sprite* sprite =
            m_pTextures[i] ? plat::scene::Sprite::createWithTexture(m_pTextures[i]->getTexture()) : nullptr;
        if (!sprite) {
            CLogText::LogMobile(plat::core::kWarn, "CFakeHDR: no render texture: no bloom");
            Release();
            return false;
        }
        m_pSprites[i] = Keep(sprite);
        sprite->setAnchorPoint(plat::core::Vec2(0, 0));
        sprite->setScale(static_cast<float>(kSize) / sprite->getTexture()->getPixelsWide(),
                         static_cast<float>(kSize) / sprite->getTexture()->getPixelsHigh());
        sprite->setPosition(0, 0);
        sprite->getTexture()->setAntiAliasTexParameters();
        if (passes[i]) {
            passes[i]->setTarget(sprite);
            sprite->setGLProgramState(passes[i]->getGLProgramState());
            passes[i]->getGLProgramState()->setUniformFloat("intensity", 1.0f);
        }
    }
    m_pSprites[2]->setFlippedY(true);
    m_fDistortionTime = 0;
    // Set this late because a held target is what tells SetToneMapping and SetDistortion that the
    // chain is complete. A tone-mapping program that does not build does not fail Create.
    m_pTarget = Keep(target);
    SetToneMapping();
    return true;
}

// Takes percent: 100 gives 1.0 and 50 gives 0.5. Without a blur program the call is dropped, and
// Create sets 100 again.
void CFakeHDR::SetBloomIntensity(int value) {
    if (m_pBlur && m_pBlur->getGLProgramState())
        m_pBlur->getGLProgramState()->setUniformFloat("u_BloomIntensity", static_cast<float>(value) / 100.0f);
}

void CFakeHDR::SetToneMapping() {
    if (!m_pTarget) return;
    if (!m_pToneMapping) m_pToneMapping = Keep(EffectToneMapping::create());
    if (!m_pToneMapping) {
        CLogText::LogMobile(plat::core::kWarn,
                            "CFakeHDR: the tone-mapping program does not build: the picture shows as it is");
        return;
    }
    m_pToneMapping->setTarget(m_pSprites[2]);
    m_pTarget->setGLProgramState(m_pToneMapping->getGLProgramState());
}

// Takes the place of tone mapping on the target, with the same glow texture, and restarts the
// clock at 0. SetToneMapping puts the other program back.
void CFakeHDR::SetDistortion(int type) {
    if (!m_pTarget) return;
    if (!m_pDistortion) m_pDistortion = Keep(Effectdistortion::create());
    if (!m_pDistortion) {
        CLogText::LogMobile(plat::core::kWarn, "CFakeHDR: the distortion program does not build");
        return;
    }
    m_pDistortion->setTarget(m_pSprites[2]);
    plat::scene::GLProgramState* state = m_pDistortion->getGLProgramState();
    m_pTarget->setGLProgramState(state);
    state->setUniformFloat("u_time", 0.0f);
    state->setUniformInt("u_Type", type);
    m_fDistortionTime = 0;
}

// Returns true once more than a second has passed. The time is written before dt is added: with dt
// 0.4 the calls write 0, 0.4 and 0.8, and the third reaches 1.2, is held at 1.0 and returns true.
// Exactly 1.0 still returns false.
bool CFakeHDR::UpdateDistortion(float dt) {
    if (m_pTarget && m_pTarget->getGLProgramState())
        m_pTarget->getGLProgramState()->setUniformFloat("u_time", m_fDistortionTime);
    m_fDistortionTime += dt;
    if (m_fDistortionTime <= 1.0f) return false;
    m_fDistortionTime = 1.0f;
    return true;
}

void CFakeHDR::render() {
    if (!m_pSource) return;
    plat::scene::Renderer* renderer = plat::scene::Director::getInstance()->getRenderer();
    plat::scene::Node* inputs[3] = {m_pSource, m_pSprites[0], m_pSprites[1]};
    // Texture i is written from input i, and the later inputs read the texture before theirs, so
    // the order matters. Rendering inside the loop carries out one pass before the next samples
    // its result.
    for (int i = 0; i < 3; ++i) {
        m_pTextures[i]->beginWithClear(0, 0, 0, 0);
        inputs[i]->visit();
        m_pTextures[i]->end();
        renderer->render();
    }
    // Emptied only after the passes have read it; clearing sooner would leave them a blank
    // picture. What the camera draws next then starts on an empty buffer.
    if (m_pLayer && m_pLayer->GetFrameBuffer()) m_pLayer->GetFrameBuffer()->clearFB(plat::core::Color4F(0, 0, 0, 0));
}

// ---- CFakeHDRLayer -------------------------------------------------------------------------------------

CFakeHDRLayer* CFakeHDRLayer::create(CFakeHDR* hdr, FrameBuffer_EX* buffer, float width, float height) {
    auto* layer = new CFakeHDRLayer();
    if (!layer->initWithColor(plat::core::Color4B(0, 0, 0, 0), width, height)) {
        layer->release();
        return nullptr;
    }
    // The buffer is retained, but the bloom object is a plain back pointer, so Release has to
    // detach the layer before that object goes.
    layer->m_pHDR = hdr;
    layer->m_pBuffer = Keep(buffer);
    layer->autorelease();
    return layer;
}

CFakeHDRLayer::~CFakeHDRLayer() {
    Drop(m_pBuffer);
}

void CFakeHDRLayer::update(float) {
    if (m_pHDR) m_pHDR->render();
}

// ---- CFakeHDR_UI ---------------------------------------------------------------------------------------

CFakeHDR_UI::~CFakeHDR_UI() {
    // Comes first so that the layer, still a child of the picture, stops calling back before the
    // rest is dropped. The base destructor's own Release then finds nulls.
    Release();
    if (m_pPicture) m_pPicture->removeFromParent();
    Drop(m_pPicture);
    Drop(m_pBuffer);
}

bool CFakeHDR_UI::InitBloomShader() {
    CClientOption::GetInstance()->m_nGraphicquality =
        plat::store::UserDefault::getInstance()->getIntegerForKey("GraphicOption", 3);
    Release();
    if (m_pPicture) m_pPicture->removeFromParent();
    Drop(m_pPicture);
    Drop(m_pBuffer);
    m_pCamera = nullptr;

    const auto width = static_cast<unsigned>(kWidth), height = static_cast<unsigned>(kHeight);
    plat::scene::Camera* camera = plat::scene::Camera::createPerspective(50, kWidth / kHeight, 10, 8000);
    m_pBuffer = Keep(FrameBuffer_EX::create(1, width, height));
    if (!camera || !m_pBuffer || !m_pBuffer->attachRenderTarget(plat::scene::RenderTarget::create(width, height)) ||
        !m_pBuffer->attachDepthStencilTarget(plat::scene::RenderTargetDepthStencil::create(width, height))) {
        CLogText::LogMobile(plat::core::kWarn, "CFakeHDR_UI: no off-screen frame buffer");
        Drop(m_pBuffer);
        return false;
    }
    camera->setCameraFlag(static_cast<plat::scene::CameraFlag>(kCameraFlag));
    camera->setPosition3D(plat::scene::Vec3(0, 0, 1000));
    camera->lookAt(plat::scene::Vec3(0, 0, 0), plat::scene::Vec3(0, 1, 0));

    // The picture is centred in a 1280 x 720 view and scaled to its width. It is flipped because
    // the rows of a rendered texture go up. It has no parent yet when this returns.
    m_pPicture = Keep(plat::scene::Sprite::createWithTexture(m_pBuffer->getTexture()));
    m_pPicture->setPosition(640, 360);
    m_pPicture->setScale(1280.0f / kWidth);
    m_pPicture->setFlippedY(true);
    if (!CFakeHDR::Create(m_pPicture)) return false;

    // Has to follow Create, whose opening Release would drop the layer and detach it.
    m_pLayer = Keep(CFakeHDRLayer::create(this, m_pBuffer, 400, 225));
    if (!m_pLayer) return false;
    m_pPicture->addChild(m_pLayer);
    m_pLayer->addChild(camera);
    // Borrowed: the layer holds the camera as its child, so a new call clears this pointer once
    // the old layer is released.
    m_pCamera = camera;
    // The mask has to contain the camera's flag, or this camera would not draw the layer into the
    // buffer.
    m_pLayer->setCameraMask(2);
    camera->setFrameBufferObject(m_pBuffer);
    m_pBuffer->clearFB(plat::core::Color4F(0, 0, 0, 0));
    m_pLayer->scheduleUpdate();
    return true;
}
