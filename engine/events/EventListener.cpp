/*
 * Makes the three kinds of listener through static create functions, since their constructors are
 * private. Each new object passes through createAutoreleased with an initialiser that returns
 * true; only the custom listener has fields to fill in there.
 */
#include "engine/events/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased(new EventListenerTouchOneByOne, [](auto*) { return true; });
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased(new EventListenerKeyboard, [](auto*) { return true; });
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAutoreleased(new EventListenerCustom, [&](EventListenerCustom* listener) {
        listener->eventName_ = eventName;
        listener->onEvent = std::move(callback);
        return true;
    });
}

}  // namespace eng
