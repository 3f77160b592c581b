// The background planes. Not loaded yet: every plane stays empty.
#include "assets/backgrounds.h"

void load_back_info() {}
int32_t load_black_back(int32_t) { return 0; }
int32_t load_white_back(int32_t) { return 0; }
int32_t load_mask_back(int32_t) { return 0; }
void select_backgrounds(int32_t) {}
