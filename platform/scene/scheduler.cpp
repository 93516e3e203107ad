#include "platform/scene/scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/node.h"

namespace plat::scene {
namespace {

// Frame times arrive as floats; a microsecond of slack keeps a 1 s timer from missing its frame when
// thirty rounded 1/30 s steps add up to a hair under 1.
constexpr double kSlack = 1e-6;
// A timer owed more runs than this in one frame (a huge dt after a stall) drops the rest.
constexpr int kMaxCatchUp = 100;

template <class T, class Pred> void eraseIf(std::vector<T>& v, Pred pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

} // namespace

void Scheduler::letGo(const void* target) {
    auto it = m_held.find(target);
    if (it != m_held.end() && --it->second == 0) m_held.erase(it);
}

bool Scheduler::useIndex() {
    // Small lists are walked; so are lists that change between most lookups (a scene being built).
    constexpr size_t kWalked = 64;
    constexpr unsigned kLookupsBeforeIndex = 16;
    if (m_indexed) return true;
    if (m_updates.size() + m_timers.size() < kWalked || ++m_lookups < kLookupsBeforeIndex) return false;
    m_index.clear();
    m_index.reserve(m_updates.size() + m_timers.size());
    for (size_t i = 0; i < m_updates.size(); ++i) m_index.push_back({m_updates[i].target, false, uint32_t(i)});
    for (size_t i = 0; i < m_timers.size(); ++i) m_index.push_back({m_timers[i].target, true, uint32_t(i)});
    std::sort(m_index.begin(), m_index.end(), [](const Slot& a, const Slot& b) {
        if (a.target != b.target) return std::less<const void*>()(a.target, b.target);
        return a.timer != b.timer ? b.timer : a.at < b.at;
    });
    m_indexed = true;
    return true;
}

template <class OnUpdate, class OnTimer> bool Scheduler::visit(const void* target, OnUpdate onUpdate, OnTimer onTimer) {
    if (!holds(target)) return false;
    if (useIndex()) {
        auto slot = std::lower_bound(m_index.begin(), m_index.end(), target, [](const Slot& a, const void* t) {
            return std::less<const void*>()(a.target, t);
        });
        const auto first = slot;
        for (; slot != m_index.end() && slot->target == target && !slot->timer; ++slot)
            if (onUpdate(m_updates[slot->at])) return true;
        for (auto& u : m_pendingUpdates)
            if (u.target == target && onUpdate(u)) return true;
        for (slot = first; slot != m_index.end() && slot->target == target; ++slot)
            if (slot->timer && onTimer(m_timers[slot->at])) return true;
        for (auto& t : m_pendingTimers)
            if (t.target == target && onTimer(t)) return true;
        return false;
    }
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& u : *list)
            if (u.target == target && onUpdate(u)) return true;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            if (t.target == target && onTimer(t)) return true;
    return false;
}

Scheduler::Update* Scheduler::findUpdate(const void* target) {
    Update* found = nullptr;
    visit(
        target, [&](Update& u) { return !u.dead && (found = &u); }, [](Timer&) { return true; });
    return found;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    Timer* found = nullptr;
    visit(
        target, [](Update&) { return false; }, [&](Timer& t) { return !t.dead && t.key == key && (found = &t); });
    return found;
}

void Scheduler::end(const void* target, bool updates, bool timers, const std::string* key) {
    // Out of a frame, what the callbacks hold goes on return, as the entries would have gone with a sweep.
    std::vector<SchedulerCallback> endedUpdates;
    std::vector<std::shared_ptr<const SchedulerCallback>> endedTimers;
    const bool outside = !m_running;
    bool marked = false;
    visit(
        target,
        [&](Update& u) {
            if (!updates || u.dead) return false;
            u.dead = true, marked = true;
            if (outside) endedUpdates.push_back(std::move(u.callback)), ++m_dead;
            return false;
        },
        [&](Timer& t) {
            if (!timers || t.dead || (key && t.key != *key)) return false;
            t.dead = true, marked = true;
            if (outside) endedTimers.push_back(std::move(t.callback)), ++m_dead;
            return false;
        });
    if (marked) m_sweep = true;
    // Swept once the dead entries are many and half the lists: a sweep's cost is spread over them.
    if (outside && m_dead > 64 && m_dead * 2 > m_updates.size() + m_timers.size()) sweep();
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback callback, Node* holder) {
    if (findUpdate(target)) return;
    Update u{holder, paused, false, priority, target, m_nextOrder++, std::move(callback)};
    hold(target);
    if (m_running) {
        m_pendingUpdates.push_back(std::move(u));
        return;
    }
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), u, [](const Update& a, const Update& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    m_updates.insert(at, std::move(u));
    listsChanged();
}

void Scheduler::unscheduleUpdate(void* target) {
    end(target, true, false);
}

bool Scheduler::hasUpdate(const void* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target) != nullptr;
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key, Node* holder) {
    if (key.empty()) {
        core::Log::write(core::kError, "plat", "Scheduler::schedule needs a key");
        return;
    }
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Timer t{target,
            key,
            std::max(0.0f, interval),
            repeat,
            std::max(0.0f, delay),
            paused,
            false,
            0,
            0.0,
            std::make_shared<const SchedulerCallback>(std::move(callback)),
            holder};
    hold(target);
    if (m_running) {
        m_pendingTimers.push_back(std::move(t));
        return;
    }
    m_timers.push_back(std::move(t));
    listsChanged();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    end(target, false, true, &key);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    end(target, true, true);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& u : *list) u.dead = true;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list) t.dead = true;
    m_sweep = true;
    if (!m_running) mergePending();
}

