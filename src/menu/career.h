// The career screen (scene codes 400..403): lifetime totals by course category.
#pragma once

// Handler of scene codes 4xx.
void career_frame();
