// FNV-1a over the level's bytes; floats by their bit patterns, strings with their lengths.
#include "world/level_hash.h"

#include <bit>
#include <string_view>

namespace world {

namespace {

// Each typed method ends in bytes(), which folds one byte at a time into _h, so the result depends
// on the order of calls as well as on the values.
class Hasher {
 public:
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) {
      _h ^= b[i];
      _h *= 1099511628211ull;
    }
  }
  // Shifts split the value lowest byte first, so the host's byte order has no effect: 0x01020304
  // goes in as 04, 03, 02, 01.
  void u32(uint32_t v) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    bytes(b, 4);
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  // Zero and negative zero compare equal but differ in their bits, so they hash differently.
  void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
  void flag(bool v) { u32(v ? 1u : 0u); }
  void str(std::string_view s) {
    // The length marks where a string ends; without it "ab" then "c" would feed the same bytes as
    // "a" then "bc".
    u32(static_cast<uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }
  void v2(glm::vec2 v) { f32(v.x), f32(v.y); }
  void v3(glm::vec3 v) { f32(v.x), f32(v.y), f32(v.z); }
  void iv2(glm::ivec2 v) { i32(v.x), i32(v.y); }
  void color(const engine::Color& c) { f32(c.r), f32(c.g), f32(c.b), f32(c.a); }
  template <class T, class F>
  void list(const std::vector<T>& v, F&& each) {
    // An empty list still adds its zero count, so moving an element from one list to the next
    // changes the bytes fed.
    u32(static_cast<uint32_t>(v.size()));
    for (const T& x : v) each(x);
  }
  uint64_t value() const { return _h; }

 private:
  uint64_t _h = 1469598103934665603ull;
};

}  // namespace

uint64_t level_hash(const LevelData& lv) {
  Hasher h;
  h.i32(lv.w), h.i32(lv.d), h.i32(lv.h);
  h.bytes(lv.vox.data(), lv.vox.size());
  h.list(lv.floor_h, [&](float v) { h.f32(v); });
  h.list(lv.top_h, [&](float v) { h.f32(v); });
  h.bytes(lv.cflags.data(), lv.cflags.size());
  h.list(lv.fluid_y, [&](float v) { h.f32(v); });
  h.list(lv.room_of, [&](int32_t v) { h.i32(v); });
  h.list(lv.rooms, [&](const Room& r) {
    h.i32(r.id), h.iv2(r.mc), h.v2(r.c), h.f32(r.rx), h.f32(r.rz), h.i32(r.h), h.str(r.kind);
    h.list(r.links, [&](int v) { h.i32(v); });
    h.list(r.doorways, [&](glm::ivec2 v) { h.iv2(v); });
    h.list(r.spots, [&](glm::vec3 v) { h.v3(v); });
    h.flag(r.arena), h.iv2(r.cell), h.v3(r.center);
  });
  h.list(lv.lights, [&](const LightRec& l) { h.v3(l.pos), h.color(l.color), h.f32(l.energy), h.f32(l.range), h.str(l.kind); });
  h.list(lv.sprites, [&](const SpriteRec& s) {
    // The flag for gcol keeps a missing colour apart from a present one.
    h.v3(s.pos), h.str(s.tile), h.f32(s.s), h.f32(s.rot), h.flag(s.glow), h.flag(s.gcol.has_value());
    if (s.gcol) h.color(*s.gcol);
    h.flag(s.flat);
  });
  h.list(lv.props, [&](const CampProp& p) { h.str(p.type), h.v3(p.pos), h.str(p.npc), h.str(p.chest); });
  h.list(lv.models, [&](const ModelRec& m) {
    h.str(m.type), h.v3(m.pos), h.flag(m.rot.has_value());
    if (m.rot) h.f32(*m.rot);
  });
  h.v3(lv.spawn);
  h.list(lv.arena_spawns, [&](glm::vec3 v) { h.v3(v); });
  h.str(lv.theme.id);
  h.color(lv.tint);
  // The navigation graph follows from the columns, but hash its shape too: nodes and edges in id order.
  h.i32(lv.astar.point_count());
  for (int i = 0; i < lv.w * lv.d; ++i) {
    if (!lv.astar.has_point(i)) continue;
    // Columns without a node add nothing, so the id has to say which column the neighbours belong
    // to.
    h.i32(i);
    h.list(lv.astar.neighbours(i), [&](int v) { h.i32(v); });
  }
  return h.value();
}

}  // namespace world