void Scheduler::pauseTarget(const void* target) {
    // Every node pauses as it leaves the scene; most have nothing here.
    visit(
        target, [](Update& u) { return u.paused = true, false; }, [](Timer& t) { return t.paused = true, false; });
}

void Scheduler::resumeTarget(const void* target) {
    visit(
        target, [](Update& u) { return u.paused = false, false; }, [](Timer& t) { return t.paused = false, false; });
}

bool Scheduler::isTargetPaused(const void* target) const {
    bool paused = false;
    const_cast<Scheduler*>(this)->visit(
        target, [&](Update& u) { return !u.dead && ((paused = u.paused), true); },
        [&](Timer& t) { return !t.dead && ((paused = t.paused), true); });
    return paused;
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    for (int i = 0; i < kMaxCatchUp && !timer.dead && !timer.paused; ++i) {
        bool first = timer.runs == 0;
        double threshold = first && timer.delay > 0 ? timer.delay : timer.interval;
        float given = dt;
        if (threshold > 0) {
            if (timer.elapsed + kSlack < threshold) return;
            timer.elapsed = std::max(0.0, timer.elapsed - threshold);
            given = static_cast<float>(threshold);
        }
        ++timer.runs;
        // Held: the callback may reschedule this very key and so touch the stored function.
        const std::shared_ptr<const SchedulerCallback> callback = timer.callback;
        {
            KeepAlive hold(timer.holder);
            if (*callback) (*callback)(given);
        }
        if (timer.repeat != kRepeatForever && timer.runs > timer.repeat) timer.dead = true, m_sweep = true;
        if (threshold <= 0) return; // every-frame callbacks run once per frame
    }
    if (!timer.dead && timer.interval > 0 && timer.elapsed >= timer.interval) timer.elapsed = 0;
}

void Scheduler::update(float dt) {
    if (m_running) return;
    m_running = true;
    // The list stays as it is while it runs (new work waits in the pending lists, removed work is only
    // marked dead), so each update is called where it is stored.
    {
        // An update that drops its node or the nodes above it returns into live objects: what goes
        // during the updates is deleted after the last of them. A node let go meanwhile gets no update.
        core::DeferredDeletes deferred;
        Update* const updates = m_updates.data();
        const size_t count = m_updates.size();
        for (size_t i = 0; i < count; ++i) {
            Update& u = updates[i];
            if (u.dead || u.paused) continue;
            if (Node* holder = u.holder) {
                if (holder->isDeletionDeferred()) continue;
                if (!u.callback) {
                    holder->update(dt); // a node's own update, called directly
                    continue;
                }
            }
            if (u.callback) u.callback(dt);
        }
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].dead || m_timers[i].paused) continue;
        runTimer(m_timers[i], dt);
    }
    m_running = false;
    mergePending();
}

void Scheduler::sweep() {
    m_sweep = false;
    m_dead = 0;
    eraseIf(m_updates, [this](const Update& u) { return u.dead && (letGo(u.target), true); });
    eraseIf(m_timers, [this](const Timer& t) { return t.dead && (letGo(t.target), true); });
    listsChanged();
}

void Scheduler::mergePending() {
    // The lists are swept only after something was marked dead: most frames end nothing.
    if (m_sweep) sweep();
    if (m_pendingUpdates.empty() && m_pendingTimers.empty()) return;
    listsChanged();
    std::vector<Update> updates;
    updates.swap(m_pendingUpdates);
    std::vector<Timer> timers;
    timers.swap(m_pendingTimers);
    for (auto& u : updates) {
        letGo(u.target); // held again by scheduleUpdate when it stays
        if (!u.dead) scheduleUpdate(u.target, u.priority, u.paused, std::move(u.callback), u.holder);
    }
    for (auto& t : timers)
        if (t.dead)
            letGo(t.target);
        else
            m_timers.push_back(std::move(t));
}

std::vector<Scheduler::Entry> Scheduler::entries() const {
    std::vector<Entry> out;
    for (const auto* list : {&m_updates, &m_pendingUpdates})
        for (const auto& u : *list)
            if (!u.dead) {
                Entry e;
                e.target = u.target, e.perFrame = true, e.priority = u.priority, e.paused = u.paused;
                out.push_back(e);
            }
    for (const auto* list : {&m_timers, &m_pendingTimers})
        for (const auto& t : *list)
            if (!t.dead) {
                Entry e;
                e.target = t.target, e.key = t.key, e.interval = t.interval, e.repeat = t.repeat;
                e.delay = t.delay, e.runs = t.runs, e.paused = t.paused;
                out.push_back(e);
            }
    return out;
}

} // namespace plat::scene
