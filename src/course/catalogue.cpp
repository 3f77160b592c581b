// The course catalogue: the directory walk under crs that lists course files, the packed text
// of their paths with its index, and copying an entry out.
#include "course/catalogue.h"

#include <cstring>  // strlen, memcpy, strchr

#include "course/course_data.h"  // course.catalogue
#include "media/files.h"         // list_directory

namespace {

constexpr const char* COURSE_ROOT = "crs";

struct Listing {
  const char* dir;
  bool folders;  // true: visit folders, false: collect course files
};

// dir + "/" + name into out (PATH_BYTES). False when it does not fit in 255 bytes.
bool join(const char* dir, const char* name, char* out) {
  size_t d = std::strlen(dir), n = std::strlen(name);
  if (d + 1 + n > static_cast<size_t>(PATH_BYTES - 1)) return false;
  std::memcpy(out, dir, d);
  out[d] = '/';
  std::memcpy(out + d + 1, name, n + 1);
  return true;
}

// Entries appended but not yet indexed.
int32_t pending_entries(const CourseCatalogue& c) {
  int32_t n = 0;
  for (const char* p = c.text + c.scan_position; *p != '\0'; ++p) n += *p == '\n';
  return n;
}

void append_course_file(const char* name, int32_t is_folder, void* context) {
  if (is_folder != 0 || std::strchr(name, '\n') != nullptr) return;
  char path[PATH_BYTES];
  if (!join(static_cast<const char*>(context), name, path)) return;
  CourseCatalogue& c = course.catalogue;
  size_t used = std::strlen(c.text);
  size_t add = 1 + std::strlen(path);
  if (used + add + 1 > static_cast<size_t>(CATALOGUE_TEXT_BYTES - 1)) return;
  if (c.entry_count + pending_entries(c) >= CATALOGUE_ENTRIES) return;
  c.text[used] = '\n';
  std::memcpy(c.text + used + 1, path, add);  // the path and its zero
}

void visit_folder(const char* name, int32_t is_folder, void* context) {
  if (is_folder == 0) return;
  char path[PATH_BYTES];
  // A path too long to hand out ends the walk there (and with it any folder loop of links).
  if (!join(static_cast<const char*>(context), name, path)) return;
  add_course_files(path);
  add_course_folders(path);
}

}  // namespace

void add_course_files(const char* dir) {
  list_directory(dir, "*.kvcs", append_course_file, const_cast<char*>(dir));
  CourseCatalogue& c = course.catalogue;
  int32_t end = static_cast<int32_t>(std::strlen(c.text));
  for (int32_t p = c.scan_position; p < end; ++p) {
    if (c.text[p] == '\n' && c.entry_count < CATALOGUE_ENTRIES) c.entry_offset[c.entry_count++] = p + 1;
  }
  c.scan_position = end;
}

void add_course_folders(const char* dir) {
  // Every name of the folder (the "*.*" of the old directory search), folders only.
  list_directory(dir, "*", visit_folder, const_cast<char*>(dir));
}

void scan_courses() {
  course.catalogue = {};  // a fresh list: scanning again never doubles the entries
  add_course_files(COURSE_ROOT);
  add_course_folders(COURSE_ROOT);
}

void course_entry_path(int32_t i, char* out) {
  out[0] = '\0';
  const CourseCatalogue& c = course.catalogue;
  if (i < 0 || i >= c.entry_count) return;
  const char* entry = c.text + c.entry_offset[i];
  int32_t n = 0;
  while (n < PATH_BYTES - 1 && entry[n] != '\0' && entry[n] != '\n') ++n;
  std::memcpy(out, entry, static_cast<size_t>(n));
  out[n] = '\0';
}
