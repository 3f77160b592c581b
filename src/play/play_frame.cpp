// The play state machine's frame. Not built yet: the frame changes nothing.
#include "play/play_frame.h"

void play_frame() {}
