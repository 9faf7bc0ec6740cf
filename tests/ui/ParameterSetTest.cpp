/*
 * Checks a set of named values that can be stored as text, float or int and read back as another
 * type. A lookup tries the set's own values first, then its base sets in turn, and uses the
 * caller's default only when the name is in none of them.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "ui/ParameterSet.h"

namespace {

class ParameterSetTest : public ::testing::Test {
  protected:
    // Holds a reference to the sets returned by create until it is drained or the test ends, so a
    // set needed after a drain must be kept in a Ptr.
    eng::AutoreleasePool pool;
};

// Text is read up to the first character that does not belong to the number, floats are cut
// towards zero, and values out of range stop at the int limits. Text with no number gives 0, not
// the default 99, because the name exists.
TEST_F(ParameterSetTest, IntValueConvertsFromEveryType) {
    struct Case {
        const char* what;
        void (*fill)(ParameterSet*);
        int expected;
    } cases[] = {
        {"text 12px", [](ParameterSet* s) { s->add("v", "12px"); }, 12},
        {"text with blanks and sign", [](ParameterSet* s) { s->add("v", "  -7 apples"); }, -7},
        {"float 2.9", [](ParameterSet* s) { s->add("v", 2.9f); }, 2},
        {"float -2.9", [](ParameterSet* s) { s->add("v", -2.9f); }, -2},
        {"text abc", [](ParameterSet* s) { s->add("v", "abc"); }, 0},
        {"huge text saturates", [](ParameterSet* s) { s->add("v", "99999999999999999999"); },
         2147483647},
        {"huge float saturates", [](ParameterSet* s) { s->add("v", -1e30f); }, -2147483647 - 1},
        {"int wins over float and text",
         [](ParameterSet* s) {
             s->add("v", "5");
             s->add("v", 6.5f);
             s->add("v", 7);
         },
         7},
        {"float wins over text",
         [](ParameterSet* s) {
             s->add("v", "5");
             s->add("v", 6.5f);
         },
         6},
    };
    for (const Case& c : cases) {
        ParameterSet* set = ParameterSet::create();
        c.fill(set);
        EXPECT_EQ(set->intValue("v", 99), c.expected) << c.what;
    }
}

TEST_F(ParameterSetTest, StringAndFloatValueConvert) {
    ParameterSet* set = ParameterSet::create();
    set->add("f", 1.5f);
    set->add("i", 42);
    set->add("t", "2.25em");
    set->add("bad", "em");
    set->add("nan", "nan");
    EXPECT_EQ(set->stringValue("f"), "1.500000");
    EXPECT_EQ(set->stringValue("i"), "42");
    EXPECT_EQ(set->stringValue("t"), "2.25em");
    EXPECT_EQ(set->stringValue("missing"), "");
    EXPECT_EQ(set->stringValue("missing", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(set->floatValue("i"), 42.0f);
    EXPECT_FLOAT_EQ(set->floatValue("t"), 2.25f);
    // The default 3 is for missing names: text that is present but gives no usable number, nan
    // included, reads as 0.
    EXPECT_FLOAT_EQ(set->floatValue("bad", 3), 0.0f);
    EXPECT_FLOAT_EQ(set->floatValue("nan", 3), 0.0f);
    EXPECT_FLOAT_EQ(set->floatValue("missing", 3), 3.0f);
    set->add("big", 3e38f);
    EXPECT_EQ(set->stringValue("big").size(), 46u);  // 39 digits, the point, 6 decimals: not cut
}

TEST_F(ParameterSetTest, ReplacingKeepsOtherTypes) {
    ParameterSet* set = ParameterSet::create();
    set->add("v", "red");
    set->add("v", "blue");
    // Values are kept per type, so the int leaves the text in place, whereas "blue" replaced
    // "red".
    set->add("v", 3);
    EXPECT_EQ(set->stringValue("v"), "blue");
    EXPECT_EQ(set->intValue("v"), 3);
}

TEST_F(ParameterSetTest, OwnValueOfAnyTypeHidesTheBase) {
    ParameterSet* base = ParameterSet::create();
    base->add("color", "red");
    base->add("size", 20);
    ParameterSet* set = ParameterSet::createWithBaseSet(base);
    set->add("color", 3);
    // The set's own int is converted to text before the base's "red" is considered, although the
    // base holds the type asked for.
    EXPECT_EQ(set->stringValue("color"), "3");
    EXPECT_EQ(set->intValue("color"), 3);
    EXPECT_EQ(set->intValue("size"), 20);
    EXPECT_EQ(set->getBaseSet(), base);

    ParameterSet* inner = ParameterSet::createWithBaseSet(set);
    EXPECT_EQ(inner->intValue("size", 1), 20);
    EXPECT_EQ(inner->intValue("nowhere", -4), -4);
    EXPECT_EQ(inner->stringValue("nowhere", "x"), "x");
    EXPECT_FLOAT_EQ(inner->floatValue("nowhere", 0.5f), 0.5f);
}

TEST_F(ParameterSetTest, SetRetainsItsBaseUntilDestroyed) {
    eng::Ptr<ParameterSet> base = ParameterSet::create();
    {
        eng::Ptr<ParameterSet> set = ParameterSet::createWithBaseSet(base);
        // Draining drops the pool's references. That leaves one on the set and two on the base:
        // the test's Ptr and the one the derived set holds.
        pool.drain();
        EXPECT_EQ(set->referenceCount(), 1u);
        EXPECT_EQ(base->referenceCount(), 2u);
    }
    EXPECT_EQ(base->referenceCount(), 1u);
}

}  // namespace
