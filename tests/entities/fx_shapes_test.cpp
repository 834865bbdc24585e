// The effect pool's shaped effects and their lifetime list: arcs and rings from pools with
// temporary ones beyond, the arc mesh and its cache, hex decals behind handles, flash lights by
// quality, lightning, beams and the warm-up. Headless.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include <glm/geometric.hpp>

#include "art/assets/assets.h"
#include "entities/fx/arc_mesh.h"
#include "entities/fx/bolt_path.h"
#include "entities/fx/fx.h"
#include "fx_fixture.h"

using engine::Color;
using entities::FX;
using fx_test::float_param;
using fx_test::vec4_param;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Looks at direct children only and also counts types derived from T, so meshes inside a lightning
// or beam group are not included.
template <class T>
int children_of(const FX& fx) {
  int n = 0;
  for (const auto& c : fx.children()) n += dynamic_cast<const T*>(c.get()) ? 1 : 0;
  return n;
}

// Pooled arcs stay children while hidden, so the number of children alone would not show how many
// are in use. The name is tested first, because the static_cast relies on a child called "arc"
// being a Node3D.
int visible_arcs(const FX& fx) {
  int n = 0;
  for (const auto& c : fx.children())
    if (c->name() == "arc" && static_cast<const engine::Node3D*>(c.get())->visible()) ++n;
  return n;
}

// Measured from +z toward +x, the same way as yaw: (0, 0, 1) is 0 degrees and (1, 0, 0) is 90.
float angle_deg(const glm::vec3& p) { return std::atan2(p.x, p.z) * 180.0f / PI; }

}  // namespace

