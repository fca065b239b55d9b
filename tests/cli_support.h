// End-to-end test support: one record per program run, the run itself in a
// folder of its own (safe under ctest -j and two runs of the suite at once),
// and the cell library the cases share.
#pragma once
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct CLI_CASE {
    const char* name;
    const char* program;
    const char* args;
    std::string library;  // written as lib.json
    std::string netlist;  // written as net.v
    int status;
    std::string out;
    std::string err;
    std::string file;  // out.txt as left behind, "(none)" when it was never created
    const char* setup = "";    // shell commands run first in the folder, ending in "&&"
    const char* streams = "";  // redirections after the captures, such as ">&-"
};

// Why a case run after `setup` cannot run in this build, or null. ctest shows
// a skipped test's name but never its output, so PrintTo adds the reason to
// the name.
inline const char* skip_reason([[maybe_unused]] const char* setup)
{
#ifdef ADDRESS_SANITIZER
    if (std::string(setup).starts_with("ulimit -v"))
        return "AddressSanitizer reserves more address space than any ulimit -v allows";
#endif
    return nullptr;
}

inline void PrintTo(const CLI_CASE& c, std::ostream* os)
{
    *os << c.name;
    if (const char* why = skip_reason(c.setup))
        *os << ", skipped: " << why;
}

inline std::string case_name(const testing::TestParamInfo<CLI_CASE>& info)
{
    return info.param.name;
}

inline void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "(none)";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// A netlist with the primary input a and the primary output y.
inline std::string design(const std::string& module, const std::string& body)
{
    return "module " + module + " (a, y);\ninput a;\noutput y;\n" + body + "endmodule\n";
}

constexpr const char* files = "-library lib.json -netlist net.v -output out.txt";

// Delay slope 0.0 everywhere, so a gate's delay is its intrinsic delay exactly;
// input capacitance 0.0, so an output load is the wire load alone.
inline const std::string cells = R"({
  "information": {
    "cell_num": "10", "attribute_num": "9",
    "attributes": ["cell_name", "cell_type", "a_f", "b_f", "pd_i",
                   "cell_leakage_power_f", "capacitance_f", "area_f", "max_capacitance_f"]
  },
  "cells": [
{"cell_name": "B8", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "8.0", "data_3_i": "1",
 "data_4_f": "0.5", "data_5_f": "0.0", "data_6_f": "2.0", "data_7_f": "1.0"},
{"cell_name": "B8P", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "8.000001", "data_3_i": "1",
 "data_4_f": "0.5", "data_5_f": "0.0", "data_6_f": "2.0", "data_7_f": "1.0"},
{"cell_name": "B10", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "10.0", "data_3_i": "1",
 "data_4_f": "0.5", "data_5_f": "0.0", "data_6_f": "2.0", "data_7_f": "1.0"},
{"cell_name": "B10P", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "10.000001",
 "data_3_i": "1", "data_4_f": "0.5", "data_5_f": "0.0", "data_6_f": "2.0", "data_7_f": "1.0"},
{"cell_name": "INV", "cell_type": "not", "data_1_f": "0.0", "data_2_f": "1.0", "data_3_i": "2",
 "data_4_f": "1.0", "data_5_f": "0.0", "data_6_f": "4.0", "data_7_f": "1.0"},
{"cell_name": "Z", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "0.0", "data_3_i": "1",
 "data_4_f": "0.0", "data_5_f": "0.0", "data_6_f": "0.0", "data_7_f": "1.0"},
{"cell_name": "P2", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "1.0", "data_3_i": "1",
 "data_4_f": "2.0", "data_5_f": "0.0", "data_6_f": "1.0", "data_7_f": "1.0"},
{"cell_name": "P15", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "1.0", "data_3_i": "1",
 "data_4_f": "1.5", "data_5_f": "0.0", "data_6_f": "1.0", "data_7_f": "1.0"},
{"cell_name": "TINY", "cell_type": "buf", "data_1_f": "0.0", "data_2_f": "1.0", "data_3_i": "2",
 "data_4_f": "0.5", "data_5_f": "0.0", "data_6_f": "1.0", "data_7_f": "0.001"},
{"cell_name": "XYZ", "cell_type": "xyz", "data_1_f": "0.0", "data_2_f": "1.0", "data_3_i": "1",
 "data_4_f": "0.5", "data_5_f": "0.0", "data_6_f": "1.0", "data_7_f": "1.0"}
  ]
}
)";

// Runs the case's program in `dir`, a folder of the test's own, and compares
// everything it leaves.
inline void run_cli_case(const CLI_CASE& c, const std::string& dir)
{
    if (const char* why = skip_reason(c.setup))
        GTEST_SKIP() << why;
    write_file(dir + "/lib.json", c.library);
    write_file(dir + "/net.v", c.netlist);
    const std::string cmd = "cd '" + dir + "' && " + c.setup + " '" + c.program + "' " + c.args +
                            " >stdout 2>stderr " + c.streams;
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    EXPECT_EQ(read_file(dir + "/stdout"), c.out);
    EXPECT_EQ(read_file(dir + "/stderr"), c.err);
    EXPECT_EQ(read_file(dir + "/out.txt"), c.file);
}

class cli_run : public scratch_test, public testing::WithParamInterface<CLI_CASE> {
protected:
    void run_case() const { run_cli_case(GetParam(), scratch); }
};
