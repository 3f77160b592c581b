// Where the game runs: the folder beside the program when it holds the game's data and can be
// written, otherwise the player's own folder, made once from an installed or read-only copy.
#pragma once

#include <cstdint>  // int32_t
#include <string>

// The data folders every game folder has, shared read-only by the player's own folder.
inline constexpr const char* GAME_DATA_FOLDERS[] = {"archive", "shape", "img", "se", "voice", "bgm"};
// Where an installed copy keeps its data, relative to the folder of the program.
inline constexpr const char* INSTALLED_DATA_FOLDER = "../share/kelvane";
// The player's own folder, under the XDG data folder.
inline constexpr const char* PLAYER_FOLDER_NAME = "kelvane";

struct GameFolderPlan {
  std::string run_folder;   // the folder the game changes into
  std::string data_folder;  // the folder holding dat/archive and the rest of the data
  int32_t per_user;         // 1 when run_folder is the player's own folder
};

// Decides where the game runs, without creating anything. program_folder is the folder of
// the executable; xdg_data_home and home are the environment's values (nullptr when unset).
// The program's folder is used as it is when it holds dat/archive and can be written; a
// read-only copy, or an installed one whose data sits in INSTALLED_DATA_FOLDER, runs from
// $XDG_DATA_HOME/kelvane (a relative XDG_DATA_HOME is ignored, as the XDG rules say), else
// from ~/.local/share/kelvane. A folder without any data runs in place, as before.
// Returns 1, or -1 when a player's folder is needed but no home folder is known.
int32_t plan_game_folder(const char* program_folder, const char* xdg_data_home, const char* home,
                         GameFolderPlan* plan);

// Makes the player's own folder of plan (nothing to do when plan->per_user is 0): the data
// folders linked from the data folder (a link left pointing at an older install is renewed),
// its own dat/save and ss, and on the first start a copy of the example courses in crs. What
// the player has there already is never overwritten. Returns 1, or -1 with a one-line reason
// in *error.
int32_t prepare_game_folder(const GameFolderPlan& plan, std::string* error);
