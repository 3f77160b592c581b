// The course's text resources: its three fonts, the centred text positions and the title
// card images, made once each time a course starts.
#pragma once

// Builds the course text resources from the course just parsed.
void build_course_text();
