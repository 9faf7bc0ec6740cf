/*
 * Keeps one flat list of retained listeners and turns each key, text, touch or custom event into
 * calls on them. A dispatch first takes a sorted snapshot from orderedListeners, then asks
 * canReceive about each entry just before its call, so callbacks may change the list meanwhile.
 * Touches carry state between calls: dispatchTouchBegan stores the claiming listeners in touches_
 * under the touch id, and the later phases go to that stored list instead of a new ordering.
 * Removal clears registered_, which is how a snapshot already in use learns that a listener is
 * gone.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

namespace eng {
namespace {

// Numbers the nodes of the running scene in drawing order (later means on top). Invisible
// subtrees are left out when `skipInvisible`.
void numberInDrawOrder(Node* node, bool skipInvisible,
                       std::unordered_map<const Node*, int>& order) {
    if (skipInvisible && !node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z-order, as the loop stops at the first one
    // that is not negative. A node with children at -1, 0 and 2 gives the child at -1 number 0,
    // itself 1, and the others 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], skipInvisible, order);
    order.emplace(node, static_cast<int>(order.size()));
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], skipInvisible, order);
}

// The walk starts at the node itself, so a node counts as its own descendant and a recursive
// removal covers the target too.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

template <typename T>
Ptr<T> adopt(T* fresh) {
    Ptr<T> held = fresh;
    // Gives up the creator's reference only after `held` has taken its own; the other way round
    // the object could be destroyed first.
    fresh->release();
    return held;
}

}  // namespace

void EventDispatcher::addListener(EventListener* listener) {
    if (listener->registered_) {
        std::fprintf(stderr, "EventDispatcher: a listener can be added only once\n");
        return;
    }
    listener->registered_ = true;
    // The number grows with each registration, so a listener removed and added again goes behind
    // its equals.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (!listener) return;
    // A null node is what marks a listener as fixed: orderedListeners and canReceive test node_,
    // not the priority.
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority == 0 ? 1 : fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared before the list changes, so that a dispatch holding this listener in its snapshot
    // skips it.
    listener->registered_ = false;
    Ptr<EventListener> keep = listener;  // the list may hold the last reference
    std::erase_if(listeners_,
                  [listener](const Ptr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Holds the removed listeners until the function returns. Otherwise the last reference could
    // go while erase_if is still shifting the list, and whatever the callbacks captured would be
    // destroyed in the middle of that.
    std::vector<Ptr<EventListener>> removed;
    std::erase_if(listeners_, [&](const Ptr<EventListener>& l) {
        bool match = l->node_ && (recursive ? isDescendantOf(l->node_, node) : l->node_ == node);
        if (match) {
            l->registered_ = false;
            removed.push_back(l);
        }
        return match;
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<Ptr<EventListener>> removed;
    std::erase_if(listeners_, [&](const Ptr<EventListener>& l) {
        if (l->type_ != EventListener::Type::Custom) return false;
        if (static_cast<EventListenerCustom*>(l.get())->getEventName() != eventName) return false;
        l->registered_ = false;
        removed.push_back(l);
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<Ptr<EventListener>> removed;
    removed.swap(listeners_);
    for (auto& listener : removed) listener->registered_ = false;
    // Forgets the touches without telling their claimants; cancelAllTouches is the call that sends
    // onTouchCancelled.
    touches_.clear();
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

// Asked right before each call and not when the snapshot is built, since an earlier callback may
// have removed or disabled the listener or taken its node out of the running scene.
bool EventDispatcher::canReceive(const EventListener* listener) {
    if (!listener->registered_ || !listener->enabled_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

std::vector<Ptr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type,
                                                                  bool touch) const {
    std::vector<Ptr<EventListener>> before, graph, after;
    for (const auto& listener : listeners_) {
        if (listener->type_ != type) continue;
        if (listener->node_)
            graph.push_back(listener);
        else if (listener->fixedPriority_ < 0)
            before.push_back(listener);
        else
            after.push_back(listener);
    }
    // Ascending in both fixed groups: -10 is asked before -5, and 1 before 2. Registration order
    // settles ties, so the unstable std::sort still gives a fixed result.
    auto byPriority = [](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    // Numbering walks the whole running scene, so it is done only when some listener of this type
    // belongs to a node.
    if (!graph.empty()) {
        std::unordered_map<const Node*, int> drawOrder;
        if (Scene* scene = Stage::instance().getRunningScene())
            numberInDrawOrder(scene, touch, drawOrder);
        // Must come before the sort, whose at() throws for a node without a number. With no
        // running scene the map is empty and every node listener is dropped.
        std::erase_if(graph,
                      [&](const Ptr<EventListener>& l) { return !drawOrder.contains(l->node_); });
        std::sort(graph.begin(), graph.end(),
                  [&](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
                      int da = drawOrder.at(a->node_), db = drawOrder.at(b->node_);
                      if (da != db) return da > db;  // drawn on top: asked first
                      return a->order_ < b->order_;
                  });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchWheel(const Vec2& point, float steps) {
    // Lives on the stack for this one dispatch; a listener that needs the values later must copy
    // them.
    Wheel wheel{point, steps};
    dispatchCustomEvent(kWheelEvent, &wheel);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    if (!enabled_) return;
    ++dispatchCount_;
    EventCustom event(eventName);
    event.setUserData(userData);
    // The snapshot holds custom listeners of all names; the loop picks out those for this event.
    for (auto& listener : orderedListeners(EventListener::Type::Custom, false)) {
        auto* custom = static_cast<EventListenerCustom*>(listener.get());
        if (!canReceive(custom) || custom->getEventName() != eventName || !custom->onEvent)
            continue;
        event.setCurrentTarget(custom->node_);
        custom->onEvent(&event);
        if (event.isStopped()) break;
    }
}

// True only when a callback stops the event; a listener that reacts to the key without stopping it
// leaves the result false.
bool EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return false;
    ++dispatchCount_;
    Event event(Event::Type::Keyboard);
    for (auto& listener : orderedListeners(EventListener::Type::Keyboard, false)) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        if (!canReceive(keyboard)) continue;
        auto& callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(keyboard->node_);
        auto call = callback;  // the listener may be released inside its own callback
        call(key, &event);
        if (event.isStopped()) return true;
    }
    return false;
}

void EventDispatcher::dispatchTextInput(const std::string& text) {
    if (!enabled_ || text.empty()) return;
    ++dispatchCount_;
    Event event(Event::Type::Keyboard);
    for (auto& listener : orderedListeners(EventListener::Type::Keyboard, false)) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        if (!canReceive(keyboard) || !keyboard->onTextInput) continue;
        event.setCurrentTarget(keyboard->node_);
        // Called through a copy, so a callback that replaces or clears onTextInput does not
        // destroy the function being run.
        auto call = keyboard->onTextInput;
        call(text, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& point) {
    if (!enabled_ || touchSuspended_) return;
    ++dispatchCount_;
    // A touch that began again without ending first: its claimants hear it cancelled, so that
    // none of them waits for an end that never comes.
    if (auto previous = touches_.find(id); previous != touches_.end())
        dispatchTouchCancelled(id, previous->second.touch->getLocation());
    // One Touch object serves the whole gesture; dispatchTouchPhase moves it to each new point.
    ActiveTouch active{adopt(new Touch(id, point)), {}};
    Event event(Event::Type::Touch);
    for (auto& listener : orderedListeners(EventListener::Type::TouchOneByOne, true)) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!canReceive(touchListener) || !touchListener->onTouchBegan) continue;
        event.setCurrentTarget(touchListener->node_);
        auto began = touchListener->onTouchBegan;
        if (!began(active.touch, &event)) {
            // Stopping without claiming ends the search too, and the listeners after this one are
            // never asked.
            if (event.isStopped()) break;
            continue;
        }
        // Several listeners can claim one touch. If A claims without swallowing and B then claims
        // and swallows, both get the later phases and C is not asked.
        active.claimants.push_back(listener);
        if (touchListener->isSwallowTouches() || event.isStopped()) break;
    }
    // An unclaimed touch keeps no entry, so its moves and its end are dropped at the lookup in
    // dispatchTouchPhase.
    if (active.claimants.empty())
        touches_.erase(id);
    else
        touches_[id] = std::move(active);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& point) {
    dispatchTouchPhase(id, point, Phase::Moved);
}
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& point) {
    dispatchTouchPhase(id, point, Phase::Ended);
}
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& point) {
    dispatchTouchPhase(id, point, Phase::Cancelled);
}

void EventDispatcher::dispatchTouchPhase(int id, const Vec2& point, Phase phase) {
    if (!enabled_) return;
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    ++dispatchCount_;
    ActiveTouch active = found->second;  // a copy: callbacks may start or end other touches
    // Erased before the callbacks run, so that one of them can begin a touch with the same id or
    // cancel all touches without meeting this finished one. `found` must not be used after this.
    if (phase != Phase::Moved) touches_.erase(found);
    // While touches are suspended moves are dropped, but ends and cancels still pass, so claimants
    // can finish what they began.
    if (touchSuspended_ && phase == Phase::Moved) return;
    active.touch->moveTo(point);
    Event event(Event::Type::Touch);
    for (auto& listener : active.claimants) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!canReceive(touchListener)) continue;
        auto& callback = phase == Phase::Moved   ? touchListener->onTouchMoved
                         : phase == Phase::Ended ? touchListener->onTouchEnded
                                                 : touchListener->onTouchCancelled;
        if (!callback) continue;
        event.setCurrentTarget(touchListener->node_);
        auto call = callback;
        call(active.touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    // The ids are collected first because each cancel erases its entry from touches_, which would
    // break a loop over the map. The second lookup skips touches that an earlier callback has
    // already ended.
    for (const auto& [id, active] : touches_) ids.push_back(id);
    for (int id : ids) {
        auto found = touches_.find(id);
        if (found != touches_.end()) dispatchTouchCancelled(id, found->second.touch->getLocation());
    }
}

}  // namespace eng
