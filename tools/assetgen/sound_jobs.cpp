// The sound jobs and the worker threads that run them. Jobs share nothing but the game
// folder they write into, so their order between threads never changes a file.
#include "sound_jobs.h"

#include <atomic>   // std::atomic
#include <cstdio>   // fprintf
#include <cstring>  // strcmp
#include <thread>   // std::thread
#include <vector>   // std::vector

#include "music_tracks.h"
#include "sound_effects.h"
#include "voice_clips.h"

namespace {
struct SoundJob {
  char name[64];
  int32_t (*run)(int32_t argument);
  int32_t argument;
};

int32_t run_effect_set(int32_t set_number) {
  const EffectSetMakers bright = {make_bright_effect, make_bright_ren};
  const EffectSetMakers soft = {make_soft_effect, make_soft_ren};
  return write_effect_set(set_number, set_number == 0 ? bright : soft);
}
int32_t run_voices(int32_t) { return write_voices(); }

// Every job, the longest first so that the cores finish close together.
std::vector<SoundJob> all_jobs() {
  std::vector<SoundJob> jobs;
  for (int32_t t = 0; t < music_track_count(); ++t) {
    SoundJob job = {{}, write_music_track, t};
    std::snprintf(job.name, sizeof job.name, "%s", music_track_name(t));
    jobs.push_back(job);
  }
  jobs.push_back({"set01", run_effect_set, 1});
  jobs.push_back({"voices", run_voices, 0});
  jobs.push_back({"set00", run_effect_set, 0});
  return jobs;
}
}  // namespace

int32_t make_sounds(const char* const* names, int32_t count) {
  std::vector<SoundJob> jobs;
  for (const SoundJob& job : all_jobs()) {
    bool wanted = count == 0;
    for (int32_t i = 0; i < count; ++i) wanted = wanted || std::strcmp(names[i], job.name) == 0;
    if (wanted) jobs.push_back(job);
  }
  for (int32_t i = 0; i < count; ++i) {
    bool known = false;
    for (const SoundJob& job : jobs) known = known || std::strcmp(names[i], job.name) == 0;
    if (!known) {
      std::fprintf(stderr, "assetgen: no sound job named %s\n", names[i]);
      return -1;
    }
  }
  std::atomic<size_t> next{0};
  std::atomic<int32_t> files{0};
  std::atomic<bool> failed{false};
  auto worker = [&]() {
    for (size_t j = next++; j < jobs.size(); j = next++) {
      const int32_t made = jobs[j].run(jobs[j].argument);
      if (made < 0) {
        std::fprintf(stderr, "assetgen: sound job %s failed\n", jobs[j].name);
        failed = true;
      } else {
        files += made;
      }
    }
  };
  const unsigned cores = std::thread::hardware_concurrency();
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < (cores < 2 ? 2 : cores); ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  return failed ? -1 : files.load();
}
