#pragma once
#include <functional>
#include <string>

#include "platform/core/geometry.h"
#include "platform/scene/affine.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/sprite.h"
#include "render/Animation.h"

namespace plat::gfx {
class SpriteFrame;
class Texture2D;
}
namespace plat::scene {
class GLProgram;
class GLProgramState;
}
class CSprPack;
class CSprite;

// A sprite that switches at run time between the engine's batched sprite drawing (shader type 0) and
// one of ten custom programs that the program cache holds under short keys:
//   1 "STC" colour (tint, hit flash)      6 "STW" screen-space wave
//   2 "STE" green outline                 7 "STG" grey scale
//   3 "STEC" outline and colour           8 "STNM" normal-mapped lighting
//   4 "STSE" outline in a chosen colour   9 "STA" aura glow
//   5 "STSEC" chosen outline and colour  10 "STGD" dark grey scale
// A custom type draws through the sprite's own render command: the shared program, the subclass's
// uniform values (SetCustomUniforms) and the sprite's quad as one triangle strip. Uniform locations
// are looked up when a program is installed (BuildCustomUniforms), never per draw. Every sprite of a
// type shares the one program, so a uniform keeps the last value any of them set.
//
// The programs are made once at launch (CreateCustomShader). When the renderer is re-created the
// cache's programs are built again before the event reaches the sprites, and each sprite installs the
// program of its type again. The sprites hear that event through one listener that walks a registry of
// them (a listener each would cost every digit of a damage number its making and its removal), in the
// order the sprites' own scene-graph listeners would hear, and only those in the running scene and not
// paused. Main (GL) thread only.
class CShaderSprite : public plat::scene::Sprite {
public:
    static constexpr int kShaderTypeCount = 11;

    // Compiles the ten programs in the order STC, STE, STEC, STSE, STSEC, STW, STG, STGD, STNM, STA and
    // files them in the engine's program cache; a program that does not build is logged and left out.
    static void CreateCustomShader();
    // The cache key of a shader type: "" for type 0 and for a type outside 0..10.
    static const char* GetShaderKey(int type);

    bool Init() { return init(); }

    // Stores the type; nothing is installed until InitShader or SetShader.
    void SetShaderType(int type);
    int GetShaderType() const { return m_nShaderType; }
    // Installs the program of the type: 0 restores the standard sprite program and non-premultiplied
    // blending (when a custom program was installed); 1, 7 and 10 always install; the others only when
    // their program is not the one installed (a type stored by SetShaderType alone still installs). A
    // type outside 0..10 is taken as 0.
    virtual void SetShader(int type);
    // SetShader with the stored type.
    virtual void InitShader();
    // The subclass's uniform locations, right after a program was installed.
    virtual void BuildCustomUniforms() = 0;
    // The subclass's uniform values, right before each custom draw.
    virtual void SetCustomUniforms() = 0;

    // Re-installs the program when the renderer is re-created, for as long as the sprite is in the
    // running scene and not paused, as a scene-graph listener of the director of the time would. Called
    // by the constructor; calling it again adds nothing (without a director it registers nothing).
    void SetBackgroundNotification();
    // Whether the sprite would re-install its program at a re-creation of the renderer right now, in
    // the running scene or not.
    bool IsListeningForRecreation() const;
    // The pause and resume of the node's listeners reach the registry.
    void pause() override;
    void resume() override;

    // Write access to the quad (top-left, bottom-left, top-right, bottom-right).
    plat::scene::PolygonInfo& GetPolygonInfo() { return getPolygonInfo(); }
    // Bakes a node rotation into the quad: the picture turns 90 degrees counter-clockwise inside an
    // upright quad of swapped size, with the anchor swapped to match. Nothing when the rotation is 0.
    void UpdateShadowRotation90();

    // Forgets where the sprite was last drawn (the next draw tests its visibility anew).
    void ForgetVisibility() {
        m_bTested = false;
        m_bOnScreen = true;
    }

