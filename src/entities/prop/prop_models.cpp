// The props' models, one builder per type. Lit boxes share one material per colour and emission
// (Assets::lit_material); tile boxes are cut by PropMesher and drawn with the plain atlas
// material, a breakable's or a secret wall's boxes all in one mesh; icons come from the
// registry's item mesh cache. Headless (no registry) no mesh is made, but the posed character,
// the lid hinge and the cage bars are, so the animations and poses run the same.
#include <cmath>
#include <string_view>
#include <utility>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/item_mesher.h"
#include "art/models/model_source.h"
#include "engine/image.h"
#include "engine/scene/label3d.h"
#include "engine/scene/mesh_instance.h"
#include "entities/prop/prop.h"
#include "entities/session.h"
#include "world/level_data.h"
#include "world/view/prop_mesher.h"

namespace entities {

namespace {

using engine::Color;

// Centre and full edge lengths, in the space of the node that receives the mesh.
struct LitBox {
  glm::vec3 centre, size;
};

const Color BAR_GREY = Color::hex("#7a7a82");
const Color RING_GREY = Color::hex("#5a5a62");
const Color GATE_GLOW{0.65f, 0.35f, 1.0f};
const Color LABEL_TINT{1.0f, 0.9f, 0.5f};

// k is the share of brightness removed: 0.15 keeps 85% of each channel. Alpha is unchanged.
Color darkened(const Color& c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }

// Boxes of one colour merged into one mesh: the unit cube scaled and moved for each.
engine::MeshRef lit_boxes(const std::vector<LitBox>& boxes) {
  const engine::MeshData cube = art::unit_cube_data();
  engine::Surface out;
  for (const LitBox& b : boxes)
    for (const engine::Surface& s : cube.surfaces) {
      // Indices in each copied surface count from its own first vertex, so they are shifted by the
      // vertices already merged; with 24 there, index 3 becomes 27. Read this before appending
      // positions, or the shift is wrong.
      const auto base = static_cast<uint32_t>(out.positions.size());
      for (const glm::vec3& p : s.positions) out.positions.push_back(b.centre + p * b.size);
      // Normals can be copied unscaled because stretching a box along its axes leaves its faces
      // pointing the same way.
      out.normals.insert(out.normals.end(), s.normals.begin(), s.normals.end());
      out.colors.insert(out.colors.end(), s.colors.begin(), s.colors.end());
      out.uvs.insert(out.uvs.end(), s.uvs.begin(), s.uvs.end());
      // A surface without indices gets consecutive ones, since the merged surface is indexed as a
      // whole.
      if (s.indices.empty())
        for (uint32_t i = 0; i < s.positions.size(); ++i) out.indices.push_back(base + i);
      else
        for (uint32_t i : s.indices) out.indices.push_back(base + i);
    }
  engine::MeshData m;
  m.surfaces.push_back(std::move(out));
  return engine::Mesh::make(std::move(m));
}

}  // namespace

Prop::Prop() : engine::Node3D("Prop") {}
// Defined here, where model_source.h is included, because destroying _own_source needs the
// complete ModelSource type and the header only declares it.
Prop::~Prop() = default;

Color Prop::chest_color(const std::string& s) {
  if (s == "fancy" || s == "reward") return Color::hex("#e8b830");
  if (s == "obsidian") return Color::hex("#3a2a5a");
  if (s == "supply") return Color::hex("#7a8a4a");
  return Color::hex("#a87838");  // camp, wood and anything else
}

// Only the wolf's model name differs from its variant; its skin keeps the variant's own name, so
// both lookups are needed.
std::string Prop::npc_model(const std::string& s) { return s == "wolf_pet" ? "wolf" : s; }
std::string Prop::npc_skin(const std::string& s) { return s; }

std::vector<glm::vec3> Prop::gate_bar_centres(const world::LevelData& lv, const std::vector<glm::ivec2>& cells,
                                              glm::vec3 origin) {
  std::vector<glm::vec3> out;
  out.reserve(cells.size() * 3);
  for (const glm::ivec2& c : cells) {
    float f = lv.floor_at(c.x, c.y);
    if (f == world::LevelData::NO_FLOOR) f = origin.y;
    // The cell at x = 4, z = 7 with its floor at 2 gets bars at x = 4.2, 4.5 and 4.8, z = 7.5 and
    // y = 3. The extra 1.0 is half the bar height used in _build_gate, so the bars stand on the
    // floor; change the two together.
    for (int k = 0; k < 3; ++k) out.push_back({float(c.x) + 0.2f + 0.3f * float(k), f + 1.0f, float(c.y) + 0.5f});
  }
  return out;
}

// Adds children without removing earlier ones, so it is meant to run once per prop. Types without
// a branch of their own, unknown ones included, go to _build_boxes_of_type.
void Prop::_build_model() {
  if (type == "chest") _build_chest();
  else if (type == "cage") _build_cage();
  else if (type == "npc") _build_npc();
  else if (type == "gate") _build_gate();
  else _build_boxes_of_type();
}

namespace {

// Helpers that need the registry; each returns the node it added.
struct Builder {
  // `into` decides what a part moves with: parts built into the chest's lid turn with it, and
  // parts built into the cage's bars vanish with them.
  art::Assets& a;
  engine::Node3D& into;

