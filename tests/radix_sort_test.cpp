// The in-place radix sort against std::sort, on keys that share bytes at
// every level of its recursion and around its comparison cut-off.
#include "radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace {

struct SORT_CASE {
    const char* name;
    std::size_t count;
    std::uint64_t mask;  // the key bits that vary
};
void PrintTo(const SORT_CASE& c, std::ostream* os) { *os << c.name; }
class radix_sort_keys : public testing::TestWithParam<SORT_CASE> {};

TEST_P(radix_sort_keys, orders_as_std_sort)
{
    const SORT_CASE& c = GetParam();
    std::mt19937_64 random(7);
    // Items carry a key and their first place, so that a lost or doubled
    // item shows even among equal keys.
    std::vector<std::pair<std::uint64_t, std::size_t>> items;
    for (std::size_t i = 0; i < c.count; ++i)
        items.emplace_back((random() & c.mask) | 0x5a00000000000000ull, i);
    auto expected = items;
    radix_sort(std::span(items), [](const auto& item) { return item.first; });
    const auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), by_key));
    std::sort(items.begin(), items.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(radix_sort, radix_sort_keys, testing::Values(
    SORT_CASE{"empty", 0, ~0ull},
    SORT_CASE{"under_the_cut_off", 63, ~0ull},
    SORT_CASE{"at_the_cut_off", 64, ~0ull},
    SORT_CASE{"all_equal", 5000, 0},
    SORT_CASE{"low_byte_only", 5000, 0xff},
    SORT_CASE{"high_and_low_bytes", 20000, 0x00ff0000000000ffull},
    SORT_CASE{"few_keys", 20000, 0x0101010101010101ull},
    SORT_CASE{"random", 100000, ~0ull}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
