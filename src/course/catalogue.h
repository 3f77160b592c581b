// The catalogue of further courses found under the folder crs (OTHER COURSE): built once at
// start-up in order of discovery, handed out by entry number.
#pragma once

#include <cstdint>  // int32_t

// Start-up: empties the list, then add_course_files("crs") and add_course_folders("crs").
void scan_courses();
// Appends every course file (name ending .kvcs, not a folder) directly in dir, in the order
// the listing gives, then indexes the new entries. A file that would pass 1023 entries or
// 32767 bytes of text is left out, and so is one whose path would not fit in 255 bytes or
// whose name holds a line feed (neither could be handed out whole).
void add_course_files(const char* dir);
// For every subfolder of dir: its course files, then its own subfolders, depth first.
void add_course_folders(const char* dir);
// Copies entry i's path into out (256 bytes), zero-terminated; "" for an i outside the list.
void course_entry_path(int32_t i, char* out);
