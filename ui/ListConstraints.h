#pragma once

#include <string>
#include <vector>

#include "ui/Constraint.h"

class BaseLayoutObject;

// Equal horizontal gaps between objects listed left to right: for each consecutive p, q, r,
// (left(q) − right(p)) − (left(r) − right(q)). Fewer than three names give nothing; the list
// stops at the first triple with a missing object, keeping the equations before it.
class CSSameDistanceX : public Constraint {
  public:
    explicit CSSameDistanceX(const std::vector<std::string>& objectNames) : names(objectNames) {}
    [[nodiscard]] std::vector<LinearForm> generateConstraints(const Layout* layout) const override;

    const std::vector<std::string> names;
};

// Equal vertical gaps between objects listed top to bottom: for each consecutive p, q, r,
// (top(q) − bottom(p)) − (top(r) − bottom(q)); missing objects as for CSSameDistanceX.
class CSSameDistanceY : public Constraint {
  public:
    explicit CSSameDistanceY(const std::vector<std::string>& objectNames) : names(objectNames) {}
    [[nodiscard]] std::vector<LinearForm> generateConstraints(const Layout* layout) const override;

    const std::vector<std::string> names;
};

// Centres a column vertically between two bounds: the gap from the bottom of `upperBound` to
// the top of `columnTop` equals the gap from the bottom of `columnBottom` to the top of
// `lowerBound`. With any of the four missing there is no equation at all.
class CSEdgesBetweenEdgesY : public Constraint {
  public:
    CSEdgesBetweenEdgesY(const std::string& firstInColumn, const std::string& lastInColumn,
                         const std::string& upper, const std::string& lower)
        : columnTop(firstInColumn),
          columnBottom(lastInColumn),
          upperBound(upper),
          lowerBound(lower) {}
    [[nodiscard]] std::vector<LinearForm> generateConstraints(const Layout* layout) const override;

    const std::string columnTop;
    const std::string columnBottom;
    const std::string upperBound;
    const std::string lowerBound;
};
