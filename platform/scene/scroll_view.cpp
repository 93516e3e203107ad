/*
 * Scrolling moves a container node under a fixed view rectangle: the content offset is simply the
 * container's position. Touch handlers turn finger movement into offsets while a drag lasts, then
 * hand over to a glide; timed moves and glides both advance in tick, under one scheduler key. The
 * moves made by drags, glides and offset setters end in moveTo, which tells the delegate. A new
 * touch stops whatever motion is running, and content left out of range is brought back by
 * relocate. Children and content size are passed on to the container, so the view's own size is
 * kept apart in m_viewSize.
 */
#include "platform/scene/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/touch.h"

namespace plat::scene {
namespace {

// Timed moves and glides share this key, so a single unschedule ends either.
const char* const kScrollKey = "scroll";

const char* directionName(ScrollView::Direction d) {
    switch (d) {
    case ScrollView::Direction::NONE: return "none";
    case ScrollView::Direction::HORIZONTAL: return "horizontal";
    case ScrollView::Direction::VERTICAL: return "vertical";
    case ScrollView::Direction::BOTH: return "both";
    }
    // Reached when the value is none of the enumerators, such as a cast integer.
    return "?";
}

} // namespace

ScrollView::~ScrollView() {
    // A view destroyed in the middle of a drag still holds the reference taken in onTouchBegan.
    if (m_touch) m_touch->release();
}

ScrollView* ScrollView::create() {
    return core::createAutoreleased<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createWith<ScrollView>([&](ScrollView* v) { return v->initWithViewSize(viewSize, container); });
}

bool ScrollView::init() {
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    // Called by its qualified name: the virtual init is this class's own and would lead straight
    // back here.
    if (!Layer::init()) return false;
    if (!container) {
        // The default container gets its anchor at the lower left, so an offset of (0, 0) puts its
        // corner on the view's. A container passed in keeps its own anchor, which the offset
        // limits take into account.
        container = Layer::create();
        if (!container) return false;
        container->setIgnoreAnchorPointForPosition(false);
        container->setAnchorPoint(Vec2(0, 0));
    }
    m_container = container;
    setViewSize(viewSize);
    setTouchEnabled(true);
    m_delegate = nullptr;
    m_bounceable = true;
    m_clipping = true;
    m_direction = Direction::BOTH;
    m_container->setPosition(Vec2(0, 0));
    // Node's version is named so that the container hangs on the view itself; the override here
    // sends other children into the container.
    Node::addChild(m_container, m_container->getLocalZOrder(), m_container->getTag());
    // Equal limits hold the zoom at 1 until they are changed.
    m_minScale = m_maxScale = 1;
    return true;
}

// --- offsets ------------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2();
}

// The offset at which the container's left and bottom edges lie on the view's. With anchor 0.5,
// width 400 and scale 1 that is x = 200; with anchor 0 it is 0.
Vec2 ScrollView::maxContainerOffset() const {
    if (!m_container) return {};
    const Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2() : m_container->getAnchorPoint();
    const Size& size = m_container->getContentSize();
    return {anchor.x * size.width * m_container->getScaleX(), anchor.y * size.height * m_container->getScaleY()};
}

// The offset at which the container's right and top edges lie on the view's. For a view 200 wide
// and content 400 wide, anchor 0 gives 200 - 400 = -200, and anchor 0.5 gives 200 - 200 = 0.
Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return {};
    const Vec2 anchor = m_container->isIgnoreAnchorPointForPosition() ? Vec2() : m_container->getAnchorPoint();
    const Size& size = m_container->getContentSize();
    return {m_viewSize.width - (1 - anchor.x) * size.width * m_container->getScaleX(),
            m_viewSize.height - (1 - anchor.y) * size.height * m_container->getScaleY()};
}

Vec2 ScrollView::clamped(const Vec2& offset) const {
    // Content smaller than the view keeps to the minimum: its top edge at the view's top.
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    // The lower limit is applied last, so it wins when the limits cross. View height 200 and
    // content height 500 (anchor 0) allow -300 to 0, so 50 becomes 0; content height 100 gives low
    // 100 and high 0, and any offset becomes 100.
    return {std::max(std::min(offset.x, high.x), low.x), std::max(std::min(offset.y, high.y), low.y)};
}

