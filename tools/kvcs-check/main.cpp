// kvcs-check, the course author's tool: parses course files exactly as the game does, lists
// the lines the parser rejects and common authoring mistakes, and dumps the model as JSON.
//
//   kvcs-check [--json] [--all-levels] [--no-default] [--game-dir DIR] FILE...
//
// Exit status: 0 every file clean, 1 some line was rejected, 2 some file could not be read.
#include <algorithm>  // max, stable_sort
#include <cstdio>   // printf, fprintf
#include <fstream>  // the raw bytes, for line ends
#include <cstring>  // strcmp, strlen
#include <set>      // block numbers
#include <string>
#include <vector>

#include "course/course_data.h"  // the course store, keyword_names
#include "course/keywords.h"     // keyword_code
#include "course/parser.h"       // parse_course_observed, ParseEvent
#include "media/files.h"         // path_exists, path_is_folder
#include "media/headless.h"      // headless_message_count: the parser's "cannot read" box
#include "model_json.h"          // course_model_json, cp932_to_utf8

#ifndef KELVANE_DEFAULT_GAME_DIR
#define KELVANE_DEFAULT_GAME_DIR "."
#endif

namespace {

constexpr int32_t SAVEFILEPATH_CODE = 26;

struct Options {
  bool json = false;
  bool all_levels = false;
  bool no_default = false;
  std::string game_dir = KELVANE_DEFAULT_GAME_DIR;
  std::vector<std::string> files;
};

struct Finding {
  int32_t line;
  bool rejected;       // a rejected line (else a warning)
  std::string reason;
  std::string text;    // the line, UTF-8
};

// What one parse told us.
struct Collected {
  std::vector<ParseEvent> events;
  std::vector<std::string> texts;  // the events' texts, kept (the parser's buffers are reused)
};

void collect(const ParseEvent& event, void* context) {
  auto* c = static_cast<Collected*>(context);
  c->events.push_back(event);
  c->texts.emplace_back(event.text != nullptr ? event.text : "");
}

std::string keyword_name(int32_t code) {
  return code >= 0 && code < KEYWORD_COUNT ? keyword_names[code] : std::to_string(code);
}

// True when a data file named by a course can be found, as the game (run from the game
// folder) or the author (run from here) would look for it.
bool data_file_exists(const Options& o, const std::string& path) {
  if (path_exists(path.c_str()) == 1) return true;
  if (!path.empty() && path[0] == '/') return false;
  return path_exists((o.game_dir + "/" + path).c_str()) == 1;
}

// The line number of the first line that ends at a lone LF (0 when none does).
int32_t first_lone_line_feed(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int32_t line = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i == 0 || bytes[i - 1] != '\r') return line;
    ++line;
  }
  return 0;
}

// Turns the parse's events into findings, in line order of discovery.
std::vector<Finding> findings_of(const Options& o, const Collected& c) {
  std::vector<Finding> out;
  std::set<int32_t> defined_blocks;
  std::vector<std::pair<int32_t, int32_t>> applied;  // (block, line)
  for (size_t i = 0; i < c.events.size(); ++i) {
    const ParseEvent& e = c.events[i];
    std::string text = cp932_to_utf8(c.texts[i].c_str());
    switch (e.kind) {
      case PARSE_REJECTED_KEYWORD: {
        out.push_back({e.line_number, true, "unknown keyword", text});
        std::string trimmed = c.texts[i];
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.pop_back();
        if (trimmed != c.texts[i] && keyword_code(trimmed.c_str()) >= 0) {
          out.push_back({e.line_number, false, "blanks after the keyword " + trimmed, text});
        }
        break;
      }
      case PARSE_REJECTED_BLANK:
        out.push_back({e.line_number, true, "nothing to read for " + keyword_name(e.code), text});
        break;
      case PARSE_SHORT_LINE:
        out.push_back({e.line_number, false,
                       keyword_name(e.code) + " takes " + std::to_string(e.expected) + " numbers, " +
                           std::to_string(e.value) + " read (the rest keep their values)",
                       text});
        break;
      case PARSE_INDEX_CLAMPED:
        out.push_back({e.line_number, false,
                       "index " + std::to_string(e.value) + " clamped into 0.." + std::to_string(e.expected), text});
        break;
      case PARSE_LEVEL_OUTSIDE:
        out.push_back({e.line_number, false, "level " + std::to_string(e.value) + " is outside 0..99 (skipped)", text});
        break;
      case PARSE_IF_BLOCK:
        defined_blocks.insert(e.value);
        break;
      case PARSE_UNCLOSED_IF:
        out.push_back({e.value, false, "#IF without *ENDIF: the rest of the file is its body", ""});
        break;
      case PARSE_APPLY_IF:
        applied.emplace_back(e.value, e.line_number);
        break;
      case PARSE_DATA_PATH:
        if (e.code != SAVEFILEPATH_CODE && !data_file_exists(o, c.texts[i])) {
          out.push_back({e.line_number, false, "data file not found: " + text, ""});
        }
        break;
      case PARSE_PATH_TOO_LONG:
        out.push_back({e.line_number, false, "joined path longer than 255 bytes (stored empty)", text});
        break;
      case PARSE_SAVE_PATH_REFUSED:
        out.push_back({e.line_number, false, "#SAVEFILEPATH must stay inside the game folder (ignored)", text});
        break;
      case PARSE_ENDIF:
        break;
    }
  }
  for (const auto& [block, line] : applied) {
    if (block >= 0 && block < IF_BLOCK_COUNT && defined_blocks.count(block) == 0) {
      out.push_back({line, false, "#APPLYIF of block " + std::to_string(block) + ", which no #IF defines", ""});
    }
  }
  return out;
}