    // The program installed, or null (type 0, or a key missing from the cache).
    plat::scene::GLProgram* GetShaderProgram() const { return m_pShaderProgram; }

    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) override;
    // The body of the custom render command.
    void OnDraw(const plat::scene::AffineTransform& transform, uint32_t flags);
    std::string describe() const override;

    // Written by ApplyTextureWithSprPack (below): the applied sprite-pack frame's flip, its
    // rotation in the sheet and its anchor.
    bool m_bSprFlip = false;
    bool m_bSprRotated = false;
    plat::core::Vec2 m_vSprAnchor;

protected:
    CShaderSprite();
    ~CShaderSprite() override;

    // Whether installing `type` again would leave everything as it is: its program is the one the
    // cache files for the type, linked by the same build, in the state an install gives it, and the
    // node still draws with that state (so the uniform locations found at the install still hold).
    bool HoldsInstalled(int type) const;
    // SetShaderType(0) and SetShader(0) for a class that keeps the node's program-state setter, without
    // its virtual calls. `standard` is the standard program's state once looked up (null: not yet).
    void InstallStandard(plat::scene::GLProgramState*& standard);

private:
    // Installs the program of `type`; with `force` also when it is the type installed already.
    void Install(int type, bool force);
    void OnRendererRecreated();
    // The one listener's walk over the registered sprites.
    static void RecreateRegistered();
    bool IsOnScreen(const plat::scene::AffineTransform& transform);

    // What neither a draw nor a reused damage digit reads comes first; what they read lies last, next
    // to the variants' own fields.
    plat::scene::CustomCommand m_customCommand;
    // The place in the registry of sprites that hear a re-creation (-1: not registered), the registry's
    // listener it was registered under (one each director: a director made anew does not reach the
    // sprites of the one before), and whether the node's listeners are paused.
    int m_nRecreateSlot = -1;
    unsigned m_nRecreateEpoch = 0;
    bool m_bRecreatePaused = true;
    // The transform and size the visibility was last tested with (the answer is below).
    plat::scene::AffineTransform m_lastTransform;
    plat::core::Size m_lastSize;
    // What the last install of a custom program left: the state set, the two caches' generations then,
    // and the program's build count when it was linked (0: it was not).
    plat::scene::GLProgramState* m_pInstalledState = nullptr;
    int m_nInstalledType = 0; // the type of m_pShaderProgram
    unsigned m_nInstalledStateGeneration = 0;
    unsigned m_nInstalledProgramGeneration = 0;
    unsigned m_nInstalledBuilds = 0;
    bool m_bTested = false;
    bool m_bOnScreen = true;
    // Last, beside the variants' first fields: what every draw and a damage digit's turn to the plain
    // program read.
    plat::scene::GLProgram* m_pShaderProgram = nullptr;
    int m_nShaderType = 0;
};

// The sprite-pack frame shown on the shader sprite as ApplyTextureWithSprPack (ui/NodeHelper.h) shows it
// on a sprite, keeping the frame's anchor, flip and rotated flags in the sprite.
void ApplyTextureWithSprPack(CShaderSprite* sprite, CSprPack* pack, CSprite* frame, float scale);

// The makers of the variants: make the sprite, set the texture (frame) and the type, install it.
// Null without a texture (frame) or when the sprite cannot be made. Autoreleased.
template <class T> class CShaderSpriteCreator {
public:
    static T* createSpriteWithTexture(plat::gfx::Texture2D* texture, int type) {
        if (!texture) return nullptr;
        T* sprite = T::create();
        if (sprite) sprite->setTexture(texture);
        return Install(sprite, type);
    }
    static T* createSpriteWithFrame(plat::gfx::SpriteFrame* frame, int type) {
        if (!frame) return nullptr;
        T* sprite = T::create();
        if (sprite) sprite->setSpriteFrame(frame);
        return Install(sprite, type);
    }

private:
    static T* Install(T* sprite, int type) {
        if (!sprite) return nullptr;
        sprite->SetShaderType(type);
        sprite->InitShader();
        sprite->SetBackgroundNotification();
        return sprite;
    }
};