void ScrollView::moveTo(const Vec2& offset) {
    // An unchanged offset is not reported. This also ends the recursion when a delegate sets the
    // same offset again from its callback.
    if (!m_container || m_container->getPosition() == offset) return;
    m_container->setPosition(offset);
    // The delegate may drop the view.
    retain();
    didScroll();
    release();
}

void ScrollView::didScroll() {
    if (m_delegate) m_delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // The scheduled callback may still be there; tick removes it once it finds both flags off.
    m_animating = false;
    m_decelerating = false;
    moveTo(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // An offset given ends a glide that is still running: the two would pull the content apart.
    m_decelerating = false;
    // Past this point the duration is above zero, which the division in tick relies on.
    if (seconds <= 0) {
        m_animating = false;
        moveTo(offset);
        return;
    }
    m_animating = true;
    // Starting from the current offset lets a new move take over from a running one without a
    // jump.
    m_animationFrom = getContentOffset();
    m_animationTo = offset;
    m_animationTime = 0;
    m_animationDuration = seconds;
    schedule([this](float dt) { tick(dt); }, kScrollKey);
}

void ScrollView::stopScrolling() {
    m_animating = m_decelerating = false;
    unschedule(kScrollKey);
}

void ScrollView::relocate() {
    const Vec2 target = clamped(getContentOffset());
    // Content already in range is left alone, so this can be called after any movement.
    if (target != getContentOffset()) setContentOffsetInDuration(target, kBounceDuration);
}

void ScrollView::tick(float dt) {
    // A delegate called from moveTo may drop the view; this reference keeps the members valid up
    // to the last line.
    retain();
    if (m_animating) {
        m_animationTime += dt;
        const float t = std::min(1.0f, m_animationTime / m_animationDuration);
        // Cleared before the move, so that an animation the delegate starts from its callback is
        // not switched off afterwards.
        if (t >= 1) m_animating = false;
        moveTo(m_animationFrom + (m_animationTo - m_animationFrom) * t);
    }
    if (m_decelerating) {
        m_stepTime += dt;
        // The glide advances in fixed steps, so its course does not depend on the frame rate: a
        // frame worth two and a half steps runs two and carries the half over. The small slack
        // keeps rounding from delaying a step. The flag is tested again because the delegate may
        // stop the glide during moveTo.
        while (m_decelerating && m_stepTime + 1e-6f >= kStep) {
            m_stepTime -= kStep;
            Vec2 next = getContentOffset() + m_scrollDistance;
            if (!m_bounceable) {
                const Vec2 inside = clamped(next);
                // An axis that hits its limit stops while the other glides on.
                if (inside.x != next.x) m_scrollDistance.x = 0;
                if (inside.y != next.y) m_scrollDistance.y = 0;
                next = inside;
            }
            m_scrollDistance = m_scrollDistance * kDeceleration;
            moveTo(next);
            const bool slow = std::fabs(m_scrollDistance.x) < 1 && std::fabs(m_scrollDistance.y) < 1;
            const bool outside = clamped(getContentOffset()) != getContentOffset();
            // Below one point a step on both axes the glide is over. A bouncing view also ends it
            // on the first step out of range, and relocate then starts the way back.
            if (slow || outside) {
                m_decelerating = false;
                relocate();
            }
        }
    }
    // Tested last, since relocate may just have started an animation that needs this callback.
    if (!m_animating && !m_decelerating) unschedule(kScrollKey);
    release();
}

void ScrollView::setZoomScale(float scale) {
    if (!m_container) return;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    scale = std::clamp(scale, m_minScale, std::max(m_minScale, m_maxScale));
    if (scale == m_container->getScale()) return;
    m_container->setScale(scale);
    if (m_delegate) m_delegate->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const {
    return m_container ? m_container->getScale() : 1;
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node || !m_container) return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The view rectangle in the container's coordinates, for a container anchored at its lower
    // left. Offset -100, scale 2 and view width 200 give x from 50 to 150. Boxes that merely touch
    // an edge do not count as visible.
    const Rect view(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale, m_viewSize.height / scale);
    const Rect box = node->getBoundingBox();
    return box.getMaxX() > view.getMinX() && box.getMinX() < view.getMaxX() && box.getMaxY() > view.getMinY() &&
           box.getMinY() < view.getMaxY();
}

// --- sizes and children -------------------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // Must be the base version: the override here would resize the container instead.
    Layer::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (m_container) m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return m_container ? m_container->getContentSize() : Layer::getContentSize();
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) return;
    // Held across the exchange: removing the old container could otherwise drop the last reference
    // to the new one, for instance when it is a child of the old.
    container->retain();
    if (m_container) Node::removeChild(m_container, true);
    m_container = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2(0, 0));
    Node::addChild(container, container->getLocalZOrder(), container->getTag());
    container->release();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (child == m_container || !m_container)
        Layer::addChild(child, localZOrder, tag);
    else
        m_container->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == m_container || !m_container)
        Layer::addChild(child, localZOrder, name);
    else
        m_container->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child == m_container) {
        // Cleared first, so that code run by the removal finds no container; sizes and children
        // then fall back to the layer itself.
        m_container = nullptr;
        Layer::removeChild(child, cleanup);
    } else if (child && m_container && child->getParent() == m_container) {
        m_container->removeChild(child, cleanup);
    } else {
        Layer::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // Empties the container but leaves it in place.
    if (m_container) m_container->removeAllChildrenWithCleanup(cleanup);
}

