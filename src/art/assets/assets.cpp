// The asset registry's start step, shared materials and level colours; the caches are in
// asset_caches.cpp.
#include "art/assets/assets.h"

#include <chrono>

#include "art/texgen/tex_gen.h"
#include "engine/files.h"
#include "engine/log.h"
#include "world/blocks.h"

namespace art {

namespace {
// Every shader the registry's materials use, checked once at start.
constexpr const char* SHADERS[] = {"terrain", "foliage", "water", "lava", "glow", "particle", "character", "hex"};

// Two triangles share the diagonal from corner 0 (top left) to corner 2 (bottom right). The v
// coordinate grows downward: the top left corner has uv (0, 0), the bottom right (1, 1).
// Reordering the positions means reordering the uvs with them, and the indices must keep their
// winding.
engine::MeshData unit_quad() {
  engine::Surface s;
  // Clockwise seen from +z, which is the front-face convention of every mesh of the game.
  s.positions = {{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}};
  s.normals.assign(4, {0.0f, 0.0f, 1.0f});
  s.colors.assign(4, glm::vec4(1.0f));
  s.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  s.indices = {0, 1, 2, 0, 2, 3};
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}
}  // namespace

Assets::~Assets() {
  // The interface theme lets the bold face borrow from the regular one, which borrows from the
  // bold: break that ring so both faces go when the run ends.
  if (font_bold && font_bold->fallback() == font_reg) font_bold->set_fallback(nullptr);
}

// The order of steps matters. The atlas must exist before the materials that point at it, the
// shader check must fill _shaders before _build_materials() asks it, and both fonts must be loaded
// before the theme builder receives them.
void Assets::start() {
  // The flag goes up before the work, so started() is already true while the later steps, the
  // theme builder among them, still run.
  if (_started) return;
  _started = true;
  const auto t0 = std::chrono::steady_clock::now();

  TexGen gen;
  gen.build();
  tiles = gen.tiles;
  // The image is moved out of the generator, so from here on atlas_img is the one to read; the
  // texture is made from it.
  atlas_img = std::move(gen.img);
  atlas = engine::Texture::from_image(atlas_img);  // nearest, no mipmaps

  world::Blocks::setup(tiles);

  for (const char* name : SHADERS) {
    const auto text = engine::files::read(engine::files::root_path(std::string("shaders/") + name + ".glsl"));
    // An empty file counts as missing, just like one that can't be read.
    const bool ok = text && !text->empty();
    _shaders[name] = ok;
    if (!ok) engine::log_f("Assets", "shader '%s' is missing from shaders/; its materials draw plain", name);
  }
  _build_materials();
  quad_mesh = engine::Mesh::make(unit_quad());

  _load_fonts();
  if (_theme_builder)
    theme = _theme_builder(font_reg, font_bold);
  else
    engine::log_line("Assets", "no interface theme builder installed; widgets keep the built-in look");

  // The cast drops the fraction: 12.9 ms is reported as 12.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
  _start_ms = static_cast<int>(ms.count());
  engine::log_f("Assets", "ready in %d ms, tiles=%d", _start_ms, static_cast<int>(tiles.size()));
}

// A caller can't tell an unknown name from a real tile at index 0. The lookup uses find, so asking
// for an unknown name adds no entry to the map.
int Assets::tile(const std::string& name) const {
  auto it = tiles.find(name);
  return it == tiles.end() ? 0 : it->second;
}

// False for a name outside SHADERS as well, and for every name before start() has run its check. A
// new shader must therefore join that list, or its materials take the plain path even when the
// file exists.
bool Assets::shader_found(const std::string& name) const {
  auto it = _shaders.find(name);
  return it != _shaders.end() && it->second;
}

// Makes a new material on each call. The plain callback runs only when the shader was not found,
// and before this returns, so callers' lambdas may capture locals by reference. What both kinds
// need, such as blending or culling, is set by the caller on the result.
engine::MaterialRef Assets::_material(const std::string& shader,
                                      const std::function<void(engine::Material&)>& plain) const {
  if (shader_found(shader)) return engine::Material::make(shader);
  // The built-in standard shader, dressed to look roughly right (see shader_library.h).
  auto m = engine::Material::make();
  // Calling an empty std::function throws, so a caller may pass none.
  if (plain) plain(*m);
  return m;
}

void Assets::_build_materials() {
  using engine::BlendMode;
  using engine::CullMode;
  const auto textured = [this](engine::Material& m) { m.set_param("albedo_texture", engine::ShaderParam(atlas)); };
  const auto cut_out = [this](engine::Material& m) {
    m.set_param("albedo_texture", engine::ShaderParam(atlas));
    m.set_param("alpha_scissor", 0.5);
  };

  mat_terrain = _material("terrain", textured);
  mat_terrain->set_param("atlas", engine::ShaderParam(atlas));

  // A second material on the same shader, because parameters belong to the material: set_reveal()
  // can then switch mat_terrain while this one stays at false.
  mat_terrain_plain = _material("terrain", textured);
  mat_terrain_plain->set_param("atlas", engine::ShaderParam(atlas));
  mat_terrain_plain->set_param("reveal", engine::ShaderParam(false));

  // Crossed sprites are single quads seen from both sides.
  mat_foliage = _material("foliage", cut_out);
  mat_foliage->set_param("atlas", engine::ShaderParam(atlas));
  mat_foliage->cull = CullMode::DISABLED;

  // Kept apart from mat_foliage so that set_theme_colors(), which rewrites that material's
  // tint_mul, leaves this tint alone.
  mat_foliage_glow = _material("foliage", cut_out);
  mat_foliage_glow->set_param("atlas", engine::ShaderParam(atlas));
  mat_foliage_glow->set_param("tint_mul", GLOW_TINT);
  mat_foliage_glow->cull = CullMode::DISABLED;

  mat_water = _material("water", [](engine::Material& m) { m.set_param("albedo", engine::Color(0.26f, 0.58f, 0.95f, 0.8f)); });
  mat_water->blend = BlendMode::MIX;
  // A see-through surface that wrote depth would hide whatever is drawn behind it later.
  mat_water->depth_write = false;
  mat_water->cull = CullMode::DISABLED;

  mat_lava = _material("lava", [](engine::Material& m) {
    m.set_param("albedo", engine::Color(1.0f, 0.45f, 0.1f));
    m.set_param("unshaded", engine::ShaderParam(true));
  });

  mat_glow = _material("glow", [](engine::Material& m) {
    m.set_param("albedo", engine::Color(1.0f, 0.9f, 0.6f, 0.5f));
    m.set_param("unshaded", engine::ShaderParam(true));
  });
  mat_glow->set_param("flicker", 1.0);
  mat_glow->blend = BlendMode::ADD;
  mat_glow->depth_write = false;
  mat_glow->cull = CullMode::DISABLED;

  mat_particle = _material("particle", [](engine::Material& m) { m.set_param("unshaded", engine::ShaderParam(true)); });
}

// If both loads return the same face, no fallback is set, as the face would then borrow from
// itself.
void Assets::_load_fonts() {
  // Font::load gives one "[Assets]" line and the built-in face when a file can't be read.
  font_bold = engine::Font::load(engine::files::root_path(FONT_BOLD));
  font_reg = engine::Font::load(engine::files::root_path(FONT_REGULAR));
  // Characters the regular face lacks come from the bold one first.
  if (font_reg != font_bold) font_reg->set_fallback(font_bold);
}

// Changes the shared materials in place, so everything drawn with them follows. Before start() the
// materials are null and skipped, and the colours are not remembered for later. Alpha is forced to
// 1 on copies, leaving the caller's record as it was.
void Assets::set_theme_colors(const world::ThemeEnv& env) {
  engine::Color abyss = env.abyss;
  abyss.a = 1.0f;
  for (const auto& m : {mat_terrain, mat_terrain_plain, mat_foliage})
    if (m) m->set_param("abyss_color", abyss);
  engine::Color tint = env.tint;
  tint.a = 1.0f;
  if (mat_foliage) mat_foliage->set_param("tint_mul", tint);
}

// Each call writes both colours, so passing no record also clears what an earlier level had set.
void Assets::set_water_colors(const std::optional<world::ThemeWater>& water) {
  if (!mat_water) return;
  engine::Color deep = water ? water->deep : world::WATER_DEEP_DEFAULT;
  engine::Color light = water ? water->light : world::WATER_LIGHT_DEFAULT;
  deep.a = light.a = 1.0f;
  mat_water->set_param("deep", deep);
  mat_water->set_param("light", light);
}

void Assets::set_reveal(bool on) {
  if (mat_terrain) mat_terrain->set_param("reveal", engine::ShaderParam(on));
}

// Not cached: each call gives a separate material, so a flash set on one model does not show on
// others with the same skin. The skin is passed under two names, albedo_texture for the plain
// material and skin for the character shader.
engine::MaterialRef Assets::make_char_material(const engine::TexturePtr& skin) const {
  auto m = _material("character", [&skin](engine::Material& plain) {
    plain.set_param("albedo_texture", engine::ShaderParam(skin));
    plain.set_param("alpha_scissor", 0.25);
  });
  m->set_param("skin", engine::ShaderParam(skin));
  return m;
}

// Also made afresh per call, so a ring's colour or fill can change without touching another ring.
// The blend, depth and cull settings are applied after _material() returns and so hold for the
// plain material too.
engine::MaterialRef Assets::make_hex_material(const engine::Color& color, double fill) const {
  auto m = _material("hex", [&color](engine::Material& plain) {
    plain.set_param("albedo", color);
    plain.set_param("unshaded", engine::ShaderParam(true));
  });
  m->set_param("color", color);
  m->set_param("fill", fill);
  m->blend = engine::BlendMode::MIX;
  m->depth_write = false;
  m->cull = engine::CullMode::DISABLED;
  m->render_priority = 1;
  return m;
}

}  // namespace art
