// The growing effects: stems that rise from the bottom edge, straighten and branch (effect 6),
// and a tree that grows from a root, forks into trunks and twigs, opens blossoms at the twig
// tips and sinks away while the next tree starts (effect 8). Both start from an empty screen.
#include <cmath>  // sin, cos, atan2

#include "render/ambient/ambient_parts.h"

namespace ambient_parts {

namespace {

constexpr int32_t STEM_BIRTH_INTERVAL = 12;
constexpr double UPWARD = 3.0 * PI / 2.0;
constexpr double STEM_REACH = 160.0;  // the stem image's length below its pivot, at scale 1

// Where a stem next forks: 320 to 640 pixels above y.
double next_branch_height(double y) { return y - (320.0 + spread(320.0)); }

void birth_stem(Stem& o) {
  o.speed = 2.0 + spread(2.0);
  o.heading = UPWARD + spread(PI / 2.0);
  o.turn_rate = spread(PI / 180.0);
  o.turn_accel = spread(PI / 10800.0);
  o.scale = 1.1 + spread(0.5);
  o.scale_change = (spread(0.5) - 1.0) / 240.0;
  const double a = spread(640.0);  // stems gather about the middle of the bottom edge
  o.x = 320.0 + spread(2.0 * a);
  o.y = 480.0 - std::sin(o.heading) * STEM_REACH * o.scale;
  o.branch_height = next_branch_height(o.y);
  o.mirror = draw_int(1);
  o.active = 1;
}

// The stem forks: it takes a new thinning rate and turn, and a child (if there is a free
// slot) leaves the same point with a speed, turn and thinning of its own.
void branch_stem(int32_t k) {
  Stem& o = ambient.stems[k];
  o.scale_change = (spread(0.5) - 1.0) / 180.0;
  o.turn_rate = spread(PI / 180.0);
  o.turn_accel = spread(PI / 10800.0);
  o.branch_height = next_branch_height(o.y);
  for (Stem& child : ambient.stems) {
    if (child.active) continue;
    child.x = o.x;
    child.y = o.y;
    child.speed = o.speed + spread(1.0);
    child.heading = o.heading;
    child.turn_rate = o.turn_rate + spread(PI / 180.0);
    child.turn_accel = o.turn_accel + spread(PI / 10800.0);
    child.scale = o.scale;
    child.scale_change = o.scale_change + spread(0.25) / 240.0;
    child.branch_height = next_branch_height(o.y);
    child.mirror = o.mirror;
    child.active = 1;
    return;
  }
}

// The live counts of the tree the branching rules look at.
struct TreeCounts {
  int32_t segments;     // active segments when the frame began
  int32_t trunk_tips;   // trunk segments still growing
  int32_t blossoms;     // blossoms showing
};

int32_t first_free_segment() {
  for (int32_t j = 0; j < SEGMENT_COUNT; ++j) {
    if (!ambient.segments[j].active) return j;
  }
  return -1;
}

// A twig may open a blossom at its tip: always while few show, and less often the more do.
void open_blossom(const Segment& twig, double aim, TreeCounts& counts) {
  if (counts.blossoms > 3 && draw_int(15) < counts.blossoms) return;
  for (Blossom& b : ambient.blossoms) {
    if (b.active) continue;
    b.x = twig.x + std::cos(twig.angle) * twig.length;
    b.y = twig.y + std::sin(twig.angle) * twig.length;
    b.scale = 0.0;
    b.scale_growth = 0.01 + spread(0.004);
    b.angle = mid_angle(twig.angle, aim);
    b.mirror = draw_int(1);
    b.active = 1;
    counts.blossoms += 1;
    return;
  }
}

// A trunk forks in two (in one, on a random side, once the tree is large); while fewer than
// two other trunks grow, every child is a trunk, otherwise a coin decides trunk or twig.
void fork_trunk(int32_t k, double aim, double spread_angle, TreeCounts& counts) {
  const Segment parent = ambient.segments[k];
  int32_t others = counts.trunk_tips - 1;
  int32_t sides[2] = {-1, 1};
  int32_t side_count = 2;
  if (counts.segments >= 30) {
    sides[0] = 2 * draw_int(1) - 1;
    side_count = 1;
  }
  const double tip_x = parent.x + std::cos(parent.angle) * parent.length;
  const double tip_y = parent.y + std::sin(parent.angle) * parent.length;
  for (int32_t i = 0; i < side_count; ++i) {
    const int32_t j = first_free_segment();
    if (j < 0) continue;
    Segment& child = ambient.segments[j];
    child.kind = others > 1 ? draw_int(1) : SEGMENT_TRUNK;
    if (child.kind == SEGMENT_TRUNK) {
      others += 1;
      child.branch_age = draw_int(60 - counts.segments) + 60 + counts.segments;
    } else {
      child.branch_age = draw_int(30) + 30;
    }
    child.x = tip_x;
    child.y = tip_y;
    child.length = 0.0;
    child.width = 0.0;
    // Limbs low on the screen grow faster.
    child.length_growth = (spread(0.006) + 0.003) * child.y + 0.75;
    child.width_growth = ((spread(0.006) + 0.003) * child.y + 0.75) * 0.1;
    child.angle = mid_angle(parent.angle, aim + sides[i] * spread_angle);
    child.age = 0;
    child.branched = 0;
    child.active = 1;
  }
  counts.trunk_tips = others;
}

// A segment that has grown past its branch age stops lengthening and forks towards a point
// above it, roughly upwards, in a band that narrows with height.
void branch_segment(int32_t k, TreeCounts& counts) {
  Segment& s = ambient.segments[k];
  const double c = 320.0 - 2.0 * s.y / 3.0;
  const double toward_x = 320.0 + spread(2.0 * c);
  const double aim = std::atan2(-480.0, toward_x - s.x) + spread(PI / 2.0);
  const double spread_angle = 7.0 * PI / 45.0 + spread(PI / 5.0);
  s.branched = 1;
  s.length_growth = 0.0;
  if (s.kind == SEGMENT_TRUNK) {
    fork_trunk(k, aim, spread_angle, counts);
  } else {
    open_blossom(s, aim, counts);
  }
}

// Sinks, grows and draws one segment: the limb mapped onto its quad, a knot at its base.
void grow_segment(Segment& s) {
  s.y += 1.0;
  s.length += s.length_growth;
  s.width += s.width_growth;
  s.width_growth = s.width_growth * 0.995;
  if (s.length > 200.0) s.length_growth = s.length_growth * 0.99;
  const double ax = std::cos(s.angle), ay = std::sin(s.angle);
  const double nx = std::cos(s.angle - PI / 2.0), ny = std::sin(s.angle - PI / 2.0);
  const double reach = 1.1 * s.length, hw = s.width / 2.0;
  const double quad[4][2] = {
      {s.x + nx * hw, s.y + ny * hw},
      {s.x + ax * reach + nx * hw, s.y + ay * reach + ny * hw},
      {s.x + ax * reach - nx * hw, s.y + ay * reach - ny * hw},
      {s.x - nx * hw, s.y - ny * hw},
  };
  bool below = true, left = true, right = true;
  for (const auto& p : quad) {
    below = below && p[1] > 480.0 + s.width;
    left = left && p[0] < -s.width;
    right = right && p[0] > 640.0 + s.width;
  }
  if (below || left || right) {
    s.active = 0;
    return;
  }
  draw_on_quad(0, quad);
  draw_centred(1, s.x, s.y, s.width / 24.0, s.angle);
}

}  // namespace

void empty_growth_pools() {
  for (Stem& o : ambient.stems) o = Stem{};
  for (Segment& s : ambient.segments) s = Segment{};
  for (Blossom& b : ambient.blossoms) b = Blossom{};
}

void paint_stems(int32_t t) {
  if (frame_mod(t, STEM_BIRTH_INTERVAL) == 0) {
    for (Stem& o : ambient.stems) {
      if (o.active) continue;
      birth_stem(o);
      break;
    }
  }
  for (int32_t k = 0; k < STEM_COUNT; ++k) {
    Stem& o = ambient.stems[k];
    if (!o.active) continue;
    o.turn_accel = o.turn_accel * 0.9975;
    o.turn_rate = o.turn_rate * 0.9975;
    o.heading = ease_angle(o.heading, UPWARD, 0.02);  // it straightens upwards
    if (o.y <= o.branch_height) branch_stem(k);
    o.turn_rate += o.turn_accel;
    o.heading += o.turn_rate;
    // Thinning stems thin faster the higher they are.
    if (o.scale_change < 0.0) {
      o.scale += o.scale_change * ((640.0 - o.y) / 320.0 + 0.2);
    } else {
      o.scale += o.scale_change;
    }
    o.x += std::cos(o.heading) * o.speed;
    o.y += std::sin(o.heading) * o.speed;
    const double r = STEM_REACH * o.scale;
    if (o.scale <= 0.0 || o.x + r < 0.0 || o.x - r > 640.0 || o.y + r < 0.0) {
      o.active = 0;
      continue;
    }
    draw_at_pivot(0, o.x, o.y, 63.0, 160.0, o.scale, o.heading + PI / 2.0, o.mirror);
  }
}

void paint_tree(int32_t) {
  TreeCounts counts = {0, 0, 0};
  for (const Segment& s : ambient.segments) {
    if (!s.active) continue;
    counts.segments += 1;
    if (!s.branched && s.kind == SEGMENT_TRUNK) counts.trunk_tips += 1;
  }
  for (const Blossom& b : ambient.blossoms) counts.blossoms += b.active;
  // When no trunk grows any more a new tree starts at the middle of the bottom edge; the
  // old one sinks away.
  if (counts.trunk_tips == 0) {
    ambient.segments[0] = Segment{320.0, 480.0, 1.0, 1.0, 3.63, 0.5445, -PI / 2.0, 1, 0, 60, 0, SEGMENT_TRUNK};
    counts.trunk_tips = 1;
  }
  for (int32_t k = 0; k < SEGMENT_COUNT; ++k) {
    Segment& s = ambient.segments[k];
    if (!s.active || s.branched) continue;
    s.age += 1;
    if (s.age > s.branch_age) branch_segment(k, counts);
  }
  for (Segment& s : ambient.segments) {
    if (s.active) grow_segment(s);
  }
  for (Blossom& b : ambient.blossoms) {
    if (!b.active) continue;
    b.y += 1.0;
    const double m = 150.0 * b.scale;
    if (b.y - m > 480.0 || b.x + m < 0.0 || b.x - m > 640.0) {
      b.active = 0;
      continue;
    }
    b.scale += b.scale_growth;
    b.scale_growth = b.scale_growth * 0.982;
    draw_at_pivot(2, b.x, b.y, 41.0, 150.0, b.scale, b.angle + PI / 2.0, b.mirror);
  }
}

}  // namespace ambient_parts
