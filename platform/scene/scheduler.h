#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The per-frame scheduler. Two kinds of work hang on a target (any object, usually a node):
//  - one per-frame update, run every frame with the frame's dt; updates run by priority, lowest first,
//    then in the order they were scheduled;
//  - keyed callbacks with an interval, a repeat count and a first delay.
// Pausing a target holds all its work; the time a paused timer misses is not made up later.
// Everything runs on the main thread. Work scheduled or removed while the scheduler is running takes
// effect from the next frame (removal at once: a removed callback is never called again).
namespace plat::scene {

class Node;

using SchedulerCallback = std::function<void(float)>;

// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX;

class Scheduler {
public:
    // The action manager's update runs before every other.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A target has at most one per-frame update; scheduling it again changes nothing. A `holder` node
    // is the node whose work it is: a keyed callback of it runs with it and the nodes above it kept
    // alive; per-frame updates run while deletions are deferred (core::DeferredDeletes), and one
    // without a callback calls the holder's own update.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback callback, Node* holder = nullptr);
    void unscheduleUpdate(void* target);
    bool hasUpdate(const void* target) const;

    // Keyed callback: first run `delay` seconds after it was scheduled (one interval when delay is 0),
    // then every `interval` seconds (every frame when interval is 0), `repeat` more times (0: once in
    // all; kRepeatForever: until unscheduled). A callback given its interval (or the frame's dt when
    // the interval is 0). Scheduling a key that the target already has only changes its interval.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key, Node* holder = nullptr);
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Removes the target's update and every callback of it.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: the per-frame updates by priority, then the keyed callbacks in scheduling order.
    void update(float dt);

    // What is scheduled right now (the inspector lists it).
    struct Entry {
        const void* target = nullptr;
        std::string key; // empty for a per-frame update
        bool perFrame = false;
        int priority = 0;
        float interval = 0;
        unsigned repeat = 0;
        float delay = 0;
        unsigned runs = 0;
        bool paused = false;
    };
    std::vector<Entry> entries() const;

private:
    // What a frame's loop reads comes first: 64 bytes, one cache line an update.
    struct Update {
        Node* holder;
        bool paused;
        bool dead;
        int priority;
        void* target;
        uint64_t order;
        SchedulerCallback callback;
    };
    struct Timer {
        void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        bool paused;
        bool dead;
        unsigned runs;
        double elapsed;
        // Shared: a run holds its own reference, without copying the function each time.
        std::shared_ptr<const SchedulerCallback> callback;
        Node* holder;
    };

    // Where a target's entries of m_updates and m_timers stand, sorted by (target, kind, place): built
    // when a target's entries are looked for often between two changes of the lists (a scene's worth of
    // nodes leaving at once pauses and clears each), so such a batch walks the lists once, not once a node.
    struct Slot {
        const void* target;
        bool timer;
        uint32_t at;
    };

    void runTimer(Timer& timer, float dt);
    void mergePending();
    void sweep();
    // Marks a target's entries dead (a key's only, when given). Out of a frame their callbacks are let
    // go on return; the entries are swept later, together (by the next update at the latest), so that
    // clearing many targets is not a sweep of the lists each.
    void end(const void* target, bool updates, bool timers, const std::string* key = nullptr);
    void listsChanged() { m_indexed = false, m_lookups = 0; }
    bool useIndex();
    // Calls onUpdate on the target's updates (m_updates, then pending), then onTimer on its timers (the
    // same order), until one returns true; whether one did.
    template <class OnUpdate, class OnTimer> bool visit(const void* target, OnUpdate onUpdate, OnTimer onTimer);
    Update* findUpdate(const void* target);
    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;
    // The entries, dead or alive, the four lists hold a target: a target of none (most nodes that go)
    // is answered without walking the lists.
    void hold(const void* target) { ++m_held[target]; }
    void letGo(const void* target);
    bool holds(const void* target) const { return m_held.find(target) != m_held.end(); }

    std::vector<Update> m_updates; // sorted by (priority, order)
    std::vector<Timer> m_timers;   // in scheduling order
    std::vector<Update> m_pendingUpdates;
    std::vector<Timer> m_pendingTimers;
    std::unordered_map<const void*, unsigned> m_held;
    std::vector<Slot> m_index;
    unsigned m_lookups = 0; // target lookups by walking the lists since they last changed
    bool m_indexed = false; // m_index stands for the lists as they are
    size_t m_dead = 0;      // entries of m_updates and m_timers marked dead, not yet swept
    uint64_t m_nextOrder = 0;
    bool m_running = false;
    bool m_sweep = false; // an entry of m_updates or m_timers has been marked dead since the last sweep
};

} // namespace plat::scene
