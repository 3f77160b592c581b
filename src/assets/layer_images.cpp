// Layer images. Not loaded yet.
#include "assets/layer_images.h"

void load_layer_images() {}
