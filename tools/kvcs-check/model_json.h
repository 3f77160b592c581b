// The course checker's JSON dump of the parsed course model and its CP932 to UTF-8 conversion.
#pragma once

#include <string>

// The bytes of a CP932 text as UTF-8; bytes that are no CP932 become U+FFFD.
std::string cp932_to_utf8(const char* cp932);

// The live course as one JSON object: last_level, course_dir, record_path, the two sums,
// course_header, level_blocks (0..max(last_level, 0), or all 100) and the layers that are not
// all zero, each with its index. Field names are the records' own.
std::string course_model_json(bool all_levels);
