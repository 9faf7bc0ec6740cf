#include <gtest/gtest.h>

#include "engine/core/Types.h"

namespace {

using eng::Rect;

// The shared part of two rectangles, and nothing (zero size) where they only touch or lie apart,
// whichever way round they are asked.
TEST(RectTest, TheIntersectionIsTheSharedPartOrEmpty) {
    const struct {
        const char* what;
        Rect a, b, shared;
    } cases[] = {
        {"overlapping corners", {0, 0, 10, 10}, {5, 6, 10, 10}, {5, 6, 5, 4}},
        {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"the same", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"touching at a side", {0, 0, 10, 10}, {10, 0, 5, 10}, {}},
        {"apart sideways, overlapping in height", {0, 0, 10, 10}, {20, 2, 5, 5}, {}},
        {"apart vertically, overlapping in width", {0, 0, 10, 10}, {2, 20, 5, 5}, {}},
        {"an empty one", {0, 0, 10, 10}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.intersectionWith(c.b), c.shared);
        EXPECT_EQ(c.b.intersectionWith(c.a), c.shared);
    }
}

}  // namespace
