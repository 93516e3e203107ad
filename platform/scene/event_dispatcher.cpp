/*
 * Keeps the registered listeners and hands each event to those of its type in a fixed order:
 * negative priorities, then scene-graph listeners from the topmost drawn down, then positive
 * priorities. Dispatch works on a retained, sorted copy, so handlers may add or remove listeners
 * while it runs. Removal has two steps: unregister marks a listener and queues it, and
 * purgeRemoved empties its slot and drops the reference once no dispatch is under way. Each listed
 * listener knows its slot in m_listeners, and emptied slots stay as null until closeGaps, so walks
 * over the list must skip nulls.
 */
#include "platform/scene/event_dispatcher.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace plat::scene {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return core::createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return core::createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return core::createAutoreleased<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return core::createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

// Clears the chain heads of nodes that may outlive the dispatcher, then gives up the one reference
// held for each listed listener. Listeners awaiting the purge are still in the list and are
// released here too.
EventDispatcher::~EventDispatcher() {
    for (EventListener* l : m_listeners) {
        if (!l) continue;
        if (l->m_registered && l->m_node) l->m_node->m_firstListener = nullptr;
        l->m_registered = l->m_listed = false;
        l->release();
    }
}

// Callers must set m_node, priority and paused state first, because the node decides which chain
// the listener joins.
void EventDispatcher::add(EventListener* listener) {
    // A listener removed earlier in the same dispatch waits in the list for the purge: it gives up that
    // place and keeps its reference instead of gaining a second one (two places would hear every event
    // twice). The purge passes it over, as it is registered again.
    if (listener->m_listed) {
        // The old place is emptied, not erased: erasing would shift the listeners behind it and
        // make their slots wrong.
        m_listeners[listener->m_slot] = nullptr;
        ++m_gaps;
    } else {
        listener->retain();
    }
    listener->m_registered = true;
    listener->m_listed = true;
    // The order number only grows. It breaks ties, so of two equal listeners the one registered
    // first hears first.
    listener->m_order = m_nextOrder++;
    listener->m_slot = m_listeners.size();
    m_listeners.push_back(listener);
    // A node's registered listeners are chained from the node, so that they go with it without a scan of
    // the whole list (windows of many nodes come and go).
    if (Node* node = listener->m_node) {
        // Walks the links themselves and not the listeners, so an empty chain needs no special
        // case. Appending keeps the chain in order of registration.
        EventListener** link = &node->m_firstListener;
        while (*link) link = &(*link)->m_nextOfNode;
        *link = listener;
        listener->m_nextOfNode = nullptr;
    }
}

// Leaves m_listeners untouched, so it can be called while walking that list. The caller has to
// follow it with purgeRemoved; until then the listener keeps its slot and its reference. The early
// return keeps it from being queued twice.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->m_registered) return;
    listener->m_registered = false;
    m_removed.push_back(listener);
    if (!listener->m_node) return;
    for (EventListener** link = &listener->m_node->m_firstListener; *link; link = &(*link)->m_nextOfNode)
        if (*link == listener) {
            *link = listener->m_nextOfNode;
            break;
        }
    listener->m_nextOfNode = nullptr;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) {
        core::Log::write(core::kError, "plat", "addEventListenerWithSceneGraphPriority: bad or reused listener");
        return;
    }
    listener->m_node = node;
    // Priority 0 is the value scene-graph listeners carry, which is why the fixed-priority call
    // refuses it.
    listener->m_fixedPriority = 0;
    // On a node that is not running the listener starts paused and hears nothing until its node's
    // listeners are resumed.
    listener->m_paused = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || priority == 0 || listener->m_registered) {
        core::Log::write(core::kError, "plat", "addEventListenerWithFixedPriority: bad listener or priority 0");
        return;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    // Clears a pause left over from an earlier registration on a node, since a fixed-priority
    // listener has no node to resume it.
    listener->m_paused = false;
    add(listener);
}

