// The course checker as authors run it: the summary, PATH:LINE reports of rejected lines and
// warnings, exit status, and the JSON dump of the model under the records' field names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "course_fixture.h"
#include "support/temp_folder.h"

namespace {

// Runs the built kvcs-check tool through a shell pipe and checks what it prints and the status it
// exits with. Each report case writes one course file into a temporary folder, runs the tool on
// it, and looks for one expected line after putting the file's real path in place of the PATH
// prefix. The expected statuses are 0 when the file has only warnings, 1 when a line was rejected,
// and 2 when the file cannot be read or no arguments are given. The JSON test searches the dump
// for fragments, so only the order inside each fragment is checked.
struct ToolRun {
  int status;
  std::string out;
};

// Runs kvcs-check with the given arguments (standard error joined to standard output unless
// json_only) and returns its exit status and output.
ToolRun kvcs_check(const std::string& arguments, bool json_only = false) {
  // Arguments go into the shell command as they are, so callers quote paths with blanks
  // themselves. With json_only, standard error is thrown away so that warnings cannot mix into the
  // JSON being searched.
  std::string command = std::string(KELVANE_TOOL_DIR) + "/kvcs-check " + arguments + (json_only ? " 2>/dev/null" : " 2>&1");
  FILE* pipe = popen(command.c_str(), "r");
  // A status of -1 means the pipe never opened, so a status check in the test will fail.
  ToolRun run = {-1, ""};
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int raw = pclose(pipe);
  // A tool killed by a signal also gives -1, so a crash can never pass for the expected 0, 1 or 2.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one byte after each match, so overlapping matches count: "aaa" holds "aa"
  // twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(KvcsCheck, ReportsRejectedLinesAndWarnings) {
  TempFolder t;
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    std::string expected;  // a line the report must hold (PATH is the file's path)
  } cases[] = {
      {"unknown keyword", course_test::crlf({"#TITLE", "x", "#NOPE", "1"}), 1, "PATH:3: unknown keyword: #NOPE"},
      {"blank data line", course_test::crlf({"#SCOREBASE", "  "}), 1, "PATH:2: nothing to read for #SCOREBASE"},
      {"clean", course_test::crlf({"#TITLE", "x", "#MAINDATAFIELD", "1,1,1,1,1,1,1,1,1"}), 0,
       "PATH: 1 levels, last_level 0, 0 rejected lines, 0 warnings"},
      {"lone LF", "#TITLE\r\nx\ny\r\n", 0, "PATH:2: warning: line ends with a lone LF"},
      {"blank after keyword", course_test::crlf({"#TITLE "}), 1, "PATH:1: warning: blanks after the keyword #TITLE"},
      {"short data line", course_test::crlf({"#SCOREBASE", "1", "#LINECLEARPOINT", "1,2"}), 0,
       "PATH:4: warning: #LINECLEARPOINT takes 5 numbers, 2 read"},
      {"clamped index", course_test::crlf({"#TEXT", "8 x"}), 0, "PATH:2: warning: index 8 clamped into 0..5"},
      {"level outside", course_test::crlf({"#SETLEVEL", "100", "#NOPAUSE", "1"}), 0,
       "PATH:4: warning: level 100 is outside 0..99"},
      {"#IF without *ENDIF", course_test::crlf({"#TITLE", "x", "#IF", "1 LEVEL > 2", "#TITLE"}), 0,
       "PATH:4: warning: #IF without *ENDIF"},
      {"#APPLYIF without #IF", course_test::crlf({"#APPLYIF", "5", "#IF", "4 LEVEL > 2", "*ENDIF"}), 0,
       "PATH:2: warning: #APPLYIF of block 5, which no #IF defines"},
      {"missing data file", course_test::crlf({"#SHAPEPATH", "0 dat/shape/none.txt"}), 0,
       "PATH:2: warning: data file not found: dat/shape/none.txt"},
      {"save path outside", course_test::crlf({"#SAVEFILEPATH", "../x.save"}), 0,
       "PATH:2: warning: #SAVEFILEPATH must stay inside the game folder"},
  };
  for (const Case& c : cases) {
    std::string path = t.write(std::string(c.name) + ".kvcs", c.bytes);
    // The path is put in single quotes because case names contain blanks and '*', which the shell
    // would split or expand.
    ToolRun run = kvcs_check("--no-default --game-dir " + t.path() + " '" + path + "'");
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out;
    std::string expected = c.expected;
    expected.replace(0, 4, path);
    EXPECT_NE(run.out.find(expected), std::string::npos) << c.name << "\n" << run.out;
  }
  // Without --game-dir, a file that does not exist gives status 2, kept apart from the 1 for
  // rejected lines.
  ToolRun missing = kvcs_check("--no-default " + t.file("missing.kvcs"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("cannot be read"), std::string::npos);
  EXPECT_EQ(kvcs_check("").status, 2);
}

TEST(KvcsCheck, DumpsTheModelAsJson) {
  TempFolder t;
  // CP932 title "テスト" and the rank name "一級".
  std::string path = t.write("model.kvcs", course_test::crlf({"#TITLE", "\x83\x65\x83\x58\x83\x67", "#RANKNAME",
                                                              "2 \x88\xea\x8b\x89", "#SCOREBASE", "12",
                                                              "#LINECLEARPOINT", "0,100,300,500,800", "#IF",
                                                              "4 SCORE >= 1000", "*ENDIF", "#LAYERINFO_DRAW",
                                                              "3 1,2,128", "#MAINDATAFIELD", "1,60,30,40,25,10,100,3600,0",
                                                              "2,60,30,40,25,10,120,3600,0"}));
  // The expected subtitle comes only from this default course, so without --no-default the tool
  // reads it first and the course file's own keywords are laid over it.
  t.write("game/dat/archive/default.kvcs", course_test::crlf({"#SUBTITLE", "from the default"}));
  ToolRun run = kvcs_check("--json --game-dir " + t.file("game") + " " + path, true);
  EXPECT_EQ(run.status, 0) << run.out;
  // Worked sums: course_max_score is score_base 12 times the point_max fields 100 + 120, so 12 ×
  // 220 = 2640, and course_target_total is 3600 + 3600 = 7200. Rank index 2 puts its name third,
  // after two empty names.
  const char* parts[] = {
      "\"last_level\":1", "\"course_max_score\":2640", "\"course_target_total\":7200",
      "\"title\":\"テスト\"", "\"subtitle\":\"from the default\"", "\"rank_name\":[\"\",\"\",\"一級\"",
      "\"line_clear_point\":[0,100,300,500,800]", "\"score_base\":12", "\"gravity_numerator\":2",
      "\"if_condition\":", "{\"variable\":8,\"comparison\":3,\"value\":1000}",
      "\"layers\":[{\"index\":3,\"draw_pass\":1,\"blend_mode\":2,\"blend_param\":128",
      "\"emerge\":[{\"column\":0,\"row\":0,\"big_column\":0,\"big_row\":0}"};
  for (const char* part : parts) EXPECT_NE(run.out.find(part), std::string::npos) << part;
  // Without --all-levels only levels 0 up to last_level are dumped, and two main lines make
  // last_level 1.
  EXPECT_EQ(count(run.out, "\"cascade_rate\":"), 2);  // levels 0..last_level
  ToolRun all = kvcs_check("--json --all-levels --no-default " + path, true);
  // --all-levels dumps all 100 levels, and --no-default keeps the default course's subtitle out.
  EXPECT_EQ(count(all.out, "\"cascade_rate\":"), 100);
  EXPECT_EQ(all.out.find("from the default"), std::string::npos);
}

}  // namespace
