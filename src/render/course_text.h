// The course's text resources: its three fonts, the centred text positions and the title
// card images, made once each time a course starts.
#pragma once

#include <cstdint>  // int32_t

// Builds the course text resources from the course just parsed: the countdown, READY and
// banner fonts (the course's #FONT and #FONTTHICKNESS, size 18, edged), the x positions that
// centre "READY... GO", "！Warning！" and "LEVEL999", and the title card: #GENRE, #SUBTITLE,
// #ARTIST and #SUBARTIST as 160 × 24 plates and #TITLE as a 160 × 32 plate coloured by the
// title texture.
void build_course_text();

// Renders one line of UTF-8 text in white into a new 160-pixel-wide image of the given
// height, replacing (and releasing) *slot. A text narrower than width_factor × 160 is
// centred in that width and widened to 160; a wider one is squeezed into 160. A valid
// texture then colours the letters. Leaves the back buffer as the draw target.
void render_text_plate(int32_t* slot, const char* text, int32_t font, int32_t height, double width_factor,
                       int32_t texture);