// Priority 1 puts the listener after the scene-graph ones. The dispatcher's reference keeps the
// returned listener alive until it is removed.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::purgeRemoved() {
    // Inside a dispatch the queue is left alone; the outermost dispatchEvent purges it when its
    // depth is back to 0.
    if (m_depth > 0 || m_removed.empty()) return;
    std::vector<EventListener*> removed;
    // Swapped into a local list so that removals set off by the releases below go into a fresh
    // queue and not into the one being walked.
    removed.swap(m_removed);
    size_t dropped = 0;
    for (EventListener* l : removed) {
        // Passed over: registered again since, or met already (removed, added and removed again).
        if (l->m_registered || !l->m_listed) continue;
        m_listeners[l->m_slot] = nullptr;
        ++m_gaps;
        l->m_listed = false;
        // Packs the listeners that are really dropped to the front of the same vector. The write
        // index cannot pass the read position, so no unread entry is overwritten.
        removed[dropped++] = l;
    }
    removed.resize(dropped);
    // Compacts only when more than half of the slots are empty: 5 gaps in 10 slots stay, 6 are
    // closed. Many single removals thus do not each cost a pass over the whole list.
    if (m_gaps * 2 > m_listeners.size()) closeGaps();
    // The list is whole before the releases: a listener's last release may remove more listeners.
    for (EventListener* l : removed) l->release();
}

// Moves the listeners forward in place, keeping their order. The slot has to be updated along with
// the move, because add and purgeRemoved write to m_listeners through it.
void EventDispatcher::closeGaps() {
    size_t kept = 0;
    for (EventListener* l : m_listeners) {
        if (!l) continue;
        l->m_slot = kept;
        m_listeners[kept++] = l;
    }
    m_listeners.resize(kept);
    m_gaps = 0;
}

// During a dispatch the listener is skipped from here on, but its slot and reference last until
// the outermost dispatch ends.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->m_listed) return;
    unregister(listener);
    purgeRemoved();
}

namespace {
// Climbs the parents, starting with the node itself, so a node counts as being under itself.
bool isUnder(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}
} // namespace

// Without recursion the node's chain is detached whole, which spares a search through it for each
// listener. With recursion the full list is scanned and each listener's node is tested against the
// target's subtree.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (!recursive) {
        if (!node->m_firstListener) return;
        EventListener* l = node->m_firstListener;
        node->m_firstListener = nullptr;
        while (l) {
            // Read before the link is cleared, or the rest of the chain would be lost.
            EventListener* next = l->m_nextOfNode;
            l->m_nextOfNode = nullptr;
            l->m_registered = false;
            m_removed.push_back(l);
            l = next;
        }
        purgeRemoved();
        return;
    }
    for (EventListener* l : m_listeners)
        if (l && l->m_registered && l->m_node && (l->m_node == node || isUnder(l->m_node, node))) unregister(l);
    purgeRemoved();
}

// The type is tested before the cast, as only custom listeners have an event name. Listeners
// already waiting for the purge may match again, and unregister ignores them.
void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (EventListener* l : m_listeners)
        if (l && l->m_type == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->m_eventName == eventName)
            unregister(l);
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* l : m_listeners)
        if (l) unregister(l);
    purgeRemoved();
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    // Every node pauses and resumes as it leaves and enters the scene: its own listeners are the ones
    // chained from it, found without a walk over the whole list.
    if (!recursive) {
        if (!node) return;
        // A chain does not say which dispatcher its listeners belong to, so each one is matched
        // against the slot it claims in this list.
        for (EventListener* l = node->m_firstListener; l; l = l->m_nextOfNode)
            if (l->m_slot < m_listeners.size() && m_listeners[l->m_slot] == l) l->m_paused = paused; // ours
        return;
    }
    // The recursive form reaches listeners of the node and of its descendants. Fixed-priority
    // listeners have no node and are left as they are.
    for (EventListener* l : m_listeners)
        if (l && l->m_registered && l->m_node && (l->m_node == node || isUnder(l->m_node, node))) l->m_paused = paused;
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// The pointers are not retained, unlike those from ordered, so they hold only as long as the
// listeners stay alive by other means.
std::vector<EventListener*> EventDispatcher::listeners() const {
    std::vector<EventListener*> out;
    for (EventListener* l : m_listeners)
        if (l && l->m_registered) out.push_back(l);
    return out;
}

