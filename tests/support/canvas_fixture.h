// The fixtures of canvas tests: every test starts and ends with the canvas at rest (no
// images, a black back buffer, the drawing state reset), with a folder for files if it needs one.
#pragma once

#include <gtest/gtest.h>

#include "support/canvas_helpers.h"
#include "support/temp_folder.h"

class CanvasAtRest : public ::testing::Test {
 protected:
  void SetUp() override { reset_canvas_for_test(); }
  void TearDown() override { reset_canvas_for_test(); }
};

class CanvasAtRestWithFolder : public CanvasAtRest {
 protected:
  TempFolder folder;
};
