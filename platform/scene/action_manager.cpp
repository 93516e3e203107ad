/*
 * Steps the running actions once per update and keeps them in per-target elements. A target has at
 * most one live element, which holds its actions and its paused flag. Callbacks can run while
 * update walks the lists, so a removal made then only nulls the action's slot or marks the element
 * dead, and compact() erases the leftovers once the walk is over. The m_updating flag tells the
 * two cases apart: outside an update, removals compact at once.
 */
#include "platform/scene/action_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/action.h"
#include "platform/scene/node.h"

namespace plat::scene {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    // Dead elements are skipped, so a target cleared during an update can get a fresh element in
    // the same frame.
    for (const auto& e : m_elements)
        if (e->target == target && !e->dead) return e.get();
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action stores a single target, so one that is already listed under any node is refused
    // here rather than restarted.
    for (const auto& e : m_elements)
        if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
            core::Log::write(core::kError, "plat", "runAction: the action is already running");
            return;
        }
    Element* element = find(target);
    if (!element) {
        // The paused argument counts only for a new element; an existing one keeps the flag it
        // has.
        m_elements.push_back(std::make_unique<Element>(Element{target, {}, paused, false}));
        element = m_elements.back().get();
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// Outside an update compact() may destroy the element passed in, so callers return right after
// this call. The removed action is released without a call to stop().
void ActionManager::dropAction(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    element.actions[index] = nullptr;
    action->release();
    if (!m_updating) compact();
}

void ActionManager::compact() {
    for (auto& e : m_elements)
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
    // Elements left without actions go too, and their paused flag goes with them.
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [](const std::unique_ptr<Element>& e) { return e->dead || e->actions.empty(); }),
                     m_elements.end());
}

void ActionManager::removeAllActions() {
    for (auto& e : m_elements) {
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (Action* a = e->actions[i]) {
                e->actions[i] = nullptr;
                a->release();
            }
        e->dead = true;
    }
    if (!m_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (Action* a = element->actions[i]) {
            element->actions[i] = nullptr;
            a->release();
        }
    element->dead = true;
    if (!m_updating) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : m_elements) {
        if (e->dead) continue;
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i] == action) {
                dropAction(*e, i);
                return;
            }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            dropAction(*element, i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i)
        if (Action* a = element->actions[i]; a && a->getTag() == tag) {
            element->actions[i] = nullptr;
            a->release();
        }
    if (!m_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    if (Element* element = find(target))
        for (Action* a : element->actions)
            if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& e : m_elements)
        if (!e->dead) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // Does nothing for a target without an element, as there is nowhere to hold the flag.
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // A nested call would compact the lists under the loop that is still running.
    if (m_updating) return;
    m_updating = true;
    // The count is fixed up front, so elements added by a callback wait for the next update.
    // Element pointers stay valid when m_elements grows, since each element is allocated on its
    // own.
    const size_t elementCount = m_elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* element = m_elements[i].get();
        if (element->dead || element->paused) continue;
        // The target stays alive while its actions step, even when one of them removes it.
        Node* target = element->target;
        target->retain();
        const size_t actionCount = element->actions.size();
        for (size_t j = 0; j < actionCount && !element->dead && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action) continue;
            // This extra reference keeps the action alive when its own step removes it.
            action->retain();
            action->step(dt);
            // The slot is compared again because step() may have removed the action. stop() can do
            // the same, hence the second test before the manager's own reference is released.
            if (!element->dead && element->actions[j] == action && action->isDone()) {
                action->stop();
                if (!element->dead && element->actions[j] == action) {
                    element->actions[j] = nullptr;
                    action->release();
                }
            }
            action->release();
        }
        target->release();
    }
    m_updating = false;
    compact();
}

std::vector<std::pair<const Node*, const Action*>> ActionManager::runningActions() const {
    std::vector<std::pair<const Node*, const Action*>> out;
    for (const auto& e : m_elements)
        if (!e->dead)
            for (const Action* a : e->actions)
                if (a) out.emplace_back(e->target, a);
    return out;
}

} // namespace plat::scene
