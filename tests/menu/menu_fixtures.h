// Small courses for the menu tests, written as a course author would (CR LF line ends).
#pragma once

#include <string>

// A course of `levels` levels (1/60 gravity, 10 points a level) with #SELECTLIMIT `limit`.
inline std::string limited_course(int levels, int limit, const std::string& title = "LIMIT TEST") {
  std::string text = "#INDEXTITLE\r\n" + title + "\r\n#SELECTLIMIT\r\n" + std::to_string(limit) + "\r\n#MAINDATAFIELD\r\n";
  for (int i = 0; i < levels; ++i) text += "1,60,30,12,8,9,10,3600,0\r\n";
  return text;
}
