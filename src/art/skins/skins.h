// Skins: paints the texture of every box character from a skin key and a parameter record.
// Callers: the asset registry (`skin`, once per key and parameters), the character panel and
// slot panel (HERO_PRESETS), the hero and the previews (hero_params), the model gallery.
// All variation comes from an integer hash of texel positions; no random generator, no state.
// Alpha marks: 0 a hole, EMIT_A a glowing texel, 1 an ordinary lit texel.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/models/model_defs.h"
#include "engine/color.h"
#include "engine/image.h"

namespace art {

// A skin's parameter record: hero skin params (preset colours, style, a_main, a_trim, a_helm,
// a_robe) or mob skin params ({"ally": bool}). Keys are kept sorted, so dump() is canonical.
using SkinParams = nlohmann::json;

struct HeroPreset {
  std::string_view name;  // the Korean label of the character panel
  std::string_view skin, hair, eyes, shirt, shirt2, pants, shoes;  // "#rrggbb"
  int style;  // 0 short hair, 1 long hair, 2 long hair with a ribbon
};

// One letter of a pattern grid and the colour it stands for.
using PaletteEntry = std::pair<char, engine::Color>;
using Palette = std::vector<PaletteEntry>;

class Skins {
 public:
  static constexpr float EMIT_A = 0.75f;
  static const std::array<HeroPreset, 8> HERO_PRESETS;

  // The skin for a key; an unlisted key paints the zombie. Never fails.
  static engine::Image paint(std::string_view key, const SkinParams& params = SkinParams::object());
  // The 34 keys the dispatch knows.
  static const std::vector<std::string>& keys();
  // The model kind whose layout a key paints into ("zombie" for an unlisted key).
  static std::string_view layout_of(std::string_view key);
  // The registry's cache key: the skin key and the parameters in a canonical order.
  static std::string cache_key(std::string_view key, const SkinParams& params);

  // Hero skin params for a preset (clamped to 0..7) and the equipped armour ("" for none).
  static SkinParams hero_params(int preset, std::string_view armor_id = "");
  // The same from an armour look already at hand: has_armor false leaves out the a_ fields;
  // empty main, trim or helm take the defaults (gray, gold, "none").
  static SkinParams hero_params_from_look(int preset, bool has_armor, std::string_view main,
                                          std::string_view trim, std::string_view helm,
                                          std::string_view icon);

  // Colour operations.
  static engine::Color emit(engine::Color c) { return {c.r, c.g, c.b, EMIT_A}; }
  static engine::Color darken(engine::Color c, float a);
  static engine::Color lighten(engine::Color c, float a);
  static engine::Color mix(engine::Color c, engine::Color t, float w);
  // A hex colour text with or without "#"; malformed text gives opaque magenta.
  static engine::Color _c(std::string_view hex);

  // Hash and grain.
  static double _h(int x, int y, int s);
  static engine::Color _nz(engine::Color base, int x, int y, int s, double amount = 0.07);

  // Painting primitives. A part the layout lacks paints nothing; every primitive stays inside
  // the face (or rectangle) it paints and inside the image.
  static engine::Image _new(const ModelDef& df);
  static ModelPart _part(const ModelDef& df, std::string_view name) { return ModelDefs::find_part(df, name); }
  static void _rect_fill(engine::Image& img, FaceRect r, engine::Color c, double amount = 0.07, int s = 1);
  static void fill_part(engine::Image& img, const ModelDef& df, std::string_view part, engine::Color c,
                        double amount = 0.07, int s = 1);
  static void face(engine::Image& img, const ModelDef& df, std::string_view part, std::string_view f,
                   engine::Color c, double amount = 0.07, int s = 1);
  // Face rows y0 .. y1-1 of each listed face.
  static void band(engine::Image& img, const ModelDef& df, std::string_view part, int y0, int y1,
                   engine::Color c, std::initializer_list<std::string_view> faces = {"R", "F", "L", "B"},
                   double amount = 0.06, int s = 3);
  static void pattern(engine::Image& img, const ModelDef& df, std::string_view part, std::string_view f,
                      const std::vector<std::string>& rows, const Palette& palette);
  // Clears front-face columns x0..x1 and rows y0..y1 (inclusive) to transparent black.
  static void _clear_face_window(engine::Image& img, const ModelDef& df, std::string_view part, int x0,
                                 int y0, int x1, int y1);
};

}  // namespace art
