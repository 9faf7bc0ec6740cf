/*
 * Writes equations for evenly spaced lists of objects and for a column set midway between two
 * bounds. Each equation is one gap minus another, so setting it to zero makes the two equal.
 */
#include "ui/ListConstraints.h"

#include <functional>

#include "ui/Layout.h"

namespace {

using GapEquation = std::function<LinearForm(const BaseLayoutObject&, const BaseLayoutObject&,
                                             const BaseLayoutObject&)>;

// One equation per consecutive triple, up to the first triple with a missing object.
std::vector<LinearForm> equalGaps(const Layout* layout, const std::vector<std::string>& names,
                                  const GapEquation& equation) {
    std::vector<LinearForm> forms;
    // n names give n − 2 equations, fewer than three give none; size() − 2 would wrap on a short
    // list.
    for (std::size_t i = 0; i + 2 < names.size(); ++i) {
        const BaseLayoutObject* p = layout->objectByName(names[i]);
        const BaseLayoutObject* q = layout->objectByName(names[i + 1]);
        const BaseLayoutObject* r = layout->objectByName(names[i + 2]);
        if (!p || !q || !r) break;
        forms.push_back(equation(*p, *q, *r));
    }
    return forms;
}

}  // namespace

std::vector<LinearForm> CSSameDistanceX::generateConstraints(const Layout* layout) const {
    return equalGaps(
        layout, names,
        [](const BaseLayoutObject& p, const BaseLayoutObject& q, const BaseLayoutObject& r) {
            // With p.right() 20, r.left() 100 and q 30 wide, q.left() solves to 45 and both gaps
            // are 25.
            return (q.left() - p.right()) - (r.left() - q.right());
        });
}

std::vector<LinearForm> CSSameDistanceY::generateConstraints(const Layout* layout) const {
    return equalGaps(
        layout, names,
        [](const BaseLayoutObject& p, const BaseLayoutObject& q, const BaseLayoutObject& r) {
            // Names must run from top to bottom: both differences are then gaps with a minus sign.
            return (q.top() - p.bottom()) - (r.top() - q.bottom());
        });
}

std::vector<LinearForm> CSEdgesBetweenEdgesY::generateConstraints(const Layout* layout) const {
    const BaseLayoutObject* first = layout->objectByName(columnTop);
    const BaseLayoutObject* last = layout->objectByName(columnBottom);
    const BaseLayoutObject* upper = layout->objectByName(upperBound);
    const BaseLayoutObject* lower = layout->objectByName(lowerBound);
    if (!first || !last || !upper || !lower) return {};
    // Space above the column equals space below: bounds at 400 and 100 put a column 200 high
    // between 350 and 150.
    return {(upper->bottom() - first->top()) - (last->bottom() - lower->top())};
}
