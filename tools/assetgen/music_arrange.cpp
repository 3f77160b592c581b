// Arranging: reads each block's note lines, chord lines and drum rows and lays their notes
// out in frames. Chord-driven parts follow the chords with the voicing nearest the last.
#include "music_arrange.h"

#include <algorithm>  // std::sort, std::find
#include <cmath>      // std::llround
#include <cstdlib>    // std::abs, strtol
#include <sstream>    // std::istringstream

namespace {
// Turns a score's blocks into timed MIDI events. setup_events puts each part's program and
// controllers at frame 0. arrange_section then walks the blocks, laying out explicit note lines,
// chord-following pad, arpeggio and bass parts, and drum rows. Time is counted in steps, four per
// beat and meter*4 per bar, and step_frame turns a step into a frame from SOUND_RATE and the
// tempo. Every note goes through Writer, which accents it and appends an on/off pair, so events
// are in arrangement order, not time order.
double frames_per_step(const Score& score) { return SOUND_RATE * 60.0 / score.tempo / 4.0; }

struct Chord {
  // bass equals root unless the chord names a slash bass.
  int32_t root = 0, bass = 0;       // pitch classes 0..11
  std::vector<int32_t> intervals;   // above the root
  // Length in steps; one bar unless a ':n' suffix sets it.
  int64_t steps = 0;
};

struct Drum {
  const char* name;
  uint8_t key;
};
// A block line named after one of these is read as a drum row, hit on the drum channel with its
// key.
const Drum DRUMS[] = {{"kick", 36},   {"kick2", 35},   {"snare", 38},  {"rim", 37},     {"clap", 39},
                      {"hat", 42},    {"pedal", 44},   {"open", 46},   {"crash", 49},   {"ride", 51},
                      {"bell", 53},   {"tom1", 50},    {"tom2", 47},   {"tom3", 43},    {"tamb", 54},
                      {"shaker", 70}, {"cowbell", 56}, {"clave", 75},  {"wood", 76},    {"conga", 63},
                      {"bongo", 60},  {"triangle", 81}, {"splash", 55}};

int32_t pitch_class(char letter) {
  // Semitones above C for a to g, so 'a' gives 9; any other letter gives -1.
  static const int32_t CLASSES[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return letter >= 'a' && letter <= 'g' ? CLASSES[letter - 'a'] : -1;
}

// "c#4" -> 61; -1 when it is not a pitch.
int32_t parse_pitch(const std::string& text) {
  if (text.size() < 2) return -1;
  int32_t pc = pitch_class(text[0]);
  if (pc < 0) return -1;
  size_t at = 1;
  // '#' raises and a 'b' followed by more text lowers, which can take the class to 12 or -1: "cb4"
  // gives 59 and "b#3" gives 60.
  if (text[at] == '#') ++pc, ++at;
  else if (text[at] == 'b' && at + 1 < text.size()) --pc, ++at;
  if (at + 1 != text.size() || text[at] < '0' || text[at] > '8') return -1;
  // Octave 4 starts at 60, so "c#4" is 12*5+1 = 61.
  return 12 * (text[at] - '0' + 1) + pc;
}

bool parse_chord(const std::string& token, int64_t bar_steps, Chord& chord) {
  std::string text = token;
  chord.steps = bar_steps;
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    // strtol yields 0 for a non-number, which the check below rejects.
    chord.steps = std::strtol(text.c_str() + colon + 1, nullptr, 10);
    text = text.substr(0, colon);
    if (chord.steps <= 0) return false;
  }
  auto root_of = [](const std::string& s, size_t& at) {
    if (s.empty()) return -1;
    // Chord roots are capitals; shifting them to lower case reuses pitch_class, and anything
    // outside A to G gives -1.
    int32_t pc = pitch_class(static_cast<char>(s[0] - 'A' + 'a'));
    at = 1;
    if (pc >= 0 && at < s.size() && (s[at] == '#' || s[at] == 'b')) pc += s[at++] == '#' ? 1 : -1;
    // Wraps flats below C, so "Cb" gives 11.
    return pc < 0 ? -1 : (pc + 12) % 12;
  };
  std::string bass;
  const size_t slash = text.find('/');
  if (slash != std::string::npos) bass = text.substr(slash + 1), text = text.substr(0, slash);
  size_t at = 0;
  chord.root = root_of(text, at);
  if (chord.root < 0) return false;
  struct Quality {
    const char* name;
    std::vector<int32_t> intervals;
  };
  static const Quality QUALITIES[] = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}, {"add9", {0, 4, 7, 14}}, {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"7sus4", {0, 5, 7, 10}}, {"dim", {0, 3, 6}},       {"m7b5", {0, 3, 6, 10}},
      {"aug", {0, 4, 8}},       {"5", {0, 7}}};
  // The rest after the root must match a quality name exactly ("" is the major triad), so "Am7/G"
  // gives root 9, intervals 0 3 7 10 and bass 7.
  const std::string quality = text.substr(at);
  chord.intervals.clear();
  for (const Quality& q : QUALITIES)
    if (quality == q.name) chord.intervals = q.intervals;
  if (chord.intervals.empty()) return false;
  chord.bass = chord.root;
  if (!bass.empty()) {
    size_t bass_at = 0;
    chord.bass = root_of(bass, bass_at);
    // The bass must be a bare note with nothing after it.
    if (chord.bass < 0 || bass_at != bass.size()) return false;
  }
  return true;
}

