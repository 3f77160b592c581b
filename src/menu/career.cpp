// The career screen's handler. Not built yet: the frame changes nothing.
#include "menu/career.h"

void career_frame() {}
