/*
 * Builds the sprite of a zone background tile and picks the lighting or water effect its maps
 * allow. CreateShaderImg looks up the tile's maps and creates one of the three effects, each of
 * which adds its defines first and only then asks InitProgramFromSource for the program and a
 * state of its own. Maps go on after that, since they are stored in the state. SetShaderEff then
 * ties the effect to the sprite, which from there on takes light and time values. Programs are
 * shared through the engine's cache by name and defines, while uniform values stay with each tile.
 */
#include "render/ShaderImg.h"

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "render/ShaderSources.h"
#include "render/WorldView.h"
#include "render/ZoneShaderSources.h"
#include "shell/ClientOption.h"

namespace {

// Instance types that change the look of the tiles: the first selects the lava define and slows
// the shader's time, the second lowers the diffuse strength.
constexpr int kLavaInstance = 25;
constexpr int kEventDungeonInstance = 27;

// Read when an effect is made or attached, not per frame, so the zone's type has to be known
// before its tiles are created.
int CurrentInstanceType() {
    return WorldView().GetZoneInstanceType();
}

// The new object starts with one reference of its own. A failed initialise gives it up here, which
// destroys the effect; otherwise the autorelease pool takes it over, and a caller that wants to
// keep the effect must retain it.
template <class T, class Init> T* MakeEffect(Init&& initialise) {
    T* effect = new T();
    if (!initialise(effect)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

} // namespace

// ---- CShaderEffect ---------------------------------------------------------------------------------

CShaderEffect::CShaderEffect() {
    // The callback captures this, so the listener must not outlive the effect: the destructor
    // removes it.
    m_pListener = plat::scene::EventListenerCustom::create(
        plat::scene::Director::kEventRendererRecreated, [this](plat::scene::EventCustom*) { OnRendererRecreated(); });
    if (m_pListener)
        plat::scene::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pListener, -1);
}

CShaderEffect::~CShaderEffect() {
    if (m_pListener) plat::scene::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pListener);
    if (m_pProgramState) m_pProgramState->release();
}

