// Props on their own: prompts, radii and hit points by type, where a gate's bars stand, the lid
// swing at long frames, the characters' models and poses; and with the started asset registry:
// one mesh per breakable and secret wall, shared lit materials, and every type on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "engine/log.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/scene_renderer.h"
#include "entities/pickup/pickup.h"
#include "entities/prop/prop.h"
#include "support/fake_session.h"
#include "support/render_fixture.h"

using entities::Prop;
using entities::PropData;
using test_support::FakeSession;

namespace {

// A flat 8 by 8 floor at height 2.
void flat_level(world::LevelData& lv) {
  lv.setup(8, 8, 8);
  for (int z = 0; z < 8; ++z)
    for (int x = 0; x < 8; ++x) {
      lv.floor_h[std::size_t(lv.ci(x, z))] = 2.0f;
      // The flag is added with an OR, so whatever else setup put on the cell stays.
      lv.cflags[std::size_t(lv.ci(x, z))] |= world::LevelData::CF_WALK;
    }
}

// The turn of a bone's pose, in radians.
float bone_angle(const art::BoxModel& m, const std::string& bone) {
  // The w part of a unit quaternion is the cosine of half the turn: w = 0.7071 gives 1.5708, a
  // quarter turn. The absolute value makes q and -q, which are the same pose, give the same result
  // between 0 and pi, and the cap at 1 keeps a rounding error from turning acos into NaN.
  const glm::quat q = m.skel->bone_pose_rotation(m.bones.at(bone));
  return 2.0f * std::acos(std::min(1.0f, std::fabs(q.w)));
}

int meshes_under(const engine::Node& n) {
  // Counts the node itself and then everything below it, hidden nodes included.
  int c = dynamic_cast<const engine::MeshInstance3D*>(&n) != nullptr ? 1 : 0;
  for (const auto& ch : n.children()) c += meshes_under(*ch);
  return c;
}

// Sets no asset registry on the session, so props must be able to build their nodes without one.
class PropAlone : public ::testing::Test {
 protected:
  void SetUp() override { flat_level(session.level); }
  Prop& make(const std::string& type, const std::string& sub = "", std::vector<glm::ivec2> cells = {}) {
    auto p = std::make_unique<Prop>();
    p->setup(&session, int(props.size()) + 1, type, {3.5f, 2.0f, 3.5f}, PropData{sub, std::move(cells), -1});
    props.push_back(std::move(p));
    return *props.back();
  }
  // Declared before the props so that it is destroyed after them; each prop was given a pointer to
  // it.
  FakeSession session;
  std::vector<std::unique_ptr<Prop>> props;
};

TEST_F(PropAlone, PromptsRadiiAndHitPointsByType) {
  struct Case {
    const char *type, *sub, *closed, *opened;
    double radius, hp;
  };
  // Things that are used once lose their prompt on opening, while the map table and the npcs with
  // a prompt keep theirs. The made-up type at the end shows the defaults, radius 1.6 and 30 hit
  // points. It has to stay last, because the check after the loop looks at the last prop made.
  const Case cases[] = {
      {"chest", "wood", "상자 열기", "", 2.3, 30},
      {"chest", "reward", "상자 열기", "", 2.3, 30},
      {"cage", "", "구해 주기", "", 2.0, 30},
      {"brew", "", "", "", 1.2, 60},
      {"gate", "", "", "", 0, 30},
      {"secret_wall", "", "", "", 0, 30},
      {"map_table", "", "미션 고르기", "미션 고르기", 3.0, 30},
      {"npc", "blacksmith", "대장장이와 거래", "대장장이와 거래", 2.8, 30},
      {"npc", "trader", "상인과 거래", "상인과 거래", 2.8, 30},
      {"npc", "wolf_pet", "쓰다듬기", "쓰다듬기", 2.8, 30},
      {"npc", "llama", "", "", 2.8, 30},
      {"npc", "villager", "", "", 2.8, 30},
      {"campfire", "", "", "", 0, 30},
      {"breakable", "urn", "", "", 0, 30},
      {"statue", "", "", "", 1.6, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.sub);
    Prop& p = make(c.type, c.sub);
    EXPECT_EQ(p.interact_text(), c.closed);
    EXPECT_DOUBLE_EQ(p.radius, c.radius);
    EXPECT_DOUBLE_EQ(p.hp, c.hp);
    EXPECT_DOUBLE_EQ(p.max_hp, c.hp);
    p.set_open(true);
    EXPECT_EQ(p.interact_text(), c.opened);
  }
  EXPECT_TRUE(props.back()->children().empty()) << "an unknown type builds nothing";
}

TEST_F(PropAlone, GateBarsStandOnTheCellsFloorOrAtThePropsHeightWithoutOne) {
  // Takes the floor away under one of the two cells, so both ways of finding the base height are
  // used in one gate.
  session.level.floor_h[std::size_t(session.level.ci(4, 5))] = world::LevelData::NO_FLOOR;
  const std::vector<glm::ivec2> cells{{3, 5}, {4, 5}};
  // Each cell gets three bars, at its centre and 0.3 to either side, with their centres 1 above
  // the base. Over the floor that is 2 + 1 = 3; without a floor the prop's own height counts, 7 +
  // 1 = 8.
  const std::vector<glm::vec3> bars = Prop::gate_bar_centres(session.level, cells, {3.5f, 7.0f, 5.5f});
  const std::vector<glm::vec3> want{{3.2f, 3.0f, 5.5f}, {3.5f, 3.0f, 5.5f}, {3.8f, 3.0f, 5.5f},
                                    {4.2f, 8.0f, 5.5f}, {4.5f, 8.0f, 5.5f}, {4.8f, 8.0f, 5.5f}};
  ASSERT_EQ(bars.size(), want.size());
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_NEAR(bars[i].x, want[i].x, 1e-5) << i;
    EXPECT_NEAR(bars[i].y, want[i].y, 1e-5) << i;
    EXPECT_NEAR(bars[i].z, want[i].z, 1e-5) << i;
  }
  // Gates and walls show exactly while closed; a gate closed again shows its bars again.
  Prop& g = make("gate", "", cells);
  g.set_open(true);
  EXPECT_FALSE(g.visible());
  g.set_open(false);
  EXPECT_TRUE(g.visible());
}

