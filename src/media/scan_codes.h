// Names of the classic PC keyboard scan codes the game's key maps use (key.txt, input
// scripts, the assignment screen): "ESCAPE" for 1, "SPACE" for 57, and so on.
#pragma once

#include <cstdint>  // int32_t

// The key's name ("" for a code without one or outside 0..255).
const char* scan_code_name(int32_t code);
// The code of a named key, or -1 when no key has that name (exact, case-sensitive match).
int32_t scan_code_by_name(const char* name);