namespace {

// Where a node stands in drawing order: global z decides, and the visit index settles equal
// values.
struct DrawRank {
    float globalZ;
    uint64_t visitIndex;
};
using DrawRanks = std::unordered_map<const Node*, DrawRank>;

// Numbers every node of the running scene in visit order (children below z 0, the node, the rest).
void rankNodes(const Node* node, uint64_t& counter, DrawRanks& ranks) {
    // Relies on the children being sorted by local z, as the first loop stops at the first child
    // at 0 or above. A childless-child example: children at -1, 0 and 2 give the numbers 0 for the
    // first child, 1 for the node itself, then 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankNodes(children[i], counter, ranks);
    ranks[node] = {node->getGlobalZOrder(), counter++};
    for (; i < children.size(); ++i) rankNodes(children[i], counter, ranks);
}

// Without a director or a running scene the map is empty, and then no scene-graph listener hears
// anything. The ranks are built afresh at each call, so they reflect the tree as it is now.
DrawRanks rankRunningScene() {
    DrawRanks ranks;
    uint64_t counter = 0;
    Director* director = Director::peekInstance();
    if (Scene* scene = director ? director->getRunningScene() : nullptr) rankNodes(scene, counter, ranks);
    return ranks;
}

// The topmost drawn first: by global z, then the later visited; 0 for a tie (the same node).
int compareDrawn(const DrawRank& a, const DrawRank& b) {
    // A negative result puts `a` first. A node with global z 1 and index 2 comes before one with
    // global z 0 and index 5; at equal global z the one with index 5 would come first.
    if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ ? -1 : 1;
    if (a.visitIndex != b.visitIndex) return a.visitIndex > b.visitIndex ? -1 : 1;
    return 0;
}

} // namespace

// Null nodes and nodes outside the running scene are left out, so the result can be shorter than
// the input. A node given twice stays in twice.
std::vector<Node*> EventDispatcher::inSceneGraphOrder(const std::vector<Node*>& nodes) const {
    DrawRanks ranks = rankRunningScene();
    std::vector<Node*> out;
    out.reserve(nodes.size());
    for (Node* node : nodes)
        if (node && ranks.count(node)) out.push_back(node);
    std::stable_sort(out.begin(), out.end(),
                     [&](const Node* a, const Node* b) { return compareDrawn(ranks[a], ranks[b]) < 0; });
    return out;
}

// Returns the listeners of one type in hearing order, each retained once; the caller has to
// release each of them. Paused and disabled listeners are included, because those states can
// change while the list is being worked through.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    bool needRanks = false;
    for (EventListener* l : m_listeners) {
        if (!l || l->m_type != type || !l->m_registered) continue;
        if (l->m_node) {
            graph.push_back(l);
            needRanks = true;
        } else {
            (l->m_fixedPriority < 0 ? before : after).push_back(l);
        }
    }
    // Lower numbers come first, so -5 hears before -1, and equal priorities follow the order of
    // registration.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->m_fixedPriority != b->m_fixedPriority ? a->m_fixedPriority < b->m_fixedPriority
                                                        : a->m_order < b->m_order;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Ranking walks the entire running scene, so it is done only when a scene-graph listener of
    // this type exists.
    if (needRanks) {
        DrawRanks ranks = rankRunningScene();
        // Only nodes of the running scene hear; the topmost drawn hears first.
        graph.erase(
            std::remove_if(graph.begin(), graph.end(), [&](const EventListener* l) { return !ranks.count(l->m_node); }),
            graph.end());
        // After the erase above, each remaining node has a rank, so the lookups here add no
        // entries to the map.
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const int drawn = compareDrawn(ranks[a->m_node], ranks[b->m_node]);
            if (drawn != 0) return drawn < 0;
            return a->m_order < b->m_order;
        });
    }
    std::vector<EventListener*> out;
    out.reserve(before.size() + graph.size() + after.size());
    out.insert(out.end(), before.begin(), before.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), after.begin(), after.end());
    // Keeps the listeners valid through the caller's loop even if a handler gives up the last
    // other reference to one.
    for (EventListener* l : out) l->retain();
    return out;
}

namespace {

// How the touch log names a listener: by its node, or by its fixed priority.
std::string listenerName(const EventListener* l) {
    if (Node* node = l->getSceneGraphNode()) return node->identity();
    return "priority " + std::to_string(l->getFixedPriority());
}

const char* phaseName(EventTouch::EventCode code) {
    switch (code) {
    case EventTouch::EventCode::BEGAN: return "began";
    case EventTouch::EventCode::MOVED: return "moved";
    case EventTouch::EventCode::ENDED: return "ended";
    case EventTouch::EventCode::CANCELLED: return "cancelled";
    }
    return "?";
}

} // namespace

