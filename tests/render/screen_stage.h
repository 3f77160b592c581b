// A stage for whole-screen pictures: the real game from the title on the headless kit with
// the built art, started the same way every time (the generator and the drawing side fresh),
// so that the composed frames can be held against golden images.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "media/fonts.h"
#include "media/random.h"
#include "render/render_state.h"
#include "support/title_game.h"

// Courses of the list pictures: three courses, one in a subfolder, so that the seven lines
// around a selection wrap and show each course more than once.
inline std::string stage_course(const std::string& title, const std::string& lines, int32_t levels) {
  std::string text = "#INDEXTITLE\r\n" + title + "\r\n#TITLE\r\n" + title + "\r\n#SUBTITLE\r\n" + lines +
                     "\r\n#RECMAXLEVEL\r\n1\r\n#RECMAXPOINT\r\n1\r\n#RECMAXRANK\r\n1\r\n#RECCLEARTIMES\r\n1\r\n"
                     "#RANKNAME\r\n0 C\r\n#RANKNAME\r\n1 B\r\n#RANKNAME\r\n2 A\r\n#RANKNAME\r\n3 S\r\n"
                     "#TEXT\r\n0 " + lines + "\r\n#TEXT\r\n1 for the list pictures\r\n#MAINDATAFIELD\r\n";
  for (int32_t i = 0; i < levels; ++i) text += "1,60,30,12,8,9,10,3600,0\r\n";
  return text;
}

class ScreenStage : public TitleGame {
 public:
  explicit ScreenStage(std::initializer_list<std::pair<std::string, std::string>> courses = {})
      : TitleGame(courses) {}
  // The real start-up from a fixed generator state, with the glow and counters at rest.
  int32_t start_fresh() {
    random_seed(4357);
    // An earlier course's fonts go back before the drawing side forgets them (font slots are few).
    const CourseText& t = render.course_text;
    for (int32_t font : {t.course_font_countdown, t.course_font_ready, t.course_font_banner}) font_release(font);
    reset_render_state();
    return start();
  }
};