// The workhorse: a resting tint, an outline colour chosen by index, and the hit flash, a four-draw
// brightening and dimming of an additive colour that advances with the sprite's own draws.
// It starts on a cache line: the few fields a damage digit's turn to the plain program reads and sets
// then lie on the fewest lines (the flash's end turns some 1,500 digits in one frame).
class alignas(64) CShaderSpriteColor : public CShaderSprite, public CShaderSpriteCreator<CShaderSpriteColor> {
public:
    static CShaderSpriteColor* create();

    // Outline colours by index: grey, red, olive.
    static const plat::scene::Vec3 m_vOutlineColor[3];
    // A tint byte and an opacity onto the program's scale.
    static constexpr float kColorScale = 0.00178f;
    static constexpr float kAlphaScale = 0.003921f;

    void BuildCustomUniforms() override;
    void SetCustomUniforms() override;

    // 0 adds the tint, 1 multiplies it, 2 adds the flash colour.
    void SetColorType(int type) { m_nColorType = type; }
    int GetColorType() const { return m_nColorType; }
    // Fixes the resting tint once (later calls change nothing); during a flash only the dynamic colour
    // is put back to the origin.
    void SetOriginColor(const plat::core::Color3B& color);
    // The origin colour as SetOriginColor computes it, leaving type, flash and the fixed flag alone.
    void SetColorForEdge(const plat::core::Color3B& color);
    void SetHitEffect();
    // The colour state of a newly made sprite again: no tint fixed, no flash, grey outline.
    void ResetColorState();
    // A used sprite made again into what a maker's sprite of type 1 is once SetOriginColor(origin) and
    // SetHitEffect have run on it: a new one's colour state and visibility test, the premultiplied
    // blending a new sprite has, type 1 installed, the resting tint fixed and the flash started. The
    // program is installed again unless the sprite still holds it as an install leaves it (for this
    // class's own uniform look-up only; a subclass always installs).
    void RestartHitFlash(const plat::core::Color3B& origin);
    // What SetShaderType(0), SetShader(0), SetOriginColor(white), setTexture(texture) when the sprite
    // shows another (and a texture is given), setTextureRect(*rect) (when a rectangle is given) and
    // setAnchorPoint((0, 0)) leave, for a sprite of exactly this class: the calls that would change
    // nothing are left out, and so is the laying out anew of a quad and a transform that would come out
    // the same. `standard` as for InstallStandard.
    void TurnPlain(plat::scene::GLProgramState*& standard, plat::gfx::Texture2D* texture, const plat::core::Rect* rect);
    // Asks for the memory TurnPlain reads and writes, ahead of it (a hint: nothing changes).
    void PrefetchTurnPlain() const {
        __builtin_prefetch(this, 1);
        __builtin_prefetch(&Node::getContentSize(), 1);
        __builtin_prefetch(&getAnchorPoint(), 1);
        __builtin_prefetch(&getTextureRect(), 1);
        __builtin_prefetch(&m_nImageIndex, 1);
    }

    // The flash, one step per draw.
    void OnHitUpdate();
    void SetDistanceValue();
    void SetArrayDynamicFromOrigin();
    void SetUniformLocationHitEffect(int typeLocation, int colorLocation, float direction);

    bool IsOriginColorFixed() const { return m_bOriginFixed; }
    // The next SetOriginColor fixes the tint anew (a new look brings its own colour).
    void ClearOriginColorFixed() { m_bOriginFixed = false; }
    bool IsHitEffect() const { return m_bHitEffect; }
    const float* GetOriginColor() const { return m_fOrigin; }
    const float* GetDynamicColor() const { return m_fDynamic; }

    // Free for the owner: the damage numbers keep the pack image a flashing digit shows here, so that
    // it can be turned back into the plain image later. First, beside what the turn reads of the base.
    int m_nImageIndex = 0;

private:
    bool m_bHitEffect = false, m_bOriginFixed = false;

public:
    // 0 grey, 1 red, 2 olive; the owning object writes it. Outside 0..2 the grey is drawn.
    int m_nOutlineColorIndex = 0;

