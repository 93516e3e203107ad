#pragma once
#include <memory>
#include <utility>
#include <vector>

// Runs the actions of every node: each frame, every action of every unpaused target takes one step,
// and a finished action is stopped and dropped. The manager holds one reference to each action; the
// target is only held while its actions step (an action may remove its own node).
namespace plat::scene {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    // Every running action with its target (the inspector lists them).
    std::vector<std::pair<const Node*, const Action*>> runningActions() const;

private:
    struct Element {
        Node* target;
        std::vector<Action*> actions; // null marks an action removed while stepping
        bool paused;
        bool dead;
    };
    Element* find(const Node* target) const;
    void dropAction(Element& element, size_t index);
    void compact();

    std::vector<std::unique_ptr<Element>> m_elements;
    bool m_updating = false;
};

} // namespace plat::scene
