// The repeated-name check: the first repeat in statement order, at its own
// line, including a statement begun but not yet recorded.
#include "instance_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

struct NAMES_CASE {
    const char* name;
    std::vector<std::pair<std::string, int>> recorded;  // name, line
    std::pair<std::string, int> pending;                 // begun last; none when empty
    std::string repeat;                                  // expected; none when empty
    int line;
};
void PrintTo(const NAMES_CASE& c, std::ostream* os) { *os << c.name; }
class instance_names : public testing::TestWithParam<NAMES_CASE> {};

TEST_P(instance_names, finds_the_first_repeat)
{
    const NAMES_CASE& c = GetParam();
    std::deque<std::string> gate_names;  // where the gates' names stay
    for (const auto& [name, line] : c.recorded) {
        begin_instance_name(name, line);
        record_instance_name(gate_names.emplace_back(name));
    }
    if (!c.pending.first.empty())
        begin_instance_name(c.pending.first, c.pending.second);
    const REPEATED_INSTANCE found = first_repeated_instance();
    EXPECT_EQ(found.found, !c.repeat.empty());
    EXPECT_EQ(found.name, c.repeat);
    EXPECT_EQ(found.line, c.line);
}

// Names of one probe start and one first eight bytes: their numbers differ
// by multiples of 2^28. The last repeats the 300th.
std::vector<std::pair<std::string, int>> shared_start()
{
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < 1000; ++i)
        names.emplace_back("abcdefgh_" + std::to_string(5 + (std::int64_t{i} << 28)), i + 1);
    names.emplace_back(names[299].first, 1001);
    return names;
}

INSTANTIATE_TEST_SUITE_P(check, instance_names, testing::Values(
    NAMES_CASE{"none", {{"g1", 1}, {"g2", 2}, {"g10", 2}}, {}, "", 0},
    NAMES_CASE{"earliest_of_two", {{"g5", 1}, {"g4", 2}, {"g4", 3}, {"g5", 3}}, {}, "g4", 3},
    // Memory ran out while the statement's gate was made.
    NAMES_CASE{"pending_repeat", {{"g1", 1}, {"g2", 2}}, {"g2", 5}, "g2", 5},
    NAMES_CASE{"pending_new_name", {{"g1", 1}, {"g2", 2}}, {"g3", 5}, "", 0},
    NAMES_CASE{"recorded_before_pending", {{"g1", 1}, {"g2", 2}, {"g2", 3}}, {"g1", 4}, "g2", 3},
    NAMES_CASE{"shared_start", shared_start(), {}, "abcdefgh_80262201349", 1001}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
