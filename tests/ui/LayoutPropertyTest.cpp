/*
 * Feeds the layout solver randomly generated constraint systems and checks properties that hold
 * for every seed, not fixed coordinates. One test takes solvable screens from RandomScreen and
 * measures how far each equation is from zero after layout(). The other mixes arbitrary
 * constraints, where it can ask only for finite positions and no exception. Each round has its own
 * generator, seeded with the loop counter and shared by all random choices, so the seed named in a
 * failure's trace identifies the round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "support/LayoutFixture.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/ListConstraints.h"

namespace {

// Builds random screens whose constraints always have a solution: rows of nodes chained with
// CSRight and centred with CSCenterEdgesX, the rows stacked under "top" with CSUnderY and
// spaced evenly with CSSameDistanceY, extra nodes hung under others with CSUnder, some
// constraints repeated. Nodes and constraints are added in shuffled order, so equations often
// refer to nodes that later equations place. After layout() every equation must hold.
class RandomScreen {
  public:
    // Keeps a reference, so the generator must outlive this object, and every draw also advances
    // the caller's generator.
    explicit RandomScreen(std::mt19937& rng) : rng_(rng) {}

    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    // Both bounds are inclusive, which is why callers that index a vector pass size() - 1.
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    eng::Node* randomNode() {
        eng::Node* node = eng::Node::create();
        // The lower bounds keep size and scale above zero. The random anchor puts the position at
        // a different place inside each box, so edges are reached only through correct anchor and
        // scale arithmetic.
        node->setContentSize({uniform(10, 80), uniform(10, 60)});
        node->setAnchorPoint({uniform(0, 1), uniform(0, 1)});
        node->setScale(uniform(0.5f, 1.5f));
        node->setPosition(uniform(-100, 100), uniform(-100, 100));
        return node;
    }

    // Appends the names it invents to the list and returns constraints that refer to them. The
    // caller has to add a node for each name before running the layout, or the equations about it
    // would be lost.
    std::vector<Constraint*> constraintsFor(std::vector<std::string>& names) {
        std::vector<Constraint*> constraints;
        // At least three rows, because firsts[0] and firsts[1] are used below and an
        // equal-distance rule needs two gaps to compare.
        const int rows = integer(3, 6);
        std::vector<std::string> firsts;
        std::vector<std::string> lasts;
        for (int r = 0; r < rows; ++r) {
            const int count = integer(1, 4);
            std::string previous;
            std::string first = "r" + std::to_string(r) + "n0";
            for (int j = 0; j < count; ++j) {
                std::string name = "r" + std::to_string(r) + "n" + std::to_string(j);
                names.push_back(name);
                // CSRight also ties the node vertically to its neighbour, so the row's first node
                // is the only one that needs a vertical rule later.
                if (j > 0) constraints.push_back(new CSRight(name, previous, uniform(0, 0.05f)));
                previous = name;
            }
            // Fixes the row's horizontal place by its outer edges. In a row of one node both names
            // are the same and that node is centred by itself.
            constraints.push_back(new CSCenterEdgesX(first, previous));
            firsts.push_back(first);
            lasts.push_back(previous);
        }
        // These two gaps set the spacing, and CSSameDistanceY derives the remaining rows from it.
        // With four rows, rows 2 and 3 repeat the gap between rows 0 and 1; another random gap
        // here would contradict that.
        constraints.push_back(new CSUnderY(firsts[0], "top", uniform(0, 0.05f)));
        constraints.push_back(new CSUnderY(firsts[1], firsts[0], uniform(0, 0.05f)));
        constraints.push_back(new CSSameDistanceY(firsts));

        const int extras = integer(0, 4);
        for (int e = 0; e < extras; ++e) {
            std::string parent = names[integer(0, static_cast<int>(names.size()) - 1)];
            std::string name = "extra" + std::to_string(e);
            // The name joins the list only after the parent is picked, so an extra can hang under
            // an earlier extra but never under itself, and no cycle arises.
            constraints.push_back(new CSUnder(name, parent, uniform(0, 0.05f)));
            names.push_back(name);
        }
        // A repeated rule adds an equation that the others already imply, so the system stays
        // solvable while the solver meets a redundant row.
        for (int d = integer(0, 2); d > 0; --d) {  // redundant repetitions
            const int row = integer(0, rows - 1);
            constraints.push_back(new CSCenterEdgesX(firsts[row], lasts[row]));
        }
        std::shuffle(names.begin(), names.end(), rng_);
        std::shuffle(constraints.begin(), constraints.end(), rng_);
        return constraints;
    }

  private:
    std::mt19937& rng_;
};

using LayoutPropertyTest = LayoutFixture;

TEST_F(LayoutPropertyTest, RandomConsistentSystemsAreSolvedExactly) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        RandomScreen screen(rng);
        forgetNames();
        // The last two arguments place the banner's top and the status bar's bottom. They can be 0
        // because these constraints refer to no fixed object but "top".
        Layout layout(makeContainer(screen.uniform(320, 1024), screen.uniform(320, 1024)), 0, 0);
        std::vector<std::string> names;
        std::vector<Constraint*> constraints = screen.constraintsFor(names);
        for (const std::string& name : names) add(layout, name, screen.randomNode());
        for (Constraint* constraint : constraints) layout.addConstraint(constraint);
        layout.layout();

        // An equation holds when its form evaluates to zero, so the largest absolute value is the
        // worst error. The constraints are asked for their equations again after the layout has
        // run.
        float worst = 0;
        for (Constraint* constraint : constraints)
            for (const LinearForm& equation : constraint->generateConstraints(&layout))
                worst = std::max(worst, std::fabs(valueOf(layout, equation)));
        // Neighbouring floats just below 1024 lie about 6e-5 apart, so this limit leaves room for
        // some sixteen rounding steps.
        EXPECT_LT(worst, 1e-3f);
        // Drained in every round so that the nodes of 300 screens do not pile up.
        pool_.drain();
    }
}

// Any mix of the catalogue, contradictions and unknown names included, is accepted: nothing
// throws and every node ends at a finite position.
TEST_F(LayoutPropertyTest, ArbitraryMixesStayFinite) {
    // Five movable nodes, four fixed objects and one name that is not added to the layout.
    const std::vector<std::string> names = {"a",    "b",   "c",      "d",          "e",
                                            "left", "top", "center", "banner-top", "missing"};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        RandomScreen screen(rng);
        auto pick = [&] { return names[screen.integer(0, static_cast<int>(names.size()) - 1)]; };
        auto gap = [&] { return screen.uniform(-0.2f, 0.2f); };
        // Each maker draws its names and gaps when it is called, so one maker gives different
        // constraints each time. Names are drawn independently, so a constraint may relate an
        // object to itself.
        const std::vector<std::function<Constraint*()>> makers = {
            [&] {
                return new CSFixPos(pick(), {gap() * 100, gap() * 100});
            },
            [&] {
                return new CSRelPos(pick(), {gap(), gap()});
            },
            [&] { return new CSCenter(pick()); },
            [&] { return new CSBetween(pick(), pick(), pick()); },
            [&] { return new CSBetweenEdgesX(pick(), pick(), pick()); },
            [&] { return new CSBetweenEdgesY(pick(), pick(), pick()); },
            [&] { return new CSAlign(pick(), pick()); },
            [&] { return new CSAlignPos(pick(), pick()); },
            [&] { return new CSSame(pick(), pick()); },
            [&] { return new CSLeft(pick(), pick(), gap()); },
            [&] { return new CSRight(pick(), pick(), gap()); },
            [&] { return new CSAbove(pick(), pick(), gap()); },
            [&] { return new CSUnder(pick(), pick(), gap()); },
            [&] { return new CSCenterEdgesX(pick(), pick()); },
            [&] { return new CSCenterEdgesY(pick(), pick()); },
            [&] {
                return new CSSameDistanceX({pick(), pick(), pick(), pick()});
            },
            [&] {
                return new CSSameDistanceY({pick(), pick(), pick()});
            },
            [&] { return new CSEdgesBetweenEdgesY(pick(), pick(), pick(), pick()); },
        };
        Layout layout(makeContainer(480, 320), 50, 300);
        std::vector<eng::Node*> nodes;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            nodes.push_back(screen.randomNode());
            layout.addChild(nodes.back(), name);
        }
        // The count is drawn once, as the loop's start value. Five nodes have ten unknown
        // coordinates, so 1 to 25 constraints give systems with too few equations as well as too
        // many.
        for (int i = screen.integer(1, 25); i > 0; --i)
            layout.addConstraint(makers[screen.integer(0, static_cast<int>(makers.size()) - 1)]());
        EXPECT_NO_THROW(layout.layout());
        // Dividing floats by zero does not throw but leaves infinity or NaN, so the positions need
        // a check of their own.
        for (const eng::Node* node : nodes) {
            EXPECT_TRUE(std::isfinite(node->getPositionX()));
            EXPECT_TRUE(std::isfinite(node->getPositionY()));
        }
        pool_.drain();
    }
}

}  // namespace
