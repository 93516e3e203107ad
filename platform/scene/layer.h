#pragma once
#include "platform/scene/blend.h"
#include "platform/scene/event.h"
#include "platform/scene/node.h"

// Layers: full-screen nodes that may take touches one at a time and keys through virtual handlers
// (registered with scene-graph priority, so the topmost layer hears first), and the coloured layer.
namespace plat::scene {

class EventListener;
class EventListenerKeyboard;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Touches reach onTouchBegan..onTouchCancelled; a layer that claims a touch in onTouchBegan
    // keeps it from the layers below when it swallows (the default). In the all-at-once mode the
    // layer hears sets of fingers in onTouchesBegan..onTouchesCancelled instead (what no one-by-one
    // listener swallowed), and claims nothing. Changing the mode of an enabled layer re-registers it.
    // One byte, beside the swallow flag: a menu's own fields then fit in the layer's last eight bytes.
    enum class TouchMode : uint8_t { ONE_BY_ONE, ALL_AT_ONCE };
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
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
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event);

    Layer();
    ~Layer() override;

private:
    EventListener* m_touchListener = nullptr;
    EventListenerKeyboard* m_keyListener = nullptr;
    bool m_swallow = true;
    TouchMode m_touchMode = TouchMode::ONE_BY_ONE;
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

// A layer shaded from a start colour to an end colour along a vector (down the layer by default:
// the start colour at the top edge, the end colour at the bottom). The start colour is the node's
// colour; each end has its own opacity, times the node's displayed opacity. With compressed
// interpolation (the default) the two colours are reached at the layer's edges even along a
// slanted vector; without it they are reached at the corners of the diagonal.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);
    bool init() override;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return getColor(); }
    void setEndColor(const Color3B& color) { m_endColor = color; }
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(uint8_t opacity) { m_startOpacity = opacity; }
    uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(uint8_t opacity) { m_endOpacity = opacity; }
    uint8_t getEndOpacity() const { return m_endOpacity; }
    void setVector(const Vec2& vector) { m_vector = vector; }
    const Vec2& getVector() const { return m_vector; }
    void setCompressedInterpolation(bool on) { m_compressed = on; }
    bool isCompressedInterpolation() const { return m_compressed; }

    // The colours of the corners in draw-command order (bottom-left, bottom-right, top-right, top-left).
    void cornerColors(Color4B out[4]) const;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

private:
    using LayerColor::initWithColor;
    Color3B m_endColor{0, 0, 0};
    uint8_t m_startOpacity = 255, m_endOpacity = 255;
    Vec2 m_vector{0, -1};
    bool m_compressed = true;
};

} // namespace plat::scene
