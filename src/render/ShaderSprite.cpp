#include "render/ShaderSprite.h"

#include <algorithm>
#include <cstdio>

#include "core/LogText.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"
#include "render/ShaderSources.h"
#include "resource/SprPack.h"
#include "ui/NodeHelper.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::AffineTransform;
using plat::scene::GLProgram;
using plat::scene::GLProgramCache;
using plat::scene::GLProgramState;

namespace {

const char* const kShaderKey[CShaderSprite::kShaderTypeCount] = {"",    "STC", "STE",  "STEC", "STSE", "STSEC",
                                                                 "STW", "STG", "STNM", "STA",  "STGD"};

struct ProgramRecipe {
    int type;
    const char* const* fragment;
    const char* defines;
};

// In the order they are made.
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): it keeps the texts' addresses, read when a program is made
const ProgramRecipe kRecipes[] = {
    {1, &colorShader_frag, ""},
    {2, &edgeShader_frag, ""},
    {3, &edgeShader_frag, "#define USECOLOR\n"},
    {4, &edgeShader_frag, "#define SELEDGE\n"},
    {5, &edgeShader_frag, "#define SELEDGE\n#define USECOLOR\n"},
    {6, &waveShader_frag, ""},
    {7, &grayShader_frag, ""},
    {10, &grayDarkShader_frag, ""},
    {8, &normalMapShader_frag, ""},
    {9, &auraShader_frag, ""},
};

bool ValidType(int type) {
    return type >= 0 && type < CShaderSprite::kShaderTypeCount;
}

// The cache's program of a custom type, looked up by key only when the cache has filed something since:
// every digit of a damage number installs one.
GLProgram* ProgramOfType(int type) {
    static GLProgram* programs[CShaderSprite::kShaderTypeCount] = {};
    static unsigned generations[CShaderSprite::kShaderTypeCount] = {};
    GLProgramCache* cache = GLProgramCache::getInstance();
    const unsigned now = GLProgramCache::generation();
    if (generations[type] != now) {
        programs[type] = cache->getGLProgram(kShaderKey[type]);
        generations[type] = now;
    }
    return programs[type];
}

// The state the cache of program states gives a custom type's program, looked up only when either cache
// has changed since: what setGLProgram would install.
GLProgramState* StateOfType(int type, GLProgram* program) {
    static GLProgramState* states[CShaderSprite::kShaderTypeCount] = {};
    static GLProgram* programs[CShaderSprite::kShaderTypeCount] = {};
    static unsigned generations[CShaderSprite::kShaderTypeCount] = {};
    const unsigned now = plat::scene::GLProgramStateCache::generation();
    if (generations[type] != now || programs[type] != program) {
        states[type] = GLProgramState::getOrCreateWithGLProgram(program);
        programs[type] = program;
        generations[type] = now;
    }
    return states[type];
}

// The cache's standard sprite program, looked up by name only when the cache has filed something since:
// every flashing digit of a damage number turns back to it once.
GLProgram* StandardProgram() {
    static GLProgram* program = nullptr;
    static unsigned generation = 0;
    const unsigned now = GLProgramCache::generation();
    if (generation != now) {
        program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
        generation = now;
    }
    return program;
}

// The state of the standard sprite program as the cache of program states gives it: what type 0 installs.
// Without the program the look-up by name says so in the log.
GLProgramState* StandardState() {
    GLProgram* standard = StandardProgram();
    return standard
               ? StateOfType(0, standard)
               : GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

// The sprites registered for the renderer's re-creation (each knows its slot), and the one listener that
// hears it for them: the director's dispatcher holds it, and it forgets itself here when that lets it go.
std::vector<CShaderSprite*> g_recreateMembers;
plat::scene::EventListenerCustom* g_recreateListener = nullptr;
unsigned g_recreateEpoch = 0;

class RecreationListener : public plat::scene::EventListenerCustom {
public:
    ~RecreationListener() override {
        if (g_recreateListener == this) g_recreateListener = nullptr;
    }
};

int CheckedType(int type, const char* what) {
    if (ValidType(type)) return type;
    CLogText::LogMobile(plat::core::kWarn, "CShaderSprite::%s: shader type %d is outside 0..10: taken as 0", what,
                        type);
    return 0;
}

} // namespace

