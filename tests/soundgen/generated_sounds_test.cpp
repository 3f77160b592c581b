// Every generated sound in the game folder, checked the way a player meets it: it decodes at
// 44.1 kHz, lasts what it should, sits in its loudness window without clipping, starts and
// ends without a click, and a looping sound's end runs on into its loop start without a
// jump. Each test prints its table of figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "course/course_data.h"
#include "course/parser.h"
#include "data/game_data.h"
#include "sound_loudness.h"
#include "sound_ogg.h"

namespace {
const std::string GAME = KELVANE_GAME_DIR;

struct Sound {
  Pcm pcm;
  int64_t loop_start = -1;
  int32_t rate = 0;
};

Sound decode(const std::string& relative) {
  Sound s;
  EXPECT_EQ(read_ogg((GAME + "/" + relative).c_str(), s.pcm, &s.loop_start, &s.rate), 1) << relative;
  EXPECT_EQ(s.rate, 44100) << relative;
  EXPECT_GT(s.pcm.frames(), 0) << relative;
  return s;
}

double db(double x) { return 20 * std::log10(std::max(x, 1e-9)); }
double seconds(const Sound& s) { return static_cast<double>(s.pcm.frames()) / 44100; }

// Largest difference over the channels between frames a and b.
double jump(const Pcm& p, int64_t a, int64_t b) {
  double most = 0;
  for (int32_t c = 0; c < p.channels; ++c)
    most = std::max(most, static_cast<double>(std::fabs(p.samples[b * p.channels + c] - p.samples[a * p.channels + c])));
  return most;
}

// The 99.9th percentile of the steps between neighbouring frames in [from, to): how large
// an ordinary step of this sound is there.
double ordinary_step(const Pcm& p, int64_t from, int64_t to) {
  std::vector<double> steps;
  for (int64_t f = std::max<int64_t>(from, 1); f < std::min(to, p.frames()); ++f) steps.push_back(jump(p, f - 1, f));
  if (steps.empty()) return 0;
  std::sort(steps.begin(), steps.end());
  return steps[steps.size() * 999 / 1000];
}

double edge(const Pcm& p, int64_t frame) {
  double most = 0;
  for (int32_t c = 0; c < p.channels; ++c) most = std::max(most, static_cast<double>(std::fabs(p.samples[frame * p.channels + c])));
  return most;
}

// A click at either end of a sound that plays once: its first and last samples must be
// silent to -40 dBFS. (They are exactly zero before encoding; the codec's pre-echo leaves a
// trace of a sharp attack in the first samples.)
constexpr double EDGE_LIMIT = 0.01;

// A looping sound's two joins (intro into loop, end back to the loop start) must be no
// larger a step than the loudest ordinary steps around them.
struct Joins {
  double into_loop, back_to_start, ordinary;
};
Joins joins(const Sound& s) {
  const int64_t end = s.pcm.frames(), start = s.loop_start;
  const double ordinary = std::max(ordinary_step(s.pcm, end - 8192, end), ordinary_step(s.pcm, start, start + 8192));
  return {start > 0 ? jump(s.pcm, start - 1, start) : 0.0, jump(s.pcm, end - 1, start), ordinary};
}
void expect_smooth_joins(const std::string& name, const Joins& j) {
  EXPECT_LE(j.into_loop, j.ordinary * 1.5 + 1e-4) << name << ": the intro jumps into the loop";
  EXPECT_LE(j.back_to_start, j.ordinary * 1.5 + 1e-4) << name << ": the end jumps back to the loop start";
}

// Length windows of the named effects, in seconds, for both sets.
struct EffectWindow {
  const char* name;
  double shortest, longest;
};
const EffectWindow EFFECTS[] = {
    {"t_tetrimino", 0.05, 0.5}, {"j_tetrimino", 0.05, 0.5}, {"l_tetrimino", 0.05, 0.5}, {"z_tetrimino", 0.05, 0.5},
    {"s_tetrimino", 0.05, 0.5}, {"i_tetrimino", 0.05, 0.5}, {"o_tetrimino", 0.05, 0.5}, {"lockdown", 0.05, 0.5},
    {"hold", 0.1, 0.6},         {"canthold", 0.1, 0.6},     {"close", 0.15, 0.8},       {"single", 0.3, 1.5},
    {"double", 0.3, 1.6},       {"triple", 0.3, 1.6},       {"tetris", 0.8, 2.5},       {"gameover", 2.0, 6.0},
    {"gameclear", 2.0, 6.0},    {"levelup", 0.4, 1.5},      {"select", 0.02, 0.3},      {"cancel", 0.05, 0.4},
    {"decide", 0.1, 0.8},       {"warning", 4.0, 5.0},      {"obstacle", 0.4, 1.6},     {"notice_0", 0.2, 1.2},
    {"notice_1", 0.2, 1.2},     {"cascade_max", 0.6, 1.6}};

// Effects peak between these (dBFS); every sound stays under the ceiling.
constexpr double PEAK_CEILING_DB = -1.0;
constexpr double EFFECT_PEAK_FLOOR_DB = -14.0;

// The pitch of a plucked note: the strongest partial between 100 Hz and 2.5 kHz in the
// first 90 ms after the attack (Hann window), searched in steps of a twentieth of a semitone.
double pitch_of(const Pcm& p) {
  const int64_t start = 441, count = 4096;
  std::vector<double> x;
  for (int64_t f = start; f < start + count && f < p.frames(); ++f) {
    double sum = 0;
    for (int32_t c = 0; c < p.channels; ++c) sum += p.samples[f * p.channels + c];
    const double i = static_cast<double>(x.size());
    x.push_back(sum * (0.5 - 0.5 * std::cos(2 * M_PI * i / count)));
  }
  double best_hz = 0, best = -1;
  for (double hz = 100; hz < 2500; hz *= std::pow(2.0, 1.0 / 240)) {
    double re = 0, im = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      re += x[i] * std::cos(2 * M_PI * hz * i / 44100);
      im -= x[i] * std::sin(2 * M_PI * hz * i / 44100);
    }
    if (re * re + im * im > best) best = re * re + im * im, best_hz = hz;
  }
  return best_hz;
}