    CShaderSpriteColor() = default;

private:
    int m_nLocFragColor = -1, m_nLocColorType = -1, m_nLocOutlineColor = -1, m_nLocSprWidth = -1;
    int m_nColorType = 0;
    int m_nHitCount = 0;
    bool m_bRising = false, m_bHolding = false;
    bool m_bBadIndexLogged = false;
    float m_fDynamic[4] = {0, 0, 0, 1};
    float m_fOrigin[4] = {0, 0, 0, 1};
    float m_fDistance[4] = {0, 0, 0, 1};
};

// Greyed icons: type 7 from construction. The enable flag is sent and the grey programs ignore it.
class CShaderSpriteGrayScale : public CShaderSprite, public CShaderSpriteCreator<CShaderSpriteGrayScale> {
public:
    static CShaderSpriteGrayScale* create();
    void BuildCustomUniforms() override;
    void SetCustomUniforms() override;
    void SetEnable(bool enable) { m_bEnable = enable; }
    bool IsEnable() const { return m_bEnable; }

    CShaderSpriteGrayScale();

private:
    int m_nLocEnable = -1;
    bool m_bEnable = true;
};

// A shader sprite that plays a sprite pack by itself (grey, type 7, until another type is set). It
// holds one reference to its pack.
class CShaderSpriteAni : public CShaderSprite, public CAnimation {
public:
    using EndCallback = std::function<void(void*, CShaderSpriteAni*)>;

    static CShaderSpriteAni* create();
    void BuildCustomUniforms() override;
    void SetCustomUniforms() override {}

    // Holds the pack in place of a different one (the current frame is forgotten).
    void SetSpritePack(CSprPack* pack);
    void Attach(CSprPack* pack) { SetSpritePack(pack); }
    CSprPack* GetSpritePack() const { return m_pSprPack; }
    bool IsLoaded() const { return m_pSprPack != nullptr; }
    CSprite* GetCurrentSprite() const { return m_pCurSprite; }

    // True schedules OnUpdate every frame; false only clears the flag.
    void SetAutoUpdate(bool on);
    bool IsAutoUpdate() const { return m_bAutoUpdate; }
    void Play();
    void Rewind() { CAnimation::Rewind(m_pSprPack); }
    void Reset();
    void SetSectionWithFrame(int section, float frame);
    CSprite* ForwardFrame(float elapsed) { return CAnimation::ForwardFrame(m_pSprPack, elapsed); }
    CSprite* BackwardFrame(float elapsed) { return CAnimation::BackwardFrame(m_pSprPack, elapsed); }
    int GetActionPoint() const { return CAnimation::GetActionPoint(m_pSprPack); }
    void SetMantle(bool mantle) { m_bMantle = mantle; }
    bool IsMantle() const { return m_bMantle; }
    void SetTarget(void* user, EndCallback callback);
    void OnEndAnimation(CAnimation* animation);
    void OnSpriteLoadComplete(CSprPack*) {}

    virtual void OnUpdate(float elapsed);
    void OnEndPlay() override;

    CShaderSpriteAni();
    ~CShaderSpriteAni() override;

private:
    int m_nLocEnable = -1;
    bool m_bAutoUpdate = false;
    CSprPack* m_pSprPack = nullptr;
    bool m_bMantle = false;
    CSprite* m_pCurSprite = nullptr;
    EndCallback m_fnEnd;
    void* m_pUser = nullptr;
};

// Feeds the edge program a border colour it declares and does not read.
class CShaderSpriteEdge : public CShaderSprite, public CShaderSpriteCreator<CShaderSpriteEdge> {
public:
    static CShaderSpriteEdge* create();
    void BuildCustomUniforms() override;
    void SetCustomUniforms() override;

    CShaderSpriteEdge() = default;

private:
    int m_nLocBorderColor = -1;
};

// Feeds the wave program its time (0.0015 more at every draw) and the window size.
class CShaderSpriteWave : public CShaderSprite, public CShaderSpriteCreator<CShaderSpriteWave> {
public:
    static CShaderSpriteWave* create();
    void BuildCustomUniforms() override;
    void SetCustomUniforms() override;
    float GetWaveTime() const { return m_fTime; }

    CShaderSpriteWave() = default;

private:
    int m_nLocTime = -1, m_nLocResolution = -1;
    float m_fTime = 0;
};
