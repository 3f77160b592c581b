// Known answers of the 1998 reference generator and the scaling of random_int.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/random.h"

namespace {

TEST(Random, ReferenceOutputsForSeed4357) {
  // The first outputs of the 1998 reference program for its default seed 4357.
  random_seed(4357U);
  const uint32_t expected[] = {3510405877U, 4290933890U, 2191955339U, 564929546U, 152112058U};
  for (uint32_t e : expected) EXPECT_EQ(random_next(), e);
}

TEST(Random, RandomIntTakesTheTopBitsOfTheProduct) {
  random_seed(4357U);
  // 3510405877 * 7 >> 32 = 5; 4290933890 * 7 >> 32 = 6; 2191955339 * 101 >> 32 = 51.
  EXPECT_EQ(random_int(6), 5);
  EXPECT_EQ(random_int(6), 6);
  EXPECT_EQ(random_int(100), 51);
  EXPECT_EQ(random_int(0), 0);
  random_seed(1U);
  for (int i = 0; i < 10000; ++i) {
    int32_t v = random_int(2147483647);
    ASSERT_GE(v, 0);
  }
}

}  // namespace
