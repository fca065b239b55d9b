// Finalisation: fanout, wire loads, delays, usage and violation counts.
#include "design.h"
#include "finalize.h"
#include "map.h"
#include "unit_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The comma operator runs the four resets left to right before every test; the tests below read
// gates[0], gates[1] and the global counts as if only their own gates and cells exist, so skipping
// any reset would let an earlier test's design leak in.
class finalize : public testing::Test {
protected:
    void SetUp() override { init_mapping(), encode_lib(), rst_new_inst(), lib_rst(); }
};

// wire_cap as printed: fanout x 0.002 x the slope of the first of the bounds
// 0, 1, 2, 3, 5, 8, 12, 16, 20 at or above the fanout (slopes 0, 1, 1.2, 1.5,
// 2, 2.5, 3, 3.5, 4; 5 beyond). A fanout just above a bound takes the next
// step's slope.
struct WIRE_CASE { int sinks; bool output; int fanout; double wire_cap; };
// Each case is named by its expected fanout in failure output, matching the suite's generated
// names.
void PrintTo(const WIRE_CASE& c, std::ostream* os) { *os << c.fanout; }
class wire_cap : public finalize, public testing::WithParamInterface<WIRE_CASE> {};

// One BUF cell and a net n that c.sinks buffers read; for fanout 9 the first bound at or above 9
// is 12, slope 3, so wire_cap is 9 x 0.002 x 3 = 0.054.
TEST_P(wire_cap, follows_the_slope_table)
{
    const WIRE_CASE& c = GetParam();
    add_cell("BUF", "buf", {});
    insert_inputs("n");  // a primary input gets nothing extra
    // Being a primary output adds one to the fanout, so 20 readers plus the output give fanout 21,
    // beyond every bound: 21 x 0.002 x 5 = 0.21.
    if (c.output)
        insert_outputs("n");
    // Each unnamed buffer drives a net of its own, so only n's fanout grows.
    for (int i = 0; i < c.sinks; ++i)
        add_gate("BUF", "(empty)", "n", "o" + std::to_string(i));
    // Fanout and wire_cap are only filled in here; before this call the net has neither.
    finalize_design();
    EXPECT_EQ(nets.at("n")->fanout, c.fanout);
    EXPECT_EQ(nets.at("n")->wire_cap, c.wire_cap);
}

// The literals are the exact double products, compared with EXPECT_EQ, so 2 x 0.002 x 1.2 must
// read 0.0047999999999999996.
INSTANTIATE_TEST_SUITE_P(finalize, wire_cap, testing::Values(
    WIRE_CASE{0, false, 0, 0.0}, WIRE_CASE{0, true, 1, 0.002},
    WIRE_CASE{2, false, 2, 0.0047999999999999996}, WIRE_CASE{3, false, 3, 0.0090000000000000011},
    WIRE_CASE{4, false, 4, 0.016}, WIRE_CASE{5, false, 5, 0.02},
    WIRE_CASE{6, false, 6, 0.029999999999999999}, WIRE_CASE{8, false, 8, 0.040000000000000001},
    WIRE_CASE{9, false, 9, 0.053999999999999999}, WIRE_CASE{12, false, 12, 0.072000000000000008},
    WIRE_CASE{13, false, 13, 0.090999999999999998}, WIRE_CASE{16, false, 16, 0.112},
    WIRE_CASE{17, false, 17, 0.13600000000000001}, WIRE_CASE{20, false, 20, 0.16},
    WIRE_CASE{20, true, 21, 0.20999999999999999}),
    [](const auto& info) { return "fanout_" + std::to_string(info.param.fanout); });

TEST_F(finalize, delay_is_intercept_plus_slope_times_load)
{
    // The trace below shows data_2_f acting as the intercept, data_1_f as the slope and data_5_f
    // as each input pin's load.
    add_cell("DRV", "not", {{"data_1_f", 0.8}, {"data_2_f", 1.5}, {"data_5_f", 0.02}});
    add_cell("BARE", "not", {});
    add_gate("DRV", "g1", "x", "n");
    add_gate("DRV", "g2", "n", "p");
    add_gate("DRV", "g3", "n", "q");
    add_gate("BARE", "g4", "x", "r");
    finalize_design();
    // Load: wire 2 x 0.002 x 1.2 and two pins of 0.02.
    EXPECT_EQ(gates[0]->delay, 1.5358400000000001);
    // Nothing reads p and it is no output, so the load is zero and only the intercept remains.
    EXPECT_EQ(gates[1]->delay, 1.5);
    // A cell with no data entries gives zero for both terms.
    EXPECT_EQ(gates[3]->delay, 0.0);
}

// A primary output alone loads its net with 1 * (0.002 * 1.0).
struct MAXC_CASE { const char* name; bool has_max; double max; bool output; int count; };
void PrintTo(const MAXC_CASE& c, std::ostream* os) { *os << c.name; }
class max_load : public finalize, public testing::WithParamInterface<MAXC_CASE> {};

TEST_P(max_load, counts_only_loads_above_the_limit)
{
    const MAXC_CASE& c = GetParam();
    // data_7_f is the limit; without it a load of 0.002 still counts, and no load does not, so a
    // missing limit acts like zero under a strict comparison.
    c.has_max ? add_cell("C", "not", {{"data_7_f", c.max}}) : add_cell("C", "not", {});
    if (c.output)
        insert_outputs("y");
    add_gate("C", "g1", "a", "y");
    finalize_design();
    EXPECT_EQ(over_max_capacitance_cnt, c.count);
}

// "equal" shows a load exactly at the limit is not counted.
INSTANTIATE_TEST_SUITE_P(finalize, max_load, testing::Values(
    MAXC_CASE{"equal", true, 0.002, true, 0}, MAXC_CASE{"above", true, 0.0019, true, 1},
    MAXC_CASE{"no_max_with_load", false, 0.0, true, 1},
    MAXC_CASE{"no_max_no_load", false, 0.0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(finalize, counts_gates_by_cell_and_type)
{
    add_cell("INV", "not", {});
    add_cell("INV2", "not", {});
    // A cell with no cell_type is counted under the empty type name.
    add_cell("X", nullptr, {{"data_1_f", 1.0}, {"data_2_f", 1.0}});
    add_gate("INV", "g1", "a", "b");
    add_gate("INV2", "g2", "b", "c");
    // The port list is built before create_instance, so g3 takes only pin A on net c.
    insert_port_list_by_name("A", "c");  // no Y: no delay, no load test
    create_instance("X", "g3");
    finalize_design();
    EXPECT_EQ(gate_count, 3);
    EXPECT_EQ(cell_used, (std::map<std::string, int>{{"INV", 1}, {"INV2", 1}, {"X", 1}}));
    EXPECT_EQ(cell_type_used, (std::map<std::string, int>{{"", 1}, {"not", 2}}));
    EXPECT_EQ(gates[2]->delay, 0.0);
    // g1 and g2 have no limit and each drives a net with wire load 0.002 (one reader), so both
    // count; g3 has no output and is not tested.
    EXPECT_EQ(over_max_capacitance_cnt, 2);
}

} // namespace