void CShaderSprite::CreateCustomShader() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const ProgramRecipe& recipe : kRecipes) {
        auto* program = new GLProgram();
        bool built =
            program->initWithByteArrays(plat::scene::ccPositionTextureColor_vert, *recipe.fragment, recipe.defines);
        if (built) {
            program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
            program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
            program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
            built = program->link();
        }
        if (built) {
            program->updateUniforms();
            cache->addGLProgram(program, kShaderKey[recipe.type]);
        } else {
            CLogText::LogMobile(plat::core::kWarn, "CShaderSprite: the program %s does not build",
                                kShaderKey[recipe.type]);
        }
        program->release();
    }
}

const char* CShaderSprite::GetShaderKey(int type) {
    return ValidType(type) ? kShaderKey[type] : "";
}

CShaderSprite::CShaderSprite() {
    SetBackgroundNotification();
}

CShaderSprite::~CShaderSprite() {
    if (m_nRecreateSlot < 0) return;
    // Swap with the last: the registry's order is not the hearing order.
    CShaderSprite* last = g_recreateMembers.back();
    g_recreateMembers[static_cast<size_t>(m_nRecreateSlot)] = last;
    last->m_nRecreateSlot = m_nRecreateSlot;
    g_recreateMembers.pop_back();
    m_nRecreateSlot = -1;
}

void CShaderSprite::SetShaderType(int type) {
    m_nShaderType = CheckedType(type, "SetShaderType");
}

void CShaderSprite::SetShader(int type) {
    Install(CheckedType(type, "SetShader"), false);
}

void CShaderSprite::InitShader() {
    SetShader(m_nShaderType);
}