TEST(GeneratedSounds, EffectSetsDecodeWithinTheirWindowsAndInfo) {
  std::printf("%-24s %7s %8s %8s %8s %9s %9s %9s\n", "effect", "seconds", "peak dB", "first", "last", "into loop",
              "to start", "ordinary");
  for (int32_t set = 0; set < 2; ++set) {
    char folder[32];
    std::snprintf(folder, sizeof folder, "dat/se/set%02d/", set);
    int64_t loops[2] = {-1, -1};
    for (const EffectWindow& w : EFFECTS) {
      const std::string name = std::string(folder) + w.name;
      const Sound s = decode(name + ".ogg");
      if (s.pcm.frames() == 0) continue;
      const double peak = db(peak_of(s.pcm));
      EXPECT_GE(seconds(s), w.shortest) << name;
      EXPECT_LE(seconds(s), w.longest) << name;
      EXPECT_LE(peak, PEAK_CEILING_DB) << name;
      EXPECT_GE(peak, EFFECT_PEAK_FLOOR_DB) << name;
      EXPECT_LE(edge(s.pcm, 0), EDGE_LIMIT) << name << " clicks at its start";
      const bool loops_ = std::string(w.name) == "gameover" || std::string(w.name) == "gameclear";
      EXPECT_EQ(s.loop_start >= 0, loops_) << name;
      Joins j = {0, 0, 0};
      if (loops_) {
        loops[std::string(w.name) == "gameclear"] = s.loop_start;
        EXPECT_GT(s.loop_start, 0) << name;
        EXPECT_LT(s.loop_start, s.pcm.frames() - 44100) << name << " loops less than a second";
        j = joins(s);
        expect_smooth_joins(name, j);
      } else {
        EXPECT_LE(edge(s.pcm, s.pcm.frames() - 1), EDGE_LIMIT) << name << " clicks at its end";
      }
      std::printf("%-24s %7.3f %8.2f %8.5f %8.5f %9.5f %9.5f %9.5f\n", name.c_str(), seconds(s), peak, edge(s.pcm, 0),
                  edge(s.pcm, s.pcm.frames() - 1), j.into_loop, j.back_to_start, j.ordinary);
    }
    // info.txt: the two loop starts the files carry, and all twenty REN sounds.
    std::ifstream info(GAME + "/" + folder + "info.txt", std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(info, line)) << folder;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%lld,%lld,20\r", static_cast<long long>(loops[0]),
                  static_cast<long long>(loops[1]));
    EXPECT_EQ(line, expected) << folder;
  }
}

