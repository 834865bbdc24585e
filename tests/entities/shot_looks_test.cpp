// The looks of projectiles and ground-hazard pieces: each kind's boxes (size, place, colour and
// glow through the registry's shared materials), the lobbed kinds' items, the arrow's tip leading
// along its flight, and the hazards' pillar, fang, mine, slug, beams and totems.
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "art/item_mesher.h"
#include "entities/hazard/hazard.h"
#include "entities/proj/proj.h"
#include "support/fake_session.h"
#include "world/level_fixture.h"

namespace {

using engine::Color;
using engine::MeshInstance3D;
using entities::Proj;

// What one piece should look like. The size is compared with the node's scale, since every box is
// the same unit cube stretched to its size, and a glow of 0 means an ordinary lit material.
struct Box {
  const char* name;
  glm::vec3 size, at;
  Color c;
  float glow;
};

// Builds shots and hazards against a registry and a fake session. Both are declared before the two
// lists and so are destroyed after them, while pieces may still refer to their meshes and
// materials.
struct Looks : ::testing::Test {
  art::Assets assets;  // not started: box materials, the cube and item meshes need no start
  test_support::FakeSession s;
  std::vector<std::unique_ptr<Proj>> projs;
  std::vector<std::unique_ptr<entities::Hazard>> hazards;
  void SetUp() override {
    s.level = test_support::make_level({"0000000000", "0000000000", "0000000000"});
    s.asset_registry = &assets;
  }
  Proj& shot(const std::string& kind, entities::HitFx fx = {}, glm::vec3 vel = {10, 0, 0}) {
    entities::ProjOptions o;
    o.fx = std::move(fx);
    // The lobbed kinds fly to a point and not along a velocity, so they are given one here.
    if (kind == "poison_potion" || kind == "tnt") o.target = glm::vec3(6, 0, 1);
    auto p = std::make_unique<Proj>();
    p->setup(&s, 700 + int(projs.size()), kind, {1, 1, 1}, vel, 1, o, true);
    projs.push_back(std::move(p));
    return *projs.back();
  }
  entities::Hazard& hazard(const std::string& type, entities::HazardParams p = {}) {
    auto h = std::make_unique<entities::Hazard>();
    h->setup(&s, 800 + int(hazards.size()), type, {5, 0, 1}, p, true);
    hazards.push_back(std::move(h));
    return *hazards.back();
  }
  // A failed ASSERT leaves only this helper and not the test that called it, so the remaining
  // boxes are still compared.
  void expect_box(const engine::Node* n, const Box& b) {
    SCOPED_TRACE(b.name);
    // Gives null both for a missing node and for one of another type, and the next check stops
    // before it is used.
    auto* m = dynamic_cast<const MeshInstance3D*>(n);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), b.name);
    EXPECT_EQ(m->scale(), b.size);
    EXPECT_EQ(m->position(), b.at);
    EXPECT_EQ(m->mesh(), assets.unit_cube());
    // Compares the objects and not their colours. Asking the registry for a colour and glow it
    // hasn't seen makes a new material, so a wrong piece would also push up the material count
    // checked later.
    EXPECT_EQ(m->material_override(), assets.box_material(b.c, b.glow)) << "not the shared material";
    EXPECT_EQ(m->cast_shadow(), engine::ShadowCasting::OFF);
  }
};

