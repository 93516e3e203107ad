#pragma once
#include <string>

#include "platform/gfx/texture2d.h"
#include "platform/scene/blend.h"
#include "platform/scene/node.h"

// A node that draws sprites of one texture together, with its own blend function: only sprites
// showing its texture may be its children (anything else is refused with a log line). The capacity
// grows as sprites come.
namespace plat::scene {

class SpriteBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 29;

    static SpriteBatchNode* createWithTexture(gfx::Texture2D* texture, int capacity = kDefaultCapacity);
    // The image through the texture cache; null when it cannot be read.
    static SpriteBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);
    bool init() override;
    virtual bool initWithTexture(gfx::Texture2D* texture, int capacity);
    virtual bool initWithFile(const std::string& file, int capacity);

    gfx::Texture2D* getTexture() const { return m_texture; }
    void setTexture(gfx::Texture2D* texture);
    int getCapacity() const { return m_capacity; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    using Node::visit;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string describe() const override;

    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

private:
    bool accepts(Node* child) const;
    void grow();

    gfx::Texture2D* m_texture = nullptr;
    int m_capacity = kDefaultCapacity;
    BlendFunc m_blend;
};

} // namespace plat::scene
