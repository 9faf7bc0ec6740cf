/*
 * Checks the linear equations that layout constraints produce, before any solving. The fixture
 * builds one small layout with uneven anchors, so that mixing up an edge, a centre and an anchor
 * position changes the constant. The tests generate forms from a constraint and that layout, and
 * expectForm() compares the coefficients and the constant; a form stands for an expression that
 * must equal zero. Single constraints, compounds, missing names, built-in reference objects and
 * lists are covered in turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/LayoutFixture.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/ListConstraints.h"

namespace {

// Two movable objects and one fixed one with uneven anchors, in a 400 × 300 container:
//   a: 40 × 20, anchor (0.25, 0.75): left xa−10, right xa+30, centre xa+10; bottom ya−15, top ya+5,
//   centre ya−5 b: 60 × 30, anchor (1, 0):       left xb−60, right xb,    centre xb−30; bottom yb,
//   top yb+30, centre yb+15 c: fixed 20 × 10 at (100, 50), anchor (0, 0): left 100, right 120,
//   bottom 50, top 60
class ConstraintsTest : public LayoutFixture {
  protected:
    // A new layout for each test. The objects `a` and `b` contribute variables, while `c` is fixed
    // and so enters the equations only through constants.
    void SetUp() override {
        layout_ = std::make_unique<Layout>(makeContainer(400, 300), 0, 0);
        add(*layout_, "a", makeNode(40, 20, {0.25f, 0.75f}));
        add(*layout_, "b", makeNode(60, 30, {1, 0}));
        layout_->addFixed(makeNode(20, 10, {0, 0}, {100, 50}), "c");
    }

    // Axis 0 is x and axis 1 is y. Names are asked from the layout, so the tests do not depend on
    // how it spells them.
    std::string var(const char* object, int axis) const {
        return layout_->objectByName(object)->proxyVars()[axis]->name;
    }

    // Compares a form with coefficients of xa, ya, xb, yb and a constant.
    void expectForm(const LinearForm& form, float xa, float ya, float xb, float yb,
                    float constant) {
        // All four variables are checked, zeros included, so a constraint that touches the wrong
        // axis or object fails. The float comparison allows for rounding in products such as 0.1f
        // times 400.
        EXPECT_FLOAT_EQ(form.coefficientOf(var("a", 0)), xa);
        EXPECT_FLOAT_EQ(form.coefficientOf(var("a", 1)), ya);
        EXPECT_FLOAT_EQ(form.coefficientOf(var("b", 0)), xb);
        EXPECT_FLOAT_EQ(form.coefficientOf(var("b", 1)), yb);
        EXPECT_FLOAT_EQ(form.constant, constant);
    }

    std::unique_ptr<Layout> layout_;
};

TEST_F(ConstraintsTest, EverySingleConstraintHasItsEquation) {
    struct Case {
        const char* label;
        std::function<Constraint*()> make;
        float xa, ya, xb, yb, constant;
    };
    // Fractions are of the container: 0.1 is 40 across and 30 up. CSLeftX asks for left of b -
    // right of a - 40 = (xb - 60) - (xa + 30) - 40, hence -130. CSAlignX compares centres, (xb -
    // 30) - (xa + 10), whereas CSAlignPosX sets the centre of b against the anchor position of a,
    // hence -30. CSCenterEdgesX makes the outer margins equal: (xa - 10) + xb = 400. The signs are
    // part of the expectation, although a negated form would describe the same line.
    const Case cases[] = {
        {"CSFixX", [] { return new CSFixX("a", 7); }, 1, 0, 0, 0, -7},
        {"CSFixY", [] { return new CSFixY("a", 7); }, 0, 1, 0, 0, -7},
        {"CSRelX", [] { return new CSRelX("a", 0.1f); }, 1, 0, 0, 0, -40},
        {"CSRelY", [] { return new CSRelY("a", 0.1f); }, 0, 1, 0, 0, -30},
        {"CSCenterX", [] { return new CSCenterX("a"); }, 1, 0, 0, 0, -200},
        {"CSCenterY", [] { return new CSCenterY("a"); }, 0, 1, 0, 0, -150},
        {"CSSameX", [] { return new CSSameX("a", "b"); }, 1, 0, -1, 0, 0},
        {"CSSameY", [] { return new CSSameY("a", "b"); }, 0, 1, 0, -1, 0},
        {"CSAlignX", [] { return new CSAlignX("a", "b"); }, -1, 0, 1, 0, -40},
        {"CSAlignY", [] { return new CSAlignY("a", "b"); }, 0, -1, 0, 1, 20},
        {"CSAlignPosX", [] { return new CSAlignPosX("a", "b"); }, -1, 0, 1, 0, -30},
        {"CSAlignPosY", [] { return new CSAlignPosY("a", "b"); }, 0, -1, 0, 1, 15},
        {"CSCenterEdgesX", [] { return new CSCenterEdgesX("a", "b"); }, 1, 0, 1, 0, -410},
        {"CSCenterEdgesY", [] { return new CSCenterEdgesY("a", "b"); }, 0, 1, 0, 1, -295},
        {"CSLeftX", [] { return new CSLeftX("a", "b", 0.1f); }, -1, 0, 1, 0, -130},
        {"CSRightX", [] { return new CSRightX("a", "b", 0.1f); }, 1, 0, -1, 0, -50},
        {"CSAboveY", [] { return new CSAboveY("a", "b", 0.1f); }, 0, 1, 0, -1, -75},
        {"CSUnderY", [] { return new CSUnderY("a", "b", 0.1f); }, 0, -1, 0, 1, -35},
        {"CSBetweenX", [] { return new CSBetweenX("a", "b", "c"); }, 1, 0, -0.5f, 0, -50},
        {"CSBetweenY", [] { return new CSBetweenY("a", "b", "c"); }, 0, 1, 0, -0.5f, -25},
        {"CSBetweenEdgesX", [] { return new CSBetweenEdgesX("a", "b", "c"); }, -1, 0, 0.5f, 0, 50},
        {"CSBetweenEdgesY", [] { return new CSBetweenEdgesY("a", "b", "c"); }, 0, -1, 0, 0.5f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The factories return raw pointers, which are owned here.
        std::unique_ptr<Constraint> constraint(c.make());
        std::vector<LinearForm> forms = constraint->generateConstraints(layout_.get());
        // Stops before forms[0] is read if the list is empty.
        ASSERT_EQ(forms.size(), 1u);
        expectForm(forms[0], c.xa, c.ya, c.xb, c.yb, c.constant);
    }
}

TEST_F(ConstraintsTest, CompoundConstraintsGiveTheirMembersInOrder) {
    // Under means a vertical gap plus aligned centres, in that order; the constants are those of
    // CSUnderY and CSAlignX in the table above.
    CSUnder under("a", "b", 0.1f);
    std::vector<LinearForm> forms = under.generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 2u);
    expectForm(forms[0], 0, -1, 0, 1, -35);  // CSUnderY
    expectForm(forms[1], -1, 0, 1, 0, -40);  // CSAlignX

    CSFixPos fix("a", {3, 4});
    forms = fix.generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 2u);
    expectForm(forms[0], 1, 0, 0, 0, -3);
    expectForm(forms[1], 0, 1, 0, 0, -4);

    CSLeft left("a", "b", 0.1f);
    forms = left.generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 2u);
    expectForm(forms[0], -1, 0, 1, 0, -130);
    expectForm(forms[1], 0, -1, 0, 1, 20);
}

// A single constraint with an unknown name yields a form without variables rather than an error. A
// compound keeps its number of forms, and each constant must be 0: the equation 0 = 0 restricts
// nothing, while another constant could not be satisfied.
TEST_F(ConstraintsTest, MissingObjectsGiveZeroForms) {
    EXPECT_TRUE(CSUnderY("a", "missing", 0.1f).generateConstraint(layout_.get()).isConstant());
    EXPECT_TRUE(CSBetweenX("a", "b", "missing").generateConstraint(layout_.get()).isConstant());
    std::vector<LinearForm> forms = CSLeft("a", "missing", 0.1f).generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 2u);
    for (const LinearForm& form : forms) {
        EXPECT_TRUE(form.isConstant());
        EXPECT_EQ(form.constant, 0);
    }
}

TEST_F(ConstraintsTest, FixedObjectsServeAsReferences) {
    // `center` and `right` are not added by the fixture. The container's centre is at 200, and the
    // centre of a at xa + 10, which leaves 190.
    expectForm(CSAlignX("a", "center").generateConstraint(layout_.get()), -1, 0, 0, 0, 190);
    // The right edge of a one hundredth of the width inside the right border.
    expectForm(CSLeftX("a", "right", 0.01f).generateConstraint(layout_.get()), -1, 0, 0, 0, 366);
}

// Three neighbours in the list make one equation, and the first triple with an unknown name ends
// the list. With the unknown name third, the very first triple fails and nothing is produced, even
// though c follows.
TEST_F(ConstraintsTest, SameDistanceListsStopAtTheFirstIncompleteTriple) {
    EXPECT_TRUE(CSSameDistanceY({"a", "b"}).generateConstraints(layout_.get()).empty());
    EXPECT_TRUE(
        CSSameDistanceY({"a", "b", "missing", "c"}).generateConstraints(layout_.get()).empty());

    std::vector<LinearForm> forms =
        CSSameDistanceY({"a", "b", "c", "missing"}).generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 1u);
    // Equal gaps from top to bottom: (ya - 15) - (yb + 30) above must equal yb - 60 below, where
    // 60 is the top of c. Moved to one side this is -ya + 2yb - 15.
    expectForm(forms[0], 0, -1, 0, 2, -15);

    forms = CSSameDistanceX({"a", "b", "c"}).generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 1u);
    // The same from left to right: the gap (xb - 60) - (xa + 30) equals 100 - xb, which gives
    // -190.
    expectForm(forms[0], -1, 0, 2, 0, -190);

    // Names may repeat; five of them form three overlapping triples.
    EXPECT_EQ(CSSameDistanceX({"a", "b", "c", "a", "b"}).generateConstraints(layout_.get()).size(),
              3u);
}

TEST_F(ConstraintsTest, EdgesBetweenEdgesCentresAColumnOrGivesNothing) {
    std::vector<LinearForm> forms =
        CSEdgesBetweenEdgesY("a", "b", "top", "bottom").generateConstraints(layout_.get());
    ASSERT_EQ(forms.size(), 1u);
    // The space above a equals the space below b: 300 - (ya + 5) = yb, with the container's top at
    // 300 and bottom at 0. An unknown name gives no form at all here, unlike the zero forms of the
    // single constraints.
    expectForm(forms[0], 0, -1, 0, -1, 295);
    EXPECT_TRUE(CSEdgesBetweenEdgesY("a", "b", "top", "missing")
                    .generateConstraints(layout_.get())
                    .empty());
}

}  // namespace