TEST_F(PropAlone, TheLidSwingsOpenWithoutOvershootingAtLongFrames) {
  // A swing that moves by a share of the remaining way would shoot past the end if a long frame
  // made that share larger than 1. The frames of 0.5 and 3 s are there to catch that.
  for (double dt : {0.5, 1.0 / 60, 3.0}) {
    SCOPED_TRACE(dt);
    Prop& c = make("chest", "wood");
    ASSERT_NE(c.lid, nullptr);
    c.process(dt);
    EXPECT_EQ(c.lid_angle, 0.0) << "closed chests keep the lid down";
    c.set_open(true);
    double last = 0;
    for (int i = 0; i < 400; ++i) {
      c.process(dt);
      // LID_OPEN is negative, so opening means falling from 0: the angle may never rise again nor
      // go below the end value. The tiny margins only allow for rounding.
      EXPECT_LE(c.lid_angle, last + 1e-12);
      EXPECT_GE(c.lid_angle, Prop::LID_OPEN - 1e-9);
      last = c.lid_angle;
    }
    EXPECT_NEAR(c.lid_angle, Prop::LID_OPEN, 1e-3);
    // The angle is kept as a number on the prop, so this makes sure that it also reaches the lid's
    // node.
    EXPECT_FLOAT_EQ(c.lid->rotation().x, float(c.lid_angle));
    EXPECT_EQ(session.sounds.size(), 0u);
  }
}

TEST_F(PropAlone, CharactersWearTheirModelsAndMove) {
  struct Case {
    const char *sub, *model;
    bool arms_up;
  };
  for (const Case& c : {Case{"wolf_pet", "wolf", false}, Case{"llama", "llama", false},
                        Case{"blacksmith", "blacksmith", true}, Case{"villager2", "villager2", true}}) {
    SCOPED_TRACE(c.sub);
    Prop& p = make("npc", c.sub);
    ASSERT_NE(p.npc, nullptr);
    EXPECT_EQ(p.npc->kind, c.model);
    if (c.arms_up) {
      // The arm is turned by 0.9 and 0.4 about two axes. For turns this small the combined angle
      // is close to the hypotenuse, about 0.985 against 0.980 exactly, which the tolerance covers.
      EXPECT_NEAR(bone_angle(*p.npc, "arm_r"), std::hypot(0.9f, 0.4f), 0.05f);
    }
    EXPECT_EQ(p.label != nullptr, std::string(c.sub) == "blacksmith");
    p.process(2.0);
    EXPECT_GT(bone_angle(*p.npc, "head"), 0.1f) << "looks about";
    if (std::string(c.sub) == "wolf_pet") {
      const float wag = bone_angle(*p.npc, "tail");
      // A moving tail can't be told from one frame, so two poses a twentieth of a second apart are
      // compared.
      p.process(0.05);
      EXPECT_NE(bone_angle(*p.npc, "tail"), wag);
    }
  }
}

