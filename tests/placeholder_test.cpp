/*
 * One test that passes whenever it runs: the binary builds and starts.
 */
#include <gtest/gtest.h>
TEST(placeholder, builds) { SUCCEED(); }
