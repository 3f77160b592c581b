// The kit's file roles on POSIX: the CP932-aware line reader with its handle slots, whole-file
// reads, atomic replacement with its failure reports and leftovers, folder tests and sorted
// directory listings.
#include "media/files.h"

#include <dirent.h>    // opendir, readdir
#include <fcntl.h>     // open flags
#include <fnmatch.h>   // pattern matching for listings
#include <sys/stat.h>  // stat, mkdir
#include <unistd.h>    // write, fsync, close, unlink

#include <algorithm>  // sort
#include <cctype>     // isalnum
#include <cerrno>     // errno, EEXIST
#include <cstdio>     // FILE, the error output
#include <cstdlib>    // mkstemps
#include <cstring>    // strlen, strerror
#include <string>     // listing names, temporary path
#include <vector>     // listing names

namespace {

struct FileReaders {
  FILE* slot[FILE_READER_SLOTS];
};
FileReaders READERS = {};

FILE* reader(int32_t handle) {
  if (handle < 1 || handle > FILE_READER_SLOTS) return nullptr;
  return READERS.slot[handle - 1];
}

// The temporary file of an atomic write is NAME + ".XXXXXX.partial", the six letters made by
// mkstemps: a name no player gives a file, so leftovers can be removed without a doubt.
constexpr const char PARTIAL_WRITE_MIDDLE[] = ".XXXXXX";
constexpr const char PARTIAL_WRITE_SUFFIX[] = ".partial";
constexpr int32_t PARTIAL_WRITE_LETTERS = 6;

// Files whose last write failed and was reported, so that a save failing at every level-up
// is reported once; a later successful write forgets it. When the table is full, further
// failures are reported every time rather than not at all.
constexpr int32_t WRITE_FAILURES_KEPT = 32;
constexpr int32_t WRITE_FAILURE_PATH_BYTES = 256;
struct WriteFailures {
  char path[WRITE_FAILURES_KEPT][WRITE_FAILURE_PATH_BYTES];
  int32_t used[WRITE_FAILURES_KEPT];
};
WriteFailures WRITE_FAILURES = {};

int32_t find_write_failure(const char* path) {
  for (int32_t i = 0; i < WRITE_FAILURES_KEPT; ++i) {
    if (WRITE_FAILURES.used[i] && std::strncmp(WRITE_FAILURES.path[i], path, WRITE_FAILURE_PATH_BYTES) == 0) return i;
  }
  return -1;
}

void forget_write_failure(const char* path) {
  const int32_t i = find_write_failure(path);
  if (i >= 0) WRITE_FAILURES.used[i] = 0;
}

// Reports a failed write on the error output, once per file, and returns -1. The game goes on
// with what it holds in memory; the player learns why their settings or records do not stay.
int32_t write_failed(const char* path, int error) {
  if (find_write_failure(path) >= 0) return -1;
  std::fprintf(stderr, "kelvane: cannot save %s: %s\n", path, std::strerror(error));
  const size_t length = std::strlen(path);
  for (int32_t i = 0; i < WRITE_FAILURES_KEPT && length < WRITE_FAILURE_PATH_BYTES; ++i) {
    if (WRITE_FAILURES.used[i]) continue;
    std::memcpy(WRITE_FAILURES.path[i], path, length + 1);
    WRITE_FAILURES.used[i] = 1;
    break;
  }
  return -1;
}

// True when entry is a temporary file an atomic write of the file `name` left behind.
bool is_partial_write_of(const char* entry, const std::string& name) {
  const size_t n = name.size(), suffix = std::strlen(PARTIAL_WRITE_SUFFIX);
  if (std::strlen(entry) != n + 1 + PARTIAL_WRITE_LETTERS + suffix) return false;
  if (std::strncmp(entry, name.c_str(), n) != 0 || entry[n] != '.') return false;
  for (int32_t i = 0; i < PARTIAL_WRITE_LETTERS; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(entry[n + 1 + i]))) return false;
  }
  return std::strcmp(entry + n + 1 + PARTIAL_WRITE_LETTERS, PARTIAL_WRITE_SUFFIX) == 0;
}

}  // namespace