TEST(FxArcMesh, FourteenSegmentsOfTwoBandsFaintToFull) {
  const engine::MeshData m = entities::arc_mesh_data(120, 0.5f, 1.5f);
  ASSERT_EQ(m.surfaces.size(), 1u);
  const auto& s = m.surfaces[0];
  // Each of the 14 segments has an inner and a rim band, each a quad of two triangles with 6
  // vertices of their own: 168 in all.
  ASSERT_EQ(s.positions.size(), size_t(14 * 2 * 6));
  EXPECT_TRUE(s.indices.empty()) << "separate vertices";
  EXPECT_TRUE(s.uvs.empty());
  EXPECT_NEAR(angle_deg(s.positions.front()), -60.0f, 1e-3f);
  EXPECT_NEAR(angle_deg(s.positions.back()), 60.0f, 1e-3f);
  EXPECT_NEAR(angle_deg(s.positions[1]), -60.0f, 1e-3f);
  // One segment covers 120 / 14 = 8.57 degrees, so the third vertex is at about -51.43.
  EXPECT_NEAR(angle_deg(s.positions[2]), -60.0f + 120.0f / 14, 1e-3f);
  // The first segment's first edge has strength 0; the last segment ends at full strength on the rim.
  EXPECT_EQ(s.colors.front().a, 0.0f);
  // Segment 13 is the last and its second band is the rim, so this is quad 27, vertex 27 * 6 + 2 =
  // 164: the outer corner at the arc's far end.
  const auto& rim_q2 = s.colors[size_t((13 * 2 + 1) * 6 + 2)];
  EXPECT_NEAR(rim_q2.a, 1.0f, 1e-6f);
  // The rim band takes the outer fifth of the width: 1.5 - 0.2 * (1.5 - 0.5) = 1.3. The inner band
  // runs from 0.5 to 1.3.
  const float rr = 1.5f - 0.2f * 1.0f;
  EXPECT_NEAR(glm::length(s.positions[size_t((13 * 2 + 1) * 6 + 0)]), rr, 1e-5f) << "rim starts at rr";
  // Triangles (Q0, Q1, Q2): inner edge, outer edge, next angle outer edge.
  const glm::vec3 a = s.positions[0], b = s.positions[1], c = s.positions[2];
  EXPECT_NEAR(glm::length(a), 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(b), rr, 1e-5f);
  // The y of this cross product gives the winding. It is tested apart from the stored normals
  // below, since a reversed triangle could still carry normals that point up.
  EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "wound the other way from the terrain's front faces";
  for (const auto& n : s.normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

TEST(FxShapes, SlashCapsItsArcFacesItsYawFadesAndGoesBackToThePool) {
  FX fx;
  const float yaw = PI / 2;
  fx.slash({1, 2, 3}, yaw, 400, 2.0f, {1, 0.5f, 0, 0.85f}, 0, 0.2f);
  ASSERT_EQ(fx.arc_pool().size(), 1u);
  // This reference is used again after the second slash. It stays valid because that slash takes
  // the hidden arc and the pool does not grow.
  const auto& arc = fx.arc_pool()[0];
  const auto& verts = arc.node->mesh()->data().surfaces[0].positions;
  // The arc is centred on the facing, so half of the capped 359 degrees lies on each side and the
  // first vertex is at -179.5.
  EXPECT_NEAR(angle_deg(verts.front()), -179.5f, 1e-3f) << "capped at 359";
  EXPECT_NEAR(glm::length(verts.front()), 0.7f, 1e-5f) << "inner radius 0.35 x reach";
  // The arc's middle points along the facing (sin yaw, 0, cos yaw).
  const glm::vec3 mid = glm::vec3(arc.node->global_transform() * glm::vec4(0, 0, 1, 1)) - glm::vec3(1, 2, 3);
  // A yaw of a quarter turn gives (sin, 0, cos) = (1, 0, 0), so local +z must come out along world
  // +x once the node's position is subtracted.
  EXPECT_NEAR(mid.x, 1.0f, 1e-5f);
  EXPECT_NEAR(mid.z, 0.0f, 1e-5f);
  EXPECT_EQ(vec4_param(arc.mat, "color"), glm::vec4(1, 0.5f, 0, 0.85f));
  EXPECT_EQ(float_param(arc.mat, "fade"), 1.0f);
  EXPECT_EQ(arc.mat->cull, engine::CullMode::DISABLED) << "seen from both sides";
  EXPECT_EQ(arc.mat->shader_name(), "slash");
  fx.process(0.1);
  EXPECT_NEAR(float_param(arc.mat, "fade"), 0.5f, 1e-4f);
  fx.process(0.11);
  EXPECT_FALSE(arc.node->visible());
  EXPECT_TRUE(fx.shaped().empty());
  // A tiny reach still makes a proper arc.
  fx.slash({0, 0, 0}, 0, 90, 0.0f);
  EXPECT_TRUE(arc.node->visible());
  EXPECT_EQ(fx.arc_pool().size(), 1u) << "the hidden one is reused";
}

TEST(FxShapes, PoolsHoldTwentyFourArcsAndSixteenRingsBeyondThatTemporaries) {
  FX fx;
  for (int k = 0; k < FX::MAX_ARCS; ++k) fx.slash({0, 0, 0}, 0, 90, 2, {1, 1, 1, 1}, 0, 1.0f);
  // Lives 0.1 s against 1.0 s for the other 24, so the step of 0.15 s ends this arc alone.
  fx.slash({0, 0, 0}, 0, 90, 2, {1, 1, 1, 1}, 0, 0.1f);
  EXPECT_EQ(fx.arc_pool().size(), size_t(FX::MAX_ARCS));
  EXPECT_EQ(visible_arcs(fx), 25) << "the 25th is made for the occasion";
  EXPECT_FALSE(fx.shaped().back().pooled);
  fx.process(0.15);
  EXPECT_EQ(visible_arcs(fx), 24);
  int arcs = 0;
  for (const auto& c : fx.children()) arcs += c->name() == "arc" ? 1 : 0;
  EXPECT_EQ(arcs, 24) << "the temporary arc was freed";
  // Whirls share the arcs.
  fx.whirl({0, 0, 0}, 2, {1, 1, 1, 1}, 0.1f, 3);
  EXPECT_EQ(fx.arc_pool().size(), size_t(FX::MAX_ARCS));
  fx.process(2.0);
  EXPECT_EQ(visible_arcs(fx), 0);
  // After everything has ended, 40 slashes reuse the 24 hidden arcs and make 16 temporary ones, so
  // the pool's size is unchanged.
  for (int k = 0; k < 40; ++k) fx.slash({0, 0, 0}, 0, 90, 2);
  EXPECT_EQ(fx.arc_pool().size(), size_t(FX::MAX_ARCS));

  for (int k = 0; k < 20; ++k) fx.ring({0, 0, 0}, {1, 1, 1, 1}, 0.5f, 2, 0.3f);
  EXPECT_EQ(fx.ring_pool().size(), size_t(FX::MAX_RINGS));
  fx.process(1.0);
  int rings = 0;
  for (const auto& c : fx.children()) rings += c->name() == "ring" ? 1 : 0;
  // 16 of the 20 rings came from the pool and stay as hidden children; the other 4 are freed when
  // they end.
  EXPECT_EQ(rings, FX::MAX_RINGS);
  for (const auto& r : fx.ring_pool()) {
    EXPECT_FALSE(r.node->visible());
    EXPECT_EQ(r.node->scale(), glm::vec3(1)) << "a hidden pool member's scale is reset";
  }
}

TEST(FxShapes, ArcMeshesAreCachedByWholeDegreesAndTenthsOfRadius) {
  FX fx;
  fx.slash({0, 0, 0}, 0, 120, 2.0f);
  // The inner radius is 0.35 * 2.04 = 0.714, which is 7 tenths like the first slash's 0.7, and
  // 2.04 itself rounds to 20 tenths. With a reach of 2.2 the key becomes 120, 8, 22, so a second
  // mesh is made.
  fx.slash({0, 0, 0}, 0, 120.2f, 2.04f);  // same key: 120, 7, 20
  EXPECT_EQ(fx.arc_mesh_count(), 1u);
  EXPECT_EQ(fx.arc_pool()[0].node->mesh(), fx.arc_pool()[1].node->mesh());
  fx.slash({0, 0, 0}, 0, 120, 2.2f);
  EXPECT_EQ(fx.arc_mesh_count(), 2u);
  fx.whirl({0, 0, 0}, 1, {1, 1, 1, 1});
  fx.whirl({0, 0, 0}, 3, {1, 1, 1, 1});
  // A whirl gets its size from the node's scale, not from the mesh, so reaches of 1 and 3 share
  // one cached arc.
  EXPECT_EQ(fx.arc_mesh_count(), 3u) << "every whirl arc is (110, 0.55, 1.0)";
}

TEST(FxShapes, WhirlSpinsGrowsAndFades) {
  FX low(0);
  low.whirl({0, 0, 0}, 2, {1, 1, 1, 1}, 0.4f, 7);
  // Quality 0 cuts the 7 arcs asked for down to 2.
  EXPECT_EQ(low.shaped().size(), 2u) << "two arcs at quality 0";
  FX fx;
  fx.whirl({0, 0, 0}, 2, {0, 1, 0, 1}, 0.4f, 3);
  ASSERT_EQ(fx.shaped().size(), 3u);
  EXPECT_EQ(fx.fcount(), 1);
  // The flash ends at 1.2 times the reach of 2.
  EXPECT_NEAR(fx.flashes().end[0], 2.4f, 1e-5f);
  const auto first = fx.shaped()[0];
  EXPECT_NEAR(first.obj->position().y, 0.5f, 1e-6f);
  // Arc k sits at 0.5 + 0.25 * k, which puts the third at 1.0.
  EXPECT_NEAR(fx.shaped()[2].obj->position().y, 1.0f, 1e-6f) << "stacked upward";
  fx.process(0.2);  // r = 0.5
  const auto& e = fx.shaped()[0];
  // Scale goes from 0.9 to 2.1, so halfway it is 1.5. Only the horizontal axes grow; y stays at 1.
  EXPECT_NEAR(e.obj->scale().x, 0.9f + (2.1f - 0.9f) * 0.5f, 1e-4f);
  EXPECT_EQ(e.obj->scale().y, 1.0f);
  // The turn is added to the arc's own starting angle: at r = 0.5 it has gone 0.5 * 5.5 = 2.75
  // radians further.
  EXPECT_NEAR(e.obj->rotation().y, e.turn0 + 0.5f * 5.5f, 1e-4f);
  // Still 0.8 at half its life, where a slash has already dropped to 0.5.
  EXPECT_NEAR(float_param(e.mat, "fade"), 0.8f, 1e-4f);
}

TEST(FxShapes, RingGrowsAndFadesAndZeroRadiiNeverMakeAZeroScale) {
  FX fx;
  fx.ring({0, 0, 0}, {1, 0.5f, 0, 0.8f}, 0.5f, 2.5f, 1.0f);
  const auto& r = fx.ring_pool()[0];
  EXPECT_NEAR(r.node->position().y, 0.08f, 1e-6f);
  EXPECT_EQ(r.node->scale(), glm::vec3(1, 1, 1));
  fx.process(0.25);
  // The scale is the diameter. A quarter of the way from 0.5 to 2.5 the radius is 1.0, so the
  // scale is 2, while alpha has lost a quarter of its 0.8.
  EXPECT_NEAR(r.node->scale().x, 2 * 1.0f, 1e-4f);
  EXPECT_NEAR(vec4_param(r.mat, "color").a, 0.8f * 0.75f, 1e-4f);
  EXPECT_NEAR(float_param(r.mat, "fill"), 0.0f, 1e-6f);

  FX zero;
  zero.ring({0, 0, 0}, {1, 1, 1, 1}, 0, 0, 1);
  auto h = zero.hex({0, 0, 0}, 0, {1, 1, 1, 1}, 1);
  zero.process(0.1);
  // A scale of 0 would make the node's matrix impossible to invert, so even a radius of 0 must
  // leave a small positive scale.
  EXPECT_GT(zero.ring_pool()[0].node->scale().x, 0.0f);
  ASSERT_NE(zero.decal(h), nullptr);
  EXPECT_GT(zero.decal(h)->scale().x, 0.0f);
  EXPECT_GT(zero.decal(h)->scale().z, 0.0f);
}

TEST(FxShapes, HexDecalsLiveBehindHandles) {
  FX fx;
  auto h = fx.hex({2, 0, 2}, 1.5f, {1, 0, 0, 0.9f}, 1.0f, 0.3f, true, 0.5f);
  auto* d = fx.decal(h);
  ASSERT_NE(d, nullptr);
  // Radius 1.5 becomes a diameter of 3 on x and z; the height is not scaled.
  EXPECT_EQ(d->scale(), glm::vec3(3, 1, 3));
  EXPECT_NEAR(d->position().y, 0.06f, 1e-6f);
  const auto mat = d->material_override();
  EXPECT_NEAR(float_param(mat, "fill"), 0.3f, 1e-6f);
  EXPECT_NEAR(float_param(mat, "pulse"), 0.5f, 1e-6f);
  EXPECT_EQ(float_param(mat, "progress"), 0.0f);
  fx.process(0.5);
  EXPECT_NEAR(float_param(mat, "progress"), 0.5f, 1e-4f);
  EXPECT_NEAR(vec4_param(mat, "color").a, 0.9f, 1e-4f) << "full until its last third";
  fx.process(0.3);
  // At 0.8 s there is 0.2 s left of a final third lasting 0.333 s, so alpha is 0.9 * 0.6 = 0.54.
  EXPECT_NEAR(vec4_param(mat, "color").a, 0.9f * 0.6f, 1e-4f);
  fx.process(0.3);
  // The handle returns null once the decal is gone, so a holder has to ask again at each use and
  // must not keep the pointer.
  EXPECT_EQ(fx.decal(h), nullptr) << "freed at its end";
  EXPECT_EQ(children_of<engine::MeshInstance3D>(fx), 0);

  // Freed early by its holder: the entry leaves at the next frame, the handle goes stale, and a
  // new decal in the same slot is not reachable through the old handle.
  auto early = fx.hex({0, 0, 0}, 1, {1, 1, 1, 1}, 5.0f);
  fx.free_decal(early);
  EXPECT_EQ(fx.decal(early), nullptr);
  fx.free_decal(early);  // stale: nothing happens
  // The handle goes stale at once, but the list entry stays until the next process removes it, so
  // the list may briefly hold an entry whose decal has been freed.
  EXPECT_EQ(fx.shaped().size(), 1u);
  fx.process(0.01);
  EXPECT_TRUE(fx.shaped().empty());
  auto reused = fx.hex({0, 0, 0}, 1, {1, 1, 1, 1}, 5.0f);
  EXPECT_EQ(reused.slot, early.slot);
  // Old and new handle name the same slot, so the lookup must compare more than the slot number to
  // refuse the old one.
  EXPECT_EQ(fx.decal(early), nullptr);
  EXPECT_NE(fx.decal(reused), nullptr);
  // Freed behind the pool's back (queued by someone else): dropped without being touched.
  fx.decal(reused)->queue_free();
  // A node that is queued for freeing already counts as gone, even before it is actually deleted.
  EXPECT_EQ(fx.decal(reused), nullptr);
  fx.process(0.01);
  EXPECT_TRUE(fx.shaped().empty());
  EXPECT_EQ(fx.decal(entities::FxHandle{}), nullptr);
  // Slot 99 was never made; the lookup has to check the range before it indexes.
  EXPECT_EQ(fx.decal({99, 0}), nullptr);
}

TEST(FxShapes, FlashLightsOnlyAboveQualityZeroAndInNamedEffectsOnlyAtTwo) {
  struct Case {
    int quality;
    int own_light, explosion_lights, lightning_lights;
  };
  // A direct flash_light call works from quality 1, while explosion and lightning add their own
  // light only at 2. The row for quality 1 is the one that tells the two limits apart.
  const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 1}};
  for (const Case& c : cases) {
    // One pool per kind of call, so that the lights counted under each can only come from that
    // call.
    FX a(c.quality), b(c.quality), d(c.quality);
    a.flash_light({0, 1, 0}, {1, 0.5f, 0}, 4.0f, 8.0f, 0.5f);
    b.explosion({0, 0, 0});
    d.lightning({0, 0, 0});
    EXPECT_EQ(children_of<engine::OmniLight3D>(a), c.own_light) << "quality " << c.quality;
    EXPECT_EQ(children_of<engine::OmniLight3D>(b), c.explosion_lights) << "quality " << c.quality;
    EXPECT_EQ(children_of<engine::OmniLight3D>(d), c.lightning_lights) << "quality " << c.quality;
  }
  FX fx(1);
  fx.flash_light({0, 1, 0}, {1, 0.5f, 0}, 4.0f, 8.0f, 0.5f);
  const auto* light = dynamic_cast<const engine::OmniLight3D*>(fx.shaped()[0].obj);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->range, 8.0f);
  fx.process(0.25);
  // Energy falls in a straight line: half of 0.5 s gone leaves 4.0 * 0.5 = 2.0.
  EXPECT_NEAR(light->energy, 2.0f, 1e-4f);
  fx.process(0.3);
  EXPECT_EQ(children_of<engine::OmniLight3D>(fx), 0) << "freed at its end";
}

