// Music tracks: reads the manifest's music lines, renders each score as intro + loop body
// twice through the soundfont, folds the render so the loop joins without a seam, sets the
// loudness and writes the Ogg file with its loop start.
#include "music_tracks.h"

#include <cmath>    // std::log10, std::fabs
#include <cstdio>   // fprintf, snprintf
#include <fstream>  // std::ifstream
#include <sstream>  // std::istringstream, std::stringstream
#include <string>   // std::string
#include <vector>   // std::vector

#include "music_arrange.h"
#include "music_score.h"
#include "sound_loudness.h"
#include "sound_save.h"

namespace {
struct Track {
  std::string path;  // under the game folder, e.g. dat/bgm/first_light.ogg
  std::string name;  // first_light
  double seconds = 0, bpm = 0;
};

const std::vector<Track>& tracks() {
  static const std::vector<Track> list = [] {
    std::vector<Track> found;
    std::ifstream manifest(KELVANE_ASSETS_DIR "/manifest.txt");
    std::string line;
    while (std::getline(manifest, line)) {
      std::istringstream words(line);
      std::string kind;
      Track t;
      if (!(words >> kind) || kind != "music" || !(words >> t.path >> t.seconds >> t.bpm)) continue;
      const size_t slash = t.path.rfind('/'), dot = t.path.rfind('.');
      t.name = t.path.substr(slash + 1, dot - slash - 1);
      found.push_back(t);
    }
    return found;
  }();
  return list;
}

// Levels the track to the target loudness. Where the loudest hits would then pass the peak
// limit, a fast limiter holds them down, and the level is measured and set again.
void set_loudness(Pcm& pcm) {
  for (int32_t pass = 0; pass < 3; ++pass) {
    const double lufs = integrated_loudness(pcm.samples.data(), pcm.frames(), pcm.channels, SOUND_RATE);
    scale(pcm, db_to_gain(MUSIC_LOUDNESS_LUFS - lufs));
    if (peak_of(pcm) <= db_to_gain(SOUND_PEAK_LIMIT_DB - 0.8)) return;
    compress(pcm, SOUND_PEAK_LIMIT_DB - 1.5, 20, 0.3, 60);
  }
}
}  // namespace

int32_t music_track_count() { return static_cast<int32_t>(tracks().size()); }
const char* music_track_name(int32_t track) { return tracks()[track].name.c_str(); }

int32_t write_music_track(int32_t index) {
  const Track& track = tracks()[index];
  const std::string score_path = std::string(KELVANE_ASSETS_DIR "/music/") + track.name + ".score";
  std::ifstream file(score_path);
  std::stringstream text;
  text << file.rdbuf();
  Score score;
  std::string error;
  if (!file || parse_score(text.str(), score, error) != 1) {
    std::fprintf(stderr, "%s: %s\n", score_path.c_str(), file ? error.c_str() : "cannot be read");
    return -1;
  }
  if (std::fabs(score.tempo - track.bpm) > 0.01) {
    std::fprintf(stderr, "%s: tempo %g, but the manifest says %g\n", score_path.c_str(), score.tempo, track.bpm);
    return -1;
  }
  if (score.intro.empty()) {
    // The file starts from silence and the loop from the body's own ringing; only an intro
    // lets both be true.
    std::fprintf(stderr, "%s: a track needs an intro before its loop\n", score_path.c_str());
    return -1;
  }
  const int64_t intro = step_frame(score, section_steps(score, score.intro));
  const int64_t body = step_frame(score, section_steps(score, score.loop));
  std::vector<MidiEvent> events;
  setup_events(score, events);
  if (arrange_section(score, score.intro, 0, events, error) != 1 ||
      arrange_section(score, score.loop, intro, events, error) != 1 ||
      arrange_section(score, score.loop, intro + body, events, error) != 1) {
    std::fprintf(stderr, "%s: %s\n", score_path.c_str(), error.c_str());
    return -1;
  }
  Pcm rendered = render_midi(events, intro + 2 * body, FluidRoom());
  if (rendered.channels == 0) return -1;
  Pcm pcm = fold_loop(rendered, intro, body);
  set_loudness(pcm);
  SoundFinish finish;
  finish.loop_start = intro;
  finish.quality = 0.4f;
  return save_sound(track.path.c_str(), pcm, finish);
}
