/*
 * Turns each relation between named layout objects into one linear equation, written as a form to
 * be set to zero. A constraint looks its objects up by name in the layout, then combines their
 * position or edge forms with constants taken from its own value and the container's size. Nothing
 * is kept between calls, so an equation reflects the layout as it stands when asked for. Vertical
 * relations count y upwards.
 */
#include "ui/Constraints.h"

#include "ui/Layout.h"

const BaseLayoutObject* CSGeneric0::object(const Layout* layout) const {
    return layout->objectByName(name);
}

// Both pointers are written even when the result is false, and either may then be null, so callers
// read them only after a true result.
bool CSGeneric1Obj::find(const Layout* layout, const BaseLayoutObject*& placed,
                         const BaseLayoutObject*& reference) const {
    placed = layout->objectByName(name);
    reference = layout->objectByName(other);
    return placed && reference;
}

bool CSGeneric2obj::find(const Layout* layout, const BaseLayoutObject*& placed,
                         const BaseLayoutObject*& firstObject,
                         const BaseLayoutObject*& secondObject) const {
    placed = layout->objectByName(name);
    firstObject = layout->objectByName(first);
    secondObject = layout->objectByName(second);
    // The names need not differ: with first and second the same, the midpoint of their positions
    // is simply that object's position.
    return placed && firstObject && secondObject;
}

// Each equation below is written with the form operators in the order of its formula, so the
// constants round the same way wherever the formula is stated.

LinearForm CSFixX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject* o = object(layout);
    return o ? o->x - value : LinearForm::zeroForm;
}

LinearForm CSFixY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject* o = object(layout);
    return o ? o->y - value : LinearForm::zeroForm;
}

LinearForm CSRelX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject* o = object(layout);
    // A value of 0.25 gives X − 100 at width 400 and X − 200 at width 800, so the equation must be
    // generated again after a resize.
    return o ? o->x - value * layout->width() : LinearForm::zeroForm;
}

LinearForm CSRelY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject* o = object(layout);
    return o ? o->y - value * layout->height() : LinearForm::zeroForm;
}

LinearForm CSCenterX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject* o = object(layout);
    return o ? o->x - layout->width() / 2 : LinearForm::zeroForm;
}

LinearForm CSCenterY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject* o = object(layout);
    return o ? o->y - layout->height() / 2 : LinearForm::zeroForm;
}

LinearForm CSSameX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    return find(layout, a, b) ? a->x - b->x : LinearForm::zeroForm;
}

LinearForm CSSameY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    return find(layout, a, b) ? a->y - b->y : LinearForm::zeroForm;
}

LinearForm CSAlignX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    return find(layout, a, b) ? b->centerX() - a->centerX() : LinearForm::zeroForm;
}

LinearForm CSAlignY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    return find(layout, a, b) ? b->centerY() - a->centerY() : LinearForm::zeroForm;
}

LinearForm CSAlignPosX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    // Of the placed object only the position enters, not its centre, unlike in the
    // centre-to-centre alignment above.
    return find(layout, a, b) ? b->centerX() - a->x : LinearForm::zeroForm;
}

LinearForm CSAlignPosY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    return find(layout, a, b) ? b->centerY() - a->y : LinearForm::zeroForm;
}

LinearForm CSCenterEdgesX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    // This makes the outer margins equal: at width 480, a left edge at 100 needs a right edge at
    // 380, leaving 100 on both sides.
    return find(layout, a, b) ? a->left() + b->right() - layout->width() : LinearForm::zeroForm;
}

LinearForm CSCenterEdgesY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    return find(layout, a, b) ? a->top() + b->bottom() - layout->height() : LinearForm::zeroForm;
}

LinearForm CSLeftX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    if (!find(layout, a, b)) return LinearForm::zeroForm;
    // At width 400 a gap of 0.05 is 20 units: with the other's left edge at 300, this right edge
    // lands at 280. A negative gap makes the two overlap.
    return b->left() - a->right() - value * layout->width();
}

LinearForm CSRightX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    if (!find(layout, a, b)) return LinearForm::zeroForm;
    return a->left() - b->right() - value * layout->width();
}

LinearForm CSAboveY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    if (!find(layout, a, b)) return LinearForm::zeroForm;
    // At height 300 a gap of 0.1 is 30 units: with the other's top at 100, this bottom edge lands
    // at 130, the larger y being higher up.
    return a->bottom() - b->top() - value * layout->height();
}

LinearForm CSUnderY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *a, *b;
    if (!find(layout, a, b)) return LinearForm::zeroForm;
    return b->bottom() - a->top() - value * layout->height();
}

LinearForm CSBetweenX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *o, *f, *s;
    if (!find(layout, o, f, s)) return LinearForm::zeroForm;
    // Positions at 100 and 300 give 200; the objects' edges play no part.
    return o->x - (f->x + s->x) * 0.5f;
}

LinearForm CSBetweenY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *o, *f, *s;
    if (!find(layout, o, f, s)) return LinearForm::zeroForm;
    return o->y - (f->y + s->y) * 0.5f;
}

LinearForm CSBetweenEdgesX::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *o, *f, *s;
    if (!find(layout, o, f, s)) return LinearForm::zeroForm;
    // A right edge at 100 and a left edge at 180 give 140. The order matters: with the two names
    // exchanged, the outer edges would be averaged instead of the facing ones.
    return (f->right() + s->left()) * 0.5f - o->x;
}

LinearForm CSBetweenEdgesY::generateConstraint(const Layout* layout) const {
    const BaseLayoutObject *o, *f, *s;
    if (!find(layout, o, f, s)) return LinearForm::zeroForm;
    return (f->bottom() + s->top()) * 0.5f - o->y;
}