  engine::MeshInstance3D* lit(const std::vector<LitBox>& boxes, const Color& c, float emission = 0.0f,
                              std::string name = "Lit") {
    auto* mi = into.make_child<engine::MeshInstance3D>(lit_boxes(boxes), std::move(name));
    mi->set_material_override(a.lit_material(c, emission));
    return mi;
  }
  // Tile boxes already cut, as one mesh with the plain atlas material.
  engine::MeshInstance3D* tiles(const world::PropMesher& pm, std::string name = "Tiles") {
    std::optional<engine::MeshData> d = pm.build();
    // With nothing to draw no node is added, so callers must check the result before using it.
    if (!d) return nullptr;
    auto* mi = into.make_child<engine::MeshInstance3D>(engine::Mesh::make(std::move(*d)), std::move(name));
    mi->set_material_override(a.mat_terrain_plain);
    return mi;
  }
  // One tile box from -size/2 to size/2 around `centre`.
  engine::MeshInstance3D* tile_box(glm::vec3 centre, glm::vec3 size, std::string_view tile) {
    world::PropMesher pm(a.tiles);
    // The box is cut around its own origin and the node is then moved, so a later rotation turns
    // it about its centre, as the campfire logs need.
    pm.box(-size * 0.5f, size * 0.5f, tile, tile);
    engine::MeshInstance3D* mi = tiles(pm, "TileBox");
    if (mi) mi->set_position(centre);
    return mi;
  }
  engine::MeshInstance3D* icon(const std::string& id, glm::vec3 at, float scale) {
    auto* mi = into.make_child<engine::MeshInstance3D>(a.item_mesh(id), "Icon");
    mi->set_material_override(art::ItemMesher::material());
    mi->set_position(at);
    mi->set_scale(glm::vec3(scale));
    return mi;
  }
  engine::MeshInstance3D* glow(float size, float up) {
    auto* mi = into.make_child<engine::MeshInstance3D>(a.quad_mesh, "Glow");
    mi->set_material_override(a.mat_glow);
    mi->set_cast_shadow(engine::ShadowCasting::OFF);
    mi->set_position({0.0f, up, 0.0f});
    mi->set_scale(glm::vec3(size));
    return mi;
  }
};

}  // namespace

void Prop::_build_chest() {
  art::Assets* a = world ? world->assets() : nullptr;
  auto hinge = std::make_unique<engine::Node3D>("Lid");
  // The hinge sits at the top back edge of the body, which is 0.65 deep, so the lid lifts from the
  // front. Parts under it are placed relative to the hinge: the lid box at z = 0.33 ends up
  // centred over the body at z = 0.
  hinge->set_position({0.0f, 0.55f, -0.33f});
  lid = add_child(std::move(hinge));
  // The hinge is already attached at this point, so process can turn it even when there are no
  // meshes.
  if (!a) return;
  const Color c = chest_color(sub);
  Builder{*a, *this}.lit({{{0.0f, 0.28f, 0.0f}, {0.9f, 0.55f, 0.65f}}}, darkened(c, 0.15f), 0.0f, "Body");
  Builder on_lid{*a, *lid};
  on_lid.lit({{{0.0f, 0.12f, 0.33f}, {0.92f, 0.25f, 0.67f}}}, c, 0.0f, "LidBox");
  on_lid.lit({{{0.0f, 0.05f, 0.68f}, {0.14f, 0.2f, 0.06f}}}, Color::hex(sub == "obsidian" ? "#40e0d0" : "#f0e080"),
             0.5f, "Latch");
  if (sub == "fancy" || sub == "obsidian" || sub == "reward") Builder{*a, *this}.glow(2.5f, 0.6f);
}

// Builds a character and hands it to the child list; the returned pointer does not own it. Without
// the registry it uses a blank 64 by 64 texture and a local model source, created on first use and
// kept by the prop.
art::BoxModel* Prop::_make_character(const std::string& model, const std::string& skin) {
  std::unique_ptr<art::BoxModel> m;
  if (art::Assets* a = world ? world->assets() : nullptr) {
    m = art::BoxModel::create(model, a->skin(skin), *a);
  } else {
    if (!_own_source) _own_source = std::make_unique<art::LocalModelSource>();
    m = art::BoxModel::create(model, engine::Texture::from_image(engine::Image(64, 64)), *_own_source);
  }
  m->set_name("Npc");
  return add_child(std::move(m));
}

void Prop::_build_cage() {
  npc = _make_character("villager", "villager");
  npc->rot("arm_r", {-0.9f, 0.4f, 0.0f});
  npc->rot("arm_l", {-0.9f, -0.4f, 0.0f});
  // One parent for posts and rings, so set_open frees the prisoner's view by hiding a single node.
  bars = make_child<engine::Node3D>("Bars");
  art::Assets* a = world ? world->assets() : nullptr;
  if (!a) return;
  std::vector<LitBox> posts;
  for (int k = 0; k < 8; ++k) {
    const float ang = float(k) * float(M_PI) / 4.0f;
    // Eight posts, 45 degrees apart on a circle of radius 0.75; k = 2 stands at x = 0, z = 0.75.
    // Centred at 1.15 and 2.3 tall, they reach from the ground to the upper ring.
    posts.push_back({{0.75f * std::cos(ang), 1.15f, 0.75f * std::sin(ang)}, {0.1f, 2.3f, 0.1f}});
  }
  Builder b{*a, *bars};
  b.lit(posts, BAR_GREY, 0.0f, "Posts");
  b.lit({{{0.0f, 0.05f, 0.0f}, {1.6f, 0.12f, 1.6f}}, {{0.0f, 2.3f, 0.0f}, {1.6f, 0.12f, 1.6f}}}, RING_GREY, 0.0f,
        "Rings");
}

void Prop::_build_npc() {
  npc = _make_character(npc_model(sub), npc_skin(sub));
  npc->set_cast_shadow(true);
  // This arm pose is set once and lasts, because _pose_character moves only the head and the
  // wolf's parts.
  if (sub == "villager" || sub == "villager2" || sub == "blacksmith" || sub == "trader") {
    npc->rot("arm_r", {-0.9f, 0.4f, 0.0f});
    npc->rot("arm_l", {-0.9f, -0.4f, 0.0f});
  }
  // Only the two merchants get a name tag; for the others `label` stays null.
  if (sub != "blacksmith" && sub != "trader") return;
  art::Assets* a = world ? world->assets() : nullptr;
  auto tag = std::make_unique<engine::Label3D>("Name");
  // The tag is created without the registry too, only without this font.
  if (a) tag->set_font(a->font_bold);
  tag->set_content(sub == "blacksmith" ? "대장장이" : "떠돌이 상인", 40, 10);
  tag->set_pixel_size(0.008f);
  tag->set_position({0.0f, 2.6f, 0.0f});
  tag->set_modulate(LABEL_TINT);
  // Hidden behind walls like the scene around it: only the heroes' name tags show through.
  tag->set_on_top(false);
  label = add_child(std::move(tag));
  if (a) Builder{*a, *this}.icon("emerald", {-0.2f, 3.05f, 0.0f}, 0.5f);
}

void Prop::_build_gate() {
  art::Assets* a = world ? world->assets() : nullptr;
  if (!a || !world || cells.empty()) return;
  std::vector<LitBox> list;
  // The centres are in level units but the mesh hangs under this node, so the prop's position is
  // taken off again. This relies on setup leaving gates unrotated.
  for (const glm::vec3& c : gate_bar_centres(world->lv(), cells, position()))
    list.push_back({c - position(), {0.12f, 2.0f, 0.12f}});
  Builder{*a, *this}.lit(list, GATE_GLOW, 1.2f, "Bars");
}

// Everything here is mesh only, so without the registry nothing is built. A type that matches no
// branch adds nothing.
void Prop::_build_boxes_of_type() {
  art::Assets* a = world ? world->assets() : nullptr;
  if (!a) return;
  Builder b{*a, *this};
  if (type == "brew") {
    b.lit({{{0.0f, 0.55f, 0.0f}, {1.3f, 1.0f, 1.3f}}}, Color::hex("#2e2e36"), 0.0f, "Body");
    b.lit({{{0.0f, 1.02f, 0.0f}, {1.1f, 0.1f, 1.1f}}}, Color::hex("#70e040"), 1.5f, "Liquid");
  } else if (type == "secret_wall") {
    if (!world) return;
    world::PropMesher pm(a->tiles);
    const glm::vec3 o = position();
    for (const glm::ivec2& c : cells) {
      const float f = world->lv().floor_at(c.x, c.y);
      // Unlike a gate bar, which falls back to the prop's height, a wall cell without floor is
      // left out.
      if (f == world::LevelData::NO_FLOOR) continue;
      const glm::vec3 base = glm::vec3(float(c.x), f, float(c.y)) - o;
      pm.box(base, base + glm::vec3(1.0f), "mossy_brick", "cracked_brick");
      // A second cube on top of the first makes the wall two units high, with the two textures
      // swapped between them.
      pm.box(base + glm::vec3(0, 1, 0), base + glm::vec3(1, 2, 1), "cracked_brick", "mossy_brick");
    }
    b.tiles(pm, "Wall");
  } else if (type == "map_table") {
    world::PropMesher pm(a->tiles);
    pm.box({-0.7f, 0.0f, -0.5f}, {0.7f, 0.9f, 0.5f}, "oak_planks", "oak_planks");
    pm.box({-0.75f, 0.9f, -0.55f}, {0.75f, 1.0f, 0.55f}, "crafting_top", "crafting_top");
    b.tiles(pm, "Table");
    // The table top ends at 1.0, so the map lies just above it at 1.02 instead of sharing its
    // surface; the quarter turn about x lays it flat.
    engine::MeshInstance3D* map = b.icon("map", {-0.35f, 1.02f, 0.3f}, 0.75f);
    map->set_rotation({float(-M_PI / 2), 0.0f, 0.0f});
    b.glow(2.0f, 1.5f);
  } else if (type == "campfire") {
    for (int k = 0; k < 4; ++k) {
      // Logs 0 and 1 cross at the bottom, turned 45 and 135 degrees; logs 2 and 3, at 225 and 315,
      // repeat that cross 0.2 higher.
      engine::MeshInstance3D* log = b.tile_box({0.0f, k < 2 ? 0.12f : 0.32f, 0.0f}, {1.1f, 0.22f, 0.25f}, "oak_log");
      if (log) log->set_rotation({0.0f, float(k) * float(M_PI / 2) + float(M_PI / 4), 0.0f});
    }
  } else if (type == "breakable") {
    // Opposite corners of one box, with x and z centred on the prop and y counted up from its
    // base. In each list a box starts at the height where the one before it ends; the pot goes 0,
    // 2, 9, 11, 13.
    struct Px {
      glm::vec3 a, b;
      const char *top, *side;
    };
    std::vector<Px> boxes;
    if (sub == "pot")
      boxes = {{{-5, 0, -5}, {5, 2, 5}, "terra_orange", "terra_orange"},
               {{-6, 2, -6}, {6, 9, 6}, "terra_orange", "terracotta"},
               {{-4, 9, -4}, {4, 11, 4}, "terracotta", "terracotta"},
               {{-5, 11, -5}, {5, 13, 5}, "terra_orange", "terra_yellow"}};
    else if (sub == "urn")
      boxes = {{{-5, 0, -5}, {5, 2, 5}, "sandstone_top", "sandstone_cut"},
               {{-6, 2, -6}, {6, 10, 6}, "sandstone_top", "sandstone_side"},
               {{-4, 10, -4}, {4, 13, 4}, "gold_block", "gold_block"}};
    else if (sub == "crate")
      boxes = {{{-6, 0, -6}, {6, 12, 6}, "crate", "crate"}};
    else
      boxes = {{{-6, 0, -6}, {6, 14, 6}, "barrel_top", "barrel_side"}};
    world::PropMesher pm(a->tiles);
    for (const Px& p : boxes) pm.px_box({0, 0, 0}, p.a, p.b, p.top, p.side);
    b.tiles(pm, "Boxes");
  }
}

// Called each frame for camp characters, not for the cage's prisoner. Poses are computed from
// anim_t rather than added up, so they cannot drift: the head turns at most 0.4 radians either
// way, one full sweep taking about 9 seconds.
void Prop::_pose_character() {
  if (!npc) return;
  npc->rot("head", {0.0f, float(0.4 * std::sin(0.7 * anim_t)), 0.0f});
  if (sub == "wolf_pet") {
    // The tail's lift stays between 0.4 and 0.8 radians while it wags 0.5 to each side; the
    // differing rates keep the two motions out of step.
    npc->rot("tail", {float(0.6 + 0.2 * std::sin(9 * anim_t)), float(0.5 * std::sin(7 * anim_t)), 0.0f});
    npc->rot("leg_fr", {0.0f, 0.0f, 0.0f});
  }
}

}  // namespace entities
