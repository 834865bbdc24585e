// Assets: the service that holds every shared generated or loaded resource for the whole run:
// the block atlas and its tile map, the shared materials, the unit quad, the interface fonts, and
// the caches of icons, skins, model meshes and item meshes. One of the six services; the entry
// creates it after Data and Profile and calls start(). The level view, props, effects, box models,
// the title screen and the developer tools read it. Main thread only. Nothing is ever freed.
//
// It lives at the art layer (src/art/assets/) although it is a core service: it builds the atlas
// and calls the icon, skin, model and item generators, which sit above core. The one step that
// lies above art, the interface theme, comes in through set_theme_builder() before start().
// Everything here is plain render data, so it works with no window or GL context.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "art/models/model_defs.h"
#include "engine/color.h"
#include "engine/draw2d/texture.h"
#include "engine/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/widgets/theme.h"
#include "world/theme.h"

namespace art {

class Assets {
 public:
  // The interface layer's step (UiTheme::build): makes the window theme from the two fonts. The
  // entry's builder also installs the result as the UiRoot's theme, so every widget inherits it:
  //   assets.set_theme_builder([&](auto& reg, auto& bold) {
  //     auto t = UiTheme::build(reg, bold); ui_root.set_theme(t); return t; });
  // Absent, start() says so once and `theme` stays null (widgets keep the built-in look).
  using ThemeBuilder = std::function<engine::ThemeRef(const engine::FontRef& regular, const engine::FontRef& bold)>;

  static constexpr const char* FONT_REGULAR = "assets/fonts/Galmuri11.ttf";
  static constexpr const char* FONT_BOLD = "assets/fonts/Galmuri11-Bold.ttf";
  // The foliage glow's fixed tint, and the theme colours' defaults.
  static constexpr engine::Color GLOW_TINT{2.2f, 2.0f, 1.6f, 1.0f};
  static constexpr engine::Color ABYSS_DEFAULT{0.02f, 0.02f, 0.05f, 1.0f};
  static constexpr double HEX_FILL_DEFAULT = 0.18;

  Assets() = default;
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  void set_theme_builder(ThemeBuilder builder) { _theme_builder = std::move(builder); }

  // The start step: atlas, block tiles, materials and quad, fonts, interface theme, then the
  // "[Assets] ready" line. Runs once; later calls do nothing.
  void start();
  bool started() const { return _started; }
  int start_ms() const { return _start_ms; }

  // ---- Built by start() ----
  std::map<std::string, int> tiles;  // atlas tile name -> index
  engine::Image atlas_img;           // 256 x 256 RGBA8
  engine::TexturePtr atlas;          // the 3D texture the terrain and foliage sample
  engine::MaterialRef mat_terrain, mat_terrain_plain, mat_foliage, mat_foliage_glow;
  engine::MaterialRef mat_water, mat_lava, mat_glow, mat_particle;
  engine::MeshRef quad_mesh;  // 1 x 1 in the xy plane, centred, facing +z
  engine::FontRef font_reg, font_bold;
  engine::ThemeRef theme;  // the window theme, from the theme builder

  // The atlas index of a tile name; a name that is not listed gives tile 0 (grass top).
  int tile(const std::string& name) const;

  // ---- Level colours on the shared materials ----
  // "abyss_color" on the terrain, plain terrain and foliage materials; "tint_mul" on foliage.
  // The glowing foliage keeps its own fixed tint.
  void set_theme_colors(const world::ThemeEnv& env);
  // "deep" and "light" of the water material; no record restores the defaults.
  void set_water_colors(const std::optional<world::ThemeWater>& water);
  // The terrain's cut-away around the hero; the plain terrain never reveals.
  void set_reveal(bool on);

  // ---- Per-call materials ----
  // One per box model: the character shader with "skin"; the model later sets "flash", "aura"...
  engine::MaterialRef make_char_material(const engine::TexturePtr& skin) const;
  // Target rings and ground markers: the hex shader with "color" and "fill".
  engine::MaterialRef make_hex_material(const engine::Color& color, double fill = HEX_FILL_DEFAULT) const;