// --- touches ------------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // One finger at a time: a second touch is refused while the first is held.
    if (m_touch || !isVisible()) return false;
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(point)) return false;
    // A finger put down catches moving content. If that leaves it out of range, the end of the
    // touch brings it back.
    stopScrolling();
    touch->retain();
    m_touch = touch;
    m_touchPoint = point;
    m_dragging = true;
    m_touchMoved = false;
    m_scrollDistance = Vec2();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch != m_touch || !m_dragging || m_direction == Direction::NONE) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 delta = point - m_touchPoint;
    // The locked axis is dropped before the threshold test, so a sideways swipe does not start a
    // drag in a vertical view.
    if (m_direction == Direction::VERTICAL) delta.x = 0;
    if (m_direction == Direction::HORIZONTAL) delta.y = 0;
    if (!m_touchMoved) {
        // A finger that shakes on a button is not a drag; past the threshold the whole way counts.
        if (std::hypot(delta.x, delta.y) < kMoveThreshold) return;
        m_touchMoved = true;
    }
    m_touchPoint = point;
    // Overwritten by every counted move, so the last one becomes the first step of the glide.
    m_scrollDistance = delta;
    Vec2 next = getContentOffset() + delta;
    if (!m_bounceable) next = clamped(next);
    moveTo(next);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != m_touch) return;
    if (m_touchMoved) {
        m_decelerating = true;
        m_stepTime = 0;
        schedule([this](float dt) { tick(dt); }, kScrollKey);
    } else {
        // A tap may have halted a bounce halfway; this finishes it.
        relocate();
    }
    m_touch->release();
    m_touch = nullptr;
    m_dragging = false;
    m_touchMoved = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch != m_touch) return;
    m_touch->release();
    m_touch = nullptr;
    m_dragging = false;
    m_touchMoved = false;
    // A cancelled drag does not glide; it just returns to range.
    relocate();
}

// --- drawing ------------------------------------------------------------------------------------

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // Clips to the view size, as getContentSize would give the container's. The push and pop must
    // stay paired around the base visit.
    renderer->pushScissor(world.applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
    Layer::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

std::string ScrollView::describe() const {
    const Size& content = getContentSize();
    const Vec2 offset = getContentOffset();
    char buf[200];
    std::snprintf(buf, sizeof buf, "view=(%g,%g) content=(%g,%g) offset=(%g,%g) direction=%s", m_viewSize.width,
                  m_viewSize.height, content.width, content.height, offset.x, offset.y, directionName(m_direction));
    std::string out = buf;
    if (m_bounceable) out += " bounce";
    if (m_clipping) out += " clip";
    if (m_dragging) out += " dragging";
    if (m_touchMoved) out += " moved";
    if (m_decelerating) out += " gliding";
    if (m_animating) out += " animating";
    return out;
}

} // namespace plat::scene