TEST_F(Looks, EachProjectileKindIsBuiltFromItsBoxes) {
  const Color wood = Color::hex("#8a6a40"), steel = Color::hex("#d0d0d0"), feather = Color::hex("#f0f0f0");
  const Box shaft{"Shaft", {0.06f, 0.06f, 0.8f}, {0, 0, 0}, wood, 0};
  // The front of a shot is -z: the shaft reaches from -0.4 to 0.4, the tip covers -0.49 to -0.35
  // and overlaps it, and the fletching sits at the back.
  const Box tip{"Tip", {0.12f, 0.12f, 0.14f}, {0, 0, -0.42f}, steel, 0};
  const Box fletching{"Fletching", {0.18f, 0.02f, 0.2f}, {0, 0, 0.35f}, feather, 0};
  struct Case {
    const char* kind;
    entities::HitFx fx;
    std::vector<Box> boxes;
  };
  // A firework adds a fourth box behind the usual three, while a burning arrow keeps three and
  // swaps the steel tip for a glowing one of the same size and place.
  const Case cases[] = {
      {"arrow", {}, {shaft, tip, fletching}},
      {"bolt", {}, {shaft, tip, fletching}},
      {"arrow", {{"firework", 1.0}},
       {shaft, tip, fletching, {"Rocket", {0.16f, 0.16f, 0.3f}, {0, 0, 0.1f}, Color::hex("#e03030"), 0.5f}}},
      {"arrow", {{"burn_arrow", 1.0}}, {shaft, {"Tip", tip.size, tip.at, {1, 0.6f, 0.1f}, 2.0f}, fletching}},
      {"web", {}, {{"Body", glm::vec3(0.45f), {0, 0, 0}, {0.92f, 0.92f, 0.92f}, 0}}},
      {"orb", {}, {{"Body", glm::vec3(0.35f), {0, 0, 0}, {0.4f, 1.0f, 0.5f}, 2.0f}}},
      {"soul_orb", {}, {{"Body", glm::vec3(0.5f), {0, 0, 0}, {0.3f, 1.0f, 0.8f}, 2.5f}}},
      {"magic_bolt", {}, {{"Body", glm::vec3(0.4f), {0, 0, 0}, {0.8f, 0.3f, 1.0f}, 2.5f}}},
      {"spit", {}, {{"Body", glm::vec3(0.18f), {0, 0, 0}, {0.95f, 0.95f, 0.85f}, 0}}},
      {"snowball", {}, {{"Body", glm::vec3(0.22f), {0, 0, 0}, {1, 1, 1}, 0}}},
      {"fireball_of_doom", {}, {shaft, tip, fletching}},  // an unknown kind flies as an arrow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Proj& p = shot(c.kind, c.fx);
    // Checked before the loop, which would otherwise index past the shorter list. The order of the
    // pieces counts too: the test of the arrow's direction takes piece 1 as the tip and piece 2 as
    // the tail.
    ASSERT_EQ(p.pieces.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) expect_box(p.pieces[i], c.boxes[i]);
  }
  // Shared per colour and glow: the table above names 11 different colour-glow pairs.
  EXPECT_EQ(assets.box_material_count(), 11u);
  for (const char* k : {"arrow", "orb", "web", "bolt"}) shot(k);
  EXPECT_EQ(assets.box_material_count(), 11u) << "a second shot made materials of its own";
}

TEST_F(Looks, GlowingBoxesAreUnshadedInTheirColourTimesTheGlowAndPlainOnesLit) {
  const auto glow = assets.box_material({0.4f, 1.0f, 0.5f}, 2.0f);
  const auto lit = assets.box_material({0.92f, 0.92f, 0.92f});
  const auto* unshaded = glow->param("unshaded");
  ASSERT_NE(unshaded, nullptr);
  EXPECT_TRUE(std::get<bool>(*unshaded));
  // Each colour channel is multiplied by the glow, (0.4, 1, 0.5) * 2 = (0.8, 2, 1), and may go
  // above 1; alpha stays at 1.
  EXPECT_EQ(std::get<glm::vec4>(*glow->param("albedo")), glm::vec4(0.8f, 2.0f, 1.0f, 1.0f));
  const auto* lit_unshaded = lit->param("unshaded");
  // A material that never set the parameter counts as lit, just like one that set it to false.
  EXPECT_TRUE(!lit_unshaded || !std::get<bool>(*lit_unshaded));
  EXPECT_EQ(std::get<glm::vec4>(*lit->param("albedo")), glm::vec4(0.92f, 0.92f, 0.92f, 1.0f));
  EXPECT_NE(assets.box_material({0.4f, 1.0f, 0.5f}, 2.5f), glow) << "another glow is another material";
}

TEST_F(Looks, LobbedKindsShowTheirItemAndTumble) {
  for (const char* kind : {"poison_potion", "tnt"}) {
    SCOPED_TRACE(kind);
    Proj& p = shot(kind, {}, {0, 0, 0});
    ASSERT_EQ(p.pieces.size(), 1u);
    auto* m = dynamic_cast<MeshInstance3D*>(p.pieces[0]);
    ASSERT_NE(m, nullptr);
    // The thrown potion borrows the mesh of another item, so its kind and its item name differ.
    EXPECT_EQ(m->mesh(), assets.item_mesh(std::string(kind) == "tnt" ? "tnt" : "potion_strength"));
    EXPECT_EQ(m->material_override(), art::ItemMesher::material());
    EXPECT_EQ(m->scale(), glm::vec3(0.6f));
    EXPECT_EQ(m->position(), glm::vec3(-0.2f, -0.3f, 0));
    p.process(0.1);
    // The tumble is 8 radians per second about x and 5 about y, so a frame of 0.1 s gives 0.8 and
    // 0.5.
    EXPECT_NEAR(p.rotation().x, 0.8f, 1e-5f);
    EXPECT_NEAR(p.rotation().y, 0.5f, 1e-5f);
  }
}

