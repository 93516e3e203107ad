#pragma once
#include "platform/scene/node.h"

// A node that shows its children (and its own drawing) only where its stencil draws. The stencil is a
// node of its own, not a child: it is drawn in the clipping node's space each frame, and runs (its
// actions, its schedules) while the clipping node is in the running scene. With an alpha threshold
// below 1 only the stencil's pixels whose alpha is above it count (a picture's shape); inverted, the
// children show outside the stencil. Without a stencil nothing shows, or everything when inverted.
// The marks and the stencil go into the draw list (ClipBegin, the stencil's commands, ClipContent,
// the content, ClipEnd); the GL back end replays them with the stencil buffer.
namespace plat::scene {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // Retained; the one it replaces is let go (and leaves the scene with it).
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string describe() const override;

    ClippingNode() = default;
    ~ClippingNode() override;

private:
    Node* m_stencil = nullptr;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
};

} // namespace plat::scene
