#pragma once

#include <utility>

#include "engine/core/Object.h"

namespace eng {
class Node;
}

// One piece of laid-out rich text: a run of text, a picture, a caller's node or a line break.
// The line layout asks each piece to split itself at the room left on the current line and
// builds a node from the part that stays there.
class BaseObject : public eng::Object {
  public:
    // (head, tail): the part placed on the current line and the part left for the next one.
    // Either may be null; both null is a line break. The pointers are not retained: a tail that
    // is a new object is autoreleased.
    using Split = std::pair<BaseObject*, BaseObject*>;

    // Splits at `maxWidth`; with `force` the object places something even if it does not fit.
    virtual Split splitObject(float maxWidth, bool force) = 0;
    // The node that shows the object (autoreleased), or null when there is nothing to show.
    virtual eng::Node* buildNode(bool force) = 0;

    // Placed on the current line even if it does not fit (scripts stay with the text before them).
    bool keepOnLine = false;
};
