// The kit's file roles: the game's text-line reader, whole-file binary read and atomic write,
// folder tests and creation, and directory listing. Paths are relative to the game folder.
#pragma once

#include <cstdint>  // int32_t

// Longest line the reader hands out, in bytes (the buffer holds one more for the zero).
constexpr int32_t LINE_MAX_BYTES = 255;
// Text files the game may hold open at once (a course, a data file it names, a key file).
constexpr int32_t FILE_READER_SLOTS = 16;

// Opens a text file for line reading. Returns a handle (>= 1), or 0 when it cannot be opened.
int32_t file_open(const char* path);
// Closes a handle; 0 or an already closed handle does nothing.
void file_close(int32_t handle);
// 1 when every byte has been read (or the handle is not open), else 0.
int32_t file_eof(int32_t handle);
// Reads one line into out (LINE_MAX_BYTES + 1 bytes) and zero-terminates it. A line ends at
// CR LF, which is not stored; a lone LF is an ordinary byte. A line that would pass
// LINE_MAX_BYTES is cut there and the rest comes as the next line, never splitting a
// double-byte CP932 character. The last line needs no terminator.
// Returns the number of bytes stored, or -1 at end of file / bad handle (out is then "").
int32_t file_read_line(int32_t handle, char* out);
// Byte offset of the next byte to be read, or -1 for a bad handle.
int32_t file_tell(int32_t handle);
// Moves to a byte offset from the start. Returns 0, or -1 for a bad handle or offset.
int32_t file_seek(int32_t handle, int32_t offset);

// 1 when the byte is the first byte of a double-byte CP932 character.
bool cp932_lead_byte(uint8_t byte);

// Reads up to size bytes of a file into out. Returns the number read, or -1 when the file
// cannot be opened. Bytes beyond what the file holds are left as they were.
int32_t file_read_bytes(const char* path, void* out, int32_t size);
// Replaces a file's content atomically: writes a temporary file in the same folder, flushes
// it and renames it over the target, so a crash leaves the old file or the new one, never a
// mix. Does not create folders. Returns 1 written, -1 failure (the old file is untouched).
// A failure is reported on the error output with the path and the reason, once per file
// until a write to it succeeds again. An empty path writes nothing and reports nothing.
int32_t file_write_atomic(const char* path, const void* data, int32_t size);
// Removes the temporary files that writes of path cut off by a crash or power loss left in
// its folder (only files named as file_write_atomic names them).
void remove_partial_writes(const char* path);

// 1 when path names a folder.
int32_t path_is_folder(const char* path);
// 1 when anything exists at path.
int32_t path_exists(const char* path);
// Creates one folder (not its parents). Returns 1 created, 0 it already was a folder, -1 failure.
int32_t make_folder(const char* path);

// One entry of a directory listing: its name (not the folder) and whether it is a folder.
using DirectoryVisitor = void (*)(const char* name, int32_t is_folder, void* context);
// Lists the entries of folder whose names match pattern ('*' any run, '?' one byte, letters
// of either case), in byte order of their names, skipping names that start with a dot. Returns the number visited, -1 when the
// folder cannot be read.
int32_t list_directory(const char* folder, const char* pattern, DirectoryVisitor visit, void* context);
