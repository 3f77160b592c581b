// The frame pacer on the virtual clock: slots anchored to the period's start, catching up
// after a slow frame without waiting, a late period not carried over, and the average.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_state.h"
#include "app/frame_pacer.h"
#include "media/clock.h"
#include "media/headless.h"

namespace {

constexpr int32_t T0 = 5000;

class FramePacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless_reset();
    headless_set_clock_ms(T0);
    reset_frame_pacer();
  }
  // Runs one frame that works for work_ms, paces it, and returns the clock after pacing.
  int32_t frame(int32_t work_ms) {
    clock_sleep_ms(work_ms);
    pace_frame();
    return clock_ms();
  }
};

TEST_F(FramePacerTest, FramesEndOnTheSlotsOfTheFirstPeriod) {
  std::vector<int32_t> ends;
  for (int i = 0; i < 8; ++i) ends.push_back(frame(0) - T0);
  // The first call does not wait; then slots 16, 33, 50, 66, 83, 100, 116 ms after the start.
  EXPECT_EQ(ends, (std::vector<int32_t>{0, 16, 33, 50, 66, 83, 100, 116}));
}

TEST_F(FramePacerTest, PeriodClosesExactlyOneSecondAfterItBegan) {
  for (int i = 0; i < 60; ++i) frame(0);
  EXPECT_EQ(clock_ms() - T0, 983);
  EXPECT_EQ(frame(0) - T0, 1000);  // slot 0 of the next period
  EXPECT_EQ(frame(0) - T0, 1016);
}

TEST_F(FramePacerTest, FirstAverageComesAfterSixtyFrames) {
  for (int i = 0; i < 59; ++i) frame(0);
  EXPECT_EQ(app_state.pacer.fps_average_frame_ms, 0.0);
  frame(0);
  // The very first frame has no duration of its own: 983 ms over 60 entries.
  EXPECT_DOUBLE_EQ(app_state.pacer.fps_average_frame_ms, 983.0 / 60.0);
  for (int i = 0; i < 60; ++i) frame(0);
  EXPECT_DOUBLE_EQ(app_state.pacer.fps_average_frame_ms, 1000.0 / 60.0);
}

TEST_F(FramePacerTest, SlowFrameIsCaughtUpWithoutWaiting) {
  for (int i = 0; i < 4; ++i) frame(0);  // slots 0..3 end at 0, 16, 33, 50
  EXPECT_EQ(frame(100) - T0, 150);      // slot 4 (66) is long past
  std::vector<int32_t> ends;
  for (int i = 0; i < 6; ++i) ends.push_back(frame(0) - T0);
  // Slots 5..9 (83, 100, 116, 133, 150) are already due; slot 10 waits for 166.
  EXPECT_EQ(ends, (std::vector<int32_t>{150, 150, 150, 150, 150, 166}));
  EXPECT_EQ(app_state.pacer.fps_frame_ms[4], 100);
  EXPECT_EQ(app_state.pacer.fps_frame_ms[5], 0);
}

TEST_F(FramePacerTest, LatePeriodStartsTheNextFreshFromItsFirstFrame) {
  for (int i = 0; i < 59; ++i) frame(0);  // ends at 966 (slot 58)
  EXPECT_EQ(frame(200) - T0, 1166);      // slot 59 late by 183 ms
  EXPECT_EQ(frame(0) - T0, 1166);        // slot 0: the period's second is long over, no wait
  EXPECT_EQ(app_state.pacer.fps_period_start_ms - T0, 1166);
  EXPECT_EQ(frame(0) - T0, 1182);  // slot 1 counted from the new start
}

TEST_F(FramePacerTest, ScheduleIsFilledOnTheFirstCall) {
  frame(0);
  const FramePacer& p = app_state.pacer;
  EXPECT_EQ(p.fps_schedule_ms[0], 0);
  EXPECT_EQ(p.fps_schedule_ms[1], 16);
  EXPECT_EQ(p.fps_schedule_ms[2], 33);
  EXPECT_EQ(p.fps_schedule_ms[59], 983);
}

}  // namespace
