#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "ui/Constraints.h"

// Two single constraints as one: the first member's equation, then the second's. Each member
// applies the missing-object rule by itself.
template <typename First, typename Second>
class CompoundConstraint : public Constraint {
  public:
    CompoundConstraint(First firstConstraint, Second secondConstraint)
        : first_(std::move(firstConstraint)), second_(std::move(secondConstraint)) {}

    [[nodiscard]] std::vector<LinearForm> generateConstraints(const Layout* layout) const override {
        return {first_.generateConstraint(layout), second_.generateConstraint(layout)};
    }

  private:
    First first_;
    Second second_;
};

// Position fixed at a point.
class CSFixPos : public CompoundConstraint<CSFixX, CSFixY> {
  public:
    CSFixPos(const std::string& name, eng::Vec2 position)
        : CompoundConstraint(CSFixX(name, position.x), CSFixY(name, position.y)) {}
};

// Position at fractions of the container's width and height.
class CSRelPos : public CompoundConstraint<CSRelX, CSRelY> {
  public:
    CSRelPos(const std::string& name, eng::Vec2 fraction)
        : CompoundConstraint(CSRelX(name, fraction.x), CSRelY(name, fraction.y)) {}
};

// Position at the container's centre.
class CSCenter : public CompoundConstraint<CSCenterX, CSCenterY> {
  public:
    explicit CSCenter(const std::string& name)
        : CompoundConstraint(CSCenterX(name), CSCenterY(name)) {}
};

// Position midway between the positions of two objects.
class CSBetween : public CompoundConstraint<CSBetweenX, CSBetweenY> {
  public:
    CSBetween(const std::string& name, const std::string& first, const std::string& second)
        : CompoundConstraint(CSBetweenX(name, first, second), CSBetweenY(name, first, second)) {}
};

// Centres on one point.
class CSAlign : public CompoundConstraint<CSAlignX, CSAlignY> {
  public:
    CSAlign(const std::string& name, const std::string& other)
        : CompoundConstraint(CSAlignX(name, other), CSAlignY(name, other)) {}
};

// Position at the centre of other.
class CSAlignPos : public CompoundConstraint<CSAlignPosX, CSAlignPosY> {
  public:
    CSAlignPos(const std::string& name, const std::string& other)
        : CompoundConstraint(CSAlignPosX(name, other), CSAlignPosY(name, other)) {}
};

// Same position.
class CSSame : public CompoundConstraint<CSSameX, CSSameY> {
  public:
    CSSame(const std::string& name, const std::string& other)
        : CompoundConstraint(CSSameX(name, other), CSSameY(name, other)) {}
};

// Left of other at a gap, centres on one horizontal line.
class CSLeft : public CompoundConstraint<CSLeftX, CSAlignY> {
  public:
    CSLeft(const std::string& name, const std::string& other, float gap)
        : CompoundConstraint(CSLeftX(name, other, gap), CSAlignY(name, other)) {}
};

// Right of other at a gap, centres on one horizontal line.
class CSRight : public CompoundConstraint<CSRightX, CSAlignY> {
  public:
    CSRight(const std::string& name, const std::string& other, float gap)
        : CompoundConstraint(CSRightX(name, other, gap), CSAlignY(name, other)) {}
};

// Above other at a gap, centres on one vertical line.
class CSAbove : public CompoundConstraint<CSAboveY, CSAlignX> {
  public:
    CSAbove(const std::string& name, const std::string& other, float gap)
        : CompoundConstraint(CSAboveY(name, other, gap), CSAlignX(name, other)) {}
};

// Under other at a gap, centres on one vertical line.
class CSUnder : public CompoundConstraint<CSUnderY, CSAlignX> {
  public:
    CSUnder(const std::string& name, const std::string& other, float gap)
        : CompoundConstraint(CSUnderY(name, other, gap), CSAlignX(name, other)) {}
};
