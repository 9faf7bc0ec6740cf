#include "ui/LineBreakObject.h"

LineBreakObject* LineBreakObject::create(ParameterSet* /*parameters*/) {
    // A break has no parameters of its own; the set is taken so that every command is made alike.
    return eng::createAutoreleased(new LineBreakObject(), [](LineBreakObject*) { return true; });
}
