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

Scheduler::Update* Scheduler::findUpdate(const void* target) {
    if (!holds(target)) return nullptr;
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& u : *list)
            if (u.target == target && !u.dead) return &u;
    return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    if (!holds(target)) return nullptr;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            if (t.target == target && !t.dead && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerCallback callback,
                               Node* holder) {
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
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Update* u = findUpdate(target)) u->dead = true, m_sweep = true;
    if (!m_running) mergePending();
}

bool Scheduler::hasUpdate(const void* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target) != nullptr;
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key, Node* holder) {
    if (key.empty()) {
        core::Log::write(core::kError, "plat", "Scheduler::schedule needs a key");
        return;
    }
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Timer t{target, key, std::max(0.0f, interval), repeat, std::max(0.0f, delay), paused, false,
            0,      0.0, std::make_shared<const SchedulerCallback>(std::move(callback)), holder};
    hold(target);
    (m_running ? m_pendingTimers : m_timers).push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) t->dead = true, m_sweep = true;
    if (!m_running) mergePending();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (holds(target)) {
        for (auto* list : {&m_updates, &m_pendingUpdates})
            for (auto& u : *list)
                if (u.target == target) u.dead = true, m_sweep = true;
        for (auto* list : {&m_timers, &m_pendingTimers})
            for (auto& t : *list)
                if (t.target == target) t.dead = true, m_sweep = true;
    }
    if (!m_running) mergePending();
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
    if (!holds(target)) return; // every node pauses as it leaves the scene; most have nothing here
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& u : *list)
            if (u.target == target) u.paused = true;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (!holds(target)) return; // every node pauses as it leaves the scene; most have nothing here
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (auto& u : *list)
            if (u.target == target) u.paused = false;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (auto& t : *list)
            if (t.target == target) t.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (!holds(target)) return false;
    for (const auto* list : {&m_updates, &m_pendingUpdates})
        for (const auto& u : *list)
            if (u.target == target && !u.dead) return u.paused;
    for (const auto* list : {&m_timers, &m_pendingTimers})
        for (const auto& t : *list)
            if (t.target == target && !t.dead) return t.paused;
    return false;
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
        for (size_t i = 0; i < m_updates.size(); ++i) {
            Update& u = m_updates[i];
            if (u.dead || u.paused || (u.holder && u.holder->isDeletionDeferred())) continue;
            if (u.callback)
                u.callback(dt);
            else if (u.holder)
                u.holder->update(dt); // a node's own update, called directly
        }
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].dead || m_timers[i].paused) continue;
        runTimer(m_timers[i], dt);
    }
    m_running = false;
    mergePending();
}

void Scheduler::mergePending() {
    // The lists are swept only after something was marked dead: most frames end nothing.
    if (std::exchange(m_sweep, false)) {
        eraseIf(m_updates, [this](const Update& u) { return u.dead && (letGo(u.target), true); });
        eraseIf(m_timers, [this](const Timer& t) { return t.dead && (letGo(t.target), true); });
    }
    if (m_pendingUpdates.empty() && m_pendingTimers.empty()) return;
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
