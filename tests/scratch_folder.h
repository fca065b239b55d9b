// A folder of each test's own for the files it writes: made with mkdtemp, so
// that two runs of the suite on one machine never share one (nor pass on each
// other's files), and removed once the test is over.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class scratch_test : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& ch : name)
            if (ch == '/')
                ch = '_';
        std::string path = testing::TempDir() + name + ".XXXXXX";  // mkdtemp fills in the X
        ASSERT_NE(mkdtemp(path.data()), nullptr) << "mkdtemp " << path;
        scratch = path;
    }
    // Also runs after a failed SetUp; a death test's child never gets here.
    void TearDown() override
    {
        if (!scratch.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        }
    }
    std::string scratch;  // empty until SetUp has made it
};
