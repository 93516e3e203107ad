#pragma once
#include <vector>

#include "platform/scene/layer.h"

// The scroll view: a view of a given size onto a container that can be larger, moved by dragging.
// Everything added to the scroll view goes to the container. The content offset is the container's
// position in the view: (0, 0) puts the content's lower-left corner on the view's lower-left corner;
// the offsets the content may take run from minContainerOffset (view size minus content size) to
// maxContainerOffset (0, 0).
//
// A touch inside the view is claimed (one finger at a time). Once the finger has moved more than
// kMoveThreshold points along the scroll direction the drag counts (isTouchMoved), and from then on the
// content follows the finger point for point along the direction. Without bounce the offset stays
// within its range; with bounce it may go past and springs back when the finger lifts. A lifted finger
// leaves the content gliding on with the last move's speed, slowing by kDeceleration every kStep of the
// clock until under a point a step: fixed steps, so the glide is the same every run, and it ends. The
// delegate hears after every change of the offset. With clipping on (the default) the view records a
// scissor of its box around everything it draws.
namespace plat::scene {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
    static constexpr float kMoveThreshold = 7;
    static constexpr float kStep = 1.0f / 60;
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kBounceDuration = 0.15f;

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    // A 200 x 200 view.
    bool init() override;
    // Without a container a layer is made for one (anchor (0, 0), the screen's size).
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // Either form ends a glide that is still running.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Glides to the offset in `seconds`, the delegate hearing every frame of it.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float scale) { m_minScale = scale; }
    void setMaxScale(float scale) { m_maxScale = scale; }
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // The content size is the container's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    Node* getContainer() const { return m_container; }
    void setContainer(Node* container);

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool bounce) { m_bounceable = bounce; }
    bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clip) { m_clipping = clip; }
    bool isClippingToBounds() const { return m_clipping; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    // Gliding after a drag, or moving to an offset over a duration.
    bool isScrolling() const { return m_decelerating || m_animating; }
    // Whether any part of the node (a child of the container) shows in the view.
    bool isNodeVisible(const Node* node) const;

    using Layer::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    using Node::visit;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string describe() const override;

    ~ScrollView() override;

protected:
    // After every change of the offset; tells the delegate.
    virtual void didScroll();
    // The offset held within its range.
    Vec2 clamped(const Vec2& offset) const;
    void stopScrolling();

private:
    void moveTo(const Vec2& offset);
    void tick(float dt);
    void relocate();

    Node* m_container = nullptr; // a child
    Size m_viewSize;
    Direction m_direction = Direction::BOTH;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_bounceable = true;
    bool m_clipping = true;
    float m_minScale = 1, m_maxScale = 1;

    Touch* m_touch = nullptr; // the finger being followed
    Vec2 m_touchPoint;        // in the view's space
    bool m_dragging = false;
    bool m_touchMoved = false;
    Vec2 m_scrollDistance; // the last move, the glide's speed per step

    bool m_decelerating = false;
    float m_stepTime = 0; // the clock's time not yet spent in glide steps
    bool m_animating = false;
    Vec2 m_animationFrom, m_animationTo;
    float m_animationTime = 0, m_animationDuration = 0;
};

} // namespace plat::scene
