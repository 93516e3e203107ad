#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/event_listener.h"

// Delivers touches, keys and custom events to listeners, in this order: fixed priorities below 0
// (lowest first), then scene-graph listeners from the topmost drawn node down (global z, then visit
// order), then fixed priorities above 0. Listeners of equal priority hear in registration order.
// The dispatcher holds one reference to each listener. Listeners added while an event is delivered
// hear from the next event; removed ones hear nothing more.
namespace plat::scene {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener hears while the node is in the running scene (it is paused outside it).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is kept for scene-graph listeners and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // The nodes among `nodes` that hang in the running scene, in the order scene-graph listeners of
    // theirs would hear an event (the topmost drawn first): for a registry that hears through one
    // listener on behalf of many nodes.
    std::vector<Node*> inSceneGraphOrder(const std::vector<Node*>& nodes) const;

    // Listeners registered right now (for tests and the inspector).
    std::vector<EventListener*> listeners() const;

    // One line per touch event delivered, oldest first (the last kTouchLogLines): the finger, the
    // phase, where it is, and which listeners claimed, heard or swallowed it, named by their nodes:
    //   touch 0 began (640,360): claimed by Menu "buttons" (swallowed)
    //   touch 0 ended (640,360): heard by Menu "buttons" (swallowed)
    //   touch 1 began (10,10): not claimed
    std::vector<std::string> touchLog() const { return m_touchLog; }
    void clearTouchLog() { m_touchLog.clear(); }
    static constexpr size_t kTouchLogLines = 200;

private:
    void add(EventListener* listener);
    // The listeners that may hear an event of the type, in delivery order, each retained.
    std::vector<EventListener*> ordered(EventListener::Type type) const;
    void dispatchTouch(EventTouch* event);
    // Takes a registered listener out of hearing; the purge drops it from the list.
    void unregister(EventListener* listener);
    // Drops the listeners taken out of hearing from the list and gives up their references, in time
    // that grows with how many there are, not with the list (the list closes its gaps once they are
    // half of it).
    void purgeRemoved();
    void closeGaps();
    void setPausedForTarget(Node* node, bool recursive, bool paused);
    void logTouch(std::string line);

    // Every listed listener in registration order, with null in the places of those purged since the
    // gaps were last closed (each listener knows its place).
    std::vector<EventListener*> m_listeners;
    size_t m_gaps = 0;
    std::vector<EventListener*> m_removed; // taken out of hearing, waiting for the purge
    std::vector<std::string> m_touchLog;
    uint64_t m_nextOrder = 0;
    int m_depth = 0;
    bool m_enabled = true;
};

} // namespace plat::scene