TEST_F(Looks, TheArrowTipLeadsAlongItsFlightEvenStraightUpOrDown) {
  for (glm::vec3 vel : {glm::vec3(10, 0, 0), glm::vec3(0, 0, -7), glm::vec3(3, 4, 0), glm::vec3(0, 20, 0),
                        glm::vec3(0, -20, 0)}) {
    // Packs the three parts into one number that tells the cases apart in a failure message: (3,
    // 4, 0) shows as 403 and (0, 0, -7) as -70000.
    SCOPED_TRACE(vel.x + vel.y * 100 + vel.z * 10000);
    // No process call follows, so the shot must already point the right way when setup returns,
    // before its first frame.
    Proj& p = shot("arrow", {}, vel);
    const glm::vec3 tip = p.pieces[1]->global_position(), tail = p.pieces[2]->global_position();
    const glm::vec3 along = glm::normalize(tip - tail);
    // A dot product of 1 between unit vectors means the same direction; an arrow flying tail first
    // would give -1.
    EXPECT_NEAR(glm::dot(along, glm::normalize(vel)), 1.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(tip.x) || std::isnan(tip.y) || std::isnan(tip.z));
  }
}

TEST_F(Looks, HazardPiecesHaveTheirMeshes) {
  // The pillar: one terrain box 0.9 wide and 2.2 tall standing on its piece, in plain terrain.
  entities::Hazard& pillar = hazard("bomb_pillar");
  ASSERT_EQ(pillar.parts.size(), 1u);
  ASSERT_EQ(pillar.parts[0]->child_count(), 1u);
  auto* pm = dynamic_cast<MeshInstance3D*>(pillar.parts[0]->child(0));
  ASSERT_NE(pm, nullptr);
  ASSERT_NE(pm->mesh(), nullptr);
  EXPECT_EQ(pm->material_override(), assets.mat_terrain_plain);
  // The box is centred across its piece, 0.45 to each side, but starts at height 0 instead of
  // being centred upward, so the pillar stands on the ground.
  EXPECT_NEAR(pm->mesh()->aabb().lo.x, -0.45f, 1e-5f);
  EXPECT_NEAR(pm->mesh()->aabb().hi.x, 0.45f, 1e-5f);
  EXPECT_NEAR(pm->mesh()->aabb().lo.y, 0.0f, 1e-5f);
  EXPECT_NEAR(pm->mesh()->aabb().hi.y, 2.2f, 1e-5f);

  // A hazard's part is a holder node with the visible box as its one child. The count of parts is
  // checked first, because a hazard that built nothing would otherwise be indexed out of range.
  auto only_box = [&](entities::Hazard& h, std::size_t part, const Box& b) {
    ASSERT_GT(h.parts.size(), part);
    ASSERT_EQ(h.parts[part]->child_count(), 1u);
    expect_box(h.parts[part]->child(0), b);
  };
  entities::HazardParams strike;
  // The delay before the strike; the fang test below steps 0.6 s to get just past it.
  strike.t = 0.5;
  strike.dmg = 3;
  // As a hazard, tnt looks exactly like a mine; the item mesh belongs to the thrown projectile of
  // that name.
  for (const char* t : {"mine", "tnt"})
    only_box(hazard(t, strike), 0, {"MineBox", {0.4f, 0.2f, 0.4f}, {0, 0, 0}, {1, 0.1f, 0.05f}, 2.0f});
  only_box(hazard("void_slug", strike), 0, {"SlugBox", glm::vec3(0.6f), {0, 0, 0}, {0.7f, 0.2f, 1.0f}, 2.0f});

  // The fang springs up at the delay.
  entities::Hazard& fang = hazard("fang", strike);
  EXPECT_TRUE(fang.parts.empty());
  fang.process(0.6);
  only_box(fang, 0, {"FangBox", {0.5f, 1.2f, 0.5f}, {0, 0, 0}, {0.55f, 0.5f, 0.45f}, 0});

  entities::HazardParams beams;
  // The radius becomes the beam's length, 9 along z, and n the number of beams, each a part of its
  // own.
  beams.r = 9;
  beams.n = 3;
  entities::Hazard& rot = hazard("rot_beam", beams);
  ASSERT_EQ(rot.parts.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) only_box(rot, k, {"BeamBox", {0.5f, 0.5f, 9.0f}, {0, 0, 0}, {0.85f, 0.5f, 1.0f}, 1.0f});

  for (const char* t : {"area_heal", "area_shield"}) {
    SCOPED_TRACE(t);
    entities::Hazard& totem = hazard(t);
    ASSERT_EQ(totem.parts.size(), 1u);
    // The offset sits on the holder and the scale on the item below it, so the scale doesn't
    // enlarge the offset.
    EXPECT_EQ(totem.parts[0]->position(), glm::vec3(-0.15f, 0.1f, 0));
    auto* item = dynamic_cast<MeshInstance3D*>(totem.parts[0]->child(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mesh(), assets.item_mesh(std::string(t) == "area_heal" ? "totem_regen" : "totem_shield"));
    EXPECT_EQ(item->material_override(), art::ItemMesher::material());
    EXPECT_EQ(item->scale(), glm::vec3(1.3f));
  }
}

}  // namespace
