#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ptr.h"

namespace eng {

class Action;
class Node;

// Runs the actions of every node, once a frame from the scheduler. A node is retained while it
// has actions. Targets are stepped in the order they first got an action, and a node's actions in
// the order they were added. Adding or removing actions from inside an action is safe: an action
// added during a frame is first stepped in the next frame.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the node (`paused` while the node is not running).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Whether the next update steps any action (one of a node that is not paused).
    [[nodiscard]] bool hasRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

  private:
    struct Entry;
    Entry* find(const Node* target) const;
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;
    int walking_ = 0;
};

}  // namespace eng