void CShaderSprite::Install(int type, bool force) {
    if (type == 0) {
        if (m_pShaderProgram || force) {
            setGLProgramState(StandardState());
            m_pShaderProgram = nullptr;
            setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
    } else if (force || type == 1 || type == 7 || type == 10 || !m_pShaderProgram || type != m_nInstalledType) {
        GLProgram* program = ProgramOfType(type);
        if (!program) {
            CLogText::LogMobile(plat::core::kWarn,
                                "CShaderSprite: no program %s in the cache (the custom shaders are not made)",
                                kShaderKey[type]);
        } else {
            GLProgramState* state = StateOfType(type, program);
            setGLProgramState(state);
            m_pShaderProgram = program;
            m_nInstalledType = type;
            BuildCustomUniforms();
            m_pInstalledState = state;
            m_nInstalledStateGeneration = plat::scene::GLProgramStateCache::generation();
            m_nInstalledProgramGeneration = GLProgramCache::generation();
            m_nInstalledBuilds = program->isLinked() ? program->getBuildCount() : 0;
        }
    }
    m_nShaderType = type;
}

void CShaderSprite::InstallStandard(GLProgramState*& standard) {
    if (m_pShaderProgram) {
        // Without the program the look-up is made (and logged) for each sprite, as SetShader(0) does.
        if (!standard) standard = StandardState();
        Node::setGLProgramState(standard);
        m_pShaderProgram = nullptr;
        setBlendFunc(plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    m_nShaderType = 0;
}

bool CShaderSprite::HoldsInstalled(int type) const {
    // The node's own state (a sprite without one draws with the standard state, never a custom one's);
    // while the program cache has filed nothing since the install, its program for the type is this.
    GLProgram* program = m_pShaderProgram;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the node's own state, not a sprite's standard one
    const GLProgramState* own = Node::getGLProgramState();
    return program && m_nInstalledType == type && m_nInstalledBuilds != 0 && own == m_pInstalledState &&
           program->isLinked() && program->getBuildCount() == m_nInstalledBuilds &&
           m_nInstalledProgramGeneration == GLProgramCache::generation() &&
           m_nInstalledStateGeneration == plat::scene::GLProgramStateCache::generation();
}

void CShaderSprite::SetBackgroundNotification() {
    if (m_nRecreateSlot >= 0) return;
    plat::scene::Director* director = plat::scene::Director::peekInstance();
    if (!director) return;
    // The listener went with the director it was registered with: the next one gets a listener (and
    // an epoch) of its own.
    if (!g_recreateListener || !g_recreateListener->isRegistered()) {
        ++g_recreateEpoch;
        g_recreateListener = plat::core::createAutoreleased<RecreationListener>(
            std::string(plat::scene::Director::kEventRendererRecreated),
            std::function<void(plat::scene::EventCustom*)>([](plat::scene::EventCustom*) { RecreateRegistered(); }));
        director->getEventDispatcher()->addEventListenerWithFixedPriority(g_recreateListener, 1);
    }
    m_nRecreateEpoch = g_recreateEpoch;
    // A scene-graph listener starts paused off the running scene; the node's enter resumes it.
    m_bRecreatePaused = !isRunning();
    m_nRecreateSlot = static_cast<int>(g_recreateMembers.size());
    g_recreateMembers.push_back(this);
}

bool CShaderSprite::IsListeningForRecreation() const {
    return m_nRecreateSlot >= 0 && m_nRecreateEpoch == g_recreateEpoch && !m_bRecreatePaused && g_recreateListener &&
           g_recreateListener->isRegistered();
}

void CShaderSprite::pause() {
    Sprite::pause();
    m_bRecreatePaused = true;
}

void CShaderSprite::resume() {
    Sprite::resume();
    m_bRecreatePaused = false;
}

void CShaderSprite::RecreateRegistered() {
    plat::scene::Director* director = plat::scene::Director::peekInstance();
    if (!director) return;
    std::vector<plat::scene::Node*> hearing;
    for (CShaderSprite* sprite : g_recreateMembers)
        if (sprite->IsListeningForRecreation()) hearing.push_back(sprite);
    // The topmost drawn first, as the dispatcher orders scene-graph listeners; only the running scene.
    hearing = director->getEventDispatcher()->inSceneGraphOrder(hearing);
    for (plat::scene::Node* node : hearing) node->retain();
    for (plat::scene::Node* node : hearing) {
        auto* sprite = static_cast<CShaderSprite*>(node);
        // Paused by an earlier sprite's install: it hears nothing more, as a listener would.
        if (!sprite->IsListeningForRecreation()) continue;
        plat::scene::KeepAlive hold(sprite);
        sprite->OnRendererRecreated();
    }
    for (plat::scene::Node* node : hearing) node->release();
}

void CShaderSprite::OnRendererRecreated() {
    // Whatever the type, the program goes and comes back: no sprite is left without one.
    setGLProgramState(nullptr);
    m_pShaderProgram = nullptr;
    Install(m_nShaderType, true);
}

void CShaderSprite::UpdateShadowRotation90() {
    if (getRotation() == 0) return;
    plat::scene::V3F_C4B_T2F_Quad& q =
        *reinterpret_cast<plat::scene::V3F_C4B_T2F_Quad*>(GetPolygonInfo().triangles.verts);
    const plat::scene::V3F_C4B_T2F_Quad old = q;
    setRotation(0);
    const Vec2 h(old.tr.vertices.y, old.tr.vertices.x);
    const Vec2 b(old.bl.vertices.y, old.bl.vertices.x);
    const Vec2 anchor = getAnchorPoint();
    // Neither the size nor the anchor lays the quad out anew: what is written below stays.
    setContentSize(Size(h.x, h.y));
    setAnchorPoint(Vec2(1 - anchor.y, anchor.x));
    plat::scene::V3F_C4B_T2F_Quad& out =
        *reinterpret_cast<plat::scene::V3F_C4B_T2F_Quad*>(GetPolygonInfo().triangles.verts);
    auto corner = [](plat::scene::V3F_C4B_T2F& v, float x, float y, const plat::scene::V3F_C4B_T2F& from) {
        v.vertices = plat::scene::Vec3(x, y, 0);
        v.colors = from.colors;
        v.texCoords = from.texCoords;
    };
    corner(out.tl, b.x, h.y, old.tr);
    corner(out.bl, b.x, b.y, old.tl);
    corner(out.tr, h.x, h.y, old.br);
    corner(out.br, h.x, b.y, old.bl);
}

bool CShaderSprite::IsOnScreen(const AffineTransform& transform) {
    const AffineTransform& t = transform;
    const AffineTransform& l = m_lastTransform;
    const Size& size = getContentSize();
    if (m_bTested && t.a == l.a && t.b == l.b && t.c == l.c && t.d == l.d && t.tx == l.tx && t.ty == l.ty &&
        size == m_lastSize)
        return m_bOnScreen;
    m_lastTransform = transform;
    m_lastSize = size;
    m_bTested = true;
    const Vec2 p[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(size.width, 0)), t.apply(Vec2(size.width, size.height)),
                       t.apply(Vec2(0, size.height))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& v : p)
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    plat::scene::Director* director = plat::scene::Director::peekInstance();
    const Vec2 origin = director ? director->getVisibleOrigin() : Vec2();
    const Size visible = director ? director->getVisibleSize() : Size();
    m_bOnScreen = x1 >= origin.x && x0 <= origin.x + visible.width && y1 >= origin.y && y0 <= origin.y + visible.height;
    return m_bOnScreen;
}

void CShaderSprite::draw(plat::scene::Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // Type 0, and a custom type whose program could not be had, draw as any sprite.
    if (m_nShaderType == 0 || !m_pShaderProgram) {
        Sprite::draw(renderer, transform, flags);
        return;
    }
    if (!IsOnScreen(transform)) return;
    m_customCommand.init(getGlobalZOrder(), transform, flags);
    m_customCommand.func = [this] { OnDraw(m_customCommand.getTransform(), m_customCommand.getFlags()); };
    renderer->addCommand(&m_customCommand);
}

void CShaderSprite::OnDraw(const AffineTransform& transform, uint32_t) {
    GLProgram* program = m_pShaderProgram;
    if (!program) return;
    // The quad as the sprite lays it out (and as the polygon info may have rewritten it).
    const plat::scene::V3F_C4B_T2F_Quad& quad = getQuad();
    namespace GL = plat::scene::GL;
    program->use();
    program->setUniformsForBuiltins(transform);
    SetCustomUniforms();
    GL::enableVertexAttribs(GLProgram::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    GL::blendFunc(getBlendFunc().src, getBlendFunc().dst);
    GL::bindTexture2D(getTexture());
    constexpr int kStride = sizeof(plat::scene::V3F_C4B_T2F);
    GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL::FLOAT, false, kStride, &quad.tl.vertices);
    GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL::UNSIGNED_BYTE, true, kStride, &quad.tl.colors);
    GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL::FLOAT, false, kStride, &quad.tl.texCoords);
    GL::drawArrays(GL::TRIANGLE_STRIP, 0, 4);
    if (plat::scene::Renderer* renderer = plat::scene::Renderer::running()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    }
}

std::string CShaderSprite::describe() const {
    return plat::scene::Sprite::describe() + " shader " + std::to_string(m_nShaderType);
}

void ApplyTextureWithSprPack(CShaderSprite* sprite, CSprPack* pack, CSprite* frame, float scale) {
    if (!sprite || !pack || !frame || !sprite->isVisible()) return;
    sprite->m_vSprAnchor = frame->GetAnchor();
    sprite->m_bSprFlip = frame->IsFlipX();
    const COrgSpr* region = frame->GetOrgSpr();
    sprite->m_bSprRotated = region && region->IsRotated();
    ApplyTextureWithSprPack(static_cast<plat::scene::Sprite*>(sprite), pack, frame, scale);
}
