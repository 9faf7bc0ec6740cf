#pragma once

#include "ui/BaseObject.h"

class ParameterSet;

// An explicit line break ("\br{}"): it splits into nothing, which closes the current line.
class LineBreakObject : public BaseObject {
  public:
    static LineBreakObject* create(ParameterSet* parameters);

    Split splitObject(float, bool) override { return {nullptr, nullptr}; }
    eng::Node* buildNode(bool) override { return nullptr; }

  private:
    LineBreakObject() = default;
};
