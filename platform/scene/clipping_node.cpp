/*
 * Draws its content only where a stencil node shows, or only where it does not when inverted, by
 * bracketing the draw commands with markers. The stencil is retained but is no child, so the enter
 * and exit calls and the visit are passed on to it by hand and have to stay in step with the
 * node's own.
 */
#include "platform/scene/clipping_node.h"

#include <cstdio>

#include "platform/core/ref.h"
#include "platform/scene/renderer.h"

namespace plat::scene {

ClippingNode* ClippingNode::create() {
    return core::createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (m_stencil) m_stencil->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil) return;
    if (stencil) stencil->retain();
    // While the node runs, the old stencil gets both exit calls before its release and the new one
    // gets both enter calls, so a swap leaves neither in the wrong state.
    if (m_stencil) {
        if (isRunning()) {
            m_stencil->onExitTransitionDidStart();
            m_stencil->onExit();
        }
        m_stencil->release();
    }
    m_stencil = stencil;
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!m_stencil || !m_stencil->isVisible()) {
        // Nothing to show through: all of it outside, when inverted.
        if (m_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    DrawCommand& begin = renderer->newCommand(this);
    begin.kind = DrawCommand::Kind::ClipBegin;
    DrawExtras& test = begin.editExtras();
    test.alphaThreshold = m_alphaThreshold;
    test.inverted = m_inverted;
    begin.vertexCount = 0;
    // The stencil is laid out in this node's space, so the node's own transform is multiplied in
    // before the visit.
    m_stencil->visit(renderer, parentTransform * getNodeToParentTransform(), parentFlags);
    // Commands between ClipBegin and this marker belong to the stencil, those from here to ClipEnd
    // to the node and its children. The order of the three markers and the two visits carries that
    // meaning.
    DrawCommand& content = renderer->newCommand(this);
    content.kind = DrawCommand::Kind::ClipContent;
    content.vertexCount = 0;
    Node::visit(renderer, parentTransform, parentFlags);
    DrawCommand& end = renderer->newCommand(this);
    end.kind = DrawCommand::Kind::ClipEnd;
    end.vertexCount = 0;
}

std::string ClippingNode::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "stencil=%s alphaThreshold=%g%s", m_stencil ? m_stencil->identity().c_str() : "none",
                  m_alphaThreshold, m_inverted ? " inverted" : "");
    return buf;
}

} // namespace plat::scene
