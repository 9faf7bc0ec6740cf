#include <gtest/gtest.h>

#include <set>

#include "engine/storage/Files.h"
#include "quiz/DatabaseManager.h"
#include "quiz/LookalikeTable.h"
#include "tests/support/SavedFileLocations.h"

namespace {

// The shipped table, found the way the game finds it.
class LookalikeTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
        eng::Files::instance().setSearchPaths({"sd", "sd/data"});
    }

    static std::set<int> countryIds() {
        std::set<int> ids;
        for (const auto& database : DatabaseManager::gameDatabaseFiles()) {
            for (const eng::Variant& record :
                 eng::Files::instance().readVariantVector(database.file)) {
                ids.insert(eng::valueForKey(record.asVariantMap(), "id").asInt());
            }
        }
        return ids;
    }

    SavedFileLocations savedFiles_;
};

TEST_F(LookalikeTableTest, EveryFlagHasLookalikesThatAreOtherCountries) {
    LookalikeTable table;
    ASSERT_TRUE(table.load());
    const std::set<int> ids = countryIds();
    ASSERT_EQ(ids.size(), 197u);
    // With the lookups below, equal sizes also rule out table rows for ids that no database has.
    EXPECT_EQ(table.size(), ids.size());
    for (int id : ids) {
        const auto& near = table.lookalikesOf(id);
        ASSERT_GE(near.size(), 3u) << "country " << id;
        // Starting at 0 makes the first comparison reject a negative distance. Equal distances
        // pass.
        double previous = 0;
        for (const auto& neighbour : near) {
            EXPECT_NE(neighbour.id, id);
            EXPECT_TRUE(ids.count(neighbour.id)) << neighbour.id;
            EXPECT_GE(neighbour.distance, previous) << "nearest first, for " << id;
            previous = neighbour.distance;
        }
    }
}

TEST_F(LookalikeTableTest, LookalikesAreMostlyMutual) {
    LookalikeTable table;
    ASSERT_TRUE(table.load());
    int pairs = 0;
    int mutual = 0;
    for (int id : countryIds()) {
        for (const auto& neighbour : table.lookalikesOf(id)) {
            ++pairs;
            // Pairs are counted in one direction: if A lists B and B lists A, both pairs and
            // mutual grow by 2, and if only A lists B, pairs alone grows by 1.
            for (const auto& back : table.lookalikesOf(neighbour.id)) mutual += back.id == id;
        }
    }
    // The distance is symmetric; only the cut after the nearest few makes some pairs one-sided.
    EXPECT_GT(mutual, pairs / 2) << mutual << " of " << pairs;
}

TEST_F(LookalikeTableTest, KnownConfusionsAreNearest) {
    LookalikeTable table;
    ASSERT_TRUE(table.load());
    // Ids of the stable table: Chad 169 / Romania 147, Indonesia 76 / Monaco 109,
    // Ireland 77 / Ivory Coast 34, Australia 10 / New Zealand 134.
    const std::pair<int, int> pairs[] = {{169, 147}, {76, 109}, {77, 34}, {10, 134}};
    for (const auto& [a, b] : pairs) {
        ASSERT_FALSE(table.lookalikesOf(a).empty()) << a;
        EXPECT_EQ(table.lookalikesOf(a).front().id, b) << a;
        EXPECT_EQ(table.lookalikesOf(b).front().id, a) << b;
    }
}

TEST_F(LookalikeTableTest, FamiliesThatLookAlikeInOtherColoursAreNeighbours) {
    LookalikeTable table;
    ASSERT_TRUE(table.load());
    const auto near = [&](int id) {
        std::set<int> ids;
        for (const auto& neighbour : table.lookalikesOf(id)) ids.insert(neighbour.id);
        return ids;
    };
    // Ids of the stable table. The Nordic crosses: Denmark 46, Finland 56, Iceland 82,
    // Norway 131, Sweden 155. Each has another among its look-alikes, and the five are linked.
    const std::set<int> nordic{46, 56, 82, 131, 155};
    std::set<int> linked{46};
    for (std::size_t round = 0; round < nordic.size(); ++round) {
        for (int id : nordic) {
            std::set<int> others;
            for (int n : near(id)) {
                if (nordic.count(n)) others.insert(n);
            }
            EXPECT_FALSE(others.empty()) << id;
            if (linked.count(id)) linked.insert(others.begin(), others.end());
            for (int n : others) {
                if (linked.count(n)) linked.insert(id);
            }
        }
    }
    EXPECT_EQ(linked, nordic);
    // Iceland and Norway: the same cross with field and cross in exchanged colours.
    EXPECT_EQ(table.lookalikesOf(82).front().id, 131);
    // Cameroon 36 among the vertical tricolours of Senegal 161, Mali 115, Guinea 66.
    for (int id : {161, 115, 66}) EXPECT_TRUE(near(36).count(id)) << id;
    // Thailand 171 and Costa Rica 39: five stripes, the middle one wide.
    EXPECT_EQ(table.lookalikesOf(171).front().id, 39);
    EXPECT_EQ(table.lookalikesOf(39).front().id, 171);
}

TEST(LookalikeTableReadTest, BadEntriesAreSkipped) {
    eng::VariantMap self{{"id", 5}, {"distance", 0.0}};
    eng::VariantMap good{{"id", 7}, {"distance", 3.5}};
    eng::VariantMap text{{"id", "x"}, {"distance", 1.0}};
    // Under key 5 the flag itself and the text id drop out, which leaves only 7. The key "nope" is
    // no number and key 8 holds no list, so the table ends with one row.
    eng::VariantMap map{{"5", eng::VariantVector{self, text, good}},
                        {"nope", eng::VariantVector{good}},
                        {"8", eng::Variant("not a list")}};
    LookalikeTable table;
    table.loadFromMap(map);
    ASSERT_EQ(table.lookalikesOf(5).size(), 1u);
    EXPECT_EQ(table.lookalikesOf(5)[0].id, 7);
    EXPECT_DOUBLE_EQ(table.lookalikesOf(5)[0].distance, 3.5);
    EXPECT_TRUE(table.lookalikesOf(8).empty());
    EXPECT_EQ(table.size(), 1u);
    EXPECT_FALSE(table.load("data/no-such-table.plist"));
}

}  // namespace