int32_t usage() {
  std::fprintf(stderr,
               "usage: kvcs-check [--json] [--all-levels] [--no-default] [--game-dir DIR] FILE...\n");
  return 2;
}

// Parses the default course of the game folder into the snapshot, as the game does at start-up.
void load_default_course(const Options& o, FILE* report) {
  reset_course_snapshots();
  if (!o.no_default) {
    std::string path = o.game_dir + "/" + DEFAULT_COURSE_PATH;
    int32_t boxes = headless_message_count();
    parse_course_observed(path.c_str(), -1, 0, nullptr, nullptr);
    if (headless_message_count() != boxes) {
      std::fprintf(report, "warning: default course %s not found; starting from an empty course\n", path.c_str());
    }
    take_course_snapshot();
  }
}

// Checks one file. Returns 0 clean, 1 rejected lines, 2 unreadable.
int32_t check_file(const Options& o, const std::string& path, FILE* report) {
  Collected collected;
  int32_t boxes = headless_message_count();
  int32_t last = parse_course_observed(path.c_str(), -1, 0, collect, &collected);
  if (headless_message_count() != boxes) {
    std::fprintf(report, "%s: cannot be read\n", path.c_str());
    return 2;
  }
  course.last_level = last;
  std::vector<Finding> findings = findings_of(o, collected);
  int32_t lone = first_lone_line_feed(path);
  if (lone > 0) {
    findings.insert(findings.begin(),
                    {lone, false, "line ends with a lone LF (the game ends lines only at CR LF)", ""});
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  int32_t rejected = 0, warnings = 0;
  for (const Finding& f : findings) (f.rejected ? rejected : warnings) += 1;
  std::fprintf(report, "%s: %d levels, last_level %d, %d rejected lines, %d warnings\n", path.c_str(),
               last >= 0 ? last + 1 : 0, last, rejected, warnings);
  for (const Finding& f : findings) {
    std::fprintf(report, "%s:%d: %s%s%s%s\n", path.c_str(), f.line, f.rejected ? "" : "warning: ",
                 f.reason.c_str(), f.text.empty() ? "" : ": ", f.text.c_str());
  }
  if (o.json) std::printf("%s\n", course_model_json(o.all_levels).c_str());
  return rejected > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--json") {
      o.json = true;
    } else if (a == "--all-levels") {
      o.all_levels = true;
    } else if (a == "--no-default") {
      o.no_default = true;
    } else if (a == "--game-dir" && i + 1 < argc) {
      o.game_dir = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return usage();
    } else {
      o.files.push_back(a);
    }
  }
  if (o.files.empty()) return usage();
  // With --json the model goes to standard output alone; the report goes to standard error.
  FILE* report = o.json ? stderr : stdout;
  load_default_course(o, report);
  int32_t status = 0;
  for (const std::string& file : o.files) {
    restore_course_defaults();
    status = std::max(status, check_file(o, file, report));
  }
  return status;
}
