/*
 * Draws a fixed square with shaders supplied by the caller, feeding them a centre, a resolution
 * and a running time. Init keeps the shader texts or file names, builds the program through Load
 * and starts the per-frame update that advances the time. In each frame draw only queues a
 * command, and OnDraw issues the GL calls when the renderer runs it. Load is also the path for
 * later rebuilds, so the program can be replaced or become null during the node's life, and both
 * drawing steps check for that.
 */
#include "render/ShaderNode.h"

#include "core/LogText.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"

using plat::scene::GLProgram;

namespace {

// Sets the square's vertices, the content size and the resolution uniform together, so the three
// stay in step.
constexpr float kSide = 256.0f;

// Two triangles over the square, in node units.
const float kSquare[12] = {0, 0, kSide, 0, kSide, kSide, 0, 0, 0, kSide, kSide, kSide};

// Null comes back only when the node itself fails to initialise, not when its shaders do. The
// caller gets an autoreleased node.
template <class Init> CShaderNode* Make(Init init) {
    auto* node = new CShaderNode();
    if (!init(node)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace

CShaderNode* CShaderNode::ShaderNodeWithVertex(const char* vertexFile, const char* fragmentFile) {
    return Make([&](CShaderNode* n) { return n->initWithVertex(vertexFile, fragmentFile); });
}

CShaderNode* CShaderNode::ShaderNodeWithVertexInitSource(const char* vertexSource, const char* fragmentSource) {
    return Make([&](CShaderNode* n) { return n->initWithVertexWithSource(vertexSource, fragmentSource); });
}

CShaderNode::~CShaderNode() {
    if (m_pForegroundListener) {
        // The director may already be gone at shutdown; then there is no dispatcher to leave, but
        // the node's own reference to the listener is still released.
        if (plat::scene::Director* director = plat::scene::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(m_pForegroundListener);
        m_pForegroundListener->release();
    }
    if (m_pProgram) m_pProgram->release();
}

bool CShaderNode::initWithVertex(const char* vertexFile, const char* fragmentFile) {
    return Init(vertexFile, fragmentFile, false);
}

bool CShaderNode::initWithVertexWithSource(const char* vertexSource, const char* fragmentSource) {
    return Init(vertexSource, fragmentSource, true);
}

bool CShaderNode::Init(const char* vertex, const char* fragment, bool fromSource) {
    if (!Node::init()) return false;
    // A second Init keeps the listener it has, so one return to the foreground does not rebuild
    // the program twice.
    if (!m_pForegroundListener) {
        if (plat::scene::Director* director = plat::scene::Director::peekInstance()) {
            m_pForegroundListener = plat::scene::EventListenerCustom::create(
                plat::scene::Director::kEventForeground, [this](plat::scene::EventCustom*) { OnForeground(); });
            // This reference is the node's own and is matched by the release in the destructor.
            m_pForegroundListener->retain();
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pForegroundListener, this);
        }
    }
    // Copies are kept because the rebuild in OnForeground may come long after the caller's strings
    // are gone. A null pointer becomes an empty text.
    m_strVertex = vertex ? vertex : "";
    m_strFragment = fragment ? fragment : "";
    m_bFromSource = fromSource;
    // The result is ignored on purpose: a node whose program fails is still valid, can be placed
    // in the scene and may be given another program later.
    Load(m_strVertex, m_strFragment, fromSource);
    m_fTime = 0;
    m_vResolution = plat::core::Vec2(kSide, kSide);
    scheduleUpdate();
    setContentSize(plat::core::Size(kSide, kSide));
    // With the anchor in the middle, the node's position is the middle of the square, which is the
    // point the center uniform describes.
    setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    return true;
}

bool CShaderNode::loadShaderVertex(const char* vertexFile, const char* fragmentFile) {
    return Load(vertexFile ? vertexFile : "", fragmentFile ? fragmentFile : "", false);
}

bool CShaderNode::loadShaderVertexWithSource(const char* vertexSource, const char* fragmentSource) {
    return Load(vertexSource ? vertexSource : "", fragmentSource ? fragmentSource : "", true);
}

// The old program is released before the new one is built, so after a failure m_pProgram is null
// and the node does not go on drawing with the previous shaders.
bool CShaderNode::Load(const std::string& vertex, const std::string& fragment, bool fromSource) {
    if (m_pProgram) m_pProgram->release();
    m_pProgram = nullptr;
    auto* program = new GLProgram();
    bool built = fromSource ? program->initWithByteArrays(vertex.c_str(), fragment.c_str())
                            : program->initWithFilenames(vertex, fragment);
    if (built) {
        // An attribute binding takes effect only at the next link, so it has to come before it.
        // OnDraw supplies the vertices at this same location 0.
        program->bindAttribLocation("aVertex", 0);
        built = program->link();
    }
    if (!built) {
        // The program's own log line carries the compiler's log.
        CLogText::LogMobile(plat::core::kWarn, "CShaderNode: the program of %s does not build: the node draws nothing",
                            fromSource ? "the given sources" : (vertex + " and " + fragment).c_str());
        program->release();
        return false;
    }
    program->updateUniforms();
    // Uniform locations belong to one linked program and are looked up again after each build.
    m_nLocCenter = program->getUniformLocation("center");
    m_nLocResolution = program->getUniformLocation("resolution");
    m_nLocTime = program->getUniformLocation("time");
    m_pProgram = program;
    return true;
}

void CShaderNode::OnForeground() {
    Load(m_strVertex, m_strFragment, m_bFromSource);
}

void CShaderNode::setPosition(const plat::core::Vec2& position) {
    Node::setPosition(position);
    const plat::scene::Director* director = plat::scene::Director::peekInstance();
    const float scale = director ? director->getContentScaleFactor() : 1.0f;
    // At a content scale factor of 2, position (100, 50) gives the centre (200, 100). The factor
    // is read only here, and parent transforms do not enter into it.
    m_vCenter = plat::core::Vec2(position.x * scale, position.y * scale);
}

void CShaderNode::update(float dt) {
    m_fTime += dt;
}

void CShaderNode::draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) {
    if (!m_pProgram) return;
    m_customCommand.init(getGlobalZOrder(), transform, flags);
    // The command is a member because the renderer keeps a pointer to it until it runs, after draw
    // has returned. The transform is read back from the command at that time.
    m_customCommand.func = [this] { OnDraw(m_customCommand.getTransform()); };
    renderer->addCommand(&m_customCommand);
}

void CShaderNode::OnDraw(const plat::scene::AffineTransform& transform) {
    // Checked again because the command runs later than draw.
    if (!m_pProgram) return;
    namespace GL = plat::scene::GL;
    // The program must be current before its uniforms are set, as GL applies them to the program
    // in use.
    m_pProgram->use();
    m_pProgram->setUniformsForBuiltins(transform);
    m_pProgram->setUniformLocationWith2f(m_nLocCenter, m_vCenter.x, m_vCenter.y);
    m_pProgram->setUniformLocationWith2f(m_nLocResolution, m_vResolution.x, m_vResolution.y);
    m_pProgram->setUniformLocationWith1f(m_nLocTime, m_fTime);
    GL::enableVertexAttribs(GLProgram::VERTEX_ATTRIB_FLAG_POSITION);
    // Reads two floats per vertex straight from kSquare: its 12 floats are the 6 vertices of the
    // draw call below.
    GL::vertexAttribPointer(0, 2, GL::FLOAT, false, 0, kSquare);
    GL::drawArrays(GL::TRIANGLES, 0, 6);
    // The direct GL call is added to the renderer's counts by hand, as one batch of 6 vertices,
    // when a renderer is running.
    if (plat::scene::Renderer* renderer = plat::scene::Renderer::running()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(6);
    }
}
