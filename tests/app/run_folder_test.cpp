// Where the game runs: a writable game folder in place, an installed copy from the player's own
// folder (XDG_DATA_HOME, else ~/.local/share), and the player's folder made without ever
// overwriting what the player has there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_folder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// An installed copy: PREFIX/bin and PREFIX/share/kelvane with data and one example course.
struct InstalledCopy {
  TempFolder root;
  std::string bin;
  std::string share;
  InstalledCopy() {
    bin = root.file("prefix/bin");
    share = root.file("prefix/share/kelvane");
    fs::create_directories(bin);
    for (const char* name : GAME_DATA_FOLDERS) fs::create_directories(share + "/dat/" + name);
    root.write("prefix/share/kelvane/crs/sprint.kvcs", "#TITLE SPRINT\r\n");
  }
};

TEST(RunFolder, ChoosesTheFolderByWhatTheProgramFolderHolds) {
  TempFolder portable;
  portable.write("dat/archive/default.kvcs", "");
  InstalledCopy installed;
  TempFolder empty;

  struct Case {
    const char* name;
    std::string program;
    const char* xdg;
    const char* home;
    std::string run;
    int32_t per_user;
  };
  const Case cases[] = {
      {"writable game folder runs in place", portable.path(), "/x", "/h", portable.path(), 0},
      {"installed copy uses XDG_DATA_HOME", installed.bin, "/x", "/h", "/x/kelvane", 1},
      {"installed copy without XDG_DATA_HOME", installed.bin, nullptr, "/h", "/h/.local/share/kelvane", 1},
      {"a relative XDG_DATA_HOME is ignored", installed.bin, "rel", "/h", "/h/.local/share/kelvane", 1},
      {"a folder without data runs in place", empty.path(), "/x", "/h", empty.path(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolderPlan plan;
    ASSERT_EQ(plan_game_folder(c.program.c_str(), c.xdg, c.home, &plan), 1);
    EXPECT_EQ(plan.run_folder, c.run);
    EXPECT_EQ(plan.per_user, c.per_user);
    if (c.per_user) {
      EXPECT_EQ(plan.data_folder, installed.share);
    }
  }

  GameFolderPlan plan;
  EXPECT_EQ(plan_game_folder(installed.bin.c_str(), nullptr, nullptr, &plan), -1);
}

TEST(RunFolder, MakesThePlayersFolderOnceAndKeepsThePlayersFiles) {
  InstalledCopy installed;
  TempFolder home;
  GameFolderPlan plan;
  ASSERT_EQ(plan_game_folder(installed.bin.c_str(), home.path().c_str(), nullptr, &plan), 1);
  std::string error;
  ASSERT_EQ(prepare_game_folder(plan, &error), 1) << error;

  const fs::path run(plan.run_folder);
  for (const char* name : GAME_DATA_FOLDERS) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_symlink(run / "dat" / name));
    EXPECT_EQ(fs::read_symlink(run / "dat" / name), fs::path(installed.share) / "dat" / name);
  }
  EXPECT_TRUE(fs::is_directory(run / "dat/save"));
  EXPECT_FALSE(fs::is_symlink(run / "dat/save"));
  EXPECT_TRUE(fs::is_directory(run / "ss"));
  EXPECT_EQ(home.read("kelvane/crs/sprint.kvcs"), "#TITLE SPRINT\r\n");

  // The player's records and course changes survive a second start; a link left by an
  // install elsewhere is renewed, a folder the player made in its place is left alone.
  home.write("kelvane/dat/save/system.save", "records");
  home.write("kelvane/crs/sprint.kvcs", "changed");
  home.write("kelvane/crs/mine.kvcs", "mine");
  fs::remove(run / "dat/img");
  fs::create_directory_symlink("/nowhere/dat/img", run / "dat/img");
  fs::remove(run / "dat/bgm");
  home.write("kelvane/dat/bgm/own.ogg", "own");
  ASSERT_EQ(prepare_game_folder(plan, &error), 1) << error;
  EXPECT_EQ(home.read("kelvane/dat/save/system.save"), "records");
  EXPECT_EQ(home.read("kelvane/crs/sprint.kvcs"), "changed");
  EXPECT_EQ(home.read("kelvane/crs/mine.kvcs"), "mine");
  EXPECT_EQ(fs::read_symlink(run / "dat/img"), fs::path(installed.share) / "dat/img");
  EXPECT_EQ(home.read("kelvane/dat/bgm/own.ogg"), "own");
}

// Installed for one user with the prefix ~/.local: the data folder is the player's folder too,
// and its real folders are used as they are.
TEST(RunFolder, AnInstallIntoThePlayersDataFolderRunsFromItsOwnData) {
  InstalledCopy installed;
  GameFolderPlan plan;
  const std::string xdg = installed.root.file("prefix/share");
  ASSERT_EQ(plan_game_folder(installed.bin.c_str(), xdg.c_str(), nullptr, &plan), 1);
  EXPECT_EQ(plan.run_folder, installed.share);
  std::string error;
  ASSERT_EQ(prepare_game_folder(plan, &error), 1) << error;
  EXPECT_FALSE(fs::is_symlink(installed.share + "/dat/archive"));
  EXPECT_TRUE(fs::is_directory(installed.share + "/dat/save"));
  EXPECT_EQ(installed.root.read("prefix/share/kelvane/crs/sprint.kvcs"), "#TITLE SPRINT\r\n");
}

TEST(RunFolder, ReportsAPlayersFolderThatCannotBeMade) {
  InstalledCopy installed;
  TempFolder home;
  home.write("blocked", "a file where the folder should go");
  GameFolderPlan plan;
  ASSERT_EQ(plan_game_folder(installed.bin.c_str(), home.file("blocked").c_str(), nullptr, &plan), 1);
  std::string error;
  EXPECT_EQ(prepare_game_folder(plan, &error), -1);
  EXPECT_NE(error.find("blocked/kelvane"), std::string::npos) << error;
}

}  // namespace
