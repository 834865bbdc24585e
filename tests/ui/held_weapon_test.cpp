// The weapon in the hero's hand is held alike in play, behind the title and in the inventory's
// preview: the extruded icon turned edge-on about the vertical first, then tilted 0.35 about the
// side axis, at the hand.
#include <gtest/gtest.h>

#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/models/model_defs.h"
#include "engine/scene/mesh_instance.h"
#include "entities/hero/hero.h"
#include "panels/panel_fixture.h"
#include "session/world.h"
#include "ui/screens/hero_preview.h"
#include "ui/title/title_screen.h"

namespace {

art::Assets& assets() {
  static art::Assets a;
  static bool started = [] {
    a.start();
    return true;
  }();
  (void)started;
  return a;
}

// The first mesh under a holder.
const engine::MeshInstance3D* held_mesh(const engine::Node* n) {
  for (const auto& ch : n->children()) {
    if (auto* m = dynamic_cast<const engine::MeshInstance3D*>(ch.get())) return m;
    if (const auto* m = held_mesh(ch.get())) return m;
  }
  return nullptr;
}

// The mesh's transform in its holder's frame, and the holder's place on the bone.
struct Grip {
  glm::mat4 in_holder{1.0f};
  glm::vec3 at{0.0f};
};
Grip grip_of(const engine::Node3D* holder) {
  Grip g;
  g.at = holder->position();
  const engine::MeshInstance3D* mesh = held_mesh(holder);
  EXPECT_NE(mesh, nullptr);
  if (!mesh) return g;
  for (const engine::Node* n = mesh; n && n != holder; n = n->parent())
    if (auto* s = dynamic_cast<const engine::Node3D*>(n)) g.in_holder = s->transform() * g.in_holder;
  return g;
}

void expect_play_grip(const Grip& g, const char* where) {
  SCOPED_TRACE(where);
  // Turned −π/2 about the vertical, then tilted 0.35 about x: Rx(0.35) · Ry(−π/2).
  const glm::mat4 want = glm::rotate(glm::mat4(1.0f), 0.35f, {1, 0, 0}) *
                         glm::rotate(glm::mat4(1.0f), -std::numbers::pi_v<float> / 2, {0, 1, 0});
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(g.in_holder[c][r], want[c][r], 1e-5) << c << "," << r;
  EXPECT_NEAR(g.at.y, -10.5f * art::ModelDefs::S, 1e-6);
}

struct HeldWeapon : panel_test::PanelFixture {
  void SetUp() override {
    PanelFixture::SetUp();
    profile->data["equip"]["melee"] = profile->add_item(profile->make_item("sword", 1, 0))["uid"];
  }
};

TEST_F(HeldWeapon, TitleAndPreviewHoldTheWeaponAsPlayDoes) {
  // In play: the local hero of a real session.
  session::WorldContext ctx;
  ctx.profile = profile.get();
  session::World w{ctx};
  w.build({"camp", "", 7, 1});
  if (!w.local_hero) w.add_hero(1);
  ASSERT_NE(w.local_hero, nullptr);
  ASSERT_NE(w.local_hero->weapon_r, nullptr);
  expect_play_grip(grip_of(w.local_hero->weapon_r), "play");

  // Behind the title.
  ui::TitleContext c;
  c.assets = &assets();
  c.services = panel_services();
  c.services.screen.assets = &assets();
  auto* title = tree.root()->make_child<ui::TitleScreen>(c);
  frame();
  ASSERT_NE(title->hero_model(), nullptr);
  const engine::BoneAttachment3D* hand = title->hero_model()->follower("arm_r");
  ASSERT_NE(hand, nullptr);
  ASSERT_FALSE(hand->children().empty());
  expect_play_grip(grip_of(dynamic_cast<const engine::Node3D*>(hand->children().front().get())), "title");

  // The inventory's preview.
  ui::HeroPreview preview(&assets());
  preview.rebuild(*profile);
  ASSERT_NE(preview.weapon(), nullptr);
  expect_play_grip(grip_of(preview.weapon()), "preview");
}

}  // namespace
