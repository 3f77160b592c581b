// Drawing a mostly transparent picture by its non-transparent rectangles, found once per image.
// A fully transparent pixel (premultiplied 0) leaves the target as it was under every blend.
#include "render/image_parts.h"

#include "media/draw_images.h"  // draw_image, draw_image_part
#include "media/images.h"       // the image's pixels

namespace {

// Transparent runs shorter than this are drawn with their row rather than splitting it.
constexpr int32_t GAP_KEPT = 24;
constexpr int32_t ROW_SPANS = 16;

// The spans [x0, x1) of one row that hold something; -1 when there are too many.
int32_t row_spans(const uint32_t* row, int32_t width, int32_t (*spans)[2]) {
  int32_t n = 0;
  for (int32_t x = 0; x < width;) {
    if (row[x] == 0) {
      ++x;
      continue;
    }
    int32_t end = x + 1;
    for (int32_t gap = 0; end + gap < width && gap < GAP_KEPT;) {
      if (row[end + gap] != 0) {
        end += gap + 1;
        gap = 0;
      } else {
        ++gap;
      }
    }
    if (n == ROW_SPANS) return -1;
    spans[n][0] = x;
    spans[n][1] = end;
    ++n;
    x = end;
  }
  return n;
}

ImageParts CACHED = {-1, 0, 0, {}};

}  // namespace

void find_image_parts(int32_t handle, ImageParts* parts) {
  const ImageSlot* img = image_slot(handle);
  parts->handle = handle;
  parts->generation = img ? img->generation : 0;
  parts->count = -1;
  if (!img || !img->has_alpha) return;
  // Rows with the same spans as the row above extend its rectangles downwards.
  int32_t open[ROW_SPANS];  // the part each span of the previous row belongs to
  int32_t previous[ROW_SPANS][2];
  int32_t previous_count = 0;
  int32_t count = 0;
  for (int32_t y = 0; y < img->height; ++y) {
    int32_t spans[ROW_SPANS][2];
    const int32_t n = row_spans(img->pixels + static_cast<int64_t>(y) * img->width, img->width, spans);
    if (n < 0) return;
    bool same = n == previous_count;
    for (int32_t i = 0; same && i < n; ++i) same = spans[i][0] == previous[i][0] && spans[i][1] == previous[i][1];
    if (same) {
      for (int32_t i = 0; i < n; ++i) parts->part[open[i]].height += 1;
      continue;
    }
    for (int32_t i = 0; i < n; ++i) {
      if (count == IMAGE_PARTS_MAX) return;
      parts->part[count] = {spans[i][0], y, spans[i][1] - spans[i][0], 1};
      open[i] = count++;
      previous[i][0] = spans[i][0];
      previous[i][1] = spans[i][1];
    }
    previous_count = n;
  }
  parts->count = count;
}

void draw_image_by_parts(int32_t x, int32_t y, int32_t handle) {
  const ImageSlot* img = image_slot(handle);
  if (!img) return;
  if (CACHED.handle != handle || CACHED.generation != img->generation) find_image_parts(handle, &CACHED);
  if (CACHED.count < 0) {
    draw_image(x, y, handle, 1);
    return;
  }
  for (int32_t i = 0; i < CACHED.count; ++i) {
    const ImagePart& p = CACHED.part[i];
    draw_image_part(x + p.x, y + p.y, p.x, p.y, p.width, p.height, handle, 1);
  }
}
