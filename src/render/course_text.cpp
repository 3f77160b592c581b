// The course text resources. Not built yet.
#include "render/course_text.h"

void build_course_text() {}