TEST(FxShapes, BoltPathsStepDownAndStopAtSixteenSegments) {
  engine::Rng rng(7);
  // The heights cover an ordinary drop, one far too tall for the step limit, and one too short for
  // a single step. One generator runs through all three, so changing the order changes the paths.
  for (float height : {14.0f, 1000.0f, 0.1f}) {
    const auto path = entities::bolt_path(rng, {0, height, 0}, {0, 0, 0});
    EXPECT_LE(path.segments, entities::BOLT_MAX_STEPS) << height;
    for (int k = 0; k < path.segments; ++k) {
      // A path of n segments has n + 1 points, so index k + 1 is valid for the last segment.
      EXPECT_LT(path.points[size_t(k) + 1].y, path.points[size_t(k)].y);
      EXPECT_GE(path.points[size_t(k) + 1].y, 0.0f) << "never below the end";
    }
    if (height > 100) {
      EXPECT_EQ(path.segments, entities::BOLT_MAX_STEPS);
    }
    if (height < 0.2f) {
      // With no segments the loop above checks nothing, so the short drop is pinned here.
      EXPECT_EQ(path.segments, 0);
    }
  }
}

TEST(FxShapes, LightningStrikesWithItsFlashesRingAndSparks) {
  FX fx;
  fx.lightning({5, 0, 5});
  ASSERT_EQ(fx.shaped().size(), 2u);  // the bolt and its ring
  const auto& bolt = fx.shaped()[0];
  EXPECT_EQ(bolt.kind, FX::Kind::BOLT);
  EXPECT_NEAR(bolt.full, 0.28f, 1e-6f);
  const int segments = int(bolt.obj->child_count());
  EXPECT_GE(segments, 3);
  // The path is random, so the number of pieces is only held between 3 and 3 * 16 = 48.
  EXPECT_LE(segments, 3 * entities::BOLT_MAX_STEPS);
  for (const auto& seg : bolt.obj->children()) {
    const auto* m = dynamic_cast<const engine::MeshInstance3D*>(seg.get());
    ASSERT_NE(m, nullptr);
    // 6 faces with 4 corners each.
    EXPECT_EQ(m->mesh()->data().surfaces[0].positions.size(), 24u) << "the unit cube";
  }
  EXPECT_EQ(fx.fcount(), 2);
  EXPECT_EQ(fx.count(), 22);
  fx.process(0.14);
  // 0.14 s is half of the bolt's 0.28 s life. Its height stays full, so it keeps reaching the
  // ground while it thins.
  EXPECT_NEAR(bolt.obj->scale().x, 0.5f, 1e-3f) << "thins sideways";
  EXPECT_EQ(bolt.obj->scale().y, 1.0f);
  fx.process(0.2);
  int groups = 0;
  for (const auto& c : fx.children()) groups += c->name() == "lightning" ? 1 : 0;
  EXPECT_EQ(groups, 0);
}

