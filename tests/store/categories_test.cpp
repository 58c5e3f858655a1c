/*
 * Checks the lookups that tie a one-byte category code to its map, icon file and check box, and
 * the table of cities with their pictures and minimaps. The tests share no state and spell the
 * expected codes out by hand, so a code added or moved in the tables must be changed here too.
 */
#include "categories.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Categories, EveryCodeBelongsToOneMapAtMost)
{
    const std::set<int> world = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23};
    const std::set<int> island = {24, 25, 26, 27, 28, 29, 31};
    const std::set<int> city = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30};
    // Runs over all 256 byte values, so codes in none of the sets, such as 32 to 255, must be
    // refused by all three maps.
    for (int code = 0; code < 256; ++code) {
        const auto k = static_cast<std::uint8_t>(code);
        EXPECT_EQ(onWorldMap(k), world.count(code) == 1) << code;
        EXPECT_EQ(onIslandMap(k), island.count(code) == 1) << code;
        EXPECT_EQ(onCityMap(k), city.count(code) == 1) << code;
        // The sets are disjoint, so the sum is 0 or 1; a city code such as 10 gives 0 and must
        // have no category.
        EXPECT_EQ(findCategory(k) != nullptr, world.count(code) + island.count(code) == 1) << code;
        if (findCategory(k))
            EXPECT_EQ(findCategory(k)->view, onWorldMap(k) ? WorldView : IslandView) << code;
    }
    EXPECT_TRUE(isOwn(21) && isOwn(31) && !isOwn(30));
}

TEST(Categories, IslandTwinsShareTheWorldIcons)
{
    const std::pair<int, int> twins[] = {{24, 3}, {25, 8}, {26, 4}, {27, 5},
                                         {28, 6}, {29, 1}, {31, 21}};
    for (const auto &[island, world] : twins)
        EXPECT_EQ(findCategory(island)->kind, findCategory(world)->kind);
    std::set<int> worldKinds;
    for (const Category &k : categories())
        if (k.view == WorldView)
            worldKinds.insert(k.kind);
    EXPECT_EQ(worldKinds.size(), iconBaseNames().size()); // every world category its own icons
    EXPECT_EQ(findCategory(4)->checkBox, "CheckBox2");
    EXPECT_EQ(findCategory(23)->checkBox, "CheckBox16");
}

TEST(Categories, TableRunsInTheOrderOfTheBoxes)
{
    int previous = 0;
    for (const Category &k : categories()) {
        const int box =
            std::stoi(std::string(k.checkBox.substr(std::string_view("CheckBox").size())));
        // Compared as numbers, since as text "CheckBox16" would sort before "CheckBox2"; the
        // strict comparison also rejects a repeated box.
        EXPECT_GT(box, previous) << k.checkBox;
        previous = box;
    }
}

TEST(Categories, IconFileFollowsTheVisitedByte)
{
    EXPECT_EQ(iconFileName(4, 1), "ikona-city-v.bmp");
    EXPECT_EQ(iconFileName(26, 0), "ikona-city-uv.bmp");
    for (const std::uint8_t damaged : {2, 7, 255})
        EXPECT_EQ(iconFileName(9, damaged), "ikona-inn-uv.bmp") << int(damaged);
    EXPECT_EQ(iconFileName(30, 0), "");
}

TEST(Cities, PointAtTheirPicturesAndMinimaps)
{
    std::set<int> codes;
    for (const auto &m : cities()) {
        codes.insert(m.code);
        EXPECT_TRUE(onCityMap(m.code)) << m.caption;
        EXPECT_EQ(cityPicture(m.index).holder, m.picture);
        EXPECT_EQ(m.minimap, m.code == 30 ? IslandView : WorldView) << m.caption;
    }
    // The set drops duplicates, so 12 distinct codes that all pass onCityMap are exactly the 12
    // city codes.
    EXPECT_EQ(codes.size(), 12u);
    EXPECT_EQ(cityPicture(9).width, 810);
    EXPECT_EQ(cityPicture(9).height, 726);
}

} // namespace
