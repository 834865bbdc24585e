// Instance arrays; see instance_set.h.
#include "engine/render/instance_set.h"

#include <algorithm>

namespace engine {

namespace {
// Three matrix rows with no translation, then opaque white; the fourth row is colour, not part of
// the matrix.
constexpr float IDENTITY_ROW[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1};
}

void InstanceSet::set_instance_count(int n) {
  n = std::max(0, n);
  size_t old = size_t(_count);
  _count = n;
  _data.resize(size_t(n) * FLOATS_PER_INSTANCE);
  // Filling starts at the old count: growing from 2 to 5 writes floats 32 to 79 and leaves the
  // first two instances as they were. Shrinking runs no iteration.
  for (size_t i = old; i < size_t(n); ++i) std::copy(IDENTITY_ROW, IDENTITY_ROW + 16, _data.begin() + long(i) * 16);
  touch();
}

void InstanceSet::set_transform(int i, const glm::mat4& m) {
  if (i < 0 || i >= _count) return;
  float* d = _data.data() + size_t(i) * 16;
  // glm indexes by column first, so this transposes: the x translation m[3][0] lands in d[3].
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) d[r * 4 + c] = m[c][r];
  touch();
}

glm::mat4 InstanceSet::transform(int i) const {
  glm::mat4 m(1.0f);
  if (i < 0 || i >= _count) return m;
  const float* d = _data.data() + size_t(i) * 16;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m[c][r] = d[r * 4 + c];
  return m;
}

void InstanceSet::set_color(int i, const glm::vec4& c) {
  if (i < 0 || i >= _count) return;
  float* d = _data.data() + size_t(i) * 16 + 12;
  d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
  touch();
}

glm::vec4 InstanceSet::color(int i) const {
  if (i < 0 || i >= _count) return glm::vec4(1);
  const float* d = _data.data() + size_t(i) * 16 + 12;
  return {d[0], d[1], d[2], d[3]};
}

void InstanceSet::set_buffer(const std::vector<float>& data) {
  size_t want = size_t(_count) * FLOATS_PER_INSTANCE;
  _data.assign(data.begin(), data.begin() + long(std::min(want, data.size())));
  size_t had = _data.size();
  _data.resize(want);
  // Rounds up to the first instance that got no float at all. With 20 floats for 3 instances, (20
  // + 15) / 16 = 2: instance 1 keeps its 4 floats followed by zeros, instance 2 becomes identity.
  for (size_t i = (had + 15) / 16; i < size_t(_count); ++i)
    std::copy(IDENTITY_ROW, IDENTITY_ROW + 16, _data.begin() + long(i) * 16);
  touch();
}

}  // namespace engine