std::vector<std::string> tokens_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  std::string t;
  while (in >> t) tokens.push_back(t);
  return tokens;
}

// Adds a note with the score's beat accents: strongest on the bar, then on the beats.
struct Writer {
  const Score& score;
  std::vector<MidiEvent>& events;
  int64_t start_frame;
  void note(uint8_t channel, int32_t key, int32_t velocity, int64_t step, double length_steps, double gate) {
    // Keys outside the MIDI range are dropped silently.
    if (key < 0 || key > 127) return;
    const int64_t bar = score.meter * 4;
    const int64_t in_bar = step % bar;
    // Accent by position in the bar: +6 on its first step, +2 on other beats, -2 on the half-beats
    // and -5 elsewhere; in 4/4, steps 0, 4, 6 and 3 get +6, +2, -2 and -5.
    velocity += in_bar == 0 ? 6 : in_bar % 4 == 0 ? 2 : in_bar % 2 == 0 ? -2 : -5;
    velocity = velocity < 1 ? 1 : velocity > 127 ? 127 : velocity;
    const int64_t on = start_frame + step_frame(score, step);
    const int64_t off = on + static_cast<int64_t>(std::llround(length_steps * gate * frames_per_step(score)));
    events.push_back({on, MidiKind::NOTE_ON, channel, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
    // An off that rounds onto the on frame is moved one frame later, so every note lasts at least
    // a frame.
    events.push_back({off > on ? off : on + 1, MidiKind::NOTE_OFF, channel, static_cast<uint8_t>(key), 0});
  }
};

uint8_t channel_of(const Score& score, size_t part) {
  if (score.parts[part].program == 0) return DRUM_CHANNEL;
  uint8_t channel = 0;
  for (size_t p = 0; p < part; ++p)
    if (score.parts[p].program != 0) ++channel;
  // Tuned parts take channels in their order, and any that would reach DRUM_CHANNEL or beyond move
  // up one to leave it for drums.
  return channel >= DRUM_CHANNEL ? channel + 1 : channel;
}

// The voicing of a chord for pads and arpeggios: its tones stacked from the part's octave,
// in the inversion nearest the previous voicing.
std::vector<int32_t> voice(const Chord& chord, int32_t octave, const std::vector<int32_t>& previous) {
  // base is the C of the part's octave.
  const int32_t base = 12 * (octave + 1);
  std::vector<int32_t> best;
  int64_t best_cost = -1;
  const size_t n = chord.intervals.size();
  // Each inversion starts from a different chord tone and stacks the rest strictly upward from
  // base. The one that moves least from the previous voicing wins; without a same-sized previous
  // voicing, the one starting nearest base wins. For C major in octave 4 that is 60 64 67, at cost
  // 0 against 4 and 7.
  for (size_t inversion = 0; inversion < n; ++inversion) {
    std::vector<int32_t> v;
    for (size_t i = 0; i < n; ++i) {
      int32_t pc = (chord.root + chord.intervals[(inversion + i) % n]) % 12;
      int32_t key = base + pc;
      while (!v.empty() && key <= v.back()) key += 12;
      v.push_back(key);
    }
    int64_t cost = 0;
    if (previous.size() == v.size())
      for (size_t i = 0; i < n; ++i) cost += std::abs(v[i] - previous[i]);
    else
      cost = std::abs(v[0] - base);
    // Ties keep the earlier inversion.
    if (best_cost < 0 || cost < best_cost) best = v, best_cost = cost;
  }
  return best;
}

bool fail(std::string& error, const BlockLine& line, const std::string& reason) {
  error = "line " + std::to_string(line.line) + ": " + reason;
  return false;
}

// Explicit notes of one part over one block.
bool arrange_notes(Writer& w, const ScorePart& part, uint8_t channel, const BlockLine& line, int64_t block_start,
                   int64_t block_steps, int64_t bar_steps, std::string& error) {
  const std::vector<std::string> tokens = tokens_of(line.text);
  // Read once to learn the line's length, then lay it out as often as it repeats.
  struct Item {
    std::vector<int32_t> keys;
    int64_t at, steps;
    int32_t accent;
  };
  std::vector<Item> items;
  // length carries from token to token, so a ':n' suffix also sets later notes; it starts at 4
  // steps, one beat.
  int64_t length = 4, at = 0;
  for (const std::string& raw : tokens) {
    if (raw == "|") {
      if (at % bar_steps != 0) return fail(error, line, "bar line at step " + std::to_string(at % bar_steps) + " of a bar");
      continue;
    }
    std::string t = raw;
    int32_t accent = 0;
    // '^' and '_' add or take 15 from one note's velocity.
    if (t[0] == '^' || t[0] == '_') accent = t[0] == '^' ? 15 : -15, t = t.substr(1);
    const size_t colon = t.find(':');
    if (colon != std::string::npos) {
      length = std::strtol(t.c_str() + colon + 1, nullptr, 10);
      if (length <= 0) return fail(error, line, "bad length in " + raw);
      t = t.substr(0, colon);
    }
    if (t == "~") {
      if (items.empty()) return fail(error, line, "~ with nothing to hold");
      // '~' lengthens the last note by the current length instead of starting a new one.
      items.back().steps += length;
    } else if (t == "r") {
      // a rest only moves time on
    } else {
      Item item{{}, at, length, accent};
      std::istringstream keys(t);
      std::string pitch;
      // '+' joins pitches that sound together.
      while (std::getline(keys, pitch, '+')) {
        const int32_t key = parse_pitch(pitch);
        if (key < 0) return fail(error, line, "not a pitch: " + pitch);
        item.keys.push_back(key);
      }
      items.push_back(item);
    }
    at += length;
  }
  // The line must fill the block a whole number of times: 16 steps repeat 4 times in a 64-step
  // block, while 24 steps are rejected.
  if (at == 0 || block_steps % at != 0)
    return fail(error, line, part.name + " lasts " + std::to_string(at) + " steps in a block of " + std::to_string(block_steps));
  for (int64_t repeat = 0; repeat < block_steps; repeat += at)
    for (const Item& item : items)
      for (int32_t key : item.keys)
        w.note(channel, key, part.velocity + item.accent, block_start + repeat + item.at, static_cast<double>(item.steps), part.gate);
  return true;
}
}  // namespace

int64_t section_steps(const Score& score, const std::vector<int32_t>& blocks) {
  int64_t steps = 0;
  for (int32_t b : blocks) steps += static_cast<int64_t>(score.blocks[b].bars) * score.meter * 4;
  return steps;
}

int64_t step_frame(const Score& score, int64_t step) {
  return static_cast<int64_t>(std::llround(static_cast<double>(step) * frames_per_step(score)));
}

// The program is stored 1-based and sent 0-based; the drum part gets no program change, only the
// four controllers.
void setup_events(const Score& score, std::vector<MidiEvent>& events) {
  for (size_t p = 0; p < score.parts.size(); ++p) {
    const ScorePart& part = score.parts[p];
    const uint8_t ch = channel_of(score, p);
    if (part.program > 0) events.push_back({0, MidiKind::PROGRAM, ch, static_cast<uint8_t>(part.program - 1), 0});
    events.push_back({0, MidiKind::CONTROL, ch, 7, static_cast<uint8_t>(part.volume)});
    events.push_back({0, MidiKind::CONTROL, ch, 10, static_cast<uint8_t>(part.pan)});
    events.push_back({0, MidiKind::CONTROL, ch, 91, static_cast<uint8_t>(part.reverb)});
    events.push_back({0, MidiKind::CONTROL, ch, 93, 0});
  }
}

int32_t arrange_section(const Score& score, const std::vector<int32_t>& blocks, int64_t start_frame,
                        std::vector<MidiEvent>& events, std::string& error) {
  Writer w{score, events, start_frame};
  const int64_t bar_steps = score.meter * 4;
  int64_t block_start = 0;
  // Each part keeps its last voicing across chords and blocks, so every new chord is voiced near
  // the previous one.
  std::vector<std::vector<int32_t>> voicings(score.parts.size());
  for (int32_t b : blocks) {
    const ScoreBlock& block = score.blocks[b];
    const int64_t block_steps = block.bars * bar_steps;
    for (const auto& [name, line] : block.lines) {
      bool known = name == "chords";
      for (const ScorePart& part : score.parts) known = known || (part.name == name && part.style == PartStyle::NOTES);
      for (const Drum& d : DRUMS) known = known || name == d.name;
      // Every line name must be "chords", a NOTES part or a drum, so a misspelt line fails instead
      // of being ignored.
      if (!known) return fail(error, line, "no notes part or drum named " + name), -1;
    }
    // Chords, repeated to fill the block.
    std::vector<Chord> chords;
    int64_t chord_steps = 0;
    const auto chord_line = block.lines.find("chords");
    if (chord_line != block.lines.end()) {
      for (const std::string& t : tokens_of(chord_line->second.text)) {
        if (t == "|") continue;
        Chord c;
        if (!parse_chord(t, bar_steps, c)) return fail(error, chord_line->second, "not a chord: " + t), -1;
        chords.push_back(c);
        chord_steps += c.steps;
      }
      // Like note lines, the chord list must divide the block evenly.
      if (chord_steps == 0 || block_steps % chord_steps != 0)
        return fail(error, chord_line->second, "chords last " + std::to_string(chord_steps) + " steps in a block of " +
                                                  std::to_string(block_steps)), -1;
    }
    for (size_t p = 0; p < score.parts.size(); ++p) {
      const ScorePart& part = score.parts[p];
      const uint8_t ch = channel_of(score, p);
      if (part.style == PartStyle::NOTES) {
        const auto line = block.lines.find(part.name);
        // Note lines are only played for parts that have a program.
        if (line != block.lines.end() && part.program != 0 &&
            !arrange_notes(w, part, ch, line->second, block_start, block_steps, bar_steps, error))
          return -1;
        continue;
      }
      if (chords.empty() || std::find(block.tacet.begin(), block.tacet.end(), part.name) != block.tacet.end()) continue;
      const std::vector<std::string> pattern = tokens_of(part.pattern);
      int64_t at = 0;
      // Cycles the chord list until the block is full; at is the chord's step offset within the
      // block.
      for (int64_t i = 0; at < block_steps; ++i) {
        const Chord& chord = chords[i % chords.size()];
        const int64_t chord_start = block_start + at;
        std::vector<int32_t>& voicing = voicings[p];
        voicing = voice(chord, part.octave, voicing);
        if (part.style == PartStyle::PAD) {
          // Struck at the chord and at each x of the rhythm; a - silences it.
          int64_t strike = -1;
          auto sound_until = [&](int64_t end) {
            if (strike >= 0)
              for (int32_t key : voicing)
                w.note(ch, key, part.velocity, chord_start + strike, static_cast<double>(end - strike), part.gate);
            strike = -1;
          };
          for (int64_t s = 0; s < chord.steps; ++s) {
            // The rhythm is indexed by the position in the bar, wrapping over its own length; an
            // empty rhythm strikes only at each chord start.
            const char c = part.rhythm.empty() ? '.' : part.rhythm[((at + s) % bar_steps) % part.rhythm.size()];
            // A chord start always strikes unless the rhythm has '-' there. Rhythm "x..-" on a
            // 4-step chord sounds for 3 steps.
            if (c == 'x' || (s == 0 && c != '-')) {
              sound_until(s);
              strike = s;
            } else if (c == '-') {
              sound_until(s);
            }
          }
          // Closes the last strike at the chord's end.
          sound_until(chord.steps);
        } else if (!pattern.empty()) {
          // Arpeggio and bass: one pattern token every `rate` steps, counted through the bar.
          const int32_t bass_key = 12 * (part.octave + 1) + chord.bass;
          const int32_t root_key = 12 * (part.octave + 1) + chord.root;
          for (int64_t s = 0; s < chord.steps; s += part.rate) {
            // pos counts rate-sized slots from the block start, so the pattern runs on across
            // chord changes.
            const int64_t pos = (at + s) / part.rate;
            const std::string& token = pattern[pos % pattern.size()];
            if (token == "." || token == "-") continue;
            int64_t held = part.rate;
            // Each following '.' holds the note one more rate, but never past the chord's end.
            for (int64_t next = pos + 1; s + held < chord.steps && pattern[next % pattern.size()] == "."; ++next) held += part.rate;
            int32_t key = -1;
            if (part.style == PartStyle::ARP) {
              const long index = std::strtol(token.c_str(), nullptr, 10) - 1;
              if (index < 0) return error = part.name + ": bad arpeggio index " + token, -1;
              // Index 1 is the lowest voiced key, and indices past the voicing go up octaves: with
              // three keys, 4 is the lowest key plus 12.
              key = voicing[index % voicing.size()] + 12 * static_cast<int32_t>(index / voicing.size());
            } else if (token == "R") {
              key = bass_key;
            } else if (token == "8") {
              key = root_key + 12;
            } else {
              const long degree = std::strtol(token.c_str(), nullptr, 10);
              // Degrees 3, 5 and 7 pick the second, third and fourth chord tones; a missing
              // seventh falls back to the octave.
              const size_t slot = degree == 3 ? 1 : degree == 5 ? 2 : degree == 7 ? 3 : 99;
              if (slot == 99) return error = part.name + ": bad bass token " + token, -1;
              key = slot < chord.intervals.size() ? root_key + chord.intervals[slot] : root_key + 12;
              if (key < bass_key) key += 12;
            }
            w.note(ch, key, part.velocity, chord_start + s, static_cast<double>(std::min(held, chord.steps - s)), part.gate);
          }
        }
        at += chord.steps;
      }
    }
    // Drum rows on the drum part.
    for (size_t p = 0; p < score.parts.size(); ++p) {
      // Drum rows play only on parts with program 0.
      if (score.parts[p].program != 0) continue;
      for (const Drum& d : DRUMS) {
        const auto row = block.lines.find(d.name);
        if (row == block.lines.end()) continue;
        std::string hits;
        for (char c : row->second.text)
          if (c != ' ' && c != '|' && c != '\t') hits += c;
        // A row ending in ! plays once from the start of the block instead of repeating.
        const bool once = !hits.empty() && hits.back() == '!';
        if (once) hits.pop_back();
        const int64_t length = static_cast<int64_t>(hits.size());
        if (length == 0 || (once ? length > block_steps : block_steps % length != 0))
          return fail(error, row->second, std::string(d.name) + " row of " + std::to_string(length) +
                                              " steps in a block of " + std::to_string(block_steps)), -1;
        for (int64_t s = 0; s < (once ? length : block_steps); ++s) {
          const char c = hits[s % hits.size()];
          // Base velocities are scaled by the part's velocity as a percentage, so 'x' at 50 gives
          // 48 before the Writer's accent.
          const int32_t v = c == 'X' ? 118 : c == 'x' ? 96 : c == 'o' ? 72 : c == 'g' ? 44 : 0;
          if (c != '.' && v == 0) return fail(error, row->second, std::string("bad drum mark ") + c), -1;
          if (v) w.note(DRUM_CHANNEL, d.key, v * score.parts[p].velocity / 100, block_start + s, 1, 1);
        }
      }
    }
    block_start += block_steps;
  }
  return 1;
}
