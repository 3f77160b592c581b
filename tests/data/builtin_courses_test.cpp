// The courses shipped with the game, parsed from the game folder exactly as the game parses
// them: no line rejected, every data file they name present, every asset they name in the
// asset manifest, the records the title menu reads kept where it reads them, every gimmick
// shown somewhere, and the default course's T-spin data matching its t shapes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "course/course_data.h"
#include "course/parser.h"
#include "data/game_data.h"

namespace {

constexpr int32_t CODE_SAVEFILEPATH = 26;
constexpr int32_t CODE_INITIALFIELDPATH = 78;
constexpr int32_t CODE_SHAPEPATH = 140;
constexpr int32_t CODE_ROTATIONPATH = 150;
constexpr int32_t CODE_BGMPATH = 160;
constexpr int32_t CODE_LAYERPATH = 170;

// Keywords whose data lines take "up to" a number of items: a shorter line is normal.
const std::set<int32_t> kUpToKeywords = {31, 176, 177, 178, 185, 196, 198};

struct Event {
  ParseEventKind kind;
  int32_t line;
  int32_t code;
  std::string text;
};

void record(const ParseEvent& e, void* context) {
  static_cast<std::vector<Event>*>(context)->push_back({e.kind, e.line_number, e.code, e.text ? e.text : ""});
}

// The asset manifest: paths of music and layer entries, and the background counts.
struct Manifest {
  std::set<std::string> music, layers;
  std::map<std::string, int> back_counts;
};

Manifest read_manifest() {
  Manifest m;
  std::ifstream in(std::string(KELVANE_SOURCE_DIR) + "/assets/manifest.txt");
  EXPECT_TRUE(in.good());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind, first;
    words >> kind >> first;
    if (kind == "music") m.music.insert(first);
    else if (kind == "layer") m.layers.insert(first);
    else if (kind == "back") words >> m.back_counts[first];
    else ADD_FAILURE() << "unknown manifest entry: " << line;
  }
  return m;
}

std::vector<std::string> course_files() {
  std::vector<std::string> courses;
  for (const std::string& f : game_data::committed_text_files()) {
    if (f.size() > 5 && f.compare(f.size() - 5, 5, ".kvcs") == 0 && f != DEFAULT_COURSE_PATH) courses.push_back(f);
  }
  return courses;
}

std::vector<Event> parse(const std::string& path, int32_t& last_level) {
  std::vector<Event> events;
  last_level = parse_course_observed(path.c_str(), -1, 0, record, &events);
  return events;
}

// Parses the default course into the snapshot, as start-up does, and returns its events.
std::vector<Event> load_default_course() {
  reset_course_snapshots();
  int32_t last = 0;
  std::vector<Event> events = parse(DEFAULT_COURSE_PATH, last);
  take_course_snapshot();
  return events;
}

// Fails the test for every event that means a line did not do what its author meant.
void expect_clean(const std::vector<Event>& events) {
  for (const Event& e : events) {
    switch (e.kind) {
      case PARSE_REJECTED_KEYWORD:
      case PARSE_REJECTED_BLANK:
      case PARSE_INDEX_CLAMPED:
      case PARSE_LEVEL_OUTSIDE:
      case PARSE_UNCLOSED_IF:
      case PARSE_PATH_TOO_LONG:
      case PARSE_SAVE_PATH_REFUSED:
        ADD_FAILURE() << "line " << e.line << ": event " << e.kind << " " << e.text;
        break;
      case PARSE_SHORT_LINE:
        if (kUpToKeywords.count(e.code) == 0) ADD_FAILURE() << "line " << e.line << " short: " << e.text;
        break;
      default:
        break;
    }
  }
}

TEST(BuiltinCourses, EveryCourseParsesCleanlyAndNamesOnlyWhatExists) {
  game_data::InGameFolder here;
  const Manifest manifest = read_manifest();
  {
    SCOPED_TRACE(DEFAULT_COURSE_PATH);
    expect_clean(load_default_course());
  }
  const std::vector<std::string> courses = course_files();
  ASSERT_GE(courses.size(), 19u);
  for (const std::string& path : courses) {
    SCOPED_TRACE(path);
    int32_t last_level = -1;
    const std::vector<Event> events = parse(path, last_level);
    expect_clean(events);
    EXPECT_GE(last_level, 0);
    // Every data file named is there (after this parse, or in the default course).
    for (const Event& e : events) {
      if (e.kind != PARSE_DATA_PATH) continue;
      if (e.code == CODE_SHAPEPATH || e.code == CODE_ROTATIONPATH || e.code == CODE_INITIALFIELDPATH) {
        EXPECT_EQ(path_exists(e.text.c_str()), 1) << e.text;
      }
      if (e.code == CODE_BGMPATH) {
        EXPECT_EQ(manifest.music.count(e.text), 1u) << e.text;
      }
      if (e.code == CODE_LAYERPATH) {
        EXPECT_EQ(manifest.layers.count(e.text), 1u) << e.text;
      }
    }
    // Backgrounds the levels use exist as numbered images.
    for (int32_t level = 0; level <= last_level; ++level) {
      const int32_t* back = course.level_blocks[level].back_number;
      EXPECT_LT(back[0], manifest.back_counts.at("black")) << "level " << level;
      EXPECT_LT(back[1], manifest.back_counts.at("white")) << "level " << level;
      EXPECT_LT(back[2], manifest.back_counts.at("mask")) << "level " << level;
    }
  }
}

