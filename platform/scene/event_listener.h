#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/event.h"

// Listeners the event dispatcher calls. A listener is registered either with a node (scene-graph
// priority: the topmost drawn node hears first, and only while the node is in the running scene) or
// with a fixed priority (below 0: before every scene-graph listener; above 0: after them).
namespace plat::scene {

class Node;

class EventListener : public core::Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };
    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    Node* getSceneGraphNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    bool m_listed = false; // in the dispatcher's list (a removed one stays there until the purge)
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    uint64_t m_order = 0;
    size_t m_slot = 0;                     // its place in the dispatcher's list while listed
    EventListener* m_nextOfNode = nullptr; // the node's next registered listener
};

// Touches one at a time: a listener claims a touch by answering true in onTouchBegan and then hears its
// moves and its end; a swallowing listener keeps a claimed touch from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;
    bool m_swallow = false;
    std::vector<Touch*> m_claimed;
};

// Touches as sets: each phase hands the listener every finger of the event that no one-by-one
// listener swallowed (two fingers put down together arrive in one call). Nothing is claimed: the
// listener hears every such touch's moves and end.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
        m_eventName = eventName;
        m_callback = std::move(callback);
        return !eventName.empty();
    }
    const std::string& getEventName() const { return m_eventName; }

    EventListenerCustom() : EventListener(Type::CUSTOM) {}

private:
    friend class EventDispatcher;
    std::string m_eventName;
    std::function<void(EventCustom*)> m_callback;
};

} // namespace plat::scene
