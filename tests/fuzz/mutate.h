// Byte-level mutations of seed inputs for the fuzz targets' short smoke runs inside the
// normal test run, where no fuzzing engine is at hand: flips, overwrites with telling values,
// insertions, deletions, repeats and cuts, a few at a time.
#pragma once

#include <cstdint>
#include <random>
#include <string>

inline std::string mutate(std::string bytes, std::mt19937& rng) {
  static const char TELLING[] = {'\0', '\x01', '\x7f', '\x80', '\xff', '0', '9', '-', ',', ' ', '\r', '\n', '#', ':'};
  auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % (n > 0 ? n : 1)); };
  const int rounds = 1 + static_cast<int>(rng() % 4);
  for (int r = 0; r < rounds; ++r) {
    const size_t at = pick(bytes.size() + 1);
    switch (rng() % 7) {
      case 0:  // flip a bit
        if (!bytes.empty()) bytes[pick(bytes.size())] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1:  // a telling byte
        if (!bytes.empty()) bytes[pick(bytes.size())] = TELLING[pick(sizeof TELLING)];
        break;
      case 2:  // random bytes in
        bytes.insert(at, std::string(1 + pick(8), static_cast<char>(rng())));
        break;
      case 3:  // a run out
        bytes.erase(at, 1 + pick(16));
        break;
      case 4: {  // a run repeated
        const std::string run = bytes.substr(at, 1 + pick(32));
        bytes.insert(pick(bytes.size() + 1), run);
        break;
      }
      case 5:  // cut short
        bytes.resize(at);
        break;
      default: {  // a big or negative number written in
        static const char* NUMBERS[] = {"2147483647", "-2147483648", "4294967296", "-1", "99999999999", "1e9"};
        bytes.insert(at, NUMBERS[pick(6)]);
        break;
      }
    }
  }
  return bytes;
}
