#pragma once

#include <vector>

#include "ui/LinearForm.h"

class Layout;

// A relation between named layout objects. When the layout solves, each constraint hands out
// the equations (forms equal to zero) it imposes, computed from the objects and the container
// as they are at that moment. Constraints are made with `new` and owned by the layout.
class Constraint {
  public:
    Constraint() = default;
    Constraint(const Constraint&) = default;
    Constraint& operator=(const Constraint&) = default;
    virtual ~Constraint() = default;

    [[nodiscard]] virtual std::vector<LinearForm> generateConstraints(
        const Layout* layout) const = 0;
};
