// Choosing and preparing the folder the game runs in: the program's own game folder, or the
// player's folder under the XDG data folder for an installed or read-only copy.
#include "app/run_folder.h"

#include <unistd.h>  // access

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holds_game_data(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / "dat" / "archive", ec);
}

bool writable(const fs::path& folder) { return access(folder.c_str(), W_OK) == 0; }

// The player's folder from the environment: an absolute XDG_DATA_HOME wins, else the home
// folder's .local/share. Empty when neither is known.
fs::path player_folder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    return fs::path(xdg_data_home) / PLAYER_FOLDER_NAME;
  }
  if (home != nullptr && home[0] == '/') {
    return fs::path(home) / ".local" / "share" / PLAYER_FOLDER_NAME;
  }
  return {};
}

// Points link at target, unless a real file or folder of the player's is already there.
bool link_data_folder(const fs::path& link, const fs::path& target, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(link, ec);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(link, ec) == target) return true;
    fs::remove(link, ec);  // left by an install that moved: point it at this one
  } else if (fs::exists(status)) {
    return true;  // the player's own copy of the folder
  }
  fs::create_directory_symlink(target, link, ec);
  if (ec) {
    *error = "cannot link " + link.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool make_folder_tree(const fs::path& folder, std::string* error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    *error = "cannot make " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

}  // namespace

int32_t plan_game_folder(const char* program_folder, const char* xdg_data_home, const char* home,
                         GameFolderPlan* plan) {
  const fs::path program = fs::path(program_folder).lexically_normal();
  plan->run_folder = program.string();
  plan->data_folder = program.string();
  plan->per_user = 0;

  fs::path data;
  if (holds_game_data(program)) {
    if (writable(program)) return 1;  // the build's game folder or a portable copy
    data = program;
  } else if (holds_game_data(program / INSTALLED_DATA_FOLDER)) {
    data = (program / INSTALLED_DATA_FOLDER).lexically_normal();
  } else {
    return 1;  // no data anywhere: run in place and let the loaders report what is missing
  }

  const fs::path player = player_folder(xdg_data_home, home);
  if (player.empty()) return -1;
  plan->run_folder = player.string();
  plan->data_folder = data.string();
  plan->per_user = 1;
  return 1;
}

int32_t prepare_game_folder(const GameFolderPlan& plan, std::string* error) {
  if (plan.per_user == 0) return 1;
  const fs::path run(plan.run_folder);
  const fs::path data(plan.data_folder);
  std::error_code ec;

  if (!make_folder_tree(run / "dat" / "save", error)) return -1;
  if (!make_folder_tree(run / "ss", error)) return -1;
  for (const char* name : GAME_DATA_FOLDERS) {
    if (!fs::exists(data / "dat" / name, ec)) continue;
    if (!link_data_folder(run / "dat" / name, data / "dat" / name, error)) return -1;
  }
  // The example courses are the player's to change and add to: copied when the player's
  // folder has none, never refreshed over the player's changes.
  if (!fs::exists(run / "crs", ec) && fs::is_directory(data / "crs", ec)) {
    fs::copy(data / "crs", run / "crs", fs::copy_options::recursive, ec);
    if (ec) {
      *error = "cannot copy the example courses to " + (run / "crs").string() + ": " + ec.message();
      return -1;
    }
  }
  return 1;
}