void EventDispatcher::logTouch(std::string line) {
    // The log has a fixed limit, and the oldest line makes room for the new one.
    if (m_touchLog.size() >= kTouchLogLines) m_touchLog.erase(m_touchLog.begin());
    m_touchLog.push_back(std::move(line));
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    const auto code = event->getEventCode();
    const bool ending = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    auto note = [](std::string& heard, const EventListener* l) {
        heard += (heard.empty() ? "" : ", ") + listenerName(l);
    };
    // The one-by-one listeners first, finger by finger; what none of them swallowed goes on, as one
    // set, to the listeners of whole sets.
    std::vector<EventListener*> list = ordered(EventListener::Type::TOUCH_ONE_BY_ONE);
    // Touches that go on to the second stage, as neither a swallowing listener nor a stopped event
    // held them back.
    std::vector<Touch*> left;
    std::vector<std::string> lines;
    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        std::string heard, stoppedBy;
        for (EventListener* base : list) {
            if (event->isStopped()) break;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // Tested just before each call and not once for the list, since an earlier handler may
            // have removed, disabled or paused this listener.
            if (!l->m_registered || !l->m_enabled || l->m_paused) continue;
            event->setCurrentTarget(l->m_node);
            KeepAlive hold(l->m_node);
            if (code == EventTouch::EventCode::BEGAN) {
                // A listener without a began handler cannot claim a touch, so its moved, ended and
                // cancelled handlers are not called either.
                bool claimed = l->onTouchBegan ? l->onTouchBegan(touch, event) : false;
                // The handler may have removed its own listener; a claim is then not recorded,
                // even if it returned true.
                if (claimed && l->m_registered) {
                    l->m_claimed.push_back(touch);
                    note(heard, l);
                    // Swallowing ends the round for this touch, so the listeners further down get
                    // no chance to claim it and will not hear its later phases.
                    if (l->m_swallow) {
                        stoppedBy = "swallowed";
                        break;
                    }
                }
            } else {
                // Only listeners that claimed the touch when it began hear what follows.
                auto it = std::find(l->m_claimed.begin(), l->m_claimed.end(), touch);
                if (it == l->m_claimed.end()) continue;
                note(heard, l);
                if (code == EventTouch::EventCode::MOVED) {
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                } else {
                    // The claim is dropped before the handler runs, so the touch already counts as
                    // finished if the handler dispatches further events.
                    l->m_claimed.erase(std::find(l->m_claimed.begin(), l->m_claimed.end(), touch));
                    auto& handler = code == EventTouch::EventCode::ENDED ? l->onTouchEnded : l->onTouchCancelled;
                    if (handler) handler(touch, event);
                }
                if (l->m_swallow) {
                    stoppedBy = "swallowed";
                    break;
                }
            }
        }
        // Stopping holds for the whole event: the remaining touches skip their listeners, get this
        // same note and do not reach the second stage.
        if (stoppedBy.empty() && event->isStopped()) stoppedBy = "propagation stopped";
        if (stoppedBy.empty()) left.push_back(touch);
        char where[64];
        std::snprintf(where, sizeof where, "(%g,%g)", touch->getLocation().x, touch->getLocation().y);
        std::string line = "touch " + std::to_string(touch->getID()) + " " + phaseName(code) + " " + where + ": ";
        // A finished line reads, for example, "touch 0 began (120,45): claimed by priority -1
        // (swallowed)".
        if (heard.empty())
            line += code == EventTouch::EventCode::BEGAN ? "not claimed" : "heard by none";
        else
            line += (code == EventTouch::EventCode::BEGAN ? "claimed by " : "heard by ") + heard;
        if (!stoppedBy.empty()) line += " (" + stoppedBy + ")";
        lines.push_back(std::move(line));
    }
    for (EventListener* l : list) l->release();

    if (!left.empty() && !event->isStopped()) {
        // Sorted only now, so listeners added or removed by the handlers of the first stage, and
        // changes they made to the scene, are taken into account.
        std::vector<EventListener*> sets = ordered(EventListener::Type::TOUCH_ALL_AT_ONCE);
        std::string heard;
        for (EventListener* base : sets) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!l->m_registered || !l->m_enabled || l->m_paused) continue;
            event->setCurrentTarget(l->m_node);
            KeepAlive hold(l->m_node);
            auto& handler = code == EventTouch::EventCode::BEGAN   ? l->onTouchesBegan
                            : code == EventTouch::EventCode::MOVED ? l->onTouchesMoved
                            : code == EventTouch::EventCode::ENDED ? l->onTouchesEnded
                                                                   : l->onTouchesCancelled;
            if (handler) {
                // Passes the remaining touches as one set, so two fingers of the same phase arrive
                // in a single call.
                handler(left, event);
                note(heard, l);
            }
            if (event->isStopped()) break;
        }
        for (EventListener* l : sets) l->release();
        if (!heard.empty()) {
            std::string ids;
            for (const Touch* t : left) ids += (ids.empty() ? "" : ",") + std::to_string(t->getID());
            // With touches 0 and 1 in the set the addition reads "; set of 0,1 heard by " and the
            // names. The identifiers show which touches the set held.
            for (std::string& line : lines) line += "; set of " + ids + " heard by " + heard;
        }
    }
    // Written to the log last, because the second stage still adds to the lines.
    for (std::string& line : lines) logTouch(std::move(line));
    // A touch that has ended is forgotten by every listener, also those that were skipped.
    if (ending)
        for (EventListener* base : m_listeners)
            if (base && base->m_type == EventListener::Type::TOUCH_ONE_BY_ONE) {
                // Claims are compared by pointer. One left behind could match a later touch that
                // reuses the same object, so paused and disabled listeners are cleared as well.
                auto& claimed = static_cast<EventListenerTouchOneByOne*>(base)->m_claimed;
                for (Touch* touch : event->getTouches())
                    claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
            }
}