TEST(GeneratedSounds, RenSoundsClimbFromOneToTwenty) {
  std::printf("%-8s %10s %10s\n", "REN", "set00 Hz", "set01 Hz");
  double previous[2] = {0, 0};
  for (int32_t ren = 1; ren <= 20; ++ren) {
    double hz[2];
    for (int32_t set = 0; set < 2; ++set) {
      char name[64];
      std::snprintf(name, sizeof name, "dat/se/set%02d/ren%02d.ogg", set, ren);
      const Sound s = decode(name);
      if (s.pcm.frames() == 0) return;
      const double peak = db(peak_of(s.pcm));
      EXPECT_LE(peak, PEAK_CEILING_DB) << name;
      EXPECT_GE(peak, EFFECT_PEAK_FLOOR_DB) << name;
      EXPECT_GE(seconds(s), 0.15) << name;
      EXPECT_LE(seconds(s), 0.6) << name;
      EXPECT_LE(edge(s.pcm, 0), EDGE_LIMIT) << name;
      EXPECT_LE(edge(s.pcm, s.pcm.frames() - 1), EDGE_LIMIT) << name;
      // Each REN a scale step (a semitone or more, a ratio of 1.059) above the one before.
      hz[set] = pitch_of(s.pcm);
      EXPECT_GT(hz[set], previous[set] * 1.03) << name << " does not climb";
      previous[set] = hz[set];
    }
    std::printf("%-8d %10.1f %10.1f\n", ren, hz[0], hz[1]);
  }
}

TEST(GeneratedSounds, VoicesAreLoudClearAndClickFree) {
  const char* names[] = {"v_2", "v_3", "v_4", "v_t", "v_tm", "v_t1", "v_t2", "v_t3", "v_btm", "v_bt1", "v_bt2", "v_bt3", "v_b4"};
  std::printf("%-8s %7s %8s %8s %8s\n", "voice", "seconds", "peak dB", "first", "last");
  for (const char* name : names) {
    const Sound s = decode(std::string("dat/voice/") + name + ".ogg");
    if (s.pcm.frames() == 0) continue;
    const double peak = db(peak_of(s.pcm));
    EXPECT_LE(peak, PEAK_CEILING_DB) << name;
    EXPECT_GE(peak, -3.0) << name;
    EXPECT_GE(seconds(s), 0.4) << name;
    EXPECT_LE(seconds(s), 3.5) << name;
    EXPECT_LE(edge(s.pcm, 0), EDGE_LIMIT) << name;
    EXPECT_LE(edge(s.pcm, s.pcm.frames() - 1), EDGE_LIMIT) << name;
    std::printf("%-8s %7.3f %8.2f %8.5f %8.5f\n", name, seconds(s), peak, edge(s.pcm, 0), edge(s.pcm, s.pcm.frames() - 1));
  }
}