  // ---- Caches: generated on the first request for a key, then kept ----
  // Icons are interface pictures (the 2D layer's textures); skins are 3D textures.
  engine::TextureRef icon(const std::string& id);
  // Equal keys with equal parameter contents share a texture; any other value paints anew.
  engine::TexturePtr skin(const std::string& key, const nlohmann::json& params = nlohmann::json::object());
  // The model mesh record of a kind (bones, texture size, shape) and one shared render mesh of it.
  const ModelMesh& model_mesh(const std::string& kind);
  engine::MeshRef model_render_mesh(const std::string& kind);
  // The icon of an id extruded into a 3D item with its default grip (drawn afresh, not cached as
  // an icon).
  engine::MeshRef item_mesh(const std::string& icon_id);

  // ---- Run-wide effect resources: made on first request, shared by every later session ----
  // The edge-1 cube centred on the origin (particles, lightning segments, beams).
  const engine::MeshRef& unit_cube();
  // The boxes of shots and ground hazards: one material per colour and glow strength. A glow above
  // 0 is unshaded, in the colour times the glow; 0 is lit. None of them is ever tinted.
  engine::MaterialRef box_material(const engine::Color& color, float glow = 0.0f);
  size_t box_material_count() const { return _box_cache.size(); }
  // The lightning bolts' unshaded pale blue; has_lightning_material() tells whether a bolt has
  // been drawn in this run yet (the effect warm-up draws one only then).
  const engine::MaterialRef& lightning_material();
  bool has_lightning_material() const { return _lightning != nullptr; }
  // Beams: one unshaded material per colour and alpha (blended below alpha 1).
  engine::MaterialRef beam_material(const engine::Color& color);
  size_t beam_material_count() const { return _beam_cache.size(); }
  // Props: one lit material per colour (sRGB) and emission strength, shared by every prop.
  engine::MaterialRef lit_material(const engine::Color& color, float emission = 0.0f);
  size_t lit_material_count() const { return _lit_cache.size(); }

  size_t icon_count() const { return _icon_cache.size(); }
  size_t skin_count() const { return _skin_cache.size(); }
  // Whether shaders/<name>.glsl could be read at start (else its materials are plain ones).
  bool shader_found(const std::string& name) const;

 private:
  void _build_materials();
  void _load_fonts();
  // A material on shaders/<name>, or, when that file is missing, a plain material dressed by
  // `plain` so the thing still shows.
  engine::MaterialRef _material(const std::string& shader, const std::function<void(engine::Material&)>& plain) const;

  bool _started = false;
  int _start_ms = 0;
  ThemeBuilder _theme_builder;
  std::map<std::string, bool> _shaders;  // name -> file was readable
  std::map<std::string, engine::TextureRef> _icon_cache;
  std::map<std::string, engine::TexturePtr> _skin_cache;
  std::map<std::string, ModelMesh> _model_cache;
  std::map<std::string, engine::MeshRef> _model_mesh_cache;
  std::map<std::string, engine::MeshRef> _item_cache;
  std::map<std::array<int, 4>, engine::MaterialRef> _box_cache;
  engine::MeshRef _unit_cube;
  engine::MaterialRef _lightning;
  std::map<std::array<int, 4>, engine::MaterialRef> _beam_cache;
  std::map<std::array<int, 4>, engine::MaterialRef> _lit_cache;
};

// The geometry of Assets::unit_cube(), for callers that run without the registry.
engine::MeshData unit_cube_data();
// The material of Assets::box_material(), made afresh.
engine::MaterialRef make_box_material(const engine::Color& color, float glow);
// The materials of Assets::lightning_material() and beam_material(), made afresh.
engine::MaterialRef make_lightning_material();
engine::MaterialRef make_beam_material(const engine::Color& color);
// The material of Assets::lit_material(), made afresh: albedo the colour, no highlight
// (roughness 1), glowing in the same colour times `emission` when that is above 0.
engine::MaterialRef make_lit_material(const engine::Color& color, float emission);

}  // namespace art
