#pragma once
#include "platform/scene/blend.h"
#include "platform/scene/event.h"
#include "platform/scene/node.h"

// Layers: full-screen nodes that may take touches one at a time and keys through virtual handlers
// (registered with scene-graph priority, so the topmost layer hears first), and the coloured layer.
namespace plat::scene {

class EventListenerKeyboard;
class EventListenerTouchOneByOne;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Touches reach onTouchBegan..onTouchCancelled; a layer that claims a touch in onTouchBegan
    // keeps it from the layers below when it swallows (the default).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    virtual void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallow; }
    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyListener != nullptr; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event);

    Layer();
    ~Layer() override;

private:
    EventListenerTouchOneByOne* m_touchListener = nullptr;
    EventListenerKeyboard* m_keyListener = nullptr;
    bool m_swallow = true;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

    // Source alpha, one minus source alpha unless changed.
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace plat::scene