TEST(FxShapes, BeamsPointAtTheirEndAndAZeroLengthBeamIsNotTurned) {
  FX fx;
  fx.beam({0, 1, 0}, {4, 1, 3}, {1, 0, 1, 1}, 0.4f, 0.2f);
  ASSERT_EQ(fx.shaped().size(), 1u);
  const auto* group = fx.shaped()[0].obj;
  const glm::vec3 fwd = glm::normalize(glm::vec3(group->global_transform() * glm::vec4(0, 0, -1, 0)));
  // From (0, 1, 0) to (4, 1, 3) is (4, 0, 3), of length 5, so the direction is (0.8, 0, 0.6). The
  // group's -z axis points that way and its origin lies midway, at (2, 1, 1.5).
  EXPECT_NEAR(glm::distance(fwd, glm::vec3(0.8f, 0, 0.6f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(group->position(), glm::vec3(2, 1, 1.5f)), 0.0f, 1e-5f);
  ASSERT_EQ(group->child_count(), 2u);
  const auto* core = static_cast<const engine::Node3D*>(group->child(0));
  const auto* glow = static_cast<const engine::Node3D*>(group->child(1));
  // Children are a core and a glow, both stretched along z by the beam's length. Across, they are
  // 0.55 and 1.9 times the width of 0.4: 0.22 and 0.76.
  EXPECT_NEAR(core->scale().z, 5.0f, 1e-5f);
  EXPECT_NEAR(core->scale().x, 0.22f, 1e-5f);
  EXPECT_NEAR(glow->scale().x, 0.76f, 1e-5f);
  EXPECT_EQ(fx.fcount(), 2);
  EXPECT_EQ(fx.count(), 12) << "six bursts of two";

  FX still;
  // The ends are only 0.005 apart, too close to give a usable direction. The group keeps its
  // default axes, but the flashes and bursts still happen.
  still.beam({1, 1, 1}, {1, 1, 1.005f}, {0, 1, 0, 1});
  const auto* g = still.shaped()[0].obj;
  const glm::mat4 m = g->global_transform();
  EXPECT_EQ(glm::vec3(m[0]), glm::vec3(1, 0, 0)) << "not turned";
  EXPECT_EQ(glm::vec3(m[2]), glm::vec3(0, 0, 1));
  EXPECT_EQ(still.fcount(), 2);
  EXPECT_EQ(still.count(), 12);

  FX up(0);
  // Straight up is parallel to the usual up vector, and a look-at built from the two would
  // normalise a zero cross product into NaN.
  up.beam({0, 0, 0}, {0, 5, 0}, {1, 1, 1, 1});
  const glm::mat4 v = up.shaped()[0].obj->global_transform();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(v[c][r])) << "a vertical beam turns about +x";
  // Quality 0 cuts twice: three bursts in place of six, and each burst of two is halved to one.
  EXPECT_EQ(up.count(), 3) << "three bursts of one at quality 0";
}

TEST(FxShapes, RunWideResourcesComeFromTheRegistry) {
  // Declared before the pools so that it outlives them; they are given only its address.
  art::Assets assets;  // not started: its effect resources need no start
  FX a, b;
  a.set_assets(&assets);
  b.set_assets(&assets);
  a.beam({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
  b.beam({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
  // Two separate pools drawing the same red beam still give 2 materials, not 4. Another glow
  // colour would add one more, while the white core is shared by all.
  EXPECT_EQ(assets.beam_material_count(), 2u) << "white core and one glow colour, shared";
  const auto* ca = static_cast<const engine::MeshInstance3D*>(a.shaped()[0].obj->child(0));
  const auto* cb = static_cast<const engine::MeshInstance3D*>(b.shaped()[0].obj->child(0));
  EXPECT_EQ(ca->mesh(), assets.unit_cube());
  // Compares the references, not the contents: both beams must hold the very same material.
  EXPECT_EQ(ca->material_override(), cb->material_override());
  EXPECT_EQ(a.particle_mesh()->instances()->mesh(), assets.unit_cube());
  EXPECT_FALSE(ca->material_override()->transparent()) << "the core is opaque";
  const auto* ga = static_cast<const engine::MeshInstance3D*>(a.shaped()[0].obj->child(1));
  EXPECT_TRUE(ga->material_override()->transparent()) << "the glow is blended";
}

TEST(FxShapes, WarmupMakesEveryKindOnceAndLightningOncePerRun) {
  art::Assets assets;
  FX first, second;
  first.set_assets(&assets);
  second.set_assets(&assets);
  first.warmup({0, 0, 0});
  int bolts = 0;
  std::set<FX::Kind> kinds;
  for (const auto& e : first.shaped()) {
    // A set, because one kind may appear several times in the list, as the arcs of a whirl do.
    kinds.insert(e.kind);
    bolts += e.kind == FX::Kind::BOLT ? 1 : 0;
  }
  EXPECT_EQ(bolts, 1);
  EXPECT_EQ(kinds.size(), 6u) << "slash, whirl, ring, hex, beam, bolt (no light below quality 2)";
  ASSERT_EQ(first.numbers().size(), 1u);
  // The text is really made, so its cost is paid here, but it is far too small to see. The arc's
  // alpha of 0.01 hides the shapes in the same way.
  EXPECT_FLOAT_EQ(first.numbers()[0].text->pixel_size(), 0.00001f);
  EXPECT_GT(first.count(), 0);
  EXPECT_GT(first.fcount(), 0);
  EXPECT_EQ(vec4_param(first.arc_pool()[0].mat, "color").a, 0.01f);

  second.warmup({0, 0, 0});
  for (const auto& e : second.shaped()) EXPECT_NE(e.kind, FX::Kind::BOLT) << "the second level of the run has none";

  // Gone almost at once, before play begins.
  first.process(0.6);
  // After 0.6 s nothing from the warm-up may be left in the shaped list, the particles or the
  // flashes, or it would take up room in the pools during play.
  EXPECT_TRUE(first.shaped().empty());
  EXPECT_EQ(first.count(), 0);
  EXPECT_EQ(first.fcount(), 0);
}
