// Reading a score file into parts, blocks and the form. Only the structure is read here;
// the notes, chords and drum rows of each block are read when the track is arranged.
#include "music_score.h"

#include <cstdlib>  // strtol, strtod
#include <sstream>  // std::istringstream

namespace {
// Stores "line N: reason" in `error` and returns false, so a caller can write `return fail(...),
// -1`.
bool fail(std::string& error, int32_t line, const std::string& reason) {
  error = "line " + std::to_string(line) + ": " + reason;
  return false;
}

// Accepts only when strtol consumes the whole text, so "12x" is refused, and the range is
// inclusive. Empty text is refused, and `out` is written only on success.
bool to_int(const std::string& text, int32_t low, int32_t high, int32_t& out) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Linear search by name; -1 when absent. Only blocks already pushed are found, so `from` and the
// form can name only earlier blocks.
int32_t find_block(const Score& score, const std::string& name) {
  for (size_t i = 0; i < score.blocks.size(); ++i)
    if (score.blocks[i].name == name) return static_cast<int32_t>(i);
  return -1;
}

// A part's key=value option; quotes around a value are taken off.
bool part_option(ScorePart& part, const std::string& option, std::string& reason) {
  const size_t eq = option.find('=');
  // The comma operator sets the reason and yields false, a pattern used throughout this function.
  if (eq == std::string::npos) return reason = "expected key=value, got " + option, false;
  const std::string key = option.substr(0, eq);
  std::string value = option.substr(eq + 1);
  // Quotes are stripped only when both ends carry one, so "\"1 2 3\"" becomes 1 2 3 while a lone
  // quote stays.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  struct IntOption {
    const char* key;
    int32_t* field;
    int32_t low, high;
  };
  // The integer options with their inclusive ranges. A match either writes the field through
  // to_int or fails with "bad KEY VALUE".
  const IntOption ints[] = {{"volume", &part.volume, 0, 127}, {"pan", &part.pan, 0, 127},
                            {"reverb", &part.reverb, 0, 127}, {"velocity", &part.velocity, 1, 127},
                            {"octave", &part.octave, 0, 8},   {"rate", &part.rate, 1, 64}};
  for (const IntOption& o : ints)
    if (key == o.key) return to_int(value, o.low, o.high, *o.field) || (reason = "bad " + key + " " + value, false);
  if (key == "gate") {
    // There is no end check, so "0.5x" reads as 0.5. Text that is not a number reads as 0 and then
    // fails the range test.
    part.gate = std::strtod(value.c_str(), nullptr);
    return (part.gate > 0 && part.gate <= 1) || (reason = "gate must be above 0 and at most 1", false);
  }
  if (key == "style") {
    if (value == "notes") part.style = PartStyle::NOTES;
    else if (value == "pad") part.style = PartStyle::PAD;
    else if (value == "arp") part.style = PartStyle::ARP;
    else if (value == "bass") part.style = PartStyle::BASS;
    else return reason = "unknown style " + value, false;
    return true;
  }
  // Pattern and rhythm are stored as text; nothing here checks them.
  if (key == "pattern") return part.pattern = value, true;
  if (key == "rhythm") return part.rhythm = value, true;
  return reason = "unknown part option " + key, false;
}

// Splits a part line into words, keeping a quoted value (with its spaces) in one word.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (char c : line) {
    // The quote character itself still goes into the word, which is why part_option strips it.
    if (c == '"') quoted = !quoted;
    if ((c == ' ' || c == '\t') && !quoted) {
      // Runs of blanks yield no empty words.
      if (!word.empty()) words.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}
}  // namespace

