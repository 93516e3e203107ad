/*
 * Groups sprites of one texture and draws them with one blend function. Both addChild overrides
 * ask accepts() before the base class takes the child, then let grow() raise the capacity. visit()
 * has the base class queue the children and then puts the batch's blend on what they queued. The
 * texture is held from setTexture() until it is replaced or the node goes.
 */
#include "platform/scene/sprite_batch_node.h"

#include "platform/core/log.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"

namespace plat::scene {

SpriteBatchNode::~SpriteBatchNode() {
    if (m_texture) m_texture->release();
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(gfx::Texture2D* texture, int capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithFile(file, capacity); });
}

// Without a texture, accepts() takes only sprites that have none either.
bool SpriteBatchNode::init() {
    return initWithTexture(nullptr, kDefaultCapacity);
}

bool SpriteBatchNode::initWithTexture(gfx::Texture2D* texture, int capacity) {
    if (!Node::init()) return false;
    // Zero or a negative capacity falls back to the default.
    m_capacity = capacity > 0 ? capacity : kDefaultCapacity;
    setTexture(texture);
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& file, int capacity) {
    gfx::Texture2D* texture = gfx::TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, capacity);
}

void SpriteBatchNode::setTexture(gfx::Texture2D* texture) {
    // Returning here also keeps a blend function set by hand when the same texture is set again.
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    m_blend = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                           : BlendFunc::ALPHA_PREMULTIPLIED;
}

// Compares texture pointers, not names. Null is refused without a log line.
bool SpriteBatchNode::accepts(Node* child) const {
    if (!child) return false;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        core::Log::write(core::kError, "plat", "SpriteBatchNode: only sprites can be added, not " + child->className());
        return false;
    }
    if (sprite->getTexture() != m_texture) {
        core::Log::write(core::kError, "plat", "SpriteBatchNode: the sprite shows another texture than the batch's");
        return false;
    }
    return true;
}

// Called after the child is in, as it compares the real count. From 29 the next step is 29 * 4 / 3
// + 1 = 39; the 1 keeps small values growing, since 1 * 4 / 3 is still 1.
void SpriteBatchNode::grow() {
    while (static_cast<int>(getChildrenCount()) > m_capacity) m_capacity = m_capacity * 4 / 3 + 1;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (!accepts(child)) return;
    Node::addChild(child, localZOrder, tag);
    grow();
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!accepts(child)) return;
    Node::addChild(child, localZOrder, name);
    grow();
}

void SpriteBatchNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Taken before the children queue anything, so that commands queued earlier by other nodes
    // keep their own blend.
    const size_t mark = renderer->mark();
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->setBlendSince(mark, m_blend);
}

std::string SpriteBatchNode::describe() const {
    return "texture=" + (m_texture ? m_texture->getDebugName() : std::string("none")) +
           " capacity=" + std::to_string(m_capacity);
}

} // namespace plat::scene