// The defines are part of the key because they change the compiled program. For "water" with
// "#define USE_WATER\n#define NOR_USE_TEX\n" the key is "Tile:water+USE_WATER+NOR_USE_TEX". The
// same defines in another order give another key, and so a second program.
std::string CShaderEffect::ProgramKey(const std::string& name, const std::string& defines) {
    std::string key = "Tile:" + name;
    // "#define A\n#define B\n" reads as "+A+B".
    size_t at = 0;
    while ((at = defines.find("#define ", at)) != std::string::npos) {
        // Steps over the 8 characters of "#define ", so the name starts at `at` and the next
        // search cannot find the same define again.
        at += 8;
        const size_t end = defines.find('\n', at);
        key += "+" + defines.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return key;
}

// Call it after the last AddDefine, as a define added later does not reach this program. On a
// cache hit the source is not compiled or compared, so one name must stand for one source text.
bool CShaderEffect::InitProgramFromSource(const char* source, const std::string& name) {
    if (!source) return false;
    m_strFragSource = source;
    plat::scene::GLProgramCache* cache = plat::scene::GLProgramCache::getInstance();
    const std::string key = ProgramKey(name, m_strDefines);
    plat::scene::GLProgram* program = cache->getGLProgram(key);
    if (!program) {
        program = plat::scene::GLProgram::createWithByteArrays(plat::scene::ccPositionTextureColor_noMVP_vert, source,
                                                               m_strDefines);
        if (!program) {
            CLogText::LogMobile(plat::core::kWarn, "CShaderEffect: the program %s does not build", key.c_str());
            return false;
        }
        cache->addGLProgram(program, key);
    }
    // The state is separate for each effect even when the program is shared: two tiles can hold
    // different maps and light positions without overwriting each other.
    plat::scene::GLProgramState* state = plat::scene::GLProgramState::create(program);
    if (!state) return false;
    // The new state is held before the old one is let go. The failing exits above leave an earlier
    // state in place.
    state->retain();
    if (m_pProgramState) m_pProgramState->release();
    m_pProgramState = state;
    return true;
}

// The file name as given, not the resolved path, becomes the name in the program key. An empty
// file counts as unreadable.
bool CShaderEffect::initGLProgramState(const std::string& fileName) {
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    const std::string source = files->getStringFromFile(files->fullPathForFilename(fileName));
    if (source.empty()) {
        CLogText::LogMobile(plat::core::kWarn, "CShaderEffect: %s cannot be read", fileName.c_str());
        return false;
    }
    return InitProgramFromSource(source.c_str(), fileName);
}

bool CShaderEffect::initMaskMap(plat::gfx::Texture2D* texture) {
    // Without a program state the texture is dropped silently and the result is still true, so the
    // program has to be initialised first. The same holds for the normal and specular maps below.
    if (texture && m_pProgramState) m_pProgramState->setUniformTexture("u_MaskMap", texture);
    return true;
}

bool CShaderEffect::initNormalMap(plat::gfx::Texture2D* texture) {
    if (texture && m_pProgramState) m_pProgramState->setUniformTexture("u_normalMap", texture);
    return true;
}

bool CShaderEffect::initSpecMap(plat::gfx::Texture2D* texture) {
    if (texture && m_pProgramState) m_pProgramState->setUniformTexture("u_specMap", texture);
    return true;
}

void CShaderEffect::OnRendererRecreated() {
    // The cache built the shared program again before the event; the state finds its uniforms anew,
    // keeping its values and textures.
    if (m_pProgramState) m_pProgramState->refreshLocations();
}

// ---- the three effects -------------------------------------------------------------------------------

EffectWater* EffectWater::create(plat::gfx::Texture2D* mask, plat::gfx::Texture2D* spec, plat::gfx::Texture2D* normal) {
    EffectWater* effect = MakeEffect<EffectWater>([&](EffectWater* e) {
        // The choice is both maps or neither: NOR_USE_TEX is defined only when normal and specular
        // are both there. A null map passed to the setters below is skipped.
        if (!e->init(spec && normal)) return false;
        e->initMaskMap(mask);
        e->initNormalMap(normal);
        e->initSpecMap(spec);
        return true;
    });
    // Runs outside the initialiser because a missing ripple picture must not fail the effect.
    if (effect) effect->initWaterMap();
    return effect;
}

bool EffectWater::init(bool normalAndSpec) {
    AddDefine(CurrentInstanceType() == kLavaInstance ? "USE_LAVA" : "USE_WATER");
    if (normalAndSpec) AddDefine("NOR_USE_TEX");
    return InitProgramFromSource(waterShader_frag, "water");
}

void EffectWater::initWaterMap() {
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    plat::gfx::Texture2D* water = cache->addImage(MakePath(kWaterMap));
    if (!water) {
        CLogText::LogMobile(plat::core::kWarn, "CShaderEffect: %s is missing: the water draws without its ripples",
                            kWaterMap);
        // A sampler left unset reads the tile's own picture, which then glints as a second copy of
        // itself drifting over the tile: the water reads a black map instead, without a glint.
        // The program state keeps the map as long as it lives.
        static const uint8_t kStill[4] = {0, 0, 0, 255};
        auto* still = new plat::gfx::Texture2D();
        if (still->initWithData(kStill, sizeof kStill, plat::gfx::PixelFormat::RGBA8888, 1, 1) && getGLProgramState())
            getGLProgramState()->setUniformTexture("u_WaterMap", still);
        still->release();
        return;
    }
    water->setAntiAliasTexParameters();
    // Repeating lets the shader sample beyond the picture's edge, where clamping would smear the
    // border pixels.
    water->setRepeat(true);
    if (getGLProgramState()) getGLProgramState()->setUniformTexture("u_WaterMap", water);
}

EffectNormalMapped* EffectNormalMapped::create(plat::gfx::Texture2D* normal, plat::gfx::Texture2D* spec, bool a,
                                               bool b) {
    return MakeEffect<EffectNormalMapped>([&](EffectNormalMapped* e) {
        if (!e->init(a, b)) return false;
        e->initNormalMap(normal);
        e->initSpecMap(spec);
        return true;
    });
}

// With (true, true) no define is added and the shader reads both maps. With (true, false)
// SPE_USE_TEX makes it use a flat normal and read only the specular map.
bool EffectNormalMapped::init(bool a, bool b) {
    if (a && !b) AddDefine("SPE_USE_TEX");
    return InitProgramFromSource(normalMapShader_frag, "normalMap");
}

EffectBaseNormalMapped* EffectBaseNormalMapped::create() {
    return MakeEffect<EffectBaseNormalMapped>([](EffectBaseNormalMapped* e) { return e->init(); });
}

// Uses the same source and name as EffectNormalMapped; NON_USE_TEX alone keeps the two programs
// apart in the cache.
bool EffectBaseNormalMapped::init() {
    AddDefine("NON_USE_TEX");
    return InitProgramFromSource(normalMapShader_frag, "normalMap");
}

// ---- cShaderSprite -----------------------------------------------------------------------------------

cShaderSprite* cShaderSprite::createWithTexture(plat::gfx::Texture2D* texture) {
    if (!texture) return nullptr;
    cShaderSprite* sprite = new cShaderSprite();
    if (!sprite->initWithTexture(texture)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

cShaderSprite::~cShaderSprite() {
    if (m_pEffect) m_pEffect->release();
}

void cShaderSprite::SetShaderEff(CShaderEffect* effect) {
    if (effect == m_pEffect) return;
    if (effect) {
        effect->setTarget(this);
        // The new effect is retained before the old one is released. The sprite's reference lasts
        // until the effect is replaced or the sprite is destroyed.
        effect->retain();
    }
    if (m_pEffect) m_pEffect->release();
    m_pEffect = effect;
    plat::scene::GLProgramState* state = effect ? effect->getGLProgramState() : nullptr;
    if (!state) return;
    setGLProgramState(state);
    plat::scene::GLProgram* program = state->getGLProgram();
    // A program without the uniform gives -1, and the setters below then do nothing. The
    // normal-map shader has no _Time, for example, so sending the time to such a tile has no
    // effect.
    m_nTimeLocation = program->getUniformLocation("_Time");
    m_nLightLocation = program->getUniformLocation("u_lightPosInLocalSpace");
    const int instance = CurrentInstanceType();
    // The shader multiplies the texel by 0.95 + specular * light * _diffuse. For a tile without
    // maps, whose specular is 0.125, full light gives 0.95 + 0.125 * 9 = 2.075, or 1.075 in the
    // event dungeon.
    state->setUniformFloat("_diffuse", instance == kEventDungeonInstance ? 1.0f : 9.0f);
    if (instance == kLavaInstance) m_bLava = true;
}

void cShaderSprite::SetShaderLightPosInLocalSpace(const plat::scene::Vec3& position) {
    if (plat::scene::GLProgramState* state = m_pEffect ? getGLProgramState() : nullptr; state && m_nLightLocation >= 0)
        state->setUniformVec3(m_nLightLocation, position);
}

void cShaderSprite::SetShaderTime(float t) {
    // Lava gets the slowed time: after 20 seconds its shader sees 1.0.
    if (plat::scene::GLProgramState* state = m_pEffect ? getGLProgramState() : nullptr; state && m_nTimeLocation >= 0)
        state->setUniformFloat(m_nTimeLocation, m_bLava ? t * kLavaTimeRate : t);
}

// ---- the tile sprite ---------------------------------------------------------------------------------

plat::scene::Sprite* CreateShaderImg(const std::vector<plat::gfx::Texture2D*>* layerTextures,
                                     plat::gfx::Texture2D* base, int index) {
    if (!base) return nullptr;
    CClientOption* options = CClientOption::GetInstance();
    // Only an option that exists and is 0 turns the effects off; without an options object the
    // tile still gets one.
    if (options && options->m_nEnvEffect == 0) return plat::scene::Sprite::createWithTexture(base);
    cShaderSprite* sprite = cShaderSprite::createWithTexture(base);
    if (!sprite) return nullptr;
    // Returns null for a missing array, a negative index or a short table: index 12 in a table of
    // 10 entries means the tile has no such map.
    auto map = [&](int layer) -> plat::gfx::Texture2D* {
        if (!layerTextures || index < 0) return nullptr;
        const std::vector<plat::gfx::Texture2D*>& table = layerTextures[layer];
        return static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : nullptr;
    };
    plat::gfx::Texture2D* normal = map(1);
    plat::gfx::Texture2D* spec = map(2);
    plat::gfx::Texture2D* mask = map(3);
    CShaderEffect* effect = nullptr;
    // The order of the tests matters: the specular-only branch does not check for a normal map,
    // because the branches before it have already taken the tiles that have both.
    if (spec && normal && mask) {
        effect = EffectWater::create(mask, spec, normal);
    } else if (spec && normal) {
        effect = EffectNormalMapped::create(normal, spec, true, true);
    } else if (spec && !mask) {
        effect = EffectNormalMapped::create(nullptr, spec, true, false);
    } else if (mask && !spec && !normal) {
        effect = EffectWater::create(mask, nullptr, nullptr);
    } else {
        // Takes the remaining combinations, such as no maps at all or a normal map alone, with
        // flat light that needs no texture.
        effect = EffectBaseNormalMapped::create();
    }
    // When the effect's program does not build, the sprite is still returned and draws as an
    // ordinary one.
    if (effect) sprite->SetShaderEff(effect);
    return sprite;
}
