/*
 * A table of order texts is run through the reordering function over a fixed list of seven names,
 * and the resulting lists are compared. The helper uses the name itself as the key to match, so
 * the expectations show nothing but the matching and moving.
 */
#include <gtest/gtest.h>

#include "menus/RemoteOrder.h"

namespace {

std::vector<std::string> ordered(const std::string& order) {
    const std::vector<std::string> modes = {"AsiaMultiple", "AsiaEasy", "AsiaSequential",
                                            "AsiaHard",     "AsiaTime", "AsiaFlashcards",
                                            "AsiaTable"};
    return RemoteOrder::apply(modes, order, [](const std::string& name) { return name; });
}

TEST(RemoteOrderTest, MovesTheFirstMatchOfEachElementToTheFront) {
    struct Case {
        std::string order;
        std::vector<std::string> expected;
    };
    // An empty order moves nothing, so this is the original list, reused wherever no change is
    // expected.
    const std::vector<std::string> catalogue = ordered("");
    const Case cases[] = {
        {"", catalogue},
        {"Time,Easy",
         {"AsiaTime", "AsiaEasy", "AsiaMultiple", "AsiaSequential", "AsiaHard", "AsiaFlashcards",
          "AsiaTable"}},
        {"Nothing", catalogue},  // an element that matches no mode
        {",,Table,",
         {"AsiaTable", "AsiaMultiple", "AsiaEasy", "AsiaSequential", "AsiaHard", "AsiaTime",
          "AsiaFlashcards"}},
        {"Asia,Asia", catalogue},  // each element takes the first remaining match
        {"Time,Time",
         {"AsiaTime", "AsiaMultiple", "AsiaEasy", "AsiaSequential", "AsiaHard", "AsiaFlashcards",
          "AsiaTable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // In "Asia,Asia" the first element takes AsiaMultiple and the second AsiaEasy, which
        // leaves the list as it was.
        EXPECT_EQ(ordered(c.order), c.expected);
    }
}

TEST(RemoteOrderTest, LooksAtTheFirstHundredElementsOnly) {
    std::string order;
    for (int i = 0; i < 100; ++i) order += "x,";
    // A hundred "x" elements come first, so "Table" is element 101 and is ignored.
    EXPECT_EQ(ordered(order + "Table")[0], "AsiaMultiple");
    EXPECT_EQ(ordered(order.substr(2) + "Table")[0], "AsiaTable");  // the hundredth still counts
}

}  // namespace
