/*
 * Pins down how a Variant converts, compares, copies and hands out its containers. A table of
 * ScalarCase rows feeds one parameterised test that reads a value through the scalar accessors,
 * one row at a time. The plain tests after it cover what does not fit a row: clamping, mutable
 * access that changes the kind, deep copies, moves and assignment from a part of itself. Each test
 * builds its own values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Variant.h"

namespace {

using eng::Variant;
using eng::VariantIntMap;
using eng::VariantMap;
using eng::VariantVector;

// One row of the conversion table: a value and what each accessor must return for it. The rows are
// filled by position, so a new field has to be added to each of them in the same place.
struct ScalarCase {
    const char* label;
    Variant value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

// The case by its label, in the test's name too (a case without one would show as raw bytes).
void PrintTo(const ScalarCase& c, std::ostream* out) { *out << c.label; }

class VariantScalar : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(VariantScalar, ConvertsToEveryScalarKind) {
    const ScalarCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    // The 64-bit expectation is derived from asInt, so this table can only hold values that fit an
    // int; larger ones belong in the clamping test below.
    EXPECT_EQ(c.value.asInt64(), static_cast<long long>(c.asInt));
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Text counts as true unless it is empty or one of the false words, so "x" is true and yet 0 as a
// number. Parsing takes the leading number, so "12abc" gives 12, and fractions are cut toward
// zero, so -2.75 gives -2. The float row expects "0.1", the shortest text for a float, although
// the same value widened to double is about 0.100000001. Data gives its bytes as text but is never
// parsed: "42" stays 0.
INSTANTIATE_TEST_SUITE_P(
    Conversions, VariantScalar,
    ::testing::Values(
        ScalarCase{"null", Variant(), false, 0, 0, ""},
        ScalarCase{"true", Variant(true), true, 1, 1, "true"},
        ScalarCase{"false", Variant(false), false, 0, 0, "false"},
        ScalarCase{"int", Variant(12), true, 12, 12, "12"},
        ScalarCase{"negative", Variant(-7), true, -7, -7, "-7"},
        ScalarCase{"zero", Variant(0), false, 0, 0, "0"},
        ScalarCase{"doubleTruncates", Variant(2.75), true, 2, 2.75, "2.75"},
        ScalarCase{"negativeDoubleTowardZero", Variant(-2.75), true, -2, -2.75, "-2.75"},
        ScalarCase{"doubleShortest", Variant(0.1), true, 0, 0.1, "0.1"},
        ScalarCase{"floatShortest", Variant(0.1f), true, 0, 0.1f, "0.1"},
        ScalarCase{"text12", Variant("12"), true, 12, 12, "12"},
        ScalarCase{"textLeadingNumber", Variant("12abc"), true, 12, 12, "12abc"},
        ScalarCase{"textBlanksAndSign", Variant(" +5"), true, 5, 5, " +5"},
        ScalarCase{"textFraction", Variant("3.9"), true, 3, 3.9, "3.9"},
        ScalarCase{"textExponent", Variant("1e3"), true, 1000, 1000, "1e3"},
        ScalarCase{"textNotANumber", Variant("x"), true, 0, 0, "x"},
        ScalarCase{"textZero", Variant("0"), false, 0, 0, "0"},
        ScalarCase{"textFalse", Variant("False"), false, 0, 0, "False"},
        ScalarCase{"textNo", Variant("no"), false, 0, 0, "no"},
        ScalarCase{"textEmpty", Variant(""), false, 0, 0, ""},
        ScalarCase{"vector", Variant(VariantVector{Variant(1)}), false, 0, 0, ""},
        ScalarCase{"map", Variant(VariantMap{{"a", Variant(1)}}), false, 0, 0, ""},
        ScalarCase{"intMap", Variant(VariantIntMap{{1, Variant(1)}}), false, 0, 0, ""},
        ScalarCase{"data", Variant::fromData({'4', '2'}), false, 0, 0, "42"}));

TEST(Variant, IntegersBeyondIntClampAndKeepTheirSixtyFourBits) {
    const long long big = 5'000'000'000LL;
    EXPECT_EQ(Variant(big).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Variant(-big).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Variant(big).asInt64(), big);
    // The number is 2^53 + 1. Parsing the text by way of a double would round it to
    // 9007199254740992, so integer text needs its own path.
    EXPECT_EQ(Variant("9007199254740993").asInt64(), 9007199254740993LL);  // not exact as a double
    EXPECT_EQ(Variant(1e300).asInt64(), std::numeric_limits<long long>::max());
    EXPECT_EQ(Variant(std::nan("")).asInt(), 0);
    // As a signed 32-bit number this would wrap to -294967296; the unsigned value has to be
    // widened first.
    EXPECT_EQ(Variant(4000000000u).asInt64(), 4000000000LL);
}

TEST(Variant, ContainerAccessorsGiveEmptyForOtherKindsAndConvertWhenMutable) {
    const Variant text("abc");
    EXPECT_TRUE(text.asVariantVector().empty());
    EXPECT_TRUE(text.asVariantMap().empty());
    EXPECT_TRUE(text.asIntMap().empty());
    EXPECT_TRUE(text.asData().empty());
    EXPECT_TRUE(Variant(VariantVector{Variant(1)}).asVariantMap().empty());

    Variant value(5);
    // Mutable access to a container kind the value does not hold replaces the value: the 5 gives
    // way to an empty map, and the reference returned writes into the Variant itself. Asking for a
    // vector below drops the map in the same way.
    value.asVariantMap()["k"] = Variant("v");
    EXPECT_EQ(value.getType(), Variant::Type::Map);
    EXPECT_EQ(value.asVariantMap().at("k").asString(), "v");
    value.asVariantVector().push_back(Variant(1));
    EXPECT_EQ(value.getType(), Variant::Type::Vector);
    EXPECT_EQ(value.asVariantVector().size(), 1u);
}

TEST(Variant, CopiesAreDeepAndMovesLeaveNull) {
    Variant original(VariantMap{{"list", Variant(VariantVector{Variant(1), Variant("two")})}});
    Variant copy = original;
    // The change is made two levels down, so a copy that shared its nested vector would show up as
    // a third element in the original.
    copy.asVariantMap()["list"].asVariantVector().push_back(Variant(3));
    EXPECT_EQ(original.asVariantMap().at("list").asVariantVector().size(), 2u);
    EXPECT_EQ(copy.asVariantMap().at("list").asVariantVector().size(), 3u);

    Variant moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): moved-from state is specified
    EXPECT_EQ(moved.asVariantMap().at("list").asVariantVector().size(), 3u);
}

TEST(Variant, AssigningAPartOfItselfKeepsThePart) {
    Variant tree(VariantMap{{"child", Variant(VariantVector{Variant("kept")})}});
    // The right side refers into the map that this assignment replaces. The child has to be taken
    // out before the old map is destroyed, or it would be read after its memory is gone.
    tree = tree.asVariantMap().at("child");
    ASSERT_EQ(tree.getType(), Variant::Type::Vector);
    EXPECT_EQ(tree.asVariantVector().at(0).asString(), "kept");

    Variant other(VariantVector{Variant(VariantMap{{"x", Variant(1)}})});
    // The same hazard with a move: the source is an element of the vector that its own target is
    // about to let go.
    other = std::move(other.asVariantVector()[0]);
    EXPECT_EQ(other.asVariantMap().at("x").asInt(), 1);
}

// Integers, floats and doubles compare across kinds by value. Otherwise a different kind means
// unequal, even for two empty containers or for data and text with the same bytes.
TEST(Variant, EqualityComparesKindsAndValues) {
    EXPECT_EQ(Variant(), Variant::Null);
    EXPECT_EQ(Variant(2), Variant(2.0));  // numbers compare by value
    EXPECT_EQ(Variant(1.5f), Variant(1.5));
    EXPECT_NE(Variant(2), Variant("2"));
    EXPECT_NE(Variant(true), Variant(1));
    EXPECT_NE(Variant(), Variant(""));
    EXPECT_NE(Variant(VariantVector{}), Variant(VariantMap{}));
    EXPECT_EQ(Variant(VariantMap{{"a", Variant(VariantVector{Variant(1)})}}),
              Variant(VariantMap{{"a", Variant(VariantVector{Variant(1)})}}));
    EXPECT_NE(Variant(VariantMap{{"a", Variant(1)}}), Variant(VariantMap{{"a", Variant(2)}}));
    EXPECT_EQ(Variant::fromData({1, 2}), Variant::fromData({1, 2}));
    EXPECT_NE(Variant::fromData({1, 2}), Variant("\x01\x02"));
}

TEST(Variant, ValueForKeyGivesNullForAnAbsentKey) {
    // The map is const, so the lookup cannot insert the key it misses, as operator[] would.
    const VariantMap map{{"present", Variant(3)}};
    EXPECT_EQ(eng::valueForKey(map, "present").asInt(), 3);
    EXPECT_TRUE(eng::valueForKey(map, "absent").isNull());
}

}  // namespace
