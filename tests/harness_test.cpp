// Self-test harness: the stored case replayed in a scratch working directory,
// the line-by-line comparison, and the repository's own stored case.
#include "main_test.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One-cell library whose library listing is exactly the text in listing below.
const char* const case_lib = R"({ "information": { "cell_num": "1", "attribute_num": "1",
  "attributes": ["a_f"] },
  "cells": [ { "cell_name": "INV", "cell_type": "not", "data_1_f": "0.5" } ] })";
// What the run prints for case_lib; the passing case stores it as the expected stdout.
const char* const listing =
    "lib info:\n***************************\n  cell_num: 1\n  attr_num: 1\n  attributes:\n"
    "    - a_f\n***************************\ncells:\n  INV:\n    - input_num: 1\n"
    "    - cell_name: INV\n    - cell_type: not\n    - data_1_f: 0.500000\n"
    "***************************\n";
// Summaries for a run of the one stored case, passed or failed.
const std::string passed = "Test Result:\n  Total :   1\n  Pass  :   1\n  Failed:   0\n";
const std::string failed = "Test Result:\n  Total :   1\n  Pass  :   0\n  Failed:   1\n";

// A null text leaves the file absent so missing-file paths run; binary mode keeps a "\r\n" as
// written, and the temporary stream is closed at the end of the statement, before anything reads
// the file.
void write_file(const std::string& path, const char* text)  // null: no file
{
    if (text)
        std::ofstream(path, std::ios::binary) << text;
}

// Flushing before capture keeps earlier buffered output out of the result, and flushing after
// makes sure all of run_test's printing is in it.
std::string run_captured()
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    run_test();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Each test works in a folder of its own and leaves the process where it was.
class harness : public scratch_test {
protected:
    // The base sets up scratch; a fatal failure there stops here, before the process changes into
    // a folder that may not exist.
    void SetUp() override
    {
        scratch_test::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // run_test looks for its case under testcase/case001 relative to the working directory, as
        // the expected messages show.
        std::filesystem::create_directories(scratch + "/testcase/case001");
        std::filesystem::current_path(scratch);
    }
    // The starting directory is restored before the base class's own teardown runs.
    void TearDown() override
    {
        std::filesystem::current_path(home);
        scratch_test::TearDown();
    }
    // Initialised when the fixture is constructed, before SetUp changes directory, so it holds the
    // starting directory.
    const std::filesystem::path home = std::filesystem::current_path();
};

// out is the whole expected stdout of the run, a std::string so the summary can be appended to
// each message.
struct HARNESS_CASE {
    const char* name;
    const char* lib;  // the three case files; null: missing
    const char* out_expect;
    const char* err_expect;
    std::string out;
};
void PrintTo(const HARNESS_CASE& c, std::ostream* os) { *os << c.name; }
class run_case : public harness, public testing::WithParamInterface<HARNESS_CASE> {};

TEST_P(run_case, prints_failures_then_the_summary)
{
    write_file("testcase/case001/lib1.json", GetParam().lib);
    write_file("testcase/case001/stdout_expect.out", GetParam().out_expect);
    write_file("testcase/case001/stderr_expect.out", GetParam().err_expect);
    EXPECT_EQ(run_captured(), GetParam().out);
}

// The stdout message has no space after "stdout:" while the stderr one does; a missing library
// ends the case before any comparison, and the run itself writes nothing to stderr, hence "Current
// : " in stderr_differs.
INSTANTIATE_TEST_SUITE_P(harness, run_case, testing::Values(
    HARNESS_CASE{"passing", case_lib, listing, "", passed},
    HARNESS_CASE{"stdout_differs", case_lib,
                 "lib info:\n***************************\n  cell_num: 9\n", "",
                 "Case001 stdout:Line 3 is different:\n  Expected:   cell_num: 9\n"
                 "  Current :   cell_num: 1\n" + failed},
    HARNESS_CASE{"stderr_differs", case_lib, listing, "warning\n",
                 "Case001 stderr: Line 1 is different:\n  Expected: warning\n  Current : \n" +
                     failed},
    HARNESS_CASE{"stdout_expect_missing", case_lib, nullptr, "",
                 "Case001 stdout:Can not open file1 'testcase/case001/stdout_expect.out' to "
                 "compare\n" + failed},
    HARNESS_CASE{"lib_missing", nullptr, listing, "",
                 "Case001: Can not open the lib file: 'testcase/case001/lib1.json'\n" + failed}),
    [](const auto& info) { return std::string(info.param.name); });

struct COMPARE_CASE {
    const char* name;
    const char* expected;
    const char* current;  // null: missing
    bool pass;
    const char* message;
};
void PrintTo(const COMPARE_CASE& c, std::ostream* os) { *os << c.name; }
class compare : public harness, public testing::WithParamInterface<COMPARE_CASE> {};

// compare_two_file yields a pass flag and a message, the message empty when the files match.
TEST_P(compare, compares_line_by_line)
{
    write_file("a.txt", GetParam().expected);
    write_file("b.txt", GetParam().current);
    EXPECT_EQ(compare_two_file("a.txt", "b.txt"), TEST_RESULT(GetParam().pass, GetParam().message));
}

// carriage_return shows a "\r" is kept and compared, and appears raw in the message.
INSTANTIATE_TEST_SUITE_P(harness, compare, testing::Values(
    COMPARE_CASE{"identical", "x\ny\n", "x\ny\n", true, ""},
    COMPARE_CASE{"both_empty", "", "", true, ""},
    // The exhausted side reads an empty line; an empty next line ends the walk.
    COMPARE_CASE{"longer_next_line_empty", "x\n", "x\n\nz\n", true, ""},
    COMPARE_CASE{"longer_current", "x\n", "x\nz\n", false,
                 "Line 2 is different:\n  Expected: \n  Current : z"},
    COMPARE_CASE{"longer_expected", "x\nz\n", "x\n", false,
                 "Line 2 is different:\n  Expected: z\n  Current : "},
    COMPARE_CASE{"carriage_return", "x\r\n", "x\n", false,
                 "Line 1 is different:\n  Expected: x\r\n  Current : x"},
    COMPARE_CASE{"current_missing", "x\n", nullptr, false,
                 "Can not open file2 'b.txt' to compare"}),
    [](const auto& info) { return std::string(info.param.name); });

// The side without a final newline must not read its last line twice.
TEST_F(harness, missing_final_newline_is_no_difference)
{
    // The result is checked in both argument orders, so either side may be the one without the
    // final newline.
    write_file("a.txt", "x\ny");
    write_file("b.txt", "x\ny\n");
    EXPECT_EQ(compare_two_file("a.txt", "b.txt"), TEST_RESULT(true, ""));
    EXPECT_EQ(compare_two_file("b.txt", "a.txt"), TEST_RESULT(true, ""));
}

// The stored case is copied out: the run writes its stdout.out and stderr.out
// beside it.
class harness_repository : public harness {};
TEST_F(harness_repository, stored_case_passes)
{
    // TESTCASE_DIR points at the repository's stored case; SetUp has already made the destination
    // folder, and the default copy options copy the files directly inside it.
    std::filesystem::copy(TESTCASE_DIR "/testcase/case001", "testcase/case001");
    EXPECT_EQ(run_captured(), passed);
}

} // namespace