TEST(BuiltinCourses, DefaultMusicSlotsAreAllInTheManifest) {
  game_data::InGameFolder here;
  load_default_course();
  const Manifest manifest = read_manifest();
  for (int slot = 0; slot < 10; ++slot) {
    EXPECT_EQ(manifest.music.count(course.default_course_header.bgm_path[slot]), 1u) << "slot " << slot;
    EXPECT_GT(course.default_course_header.bgm_slot_volume[slot], 0) << "slot " << slot;
  }
}

TEST(BuiltinCourses, TitleMenuCoursesKeepTheirRecordsWhereTheTitleReadsThem) {
  game_data::InGameFolder here;
  load_default_course();
  std::vector<std::pair<std::string, std::string>> cases = {
      {"dat/archive/speed.kvcs", "dat/save/speed.save"}, {"dat/archive/chaos.kvcs", "dat/save/chaos.save"}};
  for (int g = 0; g <= 16; ++g) {
    char course_file[64], record_file[64];
    std::snprintf(course_file, sizeof course_file, "dat/archive/grade_%02d.kvcs", g);
    std::snprintf(record_file, sizeof record_file, "dat/save/grade_%02d.save", g);
    cases.emplace_back(course_file, record_file);
  }
  for (const auto& [course_file, record_file] : cases) {
    SCOPED_TRACE(course_file);
    int32_t last_level = -1;
    parse(course_file, last_level);
    ASSERT_GE(last_level, 0);
    EXPECT_STREQ(course.record_path, record_file.c_str());
    const CourseHeader& h = course.course_header;
    EXPECT_NE(h.rec_max_level, 0);  // the title's level and point summary
    EXPECT_NE(h.rec_max_point, 0);
    EXPECT_NE(h.index_title[0], '\0');
    if (course_file.find("grade_") != std::string::npos) {
      EXPECT_NE(h.rec_clear_times, 0);  // the grade ladder counts clears
      EXPECT_NE(h.rec_highest_score, 0);
      EXPECT_NE(h.rec_max_rank, 0);
      ASSERT_GE(h.rank_form_variable, 0);
      ASSERT_GE(h.rank_form_comparison, 0);
      ASSERT_GE(h.rank_form[0], 2);
      for (int r = 0; r <= h.rank_form[0]; ++r) EXPECT_NE(h.rank_name[r][0], '\0') << "rank " << r;
      for (int r = 2; r <= h.rank_form[0]; ++r) EXPECT_GT(h.rank_base[r], h.rank_base[r - 1]) << "rank " << r;
    }
  }
}

TEST(BuiltinCourses, EveryGimmickAppearsInABuiltinCourse) {
  game_data::InGameFolder here;
  load_default_course();
  std::set<int> seen;
  for (const std::string& path : course_files()) {
    if (path.rfind("dat/archive/", 0) != 0) continue;
    int32_t last_level = -1;
    parse(path, last_level);
    for (int k = 0; k < 26; ++k) {
      if (course.course_header.natural_obstacle[k] != 0) seen.insert(k);
      for (int32_t level = 0; level <= last_level; ++level) {
        const LevelBlock& b = course.level_blocks[level];
        if (b.obstacle_flag[k] != 0 || b.first_obstacle[k] != 0) seen.insert(k);
      }
    }
  }
  for (int k = 0; k < 26; ++k) EXPECT_EQ(seen.count(k), 1u) << "gimmick " << k;
}

// The t's centre (the cell with three t neighbours), its nub and its four diagonal corners.
struct TShape {
  std::pair<int, int> centre, nub;
  std::set<std::pair<int, int>> corners;
};

TShape describe_t(const game_data::ShapeGrid& g) {
  auto filled = [&](int x, int y) { return x >= 0 && x < 4 && y >= 0 && y < 4 && g[y][x] != 0; };
  TShape t{};
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      int n = 0;
      for (int d = 0; d < 4; ++d) n += filled(x + dx[d], y + dy[d]);
      if (filled(x, y) && n == 3) t.centre = {x, y};
    }
  auto [cx, cy] = t.centre;
  for (int d = 0; d < 4; ++d) {
    // The nub is the neighbour with no neighbour opposite it across the centre.
    if (filled(cx + dx[d], cy + dy[d]) && !filled(cx - dx[d], cy - dy[d])) t.nub = {cx + dx[d], cy + dy[d]};
  }
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) t.corners.insert({cx + sx, cy + sy});
  return t;
}

