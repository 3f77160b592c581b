// The one instance of the application core's state. Everything starts at zero: scene 0
// (the title entry), not paused, no countdown, no pacing period timed yet.
#include "app/app_state.h"

AppState app_state = {};