TEST_F(PropAlone, AFreedPrisonerWavesOverheadThenPoofsAway) {
  Prop& c = make("cage");
  ASSERT_NE(c.npc, nullptr);
  ASSERT_NE(c.bars, nullptr);
  // The pose before the release is kept as a reference; a whole second in the cage has to leave it
  // exactly as it was.
  const float raised = bone_angle(*c.npc, "arm_r");
  EXPECT_LT(raised, 1.2f);
  c.process(1.0);
  EXPECT_EQ(bone_angle(*c.npc, "arm_r"), raised) << "no cheer while caged";
  c.set_open(true);
  EXPECT_FALSE(c.bars->visible());
  c.process(0.1);
  const float a = bone_angle(*c.npc, "arm_r");
  EXPECT_GT(a, 2.3f) << "overhead";
  c.process(0.13);
  EXPECT_NE(bone_angle(*c.npc, "arm_r"), a) << "waving";
  EXPECT_TRUE(c.npc->visible());
  // Brings the time since opening to 0.1 + 0.13 + 1.8 = 2.03 s. The prisoner was still there at
  // 0.23 s, so the test fixes the vanishing only to somewhere between the two.
  c.process(1.8);
  EXPECT_FALSE(c.npc->visible());
}

// ---- with the registry, drawn headless ----

class PropModels : public test_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Set before start(), with a builder that returns an empty theme, since these tests look at
    // meshes, materials and pixels.
    assets.set_theme_builder([](const engine::FontRef&, const engine::FontRef&) { return engine::ThemeRef(); });
    assets.start();
    flat_level(session.level);
    session.asset_registry = &assets;
    cam = root.make_child<engine::Camera3D>();
    cam->make_current();
  }
  // Hands the prop to the scene root, which is what gets drawn, and returns a pointer that doesn't
  // own it. The ids come from a counter because props are also removed here, so a number taken
  // from the count of children could come up twice.
  Prop* make(const std::string& type, const std::string& sub = "", std::vector<glm::ivec2> cells = {}) {
    auto p = std::make_unique<Prop>();
    p->setup(&session, ++ids, type, {3.5f, 2.0f, 3.5f}, PropData{sub, std::move(cells), -1});
    return root.add_child(std::move(p));
  }
  // Pixels brighter than the black background, seen from the side and a little above.
  int lit() {
    cam->set_position({3.5f, 4.5f, 9.0f});
    cam->look_at({3.5f, 3.0f, 3.5f}, {0, 1, 0});
    engine::SceneFrame f;
    engine::collect_frame(root, f);
    // Filled in after the frame is collected, so it replaces whatever environment the scene gave.
    // Full white ambient light keeps faces turned away from a lamp from passing for background.
    f.environment = test_support::plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = 1;
    const engine::Image img = draw(f);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += test_support::luminance(img.get(x, y)) > 20 ? 1 : 0;
    return n;
  }
  // The order of these members matters: the scene root goes first when the test ends, then the
  // session its props point to, and the registry that hands out the materials last.
  art::Assets assets;
  FakeSession session;
  engine::Node3D root;
  engine::Camera3D* cam = nullptr;
  int ids = 0;
};

