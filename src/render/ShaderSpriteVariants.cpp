/*
 * Implements the sprite variants that draw with shader programs of their own: a tinted one with an
 * outline and a hit flash, a grey one, an animated one, one with a red border and a wave. Each
 * looks up its uniform locations in BuildCustomUniforms() and sends values through them in
 * SetCustomUniforms(), or in OnUpdate() for the animated one, so the lookup has to come first for
 * every program installed. The hit flash is counted in calls of SetCustomUniforms(), not in
 * seconds. The animated sprite takes its picture from a sprite pack that it retains.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "core/LogText.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"

using plat::scene::GLProgram;

namespace {

// The new object starts with one reference: a failed init() gives it up at once and returns null,
// a successful one hands it to the autorelease pool. A caller that wants to keep the sprite must
// therefore retain it or add it to a parent.
template <class T> T* CreateSprite() {
    T* sprite = new T();
    if (!sprite->init()) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

// --- colour ----------------------------------------------------------------------------------------

const plat::scene::Vec3 CShaderSpriteColor::m_vOutlineColor[3] = {
    {0.5f, 0.5f, 0.5f}, {0.8f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f}};

CShaderSpriteColor* CShaderSpriteColor::create() {
    return CreateSprite<CShaderSpriteColor>();
}

void CShaderSpriteColor::BuildCustomUniforms() {
    GLProgram* program = GetShaderProgram();
    if (!program) return;
    // Every digit of a damage number installs its program: the locations of the last few programs are
    // kept, each for one build of one program (a rebuild or another program looks them up anew).
    struct Known {
        unsigned serial = 0, builds = 0;
        int fragColor = -1, colorType = -1, outlineColor = -1, sprWidth = -1;
    };
    // The table is shared by all sprites of the class and filled in turn, so a fifth entry (next
    // is 4, 4 % 4 is 0) replaces the oldest. An unlinked program is neither matched nor stored,
    // because its locations may differ once it is linked.
    static Known known[4];
    static unsigned next = 0;
    const bool linked = program->isLinked();
    for (const Known& k : known) {
        if (linked && k.serial == program->getSerial() && k.builds == program->getBuildCount()) {
            m_nLocFragColor = k.fragColor;
            m_nLocColorType = k.colorType;
            m_nLocOutlineColor = k.outlineColor;
            m_nLocSprWidth = k.sprWidth;
            return;
        }
    }
    m_nLocFragColor = program->getUniformLocation("v_fragColor");
    m_nLocColorType = program->getUniformLocation("i_colorType");
    m_nLocOutlineColor = program->getUniformLocation("u_outlineColor");
    m_nLocSprWidth = program->getUniformLocation("u_sprWidth");
    if (!linked) return;
    known[next++ % 4] = {program->getSerial(), program->getBuildCount(), m_nLocFragColor,
                         m_nLocColorType,      m_nLocOutlineColor,       m_nLocSprWidth};
}

void CShaderSpriteColor::SetCustomUniforms() {
    GLProgram* program = GetShaderProgram();
    if (!program) return;
    if (m_bHitEffect) {
        // This call sends the colour and also moves the flash on by one step, so calling it twice
        // for one draw would halve the flash's length.
        OnHitUpdate();
    } else {
        program->setUniformLocationWith1i(m_nLocColorType, m_nColorType);
        // Alpha comes from the current opacity and not from m_fOrigin[3], so a fade still shows
        // after the origin colour has been fixed.
        program->setUniformLocationWith4f(m_nLocFragColor, m_fOrigin[0], m_fOrigin[1], m_fOrigin[2],
                                          getOpacity() * kAlphaScale);
    }
    int index = m_nOutlineColorIndex;
    if (index < 0 || index > 2) {
        if (!m_bBadIndexLogged)
            CLogText::LogMobile(plat::core::kWarn,
                                "CShaderSpriteColor: outline colour index %d is outside 0..2: grey drawn", index);
        // The flag limits the warning to one per sprite until ResetColorState() clears it. Only
        // the local index is corrected; the member keeps its value.
        m_bBadIndexLogged = true;
        index = 0;
    }
    const plat::scene::Vec3& outline = m_vOutlineColor[index];
    program->setUniformLocationWith3f(m_nLocOutlineColor, outline.x, outline.y, outline.z);
    // The edge test looks 2.5 texels to each side; without a texture width there is nothing to look at.
    const plat::gfx::Texture2D* texture = getTexture();
    const int width = texture ? texture->getPixelsWide() : 0;
    // A texture 256 pixels wide gives 2.5 / 256, about 0.0098 in texture coordinates.
    program->setUniformLocationWith1f(m_nLocSprWidth, width > 0 ? 2.5f / static_cast<float>(width) : 0.0f);
}

// The first colour given outside a flash wins: it is stored and fixed, and later calls change
// nothing until ResetColorState(). During a flash with no fixed origin the given colour is not
// taken; the running colour only goes back to the stored origin.
void CShaderSpriteColor::SetOriginColor(const plat::core::Color3B& color) {
    if (m_bOriginFixed) return;
    if (m_bHitEffect) {
        SetArrayDynamicFromOrigin();
        return;
    }
    SetColorForEdge(color);
    m_nColorType = 0;
    SetArrayDynamicFromOrigin();
    m_bOriginFixed = true;
}

void CShaderSpriteColor::SetColorForEdge(const plat::core::Color3B& color) {
    m_fOrigin[0] = color.r * kColorScale;
    m_fOrigin[1] = color.g * kColorScale;
    m_fOrigin[2] = color.b * kColorScale;
    m_fOrigin[3] = getOpacity() * kAlphaScale;
}

void CShaderSpriteColor::SetArrayDynamicFromOrigin() {
    for (int i = 0; i < 4; ++i) m_fDynamic[i] = m_fOrigin[i];
}

// Starts the flash from the origin colour; OnHitUpdate() then carries it on. When the origin is
// fixed and the type is neither 2 nor 4, no program is changed and only the colour type goes from
// 0 to 2.
void CShaderSpriteColor::SetHitEffect() {
    m_bRising = true;
    m_bHitEffect = true;
    SetArrayDynamicFromOrigin();
    m_nColorType = 2;
    // An outline keeps its outline and gains colour; a fixed tint keeps its program.
    const int type = GetShaderType();
    if (type == 2)
        SetShader(3);
    else if (type == 4)
        SetShader(5);
    else if (!m_bOriginFixed)
        SetShader(1);
}

void CShaderSpriteColor::ResetColorState() {
    m_nOutlineColorIndex = 0;
    m_nColorType = 0;
    m_nHitCount = 0;
    m_bRising = m_bHolding = m_bHitEffect = m_bOriginFixed = false;
    m_bBadIndexLogged = false;
    for (int i = 0; i < 4; ++i) m_fDynamic[i] = m_fOrigin[i] = m_fDistance[i] = i == 3 ? 1.0f : 0.0f;
}

// The reset has to come first: SetOriginColor() ignores the new colour while the old one is fixed
// or a flash is running. SetOriginColor() must in turn come before SetHitEffect(), which copies
// the origin as the flash's starting colour and keeps the program because the origin is now fixed.
void CShaderSpriteColor::RestartHitFlash(const plat::core::Color3B& origin) {
    ResetColorState();
    ForgetVisibility();
    setBlendFunc(plat::scene::BlendFunc::ALPHA_PREMULTIPLIED);
    SetShaderType(1);
    // InitShader() is skipped only for an object of exactly this class that already holds program
    // 1; a derived class goes through it on every restart.
    if (typeid(*this) != typeid(CShaderSpriteColor) || !HoldsInstalled(1)) InitShader();
    SetOriginColor(origin);
    SetHitEffect();
}

// Puts the sprite on the standard program with a white tint, which is taken only if no origin is
// fixed yet. A null texture or rect leaves the present one in place.
void CShaderSpriteColor::TurnPlain(plat::scene::GLProgramState*& standard, plat::gfx::Texture2D* texture,
                                   const plat::core::Rect* rect) {
    InstallStandard(standard);
    SetOriginColor(plat::core::Color3B(255, 255, 255));
    if (texture && getTexture() != texture) Sprite::setTexture(texture);
    if (rect) showTextureRect(*rect);
    // The anchor as it stands bit for bit keeps the transform made from it.
    const plat::core::Vec2& anchor = getAnchorPoint();
    // Comparing bits also tells -0.0 from 0.0, which == would not. When the anchor is already
    // zero, noteChange() is called in place of the setter.
    if (std::bit_cast<uint32_t>(anchor.x) != 0 || std::bit_cast<uint32_t>(anchor.y) != 0)
        Node::setAnchorPoint(plat::core::Vec2(0, 0));
    else
        noteChange();
}

void CShaderSpriteColor::SetDistanceValue() {
    for (int i = 0; i < 4; ++i) m_fDistance[i] = (10.0f - m_fOrigin[i]) / 2.0f;
}

// The step is taken even without a program, so the colour stays in line with the count kept by
// OnHitUpdate(). A direction of 0 sends the present colour again.
void CShaderSpriteColor::SetUniformLocationHitEffect(int typeLocation, int colorLocation, float direction) {
    for (int i = 0; i < 4; ++i) m_fDynamic[i] += direction * m_fDistance[i];
    if (GLProgram* program = GetShaderProgram()) {
        program->setUniformLocationWith1i(typeLocation, m_nColorType);
        program->setUniformLocationWith4f(colorLocation, m_fDynamic[0] * 0.07f, m_fDynamic[1] * 0.07f,
                                          m_fDynamic[2] * 0.07f, m_fDynamic[3]);
    }
}

void CShaderSpriteColor::OnHitUpdate() {
    SetDistanceValue();
    if (m_bHolding) {
        // The peak again: the program is shared, and a draw that sent nothing would show whatever
        // colour another sprite left on it.
        SetUniformLocationHitEffect(m_nLocColorType, m_nLocFragColor, 0.0f);
        if (--m_nHitCount <= 1) m_bHolding = false;
    } else if (m_bRising) {
        SetUniformLocationHitEffect(m_nLocColorType, m_nLocFragColor, 1.0f);
        if (++m_nHitCount > 1) {
            m_bRising = false;
            m_bHolding = true;
            m_nHitCount = 2;
        }
    } else {
        SetUniformLocationHitEffect(m_nLocColorType, m_nLocFragColor, -1.0f);
        if (--m_nHitCount <= 0) {
            // A fixed tint kept its program during the flash and only needs its colour type back;
            // otherwise program 0 is installed.
            if (m_bOriginFixed)
                m_nColorType = 0;
            else
                SetShader(0);
            SetArrayDynamicFromOrigin();
            m_bRising = false;
            m_bHitEffect = false;
            m_nHitCount = 0;
        }
    }
}

// --- grey ------------------------------------------------------------------------------------------

CShaderSpriteGrayScale* CShaderSpriteGrayScale::create() {
    return CreateSprite<CShaderSpriteGrayScale>();
}

CShaderSpriteGrayScale::CShaderSpriteGrayScale() {
    m_vSprAnchor = plat::core::Vec2(0.5f, 0.5f);
    SetShader(7);
}

void CShaderSpriteGrayScale::BuildCustomUniforms() {
    if (GLProgram* program = GetShaderProgram()) m_nLocEnable = program->getUniformLocation("u_enable");
}

void CShaderSpriteGrayScale::SetCustomUniforms() {
    if (GLProgram* program = GetShaderProgram()) program->setUniformLocationWith1i(m_nLocEnable, m_bEnable ? 1 : 0);
}

// --- animated --------------------------------------------------------------------------------------

CShaderSpriteAni* CShaderSpriteAni::create() {
    return CreateSprite<CShaderSpriteAni>();
}

CShaderSpriteAni::CShaderSpriteAni() {
    SetShader(7);
}

CShaderSpriteAni::~CShaderSpriteAni() {
    if (m_pSprPack) m_pSprPack->release();
}

void CShaderSpriteAni::BuildCustomUniforms() {
    if (GLProgram* program = GetShaderProgram()) m_nLocEnable = program->getUniformLocation("u_enable");
}

// The new pack is retained before the old one is released, so that letting go of the old one
// cannot destroy the new one. The current frame is dropped because it was taken from the old pack;
// setting the same pack again keeps it.
void CShaderSpriteAni::SetSpritePack(CSprPack* pack) {
    if (pack == m_pSprPack) return;
    if (pack) pack->retain();
    if (m_pSprPack) m_pSprPack->release();
    m_pSprPack = pack;
    m_pCurSprite = nullptr;
}

namespace {
constexpr const char* kAniUpdateKey = "CShaderSpriteAni::OnUpdate";
} // namespace

void CShaderSpriteAni::SetAutoUpdate(bool on) {
    m_bAutoUpdate = on;
    // The key keeps a repeated call from scheduling a second update, which would run the animation
    // at double speed.
    if (on && !isScheduled(kAniUpdateKey)) schedule([this](float dt) { OnUpdate(dt); }, kAniUpdateKey);
}

void CShaderSpriteAni::Play() {
    SetStatus(true);
    setVisible(true);
}

void CShaderSpriteAni::Reset() {
    Set(0.0f, false, 0, false);
    m_pCurSprite = nullptr;
    setVisible(false);
}

void CShaderSpriteAni::SetSectionWithFrame(int section, float frame) {
    const float whole = std::isfinite(frame) ? frame : 0.0f;
    const int start = whole > 65535.0f ? 65535 : whole < -1.0f ? -1 : static_cast<int>(whole);
    m_pCurSprite = CAnimation::SetSectionWithFrame(m_pSprPack, section, start);
}

// The user pointer is stored as it is and handed back to the callback, so it must stay valid for
// as long as the callback may use it.
void CShaderSpriteAni::SetTarget(void* user, EndCallback callback) {
    m_pUser = user;
    m_fnEnd = std::move(callback);
}

void CShaderSpriteAni::OnEndAnimation(CAnimation*) {
    if (m_fnEnd) m_fnEnd(m_pUser, this);
}

void CShaderSpriteAni::OnUpdate(float elapsed) {
    if (!m_pSprPack) return;
    // Playing may end the section and call back; the callback may let the sprite go.
    plat::scene::KeepAlive alive(this);
    m_pCurSprite = CAnimation::Play(m_pSprPack, elapsed);
    // The status is read after the advance: if it is off by then, the picture, anchor and flip
    // applied last stay as they are.
    if (m_pCurSprite && GetStatus()) {
        setTexture(m_pSprPack->GetTexture());
        setTextureRect(m_pCurSprite->GetTextureRect());
        setAnchorPoint(m_pCurSprite->GetAnchor());
        setFlippedX(m_pCurSprite->IsFlipX());
    }
    if (GLProgram* program = GetShaderProgram()) program->setUniformLocationWith1i(m_nLocEnable, 1);
}

// The callback runs before the update is unscheduled, so a further automatic run needs
// SetAutoUpdate(true) once this has returned.
void CShaderSpriteAni::OnEndPlay() {
    OnEndAnimation(this);
    if (m_bAutoUpdate) unschedule(kAniUpdateKey);
}

// --- edge and wave ---------------------------------------------------------------------------------

CShaderSpriteEdge* CShaderSpriteEdge::create() {
    return CreateSprite<CShaderSpriteEdge>();
}

void CShaderSpriteEdge::BuildCustomUniforms() {
    if (GLProgram* program = GetShaderProgram()) m_nLocBorderColor = program->getUniformLocation("u_borderColor");
}

void CShaderSpriteEdge::SetCustomUniforms() {
    if (GLProgram* program = GetShaderProgram())
        program->setUniformLocationWith4f(m_nLocBorderColor, 1.0f, 0.0f, 0.0f, 1.0f);
}

CShaderSpriteWave* CShaderSpriteWave::create() {
    return CreateSprite<CShaderSpriteWave>();
}

void CShaderSpriteWave::BuildCustomUniforms() {
    if (GLProgram* program = GetShaderProgram()) {
        m_nLocTime = program->getUniformLocation("time");
        m_nLocResolution = program->getUniformLocation("resolution");
    }
}

void CShaderSpriteWave::SetCustomUniforms() {
    GLProgram* program = GetShaderProgram();
    if (!program) return;
    // Time advances by a fixed step per call, so the wave's speed follows the draw rate: 60 calls
    // a second add 0.09.
    m_fTime += 0.0015f;
    program->setUniformLocationWith1f(m_nLocTime, m_fTime);
    const plat::core::Size size =
        plat::scene::Director::peekInstance() ? plat::scene::Director::getInstance()->getWinSize() : plat::core::Size();
    program->setUniformLocationWith2f(m_nLocResolution, size.width, size.height);
}
