#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/affine.h"
#include "platform/scene/sprite.h"

namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class EventListenerCustom;
class GLProgram;
class GLProgramState;
}

// The shader effect of one zone background tile: a program state of its own (the tile's normal,
// specular, mask and water maps are set on it) over a program built from a fragment source and
// compile-time defines. Every effect of the same source and defines shares one program, filed in the
// engine's program cache (which builds it again when the renderer is re-created); each effect then
// finds its uniforms again.
class CShaderEffect : public plat::core::Ref {
public:
    plat::scene::GLProgramState* getGLProgramState() const { return m_pProgramState; }
    const std::string& GetDefines() const { return m_strDefines; }
    // Builds (or takes the shared) program of the fragment file (a full path, read whole through the
    // engine's file utilities) with the defines, and makes the effect's state on it. False (logged)
    // when the file cannot be read or the program does not build.
    bool initGLProgramState(const std::string& fileName);
    // The same from a source text, shared under `name`.
    bool InitProgramFromSource(const char* source, const std::string& name);
    // Each sets the texture, when given, as its sampler; always true.
    bool initMaskMap(plat::gfx::Texture2D* texture);
    bool initNormalMap(plat::gfx::Texture2D* texture);
    bool initSpecMap(plat::gfx::Texture2D* texture);
    virtual void setTarget(plat::scene::Sprite*) {}

    // The key the shared program of a source name and defines is filed under.
    static std::string ProgramKey(const std::string& name, const std::string& defines);

protected:
    CShaderEffect();
    ~CShaderEffect() override;
    void AddDefine(const char* name) { m_strDefines += std::string("#define ") + name + "\n"; }

private:
    void OnRendererRecreated();

    plat::scene::GLProgramState* m_pProgramState = nullptr; // retained
    std::string m_strFragSource;
    plat::scene::EventListenerCustom* m_pListener = nullptr;
    std::string m_strDefines;
};

// Water (or, in the hell-garden zones of instance type 25, lava) where the mask map says so, lit like
// the normal-mapped tiles; with both the normal and the specular map it takes them, else a flat normal.
class EffectWater : public CShaderEffect {
public:
    static constexpr const char* kWaterMap = "sprite/pkm/water.png";
    // Null when the program does not build.
    static EffectWater* create(plat::gfx::Texture2D* mask, plat::gfx::Texture2D* spec, plat::gfx::Texture2D* normal);
    bool init(bool normalAndSpec);
    // The rippling picture the water samples, repeated; without the file the water draws without it
    // (logged).
    void initWaterMap();

    EffectWater() = default;
};

// Per-pixel light from a normal and a specular map, or from a specular map alone (a flat normal).
class EffectNormalMapped : public CShaderEffect {
public:
    static EffectNormalMapped* create(plat::gfx::Texture2D* normal, plat::gfx::Texture2D* spec, bool a, bool b);
    bool init(bool a, bool b);
    bool init() { return false; }

    EffectNormalMapped() = default;
};

// The light of the normal-mapped tiles over a flat normal and specular 0.125: tiles without maps.
class EffectBaseNormalMapped : public CShaderEffect {
public:
    static EffectBaseNormalMapped* create();
    bool init();

    EffectBaseNormalMapped() = default;
};

// A zone background tile drawn with its shader effect. The zone renderer sends it the light position
// in its local space every frame and, to tiles with a mask map, the time.
class cShaderSprite : public plat::scene::Sprite {
public:
    static constexpr float kLavaTimeRate = 0.05f;

    static cShaderSprite* createWithTexture(plat::gfx::Texture2D* texture);
    // Takes the effect (retained) and its program state; nothing for the effect already set.
    void SetShaderEff(CShaderEffect* effect);
    CShaderEffect* GetShaderEff() const { return m_pEffect; }
    void SetShaderLightPosInLocalSpace(const plat::scene::Vec3& position);
    // The time in seconds; lava flows at 0.05 of it.
    void SetShaderTime(float t);
    bool IsLava() const { return m_bLava; }

    cShaderSprite() = default;
    ~cShaderSprite() override;

private:
    bool m_bLava = false;
    int m_nTimeLocation = -1;
    int m_nLightLocation = -1;
    CShaderEffect* m_pEffect = nullptr;
};

// The sprite of a zone background tile over its texture, with the effect its maps choose:
// `layerTextures` is the renderer's array of four tables by tile index (entry 0 unused; 1 normal maps,
// 2 specular maps, 3 mask maps), null when there are none; a table too short for the index counts as
// no map. With the environment-effect option at 0 a plain sprite. The sprite holds its own reference to
// the texture; null without one. Autoreleased.
plat::scene::Sprite* CreateShaderImg(const std::vector<plat::gfx::Texture2D*>* layerTextures,
                                     plat::gfx::Texture2D* base, int index);
