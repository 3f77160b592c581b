// Golden-image checks: the back buffer compared pixel for pixel with tests/golden/NAME.png,
// with the actual picture and a difference picture written next to the build on a mismatch.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Where a failed comparison leaves NAME.actual.png and NAME.diff.png.
std::string golden_output_folder();
// Compares the back buffer with tests/golden/NAME.png. When the environment variable
// KELVANE_REGEN_GOLDENS is 1 the golden is written from the back buffer instead (the test
// helper's switch for scripts/regen-goldens.sh; the game itself reads no environment).
::testing::AssertionResult matches_golden(const char* name);
