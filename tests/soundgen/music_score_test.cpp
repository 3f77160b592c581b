// The score format the music is written in: what it refuses (with the line), and how a
// small score turns into notes: timing, lengths, repeats, chord voicings and bass degrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "music_arrange.h"
#include "music_score.h"

namespace {
const char* HEADER =
    "tempo 120\n"
    "part lead 1\n"
    "part pad 90 style=pad octave=4\n"
    "part bass 33 style=bass octave=2 rate=4 pattern=\"R 5 8 -\"\n"
    "part drums drums velocity=100\n";

// Parses and arranges HEADER + body; returns the error ("" when it worked) and the events.
std::string arrange(const std::string& body, std::vector<MidiEvent>& events) {
  Score score;
  std::string error;
  if (parse_score(std::string(HEADER) + body, score, error) != 1) return error;
  events.clear();
  if (arrange_section(score, score.loop, 0, events, error) != 1) return error;
  return "";
}

// Note-ons of one channel as {frame, key}, in time order.
std::vector<std::pair<int64_t, int32_t>> notes_on(const std::vector<MidiEvent>& events, int32_t channel) {
  std::vector<std::pair<int64_t, int32_t>> out;
  for (const MidiEvent& e : events)
    if (e.kind == MidiKind::NOTE_ON && e.channel == channel) out.push_back({e.frame, e.a});
  std::sort(out.begin(), out.end());
  return out;
}

TEST(MusicScore, RefusesMistakesWithTheirLine) {
  struct Case {
    const char* body;
    const char* error;
  };
  const Case cases[] = {
      {"block a 1\n  lead c4:4 e4:4 g4:4\nloop a\n", "line 7: lead lasts 12 steps in a block of 16"},
      {"block a 1\n  lead c4:4 h4:12\nloop a\n", "line 7: not a pitch: h4"},
      {"block a 2\n  lead c4:4 | e4:12 g4:16\nloop a\n", "line 7: bar line at step 4 of a bar"},
      {"block a 1\n  chords C Xm\nloop a\n", "line 7: not a chord: Xm"},
      {"block a 1\n  chords C G\nloop a\n", "line 7: chords last 32 steps in a block of 16"},
      {"block a 1\n  kick x..x..x\nloop a\n", "line 7: kick row of 7 steps in a block of 16"},
      {"block a 1\n  flute c4:16\nloop a\n", "line 7: no notes part or drum named flute"},
      {"block a 1\n  lead c4:16\nloop b\n", "line 8: no block b"},
      {"block a 1\n  lead c4:16\n", "line 7: the score gives no loop"},
      {"block a 1 from z\nloop a\n", "line 6: no block z before this one"},
      {"part lead 5\nblock a 1\nloop a\n", "line 6: part lead given twice"},
  };
  for (const Case& c : cases) {
    std::vector<MidiEvent> events;
    EXPECT_EQ(arrange(c.body, events), c.error) << c.body;
  }
}

TEST(MusicScore, LaysOutNotesInTimeWithHeldAndRepeatedLines) {
  // At 120 beats a minute a sixteenth lasts 5512.5 frames.
  std::vector<MidiEvent> events;
  ASSERT_EQ(arrange("block a 2\n"
                    "  lead c4:4 e4 ~:8 | g4+c5:8 r:8  # a comment, and f#4 would be a pitch\n"
                    "  kick x.......!\n"
                    "  hat  x...\n"
                    "loop a\n",
                    events),
            "");
  const std::vector<std::pair<int64_t, int32_t>> lead = {{0, 60}, {22050, 64}, {88200, 67}, {88200, 72}};
  EXPECT_EQ(notes_on(events, 0), lead);
  // The held e4 sounds for twelve steps (less the gate's gap), so its note-off comes late.
  for (const MidiEvent& e : events) {
    if (e.kind == MidiKind::NOTE_OFF && e.channel == 0 && e.a == 64) {
      EXPECT_NEAR(e.frame, 22050 + 12 * 5512.5 * 0.92, 1);
    }
  }
  // Drum rows: the kick once (its row ends in !), the hat every four steps for two bars.
  int32_t kicks = 0, hats = 0;
  for (const auto& [frame, key] : notes_on(events, 9)) {
    kicks += key == 36;
    hats += key == 42;
  }
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(hats, 8);
}

TEST(MusicScore, ChordPartsFollowTheChordsWithNearVoicings) {
  std::vector<MidiEvent> events;
  ASSERT_EQ(arrange("block a 2\n  chords C G/B\nloop a\n", events), "");
  // Pad: C as C4 E4 G4; G then takes the inversion nearest it, D4 G4 B4, not G4 B4 D5.
  const std::vector<std::pair<int64_t, int32_t>> pad = {{0, 60}, {0, 64}, {0, 67}, {88200, 62}, {88200, 67}, {88200, 71}};
  EXPECT_EQ(notes_on(events, 1), pad);
  // Bass, a token every beat: R 5 8 - ; over G/B the root token plays the slash note B.
  const std::vector<std::pair<int64_t, int32_t>> bass = {{0, 36}, {22050, 43}, {44100, 48}, {88200, 47}, {110250, 50}, {132300, 55}};
  EXPECT_EQ(notes_on(events, 2), bass);
}

TEST(MusicScore, BlocksCopyOtherBlocksAndRestChordPartsOnRequest) {
  std::vector<MidiEvent> events;
  ASSERT_EQ(arrange("block a 1\n  chords Am\n  lead a4:16\nblock b 1 from a\n  lead e5:16\n  tacet bass\nloop a b\n", events),
            "");
  const std::vector<std::pair<int64_t, int32_t>> lead = {{0, 69}, {88200, 76}};
  EXPECT_EQ(notes_on(events, 0), lead);
  EXPECT_EQ(notes_on(events, 2).size(), 3u);  // the bass plays in a only
  EXPECT_EQ(notes_on(events, 1).size(), 6u);  // the pad in both
}
}  // namespace
