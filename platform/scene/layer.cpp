/*
 * Gives scenes and layers their window-sized setup, turns dispatcher events into virtual handler
 * calls, and records the quads of plain and shaded colour layers. A layer's listener pointer
 * doubles as its enabled flag: it is non-null exactly while the layer is registered and holds a
 * reference to that listener. The listeners capture the raw layer pointer, so they must leave the
 * dispatcher before the layer dies. Colour layers keep their settings in the node's colour and
 * opacity, and drawing reads the visit values of these instead of the layer's own.
 */
#include "platform/scene/layer.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"

namespace plat::scene {

// --- scene --------------------------------------------------------------------------------------

Scene* Scene::create() {
    return core::createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

// --- layer --------------------------------------------------------------------------------------

Layer::Layer() = default;

// The listeners' lambdas hold a bare `this`, so one left registered could call into a destroyed
// layer. The releases stand outside the director check because the layer's own references must be
// given back even when there is no director left.
Layer::~Layer() {
    // The dispatcher also forgets listeners of a dying node; these two are ours to drop.
    if (Director* director = Director::peekInstance()) {
        if (m_touchListener) director->getEventDispatcher()->removeEventListener(m_touchListener);
        if (m_keyListener) director->getEventDispatcher()->removeEventListener(m_keyListener);
    }
    if (m_touchListener) m_touchListener->release();
    if (m_keyListener) m_keyListener->release();
}

Layer* Layer::create() {
    return core::createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The early return does more than save work: past it, disabling is sure to have a listener and
// enabling is sure to have none, so neither branch tests the pointer again.
void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        // The dispatcher is told first, while our reference still keeps the listener alive.
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener->release();
        m_touchListener = nullptr;
        return;
    }
    // The mode is read only here, at registration, which is why setTouchMode has to take an
    // enabled layer out and put it back.
    if (m_touchMode == TouchMode::ALL_AT_ONCE) {
        auto* sets = EventListenerTouchAllAtOnce::create();
        using Touches = const std::vector<Touch*>&;
        sets->onTouchesBegan = [this](Touches t, Event* e) { onTouchesBegan(t, e); };
        sets->onTouchesMoved = [this](Touches t, Event* e) { onTouchesMoved(t, e); };
        sets->onTouchesEnded = [this](Touches t, Event* e) { onTouchesEnded(t, e); };
        sets->onTouchesCancelled = [this](Touches t, Event* e) { onTouchesCancelled(t, e); };
        m_touchListener = sets;
    } else {
        auto* one = EventListenerTouchOneByOne::create();
        // The flag lives in the layer as well, so a choice made while touches were off reaches the
        // listener created later.
        one->setSwallowTouches(m_swallow);
        one->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        one->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        one->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        one->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        m_touchListener = one;
    }
    // This reference is paired with the release on disabling or in the destructor.
    m_touchListener->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

// The old listener must go before m_touchMode changes. setSwallowsTouches trusts the mode to tell
// it the listener's concrete type, so the two may not disagree while a listener exists.
void Layer::setTouchMode(TouchMode mode) {
    if (mode == m_touchMode) return;
    const bool enabled = isTouchEnabled();
    if (enabled) setTouchEnabled(false);
    m_touchMode = mode;
    if (enabled) setTouchEnabled(true);
}

// The cast is valid only in one-by-one mode, where setTouchEnabled made that type of listener. In
// the other mode the flag is just remembered for a later switch.
void Layer::setSwallowsTouches(bool swallow) {
    m_swallow = swallow;
    if (m_touchListener && m_touchMode == TouchMode::ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(m_touchListener)->setSwallowTouches(swallow);
}

// Works as setTouchEnabled does, with a single kind of listener; both may be registered at once,
// independently of each other.
void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(m_keyListener);
        m_keyListener->release();
        m_keyListener = nullptr;
        return;
    }
    m_keyListener = EventListenerKeyboard::create();
    m_keyListener->retain();
    m_keyListener->onKeyPressed = [this](EventKeyboard::KeyCode k, Event* e) { onKeyPressed(k, e); };
    m_keyListener->onKeyReleased = [this](EventKeyboard::KeyCode k, Event* e) { onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyListener, this);
}

// By default no touch is claimed, so a subclass that wants the moved and ended calls has to
// override this and return true.
bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

// --- colour layer -------------------------------------------------------------------------------

LayerColor* LayerColor::create() {
    return core::createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

// Fully transparent black over the whole window, so the layer shows nothing until it is given a
// colour and opacity.
bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the size to the window's and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const Size& size = getContentSize();
    DrawCommand& c = renderer->newCommand(this);
    c.setQuad(transform, Rect(0, 0, size.width, size.height));
    c.blend = m_blend;
    // The visit values are used, not getColor and getOpacity, so what the parents pass down
    // counts.
    c.color = m_visitColor;
    c.opacity = m_visitOpacity;
}

LayerGradient* LayerGradient::create() {
    return createWith<LayerGradient>([](LayerGradient* l) { return l->init(); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return createWith<LayerGradient>([&](LayerGradient* l) { return l->initWithColor(start, end); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return createWith<LayerGradient>([&](LayerGradient* l) { return l->initWithColor(start, end, vector); });
}

bool LayerGradient::init() {
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    // The node's opacity starts at 255, not start.a, because it scales both ends in cornerColors.
    // With start.a = 128 here the start would be dimmed twice, to about 64, and the end dimmed as
    // well.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) return false;
    m_endColor = Color3B(end.r, end.g, end.b);
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_vector = vector;
    return true;
}

// Projects each corner on the vector and blends by the result. For the default (0, -1),
// compressed, u becomes (0, -1.414): the top corners get t = 1, the pure start colour, and the
// bottom ones t = 0. Uncompressed, u stays (0, -1) and they get about 0.854 and 0.146, so neither
// colour is fully reached.
void LayerGradient::cornerColors(Color4B out[4]) const {
    const float length = std::sqrt(m_vector.x * m_vector.x + m_vector.y * m_vector.y);
    const float root2 = std::sqrt(2.0f);
    // The unit vector; compressed, stretched so that the layer's edges (not its diagonal) span it.
    Vec2 u = length > 0 ? Vec2(m_vector.x / length, m_vector.y / length) : Vec2(0, -1);
    if (m_compressed) {
        // For a unit vector the sum lies between 1 and root2, so the division is sound and k runs
        // from root2 along an axis down to 1 on a 45 degree slant, where both modes agree.
        const float k = root2 / (std::fabs(u.x) + std::fabs(u.y));
        u = Vec2(u.x * k, u.y * k);
    }
    const float shown = m_visitOpacity / 255.0f;
    const Color3B& s = m_visitColor;
    // Kept as floats so that rounding happens once, in mix: a start opacity of 200 shown at 128
    // gives 100.4, stored as 100.
    const float sa = m_startOpacity * shown, ea = m_endOpacity * shown;
    // Corner p of the square [-1, 1]^2 takes the start colour by (root2 - u . p) / (2 root2).
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        const float t = std::clamp((root2 - (u.x * corners[i].x + u.y * corners[i].y)) / (2 * root2), 0.0f, 1.0f);
        // With t clamped to 0..1 the result stays between the two ends, so the cast to a byte
        // cannot wrap.
        auto mix = [t](float start, float end) { return static_cast<uint8_t>(std::lround(end + (start - end) * t)); };
        out[i] = Color4B(mix(s.r, m_endColor.r), mix(s.g, m_endColor.g), mix(s.b, m_endColor.b), mix(sa, ea));
    }
}

void LayerGradient::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const Size& size = getContentSize();
    DrawCommand& c = renderer->newCommand(this);
    c.setQuad(transform, Rect(0, 0, size.width, size.height));
    c.blend = getBlendFunc();
    DrawExtras& extras = c.editExtras();
    extras.cornerColors = true;
    cornerColors(extras.colors);
    // The corner colours already contain the visit colour and opacity, so the command's own are
    // neutral and do not carry them a second time.
    c.color = Color3B(255, 255, 255);
    c.opacity = 255;
}

// Reports the node's own start colour, not the displayed one. The longest possible text is a
// little over 100 characters, so it fits the buffer.
std::string LayerGradient::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "gradient start=(%d,%d,%d,%d) end=(%d,%d,%d,%d) vector=(%g,%g)%s", getColor().r,
                  getColor().g, getColor().b, m_startOpacity, m_endColor.r, m_endColor.g, m_endColor.b, m_endOpacity,
                  m_vector.x, m_vector.y, m_compressed ? "" : " uncompressed");
    return buf;
}

} // namespace plat::scene