TEST(BuiltinCourses, DefaultTSpinPointsSurroundTheTCentreAndMiniSitsBehindIt) {
  game_data::InGameFolder here;
  load_default_course();
  const CourseHeader& h = course.default_course_header;
  const std::vector<std::pair<int, std::string>> sets = {{0, "dat/shape/modern.shape"}, {1, "dat/shape/arcade.shape"}};
  for (const auto& [set, file] : sets) {
    EXPECT_STREQ(h.shape_path[set], file.c_str());
    EXPECT_EQ(h.shape_tspin_info[set][0], 0);  // the t
    EXPECT_EQ(h.shape_tspin_info[set][1], 3);
    const auto states = game_data::read_shape_grids(file);
    for (int r = 0; r < 4; ++r) {
      SCOPED_TRACE(file + " state " + std::to_string(r));
      const TShape t = describe_t(states[0][r]);
      std::set<std::pair<int, int>> points;
      for (int i = 0; i < 4; ++i) points.insert({h.shape_tspin_point[set][r * 8 + i * 2], h.shape_tspin_point[set][r * 8 + i * 2 + 1]});
      EXPECT_EQ(points, t.corners);
      const std::pair<int, int> behind = {2 * t.centre.first - t.nub.first, 2 * t.centre.second - t.nub.second};
      EXPECT_EQ(std::make_pair(h.shape_tspin_mini[set][r * 2], h.shape_tspin_mini[set][r * 2 + 1]), behind);
    }
  }
}

}  // namespace

namespace {

double gravity(const LevelBlock& b) {
  return b.gravity_denominator > 0 ? static_cast<double>(b.gravity_numerator) / b.gravity_denominator : 0.0;
}

// The ramp of SPEED ROAD never steps back: each level falls at least as fast and waits no
// longer than the one before, and asks for its points in no more time.
TEST(BuiltinCourses, SpeedRoadOnlyGetsFaster) {
  game_data::InGameFolder here;
  load_default_course();
  int32_t last_level = -1;
  parse("dat/archive/speed.kvcs", last_level);
  ASSERT_GE(last_level, 10);
  const LevelBlock* b = course.level_blocks;
  EXPECT_LE(gravity(b[0]), 1.0 / 60);
  EXPECT_GE(gravity(b[last_level]), 20.0);  // it ends at 20G
  for (int32_t level = 1; level <= last_level; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_GE(gravity(b[level]), gravity(b[level - 1]));
    EXPECT_LE(b[level].lock_delay, b[level - 1].lock_delay);
    EXPECT_LE(b[level].line_clear_delay, b[level - 1].line_clear_delay);
    EXPECT_LE(b[level].spawn_delay, b[level - 1].spawn_delay);
    EXPECT_LE(b[level].auto_shift_delay, b[level - 1].auto_shift_delay);
    EXPECT_LE(b[level].target_time, b[level - 1].target_time);
    EXPECT_GT(b[level].point_max, 0);
  }
}

// Each grade test asks at least as much as the one below it: as many levels, gravity as
// strong, lock and appearance delays as short.
TEST(BuiltinCourses, GradeTestsOnlyGetHarder) {
  game_data::InGameFolder here;
  load_default_course();
  struct Demand {
    int32_t levels, lock, appear;
    double fastest;
  };
  Demand before{0, 1 << 30, 1 << 30, 0.0};
  for (int g = 0; g <= 16; ++g) {
    SCOPED_TRACE("grade " + std::to_string(g));
    char file[64];
    std::snprintf(file, sizeof file, "dat/archive/grade_%02d.kvcs", g);
    int32_t last_level = -1;
    parse(file, last_level);
    ASSERT_GE(last_level, 0);
    Demand now{last_level + 1, 1 << 30, 1 << 30, 0.0};
    for (int32_t level = 0; level <= last_level; ++level) {
      const LevelBlock& b = course.level_blocks[level];
      now.lock = std::min(now.lock, b.lock_delay);
      now.appear = std::min(now.appear, b.spawn_delay);
      now.fastest = std::max(now.fastest, gravity(b));
      EXPECT_GT(b.point_max, 0);
      EXPECT_GT(b.target_time, 0);
    }
    EXPECT_GE(now.levels, before.levels);
    EXPECT_LE(now.lock, before.lock);
    EXPECT_LE(now.appear, before.appear);
    EXPECT_GE(now.fastest, before.fastest);
    before = now;
  }
}

}  // namespace
