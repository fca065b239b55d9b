// The name index behind net and instance look-ups: names that share their
// first eight bytes, names of exactly eight, the empty name, and growth.
#include "name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(name_index, finds_every_name_it_recorded_and_no_other)
{
    // Numbers that start at one slot (n7, n007), names of digits only, and
    // numbers too long to add.
    const std::vector<std::string> names = {"", "a", "abcdefgh", "abcdefgh1", "abcdefgh2",
                                            "abcdefghij_long_name", "abcdefgi", "A", "n7",
                                            "n007", "n0007", "123", "0123",
                                            "x1234567890123456789", "9999999999999999999999"};
    static std::vector<std::string> stored;
    NAME_INDEX index;
    const NAME_AT name_at = [](std::size_t position) -> std::string_view {
        return stored[position];
    };
    // Enough names to grow the index several times past its first size.
    for (int i = 0; i < 5000; ++i)
        stored.push_back("net" + std::to_string(i) + (i % 3 ? "" : "_with_a_long_tail"));
    stored.insert(stored.end(), names.begin(), names.end());
    // Short names that differ in one byte only, at each place of each length.
    for (std::size_t length = 1; length < 8; ++length)
        for (std::size_t at = 0; at < length; ++at) {
            std::string name = std::string("zyxwvut").substr(0, length);
            name[at] = '#';
            stored.push_back(name);
        }
    stored.push_back(std::string("ab\0", 3));
    stored.push_back(std::string("ab", 2));
    for (std::size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(index_entry(index, stored[i], i, name_at).position, i) << stored[i];
    for (std::size_t i = 0; i < stored.size(); ++i) {
        std::size_t position = 0;
        ASSERT_TRUE(index_find(index, stored[i], name_at, position)) << stored[i];
        EXPECT_EQ(position, i);
        EXPECT_EQ(index_entry(index, stored[i], stored.size(), name_at).position, i);
    }
    std::size_t position = 0;
    for (const char* absent : {"abcdefgh3", "abcdefg", "net5000", "net3", "abcdefghij_long_namf",
                               "zyxwvut", "zyx", "$", "n07", "1234567890123456789"})
        EXPECT_FALSE(index_find(index, absent, name_at, position)) << absent;
}

// Names crafted against the probe: numbers 2^28 apart share a start and
// their first eight bytes; so do numbers of up to eighteen digits with more
// leading zeros, which stay names of their own. Each row fills the table to
// the three quarters at which it grows, the fullest it gets: probes that
// meet a taken first group, or many, still reach a free slot, and look-ups
// of absent names end there.
struct FLOOD_CASE {
    const char* name;
    std::string (*name_of)(std::size_t i);
    std::size_t count;
};
void PrintTo(const FLOOD_CASE& c, std::ostream* os) { *os << c.name; }
class name_index_flood : public testing::TestWithParam<FLOOD_CASE> {};

TEST_P(name_index_flood, costs_a_few_slots_and_the_sought_name_s_record)
{
    static std::vector<std::string> stored;
    static std::size_t compared = 0;
    const NAME_AT name_at = [](std::size_t position) -> std::string_view {
        return ++compared, stored[position];
    };
    const FLOOD_CASE& c = GetParam();
    stored.clear(), compared = 0;
    NAME_INDEX index;
    std::size_t misplaced = 0, found = 0, visited = 0, missed_visits = 0;
    for (std::size_t i = 0; i < c.count; ++i) {
        stored.push_back(c.name_of(i));
        misplaced += index_entry(index, stored[i], i, name_at).position != i;
    }
    EXPECT_EQ(index.slots.size() * 3, c.count * 4);
    for (std::size_t i = 0, position = 0; i < c.count; ++i)
        found += index_find(index, stored[i], name_at, position, &visited) && position == i;
    for (std::size_t i = c.count, position = 0; i < 2 * c.count; ++i)
        found += index_find(index, c.name_of(i), name_at, position, &missed_visits);
    EXPECT_EQ(misplaced, 0u);
    EXPECT_EQ(found, c.count);
    // Each found name's own record, and hardly another: heads tell names apart.
    EXPECT_GE(compared, c.count);
    EXPECT_LE(compared, c.count + c.count / 1000);
    // On average two cache lines of slots for a name found, three for one absent.
    EXPECT_LE(visited, 8 * c.count);
    EXPECT_LE(missed_visits, 12 * c.count);
}

INSTANTIATE_TEST_SUITE_P(rows, name_index_flood, testing::Values(
    FLOOD_CASE{"numbers_2_to_the_28_apart",
               [](std::size_t i) { return "abcdefgh_" + std::to_string(5 + (i << 28)); }, 49152},
    FLOOD_CASE{"numbers_7_apart",
               [](std::size_t i) { return "abcdefgh_" + std::to_string(5 + 7 * i); }, 49152},
    FLOOD_CASE{"leading_zeros", [](std::size_t i) { return "net_wire_" + std::string(i, '0') + "7"; },
               768}),
    [](const auto& info) { return std::string(info.param.name); });

// A marked name keeps its mark and its position through the growth of the
// table, and the mark hides from neither look-up.
TEST(name_index, a_mark_stays_with_its_name)
{
    static std::vector<std::string> stored;
    const NAME_AT name_at = [](std::size_t position) -> std::string_view {
        return stored[position];
    };
    NAME_INDEX index;
    for (int i = 0; i < 3000; ++i) {
        stored.push_back(i % 2 ? "n" + std::to_string(i) : "long_name_" + std::to_string(i));
        NAME_ENTRY entry = index_entry(index, stored.back(), stored.size() - 1, name_at);
        if (i % 3 == 0)
            entry.slot->position |= name_mark;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const NAME_ENTRY entry = index_entry(index, stored[i], stored.size(), name_at);
        EXPECT_EQ(entry.position, i) << stored[i];
        EXPECT_EQ((entry.slot->position & name_mark) != 0, i % 3 == 0) << stored[i];
        std::size_t position = 0;
        EXPECT_TRUE(index_find(index, stored[i], name_at, position));
        EXPECT_EQ(position, i);
    }
}

} // namespace
