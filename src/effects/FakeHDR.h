#pragma once
#include "platform/scene/frame_buffer.h"
#include "platform/scene/layer.h"
#include "render/ShaderImg.h"

namespace plat::scene {
class Camera;
class RenderTexture;
class Sprite;
}

// The post-process programs of the bloom chain. Each is a shader effect over a fragment file of the
// game data (under model/Shaders3D/, behind the engine's position / texture / colour vertex shader);
// setTarget hands the program the uniforms its sprite needs. Null when the file cannot be read or the
// program does not build.
class EffectBlurring : public CShaderEffect {
public:
    static constexpr const char* kFile = "model/Shaders3D/blurring.fsh";
    static EffectBlurring* create();
    // "resolution" = the sprite texture's size in pixels.
    void setTarget(plat::scene::Sprite* sprite) override;
};

class EffectBloomV : public CShaderEffect {
public:
    static constexpr const char* kFile = "model/Shaders3D/example_Bloom_v.fsh";
    static EffectBloomV* create();
    void setTarget(plat::scene::Sprite* sprite) override;
};

class EffectBloom : public CShaderEffect {
public:
    static constexpr const char* kFile = "model/Shaders3D/example_Bloom.fsh";
    static EffectBloom* create();
    void setTarget(plat::scene::Sprite* sprite) override;
};

// Mixes the blurred picture (the sprite's texture, "u_sampler1") into the picture it is set on.
class EffectToneMapping : public CShaderEffect {
public:
    static constexpr const char* kFile = "model/Shaders3D/tonemapping.fsh";
    static EffectToneMapping* create();
    void setTarget(plat::scene::Sprite* sprite) override;
};

// Wobbles the picture it is set on by "u_time" (0..1) and "u_Type", mixing in the blurred picture.
class Effectdistortion : public CShaderEffect {
public:
    static constexpr const char* kFile = "model/Shaders3D/distortion.fsh";
    static Effectdistortion* create();
    void setTarget(plat::scene::Sprite* sprite) override;
};

// A frame buffer that is cleared only when its owner says so: a camera drawing into it adds to what
// is there.
class FrameBuffer_EX : public plat::scene::FrameBuffer {
public:
    static FrameBuffer_EX* create(uint8_t fid, unsigned width, unsigned height);
    // Clears colour to `colour`, depth to 1 and stencil to 0.
    void clearFB(const plat::core::Color4F& colour);
    void clearFBO() override {}
};

class CFakeHDRLayer;

// The bloom chain over a target sprite: the target's picture is shrunk through the blur program into
// a 128 x 128 render texture, blurred vertically into a second and horizontally into a third, and the
// target draws through the tone-mapping (or distortion) program, which mixes the third back in.
// render() runs the three passes; call it whenever the target's picture changes.
class CFakeHDR {
public:
    static constexpr int kSize = 128;

    CFakeHDR() = default;
    virtual ~CFakeHDR();
    CFakeHDR(const CFakeHDR&) = delete;
    CFakeHDR& operator=(const CFakeHDR&) = delete;

    // Builds the chain for the target (anything built before goes first). False, and no chain, when
    // there is no target texture or a program does not build.
    bool Create(plat::scene::Sprite* target);
    void render();
    // 0..10000: the blur pass's "u_BloomIntensity" is the value / 100.
    void SetBloomIntensity(int value);
    void SetToneMapping();
    void SetDistortion(int type);
    // Advances the distortion by dt; true once it has run its second.
    bool UpdateDistortion(float dt);

    plat::scene::Sprite* GetTarget() const { return m_pTarget; }
    plat::scene::Sprite* GetSourceSprite() const { return m_pSource; }
    plat::scene::RenderTexture* GetRenderTexture(int i) const { return m_pTextures[i]; }
    plat::scene::Sprite* GetPassSprite(int i) const { return m_pSprites[i]; }
    float GetDistortionTime() const { return m_fDistortionTime; }

protected:
    void Release();
    CFakeHDRLayer* m_pLayer = nullptr; // retained

private:
    plat::scene::Sprite* m_pSource = nullptr;
    plat::scene::RenderTexture* m_pTextures[3] = {};
    plat::scene::Sprite* m_pSprites[3] = {};
    plat::scene::Sprite* m_pTarget = nullptr;
    EffectBlurring* m_pBlur = nullptr;
    EffectBloomV* m_pBloomV = nullptr;
    EffectBloom* m_pBloom = nullptr;
    EffectToneMapping* m_pToneMapping = nullptr;
    Effectdistortion* m_pDistortion = nullptr;
    float m_fDistortionTime = 0;
};

// The transparent layer that runs a bloom chain every frame and clears the frame buffer the chain's
// picture shows after each run, so that the camera draws the next frame into it afresh.
class CFakeHDRLayer : public plat::scene::LayerColor {
public:
    static CFakeHDRLayer* create(CFakeHDR* hdr, FrameBuffer_EX* buffer, float width, float height);
    void update(float dt) override;
    FrameBuffer_EX* GetFrameBuffer() const { return m_pBuffer; }
    void Detach() { m_pHDR = nullptr; }

    CFakeHDRLayer() = default;
    ~CFakeHDRLayer() override;

private:
    CFakeHDR* m_pHDR = nullptr;
    FrameBuffer_EX* m_pBuffer = nullptr; // retained
};

// A bloomed picture of an off-screen 1600 x 900 frame buffer: a perspective camera (flag 256) at
// (0, 0, 1000) draws into it what is given its mask, and the picture sprite shows it at (640, 360),
// scaled to 1280 wide, through the chain.
class CFakeHDR_UI : public CFakeHDR {
public:
    static constexpr float kWidth = 1600;
    static constexpr float kHeight = 1600 * 0.5625f;
    static constexpr unsigned short kCameraFlag = 256;

    ~CFakeHDR_UI() override;
    bool Create() { return InitBloomShader(); }
    bool InitBloomShader();

    plat::scene::Sprite* GetPicture() const { return m_pPicture; }
    FrameBuffer_EX* GetFrameBuffer() const { return m_pBuffer; }
    CFakeHDRLayer* GetLayer() const { return m_pLayer; }
    plat::scene::Camera* GetCamera() const { return m_pCamera; }

private:
    plat::scene::Sprite* m_pPicture = nullptr; // retained
    FrameBuffer_EX* m_pBuffer = nullptr;       // retained
    plat::scene::Camera* m_pCamera = nullptr;  // the layer's child
};
