#include "platform/scene/layer.h"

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

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener->release();
        m_touchListener = nullptr;
        return;
    }
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(m_swallow);
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallow) {
    m_swallow = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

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

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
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
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const Size& size = getContentSize();
    DrawCommand& c = renderer->newCommand(this);
    c.setQuad(transform, Rect(0, 0, size.width, size.height));
    c.blend = m_blend;
    c.color = m_visitColor;
    c.opacity = m_visitOpacity;
}

} // namespace plat::scene