bool cp932_lead_byte(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

int32_t file_open(const char* path) {
  if (path == nullptr) return 0;
  for (int32_t i = 0; i < FILE_READER_SLOTS; ++i) {
    if (READERS.slot[i] != nullptr) continue;
    if (path_is_folder(path)) return 0;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return 0;
    READERS.slot[i] = f;
    return i + 1;
  }
  return 0;
}

void file_close(int32_t handle) {
  FILE* f = reader(handle);
  if (f == nullptr) return;
  std::fclose(f);
  READERS.slot[handle - 1] = nullptr;
}

int32_t file_eof(int32_t handle) {
  FILE* f = reader(handle);
  if (f == nullptr) return 1;
  int c = std::getc(f);
  if (c == EOF) return 1;
  std::ungetc(c, f);
  return 0;
}

int32_t file_read_line(int32_t handle, char* out) {
  out[0] = '\0';
  FILE* f = reader(handle);
  if (f == nullptr) return -1;
  int32_t n = 0;
  bool read_any = false;
  for (;;) {
    int c = std::getc(f);
    if (c == EOF) break;
    read_any = true;
    if (c == '\r') {
      int next = std::getc(f);
      if (next == '\n') break;  // CR LF ends the line, even right after a full line
      if (next != EOF) std::ungetc(next, f);
    }
    if (n == LINE_MAX_BYTES) {  // full: this byte starts the next line
      // Step back over it (and over the byte peeked after a lone CR).
      std::fseek(f, c == '\r' ? -1 : 0, SEEK_CUR);
      if (c != '\r') std::ungetc(c, f);
      break;
    }
    if (c == '\r') {
      // a lone CR is an ordinary byte
    } else if (cp932_lead_byte(static_cast<uint8_t>(c))) {
      if (n + 2 > LINE_MAX_BYTES) {  // the pair would not fit: keep it whole for the next line
        std::ungetc(c, f);
        break;
      }
      out[n++] = static_cast<char>(c);
      int trail = std::getc(f);
      if (trail == EOF) break;
      if (trail == '\r' || trail == '\n') {  // broken pair: let the line-end logic see it
        std::ungetc(trail, f);
        continue;
      }
      out[n++] = static_cast<char>(trail);
      continue;
    }
    out[n++] = static_cast<char>(c);
  }
  out[n] = '\0';
  return read_any ? n : -1;
}

int32_t file_tell(int32_t handle) {
  FILE* f = reader(handle);
  if (f == nullptr) return -1;
  return static_cast<int32_t>(std::ftell(f));
}

int32_t file_seek(int32_t handle, int32_t offset) {
  FILE* f = reader(handle);
  if (f == nullptr || offset < 0) return -1;
  return std::fseek(f, offset, SEEK_SET) == 0 ? 0 : -1;
}

int32_t file_read_bytes(const char* path, void* out, int32_t size) {
  if (path == nullptr || size < 0 || path_is_folder(path)) return -1;
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return -1;
  size_t got = std::fread(out, 1, static_cast<size_t>(size), f);
  std::fclose(f);
  return static_cast<int32_t>(got);
}

int32_t file_write_atomic(const char* path, const void* data, int32_t size) {
  // No name, no file: a course whose record path was too long to keep has none to write.
  if (path == nullptr || path[0] == '\0' || size < 0) return -1;
  std::string temp = std::string(path) + PARTIAL_WRITE_MIDDLE + PARTIAL_WRITE_SUFFIX;
  int fd = mkstemps(temp.data(), static_cast<int>(std::strlen(PARTIAL_WRITE_SUFFIX)));
  if (fd < 0) return write_failed(path, errno);
  const char* bytes = static_cast<const char*>(data);
  int32_t done = 0;
  int error = 0;
  while (done < size) {
    ssize_t w = ::write(fd, bytes + done, static_cast<size_t>(size - done));
    if (w <= 0) {
      error = w < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<int32_t>(w);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // mkstemp creates the file 0600; saves are ordinary user files.
  if (error == 0 && ::fchmod(fd, 0644) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path) != 0) error = errno;
  if (error == 0) {
    forget_write_failure(path);
    return 1;
  }
  ::unlink(temp.c_str());
  return write_failed(path, error);
}

void remove_partial_writes(const char* path) {
  if (path == nullptr) return;
  const char* slash = std::strrchr(path, '/');
  const std::string folder = slash == nullptr ? "." : std::string(path, static_cast<size_t>(slash - path + (slash == path)));
  const std::string name = slash == nullptr ? path : slash + 1;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    if (!is_partial_write_of(entry->d_name, name)) continue;
    const std::string full = folder + "/" + entry->d_name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(full.c_str());
  }
  ::closedir(dir);
}

int32_t path_is_folder(const char* path) {
  struct stat st;
  return (path != nullptr && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode)) ? 1 : 0;
}

int32_t path_exists(const char* path) {
  struct stat st;
  return (path != nullptr && ::stat(path, &st) == 0) ? 1 : 0;
}

int32_t make_folder(const char* path) {
  if (path == nullptr) return -1;
  if (::mkdir(path, 0755) == 0) return 1;
  return (errno == EEXIST && path_is_folder(path)) ? 0 : -1;
}

int32_t list_directory(const char* folder, const char* pattern, DirectoryVisitor visit, void* context) {
  if (folder == nullptr || pattern == nullptr) return -1;
  DIR* dir = ::opendir(folder);
  if (dir == nullptr) return -1;
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    // Courses often come from systems that ignore case ("NAME.KVCS"), so patterns do too.
    // Names starting with a dot stay hidden, as usual here.
    if (::fnmatch(pattern, name, FNM_PERIOD | FNM_CASEFOLD) == 0) names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string full = std::string(folder) + "/" + name;
    visit(name.c_str(), path_is_folder(full.c_str()), context);
  }
  return static_cast<int32_t>(names.size());
}
