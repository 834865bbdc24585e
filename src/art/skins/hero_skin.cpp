// The hero: its eight preset looks, the skin params made from a preset and an armour look, and
// the hero painter with its armour overlay (hat, jacket, sleeves, leg pieces).
#include <algorithm>
#include <cctype>

#include "art/skins/skin_brush.h"
#include "art/skins/skin_painters.h"

namespace art {

using engine::Color;

const std::array<HeroPreset, 8> Skins::HERO_PRESETS = {{
    {"라별", "#e8b88f", "#4a2e1c", "#3a6ad8", "#3a8ad8", "#f0c040", "#2c3e72", "#4a3020", 1},
    {"모험가", "#d8a07a", "#2a1a10", "#5a3a20", "#38a858", "#e8e0c0", "#4a3a2a", "#2a2a2a", 0},
    {"공주", "#f0c8a8", "#e8c048", "#40a060", "#e870b0", "#ffffff", "#8a4aa0", "#c03070", 2},
    {"기사", "#c8906a", "#1a1a1a", "#2a2a2a", "#c03030", "#e8c040", "#3a3a3a", "#5a3a1a", 0},
    {"마법사", "#f0d0b0", "#c84a20", "#8a40c0", "#5a3aa8", "#40d0e0", "#2a2a5a", "#3a2a4a", 2},
    {"탐험가", "#8a5a3a", "#1a120a", "#2a1a0a", "#e88a30", "#3a3a3a", "#4a6a3a", "#3a2a1a", 1},
    {"눈사람", "#f4f0e8", "#e8e8f0", "#1a1a1a", "#7ac8f0", "#e83030", "#5a7aa8", "#2a2a3a", 0},
    {"닌자", "#e8b88f", "#101010", "#d03030", "#2a2a30", "#c03030", "#1a1a20", "#101010", 0},
}};

namespace {

// A look colour as six lowercase hex digits without "#"; a malformed one gives the fallback.
std::string bare_hex(std::string_view text, std::string_view fallback) {
  if (!engine::Color::parse_hex(text) || (text.size() != 6 && text.size() != 7)) text = fallback;
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string str_of(const SkinParams& p, const char* key, std::string_view fallback) {
  if (p.is_object()) {
    auto it = p.find(key);
    if (it != p.end() && it->is_string()) return it->get<std::string>();
  }
  return std::string(fallback);
}

Color col_of(const SkinParams& p, const char* key, std::string_view fallback) {
  const std::string s = str_of(p, key, fallback);
  return engine::Color::parse_hex(s).value_or(Skins::_c(fallback));
}

}  // namespace

SkinParams Skins::hero_params_from_look(int preset, bool has_armor, std::string_view main, std::string_view trim,
                                        std::string_view helm, std::string_view icon) {
  const HeroPreset& h = HERO_PRESETS[size_t(std::clamp(preset, 0, 7))];
  SkinParams p = SkinParams::object();
  p["name"] = std::string(h.name);
  p["skin"] = std::string(h.skin);
  p["hair"] = std::string(h.hair);
  p["eyes"] = std::string(h.eyes);
  p["shirt"] = std::string(h.shirt);
  p["shirt2"] = std::string(h.shirt2);
  p["pants"] = std::string(h.pants);
  p["shoes"] = std::string(h.shoes);
  p["style"] = h.style;
  if (has_armor) {
    p["a_main"] = bare_hex(main, "#bebebe");  // gray
    p["a_trim"] = bare_hex(trim, "#ffd700");  // gold
    p["a_helm"] = helm.empty() ? std::string("none") : std::string(helm);
    p["a_robe"] = icon.find("robe") != std::string_view::npos;
  }
  return p;
}

namespace painters {

namespace {

void hero_armor(Brush& b, const SkinParams& p) {
  const Color main = col_of(p, "a_main", "bebebe");
  const Color trim = col_of(p, "a_trim", "ffd700");
  const std::string helm = str_of(p, "a_helm", "none");
  bool robe = false;
  if (auto it = p.find("a_robe"); it != p.end() && it->is_boolean()) robe = it->get<bool>();
  const Palette t = {{'t', trim}};

  // 1. Head piece on the hat box.
  if (helm == "hood") {
    b.fill("hat", main, 0.08, 7);
    b.clear("hat", "D");
    b.window("hat", 1, 6, 2, 7);
  } else if (helm == "helm") {
    b.fill("hat", main, 0.06, 7);
    b.clear("hat", "D");
    b.window("hat", 1, 6, 3, 6);
    b.band("hat", 2, 2, trim);  // the brow line
  } else if (helm == "cap") {
    b.face("hat", "T", main, 0.06, 7);
    b.band("hat", 0, 1, main);
    b.band("hat", 2, 2, trim);
  } else if (helm == "wolf") {
    b.fill("hat", main, 0.1, 7);
    b.clear("hat", "D");
    b.window("hat", 1, 6, 3, 7);
    b.pattern("hat", "F", {"t......t", "tt....tt"}, t);  // ear marks
  } else if (helm == "cat") {
    b.fill("hat", main, 0.1, 7);
    b.clear("hat", "D");
    b.window("hat", 1, 6, 3, 7);
    b.pattern("hat", "T", {"..t..t..", "........", "..t..t..", "...tt..."}, t);  // a smiling face
  }

  // 2. Jacket, open at the neck and the waist.
  b.fill("jacket", main, 0.07, 9);
  b.clear("jacket", "D");
  b.clear("jacket", "T");
  b.pattern("jacket", "F",
            {".t....t.", "..t..t..", "...tt...", "...tt...", "...tt...", "...tt...", "", "", "", "", "tttttttt"}, t);
  b.pattern("jacket", "B", {"", "", "", "...tt...", "...tt...", "...tt...", "", "", "", "", "tttttttt"}, t);

  // 3. Sleeves over the shoulders.
  for (auto s : {"sleeve_r", "sleeve_l"}) {
    b.band(s, 0, 4, main, {"R", "F", "L", "B"}, 0.07, 11);
    b.face(s, "T", main, 0.07, 11);
    b.band(s, 4, 4, trim);
  }

  // 4. Leg pieces: a skirt to the knees for robes, else thigh guards.
  for (auto s : {"pants_r", "pants_l"}) {
    if (robe) {
      b.band(s, 0, 8, main, {"R", "F", "L", "B"}, 0.07, 13);
      b.band(s, 8, 8, trim);
    } else {
      b.band(s, 0, 6, dk(main, 0.12f), {"R", "F", "L", "B"}, 0.07, 13);
      b.band(s, 0, 0, trim);
    }
  }
}

}  // namespace

engine::Image hero(const SkinParams& p) {
  Brush b("hero");
  const Color skin = col_of(p, "skin", "#e8b88f"), hair = col_of(p, "hair", "#4a2e1c");
  const Color eyes = col_of(p, "eyes", "#3a6ad8"), shirt = col_of(p, "shirt", "#3a8ad8");
  const Color shirt2 = col_of(p, "shirt2", "#f0c040"), pants = col_of(p, "pants", "#2c3e72");
  const Color shoes = col_of(p, "shoes", "#4a3020");
  int style = 0;
  if (auto it = p.find("style"); p.is_object() && it != p.end() && it->is_number_integer()) style = it->get<int>();

  // 1-4. Head and hair.
  b.fill("head", skin, 0.04, 1);
  b.face("head", "T", hair, 0.1, 1);
  b.face("head", "B", hair, 0.1, 1);
  b.band("head", 0, style == 0 ? 2 : 7, hair, {"R", "L"}, 0.1, 3);
  b.band("head", 0, 1, hair, {"F"}, 0.1, 3);
  const Palette h = {{'h', hair}};
  if (style == 0) b.pattern("head", "F", {"", "", "hh....hh"}, h);
  else b.pattern("head", "F", {"", "", "hhh..hhh", "h......h", "h......h", "h......h", "h......h", "h......h"}, h);
  // 5. The ribbon on the back of the head.
  if (style == 2) b.pattern("head", "B", {"", "", "", "", "..rrrr..", "..rrrr.."}, {{'r', col_of(p, "shirt2", "#ffffff")}});
  // 6-7. Eyes, mouth and cheeks.
  b.pattern("head", "F", {"", "", "", "", ".we..ew.", ".c....c.", "..mmmm.."},
            {{'w', hx("#ffffff")}, {'e', eyes}, {'m', dk(skin, 0.35f)},
             {'c', Skins::mix(dk(skin, 0.08f), hx("#ff8080"), 0.25f)}});

  // 8. Body with neck opening, buttons and a belt all round.
  b.fill("body", shirt, 0.06, 1);
  const Color belt = dk(pants, 0.2f);
  b.pattern("body", "F",
            {"..ssss..", "...ss...", "", "...bb...", "...bb...", "", "", "", "", "", "kkkkkkkk", "kkkkkkkk"},
            {{'s', skin}, {'b', shirt2}, {'k', belt}});
  b.band("body", 10, 11, belt, {"R", "L", "B"});

  // 9. Arms with short sleeves and cuffs.
  for (auto a : {"arm_r", "arm_l"}) {
    b.fill(a, skin, 0.04, 1);
    b.band(a, 0, 3, shirt);
    b.face(a, "T", shirt, 0.07, 1);
    b.band(a, 3, 3, shirt2);
  }
  // 10. Legs and shoes.
  for (auto l : {"leg_r", "leg_l"}) {
    b.fill(l, pants, 0.06, 1);
    b.band(l, 10, 11, shoes);
    b.face(l, "D", shoes, 0.07, 1);
  }
  // 11. Armour, only when one is worn; otherwise the overlay boxes stay holes.
  if (p.is_object() && p.contains("a_main")) hero_armor(b, p);
  return std::move(b.img);
}

}  // namespace painters
}  // namespace art