int32_t parse_score(const std::string& text, Score& score, std::string& error) {
  // Resets the score so nothing from an earlier parse survives. On failure the score is left
  // partly filled.
  score = Score();
  std::istringstream in(text);
  std::string raw;
  int32_t number = 0;
  ScoreBlock* block = nullptr;
  BlockLine* continued = nullptr;  // a block line ending in | goes on on the next line
  while (std::getline(in, raw)) {
    ++number;
    // A comment starts at a # that begins a word (a # inside a word is a sharp).
    size_t hash = raw.find('#');
    // Skips every # that follows a non-blank, so "f#3" stays while "c4 # note" is cut. A # in the
    // first column starts a comment.
    while (hash != std::string::npos && hash > 0 && raw[hash - 1] != ' ' && raw[hash - 1] != '\t')
      hash = raw.find('#', hash + 1);
    const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    std::vector<std::string> words = words_of(line);
    if (words.empty()) continue;
    if (continued) {
      // The whole comment-stripped line is appended, key word included. The continuation ends at
      // the first line whose last word is not "|".
      continued->text += " " + line;
      if (words.back() != "|") continued = nullptr;
      continue;
    }
    const std::string& key = words[0];
    // The first word is the key, so its first occurrence is the key itself. `rest` is everything
    // after it, leading blanks included.
    const std::string rest = line.substr(line.find(key) + key.size());
    if (key == "tempo") {
      // A tempo line with the wrong word count reads as 0, which the range check then rejects.
      score.tempo = words.size() == 2 ? std::strtod(words[1].c_str(), nullptr) : 0;
      if (score.tempo < 20 || score.tempo > 400) return fail(error, number, "tempo must be 20..400"), -1;
    } else if (key == "meter") {
      if (words.size() != 2 || !to_int(words[1], 1, 12, score.meter)) return fail(error, number, "meter must be 1..12"), -1;
    } else if (key == "part") {
      if (words.size() < 3) return fail(error, number, "part needs a name and a program"), -1;
      ScorePart part;
      part.name = words[1];
      if (words[2] == "drums") part.program = 0;
      else if (!to_int(words[2], 1, 128, part.program)) return fail(error, number, "program must be 1..128 or drums"), -1;
      for (size_t w = 3; w < words.size(); ++w) {
        std::string reason;
        if (!part_option(part, words[w], reason)) return fail(error, number, reason), -1;
      }
      for (const ScorePart& other : score.parts)
        if (other.name == part.name) return fail(error, number, "part " + part.name + " given twice"), -1;
      score.parts.push_back(part);
      // A part line closes the current block, so later block-style lines become errors rather than
      // joining it.
      block = nullptr;
    } else if (key == "block") {
      ScoreBlock b;
      if (words.size() != 3 && !(words.size() == 5 && words[3] == "from"))
        return fail(error, number, "expected: block NAME BARS [from OTHER]"), -1;
      if (find_block(score, words[1]) >= 0) return fail(error, number, "block " + words[1] + " given twice"), -1;
      if (words.size() == 5) {
        const int32_t from = find_block(score, words[4]);
        if (from < 0) return fail(error, number, "no block " + words[4] + " before this one"), -1;
        // Copies the earlier block's lines and tacet list; the name and bars are then overwritten.
        b = score.blocks[from];
      }
      b.name = words[1];
      if (!to_int(words[2], 1, 256, b.bars)) return fail(error, number, "bars must be 1..256"), -1;
      score.blocks.push_back(b);
      // `score.blocks` grows only at the next block line, and that line resets this pointer, so it
      // never dangles.
      block = &score.blocks.back();
    } else if (key == "intro" || key == "loop") {
      std::vector<int32_t>& form = key == "intro" ? score.intro : score.loop;
      for (size_t w = 1; w < words.size(); ++w) {
        const int32_t b = find_block(score, words[w]);
        if (b < 0) return fail(error, number, "no block " + words[w]), -1;
        // Several intro or loop lines accumulate in order, and a block may appear more than once.
        form.push_back(b);
      }
      block = nullptr;
    } else if (block) {
      if (key == "tacet") {
        // Replaces any tacet list, including one copied with `from`.
        block->tacet.assign(words.begin() + 1, words.end());
      } else {
        // Any key is taken inside a block. A repeated key, or one copied with `from`, is
        // overwritten by the later line.
        block->lines[key] = {rest, number};
        if (words.back() == "|") continued = &block->lines[key];
      }
    } else {
      return fail(error, number, "unknown line " + key), -1;
    }
  }
  // A tempo still at 0 means no tempo line was given. `number` here is the file's last line.
  if (score.tempo <= 0) return fail(error, number, "the score gives no tempo"), -1;
  // Only the loop is required; the intro may be empty.
  if (score.loop.empty()) return fail(error, number, "the score gives no loop"), -1;
  return 1;
}
