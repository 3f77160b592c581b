// Layer images: each layer with a path of its own loads it; a layer that names another layer
// as its source shares that layer's handle.
#include "assets/layer_images.h"

#include "course/course_data.h"
#include "media/images.h"

void load_layer_images() {
  for (int32_t k = 0; k < LAYER_COUNT; ++k) {
    const int32_t source = course.course_header.layer_path_source[k];
    if (source >= 0 && source < LAYER_COUNT) continue;
    image_release(course.layer_graphics[k]);
    course.layer_graphics[k] = image_load(course.course_header.layer_path[k]);  // "" loads nothing
  }
  // In increasing order: a layer sharing a layer that itself shares takes whatever that layer
  // holds at this point of the pass.
  for (int32_t l = 0; l < LAYER_COUNT; ++l) {
    const int32_t source = course.course_header.layer_path_source[l];
    if (source >= 0 && source < LAYER_COUNT && source != l) course.layer_graphics[l] = course.layer_graphics[source];
  }
}