// The manifest's music lines: path, loop seconds and tempo.
struct ManifestTrack {
  std::string path;
  double seconds;
};
std::vector<ManifestTrack> manifest_tracks() {
  std::vector<ManifestTrack> tracks;
  std::ifstream in(std::string(KELVANE_SOURCE_DIR) + "/assets/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    ManifestTrack t;
    if (words >> kind >> t.path >> t.seconds && kind == "music") tracks.push_back(t);
  }
  return tracks;
}

TEST(GeneratedSounds, MusicIsLevelledAndLoopsWithoutASeam) {
  const std::vector<ManifestTrack> tracks = manifest_tracks();
  ASSERT_EQ(tracks.size(), 10u);
  std::printf("%-28s %7s %7s %10s %7s %8s %8s %9s %9s %9s\n", "track", "intro s", "loop s", "loop start", "LUFS",
              "peak dB", "first", "into loop", "to start", "ordinary");
  for (const ManifestTrack& t : tracks) {
    const Sound s = decode(t.path);
    if (s.pcm.frames() == 0) continue;
    const double lufs = integrated_loudness(s.pcm.samples.data(), s.pcm.frames(), s.pcm.channels, 44100);
    const double peak = db(peak_of(s.pcm));
    const double intro = s.loop_start / 44100.0, body = (s.pcm.frames() - s.loop_start) / 44100.0;
    EXPECT_EQ(s.pcm.channels, 2) << t.path;
    EXPECT_NEAR(lufs, -16.0, 0.5) << t.path;
    EXPECT_LE(peak, PEAK_CEILING_DB) << t.path;
    EXPECT_GT(intro, 0.5) << t.path << " has no intro to start from silence";
    EXPECT_LT(intro, 10.0) << t.path;
    EXPECT_GE(body, t.seconds * 0.75) << t.path;
    EXPECT_LE(body, t.seconds * 1.35) << t.path;
    EXPECT_LE(edge(s.pcm, 0), EDGE_LIMIT) << t.path << " clicks at its start";
    const Joins j = joins(s);
    expect_smooth_joins(t.path, j);
    std::printf("%-28s %7.2f %7.2f %10lld %7.2f %8.2f %8.5f %9.5f %9.5f %9.5f\n", t.path.c_str(), intro, body,
                static_cast<long long>(s.loop_start), lufs, peak, edge(s.pcm, 0), j.into_loop, j.back_to_start,
                j.ordinary);
  }
}

TEST(GeneratedSounds, CourseLoopStartsEqualTheTracksLoopStarts) {
  // Every shipped course, parsed on top of the default course as the game does: each music
  // slot that names a generated track must loop it from the sample the generator chose.
  game_data::InGameFolder here;
  init_course_defaults();
  std::vector<std::string> courses = {DEFAULT_COURSE_PATH};
  for (const std::string& f : game_data::committed_text_files())
    if (f.size() > 5 && f.compare(f.size() - 5, 5, ".kvcs") == 0) courses.push_back(f);
  std::map<std::string, int64_t> loop_starts;
  for (const std::string& path : courses) {
    ASSERT_GE(parse_course(path.c_str(), -1), 0) << path;
    const CourseHeader& h = course.course_header;
    for (int32_t slot = 0; slot < BGM_SLOT_COUNT; ++slot) {
      if (h.bgm_path[slot][0] == '\0') continue;
      // Each track is decoded once; the courses share them.
      if (loop_starts.count(h.bgm_path[slot]) == 0) {
        Sound decoded;
        ASSERT_EQ(read_ogg(h.bgm_path[slot], decoded.pcm, &decoded.loop_start, nullptr), 1) << h.bgm_path[slot];
        loop_starts[h.bgm_path[slot]] = decoded.loop_start;
      }
      Sound track;
      track.loop_start = loop_starts[h.bgm_path[slot]];
      EXPECT_EQ(h.bgm_loop_start[slot], track.loop_start)
          << path << " slot " << slot << " (" << h.bgm_path[slot] << "): #BGMINFO " << slot << " "
          << track.loop_start << "," << h.bgm_slot_volume[slot] << " matches the generated track";
    }
  }
}
}  // namespace
