// The game-folder copies of the committed text data: converted to CP932 with CR LF by the
// build, readable whole by the game's line reader, and keyword lines written exactly.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "support/temp_folder.h"

namespace {

std::string read_bytes(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char chunk[4096];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

// CP932 bytes to UTF-8; sets ok to false when the bytes are not valid CP932.
std::string cp932_to_utf8(const std::string& in, bool& ok) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out(in.size() * 3 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  ok = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

std::string crlf_to_lf(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out.push_back(s[i]);
  }
  return out;
}

TEST(GameFolderText, EveryTextFileIsCp932WithCrLfAndMatchesItsSource) {
  const std::vector<std::string> files = game_data::committed_text_files();
  ASSERT_FALSE(files.empty());
  for (const std::string& relative : files) {
    SCOPED_TRACE(relative);
    const std::string game = read_bytes(std::string(KELVANE_GAME_DIR) + "/" + relative);
    const std::string source = read_bytes(std::string(KELVANE_SOURCE_DIR) + "/" + relative);
    ASSERT_FALSE(game.empty());
    for (size_t i = 0; i < game.size(); ++i) {
      if (game[i] == '\n') {
        ASSERT_TRUE(i > 0 && game[i - 1] == '\r') << "lone LF at byte " << i;
      }
      if (game[i] == '\r') {
        ASSERT_TRUE(i + 1 < game.size() && game[i + 1] == '\n') << "lone CR at byte " << i;
      }
    }
    EXPECT_EQ(game.substr(game.size() - 2), "\r\n");
    bool ok = false;
    EXPECT_EQ(cp932_to_utf8(crlf_to_lf(game), ok), crlf_to_lf(source));
    EXPECT_TRUE(ok);
  }
}

TEST(GameFolderText, LinesFitTheReaderAndKeywordLinesAreExact) {
  for (const std::string& relative : game_data::committed_text_files()) {
    SCOPED_TRACE(relative);
    const std::string game = read_bytes(std::string(KELVANE_GAME_DIR) + "/" + relative);
    size_t start = 0;
    int line_number = 1;
    std::string keyword;  // the last keyword line
    while (start < game.size()) {
      size_t end = game.find("\r\n", start);
      if (end == std::string::npos) end = game.size();
      const std::string line = game.substr(start, end - start);
      // A longer line would be cut by the reader and its rest read as a line of its own.
      EXPECT_LE(line.size(), static_cast<size_t>(LINE_MAX_BYTES)) << "line " << line_number;
      if (!line.empty() && line[0] == '#') {
        EXPECT_TRUE(line.back() != ' ' && line.back() != '\t') << "trailing blank on line " << line_number;
      }
      // Short texts are cut at 31 bytes by the game: the course list's title, the six text
      // lines and rank names must fit whole (after the index and its blank).
      const bool comment_or_empty = line.empty() || line.rfind("//", 0) == 0 || line[0] == '#';
      if (keyword == "#INDEXTITLE" && line != keyword && !comment_or_empty) {
        EXPECT_LE(line.size(), 31u) << "line " << line_number;
      }
      if ((keyword == "#TEXT" || keyword == "#RANKNAME") && line != keyword && !comment_or_empty) {
        const size_t blank = line.find(' ');
        EXPECT_NE(blank, std::string::npos) << "line " << line_number;
        if (blank != std::string::npos) {
          EXPECT_LE(line.size() - blank - 1, 31u) << "line " << line_number;
        }
      }
      if (!line.empty() && line[0] == '#') keyword = line;
      start = end + 2;
      ++line_number;
    }
  }
}

// Runs the game-folder assembly on a small source tree and returns cmake's exit status.
int assemble(const TempFolder& source, const TempFolder& game) {
  const std::string command = "cmake -DSOURCE_DIR=" + source.path() + " -DGAME_DIR=" + game.path() +
                              " -P " KELVANE_SOURCE_DIR "/scripts/assemble_game_folder.cmake > /dev/null 2>&1";
  return std::system(command.c_str());
}

TEST(GameFolderAssembly, ConvertsLineEndsOnceAndEncodesJapanese) {
  TempFolder source;
  TempFolder game;
  // Both LF and an author's CR LF give exactly one CR LF; the default face converts to CP932.
  source.write("dat/archive/a.kvcs", "#FONT\n\xef\xbc\xad\xef\xbc\xb3\r\nx");
  source.write("crs/deep/er/b.field", "1 2\n");
  source.write("crs/notes.bin", "\n\n");
  ASSERT_EQ(assemble(source, game), 0);
  EXPECT_EQ(game.read("dat/archive/a.kvcs"), "#FONT\r\n\x82\x6c\x82\x72\r\nx");
  EXPECT_EQ(game.read("crs/deep/er/b.field"), "1 2\r\n");
  EXPECT_EQ(game.read("crs/notes.bin"), "\n\n");  // not text data: copied as it is
}

TEST(GameFolderAssembly, RefusesTextThatCp932CannotHold) {
  TempFolder source;
  TempFolder game;
  source.write("dat/archive/bad.kvcs", "#TITLE\nsmile \xf0\x9f\x98\x80\n");
  EXPECT_NE(assemble(source, game), 0);
  EXPECT_EQ(game.read("dat/archive/bad.kvcs"), "");
}

}  // namespace
