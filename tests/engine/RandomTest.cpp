/*
 * Checks the engine's random numbers for repeatability, range and spread. The functions under test
 * draw from one shared generator, so each test seeds it first and does not depend on what ran
 * before. With fixed seeds the statistical checks do not flicker between runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) values.push_back(eng::randomInt(0, 1000));
        // Brings the float path into the comparison as well; scaled by a million, the value keeps
        // about six decimals as an integer.
        values.push_back(static_cast<int>(eng::randomFloat() * 1e6f));
        return values;
    };
    eng::seedRandom(1234);
    const auto first = draw();
    eng::seedRandom(1234);
    EXPECT_EQ(draw(), first);
    eng::seedRandom(4321);
    EXPECT_NE(draw(), first);
}

TEST(Random, IntegersCoverTheClosedRangeEvenly) {
    eng::seedRandom(7);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) ++counts[eng::randomInt(-2, 3)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 3);
    // 6000 draws over six values give about 1000 each, and 150 is roughly five standard
    // deviations.
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
}

TEST(Random, DegenerateAndExtremeRanges) {
    eng::seedRandom(9);
    EXPECT_EQ(eng::randomInt(5, 5), 5);
    EXPECT_EQ(eng::randomInt(5, 1), 5);  // hi < lo gives lo
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // With a 32-bit int this range holds 2^32 values, so a width computed as hi - lo + 1 in
        // int would overflow.
        const int value = eng::randomInt(lo, hi);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, FloatsStayInTheHalfOpenUnitInterval) {
    eng::seedRandom(11);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float value = eng::randomFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
