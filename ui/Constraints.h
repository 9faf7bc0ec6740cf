#pragma once

#include <string>
#include <vector>

#include "ui/Constraint.h"
#include "ui/LinearForm.h"

class BaseLayoutObject;

// The single constraints: each imposes one equation between named layout objects. Gaps and
// relative positions are fractions of the container's width (horizontal) or height (vertical).
// When an object a constraint names is missing, its equation is the zero form, which says
// nothing. In the comments, X/Y are positions, left/right/bottom/top/centreX/centreY the edges
// and centres of an object, W/H the container's size; each equation is set to zero.

// Places one object.
class CSGeneric0 : public Constraint {
  public:
    explicit CSGeneric0(const std::string& placed) : name(placed) {}

    const std::string name;

  protected:
    [[nodiscard]] const BaseLayoutObject* object(const Layout* layout) const;
};

// Places one object by a value.
class CSGeneric1 : public CSGeneric0 {
  public:
    CSGeneric1(const std::string& placed, float amount) : CSGeneric0(placed), value(amount) {}

    const float value;
};

// Places one object against another.
class CSGeneric1Obj : public CSGeneric0 {
  public:
    CSGeneric1Obj(const std::string& placed, const std::string& reference)
        : CSGeneric0(placed), other(reference) {}

    const std::string other;

  protected:
    // True with both objects found.
    bool find(const Layout* layout, const BaseLayoutObject*& placed,
              const BaseLayoutObject*& reference) const;
};

// Places one object against another at a gap.
class CSGeneric1ObjVal : public CSGeneric1Obj {
  public:
    CSGeneric1ObjVal(const std::string& placed, const std::string& reference, float gap)
        : CSGeneric1Obj(placed, reference), value(gap) {}

    const float value;
};

// Places one object between two others.
class CSGeneric2obj : public CSGeneric0 {
  public:
    CSGeneric2obj(const std::string& placed, const std::string& firstReference,
                  const std::string& secondReference)
        : CSGeneric0(placed), first(firstReference), second(secondReference) {}

    const std::string first;
    const std::string second;

  protected:
    // True with all three objects found.
    bool find(const Layout* layout, const BaseLayoutObject*& placed,
              const BaseLayoutObject*& firstObject, const BaseLayoutObject*& secondObject) const;
};

// Declares a concrete single constraint: its one equation and the list holding it.
#define VEXILLA_SINGLE_CONSTRAINT(Class, Base)                                   \
    class Class : public Base {                                                  \
      public:                                                                    \
        using Base::Base;                                                        \
        [[nodiscard]] LinearForm generateConstraint(const Layout* layout) const; \
        [[nodiscard]] std::vector<LinearForm> generateConstraints(               \
            const Layout* layout) const override {                               \
            return {generateConstraint(layout)};                                 \
        }                                                                        \
    }

// X(name) − x: position x fixed.
VEXILLA_SINGLE_CONSTRAINT(CSFixX, CSGeneric1);
// Y(name) − y: position y fixed.
VEXILLA_SINGLE_CONSTRAINT(CSFixY, CSGeneric1);
// X(name) − f·W: position x at a fraction of the width.
VEXILLA_SINGLE_CONSTRAINT(CSRelX, CSGeneric1);
// Y(name) − f·H: position y at a fraction of the height.
VEXILLA_SINGLE_CONSTRAINT(CSRelY, CSGeneric1);
// X(name) − W/2: position x at the container's centre.
VEXILLA_SINGLE_CONSTRAINT(CSCenterX, CSGeneric0);
// Y(name) − H/2: position y at the container's centre.
VEXILLA_SINGLE_CONSTRAINT(CSCenterY, CSGeneric0);
// X(name) − X(other): same position x.
VEXILLA_SINGLE_CONSTRAINT(CSSameX, CSGeneric1Obj);
// Y(name) − Y(other): same position y.
VEXILLA_SINGLE_CONSTRAINT(CSSameY, CSGeneric1Obj);
// centreX(other) − centreX(name): centres on one vertical line.
VEXILLA_SINGLE_CONSTRAINT(CSAlignX, CSGeneric1Obj);
// centreY(other) − centreY(name): centres on one horizontal line.
VEXILLA_SINGLE_CONSTRAINT(CSAlignY, CSGeneric1Obj);
// centreX(other) − X(name): the position x of name at the centre of other.
VEXILLA_SINGLE_CONSTRAINT(CSAlignPosX, CSGeneric1Obj);
// centreY(other) − Y(name): the position y of name at the centre of other.
VEXILLA_SINGLE_CONSTRAINT(CSAlignPosY, CSGeneric1Obj);
// left(name) + right(other) − W: a row from name to other centred horizontally as a group.
VEXILLA_SINGLE_CONSTRAINT(CSCenterEdgesX, CSGeneric1Obj);
// top(name) + bottom(other) − H: a column from name (top) to other (bottom) centred vertically.
VEXILLA_SINGLE_CONSTRAINT(CSCenterEdgesY, CSGeneric1Obj);
// left(other) − right(name) − gap·W: name left of other.
VEXILLA_SINGLE_CONSTRAINT(CSLeftX, CSGeneric1ObjVal);
// left(name) − right(other) − gap·W: name right of other.
VEXILLA_SINGLE_CONSTRAINT(CSRightX, CSGeneric1ObjVal);
// bottom(name) − top(other) − gap·H: name above other.
VEXILLA_SINGLE_CONSTRAINT(CSAboveY, CSGeneric1ObjVal);
// bottom(other) − top(name) − gap·H: name under other.
VEXILLA_SINGLE_CONSTRAINT(CSUnderY, CSGeneric1ObjVal);
// X(name) − (X(first) + X(second))·0.5: position x midway between two positions.
VEXILLA_SINGLE_CONSTRAINT(CSBetweenX, CSGeneric2obj);
// Y(name) − (Y(first) + Y(second))·0.5: position y midway between two positions.
VEXILLA_SINGLE_CONSTRAINT(CSBetweenY, CSGeneric2obj);
// (right(first) + left(second))·0.5 − X(name): midway between the edges facing each other.
VEXILLA_SINGLE_CONSTRAINT(CSBetweenEdgesX, CSGeneric2obj);
// (bottom(first) + top(second))·0.5 − Y(name): midway between first (above) and second (below).
VEXILLA_SINGLE_CONSTRAINT(CSBetweenEdgesY, CSGeneric2obj);

#undef VEXILLA_SINGLE_CONSTRAINT
