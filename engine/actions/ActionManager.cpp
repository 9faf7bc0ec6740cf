#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

struct ActionManager::Entry {
    Ptr<Node> target;
    std::vector<Ptr<Action>> actions;  // removed ones become null until the walk ends
    std::size_t settled = 0;           // actions older than the current frame's walk
    bool paused = false;
};

namespace {

// Takes an action out of its slot and stops it, so that a sequence in the middle of its step
// (one that just removed its own node, say) goes no further.
void drop(Ptr<Action>& slot) {
    Ptr<Action> action = std::move(slot);
    if (action) action->stop();
}

}  // namespace

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const auto& entry : entries_)
        if (entry->target.get() == target) return entry.get();
    return nullptr;
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->paused &&
               std::any_of(entry->actions.begin(), entry->actions.end(),
                           [](const Ptr<Action>& action) { return bool(action); });
    });
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        entries_.push_back(std::make_unique<Entry>());
        entry = entries_.back().get();
        entry->target = target;
        entry->paused = paused;
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : entries_)
        for (auto& held : entry->actions)
            if (held.get() == action) {
                drop(held);
                purge();
                return;
            }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* entry = find(target))
        for (auto& held : entry->actions)
            if (held && held->getTag() == tag) {
                drop(held);
                break;
            }
    purge();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (Entry* entry = find(target))
        for (auto& held : entry->actions)
            if (held && held->getTag() == tag) drop(held);
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* entry = find(target))
        for (auto& held : entry->actions) drop(held);
    purge();
}

void ActionManager::removeAllActions() {
    for (auto& entry : entries_)
        for (auto& held : entry->actions) drop(held);
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Entry* entry = find(target))
        for (const auto& held : entry->actions)
            if (held && held->getTag() == tag) return held.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Ptr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    ++walking_;
    // Actions started during this walk, by an earlier target's action, wait for the next frame.
    for (auto& entry : entries_) entry->settled = entry->actions.size();
    std::size_t targetCount = entries_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->paused) continue;
        for (std::size_t j = 0; j < entry->settled && !entry->paused; ++j) {
            Ptr<Action> action = entry->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed the action (a call that stops all actions, say).
            if (entry->actions[j].get() != action.get() || !action->isDone()) continue;
            entry->actions[j].reset();
            action->stop();
        }
    }
    --walking_;
    purge();
}

void ActionManager::purge() {
    if (walking_ > 0) return;
    // Releasing a target may destroy nodes whose destructors call back into the manager:
    // collect the dead entries first and let them go after the list is consistent.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& entry : entries_) {
        std::erase_if(entry->actions, [](const Ptr<Action>& a) { return !a; });
        if (entry->actions.empty()) dead.push_back(std::move(entry));
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
    dead.clear();
}

}  // namespace eng