TEST_F(PropModels, BreakablesAndSecretWallsAreOneMeshAndLitMaterialsAreShared) {
  for (const char* sub : {"pot", "urn", "crate", "barrel", "amphora"}) EXPECT_EQ(meshes_under(*make("breakable", sub)), 1) << sub;
  // Three cells still make one mesh, so a longer wall doesn't cost more mesh nodes.
  EXPECT_EQ(meshes_under(*make("secret_wall", "", {{2, 2}, {3, 2}, {4, 2}})), 1);
  make("chest", "fancy");
  // The count after the first chest is the measure for the rest: more chests in the same colours
  // may not raise it, and one in new colours must.
  const std::size_t after_one = assets.lit_material_count();
  EXPECT_GE(after_one, 2u) << "body and lid colours";
  make("chest", "fancy");
  make("chest", "reward");  // the same colours as a fancy chest
  EXPECT_EQ(assets.lit_material_count(), after_one);
  make("chest", "obsidian");
  EXPECT_GT(assets.lit_material_count(), after_one);
  make("gate", "", {{1, 1}, {1, 2}});
  make("gate", "", {{5, 5}});
  const std::size_t with_gates = assets.lit_material_count();
  make("gate", "", {{6, 6}});
  EXPECT_EQ(assets.lit_material_count(), with_gates);
}

TEST_F(PropModels, EveryTypeReachesTheScreen) {
  // The empty scene has to be black, or the pixel counts below would prove nothing about the
  // props.
  EXPECT_EQ(lit(), 0);
  // A shader that does not build falls back with a "[render]" line: none may come.
  std::vector<std::string> lines;
  // The sink writes into a local list, so it is taken off again before the function ends. The
  // checks in between are EXPECT and not ASSERT, because an early return would leave the sink
  // pointing at a dead list.
  engine::set_log_sink([](std::string_view l, void* u) { static_cast<std::vector<std::string>*>(u)->emplace_back(l); },
                       &lines);
  struct Case {
    const char *type, *sub;
  };
  for (const Case& c : {Case{"chest", "wood"}, Case{"cage", ""}, Case{"brew", ""}, Case{"gate", ""},
                        Case{"secret_wall", ""}, Case{"map_table", ""}, Case{"npc", "trader"}, Case{"campfire", ""},
                        Case{"breakable", "barrel"}}) {
    SCOPED_TRACE(c.type);
    // The cell lies right where the camera looks. Gates are built cell by cell, so a gate without
    // one would have no bars to show.
    Prop* p = make(c.type, c.sub, {{3, 3}});
    EXPECT_GT(lit(), 3) << "the background alone is black";
    // Taken out again, so that the next count sees one prop alone.
    root.remove_child(p);
  }
  engine::set_log_sink(nullptr, nullptr);
  // Any log line at all fails the test, not just those from the renderer.
  EXPECT_EQ(lines, std::vector<std::string>{});
}

TEST_F(PropModels, PickupsShowTheirIconAndItemsTheirRarityLight) {
  struct Case {
    const char* kind;
    int rarity;
    bool beam;
  };
  // Materials are counted as a difference, so whatever the registry already holds doesn't matter.
  const std::size_t beams_before = assets.beam_material_count();
  std::vector<entities::Pickup*> made;
  for (const Case& c : {Case{"emerald", 0, false}, Case{"arrows", 0, false}, Case{"item", 2, true},
                        Case{"item", 2, true}, Case{"item", 1, true}}) {
    SCOPED_TRACE(c.kind);
    auto p = std::make_unique<entities::Pickup>();
    entities::PickupData d;
    // Only the item kind carries item data; the other kinds are set up with the default data and
    // must come without a beam.
    if (std::string(c.kind) == "item") d.item = core::pjson::Json{{"id", "sword"}, {"rarity", c.rarity}};
    p->setup(&session, c.kind, {3.5f, 2.0f, 3.5f}, d);
    ASSERT_NE(p->spin, nullptr);
    EXPECT_FLOAT_EQ(p->spin->scale().x, float(entities::Pickup::scale_of(c.kind)));
    EXPECT_EQ(meshes_under(*p->spin), 1);
    EXPECT_EQ(p->beam != nullptr, c.beam);
    made.push_back(root.add_child(std::move(p)));
  }
  // Three items but two rarities, 2 and 1, so two new materials.
  EXPECT_EQ(assets.beam_material_count() - beams_before, 2u) << "one light material per rarity";
  // Entries 2 and 3 of the table are the two items of rarity 2; both beams must use the very same
  // material object. Reordering the table would break these indices.
  auto* b = static_cast<engine::MeshInstance3D*>(made[2]->beam);
  EXPECT_EQ(b->material_override(), static_cast<engine::MeshInstance3D*>(made[3]->beam)->material_override());
  EXPECT_GT(lit(), 10);
}

}  // namespace