// Handlers run before this returns and may dispatch further events from within. The depth counts
// such nesting, so that a listener removed in an inner dispatch keeps its slot until the outer one
// has finished too.
void EventDispatcher::dispatchEvent(Event* event) {
    if (!m_enabled || !event) return;
    ++m_depth;
    switch (event->getType()) {
    case Event::Type::TOUCH: dispatchTouch(static_cast<EventTouch*>(event)); break;
    case Event::Type::KEYBOARD: {
        auto* key = static_cast<EventKeyboard*>(event);
        std::vector<EventListener*> list = ordered(EventListener::Type::KEYBOARD);
        for (EventListener* base : list) {
            auto* l = static_cast<EventListenerKeyboard*>(base);
            if (!l->m_registered || !l->m_enabled || l->m_paused) continue;
            event->setCurrentTarget(l->m_node);
            KeepAlive hold(l->m_node);
            // Bound by reference, so the handler is not copied for each listener; an unset one is
            // passed over.
            auto& handler = key->isPressed() ? l->onKeyPressed : l->onKeyReleased;
            if (handler) handler(key->getKeyCode(), event);
            if (event->isStopped()) break;
        }
        for (EventListener* l : list) l->release();
        break;
    }
    case Event::Type::CUSTOM: {
        auto* custom = static_cast<EventCustom*>(event);
        std::vector<EventListener*> list = ordered(EventListener::Type::CUSTOM);
        for (EventListener* base : list) {
            auto* l = static_cast<EventListenerCustom*>(base);
            if (!l->m_registered || !l->m_enabled || l->m_paused) continue;
            // The list holds custom listeners of all names, so the name is matched here, before
            // the target is set.
            if (l->m_eventName != custom->getEventName() || !l->m_callback) continue;
            event->setCurrentTarget(l->m_node);
            KeepAlive hold(l->m_node);
            l->m_callback(custom);
            if (event->isStopped()) break;
        }
        for (EventListener* l : list) l->release();
        break;
    }
    }
    // The depth has to drop before the purge, which does nothing while it is above 0.
    --m_depth;
    purgeRemoved();
}

// The event lives on the stack and is gone after the call, so listeners must not keep a pointer to
// it. The user data is passed through as a bare pointer and stays the caller's to manage.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

} // namespace plat::scene
