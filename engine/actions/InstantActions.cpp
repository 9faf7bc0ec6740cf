/*
 * Actions that do one thing to their node, or call a function, in a single execute. Settings are
 * put into the object before it goes to createInstant, and clone builds a fresh action from the
 * same settings.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {

// Nothing in these actions can fail to initialise, so the callback just reports success.
template <typename T>
T* createInstant(T* action) {
    return createAutoreleased(action, [](T*) { return true; });
}

}  // namespace

Show* Show::create() { return createInstant(new Show); }
Show* Show::clone() const { return create(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createInstant(new Hide); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf;
    action->cleanup_ = cleanup;
    return createInstant(action);
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::execute() {
    if (target_) target_->removeFromParent(cleanup_);
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place;
    action->position_ = position;
    return createInstant(action);
}
Place* Place::clone() const { return create(position_); }
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc;
    action->function_ = std::move(function);
    return createInstant(action);
}
CallFunc* CallFunc::clone() const { return create(function_); }
void CallFunc::execute() {
    // Calling an empty std::function would throw, so the action does nothing instead.
    if (!function_) return;
    Ptr<CallFunc> keep = this;  // the function may stop the action that runs it
    // The call runs on a copy, so values captured by a mutable lambda start the same in every run.
    auto function = function_;
    function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN;
    action->function_ = std::move(function);
    return createInstant(action);
}
CallFuncN* CallFuncN::clone() const { return create(function_); }
void CallFuncN::execute() {
    if (!function_) return;
    // Held for the same reason as in CallFunc: the function may drop the last reference to this
    // action.
    Ptr<CallFuncN> keep = this;
    auto function = function_;
    function(target_);
}

}  // namespace eng
